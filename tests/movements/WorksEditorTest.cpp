// The works-done editor as a working user drives it: dates and days, hours, the readings on the
// cumulative counter with the consumption and cost they give, the 30-day control with its
// override, a new NumRegisto that keeps the Identifica on every save, two users altering one
// trip, the calendar's day window hearing of the saved row, mode "V", the revision check
// after a save and after a cancel, and a failed write that ends the editor with nothing after it.
#include "JanelasDeMovimentos.h"
#include "support/Shots.h"

#include "common/EDiv.h"
#include "common/controls/Edatas.h"
#include "common/controls/Inteiro.h"
#include "common/controls/Valor.h"
#include "common/lookups/PesquisaTabelas.h"
#include "db/Openers.h"
#include "events/JanelaDia.h"
#include "movements/data/DadosTrabalhos.h"
#include "movements/RegrasTrabalhos.h"
#include "movements/frmTabViaturas_Trabalho.h"
#include "movements/frmTabViaturas_TrabalhoINS.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>


namespace FicheiroWorksEditorTest {

namespace {

using Editor = frmTabViaturas_TrabalhoINS;

// The pure rules, with no window or database. An end date needs a start and at least one day: an
// empty start, 0 days or -1 days give an empty date. The other cases cross a leap February (28
// plus 2 is 1 March in 2024) and the end of the year.
TEST(Regras, TrabalhoDatasECustos)
{
    const struct {
        const char *inicio;
        int dias;
        const char *fim;
    } datas[] = {{"2024-03-10", 2, "2024-03-12"}, {"2024-02-28", 2, "2024-03-01"}, {"2024-12-31", 1, "2025-01-01"},
                 {"2024-03-10", 0, ""},           {"", 2, ""},                     {"2024-03-10", -1, ""}};
    for (const auto &c : datas) EXPECT_EQ(RegrasTrabalhos::dataFinal(u(c.inicio), c.dias), u(c.fim)) << c.inicio << " " << c.dias;
    // The comparison is strict: an end on the start day is accepted, and an end left empty does
    // not count as earlier.
    EXPECT_TRUE(RegrasTrabalhos::finalAnterior(u("2024-03-10"), u("2024-03-09")));
    EXPECT_FALSE(RegrasTrabalhos::finalAnterior(u("2024-03-10"), u("2024-03-10")));
    EXPECT_FALSE(RegrasTrabalhos::finalAnterior(u("2024-03-10"), u("")));
    // These two are inverses around the units of the earlier counters: 500 + 100000 is the
    // cumulative 100500, and 100620 - 100000 is the 620 the current counter shows.
    EXPECT_EQ(*RegrasTrabalhos::cumulativa(m("500"), m("100000")), m("100500"));
    EXPECT_EQ(*RegrasTrabalhos::doContador(m("100620"), m("100000")), m("620"));
    // The result is rounded to four decimals, a tie going to the even digit: 0.00005 gives 0,
    // while 0.00015 and 0.00025 both give 0.0002. Rounding ties up would give 0.0001 and 0.0003
    // for the first and last.
    EXPECT_EQ(*RegrasTrabalhos::custo(m("0.5"), m("0.0001")), m("0")) << "half to even";
    EXPECT_EQ(*RegrasTrabalhos::custo(m("1.5"), m("0.0001")), m("0.0002"));
    EXPECT_EQ(*RegrasTrabalhos::custo(m("2.5"), m("0.0001")), m("0.0002"));
    EXPECT_EQ(*RegrasTrabalhos::custo(m("120"), m("0.1")), m("12"));
}

// The calendar's day window, recording what the editor tells it.
struct Dia : QWidget, JanelaDia {
    // One string for each call, the eight arguments joined by '|', so a test can compare the whole
    // notification at once.
    QStringList vistos;
    void AddItemToListView(qint16 Tipo, const QString &HoraIni, const QString &HoraFim, const QString &Descricao,
                           const QString &Viat_Cod, const QString &Viat_Desc, qint32 NumRegisto, const QString &Modo) override
    {
        vistos << QStringList{QString::number(Tipo), HoraIni, HoraFim, Descricao, Viat_Cod, Viat_Desc, QString::number(NumRegisto), Modo}
                      .join(u'|');
    }
};

class Trabalhos : public JanelasMovimentos {
protected:
    QStringList revisoes; // the vehicles the revision window was asked for
    // The hook that was in place before the test, given back in TearDown.
    EditorMovimento::Revisoes anterior;

