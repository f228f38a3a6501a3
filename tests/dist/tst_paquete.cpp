// The Debian package made from this build (cpack -G DEB): Debian's own checker finds nothing
// to report, and the package holds the papers and compressed pages Debian asks for.
#include "base/Producto.h"
#include "support/Programa.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TstPaquete : public QObject
{
    Q_OBJECT
    QTemporaryDir salida;
    QString deb;
    QString dpkgDeb = QStandardPaths::findExecutable(QStringLiteral("dpkg-deb"));

private slots:
    void initTestCase()
    {
        if (dpkgDeb.isEmpty())
            QSKIP("dpkg-deb is not installed here");
        QVERIFY(salida.isValid());
        // Every install rule lives in dist/: packing that folder's install builds only what it
        // installs (already built for this test), where the whole project's would first build
        // every target, the tests included.
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(ZNT_CPACK), {"-G", "DEB", "--config", ZNT_BUILD_DIR "/CPackConfig.cmake", "-D",
                                            "CPACK_INSTALL_CMAKE_PROJECTS=" ZNT_BUILD_DIR "/dist;znt-configurator;ALL;/",
                                            "-B", salida.path()});
        QVERIFY(p.waitForFinished(300000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAll().constData());
        const QStringList debs = QDir(salida.path()).entryList({QStringLiteral("*.deb")});
        QCOMPARE(debs.size(), 1);
        deb = salida.filePath(debs.first());
    }

    // Errors and warnings alike; information and pedantic tags are left to the packager.
    void lintianNoDiceNada()
    {
        const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
        if (lintian.isEmpty())
            QSKIP("lintian is not installed here");
        const Salida s = ejecutarPrograma(lintian, {"--fail-on", "error,warning", deb});
        QVERIFY2(s.codigo == 0 && s.out.trimmed().isEmpty(), qPrintable(s.out + s.err));
    }

    // The papers and the compressed manual pages; the package is this version, and its long
    // description fits a terminal line by line.
    void contenidoYCampos()
    {
        const Salida s = ejecutarPrograma(dpkgDeb, {QStringLiteral("--contents"), deb});
        QCOMPARE(s.codigo, 0);
        QStringList rutas{"doc/znt-configurator/copyright", "doc/znt-configurator/changelog.gz"};
        for (const char *p : {"znt-configurator", "znt-cli", "znt-sim"})
            rutas << QStringLiteral("man/man1/") + QLatin1String(p) + QStringLiteral(".1.gz");
        for (const QString &ruta : rutas)
            QVERIFY2(s.out.contains(" ./usr/share/" + ruta + '\n'), qPrintable(ruta));
        QCOMPARE(ejecutarPrograma(dpkgDeb, {"--field", deb, "Version"}).out.trimmed(), QStringLiteral(ZNT_VERSION));
        const QStringList descripcion =
            ejecutarPrograma(dpkgDeb, {"--field", deb, "Description"}).out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(descripcion.size() > 1);
        for (const QString &linea : descripcion)
            QVERIFY2(linea.size() < 80, qPrintable(linea));
    }
};

ZNT_PRUEBA(TstPaquete)
#include "tst_paquete.moc"
