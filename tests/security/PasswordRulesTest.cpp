// Strength, the rules' message, expiry and the kept hash of a password.
#include "security/data/RegrasPassword.h"
#include "support/Text.h"

#include <gtest/gtest.h>


namespace FicheiroPasswordRulesTest {

using namespace Passwords;

namespace {

TEST(PasswordRules, LevelsCountTheMinimaMetAndOnlyAllFiveGiveFive)
{
    const struct {
        const char *password;
        int nivel;
    } casos[] = {{"Frota#2026", 5}, {"frota#2026", 4}, {"FROTA#2026", 4}, {"Frota2026x", 4}, {"Frota#abcd", 4}, {"Fr#26", 4},
                 {"abcdefghij", 2}, {"Ab1$", 4}, {"  Ab1$xyz ", 5}};
    for (const auto &c : casos) EXPECT_EQ(ValidaPass(u(c.password), RegraFixa), c.nivel) << c.password;
    EXPECT_EQ(ValidaPass(u(""), RegraFixa), 0);
    EXPECT_EQ(ValidaPass(u("qualquer"), Minimos{}), 5);
    // Accented letters are letters, not symbols.
    EXPECT_EQ(ValidaPass(u("Ção"), Minimos{0, 1, 1, 0, 1}), 4);
}

TEST(PasswordRules, TheAssessmentFollowsTheConfiguredMinima)
{
    // No minimum: any non-blank password passes, also one equal to the login.
    EXPECT_EQ(Avalia(u("ana"), u("ana"), Minimos{}, false).nivel, 5);
    const Avaliacao vazia = Avalia(u("ana"), u("   "), Minimos{}, false);
    EXPECT_EQ(vazia.nivel, 0);
    EXPECT_EQ(vazia.mensagem, MensagemVazia());

    // Minima met by a password equal to the login: level 4, and the message asks for another.
    const Minimos regras{6, 1, 1, 1, 0};
    const Avaliacao igual = Avalia(u("Lisboa1"), u("Lisboa1"), regras, false);
    EXPECT_EQ(igual.nivel, 4);
    EXPECT_EQ(igual.nivelIndicador, 0);
    EXPECT_EQ(igual.mensagem, u("A password introduzida não obedece aos critérios definidos nas configurações!\rIntroduza uma nova password "
                                "diferente do nome do utilizador e com comprimento mínimo de 6 caracter(es), 1 maiúscula(s), 1 minúscula(s), "
                                "1 algarismo(s)."));
    // Equal apart from letter case is not equal.
    EXPECT_EQ(Avalia(u("lisboa1"), u("Lisboa1"), regras, false).nivel, 5);

    // Digits alone configured: one item, no separator; no login, the shorter request.
    const Avaliacao digitos = Avalia(u(""), u("sem"), Minimos{0, 0, 0, 2, 0}, true);
    EXPECT_EQ(digitos.mensagem, u("A password introduzida não obedece aos critérios definidos nas configurações!\rIntroduza uma nova password com "
                                  "2 algarismo(s)."));
    // With the rules appended, the advice ends with them after an empty line.
    EXPECT_TRUE(digitos.aviso.startsWith(u("A password introduzida não é considerada segura. Deve ter pelo menos 9 caracteres, 1 letra "
                                           "maiúscula, 1 letra minúscula, 1 símbolo e 1 algarismo.\rExemplos: ")));
    EXPECT_TRUE(digitos.aviso.endsWith(u("\r\r") + digitos.mensagem));
    EXPECT_EQ(Avalia(u("ana"), u("Frota#2026"), RegraFixa, true).aviso, "");

    // The service account shows strong, but is graded against the minima all the same.
    const Avaliacao servico = Avalia(u(" SERVICO "), u(" FRACA "), Minimos{9, 0, 0, 0, 0}, false, u("servico"), u("fraca"));
    EXPECT_EQ(servico.nivelIndicador, 5);
    EXPECT_EQ(servico.nivel, 4);
    EXPECT_EQ(Avalia(u("x"), u("fraca"), Minimos{}, false, u(""), u("")).nivelIndicador, 1);
}

TEST(PasswordRules, TheIndicatorShowsThreeGrades)
{
    for (int n : {0, 1, 2}) EXPECT_EQ(indicador(n).texto, "Fraca");
    for (int n : {3, 4}) EXPECT_EQ(indicador(n).texto, u("Média"));
    EXPECT_EQ(indicador(5).texto, "Forte");
    EXPECT_EQ(indicador(0).fundo, QColor(255, 0, 0));
    EXPECT_EQ(indicador(0).letra, QColor(Qt::white));
    EXPECT_EQ(indicador(4).fundo, QColor(255, 255, 0));
    EXPECT_EQ(indicador(5).fundo, QColor(0, 255, 0));
}

TEST(PasswordRules, APasswordExpiresOnTheDayItsDaysAreReached)
{
    const QDateTime agora(QDate(2026, 12, 17), QTime(9, 0));
    const QDateTime ha90(QDate(2026, 9, 18), QTime(23, 59)); // 90 calendar days before
    EXPECT_TRUE(expiracao(90, false, ha90.addDays(1), agora).valida);
    const Expiracao aviso = expiracao(90, false, ha90, agora);
    EXPECT_FALSE(aviso.valida);
    EXPECT_FALSE(aviso.obrigatoria);
    EXPECT_EQ(aviso.mensagem, u("A sua password já não é alterada à 90 dias.\rRecomendamos a alteração de passwords a cada 90 dia(s)."));
    const Expiracao obriga = expiracao(90, true, ha90.addDays(-10), agora);
    EXPECT_TRUE(obriga.obrigatoria);
    EXPECT_EQ(obriga.mensagem, u("A sua password já não é alterada à 100 dias.\rÉ obrigatória a alteração de passwords a cada 90 dia(s).\r"
                                 "Altere-a para poder entrar na aplicação."));
    EXPECT_TRUE(expiracao(0, true, ha90.addYears(-5), agora).valida);
    EXPECT_TRUE(expiracao(90, true, QDateTime(), agora).valida); // never changed: counts as now
}

TEST(PasswordRules, TheKeptHashIsSaltedSlowAndComparedExactly)
{
    const QString a = hash(u("Frota#2026")), b = hash(u("Frota#2026"));
    EXPECT_TRUE(a.startsWith("pbkdf2-sha256$210000$"));
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.contains("Frota"));
    EXPECT_TRUE(confere(u("Frota#2026"), a));
    EXPECT_TRUE(confere(u("Frota#2026"), b));
    for (const char *outra : {"frota#2026", "Frota#2026 ", "", "Frota#202"}) EXPECT_FALSE(confere(u(outra), a)) << outra;
    for (const char *guardado : {"", "Frota#2026", "pbkdf2-sha256$0$AA==$AA==", "md5$1$x$y", "pbkdf2-sha256$99999999999$AA==$AA=="})
        EXPECT_FALSE(confere(u("Frota#2026"), u(guardado))) << guardado;
}

} // namespace

} // namespace FicheiroPasswordRulesTest

