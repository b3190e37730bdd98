/*
 * Builds DOM trees through clsMSXML and checks the text they produce, the lookups over them and
 * the file that Save writes. Each test starts with an empty document in the fixture's `xml`: the
 * first element added becomes the root, and later ones are hung below a parent passed in. Numbers
 * take their decimal mark from the global MainMod::SeparadorDecimal, so the fixture sets it before
 * each test and puts it back afterwards. The saving test reads its files back with Qt's own
 * parser, so what is compared has passed through a second implementation.
 */
#include "support/Text.h"

#include "common/clsMSXML.h"
#include "core/MainMod.h"
#include "core/Money.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>


namespace FicheiroXmlTest {

namespace {

// Expected texts such as 12,5 depend on a decimal comma, whatever the process had set. The
// separator is global state, so leaving it changed would alter the numbers of tests that run
// later.
class XmlDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = MainMod::SeparadorDecimal;
        MainMod::SeparadorDecimal = QStringLiteral(",");
    }
    void TearDown() override { MainMod::SeparadorDecimal = saved; }
    QString saved;
    clsMSXML xml;
};

TEST_F(XmlDocument, BuildsTheCaptureTree)
{
    QDomElement root = xml.AddElement(QStringLiteral("ExportExcel"));
    for (int i = 1; i <= 2; ++i) {
        QDomElement r = xml.AddElement(QStringLiteral("R"), std::nullopt, root);
        xml.SetAttribute(QStringLiteral("n"), i, r);
        xml.AddElement(QStringLiteral("PosX"), 1440 * i, r);
        xml.AddElement(QStringLiteral("datatype"), QStringLiteral("N"), r);
        // Row 1 passes a double and row 2 a Money, so both conversions are covered. 1234.5600 has
        // to come out as 1234,56: trailing zeros dropped, comma as decimal mark and no group
        // separator.
        xml.AddElement(QStringLiteral("value"), i == 1 ? QVariant(12.5) : QVariant::fromValue(*Money::parse(QStringLiteral("1234.5600"))), r);
    }
    EXPECT_EQ(xml.XML(), QStringLiteral("<ExportExcel>"
                                        "<R n=\"1\"><PosX>1440</PosX><datatype>N</datatype><value>12,5</value></R>"
                                        "<R n=\"2\"><PosX>2880</PosX><datatype>N</datatype><value>1234,56</value></R>"
                                        "</ExportExcel>"));
    EXPECT_EQ(xml.XMLDocObj().documentElement().tagName(), QStringLiteral("ExportExcel"));
}

TEST_F(XmlDocument, TextsOfValues)
{
    QDomElement root = xml.AddElement(QStringLiteral("a"));
    struct Case { QVariant value; QString text; };
    // 0.1 + 0.2 is 0.30000000000000004 as a double, so the expected 0,3 shows that the text
    // carries fewer digits than the binary value holds. Exponents have a sign and at least two
    // digits, as in 2,5E-07. The markup characters compare unescaped because text() returns the
    // content, not the serialized form.
    const Case cases[] = {
        {QVariant(0.1 + 0.2), QStringLiteral("0,3")},
        {QVariant(-3.0), QStringLiteral("-3")},
        {QVariant(1e20), QStringLiteral("1E+20")},
        {QVariant(2.5e-7), QStringLiteral("2,5E-07")},
        {QVariant(true), QStringLiteral("True")},
        {QVariant(qint64(123456789012)), QStringLiteral("123456789012")},
        {QVariant(QStringLiteral("a<b & \"c\"")), QStringLiteral("a<b & \"c\"")},
    };
    for (const Case &c : cases) EXPECT_EQ(xml.AddElement(QStringLiteral("v"), c.value, root).text(), c.text);
}

TEST_F(XmlDocument, OneRootAndTextOrNone)
{
    QDomElement root = xml.AddElement(QStringLiteral("ExportExcel"), QStringLiteral("x"));
    // A document holds one root. A second element without a parent is still returned with its
    // text, but detached, so neither XML() nor FindElement sees it.
    QDomElement second = xml.AddElement(QStringLiteral("Outro"), QStringLiteral("texto"));
    EXPECT_FALSE(second.isNull());
    EXPECT_EQ(second.text(), QStringLiteral("texto"));
    EXPECT_TRUE(second.parentNode().isNull());
    EXPECT_FALSE(xml.XML().contains(QStringLiteral("Outro")));
    EXPECT_TRUE(xml.FindElement(QStringLiteral("Outro"), QString(), QString()).isNull());

    // nullopt leaves the element without child nodes, while a string passed in gives it a text
    // node. Callers can thus tell a missing text from a given one.
    QDomElement none = xml.AddElement(QStringLiteral("semTexto"), std::nullopt, root);
    QDomElement empty = xml.AddElement(QStringLiteral("textoVazio"), QString(""), root);
    EXPECT_FALSE(none.hasChildNodes());
    ASSERT_TRUE(empty.hasChildNodes());
    EXPECT_TRUE(empty.firstChild().isText());
    EXPECT_EQ(empty.text(), QString());

    xml.SetAttribute(QStringLiteral("x"), 1, QDomElement()); // nothing to change, nothing breaks
    // The three children are the text x, semTexto and textoVazio; the detached Outro is not among
    // them.
    EXPECT_EQ(xml.XMLDocObj().documentElement().childNodes().size(), 3);
}

