// The unattended service modes: the "<@>" line, the version marker, and the upgrade of the
// program's databases on the test server.
#include "app/ServicoModos.h"
#include "core/MainMod.h"
#include "db/Papeis.h"
#include "db/Versao.h"
#include "support/ImagensOficiais.h"
#include "support/Logins.h"
#include "support/Plantados.h"
#include "support/GlobalState.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <deque>
#include <optional>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>


namespace FicheiroServicoModosTest {

namespace {

using App::SaidaServico;

TEST(ComandoServico, FieldsAreTakenAsTheyStandAndOnlyTheModeIsUpperCased)
{
    struct Caso {
        const char *linha, *modo, *servidor;
        int autenticacao;
        const char *login, *password, *base;
    };
    // After the mode come server, authentication, login, password and database. A field left out
    // is empty, or 0 for the authentication. The number is read with its blanks, so " 1 " gives 1,
    // while "x" gives 0. A separator inside a password splits it: "p<@>w" gives the password "p"
    // and the database "w".
    const Caso casos[] = {
        {"<@>ACT_DB<@>srv:5432<@>1<@>sa<@>pw<@>MarvolenConfig", "ACT_DB", "srv:5432", 1, "sa", "pw", "MarvolenConfig"},
        {"  <@>act_chk  ", "ACT_CHK", "", 0, "", "", ""},
        {"<@>Act_Db<@> srv <@>x<@> ana ", "ACT_DB", " srv ", 0, " ana", "", ""}, // the line is trimmed, a field not
        {"<@>ACT_DB<@>srv<@> 1 <@>sa<@>p<@>w", "ACT_DB", "srv", 1, "sa", "p", "w"},
        {"<@>ACT_DB<@>srv<@>2<@><@>", "ACT_DB", "srv", 2, "", "", ""},
        {"<@>", "", "", 0, "", "", ""},
    };
    for (const Caso &c : casos) {
        const std::optional<App::ComandoServico> r = App::LeComandoServico(u(c.linha));
        ASSERT_TRUE(r) << c.linha;
        EXPECT_EQ(r->modo, u(c.modo)) << c.linha;
        EXPECT_EQ(r->servidor, u(c.servidor)) << c.linha;
        EXPECT_EQ(r->autenticacao, c.autenticacao) << c.linha;
        EXPECT_EQ(r->login, u(c.login)) << c.linha;
        EXPECT_EQ(r->password, u(c.password)) << c.linha;
        EXPECT_EQ(r->baseDados, u(c.base)) << c.linha;
    }
    // A service line has to begin with the whole "<@>" once trimmed. "x<@>ACT_CHK" has the mark,
    // but not first, and "<@ACT_CHK" has only part of it. Both give no command, whereas "<@>"
    // alone is a command with an empty mode.
    for (const char *outra : {"", "   ", "srv joao 0001 x", "x<@>ACT_CHK", "<@ACT_CHK"})
        EXPECT_FALSE(App::LeComandoServico(u(outra))) << outra;
}

// Replaces the console of the service modes: lines for standard error gather in erros, standard
// input is fed from entrada, and the program's folder is a temporary one. Tests queue their input
// first, call corre, then compare the exit code, erros and the databases or files.
class Servico : public TestState::Test {
protected:
    void SetUp() override
    {
        consola.erro = [this](const QString &l) { erros << l; };
        consola.leEntrada = [this]() -> std::optional<QString> {
            // An empty queue plays the end of standard input, so a "-" password with nothing
            // queued is a failed read and not an empty password.
            if (entrada.empty()) return std::nullopt;
            QString l = entrada.front();
            entrada.pop_front();
            return l;
        };
        // The folder ends in a slash because file names are appended to it directly, as arquivo()
        // does.
        consola.pastaPrograma = pasta.path() + u'/';
        consola.nomePrograma = u("WMarvolen");
    }
    // No value means that the line is no service command and the program would start as usual; a
    // number is the exit code of the mode that ran.
    std::optional<int> corre(const QString &linha) { return MainMod::ExecutaComando(linha, consola); }
    QString marcador() const
    {
        const MainMod::NumerosVersao v = MainMod::VersaoPrograma();
        // Two digits each for the major and minor numbers and three for the revision: version
        // 1.2.3 gives WMarvolen0102003.txt. The arg calls apply to the file name alone, before the
        // folder is joined, so a percent sign in the path is left as it is.
        return pasta.path() + u("/WMarvolen%1%2%3.txt").arg(v.maior, 2, 10, QChar(u'0')).arg(v.menor, 2, 10, QChar(u'0')).arg(v.revisao, 3, 10, QChar(u'0'));
    }

