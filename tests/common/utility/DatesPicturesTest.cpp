// Dates, the recent-entries condition, file sizes and the picture fit of the utility object.
#include "support/EmpresaAberta.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include "common/EDiv.h"
#include "common/utility/Tavik.h"
#include "core/MainMod.h"
#include "db/Connection.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPixmap>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <cmath>


namespace FicheiroDatesPicturesTest {

namespace {

class TodaysDate : public TestState::Test {
protected:
    Clock::Fixed dia{QDate(2024, 3, 5)};
};

TEST_F(TodaysDate, MissingPartsAreTodays)
{
    struct Caso { const char *ano, *mes, *dia, *esperado; };
    for (const Caso c : {Caso{"", "", "", "2024-03-05"}, Caso{"", "01", "01", "2024-01-01"}, Caso{"2023", "", "", "2023-03-05"},
                         Caso{"", "3", "", "2024-3-05"}, // a part given is used as it is
                         Caso{" ", " ", " ", "2024-03-05"}, Caso{"1999", "12", "31", "1999-12-31"}})
        EXPECT_EQ(Tavik.Data_Actual_PData_str(u(c.ano), u(c.mes), u(c.dia)), u(c.esperado)) << c.ano << "|" << c.mes << "|" << c.dia;
    EXPECT_EQ(Tavik.Data_Actual_PData_str(), u("2024-03-05"));
}

TEST(FileSizes, LargestUnitAboveZero)
{
    struct Caso { qint64 bytes; const char *texto; };
    for (const Caso c : {Caso{0, "0 Bytes"}, Caso{-5, "0 Bytes"}, Caso{1, "1 Bytes"}, Caso{512, "512 Bytes"},
                         Caso{513, "1 KB"}, Caso{1023, "1 KB"}, Caso{1536, "2 KB"}, Caso{2560, "2 KB"}, Caso{3584, "4 KB"},
                         Caso{524288, "512 KB"}, Caso{1048576, "1 MB"}, Caso{2147483647, "2 GB"},
                         // beyond a 32-bit count: a file of several gigabytes, a terabyte
                         Caso{5368709120LL, "5 GB"}, Caso{1099511627776LL, "1 TB"}, Caso{3298534883328LL, "3 TB"}})
        EXPECT_EQ(Tavik.Ficheiros_Tamanho_str(c.bytes), u(c.texto)) << c.bytes;
}

// The recent-entries condition on a company database.
class RecentEntries : public EmpresaAberta {
protected:
    RecentEntries() : EmpresaAberta("recentes") {}
    void SetUp() override
    {
        EmpresaAberta::SetUp();
        TestDb::exec(emp, {"INSERT INTO ParamGeral (DataRegistosEntrada) VALUES ('0')"});
    }
    void dias(const char *valor)
    {
        QSqlQuery q = emp.query();
        ASSERT_TRUE(execBound(q, u("UPDATE ParamGeral SET DataRegistosEntrada = ?"), {u(valor)}).ok());
    }
    Clock::Fixed dia{QDate(2024, 3, 5)};
};

TEST_F(RecentEntries, NoFilterForZeroBlankOrNoNumber)
{
    for (const char *v : {"0", "", "abc", "-10"}) {
        dias(v);
        const Result<SqlStatement> c = Tavik.DataRegistosEntrada_str(u("MovProduto.Data"));
        ASSERT_TRUE(c.ok()) << v;
        EXPECT_TRUE(c->sql.isEmpty()) << v;
        EXPECT_TRUE(c->values.isEmpty()) << v;
    }
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(RecentEntries, TheConditionBindsTheDateNDaysAgo)
{
    dias("10");
    const Result<SqlStatement> c = Tavik.DataRegistosEntrada_str(u("MovProduto.Data"));
    ASSERT_TRUE(c.ok()) << c.error().text.toStdString();
    EXPECT_EQ(c->sql, u(" and MovProduto.Data>=?"));
    EXPECT_EQ(c->values, QVariantList{u("2024-02-24")});

    // what the list runs: the rows from that day on, the day itself included
    TestDb::exec(emp, {"INSERT INTO MovProduto (PecaCodigo, Data) VALUES ('A', '2024-02-23'), ('B', '2024-02-24'), ('C', '2024-03-05')"});
    QSqlQuery q = emp.query();
    ASSERT_TRUE(execBound(q, u("SELECT PecaCodigo FROM MovProduto WHERE 1=1") + c->sql + u(" ORDER BY PecaCodigo"), c->values).ok());
    QStringList codigos;
    while (q.next()) codigos << q.value(0).toString();
    EXPECT_EQ(codigos, QStringList({u("B"), u("C")}));

    dias("30 dias"); // the number at the start of the text
    EXPECT_EQ(Tavik.DataRegistosEntrada(emp, u("Data")).value().values, QVariantList{u("2024-02-04")});
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(RecentEntries, OnlyColumnsOfTheProgramReachTheText)
{
    for (const char *mau : {"Data>='' or 1=1 --", "a.b.c", "", "MovProduto.", "Data;"}) {
        const Result<SqlStatement> c = Tavik.DataRegistosEntrada(emp, u(mau));
        EXPECT_FALSE(c.ok()) << mau;
    }
}

TEST_F(RecentEntries, AParameterThatCannotBeReadIsShownAndIsAnError)
{
    TestDb::exec(emp, {"ALTER TABLE ParamGeral DROP COLUMN DataRegistosEntrada"});
    const Result<SqlStatement> c = Tavik.DataRegistosEntrada_str(u("MovProduto.Data"));
    EXPECT_FALSE(c.ok());
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_TRUE(messages.entries[0].text.startsWith(u("Ocorreu um Falha!")));

    messages.clear();
    MainMod::BaseDadosEmpresa = u("no_such_company");
    messages.answerAlert(0);
    EXPECT_FALSE(Tavik.DataRegistosEntrada_str(u("MovProduto.Data")).ok());
    EXPECT_EQ(messages.entries.size(), 2); // the opener's alert, then the error
}

// The picture fit: a label showing a pixmap, sizes in twips.
class PictureFit : public TestState::Test {
protected:
    QSize ajusta(QSize natural, int alturaMax, int larguraMax)
    {
        QPixmap pixmap(natural);
        pixmap.fill(Qt::blue);
        label.setPixmap(pixmap);
        label.resize(7, 7);
        Tavik.Imagem_Ajustrar(&label, alturaMax, larguraMax);
        return label.size();
    }
    static int twipsX(int px) { return Twips::dePixelsX(px); }
    static int twipsY(int px) { return Twips::dePixelsY(px); }
    QWidget janela;
    QLabel label{&janela};
};

TEST_F(PictureFit, APictureThatFitsEndsAtNinetyFivePercent)
{
    janela.show();
    const QSize s = ajusta(QSize(400, 200), twipsY(1000), twipsX(1000));
    // 0.8 x 1.2 x 0.99 of its own size, in the label's whole pixels
    EXPECT_NEAR(s.width(), 400 * 0.9504, 1.0);
    EXPECT_NEAR(s.height(), 200 * 0.9504, 1.0);
    EXPECT_TRUE(label.hasScaledContents());
    EXPECT_TRUE(label.isVisible()); // shown again after the search
    // what the screen shows is the picture at the label's size
    const QPixmap visto = label.grab();
    EXPECT_EQ(visto.size() / visto.devicePixelRatio(), s);
    EXPECT_EQ(visto.toImage().pixelColor(s.width() - 1, s.height() - 1), QColor(Qt::blue));
    visto.save(QStringLiteral("/tmp/utilc-picture-fit.png"));
}

TEST_F(PictureFit, AWidePictureFitsBothLimitsKeepingItsProportions)
{
    // four times as wide as the limit: seven 20% steps, one back up, then 1% steps
    const int largura = 1200, altura = 300;
    const QSize s = ajusta(QSize(largura, altura), twipsY(1000), twipsX(300));
    double f = 1.0;
    for (int i = 0; i < 7; ++i) f *= 0.8;
    f *= 1.2;
    while (largura * f > 300.0 + 1e-9) f *= 0.99;
    EXPECT_NEAR(s.width(), largura * f, 1.0);
    EXPECT_NEAR(s.height(), altura * f, 1.0);
    EXPECT_LE(s.width(), 300);
    EXPECT_NEAR(double(s.width()) / s.height(), 4.0, 0.05);
    EXPECT_TRUE(label.isHidden() == false);
}

TEST_F(PictureFit, ATallPictureFitsItsHeightAndOddLimitsNeverHang)
{
    // 450 twips are 30 pixels at 96 dots per inch
    ASSERT_EQ(twipsY(30), 450);
    QSize s = ajusta(QSize(100, 900), 450, 5000);
    EXPECT_LE(s.height(), 30);
    EXPECT_GT(s.height(), 25); // not shrunk beyond the last 1% step
    EXPECT_NEAR(double(s.height()) / qMax(1, s.width()), 9.0, 1.5);

    // a limit of nothing or below nothing ends with nothing, a missing picture stays empty
    EXPECT_EQ(ajusta(QSize(50, 50), 0, 0), QSize(0, 0));
    EXPECT_EQ(ajusta(QSize(50, 50), -10, -10), QSize(0, 0));
    label.setPixmap(QPixmap());
    Tavik.Imagem_Ajustrar(&label, 1000, 1000);
    EXPECT_EQ(label.size(), QSize(0, 0));
    Tavik.Imagem_Ajustrar(nullptr, 1000, 1000);
}

} // namespace

} // namespace FicheiroDatesPicturesTest

