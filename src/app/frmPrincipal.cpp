#include "app/frmPrincipal.h"

#include "fleetcards/DadosPrincipal.h"
#include "app/Janelas.h"
#include "app/frmImagemNova.h"
#include "common/EDiv.h"
#include "common/FuncCtrl.h"
#include "common/Mnemonicas.h"
#include "common/utility/Tavik.h"
#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/Windows.h"
#include "db/Openers.h"
#include "db/VekDBase.h"
#include "db/Versao.h"
#include "ui/CursorEspera.h"
#include "ui/Dialogo.h"
#include "ui/Icons.h"
#include "ui/Twips.h"
#include "vehicle/Auto.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QGuiApplication>
#include <QWindow>
#include <QStatusBar>

namespace {

const QString JanelaAvisos = QStringLiteral("frmTabEventos_AVISOS");
QPointer<frmPrincipal> g_instancia;

QString hojeCurto()
{
    const QString f = MainMod::FormatoData.isEmpty() ? QStringLiteral("dd-MM-yyyy") : MainMod::FormatoData;
    return Clock::today().toString(f);
}

// Whether the active user may see the alert window in the open company; a failing check is
// no right.
Result<Resposta> podeVerAvisos(DbConnection &cfg)
{
    return EDiv.PodeAceder(cfg, MainMod::UtilizadorActivo, MainMod::CodEmpresa, MainMod::ProgramName, JanelaAvisos, QString());
}

Status alertas(DbConnection *empresa)
{
    const QString data = Tavik.Data_Actual_PData_str();
    const QString hora = Clock::now().toString(QStringLiteral("hh:mm"));
    return empresa ? Auto.ActivaEventos(MainMod::Utilizador, data, hora, *empresa)
                   : Auto.ActivaEventos(MainMod::Utilizador, data, hora);
}

} // namespace

frmPrincipal::Servicos &frmPrincipal::servicos()
{
    static Servicos s;
    return s;
}

frmPrincipal::frmPrincipal(QWidget *parent)
    : QMainWindow(parent),
      tmrHora(1000, [this] { tmrHora_Timer(); }),
      tmrVersao(30000, [this] { tmrVersao_Timer(); }),
      tmrEventos(60000, [this] { tmrEventos_Timer(); }),
      tmrFicheirosFrota(60000, [this] { tmrFicheirosFrota_Timer(); }),
      m_janela(this, QStringLiteral("WMenu"))
{
    if (!g_instancia) g_instancia = this;
    setWindowTitle(MainMod::ProgramName);
    // Black is the working area's colour; the menus and the status bar keep the style's.
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("mdiArea"));
    m_area->setBackground(Qt::black);
    setCentralWidget(m_area);
    Janelas::defineArea(m_area);
    Mnemonicas::primeiroNaFilha(m_area); // Alt+I presses a child's "&Imprimir", not the menu's "&Info..."
    // A background activated goes back behind the working windows.
    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *w) {
        if (m_fundo && w && w == m_fundo->subJanela()) m_fundo->enviaParaTras();
    });

    constroiMenus();

    auto painel = [this](const QString &nome, int largura) {
        auto *l = new QLabel(this);
        l->setObjectName(nome);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::StyledPanel);
        l->setFixedWidth(Twips::paraPixelsX(largura, this));
        return l;
    };
    pnlEmpresa = new QLabel(this);
    pnlEmpresa->setObjectName(QStringLiteral("pnlEmpresa"));
    pnlEmpresa->setMinimumWidth(Twips::paraPixelsX(3900, this));
    pnlEmpresa->setFrameShape(QFrame::StyledPanel);
    pnlData = painel(QStringLiteral("pnlData"), 1700);
    pnlUtilizador = painel(QStringLiteral("pnlUtilizador"), 2000);
    pnlCodEmpresa = painel(QStringLiteral("pnlCodEmpresa"), 1440);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(pnlEmpresa, 1);
    statusBar()->addPermanentWidget(pnlData);
    statusBar()->addPermanentWidget(pnlUtilizador);
    statusBar()->addPermanentWidget(pnlCodEmpresa);

    // The company's listing pictures, kept here for the listings; not shown.
    picImagem = new QWidget(this);
    picImagem->setObjectName(QStringLiteral("picImagem"));
    auto *lay = new QHBoxLayout(picImagem);
    for (auto [img, nome] : {std::pair{&imgImagemCab, "imgImagemCab"}, std::pair{&imgImagemROD, "imgImagemROD"},
                             std::pair{&imgImagemAssina, "imgImagemAssina"}}) {
        *img = new QLabel(picImagem);
        (*img)->setObjectName(QString::fromLatin1(nome));
        (*img)->setScaledContents(true);
        (*img)->setFixedSize(Twips::paraPixelsX(495, this), Twips::paraPixelsY(495, this));
        lay->addWidget(*img);
    }
    picImagem->hide();

    setMinimumSize(Twips::paraPixelsX(11000, this), Twips::paraPixelsY(7000, this));
}

