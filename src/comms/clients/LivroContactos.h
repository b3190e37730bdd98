#pragma once
// The user's address book: a vCard file (`contactos.vcf` in the program's data folder) of version
// 2.1 (as desktop mail programs export it: quoted-printable values, CHARSET parameters), 3.0 or
// 4.0. Read here into what the contacts picker lists: a contact's name and first SMTP address, a
// group's name and its members' addresses. Qt Core only.
#include "core/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace LivroContactos {

// One card as read: its kind ("individual" when none is given), FN, UID, the values of its EMAIL
// properties and of its MEMBER properties, in file order.
struct Cartao {
    QString tipo;
    QString nome;
    QString uid;
    QStringList emails;
    QStringList membros;
};

// One row of the picker.
struct Linha {
    QString nome;
    QString email;
};

inline const QString NomeFicheiro = QStringLiteral("contactos.vcf");

// Where the user's book is: the program's data folder and the file's name.
QString caminho();

// The cards of a file's bytes. Each value the picker reads (FN, EMAIL, UID, KIND, MEMBER) is read
// in its CHARSET (UTF-8 when none is named; Windows-1252, ISO-8859-1 and the UTF encodings known)
// after its quoted-printable escapes; text escapes are undone but in 2.1 cards, which have none.
// A text that is no vCard stream (such a value not in its charset, an unknown charset, a bad
// quoted-printable escape, a control character, a line outside a card or without a ':', a card
// never ended) is refused with ErrorBox::FormatoFicheiroInvalido.
Result<QList<Cartao>> le(const QByteArray &bytes);

// An address as a mail goes to: local@domain, no blank, control character, quote, bracket or
// separator that could split a recipient list.
bool enderecoSmtp(const QString &texto);

// The picker's rows: each individual with the first SMTP address of its first three EMAILs, each
// group with its members' addresses joined by ", " ("mailto:" ones, or a contact's by its UID).
// Cards of other kinds give no row; the rows' emails may be empty (the picker leaves those out).
QList<Linha> linhas(const QList<Cartao> &cartoes);

// The book at `ficheiro`: no file is an empty book; a file that cannot be read keeps its file
// error (ErrorBox::deFicheiro), one that is malformed the reader's.
Result<QList<Linha>> carrega(const QString &ficheiro);

} // namespace LivroContactos
