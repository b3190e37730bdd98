// The import of tables from another company, offscreen as a working user on the test server: the
// companies and tables offered, a source that does not open, the vehicle table replaced whole or
// left as it was, and the gate of "&Executar".
#include "support/Logins.h"
#include "support/Sessao.h"
#include "support/Shots.h"
#include "support/Text.h"

#include "common/JanelaBase.h"
#include "company/frmTransfEmpresas.h"
#include "core/MainMod.h"
#include "db/CSql.h"
#include "db/Openers.h"
#include "db/Papeis.h"
#include "db/SchemaRun.h"
#include "db/VekDBase.h"
#include "ui/ListView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>


namespace FicheiroTransfEmpresasTest {

namespace {

// Adds a second company to the session: a source database built from the same template as a
// company's, and two rows in Empresas, one for that database and one whose code leads to no
// database. The open company, the configuration, the login and the recorded messages come from the
// base class. gtest builds a new fixture for each test, so what a test does to the source stays
// with that test.
class Importacao : public TestSessao::ComEmpresa {
protected:
    // Must stay declared before origem: members are destroyed in reverse order, and PostgreSQL
    // refuses to drop a role while privileges in some database still depend on it.
    TestLogins::Login papelOrigem; // named at SetUp, dropped after the source's database
    // Named as the program names a company's database, so its code is the rest of the name.
    TestSessao::Base origem{QStringLiteral("marvolen8"), TestDb::companyTemplate()};
    // Reads origem in its initializer, so it has to be declared after it.
    QString codigoOrigem = origem.nome().mid(MainMod::ProductPrefix.size());
    // A company whose database does not exist (sorts before the source).
    QString codigoSemBase = QStringLiteral("0%1x").arg(QCoreApplication::applicationPid());

