// The configuration database: made from nothing, run again, upgraded from an older shape.
#include "Helpers.h"

#include "db/Versao.h"
#include "support/Catalogue.h"

#include <QRegularExpression>

using helpers::scalar;

namespace {

// Written from the design of the configuration database: every table, column (position, type,
// collation, nullability, identity, default), key, index, function and policy.
const QStringList ExpectedCatalogue = {
    "column acessos 001 numregisto bigint not null identity",
    "column acessos 002 utilizador citext",
    "column acessos 003 chave citext",
    "column acessos 004 chave1 citext",
    "column acessos 005 form citext",
    "column acessos 006 ctrl citext",
    "column acessos 007 ctrlcap citext",
    "column acessos 008 value smallint",
    "column acessos 009 empresa citext",
    "column acessos 010 caption citext",
    "column actualiza 001 numregisto bigint not null identity",
    "column actualiza 002 versao character varying(50) collate C",
    "column actualiza 003 limpoulogins smallint",
    "column actualiza 004 convpwd smallint",
    "column admins 001 uid citext",
    "column admins 002 numregisto bigint not null identity",
    "column cambios 001 numregisto bigint not null identity",
    "column cambios 002 codigo citext",
    "column cambios 003 abreviatura citext",
    "column cambios 004 simbolo citext",
    "column cambios 005 unidadeplural citext",
    "column cambios 006 unidadesingular citext",
    "column cambios 007 submultiplosingular citext",
    "column cambios 008 submultiploplural citext",
    "column cambios 009 valor double precision",
    "column cambios 010 valor1 double precision",
    "column cambios 011 dataactualiza character varying(10) collate C",
    "column cambios 012 utilizador citext",
    "column cambios 013 datasys timestamp(0) without time zone",
    "column configura 001 numregisto bigint not null identity",
    "column configura 002 pathbackup citext",
    "column empresas 001 numregisto bigint not null identity",
    "column empresas 002 codigo citext",
    "column empresas 003 descricao citext",
    "column empresas 004 utilizador citext",
    "column empresas 005 datasys timestamp(0) without time zone default LOCALTIMESTAMP(0)",
    "column empresas 006 acessoprincipal smallint",
    "column empresas 007 acessoindependente smallint",
    "column entidade 001 numregisto bigint not null identity",
    "column entidade 002 nomeentidade citext",
    "column entidade 003 morada citext",
    "column entidade 004 local citext",
    "column entidade 005 codigopostal citext",
    "column entidade 006 telefones citext",
    "column entidade 007 contribuinte citext",
    "column entidade 008 utilizador citext",
    "column entidade 009 datasys timestamp(0) without time zone",
    "column entidade 010 smtpserver citext",
    "column entidade 011 smtplogin citext",
    "column entidade 012 smtppassword text",
    "column entidade 013 emailorigem citext",
    "column entidade 014 ftpuser citext",
    "column entidade 015 ftppwd text",
    "column entidade 016 ftppath citext",
    "column entidade 017 ftpserver citext",
    "column entidade 018 versao character varying(50) collate C",
    "column entidade 019 pwd_compmin smallint",
    "column entidade 020 pwd_nummai smallint",
    "column entidade 021 pwd_nummin smallint",
    "column entidade 022 pwd_numnum smallint",
    "column entidade 023 pwd_numesp smallint",
    "column entidade 024 pwd_expira smallint",
    "column entidade 025 pwd_expiraobriga smallint",
    "column entidade 026 pwd_segurancazip text",
    "column entidade 027 hsh_segurancazip text",
    "column entidade 028 setforms smallint",
    "column loggeral 001 numregisto bigint not null identity",
    "column loggeral 002 utilizador citext",
    "column loggeral 003 codempresa citext",
    "column loggeral 004 descempresa citext",
    "column loggeral 005 modulo citext",
    "column loggeral 006 accao citext",
    "column loggeral 007 formcaption citext",
    "column loggeral 008 valor numeric(19,4)",
    "column loggeral 009 data character varying(10) collate C",
    "column loggeral 010 datamov character varying(10) collate C",
    "column loggeral 011 hora character varying(10) collate C",
    "column loggeral 012 conteudo citext",
    "column logsegurancas 001 numregisto bigint not null identity",
    "column logsegurancas 002 datasys timestamp(0) without time zone",
    "column logsegurancas 003 utilizador citext",
    "column logsegurancas 004 accao smallint",
    "column logsegurancas 005 posto citext",
    "column logsegurancas 006 destino citext",
    "column logsegurancas 007 sucesso smallint",
    "column segurancasconfigura 001 numregisto bigint not null identity",
    "column segurancasconfigura 002 entrada_saida smallint",
    "column segurancasconfigura 003 utilizadores citext",
    "column segurancasconfigura 004 dia_semana smallint",
    "column segurancasconfigura 005 hora character varying(5) collate C",
    "column segurancasconfigura 006 segunda smallint",
    "column segurancasconfigura 007 terca smallint",
    "column segurancasconfigura 008 quarta smallint",
    "column segurancasconfigura 009 quinta smallint",
    "column segurancasconfigura 010 sexta smallint",
    "column segurancasconfigura 011 sabado smallint",
    "column segurancasconfigura 012 domingo smallint",
    "column userdatabases 001 numregisto bigint not null identity",
    "column userdatabases 002 loginname citext",
    "column userdatabases 003 db_name citext",
    "column usermanagement 001 numregisto bigint not null identity",
    "column usermanagement 002 loginname citext",
    "column usermanagement 003 admintasks smallint",
    "column usermanagement 004 alldatabases smallint",
    "column usermanagement 005 password text",
    "column usermanagement 006 alterapwd smallint",
    "column usermanagement 007 validainterno smallint",
    "column usermanagement 008 lastdtalterapass timestamp(0) without time zone",
    "column usermanagement 009 primactutil timestamp(0) without time zone",
    "column usersempresas 001 numregisto bigint not null identity",
    "column usersempresas 002 login citext",
    "column usersempresas 003 dbname citext",
    "constraint actualiza pk_actualiza: PRIMARY KEY (numregisto)",
    "constraint admins pk_admins: PRIMARY KEY (numregisto)",
    "constraint cambios pk_cambios: PRIMARY KEY (numregisto)",
    "constraint configura pk_configura: PRIMARY KEY (numregisto)",
    "constraint loggeral pk_loggeral: PRIMARY KEY (numregisto)",
    "constraint logsegurancas pk_logsegurancas: PRIMARY KEY (numregisto)",
    "constraint segurancasconfigura pk_segurancasconfigura: PRIMARY KEY (numregisto)",
    "constraint userdatabases pk_userdatabases: PRIMARY KEY (numregisto)",
    "constraint usermanagement pk_usermanagement: PRIMARY KEY (numregisto)",
    "constraint usersempresas pk_usersempresas: PRIMARY KEY (numregisto)",
    "extension citext",
    "function getacessoindependente(empresa text) returns integer",
    "function getacessoprincipal(empresa text) returns text",
    "function insertlog(codempresa text, descempresa text, modulo text, accao text, registo text, formcaption text, valor numeric, uid text, datamov text, hora text) returns integer security definer",
    "function verseexistecopiaacessosbase(INOUT chave text, utilizador text, empresa text, INOUT form text) returns record",
    "index acessos_ix_acessos: CREATE UNIQUE INDEX acessos_ix_acessos ON acessos USING btree (empresa, utilizador, chave)",
    "index acessos_ix_acessos_2: CREATE UNIQUE INDEX acessos_ix_acessos_2 ON acessos USING btree (utilizador, chave, empresa)",
    "index cambios_idx_codigo: CREATE UNIQUE INDEX cambios_idx_codigo ON cambios USING btree (codigo)",
    "index logsegurancas_ix_logsegurancas: CREATE INDEX logsegurancas_ix_logsegurancas ON logsegurancas USING btree (datasys, utilizador, accao)",
    "index pk_actualiza: CREATE UNIQUE INDEX pk_actualiza ON actualiza USING btree (numregisto)",
    "index pk_admins: CREATE UNIQUE INDEX pk_admins ON admins USING btree (numregisto)",
    "index pk_cambios: CREATE UNIQUE INDEX pk_cambios ON cambios USING btree (numregisto)",
    "index pk_configura: CREATE UNIQUE INDEX pk_configura ON configura USING btree (numregisto)",
    "index pk_loggeral: CREATE UNIQUE INDEX pk_loggeral ON loggeral USING btree (numregisto)",
    "index pk_logsegurancas: CREATE UNIQUE INDEX pk_logsegurancas ON logsegurancas USING btree (numregisto)",
    "index pk_segurancasconfigura: CREATE UNIQUE INDEX pk_segurancasconfigura ON segurancasconfigura USING btree (numregisto)",
    "index pk_userdatabases: CREATE UNIQUE INDEX pk_userdatabases ON userdatabases USING btree (numregisto)",
    "index pk_usermanagement: CREATE UNIQUE INDEX pk_usermanagement ON usermanagement USING btree (numregisto)",
    "index pk_usersempresas: CREATE UNIQUE INDEX pk_usersempresas ON usersempresas USING btree (numregisto)",
    "index userdatabases_ix_userdatabases: CREATE UNIQUE INDEX userdatabases_ix_userdatabases ON userdatabases USING btree (loginname, db_name)",
    "index usermanagement_ix_usermanagement: CREATE UNIQUE INDEX usermanagement_ix_usermanagement ON usermanagement USING btree (loginname)",
    "policy usermanagement usermanagement_leitura SELECT {marvolen_users} using true",
    "policy usermanagement usermanagement_propria UPDATE {marvolen_users} using (loginname = ((SESSION_USER)::text)::citext) check (loginname = ((SESSION_USER)::text)::citext)",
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
    "table segurancasconfigura",
    "table userdatabases",
    "table usermanagement",
    "table usersempresas",
};

// What a working user may do: read everything, keep the currencies, write the backup log, convert
// the stored passwords once, change the own password; the audit log only through InsertLog.
const QStringList ExpectedPrivileges = {
    "column actualiza.convpwd marvolen_users UPDATE",
    "column entidade.ftppwd marvolen_users UPDATE",
    "column entidade.smtppassword marvolen_users UPDATE",
    "column usermanagement.alterapwd marvolen_users UPDATE",
    "column usermanagement.lastdtalterapass marvolen_users UPDATE",
    "column usermanagement.password marvolen_users UPDATE",
    "column usermanagement.primactutil marvolen_users UPDATE",
    "database marvolen_users CONNECT,TEMPORARY",
    "function getacessoindependente marvolen_users EXECUTE",
    "function getacessoprincipal marvolen_users EXECUTE",
    "function insertlog marvolen_users EXECUTE",
    "function verseexistecopiaacessosbase marvolen_users EXECUTE",
    "schema marvolen_users USAGE",
    "table acessos marvolen_users SELECT",
    "table actualiza marvolen_users SELECT",
    "table admins marvolen_users SELECT",
    "table cambios marvolen_users DELETE,INSERT,SELECT,UPDATE",
    "table configura marvolen_users SELECT",
    "table empresas marvolen_users SELECT",
    "table entidade marvolen_users SELECT",
    "table loggeral marvolen_users SELECT",
    "table logsegurancas marvolen_users INSERT,SELECT",
    "table segurancasconfigura marvolen_users SELECT",
    "table userdatabases marvolen_users SELECT",
    "table usermanagement marvolen_users SELECT",
    "table usersempresas marvolen_users SELECT",
};

VekDBase::Relatorio runConfig(DbConnection &cn) { return VekDBase::Actualiza_BaseDados(cn, true, QString(), false); }

void expectCatalogue(DbConnection &cn)
{
    const QString catalogue = Catalogue::difference(ExpectedCatalogue, Catalogue::listing(cn));
    EXPECT_TRUE(catalogue.isEmpty()) << catalogue.toStdString();
    const QString privileges = Catalogue::difference(ExpectedPrivileges, Catalogue::privileges(cn));
    EXPECT_TRUE(privileges.isEmpty()) << privileges.toStdString();
}

class ConfigSchema : public ::testing::Test {
protected:
    void SetUp() override { TestDb::useSuperuser(); }
};

TEST_F(ConfigSchema, ANewDatabaseGetsEveryObjectAndASecondRunChangesNothing)
{
    TestDb::FreshDatabase db;
    DbConnection cn = db.open();
    const VekDBase::Relatorio first = runConfig(cn);
    ASSERT_TRUE(first.ok()) << helpers::failures(first).toStdString();
    EXPECT_TRUE(first.novaBaseDados);
    EXPECT_EQ(first.versaoAnterior, "");
    EXPECT_EQ(first.versaoPrograma, MainMod::TextoVersao());
    expectCatalogue(cn);
    // One version row, stamped; a new database needs no password conversion. No entity yet.
    EXPECT_EQ(scalar(cn, "SELECT count(*) || ' ' || max(Versao) || ' ' || max(LimpouLogins) || ' ' || max(ConvPwd) FROM Actualiza"),
              "1 " + MainMod::TextoVersao() + " 0 1");
    EXPECT_EQ(scalar(cn, "SELECT count(*) FROM Entidade"), "0");
    EXPECT_EQ(scalar(cn, "SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database()"), Papeis::Dono);
    EXPECT_EQ(scalar(cn, "SELECT count(*) FROM pg_tables WHERE schemaname = 'public' AND tableowner <> 'marvolen_owner'"), "0");

    const VekDBase::Relatorio second = runConfig(cn);
    ASSERT_TRUE(second.ok()) << helpers::failures(second).toStdString();
    EXPECT_FALSE(second.novaBaseDados);
    EXPECT_EQ(second.versaoAnterior, MainMod::TextoVersao());
    expectCatalogue(cn);
    EXPECT_EQ(scalar(cn, "SELECT count(*) || ' ' || max(Versao) || ' ' || max(ConvPwd) FROM Actualiza"), "1 " + MainMod::TextoVersao() + " 1");
}

TEST_F(ConfigSchema, TheRunsTemplateIsANewConfigurationDatabase)
{
    // A copy does not take the template's own database privileges, only what lies inside it.
    TestDb::FreshDatabase db("cfg", TestDb::configTemplate());
    DbConnection cn = db.open();
    const QString catalogue = Catalogue::difference(ExpectedCatalogue, Catalogue::listing(cn));
    EXPECT_TRUE(catalogue.isEmpty()) << catalogue.toStdString();
    QStringList inside = ExpectedPrivileges.filter(QRegularExpression("^(?!database )"));
    const QString privileges = Catalogue::difference(inside, Catalogue::privileges(cn).filter(QRegularExpression("^(?!database )")));
    EXPECT_TRUE(privileges.isEmpty()) << privileges.toStdString();
}

// A database of an older program: logins in 20 characters, the entity and users without their
// later columns, no backup tables, repeated currency codes, an older stamp.
TEST_F(ConfigSchema, AnOlderShapeGetsWhatItLacksWithTheFillValues)
{
    TestDb::FreshDatabase db;
    DbConnection cn = db.open();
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
    EXPECT_FALSE(r.novaBaseDados);
    EXPECT_EQ(r.versaoAnterior, "000000090000");

    // Stamped in both places; an old database may still hold passwords in the old form.
    EXPECT_EQ(scalar(cn, "SELECT Versao || ' ' || LimpouLogins || ' ' || ConvPwd FROM Actualiza"), MainMod::TextoVersao() + " 0 0");
    EXPECT_EQ(scalar(cn, "SELECT Versao FROM Entidade"), MainMod::TextoVersao());
    // The entity's fills: the e-mail block leaves the login and the password alone.
    EXPECT_EQ(scalar(cn, "SELECT concat_ws('|', SMTPServer, coalesce(SMTPLogin, 'null'), SMTPPassword, EmailOrigem, FtpUser, FtpPWD, "
                         "FTPPath, FtpServer, Pwd_CompMin, Pwd_NumMai, Pwd_NumMin, Pwd_NumNum, Pwd_NumEsp, Pwd_Expira, "
                         "Pwd_ExpiraObriga, Pwd_SegurancaZip, Hsh_SegurancaZip, SetForms) FROM Entidade"),
              "mail.frota.pt|null|cifrada||||||0|0|0|0|0|90|0|||0");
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
        return scalar(cn, QStringLiteral("SELECT format_type(atttypid, atttypmod) || ' ' || attnotnull FROM pg_attribute "
                                         "WHERE attrelid = '%1'::regclass AND attname = '%2'").arg(table, col));
    };
    EXPECT_EQ(column("acessos", "utilizador"), "citext false");
    EXPECT_EQ(column("usersempresas", "login"), "citext false");
    EXPECT_EQ(column("usermanagement", "loginname"), "character varying(128) true");
    EXPECT_EQ(scalar(cn, "SELECT Utilizador || '@' || Empresa FROM Acessos"), "joao@0001");
    EXPECT_EQ(scalar(cn, "SELECT indexdef FROM pg_indexes WHERE indexname = 'acessos_ix_acessos'"),
              "CREATE UNIQUE INDEX acessos_ix_acessos ON public.acessos USING btree (empresa, utilizador, chave)");
    QSqlQuery dup = cn.query();
    EXPECT_FALSE(dup.exec("INSERT INTO Acessos (Utilizador, Chave, Empresa) VALUES ('JOAO', 'wmarvolenfrmtabmarcas', '0001')"));

