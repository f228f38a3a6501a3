// znt-cli console, run as a program against the simulated logger: one command a line on
// standard input, answers on stdout, status lines on stderr.
#include "Simulador.h"
#include "base/Idioma.h"
#include "protocol/Trama.h"
#include "support/Programa.h"

#include <QProcess>
#include "support/Pruebas.h"

#include <QtTest>

#include <pty.h>
#include <unistd.h>

// Lets a Fallos value fill a test column.
Q_DECLARE_METATYPE(Fallos)

class TstCliConsola : public QObject
{
    Q_OBJECT
    std::unique_ptr<Simulador> sim;

    // Marks the simulated logger logged in with no login exchange.
    void login()
    {
        sim->conDispositivo([](DispositivoSimulado &d) { d.logueado = true; });
    }

private slots:
    void init()
    {
        // A new simulator for each case, so requests, values and reloads start from this two-key
        // configuration.
        sim = std::make_unique<Simulador>();
        sim->setConfiguracion(QStringLiteral("GPRS_apn:demo\r\nMQTT_password:oculta"));
        sim->iniciarEnHilo();
    }
    void cleanup() { sim.reset(); }

    void consola_data()
    {
        // Columns: standard input, injected faults, exit code, requests the logger receives,
        // stdout, last stderr line.
        QTest::addColumn<QByteArray>("entrada");
        QTest::addColumn<Fallos>("fallos");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("enviadas");
        QTest::addColumn<QString>("salida");
        QTest::addColumn<QString>("ultimaErr");
        const QString ok = QStringLiteral("Operación ejecutada CORRECTAMENTE");
        const QString error = QStringLiteral("Operación ejecutada con ERROR");
        Fallos ocupada;
        ocupada.ocupadoProximas = 1;
        Fallos gigante;
        gigante.gigante = true;
        // The MQTT password is masked in the printed answer, and each answer ends with a newline.
        QTest::newRow("one command") << QByteArray("AT^KORVENTIS=GETCONFIG\n") << Fallos() << 0 << 1
                                     << "GPRS_apn:demo\r\nMQTT_password:********\r\nOK\n" << ok;
        QTest::newRow("two, CR LF and blanks, no last line end")
            << QByteArray("AT^KORVENTIS=RELOADCONFIG\r\n  AT^KORVENTIS=SETPARAM,GPRS_apn,nuevo  ") << Fallos() << 0 << 2
            << "OK\nOK\n" << ok;
        // No input sends nothing, exits 0 and prints no status line.
        QTest::newRow("no input") << QByteArray() << Fallos() << 0 << 0 << "" << "";
        // An empty line goes as an empty frame; the ERROR answer is printed, yet the status is
        // success.
        QTest::newRow("empty line: an empty frame") << QByteArray("\n") << Fallos() << 0 << 1 << "ERROR\n" << ok;
        // A busy answer is printed like any other, and exits 2.
        QTest::newRow("busy, then a good one") << QByteArray("AT^KORVENTIS=GETCONFIG\nAT^KORVENTIS=RELOADCONFIG\n") << ocupada
                                               << 2 << 2 << "\nOK\n" << ok;
        // The 70 000-byte answer prints nothing and exits 4.
        QTest::newRow("70 000 bytes") << QByteArray("AT^KORVENTIS=GETCONFIG\n") << gigante << 4 << 1 << "" << error;
        // The Cyrillic bytes have no Windows-1252 form, so the first line is not sent and exits 1,
        // while the next line still goes out.
        QTest::newRow("not Windows-1252, then a good one")
            << QByteArray("AT^KORVENTIS=SETPARAM,GPRS_apn,\xd0\xb4\xd0\xbe\xd0\xbc\nAT^KORVENTIS=RELOADCONFIG\n") << Fallos() << 1 << 1
            << "OK\n" << ok;
    }
    void consola()
    {
        QFETCH(QByteArray, entrada);
        QFETCH(Fallos, fallos);
        QFETCH(int, codigo);
        QFETCH(int, enviadas);
        QFETCH(QString, salida);
        QFETCH(QString, ultimaErr);
        login();
        sim->setFallos(fallos);
        // Requests are counted from just before the run.
        const int antes = sim->peticionesRecibidas();
        const Salida s = ejecutarConEntrada({"--port", sim->rutaDispositivo(), "--timeout", "300", "console"}, entrada);
        QCOMPARE(s.codigo, codigo);
        QCOMPARE(sim->peticionesRecibidas(), antes + enviadas);
        QCOMPARE(s.out, salida);
        QCOMPARE(s.ultimaLineaErr(), ultimaErr);
        // Standard input is a pipe here, so no "AT: " prompt may appear.
        QVERIFY(!s.err.contains(QStringLiteral("AT: ")));  // no prompt from a pipe
        QVERIFY(!s.out.contains(QStringLiteral("oculta")));
        QVERIFY(!s.err.contains(QStringLiteral("oculta")));
    }

