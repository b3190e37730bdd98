// The end date from a duration, without a database: the insurance editor's proposals and the
// days, months and years the rental editor adds, as tables of cases.
#include "movements/Duracoes.h"

#include "support/Text.h"

#include <gtest/gtest.h>


namespace FicheiroDurationsTest {

namespace {

using namespace Duracoes;

QDate d(const char *amd) { return QDate::fromString(QString::fromLatin1(amd), Qt::ISODate); }

TEST(Duracoes, PropostasMesesEAnos)
{
    const struct {
        const char *inicio, *duracao, *fim; // "" for no date
    } casos[] = {
        {"2024-01-31", "1 Mês", "2024-02-29"},   // the shorter month's last day
        {"2023-01-31", "1 Mês", "2023-02-28"},
        {"2024-08-31", "6 Meses", "2025-02-28"},
        {"2024-02-29", "1 Ano", "2025-02-28"},
        {"2024-02-29", "2 Anos", "2026-02-28"},
        {"2024-03-15", "3 Anos", "2027-03-15"},  // no day taken off
        {"2024-03-15", "1 Ano", "2025-03-15"},
        {"2024-11-30", "3 Meses", "2025-02-28"},
        {"2024-05-31", "2 Meses", "2024-07-31"},
        {"9999-06-30", "1 Ano", ""},             // past the last date
        {"2024-03-15", "1 mês", ""},             // only the exact entries count
        {"2024-03-15", "1 Mes", ""},
        {"2024-03-15", " 1 Ano", ""},
        {"2024-03-15", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + " + " + c.duracao);
        const std::optional<Duracao> duracao = daProposta(QString::fromUtf8(c.duracao));
        const std::optional<QDate> fim = duracao ? soma(d(c.inicio), *duracao) : std::nullopt;
        EXPECT_EQ(fim ? fim->toString(Qt::ISODate) : QString(), QString::fromLatin1(c.fim));
    }
    EXPECT_EQ(propostas(), (QStringList{u("1 Mês"), u("2 Meses"), u("3 Meses"), u("6 Meses"), u("1 Ano"), u("2 Anos"), u("3 Anos")}));
    for (const QString &p : propostas()) EXPECT_TRUE(daProposta(p).has_value()) << p.toStdString();
}

TEST(Duracoes, DiasMesesAnos)
{
    const struct {
        const char *inicio;
        int quantidade;
        Unidade unidade;
        const char *fim;
    } casos[] = {
        {"2025-03-10", 1, Unidade::Dias, "2025-03-11"},
        {"2024-12-31", 1, Unidade::Dias, "2025-01-01"},
        {"2024-02-28", 1, Unidade::Dias, "2024-02-29"},
        {"2024-01-31", 1, Unidade::Meses, "2024-02-29"},
        {"2024-01-31", 13, Unidade::Meses, "2025-02-28"},
        {"2024-02-29", 1, Unidade::Anos, "2025-02-28"},
        {"2024-02-29", 4, Unidade::Anos, "2028-02-29"},
        {"2024-03-10", 0, Unidade::Meses, "2024-03-10"},
        {"9999-12-31", 1, Unidade::Dias, ""},
        {"", 1, Unidade::Dias, ""}, // no start
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + " + " + std::to_string(c.quantidade));
        const std::optional<QDate> fim = soma(d(c.inicio), {c.quantidade, c.unidade});
        EXPECT_EQ(fim ? fim->toString(Qt::ISODate) : QString(), QString::fromLatin1(c.fim));
    }
}

} // namespace

} // namespace FicheiroDurationsTest