    void SetUp() override
    {
        JanelasMovimentos::SetUp();
        empresa.exec({u("INSERT INTO TabTiposServicos (Codigo, Descricao) VALUES ('SERV1', 'Transporte')"),
                      u("INSERT INTO TabViaturasTiposServico (Viatura, TipoServico) VALUES ('V1', 'SERV1')"),
                      u("INSERT INTO TabItinerarios (Codigo, Descricao, TotalKilometros) VALUES ('ITIN1', 'Lisboa - Porto', 300)"),
                      u("INSERT INTO TabViaturasCondutores (Viatura, Condutor) VALUES ('V1', 'COND1')")});
        // 30 litres over 300 km: 0.1 a km; 45.0 over 300 km: 0.15 a km.
        abastecimento("2024-03-01", "40", "1000");
        // The distance is the difference of the two readings, 1300 - 1000, and the litres are
        // those of this second filling; the 40 of the first do not enter the rate.
        abastecimento("2024-03-05", "30", "1300");
        // The replacement records the vehicle and opens nothing. It captures this fixture, so it
        // must not stay installed once the test is over.
        anterior = EditorMovimento::defineRevisoes([this](QWidget *, const QString &v) { revisoes << v; });
        // Connects the editor to the windows that open it; TearDown empties both of those hooks.
        frmTabViaturas_TrabalhoINS::registaJanela();
    }
    void TearDown() override
    {
        // Messages are recorded instead of stopping the test, so an unexpected refusal would
        // otherwise leave no trace in the failure output.
        if (HasFailure()) ADD_FAILURE() << "shown: " << messages.texts().join(u" / ").toStdString();
        EditorMovimento::defineRevisoes(anterior);
        JanelaDia::defineEditorTrabalho({});
        frmTabViaturas_Trabalho::defineEditor({});
        JanelasMovimentos::TearDown();
    }
    // A trip typed as the user leaves each field.
    static void preenche(Editor &e, const char *inicio, const char *saida, const char *entrada)
    {
        // Setting a value from code does not stand for leaving the field, so the checks and
        // calculations that leaving would start are called by hand below.
        e.edatData->setConteudoAMD(u(inicio));
        e.txtHoraIda->setText(u("08:05"));
        e.txtCondutor->setText(u("COND1"));
        e.txtTipoServico->setText(u("SERV1"));
        // Fills the label with the description of the service, which the day window later
        // receives. SetUp links SERV1 to V1, the vehicle given here.
        PesquisaTabelas.TiposServicos(e.txtTipoServico, e.lblTipoServico, false, {}, u("V1"));
        e.txtItinerario->setText(u("ITIN1"));
        EXPECT_TRUE(e.validaItinerario());
        e.evalKmSaida->setValor(m(saida));
        e.evalKmEntrada->setValor(m(entrada));
        // Called after both readings are in, so that the distance, consumption and cost are worked
        // out from the pair.
        e.leituraDeixada();
    }
    // Stores a trip straight in the table, past the editor's checks. Its consumption of 7 and cost
    // of 9 differ on purpose from the 10 and 15 that 100 km give at the SetUp rates, so a
    // recalculation shows. Without an identifica the column is stored empty. The highest
    // NumRegisto is returned as that of the new row.
    qint64 trabalho(const char *data, const char *dataFinal, const char *identifica = "")
    {
        empresa.exec({u("INSERT INTO TabViaturasTrabalho (Viatura, Data, DataFinal, Condutor, TipoServico, Itinerario, KmSaida, "
                        "KmEntrada, NumKilometros, Consumo, Custo, NumDiasPrevistos, Estado, Identifica) VALUES ('V1', '%1', '%2', "
                        "'COND1', 'SERV1', 'ITIN1', 100, 200, 100, 7, 9, 0, 'F', '%3')")
                          .arg(u(data), u(dataFinal), u(identifica))});
        return empresa.scalar(u("SELECT max(NumRegisto) FROM TabViaturasTrabalho")).toLongLong();
    }
    // The chosen columns of the row with the highest number, as one string. concat_ws leaves nulls
    // out altogether, so a null column shortens the result instead of giving an empty place.
    QString linha(const QString &colunas)
    {
        return empresa.scalar(u("SELECT concat_ws('|', %1) FROM TabViaturasTrabalho ORDER BY NumRegisto DESC LIMIT 1").arg(colunas));
    }
};

// The user types what the current counter shows, and the row stores it with the earlier counters'
// units added. The second half opens the stored row again to see the conversion undone and the row
// replaced, not duplicated.
TEST_F(Trabalhos, ANewTripStoresItsReadingsOnTheCumulativeCounterWithConsumptionAndCost)
{
    // Units run on earlier counters; with this in place a typed 500 must be stored as 100500.
    empresa.exec({u("UPDATE TabViaturas SET TotalUnidadesAnterior = 100000")});
    Editor e;
    e.defineOrigem(origem("Ficha da Viatura - Trabalhos Realizados"));
    e.defineRegisto(u("N"), 0);
    const auto r = executa(e, {[&] {
        EXPECT_EQ(e.edatData->ConteudoAMD(), u(""));
        EXPECT_EQ(e.txtHoraIda->text(), u("00:00"));
        EXPECT_EQ(e.txtHoraVolta->text(), u("00:00"));
        EXPECT_EQ(e.evalNumKilometrosAnterior->valor(), m("100000"));
        EXPECT_EQ(e.lblUnidadeSaida->text(), u("Leitura Saída - Km"));
        EXPECT_EQ(e.lblUnidadeTotal->text(), u("Total de Km"));
        e.cmdGravar->click(); // nothing typed: only the focus moves
        EXPECT_TRUE(messages.texts().isEmpty());
        // 620 - 500 is 120 km; at 0.1 litres and 0.15 of cost a km that gives the 12 and 18
        // checked below.
        preenche(e, "2024-03-10", "500", "620");
        // The end date follows when the days are validated, not when the value is set: 10 March
        // plus 2 days is 12 March.
        e.eintNumDiasPrevistos->setValor(2);
        e.diasValidados();
        EXPECT_EQ(e.edatDataFinal->ConteudoAMD(), u("2024-03-12"));
        EXPECT_EQ(e.evalNumKilometros->valor(), m("120"));
        EXPECT_EQ(e.evalConsumo->valor(), m("12"));
        EXPECT_EQ(e.evalCusto->valor(), m("18"));
        EXPECT_EQ(e.lblItinerarioKM->text(), EDiv.FDNum(m("300"), 2).trimmed() + u(" Km"));
        TestShots::guarda(&e, u("trabalho-editor"));
        e.cmdGravar->click();
    }});
    ASSERT_EQ(r, JanelaEditor::Resultado::Gravado);
    // Both readings and the units of the earlier counters are stored, so the typed values can be
    // recovered when the row is opened: 100500 - 100000 = 500.
    EXPECT_EQ(linha(u("KmSaida, KmEntrada, NumKilometrosAnterior, NumKilometros, Consumo, Custo, DataFinal, NumDiasPrevistos, Estado, HoraIda")),
              u("100500.0000|100620.0000|100000.0000|120.0000|12.0000|18.0000|2024-03-12|2|F|08:05"));
    const QString identifica = linha(u("Identifica"));
    // 38 characters is a GUID in its braced form: 32 hexadecimal digits, 4 hyphens and 2 braces.
    EXPECT_EQ(identifica.size(), 38) << identifica.toStdString();
    // Read after the save, when the editor holds the number the new row received.
    const qint64 n = e.numRegisto();
    EXPECT_EQ(auditoria(1), QStringList{u("MV|N|Ficha da Viatura - Trabalhos Realizados|V1 - Carrinha (11-AA-22)")});

    // Opened again: the current counter's readings; a save gives a new number and keeps the GUID.
    Editor a;
    a.defineOrigem(origem("Ficha da Viatura - Trabalhos Realizados"));
    a.defineRegisto(u("A"), n);
    const auto r2 = executa(a, {[&] {
        EXPECT_EQ(a.evalKmSaida->valor(), m("500"));
        EXPECT_EQ(a.evalKmEntrada->valor(), m("620"));
        EXPECT_FALSE(a.txtItinerario->isEnabled());
        a.txtObservacao->setPlainText(u("alterado"));
        a.cmdGravar->click();
    }});
    ASSERT_EQ(r2, JanelaEditor::Resultado::Gravado);
    // The alteration takes the old row out and puts one in under another number, so the count
    // stays at 1 and Identifica is what links the two.
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturasTrabalho")).toInt(), 1);
    EXPECT_NE(a.numRegisto(), n);
    EXPECT_EQ(linha(u("Identifica, Observacao, Consumo")), identifica + u("|alterado|12.0000")) << "an untouched row keeps its figures";
}

// The fields show two decimals of consumption and cost; the row holds the four the rates give,
// and a row saved untouched keeps every figure as it was stored.
TEST_F(Trabalhos, TheRowStoresFourDecimalsAndAnUntouchedRowKeepsItsFiguresExactly)
{
    // 389.5 litres and 584.5 over 1000 km: 0.3895 and 0.5845 a km.
    empresa.exec({u("UPDATE TabViaturasAbastecimentos SET Quantidade = 389.5, Valor = 584.5, NumKilometros = 2000 "
                    "WHERE Data = '2024-03-05'")});
    Editor e;
    e.defineOrigem(origem("Ficha"));
    e.defineRegisto(u("N"), 0);
    ASSERT_EQ(executa(e, {[&] {
                  // The distance is 124.6, so consumption is 124.6 x 0.3895 = 48.5317 and cost
                  // 124.6 x 0.5845 = 72.8287. The fields give 48.53 and 72.83; the row must not be
                  // built from those.
                  preenche(e, "2024-03-10", "500", "624.6");
                  EXPECT_EQ(e.evalConsumo->valor(), m("48.53"));
                  EXPECT_EQ(e.evalCusto->valor(), m("72.83"));
                  e.cmdGravar->click();
              }}),
              JanelaEditor::Resultado::Gravado);
    // Cast to text so that the comparison is exact, trailing zeros included.
    EXPECT_EQ(empresa.scalar(u("SELECT Consumo::text || '|' || Custo::text || '|' || NumKilometros::text FROM TabViaturasTrabalho")),
              u("48.5317|72.8287|124.6000"));

    // A row with figures finer than its fields show, opened and saved with only its note changed.
    empresa.exec({u("DELETE FROM TabViaturasTrabalho"),
                  u("INSERT INTO TabViaturasTrabalho (Viatura, Data, DataFinal, Condutor, TipoServico, Itinerario, KmSaida, "
                    "KmEntrada, NumKilometrosAnterior, NumKilometros, Consumo, Custo, NumDiasPrevistos, Estado, Identifica) "
                    "VALUES ('V1', '2024-03-10', '2024-03-10', 'COND1', 'SERV1', 'ITIN1', 100100.25, 100200.3333, 100000.4, "
                    "100.0833, 7.1234, 9.8765, 0, 'F', 'G1')")});
    const qint64 n = empresa.scalar(u("SELECT NumRegisto FROM TabViaturasTrabalho")).toLongLong();
    const QString figuras = u("KmSaida::text, KmEntrada::text, NumKilometrosAnterior::text, NumKilometros::text, Consumo::text, "
                              "Custo::text");
    // The row's own 100000.4 is taken from its readings: 100100.25 - 100000.4 = 99.85, which the
    // field gives as 99.9. A save that rebuilt the reading from the field would store 100100.3 in
    // place of 100100.25.
    Editor a;
    a.defineOrigem(origem("Ficha"));
    a.defineRegisto(u("A"), n);
    ASSERT_EQ(executa(a, {[&] {
                  EXPECT_EQ(a.evalConsumo->valor(), m("7.12"));
                  EXPECT_EQ(a.evalKmSaida->valor(), m("99.9"));
                  a.txtObservacao->setPlainText(u("vista"));
                  a.cmdGravar->click();
              }}),
              JanelaEditor::Resultado::Gravado);
    EXPECT_EQ(linha(figuras), u("100100.2500|100200.3333|100000.4000|100.0833|7.1234|9.8765"));
    EXPECT_EQ(linha(u("Observacao")), u("vista"));
    // Even a change to the note alone gives the row a new number.
    EXPECT_NE(empresa.scalar(u("SELECT NumRegisto FROM TabViaturasTrabalho")).toLongLong(), n);

    // A reading moved: the distance and the figures follow it, the other reading stays as stored.
    Editor b;
    b.defineOrigem(origem("Ficha"));
    b.defineRegisto(u("A"), empresa.scalar(u("SELECT NumRegisto FROM TabViaturasTrabalho")).toLongLong());
    // The new arrival is stored as 224.6 + 100000.4 = 100225, while the departure keeps its
    // 100100.25. The distance comes from the readings as shown, 224.6 - 99.9 = 124.7. Consumption
    // is then 48.57065 and cost 72.88715, both ties, which go to the even digit: 48.5706 and
    // 72.8872.
    ASSERT_EQ(executa(b, {[&] {
                  b.evalKmEntrada->setValor(m("224.6"));
                  b.leituraDeixada();
                  b.cmdGravar->click();
              }}),
              JanelaEditor::Resultado::Gravado);
    EXPECT_EQ(linha(figuras), u("100100.2500|100225.0000|100000.4000|124.7000|48.5706|72.8872"));
}

// The stored 7 and 9 could not come from the current rates, so they tell a kept figure from a
// recalculated one.
TEST_F(Trabalhos, AnAlteredTripRecomputesConsumptionOnlyOnceAReadingMoves)
{
    const qint64 n = trabalho("2024-03-10", "2024-03-10");
    Editor a;
    a.defineOrigem(origem("Ficha"));
    a.defineRegisto(u("A"), n);
    executa(a, {[&] {
        EXPECT_EQ(a.evalConsumo->valor(), m("7"));
        // Asking for the calculation is not enough on an altered row: until a reading differs from
        // the stored one, the old figures stand, even if the rates have changed since.
        a.CalculaConsumos();
        EXPECT_EQ(a.evalConsumo->valor(), m("7")) << "nothing moved";
        // 300 - 100 is now 200 km, so the rates apply: 200 x 0.1 = 20 and 200 x 0.15 = 30.
        a.evalKmEntrada->setValor(m("300"));
        a.leituraDeixada();
        EXPECT_EQ(a.evalNumKilometros->valor(), m("200"));
        EXPECT_EQ(a.evalConsumo->valor(), m("20"));
        EXPECT_EQ(a.evalCusto->valor(), m("30"));
        a.cmdGravar->click();
    }});
    EXPECT_EQ(linha(u("NumKilometros, Consumo, Custo")), u("200.0000|20.0000|30.0000"));
}

// The rule is first asked directly, date by date, and then met through the editor, where the user
// can override it.
TEST_F(Trabalhos, TheThirtyDayControlCountsFromTheLastTripOrTheLaterReturnFromAnImmobilisation)
{
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn));
    // The outer result tells whether the query worked, the inner optional whether there is a
    // refusal. An empty string means the date passes, and a failed query gives another text so
    // that it cannot be taken for a pass.
    auto recusa = [&](const char *data) {
        const Result<std::optional<QString>> r = DadosTrabalhos::recusa30Dias(cn, u("V1"), u(data), 0);
        EXPECT_TRUE(r);
        return r ? r->value_or(QString()) : u("erro");
    };
    EXPECT_EQ(recusa("2024-02-01"), u("")) << "the first trip passes";
    // The count starts at the trip's end, 1 January, not at its start. 31 January is exactly 30
    // days later and passes; 1 February is 31 days later and is refused, with the end date in the
    // message.
    trabalho("2023-12-20", "2024-01-01");
    EXPECT_EQ(recusa("2024-01-31"), u(""));
    EXPECT_EQ(recusa("2024-02-01"), u("Não pode efectuar este registo porque o último lançamento foi em 01-01-2024.\n[Controlo de 30 Dias]"));
    empresa.exec({u("INSERT INTO TabViaturasImobilizacoes (Viatura, Data, DataEntrega) VALUES ('V1', '2024-01-10', '')")});
    EXPECT_NE(recusa("2024-02-01"), u("")) << "a stay without its return is no return";
    // The return on 15 January is later than the trip's end, so the count moves to it: the limit
    // becomes 14 February, and 15 February is refused.
    empresa.exec({u("INSERT INTO TabViaturasImobilizacoes (Viatura, Data, DataEntrega) VALUES ('V1', '2024-01-05', '2024-01-15')")});
    EXPECT_EQ(recusa("2024-02-01"), u("")) << "30 days from the return";
    EXPECT_NE(recusa("2024-02-15"), u(""));