    QTemporaryDir pasta;
    App::ConsolaServico consola;
    QStringList erros;
    std::deque<QString> entrada;
};

TEST_F(Servico, APlainOrEmptyLineComesBackUntouched)
{
    // Servidor gets a known value first, so that a plain line read as a command would show by
    // changing it. "ACT_CHK" without the mark counts as a plain line.
    MainMod::Servidor = u("antes");
    for (const char *linha : {"", "srv joao 0001 x", "ACT_CHK"}) EXPECT_EQ(corre(u(linha)), std::nullopt) << linha;
    EXPECT_EQ(MainMod::Servidor, u("antes"));
    EXPECT_TRUE(erros.isEmpty());
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());
}

TEST_F(Servico, ActChkWritesAnEmptyMarkerNamedByTheVersion)
{
    // The marker exists beforehand with some text in it. A mode that only checked for the file, or
    // appended to it, would leave a size above 0.
    QFile antes(marcador());
    ASSERT_TRUE(antes.open(QIODevice::WriteOnly));
    antes.write("conteúdo antigo");
    antes.close();
    EXPECT_EQ(corre(u("<@>act_chk")), int(SaidaServico::Sucesso));
    ASSERT_TRUE(QFile::exists(marcador()));
    EXPECT_EQ(QFileInfo(marcador()).size(), 0) << "an existing marker is emptied";
    EXPECT_TRUE(erros.isEmpty());
    EXPECT_TRUE(messages.entries.isEmpty());

    // With a folder that does not exist the marker cannot be created. The mode then answers Falhou
    // and writes one line that begins with the path.
    consola.pastaPrograma = pasta.path() + u("/nao/existe/");
    EXPECT_EQ(corre(u("<@>ACT_CHK")), int(SaidaServico::Falhou));
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith(consola.pastaPrograma)) << erros[0].toStdString();
}

