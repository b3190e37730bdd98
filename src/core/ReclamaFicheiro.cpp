#include "core/ReclamaFicheiro.h"

#include "core/ErrorBox.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ReclamaFicheiro {

namespace {
const QByteArray MarcaBytes = Marca.toUtf8();
constexpr qsizetype MaxNome = 255; // bytes of one name, on every file system the folders use

QString mostra(const QByteArray &b) { return QFile::decodeName(b); }

// The folder and the name of a path of bytes.
std::pair<QByteArray, QByteArray> parte(const QByteArray &caminho)
{
    const qsizetype i = caminho.lastIndexOf('/');
    if (i < 0) return {QByteArray("."), caminho};
    return {caminho.left(i), caminho.mid(i + 1)};
}
} // namespace

bool eReclamado(const QString &nome) { return nome.contains(Marca); }

Result<QList<QByteArray>> livresBytes(const QByteArray &pasta)
{
    if (pasta.trimmed().isEmpty()) return Error(ErrorBox::CaminhoNaoEncontrado, QStringLiteral("Caminho não encontrado: %1").arg(mostra(pasta)));
    DIR *d = ::opendir(pasta.constData());
    if (!d) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Error(ErrorBox::CaminhoNaoEncontrado, QStringLiteral("Caminho não encontrado: %1").arg(mostra(pasta)));
        return ErrorBox::deErrno(errno, mostra(pasta));
    }
    QList<QByteArray> out;
    const int fd = ::dirfd(d);
    for (;;) {
        // readdir tells its own failure only through errno; the calls below may leave it set.
        errno = 0;
        dirent *e = ::readdir(d);
        if (!e) break;
        const QByteArray nome(e->d_name);
        if (nome == "." || nome == ".." || nome.contains(MarcaBytes)) continue;
        struct stat st;
        // Only regular files lying in the folder: a link or a pipe is never read.
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        out << nome;
    }
    const int erro = errno;
    ::closedir(d);
    if (erro != 0) return ErrorBox::deErrno(erro, mostra(pasta));
    std::sort(out.begin(), out.end());
    return out;
}

Result<QStringList> livres(const QString &pasta)
{
    Result<QList<QByteArray>> b = livresBytes(QFile::encodeName(pasta));
    if (!b) return b.error();
    QStringList out;
    for (const QByteArray &n : *b) out << mostra(n);
    return out;
}

Reclamacao::Reclamacao(Reclamacao &&o) noexcept
    : m_original(std::move(o.m_original)), m_reclamado(std::move(o.m_reclamado)), m_feita(o.m_feita)
{
    o.m_feita = true;
}

Reclamacao::~Reclamacao()
{
    if (!m_feita) (void)liberta();
}

QString Reclamacao::original() const { return mostra(m_original); }
QString Reclamacao::reclamado() const { return mostra(m_reclamado); }

Status Reclamacao::conclui()
{
    // Imported: whatever the removal does, the file is never handed back to be imported again.
    m_feita = true;
    if (::unlink(m_reclamado.constData()) != 0) return ErrorBox::deErrno(errno, reclamado());
    return {};
}

Status Reclamacao::liberta()
{
    m_feita = true;
    // A hard link never replaces a file that arrived meanwhile under the original name; where
    // links cannot be made the claim stays, rather than risk overwriting one.
    if (::link(m_reclamado.constData(), m_original.constData()) != 0) {
        if (errno == EEXIST) return Error(ErrorBox::FicheiroJaExiste, QStringLiteral("Já existe o ficheiro %1").arg(original()));
        return ErrorBox::deErrno(errno, original());
    }
    if (::unlink(m_reclamado.constData()) != 0) {
        const int e = errno;
        (void)::unlink(m_original.constData()); // one name only: the claim stays as it was
        return ErrorBox::deErrno(e, reclamado());
    }
    return {};
}

Result<std::optional<Reclamacao>> reclama(const QByteArray &caminho, const QString &posto)
{
    static const QRegularExpression fora(QStringLiteral("[^A-Za-z0-9_-]"));
    QString quem = posto.left(40);
    quem.replace(fora, QStringLiteral("_"));
    const auto [pasta, nome] = parte(caminho);
    // Workstation, process and moment: no two claims of one file ever take the same name.
    const QByteArray sufixo = MarcaBytes + quem.toLatin1() + '-' + QByteArray::number(QCoreApplication::applicationPid()) +
                              '-' + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    const QByteArray destino = pasta + '/' + nome.left(MaxNome - sufixo.size()) + sufixo;
    // A rename, never a copy: of two claimers exactly one wins.
    if (::rename(caminho.constData(), destino.constData()) == 0)
        return std::optional<Reclamacao>(Reclamacao(caminho, destino));
    // Gone: another workstation claimed (or imported) it first.
    if (errno == ENOENT) return std::optional<Reclamacao>();
    return ErrorBox::deErrno(errno, mostra(caminho));
}

Result<std::optional<Reclamacao>> reclama(const QString &caminho, const QString &posto)
{
    return reclama(QFile::encodeName(caminho), posto);
}

} // namespace ReclamaFicheiro
