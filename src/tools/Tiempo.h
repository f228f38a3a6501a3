#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// Time conversions between the device's UTC clock and this computer's local time.
//
// Values are wall-clock readings with a resolution of one second: the QDateTime always
// carries Qt::UTC, whichever zone the reading belongs to, so that Qt never moves a local
// time that falls in the hour skipped when daylight saving begins. Arguments are read by
// their date() and time() only. The zone is read afresh on every call.

// The local reading of a UTC reading.
QDateTime convertirUTCaLocal(const QDateTime &utc);

// Every UTC reading that shows as the given local reading: one normally, two in the hour
// repeated when the clocks go back (the earlier first), none in the hour skipped when they
// go forward, whichever way the zone names its saving.
QList<QDateTime> candidatosUTC(const QDateTime &local);

// The UTC reading of a device stamp (date, "T", time of day, one final character).
// The date is year-month-day, with "/" or "-" and a two- or four-digit year.
// No value when the stamp cannot be read.
std::optional<QDateTime> leerFechaDispositivo(const QString &sello);

// "YY/MM/DD,HH:NN:SS", as SETRTC takes it.
QString formatearFechaRTC(const QDateTime &fecha);

// "DD/MM/YYYY HH:NN:SS", as the status page shows the device clock.
QString formatearFechaEstado(const QDateTime &fecha);

// The computer's general form: the locale's short date and its time with seconds.
QString formatearFechaGeneral(const QDateTime &fecha);

// The local reading of now.
QDateTime horaLocalActual();
