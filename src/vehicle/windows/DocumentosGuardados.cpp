/*
 * Shows a stored document in an outside viewer or exports it to a folder the user picks, telling
 * the user about failures on the way. Both start with le, which reads the record and its bytes,
 * and reduce the stored name with nomeSimples before building a path. consulta goes on to refuse
 * launchers, writes a read-only copy in a new subfolder of the private folder and passes it to the
 * current opener. exporta asks before replacing a file. The opener is shared state that can be
 * swapped, and AbridorGravado swaps it for its own lifetime.
 */
#include "vehicle/windows/DocumentosGuardados.h"

#include "common/EDiv.h"
#include "common/JanelaBase.h"
#include "common/data/DadosDialogos.h"
#include "core/ErrorBox.h"
#include "core/Messages.h"
#include "db/Connection.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QSqlField>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>
#include <utility>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace DocumentosGuardados {

namespace {

const QString NaoEncontrado = QStringLiteral("Documento não Encontrado!");

class AbridorDoSistema : public Abridor {
public:
    bool abre(const QString &caminho) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)); }
};

AbridorDoSistema &doSistema()
{
    static AbridorDoSistema a;
    return a;
}

// Null stands for the system's opener. It returns a reference to the pointer so that
// instalaAbridor can assign through it; the object pointed to is not owned.
Abridor *&instalado()
{
    static Abridor *a = nullptr;
    return a;
}

// Qt stacks override cursors, so each one set needs exactly one restore; the destructor gives it
// on every way out of the scope. A copy would restore a second time, hence no copying.
class Ampulheta {
public:
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
    Ampulheta(const Ampulheta &) = delete;
    Ampulheta &operator=(const Ampulheta &) = delete;
};

// What the system would run or install rather than show, by the families of types the MIME
// database knows: a type counts with every type under it (application/x-executable takes the
// shell, Python, Perl, Ruby and JavaScript scripts and AppImages; application/x-desktop the
// themes; application/x-java-archive the Android packages).
const QStringList &tiposLancadores()
{
    static const QStringList t{
        // programs
        QStringLiteral("application/x-executable"), QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/x-pie-executable"), QStringLiteral("application/x-elf"),
        QStringLiteral("application/x-ms-dos-executable"), QStringLiteral("application/x-msdownload"),
        QStringLiteral("application/vnd.microsoft.portable-executable"),
        // scripts the system runs itself
        QStringLiteral("application/x-csh"), QStringLiteral("application/x-bat"), QStringLiteral("text/vbscript"),
        QStringLiteral("application/x-powershell"),
        // installers and packages
        QStringLiteral("application/vnd.debian.binary-package"), QStringLiteral("application/x-rpm"),
        QStringLiteral("application/x-source-rpm"), QStringLiteral("application/x-msi"), QStringLiteral("application/vnd.flatpak"),
        QStringLiteral("application/vnd.snap"), QStringLiteral("application/x-java-archive"),
        QStringLiteral("application/x-apple-diskimage"),
        // desktop entries and launcher files
        QStringLiteral("application/x-desktop"), QStringLiteral("application/x-java-jnlp-file"),
        QStringLiteral("application/vnd.flatpak.ref"), QStringLiteral("application/vnd.flatpak.repo"),
        QStringLiteral("application/x-ms-shortcut"), QStringLiteral("application/x-mswinurl"), QStringLiteral("application/x-trash"),
    };
    return t;
}

bool eLancador(const QMimeType &m)
{
    if (!m.isValid()) return false;
    // The database's own mark of a program, for the kinds it learns after this list was made.
    if (m.genericIconName() == u"application-x-executable") return true;
    for (const QString &t : tiposLancadores())
        if (m.inherits(t)) return true;
    return false;
}

// The document read whole; nullopt when told (gone, or a failure).
std::optional<std::pair<DadosDialogos::DocumentoGuardado, QByteArray>> le(qint64 numRegisto)
{
    // The connection object lives for this read alone and is gone before the user answers a
    // question or a viewer starts.
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return std::nullopt;
    QByteArray bytes;
    Result<DadosDialogos::DocumentoGuardado> d = DadosDialogos::LeDocumento(cn, numRegisto, bytes);
    if (!d) {
        // A missing row is an ordinary case with its own message; any other error goes to the
        // general error box.
        if (d.error().number == ErrorBox::SemRegistoActual) Msg::exclamation(NaoEncontrado);
        else ErrorBox::Erros(d.error());
        return std::nullopt;
    }
    return std::pair{*d, std::move(bytes)};
}

