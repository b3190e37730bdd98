// Known-answer vectors of the block functions, copied from the algorithms' published sources.
#include "CryptoTestUtil.h"

#include "crypto/clsCrypDES.h"
#include "crypto/clsCrypGost.h"
#include "crypto/clsCrypRijndael.h"
#include "crypto/clsCrypSerpent.h"
#include "crypto/clsCrypSkipjack.h"
#include "crypto/clsCrypTEA.h"
#include "crypto/clsCrypTwofish.h"

#include <QtEndian>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>


namespace FicheiroBlockVectorsTest {

namespace {

struct Vector {
    const char *key;
    const char *plain;
    const char *cipher;
};

// Enciphers one block in place with `encrypt`, checks the ciphertext, deciphers it back.
template <typename Enc, typename Dec>
void checkBlock(const Vector &v, Enc encrypt, Dec decrypt)
{
    QByteArray block = hexBytes(v.plain);
    encrypt(reinterpret_cast<uchar *>(block.data()));
    EXPECT_EQ(hexOf(block), QString::fromLatin1(v.cipher).toUpper()) << v.key << " / " << v.plain;
    decrypt(reinterpret_cast<uchar *>(block.data()));
    EXPECT_EQ(hexOf(block), QString::fromLatin1(v.plain).toUpper()) << v.key;
}

QByteArray reverseBytes(QByteArray bytes)
{
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

} // namespace

// NIST SP 800-17, appendix B: table B.1 (variable plaintext, key 0101010101010101) and table B.2
// (variable key, plaintext 0); entries across each table.
TEST(DesVectors, NistSp800_17VariablePlaintextAndKey)
{
    const Vector vectors[] = {
        {"0101010101010101", "8000000000000000", "95F8A5E5DD31D900"},
        {"0101010101010101", "4000000000000000", "DD7F121CA5015619"},
        {"0101010101010101", "0000800000000000", "2B9F982F20037FA9"},
        {"0101010101010101", "0000000080000000", "E943D7568AEC0C5C"},
        {"0101010101010101", "0000000000008000", "1029D55E880EC2D0"},
        {"0101010101010101", "0000000000000001", "166B40B44ABA4BD6"},
        {"8001010101010101", "0000000000000000", "95A8D72813DAA94D"},
        {"4001010101010101", "0000000000000000", "0EEC1487DD8C26D5"},
        {"0180010101010101", "0000000000000000", "2055123350C00858"},
        {"0101800101010101", "0000000000000000", "A2DC9E92FD3CDE92"},
        {"0101018001010101", "0000000000000000", "5199C29A52C9F059"},
        {"0101010180010101", "0000000000000000", "19D032E64AB0BD8B"},
        {"0101010101800101", "0000000000000000", "8638809E878787A0"},
        {"0101010101018001", "0000000000000000", "D1399712F99BF02E"},
        {"0101010101010180", "0000000000000000", "9CC62DF43B6EED74"},
        {"0101010101010102", "0000000000000000", "869EFD7F9F265A09"},
    };
    clsCrypDES des;
    for (const Vector &v : vectors) {
        // Through the key text: eight characters are exactly the eight key bytes.
        ASSERT_TRUE(des.Key(keyFromBytes(hexBytes(v.key))));
        checkBlock(v, [&](uchar *b) { des.EncryptBlock(b); }, [&](uchar *b) { des.DecryptBlock(b); });
    }
}

// The Twofish submission's ECB tables (ECB_TBL.TXT, also appendix B of the paper): the first and
// the chained entries for each key size.
TEST(TwofishVectors, SubmissionEcbTables)
{
    const Vector vectors[] = {
        {"00000000000000000000000000000000", "00000000000000000000000000000000", "9F589F5CF6122C32B6BFEC2F2AE8C35A"},
        {"00000000000000000000000000000000", "9F589F5CF6122C32B6BFEC2F2AE8C35A", "D491DB16E7B1C39E86CB086B789F5419"},
        {"9F589F5CF6122C32B6BFEC2F2AE8C35A", "D491DB16E7B1C39E86CB086B789F5419", "019F9809DE1711858FAAC3A3BA20FBC3"},
        {"0123456789ABCDEFFEDCBA98765432100011223344556677", "00000000000000000000000000000000",
         "CFD1D2E5A9BE9CDF501F13B892BD2248"},
        {"88B2B2706B105E36B446BB6D731A1E88EFA71F788965BD44", "39DA69D6BA4997D585B6DC073CA341B2",
         "182B02D81497EA45F9DAACDC29193A65"},
        {"0123456789ABCDEFFEDCBA987654321000112233445566778899AABBCCDDEEFF", "00000000000000000000000000000000",
         "37527BE0052334B89F0CFCCAE87CFA20"},
        {"D43BB7556EA32E46F2A282B7D45B4E0D57FF739D4DC92C1BD7FC01700CC8216F", "90AFE91BB288544F2C32DC239B2635E6",
         "6CB4561C40BF0A9705931CB6D408E7FA"},
    };
    clsCrypTwofish tf;
    EXPECT_EQ(tf.Q(0, 0), 0xA9);
    EXPECT_EQ(tf.Q(0, 3), 0xE8);
    EXPECT_EQ(tf.Q(1, 0), 0x75);
    EXPECT_EQ(tf.Q(1, 3), 0xF4);
    for (const Vector &v : vectors) {
        ASSERT_TRUE(tf.Key(keyFromBytes(hexBytes(v.key))));
        checkBlock(v, [&](uchar *b) { tf.EncryptBlock(b); }, [&](uchar *b) { tf.DecryptBlock(b); });
    }
}

// Serpent, 256-bit keys. NESSIE set 4 and the libgcrypt vector are in the little-endian
// reading; the submission's ecb_vk.txt / ecb_vt.txt first entries are printed as numbers, most
// significant byte first. The class takes the little-endian form with its 4-byte groups reversed.
TEST(SerpentVectors, NessieAndSubmissionVectors)
{
    struct LittleEndian {
        QByteArray key, plain, cipher;
    };
    const LittleEndian vectors[] = {
        // NESSIE Serpent-256-128, set 4, vectors 0 and 1
        {hexBytes("000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F"),
         hexBytes("00112233445566778899AABBCCDDEEFF"), hexBytes("2868B7A2D28ECD5E4FDEFAC3C4330074")},
        {hexBytes("2BD6459F82C5B300952C49104881FF482BD6459F82C5B300952C49104881FF48"),
         hexBytes("EA024714AD5C4D84EA024714AD5C4D84"), hexBytes("3E507730776B93FDEA661235E1DD99F0")},
        // libgcrypt's 256-bit vector
        {QByteArray(32, '\0'), hexBytes("D095576FCEA3E3A7ED98D9F29073D78E"), hexBytes("B90EE5862DE69168F2BDD5125B45472B")},
        // submission ecb_vk.txt, I=1, and ecb_vt.txt, I=1 (256-bit key)
        {reverseBytes(hexBytes("8000000000000000000000000000000000000000000000000000000000000000")),
         QByteArray(16, '\0'), reverseBytes(hexBytes("ABED96E766BF28CBC0EBD21A82EF0819"))},
        {QByteArray(32, '\0'), reverseBytes(hexBytes("80000000000000000000000000000000")),
         reverseBytes(hexBytes("DA5A7992B1B4AE6F8C004BC8A7DE5520"))},
    };
    clsCrypSerpent serpent;
    for (const LittleEndian &v : vectors) {
        serpent.SetKey(keyFromBytes(reverseGroups(v.key)));
        QByteArray block = reverseGroups(v.plain);
        serpent.EncryptBlock(reinterpret_cast<uchar *>(block.data()));
        EXPECT_EQ(hexOf(reverseGroups(block)), hexOf(v.cipher)) << hexOf(v.key).toStdString();
        serpent.DecryptBlock(reinterpret_cast<uchar *>(block.data()));
        EXPECT_EQ(hexOf(reverseGroups(block)), hexOf(v.plain));
    }
}

// The worked example the NSA published with Skipjack (1998): a key of ten characters gives the
// standard's 80-bit key.
TEST(SkipjackVectors, NsaPublishedExample)
{
    clsCrypSkipjack sj;
    ASSERT_TRUE(sj.Key(keyFromBytes(hexBytes("00998877665544332211"))));
    checkBlock({"00998877665544332211", "33221100DDCCBBAA", "2587CAE27A12D300"},
               [&](uchar *b) { sj.EncryptBlock(b); }, [&](uchar *b) { sj.DecryptBlock(b); });

    // Five characters repeat to the same ten bytes.
    clsCrypSkipjack five;
    ASSERT_TRUE(five.Key(keyFromBytes(hexBytes("0099887766"))));
    clsCrypSkipjack ten;
    ASSERT_TRUE(ten.Key(keyFromBytes(hexBytes("00998877660099887766"))));
    uchar a[8] = {1, 2, 3, 4, 5, 6, 7, 8}, b[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    five.EncryptBlock(a);
    ten.EncryptBlock(b);
    EXPECT_TRUE(std::equal(a, a + 8, b));

    std::set<int> values;
    for (int i = 0; i < 256; ++i)
        values.insert(sj.FTable(i));
    EXPECT_EQ(values.size(), 256u) << "the F-table is a permutation";
}

// TEA: the reference code's results (as collected by Shepherd and used by Bouncy Castle).
TEST(TeaVectors, ReferenceResults)
{
    const Vector vectors[] = {
        {"00000000000000000000000000000000", "0000000000000000", "41EA3A0A94BAA940"},
        {"00000000000000000000000000000000", "0102030405060708", "6A2F9CF3FCCF3C55"},
        {"0123456712345678234567893456789A", "0000000000000000", "34E943B0900F5DCB"},
        {"0123456712345678234567893456789A", "0102030405060708", "773DC179878A81C0"},
    };
    clsCrypTEA tea;
    for (const Vector &v : vectors) {
        ASSERT_TRUE(tea.Key(keyFromBytes(hexBytes(v.key))));
        auto onWords = [&](uchar *b, bool decrypt) {
            quint32 y = qFromBigEndian<quint32>(b), z = qFromBigEndian<quint32>(b + 4);
            decrypt ? tea.DecryptBlock(y, z) : tea.EncryptBlock(y, z);
            qToBigEndian(y, b);
            qToBigEndian(z, b + 4);
        };
        checkBlock(v, [&](uchar *b) { onWords(b, false); }, [&](uchar *b) { onWords(b, true); });
    }
}

// GOST with the RFC 8891 substitution boxes: the round function examples of its appendix A.2
// and the block example of A.3 (key ffeeddcc...fcfdfeff, a = fedcba9876543210).
TEST(GostVectors, Rfc8891Examples)
{
    clsCrypGost gost;
    EXPECT_EQ(gost.RoundFunction(0xfedcba98u, 0x87654321u), 0xfdcbc20cu);
    EXPECT_EQ(gost.RoundFunction(0x87654321u, 0xfdcbc20cu), 0x7e791a4bu);
    EXPECT_EQ(gost.RoundFunction(0xfdcbc20cu, 0x7e791a4bu), 0xc76549ecu);
    EXPECT_EQ(gost.RoundFunction(0x7e791a4bu, 0xc76549ecu), 0x9791c849u);

    // The RFC's key words K1..K8 are the class's K0..K7, which the key text gives little-endian.
    const quint32 words[8] = {0xffeeddcc, 0xbbaa9988, 0x77665544, 0x33221100,
                              0xf0f1f2f3, 0xf4f5f6f7, 0xf8f9fafb, 0xfcfdfeff};
    QByteArray key(32, '\0');
    for (int j = 0; j < 8; ++j)
        qToLittleEndian(words[j], key.data() + 4 * j);
    ASSERT_TRUE(gost.Key(keyFromBytes(key)));
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(gost.KeyWord(j), words[j]);

    // N1 takes the right half a0 and goes first into f; the class keeps its result in A.
    quint32 A = 0x76543210u, B = 0xfedcba98u;
    gost.EncryptBlock(A, B);
    EXPECT_EQ(A, 0x4ee901e5u);
    EXPECT_EQ(B, 0xc2d8ca3du);
    gost.DecryptBlock(A, B);
    EXPECT_EQ(A, 0x76543210u);
    EXPECT_EQ(B, 0xfedcba98u);
}

// Rijndael, block and key of 256 bits: Gladman's set for all block and key lengths (as carried by
// the Bouncy Castle tests); the FIPS-197 example checks the same code at 128 bits.
TEST(RijndaelVectors, Block256Key256AndFips197)
{
    clsCrypRijndael rd;
    rd.ExpandKey(8, 8, hexBytes("2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe"));
    checkBlock({"2b7e...0cfe", "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
                "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
               [&](uchar *b) { rd.EncryptBlock(b); }, [&](uchar *b) { rd.DecryptBlock(b); });

    rd.ExpandKey(8, 4, hexBytes("2b7e151628aed2a6abf7158809cf4f3c"));
    checkBlock({"2b7e...4f3c", "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
                "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"},
               [&](uchar *b) { rd.EncryptBlock(b); }, [&](uchar *b) { rd.DecryptBlock(b); });

    rd.ExpandKey(4, 4, hexBytes("000102030405060708090a0b0c0d0e0f"));
    checkBlock({"000102...0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
               [&](uchar *b) { rd.EncryptBlock(b); }, [&](uchar *b) { rd.DecryptBlock(b); });
}

} // namespace FicheiroBlockVectorsTest

