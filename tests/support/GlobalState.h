#pragma once
// Every piece of process-wide state a test can touch, set to known values for one test and put
// back when it ends, also when an assertion fails (members, not code after the asserts): the
// context (MainMod) cleared, strict messages, the clock fixed, the settings in a temporary
// folder. A test then logs in and opens a company as it needs.
#include "core/Clock.h"
#include "core/Messages.h"
#include "support/TempSettings.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class DbConnection;

namespace TestState {

// The day the fixed clock shows unless a test fixes its own.
inline const QDateTime Hoje{QDate(2024, 3, 7), QTime(12, 0)};

class GlobalState {
public:
    explicit GlobalState(Msg::RecordingMessages::Mode messages = Msg::RecordingMessages::Mode::Strict);
    ~GlobalState();
    GlobalState(const GlobalState &) = delete;
    GlobalState &operator=(const GlobalState &) = delete;

    Msg::RecordingMessages messages;
    TempSettings settings;

    // Logged in to the run's server as its superuser, under `login` as the program's user.
    void login(const QString &login = QStringLiteral("teste"));
    // Gives the logged-in user every right: an administrator in the configuration database. The
    // administrators' role decides, and roles are the server's, shared by every test process: the
    // user becomes a login of this process's own ("t_<user>_<pid>"), a member of that role, with
    // its UserManagement row (AdminTasks 1, AllDatabases `todas`). The role goes with this state.
    void grantAdministrator(DbConnection &config, int todas = 1);
    // The company `codigo` selected, its database `database`.
    void openCompany(const QString &codigo, const QString &database, const QString &nome = QStringLiteral("Empresa de teste"));

    // What LimpaContexto leaves alone, kept and put back.
    struct Saved;

private:
    std::unique_ptr<Saved> m_saved;
    QStringList m_administradores;
    Clock::Fixed m_clock{Hoje};
};

// A test with the global state above; `messages` answers its questions.
class Test : public ::testing::Test {
protected:
    GlobalState state;
    Msg::RecordingMessages &messages = state.messages;
};

// Makes a strict recorder's faults test failures; TestMain installs it.
void installMessageFailures();
// Closes every window still shown (hides one that refuses), never deleting one: its owner may still
// hold it. A hidden one stays, as the program keeps some for reuse between its windows (the record
// search). Returns them as "Class \"title\"".
QStringList fechaJanelas();
// What a case left that its own process's end would have taken: windows still shown and database
// sessions still open (the tests' upkeep session aside), each closed; empty when nothing.
QStringList fechaOQueFicou();
// Ends each case as its own process would have: fails one that left something (above) and puts
// the context and the program's regional settings back as the run began (after installRegional);
// TestMain installs it.
void installIsolation();
// The program's regional settings every test starts from, whatever the machine's locale: those of
// the C locale (with no locale of the user's the program takes Portuguese ones; the tests of the
// seed set the locale they mean). With MARVOLEN_REGIONAL=utilizador, those the program seeds
// from the user's locale, read into the context as at start (the suite's second run in
// tools/run-tests; tools/manual-imagens: the pictures as a Portuguese user sees them).
void installRegional();
// With MARVOLEN_SEM_NUMEROS=1 (every CTest entry of a suite its program's marvolen_tests does not
// name in NUMEROS, which the further desktop shapes leave out), every function that writes or reads
// a number with the program's regional settings (core/NumerosRegionais.h) fails the test that calls
// it, naming the function: the labels are checked in every run. TestMain installs it.
void installNumberRefusal();
// The same refusal for a scope, whatever the environment (the test of the refusal itself); each
// function is named once a test.
class RefuseRegionalNumbers {
public:
    RefuseRegionalNumbers();
    ~RefuseRegionalNumbers();
    RefuseRegionalNumbers(const RefuseRegionalNumbers &) = delete;
    RefuseRegionalNumbers &operator=(const RefuseRegionalNumbers &) = delete;

private:
    void (*m_before)(const char *);
};
// The user's decimal and thousands separators, in the program's settings as well as the context:
// every access check reads the settings again into the context.
void separadores(const QString &decimal, const QString &milhares, const QString &agrupamento = QStringLiteral("3;0"));

} // namespace TestState
