// A card file stored whole with its lines, on a company database of the test server: one
// transaction, the bytes as they came, numbers from the sequence, the same bytes never twice.
#include "Amostras.h"

#include "support/Text.h"
#include "db/Libpq.h"
#include "db/VekDBase.h"
#include "fleetcards/ImportaCartoes.h"

#include <QMutex>
#include <thread>


namespace FicheiroImportTest {

using namespace Cartoes;

namespace {

// Stores generated card files through importa on a test database and compares the answer with the
// rows in MovFile and MovFileLinhas. The fixture supplies the connection and fixed values for
// date, user and regional settings, so a test varies only the bytes and the name. Each import must
// leave the file with all its lines or nothing at all, which is why the tests count both tables
// after failures and copies. The test with several threads opens a connection for each and calls
// importa directly.
class Importa : public EmpresaCartoes {
protected:
    Importa() : EmpresaCartoes("cartoes") {}
    // The answer has three outcomes: an error, success without a value when no reader takes the
    // file, and success with a Guardado. A test must check both levels before it looks inside.
    Result<std::optional<Guardado>> importaFicheiro(const QByteArray &bytes, const QString &nome = QStringLiteral("/pasta/galp.txt"))
    {
        return importa(emp, bytes, nome, QStringLiteral("2026-03-06"), QStringLiteral("joao"), Amostras::regional());
    }
    QString um(const QString &sql) { return TestDb::scalar(emp, sql); }
};

TEST_F(Importa, AFileAndItsLinesAreStoredTogetherUnderTheFirstNumber)
{
    QList<Amostras::Campos> tres(3);
    tres[2].data = QStringLiteral("31-02-2026");
    const QByteArray f = Amostras::ficheiroTexto(tres);
    Result<std::optional<Guardado>> g = importaFicheiro(f);
    ASSERT_TRUE(g) << g.error().text.toStdString();
    ASSERT_TRUE(g->has_value());
    EXPECT_EQ((*g)->estado, Guardado::Estado::Guardado);
    EXPECT_EQ((*g)->indice, 1);
    EXPECT_EQ((*g)->linhas, 3);
    EXPECT_EQ((*g)->datasInvalidas, QList<int>{4});
    EXPECT_EQ(um(u("SELECT Tipo || '|' || Indice || '|' || NomeFicheiro || '|' || DataFicheiro || '|' || Utilizador FROM MovFile")),
              u("0|1|/pasta/galp.txt|2026-03-06|joao"));
    Result<std::optional<QByteArray>> guardado = Libpq::leBytes(emp, u("SELECT Ficheiro FROM MovFile"));
    ASSERT_TRUE(guardado);
    // One star opens the Result and the other the optional; an empty optional would mean there are
    // no bytes to compare.
    EXPECT_EQ(**guardado, f);
    // COALESCE tells NULL from empty text: the third row shows nothing between the bars, so the
    // invalid date was stored as an empty string.
    EXPECT_EQ(TestDb::column(emp, u("SELECT Indice || '|' || Tipo || '|' || Integrado || '|' || RegistoMexido || '|' || "
                                    "COALESCE(Data, '<null>') || '|' || Quantidade FROM MovFileLinhas ORDER BY NumRegisto")),
              QStringList({u("1|0|N|N|2026-03-05|40.0000"), u("1|0|N|N|2026-03-05|40.0000"), u("1|0|N|N||40.0000")}));
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFileLinhas WHERE Utilizador = 'joao' AND DataSys IS NOT NULL")), u("3"));
    // The plate is kept with its blanks, the station's name in its accents.
    EXPECT_EQ(um(u("SELECT Matricula || '|' || rtrim(NomePosto) FROM MovFileLinhas LIMIT 1")), u("AA-00-BB        |ESTAÇÃO DE SERVIÇO"));

    Amostras::Campos outro;
    outro.cartao = QStringLiteral("9999");
    Result<std::optional<Guardado>> g2 = importaFicheiro(Amostras::ficheiroTexto({outro}));
    ASSERT_TRUE(g2 && g2->has_value());
    EXPECT_EQ((*g2)->indice, 2);
}

TEST_F(Importa, TheSameBytesAreNeverStoredTwice)
{
    const QByteArray f = Amostras::ficheiroTexto({{}});
    ASSERT_TRUE(importaFicheiro(f));
    // Another path on purpose: the copy is known by its bytes alone.
    Result<std::optional<Guardado>> de_novo = importaFicheiro(f, u("/outra/pasta/copia.txt"));
    ASSERT_TRUE(de_novo && de_novo->has_value());
    EXPECT_EQ((*de_novo)->estado, Guardado::Estado::JaGuardado);
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFile")), u("1"));
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFileLinhas")), u("1"));
}

TEST_F(Importa, AFileThatFailsLeavesNothingAndTakesNoNumber)
{
    // The first line is good and the second, given a zero, fails the import, so an empty MovFile
    // shows that the first was not kept. The extension in capitals also has to be recognised.
    const QByteArray f = Amostras::xlsx({Amostras::linhaFolha(1), Amostras::linhaFolha(2, 0)});
    Result<std::optional<Guardado>> g = importaFicheiro(f, u("/pasta/galp.XLSX"));
    ASSERT_FALSE(g);
    EXPECT_EQ(g.error().number, DivisaoPorZero);
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFile")), u("0"));
    // A text wider than its column refuses the file (the columns keep no widths).
    Amostras::Linha largo = Amostras::linhaFolha(1);
    largo['F'] = QString(31, u'P');
    g = importaFicheiro(Amostras::xlsx({largo}), u("/pasta/galp.xlsx"));
    ASSERT_FALSE(g);
    EXPECT_TRUE(g.error().text.contains(u("NomePosto"))) << g.error().text.toStdString();
    // These are strings, so the plus joins them: "00" means zero in each table.
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFile")) + um(u("SELECT count(*) FROM MovFileLinhas")), u("00"));
    ASSERT_TRUE(importaFicheiro(Amostras::ficheiroTexto({{}})));
    // PostgreSQL does not take back a sequence number on rollback. Getting 1 after two failures
    // shows that neither of them had drawn one.
    EXPECT_EQ(um(u("SELECT Indice FROM MovFile")), u("1"));
}

TEST_F(Importa, ASpreadsheetLineTakesThePlateOfTheVehicleHoldingItsCard)
{
    // Two vehicles hold the same card, so the query must choose: the expected plate is that of
    // 00001.
    sql(u("INSERT INTO TabViaturas (Codigo, Matricula, NumCartaoGalp) VALUES ('00001', '11-AA-22', 'CARTAO-1'), "
               "('00002', '33-BB-44', 'CARTAO-1')"));
    Result<std::optional<Guardado>> g = importaFicheiro(Amostras::xlsx({Amostras::linhaFolha(1), Amostras::linhaFolha(2)}),
                                                        u("/pasta/galp.xlsx"));
    ASSERT_TRUE(g) << g.error().text.toStdString();
    ASSERT_TRUE(g->has_value());
    EXPECT_EQ((*g)->tipo, Tipo::Folha);
    // The first vehicle with the card; a card no vehicle holds leaves the plate empty.
    EXPECT_EQ(TestDb::column(emp, u("SELECT Tipo || '|' || Matricula || '|' || Preco || '|' || ValorIva || '|' || CodigoPosto "
                                    "FROM MovFileLinhas ORDER BY NumRegisto")),
              QStringList({u("1|11-AA-22|2.5000|23.0000|"), u("1||2.5000|23.0000|")}));
}

TEST_F(Importa, NeitherReaderTakesOtherFiles)
{
    Result<std::optional<Guardado>> g = importaFicheiro("nada de cartoes\r\n", u("/pasta/leia-me.txt"));
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->has_value());
    // A real workbook, but without column A: the right format alone does not make a card file.
    Amostras::Linha semA = Amostras::linhaFolha(1);
    semA.erase('A');
    g = importaFicheiro(Amostras::xlsx({semA}), u("/pasta/vazio.xlsx"));
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->has_value());
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFile")), u("0"));
}

