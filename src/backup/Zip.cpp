/*
 * Writes, tests and unpacks zip archives with libzip, and deflates single files ahead of time on a
 * separate thread. Reading holds the archive in memory, parses its central directory by hand
 * beside libzip's own reading and goes on only if both agree; members are then read by index and
 * held to their declared sizes, and extraction checks size limits first. Writing to disk goes
 * through a new private file, renamed over the target once complete. A file deflated beforehand
 * enters an archive unchanged, so the CRC and size passed with it must come from the run that made
 * it.
 */
#include "backup/Zip.h"

#include "core/ErrorBox.h"

#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QRandomGenerator>
#include <zip.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace Zip {

namespace {

// The archives' deflate level: libzip's members and the streams deflated beforehand must agree.
constexpr int Nivel = 5;

// Each refusal of an archive carries the same text for the user; the particular cause goes only
// into the detail.
Error erro(const QString &detalhe) { return Error(ErrorBox::FicheiroExportacaoInvalido, TextoRecusado, detalhe); }

// The message is copied out of `e`, which stays the caller's: call zip_error_fini after this, not
// before.
Error erroZip(zip_error_t *e, const QString &onde)
{
    return Error(ErrorBox::ErroDispositivo, QStringLiteral("Não foi possível escrever o ficheiro compactado: ") +
                                                 QString::fromUtf8(zip_error_strerror(e)),
                 onde);
}

// Discarding frees the handle without writing, which suits every early return. After a successful
// zip_close the handle is already gone, so the writers must release the pointer then; after a
// failed one it is still alive and its error can be read.
struct FechaZip {
    void operator()(zip_t *z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, FechaZip>;

// Read byte by byte, so neither alignment nor the machine's byte order matters: the bytes 34 12
// give 0x1234. The callers check that the bytes lie inside the buffer.
quint16 le16(const uchar *p) { return quint16(p[0] | (p[1] << 8)); }
quint32 le32(const uchar *p) { return quint32(le16(p)) | (quint32(le16(p + 2)) << 16); }
quint64 le64(const uchar *p) { return quint64(le32(p)) | (quint64(le32(p + 4)) << 32); }

// Opens an archive held in memory for reading; `bytes` must outlive it.
Result<ZipPtr> abreMemoria(const QByteArray &bytes)
{
    zip_error_t e;
    zip_error_init(&e);
    // The 0 tells libzip not to free the buffer; it reads the caller's bytes in place.
    zip_source_t *src = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &e);
    if (!src) {
        zip_error_fini(&e);
        return erro(QStringLiteral("zip_source_buffer_create"));
    }
    zip_t *z = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &e);
    if (!z) {
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it and frees it.
        zip_source_free(src);
        const QString t = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return erro(t);
    }
    zip_error_fini(&e);
    return ZipPtr(z);
}

// The member check against libzip's own reading of the directory: the same count and the same
// names, so that what was checked is what will be read.
Result<QList<Entrada>> confere(zip_t *z, const QByteArray &bytes)
{
    Result<QList<Entrada>> entradas = directorio(bytes);
    if (!entradas) return entradas.error();
    // Comes before the comparison of names below, which stops at a NUL byte: a name holding one
    // has been refused here as a control character.
    if (Status s = verificaEntradas(*entradas); !s) return s.error();
    if (zip_get_num_entries(z, 0) != entradas->size()) return erro(QStringLiteral("número de membros"));
    for (qsizetype i = 0; i < entradas->size(); ++i) {
        const char *n = zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        // Position i now means the same member in both lists, and the later loops rely on it when
        // they take the name and size from `entradas` and the bytes from libzip.
        if (!n || QByteArray(n) != (*entradas)[i].nome) return erro(QStringLiteral("nome do membro %1").arg(i));
    }
    return entradas;
}

QByteArray nomeNu(const QByteArray &nome) { return nome.mid(nome.lastIndexOf('/') + 1); }

// The declared sizes against what one extraction may take out; what they add up to. The members'
// reads hold each one to its declared size, so the sum bounds what is written.
Result<quint64> dentroDosLimites(const QList<Entrada> &entradas, quint64 tamanhoArquivo, const Limites &l)
{
    quint64 total = 0, guardado = 0;
    for (const Entrada &e : entradas) {
        if (e.nome.endsWith('/')) continue;
        // Stored bytes cannot exceed the archive that holds them; a larger figure is a false
        // declaration.
        if (e.comprimido > tamanhoArquivo) return erro(QStringLiteral("membro maior que o ficheiro"));
        // Growth counts only above `semRazao`, in whole division. With semRazao 1000 and razao
        // 100, 5000 bytes from 50 give 100 and are refused, while 5000 from 51 give 98 and pass.
        // The qMax keeps a declared compressed size of 0 from dividing by zero.
        if (e.tamanho > l.semRazao && e.tamanho / qMax<quint64>(e.comprimido, 1) >= l.razao)
            return erro(QStringLiteral("membro que cresce %1 vezes").arg(e.tamanho / qMax<quint64>(e.comprimido, 1)));
        // Written as a subtraction so that a huge declared size cannot wrap the sum. `total` never
        // passes `l.total`, so the right side does not go below zero: with a limit of 100 and 70
        // counted, a member of 31 is refused.
        if (e.tamanho > l.total - total) return erro(QStringLiteral("membros maiores que %1 bytes").arg(l.total));
        total += e.tamanho;
        guardado += e.comprimido;
    }
    // The same test on the sums catches many members that each stay under `semRazao` but together
    // grow too much.
    if (total > l.semRazao && total / qMax<quint64>(guardado, 1) >= l.razao)
        return erro(QStringLiteral("membros que crescem %1 vezes").arg(total / qMax<quint64>(guardado, 1)));
    return total;
}

// Reads member `i` whole, handing its bytes to `cada`; refuses one that outgrows its declared size.
Status leMembro(zip_t *z, zip_uint64_t i, quint64 declarado, const std::function<Status(const char *, qint64)> &cada)
{
    zip_file_t *f = zip_fopen_index(z, i, 0);
    if (!f) return erro(QString::fromUtf8(zip_strerror(z)));
    // Closes the member on every way out, errors included.
    std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> fecha(f, zip_fclose);
    QByteArray bloco(1 << 16, Qt::Uninitialized);
    quint64 lidos = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(f, bloco.data(), zip_uint64_t(bloco.size()));
        if (n < 0) return erro(QString::fromUtf8(zip_file_strerror(f)));
        // The loop goes on to a read of 0 bytes even when the declared size is already reached:
        // libzip checks the CRC at the end of the member, and a surplus would show here too.
        if (n == 0) break;
        lidos += quint64(n);
        // Checked before the block is handed on, so `cada` never receives a byte beyond the
        // declared size.
        if (lidos > declarado) return erro(QStringLiteral("membro maior que o declarado"));
        // An empty `cada` makes this a pure test: the member is decrypted, inflated and counted,
        // and its bytes dropped.
        if (cada)
            if (Status s = cada(bloco.constData(), n); !s) return s;
    }
    if (lidos != declarado) return erro(QStringLiteral("membro menor que o declarado"));
    return {};
}

