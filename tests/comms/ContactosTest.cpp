// The contacts picker over a vCard file, and the reader under it.
#include "comms/clients/LivroContactos.h"
#include "comms/WBrowseForOutLookContacts.h"
#include "common/EDiv.h"
#include "common/SystemServices.h"
#include "common/lists/CListViewManager.h"
#include "core/ErrorBox.h"
#include "core/Messages.h"
#include "support/Quando.h"
#include "support/Shots.h"
#include "support/Text.h"
#include "ui/ListView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace FicheiroContactosTest {

namespace {

// Vcard bytes are fed to LivroContactos::le, and the picker window is driven through real clicks.
// The reader tests check le() alone or together with linhas(), which turns cards into the picker's
// rows. The Picker tests write a book into a temporary folder, arm a Quando with the steps to run
// inside the window, and only then call ShowForm, whose return value is the addresses chosen.
// Message boxes end up in msgs, so a test counts and reads them there.
const char *Livro =
    "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Zé Segundo\r\nEMAIL;TYPE=work:não é endereço\r\nEMAIL:ze@ex.pt\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:location\r\nFN:Garagem\r\nEMAIL:g@ex.pt\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Sem Endereço\r\nEMAIL:x400:c=pt\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ana\r\n  Primeira\r\nUID:urn:uuid:a1\r\nEMAIL:ana@ex.pt\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:group\r\nFN:Oficina\r\nMEMBER:mailto:mec@ex.pt\r\n"
    "MEMBER:urn:uuid:a1\r\nMEMBER:urn:uuid:ninguem\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:group\r\nFN:Vazio\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Quarto\r\nEMAIL:a\r\nEMAIL:b\r\nEMAIL:c\r\nEMAIL:q@ex.pt\r\nEND:VCARD\r\n";

// The file name is fixed, so a second call on the same folder replaces the book written before.
// The path is returned once f has gone out of scope, which flushes and closes it, so the caller
// can open it at once.
QString escreve(const QTemporaryDir &d, const QByteArray &bytes)
{
    const QString p = d.filePath(LivroContactos::NomeFicheiro);
    QFile f(p);
    // A non-fatal failure, because gtest's ASSERT macros need a function that returns void and
    // this one returns the path.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) ADD_FAILURE() << "cannot write " << p.toStdString();
    return p;
}

// Reads one column from top to bottom. GetColumnValue counts rows from 1, while rows()->isChecked
// and setChecked in the tests below count from 0.
QStringList coluna(WBrowseForOutLookContacts &w, const char *campo)
{
    QStringList r;
    for (int i = 1; i <= w.lvwContacts->rowCount(); ++i) r << w.lista()->GetColumnValue(QString::fromLatin1(campo), i).toString();
    return r;
}

TEST(Contactos, ReaderCases)
{
    struct Caso {
        const char *bytes;
        int cartoes; // -1: refused
    } casos[] = {
        {"", 0},
        {"BEGIN:VCARD\nFN:a\nEND:VCARD\n", 1},
        {"\xEF\xBB\xBF" "BEGIN:VCARD\r\nEND:VCARD", 1},
        {"FN:fora\n", -1},
        {"BEGIN:VCARD\nFN:a\n", -1},
        {"BEGIN:VCARD\nBEGIN:VCARD\nEND:VCARD\n", -1},
        {"END:VCARD\n", -1},
        {"BEGIN:VCARD\nsem dois pontos\nEND:VCARD\n", -1},
        {"BEGIN:VCARD\nFN:\xff\nEND:VCARD\n", -1},
        {"BEGIN:VCARD\nFN:a\x01\nEND:VCARD\n", -1},
        {"BEGIN:VCARD\nitem1.EMAIL;PREF=1;X-A=\"a:b\":x@y.pt\nEND:VCARD\n", 1},
    };
    // One bad line refuses the whole book: text outside a card, a card left open or opened twice,
    // an END alone, a line with no colon, a byte that is not UTF-8, a control character. A byte
    // order mark and a last line with no line end are accepted. An empty book is valid and gives 0
    // cards.
    for (const Caso &c : casos) {
        Result<QList<LivroContactos::Cartao>> r = LivroContactos::le(QByteArray(c.bytes));
        // The Result is tested with ASSERT before error() or size() is used, since it holds either
        // an error or a list.
        if (c.cartoes < 0) {
            ASSERT_FALSE(r) << c.bytes;
            EXPECT_EQ(r.error().number, ErrorBox::FormatoFicheiroInvalido);
        } else {
            ASSERT_TRUE(r) << c.bytes;
            EXPECT_EQ(r->size(), c.cartoes) << c.bytes;
        }
    }
    Result<QList<LivroContactos::Cartao>> r = LivroContactos::le("BEGIN:VCARD\nitem1.EMAIL;X-A=\"a:b\":x@y.pt\nFN:A\\, B\nEND:VCARD\n");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->at(0).emails, QStringList{u("x@y.pt")});
    EXPECT_EQ(r->at(0).nome, u("A, B"));
}

