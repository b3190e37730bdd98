// A company whose general parameters were never saved, as a working user meets it: the context
// works with what the parameters window would save (its decimals, its vehicle-code padding), so a
// fill keeps the decimals typed, a vehicle's code typed then is the code its search and the
// event's vehicle field find before and after that first save, and a second company without its
// row never works with the first one's values.
#include "movements/frmTabViaturas_AbastecimentosINS.h"

#include "common/controls/Valor.h"
#include "common/lookups/PesquisaTabelas.h"
#include "core/MainMod.h"
#include "db/Openers.h"
#include "events/frmTabEventosIns.h"
#include "movements/JanelasDeMovimentos.h"
#include "vehicle/windows/frmTabViaturas.h"
#include "vehicle/windows/frmTabViaturasIns.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>


namespace FicheiroNewCompanyTest {

namespace {

class NewCompany : public JanelasMovimentos {
protected:
    void SetUp() override
    {
        JanelasMovimentos::SetUp();
        empresa.exec({u("DELETE FROM ParamGeral")});
        // As the main window loads them: the company has no row yet.
        EXPECT_TRUE(MainMod::CarregaParamGeral());
    }
    void TearDown() override
    {
        if (HasFailure()) ADD_FAILURE() << "shown: " << messages.texts().join(u" / ").toStdString();
        TestState::fechaJanelas();
        JanelasMovimentos::TearDown();
    }
    // The row the parameters window's first save writes for these columns (its save is held by
    // the company tests).
    void primeiraGravacao() { empresa.exec({u("INSERT INTO ParamGeral (ZerarViatura, ZerarPeca, CasasDec, CasasDecPrecos) VALUES ('S', 'N', 2, 2)")}); }
    // The vehicle's search over a box holding `codigo`: the box's text and the description shown.
    static QStringList procura(const QString &codigo)
    {
        QLineEdit caixa;
        QLabel descricao;
        caixa.setText(codigo);
        (void)PesquisaTabelas.Viaturas(&caixa, &descricao, false, QString());
        return {caixa.text(), descricao.text()};
    }
    // The event editor's vehicle field typed with `codigo` and left: its text and description.
    QStringList campoDoEvento(const QString &codigo)
    {
        QStringList visto;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            frmTabEventosIns *e = frmTabEventosIns::aberto();
            if (!e || QApplication::activeModalWidget() != e || !visto.isEmpty()) return;
            e->activateWindow();
            if (!QTest::qWaitForWindowActive(e)) return;
            e->txtViatura->setFocus();
            e->txtViatura->setText(codigo);
            e->edatDataAviso->setFocus(); // leaving the field looks the vehicle up
            QApplication::processEvents();
            visto << e->txtViatura->text() << e->lblViatura->text();
            e->reject();
        });
        vigia.start(5);
        QWidget pai;
        frmTabEventosIns::ShowIns(&pai, nullptr, frmTabEventosIns::Abertura{});
        return visto;
    }
};

TEST_F(NewCompany, AFillTypedWithDecimalsStoresThem)
{
    auto e = std::make_unique<frmTabViaturas_AbastecimentosINS>();
    e->defineOrigem(origem("Ficha da Viatura - Abastecimentos"));
    e->defineRegisto(u("N"), 0);
    QStringList vistos;
    const JanelaEditor::Resultado r = executa(*e, {[&] {
        e->txtFornecedor->setText(u("FORNECED01"));
        e->txtCondutor->setText(u("COND1"));
        e->edatData->setConteudoAMD(u("2024-03-01"));
        e->evalQuantidade->setValor(m("45.37"));
        e->evalPreco->setValor(m("1.659"));
        e->evalValor->setValor(Money());
        e->cmdCalcular->click();
        e->evalNumKilometros->setValor(m("1000"));
        vistos << e->evalQuantidade->valor().toString() << e->evalPreco->valor().toString() << e->evalValor->valor().toString();
        e->cmdGravar->click();
    }});
    EXPECT_EQ(r, JanelaEditor::Resultado::Gravado);
    // Two decimals for quantities and prices, two for amounts: 45.37 x 1.66.
    EXPECT_EQ(vistos, (QStringList{u("45.3700"), u("1.6600"), u("75.3100")}));
    EXPECT_EQ(empresa.scalar(u("SELECT concat_ws('|', Quantidade, Preco, Valor) FROM TabViaturasAbastecimentos")), u("45.3700|1.6600|75.3100"));
}

