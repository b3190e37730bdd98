#include "company/frmSelEmpresas.h"
#include "comms/JanelaActiva.h"
#include "comms/clients/Updates.h"

#include "common/EDiv.h"
#include "common/dialogs/Procura.h"
#include "common/dialogs/frmProcessando.h"
#include "company/data/DadosEmpresas.h"
#include "common/Janelas.h"
#include "company/frmCriaEmpresa.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/Windows.h"
#include "db/Acessos.h"
#include "db/Administracao.h"
#include "db/AuditLog.h"
#include "db/CSql.h"
#include "db/CompanySchemaProgress.h"
#include "db/Execucao.h"
#include "db/Openers.h"
#include "db/Versao.h"
#include "security/CatalogoAcessos.h"
#include "security/data/ConvertePasswords.h"
#include "security/frmUtilizadores.h"
#include "ui/CursorEspera.h"
#include "ui/Dialogo.h"
#include "ui/Icons.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

namespace {

QPointer<frmSelEmpresas> g_janela;

// The four pictures of the rows: a building, gold for the main-access company, with a red bar
// across when the company is blocked.
QIcon desenha(bool bloqueada, bool principal)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QColor(40, 40, 40));
    g.setBrush(principal ? QColor(230, 180, 30) : QColor(70, 120, 200));
    g.drawRect(QRectF(2.5, 2.5, 11, 12));
    g.setBrush(Qt::white);
    for (int x : {4, 9})
        for (int y : {4, 8}) g.drawRect(QRectF(x + 0.5, y + 0.5, 2, 2));
    if (bloqueada) {
        g.setPen(QPen(QColor(200, 0, 0), 3));
        g.drawLine(QPointF(1, 15), QPointF(15, 1));
    }
    return QIcon(p);
}

// The menu entries of 10.102 that are not built yet show this.
const char *const NaoDisponivel = "A opção \"%1\" ainda não está disponível.";

} // namespace

frmSelEmpresas *frmSelEmpresas::instancia()
{
    if (!g_janela) {
        g_janela = new frmSelEmpresas;
        g_janela->carrega();
    }
    return g_janela;
}

bool frmSelEmpresas::carregada() { return !g_janela.isNull(); }

void frmSelEmpresas::Mostra()
{
    frmSelEmpresas *j = instancia();
    j->show();
    j->raise();
    j->activateWindow();
}

void frmSelEmpresas::registaJanela()
{
    Janelas::registaComAbertura(QStringLiteral("frmSelEmpresas"), [] { Mostra(); }, nullptr, {.acessos = Janelas::Acessos::Nenhum});
}

Status frmSelEmpresas::entraDirecto(const QString &codigo)
{
    frmSelEmpresas *j = instancia();
    j->lblCodEmpresa->setText(codigo);
    if (!j->m_carregada) return Execucao::falha(QStringLiteral("A selecção de empresas não foi carregada"));
    const QString procurado = codigo.trimmed();
    for (int r = 0; r < j->lvwEmpresas->rowCount(); ++r) {
        if (j->lvwEmpresas->rows()->text(r, ColunaCodigo).trimmed().compare(procurado, Qt::CaseInsensitive) != 0) continue;
        j->lvwEmpresas->setSelectedRow(r);
        return j->Seleccionar();
    }
    const QString texto = QStringLiteral("Não existe a Empresa %1 entre as empresas permitidas ao utilizador!").arg(procurado);
    Msg::critical(texto);
    return Execucao::falha(texto);
}

