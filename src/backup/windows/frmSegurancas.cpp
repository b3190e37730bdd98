/*
 * Shows the backup dialog with its schedule, history and make-a-backup-now tabs, and decides at
 * entry or exit whether a reminder is due. ShowFormSegurancas owns the run: it builds the window,
 * has carrega fill it from the configuration database and the user's settings, picks the tab,
 * shows the window and deletes it. gravar writes the schedule that carrega and VerificaAgendamento
 * read; procurar fills the grid that imprimir prints. The backup itself is handed to
 * frmTransferDatabase with the folder held in lblDir. carrega has to run first, since it creates
 * the list managers that gravar and procurar use.
 */
#include "backup/windows/frmSegurancas.h"

#include "backup/ImpressaoSegurancas.h"
#include "backup/windows/frmTransferDatabase.h"
#include "common/EDiv.h"
#include "common/ValidateTime.h"
#include "common/controls/Edatas.h"
#include "common/controls/SelOpta.h"
#include "common/lists/CListViewManager.h"
#include "core/Clock.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/UserSettings.h"
#include "db/Connection.h"
#include "db/Openers.h"
#include "print/cPrinter.h"
#include "reports/Relatorio.h"
#include "security/LogSegurancas.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTabWidget>
#include <QTreeView>

namespace {

// Becomes null by itself when the window is deleted, so existente() and the end of
// ShowFormSegurancas can test it without a dangling pointer.
QPointer<frmSegurancas> g_segurancas;

const QString SeccaoSegurancas = QStringLiteral("frmSegurancas/");
// Entries are key:text pairs ended by a semicolon. The keys 0 and 1 are the values stored as
// entradaSaida and passed as the moment to the due test, so they cannot be renumbered alone.
const QString MomentosSegurancas = QStringLiteral("0:Na Entrada da aplicação;1:Na Saída da aplicação;");

// The mounted file systems' roots, the drives of this machine.
QStringList drivesLocais()
{
    QStringList r;
    for (const QStorageInfo &s : QStorageInfo::mountedVolumes())
        if (s.isValid() && s.isReady() && !r.contains(s.rootPath())) r << s.rootPath();
    // The root folder is added when no mounted volume reports it, so the list has at least one
    // entry and carrega can fall back on item 0.
    if (!r.contains(QDir::rootPath())) r.prepend(QDir::rootPath());
    r.sort();
    return r;
}

} // namespace

const QString frmSegurancas::Conselho = QStringLiteral(
    "Deve fazer cópias de segurança regularmente para garantir o mínimo de perda de informação em caso de falha da base de "
    "dados de trabalho.");
// Serves both as the history filter and as the texts of the action column. The entry with an empty
// key makes procurar leave the condition out.
const QString frmSegurancas::ListaAccoes = QStringLiteral(":Todas;0:Aviso;1:Segurança;2:Reposição;");
// The key -1 has a blank text: a reminder's row is logged with -1, as it neither succeeded nor
// failed, and its cell stays empty.
const QString frmSegurancas::ListaSucesso = QStringLiteral("-1:;1:Bem Sucedido;0:Mal Sucedido;");
const QString frmSegurancas::Lembrete = QStringLiteral("Foi agendada uma cópia de segurança a efectuar pelo seu utilizador.");