Result<QByteArray> leFicheiro(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return Error(ErrorBox::FicheiroNaoEncontrado, TextoRecusado, caminho);
    return f.readAll();
}

// A member deflated beforehand, read by libzip as it stands: the source tells the method, the
// CRC and both sizes, so libzip neither decompresses nor compresses it again (it still encrypts).
struct FonteComprimida {
    QFile ficheiro;
    // CRC and size of the data before compression; the compressed size is taken from the file
    // itself.
    Comprimido info;
    qint64 tamanhoComprimido = 0;
    qint64 modificado = 0;
    zip_error_t erro;
};

// The callback libzip drives: stat to learn the form of the data, then open, reads until 0, close,
// and free at the very end. A failure is noted in `erro` and told by -1; libzip then fetches it
// with ZIP_SOURCE_ERROR.
zip_int64_t fonteComprimida(void *dados, void *p, zip_uint64_t n, zip_source_cmd_t cmd)
{
    auto *f = static_cast<FonteComprimida *>(dados);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        if (!f->ficheiro.open(QIODevice::ReadOnly)) {
            zip_error_set(&f->erro, ZIP_ER_OPEN, 0);
            return -1;
        }
        return 0;
    case ZIP_SOURCE_READ: {
        // At most 1 GiB a call, which keeps the length well inside qint64. Giving fewer bytes than
        // asked is allowed; only 0 means the end.
        const qint64 lidos = f->ficheiro.read(static_cast<char *>(p), qint64(qMin<zip_uint64_t>(n, 1u << 30)));
        if (lidos < 0) zip_error_set(&f->erro, ZIP_ER_READ, 0);
        return lidos;
    }
    case ZIP_SOURCE_CLOSE:
        f->ficheiro.close();
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(p);
        zip_stat_init(st);
        st->size = f->info.tamanho;
        st->comp_size = zip_uint64_t(f->tamanhoComprimido);
        st->crc = f->info.crc;
        st->comp_method = ZIP_CM_DEFLATE;
        st->encryption_method = ZIP_EM_NONE;
        st->mtime = time_t(f->modificado);
        // libzip believes only the fields flagged here. Without the method and CRC it would take
        // the deflated bytes for plain data and compress them again.
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&f->erro, p, n);
    // The last call for this source: it frees the state, so nothing may touch `f` afterwards.
    case ZIP_SOURCE_FREE:
        zip_error_fini(&f->erro);
        delete f;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_READABLE; // open, read, close, stat, error, free
    default:
        zip_error_set(&f->erro, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

zip_source_t *criaFonteComprimida(zip_t *z, const QString &caminho, const Comprimido &info)
{
    const QFileInfo fi(caminho);
    // Reported through the archive's own error, because that is where escreveZip looks when it
    // gets no source.
    if (!fi.isFile()) {
        zip_error_set(zip_get_error(z), ZIP_ER_NOENT, 0);
        return nullptr;
    }
    auto *f = new FonteComprimida;
    f->ficheiro.setFileName(caminho);
    f->info = info;
    f->tamanhoComprimido = fi.size();
    f->modificado = fi.lastModified().toSecsSinceEpoch();
    zip_error_init(&f->erro);
    zip_source_t *src = zip_source_function(z, fonteComprimida, f);
    // Without a source ZIP_SOURCE_FREE never comes, so the state is freed by hand. Otherwise it
    // belongs to the source.
    if (!src) {
        zip_error_fini(&f->erro);
        delete f;
    }
    return src;
}

} // namespace

