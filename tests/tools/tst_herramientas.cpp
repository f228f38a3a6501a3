// The sensor's status, clock and power, the sending report and the local and sending tests against the simulated
// logger (each also when the logger answers busy, wants a login or refuses, or the user stops it), and the time
// conversions and date texts they use.
#include "base/Idioma.h"
#include "config/TiposSensor.h"
#include "files/ListaFicheros.h"
#include "protocol/Trama.h"
#include "support/DesenlacePrueba.h"
#include "support/EnlaceCortado.h"
#include "support/Herramientas.h"
#include "support/Pruebas.h"
#include "support/TablaTsv.h"
#include "tools/Estado.h"
#include "tools/Power.h"
#include "tools/PruebasDispositivo.h"
#include "tools/ReporteEnvio.h"
#include "tools/Reloj.h"
#include "tools/Tiempo.h"

#include <QtTest>

#include <ctime>

namespace {
// Eight distinct labels, so any label a step overwrites or empties shows in the comparison.
const PaginaEstado previa{"a", "b", "c", "d", "e", "f", "g", "h"};

// The eight labels in fixed order, joined by '|' as in the Rotulos columns.
QString rotulos(const PaginaEstado &e)
{
    return QStringList{e.LCobertura, e.LRegistro, e.LSim, e.LBateria, e.LNivelSensor, e.LFechaHora, e.LFechaHoraUTC,
                       e.LNumTransmisiones}.join(QLatin1Char('|'));
}

// Keeps the wall-clock fields and marks them UTC without converting: "2009-01-02 03:04:05" becomes
// 03:04:05 UTC.
QDateTime lectura(const QString &texto)
{
    const QDateTime d = QDateTime::fromString(texto, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return QDateTime(d.date(), d.time(), Qt::UTC);
}

// tzset makes the C library pick up the new TZ before localtime_r is used.
void usarZona(const QString &zona)
{
    qputenv("TZ", zona.toLatin1());
    tzset();
}

// Ends with a space. The sending test appends "( check n/6)", giving for example "... dispositivo
// ... ( check 2/6)".
const QString leyendoLista = QStringLiteral("Leyendo ficheros de datos de la memoria del dispositivo ... ");

// The lines given, '|' between, as the report writes them.
QString lineas(const QString &l)
{
    // Turns "a|b" into "a\r\nb\r\n", each line ending in CR LF. An empty text gives an empty
    // string with no line break at all.
    return l.isEmpty() ? QString() : QString(l).replace(QLatin1Char('|'), QLatin1String("\r\n")) + QStringLiteral("\r\n");
}

QStringList tiposReporte(Banco &b)
{
    // The report types the simulated device was asked for, in the order asked, read through
    // conDispositivo.
    return b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.tiposReporte; });
}

// Feedback that also notes when each status line came, to time the pauses between them.
struct FeedbackCronometrado : FeedbackRegistro
{
    // Started when the feedback is built, so every moment is measured from the start of the
    // operation.
    QElapsedTimer reloj;
    QList<qint64> momentos;
    FeedbackCronometrado() { reloj.start(); }
    void setEstado(const QString &m) override
    {
        FeedbackRegistro::setEstado(m);
        // One moment per status line, so momentos and estados stay index for index.
        momentos.append(reloj.elapsed());
    }
    // From each status line starting with inicio to the next line, in seconds unscaled.
    QList<double> pausasTras(const QString &inicio) const
    {
        // For each line starting with inicio, except the last, the gap to the next line is divided
        // by 1000 and by escalaEsperas, giving unscaled seconds. With a scale of 0.1, a gap of
        // 3400 ms is 34 s.
        QList<double> r;
        for (qsizetype i = 0; i + 1 < estados.size(); ++i) {
            if (estados.at(i).startsWith(inicio))
                r.append((momentos.at(i + 1) - momentos.at(i)) / 1000.0 / escalaEsperas);
        }
        return r;
    }
};

// At a wait scale of 0.1 this is still 10 s of waiting, so a timing check can tell whether a
// failure sat through the power-up.
const QString arranqueLargo = QStringLiteral("100");  // seconds of power-up a refusal must not wait out

