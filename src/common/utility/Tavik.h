#pragma once
// The utility class: one program-wide object, Tavik, with the small services that many windows
// share. Its only state is the sort-direction flag of OrdenaLista; every other member takes what
// it needs as arguments and the logged-in user's context, and opens and closes its own connections.
// Each group of members is defined in a .cpp of its own.
#include "core/Result.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <utility>

class DbConnection;
class QAbstractButton;
class QComboBox;
class QListWidget;

class CTavik {
public:
    // ---- Access gate

    // ---- Record counting, null clean-up and record duplication (TavikRegistos.cpp)
    // Table and column names are checked against the catalogue. A condition is the program's own
    // text without its WHERE or AND keyword, with "?" for each of its values ("" for every row).
    // They show nothing: the caller shows the error.

    // Rows of the table that satisfy the condition. A blank table name counts 0 without asking.
    Result<qint32> ContaRegistos_lng(const QString &strTabela, const QString &strWhere, const QVariantList &valores,
                                     DbConnection &Conn);
    // Nulls of the selected rows (NumRegisto > 0 and the condition): numbers 0, texts "", the
    // rest (timestamps, booleans, floating point, binary) left Null; one statement.
    Status Limpa_NULOS(DbConnection &connecti, const QString &strTabela, const QString &strSQL_AND = {},
                       const QVariantList &valores = {});
    // Copies the rows selected by `strWhereCompleto` from CONN_Origem into the same table on
    // CONN_Destino (which may be the same connection), each under a new NumRegisto, in one
    // transaction: all rows or none. With a key column every copy gets `strCampoChave_Value`;
    // an empty one takes the first source row's key, handed back. With the existence check a row
    // is written only while the destination has no row with that key. The NumRegisto of the last
    // row written, 0 when none; a failure shows "Falha na Duplicação de Registos" with the error.
    Result<qint64> Duplica_Registo(const QString &strTabela, const QString &strCampoChave, QString &strCampoChave_Value,
                                   const QString &strWhereCompleto, const QVariantList &valores, DbConnection &CONN_Origem,
                                   DbConnection &CONN_Destino, bool blnVerSeRegistoJaExistente);
    // Toggles the report window's signature (intBotaoCTRL 1) or digital-signature button between
    // printing and not printing, the state being the caption ("N..." is not printed), when the
    // user may use the clicked button of `strNomeForm`. Always "".
    QString ImpAssinatura(QAbstractButton *BotaoAssina, QAbstractButton *BotaoAssinaDigit, const QString &strNomeForm,
                          qint16 intBotaoCTRL);

    // ---- Master-table delete guard

    // ---- Code, text and value conversions

    // ---- Date, picture, chart and file-size utilities

    // ---- List and combo loaders, row moves and single-value query (TavikCarregar.cpp)
    // The loaders and the single value open the open company's database themselves. A connection
    // that cannot be opened is shown (MainMod::MostraErroConexao) and returned; any other failure
    // is returned for the caller to show. A control changes only once all its values are read.

    // "Codigo - Descricao" of every row of a master table, by code. `strCampo` is not used.
    Status Carregar_lst(QListWidget *lstListBox, const QString &strTabela, const QString &strCampo = {});
    // The values of a column ordered by `strCampoRET` (blank: `strCampo`, handed back), repeats
    // kept; with a second table and column, the distinct values of both merged and sorted.
    // Nulls are not listed.
    Status Carregar_CMB(QComboBox *cmbComboBox, const QString &strTabela, const QString &strCampo, QString &strCampoRET,
                        const QString &strTabela2 = {}, const QString &strCampo2 = {});
    // Column `strCampoResulta` of the first row of the program's query, with its own type
    // (amounts as Money); an invalid QVariant (Empty) when there is no row or it is Null.
    Result<QVariant> Executa_SQL_var(const QString &strSQL_Completo, const QVariantList &valores,
                                     const QString &strCampoResulta);

    // ---- Links to the sibling products' databases

    // ---- Per-user window settings (TavikUtilConfig.cpp), on the caller's company connection
    // Stores the value under user ("" for every user), window and key, with its type name.
    Status UtilConfig_Div_Guarda_bln(DbConnection &connActiva, const QString &strUtilizador, const QString &strNomeForme,
                                     const QString &strChave, const QVariant &Conteudo);
    // The stored value converted back to its type; never stored: "". A valid `strDefault` takes
    // the place of a blank text. A closed connection, or a stored text that is not of its
    // type, is an error.
    Result<QVariant> UtilConfig_Div_Retorna_var(DbConnection &connActiva, const QString &strUtilizador,
                                                const QString &strNomeForme, const QString &strChave,
                                                const QVariant &strDefault = QVariant());
    // A value as the store keeps it: its text and type name ("Currency" with "." as decimal
    // point, "Long", "Single", "Integer", "Double", "Boolean", else "String"); and back.
    static std::pair<QString, QString> UtilConfigTexto(const QVariant &Conteudo);
    static Result<QVariant> UtilConfigValor(const QString &texto, const QString &tipo);

    // ---- Sort direction, flipped by every OrdenaLista (one flag for the whole program)
    qint16 OrdemLista = 0;
};

// The one object, as EDiv is: Tavik.Acessos_bln(...).
extern CTavik Tavik;
