// The value map's catalogue and saved layouts: the 51 entries and their default widths by the
// text rule, a layout loaded (Ordem 1, 2, 5; a key outside the catalogue; SQL text in Campo),
// the refusal of a taken code, two users saving one code, a failing insert, the deletes and the
// next code.
#include "support/Sessao.h"
#include "support/Text.h"
#include "support/Wait.h"

#include "core/MainMod.h"
#include "db/Openers.h"
#include "db/Transacao.h"
#include "analyses/MapaConfiguravel.h"

#include <gtest/gtest.h>
#include <thread>

namespace FicheiroMapaConfiguravelTest {

namespace {

using namespace MapaConf;

// Other tests rely on the positions fixed here: Codigo comes first, Matricula third, and Ordem is
// the position counted from 1.
TEST(MapaConf_, TheCatalogueAndItsDefaultWidths)
{
    ASSERT_EQ(catalogo().size(), 51);
    EXPECT_EQ(catalogo().first().chave, u("Codigo"));
    EXPECT_EQ(catalogo()[45].legenda, u("Unidades percorridas Abastecimentos"));
    EXPECT_EQ(catalogo().last().chave, u("Despesas_TotalG"));
    // The beginning of a key does not settle its width: Seguros_Val gets 15 and Seguros_NumApolice
    // 30.
    const std::pair<const char *, int> larguras[] = {{"Seguros_Val", 15}, {"DataMatricula", 25}, {"Matricula", 25}, {"Marca", 40},
                                                    {"CentroCustoComp", 40}, {"NumeroMotor", 30}, {"Codigo", 30},
                                                    {"Descricao", 40}, {"Despesas_TotalG", 15}, {"Seguros_NumApolice", 30}};
    for (const auto &[chave, largura] : larguras) EXPECT_EQ(larguraPadrao(QString::fromLatin1(chave)), largura) << chave;
    const QList<Coluna> c = colunasDoCatalogo();
    ASSERT_EQ(c.size(), 51);
    // Ordem is a text padded to four digits, so sorting it as text keeps the numeric order.
    EXPECT_EQ(c[0].ordem, u("0001"));
    EXPECT_EQ(c[50].ordem, u("0051"));
    // Index 38 is the value of the insurances, with the width 15 listed above for Seguros_Val.
    EXPECT_EQ(c[38].comprimento, 15);
    EXPECT_EQ(c[38].descricaoColuna, u("Valor Seguros"));
    EXPECT_TRUE(std::none_of(c.begin(), c.end(), [](const Coluna &x) { return x.marcada; }));
    // Upper and lower case are the same to the search, but the whole key has to match. Anything
    // else gives no index, so such a text cannot stand for a column.
    EXPECT_EQ(indice(u("matricula")), 2);
    EXPECT_FALSE(indice(u("Matricula; DROP TABLE TabViaturas")));
}

// Gives each test an open connection and helpers to build a layout and to read back what was
// stored.
class Modelos : public TestSessao::ComEmpresa {
protected:
    DbConnection cn;
    void SetUp() override
    {
        ComEmpresa::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use cn
        // without checking it.
        ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    }
    // Builds a layout with all the catalogue's columns and ticks the named ones. Ordem keeps the
    // catalogue's number whatever order the names come in.
    static Modelo modelo(const QString &codigo, const QStringList &campos, const QString &titulo = u("Mapa"))
    {
        Modelo m{codigo, titulo, 9, 1, colunasDoCatalogo()};
        // The index is dereferenced unchecked, so each name must be a key of the catalogue.
        for (const QString &c : campos) m.colunas[*indice(c)].marcada = true;
        return m;
    }
    // Reads a layout as texts such as "Matricula:3:Mapa", sorted by Ordem, so one comparison
    // covers which columns were stored, their order and the title.
    QStringList guardado(const QString &codigo)
    {
        return empresa.column(u("SELECT Campo || ':' || Ordem || ':' || Descricao FROM MapaConfViaturas WHERE Codigo = '%1' ORDER BY Ordem")
                                  .arg(codigo));
    }
};

TEST_F(Modelos, ALayoutLoadsItsColumnsFirstInTheirOrderAndTheRestInCatalogueOrder)
{
    // Only three of the five rows name a catalogue column: Ordem 1, 2 and 5. The rows with 3 and 4
    // must be dropped on loading.
    empresa.exec({u("INSERT INTO MapaConfViaturas (Codigo, Descricao, FontSize, Campo, Comprimento, Ordem, DescricaoColuna, Orientacao) VALUES "
                    "('0003', 'Frota', 10, 'Tara', 12, 5, 'Peso', 1), ('0003', 'Frota', 10, 'Matricula', 22, 1, 'Mat.', 1), "
                    "('0003', 'Frota', 10, 'Nada', 9, 3, 'X', 1), ('0003', 'Frota', 10, 'Codigo; DELETE FROM TabViaturas', 9, 4, 'Y', 1), "
                    "('0003', 'Frota', 10, 'Seguros_Val', 15, 2, 'Seguros', 1)")});
    const auto c = carrega(cn, u("0003"));
    ASSERT_TRUE(c.ok()) << c.error().text.toStdString();
    ASSERT_TRUE(c->cabecalho);
    EXPECT_EQ(c->cabecalho->descricao, u("Frota"));
    EXPECT_EQ(c->cabecalho->orientacao, 1);
    EXPECT_EQ(c->cabecalho->fontSize, 10);
    // The list keeps its full length: the 3 loaded columns and the other 48.
    ASSERT_EQ(c->colunas.size(), 51);
    const auto linha = [&](int i) { return c->colunas[i].campo + u':' + c->colunas[i].ordem + u':' + QString::number(c->colunas[i].comprimento) + u':' + c->colunas[i].descricaoColuna; };
    EXPECT_EQ(linha(0), u("Matricula:0001:22:Mat."));
    EXPECT_EQ(linha(1), u("Seguros_Val:0002:15:Seguros"));
    // Tara was stored with Ordem 5 and loads as 0003, because the numbering closes the gaps left
    // by the dropped rows. Width and caption come from the stored row, not from the catalogue.
    EXPECT_EQ(linha(2), u("Tara:0003:12:Peso"));
    // The others unticked in catalogue order.
    EXPECT_EQ(c->colunas[3].campo, u("Codigo"));
    EXPECT_EQ(c->colunas[4].campo, u("Descricao"));
    EXPECT_EQ(c->colunas[50].campo, u("Despesas_TotalG"));
    EXPECT_EQ(std::count_if(c->colunas.begin(), c->colunas.end(), [](const Coluna &x) { return x.marcada; }), 3);
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturas")), u("0"));
    // A layout deleted meanwhile: the bare catalogue, no header.
    const auto nada = carrega(cn, u("0099"));
    ASSERT_TRUE(nada.ok());
    EXPECT_FALSE(nada->cabecalho);
    EXPECT_FALSE(nada->colunas[0].marcada);
}

TEST_F(Modelos, ANullOrientationReadsAsPortraitAndAnUnknownOneAsNone)
{
    empresa.exec({u("INSERT INTO MapaConfViaturas (Codigo, Descricao, FontSize, Campo, Comprimento, Ordem, DescricaoColuna, Orientacao) VALUES "
                    "('0004', 'Nula', 8, 'Matricula', 22, 1, 'Mat.', NULL), ('0005', 'Outra', 8, 'Matricula', 22, 1, 'Mat.', 5), "
                    "('0006', 'Deitada', 8, 'Matricula', 22, 1, 'Mat.', 1)")});
    // orientacaoLida tells what was stored and is empty for an unknown value, while orientacao is
    // the one to use. A stored 5 therefore reads as nothing and is used as 0, and a Null counts as
    // 0 in both.
    const struct {
        const char *codigo;
        std::optional<int> lida;
        int orientacao;
    } casos[] = {{"0004", 0, 0}, {"0005", std::nullopt, 0}, {"0006", 1, 1}};
    for (const auto &caso : casos) {
        const auto c = carrega(cn, u(caso.codigo));
        ASSERT_TRUE(c.ok()) << c.error().text.toStdString();
        ASSERT_TRUE(c->cabecalho) << caso.codigo;
        EXPECT_EQ(c->cabecalho->orientacaoLida, caso.lida) << caso.codigo;
        EXPECT_EQ(c->cabecalho->orientacao, caso.orientacao) << caso.codigo;
        EXPECT_EQ(c->cabecalho->fontSize, 8) << caso.codigo;
    }
}

TEST_F(Modelos, SavesRefusesATakenCodeAndCutsCaptions)
{
    // The names are given in reverse, yet the rows come back as Codigo 1 and Matricula 3: the
    // catalogue's number decides.
    Modelo m = modelo(u("0001"), {u("Matricula"), u("Codigo")});
    // The caption has 41 characters and is stored with its first 30.
    m.colunas[0].descricaoColuna = u("Uma legenda com mais de trinta caracteres");
    ASSERT_EQ(*grava(cn, u("N"), m, u("ana"), QDateTime(QDate(2024, 3, 7), QTime(12, 0))), Gravado::Gravado);
    EXPECT_EQ(guardado(u("0001")), (QStringList{u("Codigo:1:Mapa"), u("Matricula:3:Mapa")}));
    EXPECT_EQ(empresa.scalar(u("SELECT DescricaoColuna FROM MapaConfViaturas WHERE Campo = 'Codigo'")), u("Uma legenda com mais de trinta"));
    // A taken code is a normal outcome and not an error, hence the dereference. The two rows of
    // the first save must stay.
    EXPECT_EQ(*grava(cn, u("N"), modelo(u("0001"), {u("Tara")}), u("rui"), QDateTime::currentDateTime()), Gravado::JaExiste);
    EXPECT_EQ(guardado(u("0001")).size(), 2);
    // Alter replaces the rows; every column ticked stores 51 rows, Ordem 1 to 51.
    QStringList todos;
    for (const Entrada &e : catalogo()) todos << e.chave;
    // Mode A writes over a code in use, where N refuses it. The title of three blanks is stored as
    // it is.
    ASSERT_EQ(*grava(cn, u("A"), modelo(u("0001"), todos, u("   ")), u("ana"), QDateTime::currentDateTime()), Gravado::Gravado);
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) || ':' || min(Ordem) || ':' || max(Ordem) || ':' || min(Descricao) FROM MapaConfViaturas")),
              u("51:1:51:   "));
    const auto l = modelos(cn);
    ASSERT_TRUE(l.ok());
    // The 51 rows share one code and are listed as one layout.
    ASSERT_EQ(l->size(), 1);
    EXPECT_EQ(l->first().first, u("0001"));
}

