#pragma once
// "Quarn FTP": the folders of an FTP server as a tree from a start folder, the selected folder's
// files in a list; fetches the chosen files into a fixed local folder (download mode) or sends
// chosen local files into the server folder (upload mode). Every step runs to its end inside the
// call on the FTP client, which keeps the window painting meanwhile: the controls are disabled
// but "&Cancelar", and while the client is inside a call no click starts another and the
// window does not close.
#include "comms/clients/Ftp.h"
#include "comms/clients/FtpLista.h"
#include "common/JanelaBase.h"

#include <QDialog>
#include <functional>

class BarraEstado;
class ListView;
class QAction;
class QFileSystemModel;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

class frmFtpClient : public QDialog {
    Q_OBJECT
public:
    static inline const QString Titulo = QStringLiteral("Quarn FTP");
    static inline const QString PerguntaCancelar = QStringLiteral("Transferencia em curso!\rPretende cancelar?");

    explicit frmFtpClient(QWidget *parent = nullptr);
    ~frmFtpClient() override;

    // A new window per call: connects, lists the start folder, is shown modally and discarded.
    // The fetched files are in `LocalPath` when it returns.
    static void ShowDownLoad(const QString &Host, const QString &Login, const QString &Password, const QString &RemotePath,
                             const QString &LocalPath);
    // The same in upload mode, the local files matching `LocalFiles` (wildcards) offered.
    static void ShowUpLoad(const QString &Host, const QString &Login, const QString &Password, const QString &RemotePath,
                           const QString &LocalPath, const QString &LocalFiles);

    // What the two show before exec(): the settings kept, the window loaded (connected and the
    // start folder listed) and set up for its mode.
    void preparaDownLoad(const QString &Host, const QString &Login, const QString &Password, const QString &RemotePath,
                         const QString &LocalPath);
    void preparaUpLoad(const QString &Host, const QString &Login, const QString &Password, const QString &RemotePath,
                       const QString &LocalPath, const QString &LocalFiles);

    // The selected node's folder re-read: its subfolders too unless `soFicheiros`.
    void ListaDirectorio();
    // "Refresh" (F5): the selected folder's subfolders and files read again.
    void Refresh();
    void ActivaControlos(bool activo);
    void PosicionaProgresso();
    void MostraTamanho();
    // A node's folder on the server: the texts from the root down, joined by "/".
    QString caminhoNo(const QTreeWidgetItem *no) const;
    // Whether a download or upload run is going on.
    bool emCurso() const { return m_emCurso; }
    const FtpLista::Ordem &ordem() const { return m_ordem; }

    QLabel *lblInfoTree, *lblInfoList;
    QTreeWidget *tvwDir;
    QFrame *fraRemote, *fraLocal;
    ListView *lvwFiles;
    QTreeView *Dir1;
    QListWidget *File1;
    QPlainTextEdit *txtStatus;
    QPushButton *cmdDownLoad, *cmdUpload, *cmdCancelar, *cmdFechar;
    BarraEstado *StatusBar1;
    QProgressBar *pgBar1;
    QMenu *mnuOp;
    QAction *mnuRefr;

protected:
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
    // Esc, "&Fechar" and the close box end here; never under a running transfer.
    void done(int r) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void prepara(const QString &Host, const QString &Login, const QString &Password, const QString &RemotePath,
                 const QString &LocalPath, const QString &LocalFiles, bool envio);
    void carrega(); // connect, the root node, the start folder listed
    void entradas(const QList<Ftp::Entrada> &lista);
    void noClicado(QTreeWidgetItem *no);
    void colunaClicada(int coluna);
    void ordena();
    void recebe();
    void envia();
    // The three steps around a run: `ficheiros` gives the run's size and moves each file.
    void corre(QPushButton *botao, const std::function<void()> &ficheiros);
    void RecebeFicheiros();
    void EnviaFicheiros();
    void Cancelar();
    void progresso(qint64 feitos);
    void resposta(int codigo, const QString &texto);
    void inicia(qint64 tamanho);
    void pastaLocal(const QString &pasta);
    void mostraPainel3();

    Ftp::Cliente Ftp;
    QString m_host, m_login, m_password, m_remota, m_local, m_padrao;
    bool m_cancela = false;
    bool m_soFicheiros = false;
    bool m_emCurso = false;
    int m_naChamada = 0; // client calls under way (their event loop runs)
    QString m_pai;
    qint32 m_nos = 0;
    // The run's bytes and those of its files already finished; the bar counts in units of
    // `m_escala` bytes so that a run beyond its 32-bit range still fits.
    qint64 m_tamanho = 0, m_total = 0, m_escala = 1;
    FtpLista::Ordem m_ordem;
    QWidget *m_corpo;
    QFileSystemModel *m_pastas;
    JanelaBase m_janela{this, QStringLiteral("frmFtpClient")};
};
