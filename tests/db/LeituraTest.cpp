// The one typed read (db/Lista.h) over its two ways, Qt's driver and libpq's single-row mode, on a
// fresh copy of the company template: the same row reads the same through both.
#include "Helpers.h"

#include "core/ErrorBox.h"
#include "core/Money.h"
#include "db/Catalogo.h"
#include "db/Execucao.h"
#include "db/Libpq.h"
#include "db/Lista.h"

#include <QDate>
#include <QDateTime>

namespace FicheiroLeituraTest {

namespace {

using Execucao::ColunaLista;
using Execucao::Via;

const Via Vias[] = {Via::Qt, Via::Libpq};

const char *nomeDe(Via v) { return v == Via::Qt ? "Qt" : "libpq"; }

class Leitura : public ::testing::Test {
protected:
    void SetUp() override
    {
        cn = db.open();
        TestDb::exec(cn, {"INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('C1', 'Ana Lopes')",
                          "INSERT INTO TabViaturasTrabalho (Viatura, Data, Condutor, NumKilometros, NumDiasPrevistos, DataSys) "
                          "VALUES ('V1', '2024-03-02', 'C1', 123456789012345.6789, 3, '2024-03-02 10:11:12'), "
                          "('V1', '2024-03-01', NULL, NULL, NULL, NULL), ('V1', '2024-03-03', 'C1', -0.0001, -32768, "
                          "'1999-12-31 23:59:59')"});
    }
    // Every row of the read, each its values by name, through `via`.
    Result<QList<QList<std::pair<QString, QVariant>>>> linhas(Via via, const QList<ColunaLista> &colunas,
                                                              const Execucao::Origem &o)
    {
        return Execucao::lista<QList<std::pair<QString, QVariant>>>(
            cn, colunas, o, [](const Linha &l) { return l.valores(); }, via);
    }
    Result<QList<QList<std::pair<QString, QVariant>>>> daTabela(Via via, const QList<ColunaLista> &colunas)
    {
        return Execucao::lista<QList<std::pair<QString, QVariant>>>(
            cn, QStringLiteral("TabViaturasTrabalho"), colunas, QStringLiteral(" t WHERE t.Viatura = ? ORDER BY t.Data"),
            {QStringLiteral("V1")}, [](const Linha &l) { return l.valores(); }, via);
    }

