// One form of a login and of a company code, kept by the configuration's columns: every spelling a
// person types or a file brings (a space of any kind around it, another case, a line end) is the
// same login to the program, to the database's CHECKs, to an older configuration's upgrade, to the
// login window, the company list, the account editor, the rights the server checks and the role
// plan; a configuration copy that holds one is refused naming its rows before any question.
#include "support/Administrador.h"

#include "company/data/DadosEmpresas.h"
#include "db/Acessos.h"
#include "db/Administracao.h"
#include "db/ContaDoLogin.h"
#include "db/Execucao.h"
#include "db/MudancasConfiguracao.h"
#include "db/Reserva.h"
#include "db/VekDBase.h"
#include "security/Login.h"
#include "security/data/ContasUtilizadores.h"
#include "security/frmCriaUtilizador.h"
#include "security/frmUtilizadores.h"
#include "ui/ListView.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlError>
#include <QTemporaryDir>

namespace FicheiroLoginFormTest {

namespace {

using TestLogins::Login;

// A spelling of a login (and of a company code: its case aside) and how a refusal writes it.
struct Grafia {
    const char *caso;
    QString antes, depois;
    enum { Igual, Maiusculas, Mista } caixa = Igual;
    QString mostraAntes, mostraDepois; // what stands for `antes` and `depois` in a named row
    QString de(const QString &nome) const
    {
        QString n = nome;
        if (caixa == Maiusculas) n = n.toUpper();
        if (caixa == Mista) n[0] = n[0].toUpper();
        return antes + n + depois;
    }
    QString codigo(const QString &c) const { return antes + c + depois; }
    bool soCaixa() const { return antes.isEmpty() && depois.isEmpty(); }
    QString mostra(const QString &nome) const
    {
        QString n = nome;
        if (caixa == Maiusculas) n = n.toUpper();
        if (caixa == Mista) n[0] = n[0].toUpper();
        return u'\'' + mostraAntes + n + mostraDepois + u'\'';
    }
};

const QList<Grafia> &grafias()
{
    static const QList<Grafia> g{
        {"a blank before", u(" "), {}, Grafia::Igual, u("\\u0020"), {}},
        {"a blank after", {}, u(" "), Grafia::Igual, {}, u("\\u0020")},
        {"a tab before", u("\t"), {}, Grafia::Igual, u("\\t"), {}},
        {"a tab after", {}, u("\t"), Grafia::Igual, {}, u("\\t")},
        {"a no-break space before", QString(QChar(0x00A0)), {}, Grafia::Igual, u("\\u00a0"), {}},
        {"a no-break space after", {}, QString(QChar(0x00A0)), Grafia::Igual, {}, u("\\u00a0")},
        {"an em space before", QString(QChar(0x2003)), {}, Grafia::Igual, u("\\u2003"), {}},
        {"an ideographic space after", {}, QString(QChar(0x3000)), Grafia::Igual, {}, u("\\u3000")},
        {"a line end after", {}, u("\n"), Grafia::Igual, {}, u("\\n")},
        {"capitals", {}, {}, Grafia::Maiusculas, {}, {}},
        {"a capital first", {}, {}, Grafia::Mista, {}, {}},
    };
    return g;
}

// Spellings of a login made on `b` (a login of this process, in its form), each with the login it
// stands for ("" for none): the form's edges, what looks like a login and is none, and what a
// person types around one. The server's own functions take exactly these as logins.
struct Escrita {
    const char *caso;
    QString grafia, login;
};
QList<Escrita> escritas(const QString &b)
{
    const QString b63 = b + QString(63 - b.size(), u'x');
    const auto dentro = [&](char16_t c) { return b.left(3) + QChar(c) + b.mid(3); };
    return {
        {"the form", b, b},
        {"63 bytes", b63, b63},
        {"64 bytes", b63 + u'x', {}},
        {"capitals", b.toUpper(), b},
        {"a blank before", u' ' + b, b},
        {"capitals and a no-break space after", b.toUpper() + QChar(0x00A0), b},
        {"a BOM before", QChar(0xFEFF) + b, {}},
        {"a BOM after", b + QChar(0xFEFF), {}},
        {"a zero-width space", dentro(0x200B), {}},
        {"a word joiner", dentro(0x2060), {}},
        {"a soft hyphen", dentro(0x00AD), {}},
        {"a Mongolian vowel separator", b + QChar(0x180E), {}},
        {"a right-to-left override", QChar(0x202E) + b, {}},
        {"a decomposed accent", b + u("e\u0301"), {}},
        {"a precomposed accent", b + u("\u00e9"), {}},
        {"the Kelvin sign", QChar(0x212A) + b.mid(1), {}},
        {"a dot", b + u(".x"), {}},
        {"a hyphen", b + u("-x"), {}},
        {"pg_", u("pg_") + b, {}},
        {"marvolen_", u("marvolen_") + b, {}},
        {"only spaces", u(" \t"), {}},
    };
}

// Names that are nobody's: nothing, or spaces only.
const QStringList Vazios{u(""), u(" \t") + QChar(0x00A0)};

const QString Password = u("Forma#2026xy");

class LoginForm : public SessaoAdministrador {
protected:
    std::vector<std::unique_ptr<Login>> logins;
    QString codigo, outro;

