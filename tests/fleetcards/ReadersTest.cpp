// The two readers on files the tests make: positions, code page, line ends, the number reader,
// the cells of .xlsx (shared and inline strings, date styles, 1904) and .xls, and damaged files.
#include "Amostras.h"

#include "fleetcards/LeitorFolha.h"
#include "fleetcards/LeitorTexto.h"
#include "fleetcards/LeitorXls.h"
#include "crypto/Windows1252.h"
#include "support/Text.h"
#include "support/UsersLocale.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <zip.h>


namespace FicheiroReadersTest {

using namespace Cartoes;

namespace {

TEST(Texto, TransactionLinesAreCutAtTheirPositionsAndNothingIsTrimmed)
{
    Amostras::Campos a;
    Amostras::Campos b;
    b.matricula = QStringLiteral("12-AB-34");
    b.quantidade = QStringLiteral("12.5");
    b.total = QStringLiteral("18.75");
    b.iva = QStringLiteral("4.31");
    b.data = QStringLiteral("          ");
    QByteArray f = Amostras::ficheiroTexto({a, b});
    // A line with the two letters in lower case is no transaction line.
    f.insert(f.indexOf("00000000009"), Amostras::linhaTexto(a).replace(11, 2, "dc") + "\r\n");
    ASSERT_TRUE(Ficheiro_Texto_Valido(f));
    Result<QList<LinhaCartao>> r = leTexto(f, Amostras::regional());
    ASSERT_TRUE(r) << r.error().text.toStdString();
    ASSERT_EQ(r->size(), 2);
    const LinhaCartao &l = r->at(0);
    EXPECT_EQ(l.linhaFicheiro, 2);
    EXPECT_EQ(l.Cartao, u("7077123456789012345"));
    EXPECT_EQ(l.Condutor, QStringLiteral("JOAO SILVA").leftJustified(40));
    EXPECT_EQ(l.Matricula, QStringLiteral("AA-00-BB        "));
    EXPECT_EQ(l.Data, u("2026-03-05"));
    EXPECT_EQ(l.Hora, u("08:15"));
    EXPECT_EQ(l.NumLinTransa, 1);
    EXPECT_EQ(l.CodigoPosto, u("0042"));
    // Windows-1252 bytes, one per position.
    EXPECT_EQ(l.NomePosto, u("ESTAÇÃO DE SERVIÇO").leftJustified(30));
    EXPECT_EQ(l.Kilometros, 123456);
    EXPECT_EQ(l.CodigoProduto, u("00001"));
    EXPECT_EQ(l.AbreviaturaProduto, u("GAS"));
    EXPECT_EQ(l.Quantidade, *Money::parse(u("40")));
    EXPECT_EQ(l.Preco, *Money::parse(u("1.5")));
    EXPECT_EQ(l.Desconto, *Money::parse(u("0.05")));
    EXPECT_EQ(l.Total, *Money::parse(u("60")));
    EXPECT_EQ(l.ValorIva, *Money::parse(u("13.8")));
    EXPECT_EQ(l.DescricaoProduto, QStringLiteral("GASOLEO").leftJustified(30));
    EXPECT_FALSE(l.dataInvalida);
    // A "." reads as a ",", and a blank date is empty without being an invalid one.
    EXPECT_EQ(r->at(1).Quantidade, *Money::parse(u("12.5")));
    EXPECT_EQ(r->at(1).Data, QString());
    EXPECT_FALSE(r->at(1).dataInvalida);
}

TEST(Texto, LinesEndAtCarriageReturnsAndAFileWithoutTransactionsIsNoCardFile)
{
    const QByteArray soCr = Amostras::ficheiroTexto({{}, {}, {}}, "\r");
    Result<QList<LinhaCartao>> r = leTexto(soCr, Amostras::regional());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->size(), 3);
    EXPECT_EQ(r->at(2).linhaFicheiro, 4);
    EXPECT_FALSE(Ficheiro_Texto_Valido("cabecalho\r\nDC no sitio errado\r\n"));
    EXPECT_FALSE(Ficheiro_Texto_Valido(QByteArray()));
}

TEST(Texto, AnImpossibleDateKeepsItsLineWithAnEmptyDate)
{
    Amostras::Campos c;
    c.data = QStringLiteral("05-13-2026");
    Result<QList<LinhaCartao>> r = leTexto(Amostras::ficheiroTexto({c}), Amostras::regional());
    ASSERT_TRUE(r);
    ASSERT_EQ(r->size(), 1);
    EXPECT_TRUE(r->at(0).dataInvalida);
    EXPECT_EQ(r->at(0).Data, QString());
}

TEST(Texto, AFieldThatIsNoNumberRefusesTheFileNamingItsLine)
{
    // A line shorter than 212 characters, ended between two fields, has no line number within the transaction.
    QByteArray curta = Amostras::ficheiroTexto({{}});
    curta.append(Amostras::linhaTexto({}, 195) + "\r\n");
    Result<QList<LinhaCartao>> r = leTexto(curta, Amostras::regional());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().number, TipoIncompativel);
    EXPECT_TRUE(r.error().text.startsWith(u("linha 4, NumLinTransa"))) << r.error().text.toStdString();

    Amostras::Campos grande;
    grande.total = QStringLiteral("99999999999");
    grande.quantidade = QStringLiteral("9999999999");
    grande.preco = QStringLiteral("10,0000");
    grande.total = QStringLiteral("99999999990");
    ASSERT_TRUE(leTexto(Amostras::ficheiroTexto({grande}), Amostras::regional()));
}

// The bytes of a sample line, changed: its text taken again from Windows-1252 and written in UTF-8.
QByteArray emUtf8(const Amostras::Campos &c) { return Windows1252::toText(Amostras::linhaTexto(c)).toUtf8(); }

// `linha` with the bytes of `de` (Windows-1252 text) replaced by those of `por`.
QByteArray trocado(QByteArray linha, const char *de, const char *por)
{
    const qsizetype o = linha.indexOf(de);
    EXPECT_GE(o, 0) << de;
    return o < 0 ? linha : linha.replace(o, qsizetype(qstrlen(de)), por);
}

TEST(Texto, ALineThatWouldShiftItsFieldsRefusesTheFileNamingIt)
{
    Amostras::Campos acentos; // "ESTAÇÃO DE SERVIÇO" at 217, before the amounts
    Amostras::Campos soDepois;
    soDepois.nomePosto = QStringLiteral("POSTO");
    const QByteArray cabeca = "00000000000HDREPSOL\r\n";
    QByteArray depoisDosCampos = Amostras::linhaTexto(soDepois);
    depoisDosCampos.append("NOTA: \xC3\xA7"); // UTF-8 past the last field shifts nothing
    // Two UTF-8 letters in the station's name and a Windows-1252 one in the description: read as
    // Windows-1252, every field after the name comes two characters late. With a product
    // abbreviation of one letter, or none, each numeric field still holds only a number: the
    // kilometres' "1234" and the product's "56000" are the ends of their neighbours.
    Amostras::Campos misto;
    misto.nomePosto = QStringLiteral("POSTO SÃO JOÃO");
    misto.descricao = QStringLiteral("GASÓLEO");
    Amostras::Campos umaLetra = misto, semAbreviatura = misto;
    umaLetra.abrev = QStringLiteral("G");
    semAbreviatura.abrev = QString();
    const auto utf8NoPosto = [&](const Amostras::Campos &c) { return trocado(Amostras::linhaTexto(c), "S\xC3O JO\xC3O", "S\xC3\x83O JO\xC3\x83O"); };
    QByteArray windowsAntesUtf8Depois = Amostras::linhaTexto(acentos);
    windowsAntesUtf8Depois.append("NOTA: \xC3\xA7");
    const struct {
        QByteArray linha;
        const char *erro; // nullptr: read
    } casos[] = {
        {emUtf8(acentos), "linha 2, texto em UTF-8, os campos ficariam deslocados"},
        {Amostras::linhaTexto(acentos), nullptr}, // the same letters in Windows-1252
        {emUtf8(soDepois), nullptr},              // ASCII is the same in both
        {depoisDosCampos, nullptr},
        {windowsAntesUtf8Depois, nullptr}, // mixed, but nothing shifts a field
        {utf8NoPosto(umaLetra), "linha 2, texto em UTF-8 misturado com Windows-1252"},
        {utf8NoPosto(semAbreviatura), "linha 2, texto em UTF-8 misturado com Windows-1252"},
        {utf8NoPosto(misto), "linha 2, texto em UTF-8 misturado com Windows-1252"},
        // UTF-8 in the description alone, the last field, and a Windows-1252 letter before it.
        {trocado(Amostras::linhaTexto(acentos), "GASOLEO", "GAS\xC3\x93LEO"), "linha 2, texto em UTF-8 misturado com Windows-1252"},
        // A three-byte character ("€") counts as one as well.
        {trocado(Amostras::linhaTexto(acentos), "GASOLEO", "GAS \xE2\x82\xAC"), "linha 2, texto em UTF-8 misturado com Windows-1252"},
        // Bytes that only begin a UTF-8 character (an "Ã" before a blank, a cut sequence) are Windows-1252.
        {trocado(Amostras::linhaTexto(soDepois), "GASOLEO", "MAN\xC3 \xE2\x82"), nullptr},
        {Amostras::linhaTexto(soDepois).insert(300, "\n"), "linha 2, fim de linha LF"},
    };
    for (const auto &c : casos) {
        Result<QList<LinhaCartao>> r = leTexto(cabeca + c.linha + "\r\n", Amostras::regional());
        if (!c.erro) {
            ASSERT_TRUE(r) << r.error().text.toStdString();
            ASSERT_EQ(r->size(), 1);
            EXPECT_EQ(r->at(0).Total, Money::fromInt(60));
            EXPECT_EQ(r->at(0).Kilometros, 123456);
            EXPECT_EQ(r->at(0).CodigoProduto, u("00001"));
            continue;
        }
        ASSERT_FALSE(r) << c.erro << ": read with km " << r->value(0).Kilometros << ", product " << r->value(0).CodigoProduto.toStdString();
        EXPECT_EQ(r.error().number, FicheiroIlegivel);
        EXPECT_TRUE(r.error().text.startsWith(QString::fromUtf8(c.erro))) << r.error().text.toStdString();
    }
    // A file whole in UTF-8 keeps its lines of ASCII and is refused at the first that would shift.
    const QByteArray f = Windows1252::toText(Amostras::ficheiroTexto({soDepois, acentos, acentos})).toUtf8();
    Result<QList<LinhaCartao>> r = leTexto(f, Amostras::regional());
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().text.startsWith(u("linha 3, texto em UTF-8,"))) << r.error().text.toStdString();
}

