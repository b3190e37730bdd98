#include "db/ContaDoLogin.h"

#include "db/Execucao.h"
#include "db/Lista.h"

namespace ContaDoLogin {

QString Forma(const QString &expressao) { return QStringLiteral("lower(btrim(%1::text))").arg(expressao); }

QString Condicao(const QString &alias, const QString &login)
{
    const QString coluna = alias.isEmpty() ? QStringLiteral("LoginName") : alias + QStringLiteral(".LoginName");
    return Forma(coluna) + QStringLiteral(" = ") + Forma(login);
}

Result<QStringList> Repetidas(DbConnection &cn)
{
    // Shown as data: each login quoted, a line feed or tab in it written out.
    const QString mostra = QStringLiteral("'''' || replace(replace(replace(u.LoginName::text, E'\\n', '\\n'), E'\\r', '\\r'), E'\\t', '\\t') || ''''");
    const Result<QList<QString>> r = Execucao::lista<QString>(
        cn,
        SqlStatement{QStringLiteral("SELECT string_agg(%1, ' e ' ORDER BY u.NumRegisto) AS contas FROM public.UserManagement u "
                                    "WHERE u.LoginName IS NOT NULL GROUP BY %2 HAVING count(*) > 1 ORDER BY 1")
                         .arg(mostra, Forma(QStringLiteral("u.LoginName"))),
                     {}},
        {}, [](const Linha &l) { return l.texto(QStringLiteral("contas")); });
    if (!r) return r.error();
    return QStringList(*r);
}

QString TextoRepetidas(const QStringList &repetidas)
{
    return QStringLiteral("Estas contas têm o mesmo login (sem contar espaços e maiúsculas), e um login só tem uma conta:\n%1")
        .arg(repetidas.join(u'\n'));
}

} // namespace ContaDoLogin