TEST_F(Importa, TwoWorkstationsStoringCopiesOfOneFileAtOnceStoreItOnce)
{
    // Two hundred lines keep each import busy longer, which makes it likelier that the four
    // overlap.
    const QByteArray f = Amostras::ficheiroTexto(QList<Amostras::Campos>(200));
    QList<Guardado::Estado> estados;
    QMutex m;
    std::vector<std::thread> ts;
    for (int i = 0; i < 4; ++i)
        ts.emplace_back([&, i] {
            DbConnection cn = empresa.open();
            Result<std::optional<Guardado>> g =
                importa(cn, f, QStringLiteral("/posto%1/galp.txt").arg(i), QStringLiteral("2026-03-06"), u("joao"), Amostras::regional());
            // A failure here leaves only this thread's function, so its state is missing from the
            // list while the other threads go on.
            ASSERT_TRUE(g) << g.error().text.toStdString();
            QMutexLocker l(&m);
            estados << (*g)->estado;
        });
    for (std::thread &t : ts) t.join();
    // One thread stores the file and the others succeed without storing it. The 200 lines counted
    // below show that no copy left lines behind either.
    EXPECT_EQ(estados.count(Guardado::Estado::Guardado), 1);
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFile")), u("1"));
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFileLinhas")), u("200"));
}

TEST_F(Importa, TheSchemaRunTwiceKeepsTheNumbersGoingAndRefusesADuplicateNumber)
{
    ASSERT_TRUE(importaFicheiro(Amostras::ficheiroTexto({{}})));
    // A file stored by an older program, with a number the sequence did not give.
    sql(u("INSERT INTO MovFile (Tipo, Indice) VALUES (0, 41)"));
    const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(emp, false, empresa.name(), false);
    EXPECT_TRUE(r.ok()) << r.texto().toStdString();
    Amostras::Campos outro;
    outro.cartao = QStringLiteral("8888");
    Result<std::optional<Guardado>> g = importaFicheiro(Amostras::ficheiroTexto({outro}));
    ASSERT_TRUE(g && g->has_value());
    EXPECT_EQ((*g)->indice, 42);
    QSqlQuery q = emp.query();
    // The same kind of insert passed above with 41, so it is the number 42, taken by the import
    // just before, that the database refuses.
    EXPECT_FALSE(q.exec(u("INSERT INTO MovFile (Tipo, Indice) VALUES (0, 42)")));
}

} // namespace

} // namespace FicheiroImportTest

