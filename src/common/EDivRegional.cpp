// Regional settings: the program's own, kept in core/Regional.
#include "common/EDiv.h"

#include "core/Regional.h"

QString CEDiv::Get_locale(qint32 LocalSetting) { return MainMod::LeDefinicao(LocalSetting); }

void CEDiv::Set_locale(qint32 Setting, const QString &Symbol) { MainMod::GravaDefinicao(Setting, Symbol); }

void CEDiv::LeSettings() { MainMod::AcertaLocale(true); }
