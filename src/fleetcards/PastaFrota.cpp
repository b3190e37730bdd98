#include "fleetcards/PastaFrota.h"

#include "core/ErrorBox.h"
#include "core/ReclamaFicheiro.h"
#include "fleetcards/LeitorTexto.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Cartoes {

namespace {

constexpr qint64 Espera = 60000; // a file changed less than a minute ago may still be written

struct Estado {
    qint64 tamanho = 0;
    qint64 mudouMs = 0;  // modification time
    qint64 mudouNs = 0;  // its nanoseconds within the second
    qint64 nasceuMs = 0; // birth time, 0 where the file system keeps none
    quint64 inode = 0;
    // The same content as far as the file system tells: size, modification time and file.
    bool mesmo(const Estado &o) const { return tamanho == o.tamanho && mudouMs == o.mudouMs && mudouNs == o.mudouNs && inode == o.inode; }
};

std::optional<Estado> estadoDe(const QByteArray &caminho)
{
    struct statx st;
    if (::statx(AT_FDCWD, caminho.constData(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME | STATX_SIZE | STATX_TYPE | STATX_INO, &st) != 0)
        return std::nullopt;
    if (!S_ISREG(st.stx_mode)) return std::nullopt;
    Estado e;
    e.tamanho = qint64(st.stx_size);
    e.mudouMs = qint64(st.stx_mtime.tv_sec) * 1000 + st.stx_mtime.tv_nsec / 1000000;
    e.mudouNs = st.stx_mtime.tv_nsec;
    e.inode = st.stx_ino;
    if (st.stx_mask & STATX_BTIME) e.nasceuMs = qint64(st.stx_btime.tv_sec) * 1000 + st.stx_btime.tv_nsec / 1000000;
    return e;
}

// The whole file, once: what is parsed, hashed and stored is the same bytes.
Result<QByteArray> le(const QByteArray &caminho, const QString &mostrado)
{
    const int fd = ::open(caminho.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return ErrorBox::deErrno(errno, mostrado);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Error(FicheiroIlegivel, QStringLiteral("Não é um ficheiro: %1").arg(mostrado));
    }
    if (st.st_size > TamanhoMaximo) {
        ::close(fd);
        return Error(FicheiroIlegivel, QStringLiteral("Ficheiro com mais de 256 MiB"));
    }
    QByteArray out;
    out.resize(qsizetype(st.st_size));
    qsizetype lidos = 0;
    while (lidos < out.size()) {
        const ssize_t n = ::read(fd, out.data() + lidos, size_t(out.size() - lidos));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            return ErrorBox::deErrno(e, mostrado);
        }
        if (n == 0) break; // it shrank meanwhile: what was there
        lidos += n;
    }
    out.resize(lidos);
    ::close(fd);
    return out;
}

QByteArray versao(const QByteArray &nome, const Estado &e)
{
    return nome + '\0' + QByteArray::number(e.tamanho) + '\0' + QByteArray::number(e.mudouMs);
}

} // namespace

