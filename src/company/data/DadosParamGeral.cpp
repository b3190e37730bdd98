/*
 * Loads and saves the single ParamGeral row of a company, together with the passwords of its two
 * external links, which are kept in the configuration database. Le returns the readable columns
 * and, for each link, only whether a password is kept for its present target. Grava writes plain
 * columns, images and passwords in that order, using one transaction on each connection. The
 * company's transaction commits first, the configuration's second, and the names of links whose
 * password was removed go back to the caller.
 */
#include "company/data/DadosParamGeral.h"

#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Libpq.h"
#include "db/Lista.h"
#include "db/Transacao.h"
#include "db/UmRegisto.h"

#include <tuple>

namespace ParamGerais {

namespace {
const QString Tabela = QStringLiteral("ParamGeral");

// Gives the column names in lower case, so callers must lower a name before looking it up. Grava
// uses the set to pass over fields that this database does not have.
Result<QSet<QString>> colunasDaTabela(DbConnection &cn)
{
    QSet<QString> r;
    const Status lida = Execucao::percorre(cn,
                                           SqlStatement{QStringLiteral("SELECT lower(column_name::text) AS nome FROM information_schema.columns "
                                                                       "WHERE table_schema = 'public' AND table_name = 'paramgeral'"),
                                                        {}},
                                           {}, [&r](const ::Linha &l) -> Status {
                                               r.insert(l.texto(QStringLiteral("nome")));
                                               return {};
                                           });
    if (!lida) return lida.error();
    return r;
}
} // namespace

Result<std::optional<Linha>> Le(DbConnection &cn, DbConnection &cfg, const QString &empresa)
{
    // The SELECT names the columns the session may read, since asking for all of them would fail
    // for a user without rights to some.
    const Result<QString> colunas = Execucao::colunasLegiveis(cn, Tabela);
    if (!colunas) return colunas.error();
    // The whole row by the names its result gives (those the session may read).
    std::optional<Linha> lida;
    const Status s = Execucao::percorre(cn, SqlStatement{QStringLiteral("SELECT %1 FROM ParamGeral ORDER BY NumRegisto LIMIT 1").arg(*colunas), {}},
                                        {}, [&lida](const ::Linha &r) -> Status {
                                            Linha l;
                                            // Keys are stored in lower case, which is why the
                                            // targets below are looked up as "wtelvoria_servidor"
                                            // and not in mixed case.
                                            for (const auto &[nome, valor] : r.valores()) l.valores.insert(nome.toLower(), valor);
                                            lida = std::move(l);
                                            return {};
                                        });
    if (!s) return s.error();
    if (!lida) return std::optional<Linha>();
    Linha &l = *lida;
    // Whether each is kept for the target the row names, from the configuration: the passwords
    // themselves are not this window's to read.
    QVariantList alvos{empresa};
    for (const char *produto : {"wtelvoria", "wkrimbo"})
        for (const char *parte : {"_servidor", "_basedados", "_login"})
            alvos << l.valores.value(QLatin1String(produto) + QLatin1String(parte)).toString();
    const Result<std::optional<std::pair<bool, bool>>> guardadas = Execucao::primeiro<std::pair<bool, bool>>(
        cfg, QStringLiteral("SELECT wtelvoria, wkrimbo FROM SegredosLigacaoGuardados(?, ?, ?, ?, ?, ?, ?)"), alvos,
        [](const Execucao::Registo &g) {
            return std::pair{g.value(QStringLiteral("wtelvoria")).toBool(), g.value(QStringLiteral("wkrimbo")).toBool()};
        });
    if (!guardadas) return guardadas.error();
    // l refers to the content of lida, so the flags set here are in the row returned below.
    // Without an answer they keep their defaults.
    if (*guardadas) std::tie(l.passwordWTelvoria, l.passwordWKrimbo) = **guardadas;
    return lida;
}

Result<QStringList> Grava(DbConnection &cn, DbConnection &cfg, const QString &empresa, const Gravacao &g, std::function<void()> depois)
{
    const Result<QSet<QString>> existentes = colunasDaTabela(cn);
    if (!existentes) return existentes.error();
    QStringList nomes;
    QVariantList valores;
    for (auto it = g.colunas.cbegin(); it != g.colunas.cend(); ++it) {
        // A column unknown to this database is left out without an error, so the same window can
        // save to databases with different columns.
        if (!existentes->contains(it.key().toLower())) continue;
        // The name becomes part of the SQL text and cannot be bound, hence the check. Nothing has
        // been written at this point.
        if (!nomeSqlValido(it.key())) return Execucao::falha(QStringLiteral("Coluna inválida: \"%1\"").arg(it.key()));
        nomes << it.key();
        valores << it.value();
    }
    // Opened before the advisory lock, which lasts until the transaction ends and so covers the
    // search for the row and its insertion.
    Transacao t(cn);
    if (!t) return t.status().error();
    // Two first saves at once would each insert a row: the second waits and then finds the first's.
    if (Status s = Execucao::executa(cn, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('marvolen.paramgeral'))")); !s) return s.error();
    // FOR UPDATE holds the row until the commit, so another save cannot change it between the
    // steps that follow.
    const Result<std::optional<QString>> linha =
        Execucao::primeiroValor(cn, QStringLiteral("SELECT NumRegisto FROM ParamGeral ORDER BY NumRegisto LIMIT 1 FOR UPDATE"));
    if (!linha) return linha.error();
    QString numRegisto;
    if (!*linha) {
        QStringList marcas;
        for (qsizetype i = 0; i < nomes.size(); ++i) marcas << QStringLiteral("?");
        // An INSERT with an empty column list is not valid SQL, so a save without known columns
        // creates the row from its defaults. RETURNING gives the key that the image and target
        // steps need.
        const QString sql = nomes.isEmpty() ? QStringLiteral("INSERT INTO ParamGeral DEFAULT VALUES RETURNING NumRegisto")
                                            : QStringLiteral("INSERT INTO ParamGeral (%1) VALUES (%2) RETURNING NumRegisto")
                                                  .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
        const Result<QString> n = Execucao::valorUnico(cn, sql, valores);
        if (!n) return n.error();
        numRegisto = *n;
    } else {
        numRegisto = **linha;
        // With no columns to set the UPDATE would have an empty SET, yet the images and passwords
        // below must still be handled.
        if (!nomes.isEmpty()) {
            QStringList sets;
            for (const QString &n : nomes) sets << n + QStringLiteral(" = ?");
            QVariantList v = valores;
            // The key goes last because its placeholder follows those of the SET list.
            v << numRegisto.toLongLong();
            if (Status s = Execucao::executa(cn, QStringLiteral("UPDATE ParamGeral SET %1 WHERE NumRegisto = ?").arg(sets.join(QStringLiteral(", "))), v); !s)
                return s.error();
        }
    }
    // Images are written one by one after the row exists, so they work the same for a new row and
    // an old one.
    for (const auto &[coluna, bytes] : g.imagens) {
        if (!existentes->contains(coluna.toLower())) continue;
        if (!nomeSqlValido(coluna)) return Execucao::falha(QStringLiteral("Coluna inválida: \"%1\"").arg(coluna));
        // By the row's key: the session may not read the table's hidden columns (ctid) that a write by condition needs.
        const Result<qint64> n = Libpq::executa(cn, QStringLiteral("UPDATE ParamGeral SET %1 = ? WHERE NumRegisto = ?").arg(coluna),
                                                {bytes, numRegisto.toLongLong()});
        if (!n) return n.error();
        if (*n != 1) return Execucao::falha(QStringLiteral("O registo dos parâmetros desapareceu"));
    }
    // The passwords, with the target the row holds now, in a configuration transaction that commits
    // only after the company's: a refused password (right, blocked company) writes nothing of the
    // rest. Without a new one, a kept password whose target changed goes.
    QStringList alvo, nomesAlvo;
    for (const char *produto : {"WTelvoria", "WKrimbo"})
        for (const char *parte : {"_Servidor", "_BaseDados", "_Login"}) {
            const QString coluna = QLatin1String(produto) + QLatin1String(parte);
            // A missing column is replaced by an empty text under the same alias, so the row can
            // be read by the six names whatever the database has.
            alvo << (existentes->contains(coluna.toLower()) ? coluna : QStringLiteral("''")) + QStringLiteral(" AS ") + coluna;
            nomesAlvo << coluna;
        }
    // Reads on the connection that has just written, so it sees the new values before they are
    // committed. The passwords are thereby tied to the target being saved and not to the earlier
    // one.
    const Result<std::optional<QStringList>> lido = Execucao::primeiro<QStringList>(
        cn, QStringLiteral("SELECT %1 FROM ParamGeral WHERE NumRegisto = ?").arg(alvo.join(u", ")), {numRegisto.toLongLong()},
        [&nomesAlvo](const Execucao::Registo &r) {
            QStringList v;
            for (const QString &n : nomesAlvo) v << r.value(n).toString();
            return v;
        });
    if (!lido) return lido.error();
    if (!*lido) return Execucao::falha(QStringLiteral("O registo dos parâmetros desapareceu"));
    const QStringList &alvos = **lido;
    // A second transaction, on the configuration database, still open while the company's one
    // commits.
    Transacao tc(cfg);
    if (!tc) return tc.status().error();
    QStringList apagadas;
    const std::pair<const char *, const std::optional<QString> *> segredos[] = {{"WTelvoria", &g.passwordWTelvoria},
                                                                              {"WKrimbo", &g.passwordWKrimbo}};
    // This order must match the loop that built the targets, since the positions in alvos are
    // worked out from i.
    for (int i = 0; i < 2; ++i) {
        const auto &[produto, valor] = segredos[i];
        // An emptied box is a value (no password kept), apart from Null (none typed).
        const QVariant segredo = !*valor ? QVariant(QMetaType(QMetaType::QString))
                                         : QVariant((*valor)->isEmpty() ? QStringLiteral("") : **valor);
        QVariantList v{empresa, QString::fromLatin1(produto), segredo};
        // Each link owns three consecutive entries: for WKrimbo, i is 1 and the indexes are 3, 4
        // and 5, its server, database and login.
        for (int j = 0; j < 3; ++j) v << alvos[3 * i + j];
        const Result<QString> feito = Execucao::valorUnico(cfg, QStringLiteral("SELECT DefineSegredoLigacao(?, ?, ?, ?, ?, ?)"), v);
        if (!feito) return feito.error();
        // A removal is accepted whether or not a password was typed, and is reported so the caller
        // can tell the user.
        if (*feito == u"apagada") apagadas << QString::fromLatin1(produto);
        else if (*valor ? *feito != u"gravada" : *feito != u"mantida" && *feito != u"nenhuma")
            return Execucao::falha(QStringLiteral("A password da ligação não foi gravada"));
    }
    // Attached to the company's transaction, so the caller's action depends on that commit and
    // does not wait for the configuration's.
    if (depois) t.depoisDoCommit(std::move(depois));
    if (Status s = t.commit(); !s) return s.error();
    // The company's values are already stored when this commit fails, so the message speaks of the
    // password alone and keeps the original error number.
    if (Status s = tc.commit(); !s) return Error{s.error().number, QStringLiteral("A password da ligação não foi gravada: ") + s.error().text};
    return apagadas;
}

} // namespace ParamGerais
