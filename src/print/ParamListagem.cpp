#include "print/ParamListagem.h"

#include "db/UmRegisto.h"

#include <QVariant>

namespace Impressoes {

namespace {
qint16 pequeno(const QVariant &v) { return v.isNull() ? qint16(0) : qint16(v.toInt()); }
} // namespace

Result<std::optional<ParamCabecalho>> leParamCabecalho(DbConnection &cn)
{
    return Execucao::primeiro<ParamCabecalho>(cn,
                                              QStringLiteral("SELECT ImpLinha1Cab, ImpLinha2Cab, ImpLinha3Cab, ImpLinha4Cab, "
                                                             "Logo_Largura, Logo_Altura FROM ParamGeral LIMIT 1"),
                                              {}, [](const QSqlRecord &r) {
                                                  ParamCabecalho p;
                                                  for (int i = 0; i < 4; ++i) p.linhas[i] = r.value(i).toString();
                                                  p.largura = pequeno(r.value(4));
                                                  p.altura = pequeno(r.value(5));
                                                  return p;
                                              });
}

Result<std::optional<ParamRodape>> leParamRodape(DbConnection &cn)
{
    return Execucao::primeiro<ParamRodape>(cn, QStringLiteral("SELECT Logo_Largura_ROD, Logo_Altura_ROD FROM ParamGeral LIMIT 1"), {},
                                           [](const QSqlRecord &r) { return ParamRodape{pequeno(r.value(0)), pequeno(r.value(1))}; });
}

} // namespace Impressoes
