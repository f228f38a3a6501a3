// The simulated logger's request log: every request a line, no secret in it.
#include "Simulador.h"
#include "support/Programa.h"

#include <QFile>
#include <QTemporaryDir>
#include "support/Pruebas.h"

#include <QtTest>

class TstRegistroSimulador : public QObject
{
    Q_OBJECT

private slots:
    // Commands typed at the console (or sent by a service word) as the log keeps them.
    void secretosOcultos_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("registrado");
        QTest::newRow("one-parameter SETPARAM") << "AT^KORVENTIS=SETPARAM,GPRS_password,hunter2"
                                                << "0 AT^KORVENTIS=SETPARAM,GPRS_password,********";
        QTest::newRow("one-parameter SETPARAM, lower case") << "AT^KORVENTIS=SETPARAM,znt_pin,hunter2"
                                                            << "0 AT^KORVENTIS=SETPARAM,znt_pin,********";
        QTest::newRow("parameter string") << "AT^KORVENTIS=SETPARAMS,{MQTT_password:hunter2\\r\\nGPRS_apn:a\\r\\n}"
                                          << "0 AT^KORVENTIS=SETPARAMS,{MQTT_password:********\\r\\nGPRS_apn:a\\r\\n}";
        QTest::newRow("nothing secret") << "AT^KORVENTIS=SETPARAM,SENSOR_sendToAll,on"
                                        << "0 AT^KORVENTIS=SETPARAM,SENSOR_sendToAll,on";
    }
    void secretosOcultos()
    {
        QFETCH(QString, comando);
        QFETCH(QString, registrado);
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("sim.log"));
        Simulador sim;
        sim.setConfiguracion(QStringLiteral("GPRS_apn:demo\r\nGPRS_password:hunter2"));
        QVERIFY(sim.setFicheroLog(log));
        sim.iniciarEnHilo();
        const QString puerto = sim.rutaDispositivo();
        QCOMPARE(ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "1234")).codigo, 0);
        const Salida s = ejecutarConEntrada({"--port", puerto, "console"}, (comando + QLatin1Char('\n')).toUtf8());
        QCOMPARE(s.codigo, 0);
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        QVERIFY2(!texto.contains(QLatin1String("hunter2")), qPrintable(texto));
        QVERIFY2(texto.split(QLatin1Char('\n')).contains(registrado), qPrintable(texto));
        QVERIFY(texto.startsWith(QLatin1String("4 ********\n")));  // the login's password
    }
};

ZNT_PRUEBA(TstRegistroSimulador)
#include "tst_registro_simulador.moc"
