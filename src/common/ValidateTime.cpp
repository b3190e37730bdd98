#include "common/ValidateTime.h"

#include "common/EDiv.h"
#include "common/TextoInterno.h"

#include "core/MainMod.h"
#include "core/Messages.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace ValidateTime {

namespace {

QString separador() { return MainMod::SeparadorHoras.isEmpty() ? QStringLiteral(":") : MainMod::SeparadorHoras; }

// Hours 0-23 and minutes 0-59 of one or two digits each; an hour followed by the separator
// alone reads as that hour sharp. Gives "hh<sep>mm", or "" when the text is no time.
QString comoHora(const QString &t, const QString &sep)
{
    const QRegularExpression re(QStringLiteral("^(\\d{1,2})%1(\\d{0,2})$").arg(QRegularExpression::escape(sep)));
    const auto m = re.match(t);
    if (!m.hasMatch() || m.captured(1).toInt() > 23 || m.captured(2).toInt() > 59) return QString();
    return EDiv.Zerar(m.captured(1), 2) + sep + EDiv.Zerar(m.captured(2), 2);
}

} // namespace

void FiltraHora(QLineEdit *txt)
{
    if (!txt) return;
    const QString sep = separador();
    const QString t = EDivTexto::aparaBrancos(txt->text());
    QString kept;
    bool sepKept = false;
    for (qsizetype i = 0; i < t.size();) {
        if (t[i] >= u'0' && t[i] <= u'9') {
            kept += t[i++];
        } else if (!sepKept && t.mid(i, sep.size()) == sep) {
            kept += sep;
            sepKept = true;
            i += sep.size();
        } else {
            ++i;
        }
    }
    if (kept == txt->text()) return;
    const int caret = txt->hasSelectedText() ? txt->selectionEnd() : txt->cursorPosition();
    txt->setText(kept);
    txt->setCursorPosition(std::min<int>(caret, int(kept.size())));
    txt->deselect();
}

void ValidaHora(QLineEdit *txt)
{
    if (!txt) return;
    const QString sep = separador();
    QString t = EDivTexto::aparaBrancos(txt->text());
    if (t.isEmpty()) return;
    for (int passo = 0; passo < 2; ++passo) {
        if (const QString h = comoHora(t, sep); !h.isEmpty()) {
            txt->setText(h);
            return;
        }
        if (t.size() <= 2)
            t = EDiv.Zerar(t, 2) + sep + QStringLiteral("00");
        else if (t.size() == 3 && !t.contains(sep))
            t = t.left(2) + sep + EDiv.Zerar(t.mid(2), 2);
        else if ((t.size() == 4 || t.size() == 5) && !t.contains(sep))
            t = t.left(2) + sep + t.right(2);
        else
            break;
    }
    Msg::box(QStringLiteral("Hora Inválida!"), Msg::Buttons::Ok, Msg::Icon::Critical);
    txt->clear();
    txt->setFocus(Qt::OtherFocusReason);
}

QString HoraLocalToHHMM(const QString &hora)
{
    const QStringList p = EDiv.StripString(hora, separador());
    if (p.size() != 2) return QString();
    return EDiv.Zerar(p[0], 2) + u':' + EDiv.Zerar(p[1], 2);
}

QString HHMMToHoraLocal(const QString &hhmm)
{
    const QStringList p = EDiv.StripString(hhmm, QStringLiteral(":"));
    if (p.size() < 2) return QString();
    return EDiv.Zerar(p[0], 2) + separador() + EDiv.Zerar(p[1], 2);
}

} // namespace ValidateTime
