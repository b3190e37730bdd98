#include "db/AuditLog.h"

#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "db/Openers.h"
#include "db/Transacao.h"

#include <QSqlQuery>

namespace SPMod {

namespace {
// A text never reaches the log as Null: an empty one stays empty.
QVariant texto(const QString &s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }
} // namespace

Status GravaLog(DbConnection &cfg, const QString &modulo, const QString &accao, const QString &registo,
                const QString &formCaption, const QString &dataMov, const Money &valor)
{
    QSqlQuery q = cfg.query();
    // An empty hour makes the function take the server's, so that the date and the hour of an
    // entry come from one clock.
    return execBound(q, QStringLiteral("SELECT InsertLog(?, ?, ?, ?, ?, ?, CAST(? AS numeric), ?, ?, ?)"),
                     {texto(MainMod::CodEmpresa), texto(MainMod::DescEmpresa), texto(modulo), texto(accao), texto(registo),
                      texto(formCaption), valor.toSql(), texto(MainMod::UtilizadorActivo), texto(dataMov), texto({})});
}

Status Grava_Log(const QString &modulo, const QString &accao, const QString &registo, const QString &formCaption,
                 const QString &dataMov, const Money &valor)
{
    DbConnection cn;
    if (!MainMod::AbreConnexaoConfig(cn)) {
        MainMod::MostraErroConexao();
        return Error{MainMod::ErroNumero, MainMod::ErroDescricao};
    }
    return GravaLog(cn, modulo, accao, registo, formCaption, dataMov, valor);
}

void GravaLogDepoisDoCommit(Transacao &t, const QString &modulo, const QString &accao, const QString &registo,
                            const QString &formCaption, const QString &dataMov, const Money &valor)
{
    t.depoisDoCommit([=] {
        const Status s = Grava_Log(modulo, accao, registo, formCaption, dataMov, valor);
        // A configuration database that cannot be opened was already shown by the writer.
        if (!s && !(s.error().number == MainMod::ErroNumero && s.error().text == MainMod::ErroDescricao))
            ErrorBox::Erros(s.error());
    });
}

} // namespace SPMod
