#include "common/EDiv.h"

#include "core/ErrorBox.h"
#include "core/Messages.h"
#include "crypto/Windows1252.h"
#include "db/Connection.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSaveFile>
#include <QSqlField>
#include <QSqlQuery>
#include <QStandardPaths>

namespace {

constexpr qint32 ArgumentoInvalido = 5;
constexpr qint32 SemRegistoActual = 3021;

class CursorEspera {
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
};

std::optional<Error> identificadoresInvalidos(const QString &table, const QString &field)
{
    if (nomeSqlValido(table) && nomeSqlValido(field)) return std::nullopt;
    return Error{ArgumentoInvalido, QStringLiteral("Nome de tabela ou coluna inválido: %1.%2").arg(table, field)};
}

QString comCondicao(const QString &sql, const QString &where)
{
    return where.trimmed().isEmpty() ? sql : sql + QStringLiteral(" WHERE ") + where;
}

Result<QByteArray> leFicheiro(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return ErrorBox::deFicheiro(f.error(), path, f.errorString());
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return ErrorBox::deFicheiro(f.error(), path, f.errorString());
    // An empty file is an empty value, not a Null one.
    if (bytes.isNull()) bytes = QByteArray("");
    return bytes;
}

void mostraErro(const Error &e)
{
    Msg::box(e.text + u'\n' + QString::number(e.number), Msg::Buttons::Ok, Msg::Icon::None);
}

} // namespace

void CEDiv::GetImagemFromTable(QLabel *ctrlPicture, const DbConnection &connDB, const QString &strTable,
                               const QString &strField, const QString &sqlWHERE, const QVariantList &valores)
{
    if (!ctrlPicture || identificadoresInvalidos(strTable, strField)) return;
    CursorEspera espera;
    QSqlQuery q = connDB.query();
    q.setForwardOnly(true);
    if (!execBound(q, comCondicao(QStringLiteral("SELECT %1 FROM %2").arg(strField, strTable), sqlWHERE), valores))
        return;
    if (!q.next()) {
        ctrlPicture->setPixmap(QPixmap());
        return;
    }
    const QByteArray bytes = q.value(0).toByteArray();
    if (bytes.isEmpty()) {
        ctrlPicture->setPixmap(QPixmap());
        return;
    }
    QImage image;
    if (image.loadFromData(bytes)) ctrlPicture->setPixmap(QPixmap::fromImage(image));
}

bool CEDiv::AddImagemToTable(const QString &strImgFilePath, const DbConnection &connDB, const QString &strTable,
                             const QString &strField, const QString &sqlWHERE, const QVariantList &valores)
{
    if (auto e = identificadoresInvalidos(strTable, strField)) {
        mostraErro(*e);
        return false;
    }
    QByteArray bytes = ImagemRemovida();
    if (!strImgFilePath.isEmpty()) {
        Result<QByteArray> lido = leFicheiro(strImgFilePath);
        if (!lido) {
            mostraErro(lido.error());
            return false;
        }
        bytes = std::move(lido).value();
    }
    // Only the first row under the condition, as the row the caller named.
    const QString sql = QStringLiteral("UPDATE %2 SET %1 = ? WHERE ctid = (%3 LIMIT 1)")
                            .arg(strField, strTable, comCondicao(QStringLiteral("SELECT ctid FROM %1").arg(strTable), sqlWHERE));
    QVariantList todos{bytes};
    todos += valores;
    QSqlQuery q = connDB.query();
    if (Status s = execBound(q, sql, todos); !s) {
        mostraErro(s.error());
        return false;
    }
    if (q.numRowsAffected() < 1) {
        mostraErro({SemRegistoActual, QStringLiteral("Não existe o registo onde guardar a imagem.")});
        return false;
    }
    return true;
}

Status CEDiv::FileToBlob(const QString &FName, QSqlField &fld)
{
    const int tipo = fld.metaType().id();
    if (tipo != QMetaType::QByteArray && tipo != QMetaType::QString) return {};
    Result<QByteArray> lido = leFicheiro(FName);
    if (!lido) return lido.error();
    if (tipo == QMetaType::QByteArray) {
        fld.setValue(lido.value());
    } else {
        QString texto = Windows1252::toText(lido.value());
        if (texto.isNull()) texto = QStringLiteral("");
        fld.setValue(texto);
    }
    return {};
}

Status CEDiv::BlobToFile(const QSqlField &fld, const QString &FName)
{
    QByteArray bytes;
    if (!fld.isNull()) {
        if (fld.metaType().id() == QMetaType::QByteArray)
            bytes = fld.value().toByteArray();
        else if (fld.metaType().id() == QMetaType::QString)
            bytes = Windows1252::fromText(fld.value().toString());
    }
    // A read-only file is replaced too; it keeps its protection when it cannot be.
    const QFileInfo destino(FName);
    const bool protegido = destino.exists() && destino.isFile() && !destino.isWritable();
    const QFileDevice::Permissions antes = QFile::permissions(FName);
    if (protegido) QFile::setPermissions(FName, antes | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    // Written beside the target and put in its place only when whole.
    QSaveFile f(FName);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit()) return {};
    const Error e = ErrorBox::deFicheiro(f.error(), FName, f.errorString());
    if (protegido) QFile::setPermissions(FName, antes);
    return e;
}

QString CEDiv::EscolheDestinoFicheiro(QWidget *parent, const QString &nomeGuardado)
{
    QString nome = nomeGuardado;
    nome.replace(u'\\', u'/');
    nome = QFileInfo(nome).fileName().trimmed();
    if (nome == QLatin1String(".") || nome == QLatin1String("..")) nome.clear();
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(pasta).exists()) pasta = QDir::homePath();
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Guardar Ficheiro"), QDir(pasta).filePath(nome));
}