// One card of each version as the address books write it, and the picker's row it gives
// ("name=address"); "recusado" for a card the reader refuses.
TEST(Contactos, CardsOfVersions21And30And40)
{
    struct Caso {
        const char *caso;
        QByteArray bytes;
        const char *linha;
    };
    // Each corpo has to end in a line break, because END:VCARD is appended straight after it.
    auto cartao = [](const char *versao, const QByteArray &corpo) {
        return QByteArray("BEGIN:VCARD\r\nVERSION:") + versao + "\r\n" + corpo + "END:VCARD\r\n";
    };
    // A \x escape takes in every hex digit that follows, so "\xE7" "alves" is split to keep the
    // "a" out of it. The cases come in contrasts: a backslash stays in a 2.1 name but escapes the
    // comma in 3.0, and =ZZ refuses the card in FN but not in TITLE, which gives nothing to the
    // row.
    const Caso casos[] = {
        {"2.1, Windows-1252", cartao("2.1", "N;LANGUAGE=pt-pt;CHARSET=Windows-1252:Gon\xE7" "alves;Jo\xE3o\r\n"
                                            "FN;CHARSET=Windows-1252:Jo\xE3o Gon\xE7" "alves\r\nEMAIL;PREF;INTERNET:joao@ex.pt\r\n"),
         "João Gonçalves=joao@ex.pt"},
        {"2.1, quoted-printable over two lines", cartao("2.1", "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Jos=C3=A9 Ant=\r\n"
                                                              "=C3=B3nio\r\nEMAIL;INTERNET:jose@ex.pt\r\n"),
         "José António=jose@ex.pt"},
        {"2.1, QUOTED-PRINTABLE alone and Windows-1252", cartao("2.1", "FN;CHARSET=Windows-1252;QUOTED-PRINTABLE:Ana Concei=E7=E3o\r\n"
                                                                      "EMAIL;INTERNET:ana@ex.pt\r\n"),
         "Ana Conceição=ana@ex.pt"},
        {"2.1, ISO-8859-1", cartao("2.1", "FN;CHARSET=ISO-8859-1:Lu\xEDs\r\nEMAIL:luis@ex.pt\r\n"), "Luís=luis@ex.pt"},
        {"2.1, no escapes", cartao("2.1", "FN:Oficina\\Norte\r\nEMAIL:of@ex.pt\r\n"), "Oficina\\Norte=of@ex.pt"},
        {"2.1, X.400 first", cartao("2.1", "FN:Rui\r\nEMAIL;X400:c=pt;a=x;p=y\r\nEMAIL;INTERNET:rui@ex.pt\r\n"), "Rui=rui@ex.pt"},
        {"2.1, a picture and a note", cartao("2.1", "FN:Foto\r\nPHOTO;TYPE=JPEG;ENCODING=BASE64:\r\n /9j/4AAQSkZJRgABAQEAYABgAAD\r\n"
                                                    " AAQSkZJRg==\r\n\r\nNOTE;ENCODING=QUOTED-PRINTABLE:linha 1=0D=0A=\r\nlinha 2\r\n"
                                                    "ADR;WORK:;;Rua da Concei\xE7\xE3o\r\nTITLE;ENCODING=QUOTED-PRINTABLE:S=C3=B3cio =ZZ\r\n"
                                                    "EMAIL;INTERNET:foto@ex.pt\r\n"),
         "Foto=foto@ex.pt"},
        {"3.0", cartao("3.0", "N:Lda;Maria;;;\r\nFN:Maria\\, Lda\r\nEMAIL;TYPE=INTERNET,PREF:maria@ex.pt\r\n"), "Maria, Lda=maria@ex.pt"},
        {"3.0, folded", cartao("3.0", "FN:Pedro\r\nitem1.EMAIL;TYPE=INTERNET:pedro@e\r\n x.pt\r\n"), "Pedro=pedro@ex.pt"},
        {"4.0", cartao("4.0", "FN:Rita\r\nEMAIL;TYPE=work;PREF=1:rita@ex.pt\r\n"), "Rita=rita@ex.pt"},
        {"4.0, no UTF-8", cartao("4.0", "FN:Lu\xEDs\r\nEMAIL:luis@ex.pt\r\n"), "recusado"},
        {"2.1, unknown charset", cartao("2.1", "FN;CHARSET=X-NENHUM:Ana\r\nEMAIL:ana@ex.pt\r\n"), "recusado"},
        {"2.1, bad escape", cartao("2.1", "FN;ENCODING=QUOTED-PRINTABLE:Jo=ZZ\r\nEMAIL:jo@ex.pt\r\n"), "recusado"},
        {"2.1, cut escape", cartao("2.1", "FN;ENCODING=QUOTED-PRINTABLE:Jo=C\r\nEMAIL:jo@ex.pt\r\n"), "recusado"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        const Result<QList<LivroContactos::Cartao>> r = LivroContactos::le(c.bytes);
        if (qstrcmp(c.linha, "recusado") == 0) {
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error().number, ErrorBox::FormatoFicheiroInvalido);
            // A refused card has no list, so the checks on its rows must not run.
            continue;
        }
        ASSERT_TRUE(r) << r.error().text.toStdString();
        QStringList obtidas;
        for (const LivroContactos::Linha &l : LivroContactos::linhas(*r)) obtidas << l.nome + u'=' + l.email;
        EXPECT_EQ(obtidas, QStringList{u(c.linha)});
    }
}