frmSelEmpresas::frmSelEmpresas(QWidget *parent) : QMainWindow(parent), m_janela(this, QStringLiteral("frmSelEmpresas"))
{
    setWindowTitle(QStringLiteral("WMarvolen - Selecção de Empresas"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *centro = new QWidget(this);
    setCentralWidget(centro);
    lblInfo1 = Dialogo::cria<QLabel>(centro, QStringLiteral("lblInfo1"), 120, 120, 6855, 255);
    lvwEmpresas = Dialogo::cria<ListView>(centro, QStringLiteral("lvwEmpresas"), 120, 420, 6855, 3600);
    lvwEmpresas->setContextMenuPolicy(Qt::CustomContextMenu);
    lvwEmpresas->installEventFilter(this);
    lblMsg = Dialogo::cria<QLabel>(centro, QStringLiteral("lblMsg"), 120, 4080, 6855, 255);
    lblMsg->hide();
    pgBar = Dialogo::cria<QProgressBar>(centro, QStringLiteral("pgBar"), 120, 4380, 6855, 225);
    pgBar->setTextVisible(false);
    pgBar->hide();
    lblCodEmpresa = Dialogo::cria<QLabel>(centro, QStringLiteral("lblCodEmpresa"), 0, 0, 0, 0);
    lblCodEmpresa->hide();
    fraBotoes = Dialogo::cria<QFrame>(centro, QStringLiteral("fraBotoes"), 120, 4680, 6855, 495);
    cmdSelecionar = Dialogo::cria<QPushButton>(fraBotoes, QStringLiteral("cmdSelecionar"), 2280, 60, 1455, 375, QStringLiteral("&Seleccionar"));
    cmdProcurar = Dialogo::cria<QPushButton>(fraBotoes, QStringLiteral("cmdProcurar"), 3840, 60, 1455, 375, QStringLiteral("&Procurar"));
    cmdCancelar = Dialogo::cria<QPushButton>(fraBotoes, QStringLiteral("cmdCancelar"), 5400, 60, 1455, 375, QStringLiteral("&Cancelar"));
    lblVersao = Dialogo::cria<QLabel>(centro, QStringLiteral("lblVersao"), 120, 5280, 6855, 255, QStringLiteral("Versão 3.0.560"));
    imgActualizacoes = Dialogo::cria<QLabel>(centro, QStringLiteral("imgActualizacoes"), 120, 5580, 480, 480);
    imgActualizacoes->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(24, 24));
    imgActualizacoes->hide();
    // Index 1 to 4 as Empresas::Icone numbers them.
    ImageList1 = {desenha(true, false), desenha(false, false), desenha(true, true), desenha(false, true)};
    criaMenus();
    connect(cmdSelecionar, &QPushButton::clicked, this, [this] { (void)Seleccionar(); });
    connect(cmdCancelar, &QPushButton::clicked, this, &frmSelEmpresas::cancelar);
    connect(cmdProcurar, &QPushButton::clicked, this, [this] { WProcura::ShowWprocura(lvwEmpresas, 2); });
    connect(lvwEmpresas, &QAbstractItemView::doubleClicked, this, [this] { (void)Seleccionar(); });
    connect(lvwEmpresas->header(), &QHeaderView::sectionClicked, this, &frmSelEmpresas::ordenaPor);
    connect(lvwEmpresas, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (mnuEmpresas->isEnabled()) mnuEmpresas->popup(lvwEmpresas->viewport()->mapToGlobal(p));
    });
    Sql.InfoSelEmpresas = [this](const QString &t) { setInfo(t); };
    Dialogo::fixaTamanho(this, 7215, 6180 - Dialogo::DecoracaoTwips);
}

QAction *frmSelEmpresas::entrada(const QString &nome) const
{
    for (QMenu *m : {mnuEmpresas, mnuUtilitarios})
        for (QAction *a : m->actions())
            if (a->objectName() == nome) return a;
    return nullptr;
}

