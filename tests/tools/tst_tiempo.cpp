// Time conversions, in a zone without daylight saving, on both sides of Madrid's changes, and
// in zones whose saving is negative (Dublin, Casablanca).
#include "tools/Tiempo.h"

#include <QLocale>
#include "support/Pruebas.h"

#include <QtTest>

#include <ctime>

namespace {
// Reads a "yyyy-MM-dd HH:mm:ss" text and rebuilds it with the same date and clock fields marked as
// UTC. Expected values therefore compare the same way whatever zone the process is in. The tables
// only pass well-formed text here.
QDateTime lectura(const QString &texto)
{
    const QDateTime d = QDateTime::fromString(texto, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The date and time are reused as they stand and only the spec changes. So "2026-03-29
    // 02:30:00" stays 02:30 rather than being shifted by the local offset.
    return QDateTime(d.date(), d.time(), Qt::UTC);
}

// Formats each result in list order, so a failing QCOMPARE shows readable times and a swapped pair
// of candidates fails.
QStringList textos(const QList<QDateTime> &lista)
{
    QStringList r;
    for (const QDateTime &d : lista)
        r.append(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    return r;
}

// Switches the process zone for one data row.
void usarZona(const QByteArray &zona)
{
    qputenv("TZ", zona);
    // Without tzset the C library can keep the zone parsed for an earlier row, and the localtime_r
    // checks below would test the wrong rules.
    tzset();
}
} // namespace

class TstTiempo : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test, so a zone or locale set by one test never leaks into the next; the
    // default locale goes back to C.
    void cleanup()
    {
        qunsetenv("TZ");
        tzset();
        QLocale::setDefault(QLocale::c());
    }

    // An empty list means the local time never occurs, one entry means it is unambiguous, and two
    // mean it occurs twice, earlier UTC first. For example, Madrid 2026-10-25 02:30 is 00:30 UTC
    // at +2 and again 01:30 UTC at +1.
    void candidatos_data()
    {
        QTest::addColumn<QByteArray>("zona");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QStringList>("utc");
        QTest::newRow("one hour ahead, no DST") << QByteArray("Etc/GMT-1") << "2026-12-05 11:35:20"
                                                << QStringList{"2026-12-05 10:35:20"};
        QTest::newRow("one hour ahead, summer date") << QByteArray("Etc/GMT-1") << "2026-07-05 00:30:00"
                                                     << QStringList{"2026-07-04 23:30:00"};
        QTest::newRow("Madrid winter") << QByteArray("Europe/Madrid") << "2026-01-15 12:00:00"
                                       << QStringList{"2026-01-15 11:00:00"};
        QTest::newRow("Madrid summer") << QByteArray("Europe/Madrid") << "2026-07-15 12:00:00"
                                       << QStringList{"2026-07-15 10:00:00"};
        // Boundary rows pin both edges of the gap: 01:59:59 at +1 exists, 03:00:00 at +2 exists,
        // and anything between does not.
        QTest::newRow("last second before the skipped hour") << QByteArray("Europe/Madrid") << "2026-03-29 01:59:59"
                                                             << QStringList{"2026-03-29 00:59:59"};
        QTest::newRow("inside the skipped hour") << QByteArray("Europe/Madrid") << "2026-03-29 02:30:00" << QStringList{};
        QTest::newRow("first second after the skipped hour") << QByteArray("Europe/Madrid") << "2026-03-29 03:00:00"
                                                             << QStringList{"2026-03-29 01:00:00"};
        QTest::newRow("repeated hour: summer reading first") << QByteArray("Europe/Madrid") << "2026-10-25 02:30:00"
                                                             << QStringList{"2026-10-25 00:30:00", "2026-10-25 01:30:00"};
        QTest::newRow("after the repeated hour") << QByteArray("Europe/Madrid") << "2026-10-25 03:00:00"
                                                 << QStringList{"2026-10-25 02:00:00"};
        // Dublin keeps summer time as its standard and saves a negative hour in winter.
        QTest::newRow("Dublin winter") << QByteArray("Europe/Dublin") << "2026-01-15 12:00:00"
                                       << QStringList{"2026-01-15 12:00:00"};
        QTest::newRow("Dublin summer") << QByteArray("Europe/Dublin") << "2026-07-15 12:00:00"
                                       << QStringList{"2026-07-15 11:00:00"};
        // The gap and overlap happen at 01:00 here, not at 02:00 as in Madrid.
        QTest::newRow("Dublin skipped hour") << QByteArray("Europe/Dublin") << "2026-03-29 01:30:00" << QStringList{};
        QTest::newRow("Dublin repeated hour") << QByteArray("Europe/Dublin") << "2026-10-25 01:30:00"
                                              << QStringList{"2026-10-25 00:30:00", "2026-10-25 01:30:00"};
        // The same rules written out: summer as the saving, and winter as a negative one.
        QTest::newRow("Dublin rules, positive saving, winter") << QByteArray("GMT0IST,M3.5.0/1,M10.5.0") << "2026-01-15 12:00:00"
                                                               << QStringList{"2026-01-15 12:00:00"};
        QTest::newRow("Dublin rules, positive saving, repeated hour") << QByteArray("GMT0IST,M3.5.0/1,M10.5.0") << "2026-10-25 01:30:00"
                                                                      << QStringList{"2026-10-25 00:30:00", "2026-10-25 01:30:00"};
        QTest::newRow("Dublin rules, negative saving, winter") << QByteArray("IST-1GMT0,M10.5.0,M3.5.0/1") << "2026-01-15 12:00:00"
                                                               << QStringList{"2026-01-15 12:00:00"};
        QTest::newRow("Dublin rules, negative saving, repeated hour") << QByteArray("IST-1GMT0,M10.5.0,M3.5.0/1") << "2026-10-25 01:30:00"
                                                                      << QStringList{"2026-10-25 00:30:00", "2026-10-25 01:30:00"};
        QTest::newRow("Dublin rules, negative saving, skipped hour") << QByteArray("IST-1GMT0,M10.5.0,M3.5.0/1") << "2026-03-29 01:30:00"
                                                                    << QStringList{};
        // Casablanca goes back an hour for Ramadan.
        QTest::newRow("Casablanca in Ramadan") << QByteArray("Africa/Casablanca") << "2026-03-01 12:00:00"
                                               << QStringList{"2026-03-01 12:00:00"};
        QTest::newRow("Casablanca, hour repeated as Ramadan starts") << QByteArray("Africa/Casablanca") << "2026-02-15 02:30:00"
                                                                     << QStringList{"2026-02-15 01:30:00", "2026-02-15 02:30:00"};
        QTest::newRow("Casablanca, hour skipped as Ramadan ends") << QByteArray("Africa/Casablanca") << "2026-03-22 02:30:00"
                                                                  << QStringList{};
        // The change falls in the southern autumn. At +11 the local 02:30 is 15:30 UTC the
        // previous day, and at +10 it is 16:30 UTC.
        QTest::newRow("southern repeated hour") << QByteArray("Australia/Sydney") << "2026-04-05 02:30:00"
                                                << QStringList{"2026-04-04 15:30:00", "2026-04-04 16:30:00"};
    }
    // Checks the candidate list, then round-trips each candidate two ways: through
    // convertirUTCaLocal and through the C library's localtime_r. Both must print back the exact
    // local text.
    void candidatos()
    {
        QFETCH(QByteArray, zona);
        QFETCH(QString, local);
        QFETCH(QStringList, utc);
        usarZona(zona);
        const QList<QDateTime> r = candidatosUTC(lectura(local));
        QCOMPARE(textos(r), utc);
        // Each candidate shows as the local time asked for, by Qt and by the C library alike.
        for (const QDateTime &c : r) {
            QCOMPARE(convertirUTCaLocal(c), lectura(local));
            // QDateTime gives a 64-bit count of seconds, which is narrowed to time_t for
            // localtime_r.
            const time_t segundos = time_t(c.toSecsSinceEpoch());
            tm partes{};
            // localtime_r returns null on failure, which fails the row instead of reading an
            // unfilled tm.
            QVERIFY(localtime_r(&segundos, &partes));
            // The formatted text is 19 characters plus the terminator, so 32 bytes leave room.
            char texto[32];
            // strftime returns 0 when the text does not fit, so a zero result is treated as
            // failure.
            QVERIFY(strftime(texto, sizeof texto, "%Y-%m-%d %H:%M:%S", &partes) > 0);
            QCOMPARE(QString::fromLatin1(texto), local);
        }
    }

    // Both passes of the repeated hour must give the same 02:30 local time. The instant of the
    // spring change jumps straight from 01:59:59 to 03:00:00 local.
    void aLocal_data()
    {
        QTest::addColumn<QByteArray>("zona");
        QTest::addColumn<QString>("utc");
        QTest::addColumn<QString>("local");
        // At +1 the conversion crosses into the next year, so the date parts must carry over and
        // not just the hour.
        QTest::newRow("one hour ahead") << QByteArray("Etc/GMT-1") << "2026-12-31 23:30:00" << "2027-01-01 00:30:00";
        QTest::newRow("Madrid winter") << QByteArray("Europe/Madrid") << "2026-01-15 11:00:00" << "2026-01-15 12:00:00";
        QTest::newRow("Madrid summer") << QByteArray("Europe/Madrid") << "2026-07-15 11:00:00" << "2026-07-15 13:00:00";
        QTest::newRow("just before spring change") << QByteArray("Europe/Madrid") << "2026-03-29 00:59:59" << "2026-03-29 01:59:59";
        QTest::newRow("at spring change") << QByteArray("Europe/Madrid") << "2026-03-29 01:00:00" << "2026-03-29 03:00:00";
        QTest::newRow("repeated hour, first pass") << QByteArray("Europe/Madrid") << "2026-10-25 00:30:00" << "2026-10-25 02:30:00";
        QTest::newRow("repeated hour, second pass") << QByteArray("Europe/Madrid") << "2026-10-25 01:30:00" << "2026-10-25 02:30:00";
        QTest::newRow("Dublin winter") << QByteArray("Europe/Dublin") << "2026-01-15 12:00:00" << "2026-01-15 12:00:00";
        QTest::newRow("Casablanca in Ramadan") << QByteArray("Africa/Casablanca") << "2026-03-01 12:00:00" << "2026-03-01 12:00:00";
        // A date far from the others checks that the rules for that year are applied, giving +2 in
        // summer.
        QTest::newRow("a past year's summer") << QByteArray("Europe/Madrid") << "2003-08-01 06:00:00" << "2003-08-01 08:00:00";
    }
    void aLocal()
    {
        QFETCH(QByteArray, zona);
        QFETCH(QString, utc);
        QFETCH(QString, local);
        usarZona(zona);
        QCOMPARE(convertirUTCaLocal(lectura(utc)), lectura(local));
    }

    // An empty expected value means leerFechaDispositivo must return no value.
    void sello_data()
    {
        QTest::addColumn<QString>("sello");
        QTest::addColumn<QString>("utc");  // empty: no value
        QTest::newRow("two-digit year") << "26/12/05T11:35:20Z" << "2026-12-05 11:35:20";
        QTest::newRow("four-digit year, dashes") << "2026-12-05T11:35:20Z" << "2026-12-05 11:35:20";
        QTest::newRow("single-digit parts") << "26/1/5T1:05:09Z" << "2026-01-05 01:05:09";
        // Whatever the final character is, it is removed unread. Without a Z, "20" loses its 0 and
        // the seconds read as 2.
        QTest::newRow("last character dropped, whatever it is") << "26/12/05T11:35:20" << "2026-12-05 11:35:02";
        // 2028 is a leap year, so February 29 is valid; the 2026 row below must be rejected.
        QTest::newRow("leap day") << "28/02/29T00:00:00Z" << "2028-02-29 00:00:00";
        QTest::newRow("no T") << "26/12/05 11:35:20Z" << "";
        QTest::newRow("two T") << "26/12/05T11:35T20Z" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("one character") << "Z" << "";
        QTest::newRow("month 13") << "26/13/05T11:35:20Z" << "";
        QTest::newRow("not a leap year") << "26/02/29T11:35:20Z" << "";
        QTest::newRow("hour 24") << "26/12/05T24:00:00Z" << "";
        // Only two-digit or four-digit years are accepted.
        QTest::newRow("three-digit year") << "026/12/05T11:35:20Z" << "";
        QTest::newRow("letters") << "aa/bb/ccTdd:ee:ffZ" << "";
        QTest::newRow("signed number") << "26/+1/05T11:35:20Z" << "";
    }
    // No zone is set here: device stamps are read as UTC and compared as such.
    void sello()
    {
        QFETCH(QString, sello);
        QFETCH(QString, utc);
        const std::optional<QDateTime> r = leerFechaDispositivo(sello);
        // Catches both missing values and unexpected ones before dereferencing.
        QCOMPARE(r.has_value(), !utc.isEmpty());
        if (r)
            QCOMPARE(*r, lectura(utc));
    }

    // Under ar_EG, locale-aware formatting would use other digits. These outputs must still be
    // ASCII digits in fixed field orders: yy/MM/dd,HH:mm:ss for the RTC form and dd/MM/yyyy
    // HH:mm:ss for the status form.
    void textosDeFecha()
    {
        // Digits and separators stay the same whatever the locale.
        QLocale::setDefault(QLocale(QStringLiteral("ar_EG")));
        QCOMPARE(formatearFechaRTC(lectura("2026-12-05 10:35:20")), QStringLiteral("26/12/05,10:35:20"));
        // Single-digit parts are zero-padded, so 2009-01-02 becomes "09/01/02".
        QCOMPARE(formatearFechaRTC(lectura("2009-01-02 03:04:05")), QStringLiteral("09/01/02,03:04:05"));
        QCOMPARE(formatearFechaEstado(lectura("2009-01-02 03:04:05")), QStringLiteral("02/01/2009 03:04:05"));
    }

    // Unlike the fixed forms, this one follows the default locale. es_ES gives a day-first 24-hour
    // text, while en_US gives month-first 12-hour text with 15:35:20 shown as 3:35:20 PM.
    void formaGeneral()
    {
        // Short date and the time with its seconds, without a zone name.
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
        QCOMPARE(formatearFechaGeneral(lectura("2026-12-05 11:35:20")), QStringLiteral("5/12/26 11:35:20"));
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QCOMPARE(formatearFechaGeneral(lectura("2026-12-05 15:35:20")), QStringLiteral("12/5/26 3:35:20 PM"));
    }
};

ZNT_PRUEBA(TstTiempo)
#include "tst_tiempo.moc"