// The blocks written wait in a short queue for the thread that deflates them (a full queue holds
// the writer back, so memory stays bounded).
struct Compressor::Estado {
    // Set before the thread starts and not changed after, so it is read without the mutex.
    QString caminho;
    std::mutex mutex;
    std::condition_variable mudou;
    std::deque<QByteArray> fila;
    // `fim` lets the thread empty the queue and finish the stream; `desiste` makes it stop at its
    // next wait, with blocks still queued and the file incomplete.
    bool fim = false, desiste = false;
    std::optional<Error> erro;
    Comprimido info;
    std::thread fio;

    static constexpr size_t Fila = 4;

    void falha(const Error &e)
    {
        std::lock_guard<std::mutex> g(mutex);
        // The first error is kept. The notify wakes a writer waiting for room in the queue, which
        // would otherwise wait for a thread that has ended. Takes the mutex itself, so it must not
        // be called with it held.
        if (!erro) erro = e;
        mudou.notify_all();
    }
    void corre()
    {
        QFile saida(caminho);
        if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return falha(Error(ErrorBox::PermissaoNegada, QStringLiteral("Não foi possível escrever ") + caminho, saida.errorString()));
        z_stream z{};
        // Raw deflate at the archive's level, as libzip makes it.
        if (deflateInit2(&z, Nivel, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
            return falha(Error(ErrorBox::ErroDispositivo, QStringLiteral("Não foi possível iniciar a compressão"), caminho));
        // Made only after deflateInit2 succeeds, and frees the deflate state on every return
        // below.
        std::unique_ptr<z_stream, int (*)(z_stream *)> fecha(&z, deflateEnd);
        QByteArray fora(1 << 18, Qt::Uninitialized);
        uLong crc = crc32_z(0, nullptr, 0);
        quint64 tamanho = 0;
        for (;;) {
            QByteArray bloco;
            bool ultimo = false;
            {
                std::unique_lock<std::mutex> g(mutex);
                mudou.wait(g, [&] { return !fila.empty() || fim || desiste; });
                if (desiste) return;
                // The queue is looked at before `fim`, so blocks written before termina() are all
                // compressed; the last turn comes only once it is empty.
                if (!fila.empty()) {
                    bloco = std::move(fila.front());
                    fila.pop_front();
                    mudou.notify_all();
                } else {
                    ultimo = true;
                }
            }
            // CRC and size are those of the data before compression, as the zip directory wants
            // them. The last turn has an empty block and changes neither.
            crc = crc32_z(crc, reinterpret_cast<const Bytef *>(bloco.constData()), size_t(bloco.size()));
            tamanho += quint64(bloco.size());
            z.next_in = reinterpret_cast<Bytef *>(bloco.data());
            z.avail_in = uInt(bloco.size());
            int r = Z_OK;
            do {
                z.next_out = reinterpret_cast<Bytef *>(fora.data());
                z.avail_out = uInt(fora.size());
                r = deflate(&z, ultimo ? Z_FINISH : Z_NO_FLUSH);
                // Only this result is fatal. Z_BUF_ERROR just says there was nothing more to do,
                // as when the previous turn filled the output exactly.
                if (r == Z_STREAM_ERROR)
                    return falha(Error(ErrorBox::ErroDispositivo, QStringLiteral("Erro na compressão"), caminho));
                const qint64 feitos = fora.size() - qint64(z.avail_out);
                if (feitos && saida.write(fora.constData(), feitos) != feitos)
                    return falha(Error(ErrorBox::DiscoCheio, saida.errorString(), caminho));
            } while (z.avail_out == 0 || (ultimo && r != Z_STREAM_END));
            if (ultimo) break;
        }
        // Flushed before the result is set, so that a disk that fills on the last buffered bytes
        // is still reported.
        if (!saida.flush()) return falha(Error(ErrorBox::DiscoCheio, saida.errorString(), caminho));
        std::lock_guard<std::mutex> g(mutex);
        info = Comprimido{quint32(crc), tamanho};
    }
};

Compressor::Compressor(const QString &caminho) : m(std::make_unique<Estado>())
{
    m->caminho = caminho;
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    // The thread uses the state through a plain pointer, so it has to be joined before `m` goes:
    // by termina(), or else by the destructor. It creates or truncates the output file at once,
    // even if nothing is ever written.
    m->fio = std::thread([e = m.get()] { e->corre(); });
}

Compressor::~Compressor()
{
    // Joinable here means termina() was not called: the work is abandoned and whatever the file
    // holds so far stays on disk.
    if (m->fio.joinable()) {
        {
            std::lock_guard<std::mutex> g(m->mutex);
            m->desiste = true;
        }
        m->mudou.notify_all();
        m->fio.join();
    }
}

qint64 Compressor::readData(char *, qint64) { return -1; }

qint64 Compressor::writeData(const char *data, qint64 len)
{
    std::unique_lock<std::mutex> g(m->mutex);
    // Blocks the caller while four blocks wait. An error also ends the wait, so a failure on the
    // thread surfaces at a later write or at termina().
    m->mudou.wait(g, [&] { return m->fila.size() < Estado::Fila || m->erro || m->fim; });
    if (m->erro || m->fim) {
        if (m->erro) setErrorString(m->erro->text);
        return -1;
    }
    // The bytes are copied, so the caller may reuse its buffer as soon as this returns.
    m->fila.emplace_back(data, len);
    m->mudou.notify_all();
    return len;
}

Result<Comprimido> Compressor::termina()
{
    {
        std::lock_guard<std::mutex> g(m->mutex);
        m->fim = true;
    }
    m->mudou.notify_all();
    if (m->fio.joinable()) m->fio.join();
    close();
    // Read without the mutex, since the join above has ended the only other user. The file is
    // complete only when no error comes back.
    if (m->erro) return *m->erro;
    return m->info;
}


Result<QList<Entrada>> directorio(const QByteArray &bytes)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype fim = -1;
    // The end record has 22 bytes plus a comment of up to 65535, so it is searched backwards from
    // the last place it fits. In a file of 1000 bytes with a comment of 10, it is found at 968.
    for (qsizetype p = n - 22; p >= 0 && p >= n - 22 - 65535; --p)
        if (b[p] == 'P' && b[p + 1] == 'K' && b[p + 2] == 5 && b[p + 3] == 6) {
            fim = p;
            break;
        }
    if (fim < 0) return erro(QStringLiteral("sem fim de directório"));
    quint64 total = le16(b + fim + 10), tamanho = le32(b + fim + 12), inicio = le32(b + fim + 16);
    // A field filled with ones says that the real value stands in the zip64 end record, reached
    // through the 20 bytes just before this one.
    if (total == 0xFFFF || tamanho == 0xFFFFFFFF || inicio == 0xFFFFFFFF) {
        const qsizetype loc = fim - 20;
        if (loc < 0 || le32(b + loc) != 0x07064b50) return erro(QStringLiteral("zip64 sem localizador"));
        // The zip64 end record (56 bytes) lies whole before its locator.
        const quint64 p64 = le64(b + loc + 8);
        // The distance is taken by subtraction after the order is checked, so a huge `p64` cannot
        // wrap; only then is the signature read.
        if (p64 > quint64(loc) || quint64(loc) - p64 < 56 || le32(b + p64) != 0x06064b50)
            return erro(QStringLiteral("zip64 fora do ficheiro"));
        total = le64(b + p64 + 32);
        tamanho = le64(b + p64 + 40);
        inicio = le64(b + p64 + 48);
    }
    // Tested this way round because inicio + tamanho could wrap in 64 bits. From here on `limite`
    // lies inside the buffer, and each read in the loop is checked against it.
    if (inicio > quint64(n) || tamanho > quint64(n) - inicio) return erro(QStringLiteral("directório fora do ficheiro"));
    QList<Entrada> out;
    quint64 p = inicio;
    const quint64 limite = inicio + tamanho;
    // The count is not trusted for any allocation: one larger than the directory holds ends in an
    // error at the first entry that does not fit.
    for (quint64 k = 0; k < total; ++k) {
        if (p + 46 > limite || le32(b + p) != 0x02014b50) return erro(QStringLiteral("entrada %1 do directório").arg(k));
        Entrada e;
        e.sistema = b[p + 5];
        e.comprimido = le32(b + p + 20);
        e.tamanho = le32(b + p + 24);
        const quint16 lnome = le16(b + p + 28), lextra = le16(b + p + 30), lcoment = le16(b + p + 32);
        e.atributos = le32(b + p + 38);
        const quint32 local = le32(b + p + 42);
        if (p + 46 + lnome + lextra + lcoment > limite) return erro(QStringLiteral("entrada %1 cortada").arg(k));
        e.nome = QByteArray(reinterpret_cast<const char *>(b + p + 46), lnome);
        // Sizes that do not fit 32 bits stand in the zip64 extra field, in this order, each only
        // when its 32-bit field says so.
        const bool grande = e.tamanho == 0xFFFFFFFF, grandeComprimido = e.comprimido == 0xFFFFFFFF;
        if (grande || grandeComprimido || local == 0xFFFFFFFF) {
            quint64 x = p + 46 + lnome;
            const quint64 xfim = x + lextra;
            bool achou = false;
            while (x + 4 <= xfim) {
                const quint16 id = le16(b + x), len = le16(b + x + 2);
                if (x + 4 + len > xfim) break;
                if (id == 0x0001 && !achou) {
                    // With only the plain size overflowing, 8 bytes are needed and read at x + 4.
                    // With both, 16 are needed, and the compressed size is read at x + 12.
                    const quint16 precisa = (grande ? 8 : 0) + (grandeComprimido ? 8 : 0);
                    if (len < precisa) return erro(QStringLiteral("entrada %1 com zip64 curto").arg(k));
                    if (grande) e.tamanho = le64(b + x + 4);
                    if (grandeComprimido) e.comprimido = le64(b + x + 4 + (grande ? 8 : 0));
                    achou = true;
                }
                x += 4 + len;
            }
            // An entry here only for its `local` offset may lack the field: that offset is not
            // kept, as libzip finds the members itself.
            if ((grande || grandeComprimido) && !achou) return erro(QStringLiteral("entrada %1 sem tamanho zip64").arg(k));
        }
        out << e;
        p += 46 + lnome + lextra + lcoment;
    }
    return out;
}

Status verificaEntradas(const QList<Entrada> &entradas)
{
    QSet<QString> vistos;
    for (const Entrada &e : entradas) {
        const QByteArray &n = e.nome;
        // Escaped so that markup in a member's name shows as plain text in a message.
        const QString mostra = QString::fromUtf8(n).toHtmlEscaped();
        if (n.isEmpty()) return erro(QStringLiteral("membro sem nome"));
        for (const char c : n)
            if (uchar(c) < 0x20 || uchar(c) == 0x7f) return erro(QStringLiteral("carácter de controlo: ") + mostra);
        if (n.contains('\\')) return erro(QStringLiteral("\"\\\": ") + mostra);
        if (n.startsWith('/')) return erro(QStringLiteral("nome absoluto: ") + mostra);
        // Looks anywhere in the name, so "a..b.txt" is refused as well as "../b.txt".
        if (n.contains("..")) return erro(QStringLiteral("\"..\": ") + mostra);
        if (n.size() >= 2 && n[1] == ':') return erro(QStringLiteral("unidade: ") + mostra);
        // System 3 is Unix, which keeps the file mode in the upper 16 bits of the attributes; the
        // octal values pick out the file type and compare it with a symbolic link.
        if (e.sistema == 3 && ((e.atributos >> 16) & 0170000) == 0120000) return erro(QStringLiteral("ligação: ") + mostra);
        if (n.endsWith('/')) continue; // a folder: nothing is written for it
        // Extraction drops the folders, so uniqueness is judged on the bare name without regard to
        // case: "a/Dados.xml" and "b/dados.XML" would land on one file and are refused.
        const QString nu = QString::fromUtf8(nomeNu(n)).toCaseFolded();
        if (vistos.contains(nu)) return erro(QStringLiteral("nome repetido: ") + mostra);
        vistos.insert(nu);
    }
    return {};
}

namespace {
// Builds the archive at `arquivo`, which it truncates. Members are only registered in the loop;
// libzip reads their files during zip_close, so these must stay in place until this returns.
Status escreveZip(const QString &arquivo, const QList<Membro> &membros, const QString &password)
{
    int codigo = 0;
    zip_t *z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, codigo);
        const Error r = erroZip(&e, arquivo);
        zip_error_fini(&e);
        return r;
    }
    ZipPtr guarda(z);
    const QByteArray chave = password.toUtf8();
    for (const Membro &m : membros) {
        zip_source_t *src = m.comprimido ? criaFonteComprimida(z, m.caminho, *m.comprimido)
                                         : zip_source_file(z, QFile::encodeName(m.caminho).constData(), 0, -1);
        if (!src) return erroZip(zip_get_error(z), m.caminho);
        const zip_int64_t i = zip_file_add(z, m.nome.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (i < 0) {
            // libzip takes the source over only when the add succeeds; on failure it must be freed
            // here.
            zip_source_free(src);
            return erroZip(zip_get_error(z), m.nome);
        }
        // A stream deflated beforehand keeps its own method: libzip copies it.
        if (!m.comprimido && zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, Nivel) < 0) return erroZip(zip_get_error(z), m.nome);
        // An empty password leaves the members unencrypted.
        if (!chave.isEmpty() && zip_file_set_encryption(z, zip_uint64_t(i), ZIP_EM_TRAD_PKWARE, chave.constData()) < 0)
            return erroZip(zip_get_error(z), m.nome);
    }
    // libzip writes a temporary file beside the archive and renames it over at the close.
    if (zip_close(z) < 0) return erroZip(zip_get_error(z), arquivo);
    (void)guarda.release();
    return {};
}
} // namespace

