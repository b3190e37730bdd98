/*
 * Moves a company's database: to another server, to or from a zip archive on disk, or as an
 * archive fetched by FTP. Transferir runs the operation of the chosen option, and opcao shows the
 * controls that option needs. One window exists at a time; it opens through ShowTransfere or is
 * worked without being shown by TransferePorFora. The database work is done by Arquivo's
 * functions, which receive the window itself, while Ocupada keeps it disabled. The application's
 * server and login are remembered at construction, because the copy between servers replaces them
 * for a while.
 */
#include "backup/windows/frmTransferDatabase.h"

#include "backup/Zip.h"
#include "comms/frmSendMail.h"
#include "company/frmCriaEmpresa.h"
#include "company/frmSelEmpresas.h"
#include "common/ActivaControlos.h"
#include "common/EDiv.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/Passwords.h"
#include "core/UserSettings.h"
#include "db/Connection.h"
#include "db/Administracao.h"
#include "db/Assinatura.h"
#include "db/Openers.h"
#include "db/VekDBase.h"
#include "security/data/CifraRegisto.h"
#include "security/LogSegurancas.h"
#include "security/frmPassword.h"
#include "ui/ArvorePastas.h"
#include "ui/CursorEspera.h"
#include "ui/Dialogo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTreeView>

namespace {

// The window deletes itself on closing, which clears this pointer; the next instancia() call then
// builds a new one.
QPointer<frmTransferDatabase> g_janela;

const QString ChaveExportData = QStringLiteral("Config/ExportData");

// Removes one trailing separator, so that a file name can be joined with a single slash. "C:/bk/"
// becomes "C:/bk" and "D:/" becomes "D:", while a lone "/" is kept because it is the root.
QString semBarraFinal(QString p)
{
    if (p.size() > 1 && (p.endsWith(u'/') || p.endsWith(u'\\'))) p.chop(1);
    return p;
}

// The security log's row; a connection that does not open is shown by the writer.
void regista(int accao, const QString &destino, int sucesso)
{
    (void)MainMod::RegistaLogSegurancas(QDateTime::currentDateTime(), MainMod::Utilizador, accao, destino, sucesso);
}

// The company whose right the server checks: the one the window's check asked about.
QString empresaDoDireito(const QString &origem) { return MainMod::CodEmpresa.isEmpty() ? Arquivo::codigo(origem) : MainMod::CodEmpresa; }

// Recognises the failure by the start of its text, so the wording of those errors is part of the
// logic: changing it would alter which failures reach the security log.
bool falhaDeLigacao(const Error &e) { return e.text.startsWith(u"Erro ao tentar Abrir"); }

// `texto`, then the error's number and description, one to a line (error icon).
void mostraFalha(const QString &texto, const Error &e) { Msg::erro(e, Msg::Forma::NumeroLinha, {.antes = texto}); }

void avisaMesmoServidor()
{
    Msg::exclamation(QStringLiteral("Esta opção só serve para copiar entre servidores diferentes!\rPara copiar entre o mesmo servidor use a "
                                    "opção de exportar/importar para localização em disco!"));
}

} // namespace

