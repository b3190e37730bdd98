// The access catalogue run and the rights editor, as an administrator that is no superuser: the
// catalogue holds the windows that exist and their buttons by the registration rule, again and
// again without touching a Value; the editor shows one login's rights in one company as a tree and
// saves every tick in one transaction, the audit line after the commit.
#include "support/Administrador.h"
#include "security/JanelasSeguranca.h"
#include "security/CatalogoAcessos.h"
#include "security/frmAcessos.h"
#include "support/Shots.h"

#include "common/JanelaBase.h"
#include "db/Acessos.h"

#include <QAction>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>


namespace FicheiroAccessRightsTest {

namespace {

using TestLogins::Login;
using TestLogins::nome;

// A window of the catalogue's list as a later folder makes it.
QString g_titulo = QStringLiteral("Tabela de Marcas");
// Counts constructions outside a catalogue run. It is global because the factories build windows
// the test never sees; SetUp resets it.
int g_construidas = 0;
// Its title and buttons are picked to try the edges of the registration rule. The title is read
// from g_titulo at construction, so changing that global between two runs gives the next window a
// new caption.
class frmTabMarcasTeste : public QWidget {
public:
    frmTabMarcasTeste()
    {
        setWindowTitle(g_titulo);
        // Of these eight only cmdAdicionar and cmdP reach the catalogue, as "Adicionar" and "P":
        // the ampersand and outer blanks go. The closing and leaving buttons, the "..." one,
        // "Sim", the one without a caption and the one not named cmd are left out.
        for (const auto &[n, t] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"cmdAdicionar", "&Adicionar"}, {"cmdFechar", "Fecha&r"}, {"cmdPesquisa", "..."}, {"cmdSim", "Sim"},
                 {"cmdP", " &P "}, {"cmdSair", "Sair do registo"}, {"txtCodigo", "x"}, {"cmdVazio", ""}}) {
            auto *b = new QPushButton(QString::fromUtf8(t), this);
            b->setObjectName(QLatin1String(n));
        }
        if (!JanelaBase::emRegisto()) ++g_construidas; // a constructor loads only outside the run
    }
    // Built before the constructor body runs, when there is neither title nor button yet; whatever
    // is needed from those has to be read later.
    JanelaBase janela{this, QStringLiteral("frmTabMarcas")};
};

