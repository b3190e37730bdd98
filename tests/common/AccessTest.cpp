// Access-right keys and checks against a configuration database on the test server.
#include "common/EDiv.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "db/Transacao.h"
#include "support/GlobalState.h"
#include "support/TestDb.h"
#include "support/Logins.h"
#include "support/Wait.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <future>
#include <gtest/gtest.h>


namespace FicheiroAccessTest {

namespace {

const QString App = MainMod::ProgramName;

class Access : public ::testing::Test {
protected:
    TestDb::FreshDatabase db{QStringLiteral("acc"), TestDb::configTemplate()};
    DbConnection cn = db.open();
    Msg::RecordingMessages msgs;

    void SetUp() override
    {
        EDiv.SetSupervisorLogin(QString());
    }
    void TearDown() override { EDiv.SetSupervisorLogin(QString()); }

    void sql(const QString &s, const QVariantList &v = {})
    {
        QSqlQuery q = cn.query();
        const Status st = execBound(q, s, v);
        ASSERT_TRUE(st) << s.toStdString() << ": " << st.error().text.toStdString();
    }
    void right(const char *user, const char *company, const QString &key, const QVariant &value)
    {
        sql(u("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES (?, ?, ?, ?)"), {u(user), u(company), key, value});
    }
    void user(const char *login, int admin)
    {
        sql(u("INSERT INTO UserManagement (LoginName, AdminTasks) VALUES (?, ?)"), {u(login), admin});
    }
    // An administrator: a login of this process in the administrators' role, with its row; its name.
    std::vector<std::unique_ptr<TestLogins::Login>> administradores;
    QByteArray administrador(const char *base)
    {
        administradores.push_back(std::make_unique<TestLogins::Login>(TestLogins::Login{TestLogins::nome(base)}));
        TestLogins::fazAdministrador(cn, administradores.back()->nome);
        const QByteArray nome = administradores.back()->nome.toUtf8();
        user(nome.constData(), 1);
        return nome;
    }
    void company(const char *code, const QVariant &principal, const QVariant &independente)
    {
        sql(u("INSERT INTO Empresas (Codigo, AcessoPrincipal, AcessoIndependente) VALUES (?, ?, ?)"), {u(code), principal, independente});
    }
    int count(const QString &where = u("TRUE"), const QVariantList &v = {})
    {
        QSqlQuery q = cn.query();
        EXPECT_TRUE(execBound(q, u("SELECT count(*) FROM Acessos WHERE ") + where, v).ok());
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Value, Caption, CtrlCap of a key of a user and company; empty when there is no row.
    QVariantList row(const char *user, const char *company, const QString &key)
    {
        QSqlQuery q = cn.query();
        EXPECT_TRUE(execBound(q, u("SELECT Value, Caption, CtrlCap, Chave1, Form, Ctrl FROM Acessos WHERE Utilizador = ? AND Empresa = ? AND Chave = ?"),
                              {u(user), u(company), key})
                        .ok());
        if (!q.next()) return {};
        return {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)};
    }
    // The base set of one window: the application row and the window's five.
    void conjuntoBase();
    bool check(const char *user, const char *company, const char *form, const char *ctrl = "")
    {
        Error e;
        const bool r = EDiv.AccCheckAcesso(cn, u(user), u(company), App, u(form), u(ctrl), &e);
        EXPECT_EQ(e.number, 0) << e.text.toStdString();
        return r;
    }
};

TEST_F(Access, NoRowAllowsZeroRefuses)
{
    right("joao", "0001", App + u("frmA"), 0);
    right("joao", "0001", App + u("frmB"), 1);
    right("joao", "0001", App + u("frmC"), 5);
    right("joao", "0001", App + u("frmD"), QVariant(QMetaType::fromType<int>()));
    right("joao", "0001", App + u("frmAcmdGravar"), 0);
    right("sa", "0001", App + u("frmA"), 0);
    right("kelmatrund", "0001", App + u("frmA"), 0);
    right("ana", "0001", App + u("frmA"), 0);
    right("rui", "0001", App + u("frmA"), 0);
    user("ana", 1);
    user("rui", 0);
    const QByteArray chefe = administrador("chefe"), chefeM = chefe.toUpper();
    right(chefe.constData(), "0001", App + u("frmA"), 0);

    struct Case { const char *user, *company, *form, *ctrl; bool allowed; } cases[] = {
        {"joao", "0001", "frmA", "", false},
        {"joao", "0001", "frmB", "", true},
        {"joao", "0001", "frmC", "", true},
        {"joao", "0001", "frmD", "", true},        // Null allows
        {"joao", "0001", "frmE", "", true},        // no row
        {"JOAO", "0001", "frmA", "", false},       // logins compare in any case
        {"joao", "0001", "FRMA", "", false},       // and so do keys
        {"joao", "0002", "frmA", "", true},        // another company
        {"joao", "0001", "frmA", "cmdGravar", false},
        {"joao", "0001", "frmA", "cmdApagar", true},
        {"maria", "0001", "frmA", "", true},
        // a name passes nothing: "sa" and the old supervisor are users like any other
        {"sa", "0001", "frmA", "", false},
        {"SA", "0001", "frmA", "", false},
        {"KELMATRUND", "0001", "frmA", "", false},
        // administrative rights come from the administrators' role, never from a row alone
        {chefe.constData(), "0001", "frmA", "", true},
        {chefeM.constData(), "0001", "frmA", "", true},
        {"ana", "0001", "frmA", "", false},
        {"rui", "0001", "frmA", "", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(check(c.user, c.company, c.form, c.ctrl), c.allowed) << c.user << " " << c.company << " " << c.form << c.ctrl;

    // a supervisor login named in the settings passes, in any case
    EDiv.SetSupervisorLogin(u("Kelmatrund"));
    EXPECT_TRUE(check("KELMATRUND", "0001", "frmA"));
    EXPECT_FALSE(check("joao", "0001", "frmA"));
    EXPECT_TRUE(msgs.entries.isEmpty());
}

TEST_F(Access, CheckReadsTheRegionalSettingsFirst)
{
    MainMod::DefineDefinicoes({u(","), u(","), u("3;0"), u("d/M/yy"), u(":"), u("/")});
    MainMod::FormatoData.clear();
    EXPECT_TRUE(check("joao", "0001", "frmA"));
    EXPECT_EQ(MainMod::FormatoData, u("dd-MM-yyyy"));
    EXPECT_EQ(MainMod::SeparadorDecimal, u("."));
    EXPECT_EQ(MainMod::Definicoes().thousand, u(","));
}

TEST_F(Access, AFailingCheckRefusesWithTheError)
{
    sql(u("DROP TABLE Acessos"));
    Error e;
    EXPECT_FALSE(EDiv.AccCheckAcesso(cn, u("joao"), u("0001"), App, u("frmA"), QString(), &e));
    EXPECT_TRUE(e.text.contains(u("42P01"))) << e.text.toStdString();
    sql(u("DROP TABLE UserManagement"));
    e = {};
    EXPECT_FALSE(EDiv.AccCheckAcesso(cn, u("joao"), u("0001"), App, u("frmA"), QString(), &e));
    EXPECT_NE(e.number, 0);
    EXPECT_TRUE(msgs.entries.isEmpty());
}

TEST_F(Access, EntryIntoACompany)
{
    company("0001", 1, 0); // main-access company
    company("0002", 0, 0); // takes the main company's entry right
    company("0003", 0, 1); // independent
    right("joao", "0001", App, 1);
    right("joao", "0003", App, 0);
    right("rita", "0002", App, 1);
    right("rita", "0003", App, 1);

    EXPECT_EQ(EDiv.GetAcessoPrincipal(cn).value(), u("0001"));
    EXPECT_EQ(EDiv.GetAcessoIndependente(cn, u("0003")).value(), 1);
    EXPECT_EQ(EDiv.GetAcessoIndependente(cn, u("0002")).value(), 0);
    EXPECT_EQ(EDiv.GetAcessoIndependente(cn, u("9999")).value(), 0);
    MainMod::CodEmpresa = u("0003");
    EXPECT_EQ(EDiv.GetAcessoIndependente(cn).value(), 1);
    {
        // A read that fails is an error, never "not independent".
        DbConnection fechada;
        EXPECT_FALSE(EDiv.GetAcessoIndependente(fechada, u("0003")).ok());
    }

    struct Case { const char *user, *company; bool allowed; } cases[] = {
        {"joao", "0001", true},
        {"joao", "0002", true},  // the main company's row decides
        {"joao", "0003", false}, // its own row, value 0
        {"rita", "0002", false}, // her row of 0002 is not read
        {"rita", "0003", true},
        {"RITA", "0003", true},
        {"pedro", "0003", false}, // no application row refuses
        {"sa", "0003", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EDiv.AccCheckUtilizApp(cn, u(c.user), u(c.company)), c.allowed) << c.user << " " << c.company;
    // where the window check would allow for want of a row
    EXPECT_TRUE(check("pedro", "0003", ""));

    // no main company: each company's own row
    sql(u("UPDATE Empresas SET AcessoPrincipal = 0"));
    EXPECT_EQ(EDiv.GetAcessoPrincipal(cn).value(), u(""));
    EXPECT_TRUE(EDiv.AccCheckUtilizApp(cn, u("rita"), u("0002")));
    EXPECT_FALSE(EDiv.AccCheckUtilizApp(cn, u("joao"), u("0002")));

    // an administrator enters anywhere
    const QByteArray pedro = administrador("pedro");
    EXPECT_TRUE(EDiv.AccCheckUtilizApp(cn, QString::fromUtf8(pedro).toUpper(), u("0003")));
    EXPECT_TRUE(msgs.entries.isEmpty());

    // a failure is shown and refuses
    sql(u("DROP TABLE Empresas CASCADE"));
    EXPECT_FALSE(EDiv.AccCheckUtilizApp(cn, u("rita"), u("0003")));
    ASSERT_EQ(msgs.entries.size(), 1);
    EXPECT_EQ(msgs.entries[0].title, u("AccCheckUtilizApp"));
    EXPECT_EQ(msgs.entries[0].icon, Msg::Icon::Critical);
    EXPECT_TRUE(msgs.entries[0].text.contains(u(" - ")));
}

// A window as the registration run builds it.
struct frmTabMarcas : QDialog {
    frmTabMarcas()
    {
        setObjectName(u("frmTabMarcas"));
        setWindowTitle(u("Marcas"));
        button("cmdGravar", "&Gravar");
        button("cmdFechar", "&Fechar");
        button("cmdSair", "Sair");
        button("cmdSim", "&Sim");
        button("cmdSeguinte", ">");
        button("cmdLimpar", "");
        button("cmdVoltar", " &Voltar");
        button("cmdProcura", "...");
        button("cmdSIM", "Sim");
        auto *t = new QToolButton(this);
        t->setObjectName(u("CMDX"));
        t->setText(u("E&xportar "));
        auto *l = new QLabel(u("Apagar"), this);
        l->setObjectName(u("lblApagar"));
        auto *lc = new QLabel(u("Texto"), this);
        lc->setObjectName(u("cmdLabel")); // a "cmd" name with a caption counts, whatever the control
    }
    void button(const char *name, const char *caption)
    {
        auto *b = new QPushButton(u(caption), this);
        b->setObjectName(u(name));
    }
};

TEST_F(Access, RegistrationOfAWindowAndItsButtons)
{
    MainMod::ContadorAcessos = 1;
    frmTabMarcas w;
    QString cap;
    EDiv.AccGetBotoes(cn, u("XXXX"), u("XX"), w, cap, u("1"));
    EXPECT_EQ(cap, u("Marcas"));
    EXPECT_EQ(MainMod::ContadorAcessos, 2);

    const QString win = App + u("frmTabMarcas");
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(row("XX", "XXXX", win), (QVariantList{1, u("Marcas"), u(""), win, u("frmTabMarcas"), u("")}));
    EXPECT_EQ(row("XX", "XXXX", win + u("cmdGravar")), (QVariantList{1, u("Marcas"), u("Gravar"), win, u("frmTabMarcas"), u("cmdGravar")}));
    EXPECT_EQ(row("XX", "XXXX", win + u("cmdSIM"))[2].toString(), u("Sim"));
    EXPECT_EQ(row("XX", "XXXX", win + u("CMDX"))[2].toString(), u("Exportar"));
    EXPECT_EQ(row("XX", "XXXX", win + u("cmdLabel"))[2].toString(), u("Texto"));

    // again, with a new caption and a value changed meanwhile: the same rows, captions
    // refreshed, values kept
    sql(u("UPDATE Acessos SET Value = 0 WHERE Ctrl = 'cmdGravar'"));
    w.findChild<QPushButton *>(u("cmdGravar"))->setText(u("G&uardar"));
    QString cap2 = u("Marcas de viaturas");
    EDiv.AccGetBotoes(cn, u("XXXX"), u("XX"), w, cap2, u("1"));
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(row("XX", "XXXX", win + u("cmdGravar")), (QVariantList{0, u("Marcas de viaturas"), u("Guardar"), win, u("frmTabMarcas"), u("cmdGravar")}));
    EXPECT_EQ(row("XX", "XXXX", win)[1].toString(), u("Marcas de viaturas"));

    // a window row takes the Value the run gives it
    QString cap3;
    frmTabMarcas other;
    other.setObjectName(u("frmTabModelos"));
    EDiv.AccGetBotoes(cn, u("0001"), u("joao"), other, cap3, u("7"));
    EXPECT_EQ(row("joao", "0001", App + u("frmTabModelos"))[0].toInt(), 7);
}

void Access::conjuntoBase()
{
    ASSERT_TRUE(EDiv.AccCreateAPP(cn, u("XX"), u("XXXX")));
    frmTabMarcas w;
    QString cap;
    EDiv.AccGetBotoes(cn, u("XXXX"), u("XX"), w, cap, u("1"));
    ASSERT_EQ(count(), 6);
}

TEST_F(Access, CopyOfTheBaseSet)
{
    // no base set yet
    EDiv.AccCopiaAcessosBase(cn, u("joao"), u("0001"), true);
    EXPECT_EQ(msgs.texts(), QStringList{u("Não Há Acessos Base Definidos !\rOs Acessos base tem que ser criados pelo "
                                          "Administrador do sistema, no Menu de utilitários")});
    EXPECT_EQ(msgs.entries[0].icon, Msg::Icon::Information);
    EXPECT_EQ(count(), 0);
    msgs.clear();

    // the registration run: application row, then each window
    ASSERT_TRUE(EDiv.AccCreateAPP(cn, u("XX"), u("XXXX")));
    ASSERT_TRUE(EDiv.AccCreateAPP(cn, u("XX"), u("XXXX"))); // never twice
    EXPECT_EQ(row("XX", "XXXX", App), (QVariantList{0, u(""), u(""), App, u(""), u("")}));
    frmTabMarcas w;
    QString cap;
    EDiv.AccGetBotoes(cn, u("XXXX"), u("XX"), w, cap, u("1"));
    const int base = count();
    ASSERT_EQ(base, 6);

    EDiv.AccCopiaAcessosBase(cn, u("joao"), u("0001"), true);
    EXPECT_EQ(count(u("Utilizador = 'joao' AND Empresa = '0001'")), base);
    EXPECT_EQ(count(u("Utilizador = 'joao' AND Value = 1")), base); // the application row too
    EXPECT_TRUE(EDiv.AccCheckUtilizApp(cn, u("joao"), u("0001")));

    // the user already has the first key: with SoSenaoExiste nothing more is copied
    sql(u("DELETE FROM Acessos WHERE Utilizador = 'joao' AND Ctrl = 'cmdSIM'"));
    EDiv.AccCopiaAcessosBase(cn, u("JOAO"), u("0001"), true);
    EXPECT_EQ(count(u("Utilizador = 'joao'")), base - 1);

    // without it, the missing key comes back and the captions follow the base; values stay
    sql(u("UPDATE Acessos SET Value = 0 WHERE Utilizador = 'joao' AND Ctrl = 'cmdGravar'"));
    sql(u("UPDATE Acessos SET Value = 0 WHERE Utilizador = 'joao' AND Chave = ?"), {App});
    sql(u("UPDATE Acessos SET Caption = 'Marcas (base)', CtrlCap = 'Gravar!' WHERE Utilizador = 'XX'"));
    EDiv.AccCopiaAcessosBase(cn, u("joao"), u("0001"), false);
    EXPECT_EQ(count(u("Utilizador = 'joao'")), base);
    const QString win = App + u("frmTabMarcas");
    EXPECT_EQ(row("joao", "0001", win + u("cmdGravar")).mid(0, 3), (QVariantList{0, u("Marcas (base)"), u("Gravar!")}));
    EXPECT_EQ(row("joao", "0001", win + u("cmdSIM"))[0].toInt(), 1);
    EXPECT_EQ(row("joao", "0001", App).mid(0, 3), (QVariantList{0, u(""), u("")})); // the application row is left alone
    EXPECT_TRUE(msgs.entries.isEmpty()) << msgs.texts().join(u'|').toStdString();

    // a failure is shown
    sql(u("ALTER TABLE Acessos DROP COLUMN CtrlCap"));
    EDiv.AccCopiaAcessosBase(cn, u("maria"), u("0001"), false);
    ASSERT_EQ(msgs.entries.size(), 1);
    EXPECT_TRUE(msgs.entries[0].text.startsWith(u("AccCopiaAcessosBase.\r"))) << msgs.entries[0].text.toStdString();
}

TEST_F(Access, RegistrationWritesAWindowWholeOrNotAtAll)
{
    // a caption longer than its column allows
    sql(u("ALTER TABLE Acessos ADD CONSTRAINT ctrlcap_curto CHECK (length(CtrlCap) <= 20)"));
    frmTabMarcas w;
    auto *longo = new QPushButton(u("Exportar para a folha de cálculo"), &w);
    longo->setObjectName(u("cmdExportar"));
    MainMod::ContadorAcessos = 1;
    QString cap;
    EDiv.AccGetBotoes(cn, u("XXXX"), u("XX"), w, cap, u("1"));
    EXPECT_EQ(count(), 0) << "no row of the window stays";
    EXPECT_EQ(MainMod::ContadorAcessos, 2) << "the run goes on";
    EXPECT_TRUE(msgs.entries.isEmpty());
    EXPECT_EQ(Transacao::profundidade(cn), 0);

    // the connection is fine for the next window, and a refresh that fails keeps what was there
    frmTabMarcas outra;
    outra.setObjectName(u("frmTabModelos"));
    QString cap2;
    EDiv.AccGetBotoes(cn, u("XXXX"), u("XX"), outra, cap2, u("1"));
    EXPECT_EQ(count(), 5);
    outra.findChild<QPushButton *>(u("cmdGravar"))->setText(u("Gravar a marca e o modelo"));
    outra.setWindowTitle(u("Modelos"));
    QString cap3;
    EDiv.AccGetBotoes(cn, u("XXXX"), u("XX"), outra, cap3, u("1"));
    EXPECT_EQ(row("XX", "XXXX", App + u("frmTabModelos"))[1].toString(), u("Marcas")) << "the window row was not refreshed alone";
}

TEST_F(Access, CopyOfTheBaseSetIsWholeOrNothing)
{
    ASSERT_NO_FATAL_FAILURE(conjuntoBase());
    // the copy fails at a row in the middle of the base set
    sql(u("ALTER TABLE Acessos ADD CONSTRAINT recusa CHECK (Utilizador <> 'maria' OR Ctrl <> 'cmdSIM')"));
    EDiv.AccCopiaAcessosBase(cn, u("maria"), u("0001"), true);
    ASSERT_EQ(msgs.entries.size(), 1);
    EXPECT_TRUE(msgs.entries[0].text.startsWith(u("AccCopiaAcessosBase.\r"))) << msgs.entries[0].text.toStdString();
    EXPECT_TRUE(msgs.entries[0].text.contains(u("23514"))) << msgs.entries[0].text.toStdString();
    EXPECT_EQ(count(u("Utilizador = 'maria'")), 0) << "rows copied before the failure are undone";
    EXPECT_EQ(Transacao::profundidade(cn), 0);

    // inside a unit of work of the caller's, the copy is a savepoint of it
    {
        Transacao t(cn);
        ASSERT_TRUE(t);
        EDiv.AccCopiaAcessosBase(cn, u("rita"), u("0001"), true);
        EXPECT_EQ(count(u("Utilizador = 'rita'")), 6);
        EDiv.AccCopiaAcessosBase(cn, u("maria"), u("0001"), true);
        EXPECT_EQ(count(u("Utilizador = 'maria'")), 0);
        ASSERT_TRUE(t.commit());
    }
    EXPECT_EQ(count(u("Utilizador = 'rita'")), 6) << "the failed copy undid only its own rows";
}

TEST_F(Access, TwoFirstEntriesAtOnceLeaveOneSetAndTellNothing)
{
    ASSERT_NO_FATAL_FAILURE(conjuntoBase());
    // The first workstation has copied the set and not yet committed; the second copies the same.
    Transacao t(cn);
    ASSERT_TRUE(t);
    EDiv.AccCopiaAcessosBase(cn, u("joao"), u("0001"), true);
    const QString pid = TestDb::scalar(cn, u("SELECT pg_backend_pid()"));
    auto segunda = std::async(std::launch::async, [this] {
        DbConnection outra = db.open();
        EDiv.AccCopiaAcessosBase(outra, u("joao"), u("0001"), true);
    });
    DbConnection vigia = db.open();
    ASSERT_TRUE(TestWait::until([&] {
        return TestDb::scalar(vigia, u("SELECT count(*) FROM pg_stat_activity WHERE %1 = ANY(pg_blocking_pids(pid))").arg(pid)) == u("1");
    }));
    ASSERT_TRUE(t.commit());
    segunda.get();
    EXPECT_TRUE(msgs.entries.isEmpty()) << msgs.texts().join(u'|').toStdString();
    EXPECT_EQ(count(u("Utilizador = 'joao' AND Empresa = '0001'")), 6);
    EXPECT_EQ(TestDb::scalar(vigia, u("SELECT count(*) FROM (SELECT Chave FROM Acessos WHERE Utilizador = 'joao' GROUP BY Chave "
                                      "HAVING count(*) > 1) d")),
              u("0"));
}

TEST_F(Access, Deletion)
{
    for (const char *who : {"joao", "maria", "todos"})
        for (const char *where : {"0001", "0002"}) right(who, where, App, 1);
    ASSERT_TRUE(EDiv.AccApagaTodososAcessos(cn, u("joao"), u("0001")));
    EXPECT_EQ(count(u("Utilizador = 'joao'")), 1);
    // "todos" is a user's name unless written TODOS
    ASSERT_TRUE(EDiv.AccApagaTodososAcessos(cn, u("todos"), u("0002")));
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(count(u("Utilizador = 'maria'")), 2);
    ASSERT_TRUE(EDiv.AccApagaTodososAcessos(cn, u("TODOS"), u("0002")));
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(count(u("Empresa = '0002'")), 0);
    ASSERT_TRUE(EDiv.AccApagaTodososAcessos(cn, u("TODOS"), u("TODOS")));
    EXPECT_EQ(count(), 0);
    sql(u("DROP TABLE Acessos"));
    EXPECT_FALSE(EDiv.AccApagaTodososAcessos(cn, u("joao"), u("0001")));
}

// The test support's logged-in administrator passes a check that refuses everybody else.
class AccessAsTestUser : public TestState::Test {
protected:
    TestDb::FreshDatabase db{QStringLiteral("acc"), TestDb::configTemplate()};
    DbConnection cn = db.open();
};

TEST_F(AccessAsTestUser, TheFixturesAdministratorPassesARefusedKey)
{
    state.login();
    state.openCompany(u("0001"), db.name());
    const auto recusa = [&] {
        QSqlQuery q = cn.query();
        ASSERT_TRUE(execBound(q, u("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES (?, ?, ?, 0)"),
                              {MainMod::Utilizador, MainMod::CodEmpresa, App + u("frmA")})
                        .ok());
    };
    recusa();
    Error e;
    EXPECT_FALSE(EDiv.AccCheckAcesso(cn, MainMod::Utilizador, MainMod::CodEmpresa, App, u("frmA"), QString(), &e));
    state.grantAdministrator(cn);
    recusa(); // the administrator's own login refused as well
    EXPECT_TRUE(EDiv.AccCheckAcesso(cn, MainMod::Utilizador, MainMod::CodEmpresa, App, u("frmA"), QString(), &e));
    EXPECT_EQ(e.number, 0) << e.text.toStdString();
}

} // namespace

} // namespace FicheiroAccessTest

