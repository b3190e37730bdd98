#pragma once
// "Transferir Base de Dados": one company out of the system to an archive on disk (then by e-mail
// and FTP), an archive back into a company, an archive fetched by FTP, a company copied onto
// another server. The runs are the archive
// routines (backup/Arquivo.h); this window asks, confirms, shows and writes the security log's row.
// One window at a time: ShowTransfere shows it modally, TransferePorFora exports with it hidden.
#include "backup/Arquivo.h"
#include "common/JanelaBase.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QFileSystemModel;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeView;

class frmTransferDatabase : public QDialog, private Arquivo::Progresso {
    Q_OBJECT
public:
    explicit frmTransferDatabase(QWidget *parent = nullptr);
    ~frmTransferDatabase() override;

    // The current window, made when there is none.
    static frmTransferDatabase *instancia();
    static frmTransferDatabase *existente();
    // `baseDados` ("Marvolen" + code) in the company label as "code - name", shown modally.
    static void ShowTransfere(const QString &baseDados, const QString &codigo, const QString &nome);
    // An export of `baseDados` into `pasta` with the window hidden, the access check included.
    static void TransferePorFora(const QString &baseDados, const QString &pasta);

    // The archive's password prompt: the typed text, `fechou` when the prompt was closed (tests
    // replace it).
    static inline std::function<QString(const QString &mensagem, bool &fechou)> pedePassword;

    void MostraInfo(const QString &texto);
    void ActivaControlos(bool activo);
    // Whether a transfer is running (the window then refuses to close).
    bool emCurso() const { return m_emCurso; }

    QString origem;  // the company database transferred
    QString destino; // the company database an import or a server copy writes

    QGroupBox *Frame1, *fraLoc, *fraSQL, *fraChecks;
    QFrame *fraOpt; // the four transfers, the export's mail and FTP choices
    QLabel *lblEmpresa, *lblDir, *lblInfo, *lblRegisto, *Label2;
    QRadioButton *optSQL, *optExport, *optImport, *optImportFTP, *optMesmoCodigo, *optNovaEmpresa;
    QCheckBox *chkMail, *chkFTP, *chkEmpresa, *chkMapas;
    QLineEdit *txtSMTPTo, *txtServer, *txtLogin, *txtPassword;
    QPushButton *cmdBr, *cmdRede, *cmdTrasferir, *cmdFechar;
    QTreeView *Dir1;
    QListWidget *File1;

    // The folder list's folder; setting it moves the label and the file list.
    QString pastaLista() const;
    void definePasta(const QString &pasta);
    // The file list re-read.
    void actualizaFicheiros();

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void info(const QString &texto) override { MostraInfo(texto); }
    void registo(const QString &texto) override;
    void opcao();
    void regraEmail();
    void contactos();
    void rede();
    void Transferir();
    void ExportaEmpresa();
    void ImportaEmpresa();
    void RecebeFTP();
    // The company copied onto the server of "Servidor Destino": its official images and every
    // company table replaced, then the offer to block the source.
    void TransfereParaServidor();
    bool confirma(const QString &aviso);
    // A run's hold on the window: its controls disabled while it lives, enabled again and the
    // status line and record indicator cleared on every way out.
    class Ocupada {
    public:
        explicit Ocupada(frmTransferDatabase *j);
        ~Ocupada();
        Ocupada(const Ocupada &) = delete;
        Ocupada &operator=(const Ocupada &) = delete;

    private:
        frmTransferDatabase *m_j;
    };

    QFileSystemModel *m_pastas;
    // The context's server, login and password, put back when the window closes (and by the
    // server copy on every way out).
    QString m_servidor, m_utilizador, m_password;
    bool m_emCurso = false;
    JanelaBase m_janela{this, QStringLiteral("frmTransferDatabase")};
};
