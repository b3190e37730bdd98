#include "comms/frmSendMail.h"

#include "core/Messages.h"
#include "ui/Dialogo.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

frmSendMail::frmSendMail(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSendMail"));
    setWindowTitle(QStringLiteral("Quarn - SMTP"));
    lblInfo = Dialogo::cria<QLabel>(this, QStringLiteral("lblInfo"), 120, 120, 4575, 315);
    pgBar = Dialogo::cria<QProgressBar>(this, QStringLiteral("pgBar"), 120, 540, 4575, 255);
    pgBar->setTextVisible(false);
    cmdCancelar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdCancelar"), 3480, 960, 1215, 375,
                                             QStringLiteral("Cancelar"));
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { m_cancelado = true; });
    Dialogo::fixaTamanho(this, 4815, 1455);
}

void frmSendMail::estado(const QString &texto)
{
    lblInfo->setText(texto);
    lblInfo->repaint();
    QApplication::processEvents();
}

Status frmSendMail::SendMail(const QString &mstrSMTPServer, const QString &mstrTO, const QString &mstrFrom,
                             const QString &mstrSubject, const QString &mstrText, const QString &mstrCC,
                             const QString &mstrAttachPath, const QString &mstrAttachPattern, const QString &uID,
                             const QString &Pwd)
{
    Smtp::Mensagem m{mstrSMTPServer, mstrTO, mstrFrom, mstrSubject, mstrText, mstrCC, {}, uID, Pwd};
    if (!mstrAttachPattern.trimmed().isEmpty()) {
        const QDir pasta(mstrAttachPath);
        for (const QString &f : pasta.entryList({mstrAttachPattern}, QDir::Files, QDir::Name))
            m.anexos << pasta.filePath(f);
    }
    return SendMail(m);
}

Status frmSendMail::SendMail(const Smtp::Mensagem &m)
{
    frmSendMail w;
    w.setWindowTitle(QStringLiteral("Quarn - SMTP (") + m.servidor + u')');
    Status resultado = Error(Smtp::Cancelado, QStringLiteral("Cancelando Mensagem.."));
    // The send runs once the window is up, so that its status line paints.
    QTimer::singleShot(0, &w, [&] {
        resultado = w.envia(m);
        w.hide();
        w.accept();
    });
    w.exec();
    return resultado;
}

Status frmSendMail::envia(const Smtp::Mensagem &m)
{
    Dialogo::centraNoEcra(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_cancelado = false;
    estado(QStringLiteral("Inicializando Mensagem.."));
    if (!m.anexos.isEmpty()) {
        estado(QStringLiteral("Inserindo anexos..."));
        for (int i = 0; i < m.anexos.size(); ++i) {
            if (m_cancelado) break;
            estado(QStringLiteral("Enviando Ficheiro(s) (%1/%2) ").arg(i + 1).arg(m.anexos.size()) +
                   QDir(m.anexos[i]).dirName());
        }
    }
    Status s;
    if (m_cancelado) {
        s = Error(Smtp::Cancelado, QStringLiteral("Cancelando Mensagem.."));
    } else {
        estado(QStringLiteral("Conectando..."));
        s = Smtp::envia(m, [this] {
            QApplication::processEvents();
            return !m_cancelado;
        });
    }
    QApplication::restoreOverrideCursor();
    if (s) {
        estado(QStringLiteral("Desconectando.."));
        pgBar->hide();
        return s;
    }
    estado(QStringLiteral("Cancelando Mensagem.."));
    if (s.error().number != Smtp::Cancelado) Msg::critical(s.error().text);
    return s;
}
