#include "core/Clock.h"

namespace Clock {

namespace {
QDateTime g_fixed; // invalid: the system clock
}

QDateTime now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }
QDate today() { return now().date(); }

void set(const QDateTime &moment) { g_fixed = moment; }

Fixed::Fixed(const QDateTime &moment) : m_previous(g_fixed) { g_fixed = moment; }
Fixed::~Fixed() { g_fixed = m_previous; }

} // namespace Clock
