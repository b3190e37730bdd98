// Counting, Null clean-up and duplication of rows on company databases of the test server, and
// the signature buttons against the access rights of a configuration database.
#include "common/utility/Tavik.h"

#include "core/MainMod.h"
#include "db/Connection.h"
#include "support/GlobalState.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>


namespace FicheiroTavikRegistosTest {

namespace {

using TestDb::scalar;

// ASSERT_TRUE leaves the enclosing function with a plain return, so this helper has to be void. A
// failing statement marks the test as failed and prints the SQL with the server's text, but the
// calling test carries on after the call.
void sql(DbConnection &cn, const QString &s, const QVariantList &v = {})
{
    QSqlQuery q = cn.query();
    const Status st = execBound(q, s, v);
    ASSERT_TRUE(st) << s.toStdString() << ": " << st.error().text.toStdString();
}

class Registos : public TestState::Test {
protected:
    // The order of these two members matters: cn is opened from origem, so origem has to be built
    // first. Members are destroyed in reverse, which lets go of the connection before the database
    // object.
    TestDb::FreshDatabase origem{QStringLiteral("tvk"), TestDb::companyTemplate()};
    DbConnection cn = origem.open();

    void SetUp() override
    {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests below
        // can take an open connection for granted.
        ASSERT_TRUE(cn.isOpen());
        // V1 and V3 get Imobilizada 1 and V2 gets 0. The expected counts below rest on this, for
        // example 2 rows for Imobilizada > 0. The std::string makes the comparison one of text
        // rather than of pointers.
        for (const char *c : {"V1", "V2", "V3"})
            sql(cn, u("INSERT INTO TabViaturas (Codigo, Matricula, Imobilizada) VALUES (?, ?, ?)"),
                {u(c), u(c) + u("-AA"), c == std::string("V2") ? 0 : 1});
    }
};

// ---- ContaRegistos_lng

TEST_F(Registos, CountsTheRowsOfACondition)
{
    struct Caso {
        const char *tabela, *onde;
        QVariantList valores;
        qint32 esperado;
    };
    // The values fill the question marks from left to right. The second row writes the table name
    // in lower case to show that the lookup ignores case, and the apostrophe in the fourth would
    // break the statement if the value were pasted into the SQL instead of bound.
    const Caso casos[] = {
        {"TabViaturas", "", {}, 3},
        {"tabviaturas", "Imobilizada > ?", {0}, 2},
        {"TabViaturas", "Codigo = ? AND Matricula = ?", {u("v2"), u("V2-AA")}, 1}, // codes ignore case
        {"TabViaturas", "Codigo = ?", {u("it's not there")}, 0},
        {"TabCategorias", "", {}, 0},
        {"Empresas", "", {}, 0}, // a configuration table is known too (the company database lacks it)
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " / " + c.onde);
        const Result<qint32> n = Tavik.ContaRegistos_lng(u(c.tabela), u(c.onde), c.valores, cn);
        // Empresas is the one case that must fail, so it leaves the loop before the ASSERT_TRUE
        // below; its expected 0 in the list is not compared.
        if (u(c.tabela) == u("Empresas")) {
            EXPECT_FALSE(n); // the table is catalogued but not in this database: a failure, not 0
            continue;
        }
        ASSERT_TRUE(n) << n.error().text.toStdString();
        EXPECT_EQ(*n, c.esperado);
    }
}

TEST_F(Registos, AFailedCountIsAnErrorAndABlankTableCountsNothing)
{
    // Default-built and not opened, so a count that really reaches the database through it must
    // fail.
    DbConnection fechada;
    // A blank name asks nothing, so even a closed connection answers 0.
    const Result<qint32> branco = Tavik.ContaRegistos_lng(u("  "), QString(), {}, fechada);
    ASSERT_TRUE(branco);
    EXPECT_EQ(*branco, 0);

    // The same closed connection with a real table name gives an error, so the 0 above comes from
    // the blank name and not from the connection.
    EXPECT_FALSE(Tavik.ContaRegistos_lng(u("TabViaturas"), QString(), {}, fechada));
    // The name is matched as a whole against the known tables. The text after the semicolon makes
    // it unknown, and the error has to quote the refused name.
    const Result<qint32> desconhecida = Tavik.ContaRegistos_lng(u("TabViaturas; DROP TABLE TabViaturas"), QString(), {}, cn);
    ASSERT_FALSE(desconhecida);
    EXPECT_TRUE(desconhecida.error().text.contains(u("TabViaturas; DROP"))) << desconhecida.error().text.toStdString();
    // A condition on a column that does not exist comes back as an error, so a caller can tell it
    // from a condition that matches no row.
    EXPECT_FALSE(Tavik.ContaRegistos_lng(u("TabViaturas"), u("NaoExiste > ?"), {0}, cn));
    // Still 3 rows, so the DROP inside the refused name did not run.
    EXPECT_EQ(scalar(cn, u("SELECT count(*) FROM TabViaturas")), u("3"));
    // A failed count is reported through the Result alone and raises no alert, unlike a failed
    // Duplica_Registo, which does both. Showing the error is left to the caller.
    EXPECT_TRUE(messages.entries.isEmpty());
}

// ---- Limpa_NULOS

TEST_F(Registos, NullsOfNumbersAndTextsBecomeZeroAndEmptyTheRestStaysNull)
{
    // All three rows lose both values, so the rows left out of the condition have Nulls that a
    // clean-up running too wide would fill.
    sql(cn, u("UPDATE TabViaturas SET Matricula = NULL, Imobilizada = NULL"));
    sql(cn, u("UPDATE TabViaturas SET TotalUnidadesAnterior = 12.5, DataSys = NULL, Imagem = NULL WHERE Codigo = 'V3'"));
    // In PostgreSQL xmin is the transaction that wrote the current version of a row. An UPDATE
    // changes it even when it stores the same values, so an equal xmin later proves the row was
    // not rewritten.
    const QString antes = scalar(cn, u("SELECT xmin FROM TabViaturas WHERE Codigo = 'V2'"));

    // The condition and its bound value limit the clean-up to V1. The second and third arguments
    // after the table can be left out, as the next test does to cover the whole table.
    ASSERT_TRUE(Tavik.Limpa_NULOS(cn, u("TabViaturas"), u("Codigo = ?"), {u("V1")}));

    // The row asked for: amounts, small integers, texts and date texts filled.
    EXPECT_EQ(scalar(cn, u("SELECT Matricula IS NOT NULL AND Matricula = '' FROM TabViaturas WHERE Codigo = 'V1'")), u("true"));
    EXPECT_EQ(scalar(cn, u("SELECT ViaturaSemControloContagem FROM TabViaturas WHERE Codigo = 'V1'")), u("0"));
    // The zero appears with four decimals because the column keeps that scale.
    EXPECT_EQ(scalar(cn, u("SELECT TotalUnidadesAnterior FROM TabViaturas WHERE Codigo = 'V1'")), u("0.0000"));
    EXPECT_EQ(scalar(cn, u("SELECT ViaturaSemControloContagem FROM TabViaturas WHERE Codigo = 'V1'")), u("0"));
    // If the date text were still Null the comparison would yield Null and not true, so this
    // single test covers both "filled" and "empty".
    EXPECT_EQ(scalar(cn, u("SELECT DataAquisicao = '' FROM TabViaturas WHERE Codigo = 'V1'")), u("true"));
    // Timestamps and pictures keep their Null.
    EXPECT_EQ(scalar(cn, u("SELECT DataSys IS NULL AND Imagem IS NULL AND ImagemAquisicao IS NULL FROM TabViaturas "
                          "WHERE Codigo = 'V1'")),
              u("true"));
    // The others were not selected.
    EXPECT_EQ(scalar(cn, u("SELECT count(*) FROM TabViaturas WHERE Matricula IS NULL")), u("2"));
    // V2 had Nulls in two columns and still has its old row version, so the condition kept it from
    // being written at all.
    EXPECT_EQ(scalar(cn, u("SELECT xmin FROM TabViaturas WHERE Codigo = 'V2'")), antes);
}

// Guards against needless writes: a row with nothing to fill must not get a new version, even
// though some of its columns are Null.
TEST_F(Registos, ARowWhoseOnlyNullsAreTimestampsAndPicturesIsNotTouched)
{
    // Every number and text of V2 set, so only its timestamp and pictures are Null.
    ASSERT_TRUE(Tavik.Limpa_NULOS(cn, u("TabViaturas"), u("Codigo = ?"), {u("V2")}));
    // Read after the first clean-up, which itself rewrites V2; taken earlier, the value would
    // differ for that reason alone.
    const QString antes = scalar(cn, u("SELECT xmin FROM TabViaturas WHERE Codigo = 'V2'"));
    // With no condition this visits the whole table. V1 and V3 still have Nulls to fill, so the
    // call has real work to do while V2 must be passed over.
    ASSERT_TRUE(Tavik.Limpa_NULOS(cn, u("TabViaturas")));
    EXPECT_EQ(scalar(cn, u("SELECT xmin FROM TabViaturas WHERE Codigo = 'V2'")), antes);
    // A count of 0 over all rows shows that V1 and V3 were filled by the second call.
    EXPECT_EQ(scalar(cn, u("SELECT count(*) FROM TabViaturas WHERE Matricula IS NULL OR Descricao IS NULL "
                          "OR TotalUnidades IS NULL")),
              u("0"));
}

TEST_F(Registos, AFailedCleanUpChangesNothingAndSaysSo)
{
    DbConnection fechada;
    // Three separate ways to fail: no connection, a table that is not known, and a condition on a
    // column that does not exist.
    EXPECT_FALSE(Tavik.Limpa_NULOS(fechada, u("TabViaturas")));
    EXPECT_FALSE(Tavik.Limpa_NULOS(cn, u("TabNaoExiste")));
    EXPECT_FALSE(Tavik.Limpa_NULOS(cn, u("TabViaturas"), u("NaoExiste = ?"), {1}));
    // SetUp gives no Descricao, so it starts as Null in all three rows. Any row filled by a failed
    // call would lower this count.
    EXPECT_EQ(scalar(cn, u("SELECT count(*) FROM TabViaturas WHERE Descricao IS NULL")), u("3"));
    EXPECT_TRUE(messages.entries.isEmpty());
}

// ---- Duplica_Registo

class Duplicacao : public Registos {
protected:
    // A second database from the same template serves as destination. The rows of SetUp go to cn
    // only, so whatever a test finds here was put there by the test or by the copy.
    TestDb::FreshDatabase destinoDb{QStringLiteral("tvd"), TestDb::companyTemplate()};
    DbConnection destino = destinoDb.open();