TEST_F(XmlDocument, FindsByTagAndAttribute)
{
    QDomElement root = xml.AddElement(QStringLiteral("ExportExcel"));
    QDomElement r1 = xml.AddElement(QStringLiteral("R"), std::nullopt, root);
    QDomElement inner = xml.AddElement(QStringLiteral("R"), std::nullopt, r1); // document order: depth first
    QDomElement r2 = xml.AddElement(QStringLiteral("R"), std::nullopt, root);
    // The ids run against document order: inner, which comes before r2, gets 1 and r2 gets 2. A
    // search that ignored the attribute would return r1 both times.
    xml.SetAttribute(QStringLiteral("id"), QStringLiteral("2"), r2);
    xml.SetAttribute(QStringLiteral("id"), QStringLiteral("1"), inner);

    EXPECT_EQ(xml.FindElement(QStringLiteral("R"), QString(), QString()), r1);
    EXPECT_EQ(xml.FindElement(QStringLiteral("R"), QStringLiteral("id"), QStringLiteral("2")), r2);
    EXPECT_EQ(xml.FindElement(QStringLiteral("R"), QStringLiteral("id"), QStringLiteral("1")), inner);
    // Attribute names are matched by case, so ID does not find id. Giving just one of name and
    // value finds nothing; leaving out both, as in the first lookup, searches by tag alone.
    EXPECT_TRUE(xml.FindElement(QStringLiteral("R"), QStringLiteral("ID"), QStringLiteral("2")).isNull());
    EXPECT_TRUE(xml.FindElement(QStringLiteral("R"), QStringLiteral("nome"), QStringLiteral("x")).isNull());
    EXPECT_TRUE(xml.FindElement(QStringLiteral("R"), QStringLiteral("id"), QString()).isNull());
    EXPECT_TRUE(xml.FindElement(QStringLiteral("R"), QString(), QStringLiteral("2")).isNull());
    EXPECT_TRUE(xml.FindElement(QStringLiteral("Nada"), QString(), QString()).isNull());
}

// Saved to `path` and read back by Qt's reader into `back`.
void guardaELe(const clsMSXML &doc, const QString &path, QDomDocument &back)
{
    // A fatal assertion returns from this helper but not from its caller, hence the
    // ASSERT_NO_FATAL_FAILURE around each call.
    ASSERT_TRUE(doc.Save(path).ok());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(back.setContent(&f));
}

TEST_F(XmlDocument, SavedAndReadBack)
{
    QDomElement root = xml.AddElement(QStringLiteral("ExportExcel"));
    xml.AddElement(QStringLiteral("value"), QStringLiteral("Ação Nº 1 €"), root);
    QTemporaryDir dir;
    QDomDocument back;
    ASSERT_NO_FATAL_FAILURE(guardaELe(xml, dir.filePath(QStringLiteral("captura.xml")), back));
    const QString text = back.toString(-1);
    // The declaration belongs to the saved file: XML() returns the tree without it, so the file's
    // text has to start with one and end with the other.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(xml.XML())) << text.toStdString();
    EXPECT_EQ(back.documentElement().firstChildElement().text(), QStringLiteral("Ação Nº 1 €"));

    // Characters that XML 1.0 cannot carry are written in a form that reads back.
    clsMSXML outro;
    QDomElement r2 = outro.AddElement(QStringLiteral("ExportExcel"));
    // The literal is split after \x01 because a hex escape takes every hex digit that follows, and
    // the f of fim is one. The vertical tab comes back as a line feed, \x01 as U+2401 (0x2400 plus
    // the code), and the lone surrogate and U+FFFF as the replacement character. Tab and line feed
    // are legal and stay.
    const QString comControlos = QStringLiteral("Linha\vseguinte\x01" "fim") + QChar(0xD800) + QStringLiteral("\t\n") + QChar(0xFFFF);
    outro.AddElement(QStringLiteral("value"), comControlos, r2);
    outro.SetAttribute(QStringLiteral("nota"), QStringLiteral("a\x1f" "b"), r2);
    QDomDocument back2;
    ASSERT_NO_FATAL_FAILURE(guardaELe(outro, dir.filePath(QStringLiteral("controlos.xml")), back2));
    EXPECT_EQ(back2.documentElement().firstChildElement().text(),
              QStringLiteral("Linha\nseguinte") + QChar(0x2401) + QStringLiteral("fim") + QChar(QChar::ReplacementCharacter) +
                  QStringLiteral("\t\n") + QChar(QChar::ReplacementCharacter));
    EXPECT_EQ(back2.documentElement().attribute(QStringLiteral("nota")), QStringLiteral("a") + QChar(0x241F) + QStringLiteral("b"));
    // A text that needs nothing comes back as it was, a surrogate pair included.
    const QString limpo = QStringLiteral("Ação ") + QString::fromUcs4(U"\U0001F697");
    EXPECT_EQ(textoXml(limpo), limpo);

    // The folder none does not exist in the temporary directory, so Save has to report the failure
    // through its Status, with error number 76.
    const Status failed = xml.Save(dir.filePath(QStringLiteral("none/captura.xml")));
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().number, 76);
}

} // namespace

} // namespace FicheiroXmlTest

