#pragma once
// The calendar picker: a small modal window with a month calendar, "&Selecionar" and
// "&Cancelar". Neither button is the default or the cancel button: Enter presses the one that
// has the focus and Esc does nothing.
#include <QDialog>

class QCalendarWidget;
class QPushButton;

class frmCalendario : public QDialog {
    Q_OBJECT
public:
    explicit frmCalendario(QWidget *parent = nullptr);

    // Shows the window preset to `preset` (display or stored form; empty is today) and returns
    // the date taken, in the regional short-date form; cancelled or closed, the preset given
    // (today in the stored form when it was empty).
    static QString Calendario(const QString &preset, const QString &caption, QWidget *parent = nullptr);

    QCalendarWidget *MthCalendario;
    QPushButton *cmdSelecionar;
    QPushButton *cmdCancelar;

    QString escolhida() const { return m_escolhida; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString m_escolhida;
};
