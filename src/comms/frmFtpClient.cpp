/*
 * A dialog that moves files between a local folder and an FTP server; prepara() sets it up for
 * download or for upload, connects and lists the first folder. The client answers through the
 * callbacks progresso() and resposta(). Events can be handled while one of its calls runs, so
 * m_naChamada counts the calls under way, and clicks, refreshes and closing are ignored while it
 * is above zero. Listings end in entradas(), which fills the node whose key is in m_pai. Transfers
 * go through corre(), which locks the controls around the loop over the files.
 */
#include "comms/frmFtpClient.h"

#include "comms/clients/ErrosFtp.h"
#include "common/ValidateTime.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "ui/ArvorePastas.h"
#include "ui/BarraEstado.h"
#include "ui/CursorEspera.h"
#include "ui/Dialogo.h"
#include "ui/Icons.h"
#include "ui/ListView.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <climits>

namespace {

// In twips, like the positions given to Dialogo::cria(): at 96 dots per inch, 15 to a pixel, the
// window is 640 by 424.
constexpr int Largura = 9600;
constexpr int Altura = 6360;

// The image list: a folder, the selected folder, a file.
QIcon iconePasta()
{
    QIcon i = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
    // The open folder is added for the Selected mode, so the view changes the picture without
    // further code.
    i.addPixmap(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16), QIcon::Selected);
    return i;
}

QIcon iconeFicheiro() { return QApplication::style()->standardIcon(QStyle::SP_FileIcon); }

// While the client is inside a call (its own event loop runs), no click starts another.
class NaChamada {
public:
    // The destructor takes the count back on every way out of the scope, early returns included.
    explicit NaChamada(int &n) : m_n(n) { ++m_n; }
    ~NaChamada() { --m_n; }
    NaChamada(const NaChamada &) = delete;
    NaChamada &operator=(const NaChamada &) = delete;

private:
    int &m_n;
};

} // namespace

