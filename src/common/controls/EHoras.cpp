/*
 * Holds a time of day as text in a box, with two buttons that step it by a minute. ValidateTime
 * filters the text at each change and converts it between the regional form shown and "hh:mm"; no
 * separate value is kept, so Hora and tempo read the box each time. Leaving the field runs the
 * full check.
 */
#include "common/controls/EHoras.h"
#include "common/controls/SobeDesce.h"

#include "common/TextoInterno.h"
#include "common/ValidateTime.h"

#include "ui/Twips.h"

#include <QLineEdit>

EHoras::EHoras(QWidget *parent) : ControloEntrada(parent)
{
    m_txt = new QLineEdit(this);
    m_txt->setObjectName(QStringLiteral("txtHora"));
    m_botoes = new SobeDesce(this);
    m_botoes->setObjectName(QStringLiteral("updHora"));
    defineEntrada(m_txt);
    setMinimumSize(Twips::paraPixelsX(375, this), alturaMinima());
    // textChanged also fires for texts set by the program, so those pass through the filter too.
    connect(m_txt, &QLineEdit::textChanged, this, [this] { ValidateTime::FiltraHora(m_txt); });
    connect(m_botoes, &SobeDesce::sobe, this, [this] { MudaMinuto(1); });
    connect(m_botoes, &SobeDesce::desce, this, [this] { MudaMinuto(-1); });
}

QSize EHoras::sizeHint() const
{
    const int texto = m_txt->fontMetrics().horizontalAdvance(QStringLiteral("00:000")) + 12;
    return QSize(texto + SobeDesce::largura(this), std::max(alturaMinima(), m_txt->sizeHint().height()));
}

void EHoras::resizeEvent(QResizeEvent *) { SobeDesce::dispoe(this, m_txt, m_botoes); }

QString EHoras::Hora() const { return ValidateTime::HoraLocalToHHMM(m_txt->text()); }

void EHoras::setHora(const QString &hhmm) { m_txt->setText(ValidateTime::HHMMToHoraLocal(hhmm)); }

std::optional<QTime> EHoras::tempo() const
{
    const QTime t = QTime::fromString(Hora(), QStringLiteral("hh:mm"));
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

void EHoras::SetFonte(const QString &nome, int tamanho, bool negrito)
{
    QFont f = m_txt->font();
    f.setFamily(nome);
    f.setPointSize(tamanho);
    f.setBold(negrito);
    m_txt->setFont(f);
}

void EHoras::MudaMinuto(int minutos)
{
    // On a blank box the first click only puts in midnight; stepping starts with the next.
    if (EDivTexto::soBrancos(m_txt->text())) {
        setHora(QStringLiteral("00:00"));
        return;
    }
    if (const auto t = tempo()) {
        // A text the leave check has not yet made a time is not stepped.
        setHora(t->addSecs(minutos * 60).toString(QStringLiteral("hh:mm")));
    }
    m_txt->setFocus(Qt::OtherFocusReason);
    m_txt->selectAll();
}

bool EHoras::validaAoSair()
{
    // Noted before ValidaHora, which can empty the box: a text that was there and is gone means
    // refusal, while a box blank from the start passes.
    const bool tinha = !EDivTexto::soBrancos(m_txt->text());
    ValidateTime::ValidaHora(m_txt);
    return !tinha || !m_txt->text().isEmpty();
}