frmTransferDatabase::frmTransferDatabase(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Transferir Base de Dados"));
    setAttribute(Qt::WA_DeleteOnClose);
    Frame1 = Dialogo::cria<QGroupBox>(this, QStringLiteral("Frame1"), 120, 60, 7560, 615, QStringLiteral("Empresa"));
    lblEmpresa = Dialogo::cria<QLabel>(Frame1, QStringLiteral("lblEmpresa"), 120, 270, 7320, 255);
    // The four transfers in a frame of their own: Qt makes one exclusive choice of the options under
    // one parent, the target server's two included, and would let the chosen transfer be unchecked.
    fraOpt = Dialogo::cria<QFrame>(this, QStringLiteral("fraOpt"), 120, 780, 7560, 2160);
    fraOpt->setFrameShape(QFrame::NoFrame);
    optSQL = Dialogo::cria<QRadioButton>(fraOpt, QStringLiteral("optSQL"), 0, 0, 7000, 285, QStringLiteral("Exportar para outro servidor SQL"));
    optExport = Dialogo::cria<QRadioButton>(fraOpt, QStringLiteral("optExport"), 0, 300, 7000, 285,
                                            QStringLiteral("Exportar para uma localização em disco"));
    chkMail = Dialogo::cria<QCheckBox>(fraOpt, QStringLiteral("chkMail"), 300, 600, 6900, 285,
                                       QStringLiteral("Enviar por Email o ficheiro Exportado"));
    Label2 = Dialogo::cria<QLabel>(fraOpt, QStringLiteral("Label2"), 600, 930, 660, 255, QStringLiteral("email :"));
    txtSMTPTo = Dialogo::cria<QLineEdit>(fraOpt, QStringLiteral("txtSMTPTo"), 1260, 900, 5700, 315);
    cmdBr = Dialogo::cria<QPushButton>(fraOpt, QStringLiteral("cmdBr"), 7020, 900, 420, 315, QStringLiteral("..."));
    chkFTP = Dialogo::cria<QCheckBox>(fraOpt, QStringLiteral("chkFTP"), 300, 1260, 6900, 285,
                                      QStringLiteral("Enviar por FTP o ficheiro Exportado"));
    optImport = Dialogo::cria<QRadioButton>(fraOpt, QStringLiteral("optImport"), 0, 1560, 7000, 285,
                                            QStringLiteral("Importar de uma Localização em disco"));
    optImportFTP = Dialogo::cria<QRadioButton>(fraOpt, QStringLiteral("optImportFTP"), 0, 1860, 7000, 285,
                                               QStringLiteral("Transferir de servidor FTP para disco Local"));
    fraChecks = Dialogo::cria<QGroupBox>(this, QStringLiteral("fraChecks"), 120, 2960, 7560, 360);
    fraChecks->setFlat(true);
    fraChecks->setStyleSheet(QStringLiteral("QGroupBox { border: 0; }"));
    // Hidden and checked: the user cannot change it, but ImportaEmpresa still reads its value.
    chkEmpresa = Dialogo::cria<QCheckBox>(fraChecks, QStringLiteral("chkEmpresa"), 300, 30, 3000, 285, QStringLiteral("Importar Empresa"));
    chkEmpresa->setChecked(true);
    chkEmpresa->hide();
    chkMapas = Dialogo::cria<QCheckBox>(fraChecks, QStringLiteral("chkMapas"), 300, 30, 6900, 285,
                                        QStringLiteral("Sobrepor os  Documentos existentes"));
    chkMapas->setChecked(true);

    // Occupies the same rectangle as fraLoc below; opcao shows one of the two at a time.
    fraSQL = Dialogo::cria<QGroupBox>(this, QStringLiteral("fraSQL"), 120, 3360, 7560, 2820, QStringLiteral("Servidor Destino"));
    txtServer = Dialogo::cria<QLineEdit>(fraSQL, QStringLiteral("txtServer"), 1800, 360, 5520, 315);
    m_janela.rotulo(QStringLiteral("&SQL Server :"), 120, 390, 1620, 255, txtServer, fraSQL);
    txtLogin = Dialogo::cria<QLineEdit>(fraSQL, QStringLiteral("txtLogin"), 1800, 780, 5520, 315);
    m_janela.rotulo(QStringLiteral("&Login :"), 120, 810, 1620, 255, txtLogin, fraSQL);
    txtPassword = Dialogo::cria<QLineEdit>(fraSQL, QStringLiteral("txtPassword"), 1800, 1200, 5520, 315);
    txtPassword->setEchoMode(QLineEdit::Password);
    m_janela.rotulo(QStringLiteral("&Password :"), 120, 1230, 1620, 255, txtPassword, fraSQL);
    optMesmoCodigo = Dialogo::cria<QRadioButton>(fraSQL, QStringLiteral("optMesmoCodigo"), 1800, 1740, 5400, 285,
                                                 QStringLiteral("Usar o mesmo código"));
    optNovaEmpresa = Dialogo::cria<QRadioButton>(fraSQL, QStringLiteral("optNovaEmpresa"), 1800, 2100, 5400, 285,
                                                 QStringLiteral("Criar nova empresa"));
    optMesmoCodigo->setChecked(true);

    fraLoc = Dialogo::cria<QGroupBox>(this, QStringLiteral("fraLoc"), 120, 3360, 7560, 2820, QStringLiteral("Destino"));
    Dir1 = Dialogo::cria<QTreeView>(fraLoc, QStringLiteral("Dir1"), 120, 300, 3600, 1980);
    m_pastas = ArvorePastas::prepara(Dir1);
    File1 = Dialogo::cria<QListWidget>(fraLoc, QStringLiteral("File1"), 3840, 300, 3600, 1980);
    cmdRede = Dialogo::cria<QPushButton>(fraLoc, QStringLiteral("cmdRede"), 120, 2370, 1095, 330, QStringLiteral("&Rede"));
    lblDir = Dialogo::cria<QLabel>(fraLoc, QStringLiteral("lblDir"), 1320, 2400, 6120, 255);
    fraLoc->hide();

    cmdTrasferir = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdTrasferir"), 4800, 6300, 1335, 375, QStringLiteral("Exportar"));
    cmdFechar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdFechar"), 6345, 6300, 1335, 375, QStringLiteral("&Fechar"));
    lblInfo = Dialogo::cria<QLabel>(this, QStringLiteral("lblInfo"), 120, 6780, 6240, 255);
    lblRegisto = Dialogo::cria<QLabel>(this, QStringLiteral("lblRegisto"), 6480, 6780, 1200, 255);
    lblRegisto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_janela.ordem({optSQL, optExport, chkMail, txtSMTPTo, cmdBr, chkFTP, optImport, optImportFTP, chkMapas, txtServer, txtLogin,
                    txtPassword, optMesmoCodigo, optNovaEmpresa, Dir1, File1, cmdRede, cmdTrasferir, cmdFechar});
    m_janela.defineCancelar(cmdFechar);
    // toggled fires for the option that goes off as well as for the one that goes on; acting on
    // the latter alone runs opcao once per change.
    for (QRadioButton *o : {optSQL, optExport, optImport, optImportFTP}) connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) opcao();
        });
    // clicked answers the user and not setChecked, so code that changes the box has to call
    // regraEmail itself, as TransferePorFora does.
    connect(chkMail, &QCheckBox::clicked, this, [this] { regraEmail(); });
    connect(cmdBr, &QPushButton::clicked, this, [this] { contactos(); });
    txtSMTPTo->installEventFilter(this);
    connect(cmdRede, &QPushButton::clicked, this, [this] { rede(); });
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        if (i.isValid()) definePasta(m_pastas->filePath(i));
    });
    m_janela.liga(cmdTrasferir, [this] { Transferir(); });
    connect(cmdFechar, &QPushButton::clicked, this, &QDialog::close);
    Dialogo::fixaTamanho(this, 7800, 7140);
    // Stops with the controls built and wired but before any setting or connection value is read.
    if (JanelaBase::emRegisto()) return;
    Dialogo::centraNoEcra(this);
    // The values closeEvent and TransfereParaServidor put back. They have to be taken here, before
    // a transfer can point MainMod at another server.
    m_servidor = MainMod::Servidor;
    m_utilizador = MainMod::Utilizador;
    m_password = MainMod::Password;
    optSQL->setChecked(true);
    opcao();
    // The stored folder; one that is not there opens the process's current folder.
    const QString guardada = UserSettings().value(ChaveExportData).toString();
    lblDir->setText(guardada);
    const QString lista = !guardada.isEmpty() && QFileInfo(guardada).isDir() ? guardada : QDir::currentPath();
    definePasta(lista);
    if (lista != guardada && !guardada.isEmpty()) lblDir->setText(lista);
}

