// The keys of the card-file windows that change data: the two integrations refused by a right, and
// the four keys refused with the gate's message while the company is blocked; either way nothing is
// asked and nothing is written.
#include "Frota.h"

#include "db/CSql.h"
#include "fleetcards/windows/frmFicheirosFrota.h"
#include "fleetcards/windows/frmFicheirosFrotaMANUT.h"
#include "ui/ListView.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>


namespace FicheiroKeysTest {

namespace {

class Chaves_ : public Frota {
protected:
    qint64 f = 0;
    void SetUp() override
    {
        Frota::SetUp();
        f = importa({linha("AA-00-BB"), linha("AA-00-BB", "00002")});
    }
    // What the keys could have changed: the fills, the exits, the repairs, the marks, the edits
    // and the files.
    QString estado()
    {
        return empresa.scalar(u("SELECT concat_ws('|', (SELECT count(*) FROM TabViaturasAbastecimentos), (SELECT count(*) FROM MovProduto), "
                                "(SELECT count(*) FROM TabViaturasReparacoes), (SELECT count(*) FROM TabViaturasReparacoesLinhas), "
                                "(SELECT string_agg(Integrado || RegistoMexido || Cartao, ',' ORDER BY NumRegisto) FROM MovFileLinhas), "
                                "(SELECT count(*) FROM MovFile))"));
    }
    // The content window on the file with both work lists filled and the repair codes given.
    void prepara(frmFicheirosFrotaMANUT &w)
    {
        w.defineFicheiro(f);
        w.txtIntervencao->setText(u("00001"));
        w.txtTecnico->setText(u("00001"));
        ASSERT_EQ(w.lvwAbastecimentos->rowCount(), 1);
        ASSERT_EQ(w.lvwReparacoes->rowCount(), 1);
    }
    // Opens the first line in the frame and changes its card, so that a save would write it.
    static void editaLinha(frmFicheirosFrotaMANUT &w)
    {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.lvwTabela->setSelectedRow(0);
        w.cmdAlterar->click();
        ASSERT_TRUE(w.fraRegisto->isVisible());
        w.txtCartao->setText(u("123"));
    }
};

} // namespace

TEST_F(Chaves_, AnIntegrationRefusedByItsRightDoesNothing)
{
    const QString antes = estado();
    struct Caso {
        const char *botao;
        QToolButton *frmFicheirosFrotaMANUT::*tecla;
    };
    for (const Caso &c : {Caso{"cmdIntegraAbastecimentos", &frmFicheirosFrotaMANUT::cmdIntegraAbastecimentos},
                          Caso{"cmdIntegraReparacoes", &frmFicheirosFrotaMANUT::cmdIntegraReparacoes}}) {
        SCOPED_TRACE(c.botao);
        recusaDireito(frmFicheirosFrotaMANUT::Nome, QString::fromLatin1(c.botao));
        frmFicheirosFrotaMANUT w;
        prepara(w);
        (w.*c.tecla)->click();
        // Refused before the confirmation: nothing is asked.
        ASSERT_EQ(messages.entries.size(), 1);
        EXPECT_EQ(messages.entries[0].text, JanelaBase::TextoAcessoNegado);
        EXPECT_EQ(estado(), antes);
        EXPECT_EQ(w.lvwAbastecimentos->rowCount() + w.lvwReparacoes->rowCount(), 2);
        messages.clear();
    }
}

TEST_F(Chaves_, ABlockedCompanyRefusesEachKeyThatChangesData)
{
    const QString antes = estado();
    ASSERT_TRUE(Sql.SetReadOnly(empresa.cn(), true).ok());
    auto integracao = [this](QToolButton *frmFicheirosFrotaMANUT::*tecla) {
        return [this, tecla] {
            frmFicheirosFrotaMANUT w;
            prepara(w);
            (w.*tecla)->click();
        };
    };
    struct Caso {
        const char *botao;
        std::function<void()> clica;
    };
    const Caso casos[] = {
        {"cmdIntegraAbastecimentos", integracao(&frmFicheirosFrotaMANUT::cmdIntegraAbastecimentos)},
        {"cmdIntegraReparacoes", integracao(&frmFicheirosFrotaMANUT::cmdIntegraReparacoes)},
        {"cmdGravar",
         [this] {
             frmFicheirosFrotaMANUT w;
             w.defineFicheiro(f);
             editaLinha(w);
             w.cmdGravar->click();
             // Refused: the frame keeps what was typed.
             EXPECT_TRUE(w.fraRegisto->isVisible());
             EXPECT_EQ(w.txtCartao->text(), u("123"));
         }},
        {"cmdEliminarFicheiro",
         [] {
             frmFicheirosFrota w;
             ASSERT_EQ(w.lvwTabela->rowCount(), 1);
             w.cmdEliminarFicheiro->click();
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.botao);
        c.clica();
        ASSERT_EQ(messages.entries.size(), 1);
        EXPECT_EQ(messages.entries[0].text, JanelaBase::TextoEmpresaBloqueada);
        EXPECT_EQ(messages.entries[0].title, JanelaBase::TituloEmpresaBloqueada);
        EXPECT_EQ(estado(), antes);
        messages.clear();
    }
}

} // namespace FicheiroKeysTest

