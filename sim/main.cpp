// znt-sim: a simulated logger behind a pseudo-terminal, for demos, training and tests.
#include "Simulador.h"
#include "base/Espera.h"
#include "base/Producto.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int tuberiaSenal[2] = {-1, -1};
void alRecibirSenal(int)
{
    const char c = 1;
    [[maybe_unused]] auto r = ::write(tuberiaSenal[1], &c, 1);
}

QString leerFichero(const QString &ruta, bool *ok)
{
    QFile f(ruta);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    escalaEsperasDelEntorno("znt-sim");
    app.setApplicationName(QStringLiteral("znt-sim"));
    app.setApplicationVersion(QStringLiteral(ZNT_VERSION));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Simulated ZNT-Nivolux logger on a pseudo-terminal. Prints the path of its device on "
        "stdout, then answers frames until Ctrl+C (or SIGTERM). The login password comes from "
        "--password-file or the environment variable ZNT_SIM_PASSWORD (default 1234). "
        "Exit status: 0 stopped, 1 error, 64 usage."));
    p.addHelpOption();
    p.addVersionOption();
    const QCommandLineOption oConfig(QStringLiteral("config"), QStringLiteral("Configuration text file served to GETCONFIG."), QStringLiteral("FILE"));
    const QCommandLineOption oLink(QStringLiteral("link"), QStringLiteral("Also make a symbolic link to the device at PATH."), QStringLiteral("PATH"));
    const QCommandLineOption oLog(QStringLiteral("log"), QStringLiteral("Write every request received to FILE, one line each."), QStringLiteral("FILE"));
    const QCommandLineOption oPass(QStringLiteral("password-file"), QStringLiteral("File holding the login password."), QStringLiteral("FILE"));
    const QCommandLineOption oStatus(QStringLiteral("status"), QStringLiteral("Fields of the status answer, separated by \";\" (e.g. with -1000.00 as the distance)."), QStringLiteral("FIELDS"));
    const QCommandLineOption oCurrent(QStringLiteral("loop-current"), QStringLiteral("Field 2 of the status answer: the sensor's loop current in mA."), QStringLiteral("MA"));
    const QCommandLineOption oDivisor(QStringLiteral("divisor"), QStringLiteral("Field 9 of the status answer: the divisor of the radar's current (0 allowed)."), QStringLiteral("N"));
    const QCommandLineOption oRefuse(QStringLiteral("refuse"), QStringLiteral("Answer ERROR to every command starting with CMD (e.g. CUSTOMPOWERSENSOR,1 or SETPARAMS); may be repeated."), QStringLiteral("CMD"));
    const QCommandLineOption oFiles(QStringLiteral("files"), QStringLiteral("Serve the files of DIR as the logger's data files (read at start; deleting leaves DIR alone)."), QStringLiteral("DIR"));
    const QCommandLineOption oBusy(QStringLiteral("busy"), QStringLiteral("Answer busy to the next N requests."), QStringLiteral("N"));
    const QCommandLineOption oSilent(QStringLiteral("silent"), QStringLiteral("Never answer."));
    const QCommandLineOption oBadSum(QStringLiteral("bad-checksum"), QStringLiteral("Corrupt the checksum of every answer."));
    const QCommandLineOption oBadLen(QStringLiteral("bad-length"), QStringLiteral("Length field one more than the payload."));
    const QCommandLineOption oEcho(QStringLiteral("echo"), QStringLiteral("Echo each request before answering."));
    const QCommandLineOption oBursts(QStringLiteral("bursts"), QStringLiteral("Split each answer into N bursts."), QStringLiteral("N"));
    const QCommandLineOption oGap(QStringLiteral("gap"), QStringLiteral("Gap between bursts in ms."), QStringLiteral("MS"));
    const QCommandLineOption oDelay(QStringLiteral("delay"), QStringLiteral("Delay before each answer in ms (default 50)."), QStringLiteral("MS"));
    const QCommandLineOption oHuge(QStringLiteral("huge"), QStringLiteral("Answer with more than 70 000 bytes."));
    const QCommandLineOption oTrickle(QStringLiteral("trickle"), QStringLiteral("Send each answer one byte every MS ms."), QStringLiteral("MS"));
    const QCommandLineOption oDisc(QStringLiteral("disconnect"), QStringLiteral("Send half an answer, then vanish."));
    const QCommandLineOption oType(QStringLiteral("answer-type"), QStringLiteral("Answer every request with frame type N instead of the request's own."), QStringLiteral("N"));
    p.addOptions({oConfig, oLink, oLog, oPass, oStatus, oCurrent, oDivisor, oRefuse, oFiles, oBusy, oSilent, oBadSum, oBadLen, oEcho, oBursts, oGap, oDelay, oHuge, oTrickle, oDisc, oType});
    QTextStream err(stderr);
    const bool leidas = p.parse(app.arguments());
    if (!leidas || !p.positionalArguments().isEmpty()) {
        const QString motivo = !leidas ? p.errorText()
                                       : QStringLiteral("unexpected argument '%1'.").arg(p.positionalArguments().first());
        err << "znt-sim: " << motivo << "\nTry 'znt-sim --help'.\n";
        return 64;
    }
    if (p.isSet(QStringLiteral("help")))
        p.showHelp(0);
    if (p.isSet(QStringLiteral("version")))
        p.showVersion();

    Simulador sim;
    if (!sim.valido()) {
        err << "znt-sim: cannot open a pseudo-terminal\n";
        return 1;
    }
    bool ok = true;
    QString password = qEnvironmentVariable("ZNT_SIM_PASSWORD", QStringLiteral("1234"));
    if (p.isSet(oPass)) {
        password = leerFichero(p.value(oPass), &ok).section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
        if (!ok) {
            err << "znt-sim: cannot read " << p.value(oPass) << "\n";
            return 1;
        }
    }
    sim.setPassword(password);
    if (p.isSet(oConfig)) {
        QString texto = leerFichero(p.value(oConfig), &ok);
        if (!ok) {
            err << "znt-sim: cannot read " << p.value(oConfig) << "\n";
            return 1;
        }
        texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        sim.setConfiguracion(texto);
    }
    if (p.isSet(oStatus)) {
        const QStringList campos = p.value(oStatus).split(QLatin1Char(';'));
        sim.conDispositivo([&](DispositivoSimulado &d) { d.herramientas.camposEstado = campos; });
    }
    for (const auto &[opcion, indice] : {std::pair{&oCurrent, 2}, std::pair{&oDivisor, 9}}) {
        if (!p.isSet(*opcion))
            continue;
        const QString valor = p.value(*opcion);
        const bool puesto = sim.conDispositivo([&](DispositivoSimulado &d) {
            if (d.herramientas.camposEstado.size() <= indice)
                return false;
            d.herramientas.camposEstado[indice] = valor;
            return true;
        });
        if (!puesto) {
            err << "znt-sim: the status answer has no field " << indice << "\n";
            return 64;
        }
    }
    if (p.isSet(oRefuse)) {
        const QStringList ordenes = p.values(oRefuse);
        sim.conDispositivo([&](DispositivoSimulado &d) { d.herramientas.rechazadas += ordenes; });
    }
    if (p.isSet(oFiles)
        && !sim.conDispositivo([&](DispositivoSimulado &d) { return d.ficheros.cargarCarpeta(p.value(oFiles)); })) {
        err << "znt-sim: cannot read the files of " << p.value(oFiles) << "\n";
        return 1;
    }
    if (p.isSet(oLog) && !sim.setFicheroLog(p.value(oLog))) {
        err << "znt-sim: cannot write " << p.value(oLog) << "\n";
        return 1;
    }
    Fallos f;
    f.ocupadoProximas = p.value(oBusy).toInt();
    f.silencio = p.isSet(oSilent);
    f.checksumMalo = p.isSet(oBadSum);
    f.longitudMala = p.isSet(oBadLen);
    f.eco = p.isSet(oEcho);
    f.rafagas = p.isSet(oBursts) ? p.value(oBursts).toInt() : 1;
    f.pausaRafagasMs = p.value(oGap).toInt();
    // The default delay follows the wait scale; one given is kept as given.
    f.retardoMs = p.isSet(oDelay) ? p.value(oDelay).toInt() : qMax(1, int(f.retardoMs * escalaEsperas + 0.5));
    f.gigante = p.isSet(oHuge);
    f.desconectar = p.isSet(oDisc);
    f.goteoMs = p.value(oTrickle).toInt();
    if (p.isSet(oType)) {
        bool tipoOk = false;
        f.tipoRespuesta = p.value(oType).toInt(&tipoOk);
        if (!tipoOk || f.tipoRespuesta < 0 || f.tipoRespuesta > 255) {
            err << "znt-sim: --answer-type takes a frame type from 0 to 255\n";
            return 64;
        }
    }
    sim.setFallos(f);

    const QString enlace = p.value(oLink);
    if (!enlace.isEmpty()) {
        QFile::remove(enlace);
        if (!QFile::link(sim.rutaDispositivo(), enlace)) {
            err << "znt-sim: cannot make the link " << enlace << "\n";
            return 1;
        }
    }
    sim.iniciar();

    // End cleanly on SIGINT/SIGTERM so the link is removed.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, tuberiaSenal) == 0) {
        std::signal(SIGINT, alRecibirSenal);
        std::signal(SIGTERM, alRecibirSenal);
        auto *n = new QSocketNotifier(tuberiaSenal[0], QSocketNotifier::Read, &app);
        QObject::connect(n, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    }
    QTextStream out(stdout);
    out << sim.rutaDispositivo() << Qt::endl;
    const int r = app.exec();
    if (!enlace.isEmpty())
        QFile::remove(enlace);
    return r;
}
