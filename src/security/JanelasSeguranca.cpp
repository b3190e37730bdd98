#include "security/JanelasSeguranca.h"

#include "common/Janelas.h"
#include "security/frmAlteraPassword.h"
#include "security/frmConfiguraComplexPwd.h"
#include "security/frmLogGeral.h"
#include "security/frmLogin.h"

#include <QMdiArea>

namespace Seguranca {

void registaJanelas()
{
    // A window of its own, not a child of the main window.
    Janelas::registaSeparada(QStringLiteral("frmAlteraPassword"), [](QWidget *) { return new frmAlteraPassword; });
    Janelas::registaFilha(QStringLiteral("frmLogGeral"), [](QWidget *) { return new frmLogGeral; },
                          {.lugar = Janelas::Lugar::CantoDaArea});
    // A new copy at every opening, at the main window's top left corner.
    Janelas::registaComAbertura(
        QStringLiteral("frmConfiguraComplexPwd"),
        [] { frmConfiguraComplexPwd::mostra(Janelas::area() ? Janelas::area()->window() : nullptr); },
        [](QWidget *) { return new frmConfiguraComplexPwd; });
    Janelas::registaComAbertura(QStringLiteral("frmLogin"), [] { frmLogin::mostra(); }, nullptr,
                                {.acessos = Janelas::Acessos::Nenhum});
}

} // namespace Seguranca