void frmSelEmpresas::criaMenus()
{
    mnuEmpresas = menuBar()->addMenu(QStringLiteral("&Empresas"));
    mnuEmpresas->setObjectName(QStringLiteral("mnuEmpresas"));
    mnuUtilitarios = menuBar()->addMenu(QStringLiteral("&Utilitários"));
    mnuUtilitarios->setObjectName(QStringLiteral("mnuUtilitarios"));
    // Shut until the load has found an administrator.
    mnuEmpresas->setEnabled(false);
    mnuUtilitarios->setEnabled(false);
    auto junta = [this](QMenu *m, const char *nome, const QString &caption, std::function<void()> accao) {
        QAction *a = m->addAction(caption);
        a->setObjectName(QString::fromLatin1(nome));
        if (!accao) accao = [this, caption] { naoDisponivel(caption); };
        connect(a, &QAction::triggered, this, std::move(accao));
    };
    junta(mnuEmpresas, "criar", QStringLiteral("Criar Empresa"), [this] { criarEmpresa(); });
    junta(mnuEmpresas, "eli", QStringLiteral("Eliminar Empresa"), [this] { eliminarEmpresa(); });
    junta(mnuEmpresas, "alterar", QStringLiteral("Editar Empresa"), [this] { editarEmpresa(); });
    const struct {
        const char *nome;
        const char *caption;
    } utilitarios[] = {
        {"utiliz", "Manutenção de Utilizadores"},
        {"veremp", "Verificação da Empresa"},
        {"mnuBackup", "Backups"},
        {"segdb", "Segurar Dados da Empresa"},
        {"repdb", "Repor Dados da Empresa"},
        {"mnutransfemp", "Transferências de Empresas"},
        {"mnubloq", "Bloquear/Desbloquear Empresa"},
        {"mnuImportOfi", "Importar Imagens Oficiais"},
        {"mnuCriaAcc", "Criação de Acessos Base"},
        {"mnuEliacessos", "Eliminação de Acessos Base"},
        {"mnuConfiguraSeg", "Configuração de Agendamento de Seguranças"},
        {"mnuRepoeSitInicial", "Repor Situação Inicial"},
    };
    for (const auto &u : utilitarios) {
        std::function<void()> accao;
        if (qstrcmp(u.nome, "utiliz") == 0) accao = [this] { frmUtilizadores::mostra(this); };
        if (qstrcmp(u.nome, "mnuCriaAcc") == 0) accao = [this] { criaAcessosBase(); };
        if (qstrcmp(u.nome, "mnuEliacessos") == 0) accao = [this] { eliminaAcessosBase(); };
        if (qstrcmp(u.nome, "veremp") == 0) accao = [this] { verificarEmpresa(); };
        if (qstrcmp(u.nome, "mnubloq") == 0) accao = [this] { bloquearEmpresa(); };
        if (qstrcmp(u.nome, "segdb") == 0) accao = [this] { segurarEmpresa(); };
        if (qstrcmp(u.nome, "mnutransfemp") == 0 && abreTransferencias) accao = [this] { transferencias(); };
        if (qstrcmp(u.nome, "mnuBackup") == 0 && abreBackups) accao = [] { abreBackups(); };
        if (qstrcmp(u.nome, "repdb") == 0 && abreReposicao) accao = [this] {
            const int r = lvwEmpresas->selectedRow();
            const QString codigo = r < 0 ? QString() : lvwEmpresas->rows()->text(r, ColunaCodigo).trimmed();
            if (abreReposicao(codigo, r < 0 ? QString() : lvwEmpresas->rows()->text(r, ColunaNome))) carrega();
        };
        // A window of a higher library, by its name; not registered, the entry says so.
        if (qstrcmp(u.nome, "mnuImportOfi") == 0) accao = [this, caption = QString::fromUtf8(u.caption)] {
            if (!Windows::abre(QStringLiteral("frmImportaImagensOficiais"))) naoDisponivel(caption);
        };
        if (qstrcmp(u.nome, "mnuConfiguraSeg") == 0 && abreSegurancas) accao = [this] {
            const int r = lvwEmpresas->selectedRow();
            abreSegurancas(r < 0 ? QString() : lvwEmpresas->rows()->text(r, ColunaCodigo).trimmed());
        };
        junta(mnuUtilitarios, u.nome, QString::fromUtf8(u.caption), std::move(accao));
    }
    junta(mnuUtilitarios, "mnuacttodas", QStringLiteral("ACTUALIZAR TODAS AS EMPRESAS"), [this] { ActualizarTodas(); });
}

void frmSelEmpresas::transferencias()
{
    const int r = lvwEmpresas->selectedRow();
    if (r < 0) return;
    const QString codigo = lvwEmpresas->rows()->text(r, ColunaCodigo).trimmed();
    abreTransferencias(Empresas::BaseDados(codigo), codigo, lvwEmpresas->rows()->text(r, ColunaNome));
}

void frmSelEmpresas::criaAcessosBase()
{
    if (Msg::choice(QStringLiteral("Confirma a Criação ?"), 2, QStringLiteral("&Sim"), QStringLiteral("&Não"), true) != 1) return;
    MainMod::CriaAcessosBase(pgBar);
}

bool frmSelEmpresas::confirmaAdministrador()
{
    DbConnection cfg;
    if (!MainMod::AbreConnexaoConfig(cfg)) {
        MainMod::MostraErroConexao();
        return false;
    }
    return confirmaAdministrador(cfg);
}

bool frmSelEmpresas::confirmaAdministrador(DbConnection &cfg)
{
    // Asked of the server again: the flag read at the load may have been taken away since.
    const Result<Resposta> admin = Acessos::Administrador(cfg, MainMod::Utilizador);
    if (!admin) {
        Msg::erro(admin.error());
        return false;
    }
    if (*admin == Resposta::Sim) return true;
    Msg::critical(QStringLiteral("O seu Login não lhe permite esta tarefa !"));
    return false;
}

