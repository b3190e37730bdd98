// The licences history: issue and expiry dates, number, kind and amount, totalled per plate.
#include "reports/Historicos.h"

namespace Historicos {

using namespace Historico;

const Descricao &licencas()
{
    static const Descricao d = [] {
        const QString t = QStringLiteral("TabViaturasLicencas.");
        Descricao r;
        r.janela = QStringLiteral("frmImpMovLicencas");
        r.titulo = QStringLiteral("Histórico de Licenças");
        r.consulta.tabela = QStringLiteral("TabViaturasLicencas");
        r.consulta.colunaData = QStringLiteral("DataEmissao");
        r.consulta.campos = {{QStringLiteral("Matricula"), QStringLiteral("TabViaturas.Matricula")},
                             {QStringLiteral("DataEmissao"), t + QStringLiteral("DataEmissao")},
                             {QStringLiteral("DataValidade"), t + QStringLiteral("DataValidade")},
                             {QStringLiteral("LicencaNumero"), t + QStringLiteral("LicencaNumero")},
                             {QStringLiteral("LicencaTipo"), t + QStringLiteral("LicencaTipo")},
                             {QStringLiteral("Valor"), t + QStringLiteral("Valor"), true}};
        const QList<Coluna> comuns{{QStringLiteral("LicencaNumero"), 62, 58},
                                   {QStringLiteral("LicencaTipo"), 120, 50},
                                   {QStringLiteral("Valor"), 190, 0, Tipo::Montante}};
        const QList<Legenda> legendas{{QStringLiteral("Nº.Licença"), 62}, {QStringLiteral("Tipo de Licença"), 120}, {QStringLiteral("Valor"), 190, true}};
        r.ordens = ordensPorEmissao(r.consulta.tabela, legendas, comuns);
        r.pagina.banda.tamanho = 8;
        r.pagina.totais.somas = {QStringLiteral("Valor")};
        return r;
    }();
    return d;
}

} // namespace Historicos
