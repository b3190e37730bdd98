#include "app/Janelas.h"

#include "app/frmAbout.h"
#include "app/frmPrincipal.h"
#include "company/frmCriaEmpresa.h"
#include "company/frmSelEmpresas.h"
#include "core/Windows.h"
#include "security/frmAcessos.h"
#include "security/frmAlteraPassword.h"
#include "security/frmBloquear.h"
#include "security/frmConfiguraComplexPwd.h"
#include "security/frmLogGeral.h"
#include "security/frmLogin.h"

#include <QPushButton>

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace Janelas {

namespace {
QPointer<QMdiArea> g_area;
QHash<QString, QPointer<QWidget>> &abertas()
{
    static QHash<QString, QPointer<QWidget>> h;
    return h;
}

void paraAFrente(QWidget *w)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
        if (sub->isMinimized()) sub->showNormal();
        sub->show();
        sub->raise();
        if (QMdiArea *a = sub->mdiArea()) a->setActiveSubWindow(sub);
        return;
    }
    w->show();
    w->raise();
    w->activateWindow();
}

QWidget *principal() { return frmPrincipal::instancia(); }
} // namespace

void defineArea(QMdiArea *area) { g_area = area; }

QWidget *aberta(const QString &nome)
{
    const QPointer<QWidget> w = abertas().value(nome.toLower());
    return w.data();
}

namespace {
// One instance of the window: asked again, the open one comes to the front.
void registaUnica(const QString &nome, Fabrica fabrica, bool naArea)
{
    Windows::registra(nome, [nome, fabrica, naArea] {
        if (QWidget *w = aberta(nome)) return paraAFrente(w);
        QWidget *w = fabrica(nullptr);
        if (!w) return;
        w->setAttribute(Qt::WA_DeleteOnClose);
        abertas().insert(nome.toLower(), w);
        if (naArea && g_area) {
            QMdiSubWindow *sub = g_area->addSubWindow(w);
            sub->setAttribute(Qt::WA_DeleteOnClose);
        }
        paraAFrente(w);
    });
}
} // namespace

void registaFilha(const QString &nome, Fabrica fabrica) { registaUnica(nome, std::move(fabrica), true); }
void registaSeparada(const QString &nome, Fabrica fabrica) { registaUnica(nome, std::move(fabrica), false); }

void registaModal(const QString &nome, std::function<QDialog *(QWidget *pai)> fabrica)
{
    Windows::registra(nome, [nome, fabrica] {
        QDialog *d = fabrica(principal());
        if (!d) return;
        QPointer<QDialog> guarda(d);
        abertas().insert(nome.toLower(), d);
        d->exec();
        delete guarda.data();
    });
}

} // namespace Janelas

namespace App {

void registaJanelas()
{
    const auto principal = [] { frmPrincipal::abre(); };
    Windows::registra(QStringLiteral("WMenu"), principal);
    Windows::registra(QStringLiteral("frmPrincipal"), principal);
    Janelas::registaModal(QStringLiteral("frmAbout"), [](QWidget *pai) { return new frmAbout(pai); });
    Janelas::registaModal(QStringLiteral("frmBloquear"), [](QWidget *pai) {
        auto *f = new frmBloquear(pai);
        f->fechaPrincipal = [] {
            frmPrincipal *p = frmPrincipal::instancia();
            return !p || p->close();
        };
        // The main window's closing road has shown the company selection: its Cancel goes on to the login.
        f->voltaAoLogin = [] {
            if (frmSelEmpresas::carregada() && frmSelEmpresas::instancia()->isVisible())
                frmSelEmpresas::instancia()->cmdCancelar->click();
            else
                Windows::abre(QStringLiteral("frmLogin"));
        };
        return f;
    });
    // A window of its own, not a child of the main window.
    Janelas::registaSeparada(QStringLiteral("frmAlteraPassword"), [](QWidget *) { return new frmAlteraPassword; });
    Windows::registra(QStringLiteral("frmLogin"), [] { frmLogin::mostra(); });
    frmSelEmpresas::registaJanela();
    frmCriaEmpresa::defineAcessos([](const QString &login, const QString &codigo) { frmAcessos::ShowForm(login, codigo); });
    Windows::registra(QStringLiteral("frmLogGeral"), [] { frmLogGeral::mostra(frmPrincipal::instancia()); });
    Windows::registra(QStringLiteral("frmConfiguraComplexPwd"), [] { frmConfiguraComplexPwd::mostra(frmPrincipal::instancia()); });
}

} // namespace App
