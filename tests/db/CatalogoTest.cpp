// The catalogue of tables and columns: what it says equals what the schema routine creates.
#include "Helpers.h"

#include "db/Catalogo.h"
#include "db/SchemaRun.h"
#include "support/Catalogue.h"


namespace FicheiroCatalogoTest {

using Catalogo::Base;
using Catalogo::Tipo;

namespace {

// The type as information_schema names it (udt_name).
QString udt(Tipo t)
{
    // These are PostgreSQL's internal names, not the ones written in definitions: integer is int4
    // and double precision is float8. Widths are left out here and added by doCatalogo.
    switch (t) {
    case Tipo::Citext: return "citext";
    case Tipo::Texto: return "text";
    case Tipo::Varchar: return "varchar";
    case Tipo::Numerico: return "numeric";
    case Tipo::Inteiro16: return "int2";
    case Tipo::Inteiro32: return "int4";
    case Tipo::Inteiro64: return "int8";
    case Tipo::Real: return "float8";
    case Tipo::Logico: return "bool";
    case Tipo::DataHora: return "timestamp";
    case Tipo::Binario: return "bytea";
    }
    // Reached only by a type without a case above. No server type has this name, so the comparison
    // fails on that column instead of passing unnoticed.
    return "?";
}

// Both sides build their column lines here, so a difference can only come from the data, not from
// the layout. Table and column names are lowered because the server folds unquoted names. For
// example, TabMarcas, 2, Codigo, citext, no collation, nullable gives "column tabmarcas 2 codigo
// citext null".
QString linhaColuna(const QString &tabela, int posicao, const QString &nome, const QString &tipo, const QString &colacao,
                    bool nula, bool identidade)
{
    return QStringLiteral("column %1 %2 %3 %4%5 %6%7")
        .arg(tabela.toLower())
        .arg(posicao)
        .arg(nome.toLower(), tipo, colacao.isEmpty() ? QString() : " collate " + colacao, nula ? "null" : "not null",
             identidade ? " identity" : "");
}

// The catalogue's tables as lines: tables, columns with their position, primary keys, indexes.
QStringList doCatalogo(const Catalogo::Esquema &e)
{
    QStringList out;
    for (const Catalogo::Tabela &t : e.tabelas()) {
        out << "table " + t.nome.toLower();
        int pos = 0;
        for (const Catalogo::Coluna &c : t.colunas) {
            QString tipo = udt(c.tipo);
            // A width of 0 is printed as well, because the server reports timestamp(0) with
            // precision 0 and the line must read the same.
            if (c.tipo == Tipo::Varchar || c.tipo == Tipo::DataHora) tipo += QStringLiteral("(%1)").arg(c.largura);
            if (c.tipo == Tipo::Numerico) tipo += QStringLiteral("(%1,%2)").arg(c.largura).arg(c.decimais);
            // Positions start at 1, like the row_number of the database side, so a column in the
            // wrong place shows as a difference.
            out << linhaColuna(t.nome, ++pos, c.nome, tipo, c.colacao, c.nula, c.identidade);
        }
        if (!t.chave.isEmpty())
            out << QStringLiteral("primary key %1 %2 (%3)").arg(t.nome.toLower(), t.nomeChave.toLower(), t.chave.join(',').toLower());
        // The index name is the one name not lowered here, so the catalogue must already hold it
        // as the server stores it. The columns keep their order, which is part of what the index
        // is.
        for (const Catalogo::Indice &i : t.indices)
            out << QStringLiteral("index %1 %2 %3(%4)").arg(t.nome.toLower(), i.nome, i.unico ? "unique " : "", i.colunas.join(',').toLower());
    }
    return out;
}

QList<QStringList> linhas(DbConnection &cn, const QString &sql, int colunas)
{
    QList<QStringList> out;
    QSqlQuery q = cn.query();
    // EXPECT and not ASSERT, since a fatal assertion can only be used in a function returning
    // void. A failed query marks the test as failed and gives an empty list.
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << " -> " << q.lastError().text().toStdString();
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < colunas; ++i) r << q.value(i).toString();
        out << r;
    }
    return out;
}

