#pragma once
// What the cipher classes share: errors, the progress event, hex text, the file members and
// the framed layout of the block ciphers (two random header words, the length field, zero
// fill, CBC from an all-zero start). Each cipher supplies its block function and its key rule.
#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <functional>

struct CryptError {
    qint32 number = 0; // 0: no error
    QString text;
};

namespace CryptErrors {
constexpr qint32 ObjectDefined = -2147221504; // 80040000h, the size error of the framed ciphers
constexpr qint32 SubscriptOutOfRange = 9;
constexpr qint32 DivisionByZero = 11;
constexpr qint32 TypeMismatch = 13;
constexpr qint32 FileNotFound = 53;
constexpr qint32 FileAlreadyExists = 58;
constexpr qint32 FileAccess = 75;
} // namespace CryptErrors

using ProgressHandler = std::function<void(qint32 Percent)>;
// Draws one header word, 0 to 2147483519; tests fix it, the default is the system's secure source.
using RandomWordSource = std::function<quint32()>;

namespace CipherText {

// Two uppercase hex digits per byte, no separators.
QString toHex(const QByteArray &bytes);
// The frame's lenient reading: blanks, tabs and line ends are skipped, digits of either case;
// a pair stops at its first other character (no leading digit gives 0) and a lone last digit
// gives its own value.
QByteArray fromHex(const QString &hex);
// Strict reading, failure reported through `error` (9 for an odd or empty text,
// 13 for a character that is not a hex digit); blanks are skipped first.
QByteArray fromHexStrict(const QString &hex, CryptError *error);

} // namespace CipherText

// The threshold rule of the progress event: a first event at the first block, one event per
// new whole percent, and a closing 100 when the operation completes.
class ProgressStep {
public:
    ProgressStep(qint64 total, const ProgressHandler &handler) : m_total(total), m_handler(handler) {}
    void after(qint64 offset);
    void finish();

private:
    qint64 m_total;
    const ProgressHandler &m_handler;
    qint64 m_threshold = 0;
    qint32 m_last = 0;
};

class CipherBase {
public:
    virtual ~CipherBase() = default;
    void setProgressHandler(ProgressHandler handler) { m_progress = std::move(handler); }
    // The error of the last operation; number 0 when it succeeded.
    const CryptError &lastError() const { return m_error; }

protected:
    void clearError() { m_error = {}; }
    bool fail(qint32 number, const QString &text);
    // The file members of every cipher: checks, whole-file read, `transform`, and an
    // atomic write, so that a failed operation never leaves a truncated or empty output.
    bool transformFile(const QString &inFile, const QString &outFile, bool overwrite,
                       const std::function<bool(QByteArray &)> &transform);

    ProgressHandler m_progress;
    CryptError m_error;
};

// The ciphers that work on byte arrays: the text and file members are the same for all of them.
class ByteCipher : public CipherBase {
public:
    // byteArray becomes its ciphertext; false (and an empty array) when the key is refused.
    virtual bool EncryptByte(QByteArray &byteArray, const QString &key = {}) = 0;
    // byteArray becomes the plaintext; false, an empty array and lastError() when it cannot be
    // deciphered (for the framed ciphers: not whole blocks, or an impossible length field).
    virtual bool DecryptByte(QByteArray &byteArray, const QString &key = {}) = 0;
    // The write-only key property; false when the key is refused (lastError() tells why).
    virtual bool Key(const QString &New_Value) = 0;

    QString EncryptString(const QString &text, const QString &key = {}, bool outputInHex = false);
    // `decodedText`, when given, receives the byte text read from the hex form.
    QString DecryptString(const QString &text, const QString &key = {}, bool isTextInHex = false,
                          QString *decodedText = nullptr);
    bool EncryptFile(const QString &inFile, const QString &outFile, bool overwrite, const QString &key = {});
    bool DecryptFile(const QString &inFile, const QString &outFile, bool overwrite, const QString &key = {});

protected:
    // An empty text to decipher returns at once, before the key is applied.
    bool m_emptyDecryptReturnsAtOnce = false;
};

// The framed layout of the block ciphers.
class FramedCipher : public ByteCipher {
public:
    bool EncryptByte(QByteArray &byteArray, const QString &key = {}) override;
    bool DecryptByte(QByteArray &byteArray, const QString &key = {}) override;

    void setRandomSource(RandomWordSource source);
    int blockSize() const { return m_blockSize; }

protected:
    FramedCipher(int blockSize, QString sizeErrorText);
    // The block function on one block of the buffer, in place.
    virtual void encryptBlock(uchar *block) = 0;
    virtual void decryptBlock(uchar *block) = 0;
    // False while the cipher has no usable key (only Twofish before its first key).
    virtual bool hasKey() const { return true; }

    // For the ciphers whose blocks are two big-endian 32-bit words.
    template <typename F>
    static void onBigEndianWords(uchar *block, F &&f)
    {
        quint32 left = qFromBigEndian<quint32>(block), right = qFromBigEndian<quint32>(block + 4);
        f(left, right);
        qToBigEndian(left, block);
        qToBigEndian(right, block + 4);
    }

private:
    bool useKey(const QString &key);
    bool refuseSize(QByteArray &byteArray);

    int m_blockSize;
    QString m_sizeErrorText;
    RandomWordSource m_random;
};

// Secure default for the random header words: 0 to 2147483519, the range of the stored format.
quint32 secureHeaderWord();
