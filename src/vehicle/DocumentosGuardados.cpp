/*
 * Reads one document's bytes from the database and writes them to a file, either a read-only copy
 * in a private temporary folder or a path the caller gives. Both ways share conteudo, which tells
 * a failed read from a row that is gone, and escreveInteiro, which puts the finished file in place
 * in one step. Two statics made on first use hold the state: the private folder and the
 * replaceable opener. Callers make the copy first and then hand its path to abre.
 */
#include "vehicle/DocumentosGuardados.h"

#include "core/ErrorBox.h"
#include "db/Connection.h"
#include "db/Libpq.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>

namespace DocumentosGuardados {

namespace {

Abridor &abridor()
{
    static Abridor a;
    return a;
}

// One folder per program run, readable by its user alone, removed when the program ends.
const QTemporaryDir &pastaPrivada()
{
    static const QTemporaryDir d(QDir::tempPath() + QStringLiteral("/marvolen-docs-XXXXXX"));
    return d;
}

// Three outcomes reach the callers: an error, nullopt when no row has that number, or the bytes. A
// row whose column comes back without a value becomes an empty array, so it still counts as a
// document and gives a file of zero bytes.
Result<std::optional<QByteArray>> conteudo(DbConnection &cn, qint64 numRegisto)
{
    Result<std::optional<QByteArray>> b = Libpq::leColuna(cn, QStringLiteral("HistoricoDocumentos"), QStringLiteral("Ficheiro"),
                                                         QStringLiteral("NumRegisto = ?"), {numRegisto});
    if (!b) {
        if (b.error().number == ErrorBox::SemRegistoActual) return std::optional<QByteArray>();
        return b.error();
    }
    return std::optional<QByteArray>(b->value_or(QByteArray()));
}

Status escreveInteiro(const QString &destino, const QByteArray &bytes)
{
    // QSaveFile collects the bytes in a temporary file and renames it in commit, so until commit
    // succeeds the old contents stay at destino.
    QSaveFile f(destino);
    if (!f.open(QIODevice::WriteOnly)) return ErrorBox::deFicheiro(f.error(), destino, f.errorString());
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return ErrorBox::deFicheiro(f.error(), destino, f.errorString());
    }
    const QFileInfo antes(destino);
    // A read-only file in the way is replaced as the user asked.
    if (antes.exists() && !antes.isWritable())
        QFile::setPermissions(destino, QFile::permissions(destino) | QFileDevice::WriteOwner);
    if (!f.commit()) return ErrorBox::deFicheiro(f.error(), destino, f.errorString());
    return {};
}

} // namespace

QString nomeSimples(const QString &nome)
{
    // Both kinds of slash count as folder marks on any system, and a drive goes with its colon:
    // "C:\docs\carta.pdf" and "C:carta.pdf" both give "carta.pdf". The later trim removes blanks
    // the cuts expose, before the test for "." and "..".
    QString n = nome.trimmed();
    const qsizetype barra = std::max(n.lastIndexOf(u'/'), n.lastIndexOf(u'\\'));
    if (barra >= 0) n = n.mid(barra + 1);
    if (const qsizetype doisPontos = n.lastIndexOf(u':'); doisPontos >= 0) n = n.mid(doisPontos + 1);
    n = n.trimmed();
    if (n == u"." || n == u"..") return QString();
    return n;
}

bool tipoExecutavel(const QString &nome)
{
    static const QStringList tipos{
        QStringLiteral("exe"),  QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"), QStringLiteral("msi"),
        QStringLiteral("scr"),  QStringLiteral("pif"), QStringLiteral("vbs"), QStringLiteral("vbe"), QStringLiteral("js"),
        QStringLiteral("jse"),  QStringLiteral("wsf"), QStringLiteral("wsh"), QStringLiteral("ps1"), QStringLiteral("lnk"),
        QStringLiteral("hta"),  QStringLiteral("jar"), QStringLiteral("sh"),  QStringLiteral("desktop"), QStringLiteral("appimage"),
        QStringLiteral("run"),  QStringLiteral("py"),  QStringLiteral("pl"),  QStringLiteral("reg"), QStringLiteral("cpl"),
        QStringLiteral("url"),  QStringLiteral("msc"), QStringLiteral("application"), QStringLiteral("dll"), QStringLiteral("so")};
    // The last dot decides, and the type is lowered because the list is in lower case:
    // "foto.jpg.EXE" gives "exe", so true.
    const QString n = nomeSimples(nome);
    const qsizetype ponto = n.lastIndexOf(u'.');
    // A name without a type is opened by nothing but itself.
    if (ponto < 0) return true;
    return tipos.contains(n.mid(ponto + 1).trimmed().toLower());
}

Result<std::optional<QString>> copiaParaConsulta(DbConnection &cn, qint64 numRegisto, const QString &nome)
{
    const QString simples = nomeSimples(nome);
    // A name with nothing usable in it also ends as nullopt, before the database is asked.
    if (simples.isEmpty()) return std::optional<QString>();
    if (!pastaPrivada().isValid()) return Error(ErrorBox::CaminhoNaoEncontrado, QStringLiteral("A pasta temporária não está disponível."));
    Result<std::optional<QByteArray>> b = conteudo(cn, numRegisto);
    if (!b) return b.error();
    if (!b->has_value()) return std::optional<QString>();
    const QString destino = pastaPrivada().filePath(simples);
    if (Status s = escreveInteiro(destino, **b); !s) return s.error();
    QFile::setPermissions(destino, QFileDevice::ReadOwner);
    return std::optional<QString>(destino);
}

Result<Resposta> exporta(DbConnection &cn, qint64 numRegisto, const QString &destino)
{
    Result<std::optional<QByteArray>> b = conteudo(cn, numRegisto);
    if (!b) return b.error();
    if (!b->has_value()) return Resposta::Nao;
    if (Status s = escreveInteiro(destino, **b); !s) return s.error();
    return Resposta::Sim;
}

// The caller can keep the returned opener and pass it back later to restore it.
Abridor defineAbridor(Abridor a) { return std::exchange(abridor(), std::move(a)); }

bool abre(const QString &caminho)
{
    if (abridor()) return abridor()(caminho);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

} // namespace DocumentosGuardados
