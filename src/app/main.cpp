#include "app/Aplicacao.h"
#include "app/Arranque.h"
#include "app/Janelas.h"
#include "app/ServicoCartoes.h"
#include "app/ProgressoAuto.h"

#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/NumerosC.h"
#include "core/Windows.h"
#include "db/Execucao.h"
#include "db/Versao.h"
#include "common/SystemServices.h"
#include "company/frmSelEmpresas.h"
#include "print/preview/SaidaQt.h"
#include "security/Login.h"
#include "security/ServidoresRegistados.h"
#include "ui/Aparencia.h"
#include "ui/QtMessages.h"
#include "ui/QtPrompt.h"


namespace {

QString linhaDeComando(int argc, char **argv)
{
    QStringList argumentos;
    for (int i = 1; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
    return App::LinhaDeComando(argumentos);
}

// A workstation with no server registered is offered the program's own local server, after the
// earlier version's server (if any) has been carried over.
void ofereceServidorLocal()
{
    MainMod::MigraServidorAnterior();
    if (MainMod::ServidoresRegistados().isEmpty())
        MainMod::GravaServidorRegistado(1, QStringLiteral("(local)"), 0, QString());
}

// The first window's text draws with the configuration fontconfig's thread makes; asked before
// it is ready, fontconfig would build another. A message box on the way does not wait.
void mostraLogin()
{
    Aparencia::esperaFontes();
    if (!Windows::abre(QStringLiteral("frmLogin"))) Msg::critical(QStringLiteral("A janela de entrada não está disponível."));
}

} // namespace

int main(int argc, char **argv)
{
    const QString linha = linhaDeComando(argc, argv);
    if (App::LeComandoServico(linha)) {
        // Unattended: no display, nobody to ask.
        QCoreApplication app(argc, argv);
        NumerosC::fixa();
        QCoreApplication::setOrganizationName(QStringLiteral("Marvolen"));
        QCoreApplication::setApplicationName(MainMod::ProgramName);
        return *MainMod::ExecutaComando(linha);
    }

    SystemServices::preparaImpressoras(); // beside the window system's start
    Aparencia::prepara();
    App::Aplicacao app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Marvolen"));
    QApplication::setApplicationName(MainMod::ProgramName);
    Aparencia::aplica();
    static Msg::QtService boxes;
    Msg::install(&boxes);
    static Msg::QtPrompt textos;
    Msg::installPrompt(&textos);
    Impressao::SaidaQt::instala(); // reports are previewed and printed through the windows
    App::instalaProgressoAuto();

    App::registaJanelas();
    ServicoCartoes::instala();
    ofereceServidorLocal();
    App::Ganchos ganchos;
    ganchos.mostraLogin = mostraLogin;
    ganchos.verificaLogin = Seguranca::VerificaLogin;
    ganchos.entraDirecto = [](const QString &codigo) -> Status {
        Aparencia::esperaFontes();
        // As at the login window: the configuration's version, with its words, before any company.
        if (!MainMod::EntraComAConfiguracao()) return Execucao::falha(QStringLiteral("A configuração não é da versão do programa"));
        return frmSelEmpresas::entraDirecto(codigo);
    };

    App::InstanciaUnica instancia;
    if (const std::optional<int> fim = MainMod::Main(linha, ganchos, instancia)) return *fim;
    return app.exec();
}