TEST(Texto, ANumericFieldHoldingAnythingButANumberRefusesTheFileNamingIt)
{
    const QByteArray cabeca = "00000000000HDREPSOL\r\n";
    Amostras::Campos kmComLetra, doisPontos, sinalNoMeio, doisSinais, milhares, descontoEmBranco;
    kmComLetra.km = QStringLiteral("12A456");
    doisPontos.quantidade = QStringLiteral("1.2.3");
    sinalNoMeio.total = QStringLiteral("40-5");
    doisSinais.iva = QStringLiteral("+-60");
    milhares.preco = QStringLiteral("1.234,5");
    descontoEmBranco.desconto = QString();
    // Blanks only where the format puts them: on one side of the value, one between groups of digits.
    Amostras::Campos dosDoisLados, tabulacao, duasEmBranco, aDireita, sinalEGrupos;
    dosDoisLados.quantidade = QStringLiteral(" -1 234,5 ");
    tabulacao.iva = QStringLiteral("\t13,80");
    duasEmBranco.total = QStringLiteral("60  ,00");
    aDireita.quantidade = QStringLiteral("     40,00");
    aDireita.preco = QStringLiteral("  1,5000");
    aDireita.total = QStringLiteral("      60,00");
    aDireita.iva = QStringLiteral("      13,80");
    aDireita.km = QStringLiteral("  3456");
    sinalEGrupos.quantidade = QStringLiteral("-1 234,5");
    sinalEGrupos.preco = QStringLiteral("+1.0000");
    sinalEGrupos.total = QStringLiteral("-1 234,50");
    sinalEGrupos.iva = QStringLiteral("-283,94");
    const struct {
        QByteArray linha;
        const char *erro; // nullptr: read
        qint64 km = 123456;
    } casos[] = {
        {Amostras::linhaTexto(kmComLetra), "linha 2, Kilometros: Não é um número"},
        {Amostras::linhaTexto(doisPontos), "linha 2, Quantidade: Não é um número"},
        {Amostras::linhaTexto(sinalNoMeio), "linha 2, Total: Não é um número"},
        {Amostras::linhaTexto(doisSinais), "linha 2, ValorIva: Não é um número"},
        {Amostras::linhaTexto(milhares), "linha 2, Preco: Não é um número"},
        {Amostras::linhaTexto(dosDoisLados), "linha 2, Quantidade: Não é um número"},
        {Amostras::linhaTexto(tabulacao), "linha 2, ValorIva: Não é um número"},
        {Amostras::linhaTexto(duasEmBranco), "linha 2, Total: Não é um número"},
        {Amostras::linhaTexto(aDireita), nullptr, 3456},
        {Amostras::linhaTexto(sinalEGrupos), nullptr},
        {Amostras::linhaTexto(descontoEmBranco), nullptr},
        {Amostras::linhaTexto({}), nullptr}, // "0,05%" in the discount
    };
    for (const auto &c : casos) {
        Result<QList<LinhaCartao>> r = leTexto(cabeca + c.linha + "\r\n", Amostras::regional());
        if (!c.erro) {
            ASSERT_TRUE(r) << r.error().text.toStdString();
            ASSERT_EQ(r->size(), 1);
            EXPECT_EQ(r->at(0).Kilometros, c.km);
            continue;
        }
        ASSERT_FALSE(r) << c.erro << ": read with km " << r->value(0).Kilometros << ", quantity " << r->value(0).Quantidade.toString().toStdString();
        EXPECT_EQ(r.error().number, TipoIncompativel);
        EXPECT_EQ(r.error().text, QString::fromUtf8(c.erro));
    }
}

// Whether the reader refused as `erro` (with error `numero`) says, or read when it is empty; true
// when it read as it should, and the figures are left to check.
bool respondeComo(const Result<QList<LinhaCartao>> &r, const QString &erro, int numero)
{
    if (!erro.isEmpty()) {
        EXPECT_FALSE(r) << "read with total " << r->value(1).Total.toString().toStdString() << ", VAT "
                        << r->value(1).ValorIva.toString().toStdString() << ", quantity " << r->value(1).Quantidade.toString().toStdString()
                        << ", km " << r->value(1).Kilometros;
        if (!r) {
            EXPECT_EQ(r.error().text, erro);
            EXPECT_EQ(r.error().number, numero);
        }
        return false;
    }
    if (!r) ADD_FAILURE() << r.error().text.toStdString();
    return bool(r);
}

