// The movement sections when something stands in the way: an accident's save failing half way,
// two deletes of accidents that share their documents, editors opened on a blocked company, a
// rental's process-number count failing, a rental deleted by another user before it is saved,
// and the rentals panel deleting a row already gone.
#include "movements/data/DadosAcidentes.h"
#include "movements/JanelasDatadas.h"
#include "movements/frmTabViaturas_Aluguer.h"
#include "movements/frmTabViaturas_AluguerINS.h"
#include "movements/frmTabViaturas_ContratosINS.h"
#include "movements/frmTabViaturas_InspeccoesINS.h"
#include "movements/frmTabViaturas_ImobilizacoesINS.h"
#include "movements/frmTabViaturas_LicencasINS.h"
#include "movements/frmTabViaturas_SegurosINS.h"
#include "movements/frmTabViaturas_TrabalhoINS.h"

#include "common/controls/Edatas.h"
#include "db/AuditLog.h"
#include "db/CSql.h"
#include "support/TestDb.h"
#include "ui/ListView.h"
#include "vehicle/Seccoes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <atomic>
#include <thread>


namespace FicheiroGuardsTest {

namespace {

const char *const PainelAcidentes = "Ficha da Viatura - Acidentes / Ocorrências";
const char *const PainelAlugueres = "Ficha da Viatura - Aluguer / Empréstimos";

class Guardas : public JanelasDatadas {
public:
    // Opens an editor of type E in mode "A" on a row.
    using Abre = std::function<std::unique_ptr<EditorMovimento>(Guardas &, qint64)>;
    template <class E>
    static Abre altera(const char *painel)
    {
        return [painel](Guardas &t, qint64 n) -> std::unique_ptr<EditorMovimento> { return t.editor<E>("A", n, painel); };
    }

protected:
    void TearDown() override
    {
        delete PainelSeccao::aberto(frmTabViaturas_Aluguer::Nome);
        if (HasFailure()) ADD_FAILURE() << "shown: " << messages.texts().join(u" / ").toStdString();
        JanelasDatadas::TearDown();
    }
    qint64 acidente(const char *zona = "Porto")
    {
        return linha("TabViaturasAcidentes", u("Condutor, Data, Hora, Zona, Tipo"),
                     u("'COND1', '2024-03-02', '10:30', '%1', 'Acidente'").arg(u(zona)));
    }
    void documento(const char *nome)
    {
        empresa.exec({u("INSERT INTO HistoricoDocumentos (Tabela, Chave, NomeFicheiro, Ficheiro) "
                        "VALUES ('ACIDENTES', 'V1COND12024-03-02', '%1', 'x'::bytea)").arg(u(nome))});
    }
    QStringList documentos() { return empresa.column(u("SELECT NomeFicheiro FROM HistoricoDocumentos ORDER BY NumRegisto")); }
    QString aluguer(const char *numero, const char *saida, const char *entrada, const char *kmSaida, const char *kmEntrada,
                    const char *identifica = "")
    {
        return QString::number(linha("TabViaturasAluguer",
                                     u("DataSaida, HoraSaida, Entidade, DataEntrada, HoraEntrada, KmSaida, KmEntrada, NumProcesso, Identifica"),
                                     u("'%1', '09:00', 'Câmara', '%2', '18:00', %3, %4, '%5', '%6'")
                                         .arg(u(saida), u(entrada), u(kmSaida), u(kmEntrada), u(numero), u(identifica))));
    }
    QStringList alugueres()
    {
        return linhas("TabViaturasAluguer", "NumProcesso, trim_scale(KmSaida)::text, trim_scale(KmEntrada)::text, Identifica");
    }
};

// The documents' insert fails inside the save: the transaction takes the row, the photo and the
// files back with it, for a new accident as for an altered one, and no audit line is written.
TEST_F(Guardas, AnAccidentsSaveThatFailsInsideLeavesNothing)
{
    const qint64 guardado = acidente("Antiga");
    empresa.exec({u("UPDATE TabViaturasAcidentes SET Foto = 'antiga'::bytea WHERE NumRegisto = %1").arg(guardado),
                  u("CREATE FUNCTION recusa_documento() RETURNS trigger LANGUAGE plpgsql AS "
                    "$$ BEGIN RAISE EXCEPTION 'documento recusado'; END $$"),
                  u("CREATE TRIGGER recusa BEFORE INSERT ON HistoricoDocumentos FOR EACH ROW EXECUTE FUNCTION recusa_documento()")});
    const QString antes = linhas("TabViaturasAcidentes", "NumRegisto, Zona, encode(Foto, 'escape')").join(u(" / "));
    for (qint64 n : {qint64(0), guardado}) {
        SCOPED_TRACE(n);
        DadosAcidentes::Gravacao g;
        g.numRegisto = n;
        g.linha.define(u("Viatura"), u("V1"));
        g.linha.define(u("Condutor"), u("COND1"));
        g.linha.define(u("Data"), u("2024-03-02"));
        g.linha.define(u("Zona"), u("Nova"));
        g.linha.define(u("Tipo"), u("Acidente"));
        g.foto = QByteArray("nova");
        g.documentos = {{0, u("croqui.txt"), u("2024-03-02"), u("/tmp/croqui.txt"), u("N")}};
        g.conteudos = {QByteArray("c")};
        g.auditoria = [](Transacao &t) {
            SPMod::GravaLogDepoisDoCommit(t, u("MV"), u("N"), u("V1"), u(PainelAcidentes), QString(), Money());
        };
        const Result<DadosMovimentos::Resultado> r = DadosAcidentes::grava(emp, g);
        ASSERT_FALSE(r);
        EXPECT_TRUE(r.error().text.contains(u("documento recusado"))) << r.error().text.toStdString();
        EXPECT_EQ(linhas("TabViaturasAcidentes", "NumRegisto, Zona, encode(Foto, 'escape')").join(u(" / ")), antes);
        EXPECT_TRUE(documentos().isEmpty());
    }
    EXPECT_EQ(linhasDeAuditoria(), 0);
}

// Two users delete the two accidents of one vehicle, driver and date at once: the deletes take
// turns, so the later sees the earlier's and takes the shared documents with it. Each delete is
// held (a trigger waiting for the test's lock) after its row is gone and before it looks for
// the other accident.
TEST_F(Guardas, TwoDeletesOfAccidentsSharingTheirKeyTakeTurns)
{
    const qint64 a = acidente(), b = acidente();
    acidente("outro dia");
    empresa.exec({u("UPDATE TabViaturasAcidentes SET Data = '2024-03-09' WHERE Zona = 'outro dia'")});
    documento("participacao.pdf");
    documento("croqui.png");
    empresa.exec({u("CREATE FUNCTION espera_teste() RETURNS trigger LANGUAGE plpgsql AS "
                    "$$ BEGIN PERFORM pg_advisory_xact_lock_shared(424242); RETURN OLD; END $$"),
                  u("CREATE TRIGGER espera AFTER DELETE ON TabViaturasAcidentes FOR EACH ROW EXECUTE FUNCTION espera_teste()")});
    DbConnection guarda = TestDb::open(empresa.nome());
    TestDb::exec(guarda, {u("BEGIN"), u("SELECT pg_advisory_xact_lock(424242)")});
    const QString base = empresa.nome();
    Result<DadosMovimentos::Resultado> resultados[2] = {Error(0, QString()), Error(0, QString())};
    auto elimina = [&](int i, qint64 n) {
        DbConnection cn = TestDb::open(base);
        resultados[i] = DadosAcidentes::elimina(cn, n, {});
    };
    std::thread ta(elimina, 0, a), tb(elimina, 1, b);
    EXPECT_TRUE(TestWait::until([&] { return TestDb::esperamPor(guarda) == 2; }));
    TestDb::exec(guarda, {u("COMMIT")});
    ta.join();
    tb.join();
    for (const auto &r : resultados) {
        ASSERT_TRUE(r) << r.error().text.toStdString();
        EXPECT_EQ(r->desfecho, DadosMovimentos::Desfecho::Feito);
    }
    EXPECT_EQ(linhas("TabViaturasAcidentes", "Data"), QStringList{u("2024-03-09")});
    EXPECT_TRUE(documentos().isEmpty()) << documentos().join(u' ').toStdString();
}

// An editor opened on a row without Identifica gives it one at once, except on a blocked
// company, where the opening writes nothing and the editor still works from the GUID it made:
// every section that keeps one (an accident has none).
TEST_F(Guardas, NoIdentificaIsWrittenAtOpeningInABlockedCompany)
{
    const struct {
        const char *nome, *tabela, *colunas, *valores;
        Abre abre;
    } casos[] = {
        {"imobilização", "TabViaturasImobilizacoes", "Data, Descricao", "'2024-01-01', 'a'",
         altera<frmTabViaturas_ImobilizacoesINS>("Ficha da Viatura - Imobilizações")},
        {"licença", "TabViaturasLicencas", "LicencaNumero, DataValidade", "'L1', '2024-01-01'",
         altera<frmTabViaturas_LicencasINS>("Ficha da Viatura - Licenças")},
        {"aluguer", "TabViaturasAluguer", "DataSaida, NumProcesso", "'2024-01-01', '0000000001'",
         altera<frmTabViaturas_AluguerINS>(PainelAlugueres)},
        {"inspecção", "TabViaturasInspeccoes", "Data, Fornecedor", "'2024-03-01', 'FORNECED01'",
         altera<frmTabViaturas_InspeccoesINS>("Ficha da Viatura - Inspecções")},
        {"seguro", "TabViaturasSeguros", "Seguradora, DataSeguro, DataValidade, NumApolice",
         "'00001', '2024-01-01', '2025-01-01', 'A1'", altera<frmTabViaturas_SegurosINS>("Ficha da Viatura - Seguros")},
        {"contrato", "TabViaturasContratos", "Fornecedor, DataEmissao, DataValidade", "'FORNECED01', '2024-01-01', '2024-12-31'",
         altera<frmTabViaturas_ContratosINS>("Ficha da Viatura - Contratos")},
        {"trabalho", "TabViaturasTrabalho", "Data, DataFinal, KmSaida, KmEntrada, NumKilometros, Estado",
         "'2024-03-01', '2024-03-01', 100, 200, 100, 'F'",
         altera<frmTabViaturas_TrabalhoINS>("Ficha da Viatura - Trabalhos Realizados")},
    };
    QList<qint64> numeros;
    for (const auto &c : casos) numeros << linha(c.tabela, u(c.colunas) + u(", Identifica"), u(c.valores) + u(", ' '"));
    ASSERT_TRUE(Sql.SetReadOnly(emp, true).ok());
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const qint64 n = numeros.takeFirst();
        messages.clear();
        auto e = c.abre(*this, n);
        EXPECT_EQ(executa(*e, {[&] { e->findChild<QPushButton *>(u("cmdCancelar"))->click(); }}), JanelaEditor::Resultado::Cancelado);
        EXPECT_EQ(e->identifica().size(), 38) << "a GUID for the save to write";
        EXPECT_EQ(empresa.scalar(u("SELECT Identifica FROM %1 WHERE NumRegisto = %2").arg(u(c.tabela)).arg(n)), u(" "));
        EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" / ").toStdString();
    }
    EXPECT_EQ(linhasDeAuditoria(), 0);
}

