// The windows of the event history and the register reports, as a working user on a fresh
// company: their own fields and captions, what they hand to the report, the chain.
#include "JanelaHistorico.h"
#include "support/SaidaGuardada.h"
#include "support/Sessao.h"
#include "support/Shots.h"
#include "support/Text.h"
#include "support/Wait.h"

#include "common/Janelas.h"
#include "common/controls/Edatas.h"
#include "common/controls/SelOpta.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/Windows.h"
#include "print/Documento.h"
#include "print/Saida.h"
#include "reports/Historicos.h"
#include "reportwindows/frmHistorico.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <tuple>

namespace FicheiroRegisterWindowsTest {

namespace {

using namespace Historico;

// Runs on the base fixture but with the filter header switched on, since some tests look for the
// chosen filters among the printed texts. Its helpers search labels by caption, flatten a printed
// document into strings and press the print button.
class Registos : public TestJanelaHistorico::Janela {
protected:
    void SetUp() override
    {
        Janela::SetUp();
        // Must follow the base SetUp, which sets the same variable to "N".
        MainMod::MostraFiltrosCab = u("S");
    }
    static QLabel *rotulo(QWidget *w, const QString &texto)
    {
        // Compares the whole caption and gives the first match, or null. Tests use the null to
        // prove that a caption is absent, so a partial match here would weaken them.
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->text() == texto) return l;
        return nullptr;
    }
    static QStringList textos(const Impressao::Documento &doc)
    {
        QStringList r;
        // Gathers the text elements of all pages in order and skips the other kinds of element.
        // Each element stays a string of its own, so contains() on the result needs the complete
        // printed text: "2005" would not match a line that merely includes it.
        for (const Impressao::Pagina &p : doc.paginas)
            for (const Impressao::Elemento &e : p.elementos)
                if (const auto *t = std::get_if<Impressao::Texto>(&e)) r << t->texto;
        return r;
    }
    void imprime(frmHistorico *w)
    {
        // Drops the document of an earlier print, so that a print which produces nothing cannot
        // pass on the old one.
        saida.doc.reset();
        // The answer has to be ready before the click, because click() runs the button's handler
        // before it returns.
        messages.answerChoice(1);
        w->cmdImprimir->click();
    }
};

// Checks the window as it opens, then its layout, then the Enter chain, and last prints with both
// own filters set. The fields are changed only after the layout checks, which therefore see the
// opening state.
TEST_F(Registos, TheEventsWindowHandsItsKindAndItsBoxToTheReport)
{
    // Each event tests one filter. The first is linked to the insurance row by 'g1' and not
    // executed, so it passes both; the second has no link and falls to the kind; the third is
    // linked but executed and falls to the box.
    empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, TipoAbate) VALUES ('00001', 'AA-00-01', '')"),
                  u("INSERT INTO TabViaturasSeguros (Viatura, Identifica) VALUES ('00001', 'g1')"),
                  u("INSERT INTO TabEventos (Viatura, Execucao_Data, Identifica, Executado) VALUES ('00001', '2024-02-01', 'g1', 'N'), "
                    "('00001', '2024-02-02', '', 'N'), ('00001', '2024-02-03', 'g1', 'S')")});
    frmHistorico *w = abre(u("frmImpMovEventos"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Histórico de Eventos"));
    ASSERT_EQ(w->opcoesOrdem.size(), 2);
    EXPECT_EQ(w->opcoesOrdem[0]->text(), u("Ordenação por Matrícula da Viatura e Data Prevista do Evento"));
    EXPECT_EQ(w->opcoesOrdem[1]->text(), u("Ordenação por Data Prevista do Evento"));
    ASSERT_EQ(w->extras.size(), 1);
    EXPECT_EQ(w->extras[0]->objectName(), u("eselTipoEvento"));
    EXPECT_EQ(w->extras[0]->Chave(), u("TODOS"));
    ASSERT_EQ(w->proprios.size(), 1);
    auto *chk = qobject_cast<QCheckBox *>(w->proprios[0]);
    ASSERT_NE(chk, nullptr);
    EXPECT_EQ(chk->text(), u("Apenas Eventos não executados"));
    // One caption for both dates, the end date beside the start, the note right of them.
    QLabel *datas = rotulo(w, u("Dt Inicial / Final"));
    ASSERT_NE(datas, nullptr);
    EXPECT_EQ(rotulo(w, u("Data Final")), nullptr);
    QLabel *nota = rotulo(w, u("Controlo pela Data prevista definida no Evento"));
    ASSERT_NE(nota, nullptr);
    // Positions are relative to the parent, so such comparisons mean something only between
    // widgets of the same parent. QRect's right() and bottom() name the last pixel inside: a
    // widget at top 100 with height 20 has bottom 119, and a neighbour starting at 120 passes the
    // strict comparison.
    EXPECT_LT(w->edatDataInicial->geometry().right(), w->edatDataFinal->geometry().left());
    EXPECT_LT(w->edatDataFinal->geometry().right(), nota->geometry().left());
    EXPECT_LE(nota->geometry().right(), w->width());
    // The label must be at least as wide as its drawn text, or the note would be cut off.
    EXPECT_GE(nota->width(), nota->fontMetrics().horizontalAdvance(nota->text()));
    EXPECT_LT(w->extras[0]->geometry().bottom(), chk->geometry().top());
    EXPECT_LT(chk->geometry().bottom(), w->cmdImprimir->geometry().top());
    EXPECT_LE(w->cmdImprimir->geometry().bottom(), w->height());
    // The picture is taken before any field is touched, so it shows the window as it opens.
    TestShots::guarda(w, u("frmImpMovEventos"));
    // The chain: the end date, the kind, the box, then "&Imprimir".
    w->edatDataFinal->setFocus();
    // Stops the test if the focus does not arrive, because the key presses below go to whichever
    // widget holds it.
    ASSERT_TRUE(TestWait::until([&] { return focoEm(w->edatDataFinal); }));
    // The casts give the list a single element type, which the loop needs to deduce it from mixed
    // widget classes.
    for (QWidget *proximo : {static_cast<QWidget *>(w->extras[0]), static_cast<QWidget *>(chk), static_cast<QWidget *>(w->cmdImprimir)}) {
        // The key goes to the focused widget itself, which may be a child inside a composite box,
        // and each press starts from where the previous one ended.
        QTest::keyClick(foco(), Qt::Key_Return);
        EXPECT_TRUE(focoEm(proximo)) << proximo->objectName().toStdString();
    }

    w->extras[0]->setChave(u("SEGUROS"));
    chk->setChecked(true);
    imprime(w);
    ASSERT_TRUE(saida.doc);
    const QStringList t = textos(*saida.doc);
    // The rows were stored as year-month-day, but the report prints day-month-year, so the
    // expected texts are in the printed form.
    EXPECT_TRUE(t.contains(u("01-02-2024")));
    EXPECT_FALSE(t.contains(u("02-02-2024")));
    EXPECT_FALSE(t.contains(u("03-02-2024")));
    EXPECT_TRUE(t.contains(u("Tipo de Evento : Seguros")));
    EXPECT_TRUE(t.contains(u("Apenas Eventos não Executados")));
}

// Covers the year boxes, the lookup of an organisational code, a print with one year and a refused
// print, in that order on one window. The later steps rely on the start year set midway and on the
// dates still being filled until the end.
TEST_F(Registos, TheWindowWithoutFuelFillsHasItsPanelAndRefusesAnEmptyDate)
{
    // Neither vehicle has a fuel fill, so both belong in this report and only the registration
    // year, 2005 against 2006, can separate them.
    empresa.exec({u("INSERT INTO TabEstabelecimentos (Codigo, Descricao) VALUES ('00001', 'Sede')"),
                  u("INSERT INTO TabViaturas (Codigo, Matricula, DataMatricula) VALUES ('00001', 'AA-00-01', '2005-05-01'), "
                    "('00002', 'AA-00-02', '2006-05-01')")});
    frmHistorico *w = abre(u("frmImpMovAbastecimentosSEM"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Controlo de Viaturas sem Abastecimentos"));
    EXPECT_TRUE(w->opcoesOrdem.isEmpty());
    // The consumption summary's own fields (their rules are tested on its window).
    QStringList nomes;
    for (QWidget *p : w->proprios) nomes << p->objectName();
    ASSERT_EQ(nomes, (QStringList{u("chkQuebraMarca"), u("txtAnoMatriculaINICIAL"), u("txtAnoMatriculaFINAL")}));
    auto *inicial = qobject_cast<QLineEdit *>(w->proprios[1]);
    auto *final_ = qobject_cast<QLineEdit *>(w->proprios[2]);
    // A failed cast gives null, and the lines below dereference both pointers.
    ASSERT_TRUE(inicial && final_);
    EXPECT_TRUE(inicial->alignment().testFlag(Qt::AlignHCenter));
    EXPECT_TRUE(final_->alignment().testFlag(Qt::AlignHCenter));
    EXPECT_EQ(final_->maxLength(), 4);
    EXPECT_NE(rotulo(w, u("Ano de Matrícula ->")), nullptr);
    EXPECT_NE(rotulo(w, u("Dt Inicial / Final")), nullptr);
    EXPECT_EQ(rotulo(w, u("Data Final")), nullptr);
    // Nothing has been typed yet, so these are the dates the window opens with.
    EXPECT_EQ(w->edatDataInicial->ConteudoAMD(), u("2024-01-01"));
    EXPECT_EQ(w->edatDataFinal->ConteudoAMD(), u("2024-03-07"));
    for (int i = 0; i < NumFiltros; ++i) EXPECT_EQ(w->descricoes[i]->text(), catalogo()[i].rotulo) << i;
    EXPECT_EQ(rotulo(w, u("Combustível"))->toolTip(), u("De acordo com os respectivos movimentos de Abastecimentos"));
    TestShots::guarda(w, u("frmImpMovAbastecimentosSEM"));
    // Enter from the vehicle box reaches the start year.
    w->codigos[0]->setFocus();
    ASSERT_TRUE(TestWait::until([&] { return focoEm(w->codigos[0]); }));
    // One press jumps over the remaining catalogue boxes, whereas in the revisions window the same
    // key goes to the next one.
    QTest::keyClick(foco(), Qt::Key_Return);
    EXPECT_TRUE(focoEm(inicial));
    // Left with "20a" the box keeps it; with "abc" it is cleared.
    for (const auto &[escrito, fica] : {std::pair{"20a", "20a"}, std::pair{"abc", ""}}) {
        // The text is set first, then the box is entered and left, because the rule applies on
        // leaving. The result is read only once the focus has reached the end year.
        inicial->setText(QString::fromLatin1(escrito));
        inicial->setFocus();
        ASSERT_TRUE(TestWait::until([&] { return focoEm(inicial); }));
        final_->setFocus();
        ASSERT_TRUE(TestWait::until([&] { return focoEm(final_); }));
        EXPECT_EQ(inicial->text(), QString::fromLatin1(fica)) << escrito;
    }
    // The last round left the box empty, so the year for the print is set afresh here.
    inicial->setText(u("2005"));
    // An organisational code typed and cleared leaves its label empty in this window.
    QLineEdit *estab = w->codigos[int(Filtro::Estabelecimento)];
    estab->setFocus();
    ASSERT_TRUE(TestWait::until([&] { return focoEm(estab); }));
    // The single digit finds the establishment stored as '00001', and the description is filled
    // once the focus has moved to the department.
    QTest::keyClicks(estab, u("1"));
    w->codigos[int(Filtro::Departamento)]->setFocus();
    ASSERT_TRUE(TestWait::until([&] { return focoEm(w->codigos[int(Filtro::Departamento)]); }));
    EXPECT_EQ(w->descricoes[int(Filtro::Estabelecimento)]->text(), u("Sede"));
    estab->setFocus();
    ASSERT_TRUE(TestWait::until([&] { return focoEm(estab); }));
    // Clearing comes after a successful lookup, so the empty label checked below replaces "Sede"
    // and is not merely an untouched one.
    estab->clear();
    w->codigos[int(Filtro::Departamento)]->setFocus();
    ASSERT_TRUE(TestWait::until([&] { return focoEm(w->codigos[int(Filtro::Departamento)]); }));
    EXPECT_EQ(w->descricoes[int(Filtro::Estabelecimento)]->text(), QString());

    // "2005" alone: both boxes hold it after the print, and only 2005's vehicle prints.
    final_->clear();
    imprime(w);
    EXPECT_EQ(final_->text(), u("2005"));
    ASSERT_TRUE(saida.doc);
    EXPECT_TRUE(textos(*saida.doc).contains(u("00001")));
    EXPECT_FALSE(textos(*saida.doc).contains(u("00002")));
    // The leading spaces belong to the printed text, and the match is on the whole element.
    EXPECT_TRUE(textos(*saida.doc).contains(u("           Ano de Matrícula : 2005 até 2005")));

    // An empty date box: "Data Invalida", nothing asked or printed, the focus on the box.
    w->edatDataFinal->setConteudo(QString());
    // Earlier steps may have left entries, and the count below must cover this click alone.
    messages.entries.clear();
    // The previous print's document is still kept and would make the check for no printing fail.
    saida.doc.reset();
    // Clicks directly instead of through imprime, since no question is expected and no answer
    // should be left waiting. A question asked before the refusal would raise the count above one.
    w->cmdImprimir->click();
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Data Invalida\n-"));
    EXPECT_FALSE(saida.doc);
    EXPECT_TRUE(TestWait::until([&] { return focoEm(w->edatDataFinal); }));
}

// This window is not printed. The test ends by reading filtros(), the values collected from the
// boxes, after checking the layout, the chain and the two lookups.
TEST_F(Registos, TheRevisionsWindowHasTheInterventionPartAndConditionRows)
{
    empresa.exec({u("INSERT INTO TabEstabelecimentos (Codigo, Descricao) VALUES ('00001', 'Sede')"),
                  u("INSERT INTO TabIntervencoes (Codigo, Descricao) VALUES ('00001', 'Mudança de óleo')")});
    frmHistorico *w = abre(u("frmImpMovRevisoes"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Histórico de Revisões"));
    EXPECT_TRUE(w->opcoesOrdem.isEmpty());
    // A window without dates has a null pointer here, so code shared between the windows must test
    // it before use.
    EXPECT_EQ(w->edatDataInicial, nullptr);
    ASSERT_EQ(w->codigosProprios.size(), 2);
    EXPECT_EQ(w->codigosProprios[0]->objectName(), u("txtIntervencao"));
    EXPECT_EQ(w->codigosProprios[1]->objectName(), u("txtPeca"));
    EXPECT_EQ(w->descricoesProprias[0]->text(), u("Todas"));
    EXPECT_EQ(w->descricoesProprias[1]->text(), u("Todos"));
    ASSERT_NE(rotulo(w, u("Cons./Peç./...")), nullptr);
    EXPECT_EQ(rotulo(w, u("Cons./Peç./..."))->toolTip(), u("Consumível/Peça/Acessório/Serviço"));
    EXPECT_EQ(rotulo(w, u("Combustível"))->toolTip(), u("De acordo com os respectivos movimentos de Abastecimentos"));
    ASSERT_EQ(w->extras.size(), 1);
    EXPECT_EQ(w->extras[0]->objectName(), u("eselCondicoes"));
    EXPECT_EQ(w->extras[0]->Chave(), u("TD"));
    EXPECT_EQ(w->extras[0]->Texto(), u("Todas as condições"));
    // The rows one under the other, the part over the condition, the buttons at the bottom.
    EXPECT_LT(w->codigos[int(Filtro::CentroCusto)]->geometry().bottom(), w->codigosProprios[0]->geometry().top());
    EXPECT_LT(w->codigosProprios[0]->geometry().bottom(), w->codigosProprios[1]->geometry().top());
    EXPECT_LT(w->codigosProprios[1]->geometry().bottom(), w->extras[0]->geometry().top());
    EXPECT_LT(w->extras[0]->geometry().bottom(), w->cmdImprimir->geometry().top());
    EXPECT_LE(w->cmdImprimir->geometry().bottom(), w->height());
    TestShots::guarda(w, u("frmImpMovRevisoes"));
    // Enter from the vehicle box reaches the make; from the cost centre the intervention, the part, the condition.
    w->codigos[0]->setFocus();
    ASSERT_TRUE(TestWait::until([&] { return focoEm(w->codigos[0]); }));
    QTest::keyClick(foco(), Qt::Key_Return);
    EXPECT_TRUE(focoEm(w->codigos[1]));
    w->codigos[int(Filtro::CentroCusto)]->setFocus();
    ASSERT_TRUE(TestWait::until([&] { return focoEm(w->codigos[int(Filtro::CentroCusto)]); }));
    // Four presses in a row walk from the cost centre through both own codes and the condition to
    // the print button.
    for (QWidget *proximo : {static_cast<QWidget *>(w->codigosProprios[0]), static_cast<QWidget *>(w->codigosProprios[1]),
                             static_cast<QWidget *>(w->extras[0]), static_cast<QWidget *>(w->cmdImprimir)}) {
        QTest::keyClick(foco(), Qt::Key_Return);
        EXPECT_TRUE(focoEm(proximo)) << proximo->objectName().toStdString();
    }
    // An organisational code typed and cleared shows "Todos" again in this window; the intervention looks up its table.
    QLineEdit *estab = w->codigos[int(Filtro::Estabelecimento)];
    QLineEdit *seguinte = w->codigos[int(Filtro::Departamento)];
    // The round with "1" comes first so that the second has a code to clear; an empty round alone
    // could pass on the opening text.
    for (const char *texto : {"1", ""}) {
        estab->setFocus();
        ASSERT_TRUE(TestWait::until([&] { return focoEm(estab); }));
        estab->setText(QString::fromLatin1(texto));
        seguinte->setFocus();
        ASSERT_TRUE(TestWait::until([&] { return focoEm(seguinte); }));
    }
    EXPECT_EQ(w->descricoes[int(Filtro::Estabelecimento)]->text(), u("Todos"));
    w->codigosProprios[0]->setFocus();
    ASSERT_TRUE(TestWait::until([&] { return focoEm(w->codigosProprios[0]); }));
    // Typed short on purpose: leaving the box widens "1" to "00001" and brings the description
    // from the inserted row.
    w->codigosProprios[0]->setText(u("1"));
    w->codigosProprios[1]->setFocus();
    ASSERT_TRUE(TestWait::until([&] { return focoEm(w->codigosProprios[1]); }));
    EXPECT_EQ(w->codigosProprios[0]->text(), u("00001"));
    EXPECT_EQ(w->descricoesProprias[0]->text(), u("Mudança de óleo"));
    const FiltrosHistorico f = w->filtros();
    // QString compares null and empty as equal, so this accepts either for the blank part.
    EXPECT_EQ(f.codigosProprios, (QStringList{u("00001"), QString()}));
    EXPECT_EQ(f.legendasProprias, (QStringList{u("Mudança de óleo"), u("Todos")}));
    EXPECT_EQ(f.extras, QStringList{u("TD")});
}

// Runs the same checks over three sibling windows, which stay open, then returns to two of them
// for the rule that each has alone.
TEST_F(Registos, TheAssignmentWindowsHaveTheVehicleAndTheirOwnCodeAndTheServiceTypeMustBeTheVehicles)
{
    // Both drivers belong to the one vehicle and only Bruno is marked responsible. The vehicle has
    // service type 00001 but not 00002, although both types exist, so a refusal of 00002 cannot
    // mean an unknown code.
    empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao) VALUES ('00001', 'AA-00-01', 'Carro')"),
                  u("INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('00001', 'Ana'), ('00002', 'Bruno')"),
                  u("INSERT INTO TabTiposServicos (Codigo, Descricao) VALUES ('00001', 'Transporte'), ('00002', 'Recolha')"),
                  u("INSERT INTO TabViaturasTiposServico (Viatura, TipoServico) VALUES ('00001', '00001')"),
                  u("INSERT INTO TabViaturasCondutores (Viatura, Condutor, CondutorOrdem, ConsideradoResponsavel) VALUES "
                    "('00001', '00001', '1', 'N'), ('00001', '00002', '2', 'S')")});
    // Window name, title, name of its own code box, and how many further widgets it has. That
    // number also decides where the Enter chain ends.
    const std::tuple<const char *, const char *, const char *, int> membros[] = {
        {"frmImpMovCondutores", "Histórico de Condutores", "txtCondutor", 1},
        {"frmImpMovResponsaveis", "Histórico de Responsáveis", "txtResponsavel", 0},
        {"frmImpMovTiposServico", "Histórico de Tipos de Serviços", "txtTipoServico", 0}};
    for (const auto &[nome, titulo, caixa, proprios] : membros) {
        frmHistorico *w = abre(QString::fromLatin1(nome));
        ASSERT_NE(w, nullptr);
        // The titles hold accented letters in UTF-8, which fromLatin1 would garble; the names are
        // plain ASCII, so either conversion works for them.
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(titulo));
        EXPECT_EQ(w->edatDataInicial, nullptr);
        // The vehicle row alone of the catalogue's, then the member's code.
        for (int i = 1; i < NumFiltros; ++i) EXPECT_FALSE(w->codigos[i]->isVisible()) << i;
        ASSERT_EQ(w->codigosProprios.size(), 1);
        EXPECT_EQ(w->codigosProprios[0]->objectName(), QString::fromLatin1(caixa));
        EXPECT_EQ(w->codigosProprios[0]->maxLength(), 20);
        EXPECT_EQ(w->descricoesProprias[0]->text(), u("Todos"));
        EXPECT_EQ(w->proprios.size(), proprios);
        EXPECT_LT(w->codigos[0]->geometry().bottom(), w->codigosProprios[0]->geometry().top());
        EXPECT_LE(w->cmdImprimir->geometry().bottom(), w->height());
        TestShots::guarda(w, QString::fromLatin1(nome));
        // Esc on the vehicle box stays there; Enter moves along the chain.
        w->codigos[0]->setFocus();
        ASSERT_TRUE(TestWait::until([&] { return focoEm(w->codigos[0]); }));
        // Esc must not move the focus, and the Enter that follows starts from the same box.
        QTest::keyClick(foco(), Qt::Key_Escape);
        EXPECT_TRUE(focoEm(w->codigos[0]));
        QTest::keyClick(foco(), Qt::Key_Return);
        EXPECT_TRUE(focoEm(w->codigosProprios[0]));
        QTest::keyClick(foco(), Qt::Key_Return);
        // With a count of 1 the next stop is the tick box; with 0 it is the print button.
        EXPECT_TRUE(focoEm(proprios ? w->proprios[0] : static_cast<QWidget *>(w->cmdImprimir)));
    }
    // The drivers' box: ticked, only the responsible one prints.
    frmHistorico *condutores = qobject_cast<frmHistorico *>(::Janelas::aberta(u("frmImpMovCondutores")));
    auto *chk = qobject_cast<QCheckBox *>(condutores->proprios[0]);
    ASSERT_NE(chk, nullptr);
    EXPECT_EQ(chk->text(), u("Apenas os Condutores Responsáveis por cada Viatura"));
    chk->setChecked(true);
    imprime(condutores);
    ASSERT_TRUE(saida.doc);
    EXPECT_TRUE(textos(*saida.doc).contains(u("Bruno")));
    // Ana is assigned to the same vehicle, so her absence comes from the tick box and not from
    // missing data.
    EXPECT_FALSE(textos(*saida.doc).contains(u("Ana")));

    // With a vehicle typed, a service type it does not have is refused and keeps the focus.
    frmHistorico *tipos = qobject_cast<frmHistorico *>(::Janelas::aberta(u("frmImpMovTiposServico")));
    // Written in full because the focus does not pass through this box here, so nothing would
    // widen a shorter code.
    tipos->codigos[0]->setText(u("00001"));
    QLineEdit *tipo = tipos->codigosProprios[0];
    tipo->setFocus();
    ASSERT_TRUE(TestWait::until([&] { return focoEm(tipo); }));
    tipo->setText(u("2"));
    // Makes the first entry below the one raised by leaving the box.
    messages.entries.clear();
    // Only moves the focus to the button without pressing it, so the refusal comes from leaving
    // the code box, not from printing.
    tipos->cmdImprimir->setFocus();
    EXPECT_TRUE(TestWait::until([&] { return !messages.entries.isEmpty(); }));
    // Guards the access to the first entry when the wait above has run out.
    ASSERT_FALSE(messages.entries.isEmpty());
    // Only the beginning of the message is fixed, and the actual text is shown on failure.
    EXPECT_TRUE(messages.entries[0].text.startsWith(u("Este Tipo de Serviço não pertence à Viatura 00001"))) << messages.entries[0].text.toStdString();
    EXPECT_TRUE(focoEm(tipo));
    // Its own is accepted; with the vehicle box blank, any.
    tipo->setText(u("1"));
    tipos->cmdImprimir->setFocus();
    // Waits for the widened code, as the change follows the move of the focus. The literal is a
    // UTF-16 one, not a call to the u() helper used elsewhere.
    EXPECT_TRUE(TestWait::until([&] { return tipo->text() == u"00001"; }));
    EXPECT_EQ(tipos->descricoesProprias[0]->text(), u("Transporte"));
    // The same "2" that was refused above is now accepted, which ties the refusal to the vehicle
    // box and not to the code.
    tipos->codigos[0]->clear();
    tipo->setFocus();
    ASSERT_TRUE(TestWait::until([&] { return focoEm(tipo); }));
    tipo->setText(u("2"));
    tipos->cmdImprimir->setFocus();
    EXPECT_TRUE(TestWait::until([&] { return tipo->text() == u"00002"; }));
    EXPECT_EQ(tipos->descricoesProprias[0]->text(), u("Recolha"));
}

// Needs no rows, since nothing is printed: it checks the layout and the chain, then what filtros()
// returns for a changed order and type.
TEST_F(Registos, TheAcquisitionsWindowHasFourOrdersInTwoRowsAndItsTypeBeforeTheDates)
{
    frmHistorico *w = abre(u("frmImpAquisicoesAbates"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Relatório de Aquisições / Abates"));
    ASSERT_EQ(w->opcoesOrdem.size(), 4);
    QStringList nomes;
    for (QRadioButton *o : w->opcoesOrdem) {
        nomes << o->objectName();
        EXPECT_FALSE(o->font().bold());
    }
    // The position in this list matters beyond the layout, because it is the number handed over as
    // the order.
    EXPECT_EQ(nomes, (QStringList{u("optOrderData"), u("optOrderMatricula"), u("optOrderCodigo"), u("optOrderDescricao")}));
    EXPECT_TRUE(w->opcoesOrdem[0]->isChecked());
    // Options 0 and 1 share the first row, and option 2 starts the second row directly below
    // option 0.
    EXPECT_EQ(w->opcoesOrdem[0]->geometry().top(), w->opcoesOrdem[1]->geometry().top());
    EXPECT_LT(w->opcoesOrdem[0]->geometry().bottom(), w->opcoesOrdem[2]->geometry().top());
    EXPECT_EQ(w->opcoesOrdem[0]->geometry().left(), w->opcoesOrdem[2]->geometry().left());
    // An option narrower than its size hint would have its caption cut.
    for (QRadioButton *o : w->opcoesOrdem) EXPECT_GE(o->width(), o->sizeHint().width()) << o->text().toStdString();
    ASSERT_EQ(w->extras.size(), 1);
    EXPECT_EQ(w->extras[0]->Chave(), u("PR"));
    // The type stands between the cost centre and the dates, unlike in the events window, where it
    // comes after them.
    EXPECT_LT(w->codigos[int(Filtro::CentroCusto)]->geometry().bottom(), w->extras[0]->geometry().top());
    EXPECT_LT(w->extras[0]->geometry().bottom(), w->edatDataInicial->geometry().top());
    EXPECT_LT(w->edatDataInicial->geometry().bottom(), w->cmdImprimir->geometry().top());
    EXPECT_LE(w->cmdImprimir->geometry().bottom(), w->height());
    TestShots::guarda(w, u("frmImpAquisicoesAbates"));
    // Esc on the second option stays there; the cost centre leads to the type, then the dates.
    w->opcoesOrdem[1]->setFocus();
    ASSERT_TRUE(TestWait::until([&] { return focoEm(w->opcoesOrdem[1]); }));
    QTest::keyClick(foco(), Qt::Key_Escape);
    EXPECT_TRUE(focoEm(w->opcoesOrdem[1]));
    w->codigos[int(Filtro::CentroCusto)]->setFocus();
    ASSERT_TRUE(TestWait::until([&] { return focoEm(w->codigos[int(Filtro::CentroCusto)]); }));
    // Two presses are enough to show that the chain follows the same order as the layout, type
    // first and then the start date.
    for (QWidget *proximo : {static_cast<QWidget *>(w->extras[0]), static_cast<QWidget *>(w->edatDataInicial)}) {
        QTest::keyClick(foco(), Qt::Key_Return);
        EXPECT_TRUE(focoEm(proximo)) << proximo->objectName().toStdString();
    }
    // Selects the last option in place of the one checked on opening, so the order read below
    // cannot be the default.
    w->opcoesOrdem[3]->setChecked(true);
    w->extras[0]->setChave(u("ABTRAL"));
    const FiltrosHistorico f = w->filtros();
    // The order is the option's index counted from 0, so the fourth option, optOrderDescricao,
    // gives 3.
    EXPECT_EQ(f.ordem, 3);
    EXPECT_EQ(f.extras, QStringList{u("ABTRAL")});
}

} // namespace

} // namespace FicheiroRegisterWindowsTest
