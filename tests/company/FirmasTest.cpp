// The sibling product's company directory on the test server, read as a working login: its
// connection text, the connection texts and names it gives per company, the typed form, and what
// a failure shows.
#include "support/Sessao.h"
#include "Cifras.h"
#include "support/Text.h"

#include "core/Passwords.h"
#include "company/CMultiEmpresa.h"
#include "company/data/DadosFirmas.h"
#include "core/MainMod.h"
#include "core/UserSettings.h"
#include "db/Connection.h"

#include <gtest/gtest.h>


namespace FicheiroFirmasTest {

namespace {

// A directory database of the test's own, readable by a working login.
class Directorio : public TestState::Test {
protected:
    TestSessao::Base dir{QStringLiteral("firmas"), QString()};
    TestSessao::Login login;

    void SetUp() override
    {
        dir.exec({QStringLiteral("CREATE TABLE FirmasVek (codigo varchar(10), tipodb varchar(10), database varchar(200), uid varchar(50), "
                                 "pwd varchar(300), server varchar(100), nome varchar(100))"),
                  QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(dir.nome(), login.nome),
                  QStringLiteral("GRANT SELECT ON FirmasVek TO %1").arg(login.nome)});
    }
    void linha(const QString &codigo, const QString &tipo, const QString &base, const QString &uid, const QString &pwd,
               const QString &servidor, const QString &nome)
    {
        DbConnection &cn = dir.cn();
        QSqlQuery q = cn.query();
        ASSERT_TRUE(execBound(q, QStringLiteral("INSERT INTO FirmasVek VALUES (?, ?, ?, ?, ?, ?, ?)"), {codigo, tipo, base, uid, pwd, servidor, nome}));
    }
    // The connection text of the directory as an installation would write it.
    QString texto(const QString &base = {}) const
    {
        return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=False;Data Source=%1;Initial Catalog=%2;User ID=%3;Password=%4")
            .arg(TestDb::server(), base.isEmpty() ? dir.nome() : base, login.nome, cifra(login.password));
    }
};

TEST(ConexaoFirmas, TheTextIsReadIntoItsParts)
{
    TestState::GlobalState state;
    const QString c = cifra(u("pa;ss=1"));
    struct Caso {
        QString texto;
        bool ok;
        QString servidor, base, login, password, autentica;
    } casos[] = {
        {u("Data Source=srv:5433;Initial Catalog=Firmas;User ID=ana;Password=") + c, true, u("srv:5433"), u("Firmas"), u("ana"), u("pa;ss=1"), u("SQL")},
        // Names in any case and blanks around names and values; the provider's parts passed over.
        {u(" provider=X ; DATA SOURCE = srv ;initial catalog= F1 ;user id=ana;"), true, u("srv"), u("F1"), u("ana"), u(""), u("SQL")},
        {u("Server=srv;Database=F;Integrated Security=SSPI"), true, u("srv"), u("F"), u(""), u(""), u("WIN")},
        {u(""), false, {}, {}, {}, {}, {}},
        {u("   "), false, {}, {}, {}, {}, {}},
        {u("Initial Catalog=F;User ID=ana"), false, {}, {}, {}, {}, {}},
        {u("Data Source=srv;User ID=ana"), false, {}, {}, {}, {}, {}},
        {u("Data Source=srv;Initial Catalog=F;sem igual"), false, {}, {}, {}, {}, {}},
        // A password kept in clear (or under another key) is refused, never used as typed.
        {u("Data Source=srv;Initial Catalog=F;User ID=ana;Password=segredo"), false, {}, {}, {}, {}, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.texto.toStdString());
        const Result<LigacoesExternas::Definicoes> d = Firmas::LeConexao(k.texto);
        ASSERT_EQ(d.ok(), k.ok);
        if (!k.ok) {
            EXPECT_FALSE(d.error().text.isEmpty());
            continue;
        }
        EXPECT_EQ(d->servidor, k.servidor);
        EXPECT_EQ(d->baseDados, k.base);
        EXPECT_EQ(d->login, k.login);
        EXPECT_EQ(d->password, k.password);
        EXPECT_EQ(d->autentica, k.autentica);
    }
}

TEST(ConexaoFirmas, TheContextComesBeforeTheInstallationsSetting)
{
    TestState::GlobalState state;
    EXPECT_EQ(Firmas::Conexao(), QString());
    UserSettings().setValue(MainMod::ProgramName + u("/Instalacao/ConexaoFirmas"), u("Data Source=instalacao"));
    EXPECT_EQ(Firmas::Conexao(), u("Data Source=instalacao"));
    MainMod::ConexaoFirmas = u("Data Source=contexto");
    EXPECT_EQ(Firmas::Conexao(), u("Data Source=contexto"));
    MainMod::ConexaoFirmas.clear();
}

TEST_F(Directorio, EachCompanyGivesItsTextItsNameAndItsPassword)
{
    linha(u("0002"), u("SQL"), u("Marvolen0002"), u("sa2"), cifra(u("segredo2")), u("srv2:5432"), u("Frotas do Norte"));
    linha(u("0003"), u("MDB"), u("C:\\Dados\\Frota3.mdb"), u("x"), cifra(u("nunca")), u("srv3"), u("Frota Jet"));
    // Only "MDB" exactly is a Jet company.
    linha(u("0004"), u("mdb"), u("Marvolen0004"), u("sa4"), cifra(u("")), u("srv4"), u("Minúsculas"));
    linha(u("0005"), u("SQL"), u("Marvolen0005"), u("sa5"), cifra(u("s5")), u("srv5;Password=outra"), u("Injectada"));
    linha(u("0006"), u("SQL"), u("Marvolen0006"), u("sa6"), u("nao-e-cifra"), u("srv6"), u("Outra chave"));
    CMultiEmpresa m;
    EXPECT_EQ(m.ConnectionString(), QString());
    EXPECT_EQ(m.SelecionarEmpresa(true), 0);
    m.setConnectionString(texto());

    struct Caso {
        QString codigo, texto, nome, pwdDepois;
        bool mostra; // a box for the user (number, carriage return, text; no icon)
    } casos[] = {
        {u("0002"), CMultiEmpresa::TextoSql + u("sa2;Initial Catalog=Marvolen0002;Data Source=srv2:5432"), u("Frotas do Norte"), u("segredo2"), false},
        // The Jet form and an unknown code leave the password of the last SQL company.
        {u("0003"), CMultiEmpresa::TextoJet + u("C:\\Dados\\Frota3.mdb"), u(""), u("segredo2"), false},
        {u("9999"), u(""), u(""), u("segredo2"), false},
        {u("0004"), CMultiEmpresa::TextoSql + u("sa4;Initial Catalog=Marvolen0004;Data Source=srv4"), u("Minúsculas"), u(""), false},
        // A value that would add parts of its own to the text gives none, and says why.
        {u("0005"), u(""), u("Injectada"), u(""), true},
        {u("0006"), u(""), u("Outra chave"), u(""), true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.codigo.toStdString());
        messages.entries.clear();
        EXPECT_EQ(m.CreateConnection(k.codigo), k.texto);
        EXPECT_EQ(m.Pwd(), k.pwdDepois);
        ASSERT_EQ(messages.entries.size(), k.mostra ? 1 : 0) << messages.texts().join(u" | ").toStdString();
        if (k.mostra) {
            EXPECT_EQ(messages.entries[0].icon, Msg::Icon::None);
            EXPECT_EQ(messages.entries[0].buttons, Msg::Buttons::Ok);
            EXPECT_TRUE(messages.entries[0].text.contains(u'\r')) << messages.entries[0].text.toStdString();
        }
        messages.entries.clear();
        EXPECT_EQ(m.FindEmpresa(k.codigo), k.nome);
        EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" | ").toStdString();
        EXPECT_EQ(m.ConnectionStringSelecionada1(), QString());
        EXPECT_EQ(m.ConnectionStringSelecionada2(), QString());
    }