    void SetUp() override
    {
        ComEmpresa::SetUp();
        papelOrigem.nome = Papeis::Escrita(origem.nome());
        SchemaRun run(origem.cn());
        VekDBase::PrivilegiosEmpresa(run, origem.nome(), false);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // source with half its privileges.
        ASSERT_TRUE(run.ok());
        // Comes after the privileges run because a GRANT fails on a role that does not exist.
        // Through this membership the login gets the source's rights.
        origem.exec({QStringLiteral("GRANT %1 TO %2").arg(papelOrigem.nome, login.nome)});
        config.exec({QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES ('%1', 'Origem, Lda'), ('%2', 'Sem Base de Dados')")
                         .arg(codigoOrigem, codigoSemBase)});
    }
    static void viaturas(TestSessao::Base &b, const QStringList &codigos)
    {
        // One argument fills every %1, so "O1" gives the row O1, "Viatura O1", "O1-AA". NumRegisto
        // is left to the database, and an empty list inserts nothing.
        for (const QString &c : codigos)
            b.exec({QStringLiteral("INSERT INTO TabViaturas (Codigo, Descricao, Matricula) VALUES ('%1', 'Viatura %1', '%1-AA')").arg(c)});
    }
    QStringList codigosDaEmpresa() { return empresa.column(u("SELECT Codigo FROM TabViaturas ORDER BY Codigo")); }
    // Chooses the entry of `codigo` as a user would pick it.
    static void escolhe(frmTransfEmpresas &f, const QString &codigo)
    {
        // An ASSERT leaves only this helper, not the test that called it: with an unknown code the
        // failure is recorded and the test goes on with the old choice.
        const int i = f.cmbFirmaOrigem->findData(codigo);
        ASSERT_GE(i, 0) << codigo.toStdString();
        f.cmbFirmaOrigem->setCurrentIndex(i);
        // QComboBox emits activated only when a user picks an entry, not on setCurrentIndex, so
        // the signal is sent by hand.
        emit f.cmbFirmaOrigem->activated(i);
    }
};

TEST_F(Importacao, OffersEveryOtherCompanyAndOfItsTablesOnlyTheVehicles)
{
    frmTransfEmpresas f;
    // Shown because isVisible() is false for any child of a hidden window, which would make the
    // check on the progress bar pass whatever its state.
    f.show();
    QStringList entradas;
    for (int i = 0; i < f.cmbFirmaOrigem->count(); ++i) entradas << f.cmbFirmaOrigem->itemText(i);
    // Two entries and not three: the open company is not offered as its own source.
    EXPECT_EQ(entradas, QStringList({codigoSemBase + u(" - Sem Base de Dados"), codigoOrigem + u(" - Origem, Lda")}));
    EXPECT_EQ(f.origem(), QString());
    EXPECT_EQ(f.lvwTabelas->rowCount(), 0);
    EXPECT_FALSE(f.prgStatus->isVisible());
    ASSERT_EQ(f.lvwTabelas->headerCount(), 2);
    EXPECT_EQ(f.lvwTabelas->rows()->headerText(0), u("       Nome especifico das tabelas"));
    EXPECT_EQ(f.lvwTabelas->rows()->headerText(1), u("Nome da Tabela"));

    // No source chosen: nothing happens.
    viaturas(empresa, {u("E1")});
    f.cmdExecutar->click();
    EXPECT_EQ(codigosDaEmpresa(), QStringList{u("E1")});

    escolhe(f, codigoOrigem);
    // The company database holds every table of the schema: only the vehicles' is offered.
    ASSERT_EQ(f.lvwTabelas->rowCount(), 1);
    EXPECT_EQ(f.lvwTabelas->rows()->text(0, 0), u("TabViaturas"));
    EXPECT_EQ(f.lvwTabelas->rows()->text(0, 1), u("Tabela de Fichas de Viaturas"));
    EXPECT_FALSE(f.lvwTabelas->rows()->isChecked(0));
    f.cmdInverteSelect->click();
    EXPECT_TRUE(f.lvwTabelas->rows()->isChecked(0));
    TestShots::guarda(&f, u("frmTransfEmpresas"));
    // The second click shows that the button inverts the tick and does not merely set it.
    f.cmdInverteSelect->click();
    EXPECT_FALSE(f.lvwTabelas->rows()->isChecked(0));
    // Covers the whole test, so the click on cmdExecutar with no source chosen was silent too.
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" | ").toStdString();
}

TEST_F(Importacao, ASourceThatDoesNotOpenLeavesTheListAndTheOpenCompany)
{
    frmTransfEmpresas f;
    escolhe(f, codigoOrigem);
    ASSERT_EQ(f.lvwTabelas->rowCount(), 1);
    // A freshly listed table comes unticked, so a tick that survives the failed choice proves the
    // list was not filled again.
    f.lvwTabelas->rows()->setChecked(0, true);

    // The opener's own choice (closed), then the error box.
    messages.answerAlert(0);
    escolhe(f, codigoSemBase);
    ASSERT_EQ(messages.entries.size(), 2) << messages.texts().join(u" | ").toStdString();
    EXPECT_EQ(messages.entries[0].kind, Msg::RecordingMessages::Entry::Alert);
    EXPECT_EQ(messages.entries[1].icon, Msg::Icon::Critical);
    ASSERT_EQ(f.lvwTabelas->rowCount(), 1);
    EXPECT_TRUE(f.lvwTabelas->rows()->isChecked(0));

    // The same source for the copy: nothing copied, the window usable again.
    viaturas(empresa, {u("E1")});
    messages.clear();
    messages.answerAlert(0);
    // The combo still stands on the company without a database, so this click tries to open it
    // once more and takes the answer queued above.
    f.cmdExecutar->click();
    EXPECT_EQ(messages.entries.size(), 2) << messages.texts().join(u" | ").toStdString();
    EXPECT_EQ(codigosDaEmpresa(), QStringList{u("E1")});
    EXPECT_TRUE(f.isEnabled());

    // The open company is still the context's, and its connections reach it.
    EXPECT_EQ(MainMod::BaseDadosEmpresa, empresa.nome());
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    // Asks the server itself over a new connection, since the name held in MainMod alone would not
    // show where connections go.
    EXPECT_EQ(TestDb::scalar(cn, u("SELECT current_database()")), empresa.nome());
}

TEST_F(Importacao, TheTickedTableIsReplacedByTheSourcesRowsOnlyWhenTheSourceHasAny)
{
    struct Caso {
        const char *nome;
        QStringList daOrigem;
        bool marcada;
        QStringList esperados;
    } casos[] = {
        {"source without vehicles", {}, true, {u("E1"), u("E2")}},
        {"table not ticked", {u("O1"), u("O2"), u("O3")}, false, {u("E1"), u("E2")}},
        {"ticked with vehicles", {u("O1"), u("O2"), u("O3")}, true, {u("O1"), u("O2"), u("O3")}},
    };
    // Both tables are emptied at the start of each round, so no case depends on the rows left by
    // the one before.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        empresa.exec({u("DELETE FROM TabViaturas")});
        origem.exec({u("DELETE FROM TabViaturas")});
        viaturas(empresa, {u("E1"), u("E2")});
        viaturas(origem, k.daOrigem);
        // Read before the import, as the rows it comes from are gone afterwards.
        const qint64 ultimo = empresa.scalar(u("SELECT max(NumRegisto) FROM TabViaturas")).toLongLong();
        const qint64 maiorDaOrigem = origem.scalar(u("SELECT coalesce(max(NumRegisto), 0) FROM TabViaturas")).toLongLong();

        frmTransfEmpresas f;
        escolhe(f, codigoOrigem);
        ASSERT_EQ(f.lvwTabelas->rowCount(), 1);
        f.lvwTabelas->rows()->setChecked(0, k.marcada);
        f.cmdExecutar->click();
        EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" | ").toStdString();
        EXPECT_EQ(codigosDaEmpresa(), k.esperados);
        EXPECT_TRUE(f.isEnabled());
        EXPECT_FALSE(f.prgStatus->isVisible());
        // True only for the last case, the one where rows are copied: in the first, E1 and E2
        // differ from an empty list, in the second from O1 to O3. If E2 held number 6, the lowest
        // imported row must have 7 or more.
        if (k.esperados == k.daOrigem) {
            // Numbered by the open company, after its own rows, whatever the source's numbers were.
            EXPECT_GT(empresa.scalar(u("SELECT min(NumRegisto) FROM TabViaturas")).toLongLong(), ultimo);
            EXPECT_GT(maiorDaOrigem, 0);
            EXPECT_EQ(empresa.scalar(u("SELECT string_agg(Descricao || '/' || Matricula, ',' ORDER BY Codigo) FROM TabViaturas")),
                      u("Viatura O1/O1-AA,Viatura O2/O2-AA,Viatura O3/O3-AA"));
        }
    }
}

