// The audit-log viewer over rows written by the real writer under two logins of their own: the
// opening, every filter on the list and on the print, the print's grouping and order, its pages
// and its refusals.
#include "support/Logins.h"
#include "support/EmpresaAberta.h"
#include "print/PrintTestUtil.h"
#include "security/frmLogGeral.h"
#include "common/Janelas.h"
#include "core/Windows.h"
#include "security/JanelasSeguranca.h"
#include "support/Golden.h"
#include "support/Programa.h"
#include "support/Shots.h"

#include "common/EDiv.h"
#include "common/controls/EHoras.h"
#include "common/controls/Edatas.h"
#include "common/controls/SelOpta.h"
#include "core/MainMod.h"
#include "db/AuditLog.h"
#include "db/CSql.h"
#include "db/Papeis.h"
#include "print/Saida.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <map>


namespace FicheiroAuditViewerTest {

namespace {

using TestLogins::Login;
using TestLogins::nome;

const QString Senha = QStringLiteral("Frota#2026x");

// The windows' output, keeping the document shown or printed.
struct Guarda : Impressao::Saida {
    std::shared_ptr<Impressao::Documento> doc;
    QString destino;
    bool haImpressora() override { return true; }
    void mostra(cPrinter &p, bool, int, bool) override
    {
        doc = p.documento();
        destino = QStringLiteral("S");
    }
    Status imprime(const Impressao::Documento &, bool) override
    {
        destino = QStringLiteral("P");
        return {};
    }
};

// Cancels a print at its n-th row.
struct CancelaNa : Impressao::Progresso {
    int falta;
    explicit CancelaNa(int n) : falta(n) {}
    bool continua(const QString &, const QString &) override { return --falta > 0; }
    void fecha() override {}
};

using TestPrograma::corre;

class AuditViewer : public EmpresaAberta {
protected:
    AuditViewer() : EmpresaAberta("lge") {}
    Login ana{nome("ana")};
    Login rui{nome("rui")};
    std::map<QString, DbConnection> sessoes; // one per login, closed before the logins go
    DbConnection root;
    Guarda saida;
    QPointer<frmLogGeral> f;

    void SetUp() override
    {
        EmpresaAberta::SetUp();
        root = config.open();
        TestDb::exec(root, {QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(config.name(), Papeis::Utilizadores)});
        for (const Login *l : {&ana, &rui}) {
            ASSERT_TRUE(Papeis::CriaLogin(root, l->nome, Senha).ok());
            sql(root, u("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES (?, 0, 1)"), {l->nome});
        }
        MainMod::SeparadorDecimal = u(",");
        MainMod::SeparadorMilhares = u(".");
        Impressao::instalaSaida(&saida);
    }
    void TearDown() override
    {
        delete f.data();
        Impressao::instalaSaida(nullptr);
        Impressao::instalaProgresso(nullptr);
    }

    // One entry written by `quem` on a connection of its own through the writer, then put on the
    // day and hour given (the writer takes the server's clock).
    void escreve(const Login &quem, const QString &modulo, const QString &accao, const QString &conteudo,
                 const QString &dia, const QString &hora, const Money &valor = Money(),
                 const QString &caption = u("Tabela de Marcas"))
    {
        // A working login writes lines only of the companies it holds.
        TestLogins::abreEmpresa(root, MainMod::CodEmpresa, quem.nome);
        DbConnection &cn = sessoes[quem.nome];
        if (!cn.isOpen()) {
            qint32 n = 0;
            QString d;
            ASSERT_TRUE(Sql.CreateDBConnection(cn, TestDb::server(), config.name(), quem.nome, Senha, 30, n, d))
                << d.toStdString();
        }
        const Status s = SPMod::GravaLog(cn, modulo, accao, conteudo, caption, QString(), valor);
        ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
        // Without a movement date the writer takes the day of writing for it too.
        sql(root, u("UPDATE LogGeral SET Data = ?, DataMov = ?, Hora = ? WHERE NumRegisto = (SELECT max(NumRegisto) FROM LogGeral)"),
            {dia, dia, hora});
    }

    void abre()
    {
        f = new frmLogGeral;
        f->show();
    }