TEST(Texto, EachLineIsJudgedByWhatItHoldsAndRefusedNamingItsLineAndField)
{
    // Under the users' numeric locale, as the scan reads them.
    const TestLocale::Numbers portugues;
    ASSERT_TRUE(portugues.ok());
    // A provider's line whose figures agree: 45,37 at 27,2330 is 1235,56, and 283,95 of VAT.
    Amostras::Campos modelo;
    modelo.km = QStringLiteral("646643");
    modelo.quantidade = QStringLiteral("45,37");
    modelo.preco = QStringLiteral("27,2330");
    modelo.total = QStringLiteral("1235,56");
    modelo.iva = QStringLiteral("283,95");
    const QString trinta = u("GASOLEO RODOVIARIO ADITIVADO 5");
    ASSERT_EQ(trinta.size(), 30);
    const QString gasoleo = QStringLiteral("GASOLEO").leftJustified(30);
    const QByteArray inteira = Amostras::linhaTexto(modelo); // 460 characters
    // Trailing blanks dropped after the last field written: the first `k` characters of a
    // description, or, with none, the VAT.
    const auto aparada = [&](int k) {
        Amostras::Campos c = modelo;
        c.descricao = trinta.left(k);
        return Amostras::linhaTexto(c).left(k ? 422 + k : 375);
    };
    const QByteArray longa = aparada(30), curta = Amostras::linhaTexto(modelo).left(429); // 452 and 429
    const auto ficheiro = [](const QList<QByteArray> &linhas) {
        QByteArray f = "00000000000HDREPSOL\r\n";
        for (const QByteArray &l : linhas) f += l + "\r\n";
        return f + "00000000009TR\r\n";
    };
    const auto tres = [&](const QByteArray &meio) { return ficheiro({inteira, meio, inteira}); };
    // Among a provider's trimmed lines, whose lengths vary, so that no comparison tells the damaged one.
    const auto entreAparadas = [&](const QByteArray &meio) { return ficheiro({longa, meio, curta}); };
    // `ultima` the file's last line, without its end.
    const auto semFim = [&](const QByteArray &ultima) { return "00000000000HDREPSOL\r\n" + inteira + "\r\n" + ultima; };
    // The character at `c` (from 1) removed, or bytes put before it.
    const auto sem = [](QByteArray l, qsizetype c) { return l.remove(c - 1, 1); };
    const auto com = [](QByteArray l, qsizetype c, const QByteArray &bytes) { return l.insert(c - 1, bytes); };
    // The figures a line is read with: the model's, or what a shorter line holds of them.
    struct Figuras {
        qint64 km = 646643;
        QString quantidade = u("45.37"), preco = u("27.233"), desconto = u("0.05"), total = u("1235.56"), iva = u("283.95");
    };
    const Figuras semIva{.iva = u("0")};
    struct Caso {
        std::string qual;
        QByteArray bytes;
        QString erro; // empty: read, every line with the model's figures but file line 3 with `figuras`
        int numero = FicheiroIlegivel;
        QString descricao{}; // of file line 3, when read
        Figuras figuras{};
    };
    // The model without a description and with its Total and VAT as given, trimmed after `fim`.
    const auto semDescricao = [&](const QString &total, const QString &iva, qsizetype fim) {
        Amostras::Campos c = modelo;
        c.descricao = QString();
        c.total = total;
        c.iva = iva;
        return Amostras::linhaTexto(c).left(fim);
    };
    QList<Caso> casos = {
        // Two damaged lines in five: each one's own fields tell it.
        {"lines 2 and 4 each lose a byte at 300", ficheiro({sem(inteira, 300), inteira, sem(inteira, 300), inteira, inteira}),
         u("linha 2, Total: Não é um número"), TipoIncompativel},
        {"line 2 cut at 340 and line 4 missing a byte at 100", ficheiro({inteira.left(340), inteira, sem(inteira, 100), inteira, inteira}),
         u("linha 2, Total em falta, a linha acaba no carácter 340: Ficheiro ilegível")},
        {"a byte missing at 100", ficheiro({inteira, inteira, sem(inteira, 100), inteira, inteira}),
         u("linha 4, Quantidade: Não é um número"), TipoIncompativel},
        // A provider that drops trailing blanks: 452, 452 and 429 characters.
        {"trimmed lines of 452, 452 and 429", ficheiro({longa, longa, curta}), QString(), 0, trinta},
        {"a line ending right after the VAT", entreAparadas(aparada(0)), QString(), 0, u("")},
        {"a line ending right after the VAT, among padded lines", tres(aparada(0)),
         u("linha 3, cortada no carácter 375, as outras linhas têm 460: Ficheiro ilegível")},
        {"cut inside Total", tres(inteira.left(358)), u("linha 3, Total cortado pelo fim da linha no carácter 358: Ficheiro ilegível")},
        // A stray CR among padded lines: what is left before it is shorter than the others, or
        // lacks its figures; among trimmed lines, the rest of the line is a line of none of the
        // format's kinds.
        {"a CR inside Total", tres(com(inteira, 358, "\r")),
         u("linha 3, Total cortado pelo fim da linha no carácter 357, as outras linhas têm 460: Ficheiro ilegível")},
        {"a CR inside Total, among trimmed lines", entreAparadas(com(longa, 358, "\r")),
         u("linha 4, pedaço de uma linha partida por um CR (não é linha de transacção, de cabeçalho ou de totais, nem em branco): "
           "Ficheiro ilegível")},
        {"a CR in the last transaction line, before the file's total line", ficheiro({longa, com(longa, 400, "\r")}),
         u("linha 4, pedaço de uma linha partida por um CR (não é linha de transacção, de cabeçalho ou de totais, nem em branco): "
           "Ficheiro ilegível")},
        {"a CR between fields", tres(com(inteira, 251, "\r")), u("linha 3, Quantidade em falta, a linha acaba no carácter 250: Ficheiro ilegível")},
        {"cut inside the driver", tres(inteira.left(150)), u("linha 3, Condutor cortado pelo fim da linha no carácter 150: Ficheiro ilegível")},
        {"cut inside the date", tres(inteira.left(200)), u("linha 3, Data cortado pelo fim da linha no carácter 200: Ficheiro ilegível")},
        {"cut inside the line number", tres(inteira.left(211)), u("linha 3, NumLinTransa cortado pelo fim da linha no carácter 211: Ficheiro ilegível")},
        {"ended between fields before Total", tres(inteira.left(353)), u("linha 3, Total em falta, a linha acaba no carácter 353: Ficheiro ilegível")},
        {"ended between fields before Total, among short lines", ficheiro({inteira.left(353), inteira.left(353)}),
         u("linha 2, Total em falta, a linha acaba no carácter 353: Ficheiro ilegível")},
        {"ended after Total", tres(inteira.left(364)), u("linha 3, cortada no carácter 364, as outras linhas têm 460: Ficheiro ilegível")},
        {"ended after Total, among trimmed lines", entreAparadas(inteira.left(364)), QString(), 0, u(""), semIva},
        {"ended before the station's code", tres(inteira.left(212)), u("linha 3, Quantidade em falta, a linha acaba no carácter 212: Ficheiro ilegível")},
        // Trimmed where the last figure ends: after the Total (written from either side, the VAT
        // blank), inside the VAT after a figure written from the left, after one written from the right.
        {"trimmed after a Total written from the right", entreAparadas(semDescricao(u("1235,56").rightJustified(11), QString(), 364)),
         QString(), 0, u(""), semIva},
        {"trimmed after a Total written from the left", entreAparadas(semDescricao(u("1235,56"), QString(), 360)), QString(), 0, u(""), semIva},
        {"trimmed inside the VAT after a whole figure", entreAparadas(semDescricao(u("1235,56"), u("283,95"), 370)), QString(), 0, u("")},
        {"trimmed after the VAT", entreAparadas(semDescricao(u("1235,56"), u("283,95").rightJustified(11), 375)), QString(), 0, u("")},
        // Cut inside a figure written from the right: it does not reach the side it stands on.
        {"cut inside a VAT written from the right", entreAparadas(semDescricao(u("1235,56"), u("283,95").rightJustified(11), 372)),
         u("linha 3, ValorIva cortado pelo fim da linha no carácter 372: Ficheiro ilegível")},
        // A quantity and a price with no total, wherever the line ends before it.
        {"ended before Total, between the price and the discount", tres(inteira.left(300)),
         u("linha 3, Total em falta, a linha acaba no carácter 300: Ficheiro ilegível")},
        {"trimmed lines and one that ends between fields", entreAparadas(inteira.left(353)),
         u("linha 3, Total em falta, a linha acaba no carácter 353: Ficheiro ilegível")},
        {"the last line without its end, cut before VAT", semFim(inteira.left(340)),
         u("linha 3, última linha sem fim de linha, acaba no carácter 340, antes do fim de ValorIva (ficheiro cortado): Ficheiro ilegível")},
        {"the last line without its end, cut inside VAT", semFim(inteira.left(370)),
         u("linha 3, última linha sem fim de linha, acaba no carácter 370, antes do fim de ValorIva (ficheiro cortado): Ficheiro ilegível")},
        {"a damaged line before a last line cut", ficheiro({sem(inteira, 300)}).chopped(15) + inteira.left(340),
         u("linha 3, última linha sem fim de linha, acaba no carácter 340, antes do fim de ValorIva (ficheiro cortado): Ficheiro ilegível")},
        {"the last line without its end, whole", semFim(inteira), QString(), 0, gasoleo},
        {"the last line without its end, past VAT", semFim(inteira.left(375)),
         u("linha 3, última linha sem fim de linha, acaba no carácter 375, as outras linhas têm 460 (ficheiro cortado): Ficheiro ilegível")},
        {"the last line without its end, past VAT, among trimmed lines", "00000000000HDREPSOL\r\n" + longa + "\r\n" + aparada(0), QString(), 0, u("")},
        {"lengths that vary after VAT", ficheiro({inteira.left(400), inteira.left(430), inteira}),
         u("linha 2, cortada no carácter 400, as outras linhas têm 460: Ficheiro ilegível")},
        {"lengths that vary after VAT, trimmed", ficheiro({inteira.left(375), inteira.left(429), longa}), QString(), 0, gasoleo.left(7)},
        // Figures that do not agree: digits where they do not belong.
        {"a Total that lost a digit", tres((inteira.left(353) + "235,56     283,95").leftJustified(460, ' ')),
         u("linha 3, Total 235,56 não condiz com Quantidade 45,37 × Preco 27,2330, Desconto 0,05% e ValorIva 283,95: Ficheiro ilegível")},
        {"a VAT above the amount", tres((inteira.left(364) + "2839,50").leftJustified(460, ' ')), u("linha 3, ValorIva 2839,50 maior do que o Total 1235,56: Ficheiro ilegível")},
    };
    // Fields written flush right, a blank added before the quantity: each field still holds a
    // number, but the figures are their neighbours'.
    {
        Amostras::Campos d = modelo;
        d.km = QStringLiteral("646643");
        d.quantidade = d.quantidade.rightJustified(10);
        d.preco = d.preco.rightJustified(8);
        d.desconto = d.desconto.rightJustified(7);
        d.total = d.total.rightJustified(11);
        d.iva = d.iva.rightJustified(11);
        casos.append({"flush right, a blank before the quantity", tres(com(Amostras::linhaTexto(d), 278, " ")),
                      u("linha 3, ValorIva: Não é um número"), TipoIncompativel});
        casos.append({"flush right, whole", tres(Amostras::linhaTexto(d)), QString(), 0, gasoleo});
    }
    // Each number field shifted by a byte lost or a blank added just before it, among trimmed
    // lines: refused, naming the field where the shift shows. Cut after its first two characters:
    // refused where the figures then prove it (a quantity and a price with no total, a total that
    // does not agree, a figure that ends at its separator), read as far as it goes where they cannot.
    const struct {
        const char *nome;
        qsizetype inicio;
        const char *perdido, *branco; // the field the refusal names
        std::optional<Figuras> cortada; // read so, when cut inside
    } numeros[] = {
        {"Kilometros", 264, "Quantidade", "Quantidade", std::nullopt},
        {"Quantidade", 278, "Quantidade", "Quantidade", std::nullopt},
        {"Preco", 288, "Quantidade", "Desconto", std::nullopt},
        {"Desconto", 325, "Total", "Desconto", std::nullopt},
        {"Total", 354, "Total", "Total", std::nullopt},
        {"ValorIva", 365, "Total", "ValorIva", Figuras{.iva = u("28")}},
    };
    for (const auto &n : numeros) {
        const QString nome = QString::fromLatin1(n.nome);
        if (n.cortada)
            casos.append({"cut inside " + std::string(n.nome), entreAparadas(inteira.left(n.inicio + 1)), QString(), 0, u(""), *n.cortada});
        else
            casos.append({"cut inside " + std::string(n.nome), entreAparadas(inteira.left(n.inicio + 1)),
                          u("linha 3, %1 cortado pelo fim da linha no carácter %2: Ficheiro ilegível").arg(nome).arg(n.inicio + 1)});
        casos.append({"a byte lost before " + std::string(n.nome), entreAparadas(sem(longa, n.inicio - 1)),
                      u("linha 3, %1: Não é um número").arg(QString::fromLatin1(n.perdido)), TipoIncompativel});
        casos.append({"a blank added before " + std::string(n.nome), entreAparadas(com(longa, n.inicio, " ")),
                      u("linha 3, %1: Não é um número").arg(QString::fromLatin1(n.branco)), TipoIncompativel});
    }
    // Trimmed lines of every description length, among trimmed ones; among padded lines, shorter
    // than the others.
    for (int k = 0; k <= 30; ++k) {
        const int fim = k ? 422 + k : 375;
        casos.append({"trimmed among padded, a description of " + std::to_string(k), tres(aparada(k)),
                      (fim > 422 && fim < 452 ? u("linha 3, DescricaoProduto cortado pelo fim da linha no carácter %1") : u("linha 3, cortada no carácter %1"))
                              .arg(fim) +
                          u(", as outras linhas têm 460: Ficheiro ilegível")});
        casos.append({"trimmed among trimmed, a description of " + std::to_string(k), entreAparadas(aparada(k)), QString(), 0, trinta.left(k)});
    }
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.qual);
        Result<QList<LinhaCartao>> r = leTexto(c.bytes, Amostras::regional());
        if (!respondeComo(r, c.erro, c.numero)) continue;
        EXPECT_FALSE(r->isEmpty());
        for (const LinhaCartao &l : *r) {
            const Figuras e = l.linhaFicheiro == 3 ? c.figuras : Figuras{};
            EXPECT_EQ(l.Kilometros, e.km) << "line " << l.linhaFicheiro;
            EXPECT_EQ(l.Quantidade, *Money::parse(e.quantidade)) << "line " << l.linhaFicheiro;
            EXPECT_EQ(l.Preco, *Money::parse(e.preco)) << "line " << l.linhaFicheiro;
            EXPECT_EQ(l.Desconto, *Money::parse(e.desconto)) << "line " << l.linhaFicheiro;
            EXPECT_EQ(l.Total, *Money::parse(e.total)) << "line " << l.linhaFicheiro;
            EXPECT_EQ(l.ValorIva, *Money::parse(e.iva)) << "line " << l.linhaFicheiro;
            EXPECT_EQ(l.Data, u("2026-03-05")) << "line " << l.linhaFicheiro;
        }
        const auto l = std::find_if(r->cbegin(), r->cend(), [](const LinhaCartao &x) { return x.linhaFicheiro == 3; });
        if (l == r->cend()) {
            ADD_FAILURE() << "no file line 3";
            continue;
        }
        EXPECT_EQ(l->DescricaoProduto, c.descricao);
    }
}