Status escreve(const QString &caminho, const QByteArray &bytes)
{
    // BlobToFile takes a database field, so the bytes are wrapped in one made just for the call.
    QSqlField f(QStringLiteral("Ficheiro"), QMetaType(QMetaType::QByteArray));
    f.setValue(bytes);
    return EDiv.BlobToFile(f, caminho);
}

} // namespace

QString nomeSimples(const QString &nomeGuardado, qint64 numRegisto)
{
    QString n = nomeGuardado;
    // With one kind of slash left, a single search finds the last folder: "C:\docs\carta.pdf"
    // becomes "carta.pdf" on any system.
    n.replace(u'\\', u'/');
    n = n.mid(n.lastIndexOf(u'/') + 1);
    QString limpo;
    limpo.reserve(n.size());
    // Format characters include the marks that reverse text direction, which could make a name
    // display with another ending than it has. They go before the trim and the tests, so a name
    // made of nothing else also falls to the substitute.
    for (QChar c : n)
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format) limpo += c;
    limpo = limpo.trimmed();
    // The result is never empty, so it can be joined to a folder as it is: for record 7, "docs/"
    // and ".." both give "documento-7".
    if (limpo.isEmpty() || limpo == u"." || limpo == u"..") return QStringLiteral("documento-") + QString::number(numRegisto);
    return limpo;
}

bool lancador(const QString &nome, const QByteArray &bytes)
{
    // A "#!" line makes a script of any file, whatever the interpreter or the name.
    if (bytes.startsWith("#!")) return true;
    const QMimeDatabase db;
    // A name can match several types; one launcher among them is enough to refuse it.
    for (const QMimeType &m : db.mimeTypesForFileName(nome))
        if (eLancador(m)) return true;
    // The content too: a program under an innocent name is still a program.
    const QByteArray inicio = bytes.left(4096);
    // The first 4096 bytes are judged alone and then together with the name, because the two
    // questions can give different types.
    return eLancador(db.mimeTypeForData(inicio)) || eLancador(db.mimeTypeForFileNameAndData(nome, inicio));
}

Abridor &abridor() { return instalado() ? *instalado() : static_cast<Abridor &>(doSistema()); }

// The caller keeps ownership: the opener must outlive its time here, and a null pointer brings the
// system's back.
void instalaAbridor(Abridor *a) { instalado() = a; }

// The previous opener is saved before this one takes its place. Nested objects must therefore end
// in the reverse order of their creation, or a destroyed one would be put back.
AbridorGravado::AbridorGravado() : m_anterior(instalado()) { instalaAbridor(this); }

AbridorGravado::~AbridorGravado() { instalaAbridor(m_anterior); }

bool AbridorGravado::abre(const QString &caminho)
{
    // The path is noted and success reported without anything being opened.
    abertos << caminho;
    return true;
}

