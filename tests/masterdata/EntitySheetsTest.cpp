// The two entity sheets printed from their record windows, a supplier's and a driver's, on their
// golden pages: a full row, a value cut to its width, the driver's licence categories.
#include "Fixture.h"
#include "support/Golden.h"
#include "support/SaidaGuardada.h"

#include "masterdata/Fornecedores.h"
#include "masterdata/FornecedoresEditor.h"
#include "masterdata/Motoristas.h"
#include "masterdata/MotoristasFicha.h"
#include "masterdata/frmTabela.h"
#include "print/Saida.h"
#include "ui/ListView.h"

#include <QToolButton>

namespace FicheiroEntitySheetsTest {

namespace {

// Prints a record through its own window and catches the document in an output that only stores
// it, to compare it with a golden page or to show that nothing was printed. A row is inserted by
// SQL, and its NumRegisto ties the steps together: insere returns it, editor finds the browse row
// tagged with it and opens that, and confereFicha prints it. The output is a member that the
// application points to from SetUp to TearDown, so each test starts with its own count of prints.
// The browse window lists what is stored when it opens, so the row has to be inserted before
// editor is called.
class Fichas : public Mestres::ComJanela {
protected:
    TestSaida::Guarda saida;
    void SetUp() override
    {
        ComJanela::SetUp();
        Impressao::instalaSaida(&saida);
        MainMod::EmpresaSeleccionada = u("Transportes Marvolen, Lda");
    }
    void TearDown() override
    {
        // Taken out while the member still exists: the application holds its address, which must
        // not outlive the fixture.
        Impressao::instalaSaida(nullptr);
        ComJanela::TearDown();
    }
    // The record window of row `n` of `d`'s browse window, opened for change.
    template <class Editor>
    Editor *editor(const Tabelas::Descricao &d, qint64 n)
    {
        abre(d);
        // Rows are matched by tag, the record's NumRegisto, so the order of the browse list does
        // not matter.
        for (int r = 0; r < f->lvwTabela->rowCount(); ++r)
            if (f->lvwTabela->rows()->tag(r).toLongLong() == n) f->lvwTabela->setSelectedRow(r);
        f->cmdAlterar->click();
        QApplication::processEvents();
        // Null when the open window is not an Editor, so callers assert the result before they use
        // it.
        return qobject_cast<Editor *>(JanelaEditor::aberto(d.editor));
    }
    // Its "&Imprimir Dados": the sheet compared with golden/<nome>.txt.
    template <class Editor>
    void confereFicha(const Tabelas::Descricao &d, qint64 n, const QString &nome)
    {
        Editor *e = editor<Editor>(d, n);
        ASSERT_NE(e, nullptr) << messages.texts().join(u'|').toStdString();
        e->cmdImprimirDados->click();
        // Exactly one document must have been output before it is dereferenced; on failure, the
        // messages shown tell why nothing was printed.
        ASSERT_EQ(saida.vezes, 1) << messages.texts().join(u'|').toStdString();
        TestGolden::confere(*saida.doc, nome);
        e->cmdCancelar->click();
    }
    qint64 insere(const QString &s, const QVariantList &v)
    {
        QSqlQuery q = raiz.query();
        const Status st = execBound(q, s + u(" RETURNING NumRegisto"), v);
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. After a
        // failed insert the helper goes on and returns 0.
        EXPECT_TRUE(st.ok()) << st.error().text.toStdString();
        return q.next() ? q.value(0).toLongLong() : 0;
    }
};

TEST_F(Fichas, TheSuppliersSheetIsItsGoldenPage)
{
    const qint64 n = insere(u("INSERT INTO TabFornecedores (Codigo, Descricao, Contribuinte, Morada, Localidade, CodigoPostal, Telefones, "
                              "EMail, OutrosContactos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {u("0000000003"), u("Galp Frota"), u("500000000"),
                             u("Avenida da República, número duzentos e cinquenta e sete, rés-do-chão esquerdo, junto ao mercado"),
                             u("Lisboa"), u("1000-001"), u("210 000 000"), u("frota@galp.pt"), u("Não impresso")});
    confereFicha<frmTabFornecedoresIns>(Fornecedores::descricao(), n, u("ficha-fornecedor"));
}

TEST_F(Fichas, TheDriversSheetIsItsGoldenPage)
{
    sql(raiz, u("INSERT INTO TabCategorias (Codigo, Descricao) VALUES ('00001', 'Ligeiros'), ('00003', 'Pesados')"));
    // Only 00001 and 00003 exist as categories. The stored list, one code to a line, also holds an
    // empty line, the unknown 00009 and a closing line break, so the page covers all of these.
    const qint64 n = insere(u("INSERT INTO TabCondutores (Codigo, Descricao, Password, Morada, Localidade, CodigoPostal, Telefones, Email, "
                              "DataNascimento, CartaNumero, CartaDataValidade, CartaLocalidade, CartaEmitidaEm, CartaCategorias) "
                              "VALUES (?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {u("00005"), u("Dora Faria"), u("Rua A"), u("Porto"), u("4000-001"), u("222 000 111"),
                             u("dora@exemplo.pt"), u("1980-02-03"), u("P-123"), u("2030-12-31"), u("Braga"), u("IMT"),
                             u("00001\r\n\r\n00009\r\n00003\r\n")});
    confereFicha<frmTabCondutoresIns>(Condutores::descricao(), n, u("ficha-condutor"));
}

// A licence category that cannot be read is shown as the error it is, and no part of the sheet is.
TEST_F(Fichas, ADriversCategoryThatCannotBeReadIsShownAndNoSheet)
{
    const qint64 n = insere(u("INSERT INTO TabCondutores (Codigo, Descricao, Password, CartaCategorias) VALUES (?, ?, '', ?)"),
                            {u("00005"), u("Dora Faria"), u("00001\r\n")});
    auto *e = editor<frmTabCondutoresIns>(Condutores::descricao(), n);
    ASSERT_NE(e, nullptr) << messages.texts().join(u'|').toStdString();
    // Renamed only once the window is open, so that it is the printing that fails and not the
    // opening.
    sql(raiz, u("ALTER TABLE TabCategorias RENAME COLUMN Descricao TO DescricaoAntiga"));
    messages.clear();
    e->cmdImprimirDados->click();
    EXPECT_EQ(saida.vezes, 0);
    ASSERT_EQ(messages.entries.size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.entries[0].text.startsWith(u("Ocorreu um Falha!"))) << messages.entries[0].text.toStdString();
    // The server's own text must reach the user, with the missing column in it. Case is ignored
    // because PostgreSQL folds unquoted names to lower case.
    EXPECT_TRUE(messages.entries[0].text.contains(u("descricao"), Qt::CaseInsensitive)) << messages.entries[0].text.toStdString();
    e->cmdCancelar->click();
}

} // namespace

} // namespace FicheiroEntitySheetsTest