    // The typed form names the same parts, the password in clear; nothing for a Jet company.
    const auto l = m.LigacaoEmpresa(u("0002"));
    ASSERT_TRUE(l.ok()) << l.error().text.toStdString();
    ASSERT_TRUE(l->has_value());
    EXPECT_EQ((*l)->servidor, u("srv2:5432"));
    EXPECT_EQ((*l)->baseDados, u("Marvolen0002"));
    EXPECT_EQ((*l)->login, u("sa2"));
    EXPECT_EQ((*l)->password, u("segredo2"));
    for (const char *codigo : {"0003", "9999"}) {
        const auto nada = m.LigacaoEmpresa(u(codigo));
        ASSERT_TRUE(nada.ok());
        EXPECT_FALSE(nada->has_value()) << codigo;
    }
    EXPECT_FALSE(m.LigacaoEmpresa(u("0006")).ok());
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Directorio, AnUnreachableDirectoryIsToldAndGivesNothing)
{
    linha(u("0002"), u("SQL"), u("Marvolen0002"), u("sa2"), cifra(u("segredo2")), u("srv2"), u("Frotas do Norte"));
    const QString semTabela = texto(u("postgres"));
    for (const QString &t : {QString(), texto(dir.nome() + u("_nao_existe")), semTabela}) {
        SCOPED_TRACE(t.toStdString());
        CMultiEmpresa m;
        m.setConnectionString(t);
        messages.entries.clear();
        EXPECT_EQ(m.CreateConnection(u("0002")), QString());
        EXPECT_EQ(m.FindEmpresa(u("0002")), QString());
        EXPECT_EQ(m.Pwd(), QString());
        ASSERT_EQ(messages.entries.size(), 2) << messages.texts().join(u" | ").toStdString();
        for (const auto &e : messages.entries) {
            EXPECT_EQ(e.icon, Msg::Icon::None);
            EXPECT_TRUE(e.text.contains(u'\r')) << e.text.toStdString();
        }
        EXPECT_FALSE(m.LigacaoEmpresa(u("0002")).ok());
    }
}

} // namespace

} // namespace FicheiroFirmasTest

