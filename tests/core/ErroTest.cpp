// The one error helper: the forms the boxes use, and the log line that keeps what a box leaves out.
#include "core/ErrorBox.h"
#include "core/Log.h"
#include "core/Messages.h"
#include "support/CapturaLog.h"
#include "support/Text.h"

#include <QLoggingCategory>
#include <gtest/gtest.h>


namespace FicheiroErroTest {

namespace {

// Checks Msg::erro from both sides: the text, icon, title and button of the box, and the warning
// that logs the detail and place the box omits. RecordingMessages keeps the boxes as entries,
// while TestLog::Captura counts log lines by text, level and category. The category defined here
// lets a test tell a caller's own category from the default marvolen.core.
Q_LOGGING_CATEGORY(lcTeste, "marvolen.teste")

const Error exemplo{-2147467259, u("A ligação não está aberta"), u("SELECT 1 FROM Empresas WHERE Codigo = ?"),
                    u("Empresas.cpp:42 carrega")};

// Runs one table through both the box and the bare text, so the two cannot drift apart.
TEST(ErrorHelper, ShowsEachFormWithOneOkButton)
{
    struct Caso {
        const char *nome;
        Error erro;
        Msg::Forma forma;
        // Options left out of a case keep their defaults, which show as a critical icon and the
        // title WMarvolen.
        Msg::OpcoesErro opcoes;
        const char *texto;
        Msg::Icon icone;
        const char *titulo;
    };
    // A refusal is recognised by number and text together: 16797828 with "[42501] Acesso Negado!"
    // loses both its number and its prefix, in either form. The same number with other words, or
    // the same words with number 6, is shown in full. In the Falha form the number also picks the
    // heading, 76 giving "Caminho Inválido!".
    const Caso casos[] = {
        {"number, CR, text", exemplo, Msg::Forma::NumeroLinha, {}, "-2147467259\rA ligação não está aberta",
         Msg::Icon::Critical, "WMarvolen"},
        {"number - text, plain, titled", Error{3021, u("Registo eliminado")}, Msg::Forma::NumeroTraco,
         {.icone = Msg::Icon::None, .titulo = u("AccCheckUtilizApp")}, "3021 - Registo eliminado", Msg::Icon::None,
         "AccCheckUtilizApp"},
        {"a line before", Error{53, u("sem ficheiro")}, Msg::Forma::NumeroLinha, {.antes = u("AccCopiaAcessosBase.")},
         "AccCopiaAcessosBase.\r53\rsem ficheiro", Msg::Icon::Critical, "WMarvolen"},
        {"text, CR, number", Error{53, u("Ficheiro não encontrado")}, Msg::Forma::TextoNumero, {.icone = Msg::Icon::None},
         "Ficheiro não encontrado\r53", Msg::Icon::None, "WMarvolen"},
        {"unforeseen failure, critical whatever asked", Error{13, u("Tipo incompatível")}, Msg::Forma::Falha,
         {.icone = Msg::Icon::None}, "Ocorreu um Falha!\r\n13 -> Tipo incompatível", Msg::Icon::Critical, "WMarvolen"},
        {"unforeseen failure, path", Error{76, u("/x/y")}, Msg::Forma::Falha, {}, "Caminho Inválido!\r\n\r\n76 -> /x/y",
         Msg::Icon::Critical, "WMarvolen"},
        // The program's refusal the server raises (SQLSTATE 42501, 16797828) reads as every refusal does.
        {"a right the server refused, in the failure box", Error{16797828, u("[42501] Acesso Negado!")}, Msg::Forma::Falha, {},
         "Acesso Negado!", Msg::Icon::Critical, "WMarvolen"},
        {"a right the server refused, number and text", Error{16797828, u("[42501] Acesso Negado!")}, Msg::Forma::NumeroLinha, {},
         "Acesso Negado!", Msg::Icon::Critical, "WMarvolen"},
        {"another refusal of the server keeps its number", Error{16797828, u("[42501] Não tem permissão para esta operação nesta base de dados!")},
         Msg::Forma::Falha, {}, "Ocorreu um Falha!\r\n16797828 -> [42501] Não tem permissão para esta operação nesta base de dados!",
         Msg::Icon::Critical, "WMarvolen"},
        {"the words with another number are no refusal", Error{6, u("[42501] Acesso Negado!")}, Msg::Forma::Falha, {},
         "Ocorreu um Falha!\r\n6 -> [42501] Acesso Negado!", Msg::Icon::Critical, "WMarvolen"},
    };
    for (const Caso &c : casos) {
        // A new recorder for each case starts without entries, so a count of 1 means exactly one
        // box for this error.
        Msg::RecordingMessages rec;
        Msg::erro(c.erro, c.forma, c.opcoes);
        ASSERT_EQ(rec.entries.size(), 1) << c.nome;
        EXPECT_EQ(rec.entries[0].text, u(c.texto)) << c.nome;
        EXPECT_EQ(rec.entries[0].icon, c.icone) << c.nome;
        EXPECT_EQ(rec.entries[0].title, u(c.titulo)) << c.nome;
        EXPECT_EQ(rec.entries[0].buttons, Msg::Buttons::Ok) << c.nome;
        // textoErro must give the very text of the box from the same error, form and preceding
        // line.
        EXPECT_EQ(Msg::textoErro(c.erro, c.forma, c.opcoes.antes), u(c.texto)) << c.nome;
    }
}

TEST(ErrorHelper, LogsTheDetailAndPlaceTheBoxDoesNotShow)
{
    Msg::RecordingMessages rec;
    TestLog::Captura log;
    Msg::erro(exemplo);
    EXPECT_FALSE(rec.entries[0].text.contains(exemplo.detail));
    // Detail, place and number must each be logged once, as a warning; a count of 2 would mean the
    // error was logged twice.
    EXPECT_EQ(log.conta(exemplo.detail, QtWarningMsg, u("marvolen.core")), 1);
    EXPECT_EQ(log.conta(exemplo.where, QtWarningMsg, u("marvolen.core")), 1);
    EXPECT_EQ(log.conta(u("-2147467259"), QtWarningMsg, u("marvolen.core")), 1);

    // The caller's library category, and the program-wide box logs as well.
    log.limpa();
    // The log was emptied first, so the 0 for marvolen.core below shows that the caller's category
    // replaces the default and is not added to it.
    Msg::erro(exemplo, Msg::Forma::NumeroTraco, {.categoria = &lcTeste()});
    EXPECT_EQ(log.conta(exemplo.detail, QtWarningMsg, u("marvolen.teste")), 1);
    EXPECT_EQ(log.conta(exemplo.detail, QtWarningMsg, u("marvolen.core")), 0);
    log.limpa();
    ErrorBox::Erros(exemplo);
    EXPECT_EQ(log.conta(exemplo.where, QtWarningMsg, u("marvolen.core")), 1);
    // Emptying the log leaves the recorder alone: two calls of Msg::erro and one of
    // ErrorBox::Erros make three boxes.
    EXPECT_EQ(rec.entries.size(), 3);
}

} // namespace

} // namespace FicheiroErroTest

