// A company's creation stopped at any step, or raced by another creation of its code: nothing is
// left that blocks the code or passes for a company, and the loser is told the program's words.
#include "Empresas.h"
#include "support/Logins.h"
#include "support/Wait.h"

#include "company/data/DadosEmpresas.h"
#include "company/frmCriaEmpresa.h"
#include "db/Papeis.h"

#include <QLineEdit>
#include <QPushButton>
#include <atomic>
#include <future>
#include <thread>


namespace FicheiroCreationFaultsTest {

using TestDb::scalar;

namespace {

const QString Codigo = QStringLiteral("9911");
const QString Base = QStringLiteral("marvolen9911");
const QString EmCriacao = QStringLiteral("marvolen9911_em_criacao");

class Criacao : public ComEmpresas {
protected:
    CodigosReservados reserva{{Codigo}};
    DbConnection &trinco = reserva.trinco;
    TestLogins::Login rui{TestLogins::nome("rui")};
    const QString pw = QStringLiteral("Entrada#2026x");

    void SetUp() override
    {
        ComEmpresas::SetUp();
        ASSERT_TRUE(Papeis::CriaLogin(cfg, rui.nome, pw).ok());
        utilizador(rui.nome, 0, 0);
    }
    // The row's insert waits on the advisory lock `chave` of the configuration database, which the
    // connection returned holds.
    DbConnection retemRegisto(int chave)
    {
        TestDb::exec(cfg, {QStringLiteral("CREATE FUNCTION espera() RETURNS trigger LANGUAGE plpgsql AS "
                                          "$$BEGIN PERFORM pg_advisory_lock(%1); PERFORM pg_advisory_unlock(%1); RETURN NEW; END$$")
                               .arg(chave),
                           QStringLiteral("CREATE TRIGGER espera BEFORE INSERT ON Empresas FOR EACH ROW EXECUTE FUNCTION espera()")});
        DbConnection segura = config.open();
        TestDb::exec(segura, {QStringLiteral("SELECT pg_advisory_lock(%1)").arg(chave)});
        return segura;
    }
    Empresas::DadosEmpresa dados() const { return {Codigo, QStringLiteral("Nova, Lda"), 0, 0}; }
    QList<Empresas::Autorizado> autorizados() const { return {{rui.nome, false, true}}; }
    Status cria() { return Empresas::Cria(dados(), autorizados(), QStringLiteral("Criação de Empresas")); }

