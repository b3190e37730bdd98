/*
 * Reads and saves the one Entidade row with its mail and FTP settings. Le fetches the plain
 * columns in the order of Colunas and asks a server function only whether each password is kept.
 * Grava passes everything to the server function GravaEntidade by position, so the order in which
 * its values are gathered is part of the contract. Passwords are enciphered before the transaction
 * starts.
 */
#include "company/data/DadosEntidade.h"

#include "core/Passwords.h"
#include "core/MainMod.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Transacao.h"
#include "db/UmRegisto.h"

#include <QSettings>
#include <QSqlQuery>
#include <QStringList>
#include <tuple>

namespace DadosEntidade {

Result<Lida> Le(DbConnection &cn)
{
    // The same list builds the SELECT and drives the loop below, so position i is the same column
    // in both and in the Campo enum.
    QStringList nomes;
    for (const char *c : Colunas) nomes << QString::fromLatin1(c);
    Result<std::optional<Lida>> q = Execucao::primeiro<Lida>(
        cn, QStringLiteral("SELECT %1 FROM Entidade ORDER BY NumRegisto LIMIT 1").arg(nomes.join(QStringLiteral(", "))), {},
        [&nomes](const Execucao::Registo &r) {
            Lida l;
            l.existe = true;
            // A Null stays nullopt, which lets the caller tell it from a stored empty text.
            for (int i = 0; i < NumCampos; ++i)
                if (const QVariant v = r.value(nomes[i]); !v.isNull()) l.campos[size_t(i)] = v.toString();
            return l;
        });
    if (!q) return q.error();
    // Without a row the secrets are not asked for, and the default Lida has existe false.
    if (!*q) return Lida{};
    Lida l = std::move(**q);
    const Result<std::optional<std::pair<bool, bool>>> s = Execucao::primeiro<std::pair<bool, bool>>(
        cn, QStringLiteral("SELECT smtp, ftp FROM EntidadeSegredos()"), {}, [](const Execucao::Registo &g) {
            return std::pair{g.value(QStringLiteral("smtp")).toBool(), g.value(QStringLiteral("ftp")).toBool()};
        });
    if (!s) return s.error();
    if (*s) std::tie(l.smtpGuardada, l.ftpGuardada) = **s;
    return l;
}

Status Grava(DbConnection &cn, const QString &empresa, const Gravar &g)
{
    // The values are the company, the twelve fields, two passwords and two default servers: 17 in
    // all, in the order GravaEntidade takes them.
    QVariantList v{empresa};
    for (const QString &c : g.campos) v << c;
    for (const std::optional<QString> *p : {&g.smtpPassword, &g.ftpPassword}) {
        if (!*p) {
            // A typed Null stands for an untouched password, while an empty one goes through the
            // cipher like any other value.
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
    // One placeholder for each value gathered, so the call grows with the list.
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
    // The order follows the members of Servidores, SMTP first; both are text, so a swap would
    // compile unnoticed.
    return {s.value(QStringLiteral("Entidade/SMTPServer")).toString(), s.value(QStringLiteral("Entidade/FtpServer")).toString()};
}

} // namespace DadosEntidade