// The same lines, read from the database's own catalogue.
QStringList daBaseDados(DbConnection &cn)
{
    QStringList out;
    // Only base tables count; views are listed in the same place and would have no match in the
    // catalogue.
    for (const QStringList &r : linhas(cn, "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                                           "AND table_type = 'BASE TABLE'", 1))
        out << "table " + r[0];
    // The position is counted anew with row_number because ordinal_position keeps a gap where a
    // column was dropped: 1, 2, 4 becomes 1, 2, 3. The width is put together in SQL in the same
    // form doCatalogo uses, and a missing collation becomes an empty text.
    for (const QStringList &r :
         linhas(cn,
                "SELECT c.table_name, row_number() OVER (PARTITION BY c.table_name ORDER BY c.ordinal_position), c.column_name, "
                "c.udt_name || CASE WHEN c.udt_name = 'varchar' THEN '(' || c.character_maximum_length || ')' "
                "  WHEN c.udt_name = 'numeric' THEN '(' || c.numeric_precision || ',' || c.numeric_scale || ')' "
                "  WHEN c.udt_name = 'timestamp' THEN '(' || c.datetime_precision || ')' ELSE '' END, "
                "coalesce(c.collation_name, ''), c.is_nullable, c.is_identity "
                "FROM information_schema.columns c JOIN information_schema.tables t "
                "ON t.table_schema = c.table_schema AND t.table_name = c.table_name AND t.table_type = 'BASE TABLE' "
                "WHERE c.table_schema = current_schema()",
                7))
        out << linhaColuna(r[0], r[1].toInt(), r[2], r[3], r[4], r[5] == "YES", r[6] == "YES");
    // Turns an array of column numbers (%1) of a table (%2) into names joined by commas. WITH
    // ORDINALITY keeps the order of the array: {3,1} gives the third column first, where a plain
    // join could return them in any order.
    const QString colunas = QStringLiteral(
        "array_to_string(ARRAY(SELECT a.attname FROM unnest(%1) WITH ORDINALITY u(n, o) "
        "JOIN pg_attribute a ON a.attrelid = %2 AND a.attnum = u.n ORDER BY u.o), ',')");
    for (const QStringList &r :
         linhas(cn,
                "SELECT c.relname, k.conname, " + colunas.arg("k.conkey", "k.conrelid") +
                    " FROM pg_constraint k JOIN pg_class c ON c.oid = k.conrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                    "WHERE n.nspname = current_schema() AND k.contype = 'p'",
                3))
        out << QStringLiteral("primary key %1 %2 (%3)").arg(r[0], r[1], r[2]);
    // An index over plain columns is listed by their names, and one with an expression by the
    // server's own text for each key part. Indexes that belong to a primary key or another
    // constraint are left out, as they are not separate indexes. Foreign keys are excepted from
    // that rule: their conindid points at the index of the referenced table, which would otherwise
    // vanish from the list.
    for (const QStringList &r :
         linhas(cn,
                "SELECT t.relname, i.relname, CASE WHEN x.indisunique THEN 'unique ' ELSE '' END, "
                "CASE WHEN x.indexprs IS NULL THEN (" + colunas.arg("x.indkey::int2[]", "x.indrelid") +
                    ") ELSE array_to_string(ARRAY(SELECT pg_get_indexdef(x.indexrelid, k, true) "
                    "FROM generate_series(1, x.indnkeyatts) k ORDER BY k), ',') END" +
                    " FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid "
                    "JOIN pg_namespace n ON n.oid = t.relnamespace WHERE n.nspname = current_schema() "
                    "AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = x.indexrelid AND k.contype <> 'f')",
                4))
        out << QStringLiteral("index %1 %2 %3(%4)").arg(r[0], r[1], r[2], r[3]);
    return out;
}

// The template is held as a function and called only in the test body. The cases are built when
// the tests are registered, so listing them needs no server.
struct Caso {
    const char *nome;
    Base base;
    QString (*modelo)();
};

// GoogleTest finds this by the argument's namespace, so it must stay beside Caso; without it a
// failing case would be printed as raw bytes.
void PrintTo(const Caso &c, std::ostream *os) { *os << c.nome; }

class CatalogueMatchesDatabase : public ::testing::TestWithParam<Caso> {};

// Compares two lists of lines, one from the catalogue and one from a new database made from the
// template of the same kind. A schema change that reaches only one side shows up as the lines that
// differ.
TEST_P(CatalogueMatchesDatabase, TablesColumnsOrderTypesAndKeys)
{
    const Catalogo::Esquema &e = Catalogo::de(GetParam().base);
    // A catalogue that could not be built would give a long list of differences, so its own error
    // is reported first and the test stops.
    ASSERT_TRUE(e.estado().ok()) << e.estado().error().text.toStdString() << " / " << e.estado().error().detail.toStdString();
    TestDb::FreshDatabase db("cat", GetParam().modelo());
    DbConnection cn = db.open();
    const QStringList esperado = daBaseDados(cn);
    const QStringList catalogo = doCatalogo(e);
    // Two empty lists would be equal, so a query that finds nothing must not pass as agreement.
    ASSERT_GT(esperado.size(), 50);
    EXPECT_EQ(Catalogue::difference(esperado, catalogo), "");
    EXPECT_EQ(catalogo.size(), esperado.size()) << "a line listed twice";
}

// The last argument makes the test names end in Company and Config; GoogleTest requires such names
// to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Bases, CatalogueMatchesDatabase,
                         ::testing::Values(Caso{"Company", Base::Empresa, &TestDb::companyTemplate},
                                           Caso{"Config", Base::Configuracao, &TestDb::configTemplate}),
                         [](const auto &i) { return std::string(i.param.nome); });

TEST(Catalogue, AnswersByNameAsTheServerFoldsIt)
{
    const Catalogo::Esquema &e = Catalogo::empresa();
    const Catalogo::Tabela *marcas = e.tabela("tabmarcas");
    ASSERT_NE(marcas, nullptr);
    // Comparing pointers shows that both spellings reach the same entry, not two equal copies. The
    // names that come back keep the spelling of the declaration.
    EXPECT_EQ(marcas, e.tabela("TABMARCAS"));
    EXPECT_EQ(marcas->nome, "TabMarcas");
    EXPECT_EQ(marcas->base, Base::Empresa);
    ASSERT_NE(marcas->coluna("CODIGO"), nullptr);
    EXPECT_EQ(marcas->coluna("CODIGO")->nome, "Codigo");
    ASSERT_NE(marcas->codigo(), nullptr);
    EXPECT_EQ(marcas->codigo()->nome, "Codigo");
    EXPECT_EQ(marcas->chave, QStringList{"NumRegisto"});
    // True for a column that is the key by itself, here NumRegisto, whatever the case of the
    // letters.
    EXPECT_TRUE(marcas->chaveUnica("numregisto"));
    EXPECT_FALSE(marcas->chaveUnica("Descricao"));
    EXPECT_EQ(marcas->coluna("Nada"), nullptr);

    // Tables without a code, and a key declared with other letters.
    EXPECT_EQ(e.tabela("TabViaturasAbastecimentos")->codigo(), nullptr);
    const Catalogo::Tabela *admins = Catalogo::configuracao().tabela("Admins");
    ASSERT_NE(admins, nullptr);
    // This table declares its key as Numregisto. The lookup must still find it and return the name
    // as declared.
    ASSERT_NE(admins->numRegisto(), nullptr);
    EXPECT_EQ(admins->numRegisto()->nome, "Numregisto");
    EXPECT_EQ(admins->base, Base::Configuracao);
}

TEST(Catalogue, KeepsEachDatabaseKindApart)
{
    // The version row has the same name in both, with another shape.
    const Catalogo::Coluna *empresa = Catalogo::empresa().tabela("Actualiza")->coluna("Versao");
    const Catalogo::Coluna *config = Catalogo::configuracao().tabela("Actualiza")->coluna("Versao");
    EXPECT_EQ(empresa->tipoSql(), "citext");
    EXPECT_EQ(config->tipoSql(), "varchar(50)");
    EXPECT_EQ(config->colacao, "C");
    // Asking for a table of the other kind gives null, not an error, so callers must check before
    // using the pointer.
    EXPECT_EQ(Catalogo::empresa().tabela("Empresas"), nullptr);
    EXPECT_EQ(Catalogo::configuracao().tabela("TabViaturas"), nullptr);

    // A later type change wins: the driver's password hash grew to 256.
    const Catalogo::Coluna *pwd = Catalogo::empresa().tabela("TabCondutores")->coluna("Password");
    EXPECT_EQ(pwd->tipoSql(), "varchar(256)");
    EXPECT_EQ(pwd->colacao, "");
}

TEST(Catalogue, UnknownTableIsAnErrorNamingIt)
{
    // Unlike tabela, which returns null, procura returns a Result whose error carries the name
    // asked for, ready to be shown. Both ignore the case of letters.
    const Result<const Catalogo::Tabela *> r = Catalogo::empresa().procura("TabInexistente");
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().text.contains("TabInexistente")) << r.error().text.toStdString();
    const Result<const Catalogo::Tabela *> ok = Catalogo::empresa().procura("tabpecas");
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ((*ok)->nome, "TabPecas");
}

