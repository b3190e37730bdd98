#pragma once
// The window a test's report run names: the run holds it while it runs (a second run of the same
// window is refused meanwhile), as a window of the program does.
#include <QObject>

namespace TestCaller {

inline QObject &window()
{
    static QObject janela;
    return janela;
}

} // namespace TestCaller
