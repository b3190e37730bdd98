#pragma once
// "Today" and "now" for the whole program. Tests fix the clock at a moment of their choice, so
// that anything that completes or compares dates from today gives the same answer every run.
#include <QDate>
#include <QDateTime>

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

} // namespace Clock
