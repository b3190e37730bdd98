/*
 * Lets a date be typed in the regional order, stepped by a day or set by the program, with all of
 * these ending in le(), which reads the text. On success le() updates three things together: the
 * text in the box, m_mostrado (the same text, used to notice later typing) and m_guardado (the
 * date as yyyy-MM-dd, from which data() answers). On refusal the user is told and all three are
 * emptied. Key presses are filtered before the box sees them, and the inherited focus handling
 * calls the same reading when the field is left.
 */
#include "common/controls/Edatas.h"
#include "common/controls/SobeDesce.h"

#include "common/EDiv.h"
#include "common/TextoInterno.h"

#include "core/Clock.h"
#include "core/MainMod.h"
#include "core/Messages.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

using EDivTexto::aparaBrancos;
using EDivTexto::soBrancos;
using EDivTexto::valorInicial;

namespace {

QString separador() { return MainMod::SeparadorData.isEmpty() ? QStringLiteral("-") : MainMod::SeparadorData; }

// D, M and Y in the places of the regional format (a format's "A" is the year).
QString ordem()
{
    // An order that does not come out as three letters falls back to day, month, year, since le()
    // indexes three places.
    QString o = EDiv.CreateStrPos().replace(u'A', u'Y');
    return o.size() == 3 ? o : QStringLiteral("DMY");
}

bool soDigitos(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return re.match(s).hasMatch();
}

// The three pieces of a typed date, in the order they stand: at the separators (empty parts
// dropped), or at fixed places that give the year four characters.
QStringList pedacos(const QString &texto, const QString &o)
{
    // In day-month-year order "05032024" is cut 2, 2, 4 into "05", "03" and "2024"; in
    // year-month-day order the cut is 4, 2, 2. Characters after the eighth are ignored. With
    // separators the lengths are free, but dropping empty parts moves later ones forward:
    // "5--2024" gives "5", "2024" and "".
    const QString sep = separador();
    QStringList p;
    if (texto.contains(sep)) {
        for (const QString &parte : texto.split(sep))
            if (!parte.isEmpty()) p.append(parte);
    } else {
        const int ano = int(o.indexOf(u'Y'));
        const int larguras[3] = {ano == 0 ? 4 : 2, ano == 1 ? 4 : 2, ano == 2 ? 4 : 2};
        for (int i = 0, pos = 0; i < 3 && pos < 8; pos += larguras[i++]) p.append(texto.mid(pos, std::min(larguras[i], 8 - pos)));
    }
    while (p.size() < 3) p.append(QString());
    // Exactly three pieces come back: missing ones are added as empty, and extra ones are cut off.
    return p.mid(0, 3);
}

} // namespace

Edatas::Edatas(QWidget *parent) : ControloEntrada(parent)
{
    m_txt = new QLineEdit(this);
    m_txt->setObjectName(QStringLiteral("txtData"));
    m_botoes = new SobeDesce(this);
    m_botoes->setObjectName(QStringLiteral("UpDown1"));
    defineEntrada(m_txt);
    setMinimumHeight(alturaMinima());
    connect(m_botoes, &SobeDesce::sobe, this, [this] { passo(1); });
    connect(m_botoes, &SobeDesce::desce, this, [this] { passo(-1); });
}

QSize Edatas::sizeHint() const
{
    const int texto = m_txt->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 12;
    return QSize(texto + SobeDesce::largura(this), std::max(alturaMinima(), m_txt->sizeHint().height()));
}

void Edatas::resizeEvent(QResizeEvent *) { SobeDesce::dispoe(this, m_txt, m_botoes); }

// The previous date is not brought back: after a refusal the field holds no date. m_mostrado is
// emptied with the box, so that passo() does not take the empty box for newly typed text.
void Edatas::recusa(const QString &mensagem)
{
    Msg::box(mensagem, Msg::Buttons::Ok, Msg::Icon::Critical);
    m_txt->clear();
    m_mostrado.clear();
    m_guardado.clear();
    m_txt->setFocus(Qt::OtherFocusReason);
}