    // The record texts listed, in the list's order.
    QStringList listados() const
    {
        QStringList r;
        for (int i = 0; i < f->lvwLog->rowCount(); ++i) r << f->lvwLog->rows()->text(i, 6);
        return r;
    }

    void filtra(const DadosLogGeral::Filtro &x)
    {
        f->eselAccao->setChave(x.accao);
        f->eselModulo->setChave(x.modulo);
        f->eselUtil->setChave(x.utilizador);
        f->edatInicial->setConteudoAMD(x.dataInicial);
        f->edatFinal->setConteudoAMD(x.dataFinal);
        f->txtHoraIni->setHora(x.horaInicial);
        f->txtHoraFinal->setHora(x.horaFinal);
    }

    // The texts of a page from top to bottom and left to right.
    static QStringList textos(const Impressao::Pagina &p)
    {
        QList<PrintTest::TextoMm> t = PrintTest::textos(p);
        std::stable_sort(t.begin(), t.end(), [](const auto &a, const auto &b) {
            return std::round(a.fundo * 10) != std::round(b.fundo * 10) ? a.fundo < b.fundo : a.esquerda < b.esquerda;
        });
        QStringList r;
        for (const auto &x : t) r << x.texto;
        return r;
    }

    // With MARVOLEN_PRINT_OUT=<folder> the document shown is kept there as PDF, to look at.
    void guardaPdf(const QString &nomeFicheiro) const
    {
        const QString fora = qEnvironmentVariable("MARVOLEN_PRINT_OUT");
        if (fora.isEmpty() || !saida.doc) return;
        EXPECT_TRUE(Impressao::escrevePdf(*saida.doc, fora + u'/' + nomeFicheiro).ok());
    }

    // How many texts `s` start at column `x` on line `y` (millimetres from the page's edge).
    static int naLinha(const Impressao::Pagina &p, const QString &s, double y, double x)
    {
        int n = 0;
        for (const auto &t : PrintTest::textos(p))
            if (t.texto == s && std::abs(t.fundo - y) < 0.01 && std::abs(t.esquerda - x) < 0.01) ++n;
        return n;
    }

    // The headings and record texts of the document, in order.
    QStringList corpo() const
    {
        QStringList r;
        for (const Impressao::Pagina &p : saida.doc->paginas)
            for (const QString &t : textos(p))
                if (t.startsWith(u("Utilizador : ")) || t.startsWith(u("Empresa : ")) || t.startsWith(u("reg ")))
                    r << t;
        return r;
    }
};

TEST_F(AuditViewer, OpensOnTheLastThreeDaysOfTheOpenCompanyWithTheProgramsUsers)
{
    escreve(ana, u("TB"), u("N"), u("reg hoje"), u("2024-03-07"), u("09:15"), Money::fromRaw(125000));
    escreve(rui, u("MV"), u("E"), u("reg anteontem"), u("2024-03-05"), u("23:59"));
    escreve(ana, u("TB"), u("A"), u("reg antigo"), u("2024-03-04"), u("10:00"));
    MainMod::CodEmpresa = u("0002");
    escreve(ana, u("TB"), u("N"), u("reg outra empresa"), u("2024-03-07"), u("10:00"));
    MainMod::CodEmpresa = u("0001");

    abre();
    EXPECT_EQ(f->windowTitle(), u("Histórico de Trabalho (Log Utilizador)"));
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" / ").toStdString();
    EXPECT_EQ(f->edatInicial->ConteudoAMD(), u("2024-03-05"));
    EXPECT_EQ(f->edatFinal->ConteudoAMD(), u("2024-03-07"));
    EXPECT_TRUE(f->txtHoraIni->Hora().isEmpty());
    EXPECT_EQ(f->eselAccao->Chave(), u("T"));
    EXPECT_EQ(f->eselModulo->Chave(), u("T"));
    // The program's users, by login; "Todos" first.
    const QStringList logins = QStringList{ana.nome, rui.nome};
    EXPECT_EQ(f->eselUtil->Lista(), u("NULL:Todos;") + logins[0].toUpper() + u(":") + logins[0] + u(";") +
                                        logins[1].toUpper() + u(":") + logins[1] + u(";"));
    EXPECT_EQ(f->eselUtil->Texto(), u("Todos"));