QString pastaPrivada()
{
#ifdef Q_OS_UNIX
    const QString pasta = QDir(QDir::tempPath()).filePath(QStringLiteral("marvolen-%1").arg(::getuid()));
    // The result is not looked at, since mkdir also fails when the folder is already there from an
    // earlier run; the checks below decide. For user id 1000 the folder is "marvolen-1000".
    QDir().mkdir(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QFileInfo fi(pasta);
    // Someone else's folder, or a link planted in its place, is never written into.
    if (fi.isSymLink() || !fi.isDir() || fi.ownerId() != ::getuid()) {
        Msg::critical(QStringLiteral("A pasta temporária %1 não é uma pasta privada deste utilizador!").arg(pasta));
        return {};
    }
    // A folder that already existed may have wider permissions than mkdir would give. This waits
    // until the owner and the link have been checked, because changing permissions follows links.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pasta;
#else
    const QString pasta = QDir(QDir::tempPath()).filePath(QStringLiteral("Marvolen"));
    QDir().mkpath(pasta);
    return pasta;
#endif
}

void consulta(QWidget *dono, qint64 numRegisto)
{
    (void)dono;
    std::optional<std::pair<DadosDialogos::DocumentoGuardado, QByteArray>> d;
    {
        const Ampulheta a;
        d = le(numRegisto);
    }
    if (!d) return;
    const QString nome = nomeSimples(d->first.nomeFicheiro, numRegisto);
    // Decided on the bytes in memory, before any folder or file is made.
    if (lancador(nome, d->second)) {
        Msg::exclamation(QStringLiteral("Este Tipo de Documento não pode ser Aberto. Exporte-o!"));
        return;
    }
    const QString base = pastaPrivada();
    if (base.isEmpty()) return;
    // A new subfolder for each viewing keeps the document's own name without meeting an earlier
    // copy, which is read-only and may still be open.
    QTemporaryDir pasta(QDir(base).filePath(QStringLiteral("vista-XXXXXX")));
    if (!pasta.isValid()) {
        ErrorBox::Erros(ErrorBox::PermissaoNegada, pasta.errorString());
        return;
    }
    pasta.setAutoRemove(false); // the viewer reads it after this returns
    const QString copia = pasta.filePath(nome);
    if (Status s = escreve(copia, d->second); !s) return ErrorBox::Erros(s.error());
    // Comes after the writing, which needs the permission this takes away.
    QFile::setPermissions(copia, QFileDevice::ReadOwner);
    abridor().abre(copia);
}

// The folder is asked for before anything is read, so cancelling costs no database access.
// Launchers are not refused here: consulta's message sends the user to this way out.
void exporta(QWidget *dono, qint64 numRegisto, const QString &tamanho)
{
    const QString pasta = EDiv.BrowseForFolder(dono, QStringLiteral("Indique o Destino do Ficheiro:"));
    if (pasta.isEmpty()) return;
    // Zero marks a document that has no row yet, so there is nothing to read.
    if (numRegisto == 0) {
        Msg::information(QStringLiteral("O Documento Indicado aínda não Foi Introduzido na Base de Dados!"));
        return;
    }
    if (!QFileInfo(pasta).isDir()) return;
    std::optional<std::pair<DadosDialogos::DocumentoGuardado, QByteArray>> d;
    {
        const Ampulheta a;
        d = le(numRegisto);
    }
    if (!d) return;
    const QString alvo = QDir(pasta).filePath(nomeSimples(d->first.nomeFicheiro, numRegisto));
    // exists() follows a link and answers false when its target is gone; asking for the link as
    // well makes that case need the user's consent too.
    if (const QFileInfo existe(alvo); existe.exists() || existe.isSymLink()) {
        const QDateTime quando = existe.lastModified();
        const QString texto =
            QStringLiteral("O Ficheiro Actualmente no Sistema Foi Modificado pela última vez em:\n%1 %2\n\n"
                           "O Ficheiro Existente na Base de Dados Foi Modificado pela última vez em:\n%3 %4.")
                .arg(EDiv.GData(quando.date()), quando.time().toString(QStringLiteral("hh:mm")), EDiv.GData(d->first.dataFicheiro),
                     tamanho);
        Msg::box(texto, Msg::Buttons::Ok, Msg::Icon::Exclamation,
                 QStringLiteral("Já Existe um Ficheiro com o Mesmo Nome No Directório de Destino:"));
        // The answer is the button's position counted from 1, so 2 is "Sim"; any other value
        // leaves the existing file alone.
        if (Msg::alert(QStringLiteral("Pretende Sobrepor o Ficheiro Existente no Sistema?"),
                       {QStringLiteral("Não"), QStringLiteral("Sim")}) != 2)
            return;
    }
    Status s;
    {
        // The inner block ends the waiting cursor before the error or the closing message appears.
        const Ampulheta a;
        s = escreve(alvo, d->second);
    }
    if (!s) return ErrorBox::Erros(s.error());
    Msg::information(QStringLiteral("Exportação Terminada!"));
}

} // namespace DocumentosGuardados
