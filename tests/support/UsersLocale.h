#pragma once
// The locale of the program's users in the tests. tools/run-tests runs the suite under
// LANG=pt_PT.UTF-8 (tools/install-deps generates it); the mains put the C library's numbers back
// to "C" as the program does. `Numbers` puts them in a locale of the machine for a while, to show
// that a conversion does not depend on them; a locale the machine lacks fails the test by name.
#include "core/NumerosC.h"

#include <QByteArray>
#include <QString>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

namespace TestLocale {

inline const char *const Portuguese = "pt_PT.UTF-8";

// The locale the environment asks for a category ("LC_NUMERIC"): LC_ALL, the category, LANG, the
// first set.
inline QByteArray asked(const char *category)
{
    for (const char *v : {"LC_ALL", category, "LANG"})
        if (const char *s = std::getenv(v); s && *s) return QByteArray(s);
    return QByteArray();
}

inline std::string missing(const QByteArray &name)
{
    return "the locale " + name.toStdString() + " is not on this machine (bash tools/install-deps generates it)";
}

// While it lives, the C library formats and reads numbers as `name` does ("2,5" in Portuguese);
// then "C" again.
class Numbers {
public:
    explicit Numbers(const QByteArray &name = Portuguese)
    {
        m_ok = std::setlocale(LC_NUMERIC, name.constData()) != nullptr;
        EXPECT_TRUE(m_ok) << missing(name);
    }
    ~Numbers() { std::setlocale(LC_NUMERIC, "C"); }
    Numbers(const Numbers &) = delete;
    Numbers &operator=(const Numbers &) = delete;
    bool ok() const { return m_ok; }
    // The decimal separator the C library writes now.
    static char decimal() { return *std::localeconv()->decimal_point; }

private:
    bool m_ok = false;
};

// What a main leaves: the C locale the environment asks for, a user's and not "C", with the
// numbers alone in "C". A run under a locale the machine lacks fails here, by the locale's name,
// where the C library would have stayed in "C" without a word.
inline void expectUsersLocaleWithCNumbers()
{
    const QByteArray numbers = asked("LC_NUMERIC"), characters = asked("LC_CTYPE");
    ASSERT_FALSE(numbers.isEmpty() || numbers.startsWith("C") || numbers == "POSIX")
        << "the suite runs under a user's locale, not \"" << numbers.toStdString() << "\" (tools/run-tests sets LANG=" << Portuguese << ")";
    EXPECT_EQ(QByteArray(std::setlocale(LC_CTYPE, nullptr)), characters) << missing(characters);
    EXPECT_EQ(NumerosC::actual(), QStringLiteral("C")) << "the main leaves the C library's numbers in the user's locale";
    const Numbers users(numbers);
}

} // namespace TestLocale
