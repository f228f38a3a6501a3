// The sensor power buttons and setPower against the simulated logger.
#include "base/Idioma.h"
#include "support/Banco.h"
#include "support/EnlaceCortado.h"
#include "tools/Power.h"

#include <QElapsedTimer>
#include "support/Pruebas.h"

#include <QtTest>

class TstPower : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { idiomaIngles = false; }

    void botones_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("fallo");  // "", "busy", "login", "refused"
        QTest::addColumn<bool>("ingles");
        QTest::addColumn<QStringList>("vistas");   // CUSTOMPOWERSENSOR arguments the device took
        QTest::addColumn<QStringList>("estados");
        QTest::addColumn<QStringList>("traza");
        const QString ok = QStringLiteral("Operación ejecutada CORRECTAMENTE");
        const QString error = QStringLiteral("Operación ejecutada con ERROR.");
        const QString on = QStringLiteral("Activando alimentación sensor ...");
        const QString off = QStringLiteral("Desactivando alimentación sensor ...");
        QTest::newRow("on") << 0 << "" << false << QStringList{"1"} << QStringList{on, ok} << QStringList{"OK"};
        // Already off: the command goes all the same.
        QTest::newRow("off while off") << 1 << "" << false << QStringList{"0"} << QStringList{off, ok} << QStringList{"OK"};
        QTest::newRow("any other index is off") << 7 << "" << false << QStringList{"0"} << QStringList{off, ok} << QStringList{"OK"};
        QTest::newRow("refused: the text is still traced") << 0 << "refused" << false << QStringList{}
                                                           << QStringList{on, error} << QStringList{"ERROR"};
        QTest::newRow("busy") << 0 << "busy" << false << QStringList{}
                              << QStringList{on, "Operación ejecutada con ERROR. El dispositivo está ocupado", error}
                              << QStringList{};
        QTest::newRow("login needed") << 1 << "login" << false << QStringList{}
                                      << QStringList{off, "Operación ejecutada con ERROR. Necesita realizar un LOGIN en el dispositivo.", error}
                                      << QStringList{};
        QTest::newRow("busy, English") << 0 << "busy" << true << QStringList{}
                                       << QStringList{"Power up sensor ...", "operation executed with ERROR. Device is busy.",
                                                      "Operation executed with ERROR."}
                                       << QStringList{};
        QTest::newRow("login needed, English") << 1 << "login" << true << QStringList{}
                                               << QStringList{"Power down sensor ...", "operation executed with ERROR. Login needed.",
                                                              "Operation executed with ERROR."}
                                               << QStringList{};
    }
    void botones()
    {
        QFETCH(int, index);
        QFETCH(QString, fallo);
        QFETCH(bool, ingles);
        QFETCH(QStringList, vistas);
        QFETCH(QStringList, estados);
        QFETCH(QStringList, traza);
        idiomaIngles = ingles;
        Banco b;
        if (fallo != QLatin1String("login"))
            b.conLogin();
        Fallos f;
        if (fallo == QLatin1String("busy"))
            f.ocupadoPorComando.insert(QStringLiteral("CUSTOMPOWERSENSOR"), 1);
        b.sim.setFallos(f);
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            if (fallo == QLatin1String("refused"))
                d.herramientas.rechazadas.append(QStringLiteral("CUSTOMPOWERSENSOR"));
        });

        QElapsedTimer reloj;
        reloj.start();
        // Every failure closes on the plain error; the outcome still tells busy and login needed.
        const Desenlace esperado = fallo.isEmpty()                  ? Desenlace::Correcto
                                   : fallo == QLatin1String("busy")  ? Desenlace::Ocupado
                                   : fallo == QLatin1String("login") ? Desenlace::LoginNecesario
                                                                     : Desenlace::Rechazado;
        QVERIFY(b.cerrar(Accion::Alimentacion, alimentacionSensor(b.op, index)) == esperado);
        QCOMPARE(b.feedback.estados, estados);
        QCOMPARE(b.feedback.traza, traza);
        QVERIFY(b.feedback.botones.isEmpty());  // the other buttons are left alone
        QCOMPARE(b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesAlimentacion; }), vistas);
        QCOMPARE(b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.sensorAlimentado; }),
                 fallo.isEmpty() && index == 0);
        // Busy and login-needed stay on the status line for 2 seconds (shrunk a hundredfold).
        if (fallo == QLatin1String("busy") || fallo == QLatin1String("login"))
            QVERIFY(reloj.elapsed() >= 20);
    }

    // The buttons over a failing link (the radar dialog powers through them too): a power-down
    // whose answer is lost is sent once more over the link opened again; one that cannot be
    // confirmed, and a power-up that may have gone through, say the sensor may still be powered.
    void enlacePerdido_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArrayList>("perdidas");  // frames whose answer is lost, one entry each time
        QTest::addColumn<bool>("cortado");             // the link does not open
        QTest::addColumn<QStringList>("vistas");       // CUSTOMPOWERSENSOR arguments the device took
        QTest::addColumn<bool>("quizaAlimentado");
        const QByteArray off = "CUSTOMPOWERSENSOR,0";
        QTest::newRow("off, answer lost once") << 1 << QByteArrayList{off} << false << QStringList{"0", "0"} << false;
        QTest::newRow("off, answer lost twice") << 1 << QByteArrayList{off, off} << false << QStringList{"0", "0"} << true;
        QTest::newRow("off, link gone") << 1 << QByteArrayList{} << true << QStringList{} << true;
        QTest::newRow("on, answer lost") << 0 << QByteArrayList{"CUSTOMPOWERSENSOR,1"} << false << QStringList{"1"} << true;
        QTest::newRow("on, link gone: nothing sent") << 0 << QByteArrayList{} << true << QStringList{} << false;
    }
    void enlacePerdido()
    {
        QFETCH(int, index);
        QFETCH(QByteArrayList, perdidas);
        QFETCH(bool, cortado);
        QFETCH(QStringList, vistas);
        QFETCH(bool, quizaAlimentado);
        Banco b;
        b.conLogin();
        EnlaceCortado enlace(b.enlace, perdidas, cortado ? QByteArray("CUSTOMPOWERSENSOR") : QByteArray());
        Operacion op{enlace, b.feedback, b.prompts};
        const Desenlace d = alimentacionSensor(op, index);
        mostrarPaso(op, Accion::Alimentacion, d);
        QCOMPARE(bool(d), vistas.size() == 2 && !quizaAlimentado);
        QCOMPARE(d.matiz == Desenlace::SensorQuizaAlimentado, quizaAlimentado);
        QCOMPARE(b.feedback.ultimoEstado().contains(QStringLiteral("el sensor puede seguir alimentado")), quizaAlimentado);
        QCOMPARE(b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesAlimentacion; }), vistas);
    }

    void sinRespuesta()
    {
        Banco b;
        b.conLogin();
        Fallos f;
        f.silencio = true;
        b.sim.setFallos(f);
        QVERIFY(!setPower(b.op, true));
        QVERIFY(b.feedback.estados.isEmpty());
        QVERIFY(b.feedback.traza.isEmpty());
    }
};

ZNT_PRUEBA(TstPower)
#include "tst_power.moc"