    TestDb::FreshDatabase db{"leitura", TestDb::companyTemplate()};
    DbConnection cn;
};

// Each kind a read takes, with a Null beside it, from a column of the table (by the catalogue's
// type) and from an expression (as the driver gives it, an amount as Money): libpq's values are
// Qt's, of the same types.
TEST_F(Leitura, BothWaysGiveTheSameValuesOfTheSameTypes)
{
    const struct {
        const char *nome;
        const char *expressao; // over the row's own value v
        QMetaType tipo;        // what a value that is not Null reads as
        bool montante = false;
    } casos[] = {
        {"texto", "v::citext", QMetaType::fromType<QString>()},
        {"varchar", "v::varchar(10)", QMetaType::fromType<QString>()},
        {"montante", "v::numeric(19,4)", QMetaType::fromType<Money>(), true},
        {"numerico", "v::numeric(19,4)", QMetaType::fromType<QString>()}, // exact text unless asked as an amount
        {"inteiro", "v::int", QMetaType::fromType<int>()},
        {"pequeno", "v::smallint", QMetaType::fromType<int>()},
        {"dia", "v::date", QMetaType::fromType<QDate>()},
        {"quando", "v::timestamp(0)", QMetaType::fromType<QDateTime>()},
        {"logico", "v::boolean", QMetaType::fromType<bool>()},
    };
    const char *valores[][3] = {
        {"'Estação O''Neil  '", "''", "NULL"},
        {"'2024-02-29'", "''", "NULL"},
        {"'-922337203685477.5808'", "'0.0001'", "NULL"},
        {"'999999999999999.9999'", "'-0.5'", "NULL"},
        {"'-2147483648'", "'7'", "NULL"},
        {"'32767'", "'0'", "NULL"},
        {"'2024-02-29'", "'0001-01-01'", "NULL"},
        {"'2024-02-29 23:59:59'", "'1970-01-01 00:00:00'", "NULL"},
        {"'true'", "'false'", "NULL"},
    };
    for (size_t k = 0; k < std::size(casos); ++k) {
        const auto &c = casos[k];
        SCOPED_TRACE(c.nome);
        QStringList filas;
        for (int i = 0; i < 3; ++i) filas << QStringLiteral("(%1, %2)").arg(i).arg(QLatin1String(valores[k][i]));
        // Each value twice; a read this short makes each value anew.
        const Execucao::Origem o{QStringLiteral("(VALUES %1) AS t(n, v) CROSS JOIN generate_series(1, 2) g").arg(filas.join(u',')),
                                 {{QStringLiteral("t.n >= ?"), {0}}},
                                 QStringLiteral(" ORDER BY t.n, g")};
        const QList<ColunaLista> colunas{{QStringLiteral("Valor"), QLatin1String(c.expressao), c.montante}};
        const auto qt = linhas(Via::Qt, colunas, o);
        const auto pq = linhas(Via::Libpq, colunas, o);
        ASSERT_TRUE(qt.ok()) << qt.error().text.toStdString();
        ASSERT_TRUE(pq.ok()) << pq.error().text.toStdString();
        ASSERT_EQ(qt->size(), 6);
        ASSERT_EQ(pq->size(), 6);
        for (int i = 0; i < 6; ++i) {
            const QVariant &a = (*qt)[i][0].second, &b = (*pq)[i][0].second;
            EXPECT_EQ((*pq)[i][0].first, u("Valor"));
            if (i >= 4) {
                EXPECT_FALSE(a.isValid()) << i; // a Null is no value at all, on both
                EXPECT_FALSE(b.isValid()) << i;
                continue;
            }
            EXPECT_EQ(a.metaType(), c.tipo) << i << " " << a.metaType().name();
            EXPECT_EQ(b.metaType(), c.tipo) << i << " " << b.metaType().name();
            EXPECT_EQ(a, b) << i << " " << a.toString().toStdString() << " / " << b.toString().toStdString();
            EXPECT_EQ(a.toString(), b.toString()) << i;
        }
    }

    // A long read, past the rows libpq's way makes each value anew: values met again (the row
    // before's, or seen rows ago) are the same as Qt's, of the same types, Nulls among them.
    {
        const QList<ColunaLista> colunas{
            {QStringLiteral("Texto"), QStringLiteral("CASE WHEN g % 7 = 0 THEN NULL ELSE 'T' || (g % 50) END")},
            {QStringLiteral("Montante"), QStringLiteral("((g % 300) / 8.0)::numeric(19,4)"), true},
            {QStringLiteral("Unico"), QStringLiteral("g::numeric(19,4)"), true},
            {QStringLiteral("Dia"), QStringLiteral("DATE '2024-01-01' + (g / 100)")},
            {QStringLiteral("Quando"), QStringLiteral("TIMESTAMP '2024-01-01 00:00:00' + (g % 90) * INTERVAL '1 hour'")},
            {QStringLiteral("Inteiro"), QStringLiteral("CASE WHEN g % 11 = 0 THEN NULL ELSE g % 13 END")},
            {QStringLiteral("Logico"), QStringLiteral("g % 3 = 0")}};
        const Execucao::Origem o{QStringLiteral("generate_series(1, 20000) g"), {}, QStringLiteral(" ORDER BY g")};
        const auto qt = linhas(Via::Qt, colunas, o);
        const auto pq = linhas(Via::Libpq, colunas, o);
        ASSERT_TRUE(qt.ok()) << qt.error().text.toStdString();
        ASSERT_TRUE(pq.ok()) << pq.error().text.toStdString();
        ASSERT_EQ(pq->size(), 20000);
        ASSERT_EQ(*pq, *qt);
        for (int i = 0; i < 20000; i += 997)
            for (int j = 0; j < colunas.size(); ++j)
                EXPECT_EQ((*pq)[i][j].second.metaType(), (*qt)[i][j].second.metaType()) << i << " " << j;
    }

    // A table's columns by the catalogue's types: text, an amount as Money, an integer, a timestamp, Null.
    const QList<ColunaLista> doCatalogo{QStringLiteral("NumRegisto"), QStringLiteral("Data"), QStringLiteral("Condutor"),
                                        QStringLiteral("NumKilometros"), QStringLiteral("NumDiasPrevistos"),
                                        QStringLiteral("DataSys"),
                                        {QStringLiteral("NomeCondutor"),
                                         QStringLiteral("SELECT c.Descricao FROM TabCondutores c WHERE c.Codigo = t.Condutor")}};
    const auto qt = daTabela(Via::Qt, doCatalogo);
    const auto pq = daTabela(Via::Libpq, doCatalogo);
    ASSERT_TRUE(qt.ok()) << qt.error().text.toStdString();
    ASSERT_TRUE(pq.ok()) << pq.error().text.toStdString();
    ASSERT_EQ(qt->size(), 3);
    ASSERT_EQ(*pq, *qt);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < doCatalogo.size(); ++j)
            EXPECT_EQ((*pq)[i][j].second.metaType(), (*qt)[i][j].second.metaType()) << i << " " << j;
    EXPECT_FALSE((*pq)[0][3].second.isValid()); // the Null amount
    EXPECT_EQ((*pq)[1][3].second.value<Money>().toSql(), u("123456789012345.6789"));
    EXPECT_EQ((*pq)[2][4].second, QVariant(-32768));
    EXPECT_EQ((*pq)[1][5].second.toDateTime(), QDateTime(QDate(2024, 3, 2), QTime(10, 11, 12)));
    EXPECT_EQ((*pq)[1][6].second.toString(), u("Ana Lopes"));
}

// A name the read does not know, or one that is no SQL name, is refused before any SQL runs on
// either way: the open transaction is not spoilt.
TEST_F(Leitura, ABadColumnNameIsRefusedBeforeAnySql)
{
    const struct {
        QList<ColunaLista> colunas;
        bool daTabela;
        const char *texto;
    } casos[] = {
        {{QStringLiteral("Data"), QStringLiteral("Kilometros")}, true, "Kilometros"},
        {{QStringLiteral("Data"), {QStringLiteral("Data"), QStringLiteral("t.DataFinal")}}, true, "Data"},
        {{{QStringLiteral("x; DROP"), QStringLiteral("1")}}, false, "x; DROP"},
        {{QStringLiteral("Viatura")}, false, "Viatura"}, // no table to take it from
        {{{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("A"), QStringLiteral("2")}}, false, "A"},
        {{}, false, "sem colunas"},
    };
    const Execucao::Origem o{QStringLiteral("TabViaturasTrabalho t"), {}, {}};
    for (const auto &c : casos)
        for (Via via : Vias) {
            SCOPED_TRACE(nomeDe(via));
            TestDb::exec(cn, {"BEGIN"});
            const auto r = c.daTabela ? daTabela(via, c.colunas) : linhas(via, c.colunas, o);
            ASSERT_FALSE(r.ok()) << c.texto;
            EXPECT_TRUE(r.error().text.contains(QString::fromUtf8(c.texto))) << r.error().text.toStdString();
            EXPECT_EQ(TestDb::scalar(cn, "SELECT count(*) FROM TabViaturasTrabalho").toInt(), 3) << c.texto;
            TestDb::exec(cn, {"ROLLBACK"});
        }
}

// A failure after some rows came (the server's in a later row, or the reader's own) stops the read
// and is its answer, never a shorter list; the connection takes the next statement.
TEST_F(Leitura, AnErrorMidRowsStopsTheReadAndIsItsAnswer)
{
    const QList<ColunaLista> colunas{{QStringLiteral("n"), QStringLiteral("100 / (3 - g)")}};
    const Execucao::Origem o{QStringLiteral("generate_series(1, 5) g"), {}, QStringLiteral(" ORDER BY g")};
    for (Via via : Vias) {
        SCOPED_TRACE(nomeDe(via));
        int lidas = 0;
        const Status s = Execucao::percorre(cn, colunas, o, [&](const Linha &) -> Status { ++lidas; return {}; }, via);
        ASSERT_FALSE(s.ok());
        EXPECT_TRUE(s.error().text.contains(u("division by zero")) || s.error().text.contains(u("divisão"))) << s.error().text.toStdString();
        EXPECT_LE(lidas, 2);
        EXPECT_EQ(TestDb::scalar(cn, "SELECT count(*) FROM TabViaturasTrabalho").toInt(), 3);

        int vistas = 0;
        const Result<QList<QString>> r = Execucao::lista<QString>(
            cn, QStringLiteral("TabViaturasTrabalho"), {QStringLiteral("Condutor")}, QStringLiteral(" ORDER BY Data DESC"), {},
            [&](const Linha &l) -> Result<QString> {
                ++vistas;
                if (l.nulo(QStringLiteral("Condutor"))) return Error(ErrorBox::FalhaGeral, QStringLiteral("sem condutor"));
                return l.texto(QStringLiteral("Condutor"));
            },
            via);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().text, u("sem condutor"));
        EXPECT_EQ(vistas, 3); // the Null row comes last by date
        EXPECT_EQ(TestDb::scalar(cn, "SELECT count(*) FROM TabViaturasTrabalho").toInt(), 3);
    }
    // A kind libpq's way does not make is told before the reader sees a row, never guessed.
    int lidas = 0;
    const Status s = Execucao::percorre(cn, {{QStringLiteral("x"), QStringLiteral("1.5::float8")}},
                                        Execucao::Origem{QStringLiteral("generate_series(1, 2) g"), {}, {}},
                                        [&](const Linha &) -> Status { ++lidas; return {}; }, Via::Libpq);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().text.contains(u("x"))) << s.error().text.toStdString();
    EXPECT_EQ(lidas, 0);
}

