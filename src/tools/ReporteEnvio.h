#pragma once
#include "protocol/Operacion.h"

#include <QString>
#include <QStringList>

// Report type read for a send-mode entry of CSENSORMODOENVIO: "ftp", "mqtt" or "mqttftp";
// empty for "NONE" (no report is read).
QString tipoReporteEnvio(int entradaModoEnvio);

// The report lines (each ending CR LF) of a report list, as far as the list reaches;
// empty for fewer than 2 fields.
QString textoReporteEnvio(const QStringList &campos);

// Asks the device for its sending report of that type; empty when none could be read.
QString leerReporteEnvio(Operacion &op, const QString &tipoEnvio);

// Whether the server line of a report says the communication failed outright ("false").
bool reporteConErrorServidor(const QString &reporte);
