#pragma once
// The vehicle's ordered assignments (service types, responsibles, drivers) and its fitted parts:
// what the record's check-list and parts panels read, and their saves, which replace the
// vehicle's set whole. Every save locks the vehicle's TabViaturas row first, so that two saves
// of one vehicle run one after the other and leave one whole set (the later one). No widgets;
// every value bound.
#include "core/Result.h"
#include "db/Linha.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class DbConnection;
class Transacao;

namespace DadosListasViatura {

// An ordered assignment table over a master table.
struct Lista {
    QString tabela;      // TabViaturasTiposServico
    QString coluna;      // its code column: TipoServico
    QString colunaOrdem; // the position column ("00001"), empty when the order is the insertion's
    QString mestre;      // the master table: TabTiposServicos
    bool comResponsavel = false; // the drivers' ConsideradoResponsavel
};
const Lista &tiposServico();
const Lista &responsaveis();
const Lista &condutores();

// The most rows a save numbers: the position is a 16-bit count.
inline constexpr int MaximoLinhas = 32767;

struct LinhaLista {
    qint64 numRegisto = 0; // the assignment row's, 0 for a master row not assigned
    QString codigo, descricao;
    QString responsavel; // "S" or "N" (drivers only; an empty stored value reads "N")
    bool atribuida = false;
};

// The vehicle's assigned rows first, in stored order (their master description, empty when the
// master row is gone), then the master rows not assigned, by code.
Result<QList<LinhaLista>> le(DbConnection &cn, const Lista &lista, const QString &viatura);

struct Atribuicao {
    QString codigo;
    QString responsavel; // drivers only
};

enum class Estado { Gravado, Eliminado };

// One transaction: the vehicle's row locked (gone: nothing written, Eliminado), the columns of
// `colunasViatura` written on it when given, the vehicle's rows of the table deleted and
// `linhas` inserted in their order (numbered "00001"... where the table keeps a position), then
// `antesDoCommit` given the transaction (the audit line goes there, to run after the commit).
// More than MaximoLinhas rows is the overflow error, nothing written.
Result<Estado> substitui(DbConnection &cn, const Lista &lista, const QString &viatura, const QList<Atribuicao> &linhas,
                         const std::optional<Linha> &colunasViatura = std::nullopt,
                         const std::function<void(Transacao &)> &antesDoCommit = {});

// ---- Fitted parts

// A part of the parts tree, in the tree's order: type, brand description and code, model
// description and code, part description and code.
struct PecaArvore {
    QString tipo, marca, marcaDescricao, modelo, modeloDescricao, codigo, descricao;
};
// The parts of type "P" and "A" that have a brand and a model row, in that order.
Result<QList<PecaArvore>> arvore(DbConnection &cn);

struct PecaMontada {
    QString peca, fornecedor;
};
// Every fitted row of the vehicle (those the tree cannot show too), by part.
Result<QList<PecaMontada>> montadas(DbConnection &cn, const QString &viatura);

// One transaction under the vehicle's lock: of the rows of the parts in `daArvore` (the parts
// the panel showed), those not in `marcadas` are deleted and the marked ones not stored are
// added; rows of other parts stay. With `fornecedor` (a supplier the user changed) every row of a
// marked part gets it; without, stored rows keep theirs and added rows get `fornecedorNovas`.
Result<Estado> substituiPecas(DbConnection &cn, const QString &viatura, const QStringList &daArvore,
                              const QStringList &marcadas, const std::optional<QString> &fornecedor,
                              const QString &fornecedorNovas, const std::function<void(Transacao &)> &antesDoCommit = {});

} // namespace DadosListasViatura
