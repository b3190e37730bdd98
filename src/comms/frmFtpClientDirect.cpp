#include "comms/frmFtpClientDirect.h"

#include "comms/frmFtpClient.h"
#include "comms/clients/ErrosFtp.h"
#include "common/ValidateTime.h"
#include "core/Messages.h"
#include "ui/BarraEstado.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <limits>

frmFtpClientDirect::frmFtpClientDirect(QWidget *parent)
    : QDialog(parent), Ftp(Ftp::Eventos{[this](qint64 n) { progresso(n); },
                                        [this](int c, const QString &t) { resposta(c, t); },
                                        [this](int c, const QString &d) { erro(c, d); }})
{
    setObjectName(QStringLiteral("frmFtpClientDirect"));
    setWindowTitle(frmFtpClient::Titulo);
    txtStatus = Dialogo::cria<QPlainTextEdit>(this, QStringLiteral("txtStatus"), 120, 120, 6975, 1935);
    txtStatus->setReadOnly(true);
    txtStatus->setLineWrapMode(QPlainTextEdit::NoWrap);
    File1 = Dialogo::cria<QListWidget>(this, QStringLiteral("File1"), 120, 2175, 6975, 1455);
    lvwFiles = Dialogo::cria<ListView>(this, QStringLiteral("lvwFiles"), 120, 2175, 6975, 1455);
    cmdCancelar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdCancelar"), 5880, 3750, 1215, 375,
                                             QStringLiteral("&Cancelar"));
    cmdCancelar->setCursor(Qt::ArrowCursor); // over the button the pointer is never the hourglass
    StatusBar1 = Dialogo::cria<BarraEstado>(this, QStringLiteral("StatusBar1"), 0, 4260, 7215, 330, 3);
    pgBar1 = new QProgressBar(StatusBar1);
    pgBar1->setObjectName(QStringLiteral("pgBar1"));
    pgBar1->setTextVisible(false);
    PosicionaProgresso();
    // room for the remaining bytes of a run of many gigabytes
    if (QLabel *p = StatusBar1->painel(2))
        p->setMinimumWidth(p->fontMetrics().horizontalAdvance(QStringLiteral("Faltam 99999999999 bytes")) + 12);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmFtpClientDirect::cancelar);
    Dialogo::fixaTamanho(this, 7215, 4590);
    // loading
    lvwFiles->rows()->clearRows();
    CriaColunas();
    lvwFiles->hide();
}

frmFtpClientDirect::~frmFtpClientDirect() = default; // the client disconnects

void frmFtpClientDirect::CriaColunas()
{
    lvwFiles->clearColumns();
    lvwFiles->setSortingEnabled(false);
    struct Coluna {
        const char *titulo;
        int largura;
        Qt::Alignment alinhamento;
    };
    static const Coluna colunas[] = {
        {"Nome", 1800, Qt::AlignLeft}, {"Tamanho", 900, Qt::AlignRight}, {"Data", 1500, Qt::AlignLeft}, {"t", 0, Qt::AlignLeft}};
    for (const Coluna &c : colunas) lvwFiles->addColumn(QString::fromLatin1(c.titulo), c.largura, c.alinhamento);
}

void frmFtpClientDirect::PosicionaProgresso()
{
    // Laid inside the first panel's frame, it follows the panel wherever the status bar puts it.
    QLabel *p = StatusBar1->painel(1);
    auto *l = new QHBoxLayout(p);
    l->setContentsMargins(3, 3, 3, 3);
    l->addWidget(pgBar1);
}

bool frmFtpClientDirect::DivideTexto(const QString &texto, const QString &separador, QStringList &partes)
{
    partes.clear();
    if (separador.isEmpty() || !texto.contains(separador, Qt::CaseSensitive)) {
        partes << texto.trimmed();
        return true;
    }
    for (const QString &p : texto.split(separador, Qt::KeepEmptyParts, Qt::CaseSensitive)) partes << p.trimmed();
    return true;
}

Status frmFtpClientDirect::abre(frmFtpClientDirect &w)
{
    Status resultado = Error(25731, Ftp::DescricaoErroFTP(25731));
    if (aoAbrir) aoAbrir(&w);
    // The run starts once the window is up, so that it paints while it connects.
    QTimer::singleShot(0, &w, [&] {
        resultado = w.corre();
        w.hide();
        w.accept();
    });
    w.exec();
    return resultado;
}

