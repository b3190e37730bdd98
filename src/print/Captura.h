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
// printer object, its preview) lets it go. Most previews are never exported, and the file of a
// long listing is larger than its PDF: the records are kept as they are and written to the
// file only when an export first asks for it.
// The records of one document, with its first print line (PI) and page-break line (PE, 0 when
// the report never set it), in millimetres.
struct CapturaDoDocumento {
    RegistosCaptura registos;
    double inicial = 0, salto = 0;
};

// Writes the "ExportExcel" file of these records at `caminho` (replaced).
Status GravaCaptura(const CapturaDoDocumento &c, const QString &caminho);

class FicheiroCaptura {
public:
    FicheiroCaptura();
    ~FicheiroCaptura();
    FicheiroCaptura(const FicheiroCaptura &) = delete;
    FicheiroCaptura &operator=(const FicheiroCaptura &) = delete;
    // Keeps the records for the file (shared, not copied); PI and PE in millimetres, PE 0 when
    // the report never set it.
    void guarda(const RegistosCaptura &registos, double inicial, double salto);
    // The file, written from the kept records on the first call; the error when it could not be.
    Result<QString> ficheiro();
    // Writes these records now.
    Status grava(const RegistosCaptura &registos, double inicial, double salto);
    QString caminho() const;
    // How the last write went (nothing written yet is no failure: the first export writes it); a
    // failed write is told by the next export, not as a missing file.
    const Status &estado() const { return m_estado; }

private:
    std::unique_ptr<QTemporaryFile> m_ficheiro;
    RegistosCaptura m_registos;
    double m_inicial = 0, m_salto = 0;
    bool m_guardada = false, m_escrita = false;
    Status m_estado;
};

// Called per record written; false stops the conversion.
using ProgressoConversao = std::function<bool(qint64 feito, qint64 total)>;

// Converts a capture file into a workbook at `destino`, one sheet named after the report, amounts
// as numbers with the company's decimals, dates as dates. `limpo` leaves out the page header and
// footer: what lies above PI and from PE down on every page, and where the report set neither,
// a standard listing's page head (down to the rule under its column captions) and its footer
// (from the rule above it). A failure or a stop leaves no file at `destino`.
Status Converte(const QString &captura, const QString &destino, bool limpo = false,
                const ProgressoConversao &progresso = {}, const QString &relatorio = QString());

} // namespace Impressao