struct Familia
{
    QString orden;     // the command the failure hits
    bool pasoFallido;  // shows a busy or login-needed answer for 2 s before it ends
    bool botones;      // turns the buttons off, and on again at its end
    // Runs the operation (stopped by the user when detener) and checks what it left.
    std::function<void(BancoHerramientas &, bool detener, Desenlace &)> correr;
};

const QMap<QString, Familia> familias{
    {"status", {"CUSTOMPOWERSENSOR,1", true, true, [](BancoHerramientas &b, bool detener, Desenlace &d) {
         PaginaEstado e = previa;
         d = leerEstadoDispositivo(b.op, paginaHerramientas(detener, 1, arranqueLargo), e);
         QCOMPARE(e, previa);
         QCOMPARE(ordenesAlimentacion(b), QStringList{});
     }}},
    // Once powered, the sensor is powered down whatever the status answer was.
    {"status reading", {"CUSTOMGETSTATUS", false, true, [](BancoHerramientas &b, bool, Desenlace &d) {
         PaginaEstado e = previa;
         d = leerEstadoDispositivo(b.op, paginaHerramientas(), e);
         QCOMPARE(e, previa);
         QCOMPARE(ordenesAlimentacion(b), (QStringList{"1", "0"}));
     }}},
    {"clock", {"SETRTC", false, true, [](BancoHerramientas &b, bool detener, Desenlace &d) {
         PaginaEstado e = previa;
         // Stopping the clock means answering No to its question; every other row answers Yes.
         b.prompts.respuestas = {!detener};
         d = ajustarHoraDispositivo(b.op, e);
         QCOMPARE(b.prompts.preguntas.size(), 1);
         // Emptied until the next reading or setting.
         QCOMPARE(e.LFechaHora + e.LFechaHoraUTC, detener ? previa.LFechaHora + previa.LFechaHoraUTC : QString());
         QCOMPARE(e.LCobertura, previa.LCobertura);
         // In every row of this family the simulated device's clock is left unset.
         QVERIFY(!b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.reloj; }).isValid());
     }}},
    {"power", {"CUSTOMPOWERSENSOR", true, false, [](BancoHerramientas &b, bool, Desenlace &d) {
         // A power-down with 0; in every row the sensor must end unpowered.
         d = alimentacionSensor(b.op, 0);
         QVERIFY(!b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.sensorAlimentado; }));
     }}},
    {"local test", {"CUSTOMFORCEREAD", false, true, [](BancoHerramientas &b, bool detener, Desenlace &d) {
         ListaFicheros lista;
         lista.LFicheros = QStringList{"a.csv"};
         // Set globally here so that 100 s of power-up would still take 10 s. The under-5000 ms
         // check then proves a failure at CUSTOMFORCEREAD does not sit through it.
         escalaEsperas = 0.1;  // the power-up's wait would take 10 s
         QElapsedTimer reloj;
         reloj.start();
         d = BTestLocal_Click(b.op, paginaHerramientas(detener, 1, arranqueLargo), lista);
         QVERIFY2(reloj.elapsed() < 5000, qPrintable(QString::number(reloj.elapsed())));
         // The list is emptied once the test starts; only a stop before it leaves "a.csv".
         QCOMPARE(lista.LFicheros, detener ? QStringList{"a.csv"} : QStringList{});
     }}},
    {"sending test", {"CUSTOMGETFILES", false, true, [](BancoHerramientas &b, bool detener, Desenlace &d) {
         // One file on the device, so the test would reach the send if the list reading went
         // through.
         b.sim.conDispositivo([](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("a.csv"), "1"); });
         ListaFicheros lista;
         d = BTestEnvio_Click(b.op, paginaHerramientas(detener, 1, arranqueLargo), lista);
         QVERIFY(!b.ordenesVistas().contains(QStringLiteral("CUSTOMFORCESEND")));
     }}},
};
} // namespace

class TstHerramientas : public QObject
{
    Q_OBJECT
private slots:
    // Each test starts in the Madrid zone; rows that need another zone set it themselves.
    void init() { usarZona(QStringLiteral("Europe/Madrid")); }
    // Undoes the zone, locale and language changes of every test, so a row cannot affect the next.
    void cleanup()
    {
        qunsetenv("TZ");
        tzset();
        QLocale::setDefault(QLocale::c());
        idiomaIngles = false;
    }

