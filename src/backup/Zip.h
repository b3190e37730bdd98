#pragma once
// The zip layer: archives written with deflate level 5 and, when a password is given, the zip
// format's traditional PKWARE encryption (what unzip tools read); tested member by member against
// their CRC; extracted flat into a folder only after every member has been checked.
//
//     Zip::escreve(arquivo, {{"MarvolenConfigCambios.xml", caminho}}, password);
//     if (Zip::testa(arquivo, password) == 0) Zip::extrai(arquivo, password, pasta);
#include "core/Result.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace Zip {

// What every refusal of an archive says: a wrong password, a damaged or a hostile archive.
inline const QString TextoRecusado = QStringLiteral("Password Inválida ou Ficheiro Danificado!");
// What a refusal for want of room says: the archive may be sound, the disk it goes to is short.
inline const QString TextoSemEspaco = QStringLiteral("O disco não tem espaço livre para descompactar o ficheiro!");
// What a failed extraction tells the user: the disk that is short (the figures beneath), or the
// archive refused.
Error recusaDaExtracao(const Error &e);

// What the archive needs of a member deflated beforehand: the CRC and size of its bytes.
struct Comprimido {
    quint32 crc = 0;
    quint64 tamanho = 0;
};

struct Membro {
    QString nome;    // the member's name in the archive (bare)
    QString caminho; // the file whose bytes it holds, or their deflate stream when `comprimido`
    std::optional<Comprimido> comprimido = std::nullopt;
};

// A member's bytes deflated at the archive's level into the file at `caminho` as they are
// written, on a thread of its own: the compression overlaps the work that makes the bytes, and
// `escreve` then takes the stream as it stands. Opened for writing when made; large writes suit it.
//
//     Compressor c(estagio.caminho(nome));
//     c.write(bloco); ...
//     Result<Comprimido> r = c.termina();
//     membros << Membro{nome, estagio.caminho(nome), *r};
class Compressor : public QIODevice {
public:
    explicit Compressor(const QString &caminho);
    ~Compressor() override;
    // The stream ended and its file written whole; an error for anything that failed.
    Result<Comprimido> termina();

protected:
    qint64 readData(char *data, qint64 maxlen) override;
    qint64 writeData(const char *data, qint64 len) override;

private:
    struct Estado;
    std::unique_ptr<Estado> m;
};

// Writes the archive at `arquivo` (one already there is replaced only once the new one is whole),
// readable by its owner alone: an archive holds ciphers, hashes and logs. It is written under a
// new name of its own beside `arquivo` and renamed over it, so a link planted at the name is
// replaced, never followed. An empty password writes no encryption.
Status escreve(const QString &arquivo, const QList<Membro> &membros, const QString &password = QString());
// An archive of one member, in memory.
Result<QByteArray> escreveEmMemoria(const QString &nome, const QByteArray &conteudo);

// A member as the central directory declares it.
struct Entrada {
    QByteArray nome;         // raw bytes, NULs kept
    quint32 atributos = 0;   // external attributes
    quint8 sistema = 0;      // "version made by", high byte (3: Unix)
    quint64 tamanho = 0;     // uncompressed size declared
    quint64 comprimido = 0;  // compressed size declared
};
// The central directory read from the archive's bytes; an error when it cannot be read whole.
Result<QList<Entrada>> directorio(const QByteArray &bytes);
// Refuses a member list that could write outside a folder or over another member: an absolute
// name, "..", a drive prefix, "\", NUL or another control character, a link, two bare names equal
// without regard to case. Directory entries are passed over.
Status verificaEntradas(const QList<Entrada> &entradas);

// Reads every member whole with the password (empty: none) and checks each CRC and declared
// size, after the member check. 0 when every member passed; otherwise libzip's error code (or
// -1 for a member refused by the check).
int testa(const QString &arquivo, const QString &password = QString());
int testaBytes(const QByteArray &bytes, const QString &password = QString());

// What one extraction may take out, by the sizes the directory declares (a member is never read
// past its own): all members together, and the growth over the stored bytes of one member once it
// is past `semRazao`, and of all members together once they are (deflate gives some 1030 times at
// most, on bytes all alike; a table file with blank-padded texts, some 630): many small members
// of zeros grow as much as one large one. The folder's disk keeps `margem` free after them.
struct Limites {
    quint64 total = quint64(8) << 30;
    quint64 razao = 1000;
    quint64 semRazao = quint64(1) << 20;
    quint64 margem = quint64(256) << 20;
};
// Every member, checked first, written into `pasta` under its bare name (replacing a file of that
// name); the names written, in archive order. Nothing is written when the check refuses, when the
// members would pass `limites` or when the folder's disk has not room for them and the margin.
Result<QStringList> extrai(const QString &arquivo, const QString &password, const QString &pasta, const Limites &limites = {});
// The one member of an archive in memory, whole, with the name it carries.
struct Ficheiro {
    QString nome;
    QByteArray conteudo;
};
Result<Ficheiro> extraiUnico(const QByteArray &arquivo, const Limites &limites = {});

} // namespace Zip