    EXPECT_EQ(listados(), (QStringList{u("reg hoje"), u("reg anteontem")}));
    EXPECT_EQ(f->lblConta->text(), u("2"));
    ListView *l = f->lvwLog;
    EXPECT_EQ(l->rows()->headerText(2), u("Utlizador"));
    EXPECT_EQ(l->rows()->headerText(8), u("Valor"));
    // Shown as the list manager shows each kind; the user is the writer's own login.
    EXPECT_EQ(l->rows()->text(0, 0), EDiv.GData(u("2024-03-07")));
    EXPECT_EQ(l->rows()->text(0, 1), u("09:15"));
    EXPECT_EQ(l->rows()->text(0, 2), ana.nome);
    EXPECT_EQ(l->rows()->text(0, 3), u("Tabelas"));
    EXPECT_EQ(l->rows()->text(0, 4), u("Novo"));
    EXPECT_EQ(l->rows()->text(0, 5), u("Tabela de Marcas"));
    EXPECT_EQ(l->rows()->text(0, 8), u("12,5000"));
    EXPECT_EQ(l->rows()->text(1, 3), u("Movimentos"));
    EXPECT_EQ(l->rows()->text(1, 4), u("Eliminar"));
    EXPECT_EQ(l->rows()->text(1, 8), u("0,0000"));
    TestShots::guarda(f, u("frmLogGeral"));
}

// Each filter alone, and the hour range over several days with both ends included.
TEST_F(AuditViewer, EveryFilterNarrowsTheList)
{
    escreve(ana, u("TB"), u("N"), u("reg 1"), u("2024-03-05"), u("07:59"));
    escreve(ana, u("TB"), u("A"), u("reg 2"), u("2024-03-05"), u("08:00"));
    escreve(rui, u("MV"), u("E"), u("reg 3"), u("2024-03-06"), u("12:00"));
    escreve(rui, u("UT"), u("N"), u("reg 4"), u("2024-03-06"), u("12:01"));
    escreve(ana, u("MV"), u("P"), u("reg 5"), u("2024-03-07"), u("10:30"));
    escreve(rui, u("G"), u("C"), u("reg 6"), u("2024-03-01"), u("10:00"));
    abre();
    ASSERT_EQ(listados(), (QStringList{u("reg 1"), u("reg 2"), u("reg 3"), u("reg 4"), u("reg 5")}));

    struct Caso {
        const char *nome;
        DadosLogGeral::Filtro filtro;
        QStringList esperados;
    };
    const QString de = u("2024-03-01"), ate = u("2024-03-07");
    const QList<Caso> casos{
        {"action", {u("N"), u("T"), u("NULL"), de, ate, {}, {}}, {u("reg 1"), u("reg 4")}},
        {"module", {u("T"), u("MV"), u("NULL"), de, ate, {}, {}}, {u("reg 3"), u("reg 5")}},
        {"user", {u("T"), u("T"), rui.nome.toUpper(), de, ate, {}, {}}, {u("reg 3"), u("reg 4"), u("reg 6")}},
        {"days", {u("T"), u("T"), u("NULL"), u("2024-03-06"), u("2024-03-06"), {}, {}}, {u("reg 3"), u("reg 4")}},
        {"hours on every day", {u("T"), u("T"), u("NULL"), de, ate, u("08:00"), u("12:00")},
         {u("reg 2"), u("reg 3"), u("reg 5"), u("reg 6")}},
        {"first hour only", {u("T"), u("T"), u("NULL"), de, ate, u("12:00"), {}}, {u("reg 3"), u("reg 4")}},
        {"no first day", {u("T"), u("T"), u("NULL"), {}, u("2024-03-05"), {}, {}}, {u("reg 1"), u("reg 2"), u("reg 6")}},
        {"all together", {u("N"), u("UT"), rui.nome.toUpper(), u("2024-03-06"), u("2024-03-06"), u("12:01"), u("12:01")},
         {u("reg 4")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        filtra(c.filtro);
        f->cmdProcurar->click();
        EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" / ").toStdString();
        EXPECT_EQ(listados(), c.esperados);
        EXPECT_EQ(f->lblConta->text(), QString::number(c.esperados.size()));
    }
}

TEST_F(AuditViewer, DaysInTheWrongOrderAreRefusedAndAnEmptyLastDayHasNoBound)
{
    escreve(ana, u("TB"), u("N"), u("reg 1"), u("2024-03-06"), u("09:00"));
    escreve(ana, u("TB"), u("N"), u("reg 2"), u("2030-01-01"), u("09:00"));
    abre();
    ASSERT_EQ(listados(), QStringList{u("reg 1")});

    filtra({u("T"), u("T"), u("NULL"), u("2024-03-07"), u("2024-03-06"), {}, {}});
    f->cmdProcurar->click();
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("A Data Final é anterior à Data Inicial !"));
    EXPECT_EQ(messages.entries[0].title, u("Atenção : Verifique a sua Selecção !"));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Exclamation);
    EXPECT_EQ(listados(), QStringList{u("reg 1")}); // nothing reloaded
    QApplication::processEvents();
    EXPECT_TRUE(f->edatFinal->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == f->edatFinal);

