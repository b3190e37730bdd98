// The table of references of the master tables: every name in the catalogue, and the lookups
// on the test server.
#include "support/GlobalState.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "db/Catalogo.h"
#include "db/CSql.h"
#include "db/Referencias.h"

#include <QElapsedTimer>
#include <QSet>
#include <QSqlQuery>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>


namespace FicheiroReferenciasTest {

using Referencias::Forma;
using Referencias::Referencia;

namespace {

// Walks the reference table against the company catalogue, so a misspelt name shows up here and
// not in a lookup at run time. The scoped traces put the entry's key and the table.column pair
// into any failure message.
TEST(References, EveryTableAndColumnIsInTheCatalogue)
{
    ASSERT_TRUE(Catalogo::empresa().estado().ok());
    QSet<QString> chaves;
    for (const Referencias::Entrada &e : Referencias::tabela()) {
        SCOPED_TRACE(e.chave.toStdString());
        // Keys are stored trimmed and in upper case. The lookups further down, such as "tabMarcas
        // " with its trailing blank, have to reach the same entry as TABMARCAS.
        EXPECT_EQ(e.chave, e.chave.trimmed().toUpper());
        EXPECT_FALSE(chaves.contains(e.chave)) << "twice";
        chaves << e.chave;
        EXPECT_FALSE(e.referencias.isEmpty());
        for (const Referencia &r : e.referencias) {
            SCOPED_TRACE((r.tabela + u'.' + r.coluna).toStdString());
            const Catalogo::Tabela *t = Catalogo::empresa().tabela(r.tabela);
            // An ASSERT because t is dereferenced from here on. It ends the whole test, so entries
            // after the first missing table go unchecked.
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->nome, r.tabela); // spelt as declared
            ASSERT_NE(t->coluna(r.coluna), nullptr);
            EXPECT_EQ(t->coluna(r.coluna)->nome, r.coluna);
            EXPECT_TRUE(t->coluna(r.coluna)->texto());
            // An empty mostrada is allowed: the reference then has no column whose value is shown
            // with the place.
            if (!r.mostrada.isEmpty()) {
                ASSERT_NE(t->coluna(r.mostrada), nullptr) << r.mostrada.toStdString();
                EXPECT_EQ(t->coluna(r.mostrada)->nome, r.mostrada);
            }
            EXPECT_NE(t->numRegisto(), nullptr);
            EXPECT_FALSE(r.lugar.trimmed().isEmpty());
            // This form looks in the database of each company listed in Empresas, so the
            // configuration catalogue must have that table and its Codigo column too.
            if (r.forma == Forma::CadaEmpresa) {
                const Catalogo::Tabela *empresas = Catalogo::configuracao().tabela(u("Empresas"));
                ASSERT_NE(empresas, nullptr);
                EXPECT_NE(empresas->coluna(u("Codigo")), nullptr);
            }
        }
    }
    // The browse windows' keys find their entries in any case; the events' window has none.
    EXPECT_EQ(Referencias::procura(u("tabMarcas ")), Referencias::procura(u("TABMARCAS")));
    ASSERT_NE(Referencias::procura(u("Cambios")), nullptr);
    EXPECT_EQ(Referencias::procura(u("Cambios"))->referencias.first().forma, Forma::CadaEmpresa);
    EXPECT_EQ(Referencias::procura(u("TabEventos")), nullptr);
    EXPECT_EQ(Referencias::procura(u("")), nullptr);
}

TEST(References, ANameOutsideTheCatalogueIsRefusedBeforeAnySql)
{
    DbConnection fechada; // any SQL on it would fail with another error
    // Each of the three references has exactly one wrong part: the table, the searched column,
    // then the shown column.
    const Referencia tabela{u("TabMarca"), u("Codigo"), u("x -> "), u("Codigo"), Forma::Igual};
    const Referencia coluna{u("TabViaturas"), u("Marcas"), u("x -> "), u("Matricula"), Forma::Contem};
    const Referencia mostrada{u("TabViaturas"), u("Marca"), u("x -> "), u("Matricula; DROP TABLE TabViaturas"), Forma::Igual};
    for (const Referencia &r : {tabela, coluna, mostrada}) {
        const auto uso = Referencias::uso(fechada, fechada, r, u("M1"));
        ASSERT_FALSE(uso.ok());
        // The error must quote the wrong part. The third reference has a valid table and column,
        // so the conditional falls through to "DROP", found only in its mostrada.
        EXPECT_TRUE(uso.error().text.contains(r.tabela == u("TabMarca") ? u("TabMarca") : r.coluna == u("Marcas") ? u("Marcas") : u("DROP")))
            << uso.error().text.toStdString();
    }
}

class ReferenceLookups : public TestState::Test {
protected:
    // Declared before the connections, so that these are destroyed first, members being destroyed
    // in reverse order.
    TestDb::FreshDatabase config{u("cfg"), TestDb::configTemplate()};
    TestDb::FreshDatabase empresa{u("emp"), TestDb::companyTemplate()};
    DbConnection cfg, emp;
    void SetUp() override
    {
        state.login();
        cfg = config.open();
        emp = empresa.open();
    }
    // ASSERT_TRUE returns only from this helper. After a failed statement the calling test goes
    // on, already marked as failed.
    void sql(DbConnection &cn, const QString &s, const QVariantList &v = {})
    {
        QSqlQuery q = cn.query();
        const Status st = execBound(q, s, v);
        ASSERT_TRUE(st) << s.toStdString() << ": " << st.error().text.toStdString();
    }
    QString lugar(const Referencia &r, const QString &codigo)
    {
        const auto uso = Referencias::uso(cfg, emp, r, codigo);
        EXPECT_TRUE(uso.ok()) << uso.error().text.toStdString();
        if (!uso.ok() || !uso->has_value()) return u("<none>");
        EXPECT_FALSE((*uso)->causa.has_value());
        return (*uso)->lugar;
    }
};

TEST_F(ReferenceLookups, TheFirstRowByRecordNumberNamesTheUseAndTheCodeIsOnlyAValue)
{
    const Referencia marca{u("TabViaturas"), u("Marca"), u("V -> "), u("Matricula"), Forma::Igual};
    // The doubled quotes store a single one, Rena'ult. Two rows match in different case and the
    // first inserted, 11-AA-11, must be given. The NULL Matricula is there to show as nothing
    // between "V -> " and the bracket.
    sql(emp, u("INSERT INTO TabViaturas (Matricula, Marca) VALUES ('11-AA-11', 'Rena''ult'), ('22-BB-22', 'RENA''ULT'), "
               "(NULL, 'X'), ('33-CC-33', '')"));
    EXPECT_EQ(lugar(marca, u("rena'ult")), u("V -> 11-AA-11)"));
    EXPECT_EQ(lugar(marca, u("X")), u("V -> )"));
    // An empty code is searched like any other value and finds the row whose Marca is ''.
    EXPECT_EQ(lugar(marca, u("")), u("V -> 33-CC-33)"));
    EXPECT_EQ(lugar(marca, u("' OR ''='")), u("<none>"));
    EXPECT_EQ(lugar(marca, u("Renault ")), u("<none>")); // trailing blanks are the server's to compare

    // With no shown column the place comes back as it is, without a value or closing bracket.
    const Referencia semValor{u("MovProduto"), u("PecaCodigo"), u("Histórico de Produtos"), QString(), Forma::Igual};
    sql(emp, u("INSERT INTO MovProduto (PecaCodigo) VALUES ('P1')"));
    EXPECT_EQ(lugar(semValor, u("p1")), u("Histórico de Produtos"));

    // The entry's references in order: the first that finds a row ends the search.
    sql(emp, u("INSERT INTO TabPecas (Codigo, Marca) VALUES ('P9', 'X')"));
    // X is now in both TabViaturas and TabPecas. The vehicle's row wins, and its Matricula is
    // NULL, hence the empty value in the expected text.
    const auto uso = Referencias::primeiroUso(cfg, emp, *Referencias::procura(u("TabMarcas")), u("X"));
    ASSERT_TRUE(uso.ok());
    ASSERT_TRUE(uso->has_value());
    EXPECT_EQ((*uso)->lugar, u("Tabela de Viaturas (Matrícula -> )"));
}

TEST_F(ReferenceLookups, TheBlockedStateIsReadOrItsFailureGiven)
{
    const Result<Resposta> livre = Sql.EstaSoLeitura(emp, empresa.name());
    ASSERT_TRUE(livre.ok());
    EXPECT_EQ(*livre, Resposta::Nao);
    ASSERT_TRUE(Sql.SetReadOnly(empresa.name(), true).ok());
    // The name is given in upper case to show that the state is found whatever the case.
    const Result<Resposta> bloqueada = Sql.EstaSoLeitura(emp, empresa.name().toUpper());
    ASSERT_TRUE(bloqueada.ok());
    EXPECT_EQ(*bloqueada, Resposta::Sim);
    // A connection never opened must give an error, not Nao, which would pass for a database that
    // is not blocked.
    DbConnection fechada;
    EXPECT_FALSE(Sql.EstaSoLeitura(fechada, empresa.name()).ok());
    EXPECT_FALSE(Sql.CheckForReadOnly(fechada, empresa.name()));
}

// A server that takes the connection and never answers.
class Mudo {
public:
    // The port is left at zero, so the system picks a free one and getsockname reads it back.
    // Nothing calls accept: the kernel completes the connection from the listen backlog, and the
    // client then waits for a reply that never comes.
    Mudo()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&a), n) != 0 || ::listen(m_fd, 16) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &n) != 0)
            ADD_FAILURE() << "no listening socket";
        m_porta = ntohs(a.sin_port);
    }
    ~Mudo() { if (m_fd >= 0) ::close(m_fd); }
    // A copy would close the same descriptor twice.
    Mudo(const Mudo &) = delete;
    Mudo &operator=(const Mudo &) = delete;
    QString servidor() const { return u("127.0.0.1:%1").arg(m_porta); }

