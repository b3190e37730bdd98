#pragma once
// The export of one vehicle into the used-vehicle product's company database: the mapping of
// this program's columns onto that product's Viaturas and HistSitViaturas rows (73 rows, each
// with its target column, size, kind, flags and lookup tables), the proposed values, the lookups
// in the product's own tables, and the export itself: both rows in one transaction, or nothing.
// The target's tables are the product's: only the tables and columns of this mapping are read or
// written, each checked against the target's own catalogue first. No widgets; every value bound.
#include "core/Result.h"

#include <QList>
#include <QString>
#include <optional>

class DbConnection;

namespace Exportacao {

inline const QString Viaturas = QStringLiteral("Viaturas");
inline const QString Historico = QStringLiteral("HistSitViaturas");
inline const QString Entidades = QStringLiteral("Entidades");

// One row of the mapping, as the export window lists it.
struct Campo {
    QString legenda;     // caption of the field
    QString origem;      // the value in this program (a code followed by " - " and its description)
    QString destino;     // the value the export writes
    QString descricao;   // the description of a looked-up `destino`
    QString tabela;      // Viaturas or HistSitViaturas
    QString coluna;      // target column
    qint16 tamanho = 0;  // most characters
    QString tipo;        // "Texto", "Data", "Inteiro", "Valor", "Memo", "Numerico"
    QString obrigatorio; // "S" / "N"
    QString podeAlterar; // "S" / "N"
    QString auxOrigem;   // this program's master table describing `origem`'s code, or empty
    QString auxDestino;  // the target's lookup table of `destino`, or empty
    QString legendaEdicao;
};

// The 73 rows with their fixed parts and empty values, in order.
QList<Campo> mapa();

// The description column of a target lookup table: "Nome" for Entidades, else "Descricao".
QString colunaDescricao(const QString &tabelaDestino);

// The number at the start of `texto` (a free text kept, or a value typed), read as every number
// written as text is (MainMod::LeEscrito with the desktop's `decimal` and `milhares`: "12,5 kg"
// and "15.000,5" read, "1.5,5", "1e3" or other digits are refused naming `campo`); a blank text
// is 0. Written with `decimal`, no grouping, no trailing zeros, so that it reads back the same.
Result<QString> numeroInicial(const QString &texto, const QString &campo, const QString &decimal, const QString &milhares);
// The same for a whole number of the target: above 32000 it is "0".
Result<QString> inteiroInicial(const QString &texto, const QString &campo, const QString &decimal, const QString &milhares);

// The Descricao of `codigo` in this program's master table `tabela` (one of the mapping's);
// empty when there is none.
Result<QString> descricaoOrigem(DbConnection &empresa, const QString &tabela, const QString &codigo);
// Column `resultado` of the first row (by Codigo) of the target's lookup table `tabela` whose
// column `coluna` holds `texto`, ignoring case, the text matched literally (its "%", "_" and "\"
// are no wildcards); empty when no row holds it. Table and columns must be the target's.
Result<QString> valorDestino(DbConnection &alvo, const QString &tabela, const QString &coluna, const QString &texto,
                             const QString &resultado);
// The target lookup row whose Codigo is `codigo`: its code and description; nullopt when none.
struct Codigo {
    QString codigo, descricao;
};
Result<std::optional<Codigo>> codigoDestino(DbConnection &alvo, const QString &tabela, const QString &codigo);

// The next reference (ten characters, zero-filled) and movement number of the target.
Result<QString> proximaReferencia(DbConnection &alvo);
Result<QString> proximoMovimento(DbConnection &alvo);

// The mapping of vehicle `codigo` with its proposed values (`hoje` shown for the situation's
// date; dates and numbers in the program's regional form; a kept text whose number does not read
// is proposed as it is kept, for the export to refuse until it is corrected); nullopt when the
// vehicle has no row.
Result<std::optional<QList<Campo>>> constroi(DbConnection &empresa, DbConnection &alvo, const QString &codigo,
                                             const QString &hoje);

// The target login's code in the product's UserManagement (its configuration database); empty
// when it does not hold the login.
Result<QString> codigoUtilizador(DbConnection &configAlvo, const QString &login);

// A value to write: `valor` with its dates already "yyyy-mm-dd" and its numbers with the
// program's regional separator (written with "." for the target).
struct Valor {
    QString tabela, coluna, tipo, valor;
};
struct Exportada {
    QString referencia, numeroMov;
    qint64 viatura = 0, historico = 0; // the two new rows' NumRegisto
};
enum class Recusa { MatriculaExistente };
// One transaction on `alvo`, behind a transaction-level lock that every export of this program
// takes, so two exports never take one number: the plate looked for (found: nothing written,
// MatriculaExistente), the next reference and movement number read, the Viaturas row (its
// non-empty values and the reference) and the HistSitViaturas row (the plate, every value, the
// movement number; an empty value of a column the target does not keep as text goes in as
// Null) inserted, the Nulls of those two rows cleaned. Any failure rolls everything back.
struct Resultado {
    std::optional<Exportada> exportada;
    std::optional<Recusa> recusa;
};
Result<Resultado> exporta(DbConnection &alvo, const QString &matricula, const QList<Valor> &valores,
                          const QString &separador);

} // namespace Exportacao
