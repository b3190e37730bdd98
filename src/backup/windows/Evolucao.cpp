#include "backup/windows/Evolucao.h"

#include "ui/Dialogo.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>

Evolucao::Evolucao(QWidget *pai, int x, int y, int largura)
{
    fra = Dialogo::cria<QGroupBox>(pai, QStringLiteral("fraEvolucao"), x, y, largura, 900, QStringLiteral("Evolução :"));
    lbl = Dialogo::cria<QLabel>(fra, QStringLiteral("lblEvolucao"), 120, 270, largura - 240, 255);
    pgb = Dialogo::cria<QProgressBar>(fra, QStringLiteral("pgbEvolucao"), 120, 540, largura - 240, 255);
    pgb->setTextVisible(false);
    pgb->setValue(0);
}

void Evolucao::mostra(const QString &texto, int feito, int total)
{
    fra->setEnabled(true); // read while the job has the window's controls off
    lbl->setText(texto);
    pgb->setMaximum(total);
    pgb->setValue(feito);
    fra->window()->repaint();
}

void Evolucao::limpa()
{
    lbl->clear();
    pgb->setValue(0);
}