// A new rental's process-number count that fails is an error: told, the editor kept, nothing
// saved. Once the editor is open, reading the stored row of that number fails (a policy of the
// rentals' table).
TEST_F(Guardas, AFailedProcessNumberCountIsAnErrorNotNoDuplicate)
{
    aluguer("0000000001", "2024-01-01", "2024-01-05", "0", "0");
    const auto recusa = [&] {
        empresa.exec({u("CREATE FUNCTION recusa_leitura(n text) RETURNS boolean LANGUAGE plpgsql AS "
                        "$$ BEGIN IF n = '0000000001' THEN RAISE EXCEPTION 'contagem recusada'; END IF; RETURN true; END $$"),
                      u("ALTER TABLE TabViaturasAluguer ENABLE ROW LEVEL SECURITY"),
                      u("CREATE POLICY leitura ON TabViaturasAluguer USING (recusa_leitura(NumProcesso::text)) WITH CHECK (true)")});
    };
    auto e = editor<frmTabViaturas_AluguerINS>("N", 0, PainelAlugueres);
    const JanelaEditor::Resultado r = executa(*e, {[&] {
        EXPECT_EQ(e->txtNumProcesso->text(), u("0000000002"));
        e->edatDataSaida->setConteudoAMD(u("2024-03-12"));
        e->txtHoraSaida->setText(u("09:00"));
        e->cmbEntidade->setEditText(u("Câmara Municipal"));
        e->edatDataEntrada->setConteudoAMD(u("2024-03-20"));
        e->txtHoraEntrada->setText(u("18:00"));
        e->txtNumProcesso->setText(u("0000000001")); // a row the count reads
        recusa();
        e->cmdGravar->click();
        EXPECT_FALSE(messages.entries.isEmpty());
        EXPECT_TRUE(e->isVisible()) << "the check itself failed: the editor keeps the input";
        if (e->isVisible()) e->cmdCancelar->click();
    }});
    EXPECT_EQ(r, JanelaEditor::Resultado::Cancelado);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_TRUE(messages.entries[0].text.contains(u("contagem recusada"))) << messages.entries[0].text.toStdString();
    EXPECT_EQ(contagem("TabViaturasAluguer"), 1);
    EXPECT_EQ(linhasDeAuditoria(), 0);
}