    void SetUp() override
    {
        // The override replaces the base version, so it has to be called by hand; without it there
        // would be no open check and no rows in TabViaturas.
        Registos::SetUp();
        // Fuel fills: V1 twice, then V2; the Viatura column names no row by itself.
        sql(cn, u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, Valor, Observacao) VALUES "
                  "('V1', '2024-01-02', 40, 61.2345, 'ana'), "
                  "('V1', '2024-02-03', 35.5, 55, 'rui'), "
                  "('V2', '2024-03-04', 20, 30, NULL)"));
    }
    // One line per row in the order of NumRegisto, which is the order of writing. Joining with ||
    // gives Null as soon as one part is Null, so the Observacao that can be Null is replaced by a
    // visible mark.
    QString linhas(DbConnection &c)
    {
        return TestDb::column(c, u("SELECT Viatura || ' ' || Data || ' ' || Quantidade || ' ' || Valor || ' ' || COALESCE(Observacao, '<null>') "
                                   "FROM TabViaturasAbastecimentos ORDER BY NumRegisto"))
            .join(u(" | "));
    }
    QString ultimo(DbConnection &c) { return scalar(c, u("SELECT max(NumRegisto) FROM TabViaturasAbastecimentos")); }
};

// With a key column but an empty key, the value of the first source row becomes the key of all the
// copies and is handed back in chave. The row of V2 therefore arrives as V1.
TEST_F(Duplicacao, CopiesUnderTheFirstSourceKeyAndHandsItBack)
{
    // Inserting and deleting a row uses up number 1, since a delete does not give it back. The
    // copies then start at 2, which shows that NumRegisto is assigned by the destination and not
    // carried over.
    sql(destino, u("INSERT INTO TabViaturasAbastecimentos (Viatura) VALUES ('X')")); // numbers differ from the source's
    sql(destino, u("DELETE FROM TabViaturasAbastecimentos"));
    QString chave;
    // The condition Quantidade >= 20 takes all three fills (40, 35.5 and 20), the last one on the
    // boundary.
    const Result<qint64> n = Tavik.Duplica_Registo(u("TabViaturasAbastecimentos"), u("Viatura"), chave, u("Quantidade >= ?"),
                                                   {20}, cn, destino, false);
    ASSERT_TRUE(n) << n.error().text.toStdString();
    EXPECT_EQ(chave, u("V1"));
    EXPECT_EQ(linhas(destino), u("V1 2024-01-02 40.0000 61.2345 ana | V1 2024-02-03 35.5000 55.0000 rui | "
                                 "V1 2024-03-04 20.0000 30.0000 <null>"));
    // The result is the number of the last row written, as numbered in the destination: 4 here,
    // after copies 2, 3 and 4.
    EXPECT_EQ(QString::number(*n), ultimo(destino));
    EXPECT_EQ(scalar(destino, u("SELECT min(NumRegisto) FROM TabViaturasAbastecimentos")), u("2"));
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Duplicacao, KeyAndExistenceCheckDecideWhatIsWritten)
{
    struct Caso {
        const char *nome, *campoChave, *chave, *onde;
        bool verifica;
        const char *presente; // a row of the destination before the copy, "" for none
        const char *esperado;
    };
    // The check is made for each row, not once per call. In "key absent, checked" the first fill
    // is written as V9, and the two after it then find V9 present and are left out. A given key is
    // written exactly as spelled, so v9 stays in lower case.
    const Caso casos[] = {
        {"given key", "Viatura", "V9", "Viatura = 'V1'", false, "", "V9 2024-01-02 | V9 2024-02-03"},
        {"no key column: every row as it is", "", "", "", false, "", "V1 2024-01-02 | V1 2024-02-03 | V2 2024-03-04"},
        {"key present, checked: nothing", "Viatura", "V9", "", true, "V9", "V9 -"},
        {"key present, not checked: all", "Viatura", "v9", "Viatura = 'V2'", false, "V9", "V9 - | v9 2024-03-04"},
        {"key absent, checked: the first only", "Viatura", "V9", "", true, "V1", "V1 - | V9 2024-01-02"},
        {"no source row", "Viatura", "V9", "Viatura = 'NADA'", false, "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from an empty table, but the numbering goes on from the previous case,
        // so the test compares numbers with the last one and not with fixed values.
        sql(destino, u("DELETE FROM TabViaturasAbastecimentos"));
        if (*c.presente) sql(destino, u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data) VALUES (?, '-')"), {u(c.presente)});
        // Taken after the row already present was inserted, so that row counts as the old maximum
        // when nothing is copied.
        const QString antes = ultimo(destino);
        // The call can write a key back into this variable, so each case gets a fresh one.
        QString chave = u(c.chave);
        const Result<qint64> n = Tavik.Duplica_Registo(u("TabViaturasAbastecimentos"), u(c.campoChave), chave, u(c.onde), {},
                                                       cn, destino, c.verifica);
        ASSERT_TRUE(n) << n.error().text.toStdString();
        EXPECT_EQ(TestDb::column(destino, u("SELECT Viatura || ' ' || Data FROM TabViaturasAbastecimentos ORDER BY NumRegisto"))
                      .join(u(" | ")),
                  u(c.esperado));
        // The last row written, or 0 when none was.
        EXPECT_EQ(*n == 0 ? antes : QString::number(*n), ultimo(destino));
    }
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Duplicacao, WithinOneDatabaseTheCopiesGetNewNumbers)
{
    // Source and destination are the same connection. The three fills hold numbers 1 to 3, the two
    // of V1 are copied as 4 and 5, and 5 is returned. The source rows must keep their own key.
    QString chave = u("V5");
    const Result<qint64> n = Tavik.Duplica_Registo(u("TabViaturasAbastecimentos"), u("Viatura"), chave, u("Viatura = ?"),
                                                   {u("V1")}, cn, cn, false);
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 5);
    EXPECT_EQ(TestDb::column(cn, u("SELECT NumRegisto || ' ' || Viatura FROM TabViaturasAbastecimentos ORDER BY NumRegisto"))
                  .join(u(",")),
              u("1 V1,2 V1,3 V2,4 V5,5 V5"));
}