TEST_F(Importacao, AColumnTheSourceLacksStopsTheTableAndLeavesItWhole)
{
    viaturas(empresa, {u("E1"), u("E2")});
    viaturas(origem, {u("O1")});
    // Dropped after the insert, which fills Matricula. The source still has a row to offer, so the
    // import cannot end early as it does for an empty source.
    origem.exec({u("ALTER TABLE TabViaturas DROP COLUMN Matricula")});
    frmTransfEmpresas f;
    escolhe(f, codigoOrigem);
    f.lvwTabelas->rows()->setChecked(0, true);
    f.cmdExecutar->click();
    ASSERT_EQ(messages.entries.size(), 2) << messages.texts().join(u" | ").toStdString();
    EXPECT_TRUE(messages.entries[0].text.startsWith(u("Transferência Incompleta!\r"))) << messages.entries[0].text.toStdString();
    // PostgreSQL folds unquoted names to lower case, so its error may spell the column differently
    // from the schema; the comparison ignores case.
    EXPECT_TRUE(messages.entries[0].text.contains(u("matricula"), Qt::CaseInsensitive)) << messages.entries[0].text.toStdString();
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EXPECT_EQ(messages.entries[1].text, u("Não foi possível Transferir a Tabela -> TabViaturas"));
    EXPECT_EQ(messages.entries[1].icon, Msg::Icon::Critical);
    // The old rows must outlive a copy that fails: deleting them for good before the new ones are
    // in would leave the company without vehicles.
    EXPECT_EQ(codigosDaEmpresa(), QStringList({u("E1"), u("E2")}));
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(Importacao, TheGateRefusesTheRightAndABlockedCompany)
{
    viaturas(empresa, {u("E1")});
    viaturas(origem, {u("O1")});
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
        QString mensagem;
    } casos[] = {
        {"right refused", [this] { recusaDireito(u("frmTransfEmpresas"), u("cmdExecutar")); }, JanelaBase::TextoAcessoNegado},
        {"company blocked",
         [this] {
             // Clears the access rows first, so that the right refused in the previous case cannot
             // answer in place of the block. The cases therefore depend on their order.
             config.exec({u("DELETE FROM Acessos")});
             ASSERT_TRUE(Sql.SetReadOnly(empresa.cn(), true).ok());
         },
         JanelaBase::TextoEmpresaBloqueada},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        k.prepara();
        // Built after the case is prepared, so the window meets the refused right or the blocked
        // company from its start.
        frmTransfEmpresas f;
        escolhe(f, codigoOrigem);
        f.lvwTabelas->rows()->setChecked(0, true);
        messages.clear();
        f.cmdExecutar->click();
        // Compares the whole list: the refusal is the only message, with no error from a copy that
        // was tried anyway.
        EXPECT_EQ(messages.texts(), QStringList{k.mensagem});
        EXPECT_EQ(codigosDaEmpresa(), QStringList{u("E1")});
    }
}

} // namespace

} // namespace FicheiroTransfEmpresasTest

