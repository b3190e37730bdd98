#pragma once
// Text <-> bytes through a fixed Windows-1252 table, the same on every machine.
// Stored ciphertexts were made under that code page; the system locale never takes part.
#include <QByteArray>
#include <QString>

namespace Windows1252 {

// One byte per UTF-16 code unit; a character the code page lacks becomes '?'.
QByteArray fromText(const QString &text);
// One character per byte; every byte value has its own character, so any byte string survives.
QString toText(const QByteArray &bytes);

} // namespace Windows1252
