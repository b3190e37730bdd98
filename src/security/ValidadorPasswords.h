#pragma once
// The password component: grades a password's strength against minima. One instance for the
// program, MainMod::ValidadorPasswords, which every window setting a password asks through
// MainMod::ValidaPassword.
#include "security/data/RegrasPassword.h"

#include <QString>

class QLabel;
class QLineEdit;

class cValidaPasswords {
public:
    // Level 0 to 5; 5 exactly when the password meets every minimum given.
    int ValidaPass(const QString &password, int comprimento, int maiusculas, int minusculas, int algarismos, int simbolos) const
    {
        return Passwords::ValidaPass(password, {comprimento, maiusculas, minusculas, algarismos, simbolos});
    }
};

namespace MainMod {

inline cValidaPasswords ValidadorPasswords;

// The service account for which the indicator always shows "Forte" (two settings; none by default).
inline constexpr const char *ContaServicoLoginDefinicao = "Passwords/ContaServicoLogin";
inline constexpr const char *ContaServicoPasswordDefinicao = "Passwords/ContaServicoPassword";

// The grading behind ValidaPassword, without widgets: the indicator against the fixed rule (the
// service account of the settings always "Forte"), the level against `m`.
Passwords::Avaliacao AvaliaPassword(const QString &login, const QString &password, const Passwords::Minimos &m, bool anexaRegras);

// Grades the password box's text for `login`: the indicator and the advice label (either may be
// null) show its strength; the result is the level against the minima (-1: the context's
// configured value), only 5 being accepted, with the reason in `mensagem`. With `recarregaRegras`
// the configured rules are read again first; when they cannot be read the result is 0 and
// `mensagem` holds the error, so that nothing is accepted on rules unknown.
int ValidaPassword(const QString &login, const QLineEdit *txtPassword, QLineEdit *indicador, QLabel *aviso, QString &mensagem,
                   bool anexaRegras, bool recarregaRegras, int comprimento = -1, int maiusculas = -1, int minusculas = -1,
                   int algarismos = -1, int simbolos = -1);

} // namespace MainMod
