// Every window the registry opens, in the main window of a first run at its first size (1066 by
// 666, two thirds of a 1600 by 1000 screen): no control of a window in the main window's area lies
// outside what the area shows, and no window of its own is larger than the main window.
#include "JanelasRegistadas.h"
#include "common/dialogs/Modal.h"
#include "support/Shots.h"
#include "support/Wait.h"

#include "app/frmPrincipal.h"
#include "core/Windows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

namespace FicheiroWindowsFitTest {

namespace {

const QSize PrimeiroTamanho(1066, 666);

// The controls a user works: buttons, input boxes and lists.
bool controlo(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

// Inside a scrolled view's viewport (a list's editor, a scroll area's page): reached by scrolling.
bool dentroDeVistaRolante(const QWidget *w, const QWidget *janela)
{
    for (const QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (auto *s = qobject_cast<const QAbstractScrollArea *>(p->parentWidget()); s && s->viewport() == p) return true;
    return false;
}

// "<window>/<control> (x,y wxh)" for each visible control of `janela` outside `alcance`, both in
// `referencia`'s coordinates.
QStringList foraDeAlcance(QWidget *janela, QWidget *referencia, const QRect &alcance, const QString &nome)
{
    QStringList r;
    auto olha = [&](QWidget *w, const QString &quem) {
        const QRect g(w->mapTo(referencia->window(), QPoint(0, 0)) - referencia->mapTo(referencia->window(), QPoint(0, 0)), w->size());
        if (!alcance.contains(g))
            r << QStringLiteral("%1/%2 (%3,%4 %5x%6)").arg(nome, quem).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    };
    olha(janela, QString());
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!w->isVisible() || !controlo(w) || dentroDeVistaRolante(w, janela)) continue;
        olha(w, w->objectName());
    }
    return r;
}

class Alcance : public JanelasRegistadas {
protected:
    frmPrincipal *principal = nullptr;

    void SetUp() override
    {
        JanelasRegistadas::SetUp();
        // A first run: no place or size kept for any window.
        principal = frmPrincipal::abre();
        ASSERT_TRUE(TestWait::until([&] { return principal->molduraAcertada(); })); // the frame's placement after the show
        principal->resize(PrimeiroTamanho);
        QCoreApplication::processEvents();
    }

    // What `abre` opened out of reach: its children of the area against the area's viewport, its
    // modal dialogs and windows of their own against the main window's size.
    QStringList verifica(const QString &nome, const std::function<void()> &abre)
    {
        QMdiArea *area = principal->area();
        QWidget *vista = area->viewport();
        const QRect alcance = vista->rect();
        const QRect principalRect(QPoint(0, 0), principal->frameGeometry().size());
        const QWidgetList antes = QApplication::topLevelWidgets();
        const QList<QMdiSubWindow *> filhasAntes = area->subWindowList();
        struct Vigia {
            bool activa = true;
            QStringList r;
        };
        auto vigia = std::make_shared<Vigia>();
        Modal::quandoAbrir([vigia, nome, principalRect](QDialog *d) {
            if (!vigia->activa) return;
            const QRect g(QPoint(0, 0), d->frameGeometry().size());
            if (!principalRect.contains(g))
                vigia->r << QStringLiteral("%1 (%2x%3)").arg(nome).arg(g.width()).arg(g.height());
            d->done(QDialog::Rejected);
        });
        abre();
        QCoreApplication::processEvents();
        vigia->activa = false;
        QStringList r = vigia->r;
        for (QMdiSubWindow *s : area->subWindowList()) {
            if (filhasAntes.contains(s) || !s->isVisible()) continue;
            r << foraDeAlcance(s, vista, alcance, s->widget() ? s->widget()->objectName() : nome);
            TestShots::guarda(principal, u("alcance-") + nome);
            s->close();
        }
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (antes.contains(w) || !w->isVisible()) continue;
            const QRect g(QPoint(0, 0), w->frameGeometry().size());
            if (!principalRect.contains(g)) r << QStringLiteral("%1/%2 (%3x%4)").arg(nome, w->objectName()).arg(g.width()).arg(g.height());
            w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return r;
    }
};

TEST_F(Alcance, EveryRegisteredWindowOpensWithinTheMainWindowsReachAtItsFirstSize)
{
    ASSERT_EQ(principal->size(), PrimeiroTamanho);
    const QStringList nomes = Windows::nomes();
    ASSERT_FALSE(nomes.isEmpty());
    QStringList fora;
    int filhas = 0;
    for (const QString &n : nomes) {
        if (n == u"WMenu" || n == u"frmPrincipal") continue; // the main window itself
        SCOPED_TRACE(n.toStdString());
        const int antes = principal->area()->subWindowList().size();
        fora << verifica(n, [&] {
            EXPECT_TRUE(Windows::abre(n));
            filhas += principal->area()->subWindowList().size() > antes;
        });
    }
    EXPECT_TRUE(fora.isEmpty()) << "the area shows " << principal->area()->viewport()->width() << "x"
                                << principal->area()->viewport()->height() << "\n" << fora.join(u'\n').toStdString();
    // The browse windows, listings and reports really opened in the area.
    EXPECT_GT(filhas, 40);
}

// The check finds a control the area does not show.
TEST_F(Alcance, AControlBelowTheAreasBottomIsFound)
{
    auto *w = new QWidget;
    w->setObjectName(u("frmAlta"));
    w->setFixedSize(400, principal->area()->viewport()->height() + 50);
    auto *b = new QPushButton(u("&Fechar"), w);
    b->setObjectName(u("cmdFechar"));
    b->setGeometry(10, w->height() - 40, 100, 30);
    Janelas::registaFilha(u("frmAlta"), [w](QWidget *) { return w; });
    const QStringList fora = verifica(u("frmAlta"), [] { Windows::abre(u("frmAlta")); });
    Janelas::remove(u("frmAlta"));
    Windows::remove(u("frmAlta"));
    ASSERT_EQ(fora.size(), 2) << fora.join(u'\n').toStdString();
    EXPECT_TRUE(fora[1].startsWith(u("frmAlta/cmdFechar"))) << fora[1].toStdString();
}

} // namespace

} // namespace FicheiroWindowsFitTest