    void SetUp() override
    {
        SessaoAdministrador::SetUp();
        codigo = empresa(1, u("Alfa"));
        outro = empresa(2, u("Beta"));
        DbConnection root = cfg.open();
        TestLogins::semRegras(root, cfg.name());
    }
    void TearDown() override
    {
        TestDb::dropRestoreLeftovers(cfg.name());
    }
    // A server login of the program with its password, no account yet.
    QString novoLogin(int n)
    {
        // Two digits each: no name is the start of another.
        logins.push_back(std::make_unique<Login>(Login{TestLogins::nome("forma") + u'_' + QString::number(n + 10)}));
        DbConnection root = cfg.open();
        EXPECT_TRUE(Papeis::CriaLogin(root, logins.back()->nome, Password).ok());
        return logins.back()->nome;
    }
    // The configuration as an older program left it: no column kept a form, no row a company's key.
    void semFormas()
    {
        DbConnection root = cfg.open();
        TestDb::exec(root, {u("DO $$ DECLARE r record; BEGIN FOR r IN SELECT conrelid::regclass::text AS t, conname FROM pg_constraint "
                              "WHERE (contype = 'c' AND starts_with(conname, 'forma_')) OR (contype = 'f' AND starts_with(conname, 'empresa_')) LOOP "
                              "EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', r.t, r.conname); END LOOP; END $$")});
    }
    // A statement with its values, as the superuser: its SQLSTATE ("" when it ran).
    QString estado(const QString &sql, const QVariantList &valores)
    {
        DbConnection root = cfg.open();
        QSqlQuery q = root.query();
        const Status s = execBound(q, sql, valores);
        return s ? QString() : q.lastError().nativeErrorCode();
    }
    VekDBase::Relatorio actualiza()
    {
        DbConnection root = cfg.open();
        return VekDBase::Actualiza_BaseDados(root, true, QString(), false);
    }
    // Whether the server's rights check lets `login` at `chaves` of the company (run as him).
    QString temDireito(const QString &login, const QString &empresa, const QString &uso)
    {
        QStringList chaves;
        for (const ConfigSchema::Direito &d : ConfigSchema::Direitos())
            if (d.uso == uso)
                for (const QString &c : d.chaves) chaves << MainMod::ProgramName + c;
        DbConnection cn = TestLogins::abreComo(cfg.name(), login, Password);
        QSqlQuery q = cn.query();
        const Status s = execBound(q, u("SELECT public.TemDireito(?, ?::text[])::text"), {empresa, Execucao::literalArray(chaves)});
        if (!s) return s.error().text;
        return q.next() ? q.value(0).toString() : u("no row");
    }
    void daDireitos(const QString &login, const QString &empresa, const QString &uso, int valor)
    {
        DbConnection root = cfg.open();
        for (const ConfigSchema::Direito &d : ConfigSchema::Direitos())
            if (d.uso == uso)
                for (const QString &c : d.chaves) TestLogins::defineDireito(root, login, empresa, MainMod::ProgramName + c, valor);
    }
};

// The login the program makes of each spelling is the form the columns take; every other spelling,
// and a name that is nobody's, they refuse (23514), in every column that holds a login or a code.
TEST_F(LoginForm, EverySpellingHasOneFormThatTheProgramAndTheColumnsAgreeOn)
{
    const QString rui = u("rui");
    const QString base = MainMod::ProductPrefix + codigo;
    struct Coluna {
        const char *sql;
        bool codigo; // the value is a company code (else a login)
    };
    const Coluna colunas[]{
        {"INSERT INTO UserManagement (LoginName) VALUES (?)", false},
        {"INSERT INTO UserDatabases (LoginName, Db_Name) VALUES (?, 'Marvolen9999')", false},
        {"INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES (?, '9999', 'k', 1)", false},
        {"INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES ('rui', ?, 'k', 1)", true},
        {"INSERT INTO Empresas (Codigo, Descricao) VALUES (?, 'x')", true},
        {"INSERT INTO SegredosLigacao (Empresa, Produto) VALUES (?, 'WKrimbo')", true},
        {"INSERT INTO ChavesEmpresa (Empresa, Login) VALUES ('9999', ?)", false},
        {"INSERT INTO ChavesEmpresa (Empresa, Login) VALUES (?, 'rui')", true},
    };
    for (const Grafia &g : grafias()) {
        SCOPED_TRACE(g.caso);
        EXPECT_EQ(Papeis::NomeLogin(g.de(rui)), rui);
        for (const Coluna &c : colunas) {
            SCOPED_TRACE(c.sql);
            if (c.codigo && g.soCaixa()) continue; // a code's case is its own
            EXPECT_EQ(estado(u(c.sql), {c.codigo ? g.codigo(u("9998")) : g.de(rui)}), u("23514"));
        }
        if (!g.soCaixa()) {
            EXPECT_EQ(estado(u("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES ('rui', ?)"), {g.codigo(base)}), u("23514"));
        }
    }
    for (const QString &v : Vazios) {
        SCOPED_TRACE((u("empty: '") + v + QStringLiteral("'")).toStdString());
        EXPECT_EQ(Papeis::NomeLogin(v), QString());
        for (const Coluna &c : colunas) EXPECT_EQ(estado(u(c.sql), {v}), u("23514")) << c.sql;
    }
    // The form itself, and the base set's own names, go in.
    EXPECT_EQ(estado(u("INSERT INTO UserManagement (LoginName) VALUES (?)"), {rui}), QString());
    EXPECT_EQ(estado(u("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES (?, ?, 'k', 1)"), {Acessos::UtilizadorBase, Acessos::EmpresaBase}),
              QString());
}

// An older configuration's rows in every spelling are rewritten into their form by the upgrade, and
// then every reader finds them as the person's: the login window, the company list, the account
// editor (which shows the company the row opens and takes it away), the role plan, and the rights
// (a 0 under another spelling still refuses; a 1 under another spelling gives).
TEST_F(LoginForm, AnOlderConfigurationsRowsTakeTheirFormAndEveryReaderFindsThem)
{
    semFormas();
    QStringList nomes;
    {
        DbConnection root = cfg.open();
        for (int i = 0; i < grafias().size(); ++i) {
            const Grafia &g = grafias()[i];
            const QString l = novoLogin(i);
            nomes << l;
            TestDb::exec(root, {QStringLiteral("GRANT EXECUTE ON FUNCTION public.TemDireito(text, text[]) TO %1").arg(l)});
            TestLogins::daPapelEmpresa(root, codigo, l);
            QSqlQuery q = root.query();
            ASSERT_TRUE(execBound(q, u("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES (?, 0, 0)"), {g.de(l)}).ok());
            ASSERT_TRUE(execBound(q, u("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES (?, ?)"),
                                  {g.de(l), g.codigo(MainMod::ProductPrefix + codigo)})
                            .ok());
            // The same row once in form: one of the two is left.
            if (!g.soCaixa()) {
                ASSERT_TRUE(execBound(q, u("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES (?, ?)"), {l, MainMod::ProductPrefix + codigo}).ok());
            }
        }
        for (int i = 0; i < grafias().size(); ++i) {
            const Grafia &g = grafias()[i];
            // The transfer's right only under the spelling; the entity's given as stored and refused under the spelling.
            daDireitos(g.de(nomes[i]), g.codigo(codigo), u("transferencia"), 1);
            if (!g.soCaixa()) daDireitos(nomes[i], codigo, u("entidade"), 1);
            daDireitos(g.de(nomes[i]), g.codigo(codigo), u("entidade"), 0);
        }
    }
    const VekDBase::Relatorio r = actualiza();
    ASSERT_TRUE(r.ok()) << r.texto().toStdString();
    DbConnection cn;
    ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
    for (int i = 0; i < grafias().size(); ++i) {
        const Grafia &g = grafias()[i];
        const QString &l = nomes[i];
        SCOPED_TRACE(g.caso);
        EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(LoginName::text, ',') FROM UserManagement WHERE lower(LoginName::text) LIKE '%%%1%%'")
                            .arg(l)),
                  l);
        Seguranca::EsqueceTentativas();
        const QString uid = MainMod::UID, pwd = MainMod::PWD, servidor = MainMod::Servidor, utilizador = MainMod::Utilizador;
        const Result<Seguranca::Entrada> entrada = Seguranca::AvaliaLogin(TestDb::server(), g.de(l), Password);
        MainMod::UID = uid;
        MainMod::PWD = pwd;
        MainMod::Servidor = servidor;
        MainMod::Utilizador = utilizador;
        ASSERT_TRUE(entrada.ok()) << entrada.error().text.toStdString();
        EXPECT_EQ(entrada->login, l);
        const Result<std::optional<QList<Empresas::Empresa>>> lista = Empresas::Permitidas(cn, g.de(l));
        ASSERT_TRUE(lista.ok()) << lista.error().text.toStdString();
        ASSERT_TRUE(lista->has_value());
        QStringList codigos;
        for (const Empresas::Empresa &e : **lista) codigos << e.codigo;
        EXPECT_EQ(codigos, QStringList{codigo});
        EXPECT_EQ(temDireito(l, codigo, u("transferencia")), u("true"));
        EXPECT_EQ(temDireito(l, codigo, u("entidade")), u("false"));

