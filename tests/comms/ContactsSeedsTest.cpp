// The seeds of the address book's fuzz target: books as address books export them.
// Run by the fuzz tests (with MARVOLEN_SEMENTES naming the folder), not on its own.
#include "SementesUtil.h"

namespace FicheiroContactsSeedsTest {

namespace {

TEST(DISABLED_Sementes, Escreve)
{
    const QList<QByteArray> livros{
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ana Silva\r\nUID:urn:uuid:a1\r\nEMAIL;TYPE=work;PREF=1:ana@ex.pt\r\n"
        "EMAIL:x400:c=pt\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:4.0\r\nKIND:group\r\nFN:Oficina\r\n"
        "MEMBER:mailto:m@ex.pt\r\nMEMBER:urn:uuid:a1\r\nEND:VCARD\r\n",
        "\xEF\xBB\xBF" "BEGIN:VCARD\nVERSION:4.0\nitem1.EMAIL;X-A=\"a:b\":b@ex.pt\nFN:Bruno\\, Lda\n  continua\nEND:VCARD\n",
        "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=Windows-1252:Gon\xE7" "alves;Jo\xE3o\r\nFN;CHARSET=Windows-1252;ENCODING=QUOTED-PRINTABLE:"
        "Jo=E3o Gon=\r\n=E7alves\r\nEMAIL;PREF;INTERNET:joao@ex.pt\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Maria\r\nEMAIL;TYPE=INTERNET,PREF:maria@ex.pt\r\nEND:VCARD\r\n",
    };
    Sementes::escreve(QStringLiteral("contacts_vcard"), livros);
}

} // namespace

} // namespace FicheiroContactsSeedsTest
