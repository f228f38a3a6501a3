// The backup taken before a write, and the list of what a write changes.
#include "base/Idioma.h"
#include "config/CambiosConfiguracion.h"
#include "config/LecturaConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "config/Secretos.h"
#include "configfile/CopiaPrevia.h"
#include "configfile/CopiasSeguridad.h"
#include "configfile/FicheroZnt.h"
#include "support/Banco.h"
#include "support/Demo.h"
#include "support/Ficheros.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "support/Pruebas.h"

#include <QtTest>

namespace {
// A fixed UTC moment, so that backups named after it get known file names.
const QDateTime mediodia(QDate(2026, 12, 13), QTime(18, 45, 2), QTimeZone::utc());

PaginaConfiguracion paginaDe(const QString &texto)
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    // A fixture that does not parse aborts the run, rather than testing on default values.
    if (!actualizarConfiguracion(texto, p))
        qFatal("the configuration text does not read");
    return p;
}

QStringList nombresEn(const QString &carpeta)
{
    // Plain file names only, sorted by name.
    return QDir(carpeta).entryList(QDir::Files, QDir::Name);
}
} // namespace

class TstCopiasSeguridad : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> datos;
    // The XDG_DATA_HOME value before init, restored in cleanup.
    QByteArray xdgAntes;

    // Backups go in one subfolder per device under carpetaCopias().
    QString carpetaEquipo(const QString &equipo) const { return carpetaCopias() + QLatin1Char('/') + equipo; }

    // The backups folder made impossible to create: a file stands in its place.
    void bloquearCopias()
    {
        QVERIFY(QDir().mkpath(datos->filePath(QStringLiteral("znt-configurator"))));
        // The application's data folder exists, but a plain file takes the backups folder's path,
        // so creating any device folder under it fails.
        escribirFichero(carpetaCopias(), "not a folder");
    }

