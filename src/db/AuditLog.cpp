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

namespace {
// Opens the configuration database; a failure is shown (the opener's alert, the two-line box)
// and returned.
Status abreConfig(DbConnection &cn)
{
    if (MainMod::AbreConnexaoConfig(cn)) return {};
    const Error e{MainMod::ErroNumero, MainMod::ErroDescricao};
    MainMod::MostraErroConexao(e);
    return e;
}
} // namespace

Status Grava_Log(const QString &modulo, const QString &accao, const QString &registo, const QString &formCaption,
                 const QString &dataMov, const Money &valor)
{
    DbConnection cn;
    if (Status s = abreConfig(cn); !s) return s;
    return GravaLog(cn, modulo, accao, registo, formCaption, dataMov, valor);
}

Status GravaLogAvisando(const QString &modulo, const QString &accao, const QString &registo, const QString &formCaption,
                        const QString &dataMov, const Money &valor)
{
    DbConnection cn;
    if (Status s = abreConfig(cn); !s) return s;
    Status s = GravaLog(cn, modulo, accao, registo, formCaption, dataMov, valor);
    if (!s) ErrorBox::Erros(s.error());
    return s;
}

void GravaLogDepoisDoCommit(Transacao &t, const QString &modulo, const QString &accao, const QString &registo,
                            const QString &formCaption, const QString &dataMov, const Money &valor)
{
    t.depoisDoCommit([=] { (void)GravaLogAvisando(modulo, accao, registo, formCaption, dataMov, valor); });
}

} // namespace SPMod