Status escreve(const QString &arquivo, const QList<Membro> &membros, const QString &password)
{
    const auto recusa = [&](const QString &porque) {
        return Error(ErrorBox::PermissaoNegada, QStringLiteral("Não foi possível escrever o ficheiro compactado: ") + porque, arquivo);
    };
    // Takes errno as it stands, so call it right after the failing call and before anything that
    // may change it, such as ::close.
    const auto recusaDoSistema = [&] { return recusa(QString::fromLocal8Bit(std::strerror(errno))); };
    // A name of its own, made new for the owner alone (never a file or a link that was there):
    // libzip gives its temporary file the mode of the file it replaces, so no byte is ever
    // another's to read; the archive's name is only ever the target of the rename at the end.
    QString novo;
    // Up to 16 random names are tried. NewOnly fails if the name is taken, and then another is
    // drawn; any other failure, such as a folder without write permission, is refused at once.
    for (int i = 0; i < 16 && novo.isEmpty(); ++i) {
        const QString nome = arquivo + QStringLiteral(".%1.novo").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
        QFile f(nome);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) novo = nome;
        else if (!QFileInfo(nome).isSymLink() && !QFileInfo::exists(nome)) return recusa(f.errorString()); // not a name taken
    }
    if (novo.isEmpty()) return recusa(arquivo);
    const QByteArray n = QFile::encodeName(novo);
    Status s = escreveZip(novo, membros, password);
    if (s && QFileInfo::exists(novo)) {
        // Its mode set through the file itself, not a name a link could stand at.
        const int fd = ::open(n.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 || ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) s = recusaDoSistema();
        if (fd >= 0) ::close(fd);
        // Both names are in one folder, so the rename replaces the old archive in one step: a
        // reader finds either the old one or the new one.
        if (s && ::rename(n.constData(), QFile::encodeName(arquivo).constData()) != 0) s = recusaDoSistema();
    } else if (s) {
        // An archive of no members is no file at all (libzip removed it): nor is the old one kept.
        if (::unlink(QFile::encodeName(arquivo).constData()) != 0 && errno != ENOENT) s = recusaDoSistema();
    }
    // On any failure the new file goes, and the archive that was there before is left as it was.
    if (!s) (void)::unlink(n.constData());
    return s;
}