frmTransferDatabase::~frmTransferDatabase() = default;

// Creates the window on demand and otherwise returns the current one, with whatever its controls
// hold. Callers that depend on a state must set it, as TransferePorFora does.
frmTransferDatabase *frmTransferDatabase::instancia()
{
    if (!g_janela) g_janela = new frmTransferDatabase;
    return g_janela;
}

frmTransferDatabase *frmTransferDatabase::existente() { return g_janela; }

// Opens the window modally for one company. `baseDados` is what the transfers use as source; code
// and name are just the label, such as "001 - Loja".
void frmTransferDatabase::ShowTransfere(const QString &baseDados, const QString &codigo, const QString &nome)
{
    frmTransferDatabase *j = instancia();
    j->origem = baseDados;
    j->lblEmpresa->setText(codigo + QStringLiteral(" - ") + nome);
    j->exec();
}

// Runs an export to `pasta` by setting the controls and pressing the button, without displaying
// the window. The call returns when the export has ended, but reports no result to the caller.
void frmTransferDatabase::TransferePorFora(const QString &baseDados, const QString &pasta)
{
    frmTransferDatabase *j = instancia();
    j->origem = baseDados;
    j->lblEmpresa->setText(baseDados);
    j->optExport->setChecked(true);
    // Needed when the export option was already chosen: setChecked then emits nothing and the
    // controls would not be arranged.
    j->opcao();
    j->chkEmpresa->setChecked(true);
    j->chkMapas->setChecked(true);
    j->chkFTP->setChecked(false);
    j->chkMail->setChecked(false);
    j->regraEmail();
    // Written straight to the label, which is where ExportaEmpresa takes its folder from; the tree
    // keeps its own selection.
    j->lblDir->setText(pasta);
    j->cmdTrasferir->click();
}

// The folder selected in the tree, which can differ from lblDir. Import and FTP reception use this
// one, the export uses the label.
QString frmTransferDatabase::pastaLista() const { return m_pastas->filePath(Dir1->currentIndex()); }

// Selecting the folder fires currentChanged, whose slot calls this method again; that inner call
// finds the index already current and goes on to the label and the list. A folder the model does
// not know changes the label alone.
void frmTransferDatabase::definePasta(const QString &pasta)
{
    const QModelIndex i = m_pastas->index(pasta);
    if (i.isValid() && Dir1->currentIndex() != i) {
        Dir1->setCurrentIndex(i);
        Dir1->scrollTo(i);
    }
    lblDir->setText(pasta);
    actualizaFicheiros();
}