frmPrincipal::~frmPrincipal() { paraTemporizadores(); }

frmPrincipal *frmPrincipal::instancia() { return g_instancia; }

frmPrincipal *frmPrincipal::abre()
{
    if (!g_instancia) {
        auto *p = new frmPrincipal; // becomes the instance
        p->setAttribute(Qt::WA_DeleteOnClose);
        p->carrega();
    }
    g_instancia->show();
    g_instancia->raise();
    g_instancia->activateWindow();
    return g_instancia;
}

void frmPrincipal::colocaNoEcra()
{
    const QScreen *ecra = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!ecra) return;
    const QRect area = ecra->availableGeometry();
    // Before the first show the frame is not known yet: the window manager's usual title bar.
    const QRect moldura = frameGeometry();
    const int extraX = std::max(0, moldura.width() - width()), extraY = std::max(0, moldura.height() - height());
    const QSize maximo(area.width() - extraX, area.height() - extraY);
    if (width() > maximo.width() || height() > maximo.height())
        resize(std::min(width(), maximo.width()), std::min(height(), maximo.height()));
    move(area.topLeft());
}

void frmPrincipal::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (MainMod::RegistaAcessos || e->spontaneous() || m_colocada) return;
    m_colocada = true;
    acertaMoldura(20);
}

void frmPrincipal::acertaMoldura(int tentativas)
{
    // Placed before it was shown, the window manager may have put the client area where the frame
    // was meant to go, title bar above the screen; its frame is known a moment after the show.
    QTimer::singleShot(50, this, [this, tentativas] {
        const QScreen *ecra = screen();
        if (!ecra) return;
        const bool conhecida = windowHandle() && !windowHandle()->frameMargins().isNull();
        if (!conhecida && tentativas > 0) return acertaMoldura(tentativas - 1);
        Dialogo::dentroDoEcra(this);
        m_molduraAcertada = true;
    });
}

void frmPrincipal::constroiMenus()
{
    for (const Menu::Topo &t : Menu::barra()) {
        if (t.entradas.isEmpty()) {
            QAction *a = menuBar()->addAction(t.titulo);
            a->setObjectName(t.controlo);
            m_accoes.insert(t.controlo, a);
            const Menu::Entrada e = t.comando;
            connect(a, &QAction::triggered, this, [this, e] { activa(e); });
            continue;
        }
        QMenu *m = menuBar()->addMenu(t.titulo);
        m->setObjectName(t.controlo);
        m->menuAction()->setObjectName(t.controlo);
        m_menus.insert(t.controlo, m);
        for (const Menu::Entrada &e : t.entradas) {
            QAction *a = m->addAction(e.titulo);
            a->setObjectName(e.controlo);
            if (!e.atalho.isEmpty()) {
                a->setShortcut(QKeySequence(e.atalho));
                a->setShortcutContext(Qt::ApplicationShortcut);
            }
            // A hidden entry takes no shortcut either.
            a->setVisible(!e.oculta);
            m_accoes.insert(e.controlo, a);
            connect(a, &QAction::triggered, this, [this, e] { activa(e); });
        }
    }
    // Whether the upgrade is offered is known at load.
    if (QAction *a = accao(QStringLiteral("ActualizaDBase"))) a->setVisible(false);
}