// libzip needs somewhere to write, so it gets a growing memory buffer as the archive, which is
// read back after the close. `conteudo` is not copied and must live until zip_close.
Result<QByteArray> escreveEmMemoria(const QString &nome, const QByteArray &conteudo)
{
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t *buf = zip_source_buffer_create(nullptr, 0, 0, &e);
    if (!buf) return erroZip(&e, nome);
    zip_t *z = zip_open_from_source(buf, ZIP_TRUNCATE, &e);
    if (!z) {
        zip_source_free(buf);
        const Error r = erroZip(&e, nome);
        zip_error_fini(&e);
        return r;
    }
    zip_error_fini(&e);
    // zip_close drops the archive's hold on the buffer; this second reference keeps it alive for
    // reading the result.
    zip_source_keep(buf);
    std::unique_ptr<zip_source_t, void (*)(zip_source_t *)> liberta(buf, zip_source_free);
    ZipPtr guarda(z);
    zip_source_t *m = zip_source_buffer(z, conteudo.constData(), zip_uint64_t(conteudo.size()), 0);
    if (!m) return erroZip(zip_get_error(z), nome);
    const zip_int64_t i = zip_file_add(z, nome.toUtf8().constData(), m, ZIP_FL_ENC_UTF_8);
    if (i < 0) {
        zip_source_free(m);
        return erroZip(zip_get_error(z), nome);
    }
    if (zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, Nivel) < 0) return erroZip(zip_get_error(z), nome);
    if (zip_close(z) < 0) return erroZip(zip_get_error(z), nome);
    (void)guarda.release();
    zip_stat_t st;
    // The buffer now holds the finished archive: its size is asked first, then it is read in one
    // go, and a short read is an error.
    if (zip_source_stat(buf, &st) < 0 || zip_source_open(buf) < 0) return erroZip(zip_source_error(buf), nome);
    QByteArray out(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t lidos = zip_source_read(buf, out.data(), st.size);
    zip_source_close(buf);
    if (lidos != zip_int64_t(st.size)) return erroZip(zip_source_error(buf), nome);
    return out;
}

