#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// Characters travel to and from the device as single Windows-1252 bytes.

// Converts text to device bytes. A character Windows-1252 cannot hold is refused:
// the result is empty and *error names the character (it is never sent as "?").
std::optional<QByteArray> aBytesDispositivo(const QString &cadena, QString *error = nullptr);

// Whether Windows-1252 holds the character (so the device can take it).
bool cabeEnDispositivo(char32_t caracter);

// Converts device bytes to text, one character per byte.
QString deBytesDispositivo(const QByteArray &bytes);
