#pragma once
// Text values of the per-user settings, addressed by a path of sections ("a\b" or "a/b") and a
// value name: what the program once kept in the registry.
#include <QString>
#include <optional>

class cRegistry {
public:
    // The text stored under the path; nullopt when there is none, or the value is not a text.
    std::optional<QString> GetString(const QString &strPath, const QString &strValue) const;
    void SaveString(const QString &strPath, const QString &strValue, const QString &strData) const;
};