    // In the editor: refused with the message, and let through by the override.
    Editor e;
    e.defineOrigem(origem("Ficha"));
    e.defineRegisto(u("N"), 0);
    // 20 February is 36 days after the return, so the first save is refused and the editor stays
    // open. The second step sets the override and saves the same fields.
    const auto r = executa(e, {[&] {
                                   preenche(e, "2024-02-20", "10", "20");
                                   e.cmdGravar->click();
                               },
                               [&] {
                                   EXPECT_EQ(messages.texts().size(), 1);
                                   e.MaisDeUmMes();
                                   EXPECT_TRUE(e.ignora30Dias());
                                   e.cmdGravar->click();
                               }});
    EXPECT_EQ(r, JanelaEditor::Resultado::Gravado);
    // The trip stored directly above and the one the override let through.
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturasTrabalho")).toInt(), 2);
}

// The end date is checked in two places because a valid end can become wrong later, when the start
// is moved past it.
TEST_F(Trabalhos, AnEndBeforeTheStartIsRefusedWhenLeftAndAgainAtTheSave)
{
    Editor e;
    e.defineOrigem(origem("Ficha"));
    e.defineRegisto(u("N"), 0);
    const auto r = executa(e, {[&] {
        preenche(e, "2024-03-10", "10", "20");
        e.edatDataFinal->setConteudoAMD(u("2024-03-09"));
        EXPECT_FALSE(e.validaDataFinal());
        e.edatDataFinal->setConteudoAMD(u("2024-03-11"));
        EXPECT_TRUE(e.validaDataFinal());
        e.edatData->setConteudoAMD(u("2024-03-12")); // moved after the end was left
        e.cmdGravar->click();
        EXPECT_TRUE(e.isVisible());
        // 5 - 10 gives a distance of -5. The start goes back to the 10th below so that the dates
        // pass and the save is stopped by the distance.
        e.evalKmEntrada->setValor(m("5"));
        e.leituraDeixada();
        e.edatData->setConteudoAMD(u("2024-03-10"));
        e.cmdGravar->click(); // a negative distance: the focus only
        EXPECT_TRUE(e.isVisible());
        e.reject();
    }});
    EXPECT_EQ(r, JanelaEditor::Resultado::Cancelado);
    // One message from leaving the end date and one from the first save; the negative distance
    // adds none.
    EXPECT_EQ(messages.texts(), (QStringList{RegrasTrabalhos::TextoFinalAnterior, RegrasTrabalhos::TextoFinalAnterior}));
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturasTrabalho")).toInt(), 0);
}

