// The card lines made fuel fills (with the stock exit the fill editor posts) and repairs, in one
// transaction per run: the rows written, the lines skipped and told, a failing line that leaves
// nothing, two users running one file at once.
#include "Frota.h"

#include "support/Shots.h"
#include "support/Wait.h"

#include "db/Transacao.h"
#include "fleetcards/DadosFicheirosFrota.h"
#include "fleetcards/windows/frmFicheirosFrotaMANUT.h"
#include "ui/ListView.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <thread>


namespace FicheiroIntegracaoTest {

using namespace FicheirosFrota;

namespace {

// Fixture whose helpers flatten whole tables into one string, so that a single comparison covers
// the rows, their order and the values chosen. concat_ws drops a NULL together with its separator
// but keeps an empty string, so the number of bars in an expected text also tells NULL from empty.
class Integracao_ : public Frota {
protected:
    QString abastecimentos()
    {
        // string_agg over no rows gives NULL; COALESCE turns it into the empty string that the
        // tests compare with when nothing may have been written.
        return empresa.scalar(u("SELECT COALESCE(string_agg(concat_ws('|', Viatura, Data, Fornecedor, Combustivel, Quantidade, Preco, Valor, "
                                "NumKilometros, NumKilometrosAnterior, NumCartao, Condutor, Observacao), ' / ' ORDER BY NumRegisto), '') "
                                "FROM TabViaturasAbastecimentos"));
    }
    QString saidas()
    {
        return empresa.scalar(u("SELECT COALESCE(string_agg(concat_ws('|', Viatura, Data, TipoAfecta, Numero, PecaCodigo, Quantidade, Total, "
                                "Observacao, ChaveLiga, Fornecedor), ' / ' ORDER BY NumRegisto), '') FROM MovProduto"));
    }
    // One character for each line of the file in NumRegisto order, with '-' for a NULL mark: "SSN"
    // is two lines integrated and a third not.
    QString marcas(qint64 indice)
    {
        return empresa.scalar(u("SELECT string_agg(COALESCE(Integrado, '-'), '' ORDER BY NumRegisto) FROM MovFileLinhas WHERE Indice = %1")
                                  .arg(indice));
    }
    // Loads the file through a connection of its own, with the program's current decimal settings.
    // A failed load is recorded and gives an empty Conteudo, so callers assert the size of the
    // list before they index or run it.
    Conteudo carregaComo(qint64 indice)
    {
        DbConnection cn = ligacao();
        Result<Conteudo> c = carrega(cn, indice, MainMod::CasasDec, MainMod::CasasDecPrecos);
        EXPECT_TRUE(c) << (c ? "" : c.error().text.toStdString());
        return c ? *c : Conteudo{};
    }
};

} // namespace

TEST_F(Integracao_, EachFuelLineBecomesTheFillAndExitTheEditorWrites)
{
    // The product code decides the list: the default, "00001", makes a fuel line and "00002" a
    // repair. The third argument is the kilometre reading on the card, here 500 for the second
    // vehicle.
    const qint64 f = importa({linha("AA-00-BB"), linha("cc-11-dd", "00001", "500"), linha("AA-00-BB", "00002")});
    const QList<qint64> n = linhas(f);
    valores(n[0], "40", "1.4567", "0", "0");
    valores(n[1], "10", "2", "0", "0");
    // Set after the import, for every supplier. The fills expected below still carry amounts
    // worked out from the lines' own quantity and price.
    empresa.exec({u("UPDATE TabFornecedores SET PrecoFrota = '100'")});
    frmFicheirosFrotaMANUT w;
    w.defineFicheiro(f);
    ASSERT_EQ(w.lvwAbastecimentos->rowCount(), 2);
    // The answer is queued before the click, because click() returns only when the handler has
    // finished and both messages have been recorded. Answers count from 1, so 1 is the first
    // option, Sim.
    messages.answerChoice(1);
    w.cmdIntegraAbastecimentos->click();
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_EQ(messages.entries[0].text, u("Confirma a Integração?"));
    EXPECT_EQ(messages.entries[0].options, (QStringList{u("&Sim"), u("&Não"), u("&Cancelar")}));
    EXPECT_EQ(messages.entries[1].text, u("Integração efectuada."));
    EXPECT_EQ(messages.entries[1].icon, Msg::Icon::Information);
    // The offset added to the card's reading; a vehicle without one counts from 0; the values
    // as the list showed them (40 x 1.4567 = 58.268: 58.27, the price 1.457).
    EXPECT_EQ(abastecimentos(),
              u("V1|2026-03-05|F0|G|40.0000|1.4570|58.2700|152300.0000|150000.0000|7077123456789012345|C1|0042 ESTAÇÃO DE SERVIÇO / "
                "V2|2026-03-05|F0|G|10.0000|2.0000|20.0000|500.0000|0.0000|7077123456789012345|C1|0042 ESTAÇÃO DE SERVIÇO"));
    // ChaveLiga is the supplier followed by the date, F0 and 2026-03-05, so the two exits share
    // one key and only the vehicle tells them apart. Quantity and total are those of the matching
    // fill.
    EXPECT_EQ(saidas(), u("V1|2026-03-05|S+|Abastecimento|GAS|40.0000|58.2700|Abastecimento da Viatura V1|F02026-03-05|F0 / "
                          "V2|2026-03-05|S+|Abastecimento|GAS|10.0000|20.0000|Abastecimento da Viatura V2|F02026-03-05|F0"));
    // The third line is the repair: the fuel key must leave its mark alone.
    EXPECT_EQ(marcas(f), u("SSN"));
    // The stock posting's own audit lines, and nothing else.
    const QStringList a = auditoria();
    ASSERT_EQ(a.size(), 2);
    for (const QString &l : a) EXPECT_TRUE(l.startsWith(u("MV|N|GAS"))) << l.toStdString();
    // Reloaded: the fuel list is empty, the repair list untouched.
    EXPECT_EQ(w.lvwAbastecimentos->rowCount(), 0);
    EXPECT_EQ(w.lvwReparacoes->rowCount(), 1);
    // The table of all lines keeps the integrated ones and shows the mark in column 14, while the
    // work lists drop them.
    EXPECT_EQ(w.lvwTabela->rows()->text(0, 14), u("S"));
}

TEST_F(Integracao_, NotConfirmedOrEmptyWritesNothing)
{
    const qint64 f = importa({linha("AA-00-BB")});
    frmFicheirosFrotaMANUT w;
    w.defineFicheiro(f);
    // Answer 2 is Não and 0 is none of the three numbered options; anything but 1 has to leave the
    // line as it was.
    for (int resposta : {2, 0}) {
        messages.answerChoice(resposta);
        w.cmdIntegraAbastecimentos->click();
    }
    EXPECT_EQ(abastecimentos(), u(""));
    EXPECT_EQ(marcas(f), u("N"));
    // The questions asked in the loop are removed, so the check that follows counts only what the
    // repair key shows.
    messages.clear();
    // Nothing to integrate: nothing asked.
    w.cmdIntegraReparacoes->click();
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Integracao_, ALineWhoseVehicleWentIsSkippedAndTold)
{
    const qint64 f = importa({linha("AA-00-BB"), linha("cc-11-dd")});
    frmFicheirosFrotaMANUT w;
    w.defineFicheiro(f);
    // The plate changes after the window has loaded the file, so the line is still listed as
    // having a vehicle. Only a lookup made during the run can find that V2 no longer answers to
    // cc-11-dd.
    empresa.exec({u("UPDATE TabViaturas SET Matricula = 'XX-00-XX' WHERE Codigo = 'V2'")});
    messages.answerChoice(1);
    w.cmdIntegraAbastecimentos->click();
    ASSERT_EQ(messages.entries.size(), 2);
    // A missing vehicle is no error: the other line is still committed, and the count of skipped
    // lines follows the usual text after a blank line.
    EXPECT_EQ(messages.entries[1].text, u("Integração efectuada.\r\n\r\nLinhas Não Integradas (Viatura Inexistente): 1"));
    EXPECT_EQ(marcas(f), u("SN"));
    EXPECT_EQ(empresa.scalar(u("SELECT string_agg(Viatura, ',') FROM TabViaturasAbastecimentos")), u("V1"));
}

TEST_F(Integracao_, AnErrorOnTheFifthLineLeavesNothingOfTheRun)
{
    QList<Amostras::Campos> seis;
    // Six different readings let the trigger pick out one line. With V1's offset of 150000 the
    // fifth, 15, is stored as 150015.
    for (const char *km : {"11", "12", "13", "14", "15", "16"}) seis << linha("AA-00-BB", "00001", km);
    const qint64 f = importa(seis);
    // The refusal comes from the database in the middle of the run, when earlier lines have
    // already been accepted. A row trigger fires for each inserted row, whether the rows arrive
    // one per statement or many together.
    empresa.exec({u("CREATE FUNCTION recusa_quinta() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                    "IF NEW.NumKilometros = 150015 THEN RAISE EXCEPTION 'quinta linha recusada'; END IF; RETURN NEW; END $$"),
                  u("CREATE TRIGGER recusa BEFORE INSERT ON TabViaturasAbastecimentos FOR EACH ROW EXECUTE FUNCTION recusa_quinta()")});
    frmFicheirosFrotaMANUT w;
    w.defineFicheiro(f);
    messages.answerChoice(1);
    w.cmdIntegraAbastecimentos->click();
    ASSERT_EQ(messages.entries.size(), 2);
    // Only a part of the text is compared, since the database's message may reach the user with
    // other text around it.
    EXPECT_TRUE(messages.entries[1].text.contains(u("quinta linha recusada"))) << messages.entries[1].text.toStdString();
    EXPECT_EQ(messages.entries[1].icon, Msg::Icon::Critical);
    EXPECT_EQ(abastecimentos(), u(""));
    EXPECT_EQ(saidas(), u(""));
    // The first four lines were fine by themselves; their marks must go back with the fifth, or a
    // later run would pass over lines that have no fill.
    EXPECT_EQ(marcas(f), u("NNNNNN"));
    // A run that succeeds leaves an audit line for each exit, so one that is rolled back must
    // leave none.
    EXPECT_EQ(auditoria(), QStringList());
    // The lists were not reloaded: the lines are still offered.
    EXPECT_EQ(w.lvwAbastecimentos->rowCount(), 6);
}

using Integradora = Result<Integracao> (*)(DbConnection &, const QList<LinhaAbastecimento> &);

TEST_F(Integracao_, TwoUsersRunningOneFileIntegrateEachLineOnce)
{
  // Both implementations have to keep the same promise. The loop variable hides the function of
  // the same name, so the calls below go through the pointer, and the comparison in the trace
  // needs the qualified name.
  for (Integradora integraAbastecimentos : {&FicheirosFrota::integraAbastecimentos, &FicheirosFrota::integraAbastecimentosEmConjunto}) {
    SCOPED_TRACE(integraAbastecimentos == &FicheirosFrota::integraAbastecimentos ? "line by line" : "set-based");
    // The second pass starts from empty tables; otherwise the counts of 3 at the end would include
    // the rows of the first pass.
    empresa.exec({u("TRUNCATE MovFileLinhas, MovFile, TabViaturasAbastecimentos, MovProduto")});
    const qint64 f = importa({linha("AA-00-BB"), linha("cc-11-dd"), linha("AA-00-BB", "00001", "2400")});
    // Loaded once, before either run, and given to both. Each run therefore believes that all
    // three lines are still to be integrated, and only a check made against the database during
    // the run can stop the second.
    const Conteudo c = carregaComo(f);
    ASSERT_EQ(c.abastecimentos.size(), 3);
    DbConnection primeiro = ligacao();
    // The first run holds its rows until it commits; the second waits for them, then finds them
    // integrated.
    Result<Integracao> segunda = Integracao{};
    // This outer transaction stays open after the integration returns, which keeps the row locks
    // held. The optional lets the test end it at a chosen moment instead of at the end of the
    // scope.
    std::optional<Transacao> t(std::in_place, primeiro);
    Result<Integracao> r1 = integraAbastecimentos(primeiro, c.abastecimentos);
    ASSERT_TRUE(r1) << r1.error().text.toStdString();
    // The second user needs a session of its own, because a session does not wait for its own row
    // locks. The thread writes segunda and the test reads it only after join, so the variable
    // needs no lock.
    std::thread outra([&] {
        DbConnection cn;
        if (Status s = MainMod::LigaGeral(cn); !s) segunda = s.error();
        else segunda = integraAbastecimentos(cn, c.abastecimentos);
    });
    // A third session does the watching, since the first is inside its transaction and the second
    // is blocked.
    DbConnection vigia = ligacao();
    // The commit must not come before the second run is really waiting, or the test would only
    // show two runs one after the other. One session of this database waiting on a lock is the
    // proof; the filter by database keeps out sessions of other databases on the server.
    EXPECT_TRUE(TestWait::until([&] {
        return TestDb::scalar(vigia, u("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'")) ==
               u("1");
    }));
    // The order matters: the commit releases the locks, and only then can the thread finish.
    // Joining first would wait for ever, as the thread would be waiting for this transaction.
    ASSERT_TRUE(t->commit().ok());
    t.reset();
    outra.join();
    ASSERT_TRUE(segunda) << segunda.error().text.toStdString();
    EXPECT_EQ(r1->integradas, 3);
    // Having nothing left to do is a success, not an error: all three lines are counted as already
    // integrated, and the user is told so.
    EXPECT_EQ(segunda->integradas, 0);
    EXPECT_EQ(segunda->jaIntegradas, 3);
    EXPECT_EQ(textoIntegracao(*segunda), u("Integração efectuada.\r\n\r\nLinhas Já Integradas por Outro Utilizador: 3"));
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturasAbastecimentos")), u("3"));
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM MovProduto")), u("3"));
  }
}

// The whole list in a few statements leaves what line by line leaves: the same fills, exits, marks
// and audit lines, with a plate of two vehicles, a vehicle gone, a line marked first by another
// run, a line listed twice and two vehicles' offsets.
TEST_F(Integracao_, SetBasedIntegrationWritesWhatLineByLineWrites)
{
    // V3 has V1's plate but for case and a leading space, so the two match once plates are
    // compared trimmed and without case. V4 is the vehicle that will be gone by the time of the
    // run.
    empresa.exec({u("INSERT INTO TabViaturas (Codigo, Descricao, Matricula, TotalUnidadesAnterior) VALUES "
                    "('V3', 'Segunda', ' aa-00-bb', 7), ('V4', 'Vendida', 'EE-22-FF', 10)")});
    const qint64 f = importa({linha("AA-00-BB"), linha("cc-11-dd", "00001", "500"), linha("EE-22-FF"), linha("aa-00-bb ", "00001", "2400"),
                              linha("CC-11-DD", "00001", "900"), linha("AA-00-BB", "00001", "3100")});
    const QList<qint64> n = linhas(f);
    valores(n[0], "40", "1.4567", "0", "0");
    valores(n[1], "10", "2", "0", "0");
    valores(n[3], "12.5", "1.333", "0", "0");
    Conteudo c = carregaComo(f);
    ASSERT_EQ(c.abastecimentos.size(), 6);
    // The second line is now in the list twice. Its first appearance is integrated and the other
    // has to be found already integrated within the same run.
    c.abastecimentos << c.abastecimentos[1];
    // Both changes come after the load, so the list still offers the V4 line and the fifth line as
    // if nothing had happened to them.
    empresa.exec({u("UPDATE TabViaturas SET Matricula = 'XX-99-XX' WHERE Codigo = 'V4'"),
                  u("UPDATE MovFileLinhas SET Integrado = 'S' WHERE NumRegisto = %1").arg(n[4])});
    // Everything a run leaves behind, in a form that can be compared: its counts, fills, exits,
    // marks and audit lines.
    struct Estado {
        int integradas = 0, semViatura = 0, jaIntegradas = 0;
        QString abastecimentos, saidas, marcas;
        QStringList auditoria;
    };
    // Runs one implementation on the loaded list, collects what it left, then undoes it, so that
    // the next call starts from the same file and the same marks.
    auto corre = [&](Integradora integra) {
        DbConnection cn = ligacao();
        Result<Integracao> r = integra(cn, c.abastecimentos);
        EXPECT_TRUE(r) << (r ? "" : r.error().text.toStdString());
        Estado e;
        if (r) {
            e.integradas = r->integradas;
            e.semViatura = r->semViatura;
            e.jaIntegradas = r->jaIntegradas;
        }
        // Turning the whole row into JSON compares every column without naming it. The key
        // numregisto is taken out because deleting rows does not set its counter back; it still
        // gives the order, so the rows must also be written in the same sequence.
        e.abastecimentos = empresa.scalar(u("SELECT string_agg((to_jsonb(a) - 'numregisto')::text, ' / ' ORDER BY NumRegisto) "
                                            "FROM TabViaturasAbastecimentos a"));
        e.saidas = empresa.scalar(u("SELECT string_agg((to_jsonb(m) - 'numregisto' - 'datasys')::text, ' / ' ORDER BY NumRegisto) "
                                    "FROM MovProduto m"));
        e.marcas = marcas(f);
        // The date and time of the log are left out as well, because two runs that write the same
        // thing can do so at different moments.
        e.auditoria = config.column(u("SELECT (to_jsonb(l) - 'numregisto' - 'data' - 'hora')::text FROM LogGeral l ORDER BY NumRegisto"));
        // Back to the file as it was before the run.
        empresa.exec({u("DELETE FROM TabViaturasAbastecimentos"), u("DELETE FROM MovProduto"),
                      u("UPDATE MovFileLinhas SET Integrado = CASE WHEN NumRegisto = %1 THEN 'S' ELSE 'N' END WHERE Indice = %2").arg(n[4]).arg(f)});
        // The audit lines are reached through config, not empresa, and need their own clearing, or
        // the second run would be credited with those of the first.
        config.exec({u("DELETE FROM LogGeral")});
        return e;
    };
    const Estado linhaALinha = corre(&FicheirosFrota::integraAbastecimentos);
    const Estado emConjunto = corre(&FicheirosFrota::integraAbastecimentosEmConjunto);
    EXPECT_EQ(linhaALinha.integradas, 4);
    EXPECT_EQ(linhaALinha.semViatura, 1);
    EXPECT_EQ(linhaALinha.jaIntegradas, 2);
    // The fifth S was there before the run; the N is the line whose vehicle went.
    EXPECT_EQ(linhaALinha.marcas, u("SSNSSS"));
    ASSERT_EQ(linhaALinha.auditoria.size(), 4);
    // The second vehicle of a plate is never taken; V2 counts from 0.
    EXPECT_FALSE(linhaALinha.abastecimentos.contains(u("\"V3\""))) << linhaALinha.abastecimentos.toStdString();
    // The fourth line reads 2400, and 150000 + 2400 = 152400: V1's offset, not the 7 of V3.
    EXPECT_TRUE(linhaALinha.abastecimentos.contains(u("\"numkilometros\": 152400.0000"))) << linhaALinha.abastecimentos.toStdString();
    EXPECT_EQ(emConjunto.integradas, linhaALinha.integradas);
    EXPECT_EQ(emConjunto.semViatura, linhaALinha.semViatura);
    EXPECT_EQ(emConjunto.jaIntegradas, linhaALinha.jaIntegradas);
    EXPECT_EQ(emConjunto.abastecimentos, linhaALinha.abastecimentos);
    EXPECT_EQ(emConjunto.saidas, linhaALinha.saidas);
    EXPECT_EQ(emConjunto.marcas, linhaALinha.marcas);
    EXPECT_EQ(emConjunto.auditoria, linhaALinha.auditoria);
}

// ---- Repairs

TEST_F(Integracao_, EachRepairLineBecomesAnExternalRepairWithOneLine)
{
    // The readings 900 to 902 reach the repairs as they are, whereas a fill of the same vehicle
    // has the offset of 150000 added. They also show which row came from which line.
    const qint64 f = importa({linha("AA-00-BB", "00002", "900"), linha("AA-00-BB", "00003", "901"), linha("AA-00-BB", "00002", "902"),
                              linha("cc-11-dd")});
    // 2 x 10.125 = 20.25 is the amount expected in each repair and in its line.
    for (qint64 n : linhas(f)) valores(n, "2", "10.125", "0", "0");
    empresa.exec({u("UPDATE TabFornecedores SET PrecoFrota = '100'")});
    frmFicheirosFrotaMANUT w;
    // A fixed time makes the keys predictable: 14:07:09 gives the suffix 140709. It goes into the
    // key only, and the repair's own hours stay 00:00.
    w.defineHoraReparacoes(QTime(14, 7, 9));
    w.defineFicheiro(f);
    // The fields checked below are on this page, and a widget on a hidden page cannot take the
    // focus.
    w.tabPaginas->setCurrentIndex(2);
    ASSERT_EQ(w.lvwReparacoes->rowCount(), 3);
    // A blank intervention, then a blank technician: the focus goes there, nothing is asked.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Cleared explicitly, since the window opens with the codes kept from an earlier opening.
    w.txtIntervencao->clear();
    w.txtTecnico->clear();
    w.cmdIntegraReparacoes->click();
    EXPECT_TRUE(w.txtIntervencao->hasFocus());
    w.txtIntervencao->setText(u("00001"));
    w.cmdIntegraReparacoes->click();
    EXPECT_TRUE(w.txtTecnico->hasFocus());
    EXPECT_TRUE(messages.entries.isEmpty());
    w.txtTecnico->setText(u("00001"));
    TestShots::guarda(&w, u("frmFicheirosFrotaMANUT_reparacoes"));
    messages.answerChoice(1);
    w.cmdIntegraReparacoes->click();
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_EQ(messages.entries[1].text, u("Integração efectuada."));
    // Three lines of one vehicle, supplier and day in one second: three repairs, the second moved on.
    EXPECT_EQ(empresa.column(u("SELECT concat_ws('|', Viatura, Fornecedor, ComplementoChave, Chave, NumObra, rtrim(Descricao), Data, Hora, "
                               "DespesasMaterial, DespesasServicos, NumKilometros, DataFim, HoraFim, Interna) "
                               "FROM TabViaturasReparacoes ORDER BY NumRegisto")),
              (QStringList{u("V1|F0|140709|F02026-03-05140709||GASOLEO|2026-03-05|00:00|0.0000|20.2500|900.0000|2026-03-05|00:00|0"),
                           u("V1|F0|140710|F02026-03-05140710||GASOLEO|2026-03-05|00:00|20.2500|0.0000|901.0000|2026-03-05|00:00|0"),
                           u("V1|F0|140711|F02026-03-05140711||GASOLEO|2026-03-05|00:00|0.0000|20.2500|902.0000|2026-03-05|00:00|0")}));
    // Observacao agrees with the column that got the amount above: S for the services of LAV, P
    // for the material of OLEO. The bars with nothing between them are empty strings, not NULL.
    EXPECT_EQ(empresa.column(u("SELECT concat_ws('|', Viatura, Chave, Intervencao, Peca, Tecnico, Quantidade, Preco, Total, Observacao, "
                               "GuiaData, GuiaNumero, ProximaRevisao, DataProximaRevisao) FROM TabViaturasReparacoesLinhas ORDER BY NumRegisto")),
              (QStringList{u("V1|F02026-03-05140709|00001|LAV|00001|2.0000|10.1250|20.2500|S|||0.0000|"),
                           u("V1|F02026-03-05140710|00001|OLEO|00001|2.0000|10.1250|20.2500|P|||0.0000|"),
                           u("V1|F02026-03-05140711|00001|LAV|00001|2.0000|10.1250|20.2500|S|||0.0000|")}));
    // External repairs post no stock exit, and write no audit line.
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM MovProduto")), u("0"));
    EXPECT_EQ(auditoria(), QStringList());
    EXPECT_EQ(marcas(f), u("SSSN"));
    EXPECT_EQ(w.lvwReparacoes->rowCount(), 0);
    EXPECT_EQ(w.lvwAbastecimentos->rowCount(), 1);
}

TEST_F(Integracao_, TheInterventionAndTechnicianAreKeptForTheNextOpening)
{
    const qint64 f = importa({linha("AA-00-BB", "00002")});
    {
        frmFicheirosFrotaMANUT w;
        w.defineFicheiro(f);
        w.txtIntervencao->setText(u("00001"));
        w.txtTecnico->setText(u("00001"));
        // The window is closed without integrating anything, so keeping the codes does not depend
        // on a run. The block also destroys it before the second window is built.
        w.reject();
    }
    frmFicheirosFrotaMANUT w;
    EXPECT_EQ(w.txtIntervencao->text() + u'|' + w.txtTecnico->text(), u("00001|00001"));
    // Both codes are 00001, so the two descriptions are what shows that each code was looked up in
    // its own table.
    EXPECT_EQ(w.lblIntervencao->text() + u'|' + w.lblTecnico->text(), u("Lavagem exterior|Oficina externa"));
}

TEST_F(Integracao_, ALineWhoseMarkIsNullIsIntegratedAsNotIntegrated)
{
    const qint64 f = importa({linha("AA-00-BB"), linha("AA-00-BB", "00002"), linha("cc-11-dd")});
    // In SQL a comparison of NULL with 'N' or 'S' is neither true nor false, so a plain condition
    // on the mark would silently leave these lines out of the lists or of the update.
    empresa.exec({u("UPDATE MovFileLinhas SET Integrado = NULL WHERE Indice = %1").arg(f)});
    frmFicheirosFrotaMANUT w;
    w.defineFicheiro(f);
    w.txtIntervencao->setText(u("00001"));
    w.txtTecnico->setText(u("00001"));
    ASSERT_EQ(w.lvwAbastecimentos->rowCount(), 2);
    ASSERT_EQ(w.lvwReparacoes->rowCount(), 1);
    // The fuel run reloads the window, and the repair must still be offered afterwards although
    // its mark is NULL.
    for (QToolButton *b : {w.cmdIntegraAbastecimentos, w.cmdIntegraReparacoes}) {
        messages.answerChoice(1);
        b->click();
    }
    EXPECT_EQ(messages.texts(), (QStringList{u("Confirma a Integração?"), u("Integração efectuada."), u("Confirma a Integração?"),
                                             u("Integração efectuada.")}));
    EXPECT_EQ(marcas(f), u("SSS"));
    EXPECT_EQ(empresa.scalar(u("SELECT string_agg(Viatura, ',' ORDER BY Viatura) FROM TabViaturasAbastecimentos")), u("V1,V2"));
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM MovProduto")), u("2"));
    EXPECT_EQ(empresa.scalar(u("SELECT string_agg(Viatura, ',') FROM TabViaturasReparacoes")), u("V1"));
    EXPECT_EQ(w.lvwAbastecimentos->rowCount() + w.lvwReparacoes->rowCount(), 0);
}

TEST_F(Integracao_, TheRepairKeyMovesOnPastRepairsStoredBeforeTheRun)
{
    const qint64 f = importa({linha("AA-00-BB", "00002")});
    const qint64 n = linhas(f).value(0);
    // Loaded once and used for all the cases; only the mark in the database is reset between them.
    const Conteudo c = carregaComo(f);
    ASSERT_EQ(c.reparacoes.size(), 1);
    // Repairs typed by hand or left by an earlier run: vehicle, supplier, key.
    struct Guardada {
        const char *viatura, *fornecedor, *chave;
    };
    struct Caso {
        const char *nome;
        QList<Guardada> guardadas;
        QTime hora;
        const char *complemento;
    };
    // The key is supplier, day and hhmmss, and a stored key is taken whichever vehicle has it:
    // V2's 140709 and 140710 push V1 to 140711. Another supplier or day makes a different key and
    // moves nothing. After 23:59:59 the time wraps to 000000 and the day in the key stays the
    // same.
    const Caso casos[] = {
        {"none stored", {}, QTime(14, 7, 9), "140709"},
        {"the vehicle's own", {{"V1", "F0", "F02026-03-05140709"}}, QTime(14, 7, 9), "140710"},
        {"another vehicle's, two in a row", {{"V2", "F0", "F02026-03-05140709"}, {"V2", "F0", "F02026-03-05140710"}}, QTime(14, 7, 9),
         "140711"},
        {"another supplier and another day", {{"V1", "F1", "F12026-03-05140709"}, {"V1", "F0", "F02026-03-06140709"}}, QTime(14, 7, 9),
         "140709"},
        {"the last second of the day", {{"V1", "F0", "F02026-03-05235959"}}, QTime(23, 59, 59), "000000"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        empresa.exec({u("DELETE FROM TabViaturasReparacoes"), u("DELETE FROM TabViaturasReparacoesLinhas"),
                      u("UPDATE MovFileLinhas SET Integrado = 'N' WHERE NumRegisto = %1").arg(n)});
        // The stored repairs have Interna 1 and a line for OLEO, while the run writes Interna 0
        // and LAV. The queries below rely on this to tell one from the other.
        for (const Guardada &g : k.guardadas)
            empresa.exec({u("INSERT INTO TabViaturasReparacoes (Viatura, Fornecedor, Chave, ComplementoChave, Data, Interna) "
                            "VALUES ('%1', '%2', '%3', right('%3', 6), '2026-03-05', 1)")
                              .arg(QLatin1String(g.viatura), QLatin1String(g.fornecedor), QLatin1String(g.chave)),
                          u("INSERT INTO TabViaturasReparacoesLinhas (Viatura, Chave, Peca, Total) VALUES ('%1', '%2', 'OLEO', 5)")
                              .arg(QLatin1String(g.viatura), QLatin1String(g.chave))});
        DbConnection cn = ligacao();
        const Result<Integracao> r = integraReparacoes(cn, c.reparacoes, Reparacoes{u("00001"), u("00001"), k.hora});
        ASSERT_TRUE(r) << r.error().text.toStdString();
        EXPECT_EQ(r->integradas, 1);
        const QString chave = u("F02026-03-05") + QString::fromLatin1(k.complemento);
        // The run's repair under its own key, its one line with it, and nothing added to what was stored.
        EXPECT_EQ(empresa.column(u("SELECT concat_ws('|', Viatura, Chave, ComplementoChave) FROM TabViaturasReparacoes "
                                   "WHERE Interna = 0")),
                  QStringList{u("V1|") + chave + u("|") + QString::fromLatin1(k.complemento)});
        EXPECT_EQ(empresa.column(u("SELECT concat_ws('|', Viatura, Chave, Peca) FROM TabViaturasReparacoesLinhas WHERE Peca = 'LAV'")),
                  QStringList{u("V1|") + chave + u("|LAV")});
        // A line attached to a stored repair by mistake, or a stored line lost, would show in this
        // count.
        EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturasReparacoesLinhas WHERE Peca = 'OLEO'")),
                  QString::number(k.guardadas.size()));
        EXPECT_EQ(marcas(f), u("S"));
    }
}

} // namespace FicheiroIntegracaoTest