// Builds the controls and wires their signals but reads no data; carrega does that afterwards. The
// pages are group boxes so that mudaSeparador can enable or disable a whole tab at once.
frmSegurancas::frmSegurancas(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Seguranças da Base de Dados"));
    SSTab1 = Dialogo::cria<QTabWidget>(this, QStringLiteral("SSTab1"), 120, 120, 7800, 5520);
    const QString captions[3] = {QStringLiteral("&1 Configuração"), QStringLiteral("&2 Registo"), QStringLiteral("&3 Efectuar Seguranças")};
    for (int i = 0; i < 3; ++i) {
        auto *pagina = new QWidget(SSTab1);
        SSTab1->addTab(pagina, captions[i]);
        fraPag[i] = Dialogo::cria<QGroupBox>(pagina, QStringLiteral("fraPag%1").arg(i), 60, 60, 7560, 4980);
        fraPag[i]->setFlat(true);
    }

    // Tab 0: the schedule.
    QGroupBox *p0 = fraPag[0];
    m_janela.rotulo(QStringLiteral("Propõe a criação de Cópias de Segurança quando"), 120, 120, 7200, 255, nullptr, p0);
    eselEntrada_Saida = Dialogo::cria<SelOpta>(p0, QStringLiteral("eselEntrada_Saida"), 120, 420, 3600, 315);
    m_janela.rotulo(QStringLiteral("Propõe a criação de Cópias de Segurança aos seguintes utilizadores"), 120, 840, 7200, 255, nullptr, p0);
    lvwUtilizadores = Dialogo::cria<ListView>(p0, QStringLiteral("lvwUtilizadores"), 120, 1140, 5220, 2100);
    lvwUtilizadores->setCheckBoxes(true);
    m_janela.rotulo(QStringLiteral("Agendamento :"), 5460, 1140, 1980, 255, nullptr, p0);
    optDia_Semana[0] = Dialogo::cria<QRadioButton>(p0, QStringLiteral("optDia_Semana0"), 5460, 1440, 1980, 285, QStringLiteral("Diário"));
    optDia_Semana[1] = Dialogo::cria<QRadioButton>(p0, QStringLiteral("optDia_Semana1"), 5460, 1740, 1980, 285, QStringLiteral("Semanal"));
    fraSemana = Dialogo::cria<QGroupBox>(p0, QStringLiteral("fraSemana"), 5460, 2040, 1980, 2400);
    const char *const nomes[7][2] = {{"chkSegunda", "Segunda"}, {"chkTerca", "Terça"},   {"chkQuarta", "Quarta"}, {"chkQuinta", "Quinta"},
                                     {"chkSexta", "Sexta"},     {"chkSabado", "Sábado"}, {"chkDomingo", "Domingo"}};
    // Holds the addresses of the seven members so that the loop can fill them, Monday first, in
    // the order dias() returns them. Each box sits 315 below the last: Sunday, with i = 6, lands
    // at 120 + 6 * 315 = 2010, inside the frame's 2400.
    QCheckBox **caixas[7] = {&chkSegunda, &chkTerca, &chkQuarta, &chkQuinta, &chkSexta, &chkSabado, &chkDomingo};
    for (int i = 0; i < 7; ++i)
        *caixas[i] = Dialogo::cria<QCheckBox>(fraSemana, QString::fromLatin1(nomes[i][0]), 120, 120 + i * 315, 1740, 285,
                                              QString::fromUtf8(nomes[i][1]));
    fraHoras = Dialogo::cria<QGroupBox>(p0, QStringLiteral("fraHoras"), 120, 3360, 5220, 615);
    txtHora = Dialogo::cria<QLineEdit>(fraHoras, QStringLiteral("txtHora"), 120, 180, 735, 315);
    txtHora->setToolTip(QStringLiteral("Caso não preencha a hora serão sempre propostas seguranças"));
    m_janela.rotulo(QStringLiteral("Hora a partir da qual a segurança será proposta"), 960, 210, 4200, 255, txtHora, fraHoras);
    cmdGravar = Dialogo::cria<QPushButton>(p0, QStringLiteral("cmdGravar"), 6105, 4440, 1335, 375, QStringLiteral("&Gravar"));

    // Tab 1: the history.
    QGroupBox *p1 = fraPag[1];
    edatDataInicial = Dialogo::cria<Edatas>(p1, QStringLiteral("edatDataInicial"), 1200, 120, 1500, 315);
    m_janela.rotulo(QStringLiteral("Data Inicial"), 120, 150, 1020, 255, edatDataInicial, p1);
    edatDataFinal = Dialogo::cria<Edatas>(p1, QStringLiteral("edatDataFinal"), 1200, 540, 1500, 315);
    m_janela.rotulo(QStringLiteral("Data Final"), 120, 570, 1020, 255, edatDataFinal, p1);
    eselAccao = Dialogo::cria<SelOpta>(p1, QStringLiteral("eselAccao"), 3900, 120, 2000, 315);
    m_janela.rotulo(QStringLiteral("Ação"), 2880, 150, 960, 255, eselAccao, p1);
    eselUtil = Dialogo::cria<SelOpta>(p1, QStringLiteral("eselUtil"), 3900, 540, 2000, 315);
    m_janela.rotulo(QStringLiteral("Utilizador"), 2880, 570, 960, 255, eselUtil, p1);
    cmdProcurar = Dialogo::cria<QPushButton>(p1, QStringLiteral("cmdProcurar"), 6105, 60, 1335, 375, QStringLiteral("&Procurar"));
    cmdImprimir = Dialogo::cria<QPushButton>(p1, QStringLiteral("cmdImprimir"), 6105, 480, 1335, 375, QStringLiteral("&Imprimir"));
    lvwLog = Dialogo::cria<ListView>(p1, QStringLiteral("lvwLog"), 120, 1020, 7320, 3840);

    // Tab 2: make a backup now.
    QGroupBox *p2 = fraPag[2];
    fraInfo = Dialogo::cria<QGroupBox>(p2, QStringLiteral("fraInfo"), 120, 60, 7320, 1260, QStringLiteral("Informações e Agendamento :"));
    lblMsg = Dialogo::cria<QLabel>(fraInfo, QStringLiteral("lblMsg"), 120, 300, 7080, 900);
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Drive1 = Dialogo::cria<QComboBox>(p2, QStringLiteral("Drive1"), 120, 1440, 3600, 315);
    Dir1 = Dialogo::cria<QTreeView>(p2, QStringLiteral("Dir1"), 120, 1860, 7320, 2040);
    m_pastas = new QFileSystemModel(this);
    // Folders only, without the . and .. entries: the tree chooses a destination, not a file.
    m_pastas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    Dir1->setModel(m_pastas);
    // Column 0 is the folder's name; the model's other columns describe files and would take up
    // width.
    for (int c = 1; c < m_pastas->columnCount(); ++c) Dir1->hideColumn(c);
    Dir1->header()->hide();
    lblDir = Dialogo::cria<QLabel>(p2, QStringLiteral("lblDir"), 120, 4020, 7320, 255);
    cmdRede = Dialogo::cria<QPushButton>(p2, QStringLiteral("cmdRede"), 4665, 4440, 1335, 375, QStringLiteral("&Rede"));
    cmdProcessar = Dialogo::cria<QPushButton>(p2, QStringLiteral("cmdProcessar"), 6105, 4440, 1335, 375, QStringLiteral("&Efectuar"));

    cmdFechar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdFechar"), 6585, 5760, 1335, 375, QStringLiteral("&Fechar"));

    m_janela.ordem({SSTab1, eselEntrada_Saida, lvwUtilizadores, optDia_Semana[0], optDia_Semana[1], chkSegunda, chkTerca, chkQuarta,
                    chkQuinta, chkSexta, chkSabado, chkDomingo, txtHora, cmdGravar, edatDataInicial,
                    edatDataFinal, eselAccao, eselUtil, cmdProcurar, cmdImprimir, lvwLog, Drive1, Dir1, cmdRede,
                    cmdProcessar, cmdFechar});
    m_janela.defineCancelar(cmdFechar);

    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int i) {
        mudaSeparador(m_separador, i);
        m_separador = i;
    });
    // Both buttons are wired, but the slot looks at the weekly one, so the day boxes end up right
    // whichever of the two signals comes last.
    for (int i = 0; i < 2; ++i) connect(optDia_Semana[i], &QRadioButton::toggled, this, [this] { fraSemana->setVisible(optDia_Semana[1]->isChecked()); });
    connect(eselEntrada_Saida, &SelOpta::SelClick, this, [this] { m_momentoEscolhido = true; });
    connect(txtHora, &QLineEdit::textChanged, this, [this] { ValidateTime::FiltraHora(txtHora); });
    // The hour is handled in two steps: textChanged filters it while it is typed, and eventFilter
    // validates the whole value when the field loses the focus.
    txtHora->installEventFilter(this);
    connect(cmdGravar, &QPushButton::clicked, this, [this] { gravar(); });
    // textActivated fires for the user's choice and not for setCurrentIndex, so defineDrive can
    // move the combo without calling itself again.
    connect(Drive1, &QComboBox::textActivated, this, [this](const QString &d) { defineDrive(d); });
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        if (i.isValid()) lblDir->setText(m_pastas->filePath(i));
    });
    connect(cmdProcurar, &QPushButton::clicked, this, [this] { procurar(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmdRede, &QPushButton::clicked, this, [this] { rede(); });
    connect(cmdProcessar, &QPushButton::clicked, this, [this] { efectuar(); });
    // Hiding a modal dialog ends exec() without a close event, so on this way out the settings are
    // saved by ShowFormSegurancas and not by closeEvent.
    connect(cmdFechar, &QPushButton::clicked, this, &QDialog::hide);
    Dialogo::fixaTamanho(this, 8040, 6255);
}

frmSegurancas::~frmSegurancas() = default;

frmSegurancas *frmSegurancas::existente() { return g_segurancas; }

// Monday is index 0 and Sunday index 6. carrega and gravar both match this order to Horario::dias
// by index, so changing it would shift the stored days.
std::array<QCheckBox *, 7> frmSegurancas::dias() const { return {chkSegunda, chkTerca, chkQuarta, chkQuinta, chkSexta, chkSabado, chkDomingo}; }

// Fills the window in a fixed order: defaults, logins, stored schedule, history, then the
// remembered folder. With `lembrete` the history grid is prepared but not queried.
void frmSegurancas::carrega(bool lembrete)
{
    if (JanelaBase::emRegisto()) return;
    SSTab1->setCurrentIndex(0);
    // Tab 0 is already current after construction, so setCurrentIndex emits nothing; this call is
    // what disables the other two pages at the start.
    mudaSeparador(-1, 0);
    Dialogo::centraNoEcra(this);
    lblMsg->setText(Conselho);
    (void)eselEntrada_Saida->setLista(MomentosSegurancas);
    // With no row: entry, daily, no hour.
    optDia_Semana[0]->setChecked(true);
    fraSemana->hide();
    m_utilizadores = std::make_unique<CListViewManager>();
    m_utilizadores->setListView(lvwUtilizadores);
    m_utilizadores->setParentForm(this);
    m_utilizadores->AppendColumns(QStringLiteral("Login"), 4860, 0, ColumnFormat::PlainText, 0, QString(), QStringLiteral("Login"));
    for (const QString &d : drivesLocais()) Drive1->addItem(d);

    DbConnection cfg;
    if (!MainMod::AbreConnexaoConfig(cfg)) {
        MainMod::MostraErroConexao();
        return;
    }
    m_utilizadores->Load(cfg, QStringLiteral("Select LoginName as Login from UserManagement Order By Login"), false);
    QString guardados;
    // Three outcomes: an error, which is shown while the defaults stay; no stored row, which keeps
    // the defaults silently; or a row, which is copied to the controls.
    const Result<std::optional<Agendamento::Horario>> h = Agendamento::le(cfg);
    if (!h) Msg::erro(h.error(), Msg::Forma::NumeroTraco);
    else if (*h) {
        const Agendamento::Horario &r = **h;
        if (r.entradaSaida == 0 || r.entradaSaida == 1) eselEntrada_Saida->setChave(QString::number(r.entradaSaida));
        else {
            // The selector has no entry for -1, so entry is displayed while the real value waits
            // in m_momentoGuardado. If the user changes just the hour and saves, gravar writes -1
            // back, not 0.
            eselEntrada_Saida->setChave(QStringLiteral("0"));
            if (r.entradaSaida == -1) m_momentoGuardado = -1;
        }
        guardados = r.utilizadores;
        // Read as the due test reads it: anything but weekly is daily.
        optDia_Semana[r.diaSemana == 1 ? 1 : 0]->setChecked(true);
        fraSemana->setVisible(r.diaSemana == 1);
        // The stored form and the local form differ; gravar does the reverse with HoraLocalToHHMM.
        txtHora->setText(ValidateTime::HHMMToHoraLocal(r.hora));
        for (int i = 0; i < 7; ++i) dias()[size_t(i)]->setChecked(r.dias[size_t(i)] != 0);
    }
    cfg.close();
    QString utilizadores = QStringLiteral(":Todos;");
    for (int r = 0; r < lvwUtilizadores->rowCount(); ++r) {
        const QString l = lvwUtilizadores->rows()->text(r, 0);
        // Ticks go to logins that still exist. A stored login without a row here is dropped at the
        // next gravar, which collects its names from the rows.
        lvwUtilizadores->rows()->setChecked(r, Agendamento::contem(guardados, l));
        utilizadores += l + u':' + l + u';';
    }
    // Reset once the stored row has been displayed, so that only a choice made from here on counts
    // as the user's.
    m_momentoEscolhido = false;

    (void)eselUtil->setLista(utilizadores);
    (void)eselAccao->setLista(ListaAccoes);
    m_log = std::make_unique<CListViewManager>();
    // The seven columns appended below are the ones imprimir copies by index, and their last
    // arguments are the column names procurar selects. A column added or moved has to change in
    // all three places.
    m_log->setListView(lvwLog);
    m_log->setParentForm(this);
    m_log->AppendColumns(QStringLiteral("Data"), 1500, 0, ColumnFormat::Date, 0, QString(), QStringLiteral("Data"));
    m_log->AppendColumns(QStringLiteral("Hora"), 1500, 0, ColumnFormat::Text, 0, QString(), QStringLiteral("Hora"));
    m_log->AppendColumns(QStringLiteral("Acção"), 2000, 0, ColumnFormat::OptionList, 0, ListaAccoes, QStringLiteral("Accao"));
    m_log->AppendColumns(QStringLiteral("Utilizador"), 2500, 0, ColumnFormat::Text, 0, QString(), QStringLiteral("Utilizador"));
    m_log->AppendColumns(QStringLiteral("Posto"), 3500, 0, ColumnFormat::Text, 0, QString(), QStringLiteral("Posto"));
    m_log->AppendColumns(QStringLiteral("Pasta Destino"), 3500, 0, ColumnFormat::Text, 0, QString(), QStringLiteral("Destino"));
    m_log->AppendColumns(QStringLiteral("Sucesso"), 1500, 0, ColumnFormat::OptionList, 0, ListaSucesso, QStringLiteral("Sucesso"));
    const QDate hoje = Clock::today();
    // The range opens on the last 30 days: on 31 March it starts at 1 March.
    edatDataInicial->setData(hoje.addDays(-30));
    edatDataFinal->setData(hoje);
    // The history is the administrators' to read: the reminder, whose tab is not available, does not read it.
    if (!lembrete) procurar();

    UserSettings s;
    const QString drive = s.value(SeccaoSegurancas + QStringLiteral("Drive1")).toString();
    const QString dir = s.value(SeccaoSegurancas + QStringLiteral("Dir1")).toString();
    const QString destino = s.value(SeccaoSegurancas + QStringLiteral("lblDir")).toString();
    // A remembered drive is taken only if it is still listed, since a removable or network one may
    // be gone.
    defineDrive(!drive.isEmpty() && Drive1->findText(drive) >= 0 ? drive : Drive1->itemText(0));
    if (!dir.isEmpty() && QFileInfo(dir).isDir()) definePasta(dir);
    // Comes last because defineDrive and definePasta both write lblDir. The label is kept apart
    // from the tree, as it can name a folder picked through rede() that the tree does not hold,
    // and it is the label that efectuar uses.
    if (!destino.isEmpty()) lblDir->setText(destino);
}

void frmSegurancas::mudaSeparador(int anterior, int novo)
{
    for (int i = 0; i < 3; ++i) fraPag[i]->setEnabled(i == novo);
    (void)anterior;
    QWidget *primeiro = novo == 0 ? static_cast<QWidget *>(eselEntrada_Saida)
                        : novo == 1 ? static_cast<QWidget *>(edatDataInicial)
                                    : static_cast<QWidget *>(cmdProcessar);
    // Focus moves only in a visible window; during carrega nothing is shown yet.
    if (primeiro && isVisible()) primeiro->setFocus();
}

void frmSegurancas::defineDrive(const QString &drive)
{
    const int i = Drive1->findText(drive);
    if (i >= 0) Drive1->setCurrentIndex(i);
    if (!QFileInfo(drive).isDir()) {
        // A drive that cannot be read: back to the working folder.
        Msg::critical(QStringLiteral("68\rDispositivo não disponível"));
        definePasta(QDir::currentPath());
        return;
    }
    // setRootPath returns the drive's index in the model, which then becomes the top of the tree,
    // so other drives cannot be browsed until the combo changes.
    Dir1->setRootIndex(m_pastas->setRootPath(drive));
    definePasta(drive);
}

// Selects the folder in the tree when the model knows it and records it as the destination in
// every case.
void frmSegurancas::definePasta(const QString &pasta)
{
    const QModelIndex i = m_pastas->index(pasta);
    if (i.isValid() && Dir1->currentIndex() != i) {
        Dir1->setCurrentIndex(i);
        Dir1->scrollTo(i);
    }
    // Written after the selection, whose signal also sets the label, so the text ends up exactly
    // as it was passed in.
    lblDir->setText(pasta);
}

void frmSegurancas::rede()
{
    const QString p = EDiv.BrowseForFolder(this, QStringLiteral("Indique a Pasta:"));
    if (p.isEmpty()) return;
    definePasta(p);
}

// The transfer window wants a database name, not a code: code 001 is passed on as Marvolen001. The
// code is trimmed first, so one made of blanks is refused as no company.
void frmSegurancas::efectuar()
{
    if (codEmpresa.trimmed().isEmpty()) {
        Msg::exclamation(QStringLiteral("Não existe empresa seleccionada!"));
        return;
    }
    frmTransferDatabase::TransferePorFora(QStringLiteral("Marvolen") + codEmpresa.trimmed(), lblDir->text());
}

void frmSegurancas::gravar()
{
    if (m_utilizadores->GetCheckedCount() == 0) {
        Msg::information(QStringLiteral("Não indicou utilizadores.\rSe continuar desta forma, não serão propostas seguranças!"));
        // The answer is the button's position counted from 1, so 2 is "Sim"; any other result
        // leaves the schedule unsaved.
        if (Msg::alert(QStringLiteral("Pretende continuar?"), {QStringLiteral("Não"), QStringLiteral("Sim")}) != 2) {
            lvwUtilizadores->setFocus();
            return;
        }
    }
    Agendamento::Horario h;
    // Each ticked login is followed by a semicolon, as in "ana;rui;", the list that
    // Agendamento::contem searches when the window is loaded.
    for (int r = 0; r < lvwUtilizadores->rowCount(); ++r)
        if (lvwUtilizadores->rows()->isChecked(r)) h.utilizadores += lvwUtilizadores->rows()->text(r, 0) + u';';
    // The stored -1 survives as long as the user has not touched the selector; otherwise the
    // selector's key, 0 or 1, is written.
    h.entradaSaida = m_momentoGuardado && !m_momentoEscolhido ? *m_momentoGuardado : eselEntrada_Saida->Chave().toInt();
    h.diaSemana = optDia_Semana[1]->isChecked() ? 1 : 0;
    h.hora = ValidateTime::HoraLocalToHHMM(txtHora->text());
    for (int i = 0; i < 7; ++i) h.dias[size_t(i)] = dias()[size_t(i)]->isChecked() ? 1 : 0;
    DbConnection cfg;
    if (!MainMod::AbreConnexaoConfig(cfg)) {
        MainMod::MostraErroConexao();
        return;
    }
    if (Status s = Agendamento::grava(cfg, h); !s) {
        Msg::erro(s.error(), Msg::Forma::NumeroTraco);
        return;
    }
    cfg.close();
    // Brought into line with the row just written, so that a second save in the same window
    // follows the same rule. A failed save returns earlier and leaves this state as it was.
    m_momentoGuardado.reset();
    if (h.entradaSaida == -1) m_momentoGuardado = -1;
    m_momentoEscolhido = false;
    Msg::information(QStringLiteral("Configurações Gravadas!"));
}

// Returns 1 when due and 0 otherwise. The connection is closed before the error box, so it does
// not stay open while the user reads; whether a row exists at all is left to Agendamento::devido.
int frmSegurancas::VerificaAgendamento(int momento)
{
    DbConnection cfg;
    if (!MainMod::AbreConnexaoConfig(cfg)) {
        MainMod::MostraErroConexao();
        return 0;
    }
    const Result<std::optional<Agendamento::Horario>> h = Agendamento::le(cfg);
    cfg.close();
    if (!h) {
        Msg::erro(h.error());
        return 0;
    }
    return Agendamento::devido(*h, MainMod::Utilizador, momento, Clock::now()) ? 1 : 0;
}

// Reached from closeEvent and again from ShowFormSegurancas; m_guardou lets the first call write
// and turns the second into nothing.
void frmSegurancas::guardaDefinicoes()
{
    if (m_guardou) return;
    m_guardou = true;
    UserSettings s;
    s.setValue(SeccaoSegurancas + QStringLiteral("Drive1"), Drive1->currentText());
    s.setValue(SeccaoSegurancas + QStringLiteral("Dir1"), m_pastas->filePath(Dir1->currentIndex()));
    s.setValue(SeccaoSegurancas + QStringLiteral("lblDir"), lblDir->text());
}

bool frmSegurancas::eventFilter(QObject *o, QEvent *e)
{
    // The event is looked at, not consumed: the base class still gets it, so the field loses focus
    // normally.
    if (o == txtHora && e->type() == QEvent::FocusOut) ValidateTime::ValidaHora(txtHora);
    return QDialog::eventFilter(o, e);
}

void frmSegurancas::closeEvent(QCloseEvent *e)
{
    guardaDefinicoes();
    QDialog::closeEvent(e);
}

void frmSegurancas::ShowFormSegurancas(int paramChamada, const QString &codEmpresa, int entradaSaida)
{
    if (MainMod::RegistaAcessos) return;
    // One window at a time: a leftover one is removed before the new one takes its place in the
    // pointer.
    delete g_segurancas.data();
    auto *f = new frmSegurancas;
    g_segurancas = f;
    f->carrega(paramChamada == 3);
    f->codEmpresa = codEmpresa;
    bool mostrar = true;
    if (paramChamada == 3) {
        // Only the make-a-backup-now tab is usable in the reminder.
        f->SSTab1->setTabEnabled(0, false);
        f->SSTab1->setTabEnabled(1, false);
        // When no backup is due the window is never shown, and the code falls through to the
        // clean-up below.
        mostrar = f->VerificaAgendamento(entradaSaida) == 1;
        if (mostrar) {
            f->SSTab1->setCurrentIndex(2);
            f->lblMsg->setText(Lembrete + u'\n' + Conselho); // a label breaks at a line feed
            (void)MainMod::RegistaLogSegurancas(Clock::now(), MainMod::Utilizador, SegurancaLog::Aviso,
                                                QStringLiteral("Aviso p/ empresa ") + codEmpresa, -1);
        }
    } else if (paramChamada - 1 >= 0 && paramChamada - 1 < f->SSTab1->count()) {
        // Tabs are numbered from 1 for callers: 2 opens index 1, the history. A number outside the
        // range, such as 0 or 4, leaves the first tab open.
        f->SSTab1->setCurrentIndex(paramChamada - 1);
    }
    if (mostrar) {
        if (mostra) mostra(f);
        else f->exec();
    }
    // Tested again through the pointer, because whoever worked the window may already have deleted
    // it.
    if (g_segurancas) {
        g_segurancas->guardaDefinicoes();
        delete g_segurancas.data();
    }
}

// Builds the query from the filters that are filled in and loads the grid. The fixed NumRegisto
// condition lets each further one start with AND.
void frmSegurancas::procurar()
{
    // carrega returns before creating the manager when it cannot open the configuration, and the
    // button is still there.
    if (!m_log) return;
    DbConnection cfg;
    if (!MainMod::AbreConnexaoConfig(cfg)) {
        MainMod::MostraErroConexao();
        return;
    }
    QString sql = QStringLiteral("SELECT DataSys AS Data, to_char(DataSys, 'HH24:MI') AS Hora, Accao, Utilizador, Posto, Destino, Sucesso, "
                                 "NumRegisto FROM LogSegurancas WHERE NumRegisto > 0");
    // Values are bound in the order of the question marks, so each condition must be added
    // together with its value.
    QVariantList v;
    if (const std::optional<QDate> inicio = edatDataInicial->data()) {
        sql += QStringLiteral(" AND DataSys >= ?");
        v << QDateTime(*inicio, QTime(0, 0));
    }
    if (const std::optional<QDate> fim = edatDataFinal->data()) {
        sql += QStringLiteral(" AND DataSys <= ?");
        // The end day is included up to its last second: with the same day in both fields, a row
        // logged at 14:30 is found.
        v << QDateTime(*fim, QTime(23, 59, 59));
    }
    if (const QString a = eselAccao->Chave(); !a.isEmpty()) {
        sql += QStringLiteral(" AND Accao = ?");
        v << a.toInt();
    }
    if (const QString u = eselUtil->Chave().trimmed(); !u.isEmpty()) {
        // Every login that holds the chosen one, as the history always listed.
        sql += QStringLiteral(" AND Utilizador::text LIKE ?");
        v << QString(u'%' + u + u'%');
    }
    sql += QStringLiteral(" ORDER BY DataSys DESC");
    m_log->Load(cfg, sql, true, v);
    cfg.close();
    lvwLog->setFocus();
}

void frmSegurancas::imprimir()
{
    // An empty grid is refused here, which is why the report's own text for no records is cleared
    // further down.
    if (lvwLog->rowCount() == 0) {
        Msg::information(QStringLiteral("Não existem registos a imprimir na grelha!"));
        lvwLog->setFocus();
        return;
    }
    // The list and the filter as they stand when the printout begins, the list in its current order.
    using Linha = ImpressaoSegurancas::Linha;
    QList<Linha> linhas;
    for (int r = 0; r < lvwLog->rowCount(); ++r) {
        Linha l;
        // Takes the displayed texts, so option columns print as words, not codes.
        for (int c = 0; c < 7; ++c) l.texto[c] = lvwLog->rows()->text(r, c);
        linhas << l;
    }
    const ImpressaoSegurancas::Filtro filtro{edatDataInicial->Conteudo().trimmed(), edatDataFinal->Conteudo().trimmed(),
                                             eselAccao->Texto(), eselUtil->Chave().trimmed()};
    Relatorio::Descricao d{.titulo = windowTitle(), .janela = *this};
    // The rows are already in memory: the report needs no database, and its query function ignores
    // the connection and returns the copied list.
    d.base = Relatorio::Base::Nenhuma;
    d.perguntaDestino = [this] {
        const int escolha = Msg::alert(QStringLiteral("Para onde pretende Tirar a Listagem?"), {QStringLiteral("Ecrã"), QStringLiteral("Impressora")});
        // 1 is the screen and 2 the printer; anything else is a cancelled question, after which
        // the user is put back on the list.
        if (escolha != 1 && escolha != 2) lvwLog->setFocus();
        return escolha;
    };
    d.semRegistos.clear();
    d.audita = false;
    Relatorio::corre<QList<Linha>>(
        d, [&](DbConnection &) -> Result<QList<Linha>> { return linhas; },
        [&](cPrinter &prt, const QList<Linha> &ls) { return ImpressaoSegurancas::desenha(prt, filtro, ls); });
    lvwLog->setFocus();
}