// Deleted by another user while the alteration is typed: told at the save, nothing written,
// neither the rental again nor the previous rental's return reading.
TEST_F(Guardas, ARentalDeletedBeforeItsAlterationIsSavedIsToldAndNothingWritten)
{
    aluguer("0000000006", "2024-03-01", "2024-03-05", "500", "0");
    const qint64 n = aluguer("0000000007", "2024-03-12", "2024-03-20", "1000", "0", "{R7}").toLongLong();
    const QStringList antes{u("0000000006|500|0|"), u("0000000007|1000|0|{R7}")};
    ASSERT_EQ(alugueres(), antes);
    auto e = editor<frmTabViaturas_AluguerINS>("A", n, PainelAlugueres);
    const JanelaEditor::Resultado r = executa(*e, {[&] {
        empresa.exec({u("DELETE FROM TabViaturasAluguer WHERE NumRegisto = %1").arg(n)});
        e->cmbEntidade->setEditText(u("Bombeiros"));
        e->cmdGravar->click();
    }});
    EXPECT_EQ(r, JanelaEditor::Resultado::Cancelado);
    EXPECT_EQ(messages.texts(), QStringList{JanelaEditor::TextoEliminadoAoGravar});
    EXPECT_EQ(alugueres(), QStringList{antes[0]});
    EXPECT_EQ(linhasDeAuditoria(), 0);
}

