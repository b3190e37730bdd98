#pragma once
// The printer object of every report. A report calls Init, places texts, lines, boxes and
// pictures in millimetres inside the page margins (a text's line is the bottom of its box),
// breaks pages with PNP or lets a paragraph break them at JumpLine, and ends with Show, which
// stamps "Página: n / N" on every page and shows the preview or prints. PageBegin and PageEnd
// run around every page, inside the call that caused them.
//
// Reports start and end it through the one report run (reports/Relatorio.h), which calls Init
// and Show; a report's drawing does the rest:
//
//     int linha = Impressoes::CabecalhoListagem(prt, 1, 10, 190, 1) ...;
//     for (row : rows) { if (!prt.Wait()) { prt.Abort(); break; } ... prt.L(texto, linha, 10); linha += 4; }
//     Impressoes::RodapeListagem(prt, 10, 190);
#include "print/Componente.h"
#include "print/RegistosCaptura.h"
#include "print/TextoValor.h"

#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace Impressao {
class FicheiroCaptura;
} // namespace Impressao

namespace Impressoes {
struct ParametrosDocumento;
}

class cPrinter {
public:
    using Mm = std::optional<double>;

    cPrinter();
    ~cPrinter();
    cPrinter(const cPrinter &) = delete;
    cPrinter &operator=(const cPrinter &) = delete;

    // The component in use (none before Init).
    Impressao::Componente *VSPrinter() const { return m_vp; }

    double JumpLine() const;
    void setJumpLine(double mm);
    double InicialLine() const;
    void setInicialLine(double mm);
    bool PrintPageNumbers() const { return m_printPageNumbers; }
    void setPrintPageNumbers(bool b) { m_printPageNumbers = b; }

    // 0 when the document was started, -1 when a step failed. `PrtScreen` exactly "S" is the
    // screen, anything else the printer; only the printer needs one installed.
    qint32 Init(Impressao::Componente *VPrinter = nullptr, const QString &Nome = QString(), qint16 MODAL = 0,
                const QString &PrtScreen = QStringLiteral("S"), std::optional<int> POri = {},
                std::optional<int> PPaper = {}, bool PhisicalPage = false, Mm PageHeight = {}, Mm PageWidth = {});
    qint32 Show(bool Maximize = true, qint32 ZoomMode = 4, bool EndDoc = true);

    // Text (print/cPrinterTexto.cpp).
    qint32 r(const QString &strToPrint, double Linha, double Coluna, Mm Wid = {}, Mm Height = {}, bool Fil = false);
    qint32 c(const QString &strToPrint, double Linha, Mm Coluna = {}, Mm Coluna2 = {}, Mm Height = {}, bool Fil = false);
    // With a width, `Fil` frames the box with the current pen and brush (PFill).
    qint32 L(const QString &strToPrint, double Linha, double Coluna, Mm Wid = {}, Mm Height = {}, bool Fil = false,
             bool Pontinhos = true, std::optional<int> AlignForMemo = {});
    // The same with what the text holds (an amount, a number, a date), for the spreadsheet.
    qint32 r(const Impressao::TextoValor &t, double Linha, double Coluna, Mm Wid = {}, Mm Height = {}, bool Fil = false);
    qint32 c(const Impressao::TextoValor &t, double Linha, Mm Coluna = {}, Mm Coluna2 = {}, Mm Height = {}, bool Fil = false);
    qint32 L(const Impressao::TextoValor &t, double Linha, double Coluna, Mm Wid = {}, Mm Height = {}, bool Fil = false,
             bool Pontinhos = true, std::optional<int> AlignForMemo = {});
    qint32 m(const QString &StringToPrint, double Y, double X, Mm Height = {}, Mm Width = {}, qint32 Align = 0,
             bool Fil = false, Mm LineDistance = {}, bool SetIndentFirstToZero = true);
    qint32 m(const Impressao::TextoValor &t, double Y, double X, Mm Height = {}, Mm Width = {}, qint32 Align = 0,
             bool Fil = false, Mm LineDistance = {}, bool SetIndentFirstToZero = true);
    qint32 PFont(const QString &Name = QStringLiteral("Times New Roman"), double Size = 10, bool Bold = false,
                 bool Italic = false, bool Underline = false);
    qint32 PColor(qint32 Color = 0);
    float WidthOfString(const QString &strToSee) const;
    float HeightOfString(const QString &strToSee) const;

