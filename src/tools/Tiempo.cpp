#include "tools/Tiempo.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>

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

// Every offset from UTC (seconds) the zone uses within two days of the given instant, the
// one in force at its start included. Offsets are whole: standard time plus whatever saving,
// which may be negative (winter time in Dublin, Ramadan in Casablanca).
QList<int> desfasesCercanos(const QTimeZone &zona, const QDateTime &instante)
{
    const QDateTime desde = instante.addDays(-2);
    const QDateTime hasta = instante.addDays(2);
    QList<int> desfases{zona.offsetFromUtc(desde), zona.offsetFromUtc(instante), zona.offsetFromUtc(hasta)};
    for (const QTimeZone::OffsetData &t : zona.transitions(desde, hasta))
        desfases.append(t.offsetFromUtc);
    return desfases;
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
    // Each offset the zone uses around this reading gives one UTC reading; those that show
    // as the reading asked for are the candidates, earliest first.
    QList<QDateTime> candidatos;
    for (const int desfase : desfasesCercanos(zona, pared)) {
        const QDateTime c = pared.addSecs(-desfase);
        if (!candidatos.contains(c) && convertirUTCaLocal(c) == pared)
            candidatos.append(c);
    }
    std::sort(candidatos.begin(), candidatos.end());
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
