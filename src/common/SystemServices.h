#pragma once
// What the utility control asks of the machine, behind interfaces that tests can stand in for:
// the printers (build machines have none) and the address-book picker of the communications
// windows, which registers itself.
#include <QString>
#include <functional>
#include <optional>

namespace SystemServices {

// Paper code as the printer drivers number them (9 A4, 1 Letter, 256 user-defined) and
// orientation (1 portrait, 2 landscape).
struct PrinterSettings {
    int paperSize = 0;
    int orientation = 0;
};

class PrinterSource {
public:
    virtual ~PrinterSource() = default;
    // The printer's current paper and orientation; nullopt when there is no such printer.
    virtual std::optional<PrinterSettings> settings(const QString &printerName) = 0;
};

// The printers of the system through Qt's print support.
class QtPrinters : public PrinterSource {
public:
    std::optional<PrinterSettings> settings(const QString &printerName) override;
};

// The installed source (the system's by default). Not owned; null puts the system's back.
PrinterSource &printers();
void installPrinters(PrinterSource *source);

// The address-book picker: the addresses the user marked, joined by ", ", or empty.
using ContactPicker = std::function<QString()>;
void installContactPicker(ContactPicker picker);
const ContactPicker &contactPicker();

// Free bytes in the unit asked for: 0 bytes, 1 kilobytes (1024), 2 "megabytes" of 1,024,000
// bytes; any other unit, or a negative count, gives 0.
double EmUnidades(qint64 bytes, int unidade);

} // namespace SystemServices
