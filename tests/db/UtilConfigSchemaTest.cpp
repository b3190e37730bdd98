// The per-user settings table of an older company database: repeated rows of one key are
// reduced to the newest, so that the unique index can be made and saves become one upsert.
#include "support/TestDb.h"
#include "support/Text.h"

#include "db/CompanySchemaSteps.h"
#include "db/SchemaRun.h"

#include <gtest/gtest.h>


namespace FicheiroUtilConfigSchemaTest {

namespace {

using TestDb::column;
using TestDb::scalar;

std::string failures(const SchemaRun &run)
{
    std::string out;
    for (const auto &f : run.failures()) out += f.step.toStdString() + " -> " + f.error.text.toStdString() + "\n";
    return out;
}

void passo22(DbConnection &cn)
{
    SchemaRun run(cn);
    CompanySchema::Detail::passoTrabalho(run, 22);
    EXPECT_TRUE(run.ok()) << failures(run);
    EXPECT_TRUE(run.notes.isEmpty()) << run.notes.join(u'\n').toStdString();
}

TEST(UtilConfigSchema, RepeatedRowsKeepTheNewestAndTheKeyBecomesUnique)
{
    TestDb::FreshDatabase db(QStringLiteral("ucs"), TestDb::companyTemplate());
    DbConnection cn = db.open();
    TestDb::exec(cn, {u("DROP INDEX utilconfig_div_unico"),
                      u("INSERT INTO UtilConfig_Div (Utilizador, NomeForm, Chave, Conteudo, DataSys) VALUES "
                        "('', 'frmA', 'txtA', 'velho', '2024-01-01 10:00:00'), "
                        "('', 'FRMA', 'TXTA', 'novo', '2024-02-01 10:00:00'), "    // the same key in other case
                        "('', 'frmA', 'txtA', 'sem data', NULL), "
                        "('ana', 'frmA', 'txtA', 'da ana', '2023-01-01 00:00:00'), "
                        "('', 'frmA', 'txtB', 'b1', '2024-01-01 00:00:00'), "
                        "('', 'frmA', 'txtB', 'b2', '2024-01-01 00:00:00'), "      // a tie: the later row
                        "(NULL, 'frmA', 'txtA', 'n1', NULL), (NULL, 'frmA', 'txtA', 'n2', NULL)")});

    passo22(cn);
    EXPECT_EQ(column(cn, u("SELECT Conteudo FROM UtilConfig_Div ORDER BY NumRegisto")),
              (QStringList{u("novo"), u("da ana"), u("b2"), u("n2")}));
    EXPECT_EQ(scalar(cn, u("SELECT indisunique FROM pg_index WHERE indexrelid = 'utilconfig_div_unico'::regclass")), u("true"));

    // A second run has nothing left to do.
    passo22(cn);
    EXPECT_EQ(scalar(cn, u("SELECT count(*) FROM UtilConfig_Div")), u("4"));
}

} // namespace

} // namespace FicheiroUtilConfigSchemaTest