// Every place a line of a card file can end, and every place a stray CR can break one, in a file
// whose lines are padded to 460 and in one whose lines are trimmed: refused naming the line and the
// field, or read with the figures it holds.
TEST(Texto, EveryCutAndEveryStrayCarriageReturnIsRefusedOrReadAsItIs)
{
    // The provider's line, its figures written from the left ("45,37") or flush to the right of
    // their fields ("     45,37"): 45,37 at 27,2330 is 1235,56, with 283,95 of VAT.
    const QString trinta = u("GASOLEO RODOVIARIO ADITIVADO 5");
    const auto modelo = [&](bool direita, const QString &descricao) {
        Amostras::Campos c;
        c.km = u("646643");
        c.quantidade = u("45,37");
        c.preco = u("27,2330");
        c.desconto = u("0,05%");
        c.total = u("1235,56");
        c.iva = u("283,95");
        if (direita) {
            c.quantidade = c.quantidade.rightJustified(10);
            c.preco = c.preco.rightJustified(8);
            c.desconto = c.desconto.rightJustified(7);
            c.total = c.total.rightJustified(11);
            c.iva = c.iva.rightJustified(11);
        }
        c.descricao = descricao;
        return c;
    };
    // The fields of the format: a line cut inside one is told by it.
    const struct {
        const char *nome;
        int inicio, comprimento;
    } formato[] = {{"Cartao", 117, 19},     {"Condutor", 136, 40},   {"Matricula", 176, 16},  {"Data", 196, 10},
                   {"Hora", 206, 5},        {"NumLinTransa", 211, 2}, {"CodigoPosto", 213, 4}, {"NomePosto", 217, 30},
                   {"Kilometros", 264, 6},  {"CodigoProduto", 270, 5}, {"AbreviaturaProduto", 275, 3},
                   {"Quantidade", 278, 10}, {"Preco", 288, 8},        {"Desconto", 325, 7},    {"Total", 354, 11},
                   {"ValorIva", 365, 11},   {"DescricaoProduto", 423, 30}};
    const QString pedaco = u("pedaço de uma linha partida por um CR (não é linha de transacção, de cabeçalho ou de totais, nem em branco)");
    // What a line of the model ended at character `c` gives on its own (a trimmed line): a refusal,
    // its text with "%1" for `c`, or the Total and VAT it is read with.
    struct Resposta {
        int de, ate;
        QString erro; // empty: read
        int numero = FicheiroIlegivel;
        const char *total = "1235.56", *iva = "283.95";
    };
    const QString cortado = u("%2 cortado pelo fim da linha no carácter %1");
    const auto em = [&](const char *campo) { return QString(cortado).replace(u("%2"), QLatin1String(campo)); };
    const QString semNumero = u("NumLinTransa");
    // Up to the Total both models hold the same.
    const QList<Resposta> antesDoTotal = {
        {1, 12, pedaco}, // no "DC" at 12-13: none of the format's lines
        {13, 116, semNumero, TipoIncompativel},
        {117, 134, em("Cartao")},
        {135, 135, semNumero, TipoIncompativel},
        {136, 174, em("Condutor")},
        {175, 175, semNumero, TipoIncompativel},
        {176, 190, em("Matricula")},
        {191, 195, semNumero, TipoIncompativel},
        {196, 204, em("Data")},
        {205, 205, semNumero, TipoIncompativel},
        {206, 209, em("Hora")},
        {210, 210, semNumero, TipoIncompativel},
        {211, 211, em("NumLinTransa")},
        {212, 263, u("Quantidade em falta, a linha acaba no carácter %1")},
        {264, 268, em("Kilometros")},
        {269, 277, u("Quantidade em falta, a linha acaba no carácter %1")},
        {278, 286, em("Quantidade")}, // on a blank as well: a trimmed line ends on its last figure
        {287, 287, u("Preco em falta, a linha acaba no carácter %1")},
        {288, 294, em("Preco")},
        {295, 324, u("Total em falta, a linha acaba no carácter %1")},
        {325, 330, em("Desconto")},
        {331, 353, u("Total em falta, a linha acaba no carácter %1")},
    };
    QList<Resposta> esquerda = antesDoTotal, direita = antesDoTotal;
    esquerda << QList<Resposta>{
        {354, 356, em("Total")}, // "1", "12", "123": far from the quantity times the price
        {357, 357, QString(), 0, "1235", "0"}, // "1235", as a provider may write it: what a line alone cannot show
        {358, 358, em("Total")},             // "1235,"
        {359, 359, QString(), 0, "1235.5", "0"},
        {360, 360, QString(), 0, "1235.56", "0"}, // a VAT-exempt line, trimmed after a Total written from the left
        {361, 363, em("Total")},
        {364, 364, QString(), 0, "1235.56", "0"},
        {365, 365, QString(), 0, "1235.56", "2"}, // a VAT written from the left, cut: the VAT is held only to the amount
        {366, 366, QString(), 0, "1235.56", "28"},
        {367, 367, QString(), 0, "1235.56", "283"},
        {368, 368, em("ValorIva")},
        {369, 369, QString(), 0, "1235.56", "283.9"},
        {370, 370, QString()}, // trimmed after a VAT written from the left
        {371, 374, em("ValorIva")},
        {375, 459, QString()},
    };
    direita << QList<Resposta>{
        {354, 363, em("Total")},
        {364, 364, QString(), 0, "1235.56", "0"}, // a VAT-exempt line, trimmed after a Total written from the right
        {365, 374, em("ValorIva")},
        {375, 459, QString()},
    };
    struct Esperado {
        QString erro; // empty: read
        int numero = FicheiroIlegivel;
        QString total{}, iva{}, descricao{};
    };
    const auto texto = [](int linha, const QString &t, int numero) {
        return erroNaLinha(numero, linha, t).text;
    };
    // `c` characters of the model on their own, or among padded lines of 460.
    const auto resposta = [&](const QList<Resposta> &tabela, int c, bool padded) {
        Esperado e;
        for (const Resposta &r : tabela) {
            if (c < r.de || c > r.ate) continue;
            if (!r.erro.isEmpty()) {
                const QString t = r.erro.contains(u("%1")) ? r.erro.arg(c) : r.erro;
                e.erro = texto(3, t, r.numero);
                e.numero = r.numero;
                return e;
            }
            e.total = QString::fromLatin1(r.total);
            e.iva = QString::fromLatin1(r.iva);
            e.descricao = c > 422 ? trinta.left(c - 422) : QString();
        }
        EXPECT_FALSE(e.total.isEmpty()) << "no row for " << c;
        if (!padded) return e;
        // Among padded lines a line that reads on its own is still shorter than the others.
        QString t = u("cortada no carácter %1").arg(c);
        for (const auto &f : formato)
            if (c >= f.inicio && c < f.inicio + f.comprimento - 1) t = cortado.arg(c).arg(QLatin1String(f.nome));
        e.erro = texto(3, t + u(", as outras linhas têm 460"), FicheiroIlegivel);
        return e;
    };
    const QByteArray padded = Amostras::linhaTexto(modelo(false, u("GASOLEO"))), aparada = Amostras::linhaTexto(modelo(false, trinta)).left(452);
    const QByteArray curta = aparada.left(429);
    ASSERT_EQ(padded.size(), 460);
    // A line between two: padded ones (460), or trimmed ones of 452 and 429.
    const auto ficheiro = [&](bool comPadding, const QByteArray &meio) {
        return "00000000000HDREPSOL\r\n" + (comPadding ? padded : aparada) + "\r\n" + meio + "\r\n" + (comPadding ? padded : curta) +
               "\r\n00000000009TR\r\n";
    };
    int casos = 0;
    const auto confere = [&](const std::string &qual, const QByteArray &bytes, const Esperado &e) {
        SCOPED_TRACE(qual);
        ++casos;
        Result<QList<LinhaCartao>> r = leTexto(bytes, Amostras::regional());
        if (!respondeComo(r, e.erro, e.numero)) return;
        ASSERT_EQ(r->size(), 3);
        const LinhaCartao &l = r->at(1);
        EXPECT_EQ(l.linhaFicheiro, 3);
        EXPECT_EQ(l.Kilometros, 646643);
        EXPECT_EQ(l.Quantidade, *Money::parse(u("45.37")));
        EXPECT_EQ(l.Preco, *Money::parse(u("27.233")));
        EXPECT_EQ(l.Desconto, *Money::parse(u("0.05")));
        EXPECT_EQ(l.Total, *Money::parse(e.total));
        EXPECT_EQ(l.ValorIva, *Money::parse(e.iva));
        EXPECT_EQ(l.DescricaoProduto, e.descricao);
    };
    for (const bool aDireita : {false, true}) {
        const QList<Resposta> &tabela = aDireita ? direita : esquerda;
        const std::string lado = aDireita ? "flush right" : "from the left";
        const QByteArray inteira = Amostras::linhaTexto(modelo(aDireita, u("GASOLEO"))), trimmed = Amostras::linhaTexto(modelo(aDireita, trinta)).left(452);
        for (int c = 1; c < 460; ++c) confere(lado + ", padded, cut at " + std::to_string(c), ficheiro(true, inteira.left(c)), resposta(tabela, c, true));
        for (int c = 1; c <= 452; ++c) confere(lado + ", trimmed, cut at " + std::to_string(c), ficheiro(false, trimmed.left(c)), resposta(tabela, c, false));
        // A stray CR put before character `p`, or in its place: what is left before it answers as a
        // line cut there; when that reads, the rest, a line of its own, refuses the file.
        for (const bool comPadding : {true, false}) {
            const QByteArray &linha = comPadding ? inteira : trimmed;
            for (const bool troca : {false, true}) {
                for (int p = troca ? 1 : 2; p <= linha.size(); ++p) {
                    QByteArray l = linha;
                    if (troca) l[p - 1] = '\r';
                    else l.insert(p - 1, '\r');
                    const QByteArray resto = linha.mid(troca ? p : p - 1);
                    Esperado e = p > 1 ? resposta(tabela, p - 1, comPadding) : Esperado{};
                    if (e.erro.isEmpty() && !resto.trimmed().isEmpty()) e = {texto(4, pedaco, FicheiroIlegivel)};
                    confere(lado + (comPadding ? ", padded" : ", trimmed") + (troca ? ", a CR in place of " : ", a CR before ") + std::to_string(p),
                            ficheiro(comPadding, l), e);
                }
            }
        }
    }
    EXPECT_EQ(casos, 2 * (459 + 452 + 459 + 460 + 451 + 452));
}

