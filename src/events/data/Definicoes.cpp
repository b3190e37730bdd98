/*
 * Reads and writes the settings as text through UserSettings, each key made of the program's name,
 * a section and a name, and turns a stored text into a whole number.
 */
#include "events/data/Definicoes.h"

#include "core/MainMod.h"
#include "core/UserSettings.h"

#include <cmath>

namespace Eventos {

namespace {
QString chave(const QString &seccao, const QString &nome) { return MainMod::ProgramName + u'/' + seccao + u'/' + nome; }
} // namespace

QString leDefinicao(const QString &seccao, const QString &nome, const QString &omissao)
{
    return UserSettings().value(chave(seccao, nome), omissao).toString();
}

QString leDefinicaoInstalacao(const QString &nome, const QString &omissao)
{
    return UserSettings().value(MainMod::ProgramName + QStringLiteral("/Instalacao/") + nome, omissao).toString();
}

void gravaDefinicao(const QString &seccao, const QString &nome, const QString &valor)
{
    UserSettings().setValue(chave(seccao, nome), valor);
}

qint64 inteiroDefinicao(const QString &texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    // The bound stays under 2^53, where a double still holds each whole number exactly; "2.5"
    // gives 2, "3.5" gives 4.
    if (!ok || !std::isfinite(v) || std::fabs(v) > 1e15) return 0;
    return qint64(std::nearbyint(v)); // the default rounding mode: half to even
}

} // namespace Eventos
