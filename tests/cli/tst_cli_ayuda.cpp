// znt-cli's help, its usage errors, the question nobody can answer and the bash completion.
#include "Simulador.h"
#include "support/Ficheros.h"
#include "support/Programa.h"
#include "support/Pruebas.h"
#include "support/TablaTsv.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TstCliAyuda : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    Simulador sim;

private slots:
    void initTestCase()
    {
        sim.iniciarEnHilo();
        QDir(dir.path()).mkdir(QStringLiteral("carpeta"));
        for (const char *nombre : {"sitio.txt", "sitio.znt", "datos.csv"})
            escribirFichero(dir.filePath(QLatin1String(nombre)), {});
    }

    // Every verb the overall help lists, once each, has its own help, the same both ways, with
    // its own options and not another verb's.
    void ayuda()
    {
        const Salida ayuda = ejecutar({"--help"});
        QCOMPARE(ayuda.codigo, 0);
        QStringList verbos;
        bool dentro = false;
        for (const QString &linea : ayuda.out.split(QLatin1Char('\n'))) {
            if (!linea.startsWith(QLatin1Char(' ')))
                dentro = linea == QLatin1String("Verbs:");
            else if (dentro)
                verbos << linea.trimmed().section(QLatin1Char(' '), 0, 0);
        }
        QVERIFY(verbos.contains(QStringLiteral("status")) && verbos.contains(QStringLiteral("init-sensor")));
        QCOMPARE(QSet<QString>(verbos.begin(), verbos.end()).size(), verbos.size());
        for (const QString &verbo : std::as_const(verbos)) {
            const Salida a = ejecutar({verbo, "--help"});
            QCOMPARE(a.codigo, 0);
            QCOMPARE(ejecutar({"help", verbo}).out, a.out);
            for (const QString &parte : QStringList{"Usage: znt-cli ", " " + verbo, "\nExample:\n  ", "\nOptions:\n"})
                QVERIFY2(a.out.contains(parte), qPrintable(verbo + ": " + parte));
        }
        const QString status = ejecutar({"status", "--help"}).out;
        QVERIFY(status.contains("--json") && status.contains("--port <PATH>") && !status.contains("--range"));
        const QString iniciar = ejecutar({"help", "init-sensor"}).out;
        QVERIFY(iniciar.contains("--range <R>") && !iniciar.contains("--delete"));
        const Salida s = ejecutarPrograma(QStringLiteral(ZNT_SIM), {"--help"});
        QCOMPARE(s.codigo, 0);
        QVERIFY(s.out.simplified().contains("Prints the path of its device on stdout"));
        QVERIFY(s.out.simplified().contains("until Ctrl+C"));
    }

    // Usage errors exit 64 before anything reaches the device, saying what was wrong.
    void usos_data() { filasBytesTsv("cli/usos.tsv"); }
    void usos()
    {
        const QStringList campos = textosTsv();
        QStringList args = palabrasTsv(0);
        args.replaceInStrings(QStringLiteral("%1"), sim.rutaDispositivo());
        args.replaceInStrings(QStringLiteral("%2"), QStringLiteral(ZNT_DEMO_CONFIG));
        const Salida s = args.first() == QLatin1String("znt-sim") ? ejecutarPrograma(QStringLiteral(ZNT_SIM), args.mid(1))
                                                                   : ejecutar(args);
        QCOMPARE(s.codigo, 64);
        QVERIFY2(s.err.contains(campos.at(1)), qPrintable(s.err));
        QCOMPARE(sim.peticionesRecibidas(), 0);
        if (args.first() != QLatin1String("--json")) {
            QVERIFY(s.out.isEmpty());
            return;
        }
        const QJsonObject doc = QJsonDocument::fromJson(s.out.toUtf8()).object();
        QCOMPARE(doc.value(QLatin1String("outcome")).toString(), QStringLiteral("usage"));
        QVERIFY(doc.value(QLatin1String("reason")).toString().contains(campos.at(1)));
    }

    // A question nobody can answer is answered No, saying so and naming the option that answers
    // it, before the status line; the existing file stays. --yes answers it.
    void preguntaSinTerminal()
    {
        const QString znt = dir.filePath(QStringLiteral("carpeta/existe.znt"));
        QFile f(znt);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("old contents") > 0);
        f.close();
        const Salida s = ejecutar({"--english", "export-config", ZNT_DEMO_CONFIG, znt});
        QCOMPARE(s.codigo, 1);
        const QStringList lineas = s.err.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lineas.value(lineas.size() - 2),
                 QStringLiteral("znt-cli: no terminal to ask on: answered No (--yes answers Yes)"));
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("Operation executed with ERROR"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old contents"));
        f.close();
        const Salida si = ejecutar({"--yes", "export-config", ZNT_DEMO_CONFIG, znt});
        QCOMPARE(si.codigo, 0);
        QCOMPARE(si.ultimaLineaErr(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        QCOMPARE(ejecutar({"import-config", znt}).codigo, 0);
    }

    // What the completion script, run by bash itself, offers for a command line.
    void completado_data() { filasBytesTsv("cli/completado.tsv"); }
    void completado()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
            QSKIP("no bash");
        const QString guion = dir.filePath(QStringLiteral("carpeta/znt-cli.bash"));
        if (!QFile::exists(guion)) {
            const Salida s = ejecutar({"completion"});
            QCOMPARE(s.codigo, 0);
            escribirFichero(guion, s.out.toUtf8());
        }
        const QStringList palabras = palabrasTsv(0).replaceInStrings(QStringLiteral("%1"), dir.path());
        QString lista = QStringLiteral("'" ZNT_CLI "' ");
        for (const QString &p : palabras)
            lista += QLatin1Char('\'') + (p == QLatin1String("-") ? QString() : p) + QStringLiteral("' ");
        const QString orden = QStringLiteral("source '%1'; COMP_WORDS=(%2); COMP_CWORD=%3; _znt_cli; "
                                             "printf '%s\\n' \"${COMPREPLY[@]}\"")
                                  .arg(guion, lista)
                                  .arg(palabras.size());
        QStringList r = ejecutarPrograma(QStringLiteral("bash"), {"-c", orden}).out.split('\n', Qt::SkipEmptyParts);
        r.sort();
        r.removeDuplicates();
        QCOMPARE(r, palabrasTsv(1).replaceInStrings(QStringLiteral("%1"), dir.path()));
    }
};

ZNT_PRUEBA(TstCliAyuda)
#include "tst_cli_ayuda.moc"