    // The tables that came later, and the currency index left out over repeated codes, noted.
    EXPECT_EQ(scalar(cn, "SELECT count(*) FROM pg_tables WHERE tablename IN ('segurancasconfigura', 'logsegurancas', 'loggeral', "
                         "'configura', 'admins', 'userdatabases', 'empresas')"),
              "7");
    EXPECT_EQ(scalar(cn, "SELECT count(*) FROM pg_indexes WHERE indexname = 'cambios_idx_codigo'"), "0");
    ASSERT_EQ(r.notas.size(), 1);
    EXPECT_TRUE(r.notas.first().contains("cambios_idx_codigo")) << r.notas.first().toStdString();
}

TEST_F(ConfigSchema, AFailedStepIsReportedAndLeavesTheVersionUnstampedUntilARunSucceeds)
{
    TestDb::FreshDatabase db;
    DbConnection cn = db.open();
    // Something in the way of the backup log: its table cannot be made.
    helpers::seedAsOwner(cn, {"CREATE VIEW LogSegurancas AS SELECT 1 AS x"});
    const VekDBase::Relatorio r = runConfig(cn);
    EXPECT_EQ(r.estado, VekDBase::Relatorio::Estado::ComFalhas);
    ASSERT_FALSE(r.falhas.isEmpty());
    EXPECT_TRUE(r.falhas.first().step.contains("logsegurancas", Qt::CaseInsensitive)) << r.falhas.first().step.toStdString();
    EXPECT_TRUE(r.texto().contains("a versão não foi registada")) << r.texto().toStdString();
    EXPECT_TRUE(r.texto().contains(r.falhas.first().error.text));
    // Every other step ran: the version row exists, without a stamp.
    EXPECT_EQ(scalar(cn, "SELECT count(*) || ':' || max(Versao) FROM Actualiza"), "1:");
    EXPECT_EQ(scalar(cn, "SELECT count(*) FROM pg_proc WHERE proname = 'insertlog'"), "1");

    helpers::seedAsOwner(cn, {"DROP VIEW LogSegurancas"});
    const VekDBase::Relatorio again = runConfig(cn);
    ASSERT_TRUE(again.ok()) << helpers::failures(again).toStdString();
    EXPECT_EQ(scalar(cn, "SELECT Versao FROM Actualiza"), MainMod::TextoVersao());
    expectCatalogue(cn);
}

TEST_F(ConfigSchema, ADatabaseOfANewerProgramIsLeftAlone)
{
    TestDb::FreshDatabase db("cfg", TestDb::configTemplate());
    DbConnection cn = db.open();
    helpers::seedAsOwner(cn, {"UPDATE Actualiza SET Versao = '999900000000'", "ALTER TABLE Entidade DROP COLUMN SetForms"});
    const VekDBase::Relatorio r = runConfig(cn);
    EXPECT_EQ(r.estado, VekDBase::Relatorio::Estado::MaisRecente);
    EXPECT_EQ(r.versaoAnterior, "999900000000");
    EXPECT_TRUE(r.texto().contains("999900000000"));
    EXPECT_EQ(scalar(cn, "SELECT Versao FROM Actualiza"), "999900000000");
    EXPECT_EQ(scalar(cn, "SELECT count(*) FROM information_schema.columns WHERE table_name = 'entidade' AND column_name = 'setforms'"), "0");
}

} // namespace
