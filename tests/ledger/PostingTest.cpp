// On a stand-in of the business-management database, through the link's own login: the
// document's value and where it is kept, the older signature checked by openssl, and the posting
// of a supplier document with its numbering, due date, transport row and failures.
#include "Telvoria.h"
#include "support/Wait.h"

#include "common/EDiv.h"
#include "core/MainMod.h"
#include "core/UserSettings.h"
#include "ledger/data/DadosIntegracao.h"
#include "ledger/data/DocumentoHash.h"
#include "db/Assinatura.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <thread>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace FicheiroPostingTest {

namespace {

using DocumentoHash::CalculaHashDocumento;

// Runs CalculaHashDocumento, the older signature and DadosIntegracao::Lanca against database
// tables and reads the rows back to see what was kept. The tests fill and inspect the tables
// through dono, while the code under test works through cn, so what dono sees of a posting has
// been committed. Documentos holds both connections and the document types; Assinatura adds a
// signing key and Lancamento a supplier and a document ready to post, each after running the base
// SetUp. Stored values are deciphered with EDiv and compared as text.
class Documentos : public TestState::Test {
protected:
    void SetUp() override
    {
        // A setting shared by the whole program that the time form reads; the texts below expect
        // 10:20:30 with colons.
        MainMod::SeparadorHoras = u(":");
        dono = base.dono();
        cn = base.ligacao();
        // Each type leads down another path. FCO has a header alone; FCL takes its lines from
        // MovProduto; GCL and FFO take theirs from HistoricoGuias, where ' 1' and '01' both count
        // as 1. The modules of MIN, OUT and BRA (lower case, unknown, blank) give no value. FCO's
        // last number 00000120 makes 00000121 the next one in the posting tests.
        TestDb::exec(dono, {"INSERT INTO TabTipoMov (Codigo, Descricao, Modulo, AfectaFor, AfectaIVA, AfectaCaixa, AfectaBan, "
                            "ControloHash, CopiaDocumentoOriginal, UltNumero, Recibo, GuiaTransp) VALUES "
                            "('FCO', 'Factura', 'FO', 'C+', '1', 'NA', 'NA', 0, 0, '00000120', NULL, NULL), "
                            "('FFO', 'Factura linhas', 'FF', 'C+', '1', 'NA', 'NA', 0, 0, '0', 0, '01'), "
                            "('FCL', 'Factura cliente', 'FC', '', '', '', '', 0, 0, '0', 0, '2'), "
                            "('GCL', 'Guia cliente', 'FC', '', '', '', '', 0, 0, '0', 0, ' 1'), "
                            "('RCL', 'Recibo cliente', 'CL', '', '', '', '', 0, 0, '0', 1, NULL), "
                            "('MIN', 'Minúsculas', 'cl', '', '', '', '', 0, 0, '0', 0, NULL), "
                            "('OUT', 'Outro', 'XY', '', '', '', '', 0, 0, '0', 0, NULL), "
                            "('BRA', 'Branco', ' ', '', '', '', '', 0, 0, '0', 0, NULL)"});
    }
    // A header row of `tabela` with the columns the texts read.
    void cabecalho(const QString &tabela, const QString &tipo, const QString &numero, int ano, const QString &versao,
                   const QString &extra = {})
    {
        // Modulo is Null so that the text has to take the type's module. A null `versao` is stored
        // as NULL but an empty one as '', and `extra` adds the Estado column and its value
        // together, so that the two lists stay the same length.
        TestDb::exec(dono, {u("INSERT INTO %1 (Tipo, Numero, Ano, Data, Codigo, Descricao, Modulo, VersaoApp, Valor, IVA, "
                              "TotalDoc, DataSys, CondPag%6) VALUES ('%2', '%3', %4, '%4-01-15', '0000000123', 'Auto Peças', "
                              "NULL, %5, 100, 23, 123, '%4-01-15 10:20:30', '30'%7)")
                                .arg(tabela, tipo, numero)
                                .arg(ano)
                                .arg(versao.isNull() ? u("NULL") : u("'%1'").arg(versao), extra.isEmpty() ? QString() : u(", Estado"),
                                     extra.isEmpty() ? QString() : u(", '%1'").arg(extra))});
    }
    QString guardado(const QString &tabela, const QString &tipo = u("FCO"))
    {
        // "-" stands for NULL, which keeps "nothing stored" apart from a stored empty text.
        return TestDb::scalar(dono, u("SELECT coalesce(Hash_Quarn, '-') FROM %1 WHERE Tipo = '%2' LIMIT 1").arg(tabela, tipo));
    }
    // Works on document 00000042. The type and number need variables of their own because
    // CalculaHashDocumento writes the row's spelling back into them. `log` turns to the Log_
    // tables for both header and lines.
    Result<QString> calcula(const QString &tipo, const QString &ano = u("2024"), bool actualiza = true, bool log = false)
    {
        QString t = tipo, n = u("00000042");
        return CalculaHashDocumento(actualiza, cn, t, n, ano, log);
    }

