// The access gate against the test server: rights in the configuration database, the blocked
// state of the company database, and what the user is shown.
#include "support/EmpresaAberta.h"
#include "db/Reserva.h"

#include "common/utility/Tavik.h"
#include "core/Messages.h"
#include "db/CSql.h"
#include "db/Papeis.h"


namespace FicheiroTavikAcessosTest {

namespace {

const QString Negado = u("Acesso Negado !");
const QString Bloqueada = u("Não Pode Efectuar Mudanças à Empresa Devido ao Facto de a Mesma se Encontrar Bloqueada!");
const QString TituloBloqueada = u("Não é Possível Continuar:");

class Gate : public EmpresaAberta {
protected:
    void recusa(const QString &chave)
    {
        DbConnection cn = config.open();
        sql(cn, u("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES (?, ?, ?, 0)"), {MainMod::Utilizador, u("0001"), chave});
    }
    void bloqueia() { ASSERT_TRUE(Sql.SetReadOnly(empresa.name(), true).ok()); }
    void expectBloqueada(int indice)
    {
        ASSERT_GT(messages.entries.size(), indice);
        const auto &e = messages.entries[indice];
        EXPECT_EQ(e.text, Bloqueada);
        EXPECT_EQ(e.title, TituloBloqueada);
        EXPECT_EQ(e.icon, Msg::Icon::Critical);
    }
};

TEST_F(Gate, AButtonWithoutARowIsAllowedAndItsNameComesBackTrimmed)
{
    QString botao = u(" cmdAdicionar ");
    EXPECT_TRUE(Tavik.Acessos_bln(u("frmTabMarcas"), botao, true, true));
    EXPECT_EQ(botao, u("cmdAdicionar"));
    EXPECT_TRUE(Tavik.Acessos_bln(u("frmTabMarcas"), u("cmdVer"), false, true));
    EXPECT_TRUE(messages.entries.isEmpty());

    // The key is program, window and trimmed button, for this user and company only.
    recusa(u("WMarvolenfrmTabMarcascmdAdicionar"));
    botao = u("cmdAdicionar ");
    EXPECT_FALSE(Tavik.Acessos_bln(u("frmTabMarcas"), botao, false, true));
    EXPECT_EQ(botao, u("cmdAdicionar"));
    EXPECT_EQ(mostrado(), QStringList{Negado});
    EXPECT_EQ(messages.entries.first().icon, Msg::Icon::Critical);
    messages.clear();
    EXPECT_TRUE(Tavik.Acessos_bln(u("frmTabModelos"), u("cmdAdicionar"), false, true));
    MainMod::CodEmpresa = u("0002");
    EXPECT_TRUE(Tavik.Acessos_bln(u("frmTabMarcas"), u("cmdAdicionar"), false, true));
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Gate, ARefusalIsSilentOnlyWhenAskedAndTheBlockIsToldAfterIt)
{
    recusa(u("WMarvolenfrmTabMarcascmdEliminar"));
    EXPECT_FALSE(Tavik.Acessos_bln(u("frmTabMarcas"), u("cmdEliminar"), true, false));
    EXPECT_TRUE(messages.entries.isEmpty());

    bloqueia();
    EXPECT_FALSE(Tavik.Acessos_bln(u("frmTabMarcas"), u("cmdEliminar"), true, false));
    ASSERT_EQ(messages.entries.size(), 1);
    expectBloqueada(0);
    messages.clear();
    EXPECT_FALSE(Tavik.Acessos_bln(u("frmTabMarcas"), u("cmdEliminar"), true, true));
    EXPECT_EQ(mostrado(), (QStringList{Negado, Bloqueada}));
}

TEST_F(Gate, ABlockedCompanyRefusesChangesEvenToAnAdministratorButNotReading)
{
    {
        DbConnection cn = config.open();
        state.grantAdministrator(cn);
    }
    recusa(u("WMarvolenfrmTabMarcascmdGravar"));
    EXPECT_TRUE(Tavik.Acessos_bln(u("frmTabMarcas"), u("cmdGravar"), true, true)); // past the row
    bloqueia();
    EXPECT_TRUE(Tavik.Acessos_bln(u("frmTabMarcas"), u("cmdImprimir"), false, true));
    EXPECT_TRUE(messages.entries.isEmpty());
    EXPECT_FALSE(Tavik.Acessos_bln(u("frmTabMarcas"), u("cmdGravar"), true, true));
    ASSERT_EQ(messages.entries.size(), 1);
    expectBloqueada(0);
}

TEST_F(Gate, ReadingNeverOpensTheCompanyDatabase)
{
    MainMod::BaseDadosEmpresa = u("marvolen_sem_base");
    EXPECT_TRUE(Tavik.Acessos_bln(u("frmTabMarcas"), u("cmdPesquisar"), false, true));
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Gate, ACompanyThatCannotBeOpenedRefusesAChangeWithTheError)
{
    MainMod::BaseDadosEmpresa = u("marvolen_sem_base");
    messages.answerAlert(0);
    EXPECT_FALSE(Tavik.Acessos_bln(u("frmTabMarcas"), u("cmdAlterar"), true, true));
    expectLigacaoFalhada(PickerGeral);
    EXPECT_TRUE(MainMod::ErroDescricao.contains(u("marvolen_sem_base"))) << MainMod::ErroDescricao.toStdString();
}

TEST_F(Gate, ABlockedStateThatCannotBeReadRefusesWithTheError)
{
    // The company's sessions start as a role that may not read the catalogue of the settings: the
    // read fails. (A table of that name in public no longer hides the catalogue's: every session
    // fixes its own search path.)
    {
        DbConnection cn = empresa.open();
        sql(cn, u("REVOKE SELECT ON pg_catalog.pg_db_role_setting FROM PUBLIC"));
        sql(cn, u("ALTER DATABASE %1 SET role = %2").arg(empresa.name(), Papeis::Dono));
    }
    // Sessions kept idle start as they were opened: only new ones take the database's new setting.
    Reserva::esvazia();
    EXPECT_FALSE(Tavik.Acessos_bln(u("frmTabMarcas"), u("cmdAdicionar"), true, true));
    expectErroMostrado(u("[42501]"));
}

TEST_F(Gate, WithoutTheConfigurationDatabaseNothingIsAllowed)
{
    MainMod::ConfigDatabase = u("marvolen_sem_config");
    messages.answerAlert(0);
    EXPECT_FALSE(Tavik.Acessos_bln(u("frmTabMarcas"), u("cmdVer"), false, true));
    expectLigacaoFalhada(PickerConfig);
}

TEST_F(Gate, ARightsCheckThatFailsShowsItsErrorNotARefusal)
{
    {
        DbConnection cn = config.open();
        sql(cn, u("DROP TABLE Acessos"));
    }
    EXPECT_FALSE(Tavik.Acessos_bln(u("frmTabMarcas"), u("cmdVer"), false, false));
    expectErroMostrado(u("acessos"));
}

} // namespace

} // namespace FicheiroTavikAcessosTest