    messages.clear();
    filtra({u("T"), u("T"), u("NULL"), u("2024-03-06"), {}, {}, {}});
    f->cmdProcurar->click();
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" / ").toStdString();
    EXPECT_EQ(listados(), (QStringList{u("reg 1"), u("reg 2")}));
}

// The print takes every filter of the list, groups by user and company, and orders each group
// by day and hour whatever the order of writing.
TEST_F(AuditViewer, ThePrintAppliesEveryFilterAndGroupsByUserCompanyDayAndHour)
{
    escreve(rui, u("TB"), u("N"), u("reg r2"), u("2024-03-06"), u("11:00"));
    escreve(ana, u("TB"), u("A"), u("reg a2"), u("2024-03-06"), u("10:00"), Money::fromRaw(12495000));
    escreve(rui, u("TB"), u("N"), u("reg r1"), u("2024-03-05"), u("11:00"));
    escreve(ana, u("MV"), u("N"), u("reg a1"), u("2024-03-05"), u("09:30"));
    escreve(ana, u("TB"), u("N"), u("reg a3"), u("2024-03-06"), u("10:00"));
    escreve(ana, u("TB"), u("N"), u("reg tarde"), u("2024-03-06"), u("18:00")); // out of the hours
    escreve(ana, u("TB"), u("N"), u("reg cedo"), u("2024-03-04"), u("10:00"));  // out of the days
    MainMod::CodEmpresa = u("0002");
    escreve(ana, u("TB"), u("N"), u("reg outra"), u("2024-03-06"), u("10:00"));
    MainMod::CodEmpresa = u("0001");
    abre();

    filtra({u("T"), u("T"), u("NULL"), u("2024-03-05"), u("2024-03-07"), u("09:00"), u("12:00")});
    f->cmdProcurar->click();
    messages.answerChoice(1); // "&Ecrã"
    f->cmdImprimir->click();
    ASSERT_TRUE(saida.doc);
    EXPECT_EQ(saida.destino, u("S"));
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Para Onde Pretende Tirar a Listagem ?"));
    EXPECT_EQ(messages.entries[0].options, (QStringList{u("&Ecrã"), u("&Impressora"), u("&Cancelar")}));
    const QString cabEmpresa = u("Empresa : 0001 - ") + MainMod::DescEmpresa;
    EXPECT_EQ(corpo(), (QStringList{u("Utilizador : ") + ana.nome, cabEmpresa, u("reg a1"), u("reg a2"), u("reg a3"),
                                    u("Utilizador : ") + rui.nome, cabEmpresa, u("reg r1"), u("reg r2")}));
    // The list shows the same rows.
    EXPECT_EQ(f->lblConta->text(), u("5"));

    // The header names the filters; the detail line holds the row's codes, amount, day and hour.
    const Impressao::Pagina &p = saida.doc->paginas[0];
    const double mX = 210 - 6 - 7;
    EXPECT_NEAR(PrintTest::textoIgual(p, MainMod::EmpresaSeleccionada).fundo, 10, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(p, frmLogGeral::Titulo).fundo, 14, 0.01);
    EXPECT_EQ(naLinha(p, u("Todas"), 20, 6 + 15), 1);
    EXPECT_EQ(naLinha(p, u("Todos"), 24, 6 + 15), 1); // the module
    EXPECT_EQ(naLinha(p, u("Todos"), 28, 6 + 15), 1); // the user's caption
    // A text placed against a column ends 1 mm left of it.
    QList<PrintTest::TextoMm> dias;
    for (const auto &t : PrintTest::textos(p))
        if (t.texto == EDiv.GData(u("2024-03-05")) && std::abs(t.fundo - 20) < 0.01) dias << t;
    ASSERT_EQ(dias.size(), 1);
    EXPECT_NEAR(dias[0].direita, 6 + mX - 1, 0.01);
    // The action heading stands over its column, clear of the amount's heading.
    EXPECT_NEAR(PrintTest::textoIgual(p, u("Acção")).esquerda, 6 + 155, 0.01);
    EXPECT_LT(PrintTest::textoIgual(p, u("Valor")).direita, 6 + 155);
    EXPECT_NEAR(PrintTest::textoIgual(p, u("09:00 - 12:00")).fundo, 28, 0.01);
    const auto a2 = PrintTest::textoIgual(p, u("reg a2"));
    EXPECT_NEAR(a2.esquerda, 6 + 75, 0.01);
    EXPECT_EQ(a2.fonte.tamanho, 8);
    // The amount in the program's regional form, as the list shows it.
    const auto valor = PrintTest::textoIgual(p, u("1") + MainMod::SeparadorMilhares + u("249") + MainMod::SeparadorDecimal + u("5000"));
    EXPECT_NEAR(valor.direita, 6 + mX - 42 - 1, 0.01);
    EXPECT_NEAR(valor.fundo, a2.fundo, 0.01);
    QList<PrintTest::TextoMm> horas;
    for (const auto &t : PrintTest::textos(p))
        if (t.texto == u("10:00")) horas << t;
    ASSERT_EQ(horas.size(), 2); // a2 and a3
    EXPECT_NEAR(horas[0].direita, 6 + mX - 1, 0.01);
    // Headings: the user's 4 mm above the company's, the company's 4 mm above its first row.
    const auto ua = PrintTest::textoIgual(p, u("Utilizador : ") + ana.nome);
    EXPECT_NEAR(ua.fundo, 42, 0.01);
    EXPECT_TRUE(ua.fonte.negrito);
    EXPECT_NEAR(PrintTest::textoIgual(p, u("reg a1")).fundo, 50, 0.01);

    // The same document as PDF reads back in the same order.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u("loggeral.pdf"));
    ASSERT_TRUE(Impressao::escrevePdf(*saida.doc, pdf));
    guardaPdf(u("loggeral.pdf"));
    const QString texto = corre(u("pdftotext"), {u("-layout"), pdf, u("-")});
    const qsizetype ia1 = texto.indexOf(u("reg a1")), ia3 = texto.indexOf(u("reg a3")), ir1 = texto.indexOf(u("reg r1"));
    EXPECT_TRUE(ia1 > 0 && ia1 < ia3 && ia3 < texto.indexOf(rui.nome) && texto.indexOf(rui.nome) < ir1)
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(u("Data Emissão : "))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u("reg tarde")));
}