TEST_F(Duplicacao, PicturesTravelWholeAndANullStaysNull)
{
    QByteArray bytes;
    // 768 bytes in which each of the 256 byte values occurs three times, zero included, so a copy
    // that goes through text or stops at a zero byte would show.
    for (int i = 0; i < 3 * 256; ++i) bytes.append(char(i % 256));
    QSqlQuery q = cn.query();
    // QByteArray("", 0) is empty without being null, so it is stored as a picture of length 0.
    // That is a different value from the Null tested at the end.
    ASSERT_TRUE(execBound(q, u("UPDATE TabViaturas SET Imagem = ?, ImagemAquisicao = ? WHERE Codigo = 'V1'"),
                          {bytes, QByteArray("", 0)}));
    QString chave = u("V9");
    const Result<qint64> n = Tavik.Duplica_Registo(u("TabViaturas"), u("Codigo"), chave, u("Codigo IN ('V1', 'V2')"), {}, cn,
                                                   destino, true);
    ASSERT_TRUE(n) << n.error().text.toStdString();
    // The key is unique in the destination: the check keeps the second copy out.
    EXPECT_EQ(TestDb::column(destino, u("SELECT Codigo || ' ' || Matricula FROM TabViaturas")), QStringList{u("V9 V1-AA")});
    EXPECT_EQ(scalar(destino, u("SELECT encode(Imagem, 'hex') FROM TabViaturas")), QString::fromLatin1(bytes.toHex()));
    // A length of 0 proves that the empty picture did not turn into Null on the way, as the length
    // of a Null would be Null.
    EXPECT_EQ(scalar(destino, u("SELECT length(ImagemAquisicao) FROM TabViaturas")), u("0"));

    // A row without pictures copies with Nulls.
    chave = u("V8");
    ASSERT_TRUE(Tavik.Duplica_Registo(u("TabViaturas"), u("Codigo"), chave, u("Codigo = 'V2'"), {}, cn, destino, true));
    EXPECT_EQ(scalar(destino, u("SELECT Imagem IS NULL AND ImagemAquisicao IS NULL FROM TabViaturas WHERE Codigo = 'V8'")),
              u("true"));
}

