// The configuration restore's question as the administrator reads it: names from the file written
// out so that two spellings never look alike, empty ones named as empty, and the rights under
// each user and company by their names, summed up past a count.
#include "support/Text.h"

#include "db/MudancasConfiguracao.h"

#include <gtest/gtest.h>

namespace FicheiroMudancasConfiguracaoTest {

namespace {

using MudancasConfiguracao::Dado;
using MudancasConfiguracao::Direitos;
using MudancasConfiguracao::Mudancas;
using MudancasConfiguracao::Texto;

TEST(QuestionNames, EveryCharacterThatReadsAsNothingOrAsAnotherIsWrittenOut)
{
    struct Case {
        const char16_t *nome, *visto;
    };
    const Case cases[] = {
        {u"rui", u"rui"},
        {u"ação", u"ação"},
        {u"rui😀", u"rui😀"},
        {u"a b", u"a b"},
        // Blanks that cannot be seen or counted.
        {u"rui ", u"rui\\u0020"},
        {u" rui", u"\\u0020rui"},
        {u"a  b", u"a \\u0020b"},
        {u" ", u"\\u0020"},
        // Spaces of other kinds, wherever they are.
        {u"rui\u00a0", u"rui\\u00a0"},
        {u"r\u00a0ui", u"r\\u00a0ui"},
        {u"\u2007rui", u"\\u2007rui"},
        {u"rui\u3000", u"rui\\u3000"},
        {u"rui\u202f", u"rui\\u202f"},
        // Line ends and controls, as a tab already was.
        {u"rui\t", u"rui\\t"},
        {u"a\r\nb", u"a\\r\\nb"},
        {u"rui\u0007", u"rui\\u0007"},
        {u"a\u2028b", u"a\\u2028b"},
        // Characters drawn as nothing, or over the one before.
        {u"ru\u200bi", u"ru\\u200bi"},
        {u"ru\u00adi", u"ru\\u00adi"},
        {u"rui\ufeff", u"rui\\ufeff"},
        {u"jose\u0301", u"jose\\u0301"},
        {u"rui\ufe0f", u"rui\\ufe0f"},
        {u"rui\u3164", u"rui\\u3164"},
        {u"rui\U000E0041", u"rui\\U000e0041"},
        {u"rui\ue000", u"rui\\ue000"},
        // A backslash of the name's own never reads as a character written out.
        {u"a\\nb", u"a\\\\nb"},
        {u"a\\u00a0", u"a\\\\u00a0"},
        // Empty, and a name that reads as the empty one's mark.
        {u"", u"(vazio)"},
        {u"(vazio)", u"\\u0028vazio)"},
    };
    for (const Case &c : cases) {
        const QString nome = QString::fromUtf16(c.nome);
        EXPECT_EQ(Dado(nome), QString::fromUtf16(c.visto)) << nome.toStdString();
    }
    EXPECT_EQ(Dado(QString(), u("(login vazio)")), u("(login vazio)"));
    EXPECT_EQ(Dado(u("(login vazio)"), u("(login vazio)")), u("\\u0028login vazio)"));
    // Cut at 80 characters between two characters, never inside one written out.
    EXPECT_EQ(Dado(QString(80, u'x')), QString(80, u'x'));
    EXPECT_EQ(Dado(QString(81, u'x')), QString(79, u'x') + QChar(0x2026));
    EXPECT_EQ(Dado(QString(76, u'x') + QChar(0xa0) + u("y")), QString(76, u'x') + QChar(0x2026));
}

// A heading at the left, the names under it four blanks in, the rights under their user and
// company four more.
TEST(QuestionNames, EmptyLoginsAndCodesAreNamedAsEmptyAndRightsByTheirNames)
{
    QStringList doze;
    for (int i = 1; i <= 12; ++i) doze << QStringLiteral("Janela %1").arg(i, 2, 10, QChar(u'0'));
    Mudancas m;
    m.contasNovas = {QString(), u("rui\u00a0")};
    m.ganhamDireitos = {Direitos{QString(), QString(), {u("Tabela de Marcas")}},
                        Direitos{u("rui"), u("0001"), {u("Tabela de Marcas: Adicionar"), u("Tabela de Marcas: Alterar")}}};
    m.perdemDireitos = {Direitos{u("ana"), u("0002 "), doze}};
    const QStringList linhas = Texto(m).split(u'\n');
    QStringList esperadas{u("A cópia não é igual à configuração de agora. A reposição muda:"),
                          u("Contas que a cópia acrescenta:"),
                          u("    (login vazio)"),
                          u("    rui\\u00a0"),
                          u("Ganham direitos (utilizador, empresa: quantos):"),
                          u("    (login vazio) (código vazio): 1"),
                          u("        Tabela de Marcas"),
                          u("    rui (0001): 2"),
                          u("        Tabela de Marcas: Adicionar"),
                          u("        Tabela de Marcas: Alterar"),
                          u("Perdem direitos (utilizador, empresa: quantos):"),
                          u("    ana (0002\\u0020): 12")};
    for (int i = 0; i < MudancasConfiguracao::DireitosPorUtilizador; ++i) esperadas << u("        ") + doze[i];
    esperadas << u("        … e mais %1").arg(12 - MudancasConfiguracao::DireitosPorUtilizador) << u("Confirma a reposição?");
    EXPECT_EQ(linhas, esperadas);
}

} // namespace

} // namespace FicheiroMudancasConfiguracaoTest
