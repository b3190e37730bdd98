#include "common/EDiv.h"

#include "common/SystemServices.h"

#include <QStorageInfo>
#include <QSysInfo>

bool CEDiv::GetPrinterSettings(const QString &szPrinterName, int &PaperSize, int &PaperOrientation)
{
    const std::optional<SystemServices::PrinterSettings> s = SystemServices::printers().settings(szPrinterName);
    PaperSize = s ? s->paperSize : 0;
    PaperOrientation = s ? s->orientation : 0;
    return s.has_value();
}

QString CEDiv::FillListaPrinterPaperSize()
{
    return QStringLiteral("9:A4 210x297mm;40:Letter 8.5x12;1:Letter 8.5x11;3:Tabloid 11x17;11:A5 148x210;256:Definido;");
}

bool CEDiv::SetImpressoraDefault(const QString &) { return false; }

void CEDiv::GetArg(const QString &MCommand, QStringList &Argv, int &Argc)
{
    Argv = QStringList{QString()} + MCommand.split(u' ');
    Argc = int(Argv.size()) - 1;
}

double CEDiv::FreeSpace(const QString &strDisco, int enumUnidades)
{
    const QStorageInfo disco(strDisco);
    if (!disco.isValid() || !disco.isReady()) return 0;
    return SystemServices::EmUnidades(disco.bytesFree(), enumUnidades);
}

bool CEDiv::GetMachineName(QString &rpsComputerName)
{
    const QString nome = QSysInfo::machineHostName();
    if (nome.isEmpty()) return false;
    rpsComputerName = nome;
    return true;
}

QString CEDiv::BrowseForFolder(QWidget *owner, const QString &strPrompt)
{
    return SystemServices::filePicker().folder(owner, strPrompt);
}

QString CEDiv::BrowseForOutLookContacts()
{
    const SystemServices::ContactPicker &picker = SystemServices::contactPicker();
    return picker ? picker() : QString();
}

void CEDiv::ScanPelicula(int &KeyAscii)
{
    if (KeyAscii == 39) KeyAscii = 96;
}
