// znt-cli's help, usage errors, unanswerable questions, bash completion and serial ports.
#include "Simulador.h"
#include "link/PuertosSerie.h"
#include "support/Ficheros.h"
#include "support/Programa.h"
#include "support/Pruebas.h"
#include "support/TablaTsv.h"

#include <QSerialPort>
#include <QtTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Gives the name of the group owning the file, its number when no name is known, or an empty
// string when stat fails; it fills %2 in the expected port messages.
QString grupoDe(const QString &ruta)
{
    struct stat datos {};
    if (stat(QFile::encodeName(ruta).constData(), &datos) != 0)
        return {};
    const group *g = getgrgid(datos.st_gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(datos.st_gid);
}
} // namespace

class TstCliAyuda : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    // Runs in its own thread; its device path goes to --port and its request count shows whether
    // anything was sent.
    Simulador sim;
    // Found only when the suite runs as root; stays empty otherwise.
    QString setpriv;
    // Set only when the suite runs as root, so it stays null otherwise and comoUsuario must not
    // reach its setpriv branch then.
    const passwd *nadie = nullptr;

    // Runs znt-cli as a user with no special rights: nobody when the suite runs as root.
    Salida comoUsuario(const QStringList &args)
    {
        if (geteuid() != 0)
            return ejecutar(args);
        // setpriv sets the real and effective user and group to nobody's and drops every
        // supplementary group before starting znt-cli with the same arguments; nadie must be
        // non-null here.
        return ejecutarPrograma(setpriv, QStringList{"--reuid=" + QString::number(nadie->pw_uid),
                                                     "--regid=" + QString::number(nadie->pw_gid), "--clear-groups",
                                                     "--", QStringLiteral(ZNT_CLI)} + args);
    }

