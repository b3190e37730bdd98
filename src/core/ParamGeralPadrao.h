#pragma once
// What a company works with before its ParamGeral row is first saved: the values the general
// parameters window starts at and would save. The window and the context both take them, so that
// what is typed before that save (an amount's decimals, a padded code) stays what it is after it.
#include <QString>

namespace ParamGeralPadrao {

inline constexpr int CasasDec = 2;
inline constexpr int CasasDecPrecos = 2;
inline constexpr int EventosMinutos = 60;
inline constexpr bool ZerarViatura = true;
inline constexpr bool ZerarPeca = false;
inline constexpr bool ContinuaAdicionar = false;
inline constexpr bool MostraFiltrosCab = false;
inline constexpr bool ImpImgCab = false;
inline constexpr bool ImpImgRod = false;
inline constexpr int ControlaNumObra = 0;
inline constexpr int LogoLargura = 10, LogoAltura = 10, LogoLarguraRod = 8, LogoAlturaRod = 8;

inline QString sn(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }

// A flag column's text as the window stores it ("S"/"N"); empty for a column without a value here.
inline QString texto(const QString &coluna)
{
    if (coluna.compare(u"ZerarViatura", Qt::CaseInsensitive) == 0) return sn(ZerarViatura);
    if (coluna.compare(u"ZerarPeca", Qt::CaseInsensitive) == 0) return sn(ZerarPeca);
    if (coluna.compare(u"ContinuaAdicionar", Qt::CaseInsensitive) == 0) return sn(ContinuaAdicionar);
    if (coluna.compare(u"MostraFiltrosCab", Qt::CaseInsensitive) == 0) return sn(MostraFiltrosCab);
    return QString();
}

} // namespace ParamGeralPadrao
