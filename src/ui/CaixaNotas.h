#pragma once
// A notes box of several lines. Enter and Esc belong to the keyboard convention (they move
// between fields); Ctrl+Enter breaks the line, Tab moves on as in any box.
#include <QKeyEvent>
#include <QPlainTextEdit>

class CaixaNotas : public QPlainTextEdit {
public:
    explicit CaixaNotas(QWidget *parent = nullptr) : QPlainTextEdit(parent)
    {
        setTabChangesFocus(true);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ControlModifier)) {
            insertPlainText(QStringLiteral("\n"));
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }
};