TEST_F(Servico, OtherModesEndWithTheirOwnCodes)
{
    // Three refusals share one exit code: an empty mode, an unknown one and an ACT_IMG with an
    // empty server field. The lines in erros tell them apart, one for each call and in the same
    // order.
    EXPECT_EQ(corre(u("<@>")), int(SaidaServico::ArgumentosInvalidos));
    EXPECT_EQ(corre(u("<@>ACT_XPTO<@>srv")), int(SaidaServico::ArgumentosInvalidos));
    EXPECT_EQ(corre(u("<@>ACT_IMG<@><@>0<@>sa<@>pw")), int(SaidaServico::ArgumentosInvalidos));
    ASSERT_EQ(erros.size(), 3);
    EXPECT_TRUE(erros[1].contains(u("ACT_XPTO")));
    EXPECT_EQ(erros[2], u("ACT_IMG: falta o servidor"));
    EXPECT_TRUE(QDir(pasta.path()).isEmpty()) << "no mode ran";
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Servico, APasswordIsReadWithALimitAndOnlyFromAFile)
{
    // Nothing is expected to listen on port 1, so no database is needed here. A password that
    // cannot be read ends in ArgumentosInvalidos, and one that was read gets as far as the
    // connection and ends in ServidorInacessivel.
    const auto comPassword = [&](const QString &campo) { return corre(u("<@>ACT_DB<@>127.0.0.1:1<@>0<@>ana<@>%1").arg(campo)); };
    // A device without end, a pipe nobody writes to, a line without end: refused at once.
    const QString fifo = pasta.filePath(u("fifo"));
    // A plain open of a pipe for reading waits until somebody opens it for writing. Nobody does
    // here, so a reader that waited would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString longo = pasta.filePath(u("longo"));
    {
        QFile f(longo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte above the limit and no line end. The reader must refuse the line, not cut it
        // down to a password of the permitted length.
        f.write(QByteArray(App::LimitePassword + 1, 'a'));
    }
    for (const QString &f : {u("/dev/zero"), fifo, longo, pasta.path()}) {
        erros.clear();
        EXPECT_EQ(comPassword(u("@") + f), int(SaidaServico::ArgumentosInvalidos)) << f.toStdString();
        ASSERT_EQ(erros.size(), 1) << f.toStdString();
        EXPECT_TRUE(erros[0].startsWith(u("Não foi possível ler a password de ") + f)) << erros[0].toStdString();
    }
    // A line of the limit is a password: the server is asked (and is not there).
    const QString justo = pasta.filePath(u("justo"));
    {
        QFile f(justo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Exactly the limit, with the line end not counted as part of the password.
        f.write(QByteArray(App::LimitePassword, 'a') + "\n");
    }
    EXPECT_EQ(comPassword(u("@") + justo), int(SaidaServico::ServidorInacessivel));

    // Standard input without a line end stops at the limit too.
    const int guardada = ::dup(0);
    // Descriptor 0 belongs to the whole process. Its copy is kept in guardada and put back right
    // after the read, before the result is compared, so that a failed check cannot leave later
    // tests reading /dev/zero.
    const int zero = ::open("/dev/zero", O_RDONLY);
    ASSERT_GE(zero, 0);
    ::dup2(zero, 0);
    // An end-of-file or failure flag left on std::cin by an earlier read would make this one fail
    // at once, and the test would pass without reaching the limit.
    std::cin.clear();
    const std::optional<QString> lida = App::ConsolaServico::doProcesso().leEntrada();
    ::dup2(guardada, 0);
    ::close(zero);
    ::close(guardada);
    // The read that was stopped may leave its flags set, so they are cleared again for whoever
    // reads standard input next.
    std::cin.clear();
    EXPECT_EQ(lida, std::nullopt);
}

// "ACT_IMG" on the test server: the images archive of the program's folder read into a
// configuration database of this test by an administrator that is no superuser.
class ServicoImagens : public Servico {
protected:
    void SetUp() override
    {
        Servico::SetUp();
        MainMod::ConfigDatabase = config.name();
        DbConnection cfg = config.open();
        TestDb::exec(cfg, TestImagens::ddl());
        // Row 9 gives the table earlier content, so the import does not start from an empty one.
        // The grant lets the program's logins connect to this database, which the administrator
        // created below needs.
        TestDb::exec(cfg, {u("INSERT INTO ImagensOficiais (Ind, Descricao, Imagem) VALUES (9, 'Antiga', '\\x00')"),
                           u("GRANT CONNECT ON DATABASE %1 TO %2").arg(config.name(), Papeis::Utilizadores)});
        ASSERT_TRUE(Papeis::CriaLogin(cfg, admin.nome, u("Admin#2026x")).ok());
        ASSERT_TRUE(Papeis::ConcedePapel(cfg, admin.nome, Papeis::Admin, true).ok());
    }
    // The password from standard input, as a caller keeps it off the command line.
    std::optional<int> importa(const QString &password = u("Admin#2026x"))
    {
        // The "-" in the password field makes the mode take one line of standard input, so each
        // run needs its own queued password.
        entrada.push_back(password);
        return corre(u("<@>act_img<@>%1<@>0<@>%2<@>-").arg(TestDb::server(), admin.nome));
    }
    QString linhas()
    {
        // A connection of its own sees only what the import has committed.
        DbConnection cn = config.open();
        return TestDb::scalar(cn, TestImagens::linhasSql());
    }
    QString arquivo() const { return consola.pastaPrograma + Arquivo::ArquivoImagens; }

    TestDb::FreshDatabase config{u("cfg"), TestDb::configTemplate()};
    TestLogins::Login admin{TestLogins::nome("imagens")};
};

TEST_F(ServicoImagens, ActImgImportsTheArchiveOfTheProgramsFolderAndTellsOnlyItsFailures)
{
    const QList<TabelaXml::Coluna> colunas = TestImagens::colunas({{"Ind", "int"}, {"Descricao", "string"}, {"Imagem", "bin.base64"}});
    const auto linha = [](const char *ind, const char *descricao) {
        return TestImagens::Linha{QByteArray(ind), QByteArray(descricao), QByteArray("\\x0a0b")};
    };
    TestImagens::arquivo(arquivo(), {{Arquivo::FicheiroImagens, TestImagens::ficheiro(colunas, {linha("1", "Primeira"), linha("2", "Última")})}});
    EXPECT_EQ(importa(), int(SaidaServico::Sucesso)) << erros.join(u'\n').toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    // The archive carries no caption column, and both of its rows hold the bytes 0a 0b. This text
    // is compared again after each failed import below.
    EXPECT_EQ(linhas(), u("2|Última|0a0b|sem legenda"));

    // A damaged archive, then none at all: told on standard error, the row kept.
    {
        QFile f(arquivo());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // ReadWrite does not truncate, so just the nine bytes from the middle onwards change. The
        // archive is present but damaged, a different failure from the missing file further down.
        f.seek(f.size() / 2);
        f.write("estragado");
    }
    erros.clear();
    EXPECT_EQ(importa(), int(SaidaServico::Falhou));
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith(arquivo() + u(": "))) << erros[0].toStdString();
    EXPECT_TRUE(erros[0].endsWith(u(" - ") + Zip::TextoRecusado)) << erros[0].toStdString();
    ASSERT_TRUE(QFile::remove(arquivo()));
    erros.clear();
    EXPECT_EQ(importa(), int(SaidaServico::Falhou));
    ASSERT_EQ(erros.size(), 1);
    // QString::arg fills both %1 with the same path: once as the start of the line and once inside
    // the message.
    EXPECT_EQ(erros[0], u("%1: 53 - O ficheiro %1 não foi encontrado!").arg(arquivo()));
    EXPECT_EQ(linhas(), u("2|Última|0a0b|sem legenda"));

    // A refused login reaches no table.
    erros.clear();
    // A refused login gives the same code as a server that does not answer. The line then begins
    // with the server and not with the archive's path.
    EXPECT_EQ(importa(u("errada")), int(SaidaServico::ServidorInacessivel));
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith(TestDb::server() + u(": "))) << erros[0].toStdString();
    EXPECT_TRUE(messages.entries.isEmpty()) << "nothing is shown";
}

