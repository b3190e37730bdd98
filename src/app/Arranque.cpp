#include "app/Arranque.h"

#include "app/Log.h"
#include "common/EDiv.h"
#include "core/Passwords.h"
#include "common/SystemServices.h"
#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "core/Routines.h"
#include "security/ServidoresRegistados.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace App {

QString LinhaDeComando(const QStringList &argumentos) { return argumentos.join(u' '); }

PalavrasArranque SeparaPalavras(const QString &linha)
{
    QString texto = linha;
    if (texto.isEmpty() || texto.front() != u' ') texto.prepend(u' ');
    PalavrasArranque p;
    QString *palavras[] = {nullptr, &p.servidor, &p.utilizador, &p.codEmpresa, &p.password};
    int n = 0;
    for (const QChar c : std::as_const(texto)) {
        if (c == u' ') {
            if (n < 5) ++n;
        } else if (n >= 1 && n <= 4) {
            palavras[n]->append(c);
        }
    }
    return p;
}

InstanciaUnica::InstanciaUnica(const QString &caminho) : m_caminho(caminho) {}

InstanciaUnica::~InstanciaUnica()
{
    if (m_fd >= 0) ::close(m_fd);
}

bool InstanciaUnica::adquire()
{
    if (m_fd >= 0) return true;
    // Not inherited by the programs this one starts, which would hold it after it ended. A lock
    // file (QLockFile) would be written and synced to disk at every start; this writes nothing.
    const int fd = ::open(QFile::encodeName(m_caminho).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_fd = fd;
        return true;
    }
    const int erro = errno;
    if (fd >= 0) ::close(fd);
    // Only another living instance refuses the start; a lock that cannot be had at all (no
    // run-time folder) says nothing about other instances.
    if (erro == EWOULDBLOCK) return false;
    qCWarning(lcApp) << "single-instance lock not available:" << qt_error_string(erro);
    return true;
}

QString InstanciaUnica::caminhoPadrao()
{
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pasta.isEmpty() || !QDir().mkpath(pasta)) pasta = QDir::tempPath();
    return pasta + u'/' + MainMod::ProgramName + QStringLiteral(".lock");
}

namespace {

// No printer installed: the user chooses between ending and going on without listings.
std::optional<int> semImpressora(const Ganchos &g)
{
    Msg::box(QStringLiteral("WErros"));
    Msg::exclamation(QStringLiteral("Certifique-se que tem pelo menos uma impressora instalada"),
                     QStringLiteral("Não foi possivel recolher informação sobre as impressoras"));
    if (EDiv.Alert(QStringLiteral("Que pretende fazer?"), {QStringLiteral("Terminar"), QStringLiteral("Continuar")}) != 2)
        return 0;
    Msg::information(QStringLiteral("Não será possivel tirar listagens"));
    g.mostraLogin();
    return std::nullopt;
}

// The registered server of that name: a command line may send the user's password only to a
// server this user has registered here, and takes its authentication mode from it.
std::optional<MainMod::ServidorRegistado> registado(const QString &servidor)
{
    for (const MainMod::ServidorRegistado &s : MainMod::ServidoresRegistados())
        if (s.servidor.trimmed().compare(servidor.trimmed(), Qt::CaseInsensitive) == 0) return s;
    return std::nullopt;
}

std::optional<int> estrada(const QString &linha, const Ganchos &g, InstanciaUnica &instancia)
{
    using namespace MainMod;
    CriaListaAnos();
    if (!instancia.adquire()) {
        Msg::critical(QStringLiteral("Só pode iniciar uma instância da aplicação de cada vez!"));
        return 1;
    }
    AcertaLocale();

    const std::optional<QString> impressora = SystemServices::printers().defaultPrinter();
    if (!impressora) return semImpressora(g);
    int papel = 0, orientacao = 0;
    if (!EDiv.GetPrinterSettings(*impressora, papel, orientacao))
        Msg::information(QStringLiteral("Não foi possivel detectar o papel definido na impressora\rVai ser utilizado o formato A4 por defeito"));

    const PalavrasArranque p = SeparaPalavras(linha);
    Servidor = p.servidor;
    Utilizador = p.utilizador;
    CodEmpresa = p.codEmpresa;
    Password.clear();
    if (linha.trimmed().isEmpty()) {
        g.mostraLogin();
        return std::nullopt;
    }
    if (Servidor.trimmed().isEmpty()) {
        Msg::critical(QStringLiteral("Não definiu o Servidor"));
        return 1;
    }
    const std::optional<ServidorRegistado> servidor = registado(Servidor);
    if (!servidor) {
        Msg::critical(QStringLiteral("O Servidor \"%1\" não está registado neste posto!").arg(Servidor));
        g.mostraLogin();
        return std::nullopt;
    }
    LoginArgumento = Utilizador;
    // A road that did not get in leaves nothing of the command line's login behind: the login
    // typed next is an ordinary one, whose Log Off goes back to the company selection.
    const auto paraOLogin = [&g] {
        LoginArgumento.clear();
        Password.clear();
        UID.clear();
        PWD.clear();
        g.mostraLogin();
        return std::nullopt;
    };

    const Result<QString> clara = DesencriptaPassword(p.password);
    if (!clara) {
        Msg::erro(clara.error());
        return paraOLogin();
    }
    Password = *clara;
    AutenticacaoWindows = servidor->modoAuth == 1;
    UID = Utilizador;
    PWD = AutenticacaoWindows ? QString() : Password;

    if (const Status s = g.verificaLogin(Servidor, Utilizador, Password); !s) {
        Msg::critical(s.error().text);
        return paraOLogin();
    }
    QCoreApplication::processEvents();
    // Never another company than the one named: the entry says why it did not happen.
    if (const Status s = g.entraDirecto(CodEmpresa); !s) return paraOLogin();
    return std::nullopt;
}

} // namespace

} // namespace App

namespace MainMod {

std::optional<int> Main(const QString &linha, const App::Ganchos &ganchos, App::InstanciaUnica &instancia,
                        const App::ConsolaServico &consola)
{
    if (const std::optional<int> servico = ExecutaComando(linha, consola)) return servico;
    try {
        return App::estrada(linha, ganchos, instancia);
    } catch (const std::exception &e) {
        const Error erro = ErrorBox::deExcepcao(e);
        Msg::box(QStringLiteral("WErros"));
        Msg::erro(erro, Msg::Forma::NumeroTraco);
        return 1;
    }
}

} // namespace MainMod
