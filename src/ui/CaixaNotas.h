#pragma once
// A box of several lines (notes, a path). Enter and Esc belong to the keyboard convention (they
// move between fields); Ctrl+Enter breaks the line where the box takes breaks, Tab moves on as in
// any box.
#include <QPlainTextEdit>

class CaixaNotas : public QPlainTextEdit {
public:
    explicit CaixaNotas(QWidget *parent = nullptr) : CaixaNotas(true, 0, parent) {}
    // `quebras` false: no line breaks, and the text wraps anywhere (a path has no words);
    // `limite` > 0: at most that many characters, the caret kept where it was.
    CaixaNotas(bool quebras, int limite, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool m_quebras;
    int m_limite;
};