// A whole statement's columns come by the names the result gives them, on both ways alike.
TEST_F(Leitura, AStatementsColumnsComeByTheirNames)
{
    for (Via via : Vias) {
        SCOPED_TRACE(nomeDe(via));
        QList<QList<std::pair<QString, QVariant>>> lidas;
        const Status s = Execucao::percorre(
            cn, SqlStatement{QStringLiteral("SELECT Data, NumKilometros AS km, Condutor FROM TabViaturasTrabalho WHERE Viatura = ? ORDER BY Data"),
                             {QStringLiteral("V1")}},
            {QStringLiteral("KM")}, [&](const Linha &l) -> Status { lidas << l.valores(); return {}; }, via);
        ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
        ASSERT_EQ(lidas.size(), 3);
        EXPECT_EQ(lidas[0][0].first, u("data"));
        EXPECT_EQ(lidas[0][1].first, u("km"));
        EXPECT_FALSE(lidas[0][1].second.isValid());
        EXPECT_EQ(lidas[2][1].second.value<Money>().toSql(), u("-0.0001"));
        EXPECT_EQ(lidas[1][2].second, QVariant(u("C1")));
        const Status dois = Execucao::percorre(cn, SqlStatement{QStringLiteral("SELECT 1 AS a, 2 AS a"), {}}, QStringList(),
                                               [](const Linha &) -> Status { return {}; }, via);
        ASSERT_FALSE(dois.ok());
        EXPECT_TRUE(dois.error().text.contains(u("a")));
    }
}

