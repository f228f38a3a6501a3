#pragma once
#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Writes the bytes as the whole content of the file: first to a temporary file beside it,
// then moved into place, so an existing file is only replaced by a complete one (a full disk
// included). With permisos, the file gets them before its first byte is written.
// On failure nothing is left behind and *error says why.
bool escribirFicheroEntero(const QString &ruta, const QByteArray &datos, QString *error = nullptr,
                           QFileDevice::Permissions permisos = {});
