#pragma once
// The alert with a red message and up to two answer buttons and "&Cancelar" (window WAlert).
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class WAlert : public QDialog {
    Q_OBJECT
public:
    explicit WAlert(QWidget *parent = nullptr);
    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command4 = nullptr;
    // The answer digit; "0" at every display, so closing the window answers "&Cancelar".
    QString retorno = QStringLiteral("0");

protected:
    void showEvent(QShowEvent *e) override;
};

class Alert {
public:
    QString Titulo, Messa, Opcao1, Opcao2;
    // 1 or 2 for the answer buttons, 0 for "&Cancelar", Esc and the close box. A blank caption
    // hides its button.
    int DoAlert(QWidget *parent = nullptr);
    // Prepares the window as DoAlert does, before it is shown.
    void prepara(WAlert &w) const;
};