void frmSelEmpresas::eliminarEmpresa()
{
    struct Limpa {
        ~Limpa() { Sql.SetInfoInSelEmpresas(QString()); }
    } limpa;
    Sql.SetInfoInSelEmpresas(QStringLiteral("Contagem"));
    const int r = lvwEmpresas->selectedRow();
    if (lvwEmpresas->rowCount() == 0 || r < 0) return;
    Sql.SetInfoInSelEmpresas(QStringLiteral("Set Selected Item"));
    const QString codigo = lvwEmpresas->rows()->text(r, ColunaCodigo), nome = lvwEmpresas->rows()->text(r, ColunaNome);
    Msg::information(QStringLiteral("Atenção que ao eliminar perde todos os dados existentes na Empresa.\r"
                                    "Para Eliminar a Empresa , tem que ter um Login Administrativo."));
    Sql.SetInfoInSelEmpresas(QStringLiteral("ValidarLoginSysAdmin"));
    {
        DbConnection cfg;
        if (!MainMod::AbreConnexaoConfig(cfg)) return MainMod::MostraErroConexao();
        if (!confirmaAdministrador(cfg)) return;
    }
    Sql.SetInfoInSelEmpresas(QStringLiteral("Weliminar"));
    if (!Msg::confirmDelete(QStringLiteral("Eliminar a Empresa %1 - %2").arg(codigo, nome), QStringLiteral("Confirmar Eliminação :"))) return;
    Sql.SetInfoInSelEmpresas(QStringLiteral("SQL_DropDatabase"));
    {
        CursorEspera espera;
        if (Status s = Empresas::Elimina(codigo, nome, windowTitle()); !s) {
            Msg::erro(s.error());
            Msg::critical(QStringLiteral("Não foi possivel Eliminar a Empresa!"));
            return;
        }
    }
    Sql.SetInfoInSelEmpresas(QStringLiteral("LoadEmpresas"));
    LoadEmpresas();
}

void frmSelEmpresas::verificarEmpresa()
{
    if (Msg::choice(QStringLiteral("Confirma a Verificação?"), 2, QStringLiteral("&Sim"), QStringLiteral("&Não"), false) != 1) return;
    lblMsg->setVisible(true);
    const int r = lvwEmpresas->selectedRow();
    if (lvwEmpresas->rowCount() == 0 || r < 0) return;
    fraBotoes->hide();
    CSql CSql1;
    CSql1.VerificaBaseDadosTableName = [this](const QString &tabela, int numero, int total) {
        setInfo(QStringLiteral("Verificando Tabela (%1)").arg(tabela));
        pgBar->setMaximum(total);
        pgBar->setValue(numero);
        pgBar->setVisible(true);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    };
    const QString empresa = Empresas::BaseDados(lvwEmpresas->rows()->text(r, ColunaCodigo));
    for (const QString &base : {MainMod::ConfigDatabase, empresa}) {
        // A failed check of one database is told; the next one still runs.
        if (Status s = CSql1.VerificaBaseDados(base); !s) Msg::erro(s.error());
    }
    pgBar->hide();
    setInfo(QString());
    fraBotoes->show();
}

void frmSelEmpresas::bloquearEmpresa()
{
    const int r = lvwEmpresas->selectedRow();
    if (lvwEmpresas->rowCount() == 0 || r < 0) return;
    const QString base = Empresas::BaseDados(lvwEmpresas->rows()->text(r, ColunaCodigo));
    if (Msg::choice(QStringLiteral("Confirma ?"), 2, QStringLiteral("&Sim"), QStringLiteral("&Não"), true) != 1) return;
    {
        DbConnection servidor;
        if (Status s = Execucao::abre(servidor, QStringLiteral("postgres"), MainMod::TimeoutConexao); !s)
            return Msg::erro(s.error(), Msg::Forma::NumeroLinha, {.icone = Msg::Icon::None});
        const Result<Resposta> bloqueada = Sql.EstaSoLeitura(servidor, base);
        if (!bloqueada) {
            Msg::erro(bloqueada.error());
        } else if (*bloqueada == Resposta::Sim) {
            (void)MainMod::DefineSoLeitura(base, false, true);
        } else {
            CursorEspera espera;
            const Result<Resposta> feito = Administracao::BloqueiaSemOutrasLigacoes(base);
            if (!feito)
                Msg::erro(feito.error());
            else if (*feito == Resposta::Nao)
                Msg::exclamation(QStringLiteral("Existem Outros Utilizadores Ligados à Base de Dados!"),
                                 QStringLiteral("Não é Possível Mudar o Estado da Base de Dados:"));
            else
                Msg::information(QStringLiteral("Só poderá Efectuar Consultas aos Movimentos Já Efectuados!"), QStringLiteral("Informação:"));
        }
    }
    LoadEmpresas();
}

