// A company is named by its code alone: the rows that give an account a company hold the code, a
// key of Empresas, so that the database refuses any other text and every reader (the account
// editor, the company list, the role plan of every restore, the company's delete) gives one answer
// for a row; an older configuration's rows, and an older version's copy, take the code, and what
// their readers read apart waits for an administrator.
#include "support/Administrador.h"

#include "company/data/DadosEmpresas.h"
#include "db/Administracao.h"
#include "db/ConfigSchema.h"
#include "db/MudancasConfiguracao.h"
#include "db/Reserva.h"
#include "db/SchemaRun.h"
#include "db/VekDBase.h"
#include "security/data/ContasUtilizadores.h"

#include <QTemporaryDir>

namespace FicheiroCompanyRowsTest {

namespace {

using TestLogins::Login;

const QString Password = u("Empresa#2026xy");

// A row of UserDatabases and the company it opens, to every reader alike (none: empty).
struct Caso {
    const char *caso;
    QString valor, abre;
};

class CompanyRows : public SessaoAdministrador {
protected:
    QString a, b; // two companies, each with its read-write role; b's database exists too
    Login rui{TestLogins::nome("rui")}, ze{TestLogins::nome("ze")};

    void SetUp() override
    {
        SessaoAdministrador::SetUp();
        a = empresa(1, u("Alfa"));
        b = empresa(2, u("Beta"));
        DbConnection root = cfg.open();
        TestDb::dropDatabase(baseDe(b));
        TestDb::exec(root, {QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(baseDe(b).toLower(), Papeis::Dono)});
        for (const Login *l : {&rui, &ze}) {
            ASSERT_TRUE(Papeis::CriaLogin(root, l->nome, Password).ok());
            TestDb::exec(root, {QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 0, 0)").arg(l->nome)});
        }
    }
    void TearDown() override { TestDb::dropDatabase(baseDe(b)); }
    static QString baseDe(const QString &codigo) { return MainMod::ProductPrefix + codigo; }

    // A statement with its values, as the superuser (`antigo`: as an older program or a peer that
    // wrote it before the key, whose triggers do not run): its SQLSTATE ("" when it ran).
    QString estado(const QString &sql, const QVariantList &valores, bool antigo = false)
    {
        DbConnection root = cfg.open();
        QSqlQuery q = root.query();
        if (antigo) {
            EXPECT_TRUE(q.exec(u("SET session_replication_role = replica")));
        }
        const Status s = execBound(q, sql, valores);
        return s ? QString() : q.lastError().nativeErrorCode();
    }
    VekDBase::Relatorio actualiza()
    {
        DbConnection root = cfg.open();
        return VekDBase::Actualiza_BaseDados(root, true, QString(), false);
    }
    // The configuration as an older program left it: the rows name their company by any text, and
    // two companies may have one code.
    void semChaves()
    {
        DbConnection root = cfg.open();
        TestDb::exec(root, {u("DO $$ DECLARE r record; BEGIN FOR r IN SELECT conrelid::regclass::text AS t, conname FROM pg_constraint "
                              "WHERE contype = 'f' AND starts_with(conname, 'empresa_') LOOP "
                              "EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', r.t, r.conname); END LOOP; END $$"),
                            u("DROP INDEX IF EXISTS ") + SchemaRun::indexName(u("Empresas"), u("IX_Empresas_Codigo"))});
    }
    QString linhas()
    {
        return valor(u("SELECT string_agg(concat_ws('>', t, l, d), ' ' ORDER BY concat_ws('>', t, l, d) COLLATE \"C\") FROM (SELECT 'd' AS t, LoginName::text AS l, Db_Name::text AS d "
                       "FROM UserDatabases UNION ALL SELECT 'e', Login::text, DBName::text FROM UsersEmpresas) x"));
    }

    // What each reader opens to `login`: the editor's ticks, the company list, the companies whose
    // role the plan of a restore gives him (he holds none now).
    struct Abre {
        QStringList editor, lista, plano;
    };
    Abre abre(const QString &login)
    {
        Abre r;
        DbConnection cn;
        EXPECT_TRUE(MainMod::AbreConnexaoConfig(cn));
        const Result<ContasUtilizadores::Lida> lida = ContasUtilizadores::Le(cn, login);
        EXPECT_TRUE(lida.ok()) << lida.error().text.toStdString();
        if (lida) r.editor = lida->empresas;
        const Result<std::optional<QList<Empresas::Empresa>>> lista = Empresas::Permitidas(cn, login);
        EXPECT_TRUE(lista.ok()) << lista.error().text.toStdString();
        if (lista && *lista)
            for (const Empresas::Empresa &e : **lista) r.lista << e.codigo;
        const Result<MudancasConfiguracao::Plano> plano = MudancasConfiguracao::Planeia(cn, cn, {});
        EXPECT_TRUE(plano.ok()) << plano.error().text.toStdString();
        if (plano)
            for (const MudancasConfiguracao::Papel &p : plano->papeis)
                if (p.login == login)
                    for (const QString &c : {a, b})
                        if (p.papel == Papeis::Escrita(baseDe(c))) r.plano << (p.concede ? c : u("-") + c);
        return r;
    }
};

// Every text a row may hold for company b, each of its own login: the database takes its code alone
// (any other is no company's, 23503), and the same row as an older program or a peer wrote it opens
// one thing to every reader: b for its code, nothing for the rest; b's delete takes the rows that
// open it, with its Empresas row, and no other.
TEST_F(CompanyRows, EveryRowNamesItsCompanyByItsCodeAndEveryReaderGivesOneAnswer)
{
    const Caso casos[]{
        {"its code", b, b},
        {"its database's name, as an older version wrote it", baseDe(b), {}},
        {"a restore's passing name", baseDe(b) + u("_reposta"), {}},
        {"a creation's passing name", baseDe(b) + u("_em_criacao"), {}},
        {"another prefix before its code", MainMod::ProductPrefix + u("zz") + b, {}},
        {"a code of no company", u("0999"), {}},
    };
    std::vector<std::unique_ptr<Login>> contas;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        contas.push_back(std::make_unique<Login>(Login{rui.nome + QStringLiteral("_") + QString::number(contas.size())}));
        const QString &l = contas.back()->nome;
        {
            DbConnection root = cfg.open();
            ASSERT_TRUE(Papeis::CriaLogin(root, l, Password).ok());
        }
        ASSERT_EQ(estado(u("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES (?, 0, 0)"), {l}), QString());
        const QString sql = u("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES (?, ?)");
        EXPECT_EQ(estado(sql, {l, c.valor}), c.abre.isEmpty() ? u("23503") : QString());
        if (c.abre.isEmpty()) {
            ASSERT_EQ(estado(sql, {l, c.valor}, true), QString());
        }
        const QStringList esperadas = c.abre.isEmpty() ? QStringList() : QStringList{c.abre};
        const Abre r = abre(l);
        EXPECT_EQ(r.editor, esperadas);
        EXPECT_EQ(r.lista, esperadas);
        EXPECT_EQ(r.plano, esperadas);
    }
    // UsersEmpresas, an older version's, holds the code alone too.
    EXPECT_EQ(estado(u("INSERT INTO UsersEmpresas (Login, DBName) VALUES (?, ?)"), {rui.nome, baseDe(b)}), u("23503"));
    EXPECT_EQ(estado(u("INSERT INTO UsersEmpresas (Login, DBName) VALUES (?, ?)"), {rui.nome, b}), QString());
    for (const QString &c : {a, b})
        ASSERT_EQ(estado(u("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES (?, ?)"), {rui.nome, c}), QString());

