#pragma once
#include <QString>

// Every device command travels as this prefix followed by the command and its arguments.
inline constexpr char prefijoComando[] = "AT^KORVENTIS=";

// The full text of a device command, e.g. comandoDispositivo("GETCONFIG").
inline QString comandoDispositivo(const QString &orden)
{
    return QLatin1String(prefijoComando) + orden;
}