    // The databases of the code on the server, by name.
    QStringList bases() { return TestDb::column(trinco, QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE '%1%' ORDER BY 1").arg(Base)); }
    // What the configuration database holds of the code: its rows, allowed users and the role's members.
    QString registos()
    {
        return scalar(cfg, QStringLiteral("SELECT (SELECT count(*) FROM Empresas WHERE Codigo = '%1') || ' ' || "
                                          "(SELECT count(*) FROM UserDatabases WHERE Db_Name = '%1') || ' ' || "
                                          "(SELECT count(*) FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.roleid "
                                          "WHERE r.rolname = 'marvolen_rw_%1')")
                               .arg(Codigo));
    }
    // The sessions waiting on one of `holder`'s locks, seen from outside its transaction (which
    // keeps one picture of the server's activity).
    QString esperando(DbConnection &holder)
    {
        const QString pid = scalar(holder, QStringLiteral("SELECT pg_backend_pid()"));
        return QStringLiteral("SELECT pid FROM pg_stat_activity WHERE %1 = ANY(pg_blocking_pids(pid))").arg(pid);
    }
    int esperam(DbConnection &holder) { return scalar(trinco, QStringLiteral("SELECT count(*) FROM (%1) a").arg(esperando(holder))).toInt(); }
    // Ends the sessions that `pids` selects; how many.
    QString termina(const QString &pids)
    {
        return scalar(trinco, QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM (%1 OFFSET 0) a").arg(pids));
    }
    // The code made again, whole: it is listed, stamped, and its user opens it.
    void criadaDeNovo()
    {
        const Status s = cria();
        ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
        EXPECT_EQ(bases(), QStringList{Base});
        EXPECT_EQ(registos(), "1 1 1");
        EXPECT_EQ(versaoDe(Codigo), MainMod::TextoVersao());
        EXPECT_TRUE(TestLogins::abre(Base, rui.nome, pw));
    }
};

// Runs `f` on a thread of its own: the creation waits there while the test works on its sessions.
template <typename F>
auto aParte(F f)
{
    return std::async(std::launch::async, std::move(f));
}

TEST_F(Criacao, AnAdministratorWhoIsNoSuperuserMakesItWhole)
{
    TestLogins::Login adm{TestLogins::nome("adm")};
    TestDb::exec(cfg, {QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(config.name(), Papeis::Utilizadores)});
    ASSERT_TRUE(Papeis::CriaLogin(cfg, adm.nome, pw).ok());
    ASSERT_TRUE(Papeis::ConcedePapel(cfg, adm.nome, Papeis::Admin, true).ok());
    utilizador(adm.nome, 1, 1);
    MainMod::UID = adm.nome;
    MainMod::PWD = pw;
    criadaDeNovo();
    EXPECT_EQ(scalar(trinco, QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = '%1'").arg(Base)), Papeis::Dono);
}

TEST_F(Criacao, StoppedInTheSchemaItLeavesNothingAndTheRunReportsOnlyTheLostConnection)
{
    // The schema makes the company's role: a role of that name being made here holds it there.
    DbConnection segura = TestDb::open(QStringLiteral("postgres"));
    TestDb::exec(segura, {QStringLiteral("BEGIN"), QStringLiteral("CREATE ROLE marvolen_rw_%1").arg(Codigo)});
    auto criacao = aParte([this] { return cria(); });
    ASSERT_TRUE(TestWait::until([&] { return esperam(segura) > 0; }, 60000));
    // Where the schema works, the session goes; the creation's other sessions stay.
    EXPECT_EQ(bases(), QStringList{EmCriacao});
    EXPECT_EQ(termina(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = '%1'").arg(EmCriacao)), "1");
    TestDb::exec(segura, {QStringLiteral("ROLLBACK")});
    const Status s = criacao.get();
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().text.startsWith(u("A actualização da base de dados teve 1 erro(s)"))) << s.error().text.toStdString();
    EXPECT_TRUE(s.error().text.contains(u("terminating connection"))) << s.error().text.toStdString();
    EXPECT_EQ(bases(), QStringList());
    EXPECT_EQ(registos(), "0 0 0");
    criadaDeNovo();
}

TEST_F(Criacao, StoppedAtItsRegistrationItLeavesNoRowNoUserAndNoCompanyDatabase)
{
    // The row's insert waits on a lock the test holds, and its session is ended there.
    DbConnection segura = retemRegisto(4711);
    auto criacao = aParte([this] { return cria(); });
    ASSERT_TRUE(TestWait::until([&] { return esperam(segura) > 0; }, 60000));
    // Whole but for its name: the schema is done and stamped.
    EXPECT_EQ(bases(), QStringList{EmCriacao});
    EXPECT_EQ(termina(esperando(segura)), "1");
    TestDb::exec(segura, {QStringLiteral("SELECT pg_advisory_unlock(4711)")});
    const Status s = criacao.get();
    ASSERT_FALSE(s.ok());
    EXPECT_FALSE(CSql::BaseDadosJaExiste(s.error()));
    EXPECT_EQ(bases(), QStringList());
    EXPECT_EQ(registos(), "0 0 0");
    TestDb::exec(cfg, {QStringLiteral("DROP TRIGGER espera ON Empresas")});
    criadaDeNovo();
}

TEST_F(Criacao, WhatADeadCreationLeftIsNoCompanyAndGoesWithTheNextCreation)
{
    // A server stopped half-way: the database under its unfinished name, some tables, a session
    // still on it; the company's role made.
    TestDb::exec(trinco, {QStringLiteral("CREATE DATABASE %1").arg(EmCriacao), QStringLiteral("CREATE ROLE marvolen_rw_%1").arg(Codigo)});
    DbConnection resto = TestDb::open(EmCriacao);
    TestDb::exec(resto, {QStringLiteral("CREATE TABLE Actualiza (Versao text)"), QStringLiteral("CREATE TABLE Viaturas (a int)")});
    // No one lists it, no one finds its code taken.
    utilizador(QStringLiteral("ana"), 1, 1);
    const auto lista = Empresas::Permitidas(cfg, QStringLiteral("ana"));
    ASSERT_TRUE(lista.ok());
    EXPECT_TRUE(lista->value_or(QList<Empresas::Empresa>()).isEmpty());
    EXPECT_EQ(Sql.ExisteBaseDados(Base).value(), Resposta::Nao);
    criadaDeNovo();
    EXPECT_FALSE(resto.query().exec(QStringLiteral("SELECT 1")));
}

TEST_F(Criacao, OfCreationsOfOneCodeAtOnceOneMakesItAndTheOthersAreToldItExists)
{
    constexpr int Quantas = 4;
    std::atomic<int> prontas{0};
    std::vector<std::future<Status>> criacoes;
    for (int i = 0; i < Quantas; ++i)
        criacoes.push_back(aParte([&] {
            ++prontas;
            while (prontas < Quantas) std::this_thread::yield();
            return cria();
        }));
    int feitas = 0;
    for (auto &c : criacoes) {
        const Status s = c.get();
        if (s) ++feitas;
        else EXPECT_TRUE(CSql::BaseDadosJaExiste(s.error())) << s.error().text.toStdString();
    }
    EXPECT_EQ(feitas, 1);
    EXPECT_EQ(bases(), QStringList{Base});
    EXPECT_EQ(registos(), "1 1 1");
}

TEST_F(Criacao, TheWindowThatLosesTheRaceShowsThatTheCompanyExists)
{
    // The first creation holds its code, and is let go once the window's creation waits for it.
    DbConnection segura = retemRegisto(4712);
    auto primeira = aParte([this] { return cria(); });
    ASSERT_TRUE(TestWait::until([&] { return esperam(segura) > 0; }, 60000));
    const QString pidSegura = scalar(segura, "SELECT pg_backend_pid()");
    auto solta = aParte([&] {
        DbConnection vigia = TestDb::open(QStringLiteral("postgres"));
        // The window's creation waits on the first one's session, which waits on the test.
        const bool viu = TestWait::until(
            [&] {
                return scalar(vigia, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = 'postgres' "
                                                    "AND wait_event = 'advisory' AND query LIKE '%%1%'")
                                         .arg(Base))
                           .toInt() > 0;
            },
            60000);
        DbConnection dono = config.open();
        TestDb::exec(dono, {QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pidSegura)});
        return viu;
    });
    frmCriaEmpresa f;
    f.preparaCriacao();
    f.txtCodigo->setText(Codigo);
    f.show();
    messages.answerAlert(1);
    f.cmdOK->click();
    EXPECT_TRUE(solta.get());
    const Status s = primeira.get();
    EXPECT_TRUE(s.ok()) << s.error().text.toStdString();
    EXPECT_EQ(mostrado(), (QStringList{u("Confirma a Criação?"), u("Empresa Já  Existente!")}));
    EXPECT_FALSE(f.criada());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(registos(), "1 1 1");
}

} // namespace

} // namespace FicheiroCreationFaultsTest

