// The preview's spreadsheet exports: the capture file of the document shown, converted to .xlsx.
#include "print/preview/WVSPrint.h"

#include "print/Captura.h"
#include "print/Exportacao.h"
#include "print/Saida.h"

#include "common/SystemServices.h"
#include "core/Messages.h"
#include "core/NumerosErro.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

namespace {

// The conversion with the progress window, which can stop it.
Status converte(const Result<QString> &captura, const QString &destino, bool limpo, const QString &titulo)
{
    // A missing capture ends here, before the progress window is used.
    if (!captura) return captura.error();
    Impressao::Progresso *p = Impressao::progresso();
    const Status s = Impressao::Converte(
        *captura, destino, limpo,
        [&](qint64 feito, qint64 total) {
            // The window is asked once every 200 steps; in between, and when there is none, the
            // conversion simply goes on.
            if (!p || feito % 200 != 0) return true;
            return p->continua(titulo, QStringLiteral("Exportando %1 de %2").arg(feito).arg(total));
        },
        titulo);
    // The window is closed before the status is returned, after a failure as well.
    if (p) p->fecha();
    return s;
}

void mostraErro(const Error &e)
{
    Msg::erro(e, Msg::Forma::NumeroTraco, {.antes = QStringLiteral("Ocorreu um erro ao tentar converter a listagem!")});
}

void ofereceAbrir(const QString &caminho)
{
    // The answer counts buttons from 1, so 2 is "Sim".
    if (Msg::alert(QStringLiteral("Pretende abrir o ficheiro exportado?"), {QStringLiteral("Não"), QStringLiteral("Sim")}) == 2)
        QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

} // namespace

Result<QString> WVSPrint::ficheiroCaptura() const
{
    // The error travels inside the result, and converte hands it on as its own failure.
    if (!m_captura) return Error(53, QStringLiteral("Ficheiro não encontrado"));
    return m_captura->ficheiro();
}

void WVSPrint::ExportExcel()
{
    // A capture that could not be written is told as such, before a destination is asked.
    if (m_captura && !m_captura->estado()) return mostraErro(m_captura->estado().error());
    QString destino = SystemServices::filePicker().saveFile(this, QStringLiteral("Indique a Localização do Ficheiro a Exportar:"),
                                                            Impressao::PastaDocumentos() +
                                                                Impressao::LimpaNomeFicheiro(windowTitle()).trimmed() +
                                                                QStringLiteral(".xlsx"),
                                                            FiltroExcel);
    // An empty name means that no destination was chosen, and the export ends without a message.
    if (destino.trimmed().isEmpty()) return;
    // Any suffix counts: "lista" becomes "lista.xlsx", but "lista.v2" stays as typed.
    if (QFileInfo(destino).suffix().isEmpty()) destino += QStringLiteral(".xlsx");
    repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status s = converte(ficheiroCaptura(), destino, false, windowTitle());
    // The cursor is restored before the outcome is looked at, so neither the error nor the
    // question appears under the wait cursor.
    QApplication::restoreOverrideCursor();
    // A failed conversion says only that: nothing was exported and there is nothing to open.
    if (!s) return mostraErro(s.error());
    Msg::information(QStringLiteral("Exportação Terminada!") + u'\r' + destino);
    ofereceAbrir(destino);
}

void WVSPrint::ExportExcelLimpo()
{
    if (m_captura && !m_captura->estado()) return mostraErro(m_captura->estado().error());
    const QString nome = Impressao::LimpaNomeFicheiro(windowTitle());
    // The X marks are replaced by a unique part, so exports with the same title do not overwrite
    // each other.
    QTemporaryFile t(QDir::temp().filePath(nome.trimmed() + QStringLiteral("_XXXXXX.xlsx")));
    // The file must outlive this object, because another program may open it after the method
    // returns.
    t.setAutoRemove(false);
    if (!t.open()) return mostraErro(Error(ErrorBox::ErroAcessoCaminho, t.errorString(), t.fileTemplate()));
    const QString destino = t.fileName();
    // Opening served to create the file and settle its name; it is closed so that the conversion
    // can write to it by path.
    t.close();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The clean form is asked for here, and unlike ExportExcel no destination is requested from
    // the user.
    const Status s = converte(ficheiroCaptura(), destino, true, windowTitle());
    QApplication::restoreOverrideCursor();
    if (!s) return mostraErro(s.error());
    // With no file left at the path there is nothing to offer, and the method ends silently.
    if (!QFile::exists(destino)) return;
    ofereceAbrir(destino);
}
