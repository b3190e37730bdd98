#include "db/Imagens.h"

#include "db/Connection.h"
#include "db/Libpq.h"

namespace Imagens {

namespace {

Status nomesValidos(const QString &tabela, const QString &coluna)
{
    if (nomeSqlValido(tabela) && nomeSqlValido(coluna)) return {};
    return Error{ArgumentoInvalido, QStringLiteral("Nome de tabela ou coluna inválido: %1.%2").arg(tabela, coluna)}.at();
}

} // namespace

// Binary columns travel as binary parameters and results on the connection's libpq handle: through
// Qt's driver a large file costs several times its size in memory.
Result<std::optional<QByteArray>> Le(const DbConnection &cn, const QString &tabela, const QString &coluna,
                                     const QString &condicao, const QVariantList &valores)
{
    if (Status s = nomesValidos(tabela, coluna); !s) return s.error();
    Result<std::optional<QByteArray>> lido = Libpq::leColuna(cn, tabela, coluna, condicao, valores);
    if (!lido) {
        if (lido.error().number == Libpq::SemRegisto) return std::optional<QByteArray>();
        return lido.error();
    }
    return std::optional<QByteArray>(lido->value_or(QByteArray()));
}

Status Grava(const DbConnection &cn, const QString &tabela, const QString &coluna, const QString &condicao,
             const QVariantList &valores, const QByteArray &bytes)
{
    if (Status s = nomesValidos(tabela, coluna); !s) return s;
    // An empty file is stored as an empty value, not Null.
    Status s = Libpq::gravaColuna(cn, tabela, coluna, bytes.isNull() ? QByteArray("") : bytes, condicao, valores);
    if (!s && s.error().number == Libpq::SemRegisto)
        return Error{SemRegistoActual, QStringLiteral("Não existe o registo onde guardar a imagem."), s.error().detail}.at();
    return s;
}

} // namespace Imagens
