#pragma once
// The order-point gauge: an item that reached its order point, its stock, order point and
// maximum as numbers and on one bar (red up to the order point, green to the maximum, a blue
// pointer at the stock). Modal; it reads nothing and decides nothing.
#include "common/JanelaBase.h"
#include "core/Money.h"
#include "stock/Medidor.h"

#include <QDialog>

class QLabel;
class QToolButton;

// The bar, drawn at the design's twips from the geometry of Medidor::barra.
class BarraExistencia : public QWidget {
public:
    explicit BarraExistencia(QWidget *parent = nullptr);
    void define(const Medidor::Barra &b);
    const Medidor::Barra &barra() const { return m_barra; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    Medidor::Barra m_barra;
};

class frmTabPecasExistencia : public QDialog {
    Q_OBJECT
public:
    explicit frmTabPecasExistencia(QWidget *parent = nullptr);

    // Fills the window (caption the description, the numbers in the company's price decimals).
    void preenche(const QString &descricao, Money stock, Money pontoEncomenda, Money maximo);
    // The Part's entry: a fresh window, filled and shown modally; returns when it closes.
    static void Abrir(const QString &descricao, Money stock, Money pontoEncomenda, Money maximo);
    // Makes Abrir the vehicle computations' gauge.
    static void instala();

    QLabel *lblExistencia = nullptr;
    QLabel *lblPontoEncomenda = nullptr;
    QLabel *lblStockMaximo = nullptr;
    BarraExistencia *barra = nullptr;
    QToolButton *cmdOk = nullptr;

private:
    JanelaBase m_janela;
};
