// Drawing primitives of the printer object.
#include "print/cPrinter.h"

#include "core/NumerosErro.h"
#include "core/Result.h"

#include <cmath>

using namespace Impressao;

// These primitives draw filled boxes, lines, circles and pictures on the output object m_vp,
// turning millimetres into its units with tw and adding the left and top margins. PFill sets the
// brush and pen that the later shapes use. The shapes swap in their own pen width and put the old
// one back. Without m_vp they draw nothing and still report success.
qint32 cPrinter::PFill(qint32 BrushStyle, qint32 PenStyle, qint32 BrushColor, qint32 PenColor, double PenWidth_mm)
{
    if (!m_vp) return 0;
    m_vp->corPincel = BrushColor;
    m_vp->estiloPincel = BrushStyle;
    m_vp->corCaneta = PenColor;
    m_vp->estiloCaneta = PenStyle;
    m_vp->larguraCaneta = tw(PenWidth_mm);
    return 0;
}

void cPrinter::PBox(double Y, double X, double Comprimento, double Altura, double Exp, double, double)
{
    if (!m_vp) return;
    const double esq = tw(X) + m_vp->margemEsquerda, topo = tw(Y) + m_vp->margemTopo;
    const double antes = m_vp->larguraCaneta;
    // Exp is in tenths of a millimetre, so 5 gives a pen of 0.5 mm.
    m_vp->larguraCaneta = tw(Exp / 10);
    m_vp->rectangulo(esq, topo, esq + tw(Comprimento), topo + tw(Altura));
    m_vp->larguraCaneta = antes;
}

qint32 cPrinter::PLine(double Y1, double X1, double Y2, double X2, double Exp)
{
    if (!m_vp) return 0;
    // The capture gets the caller's millimetres, column before row, without the margins that the
    // drawing adds.
    regista(2, QString(), X1, Y1, 0, X2, Y2);
    const double antes = m_vp->larguraCaneta;
    // A patterned pen only draws at the thinnest width.
    m_vp->larguraCaneta = m_vp->estiloCaneta != 0 ? 0 : tw(Exp / 10);
    m_vp->linha(tw(X1) + m_vp->margemEsquerda, tw(Y1) + m_vp->margemTopo, tw(X2) + m_vp->margemEsquerda,
                tw(Y2) + m_vp->margemTopo);
    m_vp->larguraCaneta = antes;
    return 0;
}

qint32 cPrinter::PCircle(double Y, double X, double Raio, double Exp)
{
    if (!m_vp) return 0;
    const double antes = m_vp->larguraCaneta;
    m_vp->larguraCaneta = tw(Exp / 10);
    m_vp->circulo(tw(X) + m_vp->margemEsquerda, tw(Y) + m_vp->margemTopo, tw(Raio));
    m_vp->larguraCaneta = antes;
    return 0;
}

qint16 cPrinter::PNewImg(const QImage &stdPicture)
{
    m_pictures.append(stdPicture);
    return qint16(m_pictures.size() - 1);
}

Status cPrinter::PDrawImg(qint16 NImg, double Y, double X, Mm Width, Mm Height, qint32)
{
    // The index is checked before m_vp, so a bad one is an error even with no output.
    if (NImg < 1 || NImg >= m_pictures.size())
        return Error(ErrorBox::IndiceForaDoIntervalo, QStringLiteral("Índice fora do intervalo"), QStringLiteral("PDrawImg %1").arg(NImg));
    if (!m_vp) return {};
    // Width and height come together or not at all; with neither, w and h stay empty and the
    // picture is passed on without a size.
    if (bool(Width) != bool(Height))
        return Error(ErrorBox::ArgumentoNaoOpcional, QStringLiteral("Argumento não opcional"), QStringLiteral("PDrawImg"));
    std::optional<double> w, h;
    if (Width) w = tw(*Width);
    if (Height) h = tw(*Height);
    m_vp->imagem(m_pictures[NImg], tw(X) + m_vp->margemEsquerda, tw(Y) + m_vp->margemTopo, w, h);
    return {};
}