void frmPrincipal::carrega()
{
    if (MainMod::RegistaAcessos) return;
    m_carregada = true;
    setWindowIcon(MainMod::IconeApp);
    if (QMenu *m = menu(QStringLiteral("MenuFichaViatura"))) m->menuAction()->setVisible(false);
    colocaNoEcra();
    MainMod::DescEmpresa = MainMod::EmpresaSeleccionada;
    MainMod::UtilizadorActivo = MainMod::Utilizador;
    pnlEmpresa->setText(MainMod::DescEmpresa);
    pnlUtilizador->setText(MainMod::Utilizador);

    MainMod::CarregaCambios();
    if (MainMod::CarregaParamGeral()) Windows::abre(QStringLiteral("frmParamGeral")); // the user fills them in
    imgImagemCab->setPixmap(QPixmap::fromImage(MainMod::ImagemCab));
    imgImagemROD->setPixmap(QPixmap::fromImage(MainMod::ImagemROD));
    imgImagemAssina->setPixmap(QPixmap::fromImage(MainMod::ImagemAssina));

    if (!m_fundo) {
        m_fundo = new frmImagemNova(this, m_area);
        connect(m_fundo, &QObject::destroyed, this, [this] { m_fundo = nullptr; });
    }

    // The upgrade only for administrators; an answer that cannot be read hides it.
    {
        DbConnection cfg;
        bool admin = false;
        if (MainMod::LigaConfig(cfg)) {
            const Result<Resposta> r = MainMod::UtilizadorAdministrador(cfg, MainMod::Utilizador);
            admin = r && *r == Resposta::Sim;
        }
        if (QAction *a = accao(QStringLiteral("ActualizaDBase"))) a->setVisible(admin);
    }

    // The timers start once the load's own question and message about the server have been
    // answered, so that a lost server is not told twice.
    const auto iniciaTemporizadores = [this] {
        tmrHora.inicia();
        tmrVersao.inicia();
        tmrEventos.inicia();
        tmrFicheirosFrota.inicia();
    };
    DbConnection cfg;
    if (!MainMod::AbreConnexaoConfig(cfg)) {
        MainMod::MostraErroConexao();
        iniciaTemporizadores();
        return; // no alert check and no reminder
    }
    iniciaTemporizadores();
    const Result<Resposta> avisos = podeVerAvisos(cfg);
    cfg.close();
    // A right that could not be read is told (once, as the alert timer tells it), not taken for
    // "no alerts for this user".
    if (!avisos) falhou(Alvo::Direito, avisos.error());
    else if (*avisos == Resposta::Sim) (void)alertas(nullptr);
    if (servicos().lembreteSegurancas) servicos().lembreteSegurancas(0);
}

void frmPrincipal::paraTemporizadores()
{
    tmrHora.para();
    tmrVersao.para();
    tmrEventos.para();
    tmrFicheirosFrota.para();
}

bool frmPrincipal::QueryUnload()
{
    if (MainMod::RegistaAcessos || !m_carregada) return true;
    if (servicos().lembreteSegurancas) servicos().lembreteSegurancas(1);
    QString viaturas = QStringLiteral("frmTabViaturas");
    if (FuncCtrl::IsFormLoaded(viaturas)) {
        Msg::information(TextoFecheViaturas);
        return false;
    }
    if (!MainMod::LoginArgumento.trimmed().isEmpty()) MainMod::TerminaPrograma(0);
    paraTemporizadores();
    if (!Windows::abre(QStringLiteral("frmSelEmpresas")))
        Msg::information(QStringLiteral("Selecção de Empresas (frmSelEmpresas): não disponível nesta versão."));
    return true;
}

void frmPrincipal::closeEvent(QCloseEvent *e)
{
    if (!QueryUnload()) {
        e->ignore();
        return;
    }
    m_carregada = false;
    e->accept();
}

void frmPrincipal::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    if (m_fundo) m_fundo->ResizeForm();
}

void frmPrincipal::LogOff_Click()
{
    // Started by another program: it ends here, without the closing sequence.
    if (!MainMod::LoginArgumento.trimmed().isEmpty()) MainMod::TerminaPrograma(0);
    close();
}

void frmPrincipal::ActualizaDBase_Click()
{
    if (EDiv.Alert(PerguntaActualiza, {QStringLiteral("Não"), QStringLiteral("Sim")}) != 2) return;
    std::optional<CursorEspera> espera(std::in_place);
    DbConnection emp;
    if (!MainMod::AbreConnexaoGeral(emp)) {
        espera.reset();
        MainMod::MostraErroConexao();
        return;
    }
    // A blocked company is released for the run and blocked again by the routine itself.
    const VekDBase::Relatorio empresa = VekDBase::Actualiza_BaseDados(emp, false, MainMod::BaseDadosEmpresa, true);
    emp.close();
    DbConnection cfg;
    if (!MainMod::AbreConnexaoConfig(cfg)) {
        espera.reset();
        if (!empresa.ok()) Msg::critical(empresa.texto());
        MainMod::MostraErroConexao();
        return;
    }
    const VekDBase::Relatorio configuracao = VekDBase::Actualiza_BaseDados(cfg, true, QString(), true);
    cfg.close();
    espera.reset();
    // Each database's own outcome; the end is told only when both were brought up to date.
    if (!empresa.ok()) Msg::critical(empresa.texto());
    if (!configuracao.ok()) Msg::critical(configuracao.texto());
    if (empresa.ok() && configuracao.ok()) Msg::information(QStringLiteral("Fim de Actualização"));
}

