// A backup made by an earlier version of the program (a company's, the configuration's), and the
// program's own, restores with every row as it was: each table's rows counted and summed over the
// columns the file's version had, and every column a later version added holding the program's
// default. The earlier files were made by those versions (copias/README).
#include "EmpresaGerida.h"
#include "support/Administrador.h"
#include "support/Wait.h"

#include "db/Administracao.h"
#include "db/LocalServer.h"
#include "db/VekDBase.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

namespace FicheiroOlderBackupsTest {

namespace {

QString copias(const QString &nome) { return QDir(QStringLiteral(MARVOLEN_COPIAS)).filePath(nome); }

// A table of the file's version: its columns in their order and its rows' sum over them.
struct Tabela {
    QString nome, colunas, soma;
};

QList<Tabela> leLinhas(const QString &ficheiro)
{
    QList<Tabela> r;
    QFile f(ficheiro);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << ficheiro.toStdString();
    for (const QByteArray &linha : f.readAll().split('\n')) {
        const QStringList campos = QString::fromUtf8(linha).split(u'|');
        if (campos.size() == 3) r << Tabela{campos[0], campos[1], campos[2]};
    }
    return r;
}

// The values' texts as the sums of the files were made: bytes in hex, dates in ISO.
void comoNosFicheiros(DbConnection &cn) { TestDb::exec(cn, {u("SET bytea_output = hex"), u("SET DateStyle = ISO")}); }

// The same of a live database, every column of every table.
QList<Tabela> tabelasDe(DbConnection &cn)
{
    QList<Tabela> r;
    const QStringList linhas = TestDb::column(
        cn, u("SELECT c.relname || '|' || string_agg(a.attname, ',' ORDER BY a.attnum) FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
              "AND a.attnum > 0 AND NOT a.attisdropped WHERE c.relnamespace = 'public'::regnamespace AND c.relkind = 'r' GROUP BY c.relname "
              "ORDER BY c.relname"));
    for (const QString &l : linhas) {
        const QStringList campos = l.split(u'|');
        r << Tabela{campos[0], campos[1], somaDe(cn, campos[0], campos[1])};
    }
    return r;
}

// The program's own rows, as in the earlier files: three in every table (copias/linhas.sql).
QString linhasDeTodas()
{
    QFile f(copias(u("linhas.sql")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    return QString::fromUtf8(f.readAll());
}

class CopiasAntigas : public SessaoAdministrador {
protected:
    EmpresaGerida gerida;
    QTemporaryDir pasta;

    void SetUp() override
    {
        SessaoAdministrador::SetUp();
        MainMod::ConfigDatabase = cfg.name();
        gerida.cria();
        DbConnection cn = gerida.base->open();
        TestDb::exec(cn, {u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('1', 'Antes')")});
    }
    void TearDown() override
    {
        gerida.apaga();
    }
    QString base() const { return gerida.base->name(); }
    bool semSessoes()
    {
        return TestWait::until([&] {
            return valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = '%1' AND pid <> pg_backend_pid()").arg(base()))
                       .toInt() == 0;
        });
    }
};

struct Caso {
    const char *versao;
    const char *ficheiro; // of copias/; none: the program's own backup, made here
};

// The cases in one test: each restores over the company the last one left.
TEST_F(CopiasAntigas, EachVersionsBackupRestoresWithEveryRowEqual)
{
    const Caso casos[]{
        {"this version", nullptr},
        {"the previous version", "company-previous"},
        {"the version before", "company-before-previous"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.versao);
        QList<Tabela> esperadas;
        const QString destino = Administracao::FicheiroCopia(pasta.path(), base());
        QFile::remove(destino);
        if (c.ficheiro) {
            esperadas = leLinhas(copias(QString::fromLatin1(c.ficheiro) + u(".rows")));
            ASSERT_TRUE(QFile::copy(copias(QString::fromLatin1(c.ficheiro) + u(".dump")), destino));
        } else {
            {
                DbConnection cn = gerida.base->open();
                comoNosFicheiros(cn);
                TestDb::exec(cn, {u("DELETE FROM TabMarcas"), linhasDeTodas()});
                // The rows as the schema routine leaves them, which it does at every run.
                const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(cn, false, base(), false);
                ASSERT_TRUE(r.ok()) << r.texto().toStdString();
                esperadas = tabelasDe(cn);
            }
            const Status copia = Administracao::CopiaBaseDados(MainMod::Servidor, base(), MainMod::UID, MainMod::PWD, pasta.path());
            ASSERT_TRUE(copia.ok()) << copia.error().text.toStdString();
        }
        ASSERT_GT(esperadas.size(), 50);
        for (const Tabela &t : esperadas) {
            if (t.nome == u"actualiza") continue; // the version's own row
            EXPECT_TRUE(t.soma.startsWith(u("3:"))) << t.nome.toStdString() << " " << t.soma.toStdString();
        }
        {
            // Whatever the restore keeps of the company before would show.
            DbConnection cn = gerida.base->open();
            TestDb::exec(cn, {u("DELETE FROM TabViaturas"), u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('X', 'Antes')")});
        }
        ASSERT_TRUE(semSessoes());
        const Status r = Administracao::RepoeBaseDados(MainMod::Servidor, base(), MainMod::UID, MainMod::PWD, pasta.path(),
                                                       [](const MudancasConfiguracao::Mudancas &) { return true; });
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();

        DbConnection cn = gerida.base->open();
        comoNosFicheiros(cn);
        const QList<Tabela> agora = tabelasDe(cn);
        QStringList nomes;
        for (const Tabela &t : agora) nomes << t.nome;
        for (const Tabela &t : esperadas) {
            SCOPED_TRACE(t.nome.toStdString());
            ASSERT_TRUE(nomes.contains(t.nome));
            EXPECT_EQ(somaDe(cn, t.nome, t.colunas), t.soma)
                << "the rows now:\n"
                << TestDb::scalar(cn, QStringLiteral("SELECT string_agg(x::text, E'\\n' ORDER BY x::text COLLATE \"C\") FROM (SELECT %2 FROM public.%1) x")
                                          .arg(t.nome, t.colunas))
                       .toStdString();
        }
        // A column the file's version did not have holds the program's default in every row.
        for (const Tabela &t : agora) {
            const auto antiga = std::find_if(esperadas.cbegin(), esperadas.cend(), [&](const Tabela &e) { return e.nome == t.nome; });
            const QStringList tinha = antiga == esperadas.cend() ? QStringList() : antiga->colunas.split(u',');
            for (const QString &coluna : t.colunas.split(u',')) {
                if (tinha.contains(coluna)) continue;
                SCOPED_TRACE((t.nome + u'.' + coluna).toStdString());
                EXPECT_NE(antiga, esperadas.cend()) << "a table the file had not has rows: " << t.soma.toStdString();
                const QString padrao = TestDb::scalar(
                    cn, QStringLiteral("SELECT coalesce(pg_get_expr(d.adbin, d.adrelid), 'NULL') FROM pg_attribute a LEFT JOIN pg_attrdef d "
                                       "ON d.adrelid = a.attrelid AND d.adnum = a.attnum WHERE a.attrelid = 'public.%1'::regclass AND a.attname = '%2'")
                            .arg(t.nome, coluna));
                EXPECT_EQ(TestDb::scalar(cn, QStringLiteral("SELECT count(*) FROM public.%1 WHERE %2 IS DISTINCT FROM (%3)").arg(t.nome, coluna, padrao)),
                          u("0"))
                    << "default " << padrao.toStdString();
            }
        }
    }
}

// One of the server's tools run as the test's superuser, to its end; its words when it failed.
QString corre(const QString &ferramenta, const QStringList &argumentos)
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(u("PGPASSWORD"), TestDb::password());
    p.setProcessEnvironment(ambiente);
    const QString servidor = TestDb::server();
    p.start(LocalServer::serverProgram(ferramenta),
            QStringList{u("-h"), servidor.section(u':', 0, 0), u("-p"), servidor.section(u':', 1), u("-U"), TestDb::user()} + argumentos);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return ferramenta + u(": ") + QString::fromUtf8(p.readAllStandardError());
    return {};
}

// The columns of the previous version's configuration that hold a login.
const QList<std::pair<QString, QString>> ColunasDeLogins{
    {u("usermanagement"), u("loginname")}, {u("userdatabases"), u("loginname")}, {u("acessos"), u("utilizador")},
    {u("usersempresas"), u("login")},      {u("admins"), u("uid")}};

// The previous version's configuration backup (it had no ChavesEmpresa), restored as its accounts'
// administrator: every table the restore loads has the file's rows, as the file's version had them.
// Its logins (every text of its kind: spaces, accents and quotes inside) were let in by that version
// and are no logins now: the file as it is is refused naming them, and once a person gave each a
// login (here in a copy of the file, made as the program makes one) every row comes in as it is.
TEST_F(CopiasAntigas, ThePreviousVersionsConfigurationBackupRestoresWithEveryRowEqual)
{
    // The administrator the file's accounts name, who restores it.
    TestLogins::Login antigo{u("t_copia_antiga")};
    {
        DbConnection root = cfg.open();
        TestDb::dropLogin(antigo.nome);
        ASSERT_TRUE(Papeis::CriaLogin(root, antigo.nome, u("Antiga#2026x")).ok());
        ASSERT_TRUE(Papeis::ConcedePapel(root, antigo.nome, Papeis::Admin, true).ok());
    }
    MainMod::UID = MainMod::Utilizador = MainMod::UtilizadorActivo = antigo.nome;
    MainMod::PWD = MainMod::Password = u("Antiga#2026x");
    // What was done stays the installation's: the work history and the security log are never the file's.
    const QStringList mantidas{u("loggeral"), u("logsegurancas")};
    QMap<QString, QString> antes;
    {
        DbConnection cn = cfg.open();
        comoNosFicheiros(cn);
        TestDb::exec(cn, {u("INSERT INTO LogGeral (Utilizador, Modulo, Accao) VALUES ('viva', 'UT', 'A')")});
        for (const QString &t : mantidas) antes[t] = somaDe(cn, t);
    }
    const QString destino = Administracao::FicheiroCopia(pasta.path(), cfg.name());
    ASSERT_TRUE(QFile::copy(copias(u("configuration-previous.dump")), destino));
    QString pergunta;
    bool responde = false;
    const auto repoe = [&] {
        return Administracao::RepoeBaseDados(MainMod::Servidor, cfg.name(), MainMod::UID, MainMod::PWD, pasta.path(),
                                             [&](const MudancasConfiguracao::Mudancas &m) {
                                                 pergunta = MudancasConfiguracao::Texto(m);
                                                 return responde;
                                             });
    };
    // The file's accounts whose login is no login are left out, named by the question; "Não" changes nothing.
    ASSERT_FALSE(repoe().ok());
    EXPECT_TRUE(pergunta.contains(u("'1 loginname ç'ã «usermanagement»'"))) << pergunta.toStdString();
    TestDb::dropRestoreLeftovers(cfg.name());

    TestDb::FreshDatabase mendada(u("t"));
    ASSERT_EQ(corre(u("pg_restore"), {u("-d"), mendada.name(), copias(u("configuration-previous.dump"))}), QString());
    QMap<QString, QString> somasMendadas;
    {
        DbConnection m = mendada.open();
        comoNosFicheiros(m);
        for (const auto &[tabela, coluna] : ColunasDeLogins) {
            TestDb::exec(m, {QStringLiteral("UPDATE public.%1 SET %2 = 't_antiga_' || left(md5(%2::text), 12) WHERE %2::text !~ '^[a-z0-9_]{1,63}$'")
                                 .arg(tabela, coluna)});
            somasMendadas[tabela] = QString();
        }
    }
    QFile::remove(destino);
    ASSERT_EQ(corre(u("pg_dump"), {u("--format=custom"), u("--no-blobs"), u("--file=") + destino, mendada.name()}),
              QString());
    const QList<Tabela> esperadas = leLinhas(copias(u("configuration-previous.rows")));
    ASSERT_GT(esperadas.size(), 10);
    {
        DbConnection m = mendada.open();
        comoNosFicheiros(m);
        for (const Tabela &t : esperadas)
            if (somasMendadas.contains(t.nome)) somasMendadas[t.nome] = somaDe(m, t.nome, t.colunas);
    }
    responde = true;
    const Status r = repoe();
    ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    DbConnection cn = cfg.open();
    comoNosFicheiros(cn);
    for (const Tabela &t : esperadas) {
        SCOPED_TRACE(t.nome.toStdString());
        if (mantidas.contains(t.nome)) {
            EXPECT_EQ(somaDe(cn, t.nome), antes.value(t.nome));
            continue;
        }
        // The file's rows of the copies' folder, each naming the folder the copy was read from.
        if (t.nome == u"configura") {
            EXPECT_EQ(TestDb::scalar(cn, u("SELECT count(*) || ':' || string_agg(DISTINCT PathBackup::text, ',') FROM Configura")),
                      t.soma.section(u':', 0, 0) + u':' + pasta.path());
            continue;
        }
        // The rows that give a login a company take its code, as the upgrade gives it: the file's
        // name no company of its own (their texts are no company's database) for a login of no
        // account, which no reader ever read, and go.
        if (t.nome == u"userdatabases" || t.nome == u"usersempresas") {
            EXPECT_EQ(TestDb::scalar(cn, QStringLiteral("SELECT count(*) FROM public.%1").arg(t.nome)), u("0"));
            continue;
        }
        EXPECT_EQ(somaDe(cn, t.nome, t.colunas), somasMendadas.value(t.nome, t.soma))
            << "the rows now:\n"
            << TestDb::scalar(cn, QStringLiteral("SELECT string_agg(x::text, E'\\n' ORDER BY x::text COLLATE \"C\") FROM (SELECT %2 FROM public.%1) x")
                                      .arg(t.nome, t.colunas))
                   .toStdString();
    }
    // The table this version added, which the file lacks: empty, no key of anyone's.
    EXPECT_EQ(TestDb::scalar(cn, u("SELECT count(*) FROM ChavesEmpresa")), u("0"));
}

} // namespace

} // namespace FicheiroOlderBackupsTest