// Definitions as the steps write them, and what the catalogue makes of them.
TEST(Catalogue, ReadsColumnDefinitions)
{
    // Each row has a definition and what must be read from it. tipoSql gives one spelling per
    // type, so "character varying(256)" comes back as varchar(256). A timestamp's precision goes
    // in the width, a type without one has width 0, and a column counts as nullable unless NOT
    // NULL is written.
    const struct {
        const char *definicao;
        const char *tipo;
        int largura, decimais;
        const char *colacao;
        bool nula, identidade;
    } casos[] = {
        {"Codigo citext", "citext", 0, 0, "", true, false},
        {"Data varchar(10) COLLATE \"C\"", "varchar(10)", 10, 0, "C", true, false},
        {"Valor numeric(19,4)", "numeric(19,4)", 19, 4, "", true, false},
        {"DataSys timestamp(0) DEFAULT LOCALTIMESTAMP(0)", "timestamp(0)", 0, 0, "", true, false},
        {"NumRegisto bigint GENERATED BY DEFAULT AS IDENTITY NOT NULL", "bigint", 0, 0, "", false, true},
        {"Password character varying(256)", "varchar(256)", 256, 0, "", true, false},
        {"Obrigatoria integer not null", "integer", 0, 0, "", false, false},
        {"Taxa double precision", "double precision", 0, 0, "", true, false},
        {"Activo boolean", "boolean", 0, 0, "", true, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.definicao);
        const std::optional<Catalogo::Coluna> col = Catalogo::Coluna::daDefinicao(c.definicao);
        ASSERT_TRUE(col.has_value());
        EXPECT_EQ(col->tipoSql(), c.tipo);
        EXPECT_EQ(col->largura, c.largura);
        EXPECT_EQ(col->decimais, c.decimais);
        EXPECT_EQ(col->colacao, c.colacao);
        EXPECT_EQ(col->nula, c.nula);
        EXPECT_EQ(col->identidade, c.identidade);
    }
    // An unknown type, or text left over after the known parts, gives no column at all. Reading
    // only the part understood would silently lose the CHECK.
    EXPECT_FALSE(Catalogo::Coluna::daDefinicao("Valor money").has_value());
    EXPECT_FALSE(Catalogo::Coluna::daDefinicao("Valor numeric(19,4) CHECK (Valor > 0)").has_value());
}

