// Company databases: create and register, delete, look up, maintain, and hand over.
#include "db/CSql.h"
#include "db/Reserva.h"

#include "core/MainMod.h"
#include "db/Execucao.h"
#include "db/Openers.h"
#include "db/Papeis.h"
#include "db/Transacao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

using Execucao::abre;
using Execucao::executa;
using Execucao::falha;

namespace {

Status registaEmpresa(const QString &codigo, const QString &descricao, int principal, int independente)
{
    DbConnection cfg;
    if (Status s = abre(cfg, MainMod::ConfigDatabase, MainMod::TimeoutConexao); !s) return s;
    Transacao t(cfg);
    if (!t) return t.status();
    Status s = executa(cfg, QStringLiteral("INSERT INTO Empresas (Codigo, Descricao, Utilizador, AcessoPrincipal, AcessoIndependente) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                       {codigo, descricao, MainMod::Utilizador, principal, independente});
    // One company at most holds the main access set.
    if (s && principal == 1)
        s = executa(cfg, QStringLiteral("UPDATE Empresas SET AcessoPrincipal = 0 WHERE Codigo <> ?"), {codigo});
    if (!s) return s;
    return t.commit();
}

} // namespace

bool CSql::BaseDadosDoPrograma(const QString &baseDados)
{
    return nomeSqlValido(baseDados) && baseDados.startsWith(MainMod::ProductPrefix, Qt::CaseInsensitive);
}

Status CSql::CreateDatabase(const QString &baseDados, const QString &codEmpresa, const QString &descricao,
                            int acessoPrincipal, int acessoIndependente)
{
    if (!nomeSqlValido(baseDados)) return falha(QStringLiteral("Nome inválido para a base de dados: \"%1\"").arg(baseDados));
    DbConnection cn;
    if (Status s = abre(cn, QStringLiteral("postgres"), MainMod::TimeoutConexao); !s) return s;
    if (Status s = Papeis::Garante(cn); !s) return s;
    {
        Papeis::Assume admin(cn, Papeis::Admin);
        if (!admin.estado()) return admin.estado();
        // Refused (a name that exists, no right to create): nothing of ours to undo.
        if (Status s = executa(cn, QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu "
                                                  "ICU_LOCALE 'pt-PT' LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'")
                                       .arg(baseDados, Papeis::Dono));
            !s)
            return s;
    }
    if (codEmpresa.isEmpty()) return {};
    const Status registo = registaEmpresa(codEmpresa, descricao, acessoPrincipal, acessoIndependente);
    if (registo) return {};
    // A company without its row would be invisible: the database this call made goes again.
    Papeis::Assume admin(cn, Papeis::Admin);
    if (Status s = executa(cn, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(baseDados)); !s)
        return Error{registo.error().number, registo.error().text + QStringLiteral("\rA base de dados %1 ficou criada: %2").arg(baseDados, s.error().text)};
    return registo;
}

Status CSql::DeleteDatabase(const QString &baseDados, const QString &codEmpresa)
{
    if (!BaseDadosDoPrograma(baseDados) || baseDados.compare(MainMod::ConfigDatabase, Qt::CaseInsensitive) == 0)
        return falha(QStringLiteral("A base de dados \"%1\" não é de uma empresa do programa").arg(baseDados));
    DbConnection cn;
    if (Status s = abre(cn, QStringLiteral("postgres"), MainMod::TimeoutConexao); !s) return s;
    Reserva::esvaziaEEspera(cn, baseDados); // the program's own idle sessions do not keep it
    {
        // Refused while other sessions use it: database and row both stay. Told at once, rather
        // than after the server's own wait for them to go.
        QSqlQuery q = cn.query();
        if (Status s = execBound(q, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = lower(?)"), {baseDados}); !s)
            return s;
        if (q.next() && q.value(0).toInt() > 0)
            return falha(QStringLiteral("A base de dados \"%1\" está a ser usada por %2 ligação(ões)").arg(baseDados).arg(q.value(0).toInt()));
        Papeis::Assume admin(cn, Papeis::Admin);
        if (Status s = executa(cn, QStringLiteral("DROP DATABASE %1").arg(baseDados)); !s) return s;
        // The company's role goes with it; one still granted elsewhere stays, harmlessly.
        (void)executa(cn, QStringLiteral("DROP ROLE IF EXISTS %1").arg(Papeis::Escrita(baseDados)));
    }
    if (codEmpresa.isEmpty()) return {};
    DbConnection cfg;
    if (Status s = abre(cfg, MainMod::ConfigDatabase, MainMod::TimeoutConexao); !s) return s;
    return executa(cfg, QStringLiteral("DELETE FROM Empresas WHERE Codigo = ?"), {codEmpresa});
}

Result<Resposta> CSql::ExisteBaseDados(const QString &baseDados)
{
    DbConnection cn;
    if (Status s = abre(cn, QStringLiteral("postgres"), MainMod::TimeoutConexao); !s) return s.error();
    auto r = Execucao::primeiroValor(cn, QStringLiteral("SELECT 1 FROM pg_database WHERE lower(datname) = lower(?)"), {baseDados});
    if (!r) return r.error();
    return resposta(r->has_value());
}

bool CSql::CheckDatabase(const QString &baseDados, bool &servidorInacessivel)
{
    const Result<Resposta> existe = ExisteBaseDados(baseDados);
    if (!existe) {
        // Not known is not absent: the caller learns that it could not be told.
        servidorInacessivel = true;
        MainMod::ErroNumero = existe.error().number;
        MainMod::ErroDescricao = existe.error().text;
        return false;
    }
    if (*existe == Resposta::Nao) servidorInacessivel = false;
    return *existe == Resposta::Sim;
}

Status CSql::VerificaBaseDados(const QString &baseDados)
{
    if (!BaseDadosDoPrograma(baseDados))
        return falha(QStringLiteral("A base de dados \"%1\" não é do programa").arg(baseDados));
    DbConnection cn;
    if (Status s = abre(cn, baseDados, 0); !s) return s;
    Papeis::Assume dono(cn, Papeis::Dono);
    if (!dono.estado()) return dono.estado();
    QSqlQuery lista = cn.query();
    if (!lista.exec(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY tablename")))
        return sqlError(lista.lastError());
    QStringList tabelas;
    while (lista.next()) tabelas << lista.value(0).toString();
    for (int i = 0; i < tabelas.size(); ++i) {
        const QString &t = tabelas[i];
        if (VerificaBaseDadosTableName && !VerificaBaseDadosTableName(t, i + 1, int(tabelas.size())))
            return falha(QStringLiteral("Verificação interrompida na tabela [ %1 ]").arg(t));
        // Space counts and dead rows, then every index, then the planner's statistics.
        for (const QString &sql : {QStringLiteral("VACUUM %1"), QStringLiteral("REINDEX TABLE %1"), QStringLiteral("ANALYZE %1")}) {
            QSqlQuery q = cn.query();
            if (q.exec(sql.arg(t))) continue;
            if (q.lastError().type() == QSqlError::StatementError && cn.isOpen())
                return Error{sqlError(q.lastError()).number, QStringLiteral("Falta de Indexado na Tabela [ %1 ]").arg(t)};
            return sqlError(q.lastError());
        }
    }
    return {};
}

bool CSql::ChangeDatabaseOwner(DbConnection &cn, const QString &baseDados, const QString &login, const QString &novoDono,
                               qint32 &erroNumero, QString &erroDescricao)
{
    if (novoDono.trimmed().compare(login.trimmed(), Qt::CaseInsensitive) == 0) return false;
    if (!BaseDadosDoPrograma(baseDados)) return false;
    const QString dono = novoDono.trimmed().compare(QStringLiteral("SA"), Qt::CaseInsensitive) == 0 ? Papeis::Dono
                                                                                                      : novoDono.trimmed().toLower();
    if (!nomeSqlValido(dono)) return false;
    QSqlQuery q = cn.query();
    if (!execBound(q, QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = lower(?)"), {baseDados}).ok() ||
        !q.next())
        return false;
    const QString actual = q.value(0).toString();
    // Only a database of the login that is going changes hands.
    if (actual == dono || actual.compare(login.trimmed(), Qt::CaseInsensitive) != 0) return false;
    // An administrator, who may not become the departing login, hands it to the owner through
    // the configuration database.
    const Result<Resposta> su = Papeis::Superutilizador(cn);
    if (!su) return Execucao::devolve(su.error(), erroNumero, erroDescricao);
    if (*su == Resposta::Nao && dono == Papeis::Dono) {
        DbConnection cfg;
        if (Status s = abre(cfg, MainMod::ConfigDatabase, MainMod::TimeoutConexao); !s) return Execucao::devolve(s, erroNumero, erroDescricao);
        const Result<Resposta> entregue = Papeis::EntregaAoDono(cfg, baseDados, actual);
        if (!entregue) return Execucao::devolve(entregue.error(), erroNumero, erroDescricao);
        return *entregue == Resposta::Sim;
    }
    return Execucao::devolve(executa(cn, QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(baseDados.toLower(), dono)),
                             erroNumero, erroDescricao);
}
