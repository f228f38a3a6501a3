// znt-cli's help for each verb, options refused on verbs they do not belong to, and the bash
// completion script run by bash itself.
#include "Simulador.h"
#include "support/Programa.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "support/Pruebas.h"

#include <QtTest>

namespace {
// The verbs the overall help lists, one a line under "Verbs:".
QStringList verbosDeAyuda(const QString &ayuda)
{
    QStringList r;
    bool dentro = false;
    for (const QString &linea : ayuda.split(QLatin1Char('\n'))) {
        if (!linea.startsWith(QLatin1Char(' ')))
            dentro = linea == QLatin1String("Verbs:");
        else if (dentro)
            r << linea.trimmed().section(QLatin1Char(' '), 0, 0);
    }
    return r;
}
} // namespace

class TstCliAyuda : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    QString guion;
    QStringList verbos;

    // What the completion offers for the words of a command line (the last one being typed).
    QStringList completar(QStringList palabras)
    {
        palabras[0] = QStringLiteral(ZNT_CLI);
        QString lista;
        for (const QString &p : std::as_const(palabras))
            lista += QLatin1Char('\'') + p + QStringLiteral("' ");
        const QString orden = QStringLiteral("source '%1'; COMP_WORDS=(%2); COMP_CWORD=%3; _znt_cli; "
                                             "printf '%s\\n' \"${COMPREPLY[@]}\"")
                                  .arg(guion, lista)
                                  .arg(palabras.size() - 1);
        const Salida s = ejecutarPrograma(QStringLiteral("bash"), {QStringLiteral("-c"), orden});
        QStringList r = s.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        r.sort();
        r.removeDuplicates();
        return r;
    }

