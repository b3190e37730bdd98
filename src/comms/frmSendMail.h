#pragma once
// "Quarn - SMTP": sends one message through the SMTP client and shows each step in its status
// line. It takes no input: the send runs as soon as the window is shown, every failure is shown
// in a box, and the window hides when it has finished.
#include "comms/clients/Smtp.h"
#include "common/JanelaBase.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class frmSendMail : public QDialog {
    Q_OBJECT
public:
    explicit frmSendMail(QWidget *parent = nullptr);

    // Sends the message with every file of `mstrAttachPath` that matches `mstrAttachPattern`
    // (none for an empty pattern). The failure, already shown, comes back too, so that a caller
    // never reports a send that did not happen as done.
    static Status SendMail(const QString &mstrSMTPServer, const QString &mstrTO, const QString &mstrFrom,
                           const QString &mstrSubject, const QString &mstrText, const QString &mstrCC,
                           const QString &mstrAttachPath, const QString &mstrAttachPattern, const QString &uID,
                           const QString &Pwd);
    // The same with the files to attach named one by one.
    static Status SendMail(const Smtp::Mensagem &m);

    QLabel *lblInfo;
    QPushButton *cmdCancelar;
    QProgressBar *pgBar;

private:
    Status envia(const Smtp::Mensagem &m);
    void estado(const QString &texto);

    JanelaBase m_janela{this, QStringLiteral("frmSendMail")};
    bool m_cancelado = false;
};
