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
            for (int i = 0; i < 4; ++i) p.cabecalho.linhas[i] = r.value(QStringLiteral("ImpLinha%1Cab").arg(i + 1)).toString();
            p.cabecalho.largura = pequeno(r.value(QStringLiteral("Logo_Largura")));
            p.cabecalho.altura = pequeno(r.value(QStringLiteral("Logo_Altura")));
            p.rodape = {pequeno(r.value(QStringLiteral("Logo_Largura_ROD"))), pequeno(r.value(QStringLiteral("Logo_Altura_ROD")))};
            return p;
        });
}

} // namespace Impressoes