// A name the reader asks that the read did not select (a typo, a column left out) is the read's
// error at the first row, on each kind of read and each way, whatever the reader does with it:
// never an empty text or a Null amount that a total turns into 0.
TEST_F(Leitura, ANameTheReadDidNotSelectIsItsErrorAtTheFirstRow)
{
    const QList<ColunaLista> doCatalogo{QStringLiteral("Data"), QStringLiteral("NumKilometros")};
    const QList<ColunaLista> expressoes{{QStringLiteral("Data"), QStringLiteral("t.Data")},
                                        {QStringLiteral("Km"), QStringLiteral("t.NumKilometros"), true}};
    const Execucao::Origem o{QStringLiteral("TabViaturasTrabalho t"), {}, QStringLiteral(" ORDER BY t.Data")};
    const SqlStatement instrucao{QStringLiteral("SELECT Data, NumKilometros AS km FROM TabViaturasTrabalho ORDER BY Data"), {}};
    enum class Forma { Tabela, Origem, Instrucao };
    using Pergunta = std::function<void(const Linha &)>;
    const struct {
        const char *nome;
        Forma forma;
        Pergunta pergunta;
        const char *falta; // the name the error names; none: the read succeeds
    } casos[] = {
        {"a table's column left out, as text", Forma::Tabela, [](const Linha &l) { (void)l.texto(QStringLiteral("Condutor")); }, "Condutor"},
        {"a typo in an amount", Forma::Tabela, [](const Linha &l) { (void)l.montante(QStringLiteral("NumKilometro")).value_or(Money()); }, "NumKilometro"},
        {"asked whether Null", Forma::Origem, [](const Linha &l) { (void)l.nulo(QStringLiteral("Kms")); }, "Kms"},
        {"an expression's name a row later", Forma::Origem,
         [](const Linha &l) { if (!l.nulo(QStringLiteral("Km"))) (void)l.valor(QStringLiteral("Condutor")); }, "Condutor"},
        {"a statement's name as written", Forma::Instrucao, [](const Linha &l) { (void)l.montante(QStringLiteral("NumKilometros")); }, "NumKilometros"},
        {"the names selected, in any case", Forma::Instrucao,
         [](const Linha &l) { (void)l.texto(QStringLiteral("DATA")); (void)l.montante(QStringLiteral("Km")); }, nullptr},
        {"whether the row has a name is no error", Forma::Tabela, [](const Linha &l) { (void)l.contem(QStringLiteral("Condutor")); }, nullptr},
    };
    for (const auto &c : casos)
        for (Via via : Vias) {
            SCOPED_TRACE(std::string(c.nome) + " " + nomeDe(via));
            int lidas = 0;
            const auto cada = [&](const Linha &l) -> Status {
                ++lidas;
                c.pergunta(l);
                return {};
            };
            const Status s = c.forma == Forma::Tabela
                                 ? Execucao::percorre(cn, **Execucao::tabelaDaEmpresa(QStringLiteral("TabViaturasTrabalho")), doCatalogo,
                                                      QStringLiteral(" ORDER BY Data"), {}, cada, via)
                             : c.forma == Forma::Origem ? Execucao::percorre(cn, expressoes, o, cada, via)
                                                        : Execucao::percorre(cn, instrucao, {QStringLiteral("km")}, cada, via);
            if (!c.falta) {
                EXPECT_TRUE(s.ok()) << s.error().text.toStdString();
                EXPECT_EQ(lidas, 3);
                continue;
            }
            ASSERT_FALSE(s.ok());
            EXPECT_EQ(s.error().text, u("A leitura não tem a coluna ") + QString::fromUtf8(c.falta));
            // The first row whose reader asked it: the Null amount's row comes first by date.
            EXPECT_EQ(lidas, QByteArrayView(c.nome) == "an expression's name a row later" ? 2 : 1);
        }

    // Through the typed list too, and the reader's own error does not hide the name it asked.
    for (Via via : Vias) {
        SCOPED_TRACE(nomeDe(via));
        const Result<QList<Money>> r = Execucao::lista<Money>(
            cn, QStringLiteral("TabViaturasTrabalho"), doCatalogo, QStringLiteral(" ORDER BY Data"), {},
            [](const Linha &l) { return l.montante(QStringLiteral("Despesas")).value_or(Money()); }, via);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().text, u("A leitura não tem a coluna Despesas"));
        const Result<QList<Money>> comErro = Execucao::lista<Money>(
            cn, QStringLiteral("TabViaturasTrabalho"), doCatalogo, QStringLiteral(" ORDER BY Data"), {},
            [](const Linha &l) -> Result<Money> {
                if (const std::optional<Money> m = l.montante(QStringLiteral("Despesas"))) return *m;
                return Error(ErrorBox::FalhaGeral, QStringLiteral("sem despesas"));
            },
            via);
        ASSERT_FALSE(comErro.ok());
        EXPECT_EQ(comErro.error().text, u("A leitura não tem a coluna Despesas"));
    }
}