void frmSelEmpresas::segurarEmpresa()
{
    const int r = lvwEmpresas->selectedRow();
    if (lvwEmpresas->rowCount() == 0 || r < 0) return;
    if (EDiv.Alert(QStringLiteral("Confirma a Segurança?"), {QStringLiteral("Sim"), QStringLiteral("Não")}) != 1) return;
    const Result<QString> pasta = Administracao::PastaCopias();
    if (!pasta) return Msg::erro(pasta.error());
    CursorEspera espera;
    // The configuration's copy is made even when the company's failed.
    for (const QString &base : {Empresas::BaseDados(lvwEmpresas->rows()->text(r, ColunaCodigo)), MainMod::ConfigDatabase})
        if (Status s = Administracao::CopiaBaseDados(MainMod::Servidor, base, MainMod::UID, MainMod::PWD, *pasta); !s) Msg::erro(s.error());
}

void frmSelEmpresas::eliminaAcessosBase()
{
    DbConnection cfg;
    if (Status s = MainMod::LigaConfig(cfg); !s) return Msg::erro(s.error());
    if (Msg::choice(QStringLiteral("Confirma a Eliminação dos Acessos?"), 2, QStringLiteral("&Sim"), QStringLiteral("&Não"), true) != 1) return;
    if (!confirmaAdministrador(cfg)) return;
    CursorEspera espera;
    if (Status s = Empresas::EliminaAcessos(cfg, windowTitle()); !s) Msg::erro(s.error());
}

void frmSelEmpresas::naoDisponivel(const QString &caption) { Msg::information(QString::fromUtf8(NaoDisponivel).arg(caption)); }

void frmSelEmpresas::carrega()
{
    if (JanelaBase::emRegisto()) return;
    // An administrator's menus only once this load has found one.
    m_administrador = false;
    mnuEmpresas->setEnabled(false);
    mnuUtilitarios->setEnabled(false);
    if (MainMod::IconeApp.isNull()) MainMod::IconeApp = style()->standardIcon(QStyle::SP_DriveNetIcon);
    setWindowIcon(MainMod::IconeApp);
    MainMod::IconeForm(this);
    {
        DbConnection cfg;
        if (!MainMod::AbreConnexaoConfig(cfg)) return MainMod::MostraErroConexao();
        const Result<Resposta> admin = Acessos::Administrador(cfg, MainMod::Utilizador);
        if (!admin) return Msg::erro(admin.error(), Msg::Forma::NumeroLinha, {.icone = Msg::Icon::None});
        m_administrador = *admin == Resposta::Sim;
        // Working users may not write the entity; its flag is the administrators' (the company editor's).
        if (m_administrador)
            if (Status s = Empresas::PreparaEntidade(cfg); !s) return Msg::erro(s.error());
    }
    Dialogo::centraNoEcra(this);
    mnuEmpresas->setEnabled(m_administrador);
    mnuUtilitarios->setEnabled(m_administrador);
    {
        CursorEspera espera;
        EDiv.CreateListViewCol(lvwEmpresas, {QStringLiteral("    Codigo"), 1000, 0, QStringLiteral("Nome da Empresa"), 4650, 0,
                                             QStringLiteral("R"), 0, 0, QStringLiteral("AP"), 0, 0, QStringLiteral("AI"), 0, 0,
                                             QStringLiteral("Versão"), 800, 2});
        m_carregada = true;
        LoadEmpresas();
    }
    lblInfo1->setText(QStringLiteral("Empresas permitidas ao utilizador (%1) no Server (%2)").arg(MainMod::Utilizador, MainMod::Servidor));
    // Shown, with nothing behind it.
    if (QAction *a = entrada(QStringLiteral("mnuRepoeSitInicial"))) {
        a->setEnabled(false);
        a->setVisible(true);
    }
    // With no update component installed the version text stays empty.
    bool maisNova = false, segunda = false, terceira = false;
    QString disponivel;
    Updates::VersaoDisponivel(maisNova, segunda, terceira, disponivel);
    lblVersao->setText(QStringLiteral("Versão Actual [%1]    Versão já disponível na Internet [%2]")
                           .arg(MainMod::TextoVersao().right(4).toInt())
                           .arg(disponivel.right(3)));
}