    // Declared before the connections, so that it is destroyed after them.
    Telvoria::Base base;
    DbConnection dono, cn;
};

TEST_F(Documentos, SupplierDocumentsValueIsTheHeaderBlockEnciphered)
{
    // Stored in lower case while the caller asks for "FCO": the row must be found regardless of
    // case, and the text must show the row's own "fco".
    cabecalho(u("MovFornece"), u("fco"), u("00000042"), 2024, u("000400000350"));
    // Only two transport columns are filled, so the eight fields between the date and "Geral" must
    // come out empty.
    TestDb::exec(dono, {"INSERT INTO DadosTransporte (Tipo, Numero, Ano, Data_Inicio, Carga_Localizacao) "
                        "VALUES ('FCO', '00000042', '2024', '2024-01-15', 'Geral')"});
    QString tipo = u("FCO"), numero = u("00000042");
    const Result<QString> v = CalculaHashDocumento(true, cn, tipo, numero, u("2024"), false);
    ASSERT_TRUE(v.ok()) << v.error().text.toStdString();
    ASSERT_FALSE(v->isEmpty());
    // The caller's variables come back as the row holds them.
    EXPECT_EQ(tipo, u("fco"));
    EXPECT_EQ(guardado(u("MovFornece"), u("FCO")), *v);
    const QString texto = EDiv.Decrypt_Novo_(*v);
    EXPECT_TRUE(texto.startsWith(u("[fco]§[00000042]§[2024-01-15]§[2024]§[0000000123]§[Auto Peças]§"))) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(u("[0]§#§§§§§#"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u("[FO]§"))) << "a Null module keeps the type's";
    EXPECT_TRUE(texto.contains(u("[2024-01-15T10:20:30]§")));
    EXPECT_TRUE(texto.contains(u("[2024-01-15]§[]§[]§[]§[]§[]§[]§[]§[]§[Geral]§")));
    // Each of the 97 fields is followed by one section sign and the record end holds five more,
    // 102 in all. The type has no line records, so there is only one record end.
    EXPECT_EQ(texto.count(DocumentoHash::Seccao), 97 + 5);
}

TEST_F(Documentos, WhatGetsNoValue)
{
    // The 2010 row has a stamp that is high enough, so only its year can rule it out; the 2024 row
    // has a good year and a stamp one below the limit. In both cases the answer is an empty value
    // with success, not an error.
    cabecalho(u("MovFornece"), u("FCO"), u("00000042"), 2010, u("000400000350"));
    cabecalho(u("MovFornece"), u("FCO"), u("00000042"), 2024, u("000400000344"));
    for (const char *tipo : {"MIN", "OUT", "BRA", "NAO"}) {
        const auto v = calcula(u(tipo));
        ASSERT_TRUE(v.ok()) << tipo;
        EXPECT_EQ(*v, QString()) << tipo;
    }
    // Before 2011 nothing is read; below the stamp a supplier document gets nothing.
    for (const char *ano : {"2010", "2024"}) {
        const auto v = calcula(u("FCO"), u(ano));
        ASSERT_TRUE(v.ok()) << ano;
        EXPECT_EQ(*v, QString()) << ano;
    }
    EXPECT_EQ(TestDb::scalar(dono, u("SELECT count(*) FROM MovFornece WHERE Hash_Quarn IS NOT NULL")), u("0"));
    // Both stamps read as 0, which is below the limit as well.
    for (const char *versao : {"", "versão"}) {
        TestDb::exec(dono, {u("UPDATE MovFornece SET VersaoApp = '%1'").arg(u(versao))});
        const auto v = calcula(u("FCO"));
        ASSERT_TRUE(v.ok());
        EXPECT_EQ(*v, QString()) << versao;
    }
}

TEST_F(Documentos, LineTablesAndTheirOrder)
{
    // Lines given in descending NumRegisto: the server returns them as stored, the newer stamp sorts.
    const auto linhas = [&](const QString &tabela, const QString &tipo) {
        // B goes in first with the higher NumRegisto. Storage order therefore gives B, A and
        // sorting by NumRegisto gives A, B, so the first line's code tells which order was used. A
        // has a Null price.
        TestDb::exec(dono, {u("INSERT INTO %1 (NumRegisto, Tipo, Numero, Ano, Codigo, Preco) VALUES "
                              "(9, '%2', '00000042', 2024, 'B', 2), (3, '%2', '00000042', 2024, 'A', NULL)")
                                .arg(tabela, tipo)});
    };
    // The first two cases differ only in the stamp: 345 keeps the storage order, 350 sorts. The
    // last one shows that the log copy of an FFO reads its lines from Log_MovProduto, although the
    // live document reads them from HistoricoGuias.
    const struct {
        const char *tipo, *cabecalho, *linhas, *versao;
        bool log;
        const char *primeiro;
    } casos[] = {
        {"FCL", "MovCliente", "MovProduto", "000400000345", false, "B"},
        {"FCL", "MovCliente", "MovProduto", "000400000350", false, "A"},
        {"GCL", "MovCliente", "HistoricoGuias", "000400000350", false, "A"},
        {"FFO", "MovFornece", "HistoricoGuias", "000400000350", false, "A"},
        {"FFO", "Log_MovFornece", "Log_MovProduto", "000400000350", true, "A"},
    };
    for (const auto &c : casos) {
        // Emptied for each case, since rows left from the one before would add line records and
        // disturb the storage order.
        TestDb::exec(dono, {u("TRUNCATE MovCliente, MovFornece, Log_MovFornece, MovProduto, Log_MovProduto, HistoricoGuias")});
        cabecalho(u(c.cabecalho), u(c.tipo), u("00000042"), 2024, u(c.versao));
        linhas(u(c.linhas), u(c.tipo));
        const auto v = calcula(u(c.tipo), u("2024"), true, c.log);
        ASSERT_TRUE(v.ok()) << c.tipo << " " << v.error().text.toStdString();
        const QString texto = EDiv.Decrypt_Novo_(*v);
        // One header and two lines make three records. The text ends with a record end, which
        // would give an empty fourth part if empty parts were kept.
        const QStringList registos = texto.split(DocumentoHash::fimRegisto(), Qt::SkipEmptyParts);
        ASSERT_EQ(registos.size(), 3) << c.tipo << " " << c.linhas << " " << texto.toStdString();
        EXPECT_TRUE(registos[0].endsWith(u("[2]§"))) << "the line count";
        EXPECT_TRUE(registos[1].startsWith(u("[%1]§[00000042]§[]§[2024]§[%2]§").arg(u(c.tipo), u(c.primeiro)))) << c.tipo << c.versao;
        // The record of A is the second or the third, depending on the order. In it the price must
        // be 0 and not an empty field.
        EXPECT_TRUE(registos[registos[1].contains(u("[A]§")) ? 1 : 2].contains(u("[]§[0]§"))) << "a Null price is 0";
        // The value goes back to the table that the header was read from, so the log case must
        // find it in Log_MovFornece.
        EXPECT_EQ(guardado(u(c.cabecalho), u(c.tipo)), *v) << c.cabecalho;
    }
}

TEST_F(Documentos, WithoutUpdateOrHeaderNothingIsStored)
{
    cabecalho(u("MovFornece"), u("FCO"), u("00000042"), 2024, u("000400000350"));
    // With the update switched off the value is still worked out and returned, but the row keeps
    // its NULL.
    const auto v = calcula(u("FCO"), u("2024"), false);
    ASSERT_TRUE(v.ok());
    EXPECT_FALSE(v->isEmpty());
    EXPECT_EQ(guardado(u("MovFornece")), u("-"));
    // Lines without a header: their records alone, nothing to store them in.
    TestDb::exec(dono, {"INSERT INTO MovProduto (Tipo, Numero, Ano, Codigo) VALUES ('FCL', '00000042', 2024, 'A')"});
    const auto s = calcula(u("FCL"));
    ASSERT_TRUE(s.ok());
    // No header record comes first, and type, number and year still stand in the line record.
    EXPECT_TRUE(EDiv.Decrypt_Novo_(*s).startsWith(u("[FCL]§[00000042]§[]§[2024]§[A]§")));
    EXPECT_EQ(TestDb::scalar(dono, u("SELECT count(*) FROM MovCliente")), u("0"));
    // Nothing at all: no text, no value.
    const auto nada = calcula(u("RCL"));
    ASSERT_TRUE(nada.ok());
    EXPECT_EQ(*nada, QString());
}

// A 1024-bit key made by openssl, set as the eight parts of the signing key.
class Assinatura : public Documentos {
protected:
    // A fatal failure in here keeps the test body from running, so no test goes on with half a
    // key.
    void SetUp() override
    {
        Documentos::SetUp();
        ASSERT_TRUE(pasta.isValid());
        QProcess p;
        p.start(u("openssl"), {u("genrsa"), u("-out"), pasta.filePath(u("k.pem")), u("1024")});
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // The public half goes to a file of its own, so that the openssl program can check
        // signatures without any of the program's code.
        p.start(u("openssl"), {u("rsa"), u("-in"), pasta.filePath(u("k.pem")), u("-pubout"), u("-out"), pasta.filePath(u("pub.pem"))});
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0);
        QFile f(pasta.filePath(u("k.pem")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray pem = f.readAll();
        // The BIO reads straight from the bytes of `pem` without copying them, so `pem` must
        // outlive it.
        BIO *bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
        EVP_PKEY *k = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
        ASSERT_NE(k, nullptr);
        // The order must match that of PartesChaveAssinatura(), as both are indexed by the same i:
        // modulus, public exponent, the two primes, their two exponents, the coefficient and the
        // private exponent. Swapping two names would store a part under the wrong key.
        const char *nomes[] = {OSSL_PKEY_PARAM_RSA_N,         OSSL_PKEY_PARAM_RSA_E,         OSSL_PKEY_PARAM_RSA_FACTOR1,
                               OSSL_PKEY_PARAM_RSA_FACTOR2,   OSSL_PKEY_PARAM_RSA_EXPONENT1, OSSL_PKEY_PARAM_RSA_EXPONENT2,
                               OSSL_PKEY_PARAM_RSA_COEFFICIENT1, OSSL_PKEY_PARAM_RSA_D};
        UserSettings s;
        for (int i = 0; i < 8; ++i) {
            // Must start as null: openssl then allocates the number itself, and it has to be freed
            // on each round.
            BIGNUM *bn = nullptr;
            ASSERT_EQ(EVP_PKEY_get_bn_param(k, nomes[i], &bn), 1);
            // The number's bytes, highest first and without leading zeros, are stored as base64.
            // The usual public exponent 65537 takes three bytes, 01 00 01, and becomes "AQAB".
            QByteArray b(BN_num_bytes(bn), '\0');
            BN_bn2bin(bn, reinterpret_cast<unsigned char *>(b.data()));
            BN_free(bn);
            s.setValue(QLatin1String(MainMod::ChaveAssinaturaGrupo) + u'/' + MainMod::PartesChaveAssinatura()[i], QString::fromLatin1(b.toBase64()));
        }
        EVP_PKEY_free(k);
    }
    // Whether openssl verifies the signature over the text's Windows-1252 bytes.
    bool verifica(const QString &texto, const QString &assinatura)
    {
        QFile t(pasta.filePath(u("t.bin"))), a(pasta.filePath(u("s.bin")));
        EXPECT_TRUE(t.open(QIODevice::WriteOnly) && a.open(QIODevice::WriteOnly));
        // The accented letters used in these tests have the same single byte in Latin-1 and
        // Windows-1252; ó is F3 in both.
        t.write(texto.toLatin1());
        a.write(QByteArray::fromBase64(assinatura.toLatin1()));
        // Closing writes out what is still buffered; openssl opens the files by name and would
        // otherwise read them short.
        t.close();
        a.close();
        QProcess p;
        p.start(u("openssl"), {u("dgst"), u("-sha1"), u("-verify"), pasta.filePath(u("pub.pem")), u("-signature"), a.fileName(), t.fileName()});
        EXPECT_TRUE(p.waitForFinished(30000));
        return p.exitCode() == 0 && p.readAllStandardOutput().contains("Verified OK");
    }
    // Removes the folder with its key files when the test ends.
    QTemporaryDir pasta;
};

TEST_F(Assinatura, OlderClientDocumentsAreSignedAndOpensslVerifiesThem)
{
    // State "A": the log copy is signed and both rows keep the signature.
    cabecalho(u("MovCliente"), u("RCL"), u("00000042"), 2024, u("000400000344"), u("A"));
    cabecalho(u("Log_MovCliente"), u("RCL"), u("00000042"), 2024, u("000400000344"), u("A"));
    // The log copy is made to differ from the main row, so that the signed text shows which of the
    // two was read. The NULL Portes must come out as 0, and the ";" in the description goes in as
    // it is.
    TestDb::exec(dono, {"UPDATE Log_MovCliente SET Descricao = 'Cópia; no registo', Portes = NULL, Juro = 1.5"});
    // The stamp is one below the limit, which sends a client document to the older signature
    // instead of the enciphered text. The call uses "rcl", but the signed text has the row's
    // "RCL".
    const auto v = calcula(u("rcl"));
    ASSERT_TRUE(v.ok()) << v.error().text.toStdString();
    EXPECT_EQ(*v, QString()) << "the older form gives the hash routine nothing";
    const QString assinatura = guardado(u("Log_MovCliente"), u("RCL"));
    ASSERT_NE(assinatura, u("-"));
    EXPECT_EQ(guardado(u("MovCliente"), u("RCL")), assinatura);
    const QString texto = u("RCL;00000042;2024-01-15;2024;0000000123;Cópia; no registo;;;;;;;CL;;;;;;;000400000344;;;;;"
                            "0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;1.5;0;0;0;0;0;0;100;23;0;123;");
    EXPECT_TRUE(verifica(texto, assinatura));
    // One more character must make the check fail, which proves that `verifica` does not simply
    // accept everything.
    EXPECT_FALSE(verifica(texto + u("x"), assinatura));

    // State "a" (another letter case) signs the main row only.
    TestDb::exec(dono, {"UPDATE MovCliente SET Estado = 'a', Hash_Quarn = NULL", "UPDATE Log_MovCliente SET Hash_Quarn = NULL"});
    // Called directly, this routine returns the signature that CalculaHashDocumento answers with
    // an empty value.
    const auto r = DocumentoHash::AssinaDocumentoAntigo(true, cn, u("RCL"), u("00000042"), u("2024"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(guardado(u("MovCliente"), u("RCL")), *r);
    EXPECT_EQ(guardado(u("Log_MovCliente"), u("RCL")), u("-"));
    // Now the text has the main row's "Auto Peças" and an interest of 0 in place of the log copy's
    // 1.5.
    EXPECT_TRUE(verifica(u("RCL;00000042;2024-01-15;2024;0000000123;Auto Peças;;;;;;;CL;;;;;;;000400000344;;;;;"
                           "0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;100;23;0;123;"),
                         *r));
}

// The posting's fixture: a supplier, a user with a warehouse, the exchange and the version.
class Lancamento : public Documentos {
protected:
    void SetUp() override
    {
        Documentos::SetUp();
        // The exchange rate is stored as the text '1,5', so reading it depends on the separators
        // set below. The supplier's stored name differs from the one in the document, which tells
        // the two sources apart in the posted row.
        TestDb::exec(dono, {"INSERT INTO Fornece (Codigo, Descricao, Morada, local, CodPost, Deferencia, Contribuinte, PagaComo, "
                            "CondPag, Pais) VALUES ('0000000123', 'Auto Peças SA', 'Rua A', 'Lisboa', '1000-001', 'D1', "
                            "'501234567', 'CH', 30, 'PT')",
                            "INSERT INTO ParamGeral (CambioDef, ValCambioDef) VALUES ('EUR', '1,5')",
                            "INSERT INTO UtilConfGeral (Utilizador, Armazem) VALUES ('07', '01')",
                            "INSERT INTO Armazens (Codigo, Armazem) VALUES ('01', 'Central')",
                            "INSERT INTO Actualiza (Versao) VALUES ('000400000350')"});
        MainMod::SeparadorDecimal = u(",");
        MainMod::SeparadorMilhares = u(".");
        // A document that agrees with these rows: number 00000121 follows the type's last number,
        // and net 100 plus tax 23 makes 123.
        d.fornecedor = u("0000000123");
        d.nomeFornecedor = u("Auto Peças (janela)");
        d.tipo = u("FCO");
        d.numero = u("00000121");
        d.numeroFornecedor = u("F-77");
        d.data = u("2024-01-15");
        d.dataFornecedor = u("2024-01-10");
        d.tabIva[0] = u("05");
        d.taxaIva[0] = Money::fromInt(23);
        d.valor[0] = Money::fromInt(100);
        d.iva[0] = Money::fromInt(23);
        d.incidencia = Money::fromInt(100);
        d.ivaTotal = Money::fromInt(23);
        d.total = Money::fromInt(123);
        d.utilizador = u("07");
    }
    QString coluna(const QString &c, const QString &tabela = u("MovFornece"))
    {
        // The cast to text shows decimals with their stored places, such as 123.0000, and "-"
        // stands for NULL. No row is chosen by key, so the table should hold only the row in
        // question.
        return TestDb::scalar(dono, u("SELECT coalesce(%1::text, '-') FROM %2 LIMIT 1").arg(c, tabela));
    }
    // Lanca writes the number it used into this, so tests that post repeatedly set it again first.
    DadosIntegracao::Documento d;
};

TEST_F(Lancamento, TheDocumentItsTransportRowLastNumberAndValue)
{
    const Status s = DadosIntegracao::Lanca(cn, d);
    ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
    EXPECT_EQ(d.numero, u("00000121"));
    // The name is the one typed in the document, while address, tax number and payment terms come
    // from the supplier's row. The due date is the document's date plus 30 days: 16 days reach 31
    // January and 14 more give 2024-02-14. The open balance starts at the full total.
    const struct {
        const char *coluna, *valor;
    } esperado[] = {
        {"Codigo", "0000000123"}, {"Descricao", "Auto Peças (janela)"}, {"Morada", "Rua A"}, {"Local", "Lisboa"},
        {"CodPostal", "1000-001"}, {"Deferencia", "D1"}, {"Contribuinte", "501234567"}, {"Data", "2024-01-15"},
        {"DataFor", "2024-01-10"}, {"Tipo", "FCO"}, {"Numero", "00000121"}, {"NumeroFor", "F-77"}, {"Ano", "2024"},
        {"Modulo", "FO"}, {"Afecta", "C+"}, {"PagaComo", "CH"}, {"CondPag", "30"}, {"DataVenc", "2024-02-14"},
        {"Valor", "100.0000"}, {"Iva", "23.0000"}, {"TotalDoc", "123.0000"}, {"SaldoDoc", "123.0000"},
        {"TaxIva1", "23.0000"}, {"Tabiva1", "05"}, {"Tabiva2", ""}, {"Cambio", "EUR"}, {"ValCambio", "1.5000"},
        {"Integrou", "N"}, {"Armazem", "01"}, {"Utilizador", "07"}, {"DataSys", "2024-03-07 12:00:00"},
        {"CodigoMorada", "000"}, {"AlterouTotalizadores", "N"}, {"Pais", "PT"}, {"HashControl", "0"},
        {"NotaCertificacao", ""}, {"VersaoApp", "000400000350"},
    };
    for (const auto &e : esperado) EXPECT_EQ(coluna(u(e.coluna)), u(e.valor)) << e.coluna;
    EXPECT_EQ(TestDb::scalar(dono, u("SELECT UltNumero FROM TabTipoMov WHERE Codigo = 'FCO'")), u("00000121"));
    // The loading place is found through the user: 07 has warehouse 01, whose name is Central. The
    // address is the supplier's.
    const struct {
        const char *coluna, *valor;
    } transporte[] = {{"Ano", "2024"}, {"Terceiro", "0000000123"}, {"CliFor", "F"}, {"Data_Inicio", "2024-01-15"},
                      {"Hora_Inicio", "12:00"}, {"Carga_Armazem", "01"}, {"Carga_ArmazemDescricao", "Central"},
                      {"Carga_Localizacao", "Geral"}, {"Carga_Morada", "Rua A"}, {"Carga_Localidade", "Lisboa"},
                      {"Carga_Pais", "PT"}, {"Descarga_Morada", ""}, {"Descarga_Pais", "PT"}, {"Saft_Afecta", "C"}};
    for (const auto &e : transporte) EXPECT_EQ(coluna(u(e.coluna), u("DadosTransporte")), u(e.valor)) << e.coluna;
    // The value is made from the row as posted. The rate reads 1,5 in the text, with the regional
    // comma, though the column holds 1.5000.
    const QString texto = EDiv.Decrypt_Novo_(coluna(u("Hash_Quarn")));
    EXPECT_TRUE(texto.startsWith(u("[FCO]§[00000121]§[2024-01-15]§[2024]§[0000000123]§[Auto Peças (janela)]§")));
    EXPECT_TRUE(texto.contains(u("[EUR]§[1,5]§[2024-03-07T12:00:00]§")));
    EXPECT_TRUE(texto.endsWith(u("[PT]§[0]§#§§§§§#")));
}

// The rate is the product's text: read in the regional form, and with "." as the point where "."
// separates thousands and the regional decimal separator is not in it.
TEST_F(Lancamento, TheRateTextReadUnderEachSeparators)
{
    // With "," for decimals and "." for thousands, "1.95583" has no comma, so its "." is taken as
    // the point; the rate is 1.95583, not 195583, and is stored as 1.9558. "1.234,5" does have a
    // comma, so its "." separates thousands and the rate is 1234.5.
    const struct {
        const char *decimal, *milhares, *texto, *guardado;
    } casos[] = {
        {",", ".", "1.95583", "1.9558"},    {",", ".", "1,95583", "1.9558"}, {",", ".", "1.234,5", "1234.5000"},
        {",", ".", "2", "2.0000"},          {",", "\u00A0", "1.95583", "1.9558"}, {",", "\u00A0", "1,5", "1.5000"},
        {".", ",", "1.95583", "1.9558"},    {".", ",", "1,234.5", "1234.5000"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.decimal) + c.milhares + " " + c.texto);
        MainMod::SeparadorDecimal = u(c.decimal);
        MainMod::SeparadorMilhares = u(c.milhares);
        // The earlier posting is removed and the last number put back, or 00000121 would be taken
        // in the next round.
        TestDb::exec(dono, {"DELETE FROM MovFornece", "DELETE FROM DadosTransporte", "UPDATE TabTipoMov SET UltNumero = '00000120' WHERE Codigo = 'FCO'",
                            u("UPDATE ParamGeral SET ValCambioDef = '%1'").arg(u(c.texto))});
        d.numero = u("00000121");
        const Status s = DadosIntegracao::Lanca(cn, d);
        ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
        EXPECT_EQ(coluna(u("ValCambio")), u(c.guardado));
    }
}

TEST_F(Lancamento, NumberingAndTheLastNumber)
{
    // A number taken in the same year is passed over, but one from 2023 does not count. With 121,
    // 122 and 130 taken the next is 131, past the highest and not the gap at 123. The last number
    // does not go down: 500 stays after 121 is posted. It is compared by value, so "999" stays
    // too. With the unreadable "abc" the posting still finds a number and leaves that text alone.
    const struct {
        const char *ult;
        QStringList ocupados; // "número/ano"
        const char *lancado, *ultDepois;
    } casos[] = {
        {"00000120", {}, "00000121", "00000121"},
        {"00000120", {u("00000121/2024")}, "00000122", "00000122"},
        {"00000120", {u("00000121/2023")}, "00000121", "00000121"},
        {"00000120", {u("00000121/2024"), u("00000122/2024"), u("00000130/2024")}, "00000131", "00000131"},
        {"00000500", {}, "00000121", "00000500"},
        {"999", {}, "00000121", "999"},
        {"abc", {u("00000121/2024")}, "00000002", "abc"},
    };
    for (const auto &c : casos) {
        TestDb::exec(dono, {"TRUNCATE MovFornece, DadosTransporte", u("UPDATE TabTipoMov SET UltNumero = '%1' WHERE Codigo = 'FCO'").arg(u(c.ult))});
        for (const QString &o : c.ocupados)
            TestDb::exec(dono, {u("INSERT INTO MovFornece (Tipo, Numero, Ano) VALUES ('FCO', '%1', %2)").arg(o.section(u'/', 0, 0), o.section(u'/', 1))});
        d.numero = u("00000121");
        const Status s = DadosIntegracao::Lanca(cn, d);
        ASSERT_TRUE(s.ok()) << c.ult << ": " << s.error().text.toStdString();
        // The caller learns the number actually used through the document itself.
        EXPECT_EQ(d.numero, u(c.lancado)) << c.ult;
        // The value must sit on the row with the new number, which shows that it was made after
        // the number was settled.
        EXPECT_EQ(TestDb::scalar(dono, u("SELECT count(*) FROM MovFornece WHERE Numero = '%1' AND Ano = 2024 AND Hash_Quarn IS NOT NULL").arg(u(c.lancado))),
                  u("1"));
        EXPECT_EQ(TestDb::scalar(dono, u("SELECT UltNumero FROM TabTipoMov WHERE Codigo = 'FCO'")), u(c.ultDepois)) << c.ult;
    }
    // A stored last number below the posted one by value rises even when its text sorts above.
    TestDb::exec(dono, {"TRUNCATE MovFornece, DadosTransporte", "UPDATE TabTipoMov SET UltNumero = '999' WHERE Codigo = 'FCO'"});
    d.numero = u("00001000");
    ASSERT_TRUE(DadosIntegracao::Lanca(cn, d).ok());
    EXPECT_EQ(TestDb::scalar(dono, u("SELECT UltNumero FROM TabTipoMov WHERE Codigo = 'FCO'")), u("00001000"));
}

TEST_F(Lancamento, DueDateOnlyForCreditTypesAndAnExistingTransportRowKept)
{
    // With 'S+' in place of 'C+' the supplier's 30 days are ignored: the terms are 0 and the due
    // date is the document's date.
    TestDb::exec(dono, {"UPDATE TabTipoMov SET AfectaFor = 'S+' WHERE Codigo = 'FCO'",
                        "INSERT INTO DadosTransporte (Tipo, Numero, Ano, Terceiro) VALUES ('FCO', '00000121', '2024', 'antes')"});
    // Without a supplier's date, DataFor takes the document's date.
    d.dataFornecedor.clear();
    ASSERT_TRUE(DadosIntegracao::Lanca(cn, d).ok());
    EXPECT_EQ(coluna(u("CondPag")), u("0"));
    EXPECT_EQ(coluna(u("DataVenc")), u("2024-01-15"));
    EXPECT_EQ(coluna(u("DataFor")), u("2024-01-15"));
    // All rows are joined into one text, so a second row would show as well as an overwritten one.
    EXPECT_EQ(TestDb::scalar(dono, u("SELECT string_agg(Terceiro, ',') FROM DadosTransporte")), u("antes"));
}

TEST_F(Lancamento, AFailureAnywhereLeavesNothing)
{
    // Reads through the other connection, so it sees only what was committed: no document and the
    // last number still at 120.
    const auto nada = [&](const char *caso) {
        EXPECT_EQ(TestDb::scalar(dono, u("SELECT count(*) FROM MovFornece")), u("0")) << caso;
        EXPECT_EQ(TestDb::scalar(dono, u("SELECT UltNumero FROM TabTipoMov WHERE Codigo = 'FCO'")), u("00000120")) << caso;
    };
    // A supplier the product does not have: refused even when the transport row exists.
    TestDb::exec(dono, {"INSERT INTO DadosTransporte (Tipo, Numero, Ano) VALUES ('FCO', '00000121', '2024')"});
    // Supplier 0000000999 has no row, and the message must name the code so that the user can find
    // it.
    d.fornecedor = u("0000000999");
    Status s = DadosIntegracao::Lanca(cn, d);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().text.contains(u("0000000999")));
    nada("fornecedor");
    TestDb::exec(dono, {"TRUNCATE DadosTransporte"});
    d.fornecedor = u("0000000123");
    // The transport row refused; then the value's update refused.
    for (const char *revoga : {"REVOKE INSERT ON DadosTransporte FROM %1", "REVOKE UPDATE (Hash_Quarn) ON MovFornece FROM %1"}) {
        // Taking a right from the login makes a late statement fail after others have succeeded,
        // which tests the rollback. In PostgreSQL a revoke on one column has an effect only where
        // the right was granted by column; a right on the whole table would still cover it.
        TestDb::exec(dono, {u(revoga).arg(base.login.nome)});
        s = DadosIntegracao::Lanca(cn, d);
        ASSERT_FALSE(s.ok()) << revoga;
        nada(revoga);
        // In the second round the transport row could be inserted before the value was refused, so
        // it too must have been undone.
        EXPECT_EQ(TestDb::scalar(dono, u("SELECT count(*) FROM DadosTransporte")), u("0"));
        // Given back before the next round, so that only the value's update is refused there.
        TestDb::exec(dono, {u("GRANT INSERT ON DadosTransporte TO %1").arg(base.login.nome)});
    }
    // The connection is usable again: the next posting goes through.
    TestDb::exec(dono, {u("GRANT UPDATE (Hash_Quarn) ON MovFornece TO %1").arg(base.login.nome)});
    // PostgreSQL refuses every statement in a failed transaction until it is rolled back, so this
    // succeeds only if Lanca ended the failed ones.
    EXPECT_TRUE(DadosIntegracao::Lanca(cn, d).ok());
}

TEST_F(Lancamento, TwoPostingsOfOneTypeAtOnceTakeTwoNumbers)
{
    // The type's row held by another session, so that both postings are under way together.
    DbConnection trinco = base.dono();
    TestDb::exec(trinco, {"BEGIN", "SELECT 1 FROM TabTipoMov WHERE Codigo = 'FCO' FOR UPDATE"});
    Status resultados[2];
    QString numeros[2];
    std::vector<std::thread> postos;
    for (int i = 0; i < 2; ++i)
        postos.emplace_back([&, i] {
            // Each thread has its own connection and its own copy of the document, and writes to
            // its own array places, so the two share nothing that changes.
            DbConnection c = base.ligacao();
            DadosIntegracao::Documento proprio = d;
            resultados[i] = DadosIntegracao::Lanca(c, proprio);
            numeros[i] = proprio.numero;
        });
    // The row is let go only once both postings are waiting for it. Otherwise one could finish
    // before the other began and the test would prove nothing.
    TestWait::until([&] { return TestDb::esperamPor(trinco) >= 2; }, 2000);
    // Not fatal on purpose: leaving here would skip the commit and the joins, and destroying a
    // thread that was not joined ends the program.
    EXPECT_EQ(TestDb::esperamPor(trinco), 2);
    // Must come before the joins, since both threads wait for this lock.
    TestDb::exec(trinco, {"COMMIT"});
    for (std::thread &t : postos) t.join();
    ASSERT_TRUE(resultados[0].ok() && resultados[1].ok());
    // Both set out with 00000121. The second gets the type's row only after the first has
    // finished, finds that number taken and has to move on to another.
    EXPECT_NE(numeros[0], numeros[1]);
    EXPECT_EQ(TestDb::scalar(dono, u("SELECT count(DISTINCT Numero) FROM MovFornece WHERE Tipo = 'FCO' AND Ano = 2024")), u("2"));
}

} // namespace

} // namespace FicheiroPostingTest