        const Result<ContasUtilizadores::Lida> lida = ContasUtilizadores::Le(cn, g.de(l));
        ASSERT_TRUE(lida.ok()) << lida.error().text.toStdString();
        EXPECT_TRUE(lida->existe);
        EXPECT_EQ(lida->empresas, QStringList{codigo});
        // Saved without the company: the row that opened it goes, and the plan gives him its role no more.
        const Status gravada = ContasUtilizadores::Grava(cn, {g.de(l), std::nullopt, 0, 0, 0, Utilizadores::Conta::Gravacao::Existente}, {});
        ASSERT_TRUE(gravada.ok()) << gravada.error().text.toStdString();
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM UserDatabases WHERE lower(LoginName::text) LIKE '%%%1%%'").arg(l)), u("0"));
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM UserManagement WHERE lower(LoginName::text) LIKE '%%%1%%'").arg(l)), u("1"));
        const Result<MudancasConfiguracao::Plano> plano = MudancasConfiguracao::Planeia(cn, cn, {});
        ASSERT_TRUE(plano.ok()) << plano.error().text.toStdString();
        EXPECT_FALSE(plano->papeis.contains(MudancasConfiguracao::Papel{l, Papeis::Escrita(MainMod::ProductPrefix + codigo), true}));
    }
    Seguranca::EsqueceTentativas();
    DbConnection root = cfg.open();
    const Result<QStringList> fora = ConfigSchema::ForaDaForma(root);
    ASSERT_TRUE(fora.ok());
    EXPECT_TRUE(fora->isEmpty()) << fora->join(u'\n').toStdString();
}