void frmSelEmpresas::LoadEmpresas()
{
    if (!m_carregada) return;
    DbConnection cfg;
    if (!MainMod::AbreConnexaoConfig(cfg)) return MainMod::MostraErroConexao();
    if (const Result<Empresas::Servidores> s = Empresas::LeServidores(cfg); s) {
        MainMod::ServidorFTP = s->ftp;
        MainMod::ServidorSMTP = s->smtp;
    } else {
        Msg::erro(s.error());
    }
    const int antes = lvwEmpresas->selectedRow();
    const Result<std::optional<QList<Empresas::Empresa>>> lidas = Empresas::Permitidas(cfg, MainMod::Utilizador);
    if (!lidas) return Msg::erro(lidas.error());
    if (!lidas->has_value())
        return Msg::exclamation(QStringLiteral("Não Foi Possível Aceder à Informação do Utilizador!"), QStringLiteral("Atenção:"));
    QList<Empresas::Empresa> lista = **lidas;
    if (Status s = Empresas::LeEstados(lista, 30); !s)
        return Msg::critical(QStringLiteral("Não foi possivel abrir o MASTER!\r%1\r%2").arg(s.error().number).arg(s.error().text));

    ListViewModel *m = lvwEmpresas->rows();
    m->clearRows();
    for (const Empresas::Empresa &e : lista) {
        const int r = lvwEmpresas->addRow(e.codigo, {e.descricao, QString::number(e.numRegisto), QString::number(e.acessoPrincipal),
                                                     QString::number(e.acessoIndependente), e.versao});
        m->setIcon(r, ImageList1.value(Empresas::Icone(e.bloqueada, e.acessoPrincipal == 1) - 1));
    }
    aplicaOrdem();
    // The row chosen before, when the list still has it; with none chosen before (a first load,
    // the first company just created) the first row, so that "&Seleccionar" has one to take.
    lvwEmpresas->setSelectedRow(antes < 0 ? 0 : antes < lvwEmpresas->rowCount() ? antes : -1);
}

int frmSelEmpresas::iconeDaLinha(int row) const
{
    const qint64 chave = lvwEmpresas->rows()->icon(row).cacheKey();
    for (int i = 0; i < ImageList1.size(); ++i)
        if (ImageList1[i].cacheKey() == chave) return i + 1;
    return 0;
}

void frmSelEmpresas::ordenaPor(int coluna)
{
    m_ordem = 1 - m_ordem;
    m_colunaOrdem = coluna;
    aplicaOrdem();
    lvwEmpresas->setFocus();
}

void frmSelEmpresas::aplicaOrdem()
{
    const Qt::SortOrder ordem = m_ordem == 1 ? Qt::DescendingOrder : Qt::AscendingOrder;
    lvwEmpresas->rows()->sortOnCell(m_colunaOrdem, ordem, SortKind::Text);
}

void frmSelEmpresas::setInfo(const QString &texto)
{
    lblMsg->setText(texto);
    lblMsg->setVisible(!texto.trimmed().isEmpty());
    lblMsg->repaint();
}

void frmSelEmpresas::bloqueia(bool sim)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cmdSelecionar, cmdProcurar, cmdCancelar, lvwEmpresas}) w->setEnabled(!sim);
    mnuEmpresas->setEnabled(!sim && m_administrador);
    mnuUtilitarios->setEnabled(!sim && m_administrador);
}

