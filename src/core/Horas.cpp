#include "core/Horas.h"

#include "core/MainMod.h"
#include "core/Textos.h"

#include <QStringList>

namespace Horas {

QString local(const QString &hhmm)
{
    const QStringList p = Textos::separa(hhmm, QStringLiteral(":"));
    if (p.size() < 2) return QString();
    const QString sep = MainMod::SeparadorHoras.isEmpty() ? QStringLiteral(":") : MainMod::SeparadorHoras;
    return Textos::zerar(p[0], 2) + sep + Textos::zerar(p[1], 2);
}

} // namespace Horas
