// The official images archive read into the configuration database by an administrator that is
// no superuser: one row with the file's last values, and every failure leaving the old row.
#include "support/ImagensOficiais.h"
#include "support/Sessao.h"
#include "support/Text.h"
#include "support/Wait.h"

#include "backup/Arquivo.h"
#include "core/MainMod.h"
#include "core/NumerosErro.h"
#include "db/Connection.h"
#include "db/Openers.h"
#include "db/Papeis.h"
#include "db/Transacao.h"

#include <QFile>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>

namespace FicheiroOfficialImagesTest {

namespace {

using TestImagens::Linha;

QByteArray b(const char *s) { return QByteArray(s); }

const QList<TabelaXml::Coluna> Colunas =
    TestImagens::colunas({{"NumRegisto", "i8"}, {"Ind", "int"}, {"Descricao", "string"}, {"Imagem", "bin.base64"}});

class Imagens : public TestSessao::ComEmpresa {
protected:
    QTemporaryDir pasta;
    QString caminho;
    const QString Antiga = u("9|Antiga|00|sem legenda");

    void SetUp() override
    {
        ComEmpresa::SetUp();
        config.exec(TestImagens::ddl());
        config.exec({u("INSERT INTO ImagensOficiais (Ind, Descricao, Imagem) VALUES (9, 'Antiga', '\\x00')")});
        tornaAdministrador();
        caminho = pasta.filePath(Arquivo::ArquivoImagens);
    }
    Status importa(const QString &arquivo)
    {
        DbConnection cfg;
        if (Status s = MainMod::LigaConfig(cfg); !s) return s;
        return Arquivo::ImportaImagens(cfg, arquivo);
    }
    QString linhas() { return config.scalar(TestImagens::linhasSql()); }
};

TEST_F(Imagens, TheFilesLastRowIsTheOneRowLeft)
{
    // Three rows, a column the table lacks, the member's name in another case, and another XML
    // file beside it that is not read.
    QList<TabelaXml::Coluna> cols = Colunas;
    cols << TestImagens::colunas({{"Extra", "string"}});
    const QByteArray imagens = TestImagens::ficheiro(cols, {Linha{b("1"), b("1"), b("Primeira"), b("\\x01"), b("a")},
                                                            Linha{b("2"), b("2"), b("Segunda"), b("\\x0203"), b("b")},
                                                            Linha{b("77"), b("3"), std::nullopt, b("\\x00ff"), std::nullopt}});
    TestImagens::arquivo(caminho, {{u("imagensoficiaisvek.XML"), imagens}, {u("Outro.xml"), QByteArray("<não é uma tabela")}});
    const Status s = importa(caminho);
    ASSERT_TRUE(s.ok()) << s.error().text.toStdString() << " | " << s.error().detail.toStdString();
    // The last row's Null is written (not the row before's value); the column the file lacks
    // keeps the fresh row's default; NumRegisto is the table's own, never the file's.
    EXPECT_EQ(linhas(), u("3|-|00ff|sem legenda"));
    EXPECT_EQ(config.scalar(u("SELECT NumRegisto FROM ImagensOficiais")), u("2"));

    // Without an Ind the fresh row's 0 stays; with no rows the fresh row is all there is.
    const struct {
        QList<TabelaXml::Coluna> colunas;
        QList<Linha> linhas;
        const char *esperado;
    } casos[] = {
        {TestImagens::colunas({{"Descricao", "string"}}), {Linha{b("Só texto")}}, "0|Só texto|-|sem legenda"},
        {Colunas, {}, "0|-|-|sem legenda"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.esperado);
        TestImagens::arquivo(caminho, {{Arquivo::FicheiroImagens, TestImagens::ficheiro(c.colunas, c.linhas)}});
        ASSERT_TRUE(importa(caminho).ok());
        EXPECT_EQ(linhas(), u(c.esperado));
    }
}

// Whatever stops the import, the row that was there stays.
TEST_F(Imagens, AMissingDamagedOrRefusedFileKeepsTheOldRow)
{
    const QByteArray boa = TestImagens::ficheiro(Colunas, {Linha{b("1"), b("5"), b("Nova"), b("\\x05")}});
    QByteArray cortada = boa;
    cortada.replace("</rs:data>", "<z:row Ind='6' Desconhecida='x'/></rs:data>");
    QByteArray dano;
    {
        TestImagens::arquivo(caminho, {{Arquivo::FicheiroImagens, boa}});
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        dano = f.readAll();
        dano[dano.size() / 3] = char(dano[dano.size() / 3] ^ 0x55);
    }
    const struct {
        const char *caso;
        std::function<void()> prepara;
        qint32 numero; // 0: any
        QString texto;
    } casos[] = {
        {"no archive", [&] { QFile::remove(caminho); }, ErrorBox::FicheiroNaoEncontrado,
         u("O ficheiro %1 não foi encontrado!").arg(caminho)},
        {"no images file", [&] { TestImagens::arquivo(caminho, {{u("Outro.xml"), boa}}); }, ErrorBox::FicheiroNaoEncontrado,
         u("O ficheiro ImagensOficiaisVEK.zip não contém ImagensOficiaisVEK.xml!")},
        {"damaged archive",
         [&] {
             QFile f(caminho);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(dano);
         },
         0, Zip::TextoRecusado},
        // A bad row after a good one: the file is read whole before the table changes.
        {"unreadable file", [&] { TestImagens::arquivo(caminho, {{Arquivo::FicheiroImagens, cortada}}); }, 0, QString()},
        // A value the table refuses: the emptying goes back with the row.
        {"refused value",
         [&] {
             TestImagens::arquivo(caminho, {{Arquivo::FicheiroImagens,
                                             TestImagens::ficheiro(Colunas, {Linha{b("1"), b("não é número"), b("x"), std::nullopt}})}});
         },
         0, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        c.prepara();
        const Status s = importa(caminho);
        ASSERT_FALSE(s.ok());
        if (c.numero) {
            EXPECT_EQ(s.error().number, c.numero);
        }
        if (!c.texto.isEmpty()) {
            EXPECT_EQ(s.error().text, c.texto);
        }
        EXPECT_FALSE(s.error().text.isEmpty());
        EXPECT_EQ(linhas(), Antiga);
    }

    // A working user the table's owner gave nothing to write with is refused by the server.
    DbConnection servidor = TestDb::open(u("postgres"));
    TestDb::exec(servidor, {QStringLiteral("REVOKE %1 FROM %2").arg(Papeis::Admin, login.nome)});
    config.exec({QStringLiteral("GRANT SELECT ON ImagensOficiais TO %1").arg(login.nome)});
    TestImagens::arquivo(caminho, {{Arquivo::FicheiroImagens, boa}});
    const Status s = importa(caminho);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().text.endsWith(u("Não tem permissão para esta operação nesta base de dados!"))) << s.error().text.toStdString();
    EXPECT_EQ(linhas(), Antiga);
}

TEST_F(Imagens, WithoutTheTableItIsTold)
{
    config.exec({u("DROP TABLE ImagensOficiais")});
    TestImagens::arquivo(caminho, {{Arquivo::FicheiroImagens, TestImagens::ficheiro(Colunas, {})}});
    const Status s = importa(caminho);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().text, u("A tabela ImagensOficiais não existe na base de dados de configuração!"));
    EXPECT_EQ(config.scalar(u("SELECT count(*) FROM pg_tables WHERE tablename = 'imagensoficiais'")), u("0"));
}

TEST_F(Imagens, TwoImportsAtOnceLeaveOneRow)
{
    const QString outro = pasta.filePath(u("outro.zip"));
    TestImagens::arquivo(caminho, {{Arquivo::FicheiroImagens, TestImagens::ficheiro(Colunas, {Linha{b("1"), b("1"), b("Primeira"), std::nullopt}})}});
    TestImagens::arquivo(outro, {{Arquivo::FicheiroImagens, TestImagens::ficheiro(Colunas, {Linha{b("1"), b("2"), b("Segunda"), std::nullopt}})}});
    DbConnection primeira;
    ASSERT_TRUE(MainMod::LigaConfig(primeira).ok());
    const QString pid = TestDb::scalar(primeira, u("SELECT pg_backend_pid()"));
    Transacao t(primeira);
    ASSERT_TRUE(t);
    ASSERT_TRUE(Arquivo::ImportaImagens(primeira, caminho).ok()); // held by the open transaction
    auto segunda = std::async(std::launch::async, [&] {
        DbConnection cn;
        if (Status s = MainMod::LigaConfig(cn); !s) return s;
        return Arquivo::ImportaImagens(cn, outro);
    });
    ASSERT_TRUE(TestWait::until([&] {
        // Only a wait on this test's own session counts: other tests' waits on the server are theirs.
        return config.scalar(u("SELECT count(*) FROM pg_locks WHERE NOT granted AND relation = 'imagensoficiais'::regclass "
                               "AND database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                               "AND %1 = ANY(pg_blocking_pids(pid))").arg(pid)) == u("1");
    }));
    ASSERT_TRUE(t.commit().ok());
    const Status s = segunda.get();
    ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
    EXPECT_EQ(linhas(), u("2|Segunda|-|sem legenda"));
}

} // namespace

} // namespace FicheiroOfficialImagesTest
