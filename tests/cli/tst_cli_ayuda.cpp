// znt-cli's help for each verb, options refused on verbs they do not belong to, and the bash
// completion script run by bash itself.
#include "Simulador.h"
#include "support/Programa.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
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

    // Usage errors exit 64 before anything reaches the device, saying what was wrong.
    void usos_data()
    {
        QTest::addColumn<QStringList>("args");  // %1: a simulated logger's port; "znt-sim" first: that program
        QTest::addColumn<QString>("linea");     // a line of stderr, or part of one
        const QString ajena = QStringLiteral("does not apply to");
        QTest::newRow("--range on status") << QStringList{"--port", "%1", "status", "--range", "3"} << ajena;
        QTest::newRow("--delete on get-config") << QStringList{"--port", "%1", "--delete", "get-config"} << ajena;
        QTest::newRow("--type on login") << QStringList{"--port", "%1", "login", "--type", "4"} << ajena;
        QTest::newRow("--json on frame") << QStringList{"frame", "--json", "AT"} << ajena;
        QTest::newRow("--timeout on status") << QStringList{"--port", "%1", "--timeout", "100", "status"} << ajena;
        QTest::newRow("--password-file on power") << QStringList{"--port", "%1", "--password-file", "/dev/null", "power", "on"}
                                                  << ajena;
        // A slip gets the word it most likely meant; a word like none gets none.
        QTest::newRow("unknown verb") << QStringList{"fly"} << "znt-cli: unknown verb: fly (znt-cli --help lists the verbs)";
        QTest::newRow("mistyped verb") << QStringList{"statuss"}
                                       << "znt-cli: unknown verb: statuss; did you mean status? (znt-cli --help lists the verbs)";
        QTest::newRow("mistyped verb after help")
            << QStringList{"help", "get-confg"}
            << "znt-cli: unknown verb: get-confg; did you mean get-config? (znt-cli --help lists the verbs)";
        QTest::newRow("help on no verb") << QStringList{"help", "fly"} << "";
        QTest::newRow("unknown option") << QStringList{"--fly", "frame", "AT"} << "znt-cli: Unknown option 'fly'.";
        QTest::newRow("mistyped option") << QStringList{"--tipe", "3", "frame", "AT"}
                                         << "znt-cli: Unknown option 'tipe'. Did you mean --type?";
        QTest::newRow("frame without text") << QStringList{"frame"} << "";
        QTest::newRow("frame type not a number") << QStringList{"frame", "--type", "x", "AT"} << "";
        QTest::newRow("password on the command line") << QStringList{"--port", "%1", "exchange", "--type", "4", "1234"} << "";
        QTest::newRow("power neither on nor off") << QStringList{"--port", "%1", "power", "1"} << "";
        QTest::newRow("power without a word") << QStringList{"--port", "%1", "power"} << "";
        QTest::newRow("files without a sub-verb") << QStringList{"--port", "%1", "files"} << "";
        QTest::newRow("files unknown sub-verb") << QStringList{"--port", "%1", "files", "copy"} << "";
        QTest::newRow("files without a link") << QStringList{"files", "list"} << "";
        QTest::newRow("export-config without its file") << QStringList{"export-config", ZNT_DEMO_CONFIG} << "";
        QTest::newRow("import-config without a file") << QStringList{"import-config"} << "";
        QTest::newRow("export-config --from-device without a link") << QStringList{"export-config", "--from-device", "x.znt"}
                                                                    << "";
        QTest::newRow("console without a link") << QStringList{"console"} << "";
        QTest::newRow("console with an argument") << QStringList{"--port", "%1", "console", "AT"} << "";
        QTest::newRow("ports with an argument") << QStringList{"ports", "extra"} << "";
        QTest::newRow("Bluetooth address too short") << QStringList{"--bluetooth", "00:11:22:33:44", "status"} << "znt-cli: ";
        QTest::newRow("Bluetooth address not hexadecimal") << QStringList{"--bluetooth", "00:11:22:33:44:GG", "status"}
                                                           << "znt-cli: ";
        QTest::newRow("Bluetooth address with dashes") << QStringList{"--bluetooth", "00-11-22-33-44-01", "status"}
                                                       << "znt-cli: ";
        QTest::newRow("both links") << QStringList{"--port", "%1", "--bluetooth", "00:11:22:33:44:01", "status"} << "znt-cli: ";
        QTest::newRow("no link") << QStringList{"get-config"} << "znt-cli: ";
        QTest::newRow("bt-scan with an argument") << QStringList{"bt-scan", "now"} << "znt-cli: ";
        // With --json the usage error is the document too.
        QTest::newRow("--json, power without a link") << QStringList{"--json", "power", "on"} << "--port";
        QTest::newRow("--json, unknown option") << QStringList{"--json", "--port", "%1", "--frobnicate", "status"}
                                                << "frobnicate";
        // znt-sim's command line ends as znt-cli's does.
        QTest::newRow("znt-sim, unknown option") << QStringList{"znt-sim", "--fly"} << "znt-sim: ";
        QTest::newRow("znt-sim, option without its value") << QStringList{"znt-sim", "--busy"} << "znt-sim: ";
        QTest::newRow("znt-sim, stray argument") << QStringList{"znt-sim", "demo-config.txt"} << "znt-sim: ";
    }
    void usos()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, linea);
        Simulador sim;
        sim.iniciarEnHilo();
        args.replaceInStrings(QStringLiteral("%1"), sim.rutaDispositivo());
        const bool simulador = args.first() == QLatin1String("znt-sim");
        const Salida s = simulador ? ejecutarPrograma(QStringLiteral(ZNT_SIM), args.mid(1)) : ejecutar(args);
        QCOMPARE(s.codigo, 64);
        QVERIFY2(s.err.contains(linea), qPrintable(s.err));
        QCOMPARE(sim.peticionesRecibidas(), 0);
        if (args.first() != QLatin1String("--json")) {
            QVERIFY(s.out.isEmpty());
            return;
        }
        const QJsonObject doc = QJsonDocument::fromJson(s.out.toUtf8()).object();
        QCOMPARE(doc.value(QStringLiteral("outcome")).toString(), QStringLiteral("usage"));
        QVERIFY(doc.value(QStringLiteral("reason")).toString().contains(linea));
    }

    void ayudaDelSimulador()
    {
        const Salida s = ejecutarPrograma(QStringLiteral(ZNT_SIM), {"--help"});
        QCOMPARE(s.codigo, 0);
        QVERIFY2(s.out.simplified().contains(QStringLiteral("Prints the path of its device on stdout")), qPrintable(s.out));
        QVERIFY2(s.out.simplified().contains(QStringLiteral("until Ctrl+C")), qPrintable(s.out));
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