// Tests run against a real configuration database. Catalogue rows sit under user 'XX' and company
// 'XXXX', a login's own rights under its name and emp. Nothing is seeded in SetUp, so each test
// calls base() and contaDaAna() when it needs them.
class AccessRights : public SessaoAdministrador {
protected:
    QString emp;
    Login ana{nome("ana")};
    // Ana works in the company without administering.
    void contaDaAna()
    {
        DbConnection root = cfg.open();
        TestDb::exec(root, {QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 0, 1)").arg(ana.nome)});
    }
    void SetUp() override
    {
        SessaoAdministrador::SetUp();
        Seguranca::registaJanelas();
        emp = empresa(1, "Transportes Norte");
        // The globals outlive a test, and the catalogue test changes the title, so both are set
        // again here.
        g_titulo = QStringLiteral("Tabela de Marcas");
        g_construidas = 0;
    }
    void TearDown() override
    {
        // Factories are registered outside the fixture object; left behind, they would add windows
        // to a later test's run.
        CatalogoAcessos::removeFabrica("frmTabMarcas");
        CatalogoAcessos::removeFabrica("frmConsultaEventos");
    }
    // One line per row in NumRegisto order, so the order of writing is checked too. concat_ws
    // drops nulls, hence the coalesce: without it a null column would shift the later ones to the
    // left.
    QString linhas(const QString &utilizador, const QString &empresa)
    {
        return valor(QStringLiteral("SELECT string_agg(concat_ws('|', Chave, Chave1, coalesce(Form, ''), coalesce(Ctrl, ''), coalesce(Caption, ''), coalesce(CtrlCap, ''), Value), E'\\n' ORDER BY NumRegisto) "
                                    "FROM Acessos WHERE Utilizador = '%1' AND Empresa = '%2'")
                         .arg(utilizador, empresa));
    }
    // A small base set: the program (its texts Null, as the catalogue run writes them), three
    // windows (one with an old close button) and their buttons.
    void base()
    {
        DbConnection root = cfg.open();
        // Written out of caption order on purpose for the tree checks: Eliminar comes before
        // Adicionar and Marcas before Cores, while the editor is expected to list them sorted and
        // without the ampersand.
        TestDb::exec(root, {"INSERT INTO Acessos (Utilizador, Empresa, Chave, Chave1, Form, Ctrl, Caption, CtrlCap, Value) VALUES "
                            "('XX', 'XXXX', 'WMarvolen', 'WMarvolen', NULL, NULL, NULL, NULL, 0),"
                            "('XX', 'XXXX', 'WMarvolenfrmTabMarcas', 'WMarvolenfrmTabMarcas', 'frmTabMarcas', '', 'Tabela de Marcas', '', 1),"
                            "('XX', 'XXXX', 'WMarvolenfrmTabMarcascmdEliminar', 'WMarvolenfrmTabMarcas', 'frmTabMarcas', 'cmdEliminar', 'Tabela de Marcas', 'Eliminar', 1),"
                            "('XX', 'XXXX', 'WMarvolenfrmTabMarcascmdAdicionar', 'WMarvolenfrmTabMarcas', 'frmTabMarcas', 'cmdAdicionar', 'Tabela de Marcas', '&Adicionar', 1),"
                            "('XX', 'XXXX', 'WMarvolenfrmTabCores', 'WMarvolenfrmTabCores', 'frmTabCores', '', 'Tabela de Cores', '', 1),"
                            "('XX', 'XXXX', 'WMarvolenfrmTabCorescmdAlterar', 'WMarvolenfrmTabCores', 'frmTabCores', 'cmdAlterar', 'Tabela de Cores', 'Alterar', 1),"
                            "('XX', 'XXXX', 'WMarvolenfrmTabCorescmdFechar', 'WMarvolenfrmTabCores', 'frmTabCores', 'cmdFechar', 'Tabela de Cores', 'Fechar', 1),"
                            "('XX', 'XXXX', 'WMarvolenfrmAlteraPassword', 'WMarvolenfrmAlteraPassword', 'frmAlteraPassword', '', 'Alterar Password', '', 1),"
                            "('XX', 'XXXX', 'WMarvolenfrmAlteraPasswordcmdOK', 'WMarvolenfrmAlteraPassword', 'frmAlteraPassword', 'cmdOK', 'Alterar Password', 'OK', 1)"});
    }
    // prepara() fills the tree before the window is shown, and its result tells whether there was
    // anything to show. The QPointer turns null if the window gets deleted, so a test can still
    // ask about it after a save.
    QPointer<frmAcessos> editor(const QString &login, bool esperaArvore = true)
    {
        QPointer<frmAcessos> f = new frmAcessos;
        EXPECT_EQ(f->prepara(login, emp), esperaArvore);
        f->show();
        return f;
    }
    // The tree as "text[x]" lines, indented by level.
    static QStringList arvore(const frmAcessos *f)
    {
        QStringList out;
        // Visits a parent before its children and includes collapsed nodes, so expansion does not
        // alter the result.
        for (QTreeWidgetItemIterator it(f->TreeView1); *it; ++it) {
            // Depth is the number of ancestors: "OK" lies under "Alterar Password" under
            // "WMarvolen", so it has two and gets four spaces.
            int nivel = 0;
            for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent()) ++nivel;
            out << QString(nivel * 2, u' ') + (*it)->text(0) + ((*it)->checkState(0) == Qt::Checked ? "[x]" : "[ ]");
        }
        return out;
    }
    // Searches by stored key, since captions such as "Adicionar" may repeat between windows. Gives
    // null when no node has the key, and the callers use the result directly, so pass keys that
    // have a node; an exit button has none.
    static QTreeWidgetItem *no(const frmAcessos *f, const QString &chave)
    {
        for (QTreeWidgetItemIterator it(f->TreeView1); *it; ++it)
            if ((*it)->data(0, frmAcessos::PapelChave).toString() == chave) return *it;
        return nullptr;
    }
};