TEST_F(NewCompany, AVehicleCodeTypedBeforeTheFirstSaveIsTheCodeAfterIt)
{
    auto *lista = new frmTabViaturas;
    lista->show();
    frmTabViaturasIns *f = frmTabViaturasIns::ShowIns(lista, &lista->lista(), u("N"), 0);
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->txtCodigo->setFocus();
    f->txtCodigo->setText(u("4"));
    f->txtDescricao->setFocus(); // leaving the box pads it as the company will
    f->txtDescricao->setText(u("Furgão"));
    f->cmdGravar->click();
    EXPECT_EQ(empresa.scalar(u("SELECT string_agg(Codigo, '|') FROM TabViaturas WHERE Descricao = 'Furgão'")), u("0000000004"));

    const QStringList encontrada{u("0000000004"), u("Furgão")};
    for (const bool gravada : {false, true}) {
        SCOPED_TRACE(gravada ? "after the first save" : "before it");
        if (gravada) primeiraGravacao();
        EXPECT_EQ(procura(u("4")), encontrada);
        EXPECT_EQ(procura(u("0000000004")), encontrada);
        EXPECT_EQ(campoDoEvento(u("4")), encontrada);
        EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" / ").toStdString();
    }
}

TEST_F(NewCompany, ASecondCompanyWithoutItsRowDoesNotTakeTheFirstOnesValues)
{
    // The first company saved its own.
    TestSessao::Base primeira(u("marvolenpri"), TestDb::companyTemplate());
    primeira.exec({u("INSERT INTO ParamGeral (CasasDec, CasasDecPrecos, EventosMinutos, MostraFiltrosCab, ContinuaAdicionar, ControlaNumObra) "
                     "VALUES (4, 3, 5, 'S', 'S', 2)")});
    const struct {
        const char *nome;
        std::function<void()> entra;
    } caminhos[] = {
        {"the loader on the second company",
         [&] {
             const Result<Resposta> lida = MainMod::LeParamGeral(empresa.cn());
             ASSERT_TRUE(lida.ok()) << lida.error().text.toStdString();
             EXPECT_EQ(*lida, Resposta::Nao);
         }},
        {"the selection and the main window's load",
         [&] {
             MainMod::SeleccionaEmpresa(CodEmpresa, u("Empresa de teste"));
             MainMod::BaseDadosEmpresa = empresa.nome();
             EXPECT_TRUE(MainMod::CarregaParamGeral());
         }},
    };
    for (const auto &c : caminhos) {
        SCOPED_TRACE(c.nome);
        const Result<Resposta> lida = MainMod::LeParamGeral(primeira.cn());
        ASSERT_TRUE(lida.ok()) << lida.error().text.toStdString();
        ASSERT_EQ(*lida, Resposta::Sim);
        ASSERT_EQ(MainMod::CasasDec, 4);
        c.entra();
        EXPECT_EQ(MainMod::CasasDec, 2);
        EXPECT_EQ(MainMod::CasasDecPrecos, 2);
        EXPECT_EQ(MainMod::EventosMinutos, 60);
        EXPECT_EQ(MainMod::MostraFiltrosCab, u("N"));
        EXPECT_FALSE(MainMod::ContinuaAdicionar);
        EXPECT_EQ(MainMod::ControlaNumObra, 0);
    }
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" / ").toStdString();
}

} // namespace

} // namespace FicheiroNewCompanyTest
