/*
 * Saves and reads one setting per user, window and key. A save is a single upsert inside a
 * Transacao, so under a guard the caller already holds it lasts only if the outermost one commits;
 * a read opens no transaction. Both refuse a closed connection first and pass the key through
 * texto, so a null and an empty key part name the same row.
 */
#include "db/UtilConfig.h"

#include "core/Clock.h"
#include "db/Execucao.h"
#include "db/Transacao.h"
#include "db/UmRegisto.h"

#include <QSqlQuery>

namespace UtilConfig {

namespace {

// A null QString binds as Null; the store keeps texts.
QString texto(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

// The default argument is evaluated at the call, so the error's place is the line in guarda or le
// that asked.
Status aberta(DbConnection &cn, const std::source_location &l = std::source_location::current())
{
    if (cn.isOpen()) return {};
    return Execucao::falha(QStringLiteral("A ligação à base de dados não está aberta"), l);
}

} // namespace

Status guarda(DbConnection &cn, const Chave &k, const QString &conteudo, const QString &tipo)
{
    if (Status s = aberta(cn); !s) return s;
    Transacao t(cn);
    if (!t) return t.status();
    // Text in the server's form: a QDateTime bound as such would be shifted to UTC.
    const QString agora = Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The conflict clause relies on a unique index over these three columns, where by default
    // Nulls never conflict: a Null key part would add a row at each save.
    if (Status s = Execucao::executa(cn,
                                     QStringLiteral("INSERT INTO UtilConfig_Div (Utilizador, NomeForm, Chave, Conteudo, TipoConteudo, DataSys) "
                                                    "VALUES (?, ?, ?, ?, ?, CAST(? AS timestamp(0))) "
                                                    "ON CONFLICT (Utilizador, NomeForm, Chave) DO UPDATE SET Conteudo = EXCLUDED.Conteudo, "
                                                    "TipoConteudo = EXCLUDED.TipoConteudo, DataSys = EXCLUDED.DataSys"),
                                     {texto(k.utilizador), texto(k.nomeForm), texto(k.chave), texto(conteudo), texto(tipo), agora});
        !s)
        return s;
    return t.commit();
}

Result<std::optional<Conteudo>> le(DbConnection &cn, const Chave &k)
{
    if (Status s = aberta(cn); !s) return s.error();
    return Execucao::primeiro<Conteudo>(
        cn,
        QStringLiteral("SELECT Conteudo, TipoConteudo FROM UtilConfig_Div "
                       "WHERE Utilizador = ? AND NomeForm = ? AND Chave = ? ORDER BY DataSys DESC NULLS LAST, NumRegisto DESC LIMIT 1"),
        {texto(k.utilizador), texto(k.nomeForm), texto(k.chave)}, [](const Execucao::Registo &r) {
            Conteudo c;
            // A Null leaves texto as nullopt, so the caller can tell it from a saved empty text.
            if (!r.isNull(QStringLiteral("Conteudo"))) c.texto = r.value(QStringLiteral("Conteudo")).toString();
            c.tipo = r.value(QStringLiteral("TipoConteudo")).toString();
            return c;
        });
}

} // namespace UtilConfig