TEST_F(AccessRights, TheCatalogueHoldsTheWindowsThatExistByTheButtonRule)
{
    // The factory's name must be one the catalogue list holds, and it is also the name the window
    // gives its JanelaBase.
    CatalogoAcessos::defineFabrica("frmTabMarcas", [] { return std::unique_ptr<QWidget>(new frmTabMarcasTeste); });
    // A window the list does not name never gets rows.
    CatalogoAcessos::defineFabrica("frmConsultaEventos", [] { return std::unique_ptr<QWidget>(new frmTabMarcasTeste); });
    // with the rentals history window, the licences panel, the month's expense lines, and the two
    // windows whose keys the server checks (the transfer, the supplier-ledger posting)
    ASSERT_EQ(CatalogoAcessos::Janelas().size(), 133);
    EXPECT_EQ(CatalogoAcessos::Janelas().first(), "frmAAResponsavel");
    EXPECT_EQ(CatalogoAcessos::Janelas().last(), "frmMovProdutoIntegraMovFornece");
    QProgressBar barra;
    barra.setVisible(false);
    DbConnection cn;
    ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
    const Result<int> r = CatalogoAcessos::Constroi(cn, &barra);
    ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    // Four windows, matching the four rows below that have a form but no control.
    // frmConsultaEventos has a factory and still adds nothing.
    EXPECT_EQ(*r, 4);
    EXPECT_FALSE(MainMod::RegistaAcessos);
    EXPECT_EQ(MainMod::ContadorAcessos, 5);
    EXPECT_EQ(barra.maximum(), 130);
    EXPECT_EQ(barra.value(), 130);
    EXPECT_FALSE(barra.isVisible());
    // The test window's rows prove it was built; zero here proves that this happened under the
    // registration flag, so no constructor loaded data.
    EXPECT_EQ(g_construidas, 0);
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(" | ").toStdString();
    const QString catalogo = linhas("XX", "XXXX");
    // Each window's row comes before its buttons' rows. The program row has four empty columns
    // between its keys and its Value, hence five bars in a row, and it is the one row that starts
    // at 0.
    EXPECT_EQ(catalogo, u("WMarvolen|WMarvolen|||||0\n"
                         "WMarvolenfrmLogGeral|WMarvolenfrmLogGeral|frmLogGeral||Histórico de Trabalho (Log Utilizador)||1\n"
                         "WMarvolenfrmLogGeralcmdProcurar|WMarvolenfrmLogGeral|frmLogGeral|cmdProcurar|Histórico de Trabalho (Log Utilizador)|Procurar|1\n"
                         "WMarvolenfrmLogGeralcmdImprimir|WMarvolenfrmLogGeral|frmLogGeral|cmdImprimir|Histórico de Trabalho (Log Utilizador)|Imprimir|1\n"
                         "WMarvolenfrmTabMarcas|WMarvolenfrmTabMarcas|frmTabMarcas||Tabela de Marcas||1\n"
                         "WMarvolenfrmTabMarcascmdAdicionar|WMarvolenfrmTabMarcas|frmTabMarcas|cmdAdicionar|Tabela de Marcas|Adicionar|1\n"
                         "WMarvolenfrmTabMarcascmdP|WMarvolenfrmTabMarcas|frmTabMarcas|cmdP|Tabela de Marcas|P|1\n"
                         "WMarvolenfrmAlteraPassword|WMarvolenfrmAlteraPassword|frmAlteraPassword||Alterar Password||1\n"
                         "WMarvolenfrmAlteraPasswordcmdOK|WMarvolenfrmAlteraPassword|frmAlteraPassword|cmdOK|Alterar Password|OK|1\n"
                         "WMarvolenfrmConfiguraComplexPwd|WMarvolenfrmConfiguraComplexPwd|frmConfiguraComplexPwd||Complexidade de Passwords||1\n"
                         "WMarvolenfrmConfiguraComplexPwdcmdGravar|WMarvolenfrmConfiguraComplexPwd|frmConfiguraComplexPwd|cmdGravar|Complexidade de Passwords|Gravar|1"));

    // Again, after a new caption and a refused right: the captions follow, no row is added, no Value moves.
    DbConnection root = cfg.open();
    // Puts one button at 0 behind the program's back; a second run that rewrote Value would bring
    // it back to 1.
    TestDb::exec(root, {"UPDATE Acessos SET Value = 0 WHERE Chave = 'WMarvolenfrmTabMarcascmdP'"});
    g_titulo = QStringLiteral("Marcas de Viaturas");
    ASSERT_TRUE(CatalogoAcessos::Constroi(cn, &barra).ok());
    QString esperado = catalogo;
    // The order of the replacements matters: the second pattern contains the new title, so it
    // matches only after the first has been applied.
    esperado.replace("Tabela de Marcas", "Marcas de Viaturas").replace("cmdP|Marcas de Viaturas|P|1", "cmdP|Marcas de Viaturas|P|0");
    EXPECT_EQ(linhas("XX", "XXXX"), esperado);
}

