#pragma once
// Points the per-user and the system settings at a fresh temporary folder for one test, so
// that no test reads or writes the settings of the machine.
#include "core/UserSettings.h"

#include <QTemporaryDir>

class TempSettings {
public:
    TempSettings()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + QStringLiteral("/user"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, m_dir.path() + QStringLiteral("/system"));
    }
    // The file of the per-user settings, and one to write the installation's values into.
    QString userFile() const { return UserSettings().fileName(); }
    static void setSystemValue(const QString &key, const QVariant &value)
    {
        QSettings s(QSettings::SystemScope, QString::fromLatin1(UserSettings::Organizacao),
                    QString::fromLatin1(UserSettings::Aplicacao));
        s.setValue(key, value);
    }

private:
    QTemporaryDir m_dir;
};
