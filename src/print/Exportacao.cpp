#include "print/Exportacao.h"

#include "db/Connection.h"
#include "db/UmRegisto.h"

#include <QDir>
#include <QStandardPaths>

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
    const Result<std::optional<CorreioEntidade>> c = Execucao::primeiro<CorreioEntidade>(
        config, QStringLiteral("SELECT EmailOrigem, SMTPServer, SMTPLogin, SMTPPassword FROM Entidade ORDER BY NumRegisto LIMIT 1"), {},
        [](const Execucao::Registo &r) {
            return CorreioEntidade{r.value(QStringLiteral("EmailOrigem")).toString(), r.value(QStringLiteral("SMTPServer")).toString(),
                                   r.value(QStringLiteral("SMTPLogin")).toString(), r.value(QStringLiteral("SMTPPassword")).toString()};
        });
    if (!c) return c.error();
    return c->value_or(CorreioEntidade{});
}

} // namespace Impressao
