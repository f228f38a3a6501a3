// znt-cli configuration verbs, run as a program against the simulated logger.
#include "Simulador.h"
#include "support/Demo.h"
#include "support/Ficheros.h"
#include "support/Programa.h"
#include "protocol/General.h"

#include <QFile>
#include <QTemporaryDir>
#include "support/Pruebas.h"

#include <QtTest>

class TstCliConfiguracion : public QObject
{
    Q_OBJECT
    std::unique_ptr<Simulador> sim;
    QTemporaryDir dir;
    QString puerto;

    QString fichero(const QString &nombre, const QByteArray &contenido)
    {
        return escribirFichero(dir.filePath(nombre), contenido);
    }
    static QByteArray demo() { return bytesConfiguracionDemo(); }
    int login() { return ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "1234")).codigo; }
    void entrar() { sim->conDispositivo([](DispositivoSimulado &d) { d.logueado = true; }); }

private slots:
    void init()
    {
        sim = std::make_unique<Simulador>();
        sim->setConfiguracion(QString::fromUtf8(demo()).replace(QLatin1String("\n"), QLatin1String("\r\n")));
        sim->iniciarEnHilo();
        puerto = sim->rutaDispositivo();
    }
    void cleanup() { sim.reset(); }

    void paramsOcultaSecretos()
    {
        const QString f = fichero(QStringLiteral("lf.txt"), demo());  // bare LF lines
        Salida s = ejecutar({"params", f});
        QCOMPARE(s.codigo, 0);
        QVERIFY(s.out.startsWith(QStringLiteral("{GPRS_apn:internet.demo\\r\\n")));
        QVERIFY(s.out.contains(QStringLiteral("GPRS_password:********\\r\\n")));
        QVERIFY(!s.out.contains(QStringLiteral("demo-sim-pass")));
        s = ejecutar({"params", "--show-secrets", f});
        QVERIFY(s.out.contains(QStringLiteral("GPRS_password:demo-sim-pass\\r\\n")));
        // CR LF lines give the same string.
        const QString crlf = fichero(QStringLiteral("crlf.txt"), demo().replace("\n", "\r\n"));
        QCOMPARE(ejecutar({"params", "--show-secrets", crlf}).out, s.out);
    }

    // A page the check refuses gives no string: a separator inside a secret would show what follows it.
    void paramsRechazaLoQueCheckRechaza()
    {
        const QString f = fichero(QStringLiteral("sep.txt"),
                                  demo().replace("GPRS_password:demo-sim-pass", "GPRS_password:abc\\r\\nTOPSECRET"));
        QCOMPARE(ejecutar({"check", f}).codigo, 1);
        const Salida s = ejecutar({"params", f});
        QCOMPARE(s.codigo, 1);
        QVERIFY(s.out.isEmpty());
        QVERIFY(!s.err.contains(QStringLiteral("TOPSECRET")));
    }

    // The same text however it is stored: the parameter string does not change.
    void lecturaDeFichero_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        const QByteArray texto = demo().replace("GPRS_password:demo-sim-pass", "GPRS_password:contraseña");
        QByteArray cp1252 = texto;
        cp1252.replace("contraseña", "contrase\xf1" "a");
        QTest::newRow("UTF-8, CR LF") << QByteArray(texto).replace("\n", "\r\n");
        QTest::newRow("UTF-8, CR only") << QByteArray(texto).replace("\n", "\r");
        QTest::newRow("UTF-8, byte-order mark") << QByteArray("\xef\xbb\xbf") + texto;
        QTest::newRow("Windows-1252, LF") << cp1252;
        QTest::newRow("Windows-1252, CR only") << QByteArray(cp1252).replace("\n", "\r");
    }
    void lecturaDeFichero()
    {
        QFETCH(QByteArray, contenido);
        const QByteArray texto = demo().replace("GPRS_password:demo-sim-pass", "GPRS_password:contraseña");
        const Salida referencia = ejecutar({"params", "--show-secrets", fichero(QStringLiteral("ref.txt"), texto)});
        QCOMPARE(referencia.codigo, 0);
        QVERIFY(referencia.out.contains(QStringLiteral("\\r\\nGPRS_password:contraseña\\r\\n")));
        QVERIFY(referencia.out.contains(QStringLiteral("\\r\\nZNT_TPServer2:time.example.org\\r\\n")));
        const Salida s = ejecutar({"params", "--show-secrets", fichero(QStringLiteral("f.txt"), contenido)});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.out, referencia.out);
    }

    void textoGrande_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("codigo");
        QTest::newRow("1 MiB") << qint64(1048576) << 0;
        QTest::newRow("1 MiB and a byte") << qint64(1048577) << 1;
        QTest::newRow("50 MB") << qint64(50000000) << 1;
    }
    void textoGrande()
    {
        QFETCH(qint64, bytes);
        QFETCH(int, codigo);
        // The demo, then a line without a colon (ignored) up to the size; larger ones sparse.
        QByteArray texto = demo() + '\n';
        const qint64 relleno = qMin<qint64>(bytes, 1048577) - texto.size();
        texto += QByteArray(relleno - 1, '#') + '\n';
        const QString f = fichero(QStringLiteral("grande.txt"), texto);
        if (bytes > texto.size())
            QVERIFY(QFile::resize(f, bytes));
        const Salida s = ejecutar({"check", f});
        QCOMPARE(s.codigo, codigo);
        if (codigo != 0)
            QCOMPARE(s.ultimaLineaErr(), QStringLiteral("znt-cli: %1 supera 1 MiB (1048576 bytes), el máximo de un "
                                                        "texto de configuración; no se ha leído").arg(f));
    }

    void check_data()
    {
        QTest::addColumn<QByteArray>("linea");
        QTest::addColumn<QByteArray>("cambio");  // what the line becomes
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("aviso");  // in the messages
        QTest::newRow("passes") << QByteArray() << QByteArray() << 0 << QString() << QString();
        QTest::newRow("blank APN") << QByteArray("GPRS_apn:internet.demo") << QByteArray("GPRS_apn: ") << 1 << "GPRS_apn [APN:]"
                                   << "El campo APN no puede ser nulo.";
        QTest::newRow("brace in a field") << QByteArray("FTP_upath:datos/pozo01") << QByteArray("FTP_upath:datos/{x}") << 1
                                          << "FTP_upath [Ruta:]" << "({, } o \\r\\n)";
        QTest::newRow("APN outside Windows-1252") << QByteArray("GPRS_apn:internet.demo") << QByteArray("GPRS_apn:interneł") << 1
                                                  << "GPRS_apn [APN:]" << "\"ł\" (U+0142)";
        QTest::newRow("ESC in a topic, shown escaped") << QByteArray("MQTT_attopic1:at/pozo01") << QByteArray("MQTT_attopic1:\x1b[2J")
                                                       << 1 << "MQTT_attopic1 [Tópico AT:]" << "(U+001B)";
        QTest::newRow("NUL in a password, not named") << QByteArray("GPRS_password:demo-sim-pass")
                                                      << QByteArray("GPRS_password:a\0b", 17) << 1 << "GPRS_password [Password:]"
                                                      << "El campo contiene un carácter de control, que";
        QTest::newRow("reading hour 24") << QByteArray("SENSOR_hourForRead:0;6;12;18") << QByteArray("SENSOR_hourForRead:0;6;12;24")
                                         << 1 << "SENSOR_hourForRead [Lecturas:]" << "\"24\", que no es una hora UTC de 0 a 23.";
        QTest::newRow("sending hour without its reading") << QByteArray("SENSOR_hourForSend:12") << QByteArray("SENSOR_hourForSend:8")
                                                          << 1 << "SENSOR_hourForSend [Envíos:]" << "El envío 8 no tiene su lectura";
        QTest::newRow("hours under the minute base") << QByteArray("SENSOR_baseTime:hour") << QByteArray("SENSOR_baseTime:minute")
                                                     << 1 << "SENSOR_hourForRead [Lecturas:]" << "\"6\", que no es un minuto de 0 a 55, de 5 en 5.";
        QTest::newRow("a masked secret is kept") << QByteArray("MQTT_password:demo-mqtt-pass") << QByteArray("MQTT_password:********")
                                                 << 0 << QString()
                                                 << "znt-cli: MQTT_password is ******** in %1: set-config keeps the device's value";
    }
    void check()
    {
        QFETCH(QByteArray, linea);
        QFETCH(QByteArray, cambio);
        QFETCH(int, codigo);
        QFETCH(QString, foco);
        QFETCH(QString, aviso);
        QByteArray texto = demo();
        if (!linea.isEmpty()) {
            QVERIFY(texto.contains(linea + '\n'));
            texto.replace(linea + '\n', cambio + '\n');
        }
        const QString f = fichero(QStringLiteral("c.txt"), texto);
        const Salida s = ejecutar({"check", f});
        QCOMPARE(s.codigo, codigo);
        QVERIFY(s.out.isEmpty());
        if (codigo != 0)
            QCOMPARE(s.ultimaLineaErr(), foco);
        else
            QCOMPARE(s.ultimaLineaErr(), QStringLiteral("%1: la configuración pasa la comprobación").arg(f));
        QVERIFY2(s.err.contains(aviso.arg(f)), qPrintable(s.err));
        QVERIFY(!s.err.contains(QChar(0x1b)));
        QVERIFY(!s.err.contains(QStringLiteral("demo-")));
        // set-config refuses the same texts before it talks to the device.
        if (codigo != 0) {
            const Salida e = ejecutar({"--port", puerto, "set-config", f});
            QCOMPARE(e.codigo, codigo);
            QCOMPARE(e.ultimaLineaErr(), foco);
            QCOMPARE(sim->peticionesRecibidas(), 0);
        }
    }

    // The login that is followed by a failed configuration read exits with the read's status.
    void loginConLecturaFallida_data()
    {
        QTest::addColumn<bool>("ocupado");
        QTest::addColumn<int>("codigo");
        QTest::newRow("read refused") << false << 1;
        QTest::newRow("read answered busy") << true << 2;
    }
    void loginConLecturaFallida()
    {
        QFETCH(bool, ocupado);
        QFETCH(int, codigo);
        if (ocupado) {
            Fallos f;
            f.ocupadoPorComando.insert(QStringLiteral("GETCONFIG"), 1);
            sim->setFallos(f);
        } else {
            sim->conDispositivo([](DispositivoSimulado &d) { d.herramientas.rechazadas.append(QStringLiteral("GETCONFIG")); });
        }
        const Salida s = ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "1234"));
        QCOMPARE(s.codigo, codigo);
        QVERIFY2(s.err.contains(QStringLiteral("Realizando LOGIN ...\nOperación ejecutada CORRECTAMENTE\nLeyendo configuración")),
                 qPrintable(s.err));
        QVERIFY2(s.err.contains(QStringLiteral("znt-cli: el LOGIN se ha hecho; ha fallado la lectura de la "
                                               "configuración que le sigue")),
                 qPrintable(s.err));
        QVERIFY(s.ultimaLineaErr().startsWith(QStringLiteral("Operación ejecutada con ERROR")));
        QVERIFY(sim->logueado());
    }

    void loginYLecturas()
    {
        QCOMPARE(ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "0000")).codigo, 3);
        QCOMPARE(login(), 0);
        Salida s = ejecutar({"--port", puerto, "get-config"});
        QCOMPARE(s.codigo, 0);
        QVERIFY(s.out.contains(QStringLiteral("GPRS_apn:internet.demo")));
        QVERIFY(s.out.contains(QStringLiteral("LOGGER_serverPassword:********")));
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        s = ejecutar({"--port", puerto, "--show-secrets", "get-config"});
        QVERIFY(s.out.contains(QStringLiteral("LOGGER_serverPassword:demo-ftp-pass")));
    }

    void setConfigEscribeEnElEquipo()
    {
        entrar();
        QByteArray texto = demo();
        texto.replace("ZNT_TPServer:pool.ntp.org", "ZNT_TPServer:ntp.año.es");
        const Salida s = ejecutar({"--port", puerto, "set-config", fichero(QStringLiteral("n.txt"), texto)});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(sim->valor(QStringLiteral("ZNT_TPServer")), QStringLiteral("ntp.año.es"));
        QCOMPARE(sim->recargas(), 1);
        // A page that fails the check sends nothing.
        const int antes = sim->peticionesRecibidas();
        texto.replace("GPRS_apn:internet.demo", "GPRS_apn:");
        const Salida mal = ejecutar({"--port", puerto, "set-config", fichero(QStringLiteral("m.txt"), texto)});
        QCOMPARE(mal.codigo, 1);
        QCOMPARE(mal.ultimaLineaErr(), QStringLiteral("GPRS_apn [APN:]"));
        QCOMPARE(sim->peticionesRecibidas(), antes);
    }

    // What get-config prints, set-config writes back without touching the device's secrets.
    void idaYVueltaConservaSecretos()
    {
        entrar();
        const Salida g = ejecutar({"--port", puerto, "get-config"});
        QCOMPARE(g.codigo, 0);
        QVERIFY(!g.out.contains(QLatin1Char('\r')));
        QVERIFY(g.out.startsWith(QStringLiteral("GPRS_apn:internet.demo\n")));
        QVERIFY(g.out.endsWith(QStringLiteral("ZNT_TPServer2:time.example.org\n")));  // no closing OK
        const QString f = fichero(QStringLiteral("device.txt"), g.out.toUtf8());
        const Salida c = ejecutar({"check", f});
        QCOMPARE(c.codigo, 0);
        for (const char *clave : {"GPRS_password", "LOGGER_serverPassword", "MQTT_password", "ZNT_PIN"})
            QVERIFY2(c.err.contains(QStringLiteral("%1 is ******** in").arg(QLatin1String(clave))), qPrintable(c.err));
        const Salida s = ejecutar({"--port", puerto, "set-config", f});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(sim->recargas(), 1);
        QCOMPARE(sim->valor(QStringLiteral("GPRS_password")), QStringLiteral("demo-sim-pass"));
        QCOMPARE(sim->valor(QStringLiteral("LOGGER_serverPassword")), QStringLiteral("demo-ftp-pass"));
        QCOMPARE(sim->valor(QStringLiteral("MQTT_password")), QStringLiteral("demo-mqtt-pass"));
        QCOMPARE(sim->valor(QStringLiteral("ZNT_PIN")), QStringLiteral("0000"));
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
    }

    void secretosSinLecturaNoEnvianNada_data()
    {
        QTest::addColumn<bool>("login");
        QTest::addColumn<int>("ocupado");
        QTest::addColumn<int>("codigo");
        QTest::newRow("login needed") << false << 0 << 3;
        QTest::newRow("busy") << true << 1 << 2;
    }
    void secretosSinLecturaNoEnvianNada()
    {
        QFETCH(bool, login);
        QFETCH(int, ocupado);
        QFETCH(int, codigo);
        if (login)
            entrar();
        Fallos fallos;
        fallos.ocupadoProximas = ocupado;
        sim->setFallos(fallos);
        const int antes = sim->peticionesRecibidas();
        QByteArray texto = demo();
        texto.replace("ZNT_PIN:0000", "ZNT_PIN:********").replace("GPRS_apn:internet.demo", "GPRS_apn:otra");
        const QString f = fichero(QStringLiteral("m.txt"), texto);
        const Salida s = ejecutar({"--port", puerto, "set-config", f});
        QCOMPARE(s.codigo, codigo);
        QVERIFY2(s.err.contains(QStringLiteral("znt-cli: the device's configuration could not be read, so its values "
                                               "of ZNT_PIN (******** in %1) cannot be kept; nothing was written").arg(f)),
                 qPrintable(s.err));
        QCOMPARE(sim->peticionesRecibidas(), antes + 1);  // the reading only
        QCOMPARE(sim->valor(QStringLiteral("GPRS_apn")), QStringLiteral("internet.demo"));
    }

    // A key the page does not know is named, with the key it may mean; nothing is sent.
    void claveDesconocida_data()
    {
        QTest::addColumn<QByteArray>("linea");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("typo") << QByteArray("MQTT_servr:x") << "znt-cli: MQTT_servr: unknown key; did you mean MQTT_server?";
        QTest::newRow("nothing close") << QByteArray("FIRMWARE:1.2") << "znt-cli: FIRMWARE: unknown key";
        QTest::newRow("the access password") << QByteArray("SENSOR_password:x")
                                             << "znt-cli: SENSOR_password: not a setting of the configuration page "
                                                "(the password verb changes it)";
    }
    void claveDesconocida()
    {
        QFETCH(QByteArray, linea);
        QFETCH(QString, aviso);
        entrar();
        const int antes = sim->peticionesRecibidas();
        const QString antesConfig = sim->configuracion();
        // The whole demo with the line added, and the line alone.
        for (const QByteArray &texto : {demo() + linea + '\n', linea + '\n'}) {
            const QString f = fichero(QStringLiteral("k.txt"), texto);
            for (const QStringList &verbo : {QStringList{"check", f}, QStringList{"params", f},
                                             QStringList{"--port", puerto, "set-config", f},
                                             QStringList{"--port", puerto, "set-config", "--replace", f}}) {
                const Salida s = ejecutar(verbo);
                QCOMPARE(s.codigo, 1);
                QVERIFY(s.out.isEmpty());
                QCOMPARE(s.ultimaLineaErr(), aviso);
            }
        }
        QCOMPARE(sim->peticionesRecibidas(), antes);
        QCOMPARE(sim->configuracion(), antesConfig);
    }

    // A file of one line changes that setting and no other.
    void unaLineaCambiaUnAjuste_data()
    {
        QTest::addColumn<QByteArray>("linea");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("porEntrada");  // given as "-" on the standard input
        QTest::newRow("MQTT server") << QByteArray("MQTT_server:broker.nuevo") << "MQTT_server" << "broker.nuevo" << false;
        QTest::newRow("from the standard input") << QByteArray("MQTT_server:broker.nuevo") << "MQTT_server" << "broker.nuevo" << true;
        QTest::newRow("key in another letter case") << QByteArray("gprs_APN:apn.nuevo") << "GPRS_apn" << "apn.nuevo" << false;
        QTest::newRow("a masked secret changes nothing") << QByteArray("ZNT_PIN:********") << "ZNT_PIN" << "0000" << false;
        QTest::newRow("a calibration value as the device holds it") << QByteArray("SENSOR_range:10") << "SENSOR_range"
                                                                    << "10.0" << false;
    }
    void unaLineaCambiaUnAjuste()
    {
        QFETCH(QByteArray, linea);
        QFETCH(QString, clave);
        QFETCH(QString, valor);
        QFETCH(bool, porEntrada);
        entrar();
        const Claves antes = parsearClaves(sim->configuracion());
        const Salida s = porEntrada ? ejecutarConEntrada({"--port", puerto, "set-config", "-"}, linea + '\n')
                                   : ejecutar({"--port", puerto, "set-config", fichero(QStringLiteral("una.txt"), linea + '\n')});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(sim->recargas(), 1);
        const Claves despues = parsearClaves(sim->configuracion());
        QCOMPARE(despues.clavesEnOrden(), antes.clavesEnOrden());
        for (const QString &k : antes.clavesEnOrden())
            QCOMPARE(k + QLatin1Char('=') + despues.valor(k),
                     k + QLatin1Char('=') + (k == clave ? valor : antes.valor(k)));
    }

    // --replace keeps the whole-page meaning: a key left out is written empty.
    void reemplazarEscribeLaPaginaDelFichero()
    {
        entrar();
        QByteArray texto = demo();
        texto.replace("MQTT_server:mqtt.example.org\n", "");
        const QString f = fichero(QStringLiteral("sin-servidor.txt"), texto);
        QCOMPARE(ejecutar({"--port", puerto, "set-config", f}).codigo, 0);
        QCOMPARE(sim->valor(QStringLiteral("MQTT_server")), QStringLiteral("mqtt.example.org"));
        QCOMPARE(ejecutar({"--port", puerto, "set-config", "--replace", f}).codigo, 0);
        QCOMPARE(sim->valor(QStringLiteral("MQTT_server")), QString());
        // A one-line file is no whole page: the check refuses it before anything is sent.
        const int antes = sim->peticionesRecibidas();
        const Salida s = ejecutar({"--port", puerto, "set-config", "--replace",
                                   fichero(QStringLiteral("una.txt"), "MQTT_server:x\n")});
        QCOMPARE(s.codigo, 1);
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("GPRS_apn [APN:]"));
        QCOMPARE(sim->peticionesRecibidas(), antes);
    }

    // What set-config cannot do or cannot know is refused before anything is written.
    void sobreElEquipoRechaza_data()
    {
        QTest::addColumn<bool>("login");
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("aviso");
        // Before a login it says to log in first, not to write the file's page alone.
        QTest::newRow("device not read") << false << QByteArray("MQTT_server:x\n") << 3
                                         << "Operación ejecutada con ERROR. Necesita realizar un LOGIN en el dispositivo.";
        QTest::newRow("a calibration value set-config cannot write")
            << true << QByteArray("SENSOR_range:5\n") << 1
            << "znt-cli: SENSOR_range: set by init-sensor, not by set-config (the device holds \"10.0\")";
        QTest::newRow("the result fails the check") << true << QByteArray("ZNT_TPServer: \n") << 1 << "ZNT_TPServer [Servidor 1:]";
        // A device that answers without some settings: the file leaves them out, so a merge
        // would blank them.
        QTest::newRow("the device's reading lacks settings")
            << true << QByteArray("MQTT_server:broker.nuevo\nMQTT_atrtopic:r/t\n") << 1
            << "znt-cli: the device's configuration lacks FTP_upath, MQTT_attopic1, which %1 leaves out: they would "
               "be written empty; nothing was written (--replace writes a whole page as given)";
    }
    void sobreElEquipoRechaza()
    {
        QFETCH(bool, login);
        QFETCH(QByteArray, texto);
        QFETCH(int, codigo);
        QFETCH(QString, aviso);
        if (QByteArray(QTest::currentDataTag()).contains("lacks")) {
            QString parcial;
            for (const QString &linea : sim->configuracion().split(QStringLiteral("\r\n")))
                if (!linea.startsWith(QLatin1String("FTP_upath:")) && !linea.startsWith(QLatin1String("MQTT_attopic1:"))
                    && !linea.startsWith(QLatin1String("MQTT_atrtopic:")))
                    parcial += linea + QStringLiteral("\r\n");
            sim->setConfiguracion(parcial);
        }
        if (login)
            entrar();
        const QString antes = sim->configuracion();
        const QString f = fichero(QStringLiteral("s.txt"), texto);
        const Salida s = ejecutar({"--port", puerto, "set-config", f});
        QCOMPARE(s.codigo, codigo);
        QCOMPARE(s.ultimaLineaErr(), aviso.arg(f));
        QCOMPARE(sim->configuracion(), antes);
        QCOMPARE(sim->recargas(), 0);
    }

    void textoDelEquipoEscapado()
    {
        sim->setConfiguracion(QString::fromUtf8(demo())
                                  .replace(QLatin1String("MQTT_attopic1:at/pozo01"), QStringLiteral("MQTT_attopic1:at\x1b[2J\x07"))
                                  .replace(QLatin1String("\n"), QLatin1String("\r\n")));
        entrar();
        const Salida s = ejecutar({"--port", puerto, "get-config"});
        QCOMPARE(s.codigo, 0);
        QVERIFY(s.out.contains(QStringLiteral("\nMQTT_attopic1:at\\x1b[2J\\x07\n")));
        QVERIFY(!s.out.contains(QChar(0x1b)));
        QVERIFY(!s.out.contains(QChar(0x07)));
    }

    void salirYCambiarPassword()
    {
        entrar();
        Salida s = ejecutar({"--port", puerto, "password"}, entornoCon("ZNT_NEW_PASSWORD", " nueva "));
        QCOMPARE(s.codigo, 0);
        QCOMPARE(sim->password(), QStringLiteral("nueva"));
        QVERIFY(!s.err.contains(QStringLiteral("nueva")));
        QCOMPARE(ejecutar({"--port", puerto, "exit-config"}).codigo, 0);
        QVERIFY(!sim->logueado());
        QCOMPARE(ejecutar({"--port", puerto, "exit-config"}).codigo, 3);
        QCOMPARE(ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "nueva")).codigo, 0);
    }
};

ZNT_PRUEBA(TstCliConfiguracion)
#include "tst_cli_configuracion.moc"
