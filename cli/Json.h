#pragma once
#include "protocol/Desenlace.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// --json: one document on stdout with stable English keys. Every document carries
// "outcome" ("ok", "busy", "login-needed", "error") and, unless ok, "reason"; the verb adds
// its own members.

// Prints the document: datos with the outcome of desenlace; detalle, when given, says more
// about the reason (e.g. what the link failure was).
void escribirJson(Desenlace desenlace, QJsonObject datos, const QString &detalle = QString());

// A device's text as a number when it is a plain decimal number that a number keeps whole
// (no leading zeros, at most 15 digits), else the text itself.
QJsonValue valorJson(const QString &texto);

// The key:value lines of a configuration text as an object, in the device's key spelling.
QJsonObject configuracionJson(const QString &texto);
