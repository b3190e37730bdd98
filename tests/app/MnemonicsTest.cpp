// Alt and a letter in an inner window of the real main window press the window's button only after
// the field that has the focus accepted what it holds, as leaving it would: every kind of field,
// each also refused by the window's own check; and the three report windows where a date typed
// and then Alt+I printed the period the field held before. A working user on a fresh company;
// today is 7 March 2024.
#include "common/dialogs/FieldsWindow.h"
#include "support/SaidaGuardada.h"
#include "support/Sessao.h"
#include "support/Text.h"
#include "support/Wait.h"

#include "analyses/windows/frmImpMapaConfViaturas.h"
#include "app/Janelas.h"
#include "app/frmPrincipal.h"
#include "common/JanelaBase.h"
#include "common/Janelas.h"
#include "common/controls/Edatas.h"
#include "core/MainMod.h"
#include "core/Windows.h"
#include "print/Documento.h"
#include "print/Saida.h"
#include "reportwindows/frmHistorico.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace FicheiroMnemonicsTest {

namespace {

class Mnemonicas : public TestSessao::ComEmpresa {
protected:
    TestSaida::Guarda saida;
    std::unique_ptr<frmPrincipal> w;

    void SetUp() override
    {
        ComEmpresa::SetUp();
        MainMod::EmpresaSeleccionada = u("Transportes do Norte, Lda");
        MainMod::MostraFiltrosCab = u("N");
        empresa.exec({u("INSERT INTO ParamGeral (CasasDec, CasasDecPrecos, EventosMinutos) VALUES (2, 2, 2)")});
        frmPrincipal::servicos() = {[](int) {}, [] {}, [](const QList<DadosPrincipal::PastaFrota> &) {}};
        App::registaJanelas();
        Impressao::instalaSaida(&saida);
        w = std::make_unique<frmPrincipal>();
        w->resize(1066, 666);
        w->carrega();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void TearDown() override
    {
        w.reset();
        (void)TestState::fechaJanelas(); // what closing the main window showed (the company selection)
        ::Janelas::defineArea(nullptr);
        frmPrincipal::servicos() = {};
        Impressao::instalaSaida(nullptr);
    }

    // Alt and `letra` where the focus is; the button's press comes a moment later, after the
    // key's own events.
    static void comAlt(Qt::Key letra)
    {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, letra, Qt::AltModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the main menu opened";
    }

    // The report window `nome`, open in the main window's area, with `escrito` typed over the
    // text of each of its date boxes given (an empty text leaves the box as it is), the focus
    // left in the last one, then Alt+I with "&Ecrã" answered: the printed texts.
    QStringList imprimePorAltI(const QString &nome, Edatas *inicial, Edatas *final_, const QString &escritoInicial,
                               const QString &escritoFinal)
    {
        QStringList textos;
        EXPECT_TRUE(w->area()->isAncestorOf(::Janelas::aberta(nome))) << nome.toStdString();
        std::vector<std::pair<Edatas *, QString>> escritos{{inicial, escritoInicial}};
        if (!escritoFinal.isEmpty()) escritos.emplace_back(final_, escritoFinal);
        for (const auto &[caixa, escrito] : escritos) {
            TestFieldsWindow::Campos::escreve({caixa, caixa->txtData(), {}}, escrito);
            if (::testing::Test::HasFatalFailure()) return textos;
        }
        saida.doc.reset();
        messages.answerChoice(1);
        comAlt(Qt::Key_I);
        EXPECT_TRUE(TestWait::until([&] { return saida.doc != nullptr; })) << messages.texts().join(u'|').toStdString();
        if (!saida.doc) return textos;
        for (const Impressao::Pagina &p : saida.doc->paginas)
            for (const Impressao::Elemento &e : p.elementos)
                if (const auto *t = std::get_if<Impressao::Texto>(&e)) textos << t->texto.trimmed();
        return textos;
    }
};

TEST_F(Mnemonicas, ALetterInAnInnerWindowPressesItsButtonAfterEachKindOfFieldAcceptedAndARefusalStopsIt)
{
    auto *conteudo = new QWidget;
    new JanelaBase(conteudo, u("frmBotoes"));
    TestFieldsWindow::Campos campos(conteudo);
    campos.monta();
    QMdiSubWindow *sub = w->area()->addSubWindow(conteudo);
    sub->show();
    w->area()->setActiveSubWindow(sub);
    ASSERT_TRUE(TestWait::until([&] { return w->area()->activeSubWindow() == sub; }));
    const int janelas = int(w->area()->subWindowList().size());

    // "&Imprimir" (Alt+I: also the main menu's "&Info...") and "&Exportar", a button that takes no focus.
    for (Qt::Key letra : {Qt::Key_I, Qt::Key_E}) {
        campos.confere(
            messages,
            [&] {
                comAlt(letra);
                TestWait::until([&] { return campos.premidos > 0; }, 300);
                QCoreApplication::processEvents();
            },
            letra == Qt::Key_I ? "Alt+I in an inner window" : "Alt+E in an inner window", true);
    }
    EXPECT_EQ(w->area()->subWindowList().size(), janelas) << "no window of the menu opened";

    // Cancelling is no leave: "&Cancelar" by its letter passes a refused date without a word.
    messages.clear();
    Edatas *data = campos.edatData;
    campos.escreve({data, data->txtData(), {}}, u("32122026"));
    comAlt(Qt::Key_C);
    EXPECT_TRUE(TestWait::until([&] { return campos.cancelados == 1; }));
    EXPECT_TRUE(messages.entries.isEmpty());
    delete sub;
}

// The fuel history of the year so far (467.80 l, 767.93) and from 1 February (252.30 l, 418.82).
TEST_F(Mnemonicas, TheFuelHistoryPrintsThePeriodOfTheDateJustTyped)
{
    empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, UnidadeContagem) VALUES ('V1', 'AA-00-01', 'Km')"),
                  u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, Preco, Valor, NumKilometros) VALUES "
                    "('V1', '2024-01-10', 215.5, 1.62, 349.11, 1000), ('V1', '2024-02-15', 252.3, 1.66, 418.82, 1500)")});
    Windows::abre(u("frmImpMovAbastecimentos"));
    auto *h = qobject_cast<frmHistorico *>(::Janelas::aberta(u("frmImpMovAbastecimentos")));
    ASSERT_NE(h, nullptr);
    const QStringList textos = imprimePorAltI(u("frmImpMovAbastecimentos"), h->edatDataInicial, h->edatDataFinal, u("01022024"), {});
    EXPECT_EQ(h->edatDataInicial->ConteudoAMD(), u("2024-02-01"));
    const qsizetype total = textos.indexOf(u("Total Geral"));
    ASSERT_GE(total, 0) << textos.join(u'|').toStdString();
    EXPECT_EQ(textos.mid(total + 1, 2), (QStringList{u("252.30"), u("418.82")})) << "not the whole year's 467.80 and 767.93";
}