frmFtpClient::frmFtpClient(QWidget *parent)
    : QDialog(parent), Ftp(Ftp::Eventos{[this](qint64 feitos) { progresso(feitos); },
                                        [this](int codigo, const QString &texto) { resposta(codigo, texto); }, {}})
{
    setWindowTitle(Titulo);
    auto *menu = new QMenuBar(this);
    mnuOp = menu->addMenu(QStringLiteral("Opções"));
    mnuOp->setObjectName(QStringLiteral("mnuOp"));
    mnuRefr = mnuOp->addAction(QStringLiteral("Refresh"));
    mnuRefr->setObjectName(QStringLiteral("mnuRefr"));
    mnuRefr->setShortcut(QKeySequence(Qt::Key_F5));
    mnuRefr->setShortcutContext(Qt::WindowShortcut);
    // Attached to the window as well as to the menu, so F5 works wherever the focus is inside it.
    addAction(mnuRefr);
    auto *corpo = m_corpo = new QWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menu);
    layout->addWidget(corpo);
    // The window takes the size of its content, which is fixed below, and the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    lblInfoTree = Dialogo::cria<QLabel>(corpo, QStringLiteral("lblInfoTree"), 120, 60, 3300, 255);
    tvwDir = Dialogo::cria<QTreeWidget>(corpo, QStringLiteral("tvwDir"), 120, 360, 3300, 3480);
    tvwDir->setHeaderHidden(true);
    tvwDir->setColumnCount(1);
    lblInfoList = Dialogo::cria<QLabel>(corpo, QStringLiteral("lblInfoList"), 3540, 60, 5940, 255);

    fraRemote = Dialogo::cria<QFrame>(corpo, QStringLiteral("fraRemote"), 3540, 360, 5940, 3480);
    lvwFiles = Dialogo::cria<ListView>(fraRemote, QStringLiteral("lvwFiles"), 0, 0, 5940, 3480);
    lvwFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Without tracking, mouse moves arrive only while a button is held, and eventFilter() needs
    // the others. They go to the viewport, so the filter sits there.
    lvwFiles->setMouseTracking(true);
    lvwFiles->viewport()->installEventFilter(this);

    // No drive list on this platform: the folder tree starts at the root of the file system.
    fraLocal = Dialogo::cria<QFrame>(corpo, QStringLiteral("fraLocal"), 3540, 360, 5940, 3480);
    Dir1 = Dialogo::cria<QTreeView>(fraLocal, QStringLiteral("Dir1"), 0, 0, 2910, 3480);
    m_pastas = ArvorePastas::prepara(Dir1);
    File1 = Dialogo::cria<QListWidget>(fraLocal, QStringLiteral("File1"), 3030, 0, 2910, 3480);
    File1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fraLocal->hide();

    txtStatus = Dialogo::cria<QPlainTextEdit>(corpo, QStringLiteral("txtStatus"), 120, 3960, 9360, 1320);
    txtStatus->setReadOnly(true);
    txtStatus->setLineWrapMode(QPlainTextEdit::NoWrap);
    cmdDownLoad = Dialogo::cria<QPushButton>(corpo, QStringLiteral("cmdDownLoad"), 120, 5400, 1335, 375, QStringLiteral("&Receber"));
    // Same place as cmdDownLoad; prepara() shows one of the two.
    cmdUpload = Dialogo::cria<QPushButton>(corpo, QStringLiteral("cmdUpload"), 120, 5400, 1335, 375, QStringLiteral("&Enviar"));
    cmdCancelar = Dialogo::cria<QPushButton>(corpo, QStringLiteral("cmdCancelar"), 1575, 5400, 1335, 375, QStringLiteral("&Cancelar"));
    cmdCancelar->hide();
    // The default pointer over "&Cancelar" while the window shows the hourglass.
    cmdCancelar->setCursor(Qt::ArrowCursor);
    cmdFechar = Dialogo::cria<QPushButton>(corpo, QStringLiteral("cmdFechar"), 8145, 5400, 1335, 375, QStringLiteral("&Fechar"));

    StatusBar1 = Dialogo::cria<BarraEstado>(corpo, QStringLiteral("StatusBar1"), 0, Altura - 360, Largura, 360, 3);
    StatusBar1->painel(1)->setFixedWidth(Twips::paraPixelsX(2400, this));
    StatusBar1->painel(2)->setFixedWidth(Twips::paraPixelsX(2400, this));
    // A first position only: PosicionaProgresso() lays the bar over panel 1 once the real sizes
    // are known.
    pgBar1 = Dialogo::cria<QProgressBar>(corpo, QStringLiteral("pgBar1"), 50, Altura - 290, 2350, 220);
    pgBar1->setTextVisible(false);
    pgBar1->setRange(0, 100);
    pgBar1->setValue(0);
    corpo->setFixedSize(Dialogo::emPixels(corpo, 0, 0, Largura, Altura).size());

    m_janela.ordem({tvwDir, lvwFiles, Dir1, File1, txtStatus, cmdDownLoad, cmdUpload, cmdCancelar, cmdFechar});
    m_janela.defineCancelar(cmdFechar);
    JanelaBase::semEsc(lvwFiles);

    connect(tvwDir, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *no) { noClicado(no); });
    connect(mnuRefr, &QAction::triggered, this, [this] { Refresh(); });
    connect(lvwFiles->header(), &QHeaderView::sectionClicked, this, [this](int c) { colunaClicada(c); });
    connect(lvwFiles, &QAbstractItemView::clicked, this, [this] { MostraTamanho(); });
    connect(cmdDownLoad, &QPushButton::clicked, this, [this] { recebe(); });
    connect(cmdUpload, &QPushButton::clicked, this, [this] { envia(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
    connect(cmdFechar, &QPushButton::clicked, this, &QDialog::close);
    // Must come after the tree has its model, because setting a model gives the view a new
    // selection model and would leave this connection on the old one.
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        if (i.isValid()) pastaLocal(m_pastas->filePath(i));
    });
    MainMod::IconeForm(this);
    adjustSize();
    Dialogo::centraNoEcra(this);
}

frmFtpClient::~frmFtpClient()
{
    // While every member still stands: the disconnect may still report the server's last reply.
    Ftp.desliga();
}

void frmFtpClient::ShowDownLoad(const QString &Host, const QString &Login, const QString &Password, const QString &RemotePath,
                                const QString &LocalPath)
{
    frmFtpClient j;
    // Connects and lists before exec() runs the dialog, so a connection error is shown first.
    j.preparaDownLoad(Host, Login, Password, RemotePath, LocalPath);
    j.exec();
}

