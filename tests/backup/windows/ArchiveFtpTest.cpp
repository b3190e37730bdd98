// A company archive's road through FTP as a user walks it in the transfer window: exported and
// sent to the entity's FTP server, fetched with the interactive client into another folder, and
// imported back.
#include "comms/FtpUtil.h"
#include "support/Quando.h"
#include "support/Sessao.h"
#include "support/Text.h"

#include "backup/Arquivo.h"
#include "backup/windows/FtpArquivos.h"
#include "backup/windows/frmTransferDatabase.h"
#include "comms/clients/Ftp.h"
#include "comms/frmFtpClient.h"
#include "core/MainMod.h"
#include "core/Passwords.h"
#include "core/UserSettings.h"
#include "db/Assinatura.h"
#include "security/data/CifraRegisto.h"
#include "ui/ListView.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace FicheiroArchiveFtpTest {

namespace {

const QString Terminada = u("Transferência Terminada!");

class ArquivoFtp : public TestSessao::ComEmpresa {
protected:
    QTemporaryDir exportada, recebida;
    Pares::Pasta servidor{"MARVOLEN_TEST_FTP_PLAIN_DIR"};

    void SetUp() override
    {
        ComEmpresa::SetUp();
        ASSERT_TRUE(Pares::existem()) << "the test command starts the FTP peers";
        Pares::semTls();
    }
    void TearDown() override
    {
        Arquivo::enviaFtp = {};
        Arquivo::recebeFtp = {};
        frmTransferDatabase::pedePassword = {};
        if (frmTransferDatabase *j = frmTransferDatabase::existente()) delete j;
        ComEmpresa::TearDown();
    }
    static QByteArray le(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
};

TEST_F(ArquivoFtp, AnArchiveSentByFtpComesBackThroughTheInteractiveClientAndIsImported)
{
    // The entity's archive password and FTP account, kept as their windows keep them.
    QString chave;
    const QString pw = u("Forte#2024");
    const Result<QString> assinatura = MainMod::AssinaTexto(pw);
    const Result<QString> ftpPwd = MainMod::EncriptaPassword(Pares::password());
    ASSERT_TRUE(assinatura && ftpPwd);
    config.exec({u("DELETE FROM Entidade"),
                 QStringLiteral("INSERT INTO Entidade (Pwd_SegurancaZip, Hsh_SegurancaZip, FtpUser, FtpPWD, FTPPath) "
                                "VALUES ('%1', '%2', '%3', '%4', '%5')")
                     .arg(MainMod::EncriptaBlowfish(pw, chave), *assinatura, Pares::login(), *ftpPwd, servidor.remoto())});
    MainMod::ServidorFTP = Pares::simples();
    FtpArquivos::instala();

    // Exported and sent on by FTP.
    frmTransferDatabase *f = frmTransferDatabase::instancia();
    f->origem = empresa.nome();
    f->optExport->click();
    f->chkFTP->click();
    f->definePasta(exportada.path());
    f->cmdTrasferir->click();
    ASSERT_EQ(messages.texts(), QStringList{Terminada});
    const QString arquivo = Arquivo::caminhoArquivo(exportada.path(), empresa.nome());
    const QString nomeArquivo = Arquivo::nomeArquivo(empresa.nome());
    ASSERT_EQ(servidor.le(nomeArquivo), le(arquivo));

    // Fetched into another folder: the start folder listed, the archive chosen, "&Receber", "&Fechar".
    empresa.exec({u("INSERT INTO TabViaturas (Codigo, Descricao, Matricula) VALUES ('DEPOIS', 'Depois', '99-ZZ-99')")});
    messages.clear();
    f->optImportFTP->click();
    f->definePasta(recebida.path());
    QStringList listados;
    Quando<frmFtpClient> cliente({[&](frmFtpClient &c) {
        for (int i = 0; i < c.lvwFiles->rowCount(); ++i) {
            listados << c.lvwFiles->rows()->text(i, 0);
            if (listados.last() == nomeArquivo) c.lvwFiles->setSelectedRow(i);
        }
        c.cmdDownLoad->click();
        c.cmdFechar->click();
    }});
    f->cmdTrasferir->click();
    EXPECT_EQ(listados, QStringList{nomeArquivo});
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" | ").toStdString();
    EXPECT_EQ(le(recebida.filePath(nomeArquivo)), le(arquivo));
    // The transfer window's file list shows it at once.
    ASSERT_EQ(f->File1->count(), 1);
    EXPECT_EQ(f->File1->item(0)->text(), nomeArquivo);

    // Imported from there: the company as the archive holds it.
    tornaAdministrador();
    f->optImport->click();
    f->definePasta(recebida.path());
    f->File1->setCurrentRow(0);
    frmTransferDatabase::pedePassword = [&](const QString &, bool &fechou) {
        fechou = false;
        return pw;
    };
    messages.answerAlert(2);
    f->cmdTrasferir->click();
    EXPECT_EQ(messages.texts().last(), Terminada) << messages.texts().join(u" | ").toStdString();
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturas WHERE Codigo = 'DEPOIS'")), u("0"));
}

} // namespace

} // namespace FicheiroArchiveFtpTest