TEST_F(Duplicacao, AFailureMidwayKeepsNoneOfTheCopies)
{
    // V2 is in the destination already: its code is unique, so the second copy fails.
    sql(destino, u("INSERT INTO TabViaturas (Codigo) VALUES ('V2')"));
    // Without a key column the codes are copied unchanged, which is what makes V2 collide with the
    // row already there.
    QString chave;
    const Result<qint64> n = Tavik.Duplica_Registo(u("TabViaturas"), QString(), chave, u("Codigo IN (?, ?)"), {u("V1"), u("V2")},
                                                   cn, destino, false);
    ASSERT_FALSE(n);
    // Only the V2 planted beforehand is left: the copies are kept together or not at all, so V1
    // must be gone as well.
    EXPECT_EQ(TestDb::column(destino, u("SELECT Codigo FROM TabViaturas")), QStringList{u("V2")});
    // The failure is told twice, once as the returned error and once as a single critical alert
    // built from that same error.
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EXPECT_EQ(messages.entries[0].text,
              u("Falha na Duplicação de Registos\r\n%1\r%2").arg(n.error().number).arg(n.error().text));
    // 23505 is PostgreSQL's code for a unique violation, so the failure is the intended one and
    // not some other error.
    EXPECT_TRUE(n.error().text.contains(u("23505"))) << n.error().text.toStdString();
    // The destination is usable afterwards: nothing was left open.
    sql(destino, u("INSERT INTO TabViaturas (Codigo) VALUES ('V7')"));
}

