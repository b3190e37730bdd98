/*
 * Lists the documents attached to a movement and applies the editor's marks to
 * HistoricoDocumentos. A Documento comes from lista unmarked, the editor marks it, and grava turns
 * the marks into deletes and inserts. grava opens no transaction, so undoing a half-written set is
 * up to the caller's.
 */
#include "movements/data/DocumentosMovimento.h"

#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Libpq.h"
#include "db/Lista.h"

#include <QSqlQuery>

namespace DocumentosMovimento {

namespace {

// An empty text goes as "", never as Null.
QString texto(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

} // namespace

Result<QList<Documento>> lista(DbConnection &cn, const QString &tabela, const QString &chave)
{
    if (chave.trimmed().isEmpty()) return QList<Documento>();
    // The file bytes are left out of the columns, so opening the list does not load the documents.
    return Execucao::lista<Documento>(
        cn, QStringLiteral("HistoricoDocumentos"),
        {QStringLiteral("NumRegisto"), QStringLiteral("NomeFicheiro"), QStringLiteral("DataFicheiro"), QStringLiteral("Caminho")},
        QStringLiteral(" WHERE Tabela = ? AND Chave = ? ORDER BY NumRegisto"), {tabela, chave}, [](const Linha &l) {
            return Documento{l.valor(QStringLiteral("NumRegisto")).toLongLong(), l.texto(QStringLiteral("NomeFicheiro")),
                             l.texto(QStringLiteral("DataFicheiro")), l.texto(QStringLiteral("Caminho")), {}};
        });
}

Status grava(DbConnection &cn, const QString &tabela, const QString &chave, const QList<Documento> &documentos,
             const QList<QByteArray> &conteudos)
{
    // Counts the new documents alone, not list positions. For the marks "", "N", "E", "N", the two
    // new ones take contents 0 and 1.
    qsizetype conteudo = 0;
    for (const Documento &d : documentos) {
        // A document added and removed in the same edit has number 0 and was never stored, so it
        // matches neither branch.
        if (d.accao == u"E" && d.numRegisto != 0) {
            if (Status s = Execucao::executa(cn, QStringLiteral("DELETE FROM HistoricoDocumentos WHERE NumRegisto = ? AND Tabela = ?"),
                                             {d.numRegisto, tabela});
                !s)
                return s;
        } else if (d.accao == u"N") {
            if (conteudo >= conteudos.size()) return Execucao::falha(QStringLiteral("Documento sem conteúdo: %1").arg(d.nome));
            QByteArray bytes = conteudos[conteudo++];
            // A null array becomes an empty one, so an empty file is passed on as zero bytes.
            if (bytes.isNull()) bytes = QByteArray("");
            Result<qint64> n = Libpq::executa(
                cn,
                QStringLiteral("INSERT INTO HistoricoDocumentos (Tabela, Chave, NomeFicheiro, DataFicheiro, Caminho, Ficheiro) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {tabela, chave, texto(d.nome), texto(d.data), texto(d.caminho), bytes});
            if (!n) return n.error();
        }
    }
    return {};
}

} // namespace DocumentosMovimento