// Names made anew on every row (not the same text's data) are looked up as well as literals,
// past the rows a read remembers them for, on both ways.
TEST_F(Leitura, NamesMadeOnEachRowReadTheirColumns)
{
    const QList<ColunaLista> colunas{{QStringLiteral("c0"), QStringLiteral("g")}, {QStringLiteral("c1"), QStringLiteral("g * 2")}};
    const Execucao::Origem o{QStringLiteral("generate_series(1, 50) g"), {}, QStringLiteral(" ORDER BY g")};
    for (Via via : Vias) {
        SCOPED_TRACE(nomeDe(via));
        qint64 soma = 0;
        int lidas = 0;
        const Status s = Execucao::percorre(
            cn, colunas, o,
            [&](const Linha &l) -> Status {
                ++lidas;
                for (int i = 0; i < 2; ++i) soma += l.valor(QStringLiteral("C") + QString::number(i)).toLongLong();
                soma += l.valor(QStringLiteral("c1")).toLongLong();
                return {};
            },
            via);
        ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
        EXPECT_EQ(lidas, 50);
        EXPECT_EQ(soma, 1275 * 5);
        // A row kept from the read and given a column later reads it, though it was asked before.
        std::optional<Linha> guardada;
        ASSERT_TRUE(Execucao::percorre(cn, colunas, o, [&](const Linha &l) -> Status {
                        if (!guardada) guardada = l;
                        return {};
                    }, via).ok());
        ASSERT_TRUE(guardada.has_value());
        EXPECT_FALSE(guardada->valor(QStringLiteral("Extra")).isValid());
        guardada->define(QStringLiteral("Extra"), 5);
        EXPECT_EQ(guardada->valor(QStringLiteral("Extra")), QVariant(5));
        EXPECT_EQ(guardada->valor(QStringLiteral("c1")), QVariant(2));
        const Status falta = Execucao::percorre(
            cn, colunas, o,
            [&](const Linha &l) -> Status {
                (void)l.valor(QStringLiteral("c") + QString::number(l.valor(QStringLiteral("c0")).toInt() > 20 ? 2 : 1));
                return {};
            },
            via);
        ASSERT_FALSE(falta.ok());
        EXPECT_EQ(falta.error().text, u("A leitura não tem a coluna c2"));
    }
}

