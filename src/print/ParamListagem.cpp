#include "print/ParamListagem.h"

#include "db/UmRegisto.h"

#include <QVariant>

namespace Impressoes {

namespace {
qint16 pequeno(const QVariant &v) { return v.isNull() ? qint16(0) : qint16(v.toInt()); }
} // namespace

Result<std::optional<ParamListagem>> leParamListagem(DbConnection &cn)
{
    return Execucao::primeiro<ParamListagem>(
        cn,
        QStringLiteral("SELECT ImpLinha1Cab, ImpLinha2Cab, ImpLinha3Cab, ImpLinha4Cab, Logo_Largura, Logo_Altura, "
                       "Logo_Largura_ROD, Logo_Altura_ROD FROM ParamGeral LIMIT 1"),
        {}, [](const Execucao::Registo &r) {
            ParamListagem p;
            for (int i = 0; i < 4; ++i) p.cabecalho.linhas[i] = r.value(i).toString();
            p.cabecalho.largura = pequeno(r.value(4));
            p.cabecalho.altura = pequeno(r.value(5));
            p.rodape = {pequeno(r.value(6)), pequeno(r.value(7))};
            return p;
        });
}

} // namespace Impressoes
