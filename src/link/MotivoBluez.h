#pragma once
#include "protocol/Link.h"

#include <QString>

// Why BlueZ could not make a connection, from the error it answered ConnectProfile with: its
// D-Bus error name and its message, which is either the system's text ("Host is down") or,
// in newer versions, a code ("br-connection-page-timeout"). A device that is off or out of
// reach is Inalcanzable; one that turns the connection down (often because it no longer
// holds the pairing) is ConexionRechazada; no answer in time is ConexionAgotada; anything
// else ConexionFallida.
MotivoEnlace motivoConexionBluez(const QString &nombreError, const QString &mensaje);
