// The upgrade of the databases that the sibling product's directory places on other servers,
// offscreen as a working user on the test server: each company and each server's configuration
// database opened with the directory's login (never the logged-in one), the first row of a server
// taken for its configuration, failures told and passed over, an unreadable directory refused.
#include "support/Logins.h"
#include "support/Sessao.h"
#include "Cifras.h"
#include "support/Shots.h"
#include "support/Text.h"

#include "core/Passwords.h"
#include "company/data/DadosFirmas.h"
#include "company/frmActualizaCampos.h"
#include "company/frmSelEmpresas.h"
#include "core/MainMod.h"
#include "db/Papeis.h"
#include "db/Versao.h"
#include "ui/ListView.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>


namespace FicheiroActualizaCamposTest {

namespace {

// A directory database lists companies with a login, a password and a server, and
// frmActualizaCampos upgrades what it finds through those rows. SetUp stamps both company
// databases and the configuration database with this old version, so an upgrade shows as a change
// to MainMod::TextoVersao(). Each upgrade test adds its rows with linha, sets the form's company
// list, clicks the button, and then checks the stored versions, the messages and the form's
// Resumo. The last test checks only where the company list comes from.
const QString Antiga = QStringLiteral("000000010000");

class ActualizaCampos_ : public TestSessao::ComEmpresa {
protected:
    TestSessao::Login admin; // made an administrator at SetUp: the directory's login
    // Members are destroyed in reverse order, so a, b and dir go before the logins declared above
    // them. Keep that order: PostgreSQL refuses to drop a role while a database still holds rights
    // granted to it.
    TestLogins::Login papelA, papelB;
    TestSessao::Base a{QStringLiteral("marvolen8"), TestDb::companyTemplate()};
    TestSessao::Base b{QStringLiteral("marvolen8"), TestDb::companyTemplate()};
    TestSessao::Base dir{QStringLiteral("firmas"), QString()};
    // The codes are the database names without the product prefix. They are built from a and b, so
    // they must be declared after them.
    QString codA = a.nome().mid(MainMod::ProductPrefix.size()), codB = b.nome().mid(MainMod::ProductPrefix.size());
    // Two names of the test server: the directory may name one server as it likes.
    QString srv1 = TestDb::server(), srv2;

