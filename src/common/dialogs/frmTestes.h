#pragma once
// "Form2": two rows of code fields whose every control scales with the window: each resize
// starts from the stored layout and multiplies heights and tops, widths and lefts by the
// window's size against its size when it was made. Font sizes are kept.
#include <QDialog>
#include <QList>
#include <QSize>

class frmTestes : public QDialog {
    Q_OBJECT
public:
    explicit frmTestes(QWidget *parent = nullptr);

    void GuardaOriginal(); // "Guarda Original"
    void RepoeOriginal();  // "Repoe Original"

    // The size table: room for eleven controls, the window has ten.
    struct Medida {
        QString nome;
        int altura = 0, largura = 0, esquerda = 0, topo = 0; // pixels
        qreal fonte = 0;
    };
    QList<Medida> tabela;
    QSize referencia; // the window's size when it was made

    // The factor a size gives, in four decimals: tamanho * 100 / referencia, then / 100.
    static qint64 factor(int tamanho, int referencia); // ten-thousandths

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QList<QWidget *> controlos() const;
};
