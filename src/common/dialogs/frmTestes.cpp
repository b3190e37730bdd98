#include "common/dialogs/frmTestes.h"

#include "ui/Dialogo.h"

#include <QLabel>
#include <cmath>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

frmTestes::frmTestes(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTestes"));
    setWindowTitle(QStringLiteral("Form2"));
    struct C { const char *tipo, *nome, *texto; int x, y, w, h; };
    const C cs[] = {{"L", "Label1", "Codigo", 120, 120, 615, 255},       {"T", "Text1", "", 720, 120, 1095, 285},
                    {"B", "Command1", "...", 1800, 120, 255, 285},       {"T", "Text2", "Text2", 2160, 120, 4575, 285},
                    {"L", "Label2", "Codigo", 120, 480, 615, 255},       {"T", "Text4", "", 720, 480, 1095, 285},
                    {"B", "Command4", "...", 1800, 480, 255, 285},       {"T", "Text3", "", 2160, 480, 4575, 285},
                    {"B", "Command2", "Guarda Original", 720, 1080, 1455, 375},
                    {"B", "Command3", "Repoe Original", 2280, 1080, 1455, 375}};
    for (const C &c : cs) {
        QWidget *w = nullptr;
        const QString texto = QString::fromLatin1(c.texto);
        if (*c.tipo == 'L') w = new QLabel(texto, this);
        else if (*c.tipo == 'T') w = new QLineEdit(texto, this);
        else w = new QPushButton(texto, this);
        w->setObjectName(QString::fromLatin1(c.nome));
        Dialogo::coloca(w, c.x, c.y, c.w, c.h);
    }
    connect(findChild<QPushButton *>(QStringLiteral("Command2")), &QPushButton::clicked, this, &frmTestes::GuardaOriginal);
    connect(findChild<QPushButton *>(QStringLiteral("Command3")), &QPushButton::clicked, this, &frmTestes::RepoeOriginal);
    resize(Dialogo::emPixels(this, 0, 0, 6870, 1575).size());
    referencia = size();
    tabela.resize(11);
    GuardaOriginal();
}

QList<QWidget *> frmTestes::controlos() const { return findChildren<QWidget *>(Qt::FindDirectChildrenOnly); }

void frmTestes::GuardaOriginal()
{
    const QList<QWidget *> cs = controlos();
    for (int i = 0; i < cs.size() && i < tabela.size(); ++i) {
        const QWidget *w = cs[i];
        tabela[i] = {w->objectName(), w->height(), w->width(), w->x(), w->y(), w->font().pointSizeF()};
    }
}

void frmTestes::RepoeOriginal()
{
    for (QWidget *w : controlos())
        for (const Medida &m : tabela) {
            if (m.nome.isEmpty() || m.nome != w->objectName()) continue;
            w->setGeometry(m.esquerda, m.topo, m.largura, m.altura);
            QFont f = w->font();
            if (m.fonte > 0) f.setPointSizeF(m.fonte);
            w->setFont(f);
        }
}

qint64 frmTestes::factor(int tamanho, int ref)
{
    if (ref <= 0) return 10000;
    // tamanho * 100 / ref held with four decimals, then / 100 held with four decimals; halves
    // to even as the amount type rounds.
    auto arredonda = [](long double v) { return qint64(std::nearbyint(v)); };
    const qint64 percentagem = arredonda((long double)tamanho * 100 * 10000 / ref); // ten-thousandths
    return arredonda((long double)percentagem / 100);
}

void frmTestes::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    if (referencia.isEmpty()) return;
    RepoeOriginal();
    const qint64 fv = factor(height(), referencia.height());
    const qint64 fh = factor(width(), referencia.width());
    for (QWidget *w : controlos()) {
        const QRect r = w->geometry();
        w->setGeometry(int(r.x() * fh / 10000), int(r.y() * fv / 10000), int(r.width() * fh / 10000),
                       int(r.height() * fv / 10000));
    }
}
