#pragma once
// "Quarn FTP": moves files between a local folder and a folder of an FTP server without asking
// anything: it connects, transfers, shows the progress and the server's replies, lets the user
// cancel, and hides itself when the run has ended. A failed connect shows its text first.
#include "comms/clients/Ftp.h"
#include "common/JanelaBase.h"
#include "core/Result.h"

#include <QDialog>

class BarraEstado;
class ListView;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class frmFtpClientDirect : public QDialog {
    Q_OBJECT
public:
    explicit frmFtpClientDirect(QWidget *parent = nullptr);
    ~frmFtpClientDirect() override;

    // Sends the files of `LocalPath` that match `LocalFiles`, into `RemotePath`. True when the
    // connection was made and the run was not cancelled (also with nothing to send).
    static bool ShowUpLoad(const QString &Host, const QString &Login, const QString &Password, const QString &RemotePath,
                           const QString &LocalFiles, const QString &LocalPath);
    // Fetches the files of `RemotePath` named in `RemoteFiles` (";" between names, "*" for all).
    static bool ShowDownLoad(const QString &Host, const QString &Login, const QString &Password, const QString &RemotePath,
                             const QString &RemoteFiles, const QString &LocalPath);
    // The same runs with the reason of a "no": the connect's code and text, or 25731 for a cancel.
    static Status Envia(const QString &Host, const QString &Login, const QString &Password, const QString &RemotePath,
                        const QString &LocalFiles, const QString &LocalPath);
    static Status Recebe(const QString &Host, const QString &Login, const QString &Password, const QString &RemotePath,
                         const QString &RemoteFiles, const QString &LocalPath);

    // `texto` cut at every whole `separador` (case-sensitive), each part trimmed; one part, the
    // trimmed text, when the separator does not occur. Always true.
    static bool DivideTexto(const QString &texto, const QString &separador, QStringList &partes);

    // A window that opens, for tests: called with each new window before its run starts.
    static inline std::function<void(frmFtpClientDirect *)> aoAbrir;

    QPlainTextEdit *txtStatus;
    QListWidget *File1;
    ListView *lvwFiles;
    QPushButton *cmdCancelar;
    BarraEstado *StatusBar1;
    QProgressBar *pgBar1;
    Ftp::Cliente Ftp;

    // The file that is moving (1 for the first), 0 outside the transfer loop.
    int ficheiroEmCurso() const { return m_emCurso; }

protected:
    void reject() override;

private:
    Status corre();
    void EnviaFicheiros();
    void RecebeFicheiros();
    qint64 TamanhoLocais() const;
    qint64 TamanhoRemotos() const;
    void CriaColunas();
    void PosicionaProgresso();
    void entrada(const Ftp::Entrada &e);
    void progresso(qint64 feitos);
    void resposta(int codigo, const QString &texto);
    void erro(int codigo, const QString &descricao);
    void acrescenta(const QString &linha);
    void cancelar();
    void inicia(qint64 total);
    void termina();
    static Status abre(frmFtpClientDirect &w);
    void guarda(QChar modo, const QString &host, const QString &login, const QString &password, const QString &remotePath,
                const QString &localPath);

    JanelaBase m_janela{this, QStringLiteral("frmFtpClientDirect")};
    QChar m_modo = u'U';
    QString m_host, m_login, m_password, m_remotePath, m_localPath;
    bool m_todos = false;
    QStringList m_nomes;
    bool m_cancelado = false;
    bool m_correndo = false;
    qint64 m_total = 0, m_feitos = 0;
    qint64 m_escala = 1; // bytes per step of the bar, when a run passes what it counts
    int m_emCurso = 0;
};