TEST_F(AccessRights, AFailedConnectionBuildsNothingAndLeavesTheRunFlagDown)
{
    // A wrong password makes the connection fail before any window is built.
    MainMod::PWD = "errada";
    // Queued first, because the alert is answered during the call.
    messages.answerAlert(0);
    MainMod::CriaAcessosBase();
    EXPECT_FALSE(MainMod::RegistaAcessos);
    // CriaAcessosBase returns nothing to test, so failure shows in the messages. ASSERT guards the
    // index 1 used next.
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_EQ(messages.entries[1].text, QString::number(MainMod::ErroNumero) + u'\r' + MainMod::ErroDescricao);
    EXPECT_EQ(valor("SELECT count(*) FROM Acessos"), "0");
}

TEST_F(AccessRights, ALoginWithoutRightsStartsFromTheCatalogueAsATreeOfTicks)
{
    base();
    contaDaAna();
    QPointer<frmAcessos> f = editor(ana.nome);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Acessos ao Programa do Utilizador ( %1 )").arg(ana.nome));
    // The catalogue holds the program at 0, yet its node is ticked: a login without rows starts
    // with everything allowed. Buttons hang under their window, and cmdFechar gets no node.
    EXPECT_EQ(arvore(f), (QStringList{"WMarvolen[x]", "  Alterar Password[x]", "    OK[x]", "  Tabela de Cores[x]", "    Alterar[x]",
                                      "  Tabela de Marcas[x]", "    Adicionar[x]", "    Eliminar[x]"}));
    EXPECT_TRUE(f->TreeView1->topLevelItem(0)->isExpanded());
    // Only the root starts open; the windows below it stay folded.
    EXPECT_FALSE(f->TreeView1->topLevelItem(0)->child(0)->isExpanded());
    // Opening alone has already stored the copy, before any save. Nine rows against eight nodes,
    // because the close button's row is copied too, and the minimum of 1 shows that the program's
    // 0 was not carried over.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) || ' ' || min(Value) FROM Acessos WHERE Utilizador = '%1' AND Empresa = '%2'").arg(ana.nome, emp)),
              "9 1");
    // The node must carry the number of ana's own row; the 'XX' row with the same key has another
    // number.
    EXPECT_EQ(no(f, "WMarvolenfrmTabMarcas")->data(0, frmAcessos::PapelRegisto).toLongLong(),
              valor(QStringLiteral("SELECT NumRegisto FROM Acessos WHERE Utilizador = '%1' AND Chave = 'WMarvolenfrmTabMarcas'").arg(ana.nome)).toLongLong());
    TestShots::guarda(f, "rights-editor");
    delete f.data();

    // A company whose rights are not its own shows the program right of the main-access company, and
    // saving writes that tick into the edited company's row.
    DbConnection root = cfg.open();
    TestDb::exec(root, {"INSERT INTO Empresas (Codigo, Descricao, AcessoPrincipal) VALUES ('9999', 'Sede', 1)",
                        QStringLiteral("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES ('%1', '9999', 'WMarvolen', 0)").arg(ana.nome)});
    // emp's own row still holds 1 from the first opening, so the empty tick can only come from
    // company 9999, and the 0 read after saving only from that tick.
    f = editor(ana.nome);
    EXPECT_EQ(arvore(f).first(), "WMarvolen[ ]");
    f->cmdGravar->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT Value FROM Acessos WHERE Utilizador = '%1' AND Empresa = '%2' AND Chave = 'WMarvolen'").arg(ana.nome, emp)),
              "0");
}