void frmTransferDatabase::actualizaFicheiros()
{
    // Read before clear(), which deletes the items. The same name is selected again if it is still
    // there; otherwise nothing is, and Transferir asks for a choice.
    const QString anterior = File1->currentItem() ? File1->currentItem()->text() : QString();
    File1->clear();
    const QDir d(pastaLista());
    // The pattern compares without regard to case.
    const QStringList nomes = d.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase).filter(QRegularExpression(QStringLiteral("^marvolen.*\\.zip$"),
                                                                                               QRegularExpression::CaseInsensitiveOption));
    File1->addItems(nomes);
    const QList<QListWidgetItem *> de = File1->findItems(anterior, Qt::MatchExactly);
    if (!de.isEmpty()) File1->setCurrentItem(de.first());
}

// Arranges the window for the chosen option. For another server it shows the login fields; the
// other three show the folder tree, titled as source for both import options and as target for the
// export.
void frmTransferDatabase::opcao()
{
    const bool sql = optSQL->isChecked(), exporta = optExport->isChecked(), importa = optImport->isChecked() || optImportFTP->isChecked();
    chkMail->setEnabled(exporta);
    chkFTP->setEnabled(exporta);
    if (sql || exporta) regraEmail();
    fraChecks->setVisible(sql || optImport->isChecked());
    fraLoc->setVisible(!sql);
    fraLoc->setTitle(importa ? QStringLiteral("Origem") : QStringLiteral("Destino"));
    fraSQL->setVisible(sql);
    cmdTrasferir->setText(sql ? QStringLiteral("Exportar") : exporta ? QStringLiteral("&Exportar ") : QStringLiteral("&Importar"));
    // The list is refreshed when the disk side comes into view, as archives may have appeared or
    // gone while it was hidden.
    if (!sql) actualizaFicheiros();
}

// The address fields need both the export option and the mail box, so either one changing has to
// lead here.
void frmTransferDatabase::regraEmail()
{
    const bool on = optExport->isChecked() && chkMail->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(Label2), static_cast<QWidget *>(txtSMTPTo), static_cast<QWidget *>(cmdBr)}) w->setEnabled(on);
}

// The picker's answer replaces the whole field, including what was typed before.
void frmTransferDatabase::contactos()
{
    txtSMTPTo->setText(EDiv.BrowseForOutLookContacts());
    txtSMTPTo->setFocus();
}

