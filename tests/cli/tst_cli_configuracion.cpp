// znt-cli's check, params, export-config and import-config, and set-config refusing what check refuses.
#include "NombresCampos.h"
#include "Simulador.h"
#include "base/Idioma.h"
#include "config/CamposPagina.h"
#include "configfile/FicheroZnt.h"
#include "support/Demo.h"
#include "support/Ficheros.h"
#include "support/Programa.h"
#include "support/Pruebas.h"
#include "support/TablaTsv.h"

#include <QtTest>

class TstCliConfiguracion : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    Simulador sim;  // only ever to see that nothing reaches it

    // Writes into the temporary directory and returns the path escribirFichero gives back, used as
    // the file argument.
    QString fichero(const QString &nombre, const QByteArray &bytes) { return escribirFichero(dir.filePath(nombre), bytes); }
    static QByteArray demo() { return bytesConfiguracionDemo(); }
    // The demo with a value of its own, as a plain file.
    QString textoOficina() { return fichero("t.txt", demo().replace("GPRS_apn:internet.demo", "GPRS_apn:apn.oficina")); }

private slots:
    void initTestCase() { sim.iniciarEnHilo(); }
    // nombres sets the language from its table, so each case leaves Spanish behind it.
    void cleanup() { idiomaIngles = false; }

    // params masks secrets unless asked; the same text however stored gives the same string.
    void params_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        const QByteArray texto = demo().replace("GPRS_password:demo-sim-pass", "GPRS_password:contraseña");
        // "contrase\xf1" "a" puts ñ in as the single Windows-1252 byte 0xF1; splitting the literal
        // keeps the a from being read as another hex digit.
        const QByteArray cp1252 = QByteArray(texto).replace("contraseña", "contrase\xf1" "a");
        QTest::newRow("UTF-8, CR LF") << QByteArray(texto).replace("\n", "\r\n");
        QTest::newRow("UTF-8, CR only") << QByteArray(texto).replace("\n", "\r");
        QTest::newRow("UTF-8, byte-order mark") << QByteArray("\xef\xbb\xbf") + texto;
        QTest::newRow("Windows-1252, LF") << cp1252;
        QTest::newRow("Windows-1252, CR only") << QByteArray(cp1252).replace("\n", "\r");
    }
    void params()
    {
        QFETCH(QByteArray, contenido);
        // The reference is the same text in UTF-8 with LF line ends.
        const QString lf = fichero("lf.txt", demo().replace("GPRS_password:demo-sim-pass", "GPRS_password:contraseña"));
        const Salida oculto = ejecutar({"params", lf});
        QCOMPARE(oculto.codigo, 0);
        // params prints the page in braces, its line ends written out as \r\n.
        QVERIFY(oculto.out.startsWith("{GPRS_apn:internet.demo\\r\\n"));
        // Without --show-secrets the password prints as eight asterisks and its value never
        // appears.
        QVERIFY(oculto.out.contains("GPRS_password:********\\r\\n") && !oculto.out.contains("contraseña"));
        const Salida referencia = ejecutar({"params", "--show-secrets", lf});
        QVERIFY(referencia.out.contains("\\r\\nGPRS_password:contraseña\\r\\n"));
        QVERIFY(referencia.out.contains("\\r\\nZNT_TPServer2:time.example.org\\r\\n"));
        const Salida s = ejecutar({"params", "--show-secrets", fichero("f.txt", contenido)});
        QCOMPARE(s.codigo, 0);
        // Every encoding and line-end variant must give the reference output byte for byte.
        QCOMPARE(s.out, referencia.out);
    }

    // A text over 1 MiB is not read (the demo padded with a colonless line, larger ones sparse).
    void textoGrande()
    {
        for (const qint64 bytes : {qint64(1048576), qint64(1048577), qint64(50000000)}) {
            QByteArray texto = demo() + '\n';
            // Pads with a '#' line so the text is exactly min(bytes, 1048577) bytes: for 1048576
            // that is the text, 1048576 − size − 1 hashes and '\n'; resize then extends the
            // 50000000 case with zeros.
            texto += QByteArray(qMin<qint64>(bytes, 1048577) - texto.size() - 1, '#') + '\n';
            const QString f = fichero("grande.txt", texto);
            QVERIFY(QFile::resize(f, bytes));
            const Salida s = ejecutar({"check", f});
            // Only the first size, exactly 1 MiB, is read; larger ones fail with exit 1.
            QCOMPARE(s.codigo, bytes > 1048576 ? 1 : 0);
            if (s.codigo != 0)
                QCOMPARE(s.ultimaLineaErr(), QStringLiteral("znt-cli: %1 supera 1 MiB (1048576 bytes), el máximo de un "
                                                            "texto de configuración; no se ha leído").arg(f));
        }
    }

    // check names the field it refuses; params, export-config and set-config refuse it, sending nothing.
    void check_data() { filasBytesTsv("cli/check.tsv"); }
    void check()
    {
        // Fields: 0 the demo line to replace (empty keeps the demo as is), 1 its replacement, 2
        // the expected last stderr line (empty when check passes), 3 a warning with %1 for the
        // file.
        const QByteArrayList c = bytesTsv();
        const QByteArray linea = c.at(0);
        const QString foco = QString::fromUtf8(c.at(2));
        const QString aviso = QString::fromUtf8(c.at(3));
        QByteArray texto = demo();
        QVERIFY(texto.contains(linea + '\n'));
        if (!linea.isEmpty())
            texto.replace(linea + '\n', c.at(1) + '\n');
        const QString f = fichero("c.txt", texto);
        const Salida s = ejecutar({"check", f});
        QCOMPARE(s.codigo, foco.isEmpty() ? 0 : 1);
        QVERIFY(s.out.isEmpty());
        QCOMPARE(s.ultimaLineaErr(), foco.isEmpty() ? f + QStringLiteral(": la configuración pasa la comprobación") : foco);
        QVERIFY2(s.err.contains(aviso.arg(f)), qPrintable(s.err));
        // Never any escape character, nor any text containing "demo-".
        QVERIFY(!s.err.contains(QChar(0x1b)) && !s.err.contains("demo-"));
        if (foco.isEmpty())
            return;
        const QString znt = dir.filePath("rechazado.znt");
        // Each verb must refuse with 1 and print nothing; params is not held to the same last
        // line.
        for (const QStringList &args : {QStringList{"params", f}, QStringList{"export-config", f, znt},
                                        QStringList{"--port", sim.rutaDispositivo(), "set-config", f}}) {
            const Salida r = ejecutar(args);
            QCOMPARE(r.codigo, 1);
            QVERIFY(r.out.isEmpty() && !r.err.contains("demo-"));
            if (args.first() != QLatin1String("params"))
                QCOMPARE(r.ultimaLineaErr(), foco);
        }
        // The refused export wrote no file and the device got no request.
        QVERIFY(!QFile::exists(znt));
        QCOMPARE(sim.peticionesRecibidas(), 0);
    }

    // An unknown key is named with the key it may mean, in the demo and alone; nothing is sent.
    void claveDesconocida_data() { filasBytesTsv("cli/claves.tsv"); }
    void claveDesconocida()
    {
        const QByteArray linea = bytesTsv().at(0);
        const QString aviso = textosTsv().at(1);
        // The simulated logger is marked logged in before the set-config runs.
        sim.conDispositivo([](DispositivoSimulado &d) { d.logueado = true; });
        // The unknown key comes after the whole demo, then on its own, and each must give the same
        // message.
        for (const QByteArray &texto : {demo() + linea + '\n', linea + '\n'}) {
            const QString f = fichero("k.txt", texto);
            const QString puerto = sim.rutaDispositivo();
            for (const QStringList &verbo : {QStringList{"check", f}, QStringList{"params", f},
                                             QStringList{"--port", puerto, "set-config", f},
                                             QStringList{"--port", puerto, "set-config", "--replace", f}}) {
                const Salida s = ejecutar(verbo);
                QCOMPARE(s.codigo, 1);
                QVERIFY(s.out.isEmpty());
                QCOMPARE(s.ultimaLineaErr(), aviso);
            }
        }
        QCOMPARE(sim.peticionesRecibidas(), 0);
    }

    // A refused field is named by its key and the caption the window shows.
    void nombres_data() { filasBytesTsv("cli/nombres.tsv"); }
    void nombres()
    {
        const QStringList c = textosTsv();
        // Fields: 0 "1" for English, 1 a key, 2 its readable name.
        idiomaIngles = c.at(0) == QLatin1String("1");
        QCOMPARE(nombreLegible(c.at(1)), c.at(2));
        // Every field the check can name has a key and a caption.
        for (const CampoPagina *campo : camposEnCadena()) {
            if (!campo->control)
                continue;
            // Every field with a control gets a key starting with its own clave and a non-empty
            // caption; the control's name is the failure message.
            const NombreCampo n = nombreCampo(QLatin1String(campo->control));
            QVERIFY2(n.clave.startsWith(QLatin1String(campo->clave)) && !n.etiqueta.isEmpty(), campo->control);
        }
    }

    // export-config saves owner-only, secrets not plain; import-config and params read it by content.
    void exportarEImportar()
    {
        // Spaces and ñ in the name check that such paths are written and read.
        const QString znt = dir.filePath("pozo 01 ñ.znt");
        const Salida e = ejecutar({"export-config", textoOficina(), znt});
        QCOMPARE(e.codigo, 0);
        QCOMPARE(e.ultimaLineaErr(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        // 0x7077 keeps the owner, group and other bits of QFile's flags; of them only owner read
        // and write may be set.
        QCOMPARE(QFile::permissions(znt) & QFileDevice::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner);
        // The plain value does not appear in the file's bytes.
        QVERIFY(!bytesDeFichero(znt).contains("apn.oficina"));
        Salida i = ejecutar({"import-config", znt});
        QCOMPARE(i.codigo, 0);
        const QStringList lineas = i.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lineas.value(0), QStringLiteral("GPRS_apn:apn.oficina"));
        QVERIFY(lineas.contains("GPRS_password:********") && lineas.contains("SENSOR_id:ZNT-000123"));
        QVERIFY(!i.out.contains("demo-sim-pass"));
        i = ejecutar({"import-config", "--show-secrets", znt});
        QVERIFY(i.out.split(QLatin1Char('\n')).contains("GPRS_password:demo-sim-pass"));
        const QString plano = ejecutar({"params", "--show-secrets", textoOficina()}).out;
        QCOMPARE(ejecutar({"params", "--show-secrets", znt}).out, plano);
        QCOMPARE(ejecutar({"check", znt}).codigo, 0);
        // The same bytes under a .cfg name read the same, so the format is found by content, not
        // by extension.
        QCOMPARE(ejecutar({"params", "--show-secrets", fichero("copia.cfg", bytesDeFichero(znt))}).out, plano);
        // It prints the page the file made, not the file's own text.
        QVERIFY(escribirFicheroZnt(znt, configuracionDemo() + QStringLiteral("GPRS_apn:segunda\r\n")));
        i = ejecutar({"import-config", znt});
        QCOMPARE(i.codigo, 0);
        QVERIFY(i.out.contains("GPRS_apn:internet.demo\n") && !i.out.contains("segunda"));
        QVERIFY(!i.out.contains("SENSOR_range"));  // on the page, never in a write
    }
};

ZNT_PRUEBA(TstCliConfiguracion)
#include "tst_cli_configuracion.moc"