// The other user's save happens while this editor is open, so the number the editor was opened
// with no longer exists when it saves. A save that removed nothing but row n would leave two rows.
TEST_F(Trabalhos, TwoUsersAlteringOneTripLeaveOneRowTheLater)
{
    const qint64 n = trabalho("2024-03-10", "2024-03-10", "{0F0F0F0F-0000-0000-0000-000000000001}");
    Editor e;
    e.defineOrigem(origem("Ficha"));
    e.defineRegisto(u("A"), n);
    executa(e, {[&] {
        // Another user saves the same trip first: it gets a new number.
        DbConnection outro;
        ASSERT_TRUE(MainMod::LigaGeral(outro));
        const Result<std::optional<Linha>> l = DadosMovimentos::le(outro, Editor::Tabela, n);
        ASSERT_TRUE(l && *l);
        Linha copia;
        // NumRegisto is left out so that the copy gets a number of its own. Every other column
        // goes over, Identifica included, which is what still ties the copy to the trip open in
        // the editor.
        for (const auto &[coluna, valor] : (*l)->valores())
            if (coluna.compare(u("NumRegisto"), Qt::CaseInsensitive) != 0) copia.define(coluna, valor);
        copia.define(u("Observacao"), u("primeiro"));
        ASSERT_TRUE(DadosMovimentos::substitui(outro, Editor::Tabela, n, copia, {}));
        e.txtObservacao->setPlainText(u("segundo"));
        e.cmdGravar->click();
    }});
    EXPECT_EQ(empresa.column(u("SELECT Observacao FROM TabViaturasTrabalho")), QStringList{u("segundo")});
}