void frmFtpClient::ShowUpLoad(const QString &Host, const QString &Login, const QString &Password, const QString &RemotePath,
                              const QString &LocalPath, const QString &LocalFiles)
{
    frmFtpClient j;
    j.preparaUpLoad(Host, Login, Password, RemotePath, LocalPath, LocalFiles);
    j.exec();
}

void frmFtpClient::preparaDownLoad(const QString &Host, const QString &Login, const QString &Password, const QString &RemotePath,
                                   const QString &LocalPath)
{
    prepara(Host, Login, Password, RemotePath, LocalPath, QString(), false);
}

void frmFtpClient::preparaUpLoad(const QString &Host, const QString &Login, const QString &Password, const QString &RemotePath,
                                 const QString &LocalPath, const QString &LocalFiles)
{
    prepara(Host, Login, Password, RemotePath, LocalPath, LocalFiles, true);
}

void frmFtpClient::prepara(const QString &Host, const QString &Login, const QString &Password, const QString &RemotePath,
                           const QString &LocalPath, const QString &LocalFiles, bool envio)
{
    m_host = Host;
    m_login = Login;
    m_password = Password;
    m_remota = RemotePath;
    m_local = LocalPath;
    m_padrao = LocalFiles;
    // Reads the fields set above, so they must be filled before it.
    carrega();
    cmdUpload->setVisible(envio);
    cmdDownLoad->setVisible(!envio);
    lblInfoTree->setText(QStringLiteral("Directórios no servidor ") + m_host);
    lblInfoList->setText(envio ? QStringLiteral("Ficheiros a transferir para o servidor (Locais)")
                               : QStringLiteral("Ficheiros no servidor ") + m_host);
    fraLocal->setVisible(envio);
    fraRemote->setVisible(!envio);
    if (!envio) return;
    const QModelIndex i = m_pastas->index(m_local);
    if (i.isValid()) {
        Dir1->setCurrentIndex(i);
        Dir1->scrollTo(i);
    }
    // Called directly as well, because a folder the model does not know raises no currentChanged
    // signal and File1 would stay empty.
    pastaLocal(m_local);
}

void frmFtpClient::carrega()
{
    const NaChamada chamada(m_naChamada);
    repaint();
    m_nos = 0;
    CursorEspera espera;
    lvwFiles->clearColumns();
    const QStringList legendas = FtpLista::legendas();
    lvwFiles->addColumn(legendas[FtpLista::Nome], 1800, Qt::AlignLeft);
    lvwFiles->addColumn(legendas[FtpLista::Tamanho], 900, Qt::AlignRight);
    lvwFiles->addColumn(legendas[FtpLista::Data], 1500, Qt::AlignLeft);
    // A column of no width: it keeps each row's size key out of sight.
    lvwFiles->addColumn(QStringLiteral("t"), 0, Qt::AlignLeft);

    Ftp.defineLogin(m_login);
    Ftp.defineServidor(m_host);
    Ftp.definePassword(m_password);
    if (Ftp.liga() != 0) {
        Msg::critical(Ftp::DescricaoErroFTP(Ftp.ultimoErro()));
        cmdUpload->setEnabled(false);
        cmdDownLoad->setEnabled(false);
        // Nothing to list without a connection: the window opens with no folder and no file.
        return;
    }
    // Setting the folder changes to it.
    Ftp.definePastaRemota(m_remota);
    tvwDir->clear();
    // Nodes are found by key, not by path: "root" here, then "A0", "A1" and so on from m_nos in
    // entradas().
    m_pai = QStringLiteral("root");
    // The root shows the folder the client reports after the change, and caminhoNo() builds all
    // other paths from this text.
    auto *raiz = new QTreeWidgetItem(tvwDir, {Ftp.pastaRemota()});
    raiz->setData(0, Qt::UserRole, m_pai);
    raiz->setIcon(0, iconePasta());
    raiz->setExpanded(true);
    tvwDir->setCurrentItem(raiz);
    m_soFicheiros = false;
    QList<Ftp::Entrada> lista;
    (void)Ftp.lista(Ftp.pastaRemota(), lista);
    entradas(lista);
}