    void SetUp() override
    {
        // The base fixture goes first, because the login and the config database used below come
        // from it.
        ComEmpresa::SetUp();
        // The scheme is there only so that QUrl can split "host:port" into its two parts.
        const QUrl u1(QStringLiteral("tcp://") + srv1);
        srv2 = (u1.host() == u"localhost" ? QStringLiteral("127.0.0.1") : QStringLiteral("localhost")) + u':' + QString::number(u1.port());
        papelA.nome = Papeis::Escrita(a.nome());
        papelB.nome = Papeis::Escrita(b.nome());
        DbConnection servidor = TestDb::open(u("postgres"));
        TestDb::exec(servidor, {QStringLiteral("GRANT %1 TO %2").arg(Papeis::Admin, admin.nome)});
        // The logged-in user may connect to the directory and read the table, nothing more. The
        // company databases therefore have to be opened with the login of a row.
        dir.exec({u("CREATE TABLE FirmasVek (codigo varchar(10), uid varchar(50), pwd varchar(300), server varchar(100))"),
                  QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(dir.nome(), login.nome),
                  QStringLiteral("GRANT SELECT ON FirmasVek TO %1").arg(login.nome)});
        for (TestSessao::Base *base : {&a, &b, &config}) base->exec({QStringLiteral("UPDATE Actualiza SET Versao = '%1'").arg(Antiga)});
        // The logged-in user reads the directory; nothing else of the run is theirs.
        MainMod::ConexaoFirmas = QStringLiteral("Data Source=%1;Initial Catalog=%2;User ID=%3;Password=%4")
                                     .arg(srv1, dir.nome(), login.nome, cifra(login.password));
    }
    void linha(const QString &codigo, const QString &uid, const QString &pwd, const QString &servidor)
    {
        dir.exec({QStringLiteral("INSERT INTO FirmasVek VALUES ('%1', '%2', '%3', '%4')").arg(codigo, uid, pwd, servidor)});
    }
    static QString versao(TestSessao::Base &base) { return base.scalar(u("SELECT Versao FROM Actualiza ORDER BY NumRegisto LIMIT 1")); }
    // The entry is found by its name, the configuration database and the server with a blank
    // between, so the order of the list does not matter. The pointer leads into r and is valid
    // only as long as that list is unchanged; nullptr means the server has no entry.
    const ActualizaTodas::Linha *configuracao(const ActualizaCampos::Resumo &r, const QString &servidor)
    {
        for (const ActualizaTodas::Linha &l : r.configuracoes)
            if (l.nome == MainMod::ConfigDatabase + u' ' + servidor) return &l;
        return nullptr;
    }
};

TEST_F(ActualizaCampos_, EachDatabaseOpensWithTheDirectorysLoginAndFailuresAreToldAndPassedOver)
{
    const QString pwdAdmin = cifra(admin.password);
    const QString codC = codA + u'c'; // no database: its password cannot be read anyway
    linha(codA, admin.nome, pwdAdmin, srv1);
    linha(u("X-fora"), admin.nome, pwdAdmin, srv2); // not listed: its login serves srv2's configuration
    // The wrong password stops only this company. The row before it is the first for srv2, so that
    // server's configuration still opens with the administrator's login.
    linha(codB, login.nome, cifra(u("errada")), srv2);
    // This text was not made by cifra, so the row fails on its password before the missing
    // database can matter.
    linha(codC, admin.nome, u("nao-e-cifra"), srv1);

    frmActualizaCampos f;
    f.show();
    TestShots::guarda(&f, u("frmActualizaCampos"));
    EXPECT_EQ(f.lblAviso->text(), u("Neste momento ninguem deve estar a operar no WMarvolen"));
    EXPECT_FALSE(f.prgBar->isVisible());
    // CodEmpresa is listed but has no row, while "X-fora" has a row but is not listed. Neither may
    // be upgraded as a company.
    f.empresas = {codA, CodEmpresa, codB, codC};
    QList<int> passos;
    // Connected before the click, so that the values set during the run are caught, the starting 0
    // included.
    QObject::connect(f.prgBar, &QProgressBar::valueChanged, [&passos](int v) { passos << v; });
    // Nothing of the run reaches the logged-in server.
    MainMod::Servidor = u("127.0.0.1:1");
    f.cmdExecutar->click();

    EXPECT_EQ(versao(a), MainMod::TextoVersao());
    EXPECT_EQ(versao(b), Antiga);
    EXPECT_EQ(versao(config), MainMod::TextoVersao());
    // Three listed companies with a row and two server names make five steps. Failed companies
    // take their step too, so the bar still reaches its end.
    EXPECT_EQ(f.prgBar->maximum(), 5);
    EXPECT_EQ(passos, QList<int>({0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(f.prgBar->isVisible());
    EXPECT_EQ(f.lblEmpresa->text(), QString());
    EXPECT_TRUE(f.cmdExecutar->isEnabled());

    const QStringList m = messages.texts();
    // One message for codB, one for codC and the closing summary. It is an ASSERT because the
    // lines below index the list.
    ASSERT_EQ(m.size(), 3) << m.join(u" | ").toStdString();
    EXPECT_TRUE(m[0].startsWith(u("Não foi possivel actualizar a Empresa -> %1\rServidor -> %2\r").arg(codB, srv2))) << m[0].toStdString();
    EXPECT_TRUE(m[1].startsWith(u("Não foi possivel actualizar a Empresa -> %1\r").arg(codC))) << m[1].toStdString();
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Information);
    EXPECT_EQ(messages.entries[2].icon, Msg::Icon::Exclamation);
    EXPECT_TRUE(m[2].startsWith(u("A Actualização não foi concluída em todas as bases de dados!"))) << m[2].toStdString();
    EXPECT_TRUE(m[2].contains(u("Marvolen%1: actualizada").arg(codA))) << m[2].toStdString();
    EXPECT_TRUE(m[2].contains(u("Marvolen%1: não foi possível abrir a base de dados").arg(codB))) << m[2].toStdString();

    const ActualizaCampos::Resumo &r = f.ultimoResumo();
    ASSERT_EQ(r.empresas.size(), 3); // the open company has no row: passed over without a word
    EXPECT_EQ(r.empresas[0].resultado, ActualizaTodas::Resultado::Actualizada) << r.empresas[0].detalhe.toStdString();
    EXPECT_EQ(r.empresas[1].resultado, ActualizaTodas::Resultado::SemLigacao);
    EXPECT_EQ(r.empresas[2].resultado, ActualizaTodas::Resultado::SemLigacao);
    // Each server's configuration once, with the login of the server's first row.
    ASSERT_EQ(r.configuracoes.size(), 2);
    // Both names lead to the same configuration database, so it is run once for each and the
    // second run must succeed on a database already upgraded.
    for (const QString &s : {srv1, srv2}) {
        const ActualizaTodas::Linha *l = configuracao(r, s);
        ASSERT_NE(l, nullptr) << s.toStdString();
        EXPECT_EQ(l->resultado, ActualizaTodas::Resultado::Actualizada) << s.toStdString() << ": " << l->detalhe.toStdString();
    }
}

TEST_F(ActualizaCampos_, AWholeRunUpgradedSaysSo)
{
    linha(codA, admin.nome, cifra(admin.password), srv1);
    linha(codB, admin.nome, cifra(admin.password), srv1);
    frmActualizaCampos f;
    // The list is in the opposite order to the rows, so companies have to be matched by code and
    // not by position.
    f.empresas = {codB, codA};
    f.cmdExecutar->click();
    EXPECT_EQ(messages.texts(), QStringList{u("Actualização Efectuada!")});
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Information);
    EXPECT_EQ(versao(a), MainMod::TextoVersao());
    EXPECT_EQ(versao(b), MainMod::TextoVersao());
    EXPECT_EQ(versao(config), MainMod::TextoVersao());
    // A database already at the program's version is run again, the routine passing over what is there.
    messages.clear();
    f.cmdExecutar->click();
    EXPECT_EQ(messages.texts(), QStringList{u("Actualização Efectuada!")});
}

TEST_F(ActualizaCampos_, ADirectoryThatCannotBeReadUpgradesNothing)
{
    // This row would upgrade codA without trouble, so the unchanged versions below can only come
    // from the directory not being read.
    linha(codA, admin.nome, cifra(admin.password), srv1);
    // The login can open this database, but it has no FirmasVek table: the connection works and
    // the reading fails.
    const QString outraBase = QStringLiteral("Data Source=%1;Initial Catalog=postgres;User ID=%2;Password=%3")
                                  .arg(srv1, login.nome, cifra(login.password));
    const QString senhaErrada = QStringLiteral("Data Source=%1;Initial Catalog=%2;User ID=%3;Password=%4")
                                    .arg(srv1, dir.nome(), login.nome, cifra(u("errada")));
    // Three ways to fail: no connection string at all, a database without the table, and a refused
    // login.
    for (const QString &t : {QString(), outraBase, senhaErrada}) {
        SCOPED_TRACE(t.toStdString());
        MainMod::ConexaoFirmas = t;
        messages.clear();
        frmActualizaCampos f;
        f.empresas = {codA};
        f.cmdExecutar->click();
        ASSERT_EQ(messages.entries.size(), 1) << messages.texts().join(u" | ").toStdString();
        EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
        EXPECT_EQ(versao(a), Antiga);
        EXPECT_EQ(versao(config), Antiga);
        // directorio is an optional that holds a value when the directory itself failed, apart
        // from the results of single companies.
        EXPECT_TRUE(f.ultimoResumo().directorio.has_value());
        EXPECT_FALSE(f.prgBar->isVisible());
    }
}

TEST_F(ActualizaCampos_, TheCompaniesAreThoseOfTheSelectionsList)
{
    config.exec({QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES ('%1', 'A'), ('%2', 'B')").arg(codA, codB)});
    // The two companies are already in the Empresas table, yet the list is empty: it is taken from
    // the selection window, which has not been created at this point.
    EXPECT_TRUE(frmActualizaCampos().empresas.isEmpty());
    frmSelEmpresas *s = frmSelEmpresas::instancia();
    QStringList lista;
    for (int i = 0; i < s->lvwEmpresas->rowCount(); ++i) lista << s->lvwEmpresas->rows()->text(i, frmSelEmpresas::ColunaCodigo);
    // The fixture's own company and the two inserted above. The count also keeps the next
    // comparison from passing with two empty lists.
    EXPECT_EQ(lista.size(), 3);
    EXPECT_EQ(frmActualizaCampos().empresas, lista);
    // The window is deleted here because the empty list expected at the start of this test depends
    // on no selection window being there.
    delete s;
}

} // namespace

} // namespace FicheiroActualizaCamposTest

