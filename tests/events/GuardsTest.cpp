// What the events windows do when something stands in the way: a blocked company under the
// editor's "&Gravar", an alert refill that fails, a printout that cannot start or is cancelled
// while it draws, a forecast pass that fails; and the alert list's date column, the history's
// search with a quote and the search's wildcards.
#include "Fixture.h"
#include "common/dialogs/Modal.h"
#include "support/Shots.h"
#include "support/Wait.h"

#include "common/Janelas.h"
#include "common/controls/Edatas.h"
#include "common/controls/SelOpta.h"
#include "common/lookups/WPesqTabelas.h"
#include "core/Windows.h"
#include "db/CSql.h"
#include "events/data/Definicoes.h"
#include "print/PrintTestUtil.h"
#include "print/Saida.h"
#include "ui/ListView.h"

#include <QCheckBox>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>


namespace FicheiroGuardsTest {

namespace {

class Guardas : public TesteEventos::NaArea {
protected:
    PrintTest::Guarda saida;
    void SetUp() override
    {
        NaArea::SetUp();
        Impressao::instalaSaida(&saida);
    }
    void TearDown() override
    {
        NaArea::TearDown();
        Impressao::instalaSaida(nullptr);
        Impressao::instalaProgresso(nullptr);
    }
    static QStringList coluna(ListView *l, int c)
    {
        QStringList out;
        for (int i = 0; i < l->rowCount(); ++i) out << l->rows()->text(i, c);
        return out;
    }
    QString mostrado() const { return messages.texts().join(u'|'); }
    QStringList eventos()
    {
        return empresa.column(u("SELECT concat_ws('|', Codigo, Assunto, Executado) FROM TabEventos ORDER BY NumRegisto"));
    }
    frmTabEventos_AVISOS *avisos()
    {
        EXPECT_TRUE(frmTabEventos_AVISOS::Abrir_Eventos(u("2024-05-06"), u("23:00")).ok()) << mostrado().toStdString();
        return frmTabEventos_AVISOS::instancia();
    }
    frmTabEventos_PREVISAO *previsoes(const QDate &de, const QDate &ate)
    {
        EXPECT_TRUE(Windows::abre(frmTabEventos_PREVISAO::Nome));
        auto *w = qobject_cast<frmTabEventos_PREVISAO *>(Janelas::aberta(frmTabEventos_PREVISAO::Nome));
        if (!w) return nullptr;
        QApplication::processEvents(); // the opening's own search
        w->edatDataInicial->setData(de);
        w->edatDataFinal->setData(ate);
        return w;
    }
    // A cyclic intervention done on 2010-12-10 at 15000 units, none a day: due that same day.
    void previsaoDe10DeDezembro()
    {
        empresa.exec({u("INSERT INTO TabIntervencoes (Codigo, Descricao, Ciclica) VALUES ('00001', 'Óleo', 'S')"),
                      u("INSERT INTO TabViaturasReparacoes (Viatura, Chave, Data, NumKilometros) VALUES "
                        "('0000000001', 'A', '2010-12-10', 15000)"),
                      u("INSERT INTO TabViaturasReparacoesLinhas (Viatura, Chave, Intervencao) VALUES ('0000000001', 'A', '00001')")});
    }
    QStringList trabalho()
    {
        return empresa.column(u("SELECT concat_ws('|', Data, Assunto, Tipo) FROM TransaPrevisoes ORDER BY Data, Tipo"));
    }
};

// The key check of "&Gravar" carries the company flag: a blocked company refuses the save with
// the gate's message before anything is written, for a new event as for an altered one.
TEST_F(Guardas, TheEditorsSaveIsRefusedInABlockedCompany)
{
    const qint64 guardado = evento(u("0000000001"), u("0000000001"), u("Revisão"));
    ASSERT_TRUE(Sql.SetReadOnly(empresa.cn(), true).ok());
    struct Caso {
        const char *modo;
        qint64 numero;
    };
    for (const Caso &c : {Caso{"N", 0}, Caso{"A", guardado}}) {
        SCOPED_TRACE(c.modo);
        messages.clear();
        bool abriu = false;
        QTimer::singleShot(0, [&] {
            frmTabEventosIns *e = frmTabEventosIns::aberto();
            ASSERT_NE(e, nullptr);
            abriu = true;
            e->txtViatura->setText(u("0000000002"));
            e->edatDataAviso->setConteudoAMD(u("2024-06-01"));
            e->edatDataExecuta->setConteudoAMD(u("2024-06-02"));
            e->txtAssunto->setText(u("Mudado"));
            e->cmdGravar->click();
            EXPECT_EQ(frmTabEventosIns::aberto(), e) << "the editor stays with its input";
            EXPECT_EQ(e->txtAssunto->text(), u("Mudado"));
            e->cmdCancelar->click();
        });
        (void)frmTabEventosIns::ShowIns(&chamador, nullptr, {.modo = u(c.modo), .numRegisto = c.numero});
        EXPECT_TRUE(abriu);
        EXPECT_EQ(mostrado(), JanelaBase::TextoEmpresaBloqueada);
        EXPECT_EQ(eventos(), QStringList{u("0000000001|Revisão|N")});
    }
    EXPECT_TRUE(auditoria().isEmpty());
}

// The window's own refills ("&Actualizar", one that waited): a failure is told once, the list
// kept, until a refill succeeds; the next failure is told again.
TEST_F(Guardas, AFailingRefillIsToldOnceUntilOneSucceeds)
{
    evento(u("0000000001"), u("0000000001"), u("Revisão"));
    frmTabEventos_AVISOS *w = avisos();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->lvwEventos->rowCount(), 1);
    const auto falha = [&](bool f) {
        empresa.exec({f ? u("ALTER TABLE TabEventos RENAME TO TabEventosFora") : u("ALTER TABLE TabEventosFora RENAME TO TabEventos")});
    };
    struct Passo {
        bool falha;
        int mensagens; // after the refill
        int linhas;
    };
    const Passo passos[] = {{true, 1, 1}, {true, 1, 1}, {true, 1, 1}, {false, 1, 2}, {true, 2, 2}, {true, 2, 2}};
    bool falhando = false;
    for (const Passo &p : passos) {
        if (p.falha != falhando) falha(falhando = p.falha);
        if (!p.falha) evento(u("0000000002"), u("0000000002"), u("Seguro"));
        w->cmdRefresh->click();
        EXPECT_EQ(int(messages.entries.size()), p.mensagens) << mostrado().toStdString();
        EXPECT_EQ(w->lvwEventos->rowCount(), p.linhas);
    }
    EXPECT_TRUE(messages.entries.last().text.contains(u("tabeventos"), Qt::CaseInsensitive)) << mostrado().toStdString();
    // The refill after the editor is one of the window's own: its success counts.
    QTimer::singleShot(0, [&] {
        frmTabEventosIns *e = frmTabEventosIns::aberto();
        if (e) e->cmdCancelar->click();
    });
    falha(false);
    evento(u("0000000003"), u("0000000002"), u("Inspecção"));
    w->cmdAlterarEvento->click();
    ASSERT_TRUE(TestWait::until([&] { return w->lvwEventos->rowCount() == 3; }));
    EXPECT_EQ(int(messages.entries.size()), 2);
    falha(true);
    w->cmdRefresh->click();
    EXPECT_EQ(int(messages.entries.size()), 3) << "the editor's own refill succeeded in between";
    // So does a refill of the alert check's.
    falha(false);
    ASSERT_TRUE(frmTabEventos_AVISOS::Abrir_Eventos(u("2024-05-06"), u("23:30")).ok());
    falha(true);
    w->cmdRefresh->click();
    EXPECT_EQ(int(messages.entries.size()), 4) << "the check's refill succeeded in between";
    falha(false);
}

// "Data" sorts by the stored date, not by the day-month-year text it shows.
TEST_F(Guardas, TheAlertListsDateColumnSortsByTheStoredDate)
{
    evento(u("0000000001"), u("0000000001"), u("Dezembro"), {}, u("2023-11-01"), u("2023-12-01"));
    evento(u("0000000002"), u("0000000001"), u("Janeiro"), {}, u("2023-11-01"), u("2024-01-15"));
    evento(u("0000000003"), u("0000000002"), u("Maio"), {}, u("2023-11-01"), u("2024-05-10"));
    frmTabEventos_AVISOS *w = avisos();
    ASSERT_NE(w, nullptr);
    const QStringList subindo{u("Dezembro"), u("Janeiro"), u("Maio")}, descendo{u("Maio"), u("Janeiro"), u("Dezembro")};
    ASSERT_EQ(coluna(w->lvwEventos, 6), subindo);
    QList<QStringList> vistos;
    for (int i = 0; i < 2; ++i) {
        emit w->lvwEventos->header()->sectionClicked(3);
        const QStringList agora = coluna(w->lvwEventos, 6);
        EXPECT_TRUE(agora == subindo || agora == descendo) << agora.join(u' ').toStdString();
        vistos << agora;
        if (agora == descendo) TestShots::guarda(&principal, u("evento_avisos_por_data"));
    }
    EXPECT_NE(vistos[0], vistos[1]) << "a second click turns the order";
}

// The history's search by subject: a quote is searched as typed (a bound value); in "Que
// Contenha" "%" and "_" are the search's wildcards, "Igual a" compares the whole text.
TEST_F(Guardas, TheHistorysSearchTakesAQuoteAsTypedAndItsWildcards)
{
    empresa.exec({u("INSERT INTO TabEventos (Codigo, Viatura, Assunto, Executado) VALUES ('0000000001', '0000000001', 'O''Neil', 'N')")});
    evento(u("0000000002"), u("0000000001"), u("100% pago"));
    evento(u("0000000003"), u("0000000002"), u("1000 km"));
    evento(u("0000000004"), u("0000000002"), u("a_b"));
    evento(u("0000000005"), u("0000000002"), u("axb"));
    Eventos::gravaDefinicao(frmTabEventos::Nome, u("ApenasNaoExecutado"), u("0"));
    ASSERT_TRUE(Windows::abre(frmTabEventos::Nome));
    auto *h = qobject_cast<frmTabEventos *>(Janelas::aberta(frmTabEventos::Nome));
    ASSERT_NE(h, nullptr);
    const QStringList todos{u("0000000001"), u("0000000002"), u("0000000003"), u("0000000004"), u("0000000005")};
    struct Caso {
        QString texto;
        bool contem;
        QStringList codigos;
    };
    for (const Caso &c : {Caso{u("O'N"), true, {u("0000000001")}}, Caso{u("o'neil"), false, {u("0000000001")}},
                          Caso{u("'; DROP TABLE TabEventos; --"), true, {}}, Caso{u("100%"), true, {u("0000000002"), u("0000000003")}},
                          Caso{u("%"), true, todos}, Caso{u("A_B"), true, {u("0000000004"), u("0000000005")}},
                          Caso{u("A_B"), false, {u("0000000004")}}, Caso{u("100%"), false, {}}}) {
        SCOPED_TRACE(c.texto.toStdString());
        bool pesquisou = false;
        Modal::quandoAbrir(
            [&c](QDialog *dlg) {
                auto *p = static_cast<WPesqTabelas *>(dlg);
                p->eselField->setChave(u("1")); // "Assunto"
                (c.contem ? p->optContem : p->optIgual)->setChecked(true);
                p->txtPesq->setText(c.texto);
                p->cmdProcurar->click();
            },
            &pesquisou);
        h->cmdPesquisar->click();
        EXPECT_TRUE(pesquisou);
        QStringList achados = coluna(h->lvwTabela, 0);
        achados.sort();
        EXPECT_EQ(achados, c.codigos);
    }
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabEventos")), u("5"));
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

// A printout whose document cannot start (paper, no printer) shows the printer's error and
// writes no "P" line, for each of the three printouts.
TEST_F(Guardas, APrintoutThatCannotStartWritesNoAuditLine)
{
    empresa.exec({u("INSERT INTO TabViaturasAluguer (Identifica, Viatura, DataSaida, Entidade) "
                    "VALUES ('ALG1', '0000000001', '2024-04-02', 'Aluga Tudo')")});
    evento(u("0000000001"), u("0000000001"), u("Fim de aluguer"), u("ALG1"));
    previsaoDe10DeDezembro();
    frmTabEventos_AVISOS *w = avisos();
    ASSERT_NE(w, nullptr);
    frmTabEventos_PREVISAO *p = previsoes(QDate(2010, 12, 1), QDate(2010, 12, 31));
    ASSERT_NE(p, nullptr);
    p->cmdPesquisar->click();
    ASSERT_EQ(p->lvwPrevisoes->rowCount(), 1) << mostrado().toStdString();
    const struct {
        const char *nome;
        QPushButton *botao;
    } casos[] = {{"lista de avisos", w->cmdImprimir}, {"aviso", w->cmdImprimirEvento}, {"previsões", p->cmdImprimir}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        messages.clear();
        messages.answerChoice(2); // "&Impressora"
        c.botao->click();
        ASSERT_FALSE(messages.entries.isEmpty());
        EXPECT_EQ(messages.texts().last(), u("Erro de Impressora!")) << mostrado().toStdString();
        EXPECT_EQ(saida.vezes, 0);
    }
    EXPECT_TRUE(auditoria().filter(u("G|P|")).isEmpty()) << auditoria().join(u'\n').toStdString();
    // The screen still starts: one document, one line.
    messages.answerChoice(1);
    w->cmdImprimir->click();
    EXPECT_EQ(saida.vezes, 1);
    EXPECT_EQ(auditoria().filter(u("G|P|")).size(), 1);
}

// "Cancelar" in the progress window stops the drawing: the pages drawn so far are shown without
// the closing footer, and the printout is recorded as one.
TEST_F(Guardas, ACancelledDrawingShowsThePagesDrawnAndIsRecorded)
{
    struct Cancela : Impressao::Progresso {
        int chamadas = 0, cancelaNa = 0;
        bool continua(const QString &, const QString &) override { return ++chamadas != cancelaNa; }
        void fecha() override {}
    } progresso;
    Impressao::instalaProgresso(&progresso);
    for (int i = 1; i <= 80; ++i)
        evento(u("%1").arg(i, 10, 10, QChar(u'0')), u("0000000001"), u("Evento %1").arg(i), {}, u("2024-05-06"), u("2024-05-10"));
    frmTabEventos_AVISOS *w = avisos();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->lvwEventos->rowCount(), 80);
    const auto linhas = [&] {
        int n = 0;
        for (const Impressao::Pagina &pg : saida.doc->paginas)
            for (const PrintTest::TextoMm &t : PrintTest::textos(pg)) n += t.texto.startsWith(u("Evento ")) ? 1 : 0;
        return n;
    };
    // The whole list first: what a page foot holds, on every page.
    messages.answerChoice(1);
    w->cmdImprimir->click();
    ASSERT_EQ(saida.vezes, 1);
    ASSERT_GE(saida.doc->paginas.size(), 2u);
    EXPECT_EQ(linhas(), 80);
    const std::size_t porPagina = PrintTest::textos(saida.doc->paginas[0]).size();
    struct Caso {
        int cancelaNa, linhasDesenhadas;
    };
    for (const Caso &c : {Caso{1, 0}, Caso{11, 10}}) {
        SCOPED_TRACE(c.cancelaNa);
        progresso.chamadas = 0;
        progresso.cancelaNa = c.cancelaNa;
        messages.answerChoice(1);
        w->cmdImprimir->click();
        EXPECT_EQ(progresso.chamadas, c.cancelaNa) << "no row drawn after the cancel";
        ASSERT_EQ(saida.doc->paginas.size(), 1u);
        EXPECT_EQ(linhas(), c.linhasDesenhadas);
        // Header and rows only: the full first page held its rows and its footer besides.
        EXPECT_LT(PrintTest::textos(saida.doc->paginas[0]).size(), porPagina);
        if (const QString pasta = qEnvironmentVariable("MARVOLEN_SHOTS"); !pasta.isEmpty()) {
            EXPECT_TRUE(Impressao::escrevePdf(*saida.doc, pasta + u("/eventos-lista-cancelada-%1.pdf").arg(c.cancelaNa)).ok());
        }
    }
    EXPECT_EQ(saida.vezes, 3);
    EXPECT_EQ(auditoria().filter(u("G|P|")).size(), 3) << auditoria().join(u'\n').toStdString();
}

// A failed pass shows its error and an empty list, and leaves the login's last whole set of work
// rows; the next pass that works fills both again.
TEST_F(Guardas, AFailedForecastPassShowsItsErrorAndNoHalfList)
{
    previsaoDe10DeDezembro();
    empresa.exec({u("INSERT INTO TabEventos (Codigo, Viatura, Assunto, Execucao_Data, Execucao_Hora, Executado, InibirMensagens) "
                    "VALUES ('1', '0000000002', 'Seguro', '2010-12-26', '08:00', 'N', 'N')")});
    frmTabEventos_PREVISAO *w = previsoes(QDate(2010, 12, 1), QDate(2010, 12, 31));
    ASSERT_NE(w, nullptr);
    w->cmdPesquisar->click();
    ASSERT_EQ(coluna(w->lvwPrevisoes, 5), (QStringList{u("Previsão"), u("Evento")})) << mostrado().toStdString();
    const QStringList antes = trabalho();
    ASSERT_EQ(antes.size(), 2);
    // The forecasts' rows are refused once the events' rows are in.
    empresa.exec({u("CREATE FUNCTION recusa_previsao() RETURNS trigger LANGUAGE plpgsql AS "
                    "$$ BEGIN IF NEW.Tipo = 'Previsão' THEN RAISE EXCEPTION 'previsão recusada'; END IF; RETURN NEW; END $$"),
                  u("CREATE TRIGGER recusa BEFORE INSERT ON TransaPrevisoes FOR EACH ROW EXECUTE FUNCTION recusa_previsao()"),
                  u("INSERT INTO TabEventos (Codigo, Viatura, Assunto, Execucao_Data, Execucao_Hora, Executado, InibirMensagens) "
                    "VALUES ('2', '0000000001', 'Inspecção', '2010-12-20', '10:00', 'N', 'N')")});
    messages.clear();
    w->cmdPesquisar->click();
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_TRUE(messages.entries[0].text.contains(u("previsão recusada"))) << mostrado().toStdString();
    EXPECT_EQ(w->lvwPrevisoes->rowCount(), 0) << "neither the older rows nor the events alone";
    EXPECT_EQ(trabalho(), antes);
    EXPECT_TRUE(w->cmdPesquisar->isEnabled() && w->cmdImprimir->isEnabled());
    empresa.exec({u("DROP TRIGGER recusa ON TransaPrevisoes")});
    messages.clear();
    w->cmdPesquisar->click();
    EXPECT_EQ(coluna(w->lvwPrevisoes, 4), (QStringList{u("Óleo"), u("Inspecção"), u("Seguro")}));
    EXPECT_EQ(trabalho().size(), 3);
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

} // namespace

} // namespace FicheiroGuardsTest

