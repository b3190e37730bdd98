// Code, text and value conversions of the utility object: pure tables, then the zero-filled codes
// against a company database of the test server.
#include "support/EmpresaAberta.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include "common/utility/Tavik.h"
#include "core/MainMod.h"
#include "db/Connection.h"

#include <QSqlQuery>
#include <gtest/gtest.h>


namespace FicheiroConversionsTest {

namespace {

// One row of a conversion table: the text going in and the text expected back. Each test passes
// both through u() before comparing.
struct Par {
    const char *in, *out;
};

TEST(Conversions, TextsWithoutACharacter)
{
    // Dots go and blanks around digits or letters stay, so "  1.2" gives "  12" and "a.b ." keeps
    // its last blank as "ab ". A text of nothing but blanks comes back empty.
    for (const Par p : {Par{"1.2.3", "123"}, Par{"  1.2", "  12"}, Par{"   ", ""}, Par{"", ""}, Par{"a.b .", "ab "}})
        EXPECT_EQ(Tavik.TiraPontos(u(p.in)), u(p.out)) << p.in;

    struct Caso { const char *texto, *tipo, *esperado; };
    // The match is case-sensitive: taking "A" out of "aAbA" leaves "ab". Two blanks find nothing
    // to remove in the single-spaced "A B C", and an empty second argument removes nothing.
    for (const Caso c : {Caso{"A B C", " ", "ABC"}, Caso{"A B C", "  ", "A B C"}, Caso{"A B C", "", "A B C"},
                         Caso{"aAbA", "A", "ab"}, Caso{"   ", " ", ""}, Caso{"x-y-", "-", "xy"}})
        EXPECT_EQ(Tavik.Tirar_Espacos_str(u(c.texto), u(c.tipo)), u(c.esperado)) << c.texto << "|" << c.tipo;
}

TEST(Conversions, TypedTimes)
{
    // Without a colon the first two digits are the hour: "0930" is 09:30, a lone "9" is 09:00, and
    // the fifth digit of "12345" is dropped. Sixty minutes carry into the next hour, so "0960"
    // becomes 10:00 and "1260" becomes 13:00.
    for (const Par p : {Par{"9:30", "09:30"}, Par{"0930", "09:30"}, Par{"09:30", "09:30"}, Par{"9", "09:00"},
                        Par{"1:5", "01:05"}, Par{"12345", "12:34"}, Par{"9h30", "09:30"}, Par{"0960", "10:00"},
                        Par{"09:60", "10:00"}, Par{"23:59", "23:59"}, Par{"00:00", "00:00"}, Par{"1260", "13:00"},
                        // a blank stays blank
                        Par{"", ""}, Par{"   ", ""}}) {
        const Result<QString> hora = Tavik.FormataHora(u(p.in));
        // Checked before *hora is read, because a refused time carries an error instead of a text.
        ASSERT_TRUE(hora.ok()) << p.in;
        EXPECT_EQ(*hora, u(p.out)) << p.in;
    }
    // out of range: refused, never turned into midnight
    for (const char *mau : {"25:00", "2360", "23:60", "24:00", "09:75", "9:60", "99"}) {
        // The carry stops at the end of the day: "23:60" would be 24:00, which is refused as well.
        // Minutes above 60, as in "09:75", do not carry.
        const Result<QString> hora = Tavik.FormataHora(u(mau));
        ASSERT_FALSE(hora.ok()) << mau;
        EXPECT_EQ(hora.error().text, u("Hora Inválida!"));
    }
}

// FormataHora_str shows its refusal to the user, so these checks need the recorded messages of the
// TestState fixture. The table above calls FormataHora, which hands the error back in its Result.
class TimeBox : public TestState::Test {};

TEST_F(TimeBox, ARefusedTimeIsToldAndKeepsNoAnswer)
{
    // A refusal is nullopt, while a blank entry further down gives an empty QString. Callers have
    // to tell the two apart.
    EXPECT_EQ(Tavik.FormataHora_str(u("25:00")), std::nullopt);
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Hora Inválida!"));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    messages.clear();
    EXPECT_EQ(Tavik.FormataHora_str(u("7:5")), u("07:05"));
    EXPECT_EQ(Tavik.FormataHora_str(u(" ")), QString());
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST(Conversions, CheckBoxesAndYesNo)
{
    EXPECT_EQ(Tavik.chk_GetValue_str(1), "S");
    EXPECT_EQ(Tavik.chk_GetValue_str(0), "N");
    // A state other than 0 or 1 gives an empty text, neither "S" nor "N".
    EXPECT_EQ(Tavik.chk_GetValue_str(2), "");
    EXPECT_EQ(Tavik.chk_GetValue_str(-1), "");
    // Just the exact "S" ticks the box: lower case, a leading blank or the whole word "Sim" all
    // leave it at 0.
    for (const char *v : {"N", "s", "", " S", "Sim"}) EXPECT_EQ(Tavik.chk_PutValue_int(u(v)), 0) << v;
    EXPECT_EQ(Tavik.chk_PutValue_int(u("S")), 1);
    // a box saved and loaded again keeps its state
    for (qint16 box : {0, 1}) EXPECT_EQ(Tavik.chk_PutValue_int(Tavik.chk_GetValue_str(box)), box);

    EXPECT_EQ(Tavik.SimNao_Esel(u("S")), "Sim");
    EXPECT_EQ(Tavik.SimNao_Esel(u("N")), u("Não"));
    EXPECT_EQ(Tavik.SimNao_Esel(u("s")), "");
    EXPECT_EQ(Tavik.esel_Lista_SimNao_str(), u("0:Não;1:Sim;"));
}

TEST(Conversions, OptionListsAndTimeUnits)
{
    EXPECT_EQ(Tavik.Combustivel_str(),
              u("Gasolina:Gasolina;Gasóleo:Gasóleo;Gás:Gás;Alcool:Alcool;Electricidade:Electricidade;Outros:Outros;"));
    // An empty or blank code asks for the whole list, and a code in upper, lower or mixed case
    // gives its own label. The code is not trimmed: " MES" matches nothing and gives an empty
    // text.
    for (const Par p : {Par{"", "DIA:Dias;SEM:Semanas;MES:Meses;ANO:Anos;"}, Par{"  ", "DIA:Dias;SEM:Semanas;MES:Meses;ANO:Anos;"},
                        Par{"dia", "Dia(s)"}, Par{"Sem", "Semana(s)"}, Par{"mes", "Mes(es)"}, Par{"ANO", "Ano(s)"},
                        Par{" MES", ""}, Par{"HORA", ""}})
        EXPECT_EQ(Tavik.Tempos_str(u(p.in)), u(p.out)) << p.in;
}

TEST(Conversions, AmountsWithFourDecimals)
{
    // The separator is a global that outlives this test, so it is put back at the end. The checks
    // in between are EXPECT, which lets a failing row still reach that line.
    const QString antes = MainMod::SeparadorDecimal;
    MainMod::SeparadorDecimal = u(",");
    // Zeros are added up to four decimals and nothing is cut: "12,5" gains three, "12," gains four
    // after the comma it has, and the five decimals of "12,34567" stay.
    for (const Par p : {Par{"12", "12,0000"}, Par{"12,5", "12,5000"}, Par{"12,34", "12,3400"}, Par{"12,345", "12,3450"},
                        Par{"12,3456", "12,3456"}, Par{"12,34567", "12,34567"}, Par{"1.234,5", "1.234,5000"},
                        Par{"12.5", "12.5000"}, // a separator other than the regional one stays
                        Par{"-12", "-12,0000"}, Par{"-12,5", "-12,5000"}, Par{"12,", "12,0000"}})
        EXPECT_EQ(Tavik.AcertaDecimais(u(p.in)), u(p.out)) << p.in;
    MainMod::SeparadorDecimal = u(".");
    EXPECT_EQ(Tavik.AcertaDecimais(u("7")), "7.0000");
    MainMod::SeparadorDecimal = antes;
}

// Vehicle and part codes on a company database whose ParamGeral says whether to pad them.
class ZeroFill : public EmpresaAberta {
protected:
    ZeroFill() : EmpresaAberta("zero") {}
    // Adds a row, so a test calls it once and makes later changes with UPDATE. A failing ASSERT
    // here leaves this helper, not the test that called it.
    void parametros(const char *viatura, const char *peca)
    {
        QSqlQuery q = emp.query();
        ASSERT_TRUE(execBound(q, u("INSERT INTO ParamGeral (ZerarViatura, ZerarPeca) VALUES (?, ?)"), {u(viatura), u(peca)}).ok());
    }
};

TEST_F(ZeroFill, PadsOnlyWhenTheCompanyAsks)
{
    parametros("S", "N");
    // Vehicle codes are padded to ten characters: "12" gets eight zeros in front. Blanks around
    // the code are trimmed before the zeros are counted.
    EXPECT_EQ(Tavik.Zerar_Viatura_str(u("12")), u("0000000012"));
    EXPECT_EQ(Tavik.Zerar_Viatura_str(u(" 12 ")), u("0000000012"));
    EXPECT_EQ(Tavik.Zerar_Viatura_str(u("12345678901")), u("12345678901")); // longer: never cut
    EXPECT_EQ(Tavik.Zerar_Peca_str(u(" 7 ")), u(" 7 "));                    // "N": unchanged, blanks included

    // read anew at every call
    TestDb::exec(emp, {"UPDATE ParamGeral SET ZerarViatura = 's', ZerarPeca = 'S'"});
    EXPECT_EQ(Tavik.Zerar_Viatura_str(u("12")), u("12")); // only "S" pads
    // Part codes are padded to fifteen characters, so "7" gets fourteen zeros. The sixteen digits
    // on the next line are too long to pad but still lose their outer blanks.
    EXPECT_EQ(Tavik.Zerar_Peca_str(u("7")), u("000000000000007"));
    EXPECT_EQ(Tavik.Zerar_Peca_str(u(" 1234567890123456 ")), u("1234567890123456"));
    EXPECT_TRUE(messages.entries.isEmpty());
}

// Before the first save of the parameters the codes are what that save will make them: the
// window saves vehicle codes padded and part codes as typed.
TEST_F(ZeroFill, NoParameterRowPadsAsTheFirstSaveWill)
{
    EXPECT_EQ(Tavik.Zerar_Viatura_str(u("12")), u("0000000012"));
    EXPECT_EQ(Tavik.Zerar_Peca_str(u("7")), u("7"));
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(ZeroFill, AParameterThatCannotBeReadIsShownAndTheCodeStays)
{
    parametros("S", "S");
    // The company still opens; it is the read of the parameter that fails.
    TestDb::exec(emp, {"ALTER TABLE ParamGeral DROP COLUMN ZerarViatura"});
    EXPECT_EQ(Tavik.Zerar_Viatura_str(u("12")), u("12"));
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_TRUE(messages.entries[0].text.startsWith(u("Ocorreu um Falha!"))) << messages.entries[0].text.toStdString();
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);

    // the data function gives the error itself
    const Result<QString> r = Tavik.ZeraCodigo(emp, u("ZerarViatura"), u("12"), 10);
    EXPECT_FALSE(r.ok());
}

TEST_F(ZeroFill, AnUnreachableCompanyIsShownAndTheCodeStays)
{
    // Here the opening itself fails, before a parameter can be read. The user sees the opener's
    // alert first and then the error, which starts with ErroNumero.
    MainMod::BaseDadosEmpresa = u("no_such_company");
    messages.answerAlert(0); // the opener's offer to try again: declined
    EXPECT_EQ(Tavik.Zerar_Peca_str(u("A7")), u("A7"));
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_EQ(messages.entries[0].title, u("Ocorreu um erro ao tentar abrir uma conecção (Geral)"));
    EXPECT_TRUE(messages.entries[1].text.startsWith(QString::number(MainMod::ErroNumero) + u("\r")));
}

} // namespace

} // namespace FicheiroConversionsTest

