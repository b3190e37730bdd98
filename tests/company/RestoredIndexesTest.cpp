// A restored company keeps every index and constraint a new company has, each as the program makes
// it: a unique index judges repeats as the server does (a row with a Null in its key repeats
// nothing; a citext code repeats in any case), so Null codes and card files without a file restore
// whole; rows that do repeat a key refuse the restore, naming the table, the index and the rows,
// and the company stays as it was.
#include "EmpresaGerida.h"
#include "support/Administrador.h"

#include "db/Administracao.h"
#include "db/CSql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace FicheiroRestoredIndexesTest {

namespace {

// The indexes and constraints of the tables of `cn`'s database, by name and definition.
QStringList estrutura(DbConnection &cn)
{
    return TestDb::column(cn, u("SELECT 'índice ' || indexname || ': ' || indexdef FROM pg_indexes WHERE schemaname = 'public' "
                                "UNION ALL SELECT 'restrição ' || conrelid::regclass::text || '.' || conname || ': ' || pg_get_constraintdef(oid) "
                                "FROM pg_constraint WHERE connamespace = 'public'::regnamespace ORDER BY 1"));
}

class IndicesRepostos : public SessaoAdministrador {
protected:
    EmpresaGerida gerida;
    QTemporaryDir pasta;

    void SetUp() override
    {
        SessaoAdministrador::SetUp();
        MainMod::ConfigDatabase = cfg.name();
        gerida.cria();
    }
    void TearDown() override
    {
        gerida.apaga();
    }
    QString base() const { return gerida.base->name(); }
    Status repoe()
    {
        return Administracao::RepoeBaseDados(MainMod::Servidor, base(), MainMod::UID, MainMod::PWD, pasta.path(),
                                             [](const MudancasConfiguracao::Mudancas &) { return true; });
    }
};

TEST_F(IndicesRepostos, EveryIndexOfANewCompanyComesBackAndRepeatedRowsRefuseTheRestore)
{
    QStringList nova;
    {
        DbConnection modelo = TestDb::open(TestDb::companyTemplate());
        nova = estrutura(modelo);
    }
    ASSERT_TRUE(nova.contains(u("índice tabmarcas_idx_codigo: CREATE UNIQUE INDEX tabmarcas_idx_codigo ON public.tabmarcas USING btree (codigo)")))
        << nova.join(u'\n').toStdString();
    // Rows a live company could not hold come in only with the index out of the way, as an older
    // program's or another server's copy would bring them.
    const QString semCodigo = u("DROP INDEX tabmarcas_idx_codigo");
    struct Caso {
        const char *nome;
        QStringList linhas;
        QStringList dito; // in the refusal; none: the restore ends whole
    };
    const QList<Caso> casos{
        {"two Null codes and one set, two card files without a file",
         {u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES (NULL, 'x'), (NULL, 'y'), ('A', 'z')"),
          u("INSERT INTO MovFile (Indice, NomeFicheiro, Ficheiro) VALUES (1, 'a.txt', NULL), (2, 'b.txt', NULL), (3, 'c.txt', '\\x01')")},
         {}},
        {"a code twice",
         {semCodigo, u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('A', 'x'), (NULL, 'y'), ('A', 'z'), ('B', 'w')")},
         {u("TabMarcas"), u("tabmarcas_idx_codigo"), u("Codigo 'A' (registos 1, 3)"), Administracao::TextoCorrijaRepetidos}},
        {"a code twice in another case",
         {semCodigo, u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('b1', 'x'), ('B1', 'z')")},
         {u("TabMarcas"), u("tabmarcas_idx_codigo"), u("(registos 1, 2)")}},
        {"one file stored twice",
         {u("DROP INDEX movfile_conteudo"),
          u("INSERT INTO MovFile (Indice, NomeFicheiro, Ficheiro) VALUES (1, 'galp 03.txt', '\\x0102'), (2, E'galp\\t03.txt', '\\x0102')")},
         {u("MovFile"), u("movfile_conteudo"), u("que repetem o mesmo ficheiro: 'galp 03.txt', 'galp\\t03.txt' (registos 1, 2)")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        gerida.apaga();
        gerida.cria();
        {
            DbConnection cn = gerida.base->open();
            TestDb::exec(cn, c.linhas);
        }
        const Status copia = Administracao::CopiaBaseDados(MainMod::Servidor, base(), MainMod::UID, MainMod::PWD, pasta.path());
        ASSERT_TRUE(copia.ok()) << copia.error().text.toStdString();
        const QStringList antes = gerida.somas();
        const Status r = repoe();
        if (c.dito.isEmpty()) {
            ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
            DbConnection cn = gerida.base->open();
            const QStringList reposta = estrutura(cn);
            EXPECT_EQ(reposta, nova);
            EXPECT_EQ(gerida.somas(), antes);
            QSqlQuery q = cn.query();
            EXPECT_FALSE(q.exec(u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('a', 'de novo')"))) << "a repeated code";
            EXPECT_FALSE(q.exec(u("INSERT INTO MovFile (Indice, Ficheiro) VALUES (4, '\\x01')"))) << "a file stored again";
            EXPECT_TRUE(q.exec(u("INSERT INTO TabMarcas (Descricao) VALUES ('outra sem código')"))) << q.lastError().text().toStdString();
        } else {
            ASSERT_FALSE(r.ok());
            const QString &texto = Administracao::TextoSemEstrutura;
            EXPECT_TRUE(r.error().text.startsWith(texto.left(texto.indexOf(u"%1")))) << r.error().text.toStdString();
            for (const QString &d : c.dito) EXPECT_TRUE(r.error().text.contains(d)) << d.toStdString() << "\n" << r.error().text.toStdString();
            EXPECT_EQ(gerida.somas(), antes);
            EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(CSql::EmReposicao(base()))), u("0"));
        }
    }
}

} // namespace

} // namespace FicheiroRestoredIndexesTest