TEST_F(AuditViewer, ThePrintTakesTheChosenUserAndTheLetterOfOtherActions)
{
    escreve(ana, u("UT"), u("P"), u("reg a"), u("2024-03-06"), u("10:00"));
    escreve(rui, u("UT"), u("P"), u("reg r"), u("2024-03-06"), u("10:00"));
    abre();
    filtra({u("P"), u("UT"), rui.nome.toUpper(), u("2024-03-05"), u("2024-03-07"), {}, {}});
    messages.answerChoice(2); // "&Impressora"
    f->cmdImprimir->click();
    EXPECT_EQ(saida.destino, u("P"));
    messages.answerChoice(1);
    f->cmdImprimir->click();
    ASSERT_TRUE(saida.doc);
    EXPECT_EQ(corpo(), (QStringList{u("Utilizador : ") + rui.nome, u("Empresa : 0001 - ") + MainMod::DescEmpresa, u("reg r")}));
    const Impressao::Pagina &p = saida.doc->paginas[0];
    EXPECT_EQ(naLinha(p, u("P"), 20, 6 + 15), 1);     // the action as its letter
    EXPECT_EQ(naLinha(p, u("UT"), 24, 6 + 15), 1);    // the module likewise
    EXPECT_EQ(naLinha(p, rui.nome, 28, 6 + 15), 1);   // the user's caption
    EXPECT_NEAR(PrintTest::textoIgual(p, u("Não Def.")).fundo, 28, 0.01); // no hours
}

