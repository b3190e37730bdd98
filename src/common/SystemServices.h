#pragma once
// What the utility control asks of the machine, behind interfaces that tests can stand in for:
// the printers (build machines have none), the file and folder pickers, and the address-book
// picker of the communications windows, which registers itself.
#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

class QWidget;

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
    // The default printer's name; nullopt when the printers cannot be asked. A source that knows
    // no printers (one that stands in for settings only) has none.
    virtual std::optional<QString> defaultPrinter() { return std::nullopt; }
};

// The printer layer's PDF output, the default printer where the system lists none (no print
// service): A4 portrait.
inline const QString ImpressoraPdf = QStringLiteral("PDF");

// The printers of the system through Qt's print support.
class QtPrinters : public PrinterSource {
public:
    std::optional<PrinterSettings> settings(const QString &printerName) override;
    std::optional<QString> defaultPrinter() override;
};

// The print service's libraries loaded on a thread of their own from the program's start, so
// that the first question to the printers does not wait for them (they cost the start a few
// milliseconds before the login window). The questions are asked where and as they were; the
// system's source waits for the loading first.
void preparaImpressoras();

// The installed source (the system's by default). Not owned; null puts the system's back.
PrinterSource &printers();
void installPrinters(PrinterSource *source);

// The address-book picker: the addresses the user marked, joined by ", ", or empty.
using ContactPicker = std::function<QString()>;
void installContactPicker(ContactPicker picker);
const ContactPicker &contactPicker();

// The file and folder pickers. Each answers the path chosen, or empty when the user cancels.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    // A folder, the title above the choice.
    virtual QString folder(QWidget *owner, const QString &title) = 0;
    // Where to write a file, starting at `proposed` (a folder and a name), among the files the
    // filter ("Ficheiros Excel (*.xlsx)") shows.
    virtual QString saveFile(QWidget *owner, const QString &title, const QString &proposed,
                             const QString &filter = QString()) = 0;
    // A file to read, among those the filter ("Imagens (*.png *.jpg)") lets through, starting in
    // `folder` (empty: where the dialog starts by itself).
    virtual QString openFile(QWidget *owner, const QString &title, const QString &filter, const QString &folder = QString()) = 0;
};

// The system's dialogs through QFileDialog.
class QtFilePicker : public FilePicker {
public:
    QString folder(QWidget *owner, const QString &title) override;
    QString saveFile(QWidget *owner, const QString &title, const QString &proposed,
                     const QString &filter = QString()) override;
    QString openFile(QWidget *owner, const QString &title, const QString &filter, const QString &folder = QString()) override;
};

// The installed picker (the system's by default). Not owned; null puts the system's back.
FilePicker &filePicker();
void installFilePicker(FilePicker *picker);

// Stands in for the user at the pickers: records every request and answers from a script,
// first in, first out. An unscripted request answers as cancelled and counts as unexpected.
class RecordingFilePicker : public FilePicker {
public:
    struct Request {
        enum Kind { Folder, SaveFile, OpenFile } kind = Folder;
        QString title;
        QString proposed; // empty for a folder; the filter of a file to read
        bool scripted = false;
        QString filter; // the filter of a file to write
        QString folder; // where a file to read is looked for first
    };
    RecordingFilePicker();           // installs itself
    ~RecordingFilePicker() override; // puts the previous picker back
    RecordingFilePicker(const RecordingFilePicker &) = delete;
    RecordingFilePicker &operator=(const RecordingFilePicker &) = delete;

    // The next answer: a path, or empty for a cancelled choice.
    void answer(const QString &path) { m_answers.push_back(path); }
    int unexpected() const;

    QString folder(QWidget *owner, const QString &title) override;
    QString saveFile(QWidget *owner, const QString &title, const QString &proposed,
                     const QString &filter = QString()) override;
    QString openFile(QWidget *owner, const QString &title, const QString &filter, const QString &folder = QString()) override;

    QList<Request> requests;

private:
    QString next(Request r);
    FilePicker *m_previous = nullptr;
    std::deque<QString> m_answers;
};

// Free bytes in the unit asked for: 0 bytes, 1 kilobytes (1024), 2 "megabytes" of 1,024,000
// bytes; any other unit, or a negative count, gives 0.
double EmUnidades(qint64 bytes, int unidade);

} // namespace SystemServices
