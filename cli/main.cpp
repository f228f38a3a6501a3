// znt-cli: the configurator's operations without a window.
#include "AyudaVerbos.h"
#include "FinVerbo.h"
#include "Json.h"
#include "Senales.h"
#include "Verbos.h"
#include "base/Ajustes.h"
#include "base/Espera.h"
#include "base/Idioma.h"
#include "base/Interrupcion.h"
#include "base/MensajesQt.h"
#include "base/Parecido.h"
#include "base/Producto.h"
#include "base/ValoresPrograma.h"
#include "files/Carpetas.h"
#include "link/Bluetooth.h"
#include "link/BusquedaBluetooth.h"
#include "protocol/Mensajes.h"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace {
bool jsonAjeno = false;

void escribirAyuda(const QString &texto)
{
    const QByteArray b = texto.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
    std::fflush(stdout);
}

// "unknown verb: X", with the verb it most likely meant.
int verboDesconocido(const QString &verbo)
{
    QStringList nombres;
    for (const DescripcionVerbo &d : verbosCli())
        nombres.append(d.nombre);
    QString texto = QStringLiteral("unknown verb: ") + verbo;
    if (const auto previsto = palabraPrevista(verbo, nombres))
        texto += QStringLiteral("; did you mean %1?").arg(*previsto);
    return errorDeUso(texto + QStringLiteral(" (znt-cli --help lists the verbs)"));
}

// The parser's refusal, with the option an unknown one most likely meant.
QString errorDeOpciones(const QCommandLineParser &p)
{
    QString texto = p.errorText();
    const QStringList desconocidas = p.unknownOptionNames();
    if (desconocidas.isEmpty())
        return texto;
    QStringList nombres;
    for (const OpcionCli &o : opcionesCli())
        nombres.append(o.nombre);
    if (const auto prevista = palabraPrevista(desconocidas.first(), nombres))
        texto += QStringLiteral(" Did you mean --%1?").arg(*prevista);
    return texto;
}

// The option names given (long names, "help" for -h) that the verb does not take.
QStringList opcionesAjenas(const QCommandLineParser &p, const DescripcionVerbo &verbo)
{
    const QStringList propias = opcionesDeVerbo(verbo);
    QStringList ajenas;
    for (QString nombre : p.optionNames()) {
        if (nombre == QLatin1String("h"))
            nombre = QStringLiteral("help");
        if (!propias.contains(nombre) && !ajenas.contains(nombre))
            ajenas.append(nombre);
    }
    return ajenas;
}

// The run stores files in the window's data folder (files import without --dir, over a link):
// only then are the window's folders made and datadir.txt read.
bool usaCarpetasVentana(const ContextoCli &c, const QString &verbo)
{
    return verbo == QLatin1String("files") && c.args == QStringList{QStringLiteral("import")}
           && !c.p.isSet(QStringLiteral("dir")) && (c.tienePuerto || c.tieneBluetooth);
}

// The pairing PIN given for this run, from --bt-pin-file, else from ZNT_BT_PIN; it never comes
// from the command line. An empty ZNT_BT_PIN gives none: a paired logger needs no PIN, and an
// unpaired one gets the setting's when it pairs. The usage error's status when what was given
// cannot be a PIN.
std::optional<int> pinDado(const QCommandLineParser &p, std::optional<QString> &pin)
{
    QString origen;
    if (p.isSet(QStringLiteral("bt-pin-file"))) {
        QString motivo;
        pin = leerSecreto(p.value(QStringLiteral("bt-pin-file")), "ZNT_BT_PIN", QString(),
                          QStringLiteral("bt-pin-file"), &motivo);
        if (!pin) {
            escribirError(motivo);
            return errorDeUso(QStringLiteral("no Bluetooth PIN read from --bt-pin-file"));
        }
        origen = QStringLiteral("--bt-pin-file");
    } else if (!qEnvironmentVariable("ZNT_BT_PIN").trimmed().isEmpty()) {
        pin = qEnvironmentVariable("ZNT_BT_PIN");
        origen = QStringLiteral("ZNT_BT_PIN");
    } else {
        return std::nullopt;
    }
    pin = Ajustes::pinValido(*pin);
    if (!pin)
        return errorDeUso(QStringLiteral("the Bluetooth PIN in %1 must be 1 to %2 characters long (%2 bytes in UTF-8; "
                                             "blanks around it do not count)")
                              .arg(origen)
                              .arg(Ajustes::maxBytesPin));
    return std::nullopt;
}

