// The sending report, the local test and the sending test against the simulated logger (their
// busy, login-needed and refused starts are in tst_fallos_herramientas).
#include "base/Idioma.h"
#include "config/PaginaConfiguracion.h"
#include "files/ListaFicheros.h"
#include "support/DesenlacePrueba.h"
#include "support/EnlaceCortado.h"
#include "support/FallosOrden.h"
#include "support/Pruebas.h"
#include "support/Tablas.h"
#include "tools/PruebasDispositivo.h"
#include "tools/ReporteEnvio.h"

#include <QtTest>

namespace {
const QString leyendoLista = QStringLiteral("Leyendo ficheros de datos de la memoria del dispositivo ... ");

// The lines given, '|' between, as the report writes them.
QString lineas(const QString &l)
{
    return l.isEmpty() ? QString() : QString(l).replace(QLatin1Char('|'), QLatin1String("\r\n")) + QStringLiteral("\r\n");
}

PaginaConfiguracion paginaCon(int modoEnvio, const QString &segundos = QStringLiteral("5"))
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    p.CSENSORMODOENVIO.seleccionar(modoEnvio);
    p.CSENSORTIEMPO.ponerTexto(segundos);
    p.cambiosPendientes = false;
    return p;
}

// The commands the test handlers saw, with the time each came in.
QList<QPair<QString, qint64>> vistas(Banco &b)
{
    return b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesVistas; });
}

QStringList nombres(Banco &b)
{
    QStringList n;
    for (const auto &o : vistas(b))
        n.append(o.first);
    return n;
}

qint64 momento(const QList<QPair<QString, qint64>> &v, const QString &orden)
{
    for (const auto &o : v) {
        if (o.first == orden)
            return o.second;
    }
    return -1;
}

// Times (ms) of the file lists asked for after the send, counted from the send.
QList<qint64> chequeosTrasEnvio(const QList<QPair<QString, qint64>> &v)
{
    QList<qint64> t;
    qint64 envio = -1;
    for (const auto &o : v) {
        if (o.first == QLatin1String("CUSTOMFORCESEND"))
            envio = o.second;
        else if (envio >= 0 && o.first == QLatin1String("CUSTOMGETFILES"))
            t.append(o.second - envio);
    }
    return t;
}

QStringList tiposReporte(Banco &b)
{
    return b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.tiposReporte; });
}

const QString cajaEnvio = QStringLiteral("ERROR en la transferencia de ficheros.|SIM: OK|CSQ (0-31): 21|Operador: red uno|Tec: LTE|IP: 10.0.0.7|Modo: ");
const Desenlace C(Desenlace::Correcto), R(Desenlace::Rechazado), P = R.con(Desenlace::FicherosPendientes);

struct CasoEnvio
{
    const char *nombre;
    int ficheros;            // files in the device
    int modo;
    const char *resultado;   // field 6 of the report
    const char *fallo;       // "refused", "busy send", "keeps" or "keeps, no report"
    Desenlace desenlace;
    QString servidor;        // the server line of the information box; empty when no box
    int chequeos;            // file lists asked for after the send
    const char *trazaEnvio;  // what the send's answer left in the trace
};
const CasoEnvio casosEnvio[] = {
    {"no file", 0, 1, "true", "", R.con(Desenlace::SinFicheroQueEnviar), "", 0, ""},
    {"two files", 2, 1, "true", "", R.con(Desenlace::VariosFicherosQueEnviar), "", 0, ""},
    {"sent, ftp", 1, 1, "true", "", C, "", 1, "OK"},
    {"sent, no report", 1, 0, "false", "", C, "", 1, "OK"},
    {"sent, one channel failed", 1, 3, "true,false", "", R.con(Desenlace::Parcial), "(MQTT,FTP): true,false", 1, "OK"},
    {"sent, both channels failed", 1, 3, "false,false", "", R.con(Desenlace::Parcial), "(MQTT,FTP): false,false", 1, "OK"},
    {"sent, but the server was not reached", 1, 1, "false", "", R, "ERROR", 1, "OK"},
    {"sent, combined, server not reached", 1, 3, "false", "", R, "ERROR", 1, "OK"},
    {"send refused", 1, 2, "true", "refused", P, "OK", 0, "ERROR"},
    {"send answered busy: its empty text traced", 1, 1, "true", "busy send", P, "OK", 0, ""},
    {"send refused, NONE", 1, 0, "true", "refused", P, "", 0, "ERROR"},
    {"file kept after six checks", 1, 1, "false", "keeps", P, "ERROR", 6, "OK"},
    {"file kept, report unreadable", 1, 1, "false", "keeps, no report", P, "", 6, "OK"},
};
} // namespace

