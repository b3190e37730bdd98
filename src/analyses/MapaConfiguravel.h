#pragma once
// The configurable value map's catalogue of 51 columns and its saved layouts (MapaConfViaturas):
// the columns list the editor works on (always one row per catalogue entry, the chosen ones
// ticked, in printed order), and the reads and writes that list, load, save and delete layouts
// and propose the next code. A stored key only picks a catalogue entry; one the catalogue does
// not hold is skipped.
#include "core/Result.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class DbConnection;

namespace MapaConf {

struct Entrada {
    QString chave, legenda;
};
// The 51 entries in catalogue order.
const QList<Entrada> &catalogo();
// The kind lists, whole keys: amounts, dates, long texts.
const QStringList &camposValor();
const QStringList &camposData();
const QStringList &camposTexto();
// The catalogue entry of a key (case ignored, as the database compares), nullopt for none.
std::optional<int> indice(const QString &chave);
// 15 when the key lies anywhere in the text of the amount list, 25 in the date list's, 40 in the
// text list's, else 30: a text test, so Marca takes 40 through MarcaDesc, Matricula 25 through
// DataMatricula.
int larguraPadrao(const QString &chave);

// One row of the columns list.
struct Coluna {
    QString campo;           // the catalogue key
    int comprimento = 0;     // printed width, mm
    QString descricaoColuna; // printed caption
    QString ordem;           // four-digit sort key
    bool marcada = false;
};
// The bare catalogue: every entry unticked, its default width, its caption, "0001" to "0051".
QList<Coluna> colunasDoCatalogo();

struct Cabecalho {
    QString codigo, descricao;
    int orientacao = 0; // 0 portrait, 1 landscape; another stored value: none
    std::optional<int> orientacaoLida;
    int fontSize = 0;
};
struct Carregado {
    std::optional<Cabecalho> cabecalho; // none: no row of that code (deleted meanwhile)
    QList<Coluna> colunas;              // the layout's columns first, in their saved order; the others in catalogue order
};
Result<Carregado> carrega(DbConnection &cn, const QString &codigo);

// The layouts: distinct code and title, by code.
Result<QList<std::pair<QString, QString>>> modelos(DbConnection &cn);

struct Modelo {
    QString codigo, descricao;
    int fontSize = 8, orientacao = 0;
    QList<Coluna> colunas; // the whole list: its ticked rows are stored with their place from 1
};
enum class Gravado { Gravado, JaExiste };
// One transaction under an advisory lock on the code: for a new layout ("N") the count of its
// code (taken: JaExiste, nothing written), then its rows deleted and the ticked ones inserted
// (captions cut to 30 characters). Two saves of one code one after the other leave the later
// layout whole; a failing statement rolls back and the earlier layout stays.
Result<Gravado> grava(DbConnection &cn, const QString &modo, const Modelo &m, const QString &utilizador, const QDateTime &agora);

// Each layout's rows deleted by its own statement; the codes whose delete failed, with their error.
QList<std::pair<QString, Error>> elimina(DbConnection &cn, const QStringList &codigos);

// The highest all-digit code plus one, four digits ("0001" with none).
Result<QString> proximoCodigo(DbConnection &cn);

} // namespace MapaConf