TEST_F(AccessRights, SavingWritesEveryTickInOneTransactionThenTheAuditLine)
{
    base();
    contaDaAna();
    DbConnection root = cfg.open();
    QPointer<frmAcessos> f = editor(ana.nome);
    // Three nodes are cleared: a window, a button of another window and the program. The buttons
    // of Tabela de Marcas stay ticked.
    no(f, "WMarvolenfrmTabMarcas")->setCheckState(0, Qt::Unchecked);
    no(f, "WMarvolenfrmAlteraPasswordcmdOK")->setCheckState(0, Qt::Unchecked);
    f->TreeView1->topLevelItem(0)->setCheckState(0, Qt::Unchecked);

    // One row the server refuses to change: nothing is kept, no audit line, the editor stays open.
    TestDb::exec(root, {"CREATE FUNCTION recusa_acesso() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                        "IF NEW.Chave = 'WMarvolenfrmTabMarcascmdEliminar' THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$",
                        "CREATE TRIGGER recusa_acesso BEFORE UPDATE ON Acessos FOR EACH ROW EXECUTE FUNCTION recusa_acesso()"});
    // The trigger refuses cmdEliminar, whose tick was never touched. The save meets the refusal
    // all the same, so it updates unchanged rows as well as changed ones.
    f->cmdGravar->click();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_TRUE(messages.entries[0].text.contains("recusado")) << messages.entries[0].text.toStdString();
    // A minimum of 1 means none of the three cleared ticks was kept, whichever rows were written
    // before the refusal.
    EXPECT_EQ(valor(QStringLiteral("SELECT min(Value) FROM Acessos WHERE Utilizador = '%1'").arg(ana.nome)), "1");
    EXPECT_EQ(valor("SELECT count(*) FROM LogGeral"), "0");

    messages.clear();
    TestDb::exec(root, {"DROP TRIGGER recusa_acesso ON Acessos"});
    // The same editor is saved again without setting the ticks anew, so a failed save must leave
    // them as they were on screen.
    f->cmdGravar->click();
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(" | ").toStdString();
    // Accepts either ending: the window deleted, which nulls the pointer, or merely hidden.
    EXPECT_FALSE(f && f->isVisible());
    // The window's buttons keep their ticks: a window node governs only its own row.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(Chave || '=' || Value, ' ' ORDER BY Chave) FROM Acessos WHERE Utilizador = '%1' AND Value = 0")
                        .arg(ana.nome)),
              "WMarvolen=0 WMarvolenfrmAlteraPasswordcmdOK=0 WMarvolenfrmTabMarcas=0");
    // One line for two presses, since the failed one left none. Utilizador is the administrator
    // who edits; the edited login appears in the text.
    EXPECT_EQ(valor("SELECT string_agg(Utilizador || ' ' || Modulo || ' ' || Accao || ' ' || Conteudo, ',') FROM LogGeral"),
              admin.nome + " UT A Acessos (" + ana.nome + ")");
}

