#pragma once
// The logging category of the common library. Never log a password, key or enciphered secret.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCommon)
