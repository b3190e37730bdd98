#pragma once
// The preview control: shows the pages of a document at one of four zoom modes (3 whole page,
// 2 two pages, 1 several reduced pages, 4 actual size; any other mode shows actual size too)
// and pages through them. A change of page or zoom made in the control itself (keys, the
// wheel) is signalled; one set by code is not.
#include "print/Documento.h"

#include <QScrollArea>
#include <memory>

namespace Impressao {

class Folhas;

class VisorPagina : public QScrollArea {
    Q_OBJECT
public:
    explicit VisorPagina(QWidget *parent = nullptr);
    ~VisorPagina() override;

    void defineDocumento(std::shared_ptr<Documento> d);
    std::shared_ptr<const Documento> documento() const { return m_doc; }
    // Draws `e` over page `p` (1-based) for good: it is shown, printed and exported with it.
    void desenhaPorCima(int p, Elemento e);
    // Scrolls so that the rectangle (twips on the page shown first) is in view.
    void mostraArea(const QRectF &r);

    int paginaMostrada() const { return m_pagina; }
    int contaPaginas() const { return m_doc ? m_doc->contaPaginas() : 0; }
    void definePagina(int p);
    int modoZoom() const { return m_modo; }
    void defineModoZoom(int modo);
    // Pixels per twip the pages are drawn at.
    double escala() const;

    // The user's view: zoom, scale and scroll position, kept across paging and printing.
    struct Vista {
        int modo = 3;
        int horizontal = 0, vertical = 0;
    };
    Vista vista() const;
    void defineVista(const Vista &v);

    // The first page drawn as the control shows it.
    QImage imagemPagina(int p, double escala) const;

signals:
    void paginaMudou();
    void zoomMudou();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    void actualiza();
    friend class Folhas;
    std::shared_ptr<Documento> m_doc;
    Folhas *m_folhas;
    int m_pagina = 1;
    int m_modo = 3;
};

} // namespace Impressao
