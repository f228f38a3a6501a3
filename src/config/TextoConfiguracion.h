#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// Configuration texts kept in files ("key:value" lines), as a person or another tool may
// have written them.

// Larger texts are refused unread.
constexpr qint64 maxTextoConfiguracion = 1024 * 1024;

// The bytes as text: valid UTF-8 (a leading byte-order mark dropped) as UTF-8, anything
// else as Windows-1252; CR, LF and CR LF line ends all become CR LF.
QString decodificarTextoConfiguracion(const QByteArray &bytes);

// CR, LF and CR LF line ends all become CR LF.
QString unificarFinesDeLinea(QString texto);

struct LecturaBytesConfiguracion
{
    std::optional<QByteArray> bytes;
    QString error;  // why there are no bytes
};

// Reads a file, a pipe or a device whole, never more than maxTextoConfiguracion + 1 bytes
// of it: a larger one is refused. The name "-" stands for the standard input, as on any
// command line (a file of that name is reached as "./-").
LecturaBytesConfiguracion leerBytesConfiguracion(const QString &ruta);

struct LecturaTextoConfiguracion
{
    std::optional<QString> texto;
    QString error;  // why there is no text
};

// Reads a configuration text from a file, a pipe or a device (as leerBytesConfiguracion).
LecturaTextoConfiguracion leerTextoConfiguracion(const QString &ruta);