// Gives 0 when every member reads whole, ZIP_ER_NOZIP when the archive does not open, and -1 when
// the directory is refused. For a member that fails it gives libzip's code, or -1 where libzip
// noted none on the archive.
int testaBytes(const QByteArray &bytes, const QString &password)
{
    Result<ZipPtr> z = abreMemoria(bytes);
    if (!z) return ZIP_ER_NOZIP;
    Result<QList<Entrada>> entradas = confere(z->get(), bytes);
    if (!entradas) return -1;
    const QByteArray chave = password.trimmed().isEmpty() ? QByteArray() : password.toUtf8();
    // The members read on a few threads, each with the archive opened on its own (an archive is
    // one thread's): each member's key derivation and inflating are work of their own. The
    // answer is that of the first member in order that fails, as read one after another.
    const qsizetype n = entradas->size();
    std::atomic<qsizetype> proximo{0};
    std::mutex mutex;
    qsizetype primeira = n; // the first member that failed
    int codigo = 0;
    const auto le = [&](zip_t *arquivo) {
        zip_set_default_password(arquivo, chave.isEmpty() ? nullptr : chave.constData());
        // The counter hands each index to one thread, in rising order. When member 5 fails, 0 to 4
        // have therefore been taken already, and none before it goes unread because of it.
        for (qsizetype i = proximo++; i < n; i = proximo++) {
            {
                std::lock_guard<std::mutex> g(mutex);
                if (i > primeira) return;
            }
            if ((*entradas)[i].nome.endsWith('/')) continue;
            if (Status s = leMembro(arquivo, zip_uint64_t(i), (*entradas)[i].tamanho, {}); !s) {
                const int c = zip_error_code_zip(zip_get_error(arquivo));
                std::lock_guard<std::mutex> g(mutex);
                // If 5 failed first and 3 fails later on another thread, the answer moves back to
                // 3 along with its code.
                if (i < primeira) {
                    primeira = i;
                    codigo = c ? c : -1;
                }
                return;
            }
        }
    };
    std::vector<std::thread> fios;
    // The calling thread reads too, hence the minus one: 10 members on 8 cores give 3 more
    // threads, and a single member gives none. An empty archive gives -1 and the loop does not
    // run.
    const int outros = int(std::min<qsizetype>(std::max(1u, std::thread::hardware_concurrency()), std::min<qsizetype>(n, 4))) - 1;
    for (int t = 0; t < outros; ++t)
        fios.emplace_back([&] {
            // One that cannot open it takes no member: the others read them all.
            Result<ZipPtr> proprio = abreMemoria(bytes);
            if (proprio) le(proprio->get());
        });
    le(z->get());
    // The threads use this function's locals by reference, so all are joined before the result is
    // read without the mutex.
    for (std::thread &f : fios) f.join();
    return primeira < n ? codigo : 0;
}

