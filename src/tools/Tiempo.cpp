#include "tools/Tiempo.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

namespace {
// A reading by its date and time, to the second, carried as Qt::UTC.
QDateTime lectura(const QDate &fecha, const QTime &hora)
{
    return QDateTime(fecha, QTime(hora.hour(), hora.minute(), hora.second()), Qt::UTC);
}

QDateTime lectura(const QDateTime &valor)
{
    return lectura(valor.date(), valor.time());
}

// Seconds that daylight saving adds in this zone around the given instant; 0 without it.
int ahorroDeVerano(const QTimeZone &zona, const QDateTime &instante)
{
    if (!zona.hasDaylightTime())
        return 0;
    int ahorro = zona.daylightTimeOffset(instante);
    const auto transiciones = zona.transitions(instante.addDays(-366), instante.addDays(366));
    for (const QTimeZone::OffsetData &t : transiciones)
        ahorro = qMax(ahorro, t.daylightTimeOffset);
    return ahorro;
}

// A whole number of 1 to 2 digits (or exactly 2 or 4 for a year); -1 otherwise.
int numero(const QString &texto, const QList<int> &longitudes)
{
    if (!longitudes.contains(int(texto.size())))
        return -1;
    for (const QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    }
    return texto.toInt();
}
} // namespace

QDateTime convertirUTCaLocal(const QDateTime &utc)
{
    return lectura(lectura(utc).toTimeZone(QTimeZone::systemTimeZone()));
}

QList<QDateTime> candidatosUTC(const QDateTime &local)
{
    const QTimeZone zona = QTimeZone::systemTimeZone();
    const QDateTime pared = lectura(local);
    const QDateTime estandar = pared.addSecs(-zona.standardTimeOffset(pared));
    const int ahorro = ahorroDeVerano(zona, estandar);
    if (ahorro == 0)
        return {estandar};
    QList<QDateTime> candidatos;
    for (const QDateTime &c : {estandar.addSecs(-ahorro), estandar, estandar.addSecs(ahorro)}) {
        if (convertirUTCaLocal(c) == pared)
            candidatos.append(c);
    }
    return candidatos;
}

std::optional<QDateTime> leerFechaDispositivo(const QString &sello)
{
    if (sello.isEmpty())
        return std::nullopt;
    const QStringList partes = sello.chopped(1).split(QLatin1Char('T'));
    if (partes.size() != 2)
        return std::nullopt;
    const QStringList fecha = partes.at(0).split(QRegularExpression(QStringLiteral("[/-]")));
    const QStringList hora = partes.at(1).split(QLatin1Char(':'));
    if (fecha.size() != 3 || hora.size() < 2 || hora.size() > 3)
        return std::nullopt;
    int anio = numero(fecha.at(0), {2, 4});
    if (fecha.at(0).size() == 2 && anio >= 0)
        anio += 2000;
    const int mes = numero(fecha.at(1), {1, 2});
    const int dia = numero(fecha.at(2), {1, 2});
    const int h = numero(hora.at(0), {1, 2});
    const int m = numero(hora.at(1), {1, 2});
    const int s = hora.size() == 3 ? numero(hora.at(2), {1, 2}) : 0;
    if (qMin(qMin(anio, mes), qMin(qMin(dia, h), qMin(m, s))) < 0)
        return std::nullopt;
    const QDate d(anio, mes, dia);
    const QTime t(h, m, s);
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    return lectura(d, t);
}

QString formatearFechaRTC(const QDateTime &fecha)
{
    return QLocale::c().toString(lectura(fecha), QStringLiteral("yy/MM/dd,HH:mm:ss"));
}

QString formatearFechaEstado(const QDateTime &fecha)
{
    return QLocale::c().toString(lectura(fecha), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString formatearFechaGeneral(const QDateTime &fecha)
{
    const QLocale local;
    // The long time form without its zone name, which a wall-clock reading does not have.
    QString formatoHora = local.timeFormat(QLocale::LongFormat);
    formatoHora.remove(QRegularExpression(QStringLiteral("\\s*\\(?\\bt+\\b\\)?")));
    const QDateTime f = lectura(fecha);
    return local.toString(f.date(), QLocale::ShortFormat) + QLatin1Char(' ')
           + local.toString(f.time(), formatoHora.trimmed());
}

QDateTime horaLocalActual()
{
    return lectura(QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone::systemTimeZone()));
}
