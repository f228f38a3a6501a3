// Time conversions (in a zone without daylight saving, on both sides of Madrid's changes, and
// in zones whose saving is negative: Dublin, Casablanca), and setting the device clock from this
// computer's local time against the simulated logger (its refusals are in tst_fallos_herramientas).
#include "base/Idioma.h"
#include "protocol/Trama.h"
#include "support/DesenlacePrueba.h"
#include "support/FallosOrden.h"
#include "support/Pruebas.h"
#include "tools/Estado.h"
#include "tools/Reloj.h"
#include "tools/Tiempo.h"

#include <QLocale>
#include <QtTest>

#include <ctime>

namespace {
// Parses the fixed "yyyy-MM-dd HH:mm:ss" text and rebuilds it with Qt::UTC, keeping the date and
// time fields as written, so both local readings and UTC instants are built the same way and
// compare by those fields whatever TZ is set.
QDateTime lectura(const QString &texto)
{
    const QDateTime d = QDateTime::fromString(texto, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return QDateTime(d.date(), d.time(), Qt::UTC);
}

// Joins each value in the same text form with '|' between. An empty list gives an empty string,
// which is how the data rows write a local time that has no UTC candidate.
QString textos(const QList<QDateTime> &lista)
{
    QStringList r;
    for (const QDateTime &d : lista)
        r.append(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    return r.join(QLatin1Char('|'));
}

// tzset makes the C library read the new TZ before the next conversion; without it, localtime_r in
// candidatos could still use the zone of an earlier row.
void usarZona(const QByteArray &zona)
{
    qputenv("TZ", zona);
    tzset();
}
} // namespace

class TstReloj : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every row: unsets TZ, puts the default locale back to C and the language back to
    // Spanish, so no zone, locale or language leaks into the next row.
    void cleanup()
    {
        qunsetenv("TZ");
        tzset();
        QLocale::setDefault(QLocale::c());
        idiomaIngles = false;
    }

    // Each row gives a zone, a local wall time and every UTC instant that reads as that time
    // there, earliest first. For example, Madrid on 2026-10-25 at 02:30 happens twice: at 00:30
    // UTC under summer time (+2) and at 01:30 UTC under winter time (+1).
    void candidatos_data()
    {
        QTest::addColumn<QByteArray>("zona");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("utc");  // every candidate, '|' between
        // Etc/GMT-1 is one hour ahead of UTC (POSIX inverts the sign), so 11:35:20 local is
        // 10:35:20 UTC, as in the first row.
        const QByteArray gmt1("Etc/GMT-1"), madrid("Europe/Madrid"), dublin("Europe/Dublin"), casablanca("Africa/Casablanca");
        // The same rules as Dublin's written out: summer as the saving, and winter as a negative one.
        const QByteArray positiva("GMT0IST,M3.5.0/1,M10.5.0"), negativa("IST-1GMT0,M10.5.0,M3.5.0/1");
        QTest::newRow("one hour ahead, no DST") << gmt1 << "2026-12-05 11:35:20" << "2026-12-05 10:35:20";
        QTest::newRow("one hour ahead, summer date") << gmt1 << "2026-07-05 00:30:00" << "2026-07-04 23:30:00";
        QTest::newRow("Madrid winter") << madrid << "2026-01-15 12:00:00" << "2026-01-15 11:00:00";
        QTest::newRow("Madrid summer") << madrid << "2026-07-15 12:00:00" << "2026-07-15 10:00:00";
        QTest::newRow("last second before the skipped hour") << madrid << "2026-03-29 01:59:59" << "2026-03-29 00:59:59";
        // 02:30 does not exist on that day, because clocks jump from 02:00 to 03:00, so the
        // expected text is empty.
        QTest::newRow("inside the skipped hour") << madrid << "2026-03-29 02:30:00" << "";
        QTest::newRow("first second after the skipped hour") << madrid << "2026-03-29 03:00:00" << "2026-03-29 01:00:00";
        QTest::newRow("repeated hour: summer reading first") << madrid << "2026-10-25 02:30:00"
                                                             << "2026-10-25 00:30:00|2026-10-25 01:30:00";
        QTest::newRow("after the repeated hour") << madrid << "2026-10-25 03:00:00" << "2026-10-25 02:00:00";
        QTest::newRow("Dublin winter") << dublin << "2026-01-15 12:00:00" << "2026-01-15 12:00:00";
        QTest::newRow("Dublin summer") << dublin << "2026-07-15 12:00:00" << "2026-07-15 11:00:00";
        QTest::newRow("Dublin skipped hour") << dublin << "2026-03-29 01:30:00" << "";
        QTest::newRow("Dublin repeated hour") << dublin << "2026-10-25 01:30:00" << "2026-10-25 00:30:00|2026-10-25 01:30:00";
        QTest::newRow("positive saving, winter") << positiva << "2026-01-15 12:00:00" << "2026-01-15 12:00:00";
        QTest::newRow("positive saving, repeated hour") << positiva << "2026-10-25 01:30:00"
                                                        << "2026-10-25 00:30:00|2026-10-25 01:30:00";
        QTest::newRow("negative saving, winter") << negativa << "2026-01-15 12:00:00" << "2026-01-15 12:00:00";
        QTest::newRow("negative saving, repeated hour") << negativa << "2026-10-25 01:30:00"
                                                        << "2026-10-25 00:30:00|2026-10-25 01:30:00";
        QTest::newRow("negative saving, skipped hour") << negativa << "2026-03-29 01:30:00" << "";
        // Casablanca goes back an hour for Ramadan.
        QTest::newRow("Casablanca in Ramadan") << casablanca << "2026-03-01 12:00:00" << "2026-03-01 12:00:00";
        QTest::newRow("Casablanca, Ramadan starts") << casablanca << "2026-02-15 02:30:00" << "2026-02-15 01:30:00|2026-02-15 02:30:00";
        QTest::newRow("Casablanca, Ramadan ends") << casablanca << "2026-03-22 02:30:00" << "";
        // Southern autumn: Sydney goes from +11 to +10 in April, so 02:30 local falls on the
        // previous UTC day, once at each offset.
        QTest::newRow("southern repeated hour") << QByteArray("Australia/Sydney") << "2026-04-05 02:30:00"
                                                << "2026-04-04 15:30:00|2026-04-04 16:30:00";
    }
    void candidatos()
    {
        QFETCH(QByteArray, zona);
        QFETCH(QString, local);
        QFETCH(QString, utc);
        usarZona(zona);
        const QList<QDateTime> r = candidatosUTC(lectura(local));
        QCOMPARE(textos(r), utc);
        // Each candidate shows as the local time asked for, by Qt and by the C library alike.
        for (const QDateTime &c : r) {
            // Going back from each candidate must give the local time asked for. The C library
            // check below does not go through Qt, so both ways of reading the zone have to agree.
            QCOMPARE(convertirUTCaLocal(c), lectura(local));
            const time_t segundos = time_t(c.toSecsSinceEpoch());
            tm partes{};
            char texto[32];
            // Fails if localtime_r cannot split the time or strftime writes nothing, since
            // strftime returns 0 when it fails.
            QVERIFY(localtime_r(&segundos, &partes) && strftime(texto, sizeof texto, "%Y-%m-%d %H:%M:%S", &partes) > 0);
            QCOMPARE(QString::fromLatin1(texto), local);
        }
    }

    // The reverse direction. Both passes of the repeated hour show as 02:30. At the spring change,
    // 01:00 UTC shows as 03:00, because 02:00 is skipped. The first row crosses into the next
    // year, and the last uses the rules in force for 2003.
    void aLocal_data()
    {
        QTest::addColumn<QByteArray>("zona");
        QTest::addColumn<QString>("utc");
        QTest::addColumn<QString>("local");
        const QByteArray madrid("Europe/Madrid");
        QTest::newRow("one hour ahead") << QByteArray("Etc/GMT-1") << "2026-12-31 23:30:00" << "2027-01-01 00:30:00";
        QTest::newRow("Madrid winter") << madrid << "2026-01-15 11:00:00" << "2026-01-15 12:00:00";
        QTest::newRow("Madrid summer") << madrid << "2026-07-15 11:00:00" << "2026-07-15 13:00:00";
        QTest::newRow("just before spring change") << madrid << "2026-03-29 00:59:59" << "2026-03-29 01:59:59";
        QTest::newRow("at spring change") << madrid << "2026-03-29 01:00:00" << "2026-03-29 03:00:00";
        QTest::newRow("repeated hour, first pass") << madrid << "2026-10-25 00:30:00" << "2026-10-25 02:30:00";
        QTest::newRow("repeated hour, second pass") << madrid << "2026-10-25 01:30:00" << "2026-10-25 02:30:00";
        QTest::newRow("Dublin winter") << QByteArray("Europe/Dublin") << "2026-01-15 12:00:00" << "2026-01-15 12:00:00";
        QTest::newRow("Casablanca in Ramadan") << QByteArray("Africa/Casablanca") << "2026-03-01 12:00:00" << "2026-03-01 12:00:00";
        QTest::newRow("a past year's summer") << madrid << "2003-08-01 06:00:00" << "2003-08-01 08:00:00";
    }
    void aLocal()
    {
        QFETCH(QByteArray, zona);
        QFETCH(QString, utc);
        QFETCH(QString, local);
        usarZona(zona);
        QCOMPARE(convertirUTCaLocal(lectura(utc)), lectura(local));
    }

    // Device timestamps: a two-digit year maps to 20xx; '/' or '-' separate the date parts; a 'T'
    // separates date and time. The last character is dropped without being checked, so a stamp
    // with no trailing 'Z' loses its final seconds digit: "20" becomes 2, giving 11:35:02. The bad
    // rows reject a missing 'T', a wrong separator, empty input, month 13, 29 February in a
    // non-leap year, hour 24, a three-digit year, letters and a sign.
    void sello_data()
    {
        QTest::addColumn<QString>("sello");
        QTest::addColumn<QString>("utc");  // empty: no value
        QTest::newRow("two-digit year") << "26/12/05T11:35:20Z" << "2026-12-05 11:35:20";
        QTest::newRow("four-digit year, dashes") << "2026-12-05T11:35:20Z" << "2026-12-05 11:35:20";
        QTest::newRow("single-digit parts") << "26/1/5T1:05:09Z" << "2026-01-05 01:05:09";
        QTest::newRow("last character dropped, whatever it is") << "26/12/05T11:35:20" << "2026-12-05 11:35:02";
        QTest::newRow("leap day") << "28/02/29T00:00:00Z" << "2028-02-29 00:00:00";
        for (const char *malo : {"26/12/05 11:35:20Z", "26/12/05T11:35T20Z", "", "Z", "26/13/05T11:35:20Z", "26/02/29T11:35:20Z",
                                 "26/12/05T24:00:00Z", "026/12/05T11:35:20Z", "aa/bb/ccTdd:ee:ffZ", "26/+1/05T11:35:20Z"})
            QTest::addRow("bad: %s", malo) << malo << "";
    }
    void sello()
    {
        QFETCH(QString, sello);
        QFETCH(QString, utc);
        const std::optional<QDateTime> r = leerFechaDispositivo(sello);
        // A value must come back exactly when the row expects one, and then it must match that
        // row's UTC time.
        QCOMPARE(r.has_value(), !utc.isEmpty());
        if (r)
            QCOMPARE(*r, lectura(utc));
    }

    // ar_EG is the default here because its locale digits would differ from Latin ones. The RTC
    // form (yy/MM/dd,HH:mm:ss) and the status form (dd/MM/yyyy HH:mm:ss) must not change with the
    // locale.
    void textosDeFecha()
    {
        // Digits and separators stay the same whatever the locale.
        QLocale::setDefault(QLocale(QStringLiteral("ar_EG")));
        QCOMPARE(formatearFechaRTC(lectura("2026-12-05 10:35:20")), QStringLiteral("26/12/05,10:35:20"));
        QCOMPARE(formatearFechaRTC(lectura("2009-01-02 03:04:05")), QStringLiteral("09/01/02,03:04:05"));
        QCOMPARE(formatearFechaEstado(lectura("2009-01-02 03:04:05")), QStringLiteral("02/01/2009 03:04:05"));
        // The general form: short date and the time with its seconds, without a zone name.
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
        // The general form follows the default locale: day first in es_ES, month first with a
        // 12-hour clock in en_US.
        QCOMPARE(formatearFechaGeneral(lectura("2026-12-05 11:35:20")), QStringLiteral("5/12/26 11:35:20"));
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QCOMPARE(formatearFechaGeneral(lectura("2026-12-05 15:35:20")), QStringLiteral("12/5/26 3:35:20 PM"));
    }

    // rtc is the UTC time in SETRTC form. For example, 00:30 local in Madrid on 1 July is 22:30
    // UTC on 30 June. For the repeated hour, the summer candidate (00:30 UTC) is the one sent. The
    // labels are the local time, then the UTC time, both in the general form.
    void ajusta_data()
    {
        QTest::addColumn<QByteArray>("zona");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("rtc");        // what SETRTC took; empty: nothing sent
        QTest::addColumn<QString>("etiquetas");  // LFechaHora|LFechaHoraUTC afterwards
        QTest::newRow("one hour ahead, no DST") << QByteArray("Etc/GMT-1") << "2026-12-05 11:35:20" << "26/12/05,10:35:20"
                                                << "5/12/26 11:35:20|5/12/26 10:35:20";
        QTest::newRow("Madrid summer") << QByteArray("Europe/Madrid") << "2026-07-01 00:30:00" << "26/06/30,22:30:00"
                                       << "1/7/26 0:30:00|30/6/26 22:30:00";
        QTest::newRow("repeated hour: the summer reading") << QByteArray("Europe/Madrid") << "2026-10-25 02:30:00"
                                                           << "26/10/25,00:30:00" << "25/10/26 2:30:00|25/10/26 0:30:00";
        // A time that does not exist here is not sent; the labels are emptied all the same.
        QTest::newRow("skipped hour") << QByteArray("Europe/Madrid") << "2026-03-29 02:30:00" << "" << "|";
    }
    void ajusta()
    {
        QFETCH(QByteArray, zona);
        QFETCH(QString, local);
        QFETCH(QString, rtc);
        QFETCH(QString, etiquetas);
        usarZona(zona);
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
        Banco b;
        b.conLogin();
        // Answers yes to the confirmation question, so the only reason for nothing to be sent is a
        // local time that does not exist.
        b.prompts.respuestas = {true};
        // The question shows the time then; the time set is read again after the answer.
        QList<QDateTime> horas{lectura(local).addSecs(-7), lectura(local)};
        PaginaEstado e;
        // A label the call must leave untouched, checked at the end.
        e.LCobertura = QStringLiteral("18");
        const Desenlace d = ajustarHoraDispositivo(b.op, e, [&horas] { return horas.takeFirst(); });
        QCOMPARE(d, Desenlace(rtc.isEmpty() ? Desenlace::Rechazado : Desenlace::Correcto));
        QCOMPARE(b.prompts.preguntas, QStringList{"¿Desea configurar manualmente el Sensor con la hora LOCAL: "
                                                  + formatearFechaGeneral(lectura(local).addSecs(-7)) + " ?"});
        // Sending SETRTC is the only request added to the count; a skipped hour adds none.
        QCOMPARE(b.sim.peticionesRecibidas(), rtc.isEmpty() ? 1 : 2);
        if (!rtc.isEmpty()) {
            // The whole frame must match: a command frame carrying the SETRTC argument with the
            // UTC time.
            QCOMPARE(b.sim.ultimaPeticion(), construirTrama(TramaComando, "AT^KORVENTIS=SETRTC," + rtc).value());
            QCOMPARE(formatearFechaRTC(b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.reloj; })), rtc);
            QCOMPARE(b.feedback.traza, QStringList{"OK"});
        }
        // The status line carries the local time in the general form, the same text as the first
        // label.
        QCOMPARE(b.feedback.estados, rtc.isEmpty() ? QStringList{}
                                                   : QStringList{"Estableciendo hora (" + etiquetas.section(QLatin1Char('|'), 0, 0) + ")..."});
        QCOMPARE(b.feedback.botones, botonesDeOperacion);
        QCOMPARE(e.LFechaHora + QLatin1Char('|') + e.LFechaHoraUTC, etiquetas);
        QCOMPARE(e.LCobertura, QStringLiteral("18"));
    }

    void ingles()
    {
        idiomaIngles = true;
        usarZona("Etc/GMT-1");
        // The date keeps the es_ES form even with English texts; only the surrounding words follow
        // the language flag.
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
        Banco b;
        b.conLogin();
        b.prompts.respuestas = {true};
        PaginaEstado e;
        QVERIFY(ajustarHoraDispositivo(b.op, e, [] { return lectura("2026-12-05 11:35:20"); }));
        QCOMPARE(b.prompts.preguntas, QStringList{"Do you want to configure the Sensor with LOCAL time: 5/12/26 11:35:20  ?"});
        QCOMPARE(b.feedback.estados, QStringList{"Setting time (5/12/26 11:35:20)..."});
    }
};

ZNT_PRUEBA(TstReloj)
#include "tst_reloj.moc"
