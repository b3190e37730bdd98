#include "common/EDiv.h"

#include "common/SystemServices.h"
#include "core/ErrorBox.h"
#include "core/Messages.h"
#include "crypto/Windows1252.h"
#include "db/Imagens.h"
#include "ui/CursorEspera.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSaveFile>
#include <QSqlField>
#include <QStandardPaths>

namespace {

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

} // namespace

void CEDiv::GetImagemFromTable(QLabel *ctrlPicture, const DbConnection &connDB, const QString &strTable,
                               const QString &strField, const QString &sqlWHERE, const QVariantList &valores)
{
    if (!ctrlPicture) return;
    CursorEspera espera;
    const Result<std::optional<QByteArray>> lido = Imagens::Le(connDB, strTable, strField, sqlWHERE, valores);
    if (!lido) return;
    if (!lido->has_value() || (**lido).isEmpty()) {
        ctrlPicture->setPixmap(QPixmap());
        return;
    }
    QImage image;
    if (image.loadFromData(**lido)) ctrlPicture->setPixmap(QPixmap::fromImage(image));
}

bool CEDiv::AddImagemToTable(const QString &strImgFilePath, const DbConnection &connDB, const QString &strTable,
                             const QString &strField, const QString &sqlWHERE, const QVariantList &valores)
{
    QByteArray bytes = ImagemRemovida();
    if (!strImgFilePath.isEmpty()) {
        Result<QByteArray> lido = leFicheiro(strImgFilePath);
        if (!lido) {
            Msg::erro(lido.error(), Msg::Forma::TextoNumero, {.icone = Msg::Icon::None});
            return false;
        }
        bytes = std::move(lido).value();
    }
    if (Status s = Imagens::Grava(connDB, strTable, strField, sqlWHERE, valores, bytes); !s) {
        Msg::erro(s.error(), Msg::Forma::TextoNumero, {.icone = Msg::Icon::None});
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
    // Without a name the dialog opens inside the folder, not on the folder as the file to write.
    const QString proposto = nome.isEmpty() ? QDir(pasta).path() + u'/' : QDir(pasta).filePath(nome);
    return SystemServices::filePicker().saveFile(parent, QStringLiteral("Guardar Ficheiro"), proposto);
}