TEST_F(Duplicacao, NamesOutsideTheCatalogueAreRefusedBeforeAnySql)
{
    struct Caso {
        const char *tabela, *campoChave, *esperado;
    };
    // The first case has a valid table and a key column carrying SQL, the second an unknown table.
    // Both error texts must quote the refused name.
    const Caso casos[] = {{"TabViaturasAbastecimentos", "Viatura = '' OR 1=1 --", "Viatura = '' OR 1=1"},
                          {"TabNaoExiste", "", "TabNaoExiste"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabela);
        // Emptied in each round, because the test expects exactly one alert per refusal.
        messages.clear();
        QString chave = u("V9");
        const Result<qint64> n = Tavik.Duplica_Registo(u(c.tabela), u(c.campoChave), chave, QString(), {}, cn, destino, false);
        ASSERT_FALSE(n);
        EXPECT_TRUE(n.error().text.contains(u(c.esperado))) << n.error().text.toStdString();
        ASSERT_EQ(messages.entries.size(), 1);
        EXPECT_TRUE(messages.entries[0].text.startsWith(u("Falha na Duplicação de Registos\r\n")));
    }
    EXPECT_EQ(scalar(destino, u("SELECT count(*) FROM TabViaturasAbastecimentos")), u("0"));
}

// ---- ImpAssinatura

