#include "support/Sessao.h"

#include "core/MainMod.h"
#include "db/Papeis.h"
#include "db/SchemaRun.h"
#include "db/VekDBase.h"
#include "support/Logins.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace TestSessao {

namespace {
QAtomicInt g_logins;
}

Base::Base(const QString &prefixo, const QString &modelo) : m_db(prefixo, modelo), m_cn(m_db.open()) {}
Base::~Base() { m_cn.close(); }

Login::Login()
    : nome(QStringLiteral("t_u_%1_%2").arg(QCoreApplication::applicationPid()).arg(g_logins.fetchAndAddRelaxed(1))),
      password(QStringLiteral("Teste#2026x"))
{
    TestDb::naManutencao([&](DbConnection &cn) {
        TestDb::exec(cn, {QStringLiteral("DROP ROLE IF EXISTS %1").arg(nome),
                          QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE %3").arg(nome, password, Papeis::Utilizadores)});
    });
}

Login::~Login() { TestDb::dropLogin(nome); }

ComEmpresa::Papel::~Papel()
{
    if (!nome.isEmpty()) TestDb::dropLogin(nome);
}

ComEmpresa::ComEmpresa()
    : config(QStringLiteral("marvolencfg"), TestDb::configTemplate()), empresa(QStringLiteral("marvolenemp"), TestDb::companyTemplate())
{
    m_papel.nome = Papeis::Escrita(empresa.nome());
}

ComEmpresa::~ComEmpresa() = default;

QString ComEmpresa::papelEmpresa() const { return m_papel.nome; }

void ComEmpresa::SetUp()
{
    config.exec({QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(config.nome(), Papeis::Utilizadores),
                 QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES ('%1', 'Empresa de teste')").arg(CodEmpresa),
                 QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 0, 1)").arg(login.nome)});
    // The company's role and privileges as the schema routine gives them, the login a member.
    SchemaRun run(empresa.cn());
    VekDBase::PrivilegiosEmpresa(run, empresa.nome(), false);
    for (const SchemaRun::Failure &f : run.failures()) ADD_FAILURE() << f.step.toStdString() << " -> " << f.error.text.toStdString();
    ASSERT_TRUE(run.ok());
    empresa.exec({QStringLiteral("GRANT %1 TO %2").arg(m_papel.nome, login.nome)});
    // The rights the server checks, as entering the company copies them from the base set.
    TestLogins::daDireitos(config.cn(), login.nome, CodEmpresa);
    {
        DbConnection root = TestDb::open(QStringLiteral("postgres"));
        TestLogins::daPapelEmpresa(root, CodEmpresa, login.nome);
        // The code's role opens the company's database, as the schema routine gives it the one of
        // a database named by its code: what the server reads as the code's database.
        TestDb::exec(root, {QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2")
                                .arg(empresa.nome(), Papeis::Escrita(MainMod::ProductPrefix + CodEmpresa))});
    }

    MainMod::ConfigDatabase = config.nome();
    MainMod::Servidor = TestDb::server();
    MainMod::AutenticacaoWindows = false;
    MainMod::UID = login.nome;
    MainMod::PWD = login.password;
    MainMod::Password = login.password;
    MainMod::Utilizador = login.nome;
    MainMod::UtilizadorActivo = login.nome;
    state.openCompany(CodEmpresa, empresa.nome());
}

void ComEmpresa::recusaDireito(const QString &janela, const QString &botao)
{
    TestLogins::defineDireito(config.cn(), login.nome, CodEmpresa, MainMod::ProgramName + janela + botao, 0);
}

void ComEmpresa::tornaAdministrador()
{
    DbConnection servidor = TestDb::open(QStringLiteral("postgres"));
    TestDb::exec(servidor, {QStringLiteral("GRANT %1 TO %2").arg(Papeis::Admin, login.nome)});
    config.exec({QStringLiteral("UPDATE UserManagement SET AdminTasks = 1 WHERE LoginName = '%1'").arg(login.nome)});
}

} // namespace TestSessao