private slots:
    void initTestCase()
    {
        sim.iniciarEnHilo();
        if (geteuid() == 0) {
            setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            nadie = getpwnam("nobody");
        }
        // The folder and three files give the completion rows, which name this directory as %1,
        // paths to offer; carpeta also holds files other cases write.
        QDir(dir.path()).mkdir(QStringLiteral("carpeta"));
        for (const char *nombre : {"sitio.txt", "sitio.znt", "datos.csv"})
            escribirFichero(dir.filePath(QLatin1String(nombre)), {});
    }

    // Each verb the help lists, once, has its own help (both ways the same) with only its options.
    void ayuda()
    {
        const Salida ayuda = ejecutar({"--help"});
        QCOMPARE(ayuda.codigo, 0);
        QStringList verbos;
        bool dentro = false;
        // A line not starting with a space begins a section, and only the indented lines under
        // "Verbs:" are taken, each by its first word: "  status  Shows…" yields "status".
        for (const QString &linea : ayuda.out.split(QLatin1Char('\n'))) {
            if (!linea.startsWith(QLatin1Char(' ')))
                dentro = linea == QLatin1String("Verbs:");
            else if (dentro)
                verbos << linea.trimmed().section(QLatin1Char(' '), 0, 0);
        }
        QVERIFY(verbos.contains(QStringLiteral("status")) && verbos.contains(QStringLiteral("init-sensor")));
        // A set of the verbs as large as the list means no verb is listed twice.
        QCOMPARE(QSet<QString>(verbos.begin(), verbos.end()).size(), verbos.size());
        for (const QString &verbo : std::as_const(verbos)) {
            const Salida a = ejecutar({verbo, "--help"});
            QCOMPARE(a.codigo, 0);
            // "help <verb>" must print exactly what "<verb> --help" prints.
            QCOMPARE(ejecutar({"help", verbo}).out, a.out);
            for (const QString &parte : QStringList{"Usage: znt-cli ", " " + verbo, "\nExample:\n  ", "\nOptions:\n"})
                QVERIFY2(a.out.contains(parte), qPrintable(verbo + ": " + parte));
        }
        const QString status = ejecutar({"status", "--help"}).out;
        // --range belongs to init-sensor, so its absence shows status's help lists only status's
        // own options.
        QVERIFY(status.contains("--json") && status.contains("--port <PATH>") && !status.contains("--range"));
        const QString iniciar = ejecutar({"help", "init-sensor"}).out;
        QVERIFY(iniciar.contains("--range <R>") && !iniciar.contains("--delete"));
        const Salida s = ejecutarPrograma(QStringLiteral(ZNT_SIM), {"--help"});
        QCOMPARE(s.codigo, 0);
        // Compared after simplified() so the help's line wrapping does not matter.
        QVERIFY(s.out.simplified().contains("Prints the path of its device on stdout"));
        QVERIFY(s.out.simplified().contains("until Ctrl+C"));
    }

    // Usage errors exit 64 before anything reaches the device, saying what was wrong.
    void usos_data() { filasBytesTsv("cli/usos.tsv"); }
    void usos()
    {
        const QStringList campos = textosTsv();
        // Field 0 holds the arguments, with %1 for the simulator's device and %2 for the demo
        // configuration; a first word "znt-sim" runs the simulator program on the rest instead.
        QStringList args = palabrasTsv(0);
        args.replaceInStrings(QStringLiteral("%1"), sim.rutaDispositivo());
        args.replaceInStrings(QStringLiteral("%2"), QStringLiteral(ZNT_DEMO_CONFIG));
        const Salida s = args.first() == QLatin1String("znt-sim") ? ejecutarPrograma(QStringLiteral(ZNT_SIM), args.mid(1))
                                                                   : ejecutar(args);
        QCOMPARE(s.codigo, 64);
        QVERIFY2(s.err.contains(campos.at(1)), qPrintable(s.err));
        // No request reached the simulator: the usage error came before any contact.
        QCOMPARE(sim.peticionesRecibidas(), 0);
        // Only a run whose first argument is --json is expected to print a JSON object with
        // outcome "usage"; every other run must leave stdout empty.
        if (args.first() != QLatin1String("--json")) {
            QVERIFY(s.out.isEmpty());
            return;
        }
        const QJsonObject doc = QJsonDocument::fromJson(s.out.toUtf8()).object();
        QCOMPARE(doc.value(QLatin1String("outcome")).toString(), QStringLiteral("usage"));
        QVERIFY(doc.value(QLatin1String("reason")).toString().contains(campos.at(1)));
    }

    // A question with no terminal is answered No, naming --yes; the file stays; --yes answers it.
    void preguntaSinTerminal()
    {
        // The file already exists, so export-config has a question to ask before overwriting it.
        const QString znt = dir.filePath(QStringLiteral("carpeta/existe.znt"));
        escribirFichero(znt, "old contents");
        const Salida s = ejecutar({"--english", "export-config", ZNT_DEMO_CONFIG, znt});
        QCOMPARE(s.codigo, 1);
        const QStringList lineas = s.err.trimmed().split(QLatin1Char('\n'));
        // The refusal is the line just before the last one on stderr, which is the English error
        // status because of --english.
        QCOMPARE(lineas.value(lineas.size() - 2),
                 QStringLiteral("znt-cli: no terminal to ask on: answered No (--yes answers Yes)"));
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("Operation executed with ERROR"));
        QCOMPARE(bytesDeFichero(znt), QByteArray("old contents"));
        const Salida si = ejecutar({"--yes", "export-config", ZNT_DEMO_CONFIG, znt});
        QCOMPARE(si.codigo, 0);
        // Without --english the status comes in Spanish.
        QCOMPARE(si.ultimaLineaErr(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        // The file --yes wrote reads back through import-config.
        QCOMPARE(ejecutar({"import-config", znt}).codigo, 0);
    }

    // What the completion script, run by bash itself, offers for a command line.
    void completado_data() { filasBytesTsv("cli/completado.tsv"); }
    void completado()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
            QSKIP("no bash");
        const QString guion = dir.filePath(QStringLiteral("carpeta/znt-cli.bash"));
        // The script is written once into the shared directory and reused by every later row.
        if (!QFile::exists(guion)) {
            const Salida s = ejecutar({"completion"});
            QCOMPARE(s.codigo, 0);
            escribirFichero(guion, s.out.toUtf8());
        }
        const QStringList palabras = palabrasTsv(0).replaceInStrings(QStringLiteral("%1"), dir.path());
        QString lista = QStringLiteral("'" ZNT_CLI "' ");
        // Builds the bash array: znt-cli, then each word single-quoted, "-" standing for an empty
        // word; for words {"status", "-"} it gives "'…znt-cli' 'status' '' " and COMP_CWORD=2, the
        // last entry, since entry 0 is the program.
        for (const QString &p : palabras)
            lista += QLatin1Char('\'') + (p == QLatin1String("-") ? QString() : p) + QStringLiteral("' ");
        const QString orden = QStringLiteral("source '%1'; COMP_WORDS=(%2); COMP_CWORD=%3; _znt_cli; "
                                             "printf '%s\\n' \"${COMPREPLY[@]}\"")
                                  .arg(guion, lista)
                                  .arg(palabras.size());
        // Each offer prints on its own line; sorting and dropping duplicates makes the order bash
        // gives irrelevant, so field 1 must be sorted and unique.
        QStringList r = ejecutarPrograma(QStringLiteral("bash"), {"-c", orden}).out.split('\n', Qt::SkipEmptyParts);
        r.sort();
        r.removeDuplicates();
        QCOMPARE(r, palabrasTsv(1).replaceInStrings(QStringLiteral("%1"), dir.path()));
    }

    // A port this user may not open, or another program holds: one message for its one reason.
    void puertoRechazado_data() { filasBytesTsv("cli/puertos.tsv"); }
    void puertoRechazado()
    {
        const QString caso = textosTsv().at(0);
        QString mensaje = textosTsv().at(1);
        // Handing the node to root with chown needs root.
        if (caso == QLatin1String("root") && geteuid() != 0)
            QSKIP("only root can hand the node to root");
        if (geteuid() == 0 && (setpriv.isEmpty() || !nadie))
            QSKIP("running as root with no unprivileged user to switch to (setpriv and the user nobody are needed)");
        // Used only for its terminal node, standing in for a serial port's device.
        const Simulador pty;  // its device end, as a serial port's
        QVERIFY(pty.valido());
        const QByteArray nodo = QFile::encodeName(pty.rutaDispositivo());
        QSerialPort otro(pty.rutaDispositivo());
        // Open to everyone and held by otro, so being held is the only thing keeping znt-cli out.
        if (caso == QLatin1String("ocupado")) {
            QCOMPARE(chmod(nodo.constData(), 0666), 0);
            QVERIFY(otro.open(QIODevice::ReadWrite));
        } else if (caso == QLatin1String("root")) {
            // Owned by root with 0600, so the unprivileged run cannot open it.
            QCOMPARE(chown(nodo.constData(), 0, 0), 0);
            QCOMPARE(chmod(nodo.constData(), 0600), 0);
        } else if (geteuid() == 0) {
            // As a USB adapter comes: read and write for its owner and group only.
            if (const group *dialout = getgrnam("dialout"))
                QCOMPARE(chown(nodo.constData(), 0, dialout->gr_gid), 0);
            QCOMPARE(chmod(nodo.constData(), 0660), 0);
        } else {
            // Without root the node cannot be handed away, so mode 0 shuts out even its owner.
            QCOMPARE(chmod(nodo.constData(), 0), 0);
        }
        // Rows whose tag contains "English" run with --english and expect the English message.
        const bool ingles = QByteArray(QTest::currentDataTag()).contains("English");
        QStringList args{"--port", pty.rutaDispositivo(), "--timeout", "200", "exchange", "AT"};
        if (ingles)
            args.prepend(QStringLiteral("--english"));
        const Salida s = comoUsuario(args);
        QCOMPARE(s.codigo, 4);
        // %1 becomes the node's path and %2 its group, as grupoDe reports it.
        mensaje.replace("%1", pty.rutaDispositivo()).replace("%2", grupoDe(pty.rutaDispositivo()));
        QVERIFY2(s.err.contains(mensaje), qPrintable(s.err));
        // The "another application" wording must appear for the ocupado case and for no other.
        QCOMPARE(s.err.contains(ingles ? "another application" : "otra aplicación"), caso == QLatin1String("ocupado"));
        QVERIFY(s.out.isEmpty());
    }

    // ports lists the system's ports, and a port given with --port once, as the window lists it.
    void lista()
    {
        // Takes each output line up to its first double space, the port's path.
        const auto primerosCampos = [](const QString &salida) {
            QStringList campos;
            for (const QString &linea : salida.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                campos << linea.section(QStringLiteral("  "), 0, 0);
            return campos;
        };
        QStringList delSistema;
        for (const PuertoSerie &p : puertosDelSistema())
            delSistema << p.ruta;
        Salida s = ejecutar({"ports"});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(primerosCampos(s.out), delSistema);
        s = ejecutar({"--port", sim.rutaDispositivo(), "ports"});
        QCOMPARE(s.codigo, 0);
        // A port given with --port is listed once, after every system port.
        QCOMPARE(primerosCampos(s.out), delSistema + QStringList{sim.rutaDispositivo()});
    }
};

ZNT_PRUEBA(TstCliAyuda)
#include "tst_cli_ayuda.moc"
