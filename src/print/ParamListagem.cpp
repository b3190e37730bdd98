#include "print/ParamListagem.h"

#include <QSqlQuery>
#include <QVariant>

namespace Impressoes {

namespace {
qint16 pequeno(const QVariant &v) { return v.isNull() ? qint16(0) : qint16(v.toInt()); }
} // namespace

Result<std::optional<ParamCabecalho>> leParamCabecalho(DbConnection &cn)
{
    QSqlQuery q = cn.query();
    if (Status s = execBound(q, QStringLiteral("SELECT ImpLinha1Cab, ImpLinha2Cab, ImpLinha3Cab, ImpLinha4Cab, "
                                               "Logo_Largura, Logo_Altura FROM ParamGeral LIMIT 1"));
        !s)
        return s.error();
    if (!q.next()) return std::optional<ParamCabecalho>();
    ParamCabecalho p;
    for (int i = 0; i < 4; ++i) p.linhas[i] = q.value(i).toString();
    p.largura = pequeno(q.value(4));
    p.altura = pequeno(q.value(5));
    return std::optional<ParamCabecalho>(p);
}

Result<std::optional<ParamRodape>> leParamRodape(DbConnection &cn)
{
    QSqlQuery q = cn.query();
    if (Status s = execBound(q, QStringLiteral("SELECT Logo_Largura_ROD, Logo_Altura_ROD FROM ParamGeral LIMIT 1")); !s)
        return s.error();
    if (!q.next()) return std::optional<ParamRodape>();
    return std::optional<ParamRodape>(ParamRodape{pequeno(q.value(0)), pequeno(q.value(1))});
}

} // namespace Impressoes
