#include "common/SystemServices.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace SystemServices {

namespace {
QtPrinters g_qtPrinters;
PrinterSource *g_printers = &g_qtPrinters;
ContactPicker g_contactPicker;
} // namespace

std::optional<PrinterSettings> QtPrinters::settings(const QString &printerName)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) return std::nullopt;
    QPrinter printer(info);
    const QPageLayout layout = printer.pageLayout();
    return PrinterSettings{layout.pageSize().windowsId(), layout.orientation() == QPageLayout::Landscape ? 2 : 1};
}

PrinterSource &printers() { return *g_printers; }
void installPrinters(PrinterSource *source) { g_printers = source ? source : &g_qtPrinters; }

void installContactPicker(ContactPicker picker) { g_contactPicker = std::move(picker); }
const ContactPicker &contactPicker() { return g_contactPicker; }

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
