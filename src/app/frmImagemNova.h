#pragma once
// The background of the main window's working area: its colour and the product's picture in the
// middle. A decoration only: it sends itself behind every other child window whenever it is
// activated or clicked, so it never covers a working window.
#include "common/JanelaBase.h"

#include <QImage>
#include <QRect>
#include <QWidget>

class QLabel;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

class frmImagemNova : public QWidget {
    Q_OBJECT
public:
    // Margins taken from the main window's size, and the picture's two sizes, in twips.
    static constexpr int MargemLargura = 500, MargemAltura = 1500;
    static constexpr int LarguraGrande = 7470, AlturaGrande = 5655;
    static constexpr int LarguraPequena = 4980, AlturaPequena = 3770;

    // The window's and the picture's place and size for a main window of that size, in twips
    // (the picture's place inside the window).
    struct Ajuste {
        QRect janela;
        QRect imagem;
    };
    static Ajuste calcula(int larguraPrincipal, int alturaPrincipal);

    // The product's picture (502 by 425 pixels).
    static QImage imagemProduto();

    // Made inside the main window's area; shown at once, behind the others.
    frmImagemNova(QMainWindow *principal, QMdiArea *area);
    ~frmImagemNova() override;

    // Fits the window and its picture to the main window's current size.
    void ResizeForm();
    // Sends the window behind every other child window.
    void enviaParaTras();

    QMdiSubWindow *subJanela() const { return m_sub; }
    QLabel *imgImagem = nullptr;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    QMainWindow *m_principal;
    QMdiArea *m_area;
    QMdiSubWindow *m_sub = nullptr;
    JanelaBase m_janela;
};