// Where a row would become what another is once in its form, or nothing, a person must say which is
// right: the upgrade names them, says what to do and rewrites nothing (nor is it stamped); once the
// administrator removed the one, it goes through.
TEST_F(LoginForm, RowsThatCollideOnceInTheirFormAreNamedAndNothingIsRewritten)
{
    semFormas();
    const QString rui = novoLogin(0), ze = novoLogin(1);
    {
        DbConnection root = cfg.open();
        TestDb::exec(root, {QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 0, 1)").arg(rui),
                            QStringLiteral("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES (' %1', 'Marvolen%2')").arg(ze, codigo)});
    }
    const auto fica = [&](const QString &sql, const QVariantList &v) {
        const Result<QString> r = [&]() -> Result<QString> {
            DbConnection root = cfg.open();
            QSqlQuery q = root.query();
            if (Status s = execBound(q, sql, v); !s) return s.error();
            return QString();
        }();
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    };
    for (const Grafia &g : grafias()) {
        if (g.soCaixa()) continue; // the older unique index on the login already took no second case
        SCOPED_TRACE(g.caso);
        fica(u("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES (?, 1, 1)"), {g.de(rui)});
        const VekDBase::Relatorio r = actualiza();
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.texto().contains(QStringLiteral("'") + rui + u("' e ") + g.mostra(rui))) << r.texto().toStdString();
        EXPECT_TRUE(r.texto().contains(u("Elimine uma delas na Manutenção de Utilizadores."))) << r.texto().toStdString();
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM UserDatabases WHERE LoginName::text = ' %1'").arg(ze)), u("1"));
        fica(u("DELETE FROM UserManagement WHERE LoginName::text = ?"), {g.de(rui)});
    }
    for (const QString &v : Vazios) {
        SCOPED_TRACE((u("empty: '") + v + QStringLiteral("'")).toStdString());
        fica(u("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES (?, 1, 1)"), {v});
        const VekDBase::Relatorio r = actualiza();
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.texto().contains(u("Estas contas não têm login (só espaços)"))) << r.texto().toStdString();
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM UserDatabases WHERE LoginName::text = ' %1'").arg(ze)), u("1"));
        fica(u("DELETE FROM UserManagement WHERE LoginName::text = ?"), {v});
    }
    const VekDBase::Relatorio r = actualiza();
    EXPECT_TRUE(r.ok()) << r.texto().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM UserDatabases WHERE LoginName::text = '%1'").arg(ze)), u("1"));
}