TEST_F(AuditViewer, NothingToPrintACancelledChoiceAndACancelledPrint)
{
    abre();
    f->cmdImprimir->click();
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Não Existem Registos a Imprimir !"));
    EXPECT_EQ(messages.entries[0].title, u("Informação :"));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Information);
    EXPECT_FALSE(saida.doc);

    for (int i = 1; i <= 5; ++i) escreve(ana, u("TB"), u("N"), u("reg %1").arg(i), u("2024-03-06"), u("10:0%1").arg(i));
    messages.clear();
    messages.answerChoice(0);
    f->cmdImprimir->click();
    EXPECT_FALSE(saida.doc);
    EXPECT_TRUE(saida.destino.isEmpty());

    // Cancelled at the third row: what was drawn so far is still shown.
    CancelaNa cancela(3);
    Impressao::instalaProgresso(&cancela);
    messages.answerChoice(1);
    f->cmdImprimir->click();
    ASSERT_TRUE(saida.doc);
    EXPECT_EQ(corpo(), (QStringList{u("Utilizador : ") + ana.nome, u("Empresa : 0001 - ") + MainMod::DescEmpresa,
                                    u("reg 1"), u("reg 2")}));
}

// Over many rows: the page header on every page, rows below it, no row in the footer's room, a
// company heading never last on its page, and long texts cut.
TEST_F(AuditViewer, PagesKeepACompanyHeadingWithItsFirstRowAndCutLongTexts)
{
    const QString longa = u("Descrição de uma janela bem mais comprida do que sessenta milímetros");
    for (int i = 0; i < 70; ++i) {
        const Login &quem = i < 55 ? ana : rui;
        escreve(quem, u("TB"), u("A"), u("reg %1 com um texto de registo que passa dos cinquenta e cinco mm").arg(i, 2, 10, QChar(u'0')),
                u("2024-03-06"), QStringLiteral("%1:%2").arg(8 + i / 60, 2, 10, QChar(u'0')).arg(i % 60, 2, 10, QChar(u'0')),
                Money(), longa);
    }
    abre();
    messages.answerChoice(1);
    f->cmdImprimir->click();
    ASSERT_TRUE(saida.doc);
    ASSERT_GE(saida.doc->contaPaginas(), 2);
    guardaPdf(u("loggeral-paginas.pdf"));
    const double mY = 297 - 0.0;
    int detalhes = 0;
    for (size_t n = 0; n < saida.doc->paginas.size(); ++n) {
        SCOPED_TRACE(n + 1);
        const Impressao::Pagina &p = saida.doc->paginas[n];
        EXPECT_NEAR(PrintTest::textoIgual(p, u("Registos")).fundo, 36, 0.01);
        EXPECT_NEAR(PrintTest::texto(p, u("Data Emissão : ")).fundo, mY - 7, 0.01);
        EXPECT_EQ(PrintTest::linhas(p).size(), 3u); // two under the header, one over the footer
        double ultimo = 0;
        QString ultimoTexto;
        for (const auto &t : PrintTest::textos(p)) {
            if (t.texto.startsWith(u("reg "))) {
                ++detalhes;
                EXPECT_TRUE(t.texto.endsWith(u("..."))) << t.texto.toStdString();
                EXPECT_LE(t.direita, 6 + 75 + 55 + 0.01);
                EXPECT_GE(t.fundo, 42 - 0.01);
                EXPECT_LT(t.fundo, mY - 12);
            }
            if (t.texto.startsWith(u("Descrição de"))) {
                EXPECT_TRUE(t.texto.endsWith(u("..."))) << t.texto.toStdString();
                EXPECT_LE(t.direita, 6 + 10 + 60 + 0.01);
            }
            if ((t.texto.startsWith(u("reg ")) || t.texto.startsWith(u("Empresa : "))) && t.fundo > ultimo) {
                ultimo = t.fundo;
                ultimoTexto = t.texto;
            }
        }
        EXPECT_FALSE(ultimoTexto.startsWith(u("Empresa : "))) << "a company heading ends the page";
    }
    EXPECT_EQ(detalhes, 70);
}