    static float ConvertmmTW(double mmToConv);
    static float ConvertTWmm(double TwToConv);

    qint32 PNP();
    bool Abort() { return false; }
    bool Wait();
    qint32 CurX() const;
    qint32 CurY() const;
    qint32 mX() const;
    qint32 mY() const;

    // Drawing (print/cPrinterDesenho.cpp).
    qint32 PFill(qint32 BrushStyle = 0, qint32 PenStyle = 0, qint32 BrushColor = 0xFFFFFF, qint32 PenColor = 0,
                 double PenWidth_mm = 0.1);
    void PBox(double Y, double X, double Comprimento, double Altura, double Exp = 1, double Ang1 = 0, double Ang2 = 0);
    qint32 PLine(double Y1, double X1, double Y2, double X2, double Exp = 1);
    qint32 PCircle(double Y, double X, double Raio = 0, double Exp = 1);
    qint16 PNewImg(const QImage &stdPicture);
    // An unknown picture number is an error (nothing drawn).
    Status PDrawImg(qint16 NImg, double Y, double X, Mm Width = {}, Mm Height = {}, qint32 Align = 0);

    qint32 SetMargens(Mm t = {}, Mm L = {}, Mm b = {}, Mm r = {}, double h = 0, double f = 0);
    qint32 GetMargens(float *t = nullptr, float *L = nullptr, float *b = nullptr, float *r = nullptr,
                      float *h = nullptr, float *f = nullptr) const;
    qint32 SetPageSize(Mm Height = {}, Mm Width = {});
    qint32 GetPageSize(float *Height = nullptr, float *Width = nullptr) const;

    // Memo fitting and character cells (print/cPrinterMemo.cpp). A hole width of 0 is the
    // printable width; a word wider than the hole is cut, so a text always moves on.
    QString FitMemoToHole(const QString &strMemo, qint32 HoleHeight, qint32 HoleWidth, QString &RestoDaString,
                          bool PoeTresPontinhosNoFim = false, bool blnNaoSeparaPalavras = false, double LineDistance = 0);
    qint32 PrintCheckBox(bool Value, double Y, double X, double BoxHeight, double BoxWidth, bool PrintOutLine = false,
                         qint16 GrossRisco = 1, qint16 GrossCaixa = 1, double Folga = 1.0);
    qint32 PrintStringNosBuracos(const QString &strToPrint, double sngLinha, double sngCol, double DistChar,
                                 double WidthBuracos, QString Sentido = QStringLiteral("R"), bool TiraSeparadores = true);
    qint32 PrintGruposNosBuracos(const QString &strToPrint, qint16 NumDigGrupo, double sngLinha, double sngCol,
                                 double DistChar, double DistGrupos, bool TiraSeparadores = false, qint16 NumDecimais = 0,
                                 double DistGruposDec = 0, bool FiltraZeros = true, bool ParentesisNeg = true);

    // Rich-text memos (print/cPrinterRtf.cpp): the memo in a column from (PosX, PosY), millimetres
    // from the page's edges, keeping fonts, sizes, styles, colours and paragraph alignment;
    // left-aligned paragraphs justified line by line. Returns the line reached (mm). The
    // memo's line breaks come back normalised. A width of 0 reaches the right margin; a height
    // above 0 leaves out the lines that would pass it (the line reached stops there). Not captured.
    double PrintMemoRTF(QString &TextRTF, double PosY, double PosX, double MaxWidth = 0, double MaxHeight = 0,
                        Mm LineDistance = {});
    // The part of `texto` that fits from `x` to the column's end (twips), justified by widening
    // its blanks when the text goes on; `texto` keeps what did not fit.
    QString LinhaJustificada(QString &texto, double x, double largura, double esquerda) const;

