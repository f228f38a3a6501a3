// The Debian package made from this build (cpack -G DEB): Debian's own checker finds nothing
// to report, and the package holds the papers and compressed pages Debian asks for.
#include "base/Producto.h"
#include "support/Programa.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "support/Pruebas.h"

#include <QtTest>

class TstPaquete : public QObject
{
    Q_OBJECT

    QTemporaryDir salida;
    QString deb;

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty())
            QSKIP("dpkg-deb is not installed here");
        QVERIFY(salida.isValid());
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(ZNT_CPACK), {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                            QStringLiteral(ZNT_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"),
                                            salida.path()});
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
        const Salida s = ejecutarPrograma(lintian, {QStringLiteral("--fail-on"), QStringLiteral("error,warning"), deb});
        QVERIFY2(s.codigo == 0 && s.out.trimmed().isEmpty(), qPrintable(s.out + s.err));
    }

    void contenido_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::newRow("copyright") << QStringLiteral("./usr/share/doc/znt-configurator/copyright");
        QTest::newRow("changelog") << QStringLiteral("./usr/share/doc/znt-configurator/changelog.gz");
        for (const char *p : {"znt-configurator", "znt-cli", "znt-sim"})
            QTest::addRow("%s.1.gz", p) << QStringLiteral("./usr/share/man/man1/") + QLatin1String(p) + QStringLiteral(".1.gz");
    }
    void contenido()
    {
        QFETCH(QString, ruta);
        const Salida s = ejecutarPrograma(QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")),
                                          {QStringLiteral("--contents"), deb});
        QCOMPARE(s.codigo, 0);
        QVERIFY2(s.out.contains(QLatin1Char(' ') + ruta + QLatin1Char('\n')), qPrintable(s.out));
    }

    // The package is this version, and its long description fits a terminal line by line.
    void campos()
    {
        const QString dpkgDeb = QStandardPaths::findExecutable(QStringLiteral("dpkg-deb"));
        QCOMPARE(ejecutarPrograma(dpkgDeb, {QStringLiteral("--field"), deb, QStringLiteral("Version")}).out.trimmed(),
                 QStringLiteral(ZNT_VERSION));
        const QStringList descripcion = ejecutarPrograma(dpkgDeb, {QStringLiteral("--field"), deb, QStringLiteral("Description")})
                                            .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(descripcion.size() > 1);
        for (const QString &linea : descripcion)
            QVERIFY2(linea.size() < 80, qPrintable(linea));
    }
};

ZNT_PRUEBA(TstPaquete)
#include "tst_paquete.moc"
