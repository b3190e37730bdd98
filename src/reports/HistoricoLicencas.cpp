// The licences history: issue and expiry dates, number, kind and amount, totalled per plate.
#include "reports/Historicos.h"

namespace Historicos {

using namespace Historico;

const Descricao &licencas()
{
    static const Descricao d = [] {
        const QString t = QStringLiteral("TabViaturasLicencas.");
        // 62 + 58 = 120, so a long licence number stops where the kind begins, and the kind ends
        // at 170, which leaves 20 for the amount aligned right at 190.
        const QList<Coluna> comuns{{QStringLiteral("LicencaNumero"), 62, 58},
                                   {QStringLiteral("LicencaTipo"), 120, 50},
                                   {QStringLiteral("Valor"), 190, 0, Tipo::Montante}};
        const QList<Legenda> legendas{{QStringLiteral("Nº.Licença"), 62}, {QStringLiteral("Tipo de Licença"), 120}, {QStringLiteral("Valor"), 190, true}};
        // porEmissao builds the whole description from what belongs to licences: the table,
        // DataEmissao as its date column, three fields, their captions and columns, and last the
        // name of the field to total.
        return porEmissao(QStringLiteral("frmImpMovLicencas"), QStringLiteral("Histórico de Licenças"), QStringLiteral("TabViaturasLicencas"),
                          QStringLiteral("DataEmissao"),
                          {{QStringLiteral("LicencaNumero"), t + QStringLiteral("LicencaNumero")},
                           {QStringLiteral("LicencaTipo"), t + QStringLiteral("LicencaTipo")},
                           {QStringLiteral("Valor"), t + QStringLiteral("Valor"), true}},
                          legendas, comuns, QStringLiteral("Valor"));
    }();
    return d;
}

} // namespace Historicos