    // Raised around every page with the page number.
    std::function<void(qint32 &PageNumber)> PageBegin, PageEnd;

    // The document, its title, where it goes, and what the spreadsheet capture received.
    std::shared_ptr<Impressao::Documento> documento() const;
    const QString &DocTitle() const { return m_docTitle; }
    bool ScreenOutput() const { return m_screenOutput; }
    bool OwnPreview() const { return m_ownPreview; }
    // The records read back (a copy: they are kept packed).
    QList<Impressao::EntradaCaptura> captura() const { return m_captura.lista(); }
    const QList<QImage> &Pictures() const { return m_pictures; }

    // The spreadsheet capture (print/Captura.h): opened by Init, kept by Show just before the
    // preview or the paper, let go when Show ends; the preview keeps its own hold on it, so the
    // file lives as long as the preview. The file is written when first asked for (an export):
    // GetFilenameExportExcel writes it, and is empty before Show or when it could not be
    // written (the preview's exports ask FicheiroCaptura::ficheiro, which gives the error).
    void IniciaExportExcel();
    Status GravaExportExcel();
    QString GetFilenameExportExcel() const;
    std::shared_ptr<Impressao::FicheiroCaptura> ficheiroCaptura() const { return m_ficheiroCaptura; }

    // What the listing head and foot read of the company, once per document (print/Impressoes.cpp).
    std::shared_ptr<Impressoes::ParametrosDocumento> &parametrosListagem() { return m_parametrosListagem; }

private:
    QString FitStringToWidth(const QString &texto, double largura, bool pontinhos) const;
    // Whether a text's cut may be found by halves: Latin characters, each making a head wider.
    static bool cortePorMetades(const QString &texto);
    // Prints a text through `imprime` with its value lent to the record it makes, and files the
    // record under the column the text names.
    qint32 comValor(const Impressao::TextoValor &t, const std::function<qint32()> &imprime);
    void regista(int tipo, const QString &texto, double coluna, double linha, int alinhamento, double coluna2 = 0,
                 double linha2 = 0);
    void liga(Impressao::Componente &c);
    void aoIniciarLinha();
    void aoTerminarPagina();
    void aoIniciarPagina();
    void aoTerminarDocumento();
    double tw(double mm) const { return double(ConvertmmTW(mm)); }

    Impressao::RegistosCaptura m_captura;
    const Impressao::TextoValor *m_valor = nullptr; // of the text being placed, for its record
    std::shared_ptr<Impressao::FicheiroCaptura> m_ficheiroCaptura;
    std::shared_ptr<Impressoes::ParametrosDocumento> m_parametrosListagem;
    bool m_capturaGravada = false;
    QList<QImage> m_pictures{QImage()};
    QString m_docTitle;
    bool m_ownPreview = false;
    qint16 m_modalPreview = 0;
    // The pages' margins that the page events draw in: Init's, then whatever the report set
    // outside the events and outside a paragraph.
    qint32 m_savedLeftMargin = 0;
    double m_savedRightMargin = 0;
    bool m_inPageBegin = false;
    qint32 m_paragraphLeft = 0;
    bool m_inParagraph = false;
    std::optional<double> m_jumpLine; // twips
    bool m_inPageEnd = false;
    std::optional<Impressao::Fonte> m_savedFont;
    bool m_printPageNumbers = true;
    bool m_screenOutput = false;
    std::optional<double> m_inicialLine; // twips

    std::unique_ptr<Impressao::Componente> m_proprio;
    Impressao::Componente *m_vp = nullptr;
};
