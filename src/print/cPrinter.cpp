/*
 * Runs a report's document from its start to the preview or paper, taking millimetres from the
 * report and keeping twips inside. Init picks an owned or a lent component, hooks the page events
 * to it and starts the document; Show ends it, stamps the page numbers, hands over the capture and
 * calls the installed output. In between, the component calls back at lines and page breaks, and
 * those handlers swap margins so that PageBegin and PageEnd draw in the page's margins while a
 * paragraph keeps its own. Before Init there is no component, and the methods here return neutral
 * values.
 */
#include "print/cPrinter.h"

#include "print/Captura.h"
#include "print/Saida.h"

#include "core/ErrorBox.h"
#include "core/Messages.h"
#include "print/Log.h"

#include <cmath>

Q_LOGGING_CATEGORY(lcPrint, "marvolen.print")

using namespace Impressao;

namespace {
// Whole millimetres as the reports read them: halves to even.
qint32 inteiro(double x) { return qint32(std::nearbyint(x)); }
} // namespace

cPrinter::cPrinter() = default;

cPrinter::~cPrinter()
{
    if (m_vp && !m_ownPreview) {
        // A component lent by the caller outlives us: it must not call back into this object.
        m_vp->aoIniciarLinha = m_vp->aoTerminarPagina = m_vp->aoIniciarPagina = m_vp->aoTerminarDocumento = nullptr;
    }
}

float cPrinter::ConvertmmTW(double mmToConv) { return float(mmToConv * TwipsPorMm); }
float cPrinter::ConvertTWmm(double TwToConv) { return float(TwToConv / TwipsPorMm); }

double cPrinter::JumpLine() const { return m_jumpLine ? double(ConvertTWmm(*m_jumpLine)) : 0.0; }
void cPrinter::setJumpLine(double v) { m_jumpLine = tw(v); }
double cPrinter::InicialLine() const { return m_inicialLine ? double(ConvertTWmm(*m_inicialLine)) : 0.0; }
void cPrinter::setInicialLine(double v) { m_inicialLine = tw(v); }

std::shared_ptr<Documento> cPrinter::documento() const { return m_vp ? m_vp->documento() : nullptr; }

// The callbacks capture this object's address, which holds because the class can be neither copied
// nor moved.
void cPrinter::liga(Componente &c)
{
    c.aoIniciarLinha = [this] { aoIniciarLinha(); };
    c.aoTerminarPagina = [this] { aoTerminarPagina(); };
    c.aoIniciarPagina = [this] { aoIniciarPagina(); };
    c.aoTerminarDocumento = [this] { aoTerminarDocumento(); };
}

qint32 cPrinter::Init(Componente *VPrinter, const QString &Nome, qint16 MODAL, const QString &PrtScreen,
                      std::optional<int> POri, std::optional<int> PPaper, bool PhisicalPage, Mm PageHeight,
                      Mm PageWidth)
{
    const bool ecran = PrtScreen == QLatin1String("S");
    // Only paper needs a printer: a preview and its PDF are made without one.
    if (!ecran && (!saida() || !saida()->haImpressora())) return -1;

    IniciaExportExcel();
    m_parametrosListagem.reset();
    if (!VPrinter) {
        m_proprio = std::make_unique<Componente>();
        m_vp = m_proprio.get();
        m_ownPreview = true;
    } else {
        m_proprio.reset();
        m_vp = VPrinter;
        m_ownPreview = false;
    }
    liga(*m_vp);
    m_docTitle = Nome;
    m_vp->guardaDocumento = true;
    m_vp->nomeDocumento = Nome;
    m_screenOutput = ecran;
    SetMargens(0, 6, 0, 7, 0, 0);
    m_modalPreview = MODAL;
    m_vp->paginaFisica = PhisicalPage;
    if (PPaper && !m_vp->defineTamanhoPapel(*PPaper)) return -1;
    // Tests whether a value was given, not whether it is above 0. A height without a width, or the
    // reverse, returns -1 before the document starts.
    if (PageHeight || PageWidth) {
        if (!PageHeight || !PageWidth) return -1;
        (void)m_vp->defineTamanhoPapel(256);
        m_vp->defineAlturaPapel(tw(*PageHeight));
        m_vp->defineLarguraPapel(tw(*PageWidth));
    }
    if (POri) m_vp->defineOrientacao(*POri);
    m_savedLeftMargin = inteiro(m_vp->margemEsquerda);
    m_savedRightMargin = m_vp->margemDireita;
    // Read after size and orientation are settled, so the default is the final paper height. A
    // jump line set before Init is kept.
    if (!m_jumpLine) m_jumpLine = m_vp->alturaPapel();
    // Comes last: the callbacks, margins and jump line must be in place when the first page event
    // runs.
    m_vp->iniciaDocumento();
    return 0;
}