void frmFtpClient::entradas(const QList<Ftp::Entrada> &lista)
{
    QTreeWidgetItem *pai = nullptr;
    // m_nos only grows between loads, so a key is not reused when a folder is listed again. If no
    // node matches, folders are skipped and files are still shown.
    for (QTreeWidgetItemIterator it(tvwDir); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == m_pai) pai = *it;
    for (const Ftp::Entrada &e : lista) {
        // A name that could climb out of its folder or name another becomes neither a node nor a row.
        if (!Ftp::nomeSeguro(e.pasta ? e.nome.trimmed() : e.nome)) continue;
        if (e.pasta) {
            // With m_soFicheiros the node still has its children, and adding them again would
            // double them.
            if (m_soFicheiros || !pai) continue;
            // Takes the trimmed name, the same form that was checked above.
            auto *no = new QTreeWidgetItem(pai, {e.nome.trimmed()});
            no->setData(0, Qt::UserRole, QStringLiteral("A") + QString::number(m_nos));
            no->setIcon(0, iconePasta());
            no->setExpanded(true);
            ++m_nos;
        } else {
            const int r = lvwFiles->rows()->addRow(
                {e.nome, QString::number(e.tamanho), e.data, FtpLista::chaveTamanho(e.tamanho)});
            lvwFiles->rows()->setIcon(r, iconeFicheiro());
        }
    }
    ordena();
}

void frmFtpClient::ordena()
{
    if (lvwFiles->rowCount() == 0) return;
    // Before the first header click the files show by name.
    if (!m_ordem.escolhida()) return lvwFiles->rows()->sortOnCell(FtpLista::Nome, Qt::AscendingOrder, SortKind::Text);
    // The step last chosen is applied again, so a new listing keeps the user's order.
    const FtpLista::Ordem::Passo &p = m_ordem.actual();
    lvwFiles->rows()->sortOnCell(p.celula, p.ascendente ? Qt::AscendingOrder : Qt::DescendingOrder,
                                 p.texto ? SortKind::Text : SortKind::Plain);
}

QString frmFtpClient::caminhoNo(const QTreeWidgetItem *no) const
{
    QStringList textos;
    // Climbs to the root, putting each text in front: "2024" under "docs" under "/pub" gives
    // {"/pub", "docs", "2024"}. A null node gives an empty list.
    for (; no; no = no->parent()) textos.prepend(no->text(0));
    return FtpLista::caminho(textos);
}

void frmFtpClient::mostraPainel3()
{
    if (QTreeWidgetItem *no = tvwDir->currentItem()) StatusBar1->painel(3)->setText(caminhoNo(no));
}

void frmFtpClient::noClicado(QTreeWidgetItem *no)
{
    if (!no || m_naChamada > 0) return;
    StatusBar1->painel(3)->setText(caminhoNo(no));
    lvwFiles->rows()->clearRows();
    // A node that already has children keeps them and only its files are read again; Refresh() is
    // the way to rebuild the subfolders.
    m_soFicheiros = no->childCount() > 0;
    ListaDirectorio();
}

void frmFtpClient::Refresh()
{
    if (m_naChamada > 0) return;
    m_soFicheiros = false;
    ListaDirectorio();
}

void frmFtpClient::ListaDirectorio()
{
    if (m_naChamada > 0) return;
    const NaChamada chamada(m_naChamada);
    lvwFiles->rows()->clearRows();
    QTreeWidgetItem *no = tvwDir->currentItem();
    if (!no) return;
    CursorEspera espera;
    // takeChildren() only detaches the nodes, so they are deleted here; entradas() then adds the
    // current ones.
    if (!m_soFicheiros) qDeleteAll(no->takeChildren());
    // Lets the cleared list be painted. The count taken above stops any click handled here from
    // starting another listing, which could delete the node still in use.
    QCoreApplication::processEvents();
    m_pai = no->data(0, Qt::UserRole).toString();
    QList<Ftp::Entrada> lista;
    (void)Ftp.lista(caminhoNo(no), lista);
    entradas(lista);
}

void frmFtpClient::colunaClicada(int coluna)
{
    // Keeps the hidden key column out of the sorting.
    if (coluna < FtpLista::Nome || coluna > FtpLista::Data) return;
    const FtpLista::Ordem::Passo p = m_ordem.clica(coluna, lvwFiles->rowCount() == 0);
    for (int c = 0; c < p.cabecalhos.size(); ++c) lvwFiles->rows()->setHeaderText(c, p.cabecalhos[c]);
    ordena();
}