int ejecutar(QCommandLineParser &p)
{
    QStringList pos = p.positionalArguments();
    const bool ayuda = p.isSet(QStringLiteral("help"));
    if (pos.isEmpty()) {
        if (ayuda) {
            escribirAyuda(ayudaGeneral());
            return SalidaCorrecta;
        }
        return errorDeUso(QStringLiteral("no verb given (see --help)"));
    }
    QString verbo = pos.takeFirst();
    if (verbo == QLatin1String("help") && !ayuda) {
        if (pos.size() > 1)
            return errorDeUso(QStringLiteral("usage: znt-cli help [VERB]"));
        if (pos.isEmpty()) {
            escribirAyuda(ayudaGeneral());
            return SalidaCorrecta;
        }
        const DescripcionVerbo *d = descripcionVerbo(pos.first());
        if (!d)
            return verboDesconocido(pos.first());
        escribirAyuda(ayudaVerbo(*d));
        return SalidaCorrecta;
    }
    const DescripcionVerbo *descripcion = descripcionVerbo(verbo);
    if (!descripcion)
        return verboDesconocido(verbo);
    if (ayuda) {
        escribirAyuda(ayudaVerbo(*descripcion));
        return SalidaCorrecta;
    }
    if (const QStringList ajenas = opcionesAjenas(p, *descripcion); !ajenas.isEmpty()) {
        // A verb without a document (help, completion, frame) prints none for a refused --json.
        jsonAjeno = ajenas.contains(QStringLiteral("json"));
        return errorDeUso(QStringLiteral("--%1 does not apply to %2 (znt-cli %2 --help lists its options)")
                              .arg(ajenas.first(), verbo));
    }
    if (verbo == QLatin1String("completion")) {
        if (!pos.isEmpty())
            return errorDeUso(QStringLiteral("usage: znt-cli completion"));
        escribirAyuda(guionCompletado());
        return SalidaCorrecta;
    }

    ContextoCli c(p);
    c.args = pos;
    c.prompts.siATodo = p.isSet(QStringLiteral("yes"));
    c.json = p.isSet(QStringLiteral("json"));
    if (p.isSet(QStringLiteral("port")) && p.isSet(QStringLiteral("bluetooth")))
        return errorDeUso(QStringLiteral("give either --port or --bluetooth"));
    if (p.isSet(QStringLiteral("port"))) {
        c.tienePuerto = true;
        c.enlace.elegirSerie(p.value(QStringLiteral("port")));
        c.prompts.destino = p.value(QStringLiteral("port"));
    }
    if (p.isSet(QStringLiteral("bluetooth"))) {
        const QString direccion = p.value(QStringLiteral("bluetooth"));
        if (!esDireccionBluetooth(direccion))
            return errorDeUso(QStringLiteral("--bluetooth takes an address of the form XX:XX:XX:XX:XX:XX"));
        std::optional<QString> pin;
        if (const auto uso = pinDado(p, pin))
            return *uso;
        c.tieneBluetooth = true;
        c.enlace.elegirBluetooth();
        c.prompts.destino = direccion;
        BLUETOOTH &bluetooth = c.enlace.bluetooth();
        bluetooth.setDeviceBluetooth(QBluetoothAddress(direccion));
        if (pin)
            bluetooth.setFuentePin([pin] { return *pin; });
    }
    if (p.isSet(QStringLiteral("timeout"))) {
        bool ok = false;
        c.timeoutMs = p.value(QStringLiteral("timeout")).toInt(&ok);
        if (!ok || c.timeoutMs < 0)
            return errorDeUso(QStringLiteral("--timeout takes milliseconds"));
    }

    TablaVerbos verbos;
    for (const TablaVerbos &grupo : {verbosEnlace(), verbosConfiguracion(), verbosHerramientas(), verbosFicheros(),
                                    verbosFicheroConfiguracion(), verbosSensor(), verbosCopias()})
        verbos.insert(grupo.begin(), grupo.end());
    const auto it = verbos.find(verbo);
    if (it == verbos.end())
        return errorDeUso(QStringLiteral("unknown verb: ") + verbo);
    if (usaCarpetasVentana(c, verbo))
        prepararCarpetas(carpetaDocumentos(), carpetaAlternativa(), c.prompts);
    const int codigo = it->second(c);
    // However the verb ended, an interrupted run says so last and ends with the signal's status.
    atenderSenales();
    if (interrupcionPedida() && codigo < SalidaSenal) {
        if (documentoEscrito())
            c.json = false;  // its document is out; the status line still says what happened
        return terminar(c, Accion::Consola, Desenlace::Interrumpido);
    }
    return codigo;
}
} // namespace

int main(int argc, char **argv)
{
    filtrarMensajesQt();
    escalaEsperasDelEntorno("znt-cli");
    QCoreApplication app(argc, argv);
    // Qt's Bluetooth notes (no management socket and the like) are not the user's business;
    // the operation reports what failed.
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("qt.bluetooth*.warning=false"));
    app.setApplicationName(QStringLiteral("znt-cli"));
    app.setApplicationVersion(QStringLiteral(ZNT_VERSION));
    instalarSenales(&app);
    QCommandLineParser p;
    p.addVersionOption();
    for (const OpcionCli &o : opcionesCli()) {
        if (o.nombre == QLatin1String("version"))
            continue;
        const QStringList nombres = o.nombre == QLatin1String("help") ? QStringList{QStringLiteral("h"), o.nombre}
                                                                       : QStringList{o.nombre};
        p.addOption(QCommandLineOption(nombres, o.descripcion, o.valor));
    }
    if (!p.parse(app.arguments())) {
        const QString motivo = errorDeOpciones(p);
        const int uso = errorDeUso(motivo);
        terminarUso(app.arguments().contains(QStringLiteral("--json")), motivo);
        return uso;
    }
    if (p.isSet(QStringLiteral("version")))
        p.showVersion();
    idiomaIngles = p.isSet(QStringLiteral("english"));
    const int codigo = ejecutar(p);
    // --json: a run that ended on its usage still prints its one document (help and
    // completion print theirs as text).
    if (codigo == SalidaUso)
        terminarUso(p.isSet(QStringLiteral("json")) && !jsonAjeno, ultimoErrorDeUso());
    return codigo;
}