TEST_F(AccessRights, TheCommandsChangeOnlyTheTicksAndUpdateBringsTheCatalogueBack)
{
    base();
    contaDaAna();
    DbConnection root = cfg.open();
    // Gives ana rows of her own, so the editor shows these instead of copying the catalogue. One
    // button is refused and cmdAlterar is missing, which leaves eight rows and something for the
    // update to add.
    TestDb::exec(root, {QStringLiteral("INSERT INTO Acessos (Utilizador, Empresa, Chave, Chave1, Form, Ctrl, Caption, CtrlCap, Value) "
                                       "SELECT '%1', '%2', Chave, Chave1, Form, Ctrl, Caption, CtrlCap, "
                                       "CASE WHEN Chave = 'WMarvolenfrmTabMarcascmdEliminar' THEN 0 ELSE 1 END "
                                       "FROM Acessos WHERE Utilizador = 'XX' AND Chave <> 'WMarvolenfrmTabCorescmdAlterar'")
                            .arg(ana.nome, emp)});
    QPointer<frmAcessos> f = editor(ana.nome);
    EXPECT_FALSE(arvore(f).join(",").contains("Fechar")) << "an exit button gets no node";
    f->TreeView1->setCurrentItem(no(f, "WMarvolenfrmTabMarcas"));
    // Acts on the current node and its children, inverting each one separately: [x] [x] [ ]
    // becomes [ ] [ ] [x]. The four lines skipped by mid(4) are the program, Alterar Password, OK
    // and Tabela de Cores.
    f->LigaDesliga->trigger();
    EXPECT_EQ(arvore(f).mid(4), (QStringList{"  Tabela de Marcas[ ]", "    Adicionar[ ]", "    Eliminar[x]"}));
    // Inverts the whole tree, which takes these three back to where they began.
    f->LigaDesligatodos->trigger();
    EXPECT_EQ(arvore(f).mid(4), (QStringList{"  Tabela de Marcas[x]", "    Adicionar[x]", "    Eliminar[ ]"}));
    f->desligto->trigger();
    EXPECT_FALSE(arvore(f).join(",").contains("[x]"));
    f->expandir->trigger();
    EXPECT_TRUE(no(f, "WMarvolenfrmTabCores")->isExpanded());
    f->fechaexp->trigger();
    EXPECT_FALSE(f->TreeView1->topLevelItem(0)->isExpanded());
    f->ligto->trigger();
    EXPECT_FALSE(arvore(f).join(",").contains("[ ]"));
    // Five commands have changed ticks or folding by now and nothing was logged; the log belongs
    // to saving and updating.
    EXPECT_EQ(valor("SELECT count(*) FROM LogGeral"), "0");

    // Update: the key the login lacked comes in allowed, what was stored comes back, the audit line goes out.
    f->actop->trigger();
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(" | ").toStdString();
    // Eliminar was ticked on screen a moment ago and is empty again: the update reads the table
    // anew and drops unsaved ticks. Alterar is back under Tabela de Cores, ticked.
    EXPECT_EQ(arvore(f), (QStringList{"WMarvolen[x]", "  Alterar Password[x]", "    OK[x]", "  Tabela de Cores[x]", "    Alterar[x]",
                                      "  Tabela de Marcas[x]", "    Adicionar[x]", "    Eliminar[ ]"}));
    EXPECT_EQ(valor("SELECT string_agg(Modulo || ' ' || Accao || ' ' || Conteudo || ' ' || FormCaption, ',') FROM LogGeral"),
              "UT A Actualização de Acessos (" + ana.nome + ") " + f->windowTitle());
    // Rows without a node keep their Value when every node is cleared and saved.
    f->desligto->trigger();
    f->cmdGravar->click();
    // Eight seeded rows plus the one the update added make nine. Eight have nodes and go to 0; the
    // ninth is the close button's.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(Value::text, ' ' ORDER BY Value) FROM Acessos WHERE Utilizador = '%1'").arg(ana.nome)),
              "0 0 0 0 0 0 0 0 1");
    EXPECT_EQ(valor(QStringLiteral("SELECT Chave FROM Acessos WHERE Utilizador = '%1' AND Value = 1").arg(ana.nome)), "WMarvolenfrmTabCorescmdFechar");
    // The login "00" is never written.
    TestDb::exec(root, {QStringLiteral("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES ('00', '%1', 'WMarvolen', 0)").arg(emp)});
    f = editor("00");
    // Ticking first makes the screen differ from the stored 0; without that, an unchanged Value
    // would prove nothing.
    f->ligto->trigger();
    f->cmdGravar->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT Value FROM Acessos WHERE Utilizador = '00'")), "0");
}

TEST_F(AccessRights, AnEmptyCatalogueIsToldAndTheTreeStaysEmpty)
{
    // base() is not called here, so prepara() is expected to return false, and the window is shown
    // all the same.
    QPointer<frmAcessos> f = editor(ana.nome, false);
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_TRUE(messages.entries[0].text.startsWith(u("Não Há Acessos Base Definidos !\r")));
    EXPECT_EQ(f->TreeView1->topLevelItemCount(), 0);
    // With no node there is no current item, so the command has to cope with null.
    f->LigaDesliga->trigger();
    f->cmdGravar->click();
    // Still the one message from opening: neither the command nor the save adds another.
    EXPECT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(valor("SELECT count(*) FROM LogGeral"), "0") << "an empty tree writes nothing";
}

} // namespace

} // namespace FicheiroAccessRightsTest

