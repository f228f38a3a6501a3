// znt-cli frame and exchange, and secrets refused before sending, run as a program against
// the simulated logger.
#include "Simulador.h"
#include "support/Programa.h"

#include <QProcess>
#include <QTemporaryDir>
#include "support/Pruebas.h"

#include <QtTest>

#include <sys/stat.h>

#include <unistd.h>


// Each test starts a new simulator in init; runs needing a logged-in device set that themselves.
class TstCliEnlace : public QObject
{
    Q_OBJECT
    std::unique_ptr<Simulador> sim;

private slots:
    void init()
    {
        sim = std::make_unique<Simulador>();
        sim->iniciarEnHilo();
    }
    void cleanup() { sim.reset(); }

    void frame_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("salida");
        QTest::addColumn<QString>("error");
        // Expected stdout is the hex frame plus a newline; an empty error column means stderr goes
        // unchecked.
        QTest::newRow("AT") << QStringList{"frame", "AT"} << 0 << "ff0200000241549703\n" << "";
        // The adjacent literals join into one hex string.
        QTest::newRow("type 3") << QStringList{"frame", "--type", "3", "a.csv"} << 0 << "ff0203000561" "2e637376" "e303\n" << "";
        // Text outside Windows-1252 cannot be framed: exit 1 and nothing on stdout.
        QTest::newRow("not Windows-1252") << QStringList{"frame", "ж"} << 1 << "" << "";
    }
    void frame()
    {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QString, salida);
        QFETCH(QString, error);
        const Salida s = ejecutar(args);
        QCOMPARE(s.codigo, codigo);
        QCOMPARE(s.out, salida);
        // Only the first line of stderr is compared.
        if (!error.isEmpty())
            QCOMPARE(s.err.trimmed().split(QLatin1Char('\n')).first(), error);
    }

    // exchange prints the answer as it came, the device's own text.
    void exchange()
    {
        // A non-ASCII value checks the answer is printed as the device's own text, CRLF included.
        sim->setConfiguracion(QStringLiteral("GPRS_apn:año"));
        sim->conDispositivo([](DispositivoSimulado &d) { d.logueado = true; });
        const Salida s = ejecutar({"--port", sim->rutaDispositivo(), "exchange", "AT^KORVENTIS=GETCONFIG"});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        // The device's CRLF and OK come through unchanged, followed by one newline from the CLI.
        QCOMPARE(s.out, QStringLiteral("GPRS_apn:año\r\nOK\n"));
    }

    // A link that failed exits 4 and says where it went and what to do, before the status line.
    void sinRespuestaYPuertoInexistente()
    {
        Fallos f;
        f.silencio = true;
        sim->setFallos(f);
        const QString puerto = sim->rutaDispositivo();
        // --timeout 200 limits the wait, and the message quotes that figure.
        Salida s = ejecutar({"--port", puerto, "--timeout", "200", "exchange", "AT"});
        QCOMPARE(s.codigo, 4);
        QStringList lineas = s.err.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lineas.last(), QStringLiteral("Operación ejecutada con ERROR"));
        // The link's message is the line just before the status line.
        QCOMPARE(lineas.value(lineas.size() - 2),
                 QStringLiteral("znt-cli: sin respuesta de %1 en 200 ms: compruebe el cable y que el registrador esté encendido")
                     .arg(puerto));
        // Without --timeout the wait is 2000 ms, as the English message shows.
        s = ejecutar({"--english", "--port", puerto, "get-config"});
        QCOMPARE(s.codigo, 4);
        QVERIFY2(s.err.contains(QStringLiteral("znt-cli: no answer from %1 within 2000 ms").arg(puerto)), qPrintable(s.err));
        // A port path that does not exist also ends in exit 4.
        s = ejecutar({"--port", "/dev/ttyZNT-no-existe", "exchange", "AT"});
        QCOMPARE(s.codigo, 4);
        QVERIFY2(s.err.contains(QStringLiteral("El puerto serie seleccionado no existe: /dev/ttyZNT-no-existe")), qPrintable(s.err));
        s = ejecutar({"--english", "--port", "/dev/ttyZNT-no-existe", "exchange", "AT"});
        QVERIFY2(s.err.contains(QStringLiteral("The selected serial port does not exist: /dev/ttyZNT-no-existe")), qPrintable(s.err));
        // A damaged answer is the link's failure, from exchange as from every verb, and says so.
        f.silencio = false;
        f.checksumMalo = true;
        sim->setFallos(f);
        // The same exit 4 comes from a bad checksum, with the reason named in English.
        s = ejecutar({"--english", "--port", puerto, "exchange", "AT"});
        QCOMPARE(s.codigo, 4);
        QVERIFY2(s.err.contains(QStringLiteral("checksum does not match")), qPrintable(s.err));
    }

    // Where a password should have come from, and what to give instead.
    void sinFuenteDePassword_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("linea");
        QTest::newRow("exchange, nothing to ask on")
            << QStringList{"exchange", "--type", "4"}
            << "znt-cli: no hay terminal donde pedirlo: dé --password-file FICHERO o la variable ZNT_PASSWORD";
        QTest::newRow("login, nothing to ask on, English")
            << QStringList{"--english", "login"} << "znt-cli: no terminal to ask on: give --password-file FILE or set ZNT_PASSWORD";
        QTest::newRow("login, missing file")
            << QStringList{"--english", "--password-file", "/nonexistent/pw", "login"}
            << "znt-cli: cannot read /nonexistent/pw (--password-file): No such file or directory";
        // Only a regular file is read: a FIFO would hold the run until someone writes to it.
        QTest::newRow("login, FIFO") << QStringList{"--english", "--password-file", "%1/fifo", "login"}
                                     << "znt-cli: cannot read %1/fifo (--password-file): not a regular file";
        QTest::newRow("exchange, folder") << QStringList{"--password-file", "%1", "exchange", "--type", "4"}
                                          << "znt-cli: no se puede leer %1 (--password-file): no es un fichero normal";
        QTest::newRow("new password, FIFO")
            << QStringList{"--english", "--new-password-file", "%1/fifo", "password"}
            << "znt-cli: cannot read %1/fifo (--new-password-file): not a regular file";
        QTest::newRow("new password, missing file")
            << QStringList{"--english", "--new-password-file", "%1/nothing", "password"}
            << "znt-cli: cannot read %1/nothing (--new-password-file): No such file or directory";
    }
    void sinFuenteDePassword()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, linea);
        QTemporaryDir dir;
        // The FIFO is made for every row, and only the rows naming %1/fifo use it.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
        for (QString &a : args)
            a.replace(QLatin1String("%1"), dir.path());
        linea.replace(QLatin1String("%1"), dir.path());
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        // With both variables gone only a file or a terminal could supply a password.
        e.remove(QStringLiteral("ZNT_PASSWORD"));
        e.remove(QStringLiteral("ZNT_NEW_PASSWORD"));
        QElapsedTimer reloj;
        reloj.start();
        const Salida s = ejecutar(QStringList{"--port", sim->rutaDispositivo()} + args, e);
        // A bound on time, so a run held waiting on the FIFO fails here instead of hanging.
        QVERIFY2(reloj.elapsed() < 20000, qPrintable(QString::number(reloj.elapsed())));
        QVERIFY(s.codigo != 0);
        QVERIFY2(s.err.split(QLatin1Char('\n')).contains(linea), qPrintable(s.err));
        // Every refusal happens before anything is sent to the device.
        QCOMPARE(sim->peticionesRecibidas(), 0);
    }

    void passwordNuncaEnLaLineaDeOrdenes()
    {
        QTemporaryDir dir;
        // A password given as an argument is a usage error, exit 64, and nothing is sent.
        const Salida mal = ejecutar({"--port", sim->rutaDispositivo(), "exchange", "--type", "4", "1234"});
        QCOMPARE(mal.codigo, 64);
        QCOMPARE(sim->peticionesRecibidas(), 0);
        QFile f(dir.filePath(QStringLiteral("pw")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1234\n");
        f.close();
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.remove(QStringLiteral("ZNT_PASSWORD"));
        // The same verb reading a regular file succeeds, and the password is echoed on neither
        // stream.
        const Salida ok = ejecutar({"--port", sim->rutaDispositivo(), "--password-file", f.fileName(), "exchange", "--type", "4"}, e);
        QCOMPARE(ok.codigo, 0);
        QVERIFY(!ok.out.contains(QStringLiteral("1234")));
        QVERIFY(!ok.err.contains(QStringLiteral("1234")));
        // No file, no variable, no terminal: a usage error, nothing sent.
        const Salida nada = ejecutar({"--port", sim->rutaDispositivo(), "exchange", "--type", "4"}, e);
        QCOMPARE(nada.codigo, 64);
        // The one request counted is the earlier successful run's.
        QCOMPARE(sim->peticionesRecibidas(), 1);
    }

    // A password that cannot be sent is refused with its reason, never quoting it, and
    // nothing reaches the device.
    void secretoRechazado_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("oculto");  // part of the secret that must not show
        const QString caracter = QStringLiteral("El password contiene caracteres que el dispositivo no admite");
        QTest::newRow("exchange --type 4, character outside Windows-1252")
            << QStringList{"exchange", "--type", "4"} << "ZNT_PASSWORD" << "cłave" << caracter << "ł";
        QTest::newRow("login, character outside Windows-1252")
            << QStringList{"login"} << "ZNT_PASSWORD" << "cłave" << caracter << "ł";
        // The C++ escapes put a literal backslash-r-backslash-n into the value, as the message
        // quotes it.
        QTest::newRow("new password holding the separator")
            << QStringList{"password"} << "ZNT_NEW_PASSWORD" << "new\\r\\nGPRS_apn:injected"
            << "ERROR. El Password contiene caracteres no permitidos ({, } o \\r\\n)" << "injected";
        QTest::newRow("new password holding a brace, English")
            << QStringList{"--english", "password"} << "ZNT_NEW_PASSWORD" << "nu{eva"
            << "ERROR. The Password contains characters that are not allowed ({, } or \\r\\n)" << "nu{eva";
        QTest::newRow("new password, character outside Windows-1252")
            << QStringList{"password"} << "ZNT_NEW_PASSWORD" << "cłave" << "ERROR. " + caracter << "ł";
    }
    void secretoRechazado()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, variable);
        QFETCH(QString, valor);
        QFETCH(QString, mensaje);
        QFETCH(QString, oculto);
        sim->setConfiguracion(QStringLiteral("GPRS_apn:demo"));
        const QString puerto = sim->rutaDispositivo();
        // For new-password rows the device first gets a good login, so the refusal must come from
        // the new value.
        if (variable == QLatin1String("ZNT_NEW_PASSWORD"))
            QCOMPARE(ejecutar({"--port", puerto, "exchange", "--type", "4"}, entornoCon("ZNT_PASSWORD", "1234")).codigo, 0);
        // Requests already counted, including that login, so only the refused run is measured.
        const int antes = sim->peticionesRecibidas();
        const Salida s = ejecutar(QStringList{"--port", puerto} + args, entornoCon(variable, valor));
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.err.contains(mensaje), qPrintable(s.err));
        QVERIFY(!s.err.contains(oculto));
        QVERIFY(!s.out.contains(oculto));
        QCOMPARE(sim->peticionesRecibidas(), antes);
        // Neither the configuration nor the device password changed.
        QCOMPARE(sim->valor(QStringLiteral("GPRS_apn")), QStringLiteral("demo"));
        QCOMPARE(sim->password(), QStringLiteral("1234"));
    }
};

ZNT_PRUEBA(TstCliEnlace)
#include "tst_cli_enlace.moc"
