// The document text, byte for byte: the value forms, a supplier document's whole header block,
// the client header's own columns and a line record.
#include "ledger/data/DocumentoHash.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace FicheiroDocumentTextTest {

namespace {

using namespace DocumentoHash;

// Builds rows of named columns by hand, passes them to the text builders of DocumentoHash and
// compares the results with texts written out here, with no database behind them. The header tests
// share one full supplier row and change their own copy of it; a header text is then cut back into
// its fields, so that each can be checked by position. Line records and the older form are checked
// by their start, end and separator count. The separators of decimals and hours go in as
// arguments, so no test depends on another's settings.
QString u(const char *s) { return QString::fromUtf8(s); }

// The fields of a text, without their brackets and section signs.
QStringList campos(const QString &texto)
{
    QString t = texto;
    const QString fim = fimRegisto();
    EXPECT_TRUE(t.endsWith(fim));
    t.chop(fim.size());
    QStringList r;
    qsizetype i = 0;
    while (i < t.size()) {
        EXPECT_EQ(t[i], u'[');
        const qsizetype f = t.indexOf(QStringLiteral("]") + Seccao, i);
        EXPECT_GE(f, 0);
        // Without this break a missing end (f = -1) would set i back to 1 and the loop might not
        // finish. EXPECT does not leave the function, and ASSERT cannot be used in one that
        // returns a value.
        if (f < 0) break;
        r << t.mid(i + 1, f - i - 1);
        i = f + 2;
    }
    return r;
}

TEST(TextoDocumento, ValueForms)
{
    // A null pointer stands for "no value", which Null and text that is no number give. Amounts
    // keep at most four decimals and lose their trailing zeros. A half goes to the even digit:
    // 0.00005 lies between 0 and 0.0001 and becomes 0, while 0.00015 becomes 0.0002.
    const struct {
        QVariant valor;
        const char *montante;
    } montantes[] = {
        {QStringLiteral("1234.5000"), "1234.5"}, {QStringLiteral("-0.5000"), "-0.5"}, {QStringLiteral("100.0000"), "100"},
        {QStringLiteral("0.0001"), "0.0001"},    {QVariant(), nullptr},               {QStringLiteral("0.0825"), "0.0825"},
        {QStringLiteral("-3"), "-3"},            {QStringLiteral("abc"), nullptr},    {QStringLiteral("0.00005"), "0"},
        {QStringLiteral("0.00015"), "0.0002"},
    };
    for (const auto &c : montantes) {
        const auto r = formaMontante(c.valor);
        if (c.montante) EXPECT_EQ(r, std::optional<QString>(u(c.montante))) << c.valor.toString().toStdString();
        else EXPECT_FALSE(r) << c.valor.toString().toStdString();
    }
    EXPECT_EQ(formaMontanteRegional(QStringLiteral("1.5000"), u(",")), u("1,5"));
    EXPECT_EQ(formaMontanteRegional(QStringLiteral("1.0000"), u(",")), u("1"));

    // Whole numbers also round halves to even (2.5 to 2, 3.5 to 4), and the 16-bit range is tested
    // after rounding: 32767.5 becomes 32768 and gives no value. Text is read by its leading digits
    // with blanks skipped, so " 1 5 dias" is 15 and "texto" is 0, whereas Null gives no value at
    // all.
    const struct {
        QVariant valor;
        const char *inteiro;
    } inteiros[] = {
        {30, "30"},           {QStringLiteral("2.5"), "2"}, {QStringLiteral("3.5"), "4"},      {QStringLiteral("40000"), nullptr},
        {QStringLiteral("texto"), "0"}, {QVariant(), nullptr},     {QStringLiteral(" 1 5 dias"), "15"}, {QStringLiteral("-32768"), "-32768"},
        {QStringLiteral("32767.5"), nullptr},
    };
    for (const auto &c : inteiros) {
        const auto r = formaInteiro(c.valor);
        if (c.inteiro) EXPECT_EQ(r, std::optional<QString>(u(c.inteiro))) << c.valor.toString().toStdString();
        else EXPECT_FALSE(r) << c.valor.toString().toStdString();
    }

    // Every part below ten, so that a missing leading zero would show. The separator given changes
    // the time part alone.
    const QDateTime momento(QDate(2024, 3, 5), QTime(9, 7, 3));
    EXPECT_EQ(formaMomento(momento, u(":")), u("2024-03-05T09:07:03"));
    EXPECT_EQ(formaMomento(momento, u(".")), u("2024-03-05T09.07.03"));
    EXPECT_FALSE(formaMomento(QVariant(), u(":")));
    // Texts as stored: blanks and the format's own marks kept.
    EXPECT_EQ(formaTexto(QStringLiteral("  a]§b#  ")), u("  a]§b#  "));
    EXPECT_EQ(formaTexto(2024), u("2024"));
    EXPECT_FALSE(formaTexto(QVariant()));
}

// A supplier document as the posting writes it, every field checked by its place.
Campos fornecedor()
{
    // The values come in mixed types on purpose: decimals as text with four places, plain
    // integers, a QDateTime and empty strings. MContaDadosTransporte is 1, which lets the
    // transport columns into the text; with 0 they stay empty.
    return Campos{{u("MEstado"), u("N")},
                  {u("Tipo"), u("FCO")},
                  {u("Numero"), u("00000042")},
                  {u("Data"), u("2024-01-15")},
                  {u("DataPRINT"), QString()},
                  {u("Ano"), 2024},
                  {u("Codigo"), u("0000000123")},
                  {u("Descricao"), u("Auto [Peças] # Lda")},
                  {u("Contribuinte"), u("501234567")},
                  {u("Morada"), u("Rua A ")},
                  {u("Local"), u("Lisboa")},
                  {u("CodPostal"), u("1000-001")},
                  {u("Pais"), u("PT")},
                  {u("Afecta"), u("C+")},
                  {u("Modulo"), u("FO")},
                  {u("Utilizador"), u("07")},
                  {u("Armazem"), u("01")},
                  {u("MMatricula"), QString()},
                  {u("MCarga"), QString()},
                  {u("MDescarga"), QString()},
                  {u("NotaCertificacao"), u("Nota")},
                  {u("VersaoApp"), u("000400000350")},
                  {u("TabIva1"), u("05")},
                  {u("TaxIva1"), u("23.0000")},
                  {u("Valor1"), u("1234.5000")},
                  {u("ValIva1"), u("283.9350")},
                  {u("MDescFinPer"), 0},
                  {u("MDescFinVal"), 0},
                  {u("MDescontoPP"), 0},
                  {u("MDescontoFinanceiroPERC"), 0},
                  {u("MDescontoFinanceiro"), 0},
                  {u("Valor"), u("1234.5000")},
                  {u("IVA"), u("283.9350")},
                  {u("Desconto"), u("0.0000")},
                  {u("TotalDoc"), u("1518.4350")},
                  {u("TotalDocPRINT"), 0},
                  {u("MJuro"), 0},
                  {u("MImpSelo"), 0},
                  {u("CondPag"), u("30")},
                  {u("DataVenc"), u("2024-02-14")},
                  {u("PagaComo"), u("CH")},
                  {u("Observa"), u("linha 1\r\nlinha 2")},
                  {u("Cambio"), u("EUR")},
                  {u("ValCambio"), u("1.5000")},
                  {u("DataSys"), QDateTime(QDate(2024, 1, 15), QTime(10, 20, 30))},
                  {u("MAtDocCodeID"), QString()},
                  {u("MTipoRetencao"), QString()},
                  {u("MMotivoRetencao"), QString()},
                  {u("MIvaCaixa_DataVenc"), QString()},
                  {u("MContaDadosTransporte"), 1},
                  {u("Data_Inicio"), u("2024-01-15")},
                  {u("Hora_Inicio"), u("10:20")},
                  {u("Carga_Localizacao"), u("Geral")},
                  {u("Descarga_Pais"), u("PT")}};
}

TEST(TextoDocumento, SupplierHeaderBlockFieldByField)
{
    // The type "fco" and number "42" differ from the row's "FCO" and "00000042", so the expected
    // fields prove that the row's values win over the arguments.
    const Contexto c{u("FO"), 0, u("fco"), u("42"), u("2024"), 0, u(","), u(":")};
    const Bloco b = blocoCabecalho(fornecedor(), c);
    const QStringList f = campos(b.texto);
    // Fatal, because the loop below indexes all 97 places.
    ASSERT_EQ(f.size(), 97);
    const QStringList esperado{
        u("FCO"), u("00000042"), u("2024-01-15"), u("2024"), u("0000000123"), u("Auto [Peças] # Lda"), u("501234567"),
        u("Rua A "), u("Lisboa"), u("1000-001"), u("PT"), u("C+"), u("FO"), u("07"), u("01"), u(""), u(""), u(""), u("Nota"),
        u("000400000350"), u("05"), u(""), u(""), u(""), u("23"), u("0"), u("0"), u("0"), u("1234.5"), u("0"), u("0"), u("0"),
        u("0"), u("0"), u("0"), u("0"), u("283.935"), u("0"), u("0"), u("0"), u("0"), u("0"), u("0"), u("0"), u("0"), u("0"),
        u("0"), u("1234.5"), u("283.935"), u("0"), u("1518.435"), u("0"), u("0"), u("30"), u("2024-02-14"), u("CH"),
        u("linha 1\r\nlinha 2"), u("EUR"), u("1,5"), u("2024-01-15T10:20:30"), u(""), u(""), u(""), u(""), u(""), u(""), u(""),
        u(""), u("2024-01-15"), u("10:20"), u(""), u(""), u(""), u(""), u(""), u(""), u(""), u("Geral"), u(""), u(""), u(""),
        u(""), u(""), u(""), u(""), u(""), u(""), u(""), u(""), u(""), u(""), u(""), u(""), u(""), u(""), u("PT"), u("0")};
    ASSERT_EQ(esperado.size(), 97);
    for (int i = 0; i < 97; ++i) EXPECT_EQ(f[i], esperado[i]) << "field " << i + 1;
    // Nothing but the fields: no separator, no escaping, the record end last.
    EXPECT_TRUE(b.texto.startsWith(u("[FCO]§[00000042]§[2024-01-15]§[2024]§")));
    EXPECT_TRUE(b.texto.endsWith(u("[PT]§[0]§#§§§§§#")));
    // The block also hands back the type and number as the row holds them, and the version stamp,
    // apart from the text.
    EXPECT_EQ(b.tipo, u("FCO"));
    EXPECT_EQ(b.numero, u("00000042"));
    EXPECT_EQ(b.versaoApp, u("000400000350"));
}

TEST(TextoDocumento, RulesOfTheHeaderFields)
{
    Campos r = fornecedor();
    // Recibo 1 reads the printed date and total; a supplier header gives them empty and 0.
    Contexto recibo{u("FO"), 1, u("FCO"), u("42"), u("2024"), 3, u("."), u(":")};
    // The row still has an empty DataPRINT and a TotalDocPRINT of 0. As a receipt it shows those
    // two, although Data is 2024-01-15 and TotalDoc is 1518.4350. The sixth context value, 3 here,
    // comes out as the last field, and the "." of the context turns the rate 1.5000 into 1.5
    // instead of 1,5.
    QStringList f = campos(blocoCabecalho(r, recibo).texto);
    EXPECT_EQ(f[2], QString());
    EXPECT_EQ(f[50], u("0"));
    EXPECT_EQ(f[58], u("1.5"));
    EXPECT_EQ(f[96], u("3"));
    r.define(u("DataPRINT"), u("2024-01-31"));
    r.define(u("TotalDocPRINT"), u("99.9000"));
    f = campos(blocoCabecalho(r, recibo).texto);
    EXPECT_EQ(f[2], u("2024-01-31"));
    EXPECT_EQ(f[50], u("99.9"));

    // Null values keep the initial ones: the arguments, the type's module, 0 and empty.
    Campos nulos;
    // Columns that the row lacks count as Null, so these two are enough. The zero count is what
    // must blank the start date, which does hold a value.
    nulos.define(u("MContaDadosTransporte"), 0);
    nulos.define(u("Data_Inicio"), u("2024-01-01"));
    const Contexto c{u("FF"), 0, u("fco"), u("7"), u("2030"), 0, u(","), u(":")};
    const Bloco b = blocoCabecalho(nulos, c);
    f = campos(b.texto);
    ASSERT_EQ(f.size(), 97);
    EXPECT_EQ(f[0], u("fco"));
    EXPECT_EQ(f[1], u("7"));
    EXPECT_EQ(f[3], u("2030"));
    EXPECT_EQ(f[12], u("FF"));
    EXPECT_EQ(f[24], u("0"));
    EXPECT_EQ(f[53], u("0"));
    EXPECT_EQ(f[58], u("0"));
    EXPECT_EQ(f[59], QString());
    // No transport row counted: its fields stay empty even when the join gave values.
    EXPECT_EQ(f[68], QString());
    EXPECT_EQ(b.versaoApp, QString());

    // The format's own marks inside a value go in as they are.
    r.define(u("Observa"), u("a]§b#§§§§§#"));
    // Searched in the whole text, since campos would split this value at its "]§". The plain "x"
    // set afterwards makes the fields countable again for the last check.
    EXPECT_TRUE(blocoCabecalho(r, recibo).texto.contains(u("[a]§b#§§§§§#]§")));
    r.define(u("Observa"), u("x"));

    // A whole number beyond 16 bits, or text, is 0.
    r.define(u("CondPag"), u("40000"));
    // formaInteiro gives no value for 40000, so the initial 0 stays, where "30" would have come
    // out as 30.
    EXPECT_EQ(campos(blocoCabecalho(r, recibo).texto)[53], u("0"));
}

TEST(TextoDocumento, LineRecordOfThirtyNineFieldsEachRowFromNothing)
{
    Campos linha{{u("Tipo"), u("FCF")}, {u("Numero"), u("9")}, {u("Data"), QVariant()}, {u("Codigo"), u(" P1 ")},
                 {u("Preco"), QVariant()}, {u("PrecoAplicado"), u("12.5000")}, {u("QuantNormal"), u("-3.0000")},
                 {u("IvaTaxa"), u("0.0825")}, {u("ObsLinha"), u("a#§§§§§#b")}};
    // The year comes from the argument, as the row has no Ano. A Null or absent text or date gives
    // an empty field, while the Null Preco gives 0.
    const QString t = registoLinha(linha, u("2024"));
    ASSERT_TRUE(t.startsWith(u("[FCF]§[9]§[]§[2024]§[ P1 ]§[]§[0]§[12.5]§[-3]§[]§[0.0825]§")));
    EXPECT_TRUE(t.contains(u("[a#§§§§§#b]§")));
    EXPECT_TRUE(t.endsWith(u("[]§[]§#§§§§§#")));
    // 39 fields: the text's brackets count them (the note holds no bracket).
    EXPECT_EQ(t.count(u("]§[")) + 1, 39);
}

TEST(TextoDocumento, VersionStampsByTheirLeadingDigits)
{
    // Leading zeros drop out: "000400000345" reads as 400000345, the first stamp that counts for
    // the hash. Reading stops at the first character that is no digit, so a trailing "x" does no
    // harm, and a stamp that is empty or starts with a letter is 0, below both limits.
    EXPECT_EQ(valorVersao(u("000400000345")), VersaoHash);
    EXPECT_EQ(valorVersao(u("000400000350")), VersaoOrdemLinhas);
    EXPECT_EQ(valorVersao(u("000400000344")), VersaoHash - 1);
    EXPECT_EQ(valorVersao(QString()), 0);
    EXPECT_EQ(valorVersao(u("versão")), 0);
    EXPECT_EQ(valorVersao(u("400000346x")), 400000346);
}

TEST(TextoDocumento, OlderSignatureTextHasFiftyFourFields)
{
    Campos r{{u("Tipo"), u("FAC")}, {u("Numero"), u("1")}, {u("Ano"), 2010}, {u("Descricao"), QVariant()},
             {u("Morada"), u(" a;b ")}, {u("MPortes"), 0}, {u("Valor"), u("10.0000")}, {u("IVA"), u("-0.0010")}};
    // The older form closes every field with ";", the last one included, and does not escape a ";"
    // inside a value. An absent module takes the argument "CL", absent texts are empty and absent
    // amounts are 0.
    const QString t = textoAssinaturaAntiga(r, u("CL"));
    EXPECT_TRUE(t.startsWith(u("FAC;1;;2010;;;; a;b ;;;;;CL;")));
    EXPECT_TRUE(t.endsWith(u(";10;-0.001;0;0;")));
    EXPECT_EQ(t.count(u';'), 55); // 54 fields and the one inside the address
}

} // namespace

} // namespace FicheiroDocumentTextTest
