#pragma once
#include <QString>

// A configuration text ("key:value" lines) or a parameter string ("{key:value\r\n...}")
// made fit for display: the values of GPRS_password, LOGGER_serverPassword,
// MQTT_password, SENSOR_password and ZNT_PIN (any letter case) become "********".
// An empty value stays empty. A value ends at the line end, at the four characters \r\n,
// or before a "}" that closes the line.
QString ocultarSecretos(const QString &texto);
