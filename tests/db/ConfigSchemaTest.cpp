// The configuration database: made from nothing, run again, upgraded from an older shape.
#include "Helpers.h"

#include "db/Versao.h"
#include "support/Catalogue.h"
#include "support/Wait.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <atomic>
#include <thread>


namespace FicheiroConfigSchemaTest {

using TestDb::scalar;

namespace {

// Written from the design of the configuration database: every table, column (type, collation,
// nullability, identity, default), key, index, function and policy.
const QStringList ExpectedCatalogue = {
    "column acessos.caption citext null",
    "column acessos.chave citext null",
    "column acessos.chave1 citext null",
    "column acessos.ctrl citext null",
    "column acessos.ctrlcap citext null",
    "column acessos.empresa citext null",
    "column acessos.form citext null",
    "column acessos.numregisto bigint not null identity",
    "column acessos.utilizador citext null",
    "column acessos.value smallint null",
    "column actualiza.convpwd smallint null",
    "column actualiza.limpoulogins smallint null",
    "column actualiza.numregisto bigint not null identity",
    "column actualiza.versao character varying(50) collate C null",
    "column admins.numregisto bigint not null identity",
    "column admins.uid citext null",
    "column cambios.abreviatura citext null",
    "column cambios.codigo citext null",
    "column cambios.dataactualiza character varying(10) collate C null",
    "column cambios.datasys timestamp(0) without time zone null",
    "column cambios.numregisto bigint not null identity",
    "column cambios.simbolo citext null",
    "column cambios.submultiploplural citext null",
    "column cambios.submultiplosingular citext null",
    "column cambios.unidadeplural citext null",
    "column cambios.unidadesingular citext null",
    "column cambios.utilizador citext null",
    "column cambios.valor double precision null",
    "column cambios.valor1 double precision null",
    "column configura.numregisto bigint not null identity",
    "column configura.pathbackup citext null",
    "column empresas.acessoindependente smallint null",
    "column empresas.acessoprincipal smallint null",
    "column empresas.codigo citext null",
    "column empresas.datasys timestamp(0) without time zone null default LOCALTIMESTAMP(0)",
    "column empresas.descricao citext null",
    "column empresas.numregisto bigint not null identity",
    "column empresas.utilizador citext null",
    "column entidade.codigopostal citext null",
    "column entidade.contribuinte citext null",
    "column entidade.datasys timestamp(0) without time zone null",
    "column entidade.emailorigem citext null",
    "column entidade.ftppath citext null",
    "column entidade.ftppwd text null",
    "column entidade.ftpserver citext null",
    "column entidade.ftpuser citext null",
    "column entidade.hsh_segurancazip text null",
    "column entidade.local citext null",
    "column entidade.morada citext null",
    "column entidade.nomeentidade citext null",
    "column entidade.numregisto bigint not null identity",
    "column entidade.pwd_compmin smallint null default 0",
    "column entidade.pwd_expira smallint null default 90",
    "column entidade.pwd_expiraobriga smallint null default 0",
    "column entidade.pwd_numesp smallint null default 0",
    "column entidade.pwd_nummai smallint null default 0",
    "column entidade.pwd_nummin smallint null default 0",
    "column entidade.pwd_numnum smallint null default 0",
    "column entidade.pwd_segurancazip text null",
    "column entidade.setforms smallint null",
    "column entidade.smtplogin citext null",
    "column entidade.smtppassword text null",
    "column entidade.smtpserver citext null",
    "column entidade.telefones citext null",
    "column entidade.utilizador citext null",
    "column entidade.versao character varying(50) collate C null",
    "column loggeral.accao citext null",
    "column loggeral.codempresa citext null",
    "column loggeral.conteudo citext null",
    "column loggeral.data character varying(10) collate C null",
    "column loggeral.datamov character varying(10) collate C null",
    "column loggeral.descempresa citext null",
    "column loggeral.formcaption citext null",
    "column loggeral.hora character varying(10) collate C null",
    "column loggeral.modulo citext null",
    "column loggeral.numregisto bigint not null identity",
    "column loggeral.utilizador citext null",
    "column loggeral.valor numeric(19,4) null",
    "column logsegurancas.accao smallint null",
    "column logsegurancas.datasys timestamp(0) without time zone null",
    "column logsegurancas.destino citext null",
    "column logsegurancas.numregisto bigint not null identity",
    "column logsegurancas.posto citext null",
    "column logsegurancas.sucesso smallint null",
    "column logsegurancas.utilizador citext null",
    "column segredosligacao.basedados citext null",
    "column segredosligacao.empresa citext null",
    "column segredosligacao.login citext null",
    "column segredosligacao.numregisto bigint not null identity",
    "column segredosligacao.produto citext null",
    "column segredosligacao.segredo text null",
    "column segredosligacao.servidor citext null",
    "column segurancasconfigura.dia_semana smallint null",
    "column segurancasconfigura.domingo smallint null",
    "column segurancasconfigura.entrada_saida smallint null",
    "column segurancasconfigura.hora character varying(5) collate C null",
    "column segurancasconfigura.numregisto bigint not null identity",
    "column segurancasconfigura.quarta smallint null",
    "column segurancasconfigura.quinta smallint null",
    "column segurancasconfigura.sabado smallint null",
    "column segurancasconfigura.segunda smallint null",
    "column segurancasconfigura.sexta smallint null",
    "column segurancasconfigura.terca smallint null",
    "column segurancasconfigura.utilizadores citext null",
    "column userdatabases.db_name citext null",
    "column userdatabases.loginname citext null",
    "column userdatabases.numregisto bigint not null identity",
    "column usermanagement.admintasks smallint null",
    "column usermanagement.alldatabases smallint null",
    "column usermanagement.alterapwd smallint null",
    "column usermanagement.lastdtalterapass timestamp(0) without time zone null",
    "column usermanagement.loginname citext null",
    "column usermanagement.numregisto bigint not null identity",
    "column usermanagement.password text null",
    "column usermanagement.primactutil timestamp(0) without time zone null",
    "column usermanagement.validainterno smallint null",
    "column usersempresas.dbname citext null",
    "column usersempresas.login citext null",
    "column usersempresas.numregisto bigint not null identity",
    "function basedadosbloqueada(nome text) returns boolean",
    "function chavesligacao(p_produto text) returns text[]",
    "function definesegredoligacao(p_empresa text, p_produto text, p_valor text, p_servidor text, p_basedados text, p_login text) "
    "returns text security definer",
    "function entidadesegredos(OUT smtp boolean, OUT ftp boolean) returns record security definer",
    "function arquivoentidade(p_empresa text) returns SETOF record security definer",
    "function arquivologsegurancas(p_empresa text) returns SETOF record security definer",
    "function chaveempresa(p_empresa text, p_base text, p_uso text) returns text security definer",
    "function chavesdireito(p_uso text) returns text[]",
    "function copiaacessosbase(p_login text, p_empresa text, p_so_se_nao_existe boolean) returns text security definer",
    "function acessosapagadosretiramchaves() returns trigger security definer",
    "function acessosretiramchaves() returns trigger security definer",
    "function publicachavesempresa(p_base text) returns void",
    "function retirachavesempresa(p_login text, p_empresa text) returns void",
    "function vezeschavesempresas(p_empresas text[]) returns void",
    "function utilizadoresapagadosretiramchaves() returns trigger security definer",
    "function utilizadoresretiramchaves() returns trigger security definer",
    "column chavesempresa.ate bigint null",
    "column chavesempresa.basedados text null",
    "column chavesempresa.baseoid bigint null",
    "column chavesempresa.empresa citext null",
    "column chavesempresa.login citext null",
    "column chavesempresa.numregisto bigint not null identity",
    "column chavesempresa.resumo text null",
    "column chavesempresa.uso text null",
    "index chavesempresa chavesempresa_ix_chavesempresa (basedados, login)",
    "primary key chavesempresa pk_chavesempresa (numregisto)",
    "table chavesempresa",
    "column vezeschavesempresa.empresa citext null",
    "column vezeschavesempresa.numregisto bigint not null identity",
    "index vezeschavesempresa vezeschavesempresa_ix_vezeschavesempresa unique (empresa)",
    "primary key vezeschavesempresa pk_vezeschavesempresa (numregisto)",
    "table vezeschavesempresa",
    "function vezchavesempresa(p_empresa text) returns void",
    "function quemretemvez(p_empresa text) returns text",
    "function codigoempresa(p_empresa text) returns text",
    "function eliminacambio(p_empresa text, p_numregisto bigint) returns boolean security definer",
    "function empresaconhecida(p_empresa text) returns text",
    "function getacessoindependente(empresa text) returns integer",
    "function getacessoprincipal(empresa text) returns text",
    "constraint acessos forma_acessos_empresa CHECK (((((empresa)::text = formadonome((empresa)::text, false)) AND ((empresa)::text <> ''::text)) OR ((empresa)::text = 'XXXX'::text)))",
    "constraint acessos forma_acessos_utilizador CHECK (((((utilizador)::text = formadologin((utilizador)::text)) AND ((utilizador)::text <> ''::text)) OR ((utilizador)::text = 'XX'::text)))",
    "constraint admins forma_admins_uid CHECK ((((uid)::text = formadologin((uid)::text)) AND ((uid)::text <> ''::text)))",
    "constraint chavesempresa forma_chavesempresa_empresa CHECK ((((empresa)::text = formadonome((empresa)::text, false)) AND ((empresa)::text <> ''::text)))",
    "constraint chavesempresa forma_chavesempresa_login CHECK ((((login)::text = formadologin((login)::text)) AND ((login)::text <> ''::text)))",
    "constraint empresas forma_empresas_codigo CHECK ((((codigo)::text = formadonome((codigo)::text, false)) AND ((codigo)::text <> ''::text)))",
    "constraint segredosligacao forma_segredosligacao_empresa CHECK ((((empresa)::text = formadonome((empresa)::text, false)) AND ((empresa)::text <> ''::text)))",
    "constraint userdatabases forma_userdatabases_db_name CHECK ((((db_name)::text = formadonome((db_name)::text, false)) AND ((db_name)::text <> ''::text)))",
    "constraint userdatabases forma_userdatabases_loginname CHECK ((((loginname)::text = formadologin((loginname)::text)) AND ((loginname)::text <> ''::text)))",
    "constraint usermanagement forma_usermanagement_loginname CHECK ((((loginname)::text = formadologin((loginname)::text)) AND ((loginname)::text <> ''::text)))",
    "constraint userdatabases empresa_userdatabases_db_name FOREIGN KEY (db_name) REFERENCES empresas(codigo) ON UPDATE CASCADE ON DELETE CASCADE",
    "constraint usersempresas empresa_usersempresas_dbname FOREIGN KEY (dbname) REFERENCES empresas(codigo) ON UPDATE CASCADE ON DELETE CASCADE",
    "constraint usersempresas forma_usersempresas_dbname CHECK ((((dbname)::text = formadonome((dbname)::text, false)) AND ((dbname)::text <> ''::text)))",
    "constraint usersempresas forma_usersempresas_login CHECK ((((login)::text = formadologin((login)::text)) AND ((login)::text <> ''::text)))",
    "constraint vezeschavesempresa forma_vezeschavesempresa_empresa CHECK ((((empresa)::text = formadonome((empresa)::text, false)) AND ((empresa)::text <> ''::text)))",
    "function formadonome(p_nome text, p_login boolean) returns text",
    "function formadologin(p_nome text) returns text",
    "function gravacambio(p_empresa text, p_numregisto bigint, p_codigo text, p_abreviatura text, p_simbolo text, p_unidadesingular text, "
    "p_unidadeplural text, p_submultiplosingular text, p_submultiploplural text, p_valor double precision, p_valor1 double precision, "
    "p_dataactualiza text, OUT o_registo bigint, OUT o_codigo text) "
    "returns record security definer",
    "function gravaentidade(p_empresa text, p_nome text, p_morada text, p_local text, p_codpostal text, p_telefones text, p_contribuinte text, p_smtpserver text, p_smtplogin text, p_emailorigem text, p_ftpserver text, p_ftpuser text, p_ftppath text, p_smtppassword text, p_ftppwd text, p_smtppadrao text, p_ftppadrao text) returns void security definer",
    "function insertlog(codempresa text, descempresa text, modulo text, accao text, registo text, formcaption text, valor numeric, uid text, datamov text, hora text) returns integer security definer",
    "function mesmoalvoligacao(s_servidor citext, s_basedados citext, s_login citext, p_servidor text, p_basedados text, p_login text) "
    "returns boolean",
    "function segredoligacao(p_empresa text, p_produto text, p_servidor text, p_basedados text, p_login text) returns text security definer",
    "function segredosligacaoguardados(p_empresa text, p_wtelvoria_servidor text, p_wtelvoria_basedados text, p_wtelvoria_login text, "
    "p_wkrimbo_servidor text, p_wkrimbo_basedados text, p_wkrimbo_login text, OUT wtelvoria boolean, OUT wkrimbo boolean) returns record "
    "security definer",
    "function temdireito(p_empresa text, chaves text[]) returns boolean",
    "function verseexistecopiaacessosbase(INOUT chave text, utilizador text, empresa text, INOUT form text) returns record",
    "index acessos acessos_ix_acessos unique (empresa, utilizador, chave)",
    "index acessos acessos_ix_acessos_2 unique (utilizador, chave, empresa)",
    "index cambios cambios_idx_codigo unique (codigo)",
    "index empresas empresas_ix_empresas_codigo unique (codigo)",
    "index logsegurancas logsegurancas_ix_logsegurancas (datasys, utilizador, accao)",
    "index segredosligacao segredosligacao_ix_segredosligacao unique (empresa, produto)",
    "index userdatabases userdatabases_ix_userdatabases unique (loginname, db_name)",
    "index usermanagement usermanagement_ix_usermanagement unique (loginname)",
    "policy acessos acessos_leitura SELECT {marvolen_users} using true",
    "policy usermanagement usermanagement_leitura SELECT {marvolen_users} using true",
    "primary key actualiza pk_actualiza (numregisto)",
    "primary key admins pk_admins (numregisto)",
    "primary key cambios pk_cambios (numregisto)",
    "primary key configura pk_configura (numregisto)",
    "primary key loggeral pk_loggeral (numregisto)",
    "primary key logsegurancas pk_logsegurancas (numregisto)",
    "primary key segredosligacao pk_segredosligacao (numregisto)",
    "primary key segurancasconfigura pk_segurancasconfigura (numregisto)",
    "primary key userdatabases pk_userdatabases (numregisto)",
    "primary key usermanagement pk_usermanagement (numregisto)",
    "primary key usersempresas pk_usersempresas (numregisto)",
    "row security acessos",
    "row security usermanagement",
    "table acessos",
    "table actualiza",
    "table admins",
    "table cambios",
    "table configura",
    "table empresas",
    "table entidade",
    "table loggeral",
    "table logsegurancas",
    "table segredosligacao",
    "table segurancasconfigura",
    "table userdatabases",
    "table usermanagement",
    "table usersempresas",
    "function passwordmudadapropria(hash text) returns void security definer",
    "function passwordpropria() returns text security definer",
    "function quemretemconta(p_login text) returns text security definer",
    "function registafalhalogin(login text, posto text, quando timestamp without time zone) returns void security definer",
    "function temempresa(empresa text) returns boolean",
    "policy logsegurancas logsegurancas_proprias INSERT {marvolen_users} check (utilizador = ((SESSION_USER)::text)::citext)",
    "policy loggeral loggeral_leitura SELECT {marvolen_users} using temempresa((codempresa)::text)",
    "row security loggeral",
    "row security logsegurancas",
};

// The order of every table's columns: its first columns, then the later ones in the order they came.
const QStringList ExpectedColumnOrder = {
    "acessos: numregisto, utilizador, chave, chave1, form, ctrl, ctrlcap, value, empresa, caption",
    "actualiza: numregisto, versao, limpoulogins, convpwd",
    "admins: uid, numregisto",
    "cambios: numregisto, codigo, abreviatura, simbolo, unidadeplural, unidadesingular, submultiplosingular, submultiploplural, valor, valor1, dataactualiza, utilizador, datasys",
    "configura: numregisto, pathbackup",
    "empresas: numregisto, codigo, descricao, utilizador, datasys, acessoprincipal, acessoindependente",
    "entidade: numregisto, nomeentidade, morada, local, codigopostal, telefones, contribuinte, utilizador, datasys, smtpserver, smtplogin, smtppassword, emailorigem, ftpuser, ftppwd, ftppath, ftpserver, versao, pwd_compmin, pwd_nummai, pwd_nummin, pwd_numnum, pwd_numesp, pwd_expira, pwd_expiraobriga, pwd_segurancazip, hsh_segurancazip, setforms",
    "loggeral: numregisto, utilizador, codempresa, descempresa, modulo, accao, formcaption, valor, data, datamov, hora, conteudo",
    "logsegurancas: numregisto, datasys, utilizador, accao, posto, destino, sucesso",
    "segredosligacao: numregisto, empresa, produto, segredo, servidor, basedados, login",
    "chavesempresa: numregisto, empresa, basedados, login, uso, resumo, ate, baseoid",
    "segurancasconfigura: numregisto, entrada_saida, utilizadores, dia_semana, hora, segunda, terca, quarta, quinta, sexta, sabado, domingo",
    "userdatabases: numregisto, loginname, db_name",
    "usermanagement: numregisto, loginname, admintasks, alldatabases, password, alterapwd, validainterno, lastdtalterapass, primactutil",
    "usersempresas: numregisto, login, dbname",
    "vezeschavesempresa: numregisto, empresa",
};

// What a working user may do: read everything, keep the currencies, write the backup log, convert
// the stored passwords once, change the own password, add the own access rows; the audit log
// only through InsertLog.
const QStringList ExpectedPrivileges = {
    "column entidade.codigopostal marvolen_users SELECT",
    "column entidade.contribuinte marvolen_users SELECT",
    "column entidade.datasys marvolen_users SELECT",
    "column entidade.emailorigem marvolen_users SELECT",
    "column entidade.ftppath marvolen_users SELECT",
    "column entidade.ftpserver marvolen_users SELECT",
    "column entidade.ftpuser marvolen_users SELECT",
    "column entidade.local marvolen_users SELECT",
    "column entidade.morada marvolen_users SELECT",
    "column entidade.nomeentidade marvolen_users SELECT",
    "column entidade.numregisto marvolen_users SELECT",
    "column entidade.pwd_compmin marvolen_users SELECT",
    "column entidade.pwd_expira marvolen_users SELECT",
    "column entidade.pwd_expiraobriga marvolen_users SELECT",
    "column entidade.pwd_numesp marvolen_users SELECT",
    "column entidade.pwd_nummai marvolen_users SELECT",
    "column entidade.pwd_nummin marvolen_users SELECT",
    "column entidade.pwd_numnum marvolen_users SELECT",
    "column entidade.setforms marvolen_users SELECT",
    "column entidade.smtplogin marvolen_users SELECT",
    "column entidade.smtpserver marvolen_users SELECT",
    "column entidade.telefones marvolen_users SELECT",
    "column entidade.utilizador marvolen_users SELECT",
    "column entidade.versao marvolen_users SELECT",
    "column logsegurancas.accao marvolen_users INSERT",
    "column logsegurancas.datasys marvolen_users INSERT",
    "column logsegurancas.destino marvolen_users INSERT",
    "column logsegurancas.posto marvolen_users INSERT",
    "column logsegurancas.sucesso marvolen_users INSERT",
    "column logsegurancas.utilizador marvolen_users INSERT",
    "column usermanagement.admintasks marvolen_users SELECT",
    "column usermanagement.alldatabases marvolen_users SELECT",
    "column usermanagement.alterapwd marvolen_users SELECT",
    "column usermanagement.lastdtalterapass marvolen_users SELECT",
    "column usermanagement.loginname marvolen_users SELECT",
    "column usermanagement.numregisto marvolen_users SELECT",
    "column usermanagement.primactutil marvolen_users SELECT",
    "column usermanagement.validainterno marvolen_users SELECT",
    "database marvolen_users CONNECT,TEMPORARY",
    // The names' form, which a CHECK runs as whoever writes the row.
    "function formadonome public EXECUTE",
    "function formadologin public EXECUTE",
    "function definesegredoligacao marvolen_users EXECUTE",
    "function entidadesegredos marvolen_users EXECUTE",
    "function arquivoentidade marvolen_users EXECUTE",
    "function arquivologsegurancas marvolen_users EXECUTE",
    "function chaveempresa marvolen_users EXECUTE",
    "function copiaacessosbase marvolen_users EXECUTE",
    "function eliminacambio marvolen_users EXECUTE",
    "function gravacambio marvolen_users EXECUTE",
    "function getacessoindependente marvolen_users EXECUTE",
    "function getacessoprincipal marvolen_users EXECUTE",
    "function gravaentidade marvolen_users EXECUTE",
    "function insertlog marvolen_users EXECUTE",
    "function passwordmudadapropria marvolen_users EXECUTE",
    "function passwordpropria marvolen_users EXECUTE",
    "function quemretemconta marvolen_users EXECUTE",
    "function registafalhalogin marvolen_users EXECUTE",
    "function segredoligacao marvolen_users EXECUTE",
    "function segredosligacaoguardados marvolen_users EXECUTE",
    "function temempresa marvolen_users EXECUTE",
    "function verseexistecopiaacessosbase marvolen_users EXECUTE",
    "schema marvolen_users USAGE",
    "table acessos marvolen_users SELECT",
    "table actualiza marvolen_users SELECT",
    "table admins marvolen_users SELECT",
    "table cambios marvolen_users SELECT",
    "table configura marvolen_users SELECT",
    "table empresas marvolen_users SELECT",
    "table loggeral marvolen_users SELECT",
    "table segurancasconfigura marvolen_users SELECT",
    "table userdatabases marvolen_users SELECT",
    "table usersempresas marvolen_users SELECT",
};

// Every test here upgrades through this one call with the same arguments after the connection, so
// tests differ in the database they hand over and in what they expect of the Relatorio that comes
// back.
VekDBase::Relatorio runConfig(DbConnection &cn) { return VekDBase::Actualiza_BaseDados(cn, true, QString(), false); }

// Gives one line for each table in the form ExpectedColumnOrder uses, for example "admins: uid,
// numregisto". The order inside a line is attnum, the order in which PostgreSQL numbered the
// columns when they were created or added, so a column added by a later step must show up at the
// end of its table's line.
QStringList columnOrder(DbConnection &cn)
{
    // Stays empty if the query fails; the expected lines then have nothing to match, on top of the
    // failure already recorded by the query's own check.
    QStringList out;
    QSqlQuery q = cn.query();
    // EXPECT and not ASSERT, since the ASSERT macros return without a value and can't be used in a
    // function that returns one. In the query, attnum > 0 drops PostgreSQL's system columns,
    // attisdropped drops columns that were removed but keep their number, and relkind 'r' keeps
    // ordinary tables, without views, indexes or sequences.
    EXPECT_TRUE(q.exec("SELECT c.relname || ': ' || string_agg(a.attname, ', ' ORDER BY a.attnum) FROM pg_attribute a "
                       "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE n.nspname = 'public' AND c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped "
                       "GROUP BY c.relname ORDER BY c.relname"));
    while (q.next()) out << q.value(0).toString();
    // The rows come sorted by table name, while ExpectedColumnOrder puts chavesempresa after
    // segredosligacao, so the two lists are not laid out line for line.
    return out;
}

// Holds a database against the three expected lists at once. An empty difference is the pass, and
// a difference that isn't empty is itself the failure message. The checks are EXPECTs, so one run
// shows what is wrong with the objects, the column order and the privileges together. A change to
// the schema has to be entered in every list it touches.
void expectCatalogue(DbConnection &cn)
{
    // Covers kind, type, nullability, defaults, function signatures and the text of each
    // constraint and policy. The CHECK and policy texts in the expected list carry PostgreSQL's
    // own brackets and casts, as in ((uid)::text <> ''::text), so a new entry has to be written in
    // that printed form and not as in the statement that creates it.
    const QString catalogue = Catalogue::difference(ExpectedCatalogue, Catalogue::listing(cn));
    EXPECT_TRUE(catalogue.isEmpty()) << catalogue.toStdString();
    // A line such as "column acessos.caption citext null" says nothing of position, so columns in
    // a changed order would get through the comparison above. This one catches them.
    const QString order = Catalogue::difference(ExpectedColumnOrder, columnOrder(cn));
    EXPECT_TRUE(order.isEmpty()) << order.toStdString();
    // On entidade and usermanagement the expected SELECT is given column by column, and
    // smtppassword, ftppwd, pwd_segurancazip, hsh_segurancazip and usermanagement.password are not
    // among the columns. A SELECT granted on either whole table would give a line that the
    // expected list does not have.
    const QString privileges = Catalogue::difference(ExpectedPrivileges, Catalogue::privileges(cn));
    EXPECT_TRUE(privileges.isEmpty()) << privileges.toStdString();
}

// GoogleTest builds a new object of this class for each TEST_F, so nothing passes from one test to
// the next through it. It holds no data; each test makes its own database in its body.
class ConfigSchema : public ::testing::Test {
protected:
    // Runs before each test body, and so before the test creates its database or opens a
    // connection.
    void SetUp() override { TestDb::useSuperuser(); }
};

// Runs twice over one connection: the first run has to build everything from an empty database,
// the second has to find it all there and leave it as it is. The stamp links the two, since what
// the first run writes is what the second must report as the earlier version.
TEST_F(ConfigSchema, ANewDatabaseGetsEveryObjectAndASecondRunChangesNothing)
{
    // Locals are destroyed in reverse order, so cn, declared next, goes before db. PostgreSQL
    // refuses a plain DROP DATABASE while a session is still connected, so keep this order in new
    // tests.
    TestDb::FreshDatabase db;
    DbConnection cn = db.open();
    const VekDBase::Relatorio first = runConfig(cn);
    // An ASSERT, because after a failed run each later check would fail too and bury the messages
    // that helpers::failures prints here.
    ASSERT_TRUE(first.ok()) << helpers::failures(first).toStdString();
    EXPECT_TRUE(first.novaBaseDados);
    EXPECT_EQ(first.versaoAnterior, "");
    EXPECT_EQ(first.versaoPrograma, MainMod::TextoVersao());
    expectCatalogue(cn);
    // One version row, stamped; a new database needs no password conversion. No entity yet.
    EXPECT_EQ(scalar(cn, "SELECT count(*) || ' ' || max(Versao) || ' ' || max(LimpouLogins) || ' ' || max(ConvPwd) FROM Actualiza"),
              "1 " + MainMod::TextoVersao() + " 0 1");
    EXPECT_EQ(scalar(cn, "SELECT count(*) FROM Entidade"), "0");
    // datdba is the database's owner. The database is handed to the owner role as well as the
    // tables inside it, which the next check looks at.
    EXPECT_EQ(scalar(cn, "SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database()"), Papeis::Dono);
    // A table belongs to the role that is current when it is created, so one made under another
    // role would be counted here. Counting the exceptions, not the matches, covers a table added
    // later without a change to this line.
    EXPECT_EQ(scalar(cn, "SELECT count(*) FROM pg_tables WHERE schemaname = 'public' AND tableowner <> 'marvolen_owner'"), "0");

    // Nothing is changed between the two runs, so every statement of the second one meets an
    // object that already exists.
    const VekDBase::Relatorio second = runConfig(cn);
    ASSERT_TRUE(second.ok()) << helpers::failures(second).toStdString();
    EXPECT_FALSE(second.novaBaseDados);
    // The second run reads the first one's stamp, which makes the earlier version and the
    // program's version the same text.
    EXPECT_EQ(second.versaoAnterior, MainMod::TextoVersao());
    // The same lists again: a rerun that added a constraint under a second name, moved a column or
    // widened a grant would show here even though the run itself reports success.
    expectCatalogue(cn);
    // The count of 1 shows that the second run stamped the row it found and did not insert
    // another. ConvPwd is still 1, so running again does not bring the password conversion back.
    EXPECT_EQ(scalar(cn, "SELECT count(*) || ' ' || max(Versao) || ' ' || max(ConvPwd) FROM Actualiza"), "1 " + MainMod::TextoVersao() + " 1");
}

// There is no runConfig here: what is found inside comes from the template alone. Other tests
// start from this template and age it by hand, so a template out of step with the lists would make
// their starting point wrong.
TEST_F(ConfigSchema, TheRunsTemplateIsANewConfigurationDatabase)
{
    // A copy does not take the template's own database privileges, only what lies inside it.
    TestDb::FreshDatabase db("cfg", TestDb::configTemplate());
    DbConnection cn = db.open();
    const QString catalogue = Catalogue::difference(ExpectedCatalogue, Catalogue::listing(cn));
    EXPECT_TRUE(catalogue.isEmpty()) << catalogue.toStdString();
    // The pattern matches at the start of any line that doesn't begin with "database ", so
    // "database marvolen_users CONNECT,TEMPORARY" is dropped and the schema, table, column and
    // function lines stay.
    QStringList inside = ExpectedPrivileges.filter(QRegularExpression("^(?!database )"));
    // The same filter goes over the actual list too. Applied to one side only, a database line on
    // the other side would count as a difference.
    const QString privileges = Catalogue::difference(inside, Catalogue::privileges(cn).filter(QRegularExpression("^(?!database )")));
    EXPECT_TRUE(privileges.isEmpty()) << privileges.toStdString();
}

// A database of an older program: logins in 20 characters, the entity and users without their
// later columns, no backup tables, repeated currency codes, an older stamp.
TEST_F(ConfigSchema, AnOlderShapeGetsWhatItLacksWithTheFillValues)
{
    // Without a template name the database starts with none of the program's tables, so the older
    // shape below is exactly what the seed creates.
    TestDb::FreshDatabase db;
    DbConnection cn = db.open();
    // The citext extension comes first because the CREATE TABLE statements after it use the type.
    // Each seeded row is there for a later check: joao's access row for the change of login type,
    // ana for the user fills, 'cifrada' for a stored password that must survive, and the codes 'E'
    // and 'e' for the index that cannot be built. Actualiza has no LimpouLogins or ConvPwd, so the
    // run must add and fill both.
    helpers::seedAsOwner(cn, {
        "CREATE EXTENSION IF NOT EXISTS citext",
        "CREATE TABLE Acessos (NumRegisto bigint GENERATED BY DEFAULT AS IDENTITY NOT NULL, Utilizador varchar(20) NOT NULL, "
        "Chave citext, Chave1 citext, Form citext, Ctrl citext, CtrlCap citext, Value smallint, Empresa citext, Caption citext)",
        "CREATE UNIQUE INDEX acessos_ix_acessos ON Acessos (Empresa, Utilizador, Chave)",
        "INSERT INTO Acessos (Utilizador, Chave, Empresa, Value) VALUES ('joao', 'WMarvolenfrmTabMarcas', '0001', 0)",
        "CREATE TABLE UsersEmpresas (NumRegisto bigint GENERATED BY DEFAULT AS IDENTITY NOT NULL, Login varchar(20) NOT NULL, DBName citext)",
        "INSERT INTO UsersEmpresas (Login, DBName) VALUES ('joao', 'marvolen0001')",
        "CREATE TABLE UserManagement (NumRegisto bigint GENERATED BY DEFAULT AS IDENTITY NOT NULL, LoginName varchar(128) NOT NULL, "
        "AdminTasks smallint, AllDatabases smallint)",
        "INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('ana', 1, 1)",
        "CREATE TABLE Entidade (NumRegisto bigint GENERATED BY DEFAULT AS IDENTITY NOT NULL, NomeEntidade citext, Morada citext, "
        "Local citext, CodigoPostal citext, Telefones citext, Contribuinte citext, Utilizador citext, DataSys timestamp(0), "
        "SMTPServer citext, SMTPLogin citext, SMTPPassword varchar(50), EmailOrigem citext)",
        "INSERT INTO Entidade (NomeEntidade, SMTPServer, SMTPPassword) VALUES ('Frota, Lda', 'mail.frota.pt', 'cifrada')",
        "CREATE TABLE Cambios (NumRegisto bigint GENERATED BY DEFAULT AS IDENTITY NOT NULL, Codigo citext, Abreviatura citext)",
        "INSERT INTO Cambios (Codigo, Abreviatura) VALUES ('E', 'EUR'), ('e', 'ESC')",
        "CREATE TABLE Actualiza (NumRegisto bigint GENERATED BY DEFAULT AS IDENTITY NOT NULL, Versao varchar(50))",
        "INSERT INTO Actualiza (Versao) VALUES ('000000090000')",
    });
    const VekDBase::Relatorio r = runConfig(cn);
    ASSERT_TRUE(r.ok()) << helpers::failures(r).toStdString();
    // The tables and the stamp were already there, so the run must not treat this database as a
    // new one. The difference shows in ConvPwd, which ends as 0 here and as 1 in a database made
    // from nothing.
    EXPECT_FALSE(r.novaBaseDados);
    // This is the seeded stamp, so the run has to read it before writing its own over it; the next
    // query finds the program's version in Actualiza.
    EXPECT_EQ(r.versaoAnterior, "000000090000");

    // Stamped in both places; an old database may still hold passwords in the old form.
    EXPECT_EQ(scalar(cn, "SELECT Versao || ' ' || LimpouLogins || ' ' || ConvPwd FROM Actualiza"), MainMod::TextoVersao() + " 0 0");
    // The seeded Entidade has no Versao column, so it must be added before it can be stamped. In
    // the query after this one, concat_ws skips nulls but keeps empty text: the five empty fields
    // between 'cifrada' and the first 0 prove that EmailOrigem and the four Ftp columns were
    // filled with empty text. SMTPLogin goes through coalesce because its null would otherwise
    // vanish and shift the rest.
    EXPECT_EQ(scalar(cn, "SELECT Versao FROM Entidade"), MainMod::TextoVersao());
    // The entity's fills: the e-mail block leaves the login and the password alone.
    EXPECT_EQ(scalar(cn, "SELECT concat_ws('|', SMTPServer, coalesce(SMTPLogin, 'null'), SMTPPassword, EmailOrigem, FtpUser, FtpPWD, "
                         "FTPPath, FtpServer, Pwd_CompMin, Pwd_NumMai, Pwd_NumMin, Pwd_NumNum, Pwd_NumEsp, Pwd_Expira, "
                         "Pwd_ExpiraObriga, Pwd_SegurancaZip, Hsh_SegurancaZip, SetForms) FROM Entidade"),
              "mail.frota.pt|null|cifrada||||||0|0|0|0|0|90|0|||0");
    // The seed declared this column varchar(50). format_type prints the type with its length, so a
    // column left as it was would read "character varying(50)" here.
    EXPECT_EQ(scalar(cn, "SELECT format_type(atttypid, atttypmod) FROM pg_attribute WHERE attrelid = 'entidade'::regclass "
                         "AND attname = 'smtppassword'"),
              "text");
    // The user's fills: password rules off, the dates the server's moment of the upgrade.
    EXPECT_EQ(scalar(cn, "SELECT concat_ws('|', Password, AlteraPwd, ValidaInterno, "
                         "abs(extract(epoch FROM LOCALTIMESTAMP - LastDtAlteraPass)) < 60, "
                         "abs(extract(epoch FROM LOCALTIMESTAMP - PrimActUtil)) < 60) FROM UserManagement"),
              "|0|0|t|t");

    // Logins: widened and nullable, their rows and the unique access index kept; the keyed
    // LoginName of the user table keeps its type.
    auto column = [&](const char *table, const char *col) {
        // Reads a column's type and its NOT NULL flag from the catalogue. A boolean joined with ||
        // is cast to text and gives true or false, unlike in concat_ws above, which prints t. The
        // regclass cast raises an error if the table is missing, so a wrong table name fails the
        // query and can't pass for a column that isn't there.
        return scalar(cn, QStringLiteral("SELECT format_type(atttypid, atttypmod) || ' ' || attnotnull FROM pg_attribute "
                                         "WHERE attrelid = '%1'::regclass AND attname = '%2'").arg(table, col));
    };
    // Seeded as varchar(20) NOT NULL, so both the type and the nullability have changed.
    EXPECT_EQ(column("acessos", "utilizador"), "citext false");
    EXPECT_EQ(column("usersempresas", "login"), "citext false");
    // A new database has this column as citext null, so an upgraded one does not fully match
    // ExpectedCatalogue. For that reason expectCatalogue can't be used on this database.
    EXPECT_EQ(column("usermanagement", "loginname"), "character varying(128) true");
    // The row came through the change of column type with its login and company as seeded.
    EXPECT_EQ(scalar(cn, "SELECT Utilizador || '@' || Empresa FROM Acessos"), "joao@0001");
    // Changing a column's type makes PostgreSQL rebuild the indexes on it. The full definition is
    // compared, so that an index which came back without UNIQUE or with its columns in another
    // order would fail.
    EXPECT_EQ(scalar(cn, "SELECT indexdef FROM pg_indexes WHERE indexname = 'acessos_ix_acessos'"),
              "CREATE UNIQUE INDEX acessos_ix_acessos ON public.acessos USING btree (empresa, utilizador, chave)");
    QSqlQuery dup = cn.query();
    // The seeded access row again in other capitals. citext compares without regard to case, so
    // all three key columns are equal to those of the existing row and the unique index has a
    // duplicate. Under the old varchar login, JOAO and joao would have been two different keys.
    EXPECT_FALSE(dup.exec("INSERT INTO Acessos (Utilizador, Chave, Empresa) VALUES ('JOAO', 'wmarvolenfrmtabmarcas', '0001')"));

    // The tables that came later, and the currency index left out over repeated codes, noted.
    EXPECT_EQ(scalar(cn, "SELECT count(*) FROM pg_tables WHERE tablename IN ('segurancasconfigura', 'logsegurancas', 'loggeral', "
                         "'configura', 'admins', 'userdatabases', 'empresas')"),
              "7");
    // 'E' and 'e' are one value in a citext column, so a unique index on Codigo cannot be built
    // over the two rows. The run still counted as ok() above: the index is left out and reported
    // as a note, not as a failure.
    EXPECT_EQ(scalar(cn, "SELECT count(*) FROM pg_indexes WHERE indexname = 'cambios_idx_codigo'"), "0");
    // An ASSERT because first() on the next line needs a list that isn't empty. Exactly one note
    // also shows that nothing else was skipped in silence or noted twice.
    ASSERT_EQ(r.notas.size(), 1);
    EXPECT_TRUE(r.notas.first().contains("cambios_idx_codigo")) << r.notas.first().toStdString();
}

// The configuration's run is one transaction: a failed step leaves nothing of it (no table, no
// function, no version row), and says so in words, without the error's number.
TEST_F(ConfigSchema, AFailedStepIsReportedAndLeavesNothingOfTheRunUntilARunSucceeds)
{
    // Starts with none of the program's tables, so anything found after the failed run can only
    // have been left by that run.
    TestDb::FreshDatabase db;
    DbConnection cn = db.open();
    // Something in the way of the backup log: its table cannot be made.
    helpers::seedAsOwner(cn, {"CREATE VIEW LogSegurancas AS SELECT 1 AS x"});
    // In a PostgreSQL schema tables and views share one set of names, so the seeded view holds the
    // name that the table needs.
    const VekDBase::Relatorio r = runConfig(cn);
    EXPECT_EQ(r.estado, VekDBase::Relatorio::Estado::ComFalhas);
    // One failure, not a row of them: the run stops at the step that failed and doesn't go on to
    // report each later step that depended on it. The next lines call first(), which needs this
    // entry.
    ASSERT_EQ(r.falhas.size(), 1) << helpers::failures(r).toStdString();
    // Compared without case, so the step may spell the table LogSegurancas or logsegurancas.
    EXPECT_TRUE(r.falhas.first().step.contains("logsegurancas", Qt::CaseInsensitive)) << r.falhas.first().step.toStdString();
    // The user has to be told that the version was not recorded, since that is what makes the next
    // run do the whole work again.
    EXPECT_TRUE(r.texto().contains("a versão não foi registada")) << r.texto().toStdString();
    // The server's message stays in the text the user sees, while the two checks after this one
    // keep the error's number and any " -> " out of it.
    EXPECT_TRUE(r.texto().contains(r.falhas.first().error.text));
    EXPECT_FALSE(r.texto().contains(QString::number(r.falhas.first().error.number))) << r.texto().toStdString();
    EXPECT_FALSE(r.texto().contains(" -> ")) << r.texto().toStdString();
    // The seeded view is still in the database at this point, but pg_tables doesn't list views, so
    // 0 is the right count. Creating a table is transactional in PostgreSQL, which is how the
    // rollback takes away the tables made before the failing step.
    EXPECT_EQ(scalar(cn, "SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"), "0");
    // Two functions from the expected catalogue stand for the rest: functions have to be rolled
    // back with the tables.
    EXPECT_EQ(scalar(cn, "SELECT count(*) FROM pg_proc WHERE proname IN ('insertlog', 'temdireito')"), "0");

    helpers::seedAsOwner(cn, {"DROP VIEW LogSegurancas"});
    // The same connection is used again, so the failed run must not leave it inside an aborted
    // transaction, where PostgreSQL would refuse every further statement until a rollback.
    const VekDBase::Relatorio again = runConfig(cn);
    ASSERT_TRUE(again.ok()) << helpers::failures(again).toStdString();
    EXPECT_EQ(scalar(cn, "SELECT Versao FROM Actualiza"), MainMod::TextoVersao());
    // The full lists, to show that the earlier failure left nothing behind that makes the second
    // attempt turn out different from a first one.
    expectCatalogue(cn);
}

// An older configuration (rows out of form, no CHECK of the form, an older reader of the rights,
// an older stamp) whose upgrade is ended at any point of its run (its session ended from another
// connection) is as it was: not one CHECK, the rows as written, the older reader, the older stamp.
// The next run brings it all at once.
TEST_F(ConfigSchema, AnUpgradeEndedAnywhereLeavesTheConfigurationAsItWas)
{
    struct Corte {
        const char *onde;
        QString instrucao; // the statement the run is about to send when its session is ended
        int vez;           // which of those
    };
    // instrucao is a piece of the statement's text and vez picks which matching statement to stop
    // at: with "ADD CONSTRAINT forma_" and 3, two CHECKs have been added in the open transaction
    // when the session ends. The 13 is the number of forma_ constraints in ExpectedCatalogue, so a
    // new one means changing it here and in the count expected after the whole run. If a statement
    // is reworded in the run, its piece must follow.
    const Corte cortes[]{
        {"the rows' rewrite", u("DO $$ BEGIN\nDELETE FROM public.ChavesEmpresa"), 1},
        {"the first CHECK", u("ADD CONSTRAINT forma_"), 1},
        {"the third CHECK", u("ADD CONSTRAINT forma_"), 3},
        {"the last CHECK", u("ADD CONSTRAINT forma_"), 13},
        {"the rights' reader", u("CREATE OR REPLACE FUNCTION public.TemDireito"), 1},
        {"the stamp", u("UPDATE Actualiza SET Versao"), 1},
    };
    // Stands for any version before the program's. The seed writes it and the check after the cut
    // expects it back.
    const QString antigo = u("000000010000");
    // A fingerprint of the rows as written: the logins and the access rows are cast or joined to
    // plain text, which keeps capitals and spaces, then sorted before hashing so that the physical
    // order of the rows doesn't matter. Rewriting ' probe' to 'probe' changes the result. A null
    // in an access row would make its whole line null and drop it from the hash, so the seeded
    // rows have every field filled.
    const QString linhas = u("SELECT md5(string_agg(x, ',' ORDER BY x)) FROM (SELECT LoginName::text AS x FROM UserManagement "
                             "UNION ALL SELECT Utilizador || '|' || Empresa || '|' || Chave || '|' || Value FROM Acessos) t");
    // starts_with and not LIKE, because in a LIKE pattern the underscore of forma_ would match any
    // character.
    const QString formas = u("SELECT count(*) FROM pg_constraint WHERE contype = 'c' AND starts_with(conname, 'forma_')");
    // Tells the older function from the new one by a comment inside its body, since both have the
    // same name and arguments. pg_get_functiondef returns the body as it was written, comments
    // included, so true means that the seeded function is still the one installed.
    const QString leitor = u("SELECT strpos(pg_get_functiondef('public.temdireito(text, text[])'::regprocedure), 'leitura antiga') > 0");
    for (const Corte &c : cortes) {
        SCOPED_TRACE(c.onde);
        // A database for each cut, because every case ends with a complete upgrade and the next
        // needs the old shape again.
        TestDb::FreshDatabase db("cfg", TestDb::configTemplate());
        DbConnection cn = db.open();
        helpers::seedAsOwner(
            cn, {"DO $$ DECLARE r record; BEGIN FOR r IN SELECT conrelid::regclass::text AS t, conname FROM pg_constraint "
                 "WHERE contype = 'c' AND starts_with(conname, 'forma_') LOOP "
                 "EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', r.t, r.conname); END LOOP; END $$",
                 "INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('Ana10', 0, 1), (E'bea10\\t', 0, 0), ('probe', 0, 1)",
                 "INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES ('probe', '0001', 'k', 1), (' probe', '0001', 'k', 0), "
                 "('Ana10', '0001 ', 'k', 1)",
                 "CREATE OR REPLACE FUNCTION public.TemDireito(p_empresa text, chaves text[]) RETURNS boolean LANGUAGE sql STABLE AS "
                 "$f$ SELECT /* leitura antiga */ NOT EXISTS (SELECT 1 FROM public.Acessos a WHERE lower(btrim(a.Utilizador::text)) = "
                 "session_user::text AND coalesce(a.Value, 1) = 0) $f$",
                 QStringLiteral("UPDATE Actualiza SET Versao = '%1'").arg(antigo), QStringLiteral("UPDATE Entidade SET Versao = '%1'").arg(antigo)});
        // Taken after the seed and before the run, so it describes the rows the cut must give
        // back.
        const QString antes = scalar(cn, linhas);
        // Asked for now, because once the run has begun this connection is busy with it and the
        // hook needs the number at that moment.
        const QString sessao = scalar(cn, "SELECT pg_backend_pid()");
        // A second session is needed to end the first. It is opened before the run, so the hook
        // has only one short statement to send.
        DbConnection outra = db.open();
        // Counts the statements that contain the case's text, up to the one where the session is
        // ended.
        int vistas = 0;
        bool terminada = false;
        // The hook is called with each statement's text just before it is sent, on the way through
        // runConfig. It holds references to this turn's locals, so it has to be removed before
        // they go out of scope.
        SchemaRun::defineAntesDeInstrucao([&](const QString &sql) {
            // The order of the conditions does the counting: vistas grows only for a matching
            // statement and only while the session is alive. With vez 3 the first two matches give
            // 1 and 2 and return, and the third gives 3, which is not below 3, and goes on.
            if (terminada || !sql.contains(c.instrucao) || ++vistas < c.vez) return;
            // Set before the session is ended, so the hook does nothing more if the run sends
            // further statements, for instance while it deals with the error.
            terminada = true;
            // With a timeout, pg_terminate_backend waits up to 5000 ms for the process to be gone
            // and returns true only if it is. Without the wait the next statement could still
            // reach a live session, and the place of the cut would be uncertain.
            EXPECT_EQ(scalar(outra, QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(sessao)), "true");
        });
        const VekDBase::Relatorio r = runConfig(cn);
        // Removed before the ASSERT below, which may leave the test: otherwise the hook would
        // outlive the variables it refers to, and the complete run further down would go through
        // it as well.
        SchemaRun::defineAntesDeInstrucao({});
        // Makes sure that the cut took place. If no statement matched, the run would have finished
        // and this case would have tested nothing; the printed count shows how many matches were
        // seen.
        ASSERT_TRUE(terminada) << vistas;
        EXPECT_FALSE(r.ok());
        // The session behind cn no longer exists, so the state is read through a new one, which
        // can see only what was committed.
        DbConnection depois = db.open();
        // For the cuts at the third and the last CHECK, 2 and 12 constraints had already been
        // added, and these have to be gone too.
        EXPECT_EQ(scalar(depois, formas), "0");
        EXPECT_EQ(scalar(depois, linhas), antes);
        EXPECT_EQ(scalar(depois, leitor), "true");
        // The stamp is what decides what a later run does, so it has to stay old as long as the
        // work it stands for isn't there.
        EXPECT_EQ(scalar(depois, "SELECT Versao FROM Actualiza"), antigo);

        // The same database is upgraded again after the cut, with no repair in between.
        const VekDBase::Relatorio inteira = runConfig(depois);
        ASSERT_TRUE(inteira.ok()) << helpers::failures(inteira).toStdString();
        // All the forma_ constraints of the expected catalogue. They can be added only because the
        // rows were brought into form first, as adding a CHECK tests the rows already there.
        EXPECT_EQ(scalar(depois, formas), "13");
        EXPECT_EQ(scalar(depois, leitor), "false");
        // The cast to text makes the match respect case, which citext would not, so a row still
        // spelt Ana10 would be missing from the result. A tab left after bea10 would match but
        // differ from the expected text. The login probe is left out by the pattern.
        EXPECT_EQ(scalar(depois, "SELECT string_agg(LoginName::text, ',' ORDER BY LoginName) FROM UserManagement WHERE LoginName::text ~ '(ana|bea)10'"),
                  "ana10,bea10");
        // The refusal under another spelling of the login is the one that stays.
        EXPECT_EQ(scalar(depois, "SELECT string_agg(Utilizador || '/' || Value, ',') FROM Acessos WHERE Utilizador::text LIKE '%probe'"), "probe/0");
        EXPECT_EQ(scalar(depois, "SELECT Versao FROM Actualiza"), MainMod::TextoVersao());
    }
}

// The run holds its locks to its commit, so it waits for another session's lock no longer than a try:
// it begins again until its wait is over. A lock given back meanwhile lets the whole run through; one
// held past the wait refuses it in the program's words with nothing changed; in both, another
// session's read of the table is never queued behind the run.
TEST_F(ConfigSchema, AnUpgradeThatMeetsAnotherSessionsLockBeginsAgainAndNeverQueuesAReader)
{
    // Shortens the wait so that the refused case ends in about two seconds. The setting belongs to
    // SchemaRun and not to this test, so it is put back at the end; the body uses only EXPECTs,
    // which don't leave the test early, so that last line is reached after a failed check as well.
    SchemaRun::defineEsperaAlteracao(std::chrono::milliseconds(2000));
    struct Caso {
        const char *nome;
        int largaAos; // ms after the run begins that the other session gives its lock back; 0: never
        bool ok;
    };
    // 700 ms lies well inside the wait of 2000 ms, so the run meets the lock first and gets
    // through on a later try. With 0 the lock is held until the run has given its answer.
    const Caso casos[]{{"given back", 700, true}, {"held past the wait", 0, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDb::FreshDatabase db("cfg", TestDb::configTemplate());
        DbConnection cn = db.open();
        // An older configuration: its rows must be rewritten, which the lock below holds back.
        helpers::seedAsOwner(cn, {"ALTER TABLE UserManagement DROP CONSTRAINT forma_usermanagement_loginname",
                                  "INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('Ana10', 0, 1)"});
        // Each session serves the thread that opened it.
        std::atomic<bool> tida = false, corre = false, fim = false;
        // Written by the reader's thread and looked at after it has been joined, so the counts are
        // final when they are checked.
        std::atomic<int> lidas = 0, recusadas = 0;
        // Plays the other session. It takes the lock, says so through tida, waits for the run to
        // begin, and then holds the lock for the case's time or until the run is over.
        std::thread dono([&] {
            DbConnection d = db.open();
            // SHARE mode conflicts with the lock an UPDATE or an ALTER TABLE takes, but not with
            // the one a SELECT takes. This session therefore holds back the run and never the
            // reader; a reader can be blocked only by a stronger request that is already waiting
            // in the queue.
            TestDb::exec(d, {"BEGIN", "LOCK TABLE UserManagement IN SHARE MODE"});
            // Set after LOCK TABLE has returned, so the main thread can't start the run while the
            // table is still free.
            tida = true;
            QElapsedTimer desde;
            (void)TestWait::until([&] { return corre.load(); });
            // Started once corre is seen, so the 700 ms count from the beginning of the run and
            // not from the start of the thread. The wait that follows has a limit of 20000 ms, so
            // the thread ends even if fim were never set.
            desde.start();
            (void)TestWait::until([&] { return fim.load() || (c.largaAos > 0 && desde.elapsed() >= c.largaAos); }, 20000);
            // PostgreSQL keeps a table lock until its transaction ends, so this is the moment at
            // which the lock is given back.
            TestDb::exec(d, {"COMMIT"});
        });
        // Reads the table over and over, before and during the run, on a connection of its own.
        std::thread leitor([&] {
            DbConnection outra = db.open();
            // A SELECT that had to queue behind the run's waiting lock request would otherwise
            // just be slow and go unnoticed. With this limit it fails after one second and is
            // counted in recusadas.
            TestDb::exec(outra, {"SET lock_timeout = '1s'"});
            while (!fim) {
                QSqlQuery q = outra.query();
                if (q.exec("SELECT count(*) FROM UserManagement")) ++lidas;
                else ++recusadas;
            }
        });
        // From here on the lock is held, which is what makes the run certain to meet it.
        EXPECT_TRUE(TestWait::until([&] { return tida.load(); }));
        QElapsedTimer relogio;
        // Started before corre is set, so the measured time covers the whole run.
        relogio.start();
        corre = true;
        const VekDBase::Relatorio r = runConfig(cn);
        // Taken before the threads are joined, as waiting for them is not part of the run's time.
        const qint64 levou = relogio.elapsed();
        // Has to come before the joins: the reader loops until it is set, and in the second case
        // the lock's holder would stay for its whole 20 seconds.
        fim = true;
        dono.join();
        leitor.join();
        EXPECT_EQ(r.ok(), c.ok) << helpers::failures(r).toStdString();
        // The wait set above plus 3000 ms for the run's own work. A run that simply stood in line
        // for the lock would go past this limit in the second case, where the lock is given back
        // only after the run returns.
        EXPECT_LT(levou, 2000 + 3000);
        // Zero in both cases: each try must end its wait for the lock before a reader behind it
        // reaches the one-second limit.
        EXPECT_EQ(recusadas, 0) << "a read queued behind the run";
        // Without at least one successful read, having none refused would prove nothing.
        EXPECT_GT(lidas, 0);
        if (!c.ok) {
            // The 2 is the wait of 2000 ms in seconds, so it has to change together with the value
            // set at the top of the test.
            EXPECT_TRUE(r.texto().contains(VekDBase::TextoConfiguracaoEmUso.arg(2))) << r.texto().toStdString();
            // 55P03 is PostgreSQL's code for a lock that was not available. The user gets the
            // program's own sentence in its place.
            EXPECT_FALSE(r.texto().contains("[55P03]")) << r.texto().toStdString();
            // ~* ignores case and so finds the row in either spelling; the text that comes back
            // shows which one is stored. Ana10 means that the rewrite did not happen or was rolled
            // back.
            EXPECT_EQ(scalar(cn, "SELECT LoginName FROM UserManagement WHERE LoginName::text ~* '^ana10'"), "Ana10");
        } else {
            // The rewrite waited for the lock and then went through, which is why the login is now
            // in lower case.
            EXPECT_EQ(scalar(cn, "SELECT LoginName FROM UserManagement WHERE LoginName::text ~* '^ana10'"), "ana10");
        }
    }
    // Puts back the program's own wait for the tests that run after this one in the same process.
    SchemaRun::defineEsperaAlteracao(SchemaRun::EsperaAlteracao);
}

// The run must recognise a stamp above its own and stop before it changes anything, since it can't
// know what a later program has done to the tables.
TEST_F(ConfigSchema, ADatabaseOfANewerProgramIsLeftAlone)
{
    TestDb::FreshDatabase db("cfg", TestDb::configTemplate());
    DbConnection cn = db.open();
    // The dropped column is the probe. The older-shape test shows that an upgrade adds SetForms
    // when it is missing, so if the column is still missing afterwards, no upgrade took place. The
    // stamp alone could not show this.
    helpers::seedAsOwner(cn, {"UPDATE Actualiza SET Versao = '999900000000'", "ALTER TABLE Entidade DROP COLUMN SetForms"});
    const VekDBase::Relatorio r = runConfig(cn);
    // A state of its own, apart from ComFalhas: no step was tried, so there is no failure to list.
    EXPECT_EQ(r.estado, VekDBase::Relatorio::Estado::MaisRecente);
    EXPECT_EQ(r.versaoAnterior, "999900000000");
    // The text for the user names the version that was found, so it can be seen which program the
    // database belongs to.
    EXPECT_TRUE(r.texto().contains("999900000000"));
    // The newer stamp stays. Written over with the program's own, it would let the next run take
    // the database for one of its own age.
    EXPECT_EQ(scalar(cn, "SELECT Versao FROM Actualiza"), "999900000000");
    // Still without the column, so the run stopped before its work on the tables.
    EXPECT_EQ(scalar(cn, "SELECT count(*) FROM information_schema.columns WHERE table_name = 'entidade' AND column_name = 'setforms'"), "0");
}

} // namespace

} // namespace FicheiroConfigSchemaTest

