// The simulated logger's request log: every request a line, no secret in it.
#include "Simulador.h"
#include "support/Ficheros.h"
#include "support/Programa.h"
#include "support/Pruebas.h"

#include <QtTest>

class TstRegistroSimulador : public QObject
{
    Q_OBJECT

private slots:
    // Commands typed at the console as the log keeps them, a secret's value (its key in any
    // letter case) masked; the login's password too.
    void secretosOcultos()
    {
        const QStringList comandos = {"SETPARAM,GPRS_password,hunter2", "SETPARAM,znt_pin,hunter2",
                                      "SETPARAM,SENSOR_sendToAll,on", "SETPARAMS,{MQTT_password:hunter2\\r\\nGPRS_apn:a\\r\\n}"};
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("sim.log"));
        Simulador sim;
        sim.setConfiguracion(QStringLiteral("GPRS_apn:demo\r\nGPRS_password:hunter2"));
        QVERIFY(sim.setFicheroLog(log));
        sim.iniciarEnHilo();
        QCOMPARE(ejecutar({"--port", sim.rutaDispositivo(), "login"}, entornoCon("ZNT_PASSWORD", "1234")).codigo, 0);
        const QString entrada = QStringLiteral("AT^KORVENTIS=") + comandos.join(QStringLiteral("\nAT^KORVENTIS=")) + '\n';
        QCOMPARE(ejecutarConEntrada({"--port", sim.rutaDispositivo(), "console"}, entrada.toUtf8()).codigo, 0);
        const QString texto = QString::fromUtf8(bytesDeFichero(log));
        QVERIFY2(!texto.contains(QLatin1String("hunter2")), qPrintable(texto));
        const QStringList lineas = texto.split(QLatin1Char('\n'));
        QCOMPARE(lineas.value(0), QStringLiteral("4 ********"));
        for (const QString &c : comandos)
            QVERIFY2(lineas.contains("0 AT^KORVENTIS=" + QString(c).replace("hunter2", "********")), qPrintable(c));
    }
};

ZNT_PRUEBA(TstRegistroSimulador)
#include "tst_registro_simulador.moc"
