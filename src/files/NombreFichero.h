#pragma once
#include <QString>

// Whether a file name sent by the device may be used inside the data directory: not empty,
// not absolute, and without "/", "\", ".." or control characters.
bool nombreFicheroSeguro(const QString &nombre);