int testa(const QString &arquivo, const QString &password)
{
    Result<QByteArray> bytes = leFicheiro(arquivo);
    if (!bytes) return ZIP_ER_OPEN;
    return testaBytes(*bytes, password);
}

// Every check of names, sizes and free space comes before the first write. The folder must exist
// already. If a later member fails, those already renamed stay there.
Result<QStringList> extrai(const QString &arquivo, const QString &password, const QString &pasta, const Limites &limites)
{
    // Declared before `z`, so it is destroyed after the archive that reads from it.
    Result<QByteArray> bytes = leFicheiro(arquivo);
    if (!bytes) return bytes.error();
    Result<ZipPtr> z = abreMemoria(*bytes);
    if (!z) return z.error();
    Result<QList<Entrada>> entradas = confere(z->get(), *bytes);
    if (!entradas) return entradas.error();
    Result<quint64> total = dentroDosLimites(*entradas, quint64(bytes->size()), limites);
    if (!total) return total.error();
    // The folder's own file system, asked directly: the mount table may not name it (a chroot, a
    // container), and a free space nobody could read is no room to write.
    struct statvfs disco;
    const auto semEspaco = [](const QString &porque) { return Error(ErrorBox::DiscoCheio, TextoSemEspaco + u'\n' + porque, porque); };
    if (::statvfs(QFile::encodeName(pasta).constData(), &disco) != 0)
        return semEspaco(QStringLiteral("O espaço livre em %1 não se lê: %2").arg(pasta, QString::fromLocal8Bit(std::strerror(errno))));
    const quint64 livres = quint64(disco.f_bavail) * quint64(disco.f_frsize);
    // The margin is compared first so that the subtraction cannot wrap. With 150 free and a margin
    // of 100, 50 bytes still fit and 51 are refused.
    if (livres < limites.margem || *total > livres - limites.margem)
        return semEspaco(QStringLiteral("%1 bytes a descompactar, %2 livres em %3 (%4 ficam livres)")
                             .arg(*total)
                             .arg(livres)
                             .arg(pasta)
                             .arg(limites.margem));
    const QByteArray chave = password.trimmed().isEmpty() ? QByteArray() : password.toUtf8();
    zip_set_default_password(z->get(), chave.isEmpty() ? nullptr : chave.constData());
    QStringList nomes;
    const QDir dir(pasta);
    for (qsizetype i = 0; i < entradas->size(); ++i) {
        const Entrada &e = (*entradas)[i];
        if (e.nome.endsWith('/')) continue;
        // "x/y/dados.xml" is written as "dados.xml" straight into the folder; confere has refused
        // archives where two members share that bare name.
        const QString nome = QString::fromUtf8(nomeNu(e.nome));
        // Written whole under a temporary name and renamed: a member that fails leaves no part.
        QSaveFile f(dir.filePath(nome));
        if (!f.open(QIODevice::WriteOnly)) return Error(ErrorBox::PermissaoNegada, f.errorString(), dir.filePath(nome));
        if (Status s = leMembro(z->get(), zip_uint64_t(i), e.tamanho,
                                [&f](const char *p, qint64 n) -> Status {
                                    if (f.write(p, n) != n) return Error(ErrorBox::DiscoCheio, f.errorString());
                                    return {};
                                });
            !s) {
            f.cancelWriting();
            return s.error();
        }
        // The rename happens here and replaces a file of that name already in the folder.
        if (!f.commit()) return Error(ErrorBox::DiscoCheio, f.errorString(), f.fileName());
        nomes << nome;
    }
    return nomes;
}