Status frmSelEmpresas::Seleccionar()
{
    MainMod::AnoAberto.clear();
    MainMod::MesAberto.clear();
    const int linha = lvwEmpresas->selectedRow();
    if (lvwEmpresas->rowCount() == 0 || EmSeleccao || linha < 0)
        return Execucao::falha(QStringLiteral("Nenhuma empresa seleccionada"));
    EmSeleccao = true;
    setEnabled(false);
    // Every way out leaves the window usable, whether it stopped or handed over.
    struct Fim {
        frmSelEmpresas *j;
        ~Fim()
        {
            j->EmSeleccao = false;
            j->setEnabled(true);
        }
    } fim{this};
    const QString codigo = lvwEmpresas->rows()->text(linha, ColunaCodigo);
    const QString nome = lvwEmpresas->rows()->text(linha, ColunaNome);
    const Error parou = Execucao::falha(QStringLiteral("A Empresa %1 não foi aberta").arg(codigo));
    {
        bool programa = false, cliente = false;
        Updates::ActualizaAplicacao(programa, cliente, Updates::janelaActiva());
    }

    MainMod::BaseDadosEmpresa = Empresas::BaseDados(codigo);
    {
        // It only proves that the database opens.
        DbConnection cn;
        qint32 numero = 0;
        QString descricao;
        if (!Sql.CreateDBConnection(cn, MainMod::Servidor, MainMod::BaseDadosEmpresa, MainMod::UID, MainMod::PWD, MainMod::TimeoutConexao,
                                    numero, descricao)) {
            MainMod::ErroNumero = numero;
            MainMod::ErroDescricao = descricao;
            Msg::critical(QStringLiteral("Não foi possivel abrir a Empresa seleccionada!\r%1 - %2").arg(numero).arg(descricao));
            return parou;
        }
    }
    // An unread version is no answer: the company is not entered.
    auto estado = MainMod::EstadoVersao(99);
    const bool versaoIgual = MainMod::VerificaVersao(codigo, false, false, estado);
    // The maker's updates (none installed: nothing happens): the program's own when the versions
    // differ, with the window still disabled, then the updater client's.
    if (estado != MainMod::EstadoVersao::Actual) {
        bool programa = true, cliente = false;
        Updates::ActualizaAplicacao(programa, cliente, Updates::janelaActiva());
    }
    {
        bool programa = false, cliente = true;
        Updates::ActualizaAplicacao(programa, cliente, Updates::janelaActiva());
    }
    if (!versaoIgual) {
        switch (estado) {
        case MainMod::EstadoVersao::SemVersao:
        case MainMod::EstadoVersao::Antiga: {
            if (!m_administrador) return parou;
            if (Msg::alert(QStringLiteral("Quer Actualizar a Base de Dados?"), {QStringLiteral("Sim"), QStringLiteral("Não")}) != 1) return parou;
            ActualizarTodas();
            const ActualizaTodas::Linha *l = m_resumo.empresa(codigo);
            // Only this company's own upgrade lets it be entered.
            if (!ActualizouEmpresas || !l || l->resultado != ActualizaTodas::Resultado::Actualizada) return parou;
            break;
        }
        default:
            return parou;
        }
    }

    DbConnection cfg;
    if (!MainMod::AbreConnexaoConfig(cfg)) {
        Msg::erro(Error{MainMod::ErroNumero, MainMod::ErroDescricao}, Msg::Forma::NumeroLinha, {.icone = Msg::Icon::None});
        return parou;
    }
    MainMod::SeleccionaEmpresa(codigo, nome);
    const Result<QString> principal = Acessos::EmpresaPrincipal(cfg);
    const Result<qint16> independente = principal ? Acessos::Independente(cfg, codigo) : Result<qint16>(principal.error());
    if (!independente) {
        Msg::erro(independente.error());
        return parou;
    }
    if (principal->trimmed().isEmpty() || principal->trimmed() == codigo.trimmed() || *independente == 1)
        EDiv.AccCopiaAcessosBase(cfg, MainMod::Utilizador, codigo, true);
    const Result<Resposta> pode = EDiv.PodeEntrarNaEmpresa(cfg, MainMod::Utilizador, codigo);
    if (!pode) {
        Msg::erro(pode.error());
        return parou;
    }
    if (*pode == Resposta::Nao) {
        Msg::critical(QStringLiteral("Acesso negado à Empresa !"));
        return parou;
    }
    QCoreApplication::processEvents();
    // The log-in line names the company and the user it is about.
    MainMod::DescEmpresa = MainMod::EmpresaSeleccionada;
    MainMod::UtilizadorActivo = MainMod::Utilizador;
    if (Status s = SPMod::GravaLog(cfg, QStringLiteral("I"), QStringLiteral("I"), QStringLiteral("Entrou na Empresa ") + codigo,
                                   QStringLiteral("Log In"), QString(), Money());
        !s) {
        Msg::erro(s.error());
        return parou;
    }
    cfg.close();
    MainMod::ConvertePasswords();

    QCoreApplication::processEvents();
    lower();
    QCoreApplication::processEvents();
    hide();
    QCoreApplication::processEvents();
    if (!Windows::abre(QStringLiteral("frmPrincipal"))) {
        show();
        Msg::critical(QStringLiteral("A janela principal (frmPrincipal) não está disponível."));
        return parou;
    }
    return {};
}

