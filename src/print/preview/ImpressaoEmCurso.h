#pragma once
// Held by a report window while it draws a document. Drawing lets pending events run (the
// progress window's cancel button), so a second print request or a close could reach the
// window in the middle of it: a second guard on the same window is refused, and the window
// ignores closing until the guard goes.
//
//     ImpressaoEmCurso emCurso(this);
//     if (emCurso.recusada()) return;
#include <QObject>
#include <QPointer>

class QWidget;

class ImpressaoEmCurso : public QObject {
public:
    explicit ImpressaoEmCurso(QWidget *janela);
    ~ImpressaoEmCurso() override;
    bool recusada() const { return m_recusada; }
    static bool emCurso(const QWidget *janela);

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    QPointer<QWidget> m_janela;
    bool m_recusada = false;
};
