// After a restore the company's read-write role and its members are what the configuration says, as
// a new company gets them: the logins with the company in their UserDatabases rows or with every
// company, and no other account. So a company restored onto a server that lost its role (a recovery onto
// a new server: the configuration first, then the companies) opens for its working users.
#include "EmpresaGerida.h"
#include "support/Administrador.h"
#include "support/Wait.h"

#include "db/Administracao.h"

#include <QTemporaryDir>

namespace FicheiroRestoredRolesTest {

namespace {

class PapeisRepostos : public SessaoAdministrador {
protected:
    EmpresaGerida gerida;
    QTemporaryDir pasta;
    const QString pw = u("Entrada#2026x");
    // rui has the company in his rows, ana every company; rex holds the role with no row that says so.
    TestLogins::Login rui{TestLogins::nome("rui")}, ana{TestLogins::nome("ana")}, rex{TestLogins::nome("rex")};

    void SetUp() override
    {
        SessaoAdministrador::SetUp();
        MainMod::ConfigDatabase = cfg.name();
        gerida.cria();
        {
            DbConnection cn = gerida.base->open();
            TestDb::exec(cn, {u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('1', 'Copiada')")});
        }
        DbConnection root = cfg.open();
        for (const TestLogins::Login *l : {&rui, &ana, &rex}) ASSERT_TRUE(Papeis::CriaLogin(root, l->nome, pw).ok());
        TestDb::exec(root, {QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES ('%1', 'Reposta')").arg(gerida.codigo),
                            QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 0, 0), ('%2', 0, 1), "
                                           "('%3', 0, 0)")
                                .arg(rui.nome, ana.nome, rex.nome),
                            QStringLiteral("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES ('%1', '%2')").arg(rui.nome, gerida.codigo)});
        for (const TestLogins::Login *l : {&rui, &ana, &rex}) ASSERT_TRUE(Papeis::ConcedePapel(root, l->nome, gerida.papel, true).ok());
    }
    void TearDown() override
    {
        gerida.apaga();
    }
    QString base() const { return gerida.base->name(); }
    bool membro(const QString &login)
    {
        return valor(QStringLiteral("SELECT count(*) FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.roleid JOIN pg_roles u ON u.oid = m.member "
                                    "WHERE r.rolname = '%1' AND u.rolname = '%2'")
                         .arg(gerida.papel, login)) == u"1";
    }
    // What a working user does in the company: reads and writes its rows ("" when he did).
    QString trabalha(const QString &login)
    {
        bool aberta = false;
        DbConnection cn = TestLogins::abreComo(base(), login, pw, &aberta);
        if (!aberta) return u("not opened");
        const QString le = falha(cn, u("SELECT count(*) FROM TabMarcas"));
        if (!le.isEmpty()) return le;
        return falha(cn, QStringLiteral("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('%1', 'Nova')").arg(login));
    }
};

struct Caso {
    const char *nome;
    bool semPapel; // the company's database and role gone from the server, as on a new one
};

TEST_F(PapeisRepostos, AfterARestoreTheCompanysRoleAndMembersAreWhatTheConfigurationSays)
{
    const Caso casos[]{{"the role and the database gone", true}, {"the role kept", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const Status copia = Administracao::CopiaBaseDados(MainMod::Servidor, base(), MainMod::UID, MainMod::PWD, pasta.path());
        ASSERT_TRUE(copia.ok()) << copia.error().text.toStdString();
        {
            DbConnection root = TestDb::open(u("postgres"));
            if (c.semPapel) {
                TestDb::dropDatabase(base());
                TestDb::exec(root, {QStringLiteral("DROP ROLE %1").arg(gerida.papel)});
            } else {
                // A member the configuration does not name, and one it names who lost the role.
                TestDb::exec(root, {QStringLiteral("REVOKE %1 FROM %2").arg(gerida.papel, ana.nome)});
            }
        }
        ASSERT_TRUE(TestWait::until([&] {
            return valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = '%1' AND pid <> pg_backend_pid()").arg(base())) == u"0";
        }));
        const Status r = Administracao::RepoeBaseDados(MainMod::Servidor, base(), MainMod::UID, MainMod::PWD, pasta.path(),
                                                       [](const MudancasConfiguracao::Mudancas &) { return true; });
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
        EXPECT_TRUE(membro(rui.nome)) << "the company in his rows";
        EXPECT_TRUE(membro(ana.nome)) << "every company";
        EXPECT_FALSE(membro(rex.nome)) << "no row gives him the company";
        EXPECT_EQ(trabalha(rui.nome), QString());
        EXPECT_EQ(trabalha(ana.nome), QString());
        EXPECT_NE(trabalha(rex.nome), QString());
        {
            DbConnection cn = gerida.base->open();
            TestDb::exec(cn, {u("DELETE FROM TabMarcas WHERE Descricao = 'Nova'")});
            EXPECT_EQ(TestDb::scalar(cn, u("SELECT string_agg(Descricao::text, ',' ORDER BY NumRegisto) FROM TabMarcas")), u("Copiada"));
        }
        // The next case begins as this one did.
        DbConnection root = cfg.open();
        ASSERT_TRUE(Papeis::ConcedePapel(root, rex.nome, gerida.papel, true).ok());
    }
}

} // namespace

} // namespace FicheiroRestoredRolesTest