void frmSelEmpresas::criarEmpresa()
{
    frmCriaEmpresa dlg(this);
    dlg.preparaCriacao();
    dlg.executa();
    LoadEmpresas();
}

void frmSelEmpresas::editarEmpresa()
{
    const int r = lvwEmpresas->selectedRow();
    if (lvwEmpresas->rowCount() == 0 || r < 0) return;
    const ListViewModel *m = lvwEmpresas->rows();
    frmCriaEmpresa dlg(this);
    dlg.preparaAlteracao({m->text(r, ColunaCodigo), m->text(r, ColunaNome), m->text(r, ColunaPrincipal).toInt() == 1 ? 1 : 0,
                          m->text(r, ColunaIndependente).toInt() == 1 ? 1 : 0});
    dlg.executa();
    LoadEmpresas();
}

void frmSelEmpresas::ActualizarTodas()
{
    ActualizouEmpresas = false;
    Msg::exclamation(QStringLiteral("Esta rotina efectua operações de sistema nas bases de dados , pelo que não devem estar outros "
                                    "utilizadores a usa-las!"));
    if (Msg::alert(QStringLiteral("Confirma?"), {QStringLiteral("Não"), QStringLiteral("Sim")}) != 2) return;
    const int qual = Msg::alert(QStringLiteral("Actualizar?"), {QStringLiteral("A Empresa Seleccionada"), QStringLiteral("Todas as Empresas")});
    if (qual != 1 && qual != 2) return;

    QList<ActualizaTodas::Alvo> alvos;
    const ListViewModel *m = lvwEmpresas->rows();
    const int seleccionada = lvwEmpresas->selectedRow();
    for (int r = 0; r < m->count(); ++r)
        if (qual == 2 || r == seleccionada) alvos << ActualizaTodas::Alvo{m->text(r, ColunaCodigo), m->text(r, ColunaNome)};

    CursorEspera espera;
    bloqueia(true);
    setInfo(MainMod::ConfigDatabase);
    struct Fim {
        frmSelEmpresas *j;
        ~Fim()
        {
            j->bloqueia(false);
            j->setInfo(QString());
        }
    } fim{this};
    DbConnection cfg;
    if (!MainMod::AbreConnexaoConfig(cfg)) return MainMod::MostraErroConexao();

    frmProcessando progresso(this);
    progresso.pgMin(0);
    progresso.pgMax(int(alvos.size()) + 1);
    progresso.ShowForm();
    progresso.SetValor(1);
    QCoreApplication::processEvents();
    const CompanySchema::Progresso antes = CompanySchema::defineProgresso([](long long, long long) { QCoreApplication::processEvents(); });
    int passo = 1;
    ActualizaTodas::Observador obs;
    obs.antes = [&](const QString &linha) {
        setInfo(linha);
        return progresso.passo(++passo);
    };
    obs.semLigacao = [](const ActualizaTodas::Alvo &, const Error &e) { Msg::erro(e); };
    obs.maisRecente = [](const ActualizaTodas::Alvo &a) {
        Msg::critical(QStringLiteral("Não pode Actualizar a Empresa %1 porque têm o aplicativo desactualizado!\rSaia por favor e actualize o "
                                     "programa!")
                          .arg(a.codigo));
    };
    m_resumo = ActualizaTodas::Executa(cfg, alvos, obs);
    CompanySchema::defineProgresso(antes);
    cfg.close();
    progresso.UnloadForm();
    ActualizouEmpresas = m_resumo.actualizouEmpresas();
    // What each database came to, never a success after a stop.
    if (m_resumo.completo()) Msg::information(m_resumo.texto());
    else Msg::exclamation(m_resumo.texto());
    LoadEmpresas();
}

void frmSelEmpresas::cancelar()
{
    close();
    Windows::abre(QStringLiteral("frmLogin"));
}

bool frmSelEmpresas::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == lvwEmpresas && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Escape) return true;
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            QCoreApplication::processEvents();
            (void)Seleccionar();
            return true;
        }
    }
    return QMainWindow::eventFilter(obj, e);
}

void frmSelEmpresas::closeEvent(QCloseEvent *e)
{
    if (EmSeleccao) return e->ignore();
    QMainWindow::closeEvent(e);
}

// The progress line goes with the window.
frmSelEmpresas::~frmSelEmpresas() { Sql.InfoSelEmpresas = nullptr; }

void frmSelEmpresas::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && lvwEmpresas->isEnabled()) lvwEmpresas->setFocus();
}
