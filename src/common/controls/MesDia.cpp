/*
 * Fills the two drop-downs in calendar order, so a month or weekday number is the list index plus
 * 1. numeroDe and posicaoDe convert between the two for both classes. Only ComboMes reports its
 * selection, through Click.
 */
#include "common/controls/MesDia.h"

#include "core/Clock.h"

#include <QComboBox>
#include <cmath>

namespace {

const char *const Meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                             "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
const char *const DiasSemana[] = {"Domingo",     "Segunda-Feira", "Terça-Feira", "Quarta-Feira",
                                  "Quinta-Feira", "Sexta-Feira",   "Sábado"};

// The position that a value gives among `n` entries: not a number, or out of 0..n, is the first.
int posicaoDe(const QVariant &v, int n)
{
    bool ok = false;
    double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || d > n || d < 0) d = 0;
    // Halves go to the even index: 2.5 becomes 1.5 and then 2 (March), and 3.5 becomes 2.5 and
    // also 2. A value of 0 gives -1, hence the first entry.
    return d - 1 < 0 ? 0 : int(std::nearbyint(d - 1));
}

std::optional<int> numeroDe(const QComboBox *c)
{
    return c->currentIndex() >= 0 ? std::optional<int>(c->currentIndex() + 1) : std::nullopt;
}

} // namespace

ComboMes::ComboMes(QWidget *parent) : ListaEscolha(parent)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    m_combo->setFont(f);
    for (const char *m : Meses) m_combo->addItem(QString::fromUtf8(m));
    // The base constructor fixed the height for the earlier font, so it is worked out again.
    ajustaAltura();
    // Selected before the connection is made, so opening on the current month raises no Click.
    m_combo->setCurrentIndex(Clock::today().month() - 1);
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) emit Click();
    });
}

std::optional<int> ComboMes::Mes() const { return numeroDe(m_combo); }

void ComboMes::setMes(const QVariant &v)
{
    // currentIndexChanged fires only on a change: a new month gives two Clicks, the same one gives
    // just the Click below.
    m_combo->setCurrentIndex(posicaoDe(v, 12));
    emit Click();
}

QString ComboMes::DMes() const { return m_combo->currentText(); }

ComboSem::ComboSem(QWidget *parent) : ListaEscolha(parent)
{
    for (const char *d : DiasSemana) m_combo->addItem(QString::fromUtf8(d));
    // Sunday is 7 in Qt and 7 % 7 is 0, Domingo; Monday stays 1.
    m_combo->setCurrentIndex(Clock::today().dayOfWeek() % 7); // Qt counts from Monday
}

std::optional<int> ComboSem::Dia() const { return numeroDe(m_combo); }

void ComboSem::setDia(const QVariant &v) { m_combo->setCurrentIndex(posicaoDe(v, 7)); }

QString ComboSem::dsemana() const { return m_combo->currentText(); }