// abreTrabalho returns once the modal editor has closed, so the test's steps have to run from a
// timer inside the editor's own event loop.
TEST_F(Trabalhos, TheDayWindowOpensOneDayAndHearsOfTheSavedRow)
{
    Dia dia;
    dia.show();
    // The day window opens the editor through the hook the movements installed.
    JanelaEditor::Resultado r = JanelaEditor::Resultado::NaoAberto;
    auto *t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, t, [&, t] {
        // The timer may fire before the editor is up, so each tick looks for it and waits for the
        // next if it is not yet visible.
        auto *e = qobject_cast<Editor *>(QApplication::activeModalWidget());
        if (!e || !e->isVisible()) return;
        // Stopped before the steps, or a tick during the save could run them a second time.
        t->stop();
        EXPECT_EQ(e->edatData->ConteudoAMD(), u("2024-03-10"));
        // Opened for one day, the editor comes with that date filled in and closed to the user.
        EXPECT_FALSE(e->edatData->isEnabled());
        EXPECT_TRUE(e->lblDescViatura->isVisible());
        EXPECT_EQ(e->lblDescViatura->text(), u("V1 - Carrinha"));
        preenche(*e, "2024-03-10", "10", "25");
        e->edatData->setConteudoAMD(u("2024-03-10"));
        e->txtHoraVolta->setText(u("17:30"));
        e->cmdGravar->click();
        // Marks that the steps were reached and run; the save itself is proved by the stored row
        // and the day window's line below.
        r = JanelaEditor::Resultado::Gravado;
    });
    t->start();
    JanelaDia::abreTrabalho(&dia, u("N"), u("V1"), 0, u("2024-03-10"));
    delete t;
    ASSERT_EQ(r, JanelaEditor::Resultado::Gravado);
    const QString n = empresa.scalar(u("SELECT max(NumRegisto)::text FROM TabViaturasTrabalho"));
    // The kind 3, both hours, the service's description, the vehicle's code and description, the
    // number the row received and the mode.
    EXPECT_EQ(dia.vistos, QStringList{u("3|08:05|17:30|Transporte|V1|Carrinha|") + n + u("|N")});
    // No origin was given in this opening, so the audit line carries the editor's own text in that
    // place.
    EXPECT_EQ(auditoria(1), QStringList{u("MV|N|Manutenção de Registos - Trabalhos Realizados|V1 - Carrinha (11-AA-22)")});
}

