#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The keys of a configuration text that mean something to the configuration page.

// The gain-curve points the page holds: SENSOR_vegacurve0 to 8.
constexpr int puntosCurva = 9;

// Keys a reading puts on the page, in the order it handles them (the gain-curve points
// SENSOR_vegacurve0 to 8 apart).
const QStringList &clavesLeidas();

// A key the page reads or writes (any letter case): those above, the gain-curve points,
// and DNS_enabled and ZNT_adcFactor, which are written but never read.
bool claveDePagina(const QString &clave);

// The known key a mistyped one most likely means; none when no key is close.
std::optional<QString> clavePrevista(const QString &clave);

// The keys of a configuration text's lines that the page does not know, each once, in the
// order they first appear.
QStringList clavesDesconocidas(const QString &texto);

// Longest value a text field of the page holds (a text box holds no more).
constexpr qsizetype maxLongitudCampo = 32767;

// The first key of the page whose value in the text is longer than maxLongitudCampo.
std::optional<QString> claveDemasiadoLarga(const QString &texto);

// The key whose value a control of the page shows ("TSIMAPN" -> "GPRS_apn"); empty when
// the control shows none.
QString claveDeControl(const QString &control);
