// Company databases: create and register, delete, look up, maintain, and hand over.
#include "db/CSql.h"
#include "db/Reserva.h"

#include "core/MainMod.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/Openers.h"
#include "db/Papeis.h"
#include "db/Transacao.h"
#include "db/UmRegisto.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <optional>

using Execucao::abre;
using Execucao::executa;
using Execucao::falha;

namespace {

const QString SufixoEmCriacao = QStringLiteral("_em_criacao");
const QString SufixoEmReposicao = QStringLiteral("_reposta");
// The advisory lock of a company's creation (with the hash of its name): taken on the server's
// maintenance database, so that it holds across every configuration database of the server.
constexpr int TrincoCriacao = 0x4d764372;

const QString CriaBase = QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu "
                                        "ICU_LOCALE 'pt-PT' LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'");

Error jaExiste(const QString &baseDados)
{
    return sqlErrorDeEstado(QStringLiteral("42P04"), QStringLiteral("A base de dados \"%1\" já existe").arg(baseDados));
}

// A name taken by another creation at the same moment is the same refusal as an existing one.
Status semDuplicado(Status s, const QString &baseDados)
{
    if (!s && CSql::BaseDadosJaExiste(s.error())) {
        Error e = jaExiste(baseDados);
        e.detail = s.error().text;
        return e;
    }
    return s;
}

