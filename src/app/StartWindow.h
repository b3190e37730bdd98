#pragma once
// The program's first window until the login window exists: it says which server and
// configuration database the program reached.
#include <QWidget>

class QLabel;

class StartWindow : public QWidget {
    Q_OBJECT
public:
    explicit StartWindow(QWidget *parent = nullptr);
    // Opens the configuration database with the context's server and credentials and shows
    // what it reached; false (after the opener's alert and the error box) when it cannot.
    bool Liga();

    QLabel *lblEstado = nullptr;
};

namespace App {
// Start-up: regional settings, the year list, and the server to use: `servidor`, "(local)" when
// empty (whose superuser stands in for the login until the login window exists).
bool PreparaContexto(const QString &servidor);
}
