// The sensor's status and clock against the simulated logger, from the tables in
// fixtures/herramientas/ (their failures are in tst_fallos_herramientas), and the time
// conversions and date texts they use.
#include "base/Idioma.h"
#include "config/TiposSensor.h"
#include "protocol/Trama.h"
#include "support/TablaTsv.h"
#include "support/Herramientas.h"
#include "support/Pruebas.h"
#include "tools/Estado.h"
#include "tools/Reloj.h"
#include "tools/Tiempo.h"

#include <QLocale>
#include <QtTest>

#include <ctime>

namespace {
// Eight distinct labels, so any label a step overwrites or empties shows up in the comparison.
const PaginaEstado previa{"a", "b", "c", "d", "e", "f", "g", "h"};

// Joins the eight labels in this fixed order with '|', the form of the tables' Rotulos column.
QString rotulos(const PaginaEstado &e)
{
    return QStringList{e.LCobertura, e.LRegistro, e.LSim, e.LBateria, e.LNivelSensor, e.LFechaHora, e.LFechaHoraUTC,
                       e.LNumTransmisiones}.join(QLatin1Char('|'));
}

// Reads "yyyy-MM-dd HH:mm:ss" and stamps the same wall-clock fields as UTC without shifting them:
// "2026-12-05 10:35:20" gives 10:35:20 UTC.
QDateTime lectura(const QString &texto)
{
    const QDateTime d = QDateTime::fromString(texto, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return QDateTime(d.date(), d.time(), Qt::UTC);
}

// The C library reads TZ only when tzset is called, so both are needed before localtime_r follows
// the new zone.
void usarZona(const QString &zona)
{
    qputenv("TZ", zona.toLatin1());
    tzset();
}
} // namespace

class TstEstado : public QObject
{
    Q_OBJECT
private slots:
    void init() { usarZona(QStringLiteral("Europe/Madrid")); }
    // Puts back the zone, the C locale and Spanish texts, so settings made by one row do not reach
    // the next.
    void cleanup()
    {
        qunsetenv("TZ");
        tzset();
        QLocale::setDefault(QLocale::c());
        idiomaIngles = false;
    }

    void etiquetas_data() { filasTsvTrasNombre(QStringLiteral("herramientas/estado.tsv")); }
    void etiquetas()
    {
        QFETCH(QStringList, campos);
        enum { Locale, Sensor, Respuesta, Lectura, Rotulos };
        // Maps the table's sensor names to type constants; an unknown name gives 0.
        const QMap<QString, int> tipos{{"radar", tipoRadar}, {"pressure", tipoPresion}, {"generic", tipoGenerico}};
        const QStringList lecturas{"ok", "sensor", "failed"};  // in LecturaEstado's order
        QLocale::setDefault(QLocale(campos[Locale]));
        PaginaEstado e = previa;
        // The answer arrives as one ';'-separated text and is split into fields before
        // rellenarEstado fills the labels for that sensor type.
        const LecturaEstado l = rellenarEstado(campos[Respuesta].split(QLatin1Char(';')), tipos.value(campos[Sensor]), e);
        QCOMPARE(lecturas.value(int(l)), campos[Lectura]);
        QCOMPARE(rotulos(e), campos[Rotulos]);
        e.limpiar();
        // limpiar must bring every label back to a default-built page.
        QCOMPARE(e, PaginaEstado());
    }

