// The rentals and loans panel opened through the record's section dispatch (its cells and order,
// an empty list, mode "V"), and the loan agreement it prints: the page as the display list holds
// it without and with a header picture, the same page written to PDF and read back, the company's
// conditions with their own formats and kept above the employee block, and who may print.
#include "movements/frmTabViaturas_Aluguer.h"

#include "core/MainMod.h"
#include "movements/data/AcordoEmprestimo.h"
#include "movements/JanelasDatadas.h"
#include "print/PrintTestUtil.h"
#include "support/Golden.h"
#include "support/Shots.h"
#include "ui/ListView.h"
#include "vehicle/Seccoes.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>


namespace FicheiroRentalsPanelTest {

namespace {

// Prepares vehicles V1 and V2 and one fully filled rental, then lets a test print in two ways.
// abre() opens the real panel, whose print button ends in saida; acordo() skips the panel, reads
// the rental from the database and draws it on a printer of its own. Either way the result is a
// document whose pages are checked in millimetres, and pdf() writes one to disk and reads it back
// as text.
class PainelAlugueres : public JanelasDatadas {
protected:
    QWidget registo; // stands for the vehicle record
    // Takes the place of the real output: vezes counts the printings and doc holds the document
    // printed, so an unchanged count shows that a click printed nothing.
    PrintTest::Guarda saida;
    QTemporaryDir dir;
    // Key of the rental inserted in SetUp, the one acordo() is asked for. It stays 0 until SetUp
    // has run.
    qint64 completo = 0;

