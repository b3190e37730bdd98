/*
 * Stacks two arrow buttons and passes their clicks on as sobe and desce; the owning field decides
 * what a step does. The owner calls dispoe from its own resizeEvent, as Inteiro does.
 */
#include "common/controls/SobeDesce.h"

#include "ui/Twips.h"

#include <QToolButton>

SobeDesce::SobeDesce(QWidget *parent) : QWidget(parent)
{
    m_sobe = new QToolButton(this);
    m_desce = new QToolButton(this);
    m_sobe->setObjectName(QStringLiteral("Sobe"));
    m_desce->setObjectName(QStringLiteral("Desce"));
    for (QToolButton *b : {m_sobe, m_desce}) {
        b->setAutoRepeat(true);
        // A click leaves the focus in the field, so it does not count as leaving it.
        b->setFocusPolicy(Qt::NoFocus);
        b->setIconSize(QSize(7, 5));
    }
    m_sobe->setArrowType(Qt::UpArrow);
    m_desce->setArrowType(Qt::DownArrow);
    connect(m_sobe, &QToolButton::clicked, this, &SobeDesce::sobe);
    connect(m_desce, &QToolButton::clicked, this, &SobeDesce::desce);
}

int SobeDesce::largura(const QWidget *w) { return Twips::paraPixelsX(240, w); }

void SobeDesce::dispoe(QWidget *dono, QWidget *campo, SobeDesce *botoes)
{
    const int lb = largura(dono);
    campo->setGeometry(0, 0, std::max(0, dono->width() - lb), dono->height());
    botoes->setGeometry(campo->width(), 0, lb, dono->height());
}

void SobeDesce::resizeEvent(QResizeEvent *)
{
    // With an odd height the lower button gets the extra pixel: 21 splits into 10 and 11.
    const int meio = height() / 2;
    m_sobe->setGeometry(0, 0, width(), meio);
    m_desce->setGeometry(0, meio, width(), height() - meio);
}
