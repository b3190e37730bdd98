#pragma once
// The per-user settings of the program (the registry on Windows, a .conf file elsewhere):
// organisation and application "Marvolen"; each program keeps its values under its own group.
// Values that an installation may set for every user fall back to the system scope.
#include <QSettings>

class UserSettings : public QSettings {
public:
    static constexpr const char *Organizacao = "Marvolen";
    static constexpr const char *Aplicacao = "Marvolen";
    UserSettings() : QSettings(QString::fromLatin1(Organizacao), QString::fromLatin1(Aplicacao)) {}
};
