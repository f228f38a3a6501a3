// znt-cli over configuration files (.znt), run as a program.
#include "Simulador.h"
#include "support/Demo.h"
#include "support/Ficheros.h"
#include "support/Programa.h"
#include "configfile/FicheroZnt.h"

#include <QFile>
#include <QTemporaryDir>
#include "support/Pruebas.h"

#include <QtTest>

class TstCliFicheroConfiguracion : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    // Returns the full path of the file written inside the test's temporary folder.
    QString fichero(const QString &nombre, const QByteArray &contenido)
    {
        return escribirFichero(dir.filePath(nombre), contenido);
    }
    static QByteArray leer(const QString &ruta)
    {
        QFile f(ruta);
        // A file that cannot be opened reads as empty, just like an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The demo configuration with a value of its own, as a plain file.
    QString textoDemo(const QString &nombre)
    {
        // The changed APN is easy to search for, both as plain text in the .znt and again after
        // import.
        return fichero(nombre, bytesConfiguracionDemo().replace("GPRS_apn:internet.demo", "GPRS_apn:apn.oficina"));
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void exportarEImportar()
    {
        // A space and ñ in the name test paths that are not plain ASCII.
        const QString znt = dir.filePath(QStringLiteral("pozo 01 ñ.znt"));
        const Salida e = ejecutar({"export-config", textoDemo(QStringLiteral("t.txt")), znt});
        QCOMPARE(e.codigo, 0);
        QCOMPARE(e.ultimaLineaErr(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        // Owner only: no bit for group or others.
        QCOMPARE(QFile::permissions(znt) & QFileDevice::Permissions(0x7077), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The APN must not be stored as plain text in the .znt.
        QVERIFY(!leer(znt).contains("apn.oficina"));

        Salida i = ejecutar({"import-config", znt});
        QCOMPARE(i.codigo, 0);
        const QStringList lineas = i.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The first line comes back with the changed APN. Secrets stay masked unless
        // --show-secrets is given.
        QCOMPARE(lineas.value(0), QStringLiteral("GPRS_apn:apn.oficina"));
        QVERIFY(lineas.contains(QStringLiteral("GPRS_password:********")));
        QVERIFY(lineas.contains(QStringLiteral("SENSOR_id:ZNT-000123")));
        QVERIFY(!i.out.contains(QStringLiteral("demo-sim-pass")));
        i = ejecutar({"import-config", "--show-secrets", znt});
        QVERIFY(i.out.split(QLatin1Char('\n')).contains(QStringLiteral("GPRS_password:demo-sim-pass")));

        // params takes the .znt as it takes the text it came from.
        const Salida dePlano = ejecutar({"params", "--show-secrets", textoDemo(QStringLiteral("t2.txt"))});
        const Salida deZnt = ejecutar({"params", "--show-secrets", znt});
        QCOMPARE(deZnt.codigo, 0);
        // Identical output from the .znt and from the plain text it was made from.
        QCOMPARE(deZnt.out, dePlano.out);
        QCOMPARE(ejecutar({"check", znt}).codigo, 0);
        // Told by what it holds, whatever its name.
        const QString otroNombre = fichero(QStringLiteral("copia.cfg"), leer(znt));
        QCOMPARE(ejecutar({"params", "--show-secrets", otroNombre}).out, dePlano.out);
    }

    void sobreescribir_data()
    {
        QTest::addColumn<QStringList>("opciones");
        QTest::addColumn<int>("codigo");
        // With no terminal and no --yes, the overwrite question is answered No: exit 1 and the old
        // contents are kept.
        QTest::newRow("no terminal: No") << QStringList() << 1;
        QTest::newRow("--yes") << QStringList{"--yes"} << 0;
    }
    void sobreescribir()
    {
        QFETCH(QStringList, opciones);
        QFETCH(int, codigo);
        const QString znt = fichero(QStringLiteral("existe.znt"), "old contents");
        const Salida s = ejecutar(opciones + QStringList{"export-config", textoDemo(QStringLiteral("t.txt")), znt});
        QCOMPARE(s.codigo, codigo);
        QCOMPARE(s.ultimaLineaErr(), codigo == 0 ? QStringLiteral("Operación ejecutada CORRECTAMENTE")
                                                 : QStringLiteral("Operación ejecutada con ERROR"));
        // The old contents survive exactly when the export was refused.
        QCOMPARE(leer(znt) == "old contents", codigo != 0);
        if (codigo == 0)
            QCOMPARE(ejecutar({"import-config", znt}).codigo, 0);
    }

    void rechazos_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("mensaje");
        const QString noValido = QStringLiteral("ERROR. El fichero importado no es válido.");
        QTest::newRow("empty") << "vacio.znt" << QByteArray() << noValido;
        QTest::newRow("plain text") << "plano.znt" << bytesConfiguracionDemo() << noValido;
        QTest::newRow("missing") << "" << QByteArray() << "El fichero %1 no existe.";
    }
    void rechazos()
    {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, contenido);
        QFETCH(QString, mensaje);
        const QString ruta = nombre.isEmpty() ? dir.filePath(QStringLiteral("falta.znt")) : fichero(nombre, contenido);
        const Salida s = ejecutar({"import-config", ruta});
        QCOMPARE(s.codigo, 1);
        QVERIFY(s.out.isEmpty());
        QVERIFY2(s.err.contains(mensaje.contains(QLatin1String("%1")) ? mensaje.arg(ruta) : mensaje), qPrintable(s.err));
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("Operación ejecutada con ERROR"));
        // The other verbs refuse it too.
        QCOMPARE(ejecutar({"params", ruta}).codigo, 1);
    }

    // A text printed with masked secrets would carry the mask into the file: refused unless meant.
    void secretoEnmascarado_data()
    {
        QTest::addColumn<QStringList>("opciones");
        QTest::addColumn<int>("codigo");
        QTest::newRow("refused") << QStringList() << 1;
        // --yes does not get past this refusal; only --keep-mask does.
        QTest::newRow("refused, whatever --yes answers") << QStringList{"--yes"} << 1;
        QTest::newRow("--keep-mask") << QStringList{"--keep-mask"} << 0;
    }
    void secretoEnmascarado()
    {
        QFETCH(QStringList, opciones);
        QFETCH(int, codigo);
        const QString texto = fichero(QStringLiteral("mascara.txt"),
                                      bytesConfiguracionDemo().replace("GPRS_password:demo-sim-pass", "GPRS_password:********"));
        // The file name includes the row's tag, so no row finds a .znt left by another.
        const QString znt = dir.filePath(QStringLiteral("mascara-%1.znt").arg(QTest::currentDataTag()));
        const Salida s = ejecutar(opciones + QStringList{"export-config", texto, znt});
        QCOMPARE(s.codigo, codigo);
        QCOMPARE(QFile::exists(znt), codigo == 0);
        if (codigo != 0) {
            QVERIFY2(s.err.contains(QStringLiteral("znt-cli: GPRS_password is ******** in %1").arg(texto)), qPrintable(s.err));
            QVERIFY(s.err.contains(QStringLiteral("--keep-mask")));
            // Only the masked secret is named. MQTT_password is plain in this text, so it is not
            // mentioned.
            QVERIFY(!s.err.contains(QStringLiteral("MQTT_password")));
        } else {
            const Salida i = ejecutar({"import-config", "--show-secrets", znt});
            // With --keep-mask the mask itself is stored as the value.
            QVERIFY(i.out.split(QLatin1Char('\n')).contains(QStringLiteral("GPRS_password:********")));
        }
    }

    // What the page's check refuses, or what would not come back the same, is not saved.
    void exportRechazado_data()
    {
        QTest::addColumn<QByteArray>("linea");
        QTest::addColumn<QByteArray>("cambio");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("braces in a password") << QByteArray("GPRS_password:demo-sim-pass") << QByteArray("GPRS_password:S3cr{et}!")
                                              << "GPRS_password [Password:]";
        QTest::newRow("separator in the APN") << QByteArray("GPRS_apn:internet.demo")
                                              << QByteArray("GPRS_apn:apn\\r\\nGPRS_password:evil\\r\\nSENSOR_id:X")
                                              << "GPRS_apn [APN:]";
        QTest::newRow("a schedule check refuses") << QByteArray("SENSOR_hourForRead:0;6;12;18")
                                                  << QByteArray("SENSOR_hourForRead:0;6;12;24") << "SENSOR_hourForRead [Lecturas:]";
    }
    void exportRechazado()
    {
        QFETCH(QByteArray, linea);
        QFETCH(QByteArray, cambio);
        QFETCH(QString, aviso);
        QByteArray contenido = bytesConfiguracionDemo();
        // Without this guard a missing line would make replace do nothing, and the test would
        // export the unchanged demo.
        QVERIFY(contenido.contains(linea + '\n'));
        const QString texto = fichero(QStringLiteral("r.txt"), contenido.replace(linea + '\n', cambio + '\n'));
        const QString znt = dir.filePath(QStringLiteral("rechazado.znt"));
        const Salida s = ejecutar({"export-config", texto, znt});
        QCOMPARE(s.codigo, 1);
        // The last line of stderr names the field and its page label.
        QCOMPARE(s.ultimaLineaErr(), aviso);
        QVERIFY(!QFile::exists(znt));
        // The refused password must not leak onto stderr.
        QVERIFY(!s.err.contains(QStringLiteral("S3cr")));
    }

    // A backup needs no plain copy of the secrets; the device's own text with masks is refused.
    void exportarDelEquipo()
    {
        Simulador sim;
        sim.setConfiguracion(configuracionDemo());
        sim.iniciarEnHilo();
        const QString puerto = sim.rutaDispositivo();
        QCOMPARE(ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "1234")).codigo, 0);
        const Salida g = ejecutar({"--port", puerto, "get-config"});
        QCOMPARE(g.codigo, 0);
        const QString d = fichero(QStringLiteral("d.txt"), g.out.toUtf8());
        const QString dZnt = dir.filePath(QStringLiteral("d.znt"));
        // get-config's masked output, saved as plain text, is refused as an export source.
        QCOMPARE(ejecutar({"export-config", d, dZnt}).codigo, 1);
        QVERIFY(!QFile::exists(dZnt));

        const QString copia = dir.filePath(QStringLiteral("copia.znt"));
        // --from-device takes the secrets from the device itself, so the .znt holds them in plain
        // form.
        const Salida e = ejecutar({"--port", puerto, "export-config", "--from-device", copia});
        QCOMPARE(e.codigo, 0);
        QVERIFY(!e.out.contains(QStringLiteral("demo-")));
        const Salida i = ejecutar({"import-config", "--show-secrets", copia});
        const QStringList lineas = i.out.split(QLatin1Char('\n'));
        for (const char *secreto : {"GPRS_password:demo-sim-pass", "LOGGER_serverPassword:demo-ftp-pass",
                                    "MQTT_password:demo-mqtt-pass", "ZNT_PIN:0000"})
            QVERIFY2(lineas.contains(QLatin1String(secreto)), secreto);
        // Written back, the device keeps its secrets.
        QCOMPARE(ejecutar({"--port", puerto, "set-config", copia}).codigo, 0);
        // Writing the .znt back causes one reload, and the secrets on the device stay the same.
        QCOMPARE(sim.recargas(), 1);
        QCOMPARE(sim.valor(QStringLiteral("MQTT_password")), QStringLiteral("demo-mqtt-pass"));
        QCOMPARE(sim.valor(QStringLiteral("ZNT_PIN")), QStringLiteral("0000"));
        // A device value the file cannot carry is named by its field; nothing is written.
        sim.setConfiguracion(configuracionDemo().replace(QStringLiteral("MQTT_server:"), QStringLiteral("MQTT_server:a{b")));
        const QString rota = dir.filePath(QStringLiteral("rota.znt"));
        const Salida r = ejecutar({"--port", puerto, "export-config", "--from-device", rota});
        QCOMPARE(r.codigo, 1);
        QVERIFY2(r.ultimaLineaErr().startsWith(QLatin1String("MQTT_server [")), qPrintable(r.err));
        QVERIFY(!QFile::exists(rota));
    }

    // import-config prints the page the file made, not the file's own text.
    void importarMuestraLaPagina()
    {
        const QString texto = configuracionDemo() + QStringLiteral("GPRS_apn:segunda\r\n");
        const QString znt = dir.filePath(QStringLiteral("doble.znt"));
        // Writes the .znt directly, bypassing export-config's checks, so the duplicate line
        // reaches the file.
        QVERIFY(escribirFicheroZnt(znt, texto));
        const Salida i = ejecutar({"import-config", znt});
        QCOMPARE(i.codigo, 0);
        // The page keeps the first GPRS_apn and ignores the second one.
        QVERIFY(i.out.contains(QStringLiteral("GPRS_apn:internet.demo\n")));
        QVERIFY(!i.out.contains(QStringLiteral("segunda")));
        QVERIFY(!i.out.contains(QStringLiteral("SENSOR_range")));  // on the page, never in a write
        QVERIFY(i.out.contains(QStringLiteral("\nSENSOR_id:ZNT-000123\n")));
    }

    // Prepared in the office, written to the logger in the field.
    void setConfigDesdeZnt()
    {
        Simulador sim;
        sim.setConfiguracion(configuracionDemo());
        sim.iniciarEnHilo();
        const QString puerto = sim.rutaDispositivo();
        const QString znt = dir.filePath(QStringLiteral("campo.znt"));
        // --yes is given in case the export asks a question. The text carries the changed APN and
        // the demo secrets.
        QCOMPARE(ejecutar({"--yes", "export-config", textoDemo(QStringLiteral("t.txt")), znt}).codigo, 0);
        QCOMPARE(ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "1234")).codigo, 0);
        const Salida s = ejecutar({"--port", puerto, "set-config", znt});
        QCOMPARE(s.codigo, 0);
        // The APN and secrets prepared in the office reach the device with a single reload.
        QCOMPARE(sim.valor(QStringLiteral("GPRS_apn")), QStringLiteral("apn.oficina"));
        QCOMPARE(sim.valor(QStringLiteral("GPRS_password")), QStringLiteral("demo-sim-pass"));
        QCOMPARE(sim.recargas(), 1);
    }
};

ZNT_PRUEBA(TstCliFicheroConfiguracion)
#include "tst_cli_fichero_configuracion.moc"
