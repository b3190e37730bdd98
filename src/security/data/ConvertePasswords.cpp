#include "security/data/ConvertePasswords.h"

#include "core/Passwords.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "crypto/clsEncripta.h"
#include "db/Catalogo.h"
#include "db/Connection.h"
#include "db/Lista.h"
#include "db/Execucao.h"
#include "db/Openers.h"
#include "db/Transacao.h"
#include "security/data/CifraRegisto.h"

#include <QSqlQuery>
#include <QVariant>

namespace Conversao {

namespace {

// Whether the flag is 0, read under the row's lock when it was 0 unlocked; Nao for a login that
// may not write it.
Result<Resposta> porConverter(DbConnection &cn)
{
    // Only an administrator writes the flag: a working user leaves the conversion for one.
    const Result<QString> pode = Execucao::valorUnico(cn, QStringLiteral("SELECT has_table_privilege('public.actualiza', 'UPDATE')"));
    if (!pode) return pode.error();
    if (*pode != u"true") return Resposta::Nao;
    const QString sql = QStringLiteral("SELECT ConvPwd FROM Actualiza ORDER BY NumRegisto LIMIT 1");
    const auto livre = Execucao::primeiroValor(cn, sql);
    if (!livre) return livre.error();
    // Null or no row is not 0: that database is left alone.
    if (!livre->has_value() || (*livre)->isEmpty() || **livre != u"0") return Resposta::Nao;
    const auto trancado = Execucao::primeiroValor(cn, sql + QStringLiteral(" FOR UPDATE"));
    if (!trancado) return trancado.error();
    return resposta(trancado->has_value() && **trancado == u"0");
}

using Conversor = std::function<Result<QString>(const QString &)>;

// Rewrites two columns of every row of `tabela` through `converte`, then sets the flag.
Result<Resposta> converte(DbConnection &cn, const Catalogo::Esquema &esquema, const QString &tabela, const QString &a, const QString &b,
                          const Conversor &converte)
{
    const Result<const Catalogo::Tabela *> t = esquema.procura(tabela);
    if (!t) return t.error();
    struct Par {
        QVariant numero;
        QString a, b;
    };
    // Read whole first: a statement run on the connection while its rows are still coming loses them.
    const Result<QList<Par>> pares = Execucao::lista<Par>(cn, **t, {QStringLiteral("NumRegisto"), a, b}, QString(), {}, [&](const Linha &l) {
        return Par{l.valor(QStringLiteral("NumRegisto")), l.texto(a), l.texto(b)};
    });
    if (!pares) return pares.error();
    for (const Par &p : *pares) {
        const Result<QString> va = converte(p.a), vb = converte(p.b);
        if (!va) return va.error();
        if (!vb) return vb.error();
        if (Status s = Execucao::executa(cn, QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE NumRegisto = ?").arg(tabela, a, b),
                                         {*va, *vb, p.numero});
            !s)
            return s.error();
    }
    if (Status s = Execucao::executa(cn, QStringLiteral("UPDATE Actualiza SET ConvPwd = 1")); !s) return s.error();
    return Resposta::Sim;
}

} // namespace

Result<Resposta> configuracao(DbConnection &cfg)
{
    const Result<Resposta> falta = porConverter(cfg);
    if (!falta || *falta == Resposta::Nao) return falta;
    // Kept in clear before.
    return converte(cfg, Catalogo::configuracao(), QStringLiteral("Entidade"), QStringLiteral("FtpPWD"), QStringLiteral("SMTPPassword"), MainMod::EncriptaPassword);
}

Result<Resposta> empresa(DbConnection &cn)
{
    const Result<Resposta> falta = porConverter(cn);
    if (!falta || *falta == Resposta::Nao) return falta;
    // Kept under the registry cipher's default key before.
    return converte(cn, Catalogo::empresa(), QStringLiteral("ParamGeral"), QStringLiteral("WTelvoria_Password"), QStringLiteral("WKrimbo_Password"),
                    [](const QString &antigo) -> Result<QString> {
                        clsEncripta c;
                        const QString claro = antigo.isEmpty() ? QString() : c.Desencripta(clsEncripta::Blowfish, MainMod::ChaveRegisto(), antigo);
                        if (c.lastError().number != 0) return Error{c.lastError().number, c.lastError().text};
                        return MainMod::EncriptaPassword(claro);
                    });
}

} // namespace Conversao

namespace MainMod {

void ConvertePasswords()
{
    DbConnection cfg, emp;
    if (!AbreConnexaoConfig(cfg) || !AbreConnexaoGeral(emp)) return MostraErroConexao();
    Status s;
    {
        Transacao tc(cfg), te(emp);
        s = !tc ? tc.status() : te.status();
        if (s)
            if (const Result<Resposta> r = Conversao::configuracao(cfg); !r) s = r.error();
        if (s)
            if (const Result<Resposta> r = Conversao::empresa(emp); !r) s = r.error();
        // Each database's values and flag are kept together; a stop between the two commits leaves
        // the configuration for the next entry, which finds the company's flag at 1.
        if (s) s = te.commit();
        if (s) s = tc.commit();
    }
    if (!s) Msg::erro(s.error(), Msg::Forma::NumeroLinha, {.icone = Msg::Icon::None});
}

} // namespace MainMod
