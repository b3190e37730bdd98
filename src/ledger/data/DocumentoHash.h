#pragma once
// The tamper-evidence value the business-management product keeps with each of its documents
// (column Hash_Quarn): the document text, a format whose every byte counts, enciphered under the
// program's text key; for older client documents an RSA signature over the header instead.
// The texts are pure functions of the rows; the routines on a connection read and store them.
#include "core/Money.h"
#include "core/Result.h"
#include "db/Assinatura.h"

#include <QHash>
#include <QString>
#include <QVariant>

class DbConnection;
class QSqlRecord;

namespace DocumentoHash {

// A row's columns by name without regard to case (the server gives them in lower case).
class Campos {
public:
    Campos() = default;
    explicit Campos(const QSqlRecord &r);
    Campos(std::initializer_list<std::pair<QString, QVariant>> valores);
    void define(const QString &nome, const QVariant &valor) { m_v.insert(nome.toLower(), valor); }
    // Null (an invalid QVariant) for a column the row does not have.
    QVariant operator[](const QString &nome) const { return m_v.value(nome.toLower()); }
    bool tem(const QString &nome) const { return m_v.contains(nome.toLower()); }

private:
    QHash<QString, QVariant> m_v;
};

// The value forms of the document text. Each gives nullopt when the value cannot be read in
// that form (Null, or not convertible): the field then keeps its initial value.
std::optional<QString> formaTexto(const QVariant &v);
// Four decimals, "." and only the decimals needed: 0, 12.5, -3, 0.0825.
std::optional<QString> formaMontante(const QVariant &v);
// The same with the regional decimal separator.
std::optional<QString> formaMontanteRegional(const QVariant &v, const QString &decimal);
// The number the text begins with, rounded half to even, within 16 bits.
std::optional<QString> formaInteiro(const QVariant &v);
// "yyyy-mm-ddTHH:mm:ss" with the regional time separator.
std::optional<QString> formaMomento(const QVariant &v, const QString &separadorHoras);

inline constexpr QChar Seccao = QChar(0x00A7);
// "#§§§§§#": the end of every record.
QString fimRegisto();

// What the header block needs beside the header record.
struct Contexto {
    QString modulo;  // the type's module, from TabTipoMov
    int recibo = 0;  // the type's Recibo (Null: 0)
    QString tipo, numero, ano; // the routine's arguments
    qint64 linhas = 0;
    QString decimal = QStringLiteral(".");
    QString separadorHoras = QStringLiteral(":");
};

struct Bloco {
    QString texto;
    QString tipo, numero; // the record's own, which replace the arguments
    QString versaoApp;    // as read for field 20; decides the lines' order
};

// The 96 header fields, the line count and the record end.
Bloco blocoCabecalho(const Campos &registo, const Contexto &c);
// One line's 39 fields and the record end; `ano` is the routine's year argument.
QString registoLinha(const Campos &linha, const QString &ano);

// The stamp's numeric value: the leading digits of the text, 0 when none.
qint64 valorVersao(const QString &versao);
inline constexpr qint64 VersaoHash = 400000345;      // from here the enciphered text
inline constexpr qint64 VersaoOrdemLinhas = 400000350; // from here the lines by NumRegisto

// The document's value, and with `actualiza` stored in its header row's Hash_Quarn; empty when
// none is computed (year before 2011, unknown type or module, an older supplier document, an
// empty text). `tipo` and `numero` come back as the rows hold them. Runs on the caller's
// connection and transaction; a statement that fails is the error (the transaction is lost).
Result<QString> CalculaHashDocumento(bool actualiza, DbConnection &cn, QString &tipo, QString &numero, const QString &ano,
                                     bool log);

// The older client documents' signature: SHA-1 over the text's Windows-1252 bytes.
inline constexpr MainMod::Resumo ResumoAssinaturaAntiga = MainMod::Resumo::Sha1;
// The older client documents' form: the 54 header fields, each followed by ";".
QString textoAssinaturaAntiga(const Campos &registo, const QString &moduloTipo);
// Signs the client document's header (its log copy for a document in state "A") and, with
// `actualiza`, stores the signature in the rows read; empty for a type that is not a client one.
Result<QString> AssinaDocumentoAntigo(bool actualiza, DbConnection &cn, const QString &tipo, const QString &numero,
                                      const QString &ano);

} // namespace DocumentoHash
