// The interactive FTP client's files list as data: the size's sort key and the one sort direction
// that every header click turns over, and a folder's path from its node texts.
#include "comms/clients/FtpLista.h"
#include "support/Text.h"

#include <gtest/gtest.h>

namespace FicheiroFtpListaTest {

namespace {

using FtpLista::Ordem;

TEST(FtpLista, TheSizeKeySortsByValueAsText)
{
    // Keys are padded with zeros to 15 digits, so comparing them as text gives the order of the
    // numbers: 9 becomes fourteen zeros and a 9, which sorts before the key of 10.
    const QString k9 = FtpLista::chaveTamanho(9), k10 = FtpLista::chaveTamanho(10), k100 = FtpLista::chaveTamanho(100);
    EXPECT_EQ(k9, u("000000000000009"));
    EXPECT_LT(k9, k10);
    EXPECT_LT(k10, k100);
    // Plain text would put "10" and "100" before "9".
    EXPECT_GT(QString::number(9), QString::number(10));
    EXPECT_EQ(FtpLista::chaveTamanho(0), u("000000000000000"));
    // Never cut: a 16-digit size keeps every digit.
    EXPECT_EQ(FtpLista::chaveTamanho(1234567890123456), u("1234567890123456"));
}

TEST(FtpLista, OneDirectionForEveryHeaderAndPlainCaptionsOnAnEmptyList)
{
    // One header click: the first two fields go into clica(), the rest is what it must give back.
    // The size column sorts by its hidden key cell, the other two by their own cell as text.
    struct Clique {
        int coluna;
        bool vazia;
        int celula;
        bool ascendente, texto;
        QStringList cabecalhos;
    };
    const QStringList plain{u("Nome"), u("Tamanho"), u("Data")};
    const struct {
        const char *nome;
        // The clicks of a row run in order on one Ordem, so what a click gives depends on how many
        // came before it: the first is ascending, the second descending, the third ascending
        // again.
        QList<Clique> cliques;
    } casos[] = {
        {"size first, then again",
         {{FtpLista::Tamanho, false, FtpLista::ChaveTamanho, true, false, {u("Nome"), u("Tamanho (Asc.)"), u("Data")}},
          {FtpLista::Tamanho, false, FtpLista::ChaveTamanho, false, false, {u("Nome"), u("Tamanho (Des.)"), u("Data")}}}},
        {"name, then date: the direction follows the clicks, not the column",
         {{FtpLista::Nome, false, FtpLista::Nome, true, true, {u("Nome (Asc.)"), u("Tamanho"), u("Data")}},
          {FtpLista::Data, false, FtpLista::Data, false, true, {u("Nome"), u("Tamanho"), u("Data (Des.)")}},
          {FtpLista::Nome, false, FtpLista::Nome, true, true, {u("Nome (Asc.)"), u("Tamanho"), u("Data")}}}},
        {"an empty list still turns the direction over",
         {{FtpLista::Nome, true, FtpLista::Nome, true, true, plain},
          {FtpLista::Nome, true, FtpLista::Nome, false, true, plain},
          {FtpLista::Data, false, FtpLista::Data, true, true, {u("Nome"), u("Tamanho"), u("Data (Asc.)")}}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh object for each case, as the direction is remembered. Before a click estado() is
        // 0, the same as for descending, so only escolhida() tells "nothing chosen yet" from a
        // descending sort.
        Ordem o;
        EXPECT_FALSE(o.escolhida());
        EXPECT_EQ(o.estado(), 0);
        for (const Clique &k : c.cliques) {
            const Ordem::Passo p = o.clica(k.coluna, k.vazia);
            EXPECT_EQ(p.celula, k.celula);
            EXPECT_EQ(p.ascendente, k.ascendente);
            EXPECT_EQ(p.texto, k.texto);
            EXPECT_EQ(p.cabecalhos, k.cabecalhos);
            EXPECT_TRUE(o.escolhida());
            EXPECT_EQ(o.actual().celula, k.celula);
            EXPECT_EQ(o.estado(), k.ascendente ? 1 : 0);
        }
    }
}

TEST(FtpLista, AFoldersPathJoinsTheNodeTextsWithOneSeparator)
{
    // A separator goes in only where the text before it does not already end in one: "/pub/" and
    // "a b" give "/pub/a b". An empty first text still gives a leading "/", while an empty list
    // gives an empty path.
    const struct {
        QStringList textos;
        QString caminho;
    } casos[] = {
        {{u("/pub")}, u("/pub")},
        {{u("/pub"), u("arquivos"), u("2026")}, u("/pub/arquivos/2026")},
        {{u("/"), u("arquivos")}, u("/arquivos")},
        {{u("/pub/"), u("a b")}, u("/pub/a b")},
        {{u(""), u("a")}, u("/a")},
        {{}, u("")},
    };
    for (const auto &c : casos) EXPECT_EQ(FtpLista::caminho(c.textos), c.caminho) << c.textos.join(u'|').toStdString();
}

} // namespace

} // namespace FicheiroFtpListaTest
