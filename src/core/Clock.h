#pragma once
// "Today" and "now" for the whole program. Tests fix the clock at a moment of their choice, so
// that anything that completes or compares dates from today gives the same answer every run.
#include <QDate>
#include <QDateTime>
#include <functional>
#include <memory>

namespace Clock {

QDate today();
QDateTime now();

// Fixes the clock at `moment`; an invalid moment gives the system clock back.
void set(const QDateTime &moment);

// Fixes the clock for its lifetime and then puts the previous setting back.
class Fixed {
public:
    explicit Fixed(const QDateTime &moment);
    explicit Fixed(const QDate &day) : Fixed(QDateTime(day, QTime(12, 0))) {}
    ~Fixed();
    Fixed(const Fixed &) = delete;
    Fixed &operator=(const Fixed &) = delete;

private:
    QDateTime m_previous;
};

// A repeating tick on the program's clock. A tick that arrives while the same timer's previous
// tick is still running (a message box or a window it opened runs a nested event loop) is
// skipped, so that one timer never stacks its boxes. Driven by a QTimer, or, while a Manual
// clock exists, by that clock alone.
class Temporizador {
public:
    Temporizador(int intervaloMs, std::function<void()> tick);
    ~Temporizador();
    Temporizador(const Temporizador &) = delete;
    Temporizador &operator=(const Temporizador &) = delete;

    void inicia();
    void para();
    bool activo() const;
    int intervalo() const;
    // True while its tick runs.
    bool emCurso() const;
    // Ticks that arrived while the previous one ran and were skipped.
    int ignorados() const;

    struct Estado;

private:
    std::unique_ptr<Estado> m;
};

// Time that moves only when told (tests): fixes now() at `inicio` and drives every timer started
// while it exists. avanca() moves now() forward and runs each tick that falls due, in time order,
// with now() at its due moment.
class Manual {
public:
    explicit Manual(const QDateTime &inicio);
    ~Manual();
    Manual(const Manual &) = delete;
    Manual &operator=(const Manual &) = delete;

    void avanca(qint64 ms);

private:
    QDateTime m_previous;
};

} // namespace Clock