// Holds the first save open in a transaction while a second connection saves the same code. The
// outcome depends on the mode: N has to notice the code just taken, and A has to replace the whole
// layout without mixing the columns of both.
TEST_F(Modelos, TwoUsersSavingOneCodeLeaveOneWholeLayout)
{
    for (const char *modo : {"N", "A"}) {
        empresa.exec({u("DELETE FROM MapaConfViaturas")});
        const QString m = QString::fromLatin1(modo);
        Gravado segundo{};
        bool segundoOk = false;
        {
            Transacao t(cn);
            ASSERT_TRUE(t.ok());
            ASSERT_EQ(*grava(cn, m, modelo(u("0007"), {u("Codigo"), u("Matricula"), u("Tara")}, u("Primeiro")), u("ana"),
                             QDateTime::currentDateTime()),
                      Gravado::Gravado);
            // The second user's save waits for the first one's commit.
            std::thread outro([&] {
                DbConnection c2;
                if (!MainMod::LigaGeral(c2).ok()) return;
                const auto r = grava(c2, m, modelo(u("0007"), {u("Cilindrada")}, u("Segundo")), u("rui"), QDateTime::currentDateTime());
                segundoOk = r.ok();
                if (r.ok()) segundo = *r;
            });
            // Waits until an advisory lock request is pending in this database. That shows the
            // second save has reached the lock, so the commit below happens while it is waiting
            // and not before it began.
            EXPECT_TRUE(TestWait::until([&] {
                return empresa.scalar(u("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted AND database = (SELECT oid FROM pg_database WHERE datname = current_database())")) == u("1");
            }));
            ASSERT_TRUE(t.commit().ok());
            outro.join();
        }
        ASSERT_TRUE(segundoOk) << modo;
        if (m == u("N")) {
            EXPECT_EQ(segundo, Gravado::JaExiste);
            // The numbers are catalogue positions, so the three columns of the first save keep 1,
            // 3 and 20.
            EXPECT_EQ(guardado(u("0007")), (QStringList{u("Codigo:1:Primeiro"), u("Matricula:3:Primeiro"), u("Tara:20:Primeiro")}));
        } else {
            EXPECT_EQ(segundo, Gravado::Gravado);
            // None of the first user's rows may remain beside the single column of the second.
            EXPECT_EQ(guardado(u("0007")), (QStringList{u("Cilindrada:23:Segundo")}));
        }
    }
}