TEST(Contactos, SmtpAddresses)
{
    struct Caso {
        const char *texto;
        bool smtp;
    } casos[] = {
        {"a@b.pt", true},        {"a.b+c@ex.pt", true}, {"", false},          {"@b.pt", false},
        {"a@", false},           {"a@b@c", false},      {"a b@c.pt", false},  {"a@b.pt, c@d.pt", false},
        {"a@b.pt\nBcc: x", false}, {"\"a\"@b.pt", false}, {"<a@b.pt>", false}, {"a@.pt", false},
        {"a@b..pt", false},      {"x400:c=pt", false},  {"a;b@c.pt", false},
    };
    // The picker joins its result with ", ", so an address holding a comma would read as two.
    // Quoted names and angle brackets are refused too: only the bare address passes.
    for (const Caso &c : casos) EXPECT_EQ(LivroContactos::enderecoSmtp(u(c.texto)), c.smtp) << c.texto;
}

// gtest builds a new fixture for each test, so each starts with its own folder and no recorded
// boxes. A test that loops over several books has to clear msgs itself.
class Picker : public ::testing::Test {
protected:
    Msg::RecordingMessages msgs;
    QTemporaryDir dir;
};

TEST_F(Picker, ListsContactsAndGroupsAndReturnsTheCheckedAddresses)
{
    const QString f = escreve(dir, QByteArray(Livro));
    WBrowseForOutLookContacts w;
    QString r;
    // Armed before ShowForm, which returns only after these steps have closed the window.
    Quando<WBrowseForOutLookContacts> q({[&](WBrowseForOutLookContacts &j) {
        EXPECT_EQ(coluna(j, "Nome"), (QStringList{u("Ana Primeira"), u("Oficina"), u("Zé Segundo")}));
        EXPECT_EQ(coluna(j, "Email"), (QStringList{u("ana@ex.pt"), u("mec@ex.pt, ana@ex.pt"), u("ze@ex.pt")}));
        for (int i = 0; i < j.lvwContacts->rowCount(); ++i) EXPECT_FALSE(j.lvwContacts->rows()->isChecked(i)) << i;
        EXPECT_EQ(j.windowTitle(), u("Contactos OutLook"));
        EXPECT_FALSE(j.lblFicheiro->isVisible()) << "a book with contacts says nothing of its file";
        TestShots::guarda(&j, QStringLiteral("WBrowseForOutLookContacts"));
        j.lvwContacts->rows()->setChecked(0, true);
        j.lvwContacts->rows()->setChecked(1, true);
        j.cmdSelecionar->click();
    }});
    r = w.ShowForm(f);
    // Addresses come in row order and are not made unique: Ana is there once for her own row and
    // once as a member of Oficina.
    EXPECT_EQ(r, u("ana@ex.pt, mec@ex.pt, ana@ex.pt"));
    EXPECT_TRUE(msgs.entries.isEmpty());
}