bool Edatas::le(const QString &texto)
{
    // A blank text is an accepted answer, meaning no date.
    if (soBrancos(texto)) {
        m_txt->clear();
        m_mostrado.clear();
        m_guardado.clear();
        return true;
    }
    const QString o = ordem();
    const QStringList p = pedacos(texto, o);
    // Missing pieces are taken from today. With day-month-year order on 5 March 2024, "7" is cut
    // into "7", "" and "", and the month 3 and the year 2024 are filled in.
    const QDate hoje = Clock::today();
    QString dia, mes, ano;
    for (int i = 0; i < 3; ++i) {
        const QString t = aparaBrancos(p[i]);
        const QChar papel = o[i];
        QString &alvo = papel == u'D' ? dia : papel == u'M' ? mes : ano;
        const int deHoje = papel == u'D' ? hoje.day() : papel == u'M' ? hoje.month() : hoje.year();
        alvo = EDiv.Zerar(t.isEmpty() ? QString::number(deHoje) : t, papel == u'Y' ? 4 : 2);
        const double v = valorInicial(alvo);
        // A first, coarse range for each piece; day 31 passes for any month here, and the calendar
        // test comes further down.
        const bool fora = papel == u'D' ? (v < 1 || v > 31) : papel == u'M' ? (v < 1 || v > 12) : v == 0;
        if (fora) {
            recusa(QStringLiteral("Data Inválida de Acordo com o formato de data existente no  Painel de Control (") +
                   MainMod::FormatoData + u')');
            return false;
        }
    }
    const QString s = ano + u'-' + mes + u'-' + dia;
    // Compared as text: "0999-01-01" is refused and "1000-01-01" goes on.
    if (s.left(4) < QLatin1String("1000")) {
        recusa(QStringLiteral("Data Invalida\n") + s);
        return false;
    }
    // Kept and shown with a four-digit year and a two-digit month and day, however typed.
    const QDate d = soDigitos(dia) && soDigitos(mes) && soDigitos(ano) ? QDate(ano.toInt(), mes.toInt(), dia.toInt()) : QDate();
    // One test for two cases: pieces that are not all digits left a null date, and a day the month
    // lacks, such as 31 February, makes QDate invalid.
    if (!d.isValid() || d.year() > 9999) {
        recusa(QStringLiteral("Data Invalida\n-"));
        return false;
    }
    QStringList mostrado;
    for (QChar papel : o)
        mostrado.append(papel == u'D'   ? d.toString(QStringLiteral("dd"))
                        : papel == u'M' ? d.toString(QStringLiteral("MM"))
                                        : QString::number(d.year()).rightJustified(4, u'0'));
    // Written only after the last check, in a form that does not depend on the regional order, so
    // data() can always parse it.
    m_guardado = d.toString(QStringLiteral("yyyy-MM-dd"));
    m_mostrado = mostrado.join(separador());
    m_txt->setText(m_mostrado);
    return true;
}

// A text set by the program is judged like a typed one: if it is refused, the message appears and
// the field takes the focus.
void Edatas::setConteudo(const QString &texto) { le(texto); }

void Edatas::setConteudoAMD(const QString &amd)
{
    if (soBrancos(amd)) {
        le(QString());
        return;
    }
    QString r = amd;
    // Without separators the date can be cut at fixed places: "2024-03-05" becomes "20240305",
    // then is joined as "05032024" for day-month-year, the form pedacos() cuts. This needs a
    // four-digit year and a two-digit month and day; anything after the eighth character is left
    // out.
    r.remove(separador()).remove(u'-');
    const QString ano = r.mid(0, 4), mes = EDiv.Zerar(r.mid(4, 2), 2), dia = EDiv.Zerar(r.mid(6, 2), 2);
    QString junto;
    for (QChar papel : ordem()) junto += papel == u'D' ? dia : papel == u'M' ? mes : ano;
    le(junto);
}

std::optional<QDate> Edatas::data() const
{
    if (m_guardado.isEmpty()) return std::nullopt;
    return QDate::fromString(m_guardado, QStringLiteral("yyyy-MM-dd"));
}