// The row is stored with an empty Identifica, and the editor is left by its cancel button, so a
// GUID found afterwards can come from the opening alone.
TEST_F(Trabalhos, ModeVIsReadOnlyAndARowWithoutGuidGetsOneOnOpening)
{
    const qint64 n = trabalho("2024-03-10", "2024-03-10");
    Editor e;
    e.defineOrigem(origem("Ficha"));
    e.defineRegisto(u("V"), n);
    executa(e, {[&] {
        EXPECT_FALSE(e.cmdGravar->isEnabled());
        EXPECT_FALSE(e.txtCondutor->isEnabled());
        EXPECT_FALSE(e.evalKmSaida->isEnabled());
        EXPECT_TRUE(e.cmdEvento->isEnabled());
        EXPECT_TRUE(e.cmdCancelar->isEnabled());
        e.cmdCancelar->click();
    }});
    EXPECT_EQ(linha(u("length(Identifica)")), u("38")) << "written at once, the dialog cancelled";
    // The GUID is put into the existing row, unlike a save, which would have changed the number.
    EXPECT_EQ(linha(u("NumRegisto")), QString::number(n));
}

TEST_F(Trabalhos, TheRevisionCheckRunsAfterASaveAndAfterACancel)
{
    // Due at 1300 with no tolerance, and the last filling in SetUp was at 1300, so the revision is
    // due before any trip is stored.
    empresa.exec({u("INSERT INTO TabPecas (Codigo, Descricao, ControloRevisao, RevisaoDuaracaoTolerancia) VALUES ('CORR', 'Correia', 1, 0)"),
                  u("INSERT INTO TabViaturasReparacoesLinhas (Viatura, Chave, Peca, ProximaRevisao) VALUES ('V1', 'K', 'CORR', 1300)")});
    const OrigemMovimento o = origem("Ficha");
    // The editor opened from the panel and cancelled at once.
    auto cancelado = [&] {
        // The call below blocks while the editor is open, so the click comes from this timer.
        // Being local, it stops when the lambda returns and cannot cancel the editor opened later.
        QTimer t;
        t.setInterval(5);
        QObject::connect(&t, &QTimer::timeout, [] {
            if (auto *e = qobject_cast<Editor *>(QApplication::activeModalWidget()); e && e->isVisible()) e->cmdCancelar->click();
        });
        t.start();
        return Editor::ShowIns(nullptr, u("N"), u("V1"), 0, false, {}, &o);
    };
    EXPECT_EQ(cancelado(), JanelaEditor::Resultado::Cancelado);
    EXPECT_EQ(revisoes, QStringList{u("V1")});
    // After a save too.
    QTimer t;
    t.setInterval(5);
    QObject::connect(&t, &QTimer::timeout, [&t] {
        auto *e = qobject_cast<Editor *>(QApplication::activeModalWidget());
        if (!e || !e->isVisible()) return;
        t.stop();
        // The trip ends at 1300, so the latest reading does not move and the revision remains due
        // after the save.
        preenche(*e, "2024-03-10", "1250", "1300");
        e->cmdGravar->click();
    });
    t.start();
    EXPECT_EQ(Editor::ShowIns(nullptr, u("N"), u("V1"), 0, false, {}, &o), JanelaEditor::Resultado::Gravado);
    EXPECT_EQ(revisoes, (QStringList{u("V1"), u("V1")})) << "the reading still at the revision reading";
    // With the next revision at 5000 the vehicle is well short of it, and a cancel no longer asks
    // for the window: the list stays at 2.
    empresa.exec({u("UPDATE TabViaturasReparacoesLinhas SET ProximaRevisao = 5000")});
    cancelado();
    EXPECT_EQ(revisoes.size(), 2) << "no revision due";
}

