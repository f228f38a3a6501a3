#pragma once
#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Why the file at ruta may not be read or written whole: it is a folder, a named pipe, a
// device or a socket (itself or at the end of its symbolic links). Writing would put a
// regular file in its place; reading a pipe with no writer would never end. Empty when it
// is a regular file or there is nothing there yet. Ask before opening the file.
QString motivoNoFicheroNormal(const QString &ruta);

// Writes the bytes as the whole content of the file: first to a temporary file beside it,
// then moved into place, so an existing file is only replaced by a complete one (a full disk
// included). With permisos, the file gets them before its first byte is written.
// Only a regular file is replaced (motivoNoFicheroNormal).
// On failure nothing is left behind and *error says why.
bool escribirFicheroEntero(const QString &ruta, const QByteArray &datos, QString *error = nullptr,
                           QFileDevice::Permissions permisos = {});
