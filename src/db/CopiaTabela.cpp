#include "db/CopiaTabela.h"

#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Libpq.h"
#include "db/Lista.h"
#include "db/Numeracao.h"
#include "db/Transacao.h"

#include <QStringDecoder>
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

// The rows of `colunas` of `origem`'s table, each value as the server's own text, read whole (the
// two connections may be one).
Result<Libpq::Linhas> le(DbConnection &origem, const QString &tabela, const QStringList &colunas, bool numerada)
{
    const QString ordem = numerada ? QStringLiteral(" ORDER BY numregisto") : QString();
    return Libpq::consulta(origem, QStringLiteral("SELECT %1 FROM %2%3").arg(colunas.join(QStringLiteral(", ")), tabela, ordem));
}

// The rows read go back as that text: a timestamp made a value of the workstation's would pass
// through its time zone and arrive shifted, past the year 9999, or Null at an hour its clock skipped.
Status escreve(DbConnection &destino, const QString &tabela, const QStringList &colunas, const Libpq::Linhas &lidas)
{
    int linha = 0;
    const Result<qint64> escritas = Libpq::copia(destino, tabela, colunas, [&](QVariantList &valores) -> Result<Libpq::Proxima> {
        if (linha == lidas.quantas()) return Libpq::Proxima::Fim;
        for (int c = 0; c < lidas.colunas(); ++c) {
            if (lidas.nulo(linha, c)) {
                valores << QVariant();
                continue;
            }
            // Every character as stored: a leading byte-order mark too, which fromUtf8 drops.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            QString texto = utf8(lidas.valor(linha, c));
            if (texto.isNull()) texto = QStringLiteral(""); // an empty text, not a Null
            valores << texto;
        }
        ++linha;
        return Libpq::Proxima::Linha;
    });
    if (!escritas) return escritas.error();
    return {};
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
    const Result<Libpq::Linhas> lidas = le(origem, tabela, copiadas, daOrigem->contains(QStringLiteral("numregisto")));
    if (!lidas) return lidas.error();
    if (lidas->quantas() == 0) return {};

    Transacao t(destino);
    if (!t) return t.status();
    if (apagaPrimeiro)
        if (Status s = Execucao::executa(destino, QStringLiteral("DELETE FROM %1").arg(tabela)); !s) return s;
    if (Status s = escreve(destino, tabela, copiadas, *lidas); !s) return s;
    return t.commit();
}

Status Repoe_Tabela(DbConnection &origem, DbConnection &destino, const QString &tabela)
{
    if (!nomeSqlValido(tabela)) return Execucao::falha(QStringLiteral("Nome de tabela inválido: \"%1\"").arg(tabela));
    if (Transacao::profundidade(destino) == 0) return Execucao::falha(QStringLiteral("A tabela %1 só é reposta numa transacção").arg(tabela));
    const Result<QStringList> doDestino = colunas(destino, tabela);
    if (!doDestino) return doDestino.error();
    // A table an older copy lacks had no rows then.
    const Result<std::optional<QString>> existe = Execucao::primeiroValor(
        origem, QStringLiteral("SELECT 1 FROM pg_catalog.pg_tables WHERE schemaname = 'public' AND tablename = lower(?)"), {tabela});
    if (!existe) return existe.error();
    QStringList comuns;
    if (existe->has_value()) {
        const Result<QStringList> daOrigem = colunas(origem, tabela);
        if (!daOrigem) return daOrigem.error();
        for (const QString &c : *doDestino)
            if (daOrigem->contains(c)) comuns << c;
    }
    if (Status s = Execucao::executa(destino, QStringLiteral("DELETE FROM %1").arg(tabela)); !s) return s;
    if (!comuns.isEmpty()) {
        const Result<Libpq::Linhas> lidas = le(origem, tabela, comuns, comuns.contains(QStringLiteral("numregisto")));
        if (!lidas) return lidas.error();
        if (Status s = escreve(destino, tabela, comuns, *lidas); !s) return s;
    }
    // The next number the table gives follows the highest one copied, which must leave room.
    return Numeracao::reinicia(destino, tabela);
}

} // namespace VekDBase