class TstPruebas : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { idiomaIngles = false; }

    void lineasDelReporte_data()
    {
        QTest::addColumn<bool>("ingles");
        QTest::addColumn<QString>("campos");
        QTest::addColumn<QString>("esperadas");
        const QString siete = QStringLiteral("1;21;red uno;LTE;10.0.0.7;ftp;");
        const QString es = QStringLiteral("SIM: OK|CSQ (0-31): 21|Operador: red uno|Tec: LTE|IP: 10.0.0.7|Modo: ftp|Comunicación Server: ");
        const QString en = QStringLiteral("SIM: OK|CSQ (0-31): 21|Operator: red uno|Tec: LTE|IP: 10.0.0.7|Mode: ftp|Server communication: ");
        QTest::newRow("es, sent") << false << siete + "true" << es + "OK";
        QTest::newRow("en, sent") << true << siete + "true" << en + "OK";
        QTest::newRow("es, failed") << false << siete + "false" << es + "ERROR";
        QTest::newRow("en, failed") << true << siete + "false" << en + "ERROR";
        QTest::newRow("es, per channel") << false << "0;5;;2G;;mqttftp;true,false"
                                         << "SIM: ERROR|CSQ (0-31): 5|Operador: |Tec: 2G|IP: |Modo: mqttftp|Comunicación Server: (MQTT,FTP): true,false";
        QTest::newRow("en, per channel") << true << "0;5;;2G;;mqttftp;true,false"
                                         << "SIM: ERROR|CSQ (0-31): 5|Operator: |Tec: 2G|IP: |Mode: mqttftp|Server communication: (MQTT,FTP): true,false";
        QTest::newRow("result words are case-sensitive") << true << siete + "TRUE" << en + "(MQTT,FTP): TRUE";
        QTest::newRow("SIM read as a number") << false << "1.0;9" << "SIM: OK|CSQ (0-31): 9";
        QTest::newRow("SIM 11 is not 1") << false << "11;9" << "SIM: ERROR|CSQ (0-31): 9";
        QTest::newRow("4 fields: lines 1 to 4") << false << "1;21;red uno;LTE" << "SIM: OK|CSQ (0-31): 21|Operador: red uno|Tec: LTE";
        QTest::newRow("extra fields ignored") << false << siete + "true;x" << es + "OK";
        QTest::newRow("1 field: no report") << false << "1" << "";
    }
    void lineasDelReporte()
    {
        QFETCH(bool, ingles);
        QFETCH(QString, campos);
        QFETCH(QString, esperadas);
        idiomaIngles = ingles;
        QCOMPARE(textoReporteEnvio(campos.split(QLatin1Char(';'))), lineas(esperadas));
    }

    void tipoPorModo()
    {
        QCOMPARE((QStringList{tipoReporteEnvio(-1), tipoReporteEnvio(0), tipoReporteEnvio(1), tipoReporteEnvio(2), tipoReporteEnvio(3)}),
                 (QStringList{"", "", "ftp", "mqtt", "mqttftp"}));
    }

    void leerReporte_data()
    {
        QTest::addColumn<QString>("fallo");    // of CUSTOMGETREPORT
        QTest::addColumn<QString>("campos");   // the report the device holds
        QTest::addColumn<QString>("reporte");  // the lines read, '|' between
        QTest::addColumn<QStringList>("traza");
        QTest::newRow("read") << "" << "1;21;red uno;LTE" << "SIM: OK|CSQ (0-31): 21|Operador: red uno|Tec: LTE"
                              << QStringList{"OK [1;21;red uno;LTE]"};
        QTest::newRow("one field") << "" << "1" << "" << QStringList{"OK [1]"};
        QTest::newRow("busy") << "busy" << "1;21" << "" << QStringList{};
        QTest::newRow("login needed") << "login" << "1;21" << "" << QStringList{};
        QTest::newRow("no OK") << "refused" << "1;21" << "" << QStringList{"ERROR"};
        QTest::newRow("silent") << "silent" << "1;21" << "" << QStringList{};
    }
    void leerReporte()
    {
        QFETCH(QString, fallo);
        QFETCH(QString, campos);
        QFETCH(QString, reporte);
        QFETCH(QStringList, traza);
        Banco b;
        b.conLogin();
        fallarOrden(b, fallo, QStringLiteral("CUSTOMGETREPORT"));
        b.sim.conDispositivo([&](DispositivoSimulado &d) { d.herramientas.reporte = campos.split(QLatin1Char(';')); });
        QCOMPARE(leerReporteEnvio(b.op, QStringLiteral("mqtt")), lineas(reporte));
        QCOMPARE(b.feedback.estados, QStringList{"Leyendo informe de envío ... "});
        QCOMPARE(b.feedback.traza, traza);
        if (fallo != QLatin1String("silent"))
            QCOMPARE(tiposReporte(b), fallo.isEmpty() ? QStringList{"mqtt"} : QStringList{});
    }

    void testLocal_data()
    {
        QTest::addColumn<bool>("sinLectura");  // the sensor gave no reading
        QTest::newRow("read") << false;
        QTest::newRow("sensor reading failed") << true;
    }
    void testLocal()
    {
        QFETCH(bool, sinLectura);
        Banco b;
        b.conLogin();
        fallarOrden(b, sinLectura ? QStringLiteral("refused") : QString(), QStringLiteral("CUSTOMGETLASTSTATUS"));
        b.sim.conDispositivo([](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("old.csv"), "x"); });
        ListaFicheros lista;
        lista.LFicheros = QStringList{"stale.csv"};
        QStringList repintadas;
        lista.repintar = [&] { repintadas.append(lista.LFicheros.join(QLatin1Char(','))); };
        const Desenlace d = BTestLocal_Click(b.op, paginaCon(1), lista);
        QCOMPARE(d, sinLectura ? Desenlace(Desenlace::Rechazado).con(Desenlace::FicheroSinLectura) : Desenlace(Desenlace::Correcto));
        QCOMPARE(lista.LFicheros, (QStringList{"old.csv", "test_1.csv"}));
        QCOMPARE(lista.LLISTA, QStringLiteral("Ficheros de datos en sensor (2)"));
        // Emptied before the device is asked, shown again after the reading.
        QCOMPARE(repintadas.first(), QString());
        QCOMPARE(repintadas.last(), QStringLiteral("old.csv,test_1.csv"));
        QCOMPARE(b.feedback.estados.mid(0, 4), (QStringList{"Ejecutando test local del sensor ...",
                                                            "Alimentando sensor y esperando 5 segundos para leer ...", leyendoLista,
                                                            lineaEstado(Accion::ListaFicheros, Desenlace::Correcto, 2)}));
        QCOMPARE(nombres(b), (QStringList{"CUSTOMFORCEREAD", "CUSTOMGETFILES", "CUSTOMGETLASTSTATUS"}));
        QCOMPARE(b.feedback.traza, (QStringList{"OK", "OK [old.csv;test_1.csv]", sinLectura ? "ERROR" : "OK"}));
        // Off from the start to the test's own end, nothing enabled in between; the file
        // buttons are only updated while the list is still empty.
        QCOMPARE(b.feedback.botones, botonesDeOperacion);
        QCOMPARE(b.feedback.actualizacionesFicheros, 1);
    }

    // The device powers the sensor for its own reading. When the link fails once the reading
    // may have been asked for, the sensor is powered down from here after the reading's time
    // (once more when that answer is lost too); when that cannot be confirmed, the sensor may
    // still be powered.
    void testLocalEnlacePerdido_data()
    {
        QTest::addColumn<QByteArrayList>("perdidas");  // frames whose answer is lost, one entry each time
        QTest::addColumn<QByteArray>("corte");         // from this frame on the link does not open
        QTest::addColumn<bool>("silencio");            // the logger answers nothing at all
        QTest::addColumn<QStringList>("ordenes");      // test commands the logger took
        QTest::addColumn<QStringList>("alimentacion"); // CUSTOMPOWERSENSOR arguments the logger took
        QTest::addColumn<bool>("quizaAlimentado");
        const QByteArray off = "CUSTOMPOWERSENSOR,0";
        QTest::newRow("reading's answer lost") << QByteArrayList{"CUSTOMFORCEREAD"} << QByteArray() << false
                                               << QStringList{"CUSTOMFORCEREAD"} << QStringList{"0"} << false;
        QTest::newRow("reading's and power-down's answers lost") << QByteArrayList{"CUSTOMFORCEREAD", off} << QByteArray() << false
                                                                 << QStringList{"CUSTOMFORCEREAD"} << QStringList{"0", "0"} << false;
        QTest::newRow("last status's answer lost, link gone") << QByteArrayList{"CUSTOMGETLASTSTATUS"} << off << false
            << QStringList{"CUSTOMFORCEREAD", "CUSTOMGETFILES", "CUSTOMGETLASTSTATUS"} << QStringList{} << true;
        QTest::newRow("no answer at all") << QByteArrayList{} << QByteArray() << true << QStringList{} << QStringList{} << true;
    }
    void testLocalEnlacePerdido()
    {
        QFETCH(QByteArrayList, perdidas);
        QFETCH(QByteArray, corte);
        QFETCH(bool, silencio);
        QFETCH(QStringList, ordenes);
        QFETCH(QStringList, alimentacion);
        QFETCH(bool, quizaAlimentado);
        Banco b;
        b.conLogin();
        fallarOrden(b, silencio ? QStringLiteral("silent") : QString(), QString());
        EnlaceCortado enlace(b.enlace, perdidas, corte);
        Operacion op{enlace, b.feedback, b.prompts};
        ListaFicheros lista;
        const Desenlace d = BTestLocal_Click(op, paginaCon(1), lista);
        QCOMPARE(d.tipo, Desenlace::FalloEnlace);
        QCOMPARE(d.matiz, quizaAlimentado ? Desenlace::SensorQuizaAlimentado : Desenlace::SinMatiz);
        QCOMPARE(nombres(b), ordenes);
        QCOMPARE(ordenesAlimentacion(b), alimentacion);
        // The power-down waits for the reading the device may be making.
        QVERIFY(b.feedback.estados.contains(QStringLiteral("Alimentando sensor y esperando 5 segundos para leer ...")));
        QCOMPARE(b.feedback.botones.last(), (QPair<bool, bool>{true, true}));
    }

    // The list is read the power-up time plus 4 s after the reading was asked for.
    void testLocalEsperaLaAlimentacionMasCuatro()
    {
        Banco b;
        b.conLogin();
        escalaEsperas = 0.02;
        ListaFicheros lista;
        QVERIFY(BTestLocal_Click(b.op, paginaCon(1, QStringLiteral("30")), lista));
        QCOMPARE(b.feedback.estados.at(1), QStringLiteral("Alimentando sensor y esperando 30 segundos para leer ..."));
        const auto v = vistas(b);
        const qint64 espera = momento(v, "CUSTOMGETFILES") - momento(v, "CUSTOMFORCEREAD");
        // 34 s scaled, plus one answer; 30 s would come in well under it.
        QVERIFY2(espera >= 680 && espera < 680 + 1500, qPrintable(QString::number(espera)));
    }

    void testEnvio_data() { filas(casosEnvio); }
    void testEnvio()
    {
        const CasoEnvio &c = fila(casosEnvio);
        const QString fallo = QString::fromLatin1(c.fallo);
        Banco b;
        b.conLogin();
        fallarOrden(b, fallo == QLatin1String("busy send") ? QStringLiteral("busy") : fallo.section(QLatin1Char(','), 0, 0),
                    QStringLiteral("CUSTOMFORCESEND"));
        fallarOrden(b, fallo.endsWith(QLatin1String("no report")) ? QStringLiteral("refused") : QString(),
                    QStringLiteral("CUSTOMGETREPORT"));
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            for (int i = 0; i < c.ficheros; ++i)
                d.ficheros.anadir(QStringLiteral("%1.csv").arg(i), "1");
            d.herramientas.reporte[5] = tipoReporteEnvio(c.modo);
            d.herramientas.reporte[6] = QString::fromLatin1(c.resultado);
            d.herramientas.conservaFichero = fallo.startsWith(QLatin1String("keeps"));
        });
        ListaFicheros lista;
        QCOMPARE(BTestEnvio_Click(b.op, paginaCon(c.modo), lista), c.desenlace);
        const QString caja = c.servidor.isEmpty() ? QString() : cajaEnvio + tipoReporteEnvio(c.modo) + "|Comunicación Server: " + c.servidor;
        QCOMPARE(b.prompts.mensajes, caja.isEmpty() ? QStringList{} : QStringList{lineas(caja)});
        QCOMPARE(b.prompts.mensajesInfo, caja.isEmpty() ? QList<bool>{} : QList<bool>{true});
        QCOMPARE(chequeosTrasEnvio(vistas(b)).size(), c.chequeos);
        const bool empezado = c.ficheros == 1;
        QCOMPARE(nombres(b).contains(QStringLiteral("CUSTOMFORCESEND")), empezado && fallo != QLatin1String("busy send"));
        // After the list reading, the send's answer comes next in the trace, whatever its status.
        if (empezado)
            QCOMPARE(b.feedback.traza.mid(1, 1), QStringList{QString::fromLatin1(c.trazaEnvio)});
        QCOMPARE(tiposReporte(b), empezado && c.modo != 0 && !fallo.endsWith(QLatin1String("no report"))
                                      ? QStringList{tipoReporteEnvio(c.modo)} : QStringList{});
        QCOMPARE(b.feedback.botones.first(), botonesDeOperacion.first());
        QCOMPARE(b.feedback.botones.last(), botonesDeOperacion.last());
        // The list shows the device's files as last read.
        QCOMPARE(lista.LFicheros, b.sim.conDispositivo([](DispositivoSimulado &d) { return d.ficheros.nombres(); }));
    }

    // The list is checked about 1 s after the send and then every 10 s, up to six times: it
    // stops as soon as the file has gone (no wait after it), and waits 10 s more after the sixth.
    void chequeosDelEnvio_data()
    {
        QTest::addColumn<int>("retardo");  // seconds the device takes to send; -1: it keeps the file
        QTest::addColumn<double>("escala");
        QTest::addColumn<int>("chequeos");
        QTest::newRow("sent in 16 s: gone at the third check") << 16 << 0.1 << 3;
        QTest::newRow("kept") << -1 << 0.05 << 6;
    }
    void chequeosDelEnvio()
    {
        QFETCH(int, retardo);
        QFETCH(double, escala);
        QFETCH(int, chequeos);
        Banco b;
        b.conLogin();
        escalaEsperas = escala;
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            d.ficheros.anadir(QStringLiteral("a.csv"), "1");
            d.herramientas.retardoEnvioMs = int(retardo * 1000 * escala);
            d.herramientas.conservaFichero = retardo < 0;
        });
        ListaFicheros lista;
        const Desenlace d = BTestEnvio_Click(b.op, paginaCon(2), lista);
        QCOMPARE(d.matiz, retardo < 0 ? Desenlace::FicherosPendientes : Desenlace::SinMatiz);
        QCOMPARE(lista.LFicheros, retardo < 0 ? QStringList{"a.csv"} : QStringList{});
        QCOMPARE(lista.LLISTA, QStringLiteral("Ficheros de datos en sensor (%1)").arg(lista.LFicheros.size()));
        const auto v = vistas(b);
        const QList<qint64> t = chequeosTrasEnvio(v);
        QCOMPARE(t.size(), chequeos);
        QVERIFY2(t.at(0) >= 1000 * escala && t.at(0) < 10000 * escala, qPrintable(QString::number(t.at(0))));
        for (int i = 1; i < t.size(); ++i) {
            const qint64 paso = t.at(i) - t.at(i - 1);
            QVERIFY2(paso >= 0.95 * 10000 * escala && paso < 20000 * escala, qPrintable(QString::number(paso)));
        }
        const qint64 despues = momento(v, "CUSTOMGETREPORT,mqtt") - momento(v, "CUSTOMFORCESEND") - t.last();
        QVERIFY2(retardo < 0 ? despues >= 0.95 * 10000 * escala : despues < 5000 * escala, qPrintable(QString::number(despues)));
        for (int n = 1; n <= 6; ++n) {
            QCOMPARE(b.feedback.estados.contains(leyendoLista + QStringLiteral("( check %1/6)").arg(n)), n <= chequeos);
            QCOMPARE(b.feedback.estados.contains(QStringLiteral("Comprobando ficheros enviados ... (%1/6)").arg(n)),
                     n < chequeos || retardo < 0);
        }
        QCOMPARE(b.feedback.estados.mid(0, 4), (QStringList{"Efectuando test de envío ...", leyendoLista,
                                                            lineaEstado(Accion::ListaFicheros, Desenlace::Correcto, 1),
                                                            "Un momento, por favor ..."}));
        QVERIFY(b.prompts.mensajes.isEmpty() || retardo < 0);
    }
};

ZNT_PRUEBA(TstPruebas)
#include "tst_pruebas.moc"
