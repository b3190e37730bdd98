// The official images window opened by name by an administrator that is no superuser: the archive
// chosen with the file dialog and imported, the messages of the window, a damaged archive shown
// with the old row kept.
#include "support/Administrador.h"
#include "support/ImagensOficiais.h"
#include "support/Shots.h"
#include "support/Text.h"

#include "backup/windows/frmImportaImagensOficiais.h"
#include "common/Janelas.h"
#include "common/SystemServices.h"
#include "core/Windows.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace FicheiroImportaImagensTest {

namespace {

// Sets up a database with one old row, number 9, and a valid archive of three records, so that any
// import shows as a change in that row. The window is registered by name, and accao is what a test
// does with it once it opens.
class JanelaImagens : public SessaoAdministrador {
protected:
    QTemporaryDir pasta;
    QString arquivo;
    // Run by the mostra hook. It stays empty in a test that builds the window itself, hence the
    // check before the call.
    std::function<void(frmImportaImagensOficiais *)> accao;
    SystemServices::RecordingFilePicker ficheiros;

    void SetUp() override
    {
        SessaoAdministrador::SetUp();
        MainMod::ConfigDatabase = cfg.name();
        DbConnection root = cfg.open();
        TestDb::exec(root, TestImagens::ddl());
        TestDb::exec(root, {u("INSERT INTO ImagensOficiais (Ind, Descricao) VALUES (9, 'Antiga')")});
        arquivo = pasta.filePath(Arquivo::ArquivoImagens);
        // Builds a record from its number and description. The third field, the image, is left
        // without a value.
        const auto linha = [](const char *ind, const char *descricao) {
            return TestImagens::Linha{QByteArray(ind), QByteArray(descricao), std::nullopt};
        };
        TestImagens::arquivo(arquivo, {{Arquivo::FicheiroImagens,
                                        TestImagens::ficheiro(TestImagens::colunas({{"Ind", "int"}, {"Descricao", "string"}, {"Imagem", "bin.base64"}}),
                                                              {linha("1", "Bilhete"), linha("2", "Carta"), linha("3", "Livrete")})}});
        frmImportaImagensOficiais::registaJanela();
        frmImportaImagensOficiais::mostra = [this](frmImportaImagensOficiais *f) {
            if (accao) accao(f);
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is emptied before the fixture goes away; the
        // registered name is taken out as well so that it does not reach the next test.
        frmImportaImagensOficiais::mostra = {};
        Janelas::remove(frmImportaImagensOficiais::Nome);
    }
    QString linhas() { return valor(TestImagens::linhasSql()); }
};

TEST_F(JanelaImagens, TheChosenArchiveReplacesTheRowAndTheWindowSaysSo)
{
    accao = [&](frmImportaImagensOficiais *f) {
        f->show();
        EXPECT_EQ(f->windowTitle(), u("Importação dos Documentos Oficiais"));
        // Nothing chosen: told, nothing changes; a cancelled choice leaves the label empty.
        f->cmdImportar->click();
        // An empty path is the picker's answer for a cancelled dialog.
        ficheiros.answer(QString());
        f->cmdFile->click();
        EXPECT_TRUE(f->lblFilename->text().isEmpty());
        f->cmdImportar->click();
        // After two refused imports, one before any choice and one after the cancelled dialog, the
        // old row is still as SetUp wrote it.
        EXPECT_EQ(linhas(), u("9|Antiga|-|sem legenda"));
        ficheiros.answer(arquivo);
        f->cmdFile->click();
        EXPECT_EQ(f->lblFilename->text(), arquivo);
        TestShots::guarda(f, u("frmImportaImagensOficiais"));
        f->cmdImportar->click();
        EXPECT_EQ(linhas(), u("3|Livrete|-|sem legenda"));
        f->cmdFechar->click();
    };
    // Goes through the registered name rather than the class. The window is handed to accao by the
    // hook, and the checks below run once it has been closed.
    ASSERT_TRUE(Windows::abre(frmImportaImagensOficiais::Nome));
    EXPECT_EQ(messages.texts(), QStringList({u("Não selecionou nenhum Ficheiro para importar!"), u("Não selecionou nenhum Ficheiro para importar!"),
                                             u("Importação Terminada!")}));
    for (const auto &e : messages.entries) EXPECT_EQ(e.icon, Msg::Icon::Exclamation) << e.text.toStdString();
    // Two clicks on cmdFile, two requests: the cancelled one and the one that chose the archive.
    // Both must propose the same filter and start in the program's folder.
    ASSERT_EQ(ficheiros.requests.size(), 2);
    for (const auto &r : ficheiros.requests) {
        EXPECT_EQ(r.kind, SystemServices::RecordingFilePicker::Request::OpenFile);
        EXPECT_EQ(r.proposed, u("Ficheiros Imagens Oficiais (ImagensOficiaisVEK.zip)"));
        EXPECT_EQ(r.folder, QCoreApplication::applicationDirPath() + u'/');
    }
}

TEST_F(JanelaImagens, ADamagedArchiveIsShownAndTheOldRowKept)
{
    {
        // ReadWrite keeps the existing content, so writing nine bytes from the middle spoils the
        // archive without emptying it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() / 2);
        f.write("estragado");
    }
    frmImportaImagensOficiais f;
    f.lblFilename->setText(arquivo);
    f.show();
    // The failure is reported twice over: in the returned status and, since the window is visible,
    // in a critical message made of the error number, a carriage return and the archive's refusal
    // text.
    const Status s = f.Importar();
    ASSERT_FALSE(s.ok());
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, QString::number(s.error().number) + u'\r' + Zip::TextoRecusado);
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    // A refused archive must leave the table untouched, so the old row may not be removed before
    // the new data has been accepted.
    EXPECT_EQ(linhas(), u("9|Antiga|-|sem legenda"));

    // Hidden, as a caller without a window runs it: imported, and no closing message.
    messages.clear();
    f.hide();
    // The damaged file is replaced by a good one that has just the Ind column. The import accepts
    // it, and the description reads "-" in the result.
    TestImagens::arquivo(arquivo, {{Arquivo::FicheiroImagens, TestImagens::ficheiro(TestImagens::colunas({{"Ind", "int"}}), {{QByteArray("4")}})}});
    ASSERT_TRUE(f.Importar().ok());
    EXPECT_TRUE(messages.entries.isEmpty());
    EXPECT_EQ(linhas(), u("4|-|-|sem legenda"));
}

} // namespace

} // namespace FicheiroImportaImagensTest
