// The window's "Establecer Configuración" backs the device up first and shows what it changes.
#include "app/FVelkor.h"
#include "app/ParteConfiguracion.h"
#include "app/ParteConsola.h"
#include "support/Demo.h"
#include "support/Ficheros.h"
#include "support/VentanaPrueba.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include "support/Pruebas.h"

#include <QtTest>

// Each test gets its own temporary data folder, named in XDG_DATA_HOME, plus a simulator holding
// the demo configuration and an open window, so every backup the window makes lands under
// carpetaCopias().
class TstFVelkorCopias : public QObject, VentanaPrueba
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> datos;
    // The XDG_DATA_HOME value saved by init, which cleanup sets again.
    QByteArray xdgAntes;

    QString carpetaCopias() const { return datos->filePath(QStringLiteral("znt-configurator/backups")); }
    QString traza() const { return v->consola().traza()->toPlainText(); }

private slots:
    void init()
    {
        datos = std::make_unique<QTemporaryDir>();
        xdgAntes = qgetenv("XDG_DATA_HOME");
        // XDG_DATA_HOME is set before the simulator and window start, so any path they derive from
        // it falls inside the temporary folder.
        qputenv("XDG_DATA_HOME", datos->path().toUtf8());
        arrancarSimulador(configuracionDemo());
        abrirVentana();
    }
    void cleanup()
    {
        // The window closes before the variable is reset and the folder deleted, so nothing it
        // still does touches a removed folder.
        cerrar();
        qputenv("XDG_DATA_HOME", xdgAntes);
        datos.reset();
    }

    void escribirConCopia_data()
    {
        // When true, a plain file takes the backups folder's name, so the device subfolder under
        // it cannot be created.
        QTest::addColumn<bool>("carpetaImposible");
        QTest::newRow("backed up, then written") << false;
        QTest::newRow("no backup, nothing written") << true;
    }
    void escribirConCopia()
    {
        QFETCH(bool, carpetaImposible);
        if (carpetaImposible) {
            // The parent is created first, then a file is written at the backups path itself,
            // which makes creating backups/ZNT-000123 fail as row two expects.
            QVERIFY(QDir().mkpath(QFileInfo(carpetaCopias()).path()));
            escribirFichero(carpetaCopias(), "not a folder");
        }
        entrar();
        auto *ntp = campo<QLineEdit>("TNTP1");
        ntp->setFocus();
        // Selecting all first makes the typed text replace pool.ntp.org instead of adding to it.
        ntp->selectAll();
        QTest::keyClicks(ntp, QStringLiteral("hora.es"));
        const QString antes = sim->configuracion();
        pulsar(v->configuracion().botonEscribir());

        const QStringList lineas = traza().split(QLatin1Char('\n'));
        const qsizetype cambios = lineas.indexOf(QStringLiteral("Cambios en el equipo:"));
        QVERIFY2(cambios >= 0, qPrintable(traza()));
        // Secret fields are listed but show only "sin cambios", never their values; the one real
        // change shows old → new.
        QCOMPARE(lineas.mid(cambios + 1, 5), (QStringList{"GPRS_password (secreto): sin cambios",
                                                          "LOGGER_serverPassword (secreto): sin cambios",
                                                          "MQTT_password (secreto): sin cambios",
                                                          "ZNT_TPServer: pool.ntp.org → hora.es",
                                                          "ZNT_PIN (secreto): sin cambios"}));
        // With no backup, the device keeps its configuration and gets no reload, while the page
        // keeps its pending edits and the write button stays enabled for another try.
        if (carpetaImposible) {
            QCOMPARE(lineas.value(cambios + 6), QStringLiteral("No se ha podido guardar la copia de seguridad de la configuración "
                                                               "del equipo: no se puede crear la carpeta ")
                                                    + carpetaCopias() + QStringLiteral("/ZNT-000123"));
            QCOMPARE(estado(), QStringLiteral("Operación ejecutada con ERROR. No se ha escrito nada: no se ha podido hacer la "
                                              "copia de seguridad de la configuración del equipo."));
            QCOMPARE(sim->configuracion(), antes);
            QCOMPARE(sim->recargas(), 0);
            QVERIFY(v->configuracion().pagina().cambiosPendientes);
            QVERIFY(v->configuracion().botonEscribir()->isEnabled());
            return;
        }
        // Exactly one backup file is expected in the device's folder, and the trace line after the
        // changes gives its full path.
        const QStringList copias = QDir(carpetaCopias() + QStringLiteral("/ZNT-000123")).entryList(QDir::Files);
        QCOMPARE(copias.size(), 1);
        QCOMPARE(lineas.value(cambios + 6), QStringLiteral("Copia de seguridad de la configuración del equipo: ") + carpetaCopias()
                                                + QStringLiteral("/ZNT-000123/") + copias.first());
        QCOMPARE(estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        QCOMPARE(sim->valor(QStringLiteral("ZNT_TPServer")), QStringLiteral("hora.es"));
    }
};

ZNT_PRUEBA(TstFVelkorCopias)
#include "tst_fvelkor_copias.moc"