private slots:
    void initTestCase()
    {
        const Salida ayuda = ejecutar({"--help"});
        QCOMPARE(ayuda.codigo, 0);
        verbos = verbosDeAyuda(ayuda.out);
        QVERIFY(verbos.contains(QStringLiteral("status")));
        QVERIFY(verbos.contains(QStringLiteral("init-sensor")));
        // One line each: no verb listed twice.
        QCOMPARE(QSet<QString>(verbos.begin(), verbos.end()).size(), verbos.size());
        const Salida c = ejecutar({"completion"});
        QCOMPARE(c.codigo, 0);
        guion = dir.filePath(QStringLiteral("znt-cli.bash"));
        QFile f(guion);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(c.out.toUtf8());
    }

    // Every verb the overall help lists has its own help, the same both ways.
    void ayudaDeCadaVerbo()
    {
        for (const QString &verbo : std::as_const(verbos)) {
            const Salida a = ejecutar({verbo, "--help"});
            const Salida b = ejecutar({"help", verbo});
            QCOMPARE(a.codigo, 0);
            QCOMPARE(b.codigo, 0);
            QCOMPARE(a.out, b.out);
            QVERIFY2(a.out.startsWith(QStringLiteral("Usage: znt-cli ")), qPrintable(verbo));
            QVERIFY2(a.out.contains(QLatin1Char(' ') + verbo), qPrintable(verbo));
            QVERIFY2(a.out.contains(QStringLiteral("\nExample:\n  ")), qPrintable(verbo));
            QVERIFY2(a.out.contains(QStringLiteral("\nOptions:\n")), qPrintable(verbo));
        }
        QCOMPARE(ejecutar({"help", "fly"}).codigo, 64);
    }

    // A verb's help lists its own options and not another verb's.
    void opcionesPropias()
    {
        const QString status = ejecutar({"status", "--help"}).out;
        QVERIFY(status.contains(QStringLiteral("--json")));
        QVERIFY(status.contains(QStringLiteral("--port <PATH>")));
        QVERIFY(!status.contains(QStringLiteral("--range")));
        const QString iniciar = ejecutar({"help", "init-sensor"}).out;
        QVERIFY(iniciar.contains(QStringLiteral("--range <R>")));
        QVERIFY(!iniciar.contains(QStringLiteral("--delete")));
    }

    void opcionAjena_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("--range on status") << QStringList{"status", "--range", "3"};
        QTest::newRow("--delete on get-config") << QStringList{"--delete", "get-config"};
        QTest::newRow("--type on login") << QStringList{"login", "--type", "4"};
        QTest::newRow("--json on frame") << QStringList{"--json", "frame", "AT"};
        QTest::newRow("--timeout on status") << QStringList{"--timeout", "100", "status"};
        QTest::newRow("--password-file on power") << QStringList{"--password-file", "/dev/null", "power", "on"};
    }
    void opcionAjena()
    {
        QFETCH(QStringList, args);
        Simulador sim;
        sim.iniciarEnHilo();
        const Salida s = ejecutar(QStringList{"--port", sim.rutaDispositivo()} + args);
        QCOMPARE(s.codigo, 64);
        QVERIFY2(s.err.contains(QStringLiteral("does not apply to")), qPrintable(s.err));
        QVERIFY(s.out.isEmpty());
        QCOMPARE(sim.peticionesRecibidas(), 0);
    }

    // A question nobody can answer says so and names the option that answers it, before
    // the status line; the existing file stays.
    void preguntaSinTerminal()
    {
        QTemporaryDir d;
        // A configuration that passes the check, so that the question is reached.
        QFile texto(QStringLiteral(ZNT_DEMO_CONFIG));
        QFile znt(d.filePath(QStringLiteral("existe.znt")));
        QVERIFY(znt.open(QIODevice::WriteOnly));
        znt.write("old contents");
        znt.close();
        const Salida s = ejecutar({"--english", "export-config", texto.fileName(), znt.fileName()});
        QCOMPARE(s.codigo, 1);
        const QStringList lineas = s.err.trimmed().split(QLatin1Char('\n'));
        QVERIFY2(lineas.size() >= 2, qPrintable(s.err));
        QCOMPARE(lineas.at(lineas.size() - 2), QStringLiteral("znt-cli: no terminal to ask on: answered No (--yes answers Yes)"));
        QVERIFY(znt.open(QIODevice::ReadOnly));
        QCOMPARE(znt.readAll(), QByteArray("old contents"));
    }

    void completado_data()
    {
        QTest::addColumn<QStringList>("palabras");
        QTest::addColumn<QStringList>("ofrecido");
        QTest::newRow("a verb") << QStringList{"znt-cli", "st"} << QStringList{"status"};
        QTest::newRow("after an option with its value") << QStringList{"znt-cli", "--port", "/dev/x", "set-c"}
                                                        << QStringList{"set-clock", "set-config"};
        QTest::newRow("its options") << QStringList{"znt-cli", "status", "--j"} << QStringList{"--json"};
        QTest::newRow("not another verb's") << QStringList{"znt-cli", "power", "--r"} << QStringList{};
        QTest::newRow("power's words") << QStringList{"znt-cli", "power", ""} << QStringList{"off", "on"};
        QTest::newRow("files' words") << QStringList{"znt-cli", "files", ""} << QStringList{"delete-all", "import", "list"};
        QTest::newRow("help takes a verb") << QStringList{"znt-cli", "help", "init"} << QStringList{"init-sensor"};
        QTest::newRow("a configuration file") << QStringList{"znt-cli", "check", "%1/"}
                                              << QStringList{"%1/carpeta", "%1/sitio.txt", "%1/sitio.znt"};
        QTest::newRow("a .znt file") << QStringList{"znt-cli", "import-config", "%1/"}
                                     << QStringList{"%1/carpeta", "%1/sitio.znt"};
        QTest::newRow("a password file") << QStringList{"znt-cli", "--password-file", "%1/s"}
                                         << QStringList{"%1/sitio.txt", "%1/sitio.znt"};
        QTest::newRow("a device path") << QStringList{"znt-cli", "--port", "%1/car"} << QStringList{"%1/carpeta"};
    }
    void completado()
    {
        QFETCH(QStringList, palabras);
        QFETCH(QStringList, ofrecido);
        if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
            QSKIP("no bash");
        QTemporaryDir d;
        QDir(d.path()).mkdir(QStringLiteral("carpeta"));
        for (const char *nombre : {"sitio.txt", "sitio.znt", "datos.csv"}) {
            QFile f(d.filePath(QLatin1String(nombre)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        for (QStringList *lista : {&palabras, &ofrecido})
            for (QString &p : *lista)
                p.replace(QLatin1String("%1"), d.path());
        QCOMPARE(completar(palabras), ofrecido);
    }
};

ZNT_PRUEBA(TstCliAyuda)
#include "tst_cli_ayuda.moc"