TEST_F(Modelos, AFailingInsertKeepsTheEarlierLayoutAndDeletesReportEachFailure)
{
    ASSERT_EQ(*grava(cn, u("N"), modelo(u("0002"), {u("Codigo")}), u("ana"), QDateTime::currentDateTime()), Gravado::Gravado);
    // The trigger refuses only the Tara column, so a layout with Matricula and Tara fails partway
    // and the save has to restore the rows it replaced.
    empresa.exec({u("CREATE FUNCTION recusa_tara() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                    "IF NEW.Campo = 'Tara' THEN RAISE EXCEPTION 'recusada'; END IF; RETURN NEW; END $$"),
                  u("CREATE TRIGGER recusa_tara BEFORE INSERT ON MapaConfViaturas FOR EACH ROW EXECUTE FUNCTION recusa_tara()")});
    EXPECT_FALSE(grava(cn, u("A"), modelo(u("0002"), {u("Matricula"), u("Tara")}), u("ana"), QDateTime::currentDateTime()).ok());
    EXPECT_EQ(guardado(u("0002")), QStringList{u("Codigo:1:Mapa")});
    empresa.exec({u("DROP TRIGGER recusa_tara ON MapaConfViaturas")});
    ASSERT_EQ(*grava(cn, u("N"), modelo(u("0009"), {u("Codigo")}), u("ana"), QDateTime::currentDateTime()), Gravado::Gravado);
    // The next code follows the highest one, 0009, and does not fill the gap after 0002. It keeps
    // four digits.
    EXPECT_EQ(*proximoCodigo(cn), u("0010"));
    empresa.exec({u("REVOKE DELETE ON MapaConfViaturas FROM %1").arg(papelEmpresa())});
    DbConnection outra;
    ASSERT_TRUE(MainMod::LigaGeral(outra).ok());
    // Each code is tried on its own: the failure of 0002 does not stop the attempt at 0009, and
    // each failure comes back with its code.
    const auto falhas = elimina(outra, {u("0002"), u("0009")});
    ASSERT_EQ(falhas.size(), 2);
    EXPECT_EQ(falhas[0].first, u("0002"));
    empresa.exec({u("GRANT DELETE ON MapaConfViaturas TO %1").arg(papelEmpresa())});
    // An empty list means that every code was deleted.
    EXPECT_TRUE(elimina(cn, {u("0002"), u("0009")}).isEmpty());
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM MapaConfViaturas")), u("0"));
    // With no layout stored, the numbering starts again at 0001.
    EXPECT_EQ(*proximoCodigo(cn), u("0001"));
}

} // namespace

} // namespace FicheiroMapaConfiguravelTest
