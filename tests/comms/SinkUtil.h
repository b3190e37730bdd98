#pragma once
// The SMTP sink of the test run (tools/smtp-sink): where it listens, and the messages it kept,
// parsed by Python's email package.
#include <QByteArray>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <optional>

namespace Sink {

inline QString servidor() { return QStringLiteral("127.0.0.1:") + qEnvironmentVariable("MARVOLEN_TEST_SMTP_PORT"); }
inline bool existe() { return !qEnvironmentVariableIsEmpty("MARVOLEN_TEST_SMTP_PORT"); }

struct Recebida {
    QStringList envelope; // sender, then the recipients
    QJsonObject mensagem; // subject, to, cc, body, attachments [{name, base64}]
};

// The message whose envelope names `destinatario`, if the sink has one.
inline std::optional<Recebida> procura(const QString &destinatario)
{
    const QDir d(qEnvironmentVariable("MARVOLEN_TEST_SMTP_DIR"));
    for (const QString &env : d.entryList({QStringLiteral("*.env")}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(env));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        if (!linhas.contains(destinatario)) continue;
        const QString eml = d.filePath(env.chopped(4) + QStringLiteral(".eml"));
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys,json,base64,email,email.policy\n"
                                 "m=email.message_from_binary_file(open(sys.argv[1],'rb'),policy=email.policy.default)\n"
                                 "b=m.get_body(('plain',))\n"
                                 "print(json.dumps({'subject':str(m['subject'] or ''),'to':str(m['to'] or ''),"
                                 "'cc':str(m['cc'] or ''),'body':b.get_content() if b else '',"
                                 "'attachments':[{'name':a.get_filename(),'base64':base64.b64encode(a.get_payload(decode=True)).decode()}"
                                 " for a in m.iter_attachments()]}))\n"),
                  eml});
        if (!py.waitForFinished(30000) || py.exitCode() != 0) return std::nullopt;
        return Recebida{linhas, QJsonDocument::fromJson(py.readAllStandardOutput()).object()};
    }
    return std::nullopt;
}

} // namespace Sink