private slots:
    void init()
    {
        datos = std::make_unique<QTemporaryDir>();
        xdgAntes = qgetenv("XDG_DATA_HOME");
        // Each test gets a fresh temporary folder as its data home, so carpetaCopias() resolves
        // inside it and tests never see each other's backups.
        qputenv("XDG_DATA_HOME", datos->path().toUtf8());
        idiomaIngles = false;
    }
    void cleanup()
    {
        // Restored before the temporary folder is removed.
        qputenv("XDG_DATA_HOME", xdgAntes);
        datos.reset();
    }

    void carpetaDeEquipo()
    {
        // Path separators and control characters come out as '_'. A leading dot also becomes '_',
        // and no result contains "..", so "." and ".." cannot name the current or parent folder.
        // Empty or blank input gives "sin-identificador".
        const char *const casos[][2] = {{"ZNT-000123", "ZNT-000123"}, {"a/b\\c", "a_b_c"}, {"../../etc", "_.__._etc"}, {".", "_"},
                                        {"..", "_."}, {".pozo", "_pozo"}, {"a\x01" "b\nc", "a_b_c"}, {"", "sin-identificador"},
                                        {"   ", "sin-identificador"}};
        for (const auto &c : casos)
            QCOMPARE(::carpetaDeEquipo(QString::fromLatin1(c[0])), QString::fromLatin1(c[1]));
        // Long identifiers are cut to 80 characters.
        QCOMPARE(::carpetaDeEquipo(QString(200, QLatin1Char('x'))), QString(80, QLatin1Char('x')));
    }

    // Owner only, enciphered, named by the UTC time, and read back as it was given.
    void copiaGuardadaSeLee()
    {
        const QString texto = textoPlanoZnt(generarParametrosConfig(paginaDe(configuracionDemo())));
        // A local time outside UTC. The expected name below carries the UTC time, one hour
        // earlier.
        const QDateTime madrid(QDate(2026, 12, 13), QTime(19, 45, 2), QTimeZone("Europe/Madrid"));
        const CopiaGuardada copia = guardarCopia(texto, QStringLiteral("ZNT-000123"), madrid);
        // A CopiaGuardada tests true on success, and otherwise carries the reason in error.
        QVERIFY2(copia, qPrintable(copia.error));
        QCOMPARE(copia.ruta, carpetaEquipo(QStringLiteral("ZNT-000123")) + QStringLiteral("/20261213T184502Z.znt"));
        // Under the mask, only owner read and owner write may be set.
        QCOMPARE(QFile::permissions(copia.ruta) & QFileDevice::Permissions(0x7077), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile f(copia.ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The raw bytes must not contain the demo SIM password in plain form.
        QVERIFY(!f.readAll().contains("demo-sim-pass"));
        // Reading the backup back must give exactly the text that was saved.
        const LecturaZnt lectura = leerFicheroZnt(copia.ruta);
        QCOMPARE(lectura.texto.value_or(QString()), texto);
        // A second one within that second takes the next name; the first stays.
        QCOMPARE(guardarCopia(texto, QStringLiteral("ZNT-000123"), madrid).ruta,
                 carpetaEquipo(QStringLiteral("ZNT-000123")) + QStringLiteral("/20261213T184502Z-2.znt"));
        // The second backup did not overwrite the first.
        QCOMPARE(leerFicheroZnt(copia.ruta).texto.value_or(QString()), texto);
    }

    // The newest 50 stay, the same second's later ones counting as newer; other files stay.
    void seConservanLasUltimas()
    {
        const QString carpeta = carpetaEquipo(QStringLiteral("ZNT-000123"));
        QVERIFY(QDir().mkpath(carpeta));
        escribirFichero(carpeta + QStringLiteral("/notas.txt"), "mine");
        // Saves one more backup than copiasConservadas, two per second (i / 2). Each pair shares a
        // second, so the later one of each pair gets "-2". With 51 saves, the last lands 25
        // seconds after the first.
        for (int i = 0; i < copiasConservadas + 1; ++i)
            QVERIFY(guardarCopia(QStringLiteral("SENSOR_id:ZNT-000123\r\n"), QStringLiteral("ZNT-000123"),
                                 mediodia.addSecs(i / 2)));
        const QStringList nombres = nombresEn(carpeta);
        // The kept backups plus notas.txt: only the oldest backup was removed.
        QCOMPARE(nombres.size(), copiasConservadas + 1);
        QVERIFY(nombres.contains(QStringLiteral("notas.txt")));
        QVERIFY(!nombres.contains(QStringLiteral("20261213T184502Z.znt")));      // the first one
        QVERIFY(nombres.contains(QStringLiteral("20261213T184502Z-2.znt")));     // the second, same second
        QVERIFY(nombres.contains(QStringLiteral("20261213T184527Z.znt")));       // the last
    }

    void listaPorEquipoYRecientesPrimero()
    {
        const QString texto = QStringLiteral("SENSOR_id:x\r\n");
        // Saved out of order. The file with a .txt name in ZNT-A's folder must not be listed, even
        // though its name looks like a newer time.
        guardarCopia(texto, QStringLiteral("ZNT-B"), mediodia.addDays(-1));
        guardarCopia(texto, QStringLiteral("ZNT-B"), mediodia);
        guardarCopia(texto, QStringLiteral("ZNT-A"), mediodia.addDays(-400));
        guardarCopia(texto, QStringLiteral("ZNT-B"), mediodia);
        escribirFichero(carpetaEquipo(QStringLiteral("ZNT-A")) + QStringLiteral("/20990101T000000Z.txt"), "not a backup");
        QStringList vistas;
        for (const CopiaListada &c : listarCopias())
            vistas << c.equipo + QLatin1Char(' ') + c.momento.toString(Qt::ISODate) + QLatin1Char(' ') + QFileInfo(c.ruta).fileName();
        // Sorted by device, then newest first. Within one second, the "-2" copy comes before the
        // plain one.
        QCOMPARE(vistas, (QStringList{"ZNT-A 2025-11-08T18:45:02Z 20251108T184502Z.znt",
                                      "ZNT-B 2026-12-13T18:45:02Z 20261213T184502Z-2.znt",
                                      "ZNT-B 2026-12-13T18:45:02Z 20261213T184502Z.znt",
                                      "ZNT-B 2026-12-12T18:45:02Z 20261212T184502Z.znt"}));
    }

    void carpetaImposibleNoGuardaNada()
    {
        bloquearCopias();
        const CopiaGuardada copia = guardarCopia(QStringLiteral("SENSOR_id:x\r\n"), QStringLiteral("ZNT-000123"));
        // A failed backup has no path, and its error names the device folder it could not create.
        QVERIFY(!copia);
        QVERIFY(copia.ruta.isEmpty());
        QVERIFY2(copia.error.contains(carpetaEquipo(QStringLiteral("ZNT-000123"))), qPrintable(copia.error));
    }

    // What a write changes: the entries the write sends that differ, every secret without its
    // value, a masked secret unchanged.
    void cambios_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QStringList>("lineas");
        // Every one of these secrets is listed on every write, changed or not, and never with its
        // values.
        const QStringList secretos{"GPRS_password (secret): unchanged", "LOGGER_serverPassword (secret): unchanged",
                                   "MQTT_password (secret): unchanged", "ZNT_PIN (secret): unchanged"};
        // With no edit, only the secret lines appear.
        QTest::newRow("nothing") << "" << "" << secretos;
        QTest::newRow("one text") << "ZNT_TPServer:pool.ntp.org" << "ZNT_TPServer:hora.es"
                                  << QStringList{secretos[0], secretos[1], secretos[2], "ZNT_TPServer: pool.ntp.org → hora.es",
                                                 secretos[3]};
        // An emptied value is shown as "".
        QTest::newRow("emptied") << "FTP_upath:datos/pozo01" << "FTP_upath:"
                                 << QStringList{secretos[0], secretos[1], "FTP_upath: datos/pozo01 → \"\"", secretos[2],
                                                secretos[3]};
        QTest::newRow("a secret") << "GPRS_password:demo-sim-pass" << "GPRS_password:otra"
                                  << QStringList{"GPRS_password (secret): changed", secretos[1], secretos[2], secretos[3]};
        // A masked value counts as unchanged.
        QTest::newRow("a masked secret") << "ZNT_PIN:0000" << "ZNT_PIN:********" << secretos;
        QTest::newRow("in the device's form") << "SENSOR_sendMode:ftp" << "SENSOR_sendMode:none"
                                              << QStringList{secretos[0], secretos[1], secretos[2],
                                                             "SENSOR_sendMode: ftp → none", secretos[3]};
    }
    void cambios()
    {
        QFETCH(QString, de);
        QFETCH(QString, a);
        QFETCH(QStringList, lineas);
        // English, so the secret lines read "(secret)" and "unchanged".
        idiomaIngles = true;
        const PaginaConfiguracion equipo = paginaDe(configuracionDemo());
        const PaginaConfiguracion nueva = paginaDe(de.isEmpty() ? configuracionDemo() : configuracionDemo().replace(de, a));
        QStringList vistas;
        for (const CambioConfiguracion &c : cambiosConfiguracion(equipo, nueva)) {
            vistas << textoCambio(c);
            // A secret's entry never carries its before or after value.
            if (c.secreto)
                QVERIFY(c.antes.isEmpty() && c.despues.isEmpty());
        }
        QCOMPARE(vistas, lineas);
    }

    // "Establecer Configuración": the trace shows what changes and where the backup went,
    // and the backup holds the device's configuration as it was, secrets included.
    void establecerGuardaLaCopiaAntes()
    {
        // A test bench with a simulated device (sim), the operation object (op) and the feedback
        // trace.
        Banco b;
        b.sim.setConfiguracion(configuracionDemo());
        b.conLogin();
        PaginaConfiguracion p = paginaDe(configuracionDemo().replace(QStringLiteral("ZNT_TPServer:pool.ntp.org"),
                                                                     QStringLiteral("ZNT_TPServer:hora.es")));
        // The mask leaves the device's MQTT password as it was, as the check on MQTT_password
        // shows.
        p.TMQTTPASSWORD = mascaraSecreto;
        const ResultadoEstablecer r = establecerConCopia(b.op, p);
        QCOMPARE(r.desenlace, Desenlace(Desenlace::Correcto));
        QCOMPARE(b.sim.valor(QStringLiteral("ZNT_TPServer")), QStringLiteral("hora.es"));
        QCOMPARE(b.sim.valor(QStringLiteral("MQTT_password")), QStringLiteral("demo-mqtt-pass"));
        // Exactly one backup is taken for the write.
        const QStringList copias = nombresEn(carpetaEquipo(QStringLiteral("ZNT-000123")));
        QCOMPARE(copias.size(), 1);
        const QString ruta = carpetaEquipo(QStringLiteral("ZNT-000123")) + QLatin1Char('/') + copias.first();
        const QString guardado = leerFicheroZnt(ruta).texto.value_or(QString());
        // The backup holds the old NTP server and the real secrets, so it is the device's state
        // before the write.
        for (const char *linea : {"ZNT_TPServer:pool.ntp.org\r\n", "GPRS_password:demo-sim-pass\r\n",
                                  "MQTT_password:demo-mqtt-pass\r\n", "ZNT_PIN:0000\r\n", "SENSOR_id:ZNT-000123\r\n"})
            QVERIFY2(guardado.contains(QLatin1String(linea)), linea);
        // idiomaIngles is false from init, so the trace is in Spanish.
        const QString traza = b.feedback.traza.join(QLatin1Char('\n'));
        QVERIFY2(traza.contains(QStringLiteral("Cambios en el equipo:\r\nGPRS_password (secreto): sin cambios\r\n")), qPrintable(traza));
        QVERIFY(traza.contains(QStringLiteral("\r\nZNT_TPServer: pool.ntp.org → hora.es\r\n")));
        QVERIFY(traza.contains(QStringLiteral("Copia de seguridad de la configuración del equipo: ") + ruta));
    }

    // No backup, no write: the device stays as it was and the outcome says why.
    void sinCopiaNoSeEscribe()
    {
        idiomaIngles = true;
        // Two ways the backup can fail: the folder cannot be created (FalloLocal), or the device
        // answers busy once (Ocupado). Either way the outcome says SinCopia and nothing is
        // written.
        for (const bool carpetaImposible : {false, true}) {
            Banco b;
            b.sim.setConfiguracion(configuracionDemo());
            b.conLogin();
            if (carpetaImposible) {
                bloquearCopias();
            } else {
                Fallos f;
                // The simulated device answers busy to its next request.
                f.ocupadoProximas = 1;
                b.sim.setFallos(f);
            }
            PaginaConfiguracion p = paginaDe(configuracionDemo().replace(QStringLiteral("ZNT_TPServer:pool.ntp.org"),
                                                                         QStringLiteral("ZNT_TPServer:hora.es")));
            const QString antes = b.sim.configuracion();
            const ResultadoEstablecer r = establecerConCopia(b.op, p);
            QCOMPARE(r.desenlace.tipo, carpetaImposible ? Desenlace::FalloLocal : Desenlace::Ocupado);
            QCOMPARE(r.desenlace.matiz, Desenlace::SinCopia);
            QCOMPARE(b.sim.configuracion(), antes);
            // Nothing was sent to the device, so it never reloaded.
            QCOMPARE(b.sim.recargas(), 0);
            if (carpetaImposible) {
                QVERIFY2(r.desenlace.detalle.contains(QStringLiteral("cannot create the folder ") + carpetaEquipo("ZNT-000123")),
                         qPrintable(r.desenlace.detalle));
                // The last trace line repeats the outcome's detail.
                QCOMPARE(b.feedback.traza.last(), r.desenlace.detalle);
            }
        }
    }
};

ZNT_PRUEBA(TstCopiasSeguridad)
#include "tst_copias_seguridad.moc"