TEST_F(Trabalhos, AFailedWriteFromTheDayWindowIsToldAndEndsTheEditorWithNothingAfterIt)
{
    // A revision is due at the vehicle's latest reading (1300), so a check that ran would be seen.
    empresa.exec({u("INSERT INTO TabPecas (Codigo, Descricao, ControloRevisao, RevisaoDuaracaoTolerancia) VALUES ('CORR', 'Correia', 1, 0)"),
                  u("INSERT INTO TabViaturasReparacoesLinhas (Viatura, Chave, Peca, ProximaRevisao) VALUES ('V1', 'K', 'CORR', 1300)"),
                  u("CREATE FUNCTION recusa_escrita() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'escrita recusada'; END $$")});
    const qint64 n = trabalho("2024-03-10", "2024-03-10", "{0F0F0F0F-0000-0000-0000-000000000002}");
    // Keeps the trip's readings in line with the latest filling, ending at 1300 where the revision
    // falls due.
    empresa.exec({u("UPDATE TabViaturasTrabalho SET KmSaida = 1250, KmEntrada = 1300, NumKilometros = 50")});
    Dia dia;
    dia.show();
    // Each showing of the editor: the observation changed and saved; shown again, it is cancelled.
    int vezes = 0;
    QTimer t;
    t.setInterval(5);
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto *e = qobject_cast<Editor *>(QApplication::activeModalWidget());
        if (!e || !e->isVisible()) return;
        // A second showing is cancelled so that the modal loop can end; the count then fails the
        // test instead of leaving it hanging.
        if (++vezes > 1) return e->cmdCancelar->click();
        e->txtObservacao->setPlainText(u("nova"));
        e->cmdGravar->click();
    });
    t.start();
    // The same function refuses at two moments. The BEFORE trigger fails the INSERT itself; the
    // deferred constraint trigger lets the INSERT succeed and raises at COMMIT, when the old row
    // is already removed within the transaction.
    const struct {
        const char *caso, *gatilho;
    } falhas[] = {
        {"the insert", "CREATE TRIGGER recusa BEFORE INSERT ON TabViaturasTrabalho FOR EACH ROW EXECUTE FUNCTION recusa_escrita()"},
        {"the commit", "CREATE CONSTRAINT TRIGGER recusa AFTER INSERT ON TabViaturasTrabalho DEFERRABLE INITIALLY DEFERRED "
                       "FOR EACH ROW EXECUTE FUNCTION recusa_escrita()"},
    };
    for (const auto &f : falhas) {
        SCOPED_TRACE(f.caso);
        empresa.exec({u(f.gatilho)});
        messages.clear();
        // The timer keeps running through both cases, so the count must start again for the first
        // showing of each to save.
        vezes = 0;
        // The result is the same as for a user's cancel, but here the revision check must not
        // follow, as it does after an ordinary cancel.
        EXPECT_EQ(Editor::ShowIns(&dia, u("A"), u("V1"), n, true, u("2024-03-10")), JanelaEditor::Resultado::Cancelado);
        EXPECT_EQ(vezes, 1) << "the editor is not shown again after the failure";
        ASSERT_EQ(messages.entries.size(), 1);
        EXPECT_TRUE(messages.entries[0].text.contains(u("escrita recusada"))) << messages.entries[0].text.toStdString();
        EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
        // Nothing stored: the row as it was, under its number; no audit line, no day row, no revision check.
        EXPECT_EQ(empresa.column(u("SELECT concat_ws('|', NumRegisto, Identifica, COALESCE(Observacao, '-')) FROM TabViaturasTrabalho")),
                  QStringList{u("%1|{0F0F0F0F-0000-0000-0000-000000000002}|-").arg(n)});
        EXPECT_EQ(config.scalar(u("SELECT count(*) FROM LogGeral")).toInt(), 0);
        EXPECT_TRUE(dia.vistos.isEmpty());
        EXPECT_TRUE(revisoes.isEmpty());
        // Both cases use the same trigger name, so it must be gone before the next is created, and
        // before the last save.
        empresa.exec({u("DROP TRIGGER recusa ON TabViaturasTrabalho")});
    }

    // The write allowed again, the same opening saves and everything after it follows.
    messages.clear();
    vezes = 0;
    // The counterpart of the loop: the same call with the trigger gone gives one day row, one
    // revision request and one audit line, so their absence above came from the failure and not
    // from the setup.
    EXPECT_EQ(Editor::ShowIns(&dia, u("A"), u("V1"), n, true, u("2024-03-10")), JanelaEditor::Resultado::Gravado);
    EXPECT_EQ(vezes, 1);
    EXPECT_EQ(empresa.column(u("SELECT Observacao FROM TabViaturasTrabalho")), QStringList{u("nova")});
    EXPECT_EQ(dia.vistos.size(), 1);
    EXPECT_EQ(revisoes, QStringList{u("V1")});
    EXPECT_EQ(auditoria(1).size(), 1);
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" / ").toStdString();
}

} // namespace

} // namespace FicheiroWorksEditorTest