    // Once powered, the sensor is powered down whatever the answer; the labels are filled
    // whenever the answer had its 11 fields.
    void lecturaEstado_data() { filasTsvTrasNombre(QStringLiteral("herramientas/lectura-estado.tsv")); }
    void lecturaEstado()
    {
        QFETCH(QStringList, campos);
        enum { Campo, Valor, ApagadoOcupado, Resultado, Rellena };
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
        BancoHerramientas b;
        const bool apagadoOcupado = campos[ApagadoOcupado] == QLatin1String("yes");
        // Only the power-down command CUSTOMPOWERSENSOR,0 answers busy, and only when the row asks
        // for it; an empty failure leaves it working.
        fallarOrden(b, apagadoOcupado ? QStringLiteral("busy") : QString(), QStringLiteral("CUSTOMPOWERSENSOR,0"));
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            QStringList &respuesta = d.herramientas.camposEstado;
            // Campo "10" drops the last field, leaving ten of the eleven. Any other number
            // replaces that field with Valor, and an empty Campo leaves the answer whole.
            if (campos[Campo] == QLatin1String("10"))
                respuesta.removeLast();
            else if (!campos[Campo].isEmpty())
                respuesta[campos[Campo].toInt()] = campos[Valor];
        });
        PaginaConfiguracion pagina = paginaHerramientas();
        pagina.CTIPO.seleccionar(pagina.CTIPO.buscarDato(tipoRadar));
        PaginaEstado e = previa;
        QStringList leidos;
        const Desenlace d = leerEstadoDispositivo(b.op, pagina, e, &leidos);
        QCOMPARE(nombreDesenlace(d), campos[Resultado]);
        QCOMPARE(b.feedback.botones.last(), (QPair<bool, bool>{true, true}));
        // Power goes up with "1" and down with "0". When the power-down answers busy, only the "1"
        // is counted.
        QCOMPARE(ordenesAlimentacion(b), (apagadoOcupado ? QStringList{"1"} : QStringList{"1", "0"}));
        QCOMPARE(rotulos(e) != rotulos(previa), campos[Rellena] == QLatin1String("yes"));
        if (!d)
            return;
        // In es_ES, a battery of 3.612 shows as "3,6" and the operator name is shown upper-cased.
        // The device time 11:35:20 UTC on 5 December shows as 12:35:20 in Madrid, one hour ahead
        // in winter, and as 11:35:20 for UTC.
        QCOMPARE(rotulos(e), QStringLiteral("18|RED UNO|OK|3,6|2,35|05/12/2026 12:35:20|05/12/2026 11:35:20|57"));
        QCOMPARE(leidos.join(';'), QStringLiteral("18;3.612;12.00;2.35;26/12/05T11:35:20Z;red uno;1;0;1;1;57"));
        QCOMPARE(b.feedback.estados, (QStringList{"Leyendo estado ...",
                                                  "Aplicando alimentación al sensor durante 5 segundos ...",
                                                  "Obteniendo datos ...", "Quitando alimentación de sensor ..."}));
        // One OK per command; the status answer is traced with its eleven fields in brackets.
        QCOMPARE(b.feedback.traza, (QStringList{"OK", "OK [" + leidos.join(';') + "]", "OK"}));
        QCOMPARE(b.feedback.botones, botonesDeOperacion);
    }

    // Every UTC time a local reading may be; each shows as that local time again, by Qt and by
    // the C library alike.
    void candidatos_data() { filasTsvTrasNombre(QStringLiteral("herramientas/horas.tsv")); }
    void candidatos()
    {
        QFETCH(QStringList, campos);
        enum { Zona, Local, Utc };
        usarZona(campos[Zona]);
        QStringList vistos;
        // Each candidate must map back to the same local reading both through convertirUTCaLocal
        // and through localtime_r with strftime. vistos collects the candidates for comparison
        // with the Utc column.
        for (const QDateTime &c : candidatosUTC(lectura(campos[Local]))) {
            vistos.append(c.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            QCOMPARE(convertirUTCaLocal(c), lectura(campos[Local]));
            const time_t segundos = time_t(c.toSecsSinceEpoch());
            tm partes{};
            char texto[32];
            // strftime returns 0 when the text does not fit in the 32-byte buffer, so either call
            // failing fails the check.
            QVERIFY(localtime_r(&segundos, &partes) && strftime(texto, sizeof texto, "%Y-%m-%d %H:%M:%S", &partes) > 0);
            QCOMPARE(QString::fromLatin1(texto), campos[Local]);
        }
        QCOMPARE(vistos, listaTsv(campos[Utc]));
    }

    void sello_data() { filasTsvTrasNombre(QStringLiteral("herramientas/sellos.tsv")); }
    // An empty expected column means leerFechaDispositivo found no date; any date it does return
    // must be in UTC.
    void sello()
    {
        QFETCH(QStringList, campos);
        const std::optional<QDateTime> r = leerFechaDispositivo(campos[0]);
        QCOMPARE(r ? r->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(), campos[1]);
        QVERIFY(!r || r->timeSpec() == Qt::UTC);
    }

    void textosDeFecha()
    {
        // Digits and separators stay the same whatever the locale.
        QLocale::setDefault(QLocale(QStringLiteral("ar_EG")));
        // The RTC form is two-digit year, month and day, then a comma and the time: 2009-01-02
        // 03:04:05 gives "09/01/02,03:04:05".
        QCOMPARE(formatearFechaRTC(lectura("2026-12-05 10:35:20")), QStringLiteral("26/12/05,10:35:20"));
        QCOMPARE(formatearFechaRTC(lectura("2009-01-02 03:04:05")), QStringLiteral("09/01/02,03:04:05"));
        QCOMPARE(formatearFechaEstado(lectura("2009-01-02 03:04:05")), QStringLiteral("02/01/2009 03:04:05"));
        // The general form: short date and the time with its seconds, without a zone name.
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
        // The fields are shown as given, not shifted to Madrid: 11:35:20 UTC stays 11:35:20. en_US
        // puts the month first and uses a 12-hour clock, so 15:35:20 becomes "3:35:20 PM".
        QCOMPARE(formatearFechaGeneral(lectura("2026-12-05 11:35:20")), QStringLiteral("5/12/26 11:35:20"));
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QCOMPARE(formatearFechaGeneral(lectura("2026-12-05 15:35:20")), QStringLiteral("12/5/26 3:35:20 PM"));
    }

    // Setting the clock: the question shows the time then; the time set is read again after
    // the answer, and a time that does not exist here is not sent.
    void ajusteReloj_data() { filasTsvTrasNombre(QStringLiteral("herramientas/ajuste-reloj.tsv")); }
    void ajusteReloj()
    {
        QFETCH(QStringList, campos);
        enum { Zona, Local, Idioma, Rtc, Rotulos };
        usarZona(campos[Zona]);
        const bool ingles = campos[Idioma] == QLatin1String("en");
        idiomaIngles = ingles;
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
        BancoHerramientas b;
        // The one question is answered Yes.
        b.prompts.respuestas = {true};
        // The clock source gives the reading minus 7 s first and the reading itself second. The
        // question must show the first time, and what is set comes from the second call, made
        // after the answer: a reading of 10:00:07 is asked as 10:00:00.
        QList<QDateTime> horas{lectura(campos[Local]).addSecs(-7), lectura(campos[Local])};
        PaginaEstado e;
        const Desenlace d = ajustarHoraDispositivo(b.op, e, [&horas] { return horas.takeFirst(); });
        // An empty Rtc column marks a local time that does not exist in that zone. The result is
        // then "refused", and no status line and no request follow.
        QCOMPARE(nombreDesenlace(d), campos[Rtc].isEmpty() ? "refused" : "ok");
        const QString pregunta = ingles ? QStringLiteral("Do you want to configure the Sensor with LOCAL time: %1  ?")
                                        : QStringLiteral("¿Desea configurar manualmente el Sensor con la hora LOCAL: %1 ?");
        QCOMPARE(b.prompts.preguntas, QStringList{pregunta.arg(formatearFechaGeneral(lectura(campos[Local]).addSecs(-7)))});
        QCOMPARE(e.LFechaHora + QLatin1Char('|') + e.LFechaHoraUTC, campos[Rotulos]);
        const QString paso = ingles ? QStringLiteral("Setting time (%1)...") : QStringLiteral("Estableciendo hora (%1)...");
        // The status line embeds the local label just set, so it is compared after that label is
        // known.
        QCOMPARE(b.feedback.estados, campos[Rtc].isEmpty() ? QStringList{} : QStringList{paso.arg(e.LFechaHora)});
        QCOMPARE(b.sim.peticionesRecibidas(), campos[Rtc].isEmpty() ? 0 : 1);
        if (campos[Rtc].isEmpty())
            return;
        QCOMPARE(b.sim.ultimaPeticion(), construirTrama(TramaComando, "AT^KORVENTIS=SETRTC," + campos[Rtc]).value());
        // The simulated device's clock, written back in RTC form, must equal the text that was
        // sent.
        QCOMPARE(formatearFechaRTC(b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.reloj; })),
                 campos[Rtc]);
        QCOMPARE(b.feedback.traza, QStringList{"OK"});
    }
};

ZNT_PRUEBA(TstEstado)
#include "tst_estado.moc"
