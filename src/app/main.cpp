#include "app/Aplicacao.h"
#include "app/Arranque.h"
#include "app/StartWindow.h"

#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/Windows.h"
#include "print/preview/SaidaQt.h"
#include "ui/QtMessages.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <functional>

namespace {

QString linhaDeComando(int argc, char **argv)
{
    QStringList argumentos;
    for (int i = 1; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
    return App::LinhaDeComando(argumentos);
}

// Runs `depois` once `janela` has been painted the first time.
void depoisDePintada(QWidget *janela, std::function<void()> depois)
{
    class Vigia : public QObject {
    public:
        Vigia(QWidget *j, std::function<void()> f) : QObject(j), m_depois(std::move(f)) { j->installEventFilter(this); }
        bool eventFilter(QObject *obj, QEvent *ev) override
        {
            if (ev->type() == QEvent::Paint) {
                obj->removeEventFilter(this);
                QMetaObject::invokeMethod(obj, std::move(m_depois), Qt::QueuedConnection);
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void()> m_depois;
    };
    new Vigia(janela, std::move(depois));
}

// The login window once it is registered; until then the groundwork's first window on "(local)",
// which reaches its server once it is on the screen.
void mostraLogin()
{
    if (Windows::abre(QStringLiteral("frmLogin"))) return;
    auto *w = new StartWindow;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    depoisDePintada(w, [w] {
        if (!App::PreparaContexto(QString())) return (void)w->close();
        w->Liga();
    });
}

Error porLigar(const char *o_que)
{
    return Error{0, QStringLiteral("%1 ainda não está disponível nesta versão").arg(QString::fromUtf8(o_que))};
}

} // namespace

int main(int argc, char **argv)
{
    const QString linha = linhaDeComando(argc, argv);
    if (App::LeComandoServico(linha)) {
        // Unattended: no display, nobody to ask.
        QCoreApplication app(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Marvolen"));
        QCoreApplication::setApplicationName(MainMod::ProgramName);
        return *MainMod::ExecutaComando(linha);
    }

    App::Aplicacao app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Marvolen"));
    QApplication::setApplicationName(MainMod::ProgramName);
    static Msg::QtService boxes;
    Msg::install(&boxes);
    Impressao::SaidaQt::instala(); // reports are previewed and printed through the windows

    App::Ganchos ganchos;
    ganchos.mostraLogin = mostraLogin;
    // Wired to Seguranca::VerificaLogin and frmSelEmpresas::entraDirecto once those windows are in.
    ganchos.verificaLogin = [](const QString &, const QString &, const QString &) -> Status {
        return porLigar("A verificação do login");
    };
    ganchos.entraDirecto = [](const QString &) -> Status {
        const Error e = porLigar("A entrada directa numa empresa");
        Msg::critical(e.text);
        return e;
    };

    App::InstanciaUnica instancia;
    if (const std::optional<int> fim = MainMod::Main(linha, ganchos, instancia)) return *fim;
    return app.exec();
}