// Given the server's superuser, the import runs nothing that an administrator hung on the table
// with the superuser's powers: each plant in turn, the archive imported, and the planter no
// superuser, none of its code run as one.
TEST_F(ServicoImagens, ActImgByTheSuperuserRunsNothingAnAdministratorHungOnTheTable)
{
    const QList<TabelaXml::Coluna> colunas = TestImagens::colunas({{"Ind", "int"}, {"Descricao", "string"}, {"Imagem", "bin.base64"}});
    TestImagens::arquivo(arquivo(), {{Arquivo::FicheiroImagens,
                                      TestImagens::ficheiro(colunas, {TestImagens::Linha{QByteArray("1"), QByteArray("Nova"), QByteArray("\\x0a")}})}});
    // This connection logs in as the administrator, so what it plants is created with that login's
    // powers and not with those of the test's superuser.
    DbConnection planta;
    ASSERT_TRUE(Sql.CreateDBConnection(planta, TestDb::server(), config.name(), admin.nome, u("Admin#2026x"), 30, Autenticacao::Senha).ok());
    Plantados::funcao(planta, admin.nome);
    Plantados::funcaoQueConta(planta, admin.nome);
    for (const Plantados::Plantio &p : Plantados::naTabela(u("public.ImagensOficiais"), u("Legenda"), u("Imagem"))) {
        SCOPED_TRACE(p.nome);
        TestDb::exec(planta, p.planta);
        // Creating a plant, or the round before, may already have counted a run. Emptying the
        // table just before the import makes the count belong to this plant alone.
        TestDb::exec(planta, {u("DELETE FROM public.plantados_correu")});
        erros.clear();
        // Each import takes one line from the queue, so the password goes in again for every
        // plant.
        entrada.push_back(TestDb::password());
        const std::optional<int> saida = corre(u("<@>ACT_IMG<@>%1<@>0<@>%2<@>-").arg(TestDb::server(), TestDb::user()));
        // Both results are read before desfaz and retira clear the round away, and compared only
        // afterwards. One plant therefore leaves nothing behind for the next, even when its checks
        // fail.
        const QString ganhos = Plantados::ganhos(admin.nome);
        const QString superiores = TestDb::scalar(planta, u("SELECT count(*) FROM public.plantados_correu WHERE super"));
        Plantados::desfaz(admin.nome);
        TestDb::exec(planta, p.retira);
        EXPECT_EQ(ganhos, u("false false"));
        EXPECT_EQ(superiores, u("0")) << "planted code ran as a superuser";
        // The plants refuse nothing of the import, which runs as an administrator would.
        EXPECT_EQ(saida, int(SaidaServico::Sucesso)) << erros.join(u'\n').toStdString();
        // The comparison stops after the image, so the caption is not checked here.
        EXPECT_TRUE(linhas().startsWith(u("1|Nova|0a|"))) << linhas().toStdString();
        EXPECT_EQ(MainMod::UID, TestDb::user()) << "the context is the caller's again";
    }
}

