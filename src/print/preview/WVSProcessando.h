#pragma once
// "Imprimindo...": the progress of a report being drawn, a title, a line such as the page being
// drawn, and "&Cancelar" to stop the report. The printer object reaches it through
// Impressao::Progresso (SaidaQt installs it).
#include <QDialog>

class QLabel;
class QPushButton;

class WVSProcessando : public QDialog {
    Q_OBJECT
public:
    explicit WVSProcessando(QWidget *parent = nullptr);

    // Shows the window if it is not shown, sets the title and the line, lets pending events run,
    // and answers whether to go on as it stood before those events ran.
    bool ActInfo(const QString &info, const QString &titulo);

    QLabel *lblTitulo, *lblInfo;
    QPushButton *cmdCancelar;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool m_continua = true;
};
