#pragma once
// The program's QApplication, and the one place where an exception raised in a slot or an
// event handler (an amount out of range, a division by zero) stops: it is shown in the error
// box with its runtime number and the event loop goes on. Made, it puts the C library's numbers
// back in the "C" form (core/NumerosC.h).
#include <QApplication>

namespace App {

class Aplicacao : public QApplication {
    Q_OBJECT
public:
    Aplicacao(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace App
