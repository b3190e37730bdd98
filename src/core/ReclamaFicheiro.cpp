#include "core/ReclamaFicheiro.h"

#include "core/ErrorBox.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <unistd.h>

namespace ReclamaFicheiro {

bool eReclamado(const QString &nome) { return nome.contains(Marca); }

Result<QStringList> livres(const QString &pasta)
{
    const QDir d(pasta);
    if (pasta.trimmed().isEmpty() || !d.exists())
        return Error(ErrorBox::CaminhoNaoEncontrado, QStringLiteral("Caminho não encontrado: %1").arg(pasta));
    QStringList out;
    for (const QString &n : d.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (!eReclamado(n)) out << n;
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

Status Reclamacao::conclui()
{
    // Imported: whatever the removal does, the file is never handed back to be imported again.
    m_feita = true;
    QFile f(m_reclamado);
    if (!f.remove()) return ErrorBox::deFicheiro(f.error(), m_reclamado, f.errorString());
    return {};
}

Status Reclamacao::liberta()
{
    m_feita = true;
    // A hard link never replaces a file that arrived meanwhile under the original name; where
    // links cannot be made the claim stays, rather than risk overwriting one.
    const QByteArray de = QFile::encodeName(m_reclamado), para = QFile::encodeName(m_original);
    if (::link(de.constData(), para.constData()) != 0) {
        if (errno == EEXIST) return Error(ErrorBox::FicheiroJaExiste, QStringLiteral("Já existe o ficheiro %1").arg(m_original));
        return ErrorBox::deErrno(errno, m_original);
    }
    if (::unlink(de.constData()) != 0) {
        const int e = errno;
        (void)::unlink(para.constData()); // one name only: the claim stays as it was
        return ErrorBox::deErrno(e, m_reclamado);
    }
    return {};
}

Result<std::optional<Reclamacao>> reclama(const QString &caminho, const QString &posto)
{
    const QFileInfo fi(caminho);
    static const QRegularExpression fora(QStringLiteral("[^A-Za-z0-9_-]"));
    QString quem = posto;
    quem.replace(fora, QStringLiteral("_"));
    // Workstation, process and moment: no two claims of one file ever take the same name.
    const QString nome = fi.fileName() + Marca + quem + u'-' + QString::number(QCoreApplication::applicationPid()) +
                         u'-' + QString::number(QDateTime::currentMSecsSinceEpoch());
    const QString destino = fi.dir().filePath(nome);
    QFile f(caminho);
    if (f.rename(destino)) return std::optional<Reclamacao>(Reclamacao(fi.filePath(), destino));
    // Gone: another workstation claimed (or imported) it first.
    if (!QFileInfo::exists(caminho)) return std::optional<Reclamacao>();
    return ErrorBox::deFicheiro(f.error(), caminho, f.errorString());
}

} // namespace ReclamaFicheiro
