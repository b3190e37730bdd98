// The program's timers on a manual clock: ticks fall due in time order with the clock at their
// moment, a tick never runs inside the same timer's previous tick, and a stopped timer is quiet.
#include "core/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <gtest/gtest.h>


namespace FicheiroTimersTest {

namespace {

const QDateTime Inicio{QDate(2024, 3, 7), QTime(9, 0)};

TEST(Temporizador, TicksFallDueInTimeOrderWithTheClockAtTheirMoment)
{
    Clock::Manual relogio(Inicio);
    QStringList ticks;
    auto regista = [&](const char *nome) {
        return [&ticks, nome] { ticks << QString::fromLatin1(nome) + Clock::now().time().toString(QStringLiteral(" mm:ss")); };
    };
    Clock::Temporizador um(1000, regista("1s"));
    Clock::Temporizador trinta(30000, regista("30s"));
    Clock::Temporizador minuto(60000, regista("60s"));
    for (Clock::Temporizador *t : {&um, &trinta, &minuto}) t->inicia();
    relogio.avanca(999);
    EXPECT_TRUE(ticks.isEmpty());
    relogio.avanca(1);
    EXPECT_EQ(ticks, QStringList({QStringLiteral("1s 00:01")}));
    ticks.clear();
    relogio.avanca(59000);
    EXPECT_EQ(ticks.count(QStringLiteral("30s 00:30")), 1);
    EXPECT_EQ(ticks.count(QStringLiteral("60s 01:00")), 1);
    EXPECT_EQ(ticks.count(QStringLiteral("30s 01:00")), 1);
    EXPECT_EQ(ticks.size(), 59 + 2 + 1);
    // Timers due at one moment tick in the order they were started.
    EXPECT_EQ(ticks.mid(ticks.size() - 3), QStringList({QStringLiteral("1s 01:00"), QStringLiteral("30s 01:00"),
                                                        QStringLiteral("60s 01:00")}));
    EXPECT_EQ(Clock::now(), Inicio.addSecs(60));
}

TEST(Temporizador, ATickArrivingWhileTheSameTimersTickRunsIsSkipped)
{
    Clock::Manual relogio(Inicio);
    int entradas = 0, dentro = 0, maximo = 0;
    Clock::Temporizador t(60000, [&] {
        ++entradas;
        ++dentro;
        maximo = std::max(maximo, dentro);
        // A box the tick shows stays open five minutes: time goes on inside it.
        if (entradas == 1) relogio.avanca(5 * 60000);
        --dentro;
    });
    t.inicia();
    relogio.avanca(60000);
    EXPECT_EQ(entradas, 1);
    EXPECT_EQ(maximo, 1);
    EXPECT_EQ(t.ignorados(), 5);
    EXPECT_FALSE(t.emCurso());
    // Once it returned the timer ticks again.
    relogio.avanca(60000);
    EXPECT_EQ(entradas, 2);
}

TEST(Temporizador, AnotherTimerStillTicksWhileOneIsBusy)
{
    Clock::Manual relogio(Inicio);
    int lentos = 0, rapidos = 0;
    Clock::Temporizador rapido(1000, [&] { ++rapidos; });
    Clock::Temporizador lento(60000, [&] {
        ++lentos;
        relogio.avanca(10000);
    });
    rapido.inicia();
    lento.inicia();
    relogio.avanca(60000);
    EXPECT_EQ(lentos, 1);
    EXPECT_EQ(rapidos, 70);
}

TEST(Temporizador, AStoppedOrDestroyedTimerIsQuiet)
{
    Clock::Manual relogio(Inicio);
    int n = 0;
    Clock::Temporizador t(1000, [&] { ++n; });
    t.inicia();
    relogio.avanca(3000);
    t.para();
    EXPECT_FALSE(t.activo());
    relogio.avanca(3000);
    EXPECT_EQ(n, 3);
    {
        Clock::Temporizador curto(1000, [&] { ++n; });
        curto.inicia();
    }
    relogio.avanca(3000); // the destroyed timer left the clock
    EXPECT_EQ(n, 3);
    // A timer that stops itself in its tick is not called again.
    Clock::Temporizador *proprio = nullptr;
    Clock::Temporizador auto_(1000, [&] { ++n; proprio->para(); });
    proprio = &auto_;
    auto_.inicia();
    relogio.avanca(5000);
    EXPECT_EQ(n, 4);
}

TEST(Temporizador, OnTheSystemClockAQTimerDrivesIt)
{
    int n = 0;
    Clock::Temporizador t(10, [&] { ++n; });
    t.inicia();
    QElapsedTimer espera;
    espera.start();
    while (n < 3 && espera.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GE(n, 3);
}

} // namespace

} // namespace FicheiroTimersTest

