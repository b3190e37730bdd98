#pragma once
// Small helpers shared by the cipher tests.
#include "crypto/CipherFrame.h"
#include "crypto/Windows1252.h"
#include "support/Text.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <vector>

inline QByteArray hexBytes(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

inline QString hexOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// A key text whose Windows-1252 bytes are exactly `bytes`.
inline QString keyFromBytes(const QByteArray &bytes)
{
    return Windows1252::toText(bytes);
}

// Reverses the order of the 4-byte groups: the Serpent class's byte order against the
// little-endian reading of the standard (NESSIE).
inline QByteArray reverseGroups(const QByteArray &bytes)
{
    QByteArray out;
    for (qsizetype i = bytes.size(); i >= 4; i -= 4)
        out.append(bytes.mid(i - 4, 4));
    return out;
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Header words drawn in turn from the list, then repeating its last entry.
inline RandomWordSource fixedWords(std::initializer_list<quint32> words)
{
    std::vector<quint32> list(words);
    auto next = std::make_shared<size_t>(0);
    return [list, next]() {
        const quint32 w = list[std::min(*next, list.size() - 1)];
        ++*next;
        return w;
    };
}

// Records every progress event of a cipher.
struct ProgressLog {
    std::vector<qint32> events;
    ProgressHandler handler()
    {
        return [this](qint32 percent) { events.push_back(percent); };
    }
};
