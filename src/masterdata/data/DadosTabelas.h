#pragma once
// The data functions of the master tables (no widgets): the next code, one row read, the save of
// an editor, the delete of one row and the delete of a browse window's selected rows. Each save
// and each delete is one Transacao; the audit entry follows the commit.
#include "core/Money.h"
#include "core/NumerosErro.h"
#include "core/Result.h"
#include "db/Linha.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class DbConnection;

namespace Tabelas {

struct Descricao;

// The editor's three modes.
enum class Modo { Novo, Altera, Consulta };
// "N", "A" or "V"; also the audit action of a save.
QString letra(Modo m);
// The mode of a letter in any case; nullopt for any other text.
std::optional<Modo> modoDe(const QString &letra);

// The number of "no current record": the row went meanwhile.
inline constexpr qint32 ErroRegistoEliminado = ErrorBox::SemRegistoActual;
// The number of a unique-index refusal (SQLSTATE 23505), which the duplicate test gives too.
qint32 erroDuplicado();
inline const QString TextoEliminadoAoAbrir = QStringLiteral("Esse Registo Foi Eliminado por outro Utilizador !");
inline const QString TextoEliminadoAoGravar = QStringLiteral("Esse Registo foi Eliminado por Outro Utilizador !");
inline const QString TituloAtencao = QStringLiteral("ATENÇÃO :");

// The next free code of the table: the highest code made only of digits, plus one ("1" for none).
// A proposal wider than the code width is no proposal: the empty text.
Result<QString> ProximoCodigo(DbConnection &cn, const QString &tabela, int largura);
Result<QString> ProximoCodigo(DbConnection &cn, const Descricao &d);

// A code as the editor keeps it: trimmed and left-filled to the width (never cut); blank stays "".
QString codigoPreenchido(const Descricao &d, const QString &codigo);

struct Registo {
    qint64 numRegisto = 0;
    QString codigo, descricao, utilizador;
    QDateTime dataSys;
    Linha campos; // the description's further fields, by column (Null where the row has Null)
};
// The row of `numRegisto`; nullopt when there is none.
Result<std::optional<Registo>> carrega(DbConnection &cn, const Descricao &d, qint64 numRegisto);

// What the editor hands to a save: the boxes' texts as typed.
struct Entrada {
    QString codigo;
    QString descricao;
    Linha campos{}; // the further fields as the editor holds them: texts, Money, "S"/"N"
};
// Which box a save wants filled first, before anything is asked of the database.
enum class CampoEmFalta { Nenhum, Codigo, Descricao };
CampoEmFalta campoEmFalta(const Entrada &e);

// Saves one row in one Transacao: mode Novo inserts the trimmed and filled code (a code that
// exists, in any case, is refused with the table's duplicate message and erroDuplicado(), as is
// one the unique index refuses), mode Altera locks the row (FOR UPDATE) and writes the
// description, DataSys and Utilizador (a row gone is ErroRegistoEliminado). Texts wider than
// the columns the program keeps are refused. The audit entry ("TB", the mode, code " - "
// description, the table's audit caption) is written after the commit. The row's NumRegisto.
// `depois`, when given, runs inside the same Transacao once the row is written, with the code
// as stored: what belongs to the row (an establishment's periods); its failure rolls all back.
using DentroDaGravacao = std::function<Status(DbConnection &cn, const QString &codigo)>;
// `outras`: a table's further columns outside its description, written as given (their widths
// checked by the caller).
Result<qint64> grava(DbConnection &cn, const Descricao &d, Modo modo, qint64 numRegisto, const Entrada &e,
                     const DentroDaGravacao &depois = {}, const Linha &outras = {});
// The writing part of grava, for a table whose row is not code and description (currencies):
// `linha` holds the columns besides Codigo, DataSys and Utilizador, checked by the caller; the
// code is written as given (mode Novo); the audit text is the code, " - " and `texto`, its
// value `valor`.
Result<qint64> gravaLinha(DbConnection &cn, const Descricao &d, Modo modo, qint64 numRegisto, const QString &codigo, Linha linha,
                          const QString &texto, const Money &valor = Money(), const DentroDaGravacao &depois = {});

// The description of a stored code in `tabela` (with the lookup's condition), read quietly for
// an editor that opens a row: nullopt when the table no longer holds it.
Result<std::optional<QString>> descricaoDoCodigo(DbConnection &cn, const QString &tabela, const QString &codigo,
                                                 const QString &condicao = {}, const QVariantList &valores = {});

// Deletes the row `numRegisto` of `tabela` in a Transacao of its own (a savepoint inside the
// caller's) and, once committed, writes the audit entry with the action "E". A row already gone
// deletes nothing and writes nothing. `depois`, when given, runs in the same Transacao once the
// row is deleted (the rows that go with it); its failure keeps them all. `noServidor`, when
// given, deletes in place of the plain DELETE (a table every company shares: the server's
// function; Nao when the row was gone).
enum class Eliminacao { Eliminado, JaNaoExistia };
Result<Eliminacao> EliminaRegisto(DbConnection &cn, const QString &tabela, qint64 numRegisto, const QString &legenda,
                                  const QString &modulo, const QString &registo, const Money &valor = Money(),
                                  const QString &dataMov = QString(),
                                  const std::function<Status(DbConnection &)> &depois = {},
                                  const std::function<Result<Resposta>(DbConnection &, qint64)> &noServidor = {});

// A selected row of a browse list, as the list shows it.
struct LinhaSeleccionada {
    int posicao = 0; // in the list, from 1
    qint64 numRegisto = 0;
    QString codigo, descricao;
};
struct ResultadoEliminacao {
    QList<int> saem;            // positions of the rows that went (deleted, or gone meanwhile)
    std::optional<Error> falha; // the database error that stopped the loop
};
// The browse window's delete: each row in order through `guarda` (false: the row stays, the guard
// has told why) and EliminaRegisto with the browse caption (and the description's eliminaDependentes
// with the row's code). The first database error stops it: that row and the ones after it stay.
ResultadoEliminacao eliminaLinhas(DbConnection &cn, const Descricao &d, const QList<LinhaSeleccionada> &linhas,
                                  const std::function<bool(const LinhaSeleccionada &)> &guarda);
// The same for a browse window of another table (the events' history): module "TB".
// `dependentes`, when given, runs in the row's transaction once the row went (a driver's
// occurrences); its failure keeps the row and stops the loop.
ResultadoEliminacao eliminaLinhas(DbConnection &cn, const QString &tabela, const QString &legenda,
                                  const QList<LinhaSeleccionada> &linhas,
                                  const std::function<bool(const LinhaSeleccionada &)> &guarda,
                                  const DentroDaGravacao &dependentes = {},
                                  const std::function<Result<Resposta>(DbConnection &, qint64)> &noServidor = {});

} // namespace Tabelas