// Two users over two pages, every module, action and amount form, under fixed names: the
// listing's golden pages. The print writes no audit entry of its own.
TEST_F(AuditViewer, ThePrintedLogIsItsGoldenListing)
{
    MainMod::EmpresaSeleccionada = u("Transportes Marvolen, Lda");
    const QStringList modulos{u("TB"), u("MV"), u("UT"), u("G")}, accoes{u("N"), u("A"), u("E"), u("P")};
    for (int i = 0; i < 64; ++i)
        escreve(i < 40 ? ana : rui, modulos[i % 4], accoes[(i / 4) % 4],
                u("reg %1 de uma alteração").arg(i, 2, 10, QChar(u'0')) + (i % 7 == 0 ? u(" com um texto que passa dos cinquenta e cinco") : QString()),
                i % 2 ? u("2024-03-06") : u("2024-03-05"), u("%1:%2").arg(8 + i / 30, 2, 10, QChar(u'0')).arg(i % 60, 2, 10, QChar(u'0')),
                Money::fromRaw(qint64(i) * 1234567 - 2000000), i % 5 ? u("Tabela de Marcas") : u("Ficha da Viatura - Alteração de Registo :"));
    sql(root, u("UPDATE LogGeral SET Utilizador = CASE WHEN Utilizador = ? THEN 'ana' ELSE 'rui' END, DescEmpresa = 'Frota de Teste'"),
        {ana.nome});
    abre();
    filtra({u("T"), u("T"), u("NULL"), u("2024-03-05"), u("2024-03-07"), {}, {}});
    messages.answerChoice(1);
    f->cmdImprimir->click();
    ASSERT_TRUE(saida.doc);
    ASSERT_GE(saida.doc->contaPaginas(), 2);
    TestGolden::confere(*saida.doc, u("listagem-log-geral"));
    EXPECT_EQ(TestDb::scalar(root, u("SELECT count(*) FROM LogGeral")), u("64")) << "the print wrote an audit line";
}

TEST_F(AuditViewer, RefusedRightsStopSearchAndPrint)
{
    escreve(ana, u("TB"), u("N"), u("reg 1"), u("2024-03-06"), u("10:00"));
    abre();
    for (const char *botao : {"cmdProcurar", "cmdImprimir"})
        sql(root, u("INSERT INTO Acessos (Utilizador, Chave, Chave1, Form, Ctrl, Value, Empresa) VALUES (?, ?, ?, ?, ?, 0, ?)"),
            {MainMod::UtilizadorActivo, MainMod::ProgramName + u("frmLogGeral") + QString::fromLatin1(botao),
             MainMod::ProgramName + u("frmLogGeral"), u("frmLogGeral"), QString::fromLatin1(botao), MainMod::CodEmpresa});
    sql(root, u("DELETE FROM LogGeral"));
    f->cmdProcurar->click();
    EXPECT_EQ(listados(), QStringList{u("reg 1")}); // not reloaded
    f->cmdImprimir->click();
    EXPECT_EQ(messages.texts(), (QStringList{u("Acesso Negado !"), u("Acesso Negado !")}));
    EXPECT_FALSE(saida.doc);
}