void frmPrincipal::activa(const Menu::Entrada &e)
{
    switch (e.modo) {
    case Menu::Modo::LogOff: return LogOff_Click();
    case Menu::Modo::ActualizaDBase: return ActualizaDBase_Click();
    case Menu::Modo::SemAccao: return;
    default: break;
    }
    if (Menu::comPortao(e.modo) && !JanelaBase::portao(e.janela, QString(), false, true, Menu::TextoAcessoNegado))
        return;
    if (e.modo == Menu::Modo::Avisos) {
        (void)alertas(nullptr);
        return;
    }
    if (!Windows::abre(e.janela)) Msg::information(Menu::TextoNaoDisponivel(e));
}

// ---- Timers

void frmPrincipal::falhou(Alvo alvo, const Error &e)
{
    if (m_falhaContada) return;
    m_falhaContada = alvo; // before the box: ticks during it stay silent
    if (alvo == Alvo::Configuracao || alvo == Alvo::Empresa) MainMod::MostraErroConexao(e);
    else ErrorBox::Erros(e);
}

void frmPrincipal::ligou(Alvo alvo)
{
    if (m_falhaContada == alvo) m_falhaContada.reset();
}

void frmPrincipal::tmrHora_Timer()
{
    pnlData->setText(hojeCurto());
    pnlCodEmpresa->setText(QStringLiteral("Cód. Emp. ") + MainMod::CodEmpresa);
}

void frmPrincipal::tmrEventos_Timer()
{
    {
        DbConnection cfg;
        if (Status s = MainMod::LigaConfig(cfg); !s) return falhou(Alvo::Configuracao, s.error());
        ligou(Alvo::Configuracao);
        const Result<Resposta> avisos = podeVerAvisos(cfg);
        if (!avisos) return falhou(Alvo::Direito, avisos.error());
        ligou(Alvo::Direito);
        if (*avisos == Resposta::Nao) return; // the counter does not move
    }
    ++MainMod::ContadorEventos;
    if (MainMod::ContadorEventos < MainMod::EventosMinutos) return;
    DbConnection emp;
    if (Status s = MainMod::LigaGeral(emp); !s) return falhou(Alvo::Empresa, s.error());
    ligou(Alvo::Empresa);
    MainMod::ContadorEventos = 0;
    // Told once, not at every tick, until an alert check goes through again.
    if (Status s = alertas(&emp); !s) return falhou(Alvo::Eventos, s.error());
    ligou(Alvo::Eventos);
}

void frmPrincipal::tmrFicheirosFrota_Timer()
{
    Result<QList<DadosPrincipal::PastaFrota>> pastas = [this]() -> Result<QList<DadosPrincipal::PastaFrota>> {
        DbConnection emp;
        if (Status s = MainMod::LigaGeral(emp); !s) {
            falhou(Alvo::Empresa, s.error());
            return s.error();
        }
        ligou(Alvo::Empresa);
        Result<QList<DadosPrincipal::PastaFrota>> r = DadosPrincipal::pastasFrota(emp);
        if (!r) falhou(Alvo::Fornecedores, r.error());
        else ligou(Alvo::Fornecedores);
        return r;
    }();
    if (!pastas) return;
    if (const auto importa = servicos().importaPastasFrota) importa(*pastas);
}

void frmPrincipal::tmrVersao_Timer()
{
    Result<QString> versao = [this]() -> Result<QString> {
        DbConnection emp;
        if (Status s = MainMod::LigaGeral(emp); !s) {
            falhou(Alvo::Empresa, s.error());
            return s.error();
        }
        ligou(Alvo::Empresa);
        Result<QString> r = MainMod::VersaoBaseDados(emp, false);
        if (!r) falhou(Alvo::Versao, r.error());
        else ligou(Alvo::Versao);
        return r;
    }();
    // A stamp that cannot be read says nothing about the version; the next tick reads again.
    if (!versao || MainMod::ComparaVersao(*versao, MainMod::TextoVersao()) != MainMod::EstadoVersao::MaisRecente)
        return;
    paraTemporizadores();
    if (isMinimized()) showMaximized();
    Msg::critical(TextoVersaoSuperior);
    if (servicos().actualizaAplicacao) servicos().actualizaAplicacao();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    MainMod::TerminaPrograma(0);
}