    Reserva::esvazia();
    const Status eliminada = Empresas::Elimina(b, u("Beta"), u("Criação de Empresas"));
    ASSERT_TRUE(eliminada.ok()) << eliminada.error().text.toStdString();
    for (int i = 0; i < int(std::size(casos)); ++i) {
        SCOPED_TRACE(casos[i].caso);
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM UserDatabases WHERE LoginName = '%1'").arg(contas[i]->nome)),
                  casos[i].abre.isEmpty() ? u("1") : u("0"));
    }
    EXPECT_EQ(valor(u("SELECT count(*) FROM UsersEmpresas")), u("0"));
    EXPECT_EQ(abre(rui.nome).editor, QStringList{a});
}

// An older configuration's rows: those every reader read as one company (its database's name, in
// any case) take its code; a row of an account that its readers read apart (another prefix, a
// passing name's suffix, no company at all), and two companies of one code, are named for the
// administrator, and nothing is rewritten nor keyed until he decided (the account saved again in
// the editor, the extra company row gone). A row that names no company of a login without an
// account, and one of UsersEmpresas, which no reader read, go.
TEST_F(CompanyRows, AnOlderConfigurationsRowsTakeTheCodeAndWhatItsReadersReadApartWaitsForAPerson)
{
    semChaves();
    const QString semConta = u("t_sem_conta");
    {
        DbConnection root = cfg.open();
        TestDb::exec(root,
                     {QStringLiteral("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES ('%1', 'Marvolen%3'), ('%1', 'MARVOLEN%4'), "
                                     "('%2', 'Marvolen%4_reposta'), ('%2', 'Marvolenzz%3'), ('%2', '0999'), ('%2', 'marvolen%3'), "
                                     "('%5', 'Marvolen%4_em_criacao'), ('%5', 'Marvolen%3')")
                          .arg(rui.nome, ze.nome, a, b, semConta),
                      QStringLiteral("INSERT INTO UsersEmpresas (Login, DBName) VALUES ('%1', 'Marvolen%2'), ('%1', 'Marvolenzz%2')").arg(rui.nome, a),
                      QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES ('%1', 'Alfa repetida')").arg(a)});
    }
    const QString antes = linhas();
    const VekDBase::Relatorio r = actualiza();
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.texto().contains(QStringLiteral("'%1': 'Marvolen%2_reposta', 'Marvolenzz%3', '0999' (abre também a empresa %3)").arg(ze.nome, b, a)))
        << r.texto().toStdString();
    EXPECT_TRUE(r.texto().contains(u("Marque em cada uma, na Manutenção de Utilizadores, as empresas que deve abrir e grave-a."))) << r.texto().toStdString();
    EXPECT_TRUE(r.texto().contains(QStringLiteral("%1: 'Alfa' (registo ").arg(a))) << r.texto().toStdString();
    EXPECT_TRUE(r.texto().contains(u("'Alfa repetida' (registo "))) << r.texto().toStdString();
    EXPECT_FALSE(r.texto().contains(rui.nome)) << r.texto().toStdString();
    EXPECT_FALSE(r.texto().contains(semConta)) << r.texto().toStdString();
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(estado(u("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES (?, '0998')"), {rui.nome}), QString());
    // Meanwhile no reader reads a row of another form: ze's passing name gives him b's role no more.
    const Abre meio = abre(ze.nome);
    EXPECT_TRUE(meio.plano.isEmpty()) << meio.plano.join(u' ').toStdString();
    ASSERT_EQ(estado(u("DELETE FROM UserDatabases WHERE Db_Name = '0998'"), {}), QString());

    // The administrator decides: the repeated company goes, and ze opens a.
    ASSERT_EQ(estado(u("DELETE FROM Empresas WHERE Descricao = 'Alfa repetida'"), {}), QString());
    {
        DbConnection cn;
        ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
        const Status gravada = ContasUtilizadores::Grava(cn, {ze.nome, std::nullopt, 0, 0, 0, Utilizadores::Conta::Gravacao::Existente}, {a});
        ASSERT_TRUE(gravada.ok()) << gravada.error().text.toStdString();
    }
    const VekDBase::Relatorio depois = actualiza();
    ASSERT_TRUE(depois.ok()) << depois.texto().toStdString();
    EXPECT_EQ(linhas(), QStringList({u("d>") + rui.nome + u(">") + a, u("d>") + rui.nome + u(">") + b, u("d>") + semConta + u(">") + a,
                                     u("d>") + ze.nome + u(">") + a, u("e>") + rui.nome + u(">") + a})
                            .join(u' '));
    const Abre r2 = abre(rui.nome);
    EXPECT_EQ(r2.editor, QStringList({a, b}));
    EXPECT_EQ(r2.lista, QStringList({a, b}));
    EXPECT_EQ(r2.plano, QStringList({a, b}));
    EXPECT_EQ(abre(ze.nome).editor, QStringList{a});
    // The keys are there: a row for no company is refused, and a run after reads nothing more.
    EXPECT_EQ(estado(u("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES (?, ?)"), {ze.nome, baseDe(b)}), u("23503"));
    EXPECT_TRUE(actualiza().ok());
}

// An older version's configuration copy names an account's companies by their databases' names: they
// restore as their codes. One that holds an account's row of no company is refused naming it before
// any question, the live configuration as it was.
TEST_F(CompanyRows, AnOlderVersionsCopyRestoresItsRowsAsCodesAndOneReadApartIsRefusedNamingIt)
{
    QTemporaryDir pasta;
    ASSERT_EQ(estado(u("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('t_fora', 0, 0)"), {}), QString());
    const auto copia = [&](const QStringList &valores) {
        semChaves();
        {
            DbConnection root = cfg.open();
            TestDb::exec(root, {u("DELETE FROM UserDatabases")});
            for (const QString &v : valores) TestDb::exec(root, {u("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES ") + v});
        }
        ASSERT_TRUE(Administracao::CopiaBaseDados(MainMod::Servidor, cfg.name(), MainMod::UID, MainMod::PWD, pasta.path()).ok());
        ASSERT_EQ(estado(u("DELETE FROM UserDatabases"), {}), QString());
        ASSERT_TRUE(actualiza().ok());
    };
    int perguntas = 0;
    const auto repoe = [&] {
        Reserva::esvazia();
        return Administracao::RepoeBaseDados(MainMod::Servidor, cfg.name(), MainMod::UID, MainMod::PWD, pasta.path(),
                                             [&](const MudancasConfiguracao::Mudancas &) {
                                                 ++perguntas;
                                                 return true;
                                             });
    };
    copia({QStringLiteral("('%1', 'Marvolen%2'), ('%1', 'marvolen%3'), ('%4', 'Marvolenzz%2')").arg(rui.nome, a, b, u("t_sem_conta"))});
    Status s = repoe();
    ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(linhas(), QStringList({u("d>") + rui.nome + u(">") + a, u("d>") + rui.nome + u(">") + b}).join(u' '));

    copia({QStringLiteral("('%1', 'Marvolen%2'), ('t_fora', 'Marvolen%3_reposta')").arg(rui.nome, a, b)});
    const QString antes = linhas();
    perguntas = 0;
    s = repoe();
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(perguntas, 0);
    EXPECT_TRUE(s.error().text.contains(QStringLiteral("'t_fora': 'Marvolen%1_reposta'").arg(b))) << s.error().text.toStdString();
    EXPECT_TRUE(s.error().text.contains(Administracao::TextoContasRepetidas)) << s.error().text.toStdString();
    EXPECT_EQ(linhas(), antes);
}

} // namespace

} // namespace FicheiroCompanyRowsTest
