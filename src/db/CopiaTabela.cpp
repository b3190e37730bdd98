#include "db/CopiaTabela.h"

#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Libpq.h"
#include "db/Lista.h"
#include "db/Transacao.h"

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
    // Each value as the server's own text, read whole (the two connections may be one), goes back
    // as that text: a timestamp made a value of the workstation's would pass through its time
    // zone and arrive shifted, past the year 9999, or Null at an hour its clock skipped.
    const Result<Libpq::Linhas> lidas = Libpq::consulta(origem, QStringLiteral("SELECT %1 FROM %2%3").arg(lista, tabela, ordem));
    if (!lidas) return lidas.error();
    if (lidas->quantas() == 0) return {};

    Transacao t(destino);
    if (!t) return t.status();
    if (apagaPrimeiro)
        if (Status s = Execucao::executa(destino, QStringLiteral("DELETE FROM %1").arg(tabela)); !s) return s;
    int linha = 0;
    const Result<qint64> escritas = Libpq::copia(destino, tabela, copiadas, [&](QVariantList &valores) -> Result<Libpq::Proxima> {
        if (linha == lidas->quantas()) return Libpq::Proxima::Fim;
        for (int c = 0; c < lidas->colunas(); ++c) {
            if (lidas->nulo(linha, c)) {
                valores << QVariant();
                continue;
            }
            QString texto = QString::fromUtf8(lidas->valor(linha, c));
            if (texto.isNull()) texto = QStringLiteral(""); // an empty text, not a Null
            valores << texto;
        }
        ++linha;
        return Libpq::Proxima::Linha;
    });
    if (!escritas) return escritas.error();
    return t.commit();
}

} // namespace VekDBase