TEST(Texto, FiguresAProviderComputesAgreeWithinTheirDecimals)
{
    // Total against quantity times price: with or without the discount (an amount, per unit, or a
    // percentage), with or without the VAT, rounded or cut at the decimals each field is written with.
    const struct {
        const char *quantidade, *preco, *desconto, *total, *iva;
        bool lida;
    } casos[] = {
        {"40,00", "1,5000", "", "60,00", "13,80", true},          // the price times the quantity
        {"40,00", "1,5000", "2,00", "58,00", "13,34", true},      // less the discount
        {"40,00", "1,5000", "2,00", "71,80", "13,80", true},      // and the VAT added
        {"40,00", "1,8450", "", "60,00", "13,80", true},          // a price with its VAT, a total without
        {"40,00", "1,5000", "0,05", "58,00", "13,34", true},      // a discount per unit
        {"40,00", "1,5000", "5%", "57,00", "13,11", true},        // a discount in percent
        {"45,37", "1,699", "", "77,08", "17,73", true},           // rounded: 77,08363
        {"45,37", "1,699", "", "77,09", "17,73", true},           // rounded up, or by a unit price of more decimals
        {"45,371", "1,699", "", "77,09", "17,73", true},
        {"45", "1,699", "", "76,46", "17,59", true},              // a quantity without decimals
        {"40,00", "-1,5000", "", "-60,00", "-13,80", true},       // a credit, the sign where the provider puts it
        {"-40,00", "1,5000", "", "60,00", "13,80", true},
        {"0", "", "", "15,00", "3,45", true},                     // a fee: no quantity, nothing to agree with
        {"1", "15", "", "15,00", "3,45", true},
        {"1", "15", "100%", "0,00", "", true},                    // a total written 0: given away
        {"40,00", "1,5000", "", "", "", false},                   // a quantity and a price with no total
        {"40,00", "1,5000", "", "6,00", "1,38", false},           // a digit short
        {"40,00", "1,5000", "", "600,00", "13,80", false},        // a digit too many
        {"4,00", "1,5000", "", "60,00", "13,80", false},
        {"40,00", "1,5000", "", "60,00", "138,00", false},        // VAT above the amount
        {"45,37", "1,699", "", "77,20", "0,00", false},           // beyond what the decimals allow
    };
    for (const auto &c : casos) {
        Amostras::Campos l;
        l.quantidade = QString::fromUtf8(c.quantidade);
        l.preco = QString::fromUtf8(c.preco);
        l.desconto = QString::fromUtf8(c.desconto);
        l.total = QString::fromUtf8(c.total);
        l.iva = QString::fromUtf8(c.iva);
        Result<QList<LinhaCartao>> r = leTexto(Amostras::ficheiroTexto({l}), Amostras::regional());
        SCOPED_TRACE(std::string(c.quantidade) + " x " + c.preco + " - " + c.desconto + " = " + c.total + " + " + c.iva);
        if (c.lida) {
            EXPECT_TRUE(r) << r.error().text.toStdString();
            if (r) {
                EXPECT_EQ(r->at(0).Total, *Converte_Valor(l.total));
            }
            continue;
        }
        EXPECT_FALSE(r);
        if (r) continue;
        EXPECT_EQ(r.error().number, FicheiroIlegivel);
        EXPECT_TRUE(r.error().text.startsWith(u("linha 2, Total ")) || r.error().text.startsWith(u("linha 2, ValorIva "))) << r.error().text.toStdString();
    }
}

