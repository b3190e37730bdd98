#pragma once
// What the drop-down choices share (option list, months, weekdays): one drop-down list that
// takes no typed text, as wide as the control, whose height the list's font decides; the
// characters typed reach the window first; Locked keeps the choice fixed.
#include "common/controls/ControloEntrada.h"

class QComboBox;

class ListaEscolha : public ControloEntrada {
    Q_OBJECT
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
public:
    explicit ListaEscolha(QWidget *parent = nullptr);

    bool Locked() const { return m_locked; }
    void setLocked(bool v) { m_locked = v; }

    QComboBox *Combo1() const { return m_combo; }
    QSize sizeHint() const override;

signals:
    void KeyPress(int &KeyAscii);

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void resizeEvent(QResizeEvent *) override;
    void ajustaAltura();
    void fonteMudou() override { ajustaAltura(); }

    QComboBox *m_combo;

private:
    bool m_locked = false;
};