    void SetUp() override
    {
        JanelasDatadas::SetUp();
        // A global setting that the amounts in the list depend on: with 2 places, 1234.5 reads
        // "1,234.50" and 0 reads "0.00".
        MainMod::CasasDec = 2;
        Impressao::instalaSaida(&saida);
        // The UPDATE below would change nothing in an empty table, and the company's lines would
        // then be absent from the page, so a row is made first.
        if (empresa.scalar(u("SELECT count(*) FROM ParamGeral")) == u("0")) empresa.exec({u("INSERT INTO ParamGeral DEFAULT VALUES")});
        // The loan conditions start empty; the test about them stores its own text. Responsible
        // person 00001 is the one the rental below points to, and the agreement prints the name,
        // Ana Lopes, not the code.
        empresa.exec({u("UPDATE ParamGeral SET Morada = 'Rua do Parque 10', CPostal = '4700-001 Braga', Telefone = '253111222', "
                        "Fax = '253111333', Contribuinte = '500123456', CondicoesEmprestimo = ''"),
                      u("INSERT INTO TabResponsaveis (Codigo, Descricao) VALUES ('00001', 'Ana Lopes')"),
                      u("INSERT INTO TabViaturas (Codigo, Descricao, Matricula, UnidadeContagem) VALUES ('V2', 'Ligeiro', '33-BB-44', 'Km')")});
        // Both readings are stored as 0 on purpose: the agreement prints the 0 on leaving and
        // leaves the return box blank. The dates are stored year first and come out day first, so
        // '2000-07-08' is looked for as 08-07-2000.
        completo = linha("TabViaturasAluguer",
                         u("DataSaida, HoraSaida, DataEntrada, HoraEntrada, Valor, Entidade, Morada, Localidade, Contactos, "
                           "Observacao, KmSaida, KmEntrada, NumProcesso, LocalEntrega, LocalDevolucao, CartCid, CartCidEmi, "
                           "CartCidNasce, CartaCond, CartaCondEmi, CartaCondVal, Responsavel, ViatRepara, SeccaoRepara, "
                           "ObraDescricao, CombustivelEntrega, CombustivelDevolucao"),
                         u("'2024-03-01', '09:00', '2024-03-05', '18:00', 1234.5, 'Câmara Municipal', 'Praça da República', "
                           "'Braga', '253000000', 'Riscos na porta', 0, 0, '0000000042', 'Estaleiro', 'Oficina', 'CC-1', "
                           "'2019-01-02', '1980-05-06', 'CT-7', '2000-07-08', '2030-09-10', '00001', '44-CC-55', 'Mecânica', "
                           "'Ponte da Barca', 'Cheio', '1/4'"));
    }
    void TearDown() override
    {
        delete PainelSeccao::aberto(frmTabViaturas_Aluguer::Nome);
        // The installed output is a pointer to a member of this fixture, and googletest builds a
        // new fixture for each test, so it is withdrawn before the object goes.
        Impressao::instalaSaida(nullptr);
        // When a check has already failed, the texts of the message boxes shown are added to the
        // report, since an unexpected box often explains a missing printout.
        if (HasFailure()) ADD_FAILURE() << "shown: " << messages.texts().join(u" / ").toStdString();
        JanelasDatadas::TearDown();
    }
    // Opens the panel afresh, so its list is read again. A panel still open is deleted first,
    // which leaves earlier pointers to it dangling: callers must go on with the returned one, and
    // check it, because the cast gives null when no such panel opened.
    frmTabViaturas_Aluguer *abre(const char *modo, const char *codigo = "V1")
    {
        registo.show();
        delete PainelSeccao::aberto(frmTabViaturas_Aluguer::Nome);
        EXPECT_TRUE(Seccoes::abre(frmTabViaturas_Aluguer::Nome, &registo, u(modo), u(codigo)));
        return dynamic_cast<frmTabViaturas_Aluguer *>(PainelSeccao::aberto(frmTabViaturas_Aluguer::Nome));
    }
    // The frames of the page, "x1,y1-x2,y2" in whole millimetres (y less `b`).
    static QStringList molduras(const Impressao::Pagina &p, double b)
    {
        // Taking `b` off makes the strings independent of the header's height: a title box
        // starting at 10 mm with b = 15, or at 25 mm with b = 30, gives -5 both times. Rounding to
        // whole millimetres hides smaller shifts.
        QStringList r;
        for (const Impressao::Elemento &e : p.elementos)
            if (const auto *c = std::get_if<Impressao::Caixa>(&e))
                r << u("%1,%2-%3,%4")
                         .arg(PrintTest::mm(c->rect.left()), 0, 'f', 0)
                         .arg(PrintTest::mm(c->rect.top()) - b, 0, 'f', 0)
                         .arg(PrintTest::mm(c->rect.right()), 0, 'f', 0)
                         .arg(PrintTest::mm(c->rect.bottom()) - b, 0, 'f', 0);
        return r;
    }
    // Gives one column from the top row down, so a single comparison checks the cells' text and
    // the order of the rows.
    static QStringList coluna(ListView *l, int c)
    {
        QStringList r;
        for (int i = 0; i < l->rowCount(); ++i) r << l->rows()->text(i, c);
        return r;
    }
    // The agreement of `n` drawn on a printer of the test's own.
    std::shared_ptr<Impressao::Documento> acordo(qint64 n)
    {
        DbConnection cn;
        EXPECT_TRUE(JanelaBase::ligaEmpresa(cn));
        const Result<std::optional<AcordoEmprestimo::Dados>> d = AcordoEmprestimo::le(cn, n);
        // There are two levels to test: the outer result tells whether the read worked, the inner
        // optional whether the rental exists.
        EXPECT_TRUE(d && *d);
        // EXPECT records a failure but carries on, and ASSERT cannot be used in a function that
        // returns a value. The empty pointer returned here is what callers stop on with
        // ASSERT_TRUE(doc).
        if (!d || !*d) return {};
        cPrinter prt;
        EXPECT_EQ(prt.Init(nullptr, u("Acordo"), 1, u("S"), 0), 0);
        AcordoEmprestimo::desenha(prt, **d);
        // The document is ended before it is handed over; the shared pointer keeps it alive after
        // prt goes out of scope.
        prt.VSPrinter()->terminaDocumento();
        return prt.documento();
    }
    // The shown document as pdftotext -layout reads it; kept as <nome>.pdf and .png with MARVOLEN_SHOTS.
    QString pdf(const Impressao::Documento &doc, const QString &nome)
    {
        const QString f = dir.filePath(nome + u(".pdf"));
        EXPECT_TRUE(Impressao::escrevePdf(doc, f).ok());
        if (const QString pasta = qEnvironmentVariable("MARVOLEN_SHOTS"); !pasta.isEmpty()) {
            // QFile::copy does not overwrite, so the PDF left by an earlier run has to be removed
            // or it would stay there.
            QFile::remove(pasta + u'/' + nome + u(".pdf"));
            QFile::copy(f, pasta + u'/' + nome + u(".pdf"));
            QProcess::execute(u("pdftoppm"), {u("-png"), u("-r"), u("80"), u("-singlefile"), f, pasta + u'/' + nome});
        }
        QProcess p;
        // The "-" sends the text to standard output, which is read below. If the tool is not
        // installed, the wait fails and the text comes back empty.
        p.start(u("pdftotext"), {u("-layout"), f, u("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

// The full rental from SetUp is inserted first but must be listed last. It leaves at 09:00 on the
// same day as "Mais cedo", so the return date decides between them: the 4th comes before the 5th.
TEST_F(PainelAlugueres, ListaPorSaidaEDepoisPorEntrada)
{
    linha("TabViaturasAluguer", u("DataSaida, HoraSaida, DataEntrada, HoraEntrada, Entidade, NumProcesso"),
          u("'2024-03-01', '08:00', '', '', 'Sem regresso', '0000000043'"));
    linha("TabViaturasAluguer", u("DataSaida, HoraSaida, DataEntrada, HoraEntrada, Entidade, NumProcesso, Valor"),
          u("'2024-03-01', '09:00', '2024-03-04', '10:00', 'Mais cedo', '_17', 0"));
    linha("TabViaturasAluguer", u("DataSaida, HoraSaida, Entidade"), u("'2024-02-01', '09:00', 'Outra viatura'"));
    // Moved to V2, this rental must not be listed. Its exit in February is the earliest, so it
    // would show up as the first row if the vehicle were ignored.
    empresa.exec({u("UPDATE TabViaturasAluguer SET Viatura = 'V2' WHERE Entidade = 'Outra viatura'")});
    frmTabViaturas_Aluguer *p = abre("A");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), u("Ficha da Viatura - Aluguer / Empréstimos"));
    ListView *l = p->lvwTabela;
    ASSERT_EQ(l->rowCount(), 3);
    EXPECT_EQ(coluna(l, 3), (QStringList{u("Sem regresso"), u("Mais cedo"), u("Câmara Municipal")}));
    EXPECT_EQ(coluna(l, 1), (QStringList{u("01-03-2024"), u("01-03-2024"), u("01-03-2024")}));
    EXPECT_EQ(coluna(l, 2), (QStringList{u("08:00"), u("09:00"), u("09:00")}));
    EXPECT_EQ(coluna(l, 4), (QStringList{u(""), u("04-03-2024"), u("05-03-2024")}));
    EXPECT_EQ(coluna(l, 5), (QStringList{u(""), u("10:00"), u("18:00")}));
    EXPECT_EQ(coluna(l, 6), (QStringList{u(""), u("0.00"), u("1,234.50")}));
    // No amount and an amount of zero differ: the row inserted without Valor shows an empty cell,
    // the one with 0 shows "0.00".
    EXPECT_EQ(coluna(l, 7), (QStringList{u("0000000043"), u("_17"), u("0000000042")}));
    // The last of the three rows is selected on opening, and it is the row the deletion below acts
    // on.
    EXPECT_EQ(l->selectedRow(), 2);
    EXPECT_TRUE(p->cmdImprimir->isEnabled());
    TestShots::guarda(p, u("painel-alugueres"));
    // Deleted: the previous rental's readings stay as they were.
    messages.answerChoice(1);
    // click() runs the handler before it returns, so the answer to the confirmation has to be
    // queued beforehand.
    p->cmdEliminar->click();
    // Of the four rentals stored three remain, the one of V2 among them, while the list of V1 goes
    // down to two.
    EXPECT_EQ(contagem("TabViaturasAluguer"), 3);
    EXPECT_EQ(l->rowCount(), 2);
    EXPECT_EQ(auditoria(1), QStringList{u("MV|E|Ficha da Viatura - Aluguer / Empréstimos|V1 - Carrinha (11-AA-22)")});
}

// Mode "V" disables adding, changing and deleting but leaves printing, which writes no audit line.
TEST_F(PainelAlugueres, ImprimeEmConsultaENadaComAListaVazia)
{
    frmTabViaturas_Aluguer *p = abre("V");
    ASSERT_TRUE(p);
    for (QPushButton *b : {p->cmdAdicionar, p->cmdAlterar, p->cmdEliminar}) EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(p->cmdImprimir->isEnabled());
    p->cmdImprimir->click();
    EXPECT_EQ(saida.vezes, 1);
    ASSERT_TRUE(saida.doc);
    EXPECT_EQ(saida.doc->contaPaginas(), 1);
    // The agreement's number ends at 190 mm, flush with the right side of the title frame.
    EXPECT_NEAR(PrintTest::textoIgual(saida.doc->paginas[0], u("0000000042")).direita, 190, 0.3);
    EXPECT_EQ(linhasDeAuditoria(), 0);

    // Another vehicle without rentals: the list takes the focus, nothing prints, nothing is told.
    p = abre("V", "V2");
    ASSERT_TRUE(p);
    ASSERT_EQ(p->lvwTabela->rowCount(), 0);
    p->cmdImprimir->click();
    // The count is still the one from the first vehicle's printout.
    EXPECT_EQ(saida.vezes, 1);
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(PainelAlugueres, PrintedAgreementMatchesItsGolden)
{
    // Set before printing because it is global and decides the header's height; the golden holds
    // the page without a picture.
    MainMod::ImpImgCab = 0;
    frmTabViaturas_Aluguer *p = abre("A");
    ASSERT_TRUE(p);
    p->cmdImprimir->click();
    ASSERT_EQ(saida.vezes, 1);
    TestGolden::confere(*saida.doc, u("acordo-emprestimo"));
}

TEST_F(PainelAlugueres, QuemPodeImprimir)
{
    // Refused adding only: still prints.
    recusaDireito(frmTabViaturas_Aluguer::Nome, u("cmdAdicionar"));
    frmTabViaturas_Aluguer *p = abre("A");
    ASSERT_TRUE(p);
    p->cmdImprimir->click();
    EXPECT_EQ(saida.vezes, 1);
    // A blocked company prints.
    DbConnection servidor = TestDb::open(u("postgres"));
    // The setting reaches sessions opened from now on; those already open keep theirs. That is why
    // the fixture's own connection is not used to show the effect, and the panel is opened again
    // below.
    TestDb::exec(servidor, {u("ALTER DATABASE %1 SET default_transaction_read_only = on").arg(empresa.nome())});
    p = abre("A");
    ASSERT_TRUE(p);
    p->cmdImprimir->click();
    EXPECT_EQ(saida.vezes, 2);
    EXPECT_TRUE(messages.entries.isEmpty());
    // Refused the print key: told, nothing printed.
    recusaDireito(frmTabViaturas_Aluguer::Nome, u("cmdImprimir"));
    // This panel was opened before the refusal, so the denial shows that the right is looked up at
    // the click and not just on opening.
    p->cmdImprimir->click();
    EXPECT_EQ(messages.texts(), QStringList{u("Acesso Negado !")});
    EXPECT_EQ(saida.vezes, 2);
    // A rental deleted since the list was read prints nothing, tells nothing.
    config.exec({u("DELETE FROM Acessos")});
    // Cleared so that the last check speaks for the deleted rental alone and not for the refusal
    // above.
    messages.clear();
    TestDb::exec(servidor, {u("ALTER DATABASE %1 RESET default_transaction_read_only").arg(empresa.nome())});
    p = abre("A");
    ASSERT_TRUE(p);
    // Deleted after the list was read: the row is still on screen, but reading the rental for
    // printing finds nothing.
    empresa.exec({u("DELETE FROM TabViaturasAluguer")});
    p->cmdImprimir->click();
    EXPECT_EQ(saida.vezes, 2);
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(PainelAlugueres, AcordoSemEComImagemDeCabecalho)
{
    // b is the height in millimetres that the positions on the page are measured from. The header
    // picture pushes it from 15 to 30 and everything checked below moves with it, so one set of
    // expected values serves both cases.
    const struct {
        int imagem;
        double b;
    } casos[] = {{0, 15}, {1, 30}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.b);
        MainMod::ImpImgCab = c.imagem;
        QImage logo(200, 100, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        MainMod::ImagemCab = logo;
        // The picture and its size are set in both cases, which leaves ImpImgCab as the one
        // difference between them.
        empresa.exec({u("UPDATE ParamGeral SET Logo_Largura = 40, Logo_Altura = 20")});
        const auto doc = acordo(completo);
        ASSERT_TRUE(doc);
        ASSERT_EQ(doc->contaPaginas(), 1);
        const Impressao::Pagina &pg = doc->paginas[0];
        const double b = c.b;
        // The frames: the title 130 to 190, B-5 to B+7; the two drivers' address boxes 62 mm apart;
        // the readings; the observations ending at B+251 (266 without a picture).
        const QStringList m = molduras(pg, b);
        for (const char *f : {"130,-5-190,7", "5,27-53,33", "5,35-89,59", "5,66-89,80", "5,128-89,142", "5,115-40,121", "5,177-40,183",
                              "100,58-120,64", "170,58-190,64", "100,177-148,183", "5,227-190,251"})
            EXPECT_TRUE(m.contains(u(f))) << f << " in " << m.join(u' ').toStdString();
        EXPECT_FALSE(m.contains(u("5,39-89,55"))); // the work's text box is not framed
        const PrintTest::TextoMm titulo = PrintTest::textoIgual(pg, u("ACORDO DE EMPRÉSTIMO"));
        EXPECT_TRUE(titulo.fonte.negrito);
        EXPECT_EQ(titulo.fonte.tamanho, 9);
        EXPECT_EQ(titulo.fonte.nome, u("Arial"));
        EXPECT_NEAR(PrintTest::textoIgual(pg, u("0000000042")).fundo, b + 7, 0.3);
        // The company's lines, plain.
        EXPECT_NEAR(PrintTest::textoIgual(pg, u("Tel. : 253111222")).fundo, b + 15, 0.3);
        EXPECT_NEAR(PrintTest::textoIgual(pg, u("Fax : 253111333")).esquerda, 45, 0.2);
        EXPECT_FALSE(PrintTest::textoIgual(pg, u("Fax : 253111333")).fonte.negrito);
        EXPECT_NEAR(PrintTest::textoIgual(pg, u("CONDUTOR ADICIONAL")).fundo, b + 127, 0.3);
        // The two captions stand 62 mm apart, 127 less 65, like the drivers' boxes beneath them.
        EXPECT_NEAR(PrintTest::textoIgual(pg, u("CONDUTOR")).fundo, b + 65, 0.3);
        EXPECT_NEAR(PrintTest::textoIgual(pg, u("Câmara Municipal")).topo, b + 66, 0.3);
        // Readings: 0 on leaving, right-aligned in its box; nothing in the return box.
        const PrintTest::TextoMm km = PrintTest::textoIgual(pg, u("0"));
        // 120 is the right side of the frame "100,58-120,64", the box of the reading on leaving.
        EXPECT_NEAR(km.direita, 120, 0.5);
        EXPECT_NEAR(km.fundo, b + 64, 0.3);
        // No text may start at 170 mm or further right and lie between b + 58 and b + 64, which is
        // the inside of the return reading's frame. The extra 0.1 allows for rounding.
        for (const PrintTest::TextoMm &t : PrintTest::textos(pg))
            EXPECT_FALSE(t.esquerda >= 170 && t.topo >= b + 58 && t.fundo <= b + 64.1) << t.texto.toStdString();
        EXPECT_NEAR(PrintTest::textoIgual(pg, u("01-03-2024")).fundo, b + 22, 0.3);
        EXPECT_NEAR(PrintTest::texto(pg, u("Carrinha")).fundo, b + 48, 0.3);
        EXPECT_NEAR(PrintTest::texto(pg, u("Ana Lopes")).fundo, b + 183, 0.3);
        // The two rules: the initials and the signature.
        QStringList regras;
        for (const PrintTest::LinhaMm &l : PrintTest::linhas(pg))
            if (std::abs(l.y1 - l.y2) < 0.01)
                regras << u("%1-%2@%3").arg(l.x1, 0, 'f', 0).arg(l.x2, 0, 'f', 0).arg(l.y1 - b, 0, 'f', 0);
        // Reads as a line from x = 150 to x = 190 at b + 183; with b = 15 that is 198 mm down the
        // page.
        EXPECT_TRUE(regras.contains(u("150-190@183"))) << regras.join(u' ').toStdString();
        EXPECT_TRUE(regras.contains(u("25-110@215"))) << regras.join(u' ').toStdString();

        // b goes into the name so that the second case does not replace the file kept from the
        // first.
        const QString texto = pdf(*doc, u("acordo-emprestimo-%1").arg(int(b)));
        for (const char *t : {"ACORDO DE EMPRÉSTIMO", "0000000042", "VIATURA EM REPARAÇÃO", "44-CC-55", "CONDUTOR ADICIONAL",
                              "Carta de Condução", "CT-7", "08-07-2000", "Entregue em", "Estaleiro", "A devolver em", "Oficina",
                              "11-AA-22", "Combustível", "Cheio", "1/4", "Funcionário", "Ana Lopes", "TOMEI CONHECIMENTO",
                              "Assinatura", "Observações", "Riscos na porta", "Contribuinte : 500123456"})
            EXPECT_TRUE(texto.contains(u(t))) << t;
    }
}

TEST_F(PainelAlugueres, CondicoesComOsSeusFormatosEAcimaDoFuncionario)
{
    MainMod::ImpImgCab = 0;
    const QString rtf = u("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}\\f0\\fs18 Condi\\'e7\\'f5es gerais: "
                          "{\\b negrito} e normal.\\par\\qc\\fs28 Centrado grande\\par\\qr\\f1\\fs18 \\u224? direita\\par}");
    // The quotes of the \' escapes would end the SQL string, so they are doubled. replace() edits
    // in place and rtf is const, hence the copy.
    empresa.exec({u("UPDATE ParamGeral SET CondicoesEmprestimo = '%1'").arg(QString(rtf).replace(u'\'', u("''")))});
    auto doc = acordo(completo);
    ASSERT_TRUE(doc);
    const Impressao::Pagina &pg = doc->paginas[0];
    const PrintTest::TextoMm negrito = PrintTest::textoIgual(pg, u("negrito"));
    EXPECT_TRUE(negrito.fonte.negrito);
    EXPECT_GE(negrito.esquerda, 100);
    EXPECT_NEAR(PrintTest::texto(pg, u("Condições gerais:")).topo, 15 + 76, 0.3);
    const PrintTest::TextoMm centrado = PrintTest::texto(pg, u("Centrado grande"));
    EXPECT_EQ(centrado.fonte.tamanho, 14);
    // The conditions fill the column from 100 to 190 mm, so centred text has its middle at 145 and
    // right-aligned text ends at 190.
    EXPECT_NEAR((centrado.esquerda + centrado.direita) / 2, 145, 1.0);
    const PrintTest::TextoMm direita = PrintTest::texto(pg, u("à direita"));
    EXPECT_NEAR(direita.direita, 190, 1.0);
    EXPECT_EQ(direita.fonte.nome, u("Times New Roman"));
    EXPECT_TRUE(pdf(*doc, u("acordo-condicoes")).contains(u("Centrado grande")));

    // A text longer than its 100 mm stops above the employee block; the block stays whole.
    QString longo = u("{\\rtf1\\ansi\\fs18 ");
    for (int i = 1; i <= 80; ++i) longo += u("Cláusula %1 do acordo de empréstimo.\\par ").arg(i);
    longo += u"}";
    // The order matters: the escape put in for "á" brings a quote of its own, which must be there
    // before the quotes are doubled, or the SQL string would end at it.
    longo.replace(u("á"), u("\\'e1")).replace(u'\'', u("''"));
    empresa.exec({u("UPDATE ParamGeral SET CondicoesEmprestimo = '%1'").arg(longo)});
    doc = acordo(completo);
    ASSERT_TRUE(doc);
    double fundo = 0;
    int clausulas = 0;
    for (const PrintTest::TextoMm &t : PrintTest::textos(doc->paginas[0]))
        if (t.texto.startsWith(u("Cláusula"))) {
            ++clausulas;
            fundo = std::max(fundo, t.fundo);
        }
    // Both bounds are needed: more than 10 shows that the text was printed at all, fewer than 80
    // that it was cut.
    EXPECT_GT(clausulas, 10);
    EXPECT_LT(clausulas, 80);
    // The conditions start at b + 76 and have 100 mm, so with b = 15 the lowest clause must end by
    // 191 mm.
    EXPECT_LE(fundo, 15 + 176 + 0.1);
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[0], u("Funcionário")).fundo, 15 + 176, 0.3);
    // Called for the file it writes and its own checks; the text it returns is not needed here.
    pdf(*doc, u("acordo-condicoes-cortadas"));

    // Malformed: what the reader takes prints, nothing breaks.
    for (const char *mal : {"{\\rtf1\\ansi\\b Sem fim {{{\\fs", "texto simples sem rtf", "{\\rtf1 \\u99999999999 }}}}\\par"}) {
        SCOPED_TRACE(mal);
        // None of these texts holds a quote, so they go into the statement without doubling.
        empresa.exec({u("UPDATE ParamGeral SET CondicoesEmprestimo = '%1'").arg(u(mal))});
        doc = acordo(completo);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->contaPaginas(), 1);
        // Whatever was made of the conditions, the employee block keeps its place and the
        // agreement stays on one page.
        EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[0], u("Funcionário")).fundo, 15 + 176, 0.3);
    }
}

} // namespace

} // namespace FicheiroRentalsPanelTest