QList<Ocorrencia> Importa_Pasta_Frota(DbConnection &cn, const Pedido &pedido, Memoria &memoria)
{
    QList<Ocorrencia> out;
    QByteArray pasta = QFile::encodeName(pedido.pasta);
    pasta.replace('\\', '/');
    while (pasta.size() > 1 && pasta.endsWith('/')) pasta.chop(1);
    // What an ended process of this workstation left claimed comes back before the listing.
    Result<ReclamaFicheiro::Devolvidas> devolvidas = ReclamaFicheiro::devolveAbandonadas(pasta, pedido.posto);
    // A folder that cannot be read fails the listing below, which tells it.
    if (devolvidas) {
        for (const auto &[nome, erro] : devolvidas->falhas) {
            if (memoria.vistos.contains(nome)) continue;
            memoria.vistos.insert(nome);
            Ocorrencia o;
            o.tipo = Ocorrencia::Tipo::Falhou;
            o.ficheiro = QFile::decodeName(nome);
            o.erro = erro;
            out << o;
        }
    }
    Result<QList<QByteArray>> nomes = ReclamaFicheiro::livresBytes(pasta);
    if (!nomes) {
        if (nomes.error().number != ErrorBox::CaminhoNaoEncontrado) {
            Ocorrencia o;
            o.tipo = Ocorrencia::Tipo::Falhou;
            o.ficheiro = pedido.pasta;
            o.erro = nomes.error();
            out << o;
        }
        return out;
    }
    for (const QByteArray &nome : *nomes) {
        const QByteArray caminho = pasta + '/' + nome;
        const QString mostrado = QFile::decodeName(caminho);
        const std::optional<Estado> e = estadoDe(caminho);
        if (!e) continue; // gone, or no longer a regular file
        if (e->mudouMs > pedido.agoraMs - Espera) continue;
        const QByteArray v = versao(nome, *e);
        if (memoria.vistos.contains(v)) continue;

        Result<std::optional<ReclamaFicheiro::Reclamacao>> r = ReclamaFicheiro::reclama(caminho, pedido.posto);
        Ocorrencia o;
        o.ficheiro = mostrado;
        const auto falha = [&](const Error &erro) {
            o.tipo = Ocorrencia::Tipo::Falhou;
            o.erro = erro;
            memoria.vistos.insert(v);
            out << o;
        };
        if (!r) {
            falha(r.error());
            continue;
        }
        if (!r->has_value()) continue; // another workstation has it
        ReclamaFicheiro::Reclamacao &rec = *r.value();

        Result<QByteArray> bytes = le(rec.reclamadoBytes(), mostrado);
        if (!bytes) {
            falha(bytes.error());
            continue; // the claim's end gives the name back
        }
        if (pedido.depoisDeLer) pedido.depoisDeLer(rec.reclamadoBytes());
        // Still being written (an upload resuming, a sync tool rewriting it): not what was read.
        // The claim's end gives the name back; a later tick reads it once it rests.
        if (const std::optional<Estado> depois = estadoDe(rec.reclamadoBytes()); !depois || !depois->mesmo(*e)) continue;
        const QString data = QDateTime::fromMSecsSinceEpoch(e->nasceuMs ? e->nasceuMs : e->mudouMs).toString(QStringLiteral("yyyy-MM-dd"));
        Result<std::optional<Guardado>> g = importa(cn, *bytes, mostrado, data, pedido.utilizador, pedido.regional);
        if (!g) {
            falha(g.error());
            continue;
        }
        if (!g->has_value()) {
            // No reader takes it: it stays, unread until it changes; a card file the readers
            // cannot take is told.
            if (const std::optional<QString> porque = cartoesNaoLidos(*bytes))
                falha(Error(FicheiroIlegivel, QStringLiteral("Ficheiro de cartões que nenhum leitor lê: %1").arg(*porque)));
            memoria.vistos.insert(v);
            continue;
        }
        if ((*g)->estado == Guardado::Estado::Ocupado) continue; // left to the workstation storing it
        o.guardado = **g;
        o.tipo = (*g)->estado == Guardado::Estado::JaGuardado ? Ocorrencia::Tipo::JaGuardado : Ocorrencia::Tipo::Importado;
        if (Status s = rec.conclui(); !s) {
            o.tipo = Ocorrencia::Tipo::NaoRemovido;
            o.erro = s.error();
        }
        out << o;
    }
    return out;
}

QString texto(const Ocorrencia &o)
{
    switch (o.tipo) {
    case Ocorrencia::Tipo::Importado:
        return QStringLiteral("%1: importado (%2 linhas)").arg(o.ficheiro).arg(o.guardado.linhas);
    case Ocorrencia::Tipo::JaGuardado: return QStringLiteral("%1: já tinha sido importado").arg(o.ficheiro);
    case Ocorrencia::Tipo::Falhou:
    case Ocorrencia::Tipo::NaoRemovido: break;
    }
    return o.ficheiro + QStringLiteral(": ") + o.erro.text;
}

QString caixa(const Ocorrencia &o)
{
    if (o.tipo != Ocorrencia::Tipo::Falhou || !recusado(o.erro)) return ErrorBox::Texto(o.erro.number, texto(o));
    return QStringLiteral("O ficheiro de cartões frota \"%1\" está danificado e não entrou:\r\n%2.\r\n\r\n"
                          "O ficheiro fica na pasta. Quando o fornecedor o mandar de novo, inteiro, a nova versão é lida.")
        .arg(QFileInfo(o.ficheiro).fileName(), o.erro.text);
}

} // namespace Cartoes
