#pragma once
// A whole number's decimal digits appended to a text, making no string of its own (the cells of
// long lists).
#include <QString>
#include <cstdint>
#include <iterator>

// `v`, left-filled with zeros to `largura` digits.
inline void acrescentaDigitos(QString &out, std::uint64_t v, qsizetype largura = 0)
{
    char16_t buf[20];
    char16_t *const fim = buf + std::size(buf);
    char16_t *p = fim;
    do {
        *--p = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v > 0);
    for (qsizetype zeros = largura - (fim - p); zeros > 0; --zeros) out += u'0';
    out.append(reinterpret_cast<const QChar *>(p), fim - p);
}