    // Each line goes as a command frame, blanks around it removed.
    void tramaEnviada()
    {
        login();
        const Salida s = ejecutarConEntrada({"--port", sim->rutaDispositivo(), "console"},
                                            "  AT^KORVENTIS=SETPARAM,GPRS_apn,a b  \n");
        QCOMPARE(s.codigo, 0);
        // The frame must match construirTrama's for the trimmed line; the inner space stays.
        QCOMPARE(sim->ultimaPeticion(), *construirTrama(TramaComando, QStringLiteral("AT^KORVENTIS=SETPARAM,GPRS_apn,a b")));
        QCOMPARE(sim->valor(QStringLiteral("GPRS_apn")), QStringLiteral("a b"));
        QCOMPARE(s.err, QStringLiteral("Enviando comando AT ...\nOperación ejecutada CORRECTAMENTE\n"));
    }

    void refusedLineSaysWhy()
    {
        const Salida s = ejecutarConEntrada({"--port", sim->rutaDispositivo(), "--english", "console"},
                                            "AT^KORVENTIS=SETPARAM,GPRS_apn,\xe2\x82\xac\xe2\x98\x83\n");
        QCOMPARE(s.codigo, 1);
        QString motivo;
        // English only around this call, giving the reason znt-cli is expected to print for the
        // same text.
        idiomaIngles = true;
        QVERIFY(!construirTrama(TramaComando, QStringLiteral("AT^KORVENTIS=SETPARAM,GPRS_apn,€☃"), &motivo));
        idiomaIngles = false;
        QCOMPARE(s.err, QStringLiteral("Sending AT command ...\nznt-cli: ") + motivo + QStringLiteral("\nOperation executed with ERROR\n"));
        QVERIFY(s.out.isEmpty());
        QCOMPARE(sim->peticionesRecibidas(), 0);
    }

    // Before a login every answer is printed, and the status says the login is needed.
    void sinLogin()
    {
        // Both lines are sent without a login, each answer printing as an empty line, and the run
        // exits 3.
        const Salida s = ejecutarConEntrada({"--port", sim->rutaDispositivo(), "console"},
                                            "AT^KORVENTIS=GETCONFIG\nAT^KORVENTIS=RELOADCONFIG\n");
        QCOMPARE(s.codigo, 3);
        QCOMPARE(sim->peticionesRecibidas(), 2);
        QCOMPARE(s.out, QStringLiteral("\n\n"));
    }

    // From a terminal the console asks for each command.
    void indicacionEnTerminal()
    {
        login();
        int maestro = -1;
        int esclavo = -1;
        QVERIFY(::openpty(&maestro, &esclavo, nullptr, nullptr, nullptr) == 0);
        QProcess p;
        // In the child, setsid and dup2 make the pty's slave end standard input, so the console
        // sees a terminal.
        p.setChildProcessModifier([esclavo] {
            ::setsid();
            ::dup2(esclavo, STDIN_FILENO);
        });
        p.start(QStringLiteral(ZNT_CLI), {"--port", sim->rutaDispositivo(), "console"});
        QVERIFY(p.waitForStarted());
        ::close(esclavo);
        // Ctrl+D at the start of a line ends terminal input after the command.
        const QByteArray orden("AT^KORVENTIS=RELOADCONFIG\n\x04");
        QCOMPARE(::write(maestro, orden.constData(), size_t(orden.size())), ssize_t(orden.size()));
        QVERIFY(p.waitForFinished(30000));
        ::close(maestro);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardOutput(), QByteArray("OK\n"));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.startsWith(QStringLiteral("AT: ")), qPrintable(err));
        // One prompt before the command and one before the end of input.
        QCOMPARE(err.count(QStringLiteral("AT: ")), 2);
        QCOMPARE(sim->recargas(), 1);
    }
};

ZNT_PRUEBA(TstCliConsola)
#include "tst_cli_consola.moc"