void frmFtpClientDirect::guarda(QChar modo, const QString &host, const QString &login, const QString &password,
                                const QString &remotePath, const QString &localPath)
{
    m_modo = modo;
    m_host = host;
    m_login = login;
    m_password = password;
    m_remotePath = remotePath;
    m_localPath = localPath;
}

Status frmFtpClientDirect::Envia(const QString &Host, const QString &Login, const QString &Password,
                                 const QString &RemotePath, const QString &LocalFiles, const QString &LocalPath)
{
    frmFtpClientDirect w;
    w.guarda(u'U', Host, Login, Password, RemotePath, LocalPath);
    // A folder that cannot be opened leaves the list empty: nothing is sent.
    w.File1->clear();
    const QDir pasta(LocalPath);
    if (!LocalPath.isEmpty() && pasta.exists())
        w.File1->addItems(pasta.entryList({LocalFiles}, QDir::Files, QDir::Name));
    return abre(w);
}

Status frmFtpClientDirect::Recebe(const QString &Host, const QString &Login, const QString &Password,
                                  const QString &RemotePath, const QString &RemoteFiles, const QString &LocalPath)
{
    frmFtpClientDirect w;
    w.guarda(u'D', Host, Login, Password, RemotePath, LocalPath);
    w.m_todos = RemoteFiles.trimmed() == u"*";
    DivideTexto(RemoteFiles, QStringLiteral(";"), w.m_nomes);
    w.File1->hide();
    w.lvwFiles->show();
    return abre(w);
}

bool frmFtpClientDirect::ShowUpLoad(const QString &Host, const QString &Login, const QString &Password,
                                    const QString &RemotePath, const QString &LocalFiles, const QString &LocalPath)
{
    return Envia(Host, Login, Password, RemotePath, LocalFiles, LocalPath).ok();
}

bool frmFtpClientDirect::ShowDownLoad(const QString &Host, const QString &Login, const QString &Password,
                                      const QString &RemotePath, const QString &RemoteFiles, const QString &LocalPath)
{
    return Recebe(Host, Login, Password, RemotePath, RemoteFiles, LocalPath).ok();
}

void frmFtpClientDirect::acrescenta(const QString &linha)
{
    QTextCursor c = txtStatus->textCursor();
    c.movePosition(QTextCursor::End);
    c.insertText(linha + u'\n');
    // the caret at the end of the last line, which stays in view
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::PreviousCharacter);
    txtStatus->setTextCursor(c);
    txtStatus->ensureCursorVisible();
}

Status frmFtpClientDirect::corre()
{
    Dialogo::centraNoEcra(this);
    repaint();
    QApplication::processEvents();
    m_correndo = true;
    setCursor(Qt::WaitCursor);
    acrescenta(QStringLiteral("Efectuando Ligação com ") + m_host);
    if (QLabel *p = StatusBar1->painel(3)) p->setText(m_remotePath);
    Ftp.defineLogin(m_login);
    Ftp.defineServidor(m_host);
    Ftp.definePassword(m_password);
    const int ligacao = Ftp.liga();
    if (ligacao != 0) {
        unsetCursor();
        m_correndo = false;
        // Said before the window closes: closed in silence, the caller would take the run for done.
        const QString texto = Ftp.ultimoErroTexto();
        Msg::critical(texto.isEmpty() ? QStringLiteral("Erro %1").arg(ligacao) : texto);
        return Error(ligacao, texto);
    }
    Ftp.definePastaRemota(m_remotePath);
    if (m_modo == u'U') {
        if (File1->count() > 0) EnviaFicheiros();
    } else {
        QList<Ftp::Entrada> entradas;
        if (Ftp.lista(m_remotePath, entradas) == 0)
            for (const Ftp::Entrada &e : entradas) entrada(e);
        if (lvwFiles->rowCount() > 0) RecebeFicheiros();
    }
    m_correndo = false;
    unsetCursor();
    if (m_cancelado) return Error(25731, Ftp::DescricaoErroFTP(25731));
    return {};
}

