#include "core/Meses.h"

#include "core/Regional.h"

namespace Meses {

namespace {
const char *const Curtos[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
const char *const Completos[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                 "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
// From Monday.
const char *const DiasCurtos[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"};
const char *const DiasCompletos[] = {"Segunda Feira", "Terça Feira", "Quarta Feira", "Quinta Feira",
                                     "Sexta Feira",   "Sábado",      "Domingo"};

QString naoDefinido(int n) { return QString::number(n) + QStringLiteral(" - Não Defenido"); }
} // namespace

QString nome(int mes, bool completo)
{
    if (mes < 1 || mes > 12) return naoDefinido(mes);
    return QString::fromUtf8(completo ? Completos[mes - 1] : Curtos[mes - 1]);
}

QString diaSemana(int dia, bool completo, bool comecaSegunda)
{
    if (dia < 1 || dia > 7) return naoDefinido(dia);
    const int i = comecaSegunda ? dia - 1 : (dia + 5) % 7; // from Sunday: 1 is Sunday
    return QString::fromUtf8(completo ? DiasCompletos[i] : DiasCurtos[i]);
}

QString extenso(const QString &dataAMD)
{
    const QString t = dataAMD.trimmed();
    if (t.size() != 10) return QString();
    return t.right(2) + QStringLiteral(" de ") + nome(int(MainMod::NumeroSimples(t.mid(5, 2)).toDouble()), true) +
           QStringLiteral(" de ") + t.left(4);
}

} // namespace Meses