class Assinatura : public TestState::Test {
protected:
    TestDb::FreshDatabase config{QStringLiteral("tva"), TestDb::configTemplate()};
    DbConnection cn = config.open();
    // The buttons are children of janela, which deletes them, so the raw pointers need no delete.
    // It has to be declared before them.
    QWidget janela;
    QPushButton *cmdAssina = new QPushButton(&janela);
    QPushButton *cmdAssinaDigit = new QPushButton(&janela);

    void SetUp() override
    {
        // User, company and configuration database together decide which row of Acessos applies.
        // The rows added by recusa use the same joao and 0001.
        state.login(u("joao"));
        state.openCompany(u("0001"), u("marvolen0001"));
        MainMod::ConfigDatabase = config.name();
        // The object name forms the last part of the access key, after the program name and the
        // window name, so a button with another name would not match the refusal.
        cmdAssina->setObjectName(u("cmdAssina"));
        cmdAssinaDigit->setObjectName(u("cmdAssinaDigit"));
    }
    // A row with Value 0 refuses one button of frmRelatorio to this user in this company. Without
    // such a row the button is allowed, as the first test relies on.
    void recusa(const char *botao)
    {
        sql(cn, u("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES (?, ?, ?, 0)"),
            {u("joao"), u("0001"), MainMod::ProgramName + u("frmRelatorio") + u(botao)});
    }
    void mostra(const char *assina, const char *digit, bool activo)
    {
        cmdAssina->setText(u(assina));
        cmdAssinaDigit->setText(u(digit));
        cmdAssinaDigit->setEnabled(activo);
    }
    // Both captions, then + or - for whether the digital button is enabled. One string lets a case
    // compare the whole outcome at once.
    std::string estado() const
    {
        return (cmdAssina->text() + u(" / ") + cmdAssinaDigit->text() + (cmdAssinaDigit->isEnabled() ? u(" +") : u(" -")))
            .toStdString();
    }
};