// Unpacks into memory an archive that must hold exactly one file; folder entries do not count.
Result<Ficheiro> extraiUnico(const QByteArray &arquivo, const Limites &limites)
{
    Result<ZipPtr> z = abreMemoria(arquivo);
    if (!z) return z.error();
    Result<QList<Entrada>> entradas = confere(z->get(), arquivo);
    if (!entradas) return entradas.error();
    if (Result<quint64> total = dentroDosLimites(*entradas, quint64(arquivo.size()), limites); !total) return total.error();
    Ficheiro f;
    for (qsizetype i = 0; i < entradas->size(); ++i) {
        const Entrada &e = (*entradas)[i];
        if (e.nome.endsWith('/')) continue;
        // A name already set means a file was found before, so the second is refused without being
        // read.
        if (!f.nome.isEmpty()) return erro(QStringLiteral("mais de um membro"));
        f.nome = QString::fromUtf8(nomeNu(e.nome));
        if (Status s = leMembro(z->get(), zip_uint64_t(i), e.tamanho,
                                [&f](const char *p, qint64 n) -> Status {
                                    f.conteudo.append(p, n);
                                    return {};
                                });
            !s)
            return s.error();
    }
    if (f.nome.isEmpty()) return erro(QStringLiteral("sem membros"));
    return f;
}

Error recusaDaExtracao(const Error &e)
{
    // The errors of extrai for lack of space already begin with this text, while those from a
    // failed write carry only the system's message. The test keeps the sentence from appearing
    // twice.
    if (e.number == ErrorBox::DiscoCheio) return Error(e.number, e.text.startsWith(TextoSemEspaco) ? e.text : TextoSemEspaco + u'\n' + e.text, e.detail);
    // Any other error, even a file not found, shows the common refusal; number and detail still
    // tell them apart.
    return Error(e.number, TextoRecusado, e.detail);
}

} // namespace Zip