qint32 cPrinter::Show(bool Maximize, qint32 ZoomMode, bool EndDoc)
{
    if (!m_vp) return 0;
    if (EndDoc) m_vp->terminaDocumento();
    if (m_printPageNumbers) {
        const int n = m_vp->contaPaginas();
        for (int p = 1; p <= n; ++p) {
            m_vp->abrePagina(p);
            m_vp->margemFundo = 0;
            r(QStringLiteral("Página: %1 / %2").arg(p).arg(n), mY() - 8, mX());
            m_vp->fechaPagina();
        }
    }
    // The document is shown or printed even when its capture could not be written; the failure
    // is logged now and told by the export that needs the file.
    if (Status s = GravaExportExcel(); !s) Msg::registaErro(s.error(), &lcPrint());
    // The preview needs both screen output and an owned component; every other case goes to
    // imprime.
    if (m_screenOutput && m_ownPreview) {
        if (saida()) saida()->mostra(*this, Maximize, ZoomMode, m_modalPreview == 1);
    } else if (saida()) {
        // The report goes on either way, but a document that did not reach the paper is said so.
        if (Status st = saida()->imprime(*m_vp->documento(), false); !st) ErrorBox::Erros(st.error());
    }
    m_ficheiroCaptura.reset();
    m_capturaGravada = false;
    return 0;
}

void cPrinter::IniciaExportExcel()
{
    m_captura.clear();
    // A new object rather than a cleared one, since an open preview may still hold the previous
    // document's.
    m_ficheiroCaptura = std::make_shared<FicheiroCaptura>();
    m_capturaGravada = false;
}

Status cPrinter::GravaExportExcel()
{
    if (!m_ficheiroCaptura || !m_vp) return {};
    // A jump line at the paper's height is Init's default and stands for no jump, so it is passed
    // on as 0.
    const double salto = m_jumpLine && *m_jumpLine != m_vp->alturaPapel() ? JumpLine() : 0;
    m_ficheiroCaptura->guarda(m_captura, InicialLine(), salto);
    m_vp->documento()->captura = std::make_shared<const CapturaDoDocumento>(CapturaDoDocumento{m_captura, InicialLine(), salto});
    m_capturaGravada = true;
    return {};
}

QString cPrinter::GetFilenameExportExcel() const
{
    // Empty again after Show, which drops the capture file; the name has to be asked for before
    // that.
    if (!m_ficheiroCaptura || !m_capturaGravada) return QString();
    const Result<QString> f = m_ficheiroCaptura->ficheiro();
    return f ? *f : QString();
}

qint32 cPrinter::PNP()
{
    if (m_vp) m_vp->novaPagina();
    return 0;
}

bool cPrinter::Wait()
{
    // With a lent component or no progress installed there is nothing to cancel, so drawing goes
    // on.
    if (!m_vp || !m_vp->guardaDocumento || !m_ownPreview || !progresso()) return true;
    if (progresso()->continua(m_docTitle, QStringLiteral("Imprimindo Página %1").arg(m_vp->paginaActual())))
        return true;
    progresso()->fecha();
    return false;
}

qint32 cPrinter::CurX() const { return m_vp ? inteiro(ConvertTWmm(m_vp->actualX)) : 0; }
qint32 cPrinter::CurY() const { return m_vp ? inteiro(ConvertTWmm(m_vp->actualY)) : 0; }

qint32 cPrinter::mX() const
{
    if (!m_vp) return 0;
    return inteiro(ConvertTWmm(m_vp->larguraPapel() - m_vp->margemEsquerda - m_vp->margemDireita));
}

qint32 cPrinter::mY() const
{
    if (!m_vp) return 0;
    return inteiro(ConvertTWmm(m_vp->alturaPapel() - (m_vp->margemFundo + m_vp->margemTopo + m_vp->margemRodape +
                                                      m_vp->margemCabecalho)));
}

// An omitted t, L, b or r leaves that margin as it was, but h and f are written on every call:
// SetMargens({}, 10) moves the left margin and also sets header and footer to 0.
qint32 cPrinter::SetMargens(Mm t, Mm L, Mm b, Mm r, double h, double f)
{
    if (!m_vp) return 0;
    if (t) m_vp->margemTopo = tw(*t);
    if (L) m_vp->margemEsquerda = tw(*L);
    if (b) m_vp->margemFundo = tw(*b);
    if (r) m_vp->margemDireita = tw(*r);
    m_vp->margemCabecalho = tw(h);
    m_vp->margemRodape = tw(f);
    // Set by the report between pages, they become the margins the page events draw in; what a
    // page event or a paragraph sets for itself is not.
    if (!m_inPageEnd && !m_inPageBegin && !m_inParagraph) {
        m_savedLeftMargin = inteiro(m_vp->margemEsquerda);
        m_savedRightMargin = m_vp->margemDireita;
    }
    return 0;
}

