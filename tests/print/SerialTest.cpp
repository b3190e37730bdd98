// The receipt printer and the pole display, writing to a pseudo-terminal pair: the bytes read
// on the other side are exactly those sent.
#include "support/Text.h"

#include "print/CImpressoraTalao.h"
#include "print/cDisplay.h"

#include <QElapsedTimer>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>


namespace FicheiroSerialTest {

namespace {

// Holds both ends of a pseudo-terminal. The code under test opens the slave by its path and the
// tests read the master. Keeping escravo open here matters on Linux, where reading the master
// fails once no slave end is open.
class Pty {
public:
    Pty()
    {
        char nome[256] = {};
        EXPECT_EQ(openpty(&mestre, &escravo, nome, nullptr, nullptr), 0);
        dispositivo = QString::fromLocal8Bit(nome);
        // Without blocking, a read that finds nothing returns at once and the time limit in le
        // stays in force.
        fcntl(mestre, F_SETFL, O_NONBLOCK);
    }
    ~Pty()
    {
        close(escravo);
        close(mestre);
    }
    // What arrived, waiting up to a second for `n` bytes and a moment for any more.
    QByteArray le(int n = 1 << 20)
    {
        QByteArray r;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 1000 && r.size() < n) {
            pollfd p{mestre, POLLIN, 0};
            // Waits in slices of 50 ms. With the default n, a slice without data after 200 ms ends
            // the read, so checking that nothing was sent takes about a fifth of a second; with an
            // explicit n the loop may use the full second.
            if (poll(&p, 1, 50) > 0) {
                char b[4096];
                const ssize_t k = read(mestre, b, sizeof b);
                if (k > 0) r.append(b, int(k));
            } else if (n == (1 << 20) && t.elapsed() > 200) {
                break;
            }
        }
        return r;
    }
    int mestre = -1, escravo = -1;
    QString dispositivo;
};

// The order of the members counts: porta is destroyed before pty, while the terminal is still
// open.
class Serial : public ::testing::Test {
protected:
    Pty pty;
    Impressao::PortaSerieQt porta;
    void SetUp() override
    {
        porta.defineDispositivo(pty.dispositivo);
        ASSERT_TRUE(porta.defineSettings(u("9600,n,8,1")));
    }
};

TEST_F(Serial, TheReceiptPrinterSendsItsSequencesAndTheText)
{
    CImpressoraTalao t;
    t.ctrlInterface(&porta);
    t.chrCOR0 = "\x1b" "r0";
    t.chrCOR1 = "\x1b" "r1";
    t.chrMEDIUM_ON = "\x1b!\x10";
    // The length is given because the sequence ends in a zero byte, which a plain literal would
    // lose.
    t.chrMEDIUM_OFF = QByteArray("\x1b!\x00", 3);
    t.chrLARGE_ON = "\x1b!\x30";
    t.chrLARGE_OFF = QByteArray("\x1b!\x00", 3);
    t.chrCORTE = "\x1dV";
    // The literal is split because d is a hex digit: written together, the escape would take it
    // in.
    t.chrFEEDnLINES = "\x1b" "d";
    t.chrABRIRCAIXA = "\x1bp";
    // The arguments 2 and 5 select the second colour and medium size, and true ends the line with
    // CR LF. Accented letters go out as one byte each: ç as 0x87, ã as 0x84.
    ASSERT_TRUE(t.ImprimeLinha(u("Ação"), true, 2, 5));
    EXPECT_EQ(pty.le(), QByteArray("\x1b" "r1" "\x1b!\x10" "\x41\x87\x84\x6f" "\x1b!") + QByteArray("\0\r\n", 3));
    ASSERT_TRUE(t.ImprimeLinha(u("Total"), false, 0, 0)); // large, the first colour, CR alone
    EXPECT_EQ(pty.le(), QByteArray("\x1b" "r0" "\x1b!\x30" "Total" "\x1b!") + QByteArray("\0\r", 2));
    ASSERT_TRUE(t.CortaPapel());
    EXPECT_EQ(pty.le(), QByteArray("\x1dV\r"));
    ASSERT_TRUE(t.AbreCaixa());
    EXPECT_EQ(pty.le(), QByteArray("\x1bp"));
    ASSERT_TRUE(t.FeedLinhas(3));
    EXPECT_EQ(pty.le(), QByteArray("\x1b" "d\x03"));
    // The count travels as one byte, so 256 is refused, and the next read shows that nothing was
    // sent for it.
    EXPECT_FALSE(t.FeedLinhas(256));
    ASSERT_TRUE(t.SetInternationalCHR("\x1bR\x0c"));
    EXPECT_EQ(pty.le(), QByteArray("\x1bR\x0c\r"));
    EXPECT_EQ(pty.le(), QByteArray()); // nothing more went out
}

TEST_F(Serial, WithEverySequenceEmptyOnlyTheTextAndTheLineEndGo)
{
    CImpressoraTalao t;
    t.ctrlInterface(&porta);
    ASSERT_TRUE(t.ImprimeLinha(u("Çé º»ü€"), true, 1, 0));
    // ü goes out as 0xFC, its Latin-1 value, and the euro sign, which Latin-1 lacks, as a question
    // mark.
    EXPECT_EQ(pty.le(), QByteArray("\x80\x82\x20\xa7\xaf\xfc?\r\n"));
    ASSERT_TRUE(t.Reset());
    // With no reset sequence set, the CR that follows it is still sent.
    EXPECT_EQ(pty.le(), QByteArray("\r"));
}

TEST_F(Serial, ThePoleDisplayAlignsWithinItsLine)
{
    cDisplay d;
    d.ctrlInterface(&porta);
    d.ConfigLinha1IniChar("\x1b[1;1H");
    d.ConfigLinha2IniChar("\x1b[2;1H");
    d.ConfigLinha2FimChar("\r");
    d.ConfigCLSChar("\x0c");
    d.ConfigSetComprimentoLinha(20);
    ASSERT_TRUE(d.Linha(u("  Total  "), 1, 1));
    EXPECT_EQ(pty.le(), QByteArray("\x1b[1;1H") + QByteArray(15, ' ') + "Total");
    // Line numbers other than 1 go to the second line. Centring the 8 letters leaves (20 - 8) / 2
    // = 6 blanks in front.
    for (qint16 linha : {0, 2, 7}) {
        ASSERT_TRUE(d.Linha(u("Obrigado"), 2, linha));
        EXPECT_EQ(pty.le(), QByteArray("\x1b[2;1H      Obrigado\r")) << linha;
    }
    ASSERT_TRUE(d.CLSDisplay());
    EXPECT_EQ(pty.le(), QByteArray("\x0c"));
}

TEST(PoleDisplay, CentringRoundsHalvesToEven)
{
    cDisplay d;
    d.ConfigSetComprimentoLinha(20);
    // Half of the free space, with halves going to the even number: length 5 leaves 7.5 and gives
    // 8, length 7 leaves 6.5 and gives 6. A text longer than the line gets no blanks and is not
    // cut.
    const struct {
        int comprimento, brancos;
    } casos[] = {{5, 8}, {7, 6}, {9, 6}, {11, 4}, {6, 7}, {20, 0}, {25, 0}};
    for (const auto &c : casos) {
        const QString t(c.comprimento, u'x');
        EXPECT_EQ(d.alinhado(t, 3), QString(c.brancos, u' ') + t) << c.comprimento;
    }
    EXPECT_EQ(d.alinhado(u("abc"), 0), u("abc"));
    EXPECT_EQ(d.alinhado(QString(20, u'x'), 1), QString(20, u'x'));
    // With no line length set there is nothing to align within, so the text comes back as it is.
    cDisplay semComprimento;
    EXPECT_EQ(semComprimento.alinhado(u("abc"), 1), u("abc"));
}

TEST(ReceiptPrinter, StrToCharReadsByteValues)
{
    // Blanks around a number and empty items are ignored, &H and &o read as hex and octal, and
    // fractions round halves to even: 2.5 gives 2, 3.5 gives 4. An item without a number gives 0,
    // and "12abc" gives its leading 12.
    const struct {
        const char *texto, *sep;
        QByteArray bytes;
    } casos[] = {
        {"27,112,0,25,250", ",", QByteArray("\x1b\x70\x00\x19\xfa", 5)},
        {"27, 64,", ",", "\x1b\x40"},
        {"27,,64", ",", "\x1b\x40"},
        {"&H1B;&o101;2.5;3.5", ";", "\x1b\x41\x02\x04"},
        {"27<>x<>12abc", "<>", QByteArray("\x1b\x00\x0c", 3)},
        {"   ", ",", QByteArray()},
    };
    for (const auto &c : casos) {
        const Result<QByteArray> r = CImpressoraTalao::StrToChar(QString::fromLatin1(c.texto), QString::fromLatin1(c.sep));
        ASSERT_TRUE(r) << c.texto;
        EXPECT_EQ(*r, c.bytes) << c.texto;
    }
    // A value outside 0 to 255 fails the whole list instead of being cut down to a byte.
    EXPECT_FALSE(CImpressoraTalao::StrToChar(u("27,256"), u(",")));
    EXPECT_FALSE(CImpressoraTalao::StrToChar(u("-1"), u(",")));
}

TEST(SerialPort, FailuresComeBackAndNothingIsShown)
{
    CImpressoraTalao t;
    EXPECT_FALSE(t.AbreCaixa()); // no port object
    EXPECT_FALSE(t.SetPortaComm(1, u("9600,n,8,1")));
    Impressao::PortaSerieQt p;
    t.ctrlInterface(&p);
    EXPECT_FALSE(t.SetPortaComm(0, u("9600,n,8,1")));
    EXPECT_FALSE(t.SetPortaComm(1, u("9600,x,8,1")));
    // Naming a device that does not exist goes through here; the failure comes back from the sends
    // that follow.
    p.defineDispositivo(u("/dev/nao-existe-serie"));
    EXPECT_FALSE(t.AbreCaixa());
    cDisplay d;
    d.ctrlInterface(&p);
    EXPECT_FALSE(d.Linha(u("x"), 0, 1));
}

} // namespace

} // namespace FicheiroSerialTest

