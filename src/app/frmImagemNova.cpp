#include "app/frmImagemNova.h"

#include "ui/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPolygonF>

frmImagemNova::Ajuste frmImagemNova::calcula(int larguraPrincipal, int alturaPrincipal)
{
    const int largura = larguraPrincipal - MargemLargura;
    const int altura = alturaPrincipal - MargemAltura;
    // Both limits are strict: a window exactly 10000 twips wide keeps the small picture.
    const bool grande = largura > 10000 && altura > 8000;
    const int li = grande ? LarguraGrande : LarguraPequena;
    const int ai = grande ? AlturaGrande : AlturaPequena;
    // Centred across, and 500 twips above the middle.
    return {QRect(0, 0, largura, altura), QRect(largura / 2 - li / 2, altura / 2 - ai / 2 - 500, li, ai)};
}

QImage frmImagemNova::imagemProduto()
{
    QImage img(502, 425, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ceu(0, 0, 0, 425);
    ceu.setColorAt(0, QColor(18, 42, 86));
    ceu.setColorAt(0.62, QColor(64, 120, 180));
    ceu.setColorAt(0.62, QColor(40, 44, 52));
    ceu.setColorAt(1, QColor(22, 24, 30));
    p.fillRect(img.rect(), ceu);
    // The road, narrowing towards the horizon.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 72, 80));
    p.drawPolygon(QPolygonF({{170, 425}, {240, 264}, {262, 264}, {332, 425}}));
    p.setPen(QPen(QColor(235, 200, 60), 4, Qt::DashLine));
    p.drawLine(251, 270, 251, 425);
    // A van of the fleet: body, cab and windscreen.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 238, 242));
    p.drawRoundedRect(QRectF(120, 190, 190, 70), 10, 10);
    p.drawPolygon(QPolygonF({{310, 260}, {310, 205}, {350, 205}, {380, 235}, {380, 260}}));
    p.setBrush(QColor(90, 150, 210));
    p.drawPolygon(QPolygonF({{318, 212}, {346, 212}, {368, 234}, {318, 234}}));
    p.setBrush(QColor(200, 40, 40));
    p.drawRect(QRectF(120, 236, 190, 8));
    p.setBrush(QColor(30, 30, 34));
    for (const qreal x : {165.0, 340.0}) p.drawEllipse(QPointF(x, 262), 19, 19);
    p.setBrush(QColor(160, 160, 170));
    for (const qreal x : {165.0, 340.0}) p.drawEllipse(QPointF(x, 262), 8, 8);
    // The name.
    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"), 40, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(0, 40, 502, 70), Qt::AlignCenter, QStringLiteral("Marvolen"));
    f.setPointSize(15);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, 110, 502, 30), Qt::AlignCenter, QStringLiteral("Gestão de Frotas"));
    p.end();
    return img;
}

frmImagemNova::frmImagemNova(QMainWindow *principal, QMdiArea *area)
    : m_principal(principal), m_area(area), m_janela(this, QStringLiteral("frmImagemNova"))
{
    setAutoFillBackground(true);
    imgImagem = new QLabel(this);
    imgImagem->setObjectName(QStringLiteral("imgImagem"));
    imgImagem->setScaledContents(true);
    imgImagem->setPixmap(QPixmap::fromImage(imagemProduto()));
    imgImagem->hide(); // until the first fit
    imgImagem->installEventFilter(this);
    m_sub = m_area->addSubWindow(this, Qt::FramelessWindowHint);
    m_sub->setObjectName(QStringLiteral("subImagemNova"));
    m_sub->setAttribute(Qt::WA_DeleteOnClose);
    m_sub->move(0, 0);
    m_sub->installEventFilter(this);
    m_sub->show();
    ResizeForm();
}

frmImagemNova::~frmImagemNova() = default;

void frmImagemNova::enviaParaTras()
{
    if (!m_sub) return;
    m_sub->lower();
    // The area raises a window it activates after it has told of the activation: lower it once
    // more when that is done.
    QMetaObject::invokeMethod(m_sub, &QWidget::lower, Qt::QueuedConnection);
}

void frmImagemNova::ResizeForm()
{
    enviaParaTras();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, m_area->background().color());
    setPalette(pal);
    const Ajuste a = calcula(Twips::dePixelsX(m_principal->width(), m_principal),
                             Twips::dePixelsY(m_principal->height(), m_principal));
    imgImagem->hide();
    const auto px = [this](const QRect &r) {
        return QRect(Twips::paraPixelsX(r.x(), this), Twips::paraPixelsY(r.y(), this), Twips::paraPixelsX(r.width(), this),
                     Twips::paraPixelsY(r.height(), this));
    };
    m_sub->setGeometry(QRect(QPoint(0, 0), px(a.janela).size()));
    imgImagem->setGeometry(px(a.imagem));
    imgImagem->show();
}

bool frmImagemNova::eventFilter(QObject *obj, QEvent *e)
{
    // Activated, focused or clicked: back behind the working windows.
    if ((obj == m_sub && (e->type() == QEvent::WindowActivate || e->type() == QEvent::FocusIn)) ||
        (obj == imgImagem && e->type() == QEvent::MouseButtonPress))
        enviaParaTras();
    return QWidget::eventFilter(obj, e);
}
