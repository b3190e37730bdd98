/*
 * Rates passwords, words the advice and refusal texts, and works out expiry, from the arguments
 * alone and without shared state. Avalia ties the rating together: it runs ValidaPass once against
 * RegraFixa for the indicator and advice, and once against the configured minima for acceptance.
 * The two levels are independent, so a password can be accepted and still bring advice. expiracao
 * stands apart and takes the current time as an argument.
 */
#include "security/data/RegrasPassword.h"

#include <QStringList>

namespace Passwords {

// Under RegraFixa "Frota2026" has 9 characters, 1 capital, 4 small letters, 4 digits and no
// symbol, so it scores 4. The level counts the minima met, not how far they are exceeded.
int ValidaPass(const QString &password, const Minimos &m)
{
    int mai = 0, min = 0, num = 0, esp = 0;
    for (const QChar c : password) {
        // Each character counts in one class at most. Letters without case and blanks fall through
        // all four tests and add to the length alone.
        if (c.isUpper()) ++mai;
        else if (c.isLower()) ++min;
        else if (c.isDigit()) ++num;
        else if (!c.isLetter() && !c.isSpace()) ++esp;
    }
    return int(password.size() >= m.comprimento) + int(mai >= m.maiusculas) + int(min >= m.minusculas) + int(num >= m.algarismos) +
           int(esp >= m.simbolos);
}

Indicador indicador(int nivel)
{
    if (nivel >= 5) return {QStringLiteral("Forte"), QColor(0, 255, 0), Qt::black};
    if (nivel >= 3) return {QStringLiteral("Média"), QColor(255, 255, 0), Qt::black};
    return {QStringLiteral("Fraca"), QColor(255, 0, 0), Qt::white};
}

QString MensagemVazia()
{
    return QStringLiteral("Password vazia é considerada uma falha de segurança.\rPara manter o seu sistema seguro deve indicar uma password "
                          "considerada forte!");
}

QString Aviso(const QString &login, const QString &password, int nivelIndicador)
{
    // Tested before the empty password, so a level of 5 silences the advice whatever the text is.
    if (nivelIndicador > 4) return {};
    if (password.trimmed().isEmpty()) return MensagemVazia();
    const QString texto = login.trimmed().isEmpty()
                              ? QStringLiteral("A password introduzida não é considerada segura. Deve ter pelo menos 9 caracteres, 1 letra "
                                               "maiúscula, 1 letra minúscula, 1 símbolo e 1 algarismo.")
                              : QStringLiteral("A password introduzida não é considerada segura. Deve ter pelo menos 9 caracteres, 1 letra "
                                               "maiúscula, 1 letra minúscula, 1 símbolo, 1 algarismo e ser diferente do utilizador.");
    return texto + QStringLiteral("\rExemplos: Frota#2026, Via@7Kmz, Ok9$Lisb.");
}

QString MensagemCriterios(const QString &login, const Minimos &m)
{
    // With every minimum at 0 the list would be empty and the sentence would end in nothing.
    // Avalia avoids this, because a sum of 0 gives level 5 and no message.
    QStringList itens;
    if (m.comprimento) itens << QStringLiteral("comprimento mínimo de %1 caracter(es)").arg(m.comprimento);
    if (m.maiusculas) itens << QStringLiteral("%1 maiúscula(s)").arg(m.maiusculas);
    if (m.minusculas) itens << QStringLiteral("%1 minúscula(s)").arg(m.minusculas);
    if (m.algarismos) itens << QStringLiteral("%1 algarismo(s)").arg(m.algarismos);
    if (m.simbolos) itens << QStringLiteral("%1 símbolo(s)").arg(m.simbolos);
    return QStringLiteral("A password introduzida não obedece aos critérios definidos nas configurações!\r") +
           (login.trimmed().isEmpty() ? QStringLiteral("Introduza uma nova password com ")
                                      : QStringLiteral("Introduza uma nova password diferente do nome do utilizador e com ")) +
           itens.join(QStringLiteral(", ")) + u'.';
}

Avaliacao Avalia(const QString &login, const QString &password, const Minimos &m, bool anexaRegras, const QString &servicoLogin,
                 const QString &servicoPassword)
{
    Avaliacao a;
    a.nivelIndicador = ValidaPass(password, RegraFixa);
    // The service account's pair, compared without case or outer blanks, lifts the indicator level
    // alone; nivel is still worked out from the minima below.
    if (!servicoLogin.isEmpty() && login.trimmed().toLower() == servicoLogin.trimmed().toLower() &&
        password.trimmed().toLower() == servicoPassword.trimmed().toLower())
        a.nivelIndicador = 5;
    // Comes after the service account's case so that it wins: a password equal to the login shows
    // level 0 in any event. The comparison is exact, case included.
    if (login == password) a.nivelIndicador = 0;
    a.aviso = Aviso(login, password, a.nivelIndicador);
    // Returns with nivel still 0, so a blank password is refused even when no minima are
    // configured, where the next step would give 5.
    if (password.trimmed().isEmpty()) {
        a.mensagem = MensagemVazia();
        return a;
    }
    // Equality with the login costs one point, which is enough to refuse: a password meeting all
    // five minima drops to 4. When the minima add up to 0 the answer is 5 without that deduction.
    a.nivel = m.soma() == 0 ? 5 : ValidaPass(password, m) - int(password == login);
    if (a.nivel < 5) {
        a.mensagem = MensagemCriterios(login, m);
        if (anexaRegras) a.aviso += (a.aviso.isEmpty() ? QString() : QStringLiteral("\r\r")) + a.mensagem;
    }
    return a;
}

Expiracao expiracao(int dias, bool obriga, const QDateTime &ultimaAlteracao, const QDateTime &agora)
{
    Expiracao e;
    if (dias <= 0) return e;
    // Without a known last change the count starts now, which gives 0 days and therefore no
    // expiry.
    const QDateTime ultima = ultimaAlteracao.isValid() ? ultimaAlteracao : agora;
    // Counts dates, not hours: from 23:59 to 00:01 is one day. With dias 30, a password changed on
    // 1 March is valid on 30 March (29 days) and expired on 31 March (30 days).
    const qint64 passados = ultima.date().daysTo(agora.date());
    if (passados < dias) return e;
    e.valida = false;
    e.obrigatoria = obriga;
    const QString inicio = QStringLiteral("A sua password já não é alterada à %1 dias.\r").arg(passados);
    e.mensagem = obriga ? inicio + QStringLiteral("É obrigatória a alteração de passwords a cada %1 dia(s).\rAltere-a para poder entrar na "
                                                  "aplicação.")
                                       .arg(dias)
                        : inicio + QStringLiteral("Recomendamos a alteração de passwords a cada %1 dia(s).").arg(dias);
    return e;
}

} // namespace Passwords