TEST(Texto, CardFilesNoReaderTakesAreKnownFromOtherFiles)
{
    const QByteArray cartoes = Amostras::ficheiroTexto({{}, {}});
    const QString texto = Windows1252::toText(cartoes);
    QByteArray soLf = cartoes;
    soLf.replace("\r\n", "\n");
    const QByteArray le = QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(texto.utf16()), texto.size() * 2);
    QByteArray be;
    for (QChar c : texto) be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    const struct {
        QByteArray bytes;
        const char *porque; // nullptr: no card file
        const char *qual;
    } casos[] = {
        {soLf, "linhas terminadas só por LF", "LF"},
        {le, "texto em UTF-16", "UTF-16 LE with its mark"},
        {be, "texto em UTF-16", "UTF-16 BE without a mark"},
        {cartoes, nullptr, "a card file the text reader takes"},
        {"nada\r\n", nullptr, "another text"},
        {QByteArray("l\0e\0i\0a\0-\0m\0e\0", 14), nullptr, "UTF-16 without card lines"},
        {QByteArray(), nullptr, "empty"},
    };
    for (const auto &c : casos) {
        ASSERT_FALSE(Ficheiro_Texto_Valido(c.bytes) && c.porque) << c.qual;
        const std::optional<QString> r = cartoesNaoLidos(c.bytes);
        if (!c.porque) {
            EXPECT_FALSE(r) << c.qual;
            continue;
        }
        ASSERT_TRUE(r) << c.qual;
        EXPECT_TRUE(r->startsWith(QString::fromUtf8(c.porque))) << c.qual << ": " << r->toStdString();
    }
}

TEST(Texto, TheNumberReader)
{
    const struct {
        const char *texto;
        const char *valor; // nullptr: beyond the amount range
        bool todo;         // read to its end
    } casos[] = {
        {"12,5", "12.5", true},     {"12.5", "12.5", true},         {" 1 234,5 ", "1234.5", true}, {"-3,25", "-3.25", true},
        {"+7", "7", true},          {"15%", "15", true},            {"1.234,56", "1.234", false},  {"", "0", true},
        {"abc", "0", false},        {"12abc34", "12", false},       {",5", "0.5", true},           {"1,23456", "1.2346", true},
        {"0,00005", "0.0000", true}, {"0,00015", "0.0002", true},    {"7-", "7", false},            {"99999999999999999999", nullptr, true},
        {"1.2.3", "1.2", false},    {"40-5", "40", false},          {"+-60", "0", false},          {" 5 %", "5", true},
        {"-", "0", true},
    };
    for (const auto &c : casos) {
        bool todo = !c.todo;
        const std::optional<Money> m = Converte_Valor(QString::fromUtf8(c.texto), &todo);
        EXPECT_EQ(todo, c.todo) << c.texto;
        if (!c.valor) {
            EXPECT_FALSE(m) << c.texto;
            continue;
        }
        ASSERT_TRUE(m) << c.texto;
        EXPECT_EQ(*m, *Money::parse(QString::fromLatin1(c.valor))) << c.texto;
    }
}

TEST(Texto, NumbersReadTheSameUnderTheUsersNumericLocale)
{
    // The users' C library reads "1.5" as 1 and writes "1,5"; the reader takes neither from it.
    const TestLocale::Numbers portugues;
    ASSERT_TRUE(portugues.ok());
    for (const char *texto : {"1.5", "1,5", " 1,50 %"}) {
        bool todo = false;
        const std::optional<Money> m = Converte_Valor(QString::fromLatin1(texto), &todo);
        ASSERT_TRUE(m) << texto;
        EXPECT_TRUE(todo) << texto;
        EXPECT_EQ(*m, *Money::parse(u("1.5"))) << texto;
    }
    Amostras::Campos c;
    c.quantidade = QStringLiteral("40.25");
    c.preco = QStringLiteral("1,2345");
    Result<QList<LinhaCartao>> r = leTexto(Amostras::ficheiroTexto({c}), Amostras::regional());
    ASSERT_TRUE(r) << r.error().text.toStdString();
    ASSERT_EQ(r->size(), 1);
    EXPECT_EQ(r->at(0).Quantidade, *Money::parse(u("40.25")));
    EXPECT_EQ(r->at(0).Preco, *Money::parse(u("1.2345")));
}

TEST(Texto, ALargeFileIsReadWhole)
{
    QList<Amostras::Campos> muitas(5000);
    const QByteArray f = Amostras::ficheiroTexto(muitas);
    ASSERT_GT(f.size(), 1024 * 1024 * 2);
    Result<QList<LinhaCartao>> r = leTexto(f, Amostras::regional());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->size(), 5000);
}

// ---- Spreadsheets

void esperaLinhasDaFolha(const QByteArray &bytes, const char *qual)
{
    SCOPED_TRACE(qual);
    Result<Folha> f = leFolha(bytes);
    ASSERT_TRUE(f) << f.error().text.toStdString();
    // Row 4's column A is empty: nothing from there on is read.
    ASSERT_EQ(f->linhas.size(), 2);
    Result<QList<LinhaCartao>> r = linhasDaFolha(*f, Amostras::regional());
    ASSERT_TRUE(r) << r.error().text.toStdString();
    const LinhaCartao &l = r->at(0);
    EXPECT_EQ(l.linhaFicheiro, 2);
    EXPECT_EQ(l.NumLinTransa, 1);
    EXPECT_EQ(l.Cartao, u("CARTAO-1"));
    EXPECT_EQ(l.Data, u("2026-03-05"));
    EXPECT_EQ(l.Hora, u("08:15"));
    EXPECT_EQ(l.NomePosto, u("POSTO AVENIDA"));
    EXPECT_EQ(l.CodigoProduto, u("GASOLEO SIMPLES"));
    EXPECT_EQ(l.DescricaoProduto, l.CodigoProduto);
    EXPECT_EQ(l.CodigoPosto, QString());
    EXPECT_EQ(l.AbreviaturaProduto, QString());
    EXPECT_EQ(l.Kilometros, 123456);
    EXPECT_EQ(l.Condutor, u("CONDUTOR 1"));
    EXPECT_EQ(l.Quantidade, Money::fromInt(40));
    EXPECT_EQ(l.Total, Money::fromInt(100));
    EXPECT_EQ(l.Preco, *Money::parse(u("2.5")));
    EXPECT_EQ(l.ValorIva, Money::fromInt(23));
    EXPECT_EQ(l.Desconto, *Money::parse(u("0.5")));
    EXPECT_EQ(r->at(1).Cartao, u("CARTAO-0"));
}

