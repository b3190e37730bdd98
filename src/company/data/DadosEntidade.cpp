#include "company/data/DadosEntidade.h"

#include "core/Passwords.h"
#include "core/MainMod.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Transacao.h"

#include <QSettings>
#include <QSqlQuery>
#include <QStringList>

namespace DadosEntidade {

Result<Lida> Le(DbConnection &cn)
{
    QStringList nomes;
    for (const char *c : Colunas) nomes << QString::fromLatin1(c);
    Result<QSqlQuery> q = Execucao::consulta(
        cn, QStringLiteral("SELECT %1 FROM Entidade ORDER BY NumRegisto LIMIT 1").arg(nomes.join(QStringLiteral(", "))));
    if (!q) return q.error();
    Lida l;
    QSqlQuery &linha = q.value();
    if (linha.next()) {
        l.existe = true;
        for (int i = 0; i < NumCampos; ++i)
            if (!linha.isNull(i)) l.campos[size_t(i)] = linha.value(i).toString();
        Result<QSqlQuery> s = Execucao::consulta(cn, QStringLiteral("SELECT smtp, ftp FROM EntidadeSegredos()"));
        if (!s) return s.error();
        if (QSqlQuery &g = s.value(); g.next()) {
            l.smtpGuardada = g.value(0).toBool();
            l.ftpGuardada = g.value(1).toBool();
        }
    }
    return l;
}

Status Grava(DbConnection &cn, const QString &empresa, const Gravar &g)
{
    QVariantList v{empresa};
    for (const QString &c : g.campos) v << c;
    for (const std::optional<QString> *p : {&g.smtpPassword, &g.ftpPassword}) {
        if (!*p) {
            v << QVariant(QMetaType(QMetaType::QString));
            continue;
        }
        const Result<QString> cifra = MainMod::EncriptaPassword(**p);
        if (!cifra) return cifra.error();
        v << *cifra;
    }
    // What a stored Null server stood for in the window: saved back, it is no change of server.
    const Servidores padrao = ServidoresPadrao();
    v << padrao.smtp << padrao.ftp;
    QStringList marcas;
    for (qsizetype i = 0; i < v.size(); ++i) marcas << QStringLiteral("?");
    Transacao t(cn);
    if (Status s = t.status(); !s) return s;
    if (Result<QSqlQuery> q = Execucao::consulta(cn, QStringLiteral("SELECT GravaEntidade(%1)").arg(marcas.join(QStringLiteral(", "))), v); !q)
        return q.error();
    return t.commit();
}

Servidores ServidoresPadrao()
{
    // Machine-wide, like the other installation settings.
    QSettings s(QSettings::IniFormat, QSettings::SystemScope, MainMod::ProductPrefix, MainMod::ProductPrefix);
    return {s.value(QStringLiteral("Entidade/SMTPServer")).toString(), s.value(QStringLiteral("Entidade/FtpServer")).toString()};
}

} // namespace DadosEntidade
