#pragma once
// The spreadsheet capture: every text, paragraph and line the printer object placed, written as
// the XML file "ExportExcel" beside the preview, and the converter that turns such a file into an
// .xlsx workbook (libxlsxwriter): texts laid out in rows (page, line) and columns (position),
// amounts as numbers and dates as dates.
#include "core/Result.h"
#include "print/cPrinter.h"

#include <QString>
#include <functional>
#include <memory>

class QTemporaryFile;

namespace Impressao {

// The type name a captured value is given: "Currency" for a right-aligned number, "Date" for a
// left-aligned or centred date with two "-", "String" otherwise.
QString TipoDadoExport(const QString &valor, int alinhamento);
bool IsDataComTracos(const QString &valor);
// Whether the text reads as a number with the regional separators.
bool eNumero(const QString &valor);

// One capture file: private to the user, unique per document, removed when the last owner (the
// printer object, its preview) lets it go.
class FicheiroCaptura {
public:
    FicheiroCaptura();
    ~FicheiroCaptura();
    FicheiroCaptura(const FicheiroCaptura &) = delete;
    FicheiroCaptura &operator=(const FicheiroCaptura &) = delete;
    // Writes the records; PI and PE in millimetres, PE 0 when the report never set it.
    Status grava(const QList<EntradaCaptura> &registos, double inicial, double salto);
    QString caminho() const;
    // How the last write went (an error before the first): an export tells this, not a missing file.
    const Status &estado() const { return m_estado; }

private:
    std::unique_ptr<QTemporaryFile> m_ficheiro;
    Status m_estado;
};

// Called per record written; false stops the conversion.
using ProgressoConversao = std::function<bool(qint64 feito, qint64 total)>;

// Converts a capture file into a workbook at `destino`. `limpo` leaves out what lies above PI
// and from PE down on every page (the page header and footer). A failure or a stop leaves no
// file at `destino`.
Status Converte(const QString &captura, const QString &destino, bool limpo = false,
                const ProgressoConversao &progresso = {});

} // namespace Impressao
