// znt-cli files import run after run into one folder, and znt-sim serving a folder's files.
#include "support/RegistradorCli.h"
#include "support/Ficheros.h"
#include "support/Pruebas.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

// Each slot is one scenario run against a simulated logger through the real command line, and the
// checks read the process's exit code, stdout and stderr, the files written locally and what the
// simulated device keeps.
class TstCliFicheros : public QObject
{
    Q_OBJECT

private slots:
    // Downloaded byte for byte and kept on the device; a file already there ends an import with
    // no terminal, naming both ways on; --skip-existing keeps it, --yes replaces it, --delete
    // empties the device of what was stored and, the last file stored, the clock is set next.
    void importar()
    {
        // The logger starts from a configuration text holding only the APN key, and entrar() runs
        // before any verb so the later runs find it logged in.
        RegistradorCli r(QStringLiteral("GPRS_apn:demo"));
        r.entrar();
        // The CR LF pair and the 0xff byte make the later byte comparisons fail on any line-end
        // conversion or text decoding during the download.
        const QByteArray datos("1;2\r\n\xff", 6);
        r.sim->conDispositivo([&](DispositivoSimulado &d) {
            d.ficheros.anadir(QStringLiteral("a.csv"), datos);
            // This file is never written to the import folder: the first run prints only the a.csv
            // and b.txt paths, and the final --delete leaves it on the device.
            d.ficheros.anadir(QStringLiteral("log"), "x");
            d.ficheros.anadir(QStringLiteral("b.txt"), "b");
        });
        // Reads the device's names in their stored order, so each check also catches a reordering,
        // not only a missing name.
        const auto enDispositivo = [&r] {
            return r.sim->conDispositivo([](DispositivoSimulado &d) { return d.ficheros.nombres(); });
        };
        const QString dir = r.dir.filePath(QStringLiteral("import"));
        const QString a = dir + QStringLiteral("/a.csv");
        const QString b = dir + QStringLiteral("/b.txt");
        Salida s = r.cli({"files", "import", "--dir", dir});
        QCOMPARE(s.codigo, 0);
        // One local path per line, in the device's order: a.csv first, then b.txt.
        QCOMPARE(s.out, a + '\n' + b + '\n');
        QCOMPARE(bytesDeFichero(a), datos);
        QCOMPARE(bytesDeFichero(b), QByteArray("b"));
        // A plain import leaves the device untouched.
        QCOMPARE(enDispositivo(), (QStringList{"a.csv", "log", "b.txt"}));

        // Gives a.csv a local copy with other contents and removes b.txt, so the next run meets a
        // conflict on a.csv before it reaches b.txt.
        escribirFichero(a, "kept");
        QFile::remove(b);
        s = r.cli({"--json", "files", "import", "--dir", dir});
        // Exit 1, and b.txt is still missing afterwards, which shows the run stops at the first
        // existing file instead of skipping it.
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.err.contains("znt-cli: " + a + " already exists: --yes overwrites it, --skip-existing keeps it and "
                                "downloads the rest"),
                 qPrintable(s.err));
        // In --json mode the document names the blocking file under "exists", with the same full
        // path that stderr gives.
        QCOMPARE(QJsonDocument::fromJson(s.out.toUtf8()).object().value(QLatin1String("exists")).toString(), a);
        QCOMPARE(bytesDeFichero(a), QByteArray("kept"));
        QVERIFY(!QFile::exists(b));

        s = r.cli({"--json", "files", "import", "--skip-existing", "--dir", dir});
        QCOMPARE(s.codigo, 0);
        const QJsonObject doc = QJsonDocument::fromJson(s.out.toUtf8()).object();
        // "kept" holds device names while "imported" holds local paths: here "a.csv" against the
        // full path of b.txt.
        QCOMPARE(doc.value(QLatin1String("kept")).toArray(), QJsonArray{"a.csv"});
        QCOMPARE(doc.value(QLatin1String("imported")).toArray(), QJsonArray{b});
        QCOMPARE(bytesDeFichero(a), QByteArray("kept"));
        QCOMPARE(bytesDeFichero(b), QByteArray("b"));

        // --yes stands in for a terminal's answer twice: to overwrite a.csv and to the clock
        // question asked after the last stored file is removed.
        s = r.cli({"--yes", "files", "import", "--delete", "--dir", dir});
        QCOMPARE(s.codigo, 0);
        QVERIFY(s.err.contains(QStringLiteral("¿Desea configurar manualmente el Sensor con la hora LOCAL")));
        // The request seen last by the simulator is the SETRTC one, so the clock is set after the
        // deletions.
        QVERIFY(r.sim->ultimaPeticion().contains("AT^KORVENTIS=SETRTC,"));
        QCOMPARE(bytesDeFichero(a), datos);
        // Only the file that import skips stays on the device.
        QCOMPARE(enDispositivo(), QStringList{"log"});
    }

    // znt-sim --files serves a folder.
    void simuladorConCarpeta()
    {
        // Written as z.csv and then m.txt, so the expected listing "m.txt" then "z.csv" follows
        // name order, not creation order.
        QTemporaryDir dir;
        escribirFichero(dir.filePath(QStringLiteral("z.csv")), "zz");
        escribirFichero(dir.filePath(QStringLiteral("m.txt")), "mm");
        QProcess simulador;
        simulador.start(QStringLiteral(ZNT_SIM), {"--files", dir.path(), "--config", ZNT_DEMO_CONFIG});
        // The simulator prints the path of its device as its first line, and this waits up to 10 s
        // for it.
        QVERIFY(simulador.waitForReadyRead(10000));
        const QString ruta = QString::fromUtf8(simulador.readLine()).trimmed();
        // The password comes from the environment, since no terminal is attached to answer a
        // prompt.
        QCOMPARE(ejecutar({"--port", ruta, "login"}, entornoCon("ZNT_PASSWORD", "1234")).codigo, 0);
        const Salida s = ejecutar({"--port", ruta, "files", "list"});
        // The process is stopped before the comparison, because a failing QCOMPARE returns from
        // the slot at once.
        simulador.terminate();
        simulador.waitForFinished(5000);
        QCOMPARE(s.out, QStringLiteral("m.txt\nz.csv\n"));
    }
};

ZNT_PRUEBA(TstCliFicheros)
#include "tst_cli_ficheros.moc"