TEST_F(Picker, InvertAndNothingChecked)
{
    QByteArray quatro;
    for (const char *n : {"A", "B", "C", "D"})
        quatro += QByteArray("BEGIN:VCARD\nFN:") + n + "\nEMAIL:" + n + "@ex.pt\nEND:VCARD\n";
    const QString f = escreve(dir, quatro);
    WBrowseForOutLookContacts w;
    Quando<WBrowseForOutLookContacts> q({[&](WBrowseForOutLookContacts &j) {
        // With no row checked the button only shows a box. The window stays open, and the rest of
        // the steps depend on that.
        j.cmdSelecionar->click();
        ASSERT_EQ(msgs.entries.size(), 1);
        EXPECT_EQ(msgs.entries[0].text, WBrowseForOutLookContacts::TextoNenhum);
        EXPECT_EQ(msgs.entries[0].icon, Msg::Icon::Exclamation);
        EXPECT_TRUE(j.isVisible());
        j.lvwContacts->rows()->setChecked(0, true);
        j.lvwContacts->rows()->setChecked(2, true);
        // A and C are checked (rows 0 and 2), so inverting leaves B and D (rows 1 and 3), the two
        // addresses ShowForm returns below.
        j.cmdInverte->click();
        EXPECT_EQ(j.lista()->GetCheckedCount(), 2);
        EXPECT_TRUE(j.lvwContacts->rows()->isChecked(1));
        EXPECT_TRUE(j.lvwContacts->rows()->isChecked(3));
        j.cmdSelecionar->click();
    }});
    EXPECT_EQ(w.ShowForm(f), u("B@ex.pt, D@ex.pt"));
}

// A missing file, an empty one, and one whose only card has no address: the list is empty and
// the window says which file it reads, whole, inside the list.
TEST_F(Picker, CancelAndEmptyBooks)
{
    const QString semFicheiro = dir.filePath(u("nenhum.vcf"));
    // The wording is spelled out once here. The cases below compare the label with this same
    // function, so they check which text is shown and for which file.
    EXPECT_EQ(WBrowseForOutLookContacts::textoSemContactos(semFicheiro, false),
              u("Não existe o ficheiro de contactos!\n\n") + semFicheiro +
                  u("\n\nExporte para esse ficheiro os contactos do seu programa de correio, no formato vCard (.vcf)."));
    const struct {
        QString ficheiro;
        bool existe;
    } casos[] = {
        {semFicheiro, false},
        {escreve(dir, QByteArray()), true},
        {escreve(dir, "BEGIN:VCARD\nFN:Sem Endereço\nEND:VCARD\n"), true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ficheiro.toStdString());
        WBrowseForOutLookContacts w;
        Quando<WBrowseForOutLookContacts> q({[&](WBrowseForOutLookContacts &j) {
            EXPECT_EQ(j.lvwContacts->rowCount(), 0);
            QLabel *l = j.lblFicheiro;
            QCoreApplication::processEvents(); // the list's last layout
            EXPECT_TRUE(l->isVisible());
            EXPECT_EQ(l->text(), WBrowseForOutLookContacts::textoSemContactos(c.ficheiro, c.existe));
            EXPECT_TRUE(l->text().contains(c.ficheiro));
            const QRect v = j.lvwContacts->viewport()->rect(), g = l->geometry();
            EXPECT_TRUE(v.contains(g)) << "inside the list: " << g.x() << ',' << g.y() << ' ' << g.width() << 'x' << g.height()
                                       << " in " << v.width() << 'x' << v.height();
            // heightForWidth gives the height the wrapped text needs at the label's present width.
            // If it were more than the real height, the last lines would be cut.
            EXPECT_LE(l->heightForWidth(l->width()), l->height()) << "the text shows whole";
            // This click gives the one box counted after the loop's ShowForm and leaves the window
            // open, so Cancel is needed to end it.
            j.cmdSelecionar->click();
            j.cmdCancelar->click();
        }});
        EXPECT_TRUE(w.ShowForm(c.ficheiro).isEmpty());
        ASSERT_EQ(msgs.entries.size(), 1);
        EXPECT_EQ(msgs.entries[0].text, WBrowseForOutLookContacts::TextoNenhum);
        // Without this the next round would count this round's box as well.
        msgs.clear();
    }
}