// The print is refused for a blocked company, as every button that prints; the list still reads.
TEST_F(AuditViewer, ABlockedCompanyRefusesThePrintButNotTheSearch)
{
    escreve(ana, u("TB"), u("N"), u("reg 1"), u("2024-03-06"), u("10:00"));
    abre();
    ASSERT_TRUE(Sql.SetReadOnly(empresa.name(), true).ok());
    escreve(ana, u("TB"), u("N"), u("reg 2"), u("2024-03-06"), u("11:00"));
    f->cmdProcurar->click();
    EXPECT_EQ(listados(), (QStringList{u("reg 1"), u("reg 2")}));
    f->cmdImprimir->click();
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, JanelaBase::TextoEmpresaBloqueada);
    EXPECT_EQ(messages.entries[0].title, JanelaBase::TituloEmpresaBloqueada);
    EXPECT_FALSE(saida.doc);
}

// A working user's own connection reads the log of a company it holds and the users.
TEST_F(AuditViewer, AWorkingUserReadsTheLog)
{
    // A company code of this process, its role held by the user.
    MainMod::CodEmpresa = QString::number(QCoreApplication::applicationPid() % 9000 + 1000);
    Login papel{u("marvolen_rw_") + MainMod::CodEmpresa};
    ASSERT_TRUE(Papeis::CriaPapelEmpresa(root, papel.nome).ok());
    ASSERT_TRUE(Papeis::ConcedePapel(root, ana.nome, papel.nome, true).ok());
    escreve(rui, u("TB"), u("N"), u("reg 1"), u("2024-03-06"), u("10:00"));
    MainMod::UID = MainMod::Utilizador = MainMod::UtilizadorActivo = ana.nome;
    MainMod::PWD = Senha;
    abre();
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" / ").toStdString();
    EXPECT_EQ(listados(), QStringList{u("reg 1")});
    EXPECT_EQ(f->eselUtil->quantas(), 3);
    f->cmdProcurar->click();
    EXPECT_EQ(listados(), QStringList{u("reg 1")});
}

// A configuration database that does not open: the opener's picker and the error, an empty list;
// searching and printing stop the same way.
TEST_F(AuditViewer, AnUnreachableConfigurationLeavesTheListEmptyAndStopsSearchAndPrint)
{
    escreve(ana, u("TB"), u("N"), u("reg 1"), u("2024-03-06"), u("10:00"));
    MainMod::PWD = u("errada");
    messages.answerAlert(0);
    abre();
    expectLigacaoFalhada(PickerConfig);
    EXPECT_EQ(f->lvwLog->rowCount(), 0);
    EXPECT_EQ(f->lblConta->text(), u("0"));
    messages.clear();
    messages.answerAlert(0);
    f->cmdProcurar->click();
    expectLigacaoFalhada(PickerConfig);
    // The print's gate also asks whether the company is blocked, on the company's database.
    messages.clear();
    messages.answerAlert(0);
    messages.answerAlert(0);
    f->cmdImprimir->click();
    const QString erro = QString::number(MainMod::ErroNumero) + u'\r' + MainMod::ErroDescricao;
    EXPECT_EQ(mostrado(), (QStringList{PickerConfig, erro, PickerGeral, erro}));
    EXPECT_FALSE(saida.doc);
}

TEST_F(AuditViewer, OneViewerAtTheTopLeftOfTheMainWindow)
{
    QWidget principal;
    auto *area = new QMdiArea(&principal);
    area->resize(1400, 900);
    principal.resize(1400, 900);
    principal.show();
    Janelas::defineArea(area);
    Seguranca::registaJanelas();
    ASSERT_TRUE(Windows::abre(u("frmLogGeral")));
    auto *w = qobject_cast<frmLogGeral *>(Janelas::aberta(u("frmLogGeral")));
    ASSERT_TRUE(w);
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(area->subWindowList().size(), 1);
    ASSERT_TRUE(Windows::abre(u("frmLogGeral")));
    EXPECT_EQ(Janelas::aberta(u("frmLogGeral")), w); // brought to the front, not made again
    EXPECT_EQ(area->subWindowList().size(), 1);
    QPointer<QMdiSubWindow> vigia = sub;
    w->cmdFechar->click();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(vigia);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    Janelas::defineArea(nullptr);
}

} // namespace

} // namespace FicheiroAuditViewerTest