// The program's databases on the test server: a configuration database of this test, the
// companies registered in it, and one database of the same prefix that is no registered company.
class ServicoBasesDados : public Servico {
protected:
    void SetUp() override
    {
        Servico::SetUp();
        MainMod::ConfigDatabase = config.name();
        DbConnection cfg = config.open();
        // Only empresaA and empresaB are registered. estranha has the same prefix and the same
        // template but no row in Empresas, and that row is what makes a database the program's.
        TestDb::exec(cfg, {u("INSERT INTO Empresas (Codigo, Descricao) VALUES ('%1', 'A'), ('%2', 'B')").arg(codigo(empresaA), codigo(empresaB))});
        // All four start from the same old stamp, so a stamp still equal to Antiga afterwards
        // shows that the upgrade did not touch that database.
        for (const TestDb::FreshDatabase *d : {&config, &empresaA, &empresaB, &estranha}) carimba(*d, Antiga);
    }
    // A company's database is named by the prefix followed by its code, so the prefix and then
    // 9951 give the code 9951. The cut goes by length, and the case of the prefix does not matter.
    static QString codigo(const TestDb::FreshDatabase &d) { return d.name().mid(MainMod::ProductPrefix.size()); }
    static void carimba(const TestDb::FreshDatabase &d, const QString &versao)
    {
        DbConnection cn = d.open();
        TestDb::exec(cn, {u("UPDATE Actualiza SET Versao = '%1'").arg(versao)});
    }
    static QString versao(const TestDb::FreshDatabase &d)
    {
        DbConnection cn = d.open();
        return TestDb::scalar(cn, u("SELECT Versao FROM Actualiza"));
    }
    QString linha(const QString &password, const QString &base = QString()) const
    {
        // The four texts are put in by one arg call, so a percent sign and digit inside a password
        // are not taken for a further place to fill. An empty base leaves the last field empty,
        // which asks for all of the program's databases.
        return u("<@>ACT_DB<@>%1<@>0<@>%2<@>%3<@>%4").arg(TestDb::server(), TestDb::user(), password, base);
    }
    // The line written for database `d`.
    QString linhaDe(const TestDb::FreshDatabase &d) const
    {
        for (const QString &l : erros)
            if (l.startsWith(d.name() + u':', Qt::CaseInsensitive)) return l;
        return QString();
    }

    static inline const QString Antiga = u("000000000001");
    TestDb::FreshDatabase config{u("cfg"), TestDb::configTemplate()};
    TestDb::FreshDatabase empresaA{u("marvolen"), TestDb::companyTemplate()};
    TestDb::FreshDatabase empresaB{u("marvolen"), TestDb::companyTemplate()};
    TestDb::FreshDatabase estranha{u("marvolen"), TestDb::companyTemplate()};
};

TEST_F(ServicoBasesDados, ActDbUpgradesOnlyTheProgramsDatabasesAndTellsEachOne)
{
    entrada.push_back(TestDb::password());
    // The "-" takes the password queued above. With no database named, the mode goes through the
    // configuration database and then the registered companies.
    EXPECT_EQ(corre(linha(u("-"))), int(SaidaServico::Sucesso)) << erros.join(u'\n').toStdString();
    const QString actual = MainMod::TextoVersao();
    EXPECT_EQ(versao(config), actual);
    EXPECT_EQ(versao(empresaA), actual);
    EXPECT_EQ(versao(empresaB), actual);
    EXPECT_EQ(versao(estranha), Antiga) << "a database of the prefix that is no registered company is left alone";
    // Three lines for four databases: the configuration database first, then the two companies.
    // The unregistered one is not even mentioned.
    ASSERT_EQ(erros.size(), 3) << erros.join(u'\n').toStdString();
    EXPECT_TRUE(erros[0].startsWith(MainMod::ConfigDatabase + u(": Base de dados actualizada"))) << erros[0].toStdString();
    EXPECT_TRUE(linhaDe(empresaA).contains(u("actualizada para a versão ") + actual)) << linhaDe(empresaA).toStdString();
    EXPECT_TRUE(linhaDe(estranha).isEmpty());
    EXPECT_TRUE(messages.entries.isEmpty()) << "nothing is asked";
}