// The panel's delete of a row another user deleted: told, the row leaves the list, no audit line.
TEST_F(Guardas, TheRentalsPanelsDeleteOfARowAlreadyGone)
{
    aluguer("0000000001", "2024-01-01", "2024-01-05", "0", "0");
    aluguer("0000000002", "2024-02-01", "2024-02-05", "0", "0");
    QWidget registo;
    registo.show();
    ASSERT_TRUE(Seccoes::abre(frmTabViaturas_Aluguer::Nome, &registo, u("A"), u("V1")));
    auto *p = dynamic_cast<frmTabViaturas_Aluguer *>(PainelSeccao::aberto(frmTabViaturas_Aluguer::Nome));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->lvwTabela->rowCount(), 2);
    empresa.exec({u("DELETE FROM TabViaturasAluguer WHERE NumProcesso = '0000000002'")});
    p->lvwTabela->setSelectedRow(1);
    messages.answerChoice(1); // "&Sim"
    p->cmdEliminar->click();
    EXPECT_EQ(messages.texts().last(), u("Esse Registo foi Eliminado por Outro Utilizador !"));
    EXPECT_EQ(p->lvwTabela->rowCount(), 1);
    EXPECT_EQ(p->lvwTabela->rows()->text(0, 7), u("0000000001"));
    EXPECT_EQ(contagem("TabViaturasAluguer"), 1);
    EXPECT_EQ(linhasDeAuditoria(), 0);
    // The one left still goes, with its line.
    messages.answerChoice(1);
    p->lvwTabela->setSelectedRow(0);
    p->cmdEliminar->click();
    EXPECT_EQ(contagem("TabViaturasAluguer"), 0);
    EXPECT_EQ(auditoria(1), QStringList{u("MV|E|%1|V1 - Carrinha (11-AA-22)").arg(u(PainelAlugueres))});
}

} // namespace

} // namespace FicheiroGuardsTest

