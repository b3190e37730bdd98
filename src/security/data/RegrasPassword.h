#pragma once
// Password strength, the configured rules' message and expiry: pure computations that the
// windows setting a password and the login road share.
// The kept hash of a password (hash, confere) is core/HashPassword.h.
#include "core/HashPassword.h"

#include <QColor>
#include <QDateTime>
#include <QString>

namespace Passwords {

struct Minimos {
    int comprimento = 0, maiusculas = 0, minusculas = 0, algarismos = 0, simbolos = 0;
    int soma() const { return comprimento + maiusculas + minusculas + algarismos + simbolos; }
};
// The fixed rule behind the indicator and the advice text.
inline constexpr Minimos RegraFixa{9, 1, 1, 1, 1};

// Level 0 to 5: one for each of the five minima the password meets (a minimum of 0 is met);
// 5 exactly when it meets every one. Symbols are the characters that are neither letters,
// digits nor blanks.
int ValidaPass(const QString &password, const Minimos &m);

struct Indicador {
    QString texto;
    QColor fundo, letra;
};
// "Fraca" (2 or less), "Média" (3, 4) or "Forte" (5).
Indicador indicador(int nivel);

QString MensagemVazia();
// The advice under the password box for an indicator level below 5 ("" from 5 on).
QString Aviso(const QString &login, const QString &password, int nivelIndicador);
// The message naming the configured minima that are not 0.
QString MensagemCriterios(const QString &login, const Minimos &m);

struct Avaliacao {
    int nivelIndicador = 0; // against the fixed rule
    int nivel = 0;          // against the minima: only 5 is accepted
    QString aviso;          // for the advice label
    QString mensagem;       // why the password is refused ("" at 5)
};
// `servico`: the login and password of the service account (settings; empty: none).
Avaliacao Avalia(const QString &login, const QString &password, const Minimos &m, bool anexaRegras,
                 const QString &servicoLogin = {}, const QString &servicoPassword = {});

struct Expiracao {
    bool valida = true;
    bool obrigatoria = false;
    QString mensagem;
};
// Expired when the calendar days since the last change reach `dias` (0: never).
Expiracao expiracao(int dias, bool obriga, const QDateTime &ultimaAlteracao, const QDateTime &agora);

} // namespace Passwords