// A configuration copy whose rows hold a login or a code in any other spelling is brought into form
// before the question, which names each rewrite (and the account of no login, left out) on a line of
// its own; "Não" leaves the live configuration as it was.
TEST_F(LoginForm, ACopyWithAnyRowOutOfItsFormIsBroughtIntoFormAndTheQuestionNamesEveryRow)
{
    QTemporaryDir pasta;
    const QString rui = novoLogin(0);
    semFormas();
    QStringList esperadas;
    {
        DbConnection root = cfg.open();
        for (const Grafia &g : grafias()) {
            QSqlQuery q = root.query();
            // One account of each spelling at a time is all an older unique index took: the rights rows name the rest.
            ASSERT_TRUE(execBound(q, u("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES (?, ?, ?, 1)"),
                                  {g.de(rui), codigo, QString::fromLatin1(g.caso)})
                            .ok());
            esperadas << QStringLiteral("Direitos de %1%2 na empresa '%3': 1 linha")
                             .arg(g.mostra(rui), g.mostra(rui) == u'\'' + rui + u'\'' ? QString() : QStringLiteral(" (passa a '%1')").arg(rui), codigo);
            if (g.soCaixa()) continue;
            ASSERT_TRUE(execBound(q, u("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES (?, ?, ?, 1)"),
                                  {rui, g.codigo(codigo), QString::fromLatin1(g.caso)})
                            .ok());
            esperadas << QStringLiteral("Direitos de '%1' na empresa %2 (passa a '%3'): 1 linha").arg(rui, g.mostra(codigo), codigo);
        }
        TestDb::exec(root, {QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES (E'%1\\t', 0, 1), (' ', 0, 0)").arg(rui),
                            QStringLiteral("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES (' %1', 'Marvolen%2')").arg(rui, outro)});
        esperadas << QStringLiteral("Conta '%1\\t' (passa a '%1'): 1 linha").arg(rui)
                  << QStringLiteral("Empresa 'Marvolen%1' do utilizador '\\u0020%2' (passa a '%2'): 1 linha").arg(outro, rui);
    }
    ASSERT_TRUE(Administracao::CopiaBaseDados(MainMod::Servidor, cfg.name(), MainMod::UID, MainMod::PWD, pasta.path()).ok());
    const QString antes = valor(u("SELECT md5(string_agg(x::text, ',' ORDER BY x::text)) FROM (SELECT to_jsonb(a) AS x FROM Acessos a "
                                  "UNION ALL SELECT to_jsonb(u) FROM UserManagement u UNION ALL SELECT to_jsonb(d) FROM UserDatabases d) t"));
    QList<MudancasConfiguracao::Mudancas> perguntas;
    Reserva::esvazia();
    const Status s = Administracao::RepoeBaseDados(MainMod::Servidor, cfg.name(), MainMod::UID, MainMod::PWD, pasta.path(),
                                                   [&](const MudancasConfiguracao::Mudancas &m) {
                                                       perguntas << m;
                                                       return false;
                                                   });
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().text, Administracao::TextoReposicaoRecusada);
    ASSERT_EQ(perguntas.size(), 1);
    const QStringList linhas = MudancasConfiguracao::Texto(perguntas[0]).split(u'\n');
    for (const QString &e : esperadas) EXPECT_TRUE(linhas.contains(u("    ") + e)) << e.toStdString() << "\n in: " << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(linhas.contains(u("    Estas contas não têm login (só espaços): '\\u0020'"))) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(valor(u("SELECT md5(string_agg(x::text, ',' ORDER BY x::text)) FROM (SELECT to_jsonb(a) AS x FROM Acessos a "
                      "UNION ALL SELECT to_jsonb(u) FROM UserManagement u UNION ALL SELECT to_jsonb(d) FROM UserDatabases d) t")),
              antes);
}

