// The sending report, the local test and the sending test against the simulated logger.
#include "config/PaginaConfiguracion.h"
#include "files/ListaFicheros.h"
#include "base/Idioma.h"
#include "support/Banco.h"
#include "support/EnlaceCortado.h"
#include "tools/PruebasDispositivo.h"
#include "tools/ReporteEnvio.h"

#include "support/Pruebas.h"

#include <QtTest>


namespace {
const QString correcto = QStringLiteral("Operación ejecutada CORRECTAMENTE.");
const QString errorPunto = QStringLiteral("Operación ejecutada con ERROR.");
const QString pendientes = QStringLiteral("Operación ejecutada con ERROR. El dispositivo continúa con ficheros pendientes de envío.");
const QString parcial = QStringLiteral("Operación ejecutada CORRECTAMENTE de forma PARCIAL");
const QString cajaError = QStringLiteral("ERROR en la transferencia de ficheros.\r\n");
const QString leyendoReporte = QStringLiteral("Leyendo informe de envío ... ");
const QString leyendoLista = QStringLiteral("Leyendo ficheros de datos de la memoria del dispositivo ... ");

QString lineas(const QStringList &l)
{
    QString t;
    for (const QString &s : l)
        t += s + QStringLiteral("\r\n");
    return t;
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

QStringList nombres(const QList<QPair<QString, qint64>> &v)
{
    QStringList n;
    for (const auto &o : v)
        n.append(o.first);
    return n;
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

qint64 momento(const QList<QPair<QString, qint64>> &v, const char *orden)
{
    for (const auto &o : v) {
        if (o.first == QLatin1String(orden))
            return o.second;
    }
    return -1;
}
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
        QTest::addColumn<QStringList>("esperadas");
        const QString siete = QStringLiteral("1;21;red uno;LTE;10.0.0.7;ftp;");
        QTest::newRow("es, sent") << false << siete + "true"
            << QStringList{"SIM: OK", "CSQ (0-31): 21", "Operador: red uno", "Tec: LTE", "IP: 10.0.0.7", "Modo: ftp",
                           "Comunicación Server: OK"};
        QTest::newRow("en, sent") << true << siete + "true"
            << QStringList{"SIM: OK", "CSQ (0-31): 21", "Operator: red uno", "Tec: LTE", "IP: 10.0.0.7", "Mode: ftp",
                           "Server communication: OK"};
        QTest::newRow("es, failed") << false << siete + "false"
            << QStringList{"SIM: OK", "CSQ (0-31): 21", "Operador: red uno", "Tec: LTE", "IP: 10.0.0.7", "Modo: ftp",
                           "Comunicación Server: ERROR"};
        QTest::newRow("en, failed") << true << siete + "false"
            << QStringList{"SIM: OK", "CSQ (0-31): 21", "Operator: red uno", "Tec: LTE", "IP: 10.0.0.7", "Mode: ftp",
                           "Server communication: ERROR"};
        QTest::newRow("es, per channel") << false << QStringLiteral("0;5;;2G;;mqttftp;true,false")
            << QStringList{"SIM: ERROR", "CSQ (0-31): 5", "Operador: ", "Tec: 2G", "IP: ", "Modo: mqttftp",
                           "Comunicación Server: (MQTT,FTP): true,false"};
        QTest::newRow("en, per channel") << true << QStringLiteral("0;5;;2G;;mqttftp;true,false")
            << QStringList{"SIM: ERROR", "CSQ (0-31): 5", "Operator: ", "Tec: 2G", "IP: ", "Mode: mqttftp",
                           "Server communication: (MQTT,FTP): true,false"};
        QTest::newRow("result words are case-sensitive") << true << siete + "TRUE"
            << QStringList{"SIM: OK", "CSQ (0-31): 21", "Operator: red uno", "Tec: LTE", "IP: 10.0.0.7", "Mode: ftp",
                           "Server communication: (MQTT,FTP): TRUE"};
        QTest::newRow("SIM read as a number") << false << QStringLiteral("1.0;9")
            << QStringList{"SIM: OK", "CSQ (0-31): 9"};
        QTest::newRow("SIM 11 is not 1") << false << QStringLiteral("11;9") << QStringList{"SIM: ERROR", "CSQ (0-31): 9"};
        QTest::newRow("4 fields: lines 1 to 4") << false << QStringLiteral("1;21;red uno;LTE")
            << QStringList{"SIM: OK", "CSQ (0-31): 21", "Operador: red uno", "Tec: LTE"};
        QTest::newRow("extra fields ignored") << false << siete + "true;x"
            << QStringList{"SIM: OK", "CSQ (0-31): 21", "Operador: red uno", "Tec: LTE", "IP: 10.0.0.7", "Modo: ftp",
                           "Comunicación Server: OK"};
        QTest::newRow("1 field: no report") << false << QStringLiteral("1") << QStringList{};
    }
    void lineasDelReporte()
    {
        QFETCH(bool, ingles);
        QFETCH(QString, campos);
        QFETCH(QStringList, esperadas);
        idiomaIngles = ingles;
        QCOMPARE(textoReporteEnvio(campos.split(QLatin1Char(';'))), lineas(esperadas));
    }

    void tipoPorModo()
    {
        QCOMPARE((QStringList{tipoReporteEnvio(-1), tipoReporteEnvio(0), tipoReporteEnvio(1), tipoReporteEnvio(2),
                              tipoReporteEnvio(3)}),
                 (QStringList{"", "", "ftp", "mqtt", "mqttftp"}));
    }

    void leerReporte_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("reporte");
        QTest::addColumn<QStringList>("traza");
        QTest::newRow("read") << "read" << lineas({"SIM: OK", "CSQ (0-31): 21", "Operador: red uno", "Tec: LTE"})
                              << QStringList{"OK [1;21;red uno;LTE]"};
        QTest::newRow("busy") << "busy" << "" << QStringList{};
        QTest::newRow("login needed") << "login" << "" << QStringList{};
        QTest::newRow("no OK") << "refused" << "" << QStringList{"ERROR"};
        QTest::newRow("one field") << "one" << "" << QStringList{"OK [1]"};
        QTest::newRow("silent") << "silent" << "" << QStringList{};
    }
    void leerReporte()
    {
        QFETCH(QString, caso);
        QFETCH(QString, reporte);
        QFETCH(QStringList, traza);
        Banco b;
        b.conLogin();
        Fallos f;
        f.silencio = caso == QLatin1String("silent");
        if (caso == QLatin1String("busy"))
            f.ocupadoPorComando.insert(QStringLiteral("CUSTOMGETREPORT"), 1);
        if (caso == QLatin1String("login"))
            f.loginPorComando.insert(QStringLiteral("CUSTOMGETREPORT"), 1);
        b.sim.setFallos(f);
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            d.herramientas.reporte = caso == QLatin1String("one") ? QStringList{"1"} : QStringList{"1", "21", "red uno", "LTE"};
            if (caso == QLatin1String("refused"))
                d.herramientas.rechazadas.append(QStringLiteral("CUSTOMGETREPORT"));
        });
        QCOMPARE(leerReporteEnvio(b.op, QStringLiteral("mqtt")), reporte);
        QCOMPARE(b.feedback.estados, QStringList{leyendoReporte});
        QCOMPARE(b.feedback.traza, traza);
        if (caso != QLatin1String("silent"))
            QCOMPARE(b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.tiposReporte; }),
                     caso == QLatin1String("read") || caso == QLatin1String("one") ? QStringList{"mqtt"} : QStringList{});
    }

    void testLocalCorrecto()
    {
        Banco b;
        b.conLogin();
        b.sim.conDispositivo([](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("old.csv"), "x"); });
        ListaFicheros lista;
        lista.LFicheros = QStringList{"stale.csv"};
        QStringList repintadas;
        lista.repintar = [&] { repintadas.append(lista.LFicheros.join(QLatin1Char(','))); };
        QVERIFY(b.cerrar(Accion::TestLocal, BTestLocal_Click(b.op, paginaCon(1), lista)));
        QCOMPARE(lista.LFicheros, (QStringList{"old.csv", "test_1.csv"}));
        QCOMPARE(lista.LLISTA, QStringLiteral("Ficheros de datos en sensor (2)"));
        // Emptied before the device is asked, shown again after the reading.
        QCOMPARE(repintadas.first(), QString());
        QCOMPARE(repintadas.last(), QStringLiteral("old.csv,test_1.csv"));
        QCOMPARE(b.feedback.estados,
                 (QStringList{"Ejecutando test local del sensor ...", "Alimentando sensor y esperando 5 segundos para leer ...",
                              leyendoLista, "Operación ejecutada CORRECTAMENTE (2 ficheros almacenados en memoria)", correcto}));
        QCOMPARE(nombres(vistas(b)), (QStringList{"CUSTOMFORCEREAD", "CUSTOMGETFILES", "CUSTOMGETLASTSTATUS"}));
        QCOMPARE(b.feedback.traza, (QStringList{"OK", "OK [old.csv;test_1.csv]", "OK"}));
        // Off from the start to the test's own end, nothing enabled in between; the file
        // buttons are only updated while the list is still empty.
        QCOMPARE(b.feedback.botones, (QList<QPair<bool, bool>>{{false, false}, {true, true}}));
        QCOMPARE(b.feedback.actualizacionesFicheros, 1);
    }

    void testLocalFallos_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("ordenes");
        QTest::addColumn<QString>("final");
        // A long power-up, so that a refusal that waited for it shows; the row that reads
        // has to wait it out, and takes a short one.
        QTest::addColumn<QString>("segundos");
        QTest::newRow("busy") << "busy" << QStringList{}
                              << "Operación ejecutada con ERROR. El dispositivo está ocupado." << "100";
        QTest::newRow("login needed") << "login" << QStringList{}
                                      << "Operación ejecutada con ERROR. Necesita realizar un LOGIN en el dispositivo." << "100";
        QTest::newRow("refused") << "CUSTOMFORCEREAD" << QStringList{"CUSTOMFORCEREAD"} << errorPunto << "100";
        QTest::newRow("sensor reading failed") << "CUSTOMGETLASTSTATUS"
            << QStringList{"CUSTOMFORCEREAD", "CUSTOMGETFILES", "CUSTOMGETLASTSTATUS"}
            << "Operación ejecutada con ERROR. Fichero creado pero ERROR en la lectura del SENSOR" << "5";
    }
    void testLocalFallos()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, ordenes);
        QFETCH(QString, final);
        QFETCH(QString, segundos);
        Banco b;
        b.conLogin();
        Fallos f;
        if (caso == QLatin1String("busy"))
            f.ocupadoPorComando.insert(QStringLiteral("CUSTOMFORCEREAD"), 1);
        if (caso == QLatin1String("login"))
            f.loginPorComando.insert(QStringLiteral("CUSTOMFORCEREAD"), 1);
        b.sim.setFallos(f);
        b.sim.conDispositivo([&](DispositivoSimulado &d) { d.herramientas.rechazadas.append(caso); });
        ListaFicheros lista;
        lista.LFicheros = QStringList{"stale.csv"};
        // A refused reading must not cost the power-up wait (100 s of the row, 10 s scaled).
        escalaEsperas = 0.1;
        QElapsedTimer reloj;
        reloj.start();
        QVERIFY(!b.cerrar(Accion::TestLocal, BTestLocal_Click(b.op, paginaCon(1, segundos), lista)));
        QCOMPARE(nombres(vistas(b)), ordenes);
        QCOMPARE(b.feedback.ultimoEstado(), final);
        QCOMPARE(b.feedback.botones.last(), (QPair<bool, bool>{true, true}));
        if (ordenes.size() < 3) {
            QVERIFY(lista.LFicheros.isEmpty());
            QCOMPARE(b.feedback.estados.size(), 2);
            QVERIFY(reloj.elapsed() < 5000);
        } else {
            QCOMPARE(lista.LFicheros, QStringList{"test_1.csv"});
        }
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
        QTest::addColumn<QString>("final");
        const QString quiza = lineaEstado(Accion::TestLocal, Desenlace(Desenlace::FalloEnlace).con(Desenlace::SensorQuizaAlimentado));
        const QByteArray off = "CUSTOMPOWERSENSOR,0";
        QTest::newRow("reading's answer lost") << QByteArrayList{"CUSTOMFORCEREAD"} << QByteArray() << false
                                               << QStringList{"CUSTOMFORCEREAD"} << QStringList{"0"} << errorPunto;
        QTest::newRow("reading's and power-down's answers lost")
            << QByteArrayList{"CUSTOMFORCEREAD", off} << QByteArray() << false << QStringList{"CUSTOMFORCEREAD"}
            << QStringList{"0", "0"} << errorPunto;
        QTest::newRow("last status's answer lost, link gone")
            << QByteArrayList{"CUSTOMGETLASTSTATUS"} << off << false
            << QStringList{"CUSTOMFORCEREAD", "CUSTOMGETFILES", "CUSTOMGETLASTSTATUS"} << QStringList{} << quiza;
        QTest::newRow("no answer at all") << QByteArrayList{} << QByteArray() << true << QStringList{} << QStringList{}
                                          << quiza;
    }
    void testLocalEnlacePerdido()
    {
        QFETCH(QByteArrayList, perdidas);
        QFETCH(QByteArray, corte);
        QFETCH(bool, silencio);
        QFETCH(QStringList, ordenes);
        QFETCH(QStringList, alimentacion);
        QFETCH(QString, final);
        Banco b;
        b.conLogin();
        Fallos f;
        f.silencio = silencio;
        b.sim.setFallos(f);
        EnlaceCortado enlace(b.enlace, perdidas, corte);
        Operacion op{enlace, b.feedback, b.prompts};
        ListaFicheros lista;
        const Desenlace d = BTestLocal_Click(op, paginaCon(1), lista);
        mostrarPaso(op, Accion::TestLocal, d);
        QCOMPARE(d.tipo, Desenlace::FalloEnlace);
        QCOMPARE(b.feedback.ultimoEstado(), final);
        QCOMPARE(nombres(vistas(b)), ordenes);
        QCOMPARE(b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesAlimentacion; }), alimentacion);
        // The power-down waits for the reading the device may be making.
        QVERIFY(b.feedback.estados.contains(QStringLiteral("Alimentando sensor y esperando 5 segundos para leer ...")));
        QCOMPARE(b.feedback.botones.last(), (QPair<bool, bool>{true, true}));
    }

    void testLocalEsperaLaAlimentacionMasCuatro()
    {
        Banco b;
        b.conLogin();
        escalaEsperas = 0.05;
        ListaFicheros lista;
        QVERIFY(b.cerrar(Accion::TestLocal, BTestLocal_Click(b.op, paginaCon(1, QStringLiteral("30")), lista)));
        QCOMPARE(b.feedback.estados.at(1), QStringLiteral("Alimentando sensor y esperando 30 segundos para leer ..."));
        const auto v = vistas(b);
        const qint64 espera = momento(v, "CUSTOMGETFILES") - momento(v, "CUSTOMFORCEREAD");
        // 34 s scaled, plus one answer; 30 s would come in well under it.
        QVERIFY2(espera >= 1700 && espera < 1700 + 1500, qPrintable(QString::number(espera)));
    }

    void sinCambiosEstablecidosNoSeEnviaNada_data()
    {
        QTest::addColumn<bool>("envio");
        QTest::newRow("local") << false;
        QTest::newRow("sending") << true;
    }
    void sinCambiosEstablecidosNoSeEnviaNada()
    {
        QFETCH(bool, envio);
        Banco b;
        b.conLogin();
        PaginaConfiguracion p = paginaCon(1);
        p.cambiosPendientes = true;
        ListaFicheros lista;
        lista.LFicheros = QStringList{"a.csv"};
        const int antes = b.sim.peticionesRecibidas();
        if (envio)
            QVERIFY(BTestEnvio_Click(b.op, p, lista) == Desenlace::Cancelado);
        else
            QVERIFY(!BTestLocal_Click(b.op, p, lista));
        QCOMPARE(b.sim.peticionesRecibidas(), antes);
        QCOMPARE(b.prompts.mensajes.size(), 1);
        QVERIFY(b.prompts.mensajes.first().startsWith(QStringLiteral("Ha realizado cambios")));
        QVERIFY(b.feedback.estados.isEmpty());
        QVERIFY(b.feedback.botones.isEmpty());
        QCOMPARE(lista.LFicheros, QStringList{"a.csv"});
    }

    void testEnvio_data()
    {
        QTest::addColumn<QStringList>("ficheros");
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("resultado");      // field 6 of the report
        QTest::addColumn<QString>("fallo");          // "refused", "keeps" or "busy list"
        QTest::addColumn<int>("tipo_");              // the outcome's kind
        QTest::addColumn<int>("matiz");              // and its own wording
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("caja");           // the information box, empty when none
        QTest::addColumn<int>("chequeos");           // file lists asked for after the send
        QTest::addColumn<QString>("trazaEnvio");     // what the send's answer left in the trace
        const QStringList uno{"a.csv"};
        const int R = Desenlace::Rechazado, N = Desenlace::SinMatiz, P = Desenlace::FicherosPendientes;
        const QString reporteFtp = lineas({"SIM: OK", "CSQ (0-31): 21", "Operador: red uno", "Tec: LTE", "IP: 10.0.0.7"});
        auto reporte = [&](const QString &modo, const QString &servidor) {
            return reporteFtp + lineas({"Modo: " + modo, servidor});
        };
        QTest::newRow("no file") << QStringList{} << 1 << "true" << "" << R << int(Desenlace::SinFicheroQueEnviar)
            << "ERROR. Para poder efectuar un test de envío debe haber 1 fichero almacenado localmente." << "" << 0 << QString();
        QTest::newRow("two files") << QStringList{"a.csv", "b.txt"} << 1 << "true" << "" << R << int(Desenlace::VariosFicherosQueEnviar)
            << "ERROR. Para poder efectuar un test de envío debe haber sólo 1 fichero almacenado localmente." << "" << 0 << QString();
        QTest::newRow("list busy") << uno << 1 << "true" << "busy list" << int(Desenlace::Ocupado) << N
            << "Operación ejecutada con ERROR. El dispositivo está ocupado." << "" << 0 << QString();
        QTest::newRow("sent, ftp") << uno << 1 << "true" << "" << int(Desenlace::Correcto) << N << correcto << "" << 1 << "OK";
        QTest::newRow("sent, no report") << uno << 0 << "false" << "" << int(Desenlace::Correcto) << N << correcto << "" << 1 << "OK";
        QTest::newRow("sent, one channel failed") << uno << 3 << "true,false" << "" << R << int(Desenlace::Parcial) << parcial
            << cajaError + reporte("mqttftp", "Comunicación Server: (MQTT,FTP): true,false") << 1 << "OK";
        QTest::newRow("sent, both channels failed") << uno << 3 << "false,false" << "" << R << int(Desenlace::Parcial) << parcial
            << cajaError + reporte("mqttftp", "Comunicación Server: (MQTT,FTP): false,false") << 1 << "OK";
        QTest::newRow("sent, but the server was not reached") << uno << 1 << "false" << "" << R << N
            << errorPunto << cajaError + reporte("ftp", "Comunicación Server: ERROR") << 1 << "OK";
        QTest::newRow("sent, combined, server not reached") << uno << 3 << "false" << "" << R << N
            << errorPunto << cajaError + reporte("mqttftp", "Comunicación Server: ERROR") << 1 << "OK";
        QTest::newRow("send refused") << uno << 2 << "true" << "refused" << R << P << pendientes
            << cajaError + reporte("mqtt", "Comunicación Server: OK") << 0 << "ERROR";
        QTest::newRow("send answered busy: its empty text traced") << uno << 1 << "true" << "busy send"
            << R << P << pendientes << cajaError + reporte("ftp", "Comunicación Server: OK") << 0 << "";
        QTest::newRow("send refused, NONE") << uno << 0 << "true" << "refused" << R << P << pendientes
            << "" << 0 << "ERROR";
        QTest::newRow("file kept after six checks") << uno << 1 << "false" << "keeps" << R << P << pendientes
            << cajaError + reporte("ftp", "Comunicación Server: ERROR") << 6 << "OK";
        QTest::newRow("file kept, report unreadable") << uno << 1 << "false" << "keeps, no report" << R << P
            << pendientes << "" << 6 << "OK";
    }
    void testEnvio()
    {
        QFETCH(QStringList, ficheros);
        QFETCH(int, modo);
        QFETCH(QString, resultado);
        QFETCH(QString, fallo);
        QFETCH(int, tipo_);
        QFETCH(int, matiz);
        QFETCH(QString, final);
        QFETCH(QString, caja);
        QFETCH(int, chequeos);
        QFETCH(QString, trazaEnvio);
        Banco b;
        b.conLogin();
        if (fallo.startsWith(QLatin1String("busy"))) {
            Fallos f;
            f.ocupadoPorComando.insert(fallo == QLatin1String("busy list") ? QStringLiteral("CUSTOMGETFILES")
                                                                            : QStringLiteral("CUSTOMFORCESEND"),
                                       1);
            b.sim.setFallos(f);
        }
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            for (const QString &n : ficheros)
                d.ficheros.anadir(n, "1");
            QStringList &r = d.herramientas.reporte;
            r[5] = tipoReporteEnvio(modo);
            r[6] = resultado;
            d.herramientas.conservaFichero = fallo.startsWith(QLatin1String("keeps"));
            if (fallo == QLatin1String("refused"))
                d.herramientas.rechazadas.append(QStringLiteral("CUSTOMFORCESEND"));
            if (fallo == QLatin1String("keeps, no report"))
                d.herramientas.rechazadas.append(QStringLiteral("CUSTOMGETREPORT"));
        });
        ListaFicheros lista;
        const Desenlace r = b.cerrar(Accion::TestEnvio, BTestEnvio_Click(b.op, paginaCon(modo), lista));
        QCOMPARE(int(r.tipo), tipo_);
        QCOMPARE(int(r.matiz), matiz);
        QCOMPARE(b.feedback.ultimoEstado(), final);
        QCOMPARE(b.prompts.mensajes, caja.isEmpty() ? QStringList{} : QStringList{caja});
        if (!caja.isEmpty())
            QCOMPARE(b.prompts.mensajesInfo, QList<bool>{true});
        const auto v = vistas(b);
        QCOMPARE(chequeosTrasEnvio(v).size(), chequeos);
        const bool empezado = matiz != Desenlace::SinFicheroQueEnviar && matiz != Desenlace::VariosFicherosQueEnviar
                              && fallo != QLatin1String("busy list");
        QCOMPARE(nombres(v).contains(QStringLiteral("CUSTOMFORCESEND")), empezado && fallo != QLatin1String("busy send"));
        // After the list reading, the send's answer comes next in the trace, whatever its status.
        if (empezado)
            QCOMPARE(b.feedback.traza.mid(1, 1), QStringList{trazaEnvio});
        const bool conReporte = empezado && modo != 0;
        QCOMPARE(b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.tiposReporte; }),
                 conReporte && fallo != QLatin1String("keeps, no report") ? QStringList{tipoReporteEnvio(modo)} : QStringList{});
        QCOMPARE(b.feedback.botones.first(), (QPair<bool, bool>{false, false}));
        QCOMPARE(b.feedback.botones.last(), (QPair<bool, bool>{true, true}));
        // The list shows the device's files as last read.
        if (fallo != QLatin1String("busy list"))
            QCOMPARE(lista.LFicheros, b.sim.conDispositivo([](DispositivoSimulado &d) { return d.ficheros.nombres(); }));
    }

    // A device that takes 25 s: checks at about 1, 11, 21 and 31 s, success at the fourth,
    // and no wait after it.
    void testEnvioQueTardaVeinticincoSegundos()
    {
        Banco b;
        b.conLogin();
        const double escala = 0.2;
        escalaEsperas = escala;
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            d.ficheros.anadir(QStringLiteral("a.csv"), "1");
            d.herramientas.retardoEnvioMs = int(25000 * escala);
        });
        ListaFicheros lista;
        QVERIFY(b.cerrar(Accion::TestEnvio, BTestEnvio_Click(b.op, paginaCon(1), lista)) == Desenlace::Correcto);
        QVERIFY(lista.LFicheros.isEmpty());
        QCOMPARE(lista.LLISTA, QStringLiteral("Ficheros de datos en sensor (0)"));
        const auto v = vistas(b);
        const QList<qint64> t = chequeosTrasEnvio(v);
        QCOMPARE(t.size(), 4);
        QVERIFY2(t.at(0) >= 1000 * escala && t.at(0) < 10000 * escala, qPrintable(QString::number(t.at(0))));
        for (int i = 1; i < t.size(); ++i) {
            const qint64 paso = t.at(i) - t.at(i - 1);
            QVERIFY2(paso >= 0.95 * 10000 * escala && paso < 15000 * escala, qPrintable(QString::number(paso)));
        }
        const qint64 despues = momento(v, "CUSTOMGETREPORT,ftp") - momento(v, "CUSTOMFORCESEND") - t.last();
        QVERIFY2(despues < 5000 * escala, qPrintable(QString::number(despues)));

        QStringList esperados{"Efectuando test de envío ...", leyendoLista,
                              "Operación ejecutada CORRECTAMENTE (1 ficheros almacenados en memoria)",
                              "Un momento, por favor ..."};
        for (int n = 1; n <= 4; ++n) {
            esperados << leyendoLista + QStringLiteral("( check %1/6)").arg(n);
            if (n < 4)
                esperados << "Operación ejecutada CORRECTAMENTE (1 ficheros almacenados en memoria)"
                          << QStringLiteral("Comprobando ficheros enviados ... (%1/6)").arg(n);
        }
        esperados << "Operación ejecutada CORRECTAMENTE (0 ficheros almacenados en memoria)" << leyendoReporte << correcto;
        QCOMPARE(b.feedback.estados, esperados);
        QVERIFY(b.prompts.mensajes.isEmpty());
    }

    // A device that keeps the file: six checks, then one more 10-second wait before giving up.
    void testEnvioEsperaTrasElSextoChequeo()
    {
        Banco b;
        b.conLogin();
        escalaEsperas = 0.05;  // 10 s well above one exchange
        b.sim.conDispositivo([](DispositivoSimulado &d) {
            d.ficheros.anadir(QStringLiteral("a.csv"), "1");
            d.herramientas.conservaFichero = true;
        });
        ListaFicheros lista;
        QCOMPARE(BTestEnvio_Click(b.op, paginaCon(2), lista).matiz, Desenlace::FicherosPendientes);
        QCOMPARE(lista.LFicheros, QStringList{"a.csv"});
        const auto v = vistas(b);
        const QList<qint64> t = chequeosTrasEnvio(v);
        QCOMPARE(t.size(), 6);
        const qint64 despues = momento(v, "CUSTOMGETREPORT,mqtt") - momento(v, "CUSTOMFORCESEND") - t.last();
        QVERIFY2(despues >= 0.95 * 10000 * escalaEsperas, qPrintable(QString::number(despues)));
        QVERIFY(b.feedback.estados.contains(QStringLiteral("Comprobando ficheros enviados ... (6/6)")));
    }
};

ZNT_PRUEBA(TstPruebas)
#include "tst_pruebas.moc"