// A run without a server follows the shaping steps, and refuses what it could not follow.
TEST(Catalogue, RunWithoutServerShapesAndRefuses)
{
    // Given a schema instead of a connection, the run records: the steps change e in memory and no
    // server is involved.
    Catalogo::Esquema e(Base::Empresa);
    SchemaRun run(e);
    EXPECT_TRUE(run.recording());
    EXPECT_FALSE(run.connection().isOpen());
    EXPECT_TRUE(run.createStandardTable("TabTeste"));
    EXPECT_TRUE(run.addColumn("TabTeste", "Codigo", "citext", QVariant(QString(""))));
    EXPECT_TRUE(run.addColumn("TabTeste", "codigo", "integer")); // already there: kept as it is
    EXPECT_TRUE(run.index("TabTeste", "IDX_Codigo", "Codigo", true));
    EXPECT_TRUE(run.alterColumn("TabTeste", "Codigo", "varchar(20) not null"));
    EXPECT_TRUE(run.exec("UPDATE TabTeste SET Codigo = ''")); // data: nothing to do
    EXPECT_TRUE(run.exists("tabteste"));
    EXPECT_TRUE(run.columnExists("TabTeste", "CODIGO"));
    // Checked before the refusals below, because each of those is a failure of this same run.
    ASSERT_TRUE(run.ok());

    const Catalogo::Tabela *t = e.tabela("TabTeste");
    ASSERT_NE(t, nullptr);
    // The standard table brings one column of its own, so Codigo is at index 1. The second
    // addColumn, with integer, added nothing.
    ASSERT_EQ(t->colunas.size(), 2);
    // The altered definition replaces both type and nullability: citext that allowed Null is now
    // varchar(20) without it.
    EXPECT_EQ(t->colunas[1].tipoSql(), "varchar(20)");
    EXPECT_FALSE(t->colunas[1].nula);
    EXPECT_EQ(t->nomeChave, "PK_TabTeste");
    // codigo() returns the address of the element in colunas, not a copy.
    EXPECT_EQ(t->codigo(), &t->colunas[1]);

    // Each of these would leave the catalogue unlike the database.
    EXPECT_FALSE(run.exec("ALTER TABLE TabTeste ADD COLUMN Outra integer"));
    // Raw SQL that changes the structure is refused even for a known table and column, while the
    // UPDATE above was accepted. Such changes have to go through the run's own methods, which also
    // update the catalogue.
    EXPECT_FALSE(run.exec("CREATE INDEX x ON TabTeste (Codigo)"));
    EXPECT_FALSE(run.addColumn("TabNada", "Codigo", "citext"));
    EXPECT_FALSE(run.addColumn("TabTeste", "Valor", "money"));
    EXPECT_FALSE(run.index("TabTeste", "IDX_Nada", "Nada", false));
    EXPECT_FALSE(run.primaryKey("TabOutra", "PK_TabOutra"));
    // One failure for each of the six calls above, so none of the accepted steps, the repeated
    // column included, left one behind.
    EXPECT_EQ(run.failures().size(), 6);
    // A refused step leaves the table as it was: neither Outra nor Valor was added.
    EXPECT_EQ(t->colunas.size(), 2);
}

} // namespace

} // namespace FicheiroCatalogoTest

