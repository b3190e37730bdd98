#pragma once
// "Selecione o Destino :": the document of a preview as a PDF file on disk, or mailed as the
// attachment of a message through the processing entity's mail server.
#include "common/JanelaBase.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class WVSPrint;

class WVSExportPDF : public QDialog {
    Q_OBJECT
public:
    explicit WVSExportPDF(WVSPrint &preview);

    // Shows the dialog modally over `preview`.
    static void ShowExport(WVSPrint &preview);

    // "&Exportar". Only a finished export closes the dialog; a refusal or a failure leaves it open.
    void Exportar();
    // The proposed file name: the cleaned caption and ".pdf".
    QString nomeProposto() const;

    QRadioButton *optDisco, *optMail;
    QGroupBox *fraDisco, *fraMail;
    QLabel *lblPath;
    QPushButton *cmdPath, *cmdPM;
    QLineEdit *txtMail;
    QPushButton *cmdExportar, *cmdCancelar;

    // Per-user settings: the last folder and the last recipients.
    static QString chavePasta();
    static QString chaveMail();
    // The save dialog's file types.
    static inline const QString FiltroPdf = QStringLiteral("Adobe Acrobat (*.pdf)");

protected:
    void done(int r) override;
    void showEvent(QShowEvent *e) override;

private:
    void escolheOpcao();
    void escolheCaminho();
    Status exporta(const QString &destino);

    JanelaBase m_janela{this, QStringLiteral("WVSExportPDF")};
    WVSPrint &m_preview;
    QString m_pastaInicial;
};