QList<Amostras::Linha> tresLinhasComBuraco()
{
    QList<Amostras::Linha> linhas{Amostras::linhaFolha(1), Amostras::linhaFolha(2)};
    Amostras::Linha semA = Amostras::linhaFolha(3);
    semA.erase('A');
    linhas << semA << Amostras::linhaFolha(4);
    return linhas;
}

TEST(Folha, EachWriterGivesTheSameCells)
{
    esperaLinhasDaFolha(Amostras::xlsx(tresLinhasComBuraco()), "xlsx, shared strings");
    esperaLinhasDaFolha(Amostras::xlsx(tresLinhasComBuraco(), true), "xlsx, inline strings");
    esperaLinhasDaFolha(Amostras::xlsx1904(tresLinhasComBuraco()), "xlsx, 1904 dates");
    esperaLinhasDaFolha(Amostras::xls(tresLinhasComBuraco()), "xls");
}

TEST(Folha, TheNameRuleAndAWorkbookWithoutDataRows)
{
    const struct {
        const char *nome;
        bool folha;
    } nomes[] = {{"a.xls", true}, {"A.XLSX", true}, {"b.Xlsx", true}, {"c.csv", false}, {"dxls", true}, {"e.xlsm", false}};
    for (const auto &n : nomes) EXPECT_EQ(nomeDeFolha(QString::fromLatin1(n.nome)), n.folha) << n.nome;
    Amostras::Linha vazia = Amostras::linhaFolha(1);
    vazia.erase('A');
    Result<Folha> f = leFolha(Amostras::xlsx({vazia, Amostras::linhaFolha(2)}));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->linhas.isEmpty());
}

TEST(Folha, CellsThatCannotBeConvertedRefuseTheFile)
{
    Amostras::Linha zero = Amostras::linhaFolha(1, 0);
    Amostras::Linha texto = Amostras::linhaFolha(2);
    texto['G'] = QStringLiteral("quarenta");
    Amostras::Linha comVirgula = Amostras::linhaFolha(3);
    comVirgula['G'] = QStringLiteral("12,5");
    Amostras::Linha grande = Amostras::linhaFolha(4);
    grande['A'] = 40000.0;
    // An amount that fits, whose whole number does not.
    Amostras::Linha noFim = Amostras::linhaFolha(5);
    noFim['A'] = 922337203685477.5;
    const struct {
        Amostras::Linha linha;
        qint32 numero; // 0: read
        const char *onde;
    } casos[] = {{zero, DivisaoPorZero, "linha 2, coluna G"},
                 {texto, TipoIncompativel, "linha 2, coluna G"},
                 {comVirgula, 0, ""},
                 {grande, Overflow, "linha 2, coluna A"},
                 {noFim, Overflow, "linha 2, coluna A"}};
    for (const auto &c : casos) {
        Result<Folha> f = leFolha(Amostras::xlsx({c.linha}));
        ASSERT_TRUE(f);
        Result<QList<LinhaCartao>> r = linhasDaFolha(*f, Amostras::regional());
        if (c.numero == 0) {
            ASSERT_TRUE(r) << r.error().text.toStdString();
            EXPECT_EQ(r->at(0).Quantidade, *Money::parse(u("12.5")));
            continue;
        }
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().number, c.numero) << c.onde;
        EXPECT_TRUE(r.error().text.startsWith(QString::fromLatin1(c.onde))) << r.error().text.toStdString();
    }
}

// The parts of a zip, and a zip made of parts (deflated), through libzip.
QList<std::pair<QByteArray, QByteArray>> partes(const QByteArray &zipBytes)
{
    QList<std::pair<QByteArray, QByteArray>> out;
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t *src = zip_source_buffer_create(zipBytes.constData(), zip_uint64_t(zipBytes.size()), 0, &e);
    zip_t *z = zip_open_from_source(src, ZIP_RDONLY, &e);
    EXPECT_NE(z, nullptr);
    for (zip_int64_t i = 0; z && i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        QByteArray b(qsizetype(st.size), '\0');
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        zip_fread(f, b.data(), st.size);
        zip_fclose(f);
        out.append({QByteArray(st.name), b});
    }
    if (z) zip_discard(z);
    return out;
}