TEST_F(Assinatura, TheClickedButtonTogglesItsCaption)
{
    struct Caso {
        qint16 botao;
        const char *assina, *digit;
        bool activo;
        const char *esperado;
    };
    // Button 1 toggles the signature and 2 the digital one; 0 acts like 2. Turning the signature
    // off also turns the digital one off and disables it, while turning it on again only enables
    // the button.
    const Caso casos[] = {
        // Printing the signature again enables the digital one, whose caption stays.
        {1, "Não Imp. Assinatura", "Não Imp. As. Digital", false, "Imprimir Assinatura / Não Imp. As. Digital +"},
        {1, "Não Imp. Assinatura", "Imprimir As. Digital", false, "Imprimir Assinatura / Imprimir As. Digital +"},
        // No signature: no digital signature either.
        {1, "Imprimir Assinatura", "Imprimir As. Digital", true, "Não Imp. Assinatura / Não Imp. As. Digital -"},
        {2, "Imprimir Assinatura", "Não Imp. As. Digital", true, "Imprimir Assinatura / Imprimir As. Digital +"},
        {2, "Imprimir Assinatura", "Imprimir As. Digital", true, "Imprimir Assinatura / Não Imp. As. Digital +"},
        {0, "Imprimir Assinatura", "Imprimir As. Digital", true, "Imprimir Assinatura / Não Imp. As. Digital +"},
    };
    for (const Caso &c : casos) {
        mostra(c.assina, c.digit, c.activo);
        // The call returns the same QString() after a toggle, a refusal and a failure, so only the
        // captions and the messages tell these apart.
        EXPECT_EQ(Tavik.ImpAssinatura(cmdAssina, cmdAssinaDigit, u("frmRelatorio"), c.botao), QString());
        EXPECT_EQ(estado(), u(c.esperado).toStdString()) << c.botao << " " << c.assina << " / " << c.digit;
    }
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Assinatura, ARefusedButtonKeepsTheCaptionsAndSaysSo)
{
    // Only cmdAssina is refused, which leaves the digital button free for the second half of the
    // test.
    recusa("cmdAssina");
    mostra("Imprimir Assinatura", "Imprimir As. Digital", true);
    EXPECT_EQ(Tavik.ImpAssinatura(cmdAssina, cmdAssinaDigit, u("frmRelatorio"), 1), QString());
    EXPECT_EQ(estado(), "Imprimir Assinatura / Imprimir As. Digital +");
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Acesso Negado !"));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);

    // The other button has a key of its own; another window's key is not this one.
    messages.clear();
    EXPECT_EQ(Tavik.ImpAssinatura(cmdAssina, cmdAssinaDigit, u("frmRelatorio"), 2), QString());
    EXPECT_EQ(estado(), "Imprimir Assinatura / Não Imp. As. Digital +");
    // Same button and same user, but the refusal was stored for frmRelatorio, so under frmOutro
    // the toggle goes through.
    EXPECT_EQ(Tavik.ImpAssinatura(cmdAssina, cmdAssinaDigit, u("frmOutro"), 1), QString());
    EXPECT_EQ(estado(), "Não Imp. Assinatura / Não Imp. As. Digital -");
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Assinatura, AConfigurationThatCannotBeOpenedShowsItsErrorAndChangesNothing)
{
    MainMod::ConfigDatabase = u("marvolen_nao_existe");
    mostra("Imprimir Assinatura", "Imprimir As. Digital", true);
    // The answer must be queued before the call, since the alert comes up while the call is
    // running.
    messages.answerAlert(0); // the opener's own alert, cancelled
    EXPECT_EQ(Tavik.ImpAssinatura(cmdAssina, cmdAssinaDigit, u("frmRelatorio"), 1), QString());
    EXPECT_EQ(estado(), "Imprimir Assinatura / Imprimir As. Digital +");
    // Entry 0 is the alert from opening the database and entry 1 the one that ImpAssinatura adds,
    // built from the error number and description left in MainMod.
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_EQ(messages.entries[1].icon, Msg::Icon::Critical);
    EXPECT_EQ(messages.entries[1].text, u("%1\r%2").arg(MainMod::ErroNumero).arg(MainMod::ErroDescricao));
}

} // namespace

} // namespace FicheiroTavikRegistosTest