bool frmTransferDatabase::eventFilter(QObject *o, QEvent *e)
{
    // A backslash opens the contacts. Returning true swallows the key, so the character never
    // lands in the address.
    if (o == txtSMTPTo && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->text() == u"\\") {
        contactos();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void frmTransferDatabase::rede()
{
    const QString p = EDiv.BrowseForFolder(this, QStringLiteral("Indique o caminho :"));
    if (p.trimmed().isEmpty()) return;
    definePasta(p);
}

// Painted at once: a transfer runs on the window's own thread, and an ordinary update would wait
// until it had finished.
void frmTransferDatabase::MostraInfo(const QString &texto)
{
    lblInfo->setText(texto);
    lblInfo->repaint();
}

void frmTransferDatabase::registo(const QString &texto)
{
    lblRegisto->setText(texto);
    lblRegisto->repaint();
}

// Marks the window busy for as long as the object lives. As the destructor undoes it, every early
// return in a transfer gives the window back without code of its own.
frmTransferDatabase::Ocupada::Ocupada(frmTransferDatabase *j) : m_j(j) { m_j->ActivaControlos(false); }

frmTransferDatabase::Ocupada::~Ocupada()
{
    m_j->MostraInfo(QString());
    m_j->registo(QString());
    m_j->ActivaControlos(true);
}

// Calls must come in pairs: Qt stacks the override cursors, so each `false` adds a wait cursor
// that one `true` has to take off. It also sets the flag closeEvent looks at.
void frmTransferDatabase::ActivaControlos(bool activo)
{
    m_emCurso = !activo;
    if (activo) QGuiApplication::restoreOverrideCursor();
    else QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    for (QWidget *w : findChildren<QWidget *>()) w->setEnabled(activo);
    // Stays enabled during the work so that the progress text is not greyed out.
    lblInfo->setEnabled(true);
    repaint();
}

void frmTransferDatabase::closeEvent(QCloseEvent *e)
{
    // Never torn down under a running transfer.
    if (m_emCurso) {
        e->ignore();
        return;
    }
    // Remembers the label's folder for the next window, then hands the application its own server
    // and login back.
    UserSettings().setValue(ChaveExportData, lblDir->text());
    MainMod::Servidor = m_servidor;
    MainMod::Utilizador = m_utilizador;
    MainMod::Password = m_password;
    QDialog::closeEvent(e);
}

// Shows the warning, then asks. "Não" comes first, so 2 is yes and any other result refuses.
bool frmTransferDatabase::confirma(const QString &aviso)
{
    Msg::exclamation(aviso);
    return Msg::alert(QStringLiteral("Confirma?"), {QStringLiteral("Não"), QStringLiteral("Sim")}) == 2;
}

// Runs the chosen transfer. Copying to a server and importing both replace a whole company and are
// confirmed first; the two that produce or fetch an archive refresh the list afterwards.
void frmTransferDatabase::Transferir()
{
    if (optSQL->isChecked()) {
        if (!confirma(QStringLiteral("Ao Transferir uma empresa de um servidor para outro , a empresa no destino é totalmente apagada e "
                                     "substituida pela empresa copiada!")))
            return;
        TransfereParaServidor();
    } else if (optExport->isChecked()) {
        ExportaEmpresa();
        actualizaFicheiros();
    } else if (optImport->isChecked()) {
        // ImportaEmpresa uses the current item without testing it, so a missing choice has to be
        // stopped here.
        if (!File1->currentItem() || File1->currentItem()->text().trimmed().isEmpty()) {
            Msg::critical(QStringLiteral("Não Selecionou nenhuma empresa para Importar !"));
            return;
        }
        if (!confirma(QStringLiteral("Ao Importar uma empresa  , esta se existir  é totalmente apagada e substituida pela empresa Importada!")))
            return;
        ImportaEmpresa();
    } else if (optImportFTP->isChecked()) {
        RecebeFTP();
        actualizaFicheiros();
    }
}

// Checks the folder, the settings and the stored passwords before any work starts, then writes the
// archive and sends it by mail or FTP if asked.
void frmTransferDatabase::ExportaEmpresa()
{
    const QString pasta = semBarraFinal(lblDir->text());
    if (pasta.trimmed().isEmpty()) {
        Msg::critical(QStringLiteral("Tem que Definir uma Localização válida!"));
        return;
    }
    DbConnection cfg;
    if (!JanelaBase::ligaConfig(cfg)) return;
    // Worked out early so that a failure before the archive exists can still be logged with the
    // name it would have had.
    const QString arquivo = Arquivo::caminhoArquivo(pasta, origem);
    // Shows the error and logs the backup as failed. It returns nothing, which lets the checks
    // below end the method with `return falha(...)`.
    const auto falha = [&](const Error &e) {
        Msg::erro(e);
        regista(SegurancaLog::Copia, arquivo, 0);
    };
    Result<Arquivo::Entidade> ent = Arquivo::LeEntidade(cfg, empresaDoDireito(origem));
    cfg.close();
    if (!ent) return falha(ent.error());
    // A missing setting differs from an empty one: null stops the export here, while an empty
    // password passes and is sent as it is.
    if (chkFTP->isChecked() && (!ent->ftpUser || !ent->ftpPwd || !ent->ftpPath)) {
        Msg::critical(QStringLiteral("Não tem as definições do servidor FTP nas Configurações"));
        return falha(Error(ErrorBox::ArgumentoNaoOpcional, QStringLiteral("Utilização inválida de Null")));
    }
    // A stored secret that does not decipher is an error, never "no password".
    QString password;
    if (!ent->cifraZip.trimmed().isEmpty()) {
        QString chave;
        Result<QString> claro = MainMod::DesencriptaBlowfish(ent->cifraZip.trimmed(), chave);
        if (!claro) return falha(claro.error());
        password = *claro;
    }
    // No password and no signature means protection was never configured, and the user may go on
    // without it. If either is present the check below applies, so a password that was blanked
    // while its signature remained is not taken for an unprotected setup.
    if (password.trimmed().isEmpty() && ent->assinaturaZip.trimmed().isEmpty()) {
        Msg::exclamation(QStringLiteral("Para conformidade com o RGPD, deve utilizar uma password forte para cifragem do ficheiro de "
                                        "segurança. A sua configuração encontra-se após a seleção da empresa, em Utilitários > "
                                        "Complexidade de Passwords."));
        // Here "Sim" is the first button, so yes is 1, the reverse of confirma().
        if (Msg::alert(QStringLiteral("Confirma a execução da segurança?"), {QStringLiteral("Sim"), QStringLiteral("Não")}) != 1) return;
        password.clear();
    } else {
        // The signature is computed again over the deciphered password and must equal the stored
        // one. A password longer than 40 characters after trimming is refused in the same way.
        const Result<QString> assinatura = MainMod::AssinaTexto(password);
        if (!assinatura) return falha(assinatura.error());
        if (*assinatura != ent->assinaturaZip || password.trimmed().size() > 40) {
            Msg::critical(QStringLiteral("A password de protecção das seguranças está danificada!\nPor favor reconfigure-a e tente de novo a "
                                         "segurança!"));
            return;
        }
    }
    QString smtpPassword, ftpPassword;
    // Deciphered before the export, so that a damaged password is found before the long part and
    // not after it.
    if (chkMail->isChecked() && !ent->smtpPassword.isEmpty()) {
        Result<QString> p = MainMod::DesencriptaPassword(ent->smtpPassword);
        if (!p) return falha(p.error());
        smtpPassword = *p;
    }
    if (chkFTP->isChecked() && !ent->ftpPwd->isEmpty()) {
        Result<QString> p = MainMod::DesencriptaPassword(*ent->ftpPwd);
        if (!p) return falha(p.error());
        ftpPassword = *p;
    }
    // Starts after the questions and checks, and lasts until the method returns.
    const Ocupada ocupada(this);
    Result<QString> feito = Arquivo::Exporta({origem, pasta, password, empresaDoDireito(origem)}, *this);
    if (!feito) {
        // What the export stops at before it writes anything writes no log row.
        if (falhaDeLigacao(feito.error()) || feito.error().text == Arquivo::TextoDanificado) {
            Msg::critical(feito.error().text);
            return;
        }
        return falha(feito.error());
    }
    MostraInfo(QString());
    bool entregue = true;
    // Gives a bare drive its slash back: "D:/" was cut to "D:", which on Windows means the current
    // folder of that drive, not its root.
    const QString pastaEnvio = pasta.endsWith(u':') ? pasta + u'/' : pasta;
    if (chkMail->isChecked()) {
        const Status s = frmSendMail::SendMail(MainMod::ServidorSMTP, txtSMTPTo->text(), ent->emailOrigem, QStringLiteral("Empresa :") + lblEmpresa->text(),
                                               QString(), QString(), pastaEnvio, Arquivo::nomeArquivo(origem), ent->smtpLogin, smtpPassword);
        // Collects the outcomes without stopping: if the mail fails the FTP still runs, and a
        // later success does not turn the result back to true.
        entregue = entregue && s.ok();
    }
    if (chkFTP->isChecked()) {
        const Status s = Arquivo::EnviaFtp({MainMod::ServidorFTP, *ent->ftpUser, ftpPassword, *ent->ftpPath, Arquivo::nomeArquivo(origem), pastaEnvio});
        // An error that already ended in the FTP window is not shown a second time.
        if (!s && !Arquivo::terminouNaJanelaFtp(s.error())) Msg::erro(s.error());
        entregue = entregue && s.ok();
    }
    // A hand-off that failed was shown by its window: the archive stays, the log says so.
    if (!entregue) {
        regista(SegurancaLog::Copia, *feito, 0);
        return;
    }
    Msg::information(QStringLiteral("Transferência Terminada!"));
    // Success is logged only when the archive was written and every requested delivery went
    // through.
    regista(SegurancaLog::Copia, *feito, 1);
}

// Restores the selected archive. The password is asked for and tried on the file before the import
// starts, so a wrong one stops while the company is still untouched.
void frmTransferDatabase::ImportaEmpresa()
{
    // The separator is cut and added again: from "D:/" the path becomes "D:/Marvolen001.zip", with
    // one slash.
    const QString arquivo = semBarraFinal(pastaLista()) + u'/' + File1->currentItem()->text();
    QString password;
    if (Arquivo::ZipProtegido(arquivo)) {
        bool fechou = false;
        // pedePassword, when set, answers in place of the dialog. `fechou` tells a closed dialog,
        // which ends the import quietly, from an empty password, which is tried like any other.
        password = pedePassword ? pedePassword(QStringLiteral("Introduza a password de protecção do ficheiro de segurança."), fechou)
                                : frmPassword::PasswordComRetorno(QStringLiteral("Introduza a password de protecção do ficheiro de segurança."),
                                                                  fechou, this);
        if (fechou) return;
        if (!Arquivo::TestaZip(arquivo, password)) {
            Msg::critical(Zip::TextoRecusado);
            actualizaFicheiros();
            return;
        }
    }
    // The target is the company the window was opened for, not the one in the archive's name: with
    // Marvolen001 open, choosing Marvolen002.zip still passes Marvolen001 as destination.
    destino = origem;
    const Ocupada ocupada(this);
    const Status s = Arquivo::Importa({arquivo, password, destino, chkMapas->isChecked(), chkEmpresa->isChecked()}, *this);
    if (!s) {
        // These errors carry a complete message and are shown as plain text; the rest go through
        // the general error box.
        if (s.error().text == Zip::TextoRecusado || s.error().text == Arquivo::TextoVersaoSuperior) Msg::critical(s.error().text);
        else if (falhaDeLigacao(s.error())) Msg::critical(s.error().text);
        else Msg::erro(s.error());
        // A destination that does not open stops before anything is imported: no row.
        if (!falhaDeLigacao(s.error())) regista(SegurancaLog::Reposicao, arquivo, 0);
        return;
    }
    MostraInfo(QString());
    Msg::information(QStringLiteral("Transferência Terminada!"));
    regista(SegurancaLog::Reposicao, arquivo, 1);
}

// Fetches an archive into the folder selected in the tree and imports nothing. Unlike the export,
// a missing user or path does not stop it; they are passed on as empty texts.
void frmTransferDatabase::RecebeFTP()
{
    DbConnection cfg;
    if (!JanelaBase::ligaConfig(cfg)) return;
    Result<Arquivo::Entidade> ent = Arquivo::LeEntidade(cfg, empresaDoDireito(origem));
    cfg.close();
    if (!ent) return Msg::erro(ent.error());
    QString password;
    if (ent->ftpPwd && !ent->ftpPwd->isEmpty()) {
        Result<QString> p = MainMod::DesencriptaPassword(*ent->ftpPwd);
        if (!p) return Msg::erro(p.error());
        password = *p;
    }
    const Status s = Arquivo::RecebeFtp({MainMod::ServidorFTP, ent->ftpUser.value_or(QString()), password, ent->ftpPath.value_or(QString()),
                                         QString(), pastaLista()});
    if (!s) Msg::erro(s.error());
}

// Copies the company to another server in three stages: find or create the target company, copy
// the configuration, copy the company's data. At the end it offers to block the source.
void frmTransferDatabase::TransfereParaServidor()
{
    // Read once, used as typed.
    const QString servidor = txtServer->text(), login = txtLogin->text(), password = txtPassword->text();
    // A quick test by name, ignoring case, so "SRV1" equals "srv1". It must come before
    // MainMod::Servidor is changed below, or it would compare the target with itself.
    if (servidor.toUpper() == MainMod::Servidor.toUpper()) return avisaMesmoServidor();

    // From here until the configuration phase the context names the target (the company creation
    // works there); every way out puts the window's saved values back.
    struct Contexto {
        // Puts the saved values back when the method is left by any path; repoe() can also be
        // called earlier, and repeating it does no harm.
        frmTransferDatabase *j;
        ~Contexto() { repoe(); }
        void repoe() const
        {
            MainMod::Servidor = j->m_servidor;
            MainMod::Utilizador = j->m_utilizador;
            MainMod::Password = j->m_password;
        }
    } contexto{this};
    MainMod::Servidor = servidor;
    MainMod::Utilizador = login;
    MainMod::Password = password;

    DbConnection alvo;
    // Connects to the postgres database, since the company's own may not exist on that server yet.
    if (Status s = Arquivo::LigaServidor(alvo, servidor, QStringLiteral("postgres"), login, password, 120); !s)
        return mostraFalha(QStringLiteral("Erro ao tentar Conectar com o Servidor"), s.error());
    {
        // Another name of the same server (an alias, an address) would empty the source while
        // copying it onto itself.
        DbConnection fonte;
        // Uses the remembered server, because MainMod::Servidor names the target at this point.
        if (Status s = Arquivo::LigaServidor(fonte, m_servidor, QStringLiteral("postgres"), MainMod::UID, MainMod::PWD, 120); !s)
            return mostraFalha(QStringLiteral("Erro ao tentar Conectar com o Servidor"), s.error());
        const Result<Resposta> mesmo = Arquivo::MesmoServidor(fonte, alvo);
        if (!mesmo) return MainMod::MostraErroConexao(mesmo.error());
        if (*mesmo == Resposta::Sim) return avisaMesmoServidor();
    }

    // Decides between overwriting and creating. With the same code, an existing database becomes
    // the target and a missing one is offered for creation; with a new company, creation is
    // confirmed directly.
    bool criar = true;
    if (optMesmoCodigo->isChecked()) {
        const Result<Resposta> existe = Arquivo::ExisteBaseDadosDestino(origem, servidor, login, password);
        if (!existe) return MainMod::MostraErroConexao(existe.error());
        criar = *existe == Resposta::Nao;
        if (criar && Msg::alert(QStringLiteral("Não Existe Esta Empresa. Criar Nova?"), {QStringLiteral("Sim"), QStringLiteral("Não")}) != 1)
            return;
        if (!criar) destino = origem;
    } else if (Msg::alert(QStringLiteral("Confirma a Criação ?"), {QStringLiteral("Sim"), QStringLiteral("Não")}) != 1) {
        return;
    }
    if (criar) {
        QString codigo, nome;
        bool criada = false;
        {
            // The block destroys the creation window before events are processed again, so it is
            // gone from the screen when the copy begins.
            frmCriaEmpresa criacao(this);
            criada = criacao.ShowCriacao(codigo, nome);
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        if (!criada) return;
        // The new company may have another code than the source, so from here on `destino` and
        // `origem` can differ.
        destino = MainMod::ProductPrefix + codigo;
    }

    // Declared after `contexto`, so it is destroyed first. It starts only now because it disables
    // the child widgets, and the creation window above was opened as a child of this one.
    const Ocupada ocupada(this);
    // The remaining target connections take server and login as arguments, so the application's
    // own values can return before the source is opened.
    contexto.repoe();

    MostraInfo(QStringLiteral("Abrindo Conecções no Destino"));
    DbConnection cfgDestino, cfgOrigem;
    if (Status s = Arquivo::LigaServidor(cfgDestino, servidor, MainMod::ConfigDatabase, login, password, 60); !s)
        return mostraFalha(QStringLiteral("Erro ao tentar Abrir a B.Dados Destino (MarvolenConfig)"), s.error());
    MostraInfo(QStringLiteral("Abrindo Conecções na Origem"));
    if (Status s = Arquivo::LigaOrigem(cfgOrigem, MainMod::ConfigDatabase, 60); !s)
        return mostraFalha(QStringLiteral("Erro ao tentar Abrir a B.Dados Origem (MarvolenConfig)"), s.error());
    MostraInfo(QStringLiteral("Verificando Base de Dados Origem"));
    (void)VekDBase::Actualiza_BaseDados(cfgOrigem, true, QString(), false);
    MostraInfo(QStringLiteral("Verificando Base de Dados Destino"));
    (void)VekDBase::Actualiza_BaseDados(cfgDestino, true, QString(), false);
    // A failed read, emptying, row or commit keeps nothing of the phase and ends the copy.
    if (Status s = Arquivo::CopiaConfiguracao(cfgOrigem, cfgDestino, *this); !s) return MainMod::MostraErroConexao(s.error());
    cfgOrigem.close();
    cfgDestino.close();

    DbConnection cnDestino, cnOrigem;
    // The company's data follows once the configuration has been copied and its connections
    // closed. A failure from here on ends the method without undoing that earlier stage.
    if (Status s = Arquivo::LigaServidor(cnDestino, servidor, destino, login, password, 10); !s)
        return mostraFalha(QStringLiteral("Erro ao tentar Abrir a B.Dados Destino"), s.error());
    (void)VekDBase::Actualiza_BaseDados(cnDestino, false, destino, false);
    if (Status s = Arquivo::LigaOrigem(cnOrigem, origem, 10); !s)
        return mostraFalha(QStringLiteral("Erro ao tentar Abrir a B.Dados Origem"), s.error());
    (void)VekDBase::Actualiza_BaseDados(cnOrigem, false, origem, false);
    if (Status s = Arquivo::CopiaEmpresa(cnOrigem, cnDestino, *this); !s) return MainMod::MostraErroConexao(s.error());
    MostraInfo(QString());

    // Blocking needs the source free of sessions: ours go first.
    alvo.close();
    cnDestino.close();
    cnOrigem.close();
    // Lays an arrow over Ocupada's wait cursor while the user answers. It is taken off again
    // below, which leaves the wait cursor for Ocupada to remove.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    Msg::information(QStringLiteral("Se for trabalhar na empresa destino, deve bloquear a empresa origem de forma que ninguém faça "
                                    "movimentos na empresa até voltar a repor a empresa."));
    if (Msg::alert(QStringLiteral("Bloquear Empresa?"), {QStringLiteral("Sim"), QStringLiteral("Não")}) == 1) {
        // Repeats until the source is blocked or the user gives up. An error and a plain refusal
        // because others are connected both lead to the same question; the error is shown first.
        for (;;) {
            const Result<Resposta> bloqueada = Administracao::BloqueiaSemOutrasLigacoes(origem);
            if (bloqueada && *bloqueada == Resposta::Sim) {
                // A company list that is already open is reloaded after the block; one that is not
                // is left alone.
                if (frmSelEmpresas::carregada()) frmSelEmpresas::instancia()->LoadEmpresas();
                break;
            }
            if (!bloqueada) MainMod::MostraErroConexao(bloqueada.error());
            Msg::exclamation(QStringLiteral("Não Foi possivel bloquear a empresa.\rPara bloquear a empresa não pode estar ninguém a trabalhar "
                                            "na mesma!"));
            if (Msg::alert(QStringLiteral("Tentar novamente Bloquear Empresa?"), {QStringLiteral("Sim"), QStringLiteral("Não")}) != 1) break;
        }
    }
    QGuiApplication::restoreOverrideCursor();
    Msg::information(QStringLiteral("Transferência Terminada!"));
}
