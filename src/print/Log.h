#pragma once
// The logging category of the printer layer. Never log a password, key or enciphered secret.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPrint)