    void etiquetas_data() { filasTsvTrasNombre(QStringLiteral("herramientas/estado.tsv")); }
    // rellenarEstado fills e from the split answer and sensor type. The LecturaEstado it returns
    // is named by its position in lecturas, and limpiar must bring the page back to its defaults.
    void etiquetas()
    {
        QFETCH(QStringList, campos);
        enum { Locale, Sensor, Respuesta, Lectura, Rotulos };
        // An unknown sensor name maps to 0.
        const QMap<QString, int> tipos{{"radar", tipoRadar}, {"pressure", tipoPresion}, {"generic", tipoGenerico}};
        const QStringList lecturas{"ok", "sensor", "failed"};  // in LecturaEstado's order
        QLocale::setDefault(QLocale(campos[Locale]));
        PaginaEstado e = previa;
        const LecturaEstado l = rellenarEstado(campos[Respuesta].split(QLatin1Char(';')), tipos.value(campos[Sensor]), e);
        QCOMPARE(lecturas.value(int(l)), campos[Lectura]);
        QCOMPARE(rotulos(e), campos[Rotulos]);
        e.limpiar();
        QCOMPARE(e, PaginaEstado());
    }

    // The sensor is powered down whatever the answer; the labels are filled whenever it had its 11 fields.
    void lecturaEstado_data() { filasTsvTrasNombre(QStringLiteral("herramientas/lectura-estado.tsv")); }
    void lecturaEstado()
    {
        QFETCH(QStringList, campos);
        enum { Campo, Valor, ApagadoOcupado, Resultado, Rellena };
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
        BancoHerramientas b;
        const bool apagadoOcupado = campos[ApagadoOcupado] == QLatin1String("yes");
        // Only CUSTOMPOWERSENSOR,0 is made busy, and only when the row asks; an empty failure text
        // leaves every command working.
        fallarOrden(b, apagadoOcupado ? QStringLiteral("busy") : QString(), QStringLiteral("CUSTOMPOWERSENSOR,0"));
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            QStringList &respuesta = d.herramientas.camposEstado;
            // "10" removes the last field, leaving ten of the eleven; another index replaces that
            // field with Valor; an empty Campo keeps the answer.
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
        // The power-up "1" is always counted; the power-down "0" only when it was not answered
        // busy.
        QCOMPARE(ordenesAlimentacion(b), (apagadoOcupado ? QStringList{"1"} : QStringList{"1", "0"}));
        QCOMPARE(rotulos(e) != rotulos(previa), campos[Rellena] == QLatin1String("yes"));
        if (!d)
            return;
        // es_ES shows 3.612 as "3,6" and the operator upper-cased. 11:35:20 UTC on 5 December
        // shows as 12:35:20 local time in Madrid and as 11:35:20 for UTC.
        QCOMPARE(rotulos(e), QStringLiteral("18|RED UNO|OK|3,6|2,35|05/12/2026 12:35:20|05/12/2026 11:35:20|57"));
        QCOMPARE(leidos.join(';'), QStringLiteral("18;3.612;12.00;2.35;26/12/05T11:35:20Z;red uno;1;0;1;1;57"));
        QCOMPARE(b.feedback.estados, (QStringList{"Leyendo estado ...",
                                                  "Aplicando alimentación al sensor durante 5 segundos ...",
                                                  "Obteniendo datos ...", "Quitando alimentación de sensor ..."}));
        // The status answer's fields appear in brackets after its OK, between the OKs of the power
        // commands.
        QCOMPARE(b.feedback.traza, (QStringList{"OK", "OK [" + leidos.join(';') + "]", "OK"}));
        QCOMPARE(b.feedback.botones, botonesDeOperacion);
    }