// A statement run on the connection from inside the reader drops the rows still to come: the read
// did not see its result's end and says so on both ways, never a success over the rows it saw. A
// read of libpq's own finds the connection busy and is refused: the outer read loses nothing.
TEST_F(Leitura, AStatementRunInsideTheReaderEndsTheReadWithAnError)
{
    using Dentro = std::function<Status(DbConnection &)>;
    const struct {
        const char *nome;
        Dentro dentro;  // none: the read alone
        bool perde;     // the rows after it are lost: the read's error at that row
    } instrucoes[] = {
        {"nothing", {}, false},
        {"a Qt query", [](DbConnection &c) -> Status {
             QSqlQuery q = c.query();
             return execBound(q, QStringLiteral("SELECT 1"), {});
         }, true},
        {"an executed statement", [](DbConnection &c) { return Execucao::executa(c, QStringLiteral("SELECT 1")); }, true},
        {"a libpq statement", [](DbConnection &c) -> Status {
             const Result<qint64> r = Libpq::executa(c, QStringLiteral("SELECT 1"));
             if (!r) return r.error();
             return {};
         }, true},
        {"a read of its own", [](DbConnection &c) {
             return Execucao::percorre(c, {{QStringLiteral("x"), QStringLiteral("1")}},
                                       Execucao::Origem{QStringLiteral("generate_series(1, 3) h"), {}, {}},
                                       [](const Linha &) -> Status { return {}; }, Via::Libpq);
         }, false},
    };
    const Execucao::Origem o{QStringLiteral("generate_series(1, 10000) g"), {}, QStringLiteral(" ORDER BY g")};
    for (Via via : Vias)
        for (const auto &c : instrucoes) {
            SCOPED_TRACE(std::string(nomeDe(via)) + ", " + c.nome);
            int lidas = 0;
            std::optional<Status> dentro;
            const Status s = Execucao::percorre(
                cn, {{QStringLiteral("n"), QStringLiteral("g")}}, o,
                [&](const Linha &l) -> Status {
                    ++lidas;
                    if (l.valor(QStringLiteral("n")).toInt() == 100 && c.dentro) dentro = c.dentro(cn);
                    return {};
                },
                via);
            if (c.perde) {
                ASSERT_FALSE(s.ok());
                EXPECT_EQ(lidas, 100);
                if (via == Via::Libpq) {
                    EXPECT_TRUE(s.error().text.contains(u("linha 100 antes do fim"))) << s.error().text.toStdString();
                }
            } else {
                EXPECT_TRUE(s.ok()) << s.error().text.toStdString();
                EXPECT_EQ(lidas, 10000);
                if (c.dentro) {
                    ASSERT_TRUE(dentro.has_value());
                    EXPECT_FALSE(dentro->ok()); // the connection was still busy with the outer read
                }
            }
            // The connection takes the next statement.
            EXPECT_EQ(TestDb::scalar(cn, "SELECT count(*) FROM TabViaturasTrabalho").toInt(), 3);
        }
}

} // namespace

} // namespace FicheiroLeituraTest