private:
    int m_fd = -1;
    int m_porta = 0;
};

TEST_F(ReferenceLookups, ACompanyDatabaseThatDoesNotAnswerIsGivenUpAfterFiveSeconds)
{
    // Leaves 0042 as the only company, so the lookup has a single database to try and the expected
    // place is certain.
    sql(cfg, u("DELETE FROM Empresas"));
    sql(cfg, u("INSERT INTO Empresas (Codigo) VALUES ('0042')"));
    Mudo mudo;
    // Changed only after SetUp has opened cfg and emp. Empresas is still read over the existing
    // connection, while the one made for company 0042 goes to the mute server.
    MainMod::Servidor = mudo.servidor();
    const Referencia cambios = Referencias::procura(u("CAMBIOS"))->referencias.first();
    QElapsedTimer relogio;
    relogio.start();
    const auto uso = Referencias::uso(cfg, emp, cambios, u("EUR"));
    const qint64 ms = relogio.elapsed();
    ASSERT_TRUE(uso.ok()) << uso.error().text.toStdString();
    // A company that cannot be read counts as a use, with the reason in causa, and not as a failed
    // result or as no use.
    ASSERT_TRUE(uso->has_value());
    EXPECT_EQ((*uso)->lugar, u("Parâmetros Gerais (Empresa 0042)"));
    EXPECT_TRUE((*uso)->causa.has_value());
    // The lower bound proves that the lookup really waited: a refused connection would return
    // almost at once. The upper one leaves ample room above five seconds for a slow machine.
    EXPECT_GE(ms, 4000);
    EXPECT_LT(ms, 30000);
}

} // namespace

} // namespace FicheiroReferenciasTest