// The Empresas row, the caller's rows and the database's own name, all in one transaction: a
// creation stopped before its commit leaves no row and only a database no one takes for a company.
Status registaEmpresa(const QString &emCriacao, const QString &baseDados, const QString &codigo, const QString &descricao,
                      int principal, int independente, const CSql::Criacao &criacao)
{
    DbConnection cfg;
    if (Status s = abre(cfg, MainMod::ConfigDatabase, MainMod::TimeoutConexao); !s) return s;
    // The build's sessions kept idle would hold the database: its rename needs it alone.
    Reserva::esvaziaEEspera(cfg, emCriacao);
    Transacao t(cfg);
    if (!t) return t.status();
    Status s = executa(cfg, QStringLiteral("INSERT INTO Empresas (Codigo, Descricao, Utilizador, AcessoPrincipal, AcessoIndependente) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                       {codigo, descricao, MainMod::Utilizador, principal, independente});
    // One company at most holds the main access set.
    if (s && principal == 1)
        s = executa(cfg, QStringLiteral("UPDATE Empresas SET AcessoPrincipal = 0 WHERE Codigo <> ?"), {codigo});
    if (s && criacao.regista) s = criacao.regista(t, cfg);
    if (!s) return s;
    {
        Papeis::Assume admin(cfg, Papeis::Admin);
        if (!admin.estado()) return admin.estado();
        if (Status r = executa(cfg, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(emCriacao, baseDados)); !r) return r;
        if (Status r = admin.termina(); !r) return r;
    }
    return t.commit();
}

Status largaEmCriacao(DbConnection &cn, const QString &emCriacao)
{
    Papeis::Assume admin(cn, Papeis::Admin);
    if (!admin.estado()) return admin.estado();
    // Nobody works in it but a creation that died: its sessions go with it.
    return executa(cn, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(emCriacao));
}

} // namespace

bool CSql::BaseDadosDoPrograma(const QString &baseDados)
{
    return nomeSqlValido(baseDados) && baseDados.startsWith(MainMod::ProductPrefix, Qt::CaseInsensitive);
}

QString CSql::EmCriacao(const QString &baseDados) { return baseDados.trimmed().toLower() + SufixoEmCriacao; }

QString CSql::EmReposicao(const QString &baseDados) { return baseDados.trimmed().toLower() + SufixoEmReposicao; }

QString CSql::NomeFinal(const QString &baseDados)
{
    const QString nome = baseDados.trimmed();
    for (const QString &sufixo : {SufixoEmCriacao, SufixoEmReposicao})
        if (nome.endsWith(sufixo, Qt::CaseInsensitive)) return nome.chopped(sufixo.size());
    return nome;
}

bool CSql::BaseDadosJaExiste(const Error &e) { return eDuplicado(e); }

Status CSql::CreateDatabase(const QString &baseDados, const QString &codEmpresa, const QString &descricao,
                            int acessoPrincipal, int acessoIndependente, const Criacao &criacao)
{
    const QString emCriacao = EmCriacao(baseDados);
    // The name being built must be a whole server identifier too (at most 63 bytes).
    if (!nomeSqlValido(baseDados) || emCriacao.size() > 63)
        return falha(QStringLiteral("Nome inválido para a base de dados: \"%1\"").arg(baseDados));
    DbConnection cn;
    if (Status s = abre(cn, QStringLiteral("postgres"), MainMod::TimeoutConexao); !s) return s;
    if (Status s = Papeis::Garante(cn); !s) return s;
    if (codEmpresa.isEmpty()) {
        Papeis::Assume admin(cn, Papeis::Admin);
        if (!admin.estado()) return admin.estado();
        // Refused (a name that exists, no right to create): nothing of ours to undo.
        return executa(cn, CriaBase.arg(baseDados, Papeis::Dono));
    }

    // A second creation of the name waits for the first and then finds it made.
    if (Status s = executa(cn, QStringLiteral("SELECT pg_advisory_lock(?, hashtext(?))"), {TrincoCriacao, baseDados.toLower()}); !s)
        return s;
    const auto existe = Execucao::primeiroValor(cn, QStringLiteral("SELECT 1 FROM pg_database WHERE lower(datname) = lower(?)"), {baseDados});
    if (!existe) return existe.error();
    if (existe->has_value()) return jaExiste(baseDados);
    // What an earlier creation of this name left unfinished goes first.
    if (Status s = largaEmCriacao(cn, emCriacao); !s) return s;
    {
        Papeis::Assume admin(cn, Papeis::Admin);
        if (!admin.estado()) return admin.estado();
        if (Status s = semDuplicado(executa(cn, CriaBase.arg(emCriacao, Papeis::Dono)), baseDados); !s) return s;
        if (Status s = admin.termina(); !s) return s;
    }
    Status s;
    if (criacao.constroi) {
        DbConnection nova;
        s = abre(nova, emCriacao, MainMod::TimeoutConexao);
        if (s) s = criacao.constroi(nova);
    }
    if (s) s = semDuplicado(registaEmpresa(emCriacao, baseDados, codEmpresa, descricao, acessoPrincipal, acessoIndependente, criacao),
                            baseDados);
    // Tidied now where the server lets it; otherwise by the next creation.
    if (!s && cn.isOpen()) (void)largaEmCriacao(cn, emCriacao);
    (void)executa(cn, QStringLiteral("SELECT pg_advisory_unlock(?, hashtext(?))"), {TrincoCriacao, baseDados.toLower()});
    return s;
}

Status CSql::DeleteDatabase(const QString &baseDados, const QString &codEmpresa)
{
    if (!BaseDadosDoPrograma(baseDados) || baseDados.compare(MainMod::ConfigDatabase, Qt::CaseInsensitive) == 0)
        return falha(QStringLiteral("A base de dados \"%1\" não é de uma empresa do programa").arg(baseDados));
    // With a code, the company's rows go in one transaction that commits only after the drop: a
    // failed drop keeps them all, and a company made again with the code admits nobody of the old.
    DbConnection cfg;
    std::optional<Transacao> t;
    if (!codEmpresa.isEmpty()) {
        if (Status s = abre(cfg, MainMod::ConfigDatabase, MainMod::TimeoutConexao); !s) return s;
        t.emplace(cfg);
        if (!*t) return t->status();
        if (Status s = executa(cfg, QStringLiteral("DELETE FROM Empresas WHERE Codigo = ?"), {codEmpresa}); !s) return s;
        // Its UserDatabases rows go with its Empresas row: they hold its code, a key of it.
        if (Status s = executa(cfg, QStringLiteral("DELETE FROM Acessos WHERE Empresa = ?"), {codEmpresa}); !s) return s;
    }
    DbConnection cn;
    if (Status s = abre(cn, QStringLiteral("postgres"), MainMod::TimeoutConexao); !s) return s;
    Reserva::esvaziaEEspera(cn, baseDados); // the program's own idle sessions do not keep it
    {
        // Refused while other sessions use it: database and rows all stay. A session whose client
        // has just gone is still listed until its server process ends, so it gets a moment.
        int emUso = 0;
        for (int tentativa = 0; tentativa < 100; ++tentativa) {
            const Result<QString> n =
                Execucao::valorUnico(cn, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = lower(?)"), {baseDados});
            if (!n) return n.error();
            emUso = n->toInt();
            if (emUso == 0) break;
            QThread::msleep(20);
        }
        if (emUso > 0)
            return falha(QStringLiteral("A base de dados \"%1\" está a ser usada por %2 ligação(ões)").arg(baseDados).arg(emUso));
        Papeis::Assume admin(cn, Papeis::Admin);
        if (Status s = executa(cn, QStringLiteral("DROP DATABASE %1").arg(baseDados)); !s) return s;
        // The company's role goes with it; one still granted elsewhere stays, harmlessly.
        (void)executa(cn, QStringLiteral("DROP ROLE IF EXISTS %1").arg(Papeis::Escrita(baseDados)));
    }
    if (!t) return {};
    return t->commit();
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
    const Result<QStringList> lidas = Execucao::lista<QString>(
        cn, SqlStatement{QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY tablename"), {}}, {},
        [](const Linha &l) { return l.texto(QStringLiteral("tablename")); });
    if (!lidas) return lidas.error();
    const QStringList &tabelas = *lidas;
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
    const Result<std::optional<QString>> actualLido = Execucao::primeiro<QString>(
        cn, QStringLiteral("SELECT pg_get_userbyid(datdba) AS dono FROM pg_database WHERE datname = lower(?)"), {baseDados},
        [](const Execucao::Registo &r) { return r.value(QStringLiteral("dono")).toString(); });
    if (!actualLido || !*actualLido) return false;
    const QString &actual = **actualLido;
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
