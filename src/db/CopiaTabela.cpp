#include "db/CopiaTabela.h"

#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/Transacao.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

namespace VekDBase {

namespace {

Result<QStringList> colunas(DbConnection &cn, const QString &tabela)
{
    const Result<QStringList> lidos = Execucao::lista<QString>(
        cn,
        SqlStatement{QStringLiteral("SELECT lower(column_name::text) AS nome FROM information_schema.columns "
                                    "WHERE table_schema = 'public' AND table_name = lower(?) "
                                    "ORDER BY ordinal_position"),
                     {tabela}},
        {}, [](const Linha &l) { return l.texto(QStringLiteral("nome")); });
    if (!lidos) return lidos.error();
    const QStringList &nomes = *lidos;
    if (nomes.isEmpty()) return Execucao::falha(QStringLiteral("A tabela \"%1\" não existe").arg(tabela));
    return nomes;
}

} // namespace

Status Copia_Tabela(DbConnection &origem, DbConnection &destino, const QString &tabela, bool apagaPrimeiro)
{
    if (!nomeSqlValido(tabela)) return Execucao::falha(QStringLiteral("Nome de tabela inválido: \"%1\"").arg(tabela));
    const Result<QStringList> daOrigem = colunas(origem, tabela);
    if (!daOrigem) return daOrigem.error();
    const Result<QStringList> doDestino = colunas(destino, tabela);
    if (!doDestino) return doDestino.error();
    QStringList copiadas;
    for (const QString &c : *doDestino) {
        if (c == u"numregisto") continue;
        if (!daOrigem->contains(c)) return Execucao::falha(QStringLiteral("A coluna \"%1\" de %2 não existe na origem").arg(c, tabela));
        copiadas << c;
    }
    const QString lista = copiadas.join(QStringLiteral(", "));
    const QString ordem = daOrigem->contains(QStringLiteral("numregisto")) ? QStringLiteral(" ORDER BY numregisto") : QString();
    // The values as the driver gives them, read whole: the two connections may be one.
    const Result<QList<QVariantList>> linhas = Execucao::lista<QVariantList>(
        origem, SqlStatement{QStringLiteral("SELECT %1 FROM %2%3").arg(lista, tabela, ordem), {}}, {}, [](const Linha &l) {
            QVariantList v;
            for (const auto &[nome, valor] : l.valores()) v << valor;
            return v;
        });
    if (!linhas) return linhas.error();
    if (linhas->isEmpty()) return {};

    // Before the transaction, so that it is let go after the rollback of a failure.
    QSqlQuery q = destino.query();
    Transacao t(destino);
    if (!t) return t.status();
    if (apagaPrimeiro)
        if (Status s = Execucao::executa(destino, QStringLiteral("DELETE FROM %1").arg(tabela)); !s) return s;
    QStringList marcas;
    for (qsizetype i = 0; i < copiadas.size(); ++i) marcas << QStringLiteral("?");
    const QString insere = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, lista, marcas.join(QStringLiteral(", ")));
    if (!q.prepare(insere)) return sqlError(q);
    for (const QVariantList &l : *linhas) {
        for (int i = 0; i < copiadas.size(); ++i) q.bindValue(i, l[i]);
        if (!q.exec()) return sqlError(q);
    }
    return t.commit();
}

} // namespace VekDBase
