#include "print/Exportacao.h"

#include "db/Connection.h"

#include <QDir>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QSqlRecord>

namespace Impressao {

QString LimpaNomeFicheiro(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r)
        if (QStringView(u"\\/:*?\"<>|").contains(c)) c = u' ';
    return r;
}

QString PastaDocumentos()
{
    // A fresh account has no documents folder yet: it is made, so that the file proposed can be
    // written and the save dialog opens there (a missing folder sends it to the working one).
    QString p = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (p.isEmpty() || !QDir().mkpath(p)) p = QDir::homePath();
    if (!p.endsWith(u'/')) p += u'/';
    return p;
}

Result<CorreioEntidade> LeCorreioEntidade(DbConnection &config)
{
    QSqlQuery q = config.query();
    if (Status s = execBound(q, QStringLiteral("SELECT EmailOrigem, SMTPServer, SMTPLogin, SMTPPassword FROM Entidade "
                                               "ORDER BY NumRegisto LIMIT 1"),
                             {});
        !s)
        return s.error();
    CorreioEntidade c;
    if (q.next()) {
        c.origem = q.value(0).toString();
        c.servidor = q.value(1).toString();
        c.login = q.value(2).toString();
        c.passwordCifrada = q.value(3).toString();
    }
    return c;
}

} // namespace Impressao
