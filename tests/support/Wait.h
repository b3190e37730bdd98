#pragma once
// Waiting for something another process or the event loop does: poll until it holds or the
// deadline passes, instead of sleeping a guessed time.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace TestWait {

// True as soon as `done()` holds; false when it still does not after `timeoutMs`. Events are
// processed between polls, so queued signals and timers run.
template <typename Done>
bool until(Done done, int timeoutMs = 10000, int pollMs = 10)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents();
        QThread::msleep(pollMs);
    }
    return true;
}

} // namespace TestWait