void frmFtpClient::MostraTamanho()
{
    qint64 soma = 0;
    // The total is read back from the cells' text; a text that is no number adds 0.
    for (int r : lvwFiles->selectedRows()) soma += lvwFiles->rows()->text(r, FtpLista::Tamanho).toLongLong();
    StatusBar1->painel(2)->setText(QString::number(soma) + QStringLiteral(" bytes"));
}

void frmFtpClient::ActivaControlos(bool activo)
{
    QCoreApplication::processEvents();
    // The status bar and the progress bar only show; they stay as they are.
    for (QObject *o : m_corpo->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w == StatusBar1 || w == pgBar1) continue;
        w->setEnabled(activo);
    }
    // An action is not a child widget of m_corpo, so the loop does not reach it and F5 would stay
    // active.
    mnuRefr->setEnabled(activo);
    QCoreApplication::processEvents();
}

void frmFtpClient::corre(QPushButton *botao, const std::function<void()> &ficheiros)
{
    if (m_naChamada > 0) return;
    const NaChamada chamada(m_naChamada);
    botao->setEnabled(false);
    setCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    // progresso() ignores reports until this is set, so it has to come before the files.
    m_emCurso = true;
    ActivaControlos(false);
    // ActivaControlos(false) has just disabled this button along with the others, so the order
    // matters: it must be the one control left working.
    cmdCancelar->setEnabled(true);
    cmdCancelar->show();
    // Clears a cancel left from an earlier run, which would otherwise stop this one after its
    // first file.
    m_cancela = false;
    ficheiros();
    m_emCurso = false;
    botao->setEnabled(true);
    unsetCursor();
    // Handles pending events while the count is still held, so clicks that waited during the
    // transfer start nothing.
    ActivaControlos(true);
    cmdCancelar->hide();
}

void frmFtpClient::inicia(qint64 tamanho)
{
    m_tamanho = tamanho;
    m_total = 0;
    // The bar counts in int, so larger totals are scaled down. For 3,000,000,000 bytes the
    // division gives 1, the scale is 2 and the bar ends at 1,500,000,000. Adding 1 keeps the
    // quotient within INT_MAX.
    m_escala = tamanho > INT_MAX ? tamanho / INT_MAX + 1 : 1;
    ValidateTime::IniciaProgresso(pgBar1, StatusBar1, 0, qint32(tamanho / m_escala));
}

void frmFtpClient::recebe() { corre(cmdDownLoad, [this] { RecebeFicheiros(); }); }

void frmFtpClient::envia() { corre(cmdUpload, [this] { EnviaFicheiros(); }); }

void frmFtpClient::RecebeFicheiros()
{
    const QList<int> linhas = lvwFiles->selectedRows();
    qint64 tamanho = 0;
    for (int r : linhas) tamanho += lvwFiles->rows()->text(r, FtpLista::Tamanho).toLongLong();
    inicia(tamanho);
    const QString pasta = caminhoNo(tvwDir->currentItem());
    for (int r : linhas) {
        const QString nome = lvwFiles->rows()->text(r, FtpLista::Nome);
        // Only a plain name becomes a local path.
        if (!Ftp::nomeSeguro(nome)) continue;
        (void)Ftp.recebe(QDir(m_local).filePath(nome), FtpLista::caminho({pasta, nome}));
        // Moves the finished file's bytes into the running total, to which progresso() adds those
        // of the next file.
        m_total += Ftp.bytesTransferidos();
        // Tested after each file, so a cancel also drops the files still waiting.
        if (m_cancela) break;
    }
    // Puts the bar back to an empty 0 to 100 range, after a cancel too.
    ValidateTime::IniciaProgresso(pgBar1, StatusBar1, 0, 100);
}

void frmFtpClient::EnviaFicheiros()
{
    // With no current folder in the tree the path is empty, and the folder given to prepara() is
    // used, the one File1 was filled from.
    const QString local = m_pastas->filePath(Dir1->currentIndex()).isEmpty() ? m_local : m_pastas->filePath(Dir1->currentIndex());
    QStringList nomes;
    qint64 tamanho = 0;
    // Walks the list from the top, so files go up in the order shown and not in the order they
    // were selected.
    for (int i = 0; i < File1->count(); ++i) {
        if (!File1->item(i)->isSelected()) continue;
        nomes << File1->item(i)->text();
        // Sizes come from the disk at this moment and set the bar's range before the first file is
        // sent.
        tamanho += QFileInfo(QDir(local).filePath(nomes.last())).size();
    }
    inicia(tamanho);
    const QString pasta = caminhoNo(tvwDir->currentItem());
    for (const QString &nome : nomes) {
        (void)Ftp.envia(QDir(local).filePath(nome), FtpLista::caminho({pasta, nome}));
        m_total += Ftp.bytesTransferidos();
        if (m_cancela) break;
    }
    ValidateTime::IniciaProgresso(pgBar1, StatusBar1, 0, 100);
}

