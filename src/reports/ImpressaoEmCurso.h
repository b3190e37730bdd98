#pragma once
// Held by the report run for the window that started it. Drawing lets pending events run (the
// progress window's cancel button), so a second print request or a close could reach the
// window in the middle of it: a second guard on the same window is refused, and the window
// ignores closing until the guard goes.
#include <QObject>
#include <QPointer>

class ImpressaoEmCurso : public QObject {
public:
    explicit ImpressaoEmCurso(QObject &janela);
    ~ImpressaoEmCurso() override;
    bool recusada() const { return m_recusada; }
    static bool emCurso(const QObject *janela);

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    QPointer<QObject> m_janela;
    bool m_recusada = false;
};