// Run by the server's superuser, the upgrade runs nothing that an administrator left in the
// databases with the superuser's powers, and drops the login it worked as (and an older one).
TEST_F(ServicoBasesDados, ActDbByTheSuperuserRunsNothingAnAdministratorLeft)
{
    TestLogins::Login admin{TestLogins::nome("plantador")}, antigo{u("marvolen_exec_t%1").arg(QCoreApplication::applicationPid())};
    {
        DbConnection cfg = config.open();
        ASSERT_TRUE(Papeis::CriaLogin(cfg, admin.nome, u("Admin#2026x")).ok());
        ASSERT_TRUE(Papeis::ConcedePapel(cfg, admin.nome, Papeis::Admin, true).ok());
        DbConnection root = TestDb::open(u("postgres"));
        // A role with the name of a working login, as an earlier run could have left it. After the
        // upgrade pg_roles must no longer hold it.
        TestDb::exec(root, {u("CREATE ROLE %1 LOGIN").arg(antigo.nome)});
    }
    for (const TestDb::FreshDatabase *d : {&config, &empresaA}) {
        DbConnection cn;
        ASSERT_TRUE(Sql.CreateDBConnection(cn, TestDb::server(), d->name(), admin.nome, u("Admin#2026x"), 30, Autenticacao::Senha).ok());
        // The trigger sits on the table that holds the version stamp. The upgrade has to write
        // there, so the planted code is sure to be on its path in both databases.
        Plantados::gatilho(cn, admin.nome, u("public.Actualiza"));
    }
    entrada.push_back(TestDb::password());
    EXPECT_EQ(corre(linha(u("-"))), int(SaidaServico::Sucesso)) << erros.join(u'\n').toStdString();
    EXPECT_EQ(versao(config), MainMod::TextoVersao());
    EXPECT_EQ(versao(empresaA), MainMod::TextoVersao());
    // The stamps above show that the upgrade got past the triggers. This shows that the
    // administrator gained nothing when they were met.
    EXPECT_EQ(Plantados::ganhos(admin.nome), u("false false"));
    DbConnection root = TestDb::open(u("postgres"));
    EXPECT_EQ(TestDb::scalar(root, u("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(antigo.nome)), u("0"));
    EXPECT_EQ(MainMod::UID, TestDb::user()) << "the context is the caller's again";
}

// The program keeps no large objects: once the superuser's upgrade has been through a database, no
// login of the program makes one there (one would make every copy of the company fail).
TEST_F(ServicoBasesDados, AfterActDbByTheSuperuserNoLoginMakesALargeObject)
{
    TestLogins::Login admin{TestLogins::nome("objectos")};
    {
        DbConnection cfg = config.open();
        ASSERT_TRUE(Papeis::CriaLogin(cfg, admin.nome, u("Admin#2026x")).ok());
        ASSERT_TRUE(Papeis::ConcedePapel(cfg, admin.nome, Papeis::Admin, true).ok());
    }
    // Runs one statement as the administrator on a new connection and returns the server's error
    // text, or an empty text when the statement was accepted.
    const auto como = [&](const TestDb::FreshDatabase &d, const QString &sql) {
        DbConnection cn;
        EXPECT_TRUE(Sql.CreateDBConnection(cn, TestDb::server(), d.name(), admin.nome, u("Admin#2026x"), 30, Autenticacao::Senha).ok());
        QSqlQuery q = cn.query();
        return q.exec(sql) ? QString() : q.lastError().text();
    };
    // Before, as in databases made from the server's own template: anyone may.
    for (const TestDb::FreshDatabase *d : {&config, &empresaA, &empresaB}) {
        DbConnection cn = d->open();
        // A privilege belongs to one signature, so both forms of lo_import are named. Granting to
        // PUBLIC makes the starting point certain, whatever the templates already took away.
        TestDb::exec(cn, {u("GRANT EXECUTE ON FUNCTION lo_create(oid), lo_creat(integer), lo_from_bytea(oid, bytea), lo_import(text), "
                            "lo_import(text, oid) TO PUBLIC")});
    }
    // Shows that the administrator could make a large object before the upgrade; without it the
    // refusals below would prove nothing. The object is unlinked in the same statement, so none is
    // left behind.
    EXPECT_EQ(como(empresaA, u("SELECT lo_unlink(lo_create(0))")), QString());
    // A blocked company too.
    {
        DbConnection root = TestDb::open(u("postgres"));
        // New sessions on empresaB now start read-only, including those of the upgrade, which
        // still has to take the functions away there and end in Sucesso.
        TestDb::exec(root, {u("ALTER DATABASE %1 SET default_transaction_read_only = on").arg(empresaB.name())});
    }
    entrada.push_back(TestDb::password());
    EXPECT_EQ(corre(linha(u("-"))), int(SaidaServico::Sucesso)) << erros.join(u'\n').toStdString();
    for (const TestDb::FreshDatabase *d : {&config, &empresaA, &empresaB})
        for (const char *sql : {"SELECT lo_create(0)", "SELECT lo_creat(-1)", "SELECT lo_from_bytea(0, '\\x00')", "SELECT lo_import('/etc/hostname')"}) {
            SCOPED_TRACE(d->name().toStdString() + ": " + sql);
            // An error of any kind is not enough. In the blocked company the read-only state could
            // refuse the call too, and lo_import could fail on its file, so the text must name the
            // missing permission.
            EXPECT_TRUE(como(*d, u(sql)).contains(u("permission denied for function lo_"))) << como(*d, u(sql)).toStdString();
        }
}

// A registered company whose database belongs to somebody else (here the server's superuser) is
// neither taken nor upgraded, and told; the others go on.
TEST_F(ServicoBasesDados, ActDbLeavesADatabaseTheProgramDoesNotOwnAndTellsIt)
{
    DbConnection root = TestDb::open(u("postgres"));
    // The company stays registered and only its owner changes, so ownership alone decides whether
    // its database is upgraded.
    TestDb::exec(root, {u("ALTER DATABASE %1 OWNER TO %2").arg(empresaB.name(), TestDb::user())});
    const QString dono = u("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = '%1'").arg(empresaB.name());
    // The same refusal is wanted from an ordinary administrator and from the superuser, who would
    // have the power to change that database or to take it over.
    for (const char *como : {"login", "superutilizador"}) {
        SCOPED_TRACE(como);
        erros.clear();
        // Declared inside the loop, so that the login exists in the first round only and lasts
        // until that round's checks are done.
        std::optional<TestLogins::Login> admin;
        // Turning one side into std::string compares the characters; two const char pointers would
        // compare addresses.
        if (como == std::string("login")) {
            admin.emplace();
            admin->nome = TestLogins::nome("actdb");
            DbConnection cfg = config.open();
            ASSERT_TRUE(Papeis::CriaLogin(cfg, admin->nome, u("Admin#2026x")).ok());
            ASSERT_TRUE(Papeis::ConcedePapel(cfg, admin->nome, Papeis::Admin, true).ok());
            entrada.push_back(u("Admin#2026x"));
            EXPECT_EQ(corre(u("<@>ACT_DB<@>%1<@>0<@>%2<@>-<@>").arg(TestDb::server(), admin->nome)), int(SaidaServico::Falhou));
        } else {
            entrada.push_back(TestDb::password());
            // One database left out is enough for Falhou, even though the others were upgraded, as
            // empresaA shows below.
            EXPECT_EQ(corre(linha(u("-"))), int(SaidaServico::Falhou));
        }
        EXPECT_EQ(versao(empresaB), Antiga);
        EXPECT_EQ(TestDb::scalar(root, dono), TestDb::user()) << "the owner stays";
        EXPECT_TRUE(linhaDe(empresaB).contains(u("não pertence ao programa"))) << erros.join(u'\n').toStdString();
        EXPECT_EQ(versao(empresaA), MainMod::TextoVersao()) << erros.join(u'\n').toStdString();
    }
}

TEST_F(ServicoBasesDados, ActDbNeverLowersTheStampOfANewerProgram)
{
    // Higher than the stamp of the running program, so empresaA looks as if a later program had
    // upgraded it.
    carimba(empresaA, u("999999999999"));
    const QString ficheiro = pasta.path() + u("/pw");
    QFile f(ficheiro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The "@" form reads the password from this file, and the line end is not part of it.
    f.write(TestDb::password().toUtf8() + "\n");
    f.close();
    // A registered company whose database is gone is told too; the others go on.
    {
        DbConnection cfg = config.open();
        // The code "_sem_base" stands for a database Marvolen_sem_base that was never made, so
        // this company can be found only through its row in Empresas.
        TestDb::exec(cfg, {u("INSERT INTO Empresas (Codigo, Descricao) VALUES ('_sem_base', 'C')")});
    }
    EXPECT_EQ(corre(linha(u("@") + ficheiro)), int(SaidaServico::Falhou));
    EXPECT_EQ(versao(empresaA), u("999999999999"));
    EXPECT_TRUE(linhaDe(empresaA).contains(u("versão mais recente"))) << linhaDe(empresaA).toStdString();
    EXPECT_EQ(versao(empresaB), MainMod::TextoVersao());
    EXPECT_TRUE(erros.join(u'\n').contains(u("Marvolen_sem_base: a empresa está registada mas a base de dados não existe")))
        << erros.join(u'\n').toStdString();
}

TEST_F(ServicoBasesDados, ActDbWithADatabaseNamedUpgradesThatOneAlone)
{
    // The name is given in capitals, and it must still find the database, whose name is matched
    // without regard to case. Here the password stands in the line itself, with neither "-" nor
    // "@".
    EXPECT_EQ(corre(u("<@>ACT_DB<@>%1<@>0<@>%2<@>%3<@>%4")
                        .arg(TestDb::server(), TestDb::user(), TestDb::password(), empresaB.name().toUpper())),
              int(SaidaServico::Sucesso));
    EXPECT_EQ(versao(empresaB), MainMod::TextoVersao());
    EXPECT_EQ(versao(empresaA), Antiga);
    EXPECT_EQ(versao(config), Antiga);
    EXPECT_EQ(erros.size(), 1);

    // A database that is not the program's is refused, whatever its name.
    erros.clear();
    // estranha has the program's prefix and tables, but no registered company stands behind it.
    // Naming it gives no way round that rule.
    EXPECT_EQ(corre(linha(TestDb::password(), estranha.name())), int(SaidaServico::ArgumentosInvalidos));
    EXPECT_EQ(versao(estranha), Antiga);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains(u("não é uma base de dados do programa")));
}

TEST_F(ServicoBasesDados, ActDbWithAWrongOrUnreadablePasswordTouchesNothing)
{
    // A password the server refuses gives ServidorInacessivel. The two below never reach the
    // server, because no password could be read, and give ArgumentosInvalidos.
    EXPECT_EQ(corre(linha(u("errada"))), int(SaidaServico::ServidorInacessivel));
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith(TestDb::server())) << erros[0].toStdString();

    // Nothing was queued, so leEntrada answers with no value.
    EXPECT_EQ(corre(linha(u("-"))), int(SaidaServico::ArgumentosInvalidos)) << "standard input holds nothing";
    EXPECT_EQ(corre(linha(u("@") + pasta.path() + u("/nao-existe"))), int(SaidaServico::ArgumentosInvalidos));
    EXPECT_EQ(erros.size(), 3);
    for (const TestDb::FreshDatabase *d : {&config, &empresaA, &empresaB}) EXPECT_EQ(versao(*d), Antiga);
}

TEST_F(ServicoBasesDados, APasswordThatBeginsWithAnAtIsWrittenWithTwo)
{
    // The process number keeps the role's name apart from that of another test process on the same
    // server.
    const QString login = u("t_arroba_%1").arg(QCoreApplication::applicationPid());
    {
        DbConnection cn = TestDb::open(u("postgres"));
        TestDb::exec(cn, {u("CREATE ROLE %1 LOGIN SUPERUSER PASSWORD '@abc'").arg(login)});
    }
    // The first arg call fills %1 and %2 and leaves %3 for base.arg, which puts the password in.
    const QString base = u("<@>ACT_DB<@>%1<@>0<@>%2<@>%3<@>nenhuma").arg(TestDb::server(), login);
    // "@@abc" is the password "@abc": the server takes it, and then the named database is refused.
    const std::optional<int> r = corre(base.arg(u("@@abc")));
    // The superuser role is dropped before anything is compared, so a failed check cannot leave it
    // on the server.
    TestDb::dropLogin(login);
    EXPECT_EQ(r, int(SaidaServico::ArgumentosInvalidos)) << erros.join(u'\n').toStdString();
    ASSERT_EQ(erros.size(), 1);
    // The exit code alone does not decide: "@@abc" taken as a file name would end in
    // ArgumentosInvalidos too. Only the text about the database "nenhuma" shows that the server
    // accepted the password.
    EXPECT_TRUE(erros[0].startsWith(u("nenhuma: não é uma base de dados do programa"))) << erros[0].toStdString();
    for (const TestDb::FreshDatabase *d : {&config, &empresaA, &empresaB}) EXPECT_EQ(versao(*d), Antiga);
}

} // namespace

} // namespace FicheiroServicoModosTest