qint32 cPrinter::GetMargens(float *t, float *L, float *b, float *r, float *h, float *f) const
{
    // The outputs are not written here, so the caller's variables keep their earlier values.
    if (!m_vp) return 0;
    if (t) *t = ConvertTWmm(m_vp->margemTopo);
    if (L) *L = ConvertTWmm(m_vp->margemEsquerda);
    if (b) *b = ConvertTWmm(m_vp->margemFundo);
    if (r) *r = ConvertTWmm(m_vp->margemDireita);
    if (h) *h = ConvertTWmm(m_vp->margemCabecalho);
    if (f) *f = ConvertTWmm(m_vp->margemRodape);
    return 0;
}

qint32 cPrinter::SetPageSize(Mm Height, Mm Width)
{
    if (!m_vp) return 0;
    (void)m_vp->defineTamanhoPapel(256);
    if (Height) m_vp->defineAlturaPapel(tw(*Height));
    if (Width) m_vp->defineLarguraPapel(tw(*Width));
    return 0;
}

qint32 cPrinter::GetPageSize(float *Height, float *Width) const
{
    if (!m_vp) return 0;
    if (Height) *Height = ConvertTWmm(m_vp->alturaPapel());
    if (Width) *Width = ConvertTWmm(m_vp->larguraPapel());
    return 0;
}

// Makes a paragraph break at the jump line by raising the bottom margin to it. On a 297 mm page
// with the jump at 270, a line starting at 272 sets a margin of 27, while one at exactly 270 still
// stays. PageEnd is exempt so that a foot can be drawn below the jump, and the font is saved for
// aoIniciarPagina to bring back.
void cPrinter::aoIniciarLinha()
{
    if (m_jumpLine && m_vp->actualY > *m_jumpLine && !m_inPageEnd) {
        m_savedFont = m_vp->fonte();
        m_vp->margemFundo = m_vp->alturaPapel() - *m_jumpLine;
    }
}

void cPrinter::aoTerminarPagina()
{
    // Undoes the margin raised by aoIniciarLinha, which would otherwise take the foot's space and
    // shorten mY().
    m_vp->margemFundo = 0;
    // Set before PageEnd runs so that SetMargens calls made there do not replace the saved page
    // margins.
    m_inPageEnd = true;
    // The events draw in the pages' margins, also when a paragraph's break raised them.
    const double direitaParagrafo = m_vp->margemDireita;
    m_vp->margemEsquerda = m_savedLeftMargin;
    if (m_inParagraph) m_vp->margemDireita = m_savedRightMargin;
    // The event gets a reference to this local copy, so changing the number does not renumber the
    // page.
    qint32 pagina = m_vp->paginaActual();
    if (PageEnd) PageEnd(pagina);
    if (m_inParagraph) {
        m_vp->margemEsquerda = m_paragraphLeft;
        m_vp->margemDireita = direitaParagrafo;
        // PageEnd's own drawing may have moved the position, so the paragraph is put back at its
        // left edge.
        m_vp->actualX = m_paragraphLeft;
    }
    m_inPageEnd = false;
}

void cPrinter::aoIniciarPagina()
{
    const double direitaParagrafo = m_vp->margemDireita;
    m_vp->margemEsquerda = m_savedLeftMargin;
    if (m_inParagraph) m_vp->margemDireita = m_savedRightMargin;
    qint32 pagina = m_vp->paginaActual();
    m_inPageBegin = true;
    if (PageBegin) PageBegin(pagina);
    m_inPageBegin = false;
    // Once a paragraph has crossed the break line its font comes back on every later page.
    if (m_savedFont && !m_savedFont->nome.trimmed().isEmpty()) m_vp->defineFonte(*m_savedFont);
    if (m_inParagraph) {
        m_vp->margemEsquerda = m_paragraphLeft;
        m_vp->margemDireita = direitaParagrafo;
        // The paragraph resumes at the initial line, or at 0 when none was set, wherever PageBegin
        // left the position.
        m_vp->actualY = m_inicialLine.value_or(0);
        m_vp->actualX = m_paragraphLeft;
    }
}

void cPrinter::aoTerminarDocumento()
{
    // Closes the progress that Wait showed, under the same conditions.
    if (m_vp->guardaDocumento && m_ownPreview && progresso()) progresso()->fecha();
}
