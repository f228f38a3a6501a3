#pragma once
#include "protocol/Desenlace.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// --json: one document on stdout with stable English keys (FinVerbo.h adds the outcome).

// Prints the document; a run prints one at most.
void escribirDocumento(const QJsonObject &documento);
// Whether this run has printed its document.
bool documentoEscrito();

// A device's text as a number when it is a plain decimal number that a number keeps whole
// (no leading zeros, at most 15 digits), else the text itself.
QJsonValue valorJson(const QString &texto);

// The key:value lines of a configuration text as an object, in the device's key spelling.
QJsonObject configuracionJson(const QString &texto);