void frmFtpClient::progresso(qint64 feitos)
{
    if (!m_emCurso) return;
    const qint64 valor = m_total + feitos;
    // Limited to the expected total, because a file can have grown since its size was read. At
    // scale 2, 2,000,000,000 bytes done show as 1,000,000,000.
    pgBar1->setValue(int(std::min<qint64>(valor, m_tamanho) / m_escala));
    StatusBar1->painel(2)->setText(QStringLiteral("Faltam ") + QString::number(m_tamanho - valor) + QStringLiteral(" bytes"));
}

void frmFtpClient::Cancelar()
{
    if (Ftp.estado() != 4) return;
    if (Msg::box(PerguntaCancelar, Msg::Buttons::YesNo, Msg::Icon::Exclamation) != Msg::Answer::Yes) return;
    Ftp.cancela();
    // Ftp.cancela() concerns the transfer under way; this flag is what ends the loop over the
    // remaining files.
    m_cancela = true;
}

void frmFtpClient::resposta(int codigo, const QString &texto)
{
    // Text goes in at the cursor, which the user may have moved by clicking in the log, so it is
    // first put at the end.
    txtStatus->moveCursor(QTextCursor::End);
    txtStatus->insertPlainText(QString::number(codigo) + QStringLiteral(" - ") + texto + u'\n');
    txtStatus->ensureCursorVisible();
}

void frmFtpClient::pastaLocal(const QString &pasta)
{
    File1->clear();
    const QDir d(pasta);
    QStringList nomes = d.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (!m_padrao.isEmpty()) {
        // The expression covers the whole name and ignores case: "*.txt" takes "A.TXT" but not
        // "a.txt.bak". An empty pattern keeps all files.
        const QRegularExpression padrao(QRegularExpression::wildcardToRegularExpression(m_padrao),
                                        QRegularExpression::CaseInsensitiveOption);
        nomes = nomes.filter(padrao);
    }
    File1->addItems(nomes);
}

void frmFtpClient::PosicionaProgresso()
{
    const QRect s = StatusBar1->geometry();
    const int largura = StatusBar1->painel(1)->width() - Twips::paraPixelsX(50, this);
    // Insets the bar by 50 twips on the left and 70 above and below, hence 140 off the height. The
    // lower bounds keep a very small window from giving negative sizes.
    pgBar1->setGeometry(s.left() + Twips::paraPixelsX(50, this), s.top() + Twips::paraPixelsY(70, this), std::max(largura, 0),
                        std::max(s.height() - Twips::paraPixelsY(140, this), 1));
    // The bar and the status bar are siblings, so it must be on top to be seen.
    pgBar1->raise();
}

void frmFtpClient::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    PosicionaProgresso();
}

void frmFtpClient::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    // Writes the current folder's path again each time the window becomes active.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) mostraPainel3();
}

void frmFtpClient::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    PosicionaProgresso();
}

bool frmFtpClient::eventFilter(QObject *o, QEvent *e)
{
    // The clicked signal misses selections made with the keyboard; this brings the total up to
    // date at the next mouse move over the list.
    if (o == lvwFiles->viewport() && e->type() == QEvent::MouseMove && static_cast<QMouseEvent *>(e)->buttons() == Qt::NoButton)
        MostraTamanho();
    return QDialog::eventFilter(o, e);
}

void frmFtpClient::closeEvent(QCloseEvent *e)
{
    // The client is inside a transfer that this very call is running: the window waits for it.
    if (m_naChamada > 0) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void frmFtpClient::done(int r)
{
    // Esc reaches done() through reject() without a close event, so the check in closeEvent() is
    // not enough.
    if (m_naChamada > 0) return;
    // Disconnects while the log can still take the server's last reply.
    Ftp.desliga();
    QDialog::done(r);
}
