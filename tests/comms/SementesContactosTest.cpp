// The seeds of the address book's fuzz target: books as address books export them.
// Run by the fuzz tests (with MARVOLEN_SEMENTES naming the folder), not on its own.
#include "SementesUtil.h"

namespace FicheiroSementesContactosTest {

namespace {

TEST(DISABLED_Sementes, Escreve)
{
    const QList<QByteArray> livros{
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ana Silva\r\nUID:urn:uuid:a1\r\nEMAIL;TYPE=work;PREF=1:ana@ex.pt\r\n"
        "EMAIL:x400:c=pt\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:4.0\r\nKIND:group\r\nFN:Oficina\r\n"
        "MEMBER:mailto:m@ex.pt\r\nMEMBER:urn:uuid:a1\r\nEND:VCARD\r\n",
        "\xEF\xBB\xBF" "BEGIN:VCARD\nVERSION:4.0\nitem1.EMAIL;X-A=\"a:b\":b@ex.pt\nFN:Bruno\\, Lda\n  continua\nEND:VCARD\n",
    };
    Sementes::escreve(QStringLiteral("contacts_vcard"), livros);
}

} // namespace

} // namespace FicheiroSementesContactosTest