QByteArray zipDe(const QList<std::pair<QByteArray, QByteArray>> &ps)
{
    QTemporaryDir d;
    const QByteArray caminho = QFile::encodeName(d.filePath(QStringLiteral("z.zip")));
    int erro = 0;
    zip_t *z = zip_open(caminho.constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    EXPECT_NE(z, nullptr);
    for (const auto &[nome, b] : ps) {
        zip_source_t *s = zip_source_buffer(z, b.constData(), zip_uint64_t(b.size()), 0);
        EXPECT_GE(zip_file_add(z, nome.constData(), s, ZIP_FL_OVERWRITE), 0);
    }
    EXPECT_EQ(zip_close(z), 0);
    QFile f(QFile::decodeName(caminho));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

QByteArray comParte(const QByteArray &xlsx, const QByteArray &nome, const QByteArray &conteudo)
{
    QList<std::pair<QByteArray, QByteArray>> ps = partes(xlsx);
    for (auto &p : ps)
        if (p.first == nome) p.second = conteudo;
    return zipDe(ps);
}

TEST(Folha, DamagedWorkbooksAreRefusedNotRead)
{
    const QByteArray bom = Amostras::xlsx({Amostras::linhaFolha(1)});
    const QByteArray xlsBom = Amostras::xls({Amostras::linhaFolha(1)});
    QByteArray virado = bom;
    for (qsizetype i = bom.size() / 3; i < bom.size() / 3 + 64; ++i) virado[i] = char(~virado[i]);
    const struct {
        QByteArray bytes;
        const char *qual;
    } casos[] = {{bom.left(bom.size() / 2), "cut xlsx"}, {virado, "flipped bytes"},
                 {xlsBom.left(600), "cut xls"},          {QByteArray("PK\x03\x04 nada"), "zip header only"},
                 {QByteArray("texto qualquer"), "neither"},
                 // An entity declared in a DTD could make a small part huge.
                 {comParte(bom, "xl/workbook.xml",
                           "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaa\">]><workbook><sheets>&a;</sheets></workbook>"),
                  "DTD"},
                 // A part that inflates past the limit: counted while inflating, never held whole.
                 {comParte(bom, "xl/sharedStrings.xml", QByteArray(InflacaoMaxima + 1, ' ')), "zip bomb"}};
    for (const auto &c : casos) {
        Result<Folha> f = leFolha(c.bytes);
        EXPECT_FALSE(f) << c.qual;
        if (!f) {
            EXPECT_EQ(f.error().number, FicheiroIlegivel) << c.qual;
        }
    }
}

// A sheet of `n` card rows (A to N read, and `resto` characters in column E, which is not), in
// the sheet's own XML with inline strings.
QByteArray folhaXml(int n, int resto)
{
    const QByteArray e(resto, 'x');
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                     "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    xml.reserve(qsizetype(n) * (260 + resto));
    const auto texto = [](const char *ref, int r, const QByteArray &t) {
        return QByteArray("<c r=\"") + ref + QByteArray::number(r) + "\" t=\"inlineStr\"><is><t>" + t + "</t></is></c>";
    };
    const auto numero = [](const char *ref, int r, const char *v) {
        return QByteArray("<c r=\"") + ref + QByteArray::number(r) + "\"><v>" + v + "</v></c>";
    };
    for (int r = 2; r < n + 2; ++r) {
        xml += "<row r=\"" + QByteArray::number(r) + "\">" + numero("A", r, "1") + texto("B", r, "CARTAO-1") +
               texto("C", r, "05-03-2026") + texto("D", r, "08:15") + (resto ? texto("E", r, e) : QByteArray()) +
               numero("G", r, "40") + numero("I", r, "100") + numero("N", r, "23") + "</row>";
    }
    xml += "</sheetData></worksheet>";
    return xml;
}

// The same in a workbook of libxlsxwriter's.
QByteArray folhaDeLinhas(int n, int resto = 0)
{
    return comParte(Amostras::xlsx({Amostras::linhaFolha(1)}), "xl/worksheets/sheet1.xml", folhaXml(n, resto));
}

TEST(Folha, TheRowsASheetMayHoldAreBounded)
{
    // The parts are read as they inflate: a sheet past the limit is told by the limit, also when it
    // stops mid-element.
    for (const QByteArray &meio : {QByteArray(InflacaoMaxima, ' '), "<row r=\"2\"><c r=\"A2\"><v>" + QByteArray(InflacaoMaxima, '1')}) {
        const QByteArray xml = "<?xml version=\"1.0\"?><worksheet><sheetData>" + meio + "</v></c></row></sheetData></worksheet>";
        Result<Folha> f = leFolha(comParte(Amostras::xlsx({Amostras::linhaFolha(1)}), "xl/worksheets/sheet1.xml", xml));
        ASSERT_FALSE(f);
        EXPECT_EQ(f.error().text, u("Ficheiro ilegível: mais de 64 MiB descomprimidos"));
    }

    Result<Folha> cheia = leFolha(folhaDeLinhas(LinhasFolhaMaximas));
    ASSERT_TRUE(cheia) << cheia.error().text.toStdString();
    EXPECT_EQ(cheia->linhas.size(), LinhasFolhaMaximas);
    Result<Folha> demais = leFolha(folhaDeLinhas(LinhasFolhaMaximas + 1));
    ASSERT_FALSE(demais);
    EXPECT_EQ(demais.error().number, FicheiroIlegivel);
    EXPECT_TRUE(demais.error().text.contains(u("mais de 100000 linhas"))) << demais.error().text.toStdString();
}

// The largest .xlsx the reader accepts, for a measure of what reading it takes (/usr/bin/time -v):
// Escreve writes it to MARVOLEN_FOLHA_GRANDE, Le reads it into card lines, as the scan does.
TEST(DISABLED_Memoria, Escreve)
{
    // The most rows, and texts up to just under the inflated bytes' limit (the workbook's other
    // parts take some 10 KiB; an E cell adds some 50 bytes besides its text).
    const qsizetype base = folhaXml(LinhasFolhaMaximas, 0).size();
    const int resto = int((InflacaoMaxima - 64 * 1024 - base) / LinhasFolhaMaximas) - 50;
    const QByteArray f = folhaDeLinhas(LinhasFolhaMaximas, resto);
    ASSERT_TRUE(leFolha(f));
    QFile out(qEnvironmentVariable("MARVOLEN_FOLHA_GRANDE"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << out.fileName().toStdString();
    ASSERT_EQ(out.write(f), f.size());
}

TEST(DISABLED_Memoria, Le)
{
    QFile in(qEnvironmentVariable("MARVOLEN_FOLHA_GRANDE"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << in.fileName().toStdString();
    const QByteArray bytes = in.readAll();
    Result<Folha> f = leFolha(bytes);
    ASSERT_TRUE(f) << f.error().text.toStdString();
    Result<QList<LinhaCartao>> linhas = linhasDaFolha(*f, Amostras::regional());
    ASSERT_TRUE(linhas) << linhas.error().text.toStdString();
    EXPECT_EQ(linhas->size(), LinhasFolhaMaximas);
    std::printf("%lld bytes, %lld linhas\n", qint64(bytes.size()), qint64(linhas->size()));
}

// ---- The .xls child

// A workbook that makes freexl crash (found by mutating an xlwt sample), kept with the fuzz inputs.
QByteArray xlsQueParaOFreexl()
{
    QFile f(QStringLiteral(MARVOLEN_ACHADOS "/cardfile_xls-freexl-segv"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    return f.readAll();
}

TEST(LeitorXls, AWorkbookThatCrashesFreexlEndsTheChildOnlyAndIsUnreadable)
{
    const QByteArray mau = xlsQueParaOFreexl();
    ASSERT_FALSE(mau.isEmpty());
    Result<Folha> f = leFolha(mau);
    ASSERT_FALSE(f);
    EXPECT_EQ(f.error().number, FicheiroIlegivel);
    EXPECT_TRUE(f.error().text.contains(u("o leitor de .xls parou (sinal"))) << f.error().text.toStdString();
    // The same child reads a sound workbook next.
    Result<Folha> bom = leFolha(Amostras::xls({Amostras::linhaFolha(1)}));
    ASSERT_TRUE(bom) << bom.error().text.toStdString();
    EXPECT_EQ(bom->linhas.size(), 1);
}

TEST(LeitorXls, TheChildsAnswerIsReadWholeOrNotAtAll)
{
    Folha f;
    QVector<Celula> l(ColunasFolha);
    l[0].tipo = Celula::Tipo::Numero;
    l[0].numero = 7;
    l[2].tipo = Celula::Tipo::Data;
    l[2].quando = QDateTime(QDate(2026, 3, 5), QTime(0, 0));
    l[9].tipo = Celula::Tipo::Texto;
    l[9].texto = u("GASÓLEO");
    f.linhas << l << l;
    const QByteArray escrita = escreveFolha(f);
    Result<Folha> lida = leFolhaEscrita(escrita);
    ASSERT_TRUE(lida) << lida.error().text.toStdString();
    ASSERT_EQ(lida->linhas.size(), 2);
    EXPECT_EQ(lida->linhas[1][0].numero, 7);
    EXPECT_EQ(lida->linhas[1][2].quando, l[2].quando);
    EXPECT_EQ(lida->linhas[1][9].texto, u("GASÓLEO"));
    EXPECT_EQ(lida->linhas[1][9].tipo, Celula::Tipo::Texto);
    const Result<Folha> erro = leFolhaEscrita(escreveFolha(Error(FicheiroIlegivel, u("Ficheiro ilegível: x"))));
    ASSERT_FALSE(erro);
    EXPECT_EQ(erro.error().text, u("Ficheiro ilegível: x"));
    // Cut anywhere, or with bytes after it, it is refused.
    for (qsizetype n : {qsizetype(0), qsizetype(3), escrita.size() / 2, escrita.size() - 1}) {
        const Result<Folha> cortada = leFolhaEscrita(escrita.left(n));
        EXPECT_FALSE(cortada) << n;
    }
    EXPECT_FALSE(leFolhaEscrita(escrita + "x"));
}

TEST(LeitorXls, AChildIsHeldToItsLimits)
{
    const QByteArray sh = "/bin/sh";
    Limites curto;
    curto.segundos = 1;
    Limites pouca;
    pouca.memoria = 256LL * 1024 * 1024;
    Limites saida;
    saida.saida = 1024 * 1024;
    const struct {
        const char *comando;
        Limites limites;
        const char *esperado; // the output, or the start of the error's cause
        bool ok;
    } casos[] = {
        {"printf resposta", Limites(), "resposta", true},
        {"kill -SEGV $$", Limites(), "parou (sinal 11)", false},
        {"exit 3", Limites(), "terminou com o código 3", false},
        {"sleep 20", curto, "passou o limite de 1 s", false},
        // Its output closed, it goes on: still held to its time.
        {"exec >&-; sleep 20", curto, "passou o limite de 1 s", false},
        {"exec python3 -c 'b = bytearray(512 * 1024 * 1024)'", pouca, "terminou com o código 1", false},
        {"exec yes", saida, "escreveu mais do que o limite", false},
    };
    for (const auto &c : casos) {
        const qint64 antes = QDateTime::currentMSecsSinceEpoch();
        const Result<QByteArray> r = correFilho(sh, {"-c", c.comando}, c.limites);
        EXPECT_LT(QDateTime::currentMSecsSinceEpoch() - antes, 10000) << c.comando;
        if (c.ok) {
            ASSERT_TRUE(r) << c.comando << ": " << r.error().text.toStdString();
            EXPECT_EQ(*r, QByteArray(c.esperado));
            continue;
        }
        ASSERT_FALSE(r) << c.comando;
        EXPECT_EQ(r.error().number, FicheiroIlegivel) << c.comando;
        EXPECT_TRUE(r.error().text.contains(QString::fromUtf8(c.esperado))) << c.comando << ": " << r.error().text.toStdString();
    }
    const Result<QByteArray> semPrograma = correFilho("/nao/existe/leitor", {}, Limites());
    ASSERT_FALSE(semPrograma);
    EXPECT_TRUE(semPrograma.error().text.contains(u("não se executou: /nao/existe/leitor"))) << semPrograma.error().text.toStdString();
}

TEST(LeitorXls, TheBuildPutsTheChildBesideTheTests)
{
    EXPECT_TRUE(QFileInfo(QFile::decodeName(programaLeitorXls())).isExecutable()) << programaLeitorXls().constData();
}

} // namespace

} // namespace FicheiroReadersTest