// One table of spellings, one answer for each from every reader: the program's form (the account
// editor's and the first run's check), the columns' CHECKs, the security log, the account editor,
// the rights the server checks, the users window and an older configuration's upgrade, which
// names every account whose login is none for a person to decide and rewrites nothing.
TEST_F(LoginForm, OneTableOfSpellingsGetsOneAnswerFromEveryReader)
{
    const QString b = TestLogins::nome("grafia");
    const QString de = u("SELECT count(*) FROM %1 WHERE %2::text = ?");
    const auto conta = [&](const QString &tabela, const QString &coluna, const QString &v) {
        DbConnection root = cfg.open();
        QSqlQuery q = root.query();
        EXPECT_TRUE(execBound(q, de.arg(tabela, coluna), {v}).ok());
        return q.next() ? q.value(0).toString() : u("no row");
    };
    const QString w = novoLogin(0);
    {
        DbConnection root = cfg.open();
        TestDb::exec(root, {QStringLiteral("GRANT EXECUTE ON FUNCTION public.TemDireito(text, text[]) TO %1").arg(w),
                            QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 0, 1)").arg(w)});
        TestLogins::daPapelEmpresa(root, codigo, w);
    }
    daDireitos(w, codigo, u("transferencia"), 1);
    // The base set's own name is no account's login.
    EXPECT_EQ(estado(u("INSERT INTO UserManagement (LoginName) VALUES (?)"), {Acessos::UtilizadorBase}), u("23514"));

    const QList<Escrita> deB = escritas(b), deW = escritas(w);
    for (qsizetype i = 0; i < deB.size(); ++i) {
        const Escrita &e = deB[i];
        SCOPED_TRACE(e.caso);
        const bool emForma = e.grafia == e.login; // as stored
        // The program.
        EXPECT_EQ(ContaDoLogin::FormaDoLogin(e.grafia), e.login);
        EXPECT_EQ(Papeis::RecusaLogin(e.grafia).isEmpty(), !e.login.isEmpty());
        // The columns and the security log.
        EXPECT_EQ(estado(u("INSERT INTO UserManagement (LoginName) VALUES (?)"), {e.grafia}), emForma ? QString() : u("23514"));
        EXPECT_EQ(estado(u("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES (?, ?, 'k', 1)"), {e.grafia, codigo}),
                  emForma ? QString() : u("23514"));
        {
            DbConnection root = cfg.open();
            QSqlQuery q = root.query();
            ASSERT_TRUE(execBound(q, u("DELETE FROM UserManagement WHERE LoginName::text = ?"), {e.grafia}).ok());
            ASSERT_TRUE(execBound(q, u("DELETE FROM Acessos WHERE Chave = 'k'"), {}).ok());
            ASSERT_TRUE(execBound(q, u("DELETE FROM LogSegurancas"), {}).ok());
        }
        EXPECT_EQ(estado(u("SELECT RegistaFalhaLogin(?, 'posto', NULL)"), {e.grafia}), e.login.isEmpty() ? u("22023") : QString());
        EXPECT_EQ(conta(u("LogSegurancas"), u("Utilizador"), e.login), e.login.isEmpty() ? u("0") : u("1"));

        // The account editor: the login it stands for, or its refusal.
        messages.clear();
        {
            QPointer<frmCriaUtilizador> f = new frmCriaUtilizador;
            f->setAttribute(Qt::WA_DeleteOnClose);
            f->defineRegisto(u("N"));
            f->defineLogin(QString());
            f->show();
            f->txtLogin->setText(e.grafia);
            f->txtPassword->setText(Password);
            f->txtPasswordC->setText(Password);
            if (!e.login.isEmpty()) logins.push_back(std::make_unique<Login>(Login{e.login}));
            f->cmdOK->click();
            EXPECT_EQ(bool(f) && f->isVisible(), e.login.isEmpty());
            if (f) delete f.data();
        }
        if (e.login.isEmpty()) {
            if (!e.grafia.trimmed().isEmpty()) {
                EXPECT_EQ(messages.texts(), QStringList{Papeis::RecusaLogin(e.grafia)});
            }
        } else {
            EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u(" | ")).toStdString();
            EXPECT_EQ(conta(u("UserManagement"), u("LoginName"), e.login), u("1"));
            EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(e.login)), u("1"));
            DbConnection cn;
            ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
            ASSERT_TRUE(ContasUtilizadores::Elimina(cn, e.login).ok());
        }

        // The rights the server checks: a refusal under the spelling is the working user's only
        // when it is his login as stored, and only a spelling in the form is a row at all.
        const QString sua = deW[i].grafia;
        QStringList chaves;
        for (const ConfigSchema::Direito &d : ConfigSchema::Direitos())
            if (d.uso == u"transferencia")
                for (const QString &c : d.chaves) chaves << MainMod::ProgramName + c;
        for (const QString &c : chaves)
            EXPECT_EQ(estado(u("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES (?, ?, ?, 0) "
                                "ON CONFLICT (Empresa, Utilizador, Chave) DO UPDATE SET Value = 0"), {sua, codigo, c}),
                      sua == deW[i].login ? QString() : u("23514"));
        EXPECT_EQ(temDireito(w, codigo, u("transferencia")), sua == w ? u("false") : u("true"));
        if (sua == w) {
            daDireitos(w, codigo, u("transferencia"), 1);
        } else {
            EXPECT_EQ(estado(u("DELETE FROM Acessos WHERE Utilizador::text = ?"), {sua}), QString());
        }
    }

    // An older configuration's accounts in every spelling, each of its own login.
    semFormas();
    QList<Escrita> todas;
    for (qsizetype i = 0; i < deB.size(); ++i) todas << escritas(b + u'_' + QString::number(i + 10))[i];
    {
        DbConnection root = cfg.open();
        for (const Escrita &e : todas) {
            QSqlQuery q = root.query();
            ASSERT_TRUE(execBound(q, u("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES (?, 0, 1)"), {e.grafia}).ok());
        }
    }
    // The users window writes each out, so that none looks like another, and each row is its account.
    QString chamado;
    frmUtilizadores::defineEditor([&](const QString &login, qint16, QWidget *) { chamado = login; });
    {
        QPointer<frmUtilizadores> f = new frmUtilizadores;
        f->show();
        QStringList mostrados;
        for (int r = 0; r < f->lvwUtilizadores->rowCount(); ++r) mostrados << f->lvwUtilizadores->rows()->text(r, 0);
        for (const Escrita &e : todas) {
            SCOPED_TRACE(e.caso);
            const qsizetype r = mostrados.indexOf(ContaDoLogin::Mostra(e.grafia));
            ASSERT_GE(r, 0) << mostrados.join(u(" | ")).toStdString();
            EXPECT_EQ(mostrados.count(ContaDoLogin::Mostra(e.grafia)), 1);
            f->lvwUtilizadores->setSelectedRow(int(r));
            chamado.clear();
            f->Alterar();
            EXPECT_EQ(chamado, e.grafia);
        }
        delete f.data();
    }
    frmUtilizadores::defineEditor({});
    // The upgrade names each account whose login is none, and rewrites nothing.
    const VekDBase::Relatorio r = actualiza();
    ASSERT_FALSE(r.ok());
    for (const Escrita &e : todas) {
        SCOPED_TRACE(e.caso);
        EXPECT_EQ(r.texto().contains(ContaDoLogin::Mostra(e.grafia)), e.login.isEmpty()) << r.texto().toStdString();
        EXPECT_EQ(conta(u("UserManagement"), u("LoginName"), e.grafia), u("1"));
    }
    EXPECT_TRUE(r.texto().contains(u("Estas contas têm um login que o servidor não aceita"))) << r.texto().toStdString();
    // Once a person deleted them, the rest takes its form.
    {
        DbConnection cn;
        ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
        for (const Escrita &e : todas)
            if (e.login.isEmpty()) {
                ASSERT_TRUE(ContasUtilizadores::Elimina(cn, e.grafia).ok()) << e.caso;
            }
    }
    const VekDBase::Relatorio depois = actualiza();
    EXPECT_TRUE(depois.ok()) << depois.texto().toStdString();
    for (const Escrita &e : todas)
        if (!e.login.isEmpty()) {
            EXPECT_EQ(conta(u("UserManagement"), u("LoginName"), e.login), u("1")) << e.caso;
        }
}

} // namespace

} // namespace FicheiroLoginFormTest
