// The card-folder import behind the main window's timer: scanned on a thread of its own, told on
// the interface thread once it ends, a failed file told once, a blocked company left alone.
#include "app/ServicoCartoes.h"

#include "support/EmpresaAberta.h"
#include "core/ErrorBox.h"
#include "crypto/Windows1252.h"
#include "db/CSql.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>


namespace FicheiroServicoCartoesTest {

namespace {

// A fixed-width card line with "DC" at 12 and the transaction's line number at 211.
QByteArray linha(const QByteArray &cartao, const QByteArray &numLin = " 1")
{
    // QByteArray::replace counts from 0, so offset 11 is column 12 of the card line. Each length
    // equals the text put in, which keeps the body at 460 bytes and every later field in its
    // column.
    QByteArray l(460, ' ');
    l.replace(11, 2, "DC");
    l.replace(116, cartao.size(), cartao);
    l.replace(195, 10, "05-03-2026");
    l.replace(210, 2, numLin);
    l.replace(277, 5, "40,00");
    return l + "\r\n";
}

class ServicoCartoesTest : public EmpresaAberta {
protected:
    ServicoCartoesTest() : EmpresaAberta("servico") {}
    QTemporaryDir pasta;
    void cria(const QString &nome, const QByteArray &bytes)
    {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // Older than a minute: not a file still being written.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The first close writes the bytes out before the time is set, so no later write renews
        // it. ReadWrite reopens without truncating, and setFileTime needs an open file.
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
    }
    void corre()
    {
        ServicoCartoes &s = ServicoCartoes::instancia();
        // The import must be under way as soon as importa returns. After espera the folder, the
        // tables and the messages can be compared without a race.
        s.importa({{u("0001"), pasta.path()}});
        EXPECT_TRUE(s.emCurso());
        s.espera();
        EXPECT_FALSE(s.emCurso());
    }
};

TEST_F(ServicoCartoesTest, TheScanStoresOffTheInterfaceThreadAndTellsAFailedFileOnce)
{
    cria(u("a.txt"), linha("1111"));
    // Two blanks instead of " 1" leave the line number empty, so b.txt is refused at NumLinTransa
    // while a.txt is stored.
    cria(u("b.txt"), linha("2222", "  "));
    corre();
    EXPECT_EQ(TestDb::scalar(emp, u("SELECT count(*) FROM MovFileLinhas WHERE Cartao LIKE '1111%'")), u("1"));
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EXPECT_TRUE(messages.entries[0].text.startsWith(u("O ficheiro de cartões frota \"b.txt\" está danificado e não entrou:\r\nlinha 1, NumLinTransa")))
        << messages.entries[0].text.toStdString();
    // A stored file leaves the folder and a damaged one stays, so the second run meets b.txt again
    // and has to keep quiet about it.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{u("b.txt")});
    messages.clear();
    corre();
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(ServicoCartoesTest, ABlockedCompanyIsNotScanned)
{
    cria(u("a.txt"), linha("1111"));
    // PostgreSQL applies this setting to sessions that start later. The open connection emp stays
    // writable and can reset it.
    sql(emp, QStringLiteral("ALTER DATABASE %1 SET default_transaction_read_only = on").arg(empresa.name()));
    corre();
    sql(emp, QStringLiteral("ALTER DATABASE %1 RESET default_transaction_read_only").arg(empresa.name()));
    EXPECT_TRUE(messages.entries.isEmpty());
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{u("a.txt")});
    EXPECT_EQ(TestDb::scalar(emp, u("SELECT count(*) FROM MovFile")), u("0"));
}

TEST_F(ServicoCartoesTest, AnInvalidDateIsToldOnceAfterTheFileIsStored)
{
    QByteArray l = linha("3333");
    // 31 February has the right shape but is no date. Both lines are stored with an empty Data,
    // and the two together give one message.
    l.replace(195, 10, "31-02-2026");
    cria(u("a.txt"), l + l);
    corre();
    EXPECT_EQ(TestDb::scalar(emp, u("SELECT count(*) FROM MovFileLinhas WHERE Data = ''")), u("2"));
    EXPECT_EQ(messages.texts(), QStringList{u("Data Invalida\n-")});
}

} // namespace

namespace {

TEST_F(ServicoCartoesTest, TheProgramEndingWaitsForTheFileBeingStoredAndTellsNothing)
{
    // 20000 lines keep the import busy long enough to be still running when the end of the program
    // is signalled.
    QByteArray grande;
    for (int i = 0; i < 20000; ++i) grande += linha(QByteArray::number(i));
    cria(u("a.txt"), grande);
    cria(u("b.txt"), linha("2222", "  "));
    ServicoCartoes::instala();
    ServicoCartoes &s = ServicoCartoes::instancia();
    s.importa({{u("0001"), pasta.path()}});
    ASSERT_TRUE(s.emCurso());
    // Invoking the signal by name with a direct connection runs its slots before the call returns,
    // without ending the test's own application.
    ASSERT_TRUE(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
    EXPECT_FALSE(s.emCurso());
    EXPECT_EQ(TestDb::scalar(emp, u("SELECT count(*) FROM MovFileLinhas")), u("20000"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{u("b.txt")});
    EXPECT_TRUE(messages.entries.isEmpty());
}

} // namespace

} // namespace FicheiroServicoCartoesTest