// The book a new user opens: its own file in the data folder, not there yet, named by the window.
TEST_F(Picker, ANewUsersBookNamesTheFileInTheDataFolder)
{
    // The destructor unsets the variable even when an ASSERT leaves the test early, so later tests
    // do not inherit this data folder.
    struct Dados {
        Dados() { qputenv("XDG_DATA_HOME", "/home/gestor/.local/share"); }
        ~Dados() { qunsetenv("XDG_DATA_HOME"); }
    } dados;
    const QString f = u("/home/gestor/.local/share/Marvolen/contactos.vcf");
    ASSERT_FALSE(QFileInfo::exists(f));
    WBrowseForOutLookContacts w;
    Quando<WBrowseForOutLookContacts> q({[&](WBrowseForOutLookContacts &j) {
        EXPECT_TRUE(j.lblFicheiro->isVisible());
        EXPECT_EQ(j.lblFicheiro->text(), WBrowseForOutLookContacts::textoSemContactos(f, false));
        TestShots::guarda(&j, QStringLiteral("WBrowseForOutLookContacts-sem-ficheiro"));
        j.cmdCancelar->click();
    }});
    // With no argument ShowForm falls back to the book in the data folder, so the variable must be
    // set before this call. A missing book is no error: the label tells of it and no box is shown.
    EXPECT_TRUE(w.ShowForm().isEmpty());
    EXPECT_TRUE(msgs.entries.isEmpty());
}

TEST_F(Picker, UnreadableOrMalformedBookShowsTwoBoxesAndNoWindow)
{
    // A folder exists under that path but cannot be opened as a file, which gives the unreadable
    // case. The other book is a card with no END.
    const QString pasta = dir.filePath(u("pasta.vcf"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    for (const QString &f : {escreve(dir, "BEGIN:VCARD\nFN:a\n"), pasta}) {
        WBrowseForOutLookContacts w;
        // No Quando is armed, since ShowForm has to return by itself when the book cannot be read.
        EXPECT_TRUE(w.ShowForm(f).isEmpty());
        EXPECT_FALSE(w.isVisible());
        // The order matters: first the error itself, with " - " in its text, then the picker's own
        // message that it did not read the book.
        ASSERT_EQ(msgs.entries.size(), 2) << f.toStdString();
        EXPECT_TRUE(msgs.entries[0].text.contains(u(" - "))) << msgs.entries[0].text.toStdString();
        EXPECT_EQ(msgs.entries[0].icon, Msg::Icon::Critical);
        EXPECT_EQ(msgs.entries[1].text, WBrowseForOutLookContacts::TextoNaoLeu);
        EXPECT_EQ(msgs.entries[1].icon, Msg::Icon::Critical);
        msgs.clear();
    }
}

TEST_F(Picker, InstalledBehindTheUtilityObject)
{
    WBrowseForOutLookContacts::instala();
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    ASSERT_EQ(LivroContactos::caminho(), QDir(dir.filePath(u("Marvolen"))).filePath(u("contactos.vcf")));
    // QFile::open does not create missing folders, so the data folder is made first.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u("Marvolen"))));
    QFile f(LivroContactos::caminho());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BEGIN:VCARD\nFN:A\nEMAIL:a@ex.pt\nEND:VCARD\n");
    // Closed before the picker reads the book, as the bytes may still be in f's buffer until then.
    f.close();
    Quando<WBrowseForOutLookContacts> q({[&](WBrowseForOutLookContacts &j) {
        j.lvwContacts->rows()->setChecked(0, true);
        j.cmdSelecionar->click();
    }});
    // The caller gives no path and knows nothing of the window: the call reaches the picker that
    // instala() registered, which opens the book at caminho().
    EXPECT_EQ(EDiv.BrowseForOutLookContacts(), u("a@ex.pt"));
    qunsetenv("XDG_DATA_HOME");
    // The registered picker outlives the fixture, so an empty one is put in its place for the
    // tests that follow.
    SystemServices::installContactPicker({});
}

TEST_F(Picker, NeverSmallerThanItsMinimum)
{
    WBrowseForOutLookContacts w;
    w.show();
    w.resize(50, 50);
    QCoreApplication::processEvents(); // the layout's pending request
    EXPECT_GE(w.width(), w.minimumWidth());
    EXPECT_GE(w.height(), w.minimumHeight());
    // Were the minimum 0, the two checks above would pass at any size, so the minimum itself is
    // checked too.
    EXPECT_GT(w.minimumWidth(), 300);
    w.hide();
}

} // namespace

} // namespace FicheiroContactosTest
