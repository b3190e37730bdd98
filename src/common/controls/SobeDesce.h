#pragma once
// The pair of spin buttons beside a field: 240 twips wide, as high as the field.
#include <QWidget>

class QToolButton;

class SobeDesce : public QWidget {
    Q_OBJECT
public:
    explicit SobeDesce(QWidget *parent = nullptr);
    static int largura(const QWidget *w);
    // Lays the field and the buttons out inside `dono`: the field takes the rest of the width.
    static void dispoe(QWidget *dono, QWidget *campo, SobeDesce *botoes);

signals:
    void sobe();
    void desce();

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    QToolButton *m_sobe, *m_desce;
};
