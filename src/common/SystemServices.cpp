#include "common/SystemServices.h"

#include "core/BibliotecaDinamica.h"

#include <QFileDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <future>

namespace SystemServices {

namespace {
QtPrinters g_qtPrinters;
PrinterSource *g_printers = &g_qtPrinters;
ContactPicker g_contactPicker;
std::future<void> g_preparacao;

void esperaPreparacao()
{
    if (g_preparacao.valid()) g_preparacao.wait();
}
QtFilePicker g_qtFiles;
FilePicker *g_files = &g_qtFiles;
} // namespace

void preparaImpressoras()
{
    if (g_preparacao.valid()) return;
    g_preparacao = std::async(std::launch::async, [] { BibliotecaDinamica::carregaPluginsQt(QStringLiteral("printsupport")); });
}

std::optional<PrinterSettings> QtPrinters::settings(const QString &printerName)
{
    esperaPreparacao();
    if (printerName == ImpressoraPdf && QPrinterInfo::printerInfo(printerName).isNull()) return PrinterSettings{9, 1};
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) return std::nullopt;
    QPrinter printer(info);
    const QPageLayout layout = printer.pageLayout();
    return PrinterSettings{layout.pageSize().windowsId(), layout.orientation() == QPageLayout::Landscape ? 2 : 1};
}

std::optional<QString> QtPrinters::defaultPrinter()
{
    esperaPreparacao();
    // Without a default, the first installed printer is the one the print dialogs offer.
    const QString padrao = QPrinterInfo::defaultPrinterName();
    if (!padrao.isEmpty()) return padrao;
    const QStringList nomes = QPrinterInfo::availablePrinterNames();
    // No print service lists none: previews and PDF files need no printer of the system.
    if (nomes.isEmpty()) return ImpressoraPdf;
    return nomes.first();
}

PrinterSource &printers() { return *g_printers; }
void installPrinters(PrinterSource *source) { g_printers = source ? source : &g_qtPrinters; }

void installContactPicker(ContactPicker picker) { g_contactPicker = std::move(picker); }
const ContactPicker &contactPicker() { return g_contactPicker; }

QString QtFilePicker::folder(QWidget *owner, const QString &title)
{
    return QFileDialog::getExistingDirectory(owner, title, QString(), QFileDialog::ShowDirsOnly);
}

QString QtFilePicker::saveFile(QWidget *owner, const QString &title, const QString &proposed, const QString &filter)
{
    return QFileDialog::getSaveFileName(owner, title, proposed, filter);
}

QString QtFilePicker::openFile(QWidget *owner, const QString &title, const QString &filter, const QString &folder)
{
    return QFileDialog::getOpenFileName(owner, title, folder, filter);
}

FilePicker &filePicker() { return *g_files; }
void installFilePicker(FilePicker *picker) { g_files = picker ? picker : &g_qtFiles; }

RecordingFilePicker::RecordingFilePicker() : m_previous(g_files) { g_files = this; }
RecordingFilePicker::~RecordingFilePicker() { g_files = m_previous; }

QString RecordingFilePicker::next(Request r)
{
    r.scripted = !m_answers.empty();
    requests.append(r);
    if (!r.scripted) return QString();
    QString a = m_answers.front();
    m_answers.pop_front();
    return a;
}

QString RecordingFilePicker::folder(QWidget *, const QString &title) { return next({Request::Folder, title, QString(), false, QString(), QString()}); }

QString RecordingFilePicker::saveFile(QWidget *, const QString &title, const QString &proposed, const QString &filter)
{
    return next({Request::SaveFile, title, proposed, false, filter, QString()});
}

QString RecordingFilePicker::openFile(QWidget *, const QString &title, const QString &filter, const QString &folder)
{
    return next({Request::OpenFile, title, filter, false, QString(), folder});
}

int RecordingFilePicker::unexpected() const
{
    return int(std::count_if(requests.begin(), requests.end(), [](const Request &r) { return !r.scripted; }));
}

double EmUnidades(qint64 bytes, int unidade)
{
    if (bytes < 0) return 0;
    switch (unidade) {
    case 0: return double(bytes);
    case 1: return double(bytes) / 1024.0;
    case 2: return double(bytes) / 1024000.0;
    default: return 0;
    }
}

} // namespace SystemServices