    // Every UTC time a local reading may be, each shown as that local time again by Qt and the C library.
    void candidatos_data() { filasTsvTrasNombre(QStringLiteral("herramientas/horas.tsv")); }
    void candidatos()
    {
        QFETCH(QStringList, campos);
        enum { Zona, Local, Utc };
        usarZona(campos[Zona]);
        QStringList vistos;
        // Each candidate is turned back into local time both by convertirUTCaLocal and by
        // localtime_r with strftime, and both must give the row's local text.
        for (const QDateTime &c : candidatosUTC(lectura(campos[Local]))) {
            vistos.append(c.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            QCOMPARE(convertirUTCaLocal(c), lectura(campos[Local]));
            const time_t segundos = time_t(c.toSecsSinceEpoch());
            tm partes{};
            char texto[32];
            // strftime returns 0 if the text would not fit in the 32-byte buffer, and that counts
            // as a failure.
            QVERIFY(localtime_r(&segundos, &partes) && strftime(texto, sizeof texto, "%Y-%m-%d %H:%M:%S", &partes) > 0);
            QCOMPARE(QString::fromLatin1(texto), campos[Local]);
        }
        QCOMPARE(vistos, listaTsv(campos[Utc]));
    }

    void sello_data() { filasTsvTrasNombre(QStringLiteral("herramientas/sellos.tsv")); }
    void sello()
    {
        QFETCH(QStringList, campos);
        // An empty second column expects no date; a date that is found must be marked UTC.
        const std::optional<QDateTime> r = leerFechaDispositivo(campos[0]);
        QCOMPARE(r ? r->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(), campos[1]);
        QVERIFY(!r || r->timeSpec() == Qt::UTC);
    }

    void textosDeFecha()
    {
        // Digits and separators stay the same whatever the locale.
        QLocale::setDefault(QLocale(QStringLiteral("ar_EG")));
        // 2009-01-02 03:04:05 gives "09/01/02,03:04:05" for the RTC and "02/01/2009 03:04:05" for
        // the status label.
        QCOMPARE(formatearFechaRTC(lectura("2009-01-02 03:04:05")), QStringLiteral("09/01/02,03:04:05"));
        QCOMPARE(formatearFechaEstado(lectura("2009-01-02 03:04:05")), QStringLiteral("02/01/2009 03:04:05"));
        // The general form: short date and the time with its seconds, without a zone name.
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
        // The fields are shown unshifted even though the zone is Madrid. en_US swaps day and month
        // and uses a 12-hour clock: 15:35:20 becomes "3:35:20 PM".
        QCOMPARE(formatearFechaGeneral(lectura("2026-12-05 11:35:20")), QStringLiteral("5/12/26 11:35:20"));
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QCOMPARE(formatearFechaGeneral(lectura("2026-12-05 15:35:20")), QStringLiteral("12/5/26 3:35:20 PM"));
    }

    // The question shows the time then; the time set is read after the answer; one that does not exist is not sent.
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
        b.prompts.respuestas = {true};
        // The question is asked with the first time, the reading minus 7 s. The time set comes
        // from the second call, the reading itself, made after the answer.
        QList<QDateTime> horas{lectura(campos[Local]).addSecs(-7), lectura(campos[Local])};
        PaginaEstado e;
        const Desenlace d = ajustarHoraDispositivo(b.op, e, [&horas] { return horas.takeFirst(); });
        // An empty Rtc column means the local time does not exist in the zone, giving "refused"
        // with nothing sent and no status line.
        QCOMPARE(nombreDesenlace(d), campos[Rtc].isEmpty() ? "refused" : "ok");
        const QString pregunta = ingles ? QStringLiteral("Do you want to configure the Sensor with LOCAL time: %1  ?")
                                        : QStringLiteral("¿Desea configurar manualmente el Sensor con la hora LOCAL: %1 ?");
        QCOMPARE(b.prompts.preguntas, QStringList{pregunta.arg(formatearFechaGeneral(lectura(campos[Local]).addSecs(-7)))});
        QCOMPARE(e.LFechaHora + QLatin1Char('|') + e.LFechaHoraUTC, campos[Rotulos]);
        const QString paso = ingles ? QStringLiteral("Setting time (%1)...") : QStringLiteral("Estableciendo hora (%1)...");
        QCOMPARE(b.feedback.estados, campos[Rtc].isEmpty() ? QStringList{} : QStringList{paso.arg(e.LFechaHora)});
        QCOMPARE(b.sim.peticionesRecibidas(), campos[Rtc].isEmpty() ? 0 : 1);
        if (campos[Rtc].isEmpty())
            return;
        // The request must be the command frame for AT^KORVENTIS=SETRTC followed by the RTC text
        // of the row.
        QCOMPARE(b.sim.ultimaPeticion(), construirTrama(TramaComando, "AT^KORVENTIS=SETRTC," + campos[Rtc]).value());
        // The simulated clock, written back in RTC form, must match what was sent.
        QCOMPARE(formatearFechaRTC(b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.reloj; })),
                 campos[Rtc]);
        QCOMPARE(b.feedback.traza, QStringList{"OK"});
    }

    void lineasDelReporte_data() { filasTsvTrasNombre(QStringLiteral("herramientas/reporte.tsv")); }
    void lineasDelReporte()
    {
        QFETCH(QStringList, campos);
        idiomaIngles = campos[0] == QLatin1String("en");
        // The ';'-separated fields become CR LF lines in the row's language.
        QCOMPARE(textoReporteEnvio(campos[1].split(QLatin1Char(';'))), lineas(campos[2]));
        // Modes 1, 2 and 3 map to "ftp", "mqtt" and "mqttftp"; 0 and -1 both give an empty type.
        QCOMPARE((QStringList{tipoReporteEnvio(-1), tipoReporteEnvio(0), tipoReporteEnvio(1), tipoReporteEnvio(2),
                              tipoReporteEnvio(3)}),
                 (QStringList{"", "", "ftp", "mqtt", "mqttftp"}));
    }

    void leerReporte_data() { filasTsvTrasNombre(QStringLiteral("herramientas/lectura-reporte.tsv")); }
    void leerReporte()
    {
        QFETCH(QStringList, campos);
        enum { Fallo, Reporte, Lineas, Traza };
        BancoHerramientas b;
        // An empty Fallo column leaves CUSTOMGETREPORT working; any other value makes it fail that
        // way.
        fallarOrden(b, campos[Fallo], QStringLiteral("CUSTOMGETREPORT"));
        b.sim.conDispositivo([&](DispositivoSimulado &d) { d.herramientas.reporte = campos[Reporte].split(';'); });
        // The report text comes back as CR LF lines, or empty when the row expects no lines.
        QCOMPARE(leerReporteEnvio(b.op, QStringLiteral("mqtt")), lineas(campos[Lineas]));
        QCOMPARE(b.feedback.estados, QStringList{"Leyendo informe de envío ... "});
        QCOMPARE(b.feedback.traza, listaTsv(campos[Traza]));
        // The type "mqtt" is recorded on the device only when the request went through.
        QCOMPARE(tiposReporte(b), campos[Fallo].isEmpty() ? QStringList{"mqtt"} : QStringList{});
    }

    // The list is emptied first and read 4 s after the power-up time; a failed reading still lists its file.
    void testLocal_data()
    {
        QTest::addColumn<bool>("sinLectura");
        QTest::newRow("read") << false;
        QTest::newRow("sensor reading failed") << true;
    }
    void testLocal()
    {
        QFETCH(bool, sinLectura);
        BancoHerramientas b;
        FeedbackCronometrado feedback;
        Operacion op{b, feedback, b.prompts};
        // sinLectura makes only the last-reading command refuse; the power-up, the list and the
        // file are untouched.
        fallarOrden(b, sinLectura ? QStringLiteral("refused") : QString(), QStringLiteral("CUSTOMGETLASTSTATUS"));
        b.sim.conDispositivo([](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("old.csv"), "x"); });
        ListaFicheros lista;
        lista.LFicheros = QStringList{"stale.csv"};
        QStringList repintadas;
        // Records the list each time it is repainted, so the first entry shows whether it was
        // emptied before the device was read.
        lista.repintar = [&] { repintadas.append(lista.LFicheros.join(QLatin1Char(','))); };
        // A 30 s power-up on the page, which sets both the status line's text and the wait
        // measured after it.
        const Desenlace d = BTestLocal_Click(op, paginaHerramientas(false, 1, QStringLiteral("30")), lista);
        // A refused reading is still reported, with the file it produced named in the outcome.
        QCOMPARE(nombreDesenlace(d), sinLectura ? "refused+FicheroSinLectura" : "ok");
        QCOMPARE(lista.LFicheros, (QStringList{"old.csv", "test_1.csv"}));
        QCOMPARE(lista.LLISTA, QStringLiteral("Ficheros de datos en sensor (2)"));
        QCOMPARE(repintadas.first() + '>' + repintadas.last(), QStringLiteral(">old.csv,test_1.csv"));  // emptied first
        const QString midiendo = QStringLiteral("Alimentando sensor y esperando 30 segundos para leer ...");
        QCOMPARE(feedback.estados.mid(0, 4), (QStringList{"Ejecutando test local del sensor ...", midiendo, leyendoLista,
                                                          lineaEstado(Accion::ListaFicheros, Desenlace::Correcto, 2)}));
        // The first gap after the power-up line must reach 95% of 30 + 4 = 34 s, that is 32.3 s
        // unscaled.
        QVERIFY(feedback.pausasTras(midiendo).value(0) >= 0.95 * 34);
        // The order the device saw: the forced reading, the list, then the last reading.
        QCOMPARE(b.ordenesVistas(), (QStringList{"CUSTOMFORCEREAD", "CUSTOMGETFILES", "CUSTOMGETLASTSTATUS"}));
        QCOMPARE(feedback.traza, (QStringList{"OK", "OK [old.csv;test_1.csv]", sinLectura ? "ERROR" : "OK"}));
        // The file buttons are only updated while the list is still empty.
        QCOMPARE(feedback.botones, botonesDeOperacion);
        // The file buttons are updated once, while the list is still empty.
        QCOMPARE(feedback.actualizacionesFicheros, 1);
    }

    // The list is checked 1 s after the send, then every 10 s up to six times, until the file has gone.
    void testEnvio_data() { filasTsvTrasNombre(QStringLiteral("herramientas/envio.tsv")); }
    void testEnvio()
    {
        QFETCH(QStringList, campos);
        enum { Ficheros, Modo, Resultado, Fallo, Final, Servidor, Chequeos, TrazaEnvio };
        const QString &fallo = campos[Fallo];
        // modo chooses both the page's sending mode and the report type; chequeos is how many list
        // readings the row expects after the send.
        const int modo = campos[Modo].toInt(), chequeos = campos[Chequeos].toInt();
        BancoHerramientas b;
        FeedbackCronometrado feedback;
        Operacion op{b, feedback, b.prompts};
        // "busy send" makes CUSTOMFORCESEND answer busy. Any other value passes its text before
        // the first comma as the failure, so a value with no comma is passed whole.
        fallarOrden(b, fallo == QLatin1String("busy send") ? QStringLiteral("busy") : fallo.section(',', 0, 0),
                    QStringLiteral("CUSTOMFORCESEND"));
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            // Creates Ficheros files named 0.csv, 1.csv and so on.
            for (int i = 0; i < campos[Ficheros].toInt(); ++i)
                d.ficheros.anadir(QStringLiteral("%1.csv").arg(i), "1");
            // Report fields 5 and 6 hold the mode's type and the server result; the error box
            // repeats them as "Modo:" and "Comunicación Server:".
            d.herramientas.reporte[5] = tipoReporteEnvio(modo);
            d.herramientas.reporte[6] = campos[Resultado];
            // A Fallo starting with "keeps" makes the device keep the file after sending, so the
            // later checks never see it gone.
            d.herramientas.conservaFichero = fallo.startsWith(QLatin1String("keeps"));
        });
        ListaFicheros lista;
        QCOMPARE(nombreDesenlace(BTestEnvio_Click(op, paginaHerramientas(false, modo), lista)), campos[Final]);
        // Written with '|' between lines and turned into CR LF lines by lineas before the compare.
        const QString caja = "ERROR en la transferencia de ficheros.|SIM: OK|CSQ (0-31): 21|Operador: red uno|Tec: LTE|"
                             "IP: 10.0.0.7|Modo: " + tipoReporteEnvio(modo) + "|Comunicación Server: " + campos[Servidor];
        QCOMPARE(b.prompts.mensajes, campos[Servidor].isEmpty() ? QStringList{} : QStringList{lineas(caja)});
        // The box is shown as an information message whenever it appears.
        QCOMPARE(b.prompts.mensajesInfo, campos[Servidor].isEmpty() ? QList<bool>{} : QList<bool>{true});
        // Only a row with exactly one file starts a send; with none, nothing is sent.
        const bool empezado = campos[Ficheros] == QLatin1String("1");
        // The send command is seen once a send starts, unless the row makes that command answer
        // busy.
        QCOMPARE(b.ordenesVistas().contains("CUSTOMFORCESEND"), empezado && fallo != QLatin1String("busy send"));
        // After the list reading, the send's answer comes next in the trace, whatever its status.
        QCOMPARE(feedback.traza.mid(1, 1), empezado ? QStringList{campos[TrazaEnvio]} : QStringList{});
        // A report type is asked for only when a send started and the mode is non-zero.
        QCOMPARE(tiposReporte(b), empezado && modo != 0 ? QStringList{tipoReporteEnvio(modo)} : QStringList{});
        // Buttons off at the start and on at the end, whatever happens between.
        QCOMPARE((Botones{feedback.botones.first(), feedback.botones.last()}), botonesDeOperacion);
        // The list shows the device's files as last read.
        QCOMPARE(lista.LFicheros, b.sim.conDispositivo([](DispositivoSimulado &d) { return d.ficheros.nombres(); }));
        QCOMPARE(lista.LLISTA, QStringLiteral("Ficheros de datos en sensor (%1)").arg(lista.LFicheros.size()));
        for (int n = 1; n <= 6; ++n) {
            QCOMPARE(feedback.estados.contains(leyendoLista + QStringLiteral("( check %1/6)").arg(n)), n <= chequeos);
            QCOMPARE(feedback.estados.contains(QStringLiteral("Comprobando ficheros enviados ... (%1/6)").arg(n)),
                     n < chequeos || chequeos == 6);
        }
        if (chequeos == 0)
            return;
        // Exactly one pause after the first line, between 0.95 and 10 s: the 1 s wait before the
        // first check, not a 10 s one.
        const QList<double> primera = feedback.pausasTras(QStringLiteral("Un momento, por favor ..."));
        QVERIFY2(primera.size() == 1 && primera[0] >= 0.95 && primera[0] < 10, qPrintable(QString::number(primera.value(0))));
        // Every later wait must reach 9.5 s unscaled, the 10 s interval less 5%.
        for (const double pausa : feedback.pausasTras(QStringLiteral("Comprobando ficheros enviados")))
            QVERIFY2(pausa >= 0.95 * 10, qPrintable(QString::number(pausa)));
    }

    void fallos_data()
    {
        QTest::addColumn<QString>("familia");
        QTest::addColumn<QString>("fallo");  // as fallarOrden takes it, or "stopped"
        // "stopped" is skipped for power and status reading, because their runners ignore detener.
        for (const QString f : {"busy", "login", "refused", "stopped"}) {
            for (const QString &familia : familias.keys()) {
                if (f != QLatin1String("stopped") || (familia != "power" && familia != "status reading"))
                    QTest::addRow("%s, %s", qPrintable(familia), qPrintable(f)) << familia << f;
            }
        }
    }
    void fallos()
    {
        QFETCH(QString, familia);
        QFETCH(QString, fallo);
        const Familia f = familias.value(familia);
        BancoHerramientas b;
        const bool detener = fallo == QLatin1String("stopped");
        fallarOrden(b, fallo, f.orden);
        QElapsedTimer reloj;
        reloj.start();
        Desenlace d;
        f.correr(b, detener, d);
        // A QCOMPARE inside the runner returns only from that lambda, so a failure there is
        // checked for here before the test goes on.
        if (QTest::currentTestFailed())
            return;
        // A stop must end as cancelled; every other row as the type tipoDesenlaceDe gives for its
        // failure.
        QCOMPARE(d.tipo, detener ? Desenlace::Cancelado : tipoDesenlaceDe(fallo));
        if (detener) {
            // Nothing sent and nothing shown but the reason, in a message box for unsaved edits.
            QCOMPARE(b.sim.peticionesRecibidas(), 0);
            QVERIFY(b.feedback.estados.isEmpty() && b.feedback.botones.isEmpty());
            // The clock stops on No to its question and shows nothing. Every other family stops on
            // unsaved edits with one message.
            QCOMPARE(b.prompts.mensajes.size(), familia == QLatin1String("clock") ? 0 : 1);
            if (!b.prompts.mensajes.isEmpty())
                QVERIFY(b.prompts.mensajes.first().startsWith("Ha realizado cambios en la pantalla de configuración"));
            return;
        }
        // The power family never touches the buttons; the others turn them off and back on.
        QCOMPARE(b.feedback.botones, f.botones ? botonesDeOperacion : Botones{});
        // An answer's text is traced whatever its status.
        QCOMPARE(b.feedback.traza.contains(QStringLiteral("ERROR")), fallo == QLatin1String("refused"));
        // A busy or login answer at a step that shows it must leave that step's line and cost at
        // least 2000 ms scaled.
        if (f.pasoFallido && (fallo == QLatin1String("busy") || fallo == QLatin1String("login")))
            QVERIFY(b.feedback.estados.contains(lineaPasoFallido(d.tipo)) && reloj.elapsed() >= 2000 * escalaEsperas);
    }

    // The sensor's power, by its buttons and around a failing link: a lost power-down's answer costs one more try.
    void alimentacion_data() { filasTsvTrasNombre(QStringLiteral("herramientas/alimentacion.tsv")); }
    void alimentacion()
    {
        QFETCH(QStringList, campos);
        enum { Tarea, Idioma, Perdidas, Corte, Resultado, Alimentacion, Vistas, Estados };
        idiomaIngles = campos[Idioma] == QLatin1String("en");
        BancoHerramientas b;
        QByteArrayList perdidas;
        for (const QString &orden : listaTsv(campos[Perdidas]))
            perdidas.append(orden.toLatin1());
        // Wraps the bench's link so the answers to the commands listed in Perdidas are lost, with
        // the Corte column handed to it as well.
        EnlaceCortado enlace(b.enlace, perdidas, campos[Corte].toLatin1());
        Operacion op{enlace, b.feedback, b.prompts};
        PaginaEstado e = previa;
        ListaFicheros lista;
        const QString &tarea = campos[Tarea];
        // "status" and "local test" run those tools. Anything else is a power task whose number
        // after the space is the state asked: "power 0" calls alimentacionSensor with 0.
        const Desenlace d = tarea == QLatin1String("status")       ? leerEstadoDispositivo(op, paginaHerramientas(), e)
                            : tarea == QLatin1String("local test") ? BTestLocal_Click(op, paginaHerramientas(), lista)
                                                                   : alimentacionSensor(op, tarea.section(' ', 1).toInt());
        QCOMPARE(nombreDesenlace(d), campos[Resultado]);
        QCOMPARE(ordenesAlimentacion(b), listaTsv(campos[Alimentacion]));
        QCOMPARE(b.ordenesVistas(), listaTsv(campos[Vistas]));
        // A power task shows only its own step, traces OK only when it succeeded, and leaves the
        // buttons untouched.
        if (tarea.startsWith(QLatin1String("power"))) {
            // Its step's line alone, the answer's text, and the other buttons left alone.
            QCOMPARE(b.feedback.estados, listaTsv(campos[Estados]));
            QCOMPARE(b.feedback.traza, d ? QStringList{"OK"} : QStringList{});
            QVERIFY(b.feedback.botones.isEmpty());
            return;
        }
        QCOMPARE(b.feedback.botones.last(), (QPair<bool, bool>{true, true}));
        // When the status answer is lost, no label may change.
        if (perdidas.contains("CUSTOMGETSTATUS"))
            QCOMPARE(e, previa);  // no answer, no labels
        // The power-down waits for the reading the device may be making.
        if (tarea == QLatin1String("local test"))
            QVERIFY(b.feedback.estados.contains(QStringLiteral("Alimentando sensor y esperando 5 segundos para leer ...")));
    }
};

ZNT_PRUEBA(TstHerramientas)
#include "tst_herramientas.moc"