// No date, or an invalid one, empties the field. Others go through the same reading as typed text,
// so a year below 1000 is refused there.
void Edatas::setData(std::optional<QDate> d)
{
    setConteudoAMD(d && d->isValid() ? d->toString(QStringLiteral("yyyy-MM-dd")) : QString());
}

bool Edatas::Locked() const { return m_txt->isReadOnly(); }

void Edatas::setLocked(bool v)
{
    m_txt->setReadOnly(v);
    m_botoes->setEnabled(!v);
}

void Edatas::passo(int dias)
{
    // Text typed and not yet read is read first, so that the step starts from what is shown.
    const bool lido = m_txt->text() == m_mostrado || le(m_txt->text());
    if (lido) {
        // Two separators with nothing between them are not blank, and each of their pieces is
        // filled from today. An empty field therefore steps from today: up gives tomorrow.
        if (soBrancos(m_txt->text())) le(separador() + separador());
        const QDate d = data().value_or(QDate()).addDays(dias);
        // A step out of the years 1000 to 9999 is dropped without a message and the date stays.
        if (d.isValid() && d.year() >= 1000 && d.year() <= 9999) setData(d);
    }
    // Emitted for buttons and arrow keys alike, even when the text was refused or the date did not
    // move.
    if (dias > 0) emit UpClick();
    else emit DownClick();
}

// le() has already told the user and emptied the box when this is false.
bool Edatas::validaAoSair() { return le(m_txt->text()); }

bool Edatas::teclaPremida(QKeyEvent *k)
{
    if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
        passo(k->key() == Qt::Key_Up ? 1 : -1);
        return true;
    }
    // Left to Qt, which moves the focus; the text is then read by the leave check.
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
    int code = 0;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) code = 13;
    else if (k->key() == Qt::Key_Escape) code = 27;
    else if (k->text().size() == 1) code = k->text().at(0).unicode();
    if (code == 0 || code == 8) return false;
    if (m_txt->isReadOnly()) return false;

    const QString sep = separador();
    const bool semSeleccao = !m_txt->hasSelectedText();
    // A space stands for the separator only when these two settings differ. It must then be
    // inserted here, as the key itself would type a blank.
    const bool brancoSeparador = code == u' ' && MainMod::SeparadorDataLido != MainMod::SeparadorData;
    if (brancoSeparador || QString(QChar(code)) == sep) {
        // A date has two separators, so a third is swallowed; with text selected it is let
        // through, since it replaces the selection.
        if (semSeleccao && m_txt->text().count(sep) >= 2) return true;
        if (!brancoSeparador) return false;
        m_txt->insert(sep);
        return true;
    }
    bool recusado = !(QChar(code).isDigit() && code < 128) && code != 13 && code != 27;
    if (semSeleccao && m_txt->text().size() > 10) recusado = true;
    bool lido = true;
    // Read before KeyPress is emitted, so a listener to Enter or Esc finds the date already up to
    // date.
    if (!recusado && (code == 13 || code == 27)) lido = le(m_txt->text());
    // The listener may change this code: 0 swallows the key, and a different character is inserted
    // in place of the one typed. A refused key is announced as 0.
    int tecla = recusado ? 0 : code;
    emit KeyPress(tecla);
    if (tecla == 0) return true;
    if (tecla == 13 || tecla == 27) return !lido; // a refused date keeps Enter from the default button
    if (tecla != code) {
        m_txt->insert(QString(QChar(tecla)));
        return true;
    }
    return false;
}

bool Edatas::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == m_txt) {
        if (e->type() == QEvent::KeyPress && teclaPremida(static_cast<QKeyEvent *>(e))) return true;
        if (e->type() == QEvent::KeyRelease) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            // On release, after the press has rewritten the text, so the next digit typed replaces
            // the whole date.
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Up || k == Qt::Key_Down) m_txt->selectAll();
        }
    }
    return ControloEntrada::eventFilter(obj, e);
}
