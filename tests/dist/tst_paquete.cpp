// The Debian package made from this build (cpack -G DEB): Debian's own checker finds nothing
// to report, and the package holds the papers and compressed pages Debian asks for.
#include "base/Producto.h"
#include "support/Programa.h"
#include "support/Pruebas.h"

#include <QtTest>

class TstPaquete : public QObject
{
    Q_OBJECT

private slots:
    // This version, the papers and compressed pages; lintian finds no error and no warning (a long
    // description line too wide for a terminal is one); other tags are left to the packager.
    void paquete()
    {
        const QString dpkgDeb = QStandardPaths::findExecutable(QStringLiteral("dpkg-deb"));
        if (dpkgDeb.isEmpty())
            QSKIP("dpkg-deb is not installed here");
        // dist/ holds every install rule: packing it builds only what it installs, not every target.
        QTemporaryDir salida;
        QProcess cpack;
        cpack.setProcessChannelMode(QProcess::MergedChannels);
        cpack.start(QStringLiteral(ZNT_CPACK),
                    {"-G", "DEB", "--config", ZNT_BUILD_DIR "/CPackConfig.cmake", "-D",
                     "CPACK_INSTALL_CMAKE_PROJECTS=" ZNT_BUILD_DIR "/dist;znt-configurator;ALL;/", "-B", salida.path()});
        QVERIFY(cpack.waitForFinished(600000));
        QVERIFY2(cpack.exitStatus() == QProcess::NormalExit && cpack.exitCode() == 0, cpack.readAll().constData());
        const QStringList debs = QDir(salida.path()).entryList({QStringLiteral("*.deb")});
        QCOMPARE(debs.size(), 1);
        const QString deb = salida.filePath(debs.first());
        QCOMPARE(ejecutarPrograma(dpkgDeb, {"--field", deb, "Version"}).out.trimmed(), QStringLiteral(ZNT_VERSION));
        const QString contenido = ejecutarPrograma(dpkgDeb, {QStringLiteral("--contents"), deb}).out;
        for (const char *ruta : {"doc/znt-configurator/copyright", "doc/znt-configurator/changelog.gz",
                                 "man/man1/znt-cli.1.gz", "man/man1/znt-configurator.1.gz", "man/man1/znt-sim.1.gz"})
            QVERIFY2(contenido.contains(" ./usr/share/" + QLatin1String(ruta) + '\n'), ruta);
        const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
        if (lintian.isEmpty())
            QSKIP("lintian is not installed here");
        const Salida s = ejecutarPrograma(lintian, {"--fail-on", "error,warning", deb});
        QVERIFY2(s.codigo == 0 && s.out.trimmed().isEmpty(), qPrintable(s.out + s.err));
    }
};

ZNT_PRUEBA(TstPaquete)
#include "tst_paquete.moc"
