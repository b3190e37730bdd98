#pragma once
// Table files: the rows of one table as a recordset in the XML persistence form (the column
// schema, then one row element per row with every non-null column as an attribute), written and
// read as a stream. Values travel in the server's text form, so every column kind comes back
// exactly: binary columns in Base64, and a text XML cannot carry (control characters, U+FFFE...)
// in Base64 of its UTF-8 under the archive's own namespace, which the reader undoes.
//
//     EscritorTabela w(&ficheiro);
//     w.inicia(colunas);
//     w.comecaLinha(); w.valor(0, "1"); w.valor(2, "Texto"); w.terminaLinha();
//     Status s = w.termina();
#include "core/Result.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QXmlStreamReader>

class QIODevice;

namespace TabelaXml {

// The form's type names ("string", "i2", "int", "i8", "number", "boolean", "dateTime", "date",
// "bin.base64", "float", "r4") and the server's type names they come from.
struct Coluna {
    QString nome;
    QString tipo = QStringLiteral("string");
    int largura = 0;           // a varchar's length
    int precisao = 0, escala = 0; // numeric(p,s)
    bool binaria() const { return tipo == u"bin.base64"; }
};
// The form's type of a server type as information_schema names it (data_type, udt_name).
QString tipoDoServidor(const QString &udtName);

// The schema goes through QXmlStreamWriter; the rows are written as UTF-8 bytes straight from the
// server's texts, in the same bytes the stream writer would give, and reach the device in large
// blocks.
class Escritor {
public:
    explicit Escritor(QIODevice *saida);
    void inicia(const QList<Coluna> &colunas);
    void comecaLinha();
    // The server's text of one non-null value of column `coluna` (UTF-8).
    void valor(int coluna, QByteArrayView texto);
    void terminaLinha();
    // The file closed; an error when anything could not be written.
    Status termina();

private:
    enum class Forma : char { Texto, DataHora, Booleano, Binario };
    void acrescentaEscapado(QByteArrayView texto);
    void descarrega();
    QIODevice *m_saida;
    QByteArray m_bloco;
    QList<Forma> m_formas;
    QList<QByteArray> m_atributos, m_codificados; // ` Nome="` and ` mv:Nome="`
    bool m_linhas = false, m_aberta = false, m_falhou = false;
};

// Rows in the order of the file; each value a QString (texts, numbers, dates in the server's
// input forms), a QByteArray (binary columns) or a Null QVariant.
class Leitor {
public:
    explicit Leitor(QIODevice *entrada);
    // Reads the schema, up to the first row: an error for a file of another form, a column name
    // that is no plain identifier, or two columns of one name.
    Status abre();
    const QList<Coluna> &colunas() const { return m_colunas; }
    enum class Proxima { Linha, Fim };
    // The next row's values, one per column; an error for anything but a well-formed row of the
    // schema's columns.
    Result<Proxima> proxima(QVariantList &valores);

private:
    Error erro(const QString &texto) const;
    QXmlStreamReader m_r;
    QList<Coluna> m_colunas;
    bool m_fim = false;
};

} // namespace TabelaXml
