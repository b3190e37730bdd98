// The rows and selectors a report's window adds to the frame's: the works' driver and service
// type above the ten (their lookups among every code, a short code completed), the repairs' type
// selector among the code rows; each in its tab place and in what the print reads.
#include "support/Caller.h"
#include "support/SaidaGuardada.h"
#include "support/Sessao.h"
#include "support/Text.h"
#include "support/Wait.h"

#include "common/controls/SelOpta.h"
#include "core/MainMod.h"
#include "print/Saida.h"
#include "reports/Historicos.h"
#include "reportwindows/frmHistorico.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace FicheiroHistoryOwnRowsTest {

namespace {

class Proprios : public TestSessao::ComEmpresa {
protected:
    TestSaida::Guarda saida;
    void SetUp() override
    {
        ComEmpresa::SetUp();
        MainMod::MostraFiltrosCab = u("N");
        MainMod::CasasDec = 2;
        Impressao::instalaSaida(&saida);
    }
    void TearDown() override { Impressao::instalaSaida(nullptr); }
    static bool focoEm(QWidget *w)
    {
        QWidget *f = QApplication::focusWidget();
        return f == w || (f && w->isAncestorOf(f));
    }
};

TEST_F(Proprios, TheWorksDriverAndServiceTypeStandFirstAndLookAmongEveryCode)
{
    empresa.exec({u("INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('00001', 'Ana Maria')"),
                  u("INSERT INTO TabTiposServicos (Codigo, Descricao) VALUES ('00003', 'Entregas')"),
                  u("INSERT INTO TabViaturas (Codigo, Matricula) VALUES ('V1', 'AA-11-11'), ('V2', 'BB-22-22')"),
                  u("INSERT INTO TabViaturasCondutores (Viatura, Condutor) VALUES ('V2', '00001')"),
                  u("INSERT INTO TabViaturasTrabalho (Viatura, Data, Condutor, TipoServico, Custo) VALUES "
                    "('V1', '2024-02-01', '00001', '00003', 5), ('V1', '2024-02-02', '00009', '00003', 7)")});
    frmHistorico w(Historicos::trabalhos());
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_EQ(w.codigosProprios.size(), 2);
    EXPECT_EQ(w.codigosProprios[0]->objectName(), u("txtCondutor"));
    EXPECT_EQ(w.codigosProprios[1]->objectName(), u("txtTipoServico"));
    EXPECT_EQ(w.descricoesProprias[0]->text(), u("Todos"));
    EXPECT_LT(w.codigosProprios[1]->y(), w.codigos[0]->y());
    // Enter from the second order goes to the driver, then the service type, then the vehicle.
    w.opcoesOrdem[1]->setFocus();
    ASSERT_TRUE(TestWait::until([&] { return focoEm(w.opcoesOrdem[1]); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(focoEm(w.codigosProprios[0]));
    // A short code is completed; the driver belongs to V2 only, and is taken all the same.
    w.codigosProprios[0]->setText(u("1"));
    QTest::keyClick(w.codigosProprios[0], Qt::Key_Return);
    EXPECT_EQ(w.codigosProprios[0]->text(), u("00001"));
    EXPECT_EQ(w.descricoesProprias[0]->text(), u("Ana Maria"));
    EXPECT_TRUE(focoEm(w.codigosProprios[1]));
    w.codigosProprios[1]->setText(u("3"));
    QTest::keyClick(w.codigosProprios[1], Qt::Key_Return);
    EXPECT_EQ(w.descricoesProprias[1]->text(), u("Entregas"));
    EXPECT_TRUE(focoEm(w.codigos[0]));
    const Historico::FiltrosHistorico f = w.filtros();
    EXPECT_EQ(f.codigosProprios, (QStringList{u("00001"), u("00003")}));
    EXPECT_EQ(f.legendasProprias, (QStringList{u("Ana Maria"), u("Entregas")}));
    // The print lists that driver's trip alone.
    messages.answerChoice(1);
    EXPECT_EQ(Historico::imprime(TestCaller::window(), Historicos::trabalhos(), f), Relatorio::Fim::Impresso);
    ASSERT_TRUE(saida.doc);
    int custos = 0;
    for (const auto &e : saida.doc->paginas[0].elementos)
        if (const auto *t = std::get_if<Impressao::Texto>(&e)) custos += t->texto == u("5.00") ? 1 : t->texto == u("7.00") ? 100 : 0;
    EXPECT_EQ(custos, 3); // the row, its vehicle's total and the grand total
}

TEST_F(Proprios, TheRepairsTypeSelectorStandsAfterTheFuelRowAndOpensOnAmbas)
{
    frmHistorico w(Historicos::reparacoes());
    w.show();
    ASSERT_EQ(w.extras.size(), 1);
    EXPECT_EQ(w.extras[0]->objectName(), u("eselTipoRepara"));
    EXPECT_EQ(w.extras[0]->Chave(), u("X"));
    EXPECT_EQ(w.extras[0]->Texto(), u("Ambas"));
    EXPECT_GT(w.extras[0]->y(), w.codigos[5]->y());
    EXPECT_LT(w.extras[0]->y(), w.codigos[6]->y());
    w.codigos[5]->setFocus();
    ASSERT_TRUE(TestWait::until([&] { return focoEm(w.codigos[5]); }));
    QTest::keyClick(w.codigos[5], Qt::Key_Return);
    EXPECT_TRUE(focoEm(w.extras[0]));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(focoEm(w.codigos[6]));
    EXPECT_EQ(w.filtros().extras, QStringList{u("X")});
}

} // namespace

} // namespace FicheiroHistoryOwnRowsTest
