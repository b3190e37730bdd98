/*
 * Asks the company's database whether a driver has a password, whether a typed one matches, and
 * sets or clears one; it also fetches and takes turns on one-time keys. Each request calls a
 * server function, so no password table is named here. tem and confere both start from sal;
 * confere then hashes locally and sends only the code and the hash. tomaVez differs from the rest:
 * it leaves its transaction open in the caller's `t`, and the turn lasts as long as that does.
 */
#include "db/PasswordsCondutores.h"

#include "core/HashPassword.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Libpq.h"
#include "db/Transacao.h"
#include "db/UmRegisto.h"

#include <QElapsedTimer>
#include <QThread>


namespace PasswordsCondutores {

namespace {
struct Sal {
    bool tem = false;
    int iteracoes = 0;
    QString sal; // empty when the kept value is not a hash
};

// No row gives a default Sal, so an unknown driver reads like one without a password; only a
// failed query is an error.
Result<Sal> sal(DbConnection &cn, const QString &codigo)
{
    const Result<std::optional<Sal>> s = Execucao::primeiro<Sal>(
        cn, QStringLiteral("SELECT tem, iteracoes, sal FROM SalPasswordCondutor(?)"), {codigo}, [](const Execucao::Registo &r) {
            Sal lido;
            lido.tem = r.value(QStringLiteral("tem")).toBool();
            lido.iteracoes = r.value(QStringLiteral("iteracoes")).toInt();
            lido.sal = r.isNull(QStringLiteral("sal")) ? QString() : r.value(QStringLiteral("sal")).toString();
            return lido;
        });
    if (!s) return s.error();
    return s->value_or(Sal());
}
} // namespace

Result<Resposta> tem(DbConnection &cn, const QString &codigo)
{
    const Result<Sal> s = sal(cn, codigo);
    if (!s) return s.error();
    return resposta(s->tem);
}

Result<Resposta> confere(DbConnection &cn, const QString &codigo, const QString &password)
{
    const Result<Sal> s = sal(cn, codigo);
    if (!s) return s.error();
    if (!s->tem || s->sal.isEmpty()) return Resposta::Nao;
    const QString h = Passwords::hashCom(password, s->iteracoes, s->sal);
    // define takes an empty hash to mean no password, so one is never sent to be compared.
    if (h.isEmpty()) return Resposta::Nao;
    const Result<QString> igual = Execucao::valorUnico(cn, QStringLiteral("SELECT ConferePasswordCondutor(?, ?)"), {codigo, h});
    if (!igual) return igual.error();
    return resposta(*igual == u"true");
}

Result<QString> chave(DbConnection &cfg, const QString &empresa, const QString &baseDados, const QString &uso)
{
    Result<QString> c = Execucao::valorUnico(cfg, QStringLiteral("SELECT ChaveEmpresa(?, ?, ?)"), {empresa, baseDados, uso});
    if (!c) return c.error();
    if (c->isEmpty()) return Execucao::falha(QStringLiteral("O servidor não deu a chave pedida."));
    return c;
}

Status define(DbConnection &cn, const QString &codigo, const QString &hash, const QString &chave)
{
    const Result<QString> feito =
        Execucao::valorUnico(cn, QStringLiteral("SELECT DefinePasswordCondutor(?, ?, ?)"), {codigo, hash, chave});
    if (!feito) return feito.error();
    // Any answer but "true" is reported as a missing driver, so a caller never takes an unwritten
    // password for a saved one.
    if (*feito != u"true") return Execucao::falha(QStringLiteral("O condutor %1 não existe: a password não foi gravada.").arg(codigo));
    return {};
}

Status tomaVez(DbConnection &empresa, const QString &chave, const QString &uso, std::chrono::milliseconds espera, std::optional<Transacao> &t,
               const std::function<Status()> &prepara)
{
    // Only these two states are retried: the lock is held by another (55P03), or the snapshot is
    // older than a commit (40001).
    const qint32 ocupada = sqlErrorDeEstado(QStringLiteral("55P03"), QString()).number;
    const qint32 depois = sqlErrorDeEstado(QStringLiteral("40001"), QString()).number;
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        t.reset();
        t.emplace(empresa);
        if (!*t) return t->status();
        Status s = prepara ? prepara() : Status{};
        if (!s) return s;
        // In one round trip, its text as the server shows it (what a waiting export is doing).
        const Result<Libpq::Linhas> vez = Libpq::consulta(empresa, QStringLiteral("SELECT VezChaveEmpresa(?, ?)::text"), {chave, uso});
        if (vez && vez->quantas() == 1 && vez->valor(0, 0) == "true") return {};
        if (vez) return Error(sqlErrorDeEstado(QStringLiteral("42501"), QString()).number, QStringLiteral("Acesso Negado!"));
        if (vez.error().number != ocupada && vez.error().number != depois) return vez.error();
        // Checked after a try, so even a zero wait makes one. With 120 ms and instant answers,
        // tries start near 0, 50, 100 and 150 ms, and the last one's failure is returned, as 55P03
        // even if it was 40001.
        if (relogio.elapsed() >= espera.count()) return Error(ocupada, vez.error().text, vez.error().detail);
        // Ended before the pause, so no failed transaction stays open meanwhile; the next try
        // needs a new snapshot, as the old one would meet 40001 again.
        t.reset();
        QThread::msleep(50);
    }
}

} // namespace PasswordsCondutores