void frmFtpClientDirect::inicia(qint64 total)
{
    m_total = total;
    m_feitos = 0;
    m_escala = 1;
    constexpr qint64 maximo = std::numeric_limits<qint32>::max();
    while (total / m_escala > maximo) m_escala *= 2;
    ValidateTime::IniciaProgresso(pgBar1, StatusBar1, 0, qint32(total / m_escala));
}

void frmFtpClientDirect::termina()
{
    m_emCurso = 0;
    m_escala = 1;
    ValidateTime::IniciaProgresso(pgBar1, StatusBar1, 0, 100);
}

qint64 frmFtpClientDirect::TamanhoLocais() const
{
    qint64 total = 0;
    for (int i = 0; i < File1->count(); ++i) total += QFileInfo(m_localPath + u'/' + File1->item(i)->text()).size();
    return total;
}

qint64 frmFtpClientDirect::TamanhoRemotos() const
{
    qint64 total = 0;
    for (int i = 0; i < lvwFiles->rowCount(); ++i) {
        bool ok = false;
        const qint64 n = lvwFiles->rows()->text(i, 1).toLongLong(&ok);
        if (ok) total += n;
    }
    return total;
}

void frmFtpClientDirect::EnviaFicheiros()
{
    inicia(TamanhoLocais());
    for (int i = 0; i < File1->count(); ++i) {
        m_emCurso = i + 1;
        const QString nome = File1->item(i)->text();
        (void)Ftp.envia(m_localPath + u'/' + nome, m_remotePath + u'/' + nome);
        m_feitos += Ftp.bytesTransferidos();
        if (m_cancelado) break;
    }
    termina();
}

void frmFtpClientDirect::RecebeFicheiros()
{
    inicia(TamanhoRemotos());
    for (int i = 0; i < lvwFiles->rowCount(); ++i) {
        m_emCurso = i + 1;
        const QString nome = lvwFiles->rows()->text(i, 0);
        (void)Ftp.recebe(m_localPath + u'/' + nome, m_remotePath + u'/' + nome);
        m_feitos += Ftp.bytesTransferidos();
        if (m_cancelado) break;
    }
    termina();
}

void frmFtpClientDirect::entrada(const Ftp::Entrada &e)
{
    if (e.pasta) return;
    bool tomado = m_todos;
    for (const QString &n : m_nomes) tomado = tomado || n.compare(e.nome, Qt::CaseInsensitive) == 0;
    if (!tomado) return;
    lvwFiles->addRow(e.nome, {QString::number(e.tamanho), e.data, QString()});
}

void frmFtpClientDirect::progresso(qint64 feitos)
{
    const qint64 valor = m_feitos + feitos;
    pgBar1->setValue(int(qMin<qint64>(valor / m_escala, pgBar1->maximum())));
    if (QLabel *p = StatusBar1->painel(2))
        p->setText(QStringLiteral("Faltam ") + QString::number(m_total - valor) + QStringLiteral(" bytes"));
}

void frmFtpClientDirect::resposta(int codigo, const QString &texto)
{
    acrescenta(QString::number(codigo) + QStringLiteral(" - ") + texto);
}

void frmFtpClientDirect::erro(int codigo, const QString &descricao)
{
    if (Ftp.estado() == 0 || m_cancelado) return;
    const QString texto = QStringLiteral("Ocorreu um Erro durante a transferência!\nPretende cancelar?\n") +
                          QString::number(codigo) + QStringLiteral(" - ") + descricao;
    if (Msg::box(texto, Msg::Buttons::YesNo, Msg::Icon::Critical) == Msg::Answer::Yes) {
        m_cancelado = true;
        Ftp.cancela();
    }
}

void frmFtpClientDirect::cancelar()
{
    if (Ftp.estado() != 4) return;
    if (Msg::box(QStringLiteral("Transferencia em curso!\nPretende cancelar?"), Msg::Buttons::YesNo, Msg::Icon::Exclamation) ==
        Msg::Answer::Yes) {
        Ftp.cancela();
        m_cancelado = true;
    }
}

void frmFtpClientDirect::reject()
{
    // Esc or the title bar's close during the run asks as Cancel does; the run ends the window.
    if (m_correndo) return cancelar();
    QDialog::reject();
}