// Four vehicles acquired since June 2023, one of them this year.
TEST_F(Mnemonicas, TheAcquisitionsReportTakesTheStartJustTyped)
{
    empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao, DataAquisicao, ValorAquisicao) VALUES "
                    "('AQ1', 'AQ-00-01', 'Carro Um', '2023-06-10', 1000), ('AQ2', 'AQ-00-02', 'Carro Dois', '2023-09-01', 1000), "
                    "('AQ3', 'AQ-00-03', 'Carro Três', '2023-11-20', 1000), ('AQ4', 'AQ-00-04', 'Carro Quatro', '2024-02-01', 1000), "
                    "('AQ5', 'AQ-00-05', 'Carro Antigo', '2023-05-31', 1000)")});
    Windows::abre(u("frmImpAquisicoesAbates"));
    auto *h = qobject_cast<frmHistorico *>(::Janelas::aberta(u("frmImpAquisicoesAbates")));
    ASSERT_NE(h, nullptr);
    const QStringList textos = imprimePorAltI(u("frmImpAquisicoesAbates"), h->edatDataInicial, h->edatDataFinal, u("01062023"), {});
    QStringList impressas;
    for (const char *c : {"AQ1", "AQ2", "AQ3", "AQ4", "AQ5"})
        if (textos.contains(u(c))) impressas << u(c);
    EXPECT_EQ(impressas, (QStringList{u("AQ1"), u("AQ2"), u("AQ3"), u("AQ4")})) << textos.join(u'|').toStdString();
}

// The value map of December's costs: the start typed, then the end, and Alt+I from the end.
TEST_F(Mnemonicas, TheValueMapPrintsTheCostsOfTheMonthJustTyped)
{
    empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao) VALUES ('V1', 'AA-00-01', 'Carro')"),
                  u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, Valor, NumKilometros) VALUES "
                    "('V1', '2023-11-30', 10, 11.11, 900), ('V1', '2023-12-05', 40, 64.4, 1000), ('V1', '2024-01-20', 30, 48.3, 1400)"),
                  u("INSERT INTO MapaConfViaturas (Codigo, Descricao, FontSize, Campo, Comprimento, Ordem, DescricaoColuna, Orientacao) VALUES "
                    "('0001', 'Custos do mês', 8, 'Matricula', 25, 1, 'Matrícula', 0), "
                    "('0001', 'Custos do mês', 8, 'Abastecimentos_Val', 15, 2, 'Abastecimentos', 0)")});
    Windows::abre(u("frmImpMapaConfViaturas"));
    auto *m = qobject_cast<frmImpMapaConfViaturas *>(::Janelas::aberta(u("frmImpMapaConfViaturas")));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->lvwModelos->rowCount(), 1);
    m->lvwModelos->setSelectedRow(0);
    const QStringList textos = imprimePorAltI(u("frmImpMapaConfViaturas"), m->edatDataInicial, m->edatDataFinal, u("01122023"), u("31122023"));
    EXPECT_EQ(m->edatDataFinal->ConteudoAMD(), u("2023-12-31"));
    const qsizetype total = textos.indexOf(u("Total Geral:"));
    ASSERT_GE(total, 0) << textos.join(u'|').toStdString();
    const QString ponto = MainMod::SeparadorDecimal.isEmpty() ? u(".") : MainMod::SeparadorDecimal;
    EXPECT_EQ(textos.mid(total + 1, 1), QStringList{u("64") + ponto + u("40")}) << "not December to today's 112.70";
}

} // namespace

} // namespace FicheiroMnemonicsTest
