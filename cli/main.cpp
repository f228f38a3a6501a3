// znt-cli: the configurator's operations without a window.
#include "Verbos.h"
#include "base/Idioma.h"
#include "base/Producto.h"
#include "link/Bluetooth.h"
#include "link/BusquedaBluetooth.h"

#include <QCoreApplication>
#include <QLoggingCategory>


int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Qt's Bluetooth notes (no management socket and the like) are not the user's business;
    // the operation reports what failed.
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("qt.bluetooth*.warning=false"));
    app.setApplicationName(QStringLiteral("znt-cli"));
    app.setApplicationVersion(QStringLiteral(ZNT_VERSION));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Verbs:\n"
        "  frame [--type N] TEXT          print the request frame in hex\n"
        "  exchange [--type N] TEXT       one exchange with the device (needs --port); with --type 4\n"
        "                                 no TEXT: the login password is read as below\n"
        "  params FILE                    parameter string of a configuration file\n"
        "  check FILE                     check a configuration file as the window would\n"
        "  login                          log in (then read the configuration, as the window does)\n"
        "  get-config                     print the device's configuration\n"
        "  set-config [--replace] FILE    put the file's settings over the device's own, check the\n"
        "                                 result and write it (--replace: the file's page alone);\n"
        "                                 a password given as ******** keeps the device's value\n"
        "  exit-config                    leave configuration mode\n"
        "  password                       change the access password\n"
        "  power on|off                   switch the sensor supply\n"
        "  set-clock                      set the device clock from this computer's clock\n"
        "  status                         read the device status\n"
        "  test-local | test-send         run the local reading test or the sending test\n"
        "  files list                     list the data files in the device\n"
        "  files import [--delete] [--dir DIR]   download every listed file\n"
        "  files delete-all               delete every data file in the device\n"
        "  bt-scan [--quick]              list the ZNT- Bluetooth loggers in reach: name, three\n"
        "                                 blanks, address (a full search lasts 12 s, --quick 5 s)\n"
        "  ports                          list the serial ports: device path, then description and\n"
        "                                 USB vendor:product where known (with --port, that one too)\n"
        "  console                        send each line of stdin as a device command (5000 ms wait\n"
        "                                 unless --timeout); answers on stdout, status on stderr;\n"
        "                                 exit 1 when any got no well-formed answer\n"
        "  init-sensor --range R --offset O --span S [--distance D] [--level L]\n"
        "                                 initialise the sensor in place as the window does, with\n"
        "                                 the values its dialog would take (pressure: --distance;\n"
        "                                 radar: --level, --distance optional; one left out counts\n"
        "                                 as an empty box), then write the\n"
        "                                 configuration; exit 1 on any refusal or failure\n"
        "  export-config TEXT OUT.znt     save a configuration file as a .znt file (--yes replaces\n"
        "                                 an existing one; without a terminal it is kept); a text\n"
        "                                 holding ******** is refused unless --keep-mask\n"
        "  export-config --from-device OUT.znt   save the device's configuration, secrets included\n"
        "  import-config IN.znt           print the configuration a .znt file holds\n"
        "  params, check and set-config take a .znt file wherever they take a configuration file.\n"
        "Passwords come from --password-file, ZNT_PASSWORD or the terminal; a new password from\n"
        "--new-password-file, ZNT_NEW_PASSWORD or the terminal. Secrets print as ******** unless\n"
        "--show-secrets. --bluetooth ADDR instead of --port runs a verb over Bluetooth, pairing\n"
        "first when needed with the PIN from --bt-pin-file, ZNT_BT_PIN or the settings (5831 unless\n"
        "changed). Exit status: 0 success, 1 error, 2 busy, 3 login needed or wrong password, 64 usage."));
    p.addHelpOption();
    p.addVersionOption();
    p.addOptions({
        {QStringLiteral("port"), QStringLiteral("Serial port name or device path."), QStringLiteral("PATH")},
        {QStringLiteral("bluetooth"), QStringLiteral("Bluetooth address of the logger (XX:XX:XX:XX:XX:XX)."), QStringLiteral("ADDR")},
        {QStringLiteral("bt-pin-file"), QStringLiteral("File whose first line is the Bluetooth pairing PIN."), QStringLiteral("F")},
        {QStringLiteral("quick"), QStringLiteral("bt-scan: a quick search.")},
        {QStringLiteral("timeout"), QStringLiteral("First-byte wait in ms (default 2000)."), QStringLiteral("MS")},
        {QStringLiteral("type"), QStringLiteral("Frame type (0 command, 3 file, 4 login)."), QStringLiteral("N")},
        {QStringLiteral("password-file"), QStringLiteral("File whose first line is the password."), QStringLiteral("F")},
        {QStringLiteral("new-password-file"), QStringLiteral("File whose first line is the new password."), QStringLiteral("F")},
        {QStringLiteral("english"), QStringLiteral("Messages in English.")},
        {QStringLiteral("delete"), QStringLiteral("files import: delete each file from the device once stored.")},
        {QStringLiteral("dir"), QStringLiteral("files import: data directory (default: the window's)."), QStringLiteral("DIR")},
        {QStringLiteral("yes"), QStringLiteral("Answer Yes to every question.")},
        {QStringLiteral("show-secrets"), QStringLiteral("Show password values instead of ********.")},
        {QStringLiteral("replace"), QStringLiteral("set-config: write the file's page alone, not over the device's.")},
        {QStringLiteral("keep-mask"), QStringLiteral("export-config: save ******** as the value of a masked secret.")},
        {QStringLiteral("from-device"), QStringLiteral("export-config: save the device's own configuration.")},
        {QStringLiteral("range"), QStringLiteral("init-sensor: sensor range (metres; mWG for pressure)."), QStringLiteral("R")},
        {QStringLiteral("offset"), QStringLiteral("init-sensor: current at the bottom of the range (mA)."), QStringLiteral("O")},
        {QStringLiteral("span"), QStringLiteral("init-sensor: current range (mA)."), QStringLiteral("S")},
        {QStringLiteral("distance"), QStringLiteral("init-sensor: initial distance to the water (metres)."), QStringLiteral("D")},
        {QStringLiteral("level"), QStringLiteral("init-sensor: radar's current water level (metres)."), QStringLiteral("L")},
    });
    p.addPositionalArgument(QStringLiteral("verb"), QStringLiteral("What to do."));
    if (!p.parse(app.arguments()))
        return errorDeUso(p.errorText());
    if (p.isSet(QStringLiteral("help")))
        p.showHelp(0);
    if (p.isSet(QStringLiteral("version")))
        p.showVersion();

    idiomaIngles = p.isSet(QStringLiteral("english"));
    ContextoCli c(p);
    c.prompts.siATodo = p.isSet(QStringLiteral("yes"));
    if (p.isSet(QStringLiteral("port")) && p.isSet(QStringLiteral("bluetooth")))
        return errorDeUso(QStringLiteral("give either --port or --bluetooth"));
    if (p.isSet(QStringLiteral("port"))) {
        c.tienePuerto = true;
        c.enlace.elegirSerie(p.value(QStringLiteral("port")));
    }
    if (p.isSet(QStringLiteral("bluetooth"))) {
        const QString direccion = p.value(QStringLiteral("bluetooth"));
        if (!esDireccionBluetooth(direccion))
            return errorDeUso(QStringLiteral("--bluetooth takes an address of the form XX:XX:XX:XX:XX:XX"));
        // The PIN never comes from the command line; without a file or ZNT_BT_PIN, the setting.
        std::optional<QString> pin;
        if (p.isSet(QStringLiteral("bt-pin-file")) || qEnvironmentVariableIsSet("ZNT_BT_PIN")) {
            pin = leerSecreto(p.value(QStringLiteral("bt-pin-file")), "ZNT_BT_PIN", QString());
            if (!pin || pin->isEmpty())
                return errorDeUso(QStringLiteral("no Bluetooth PIN in --bt-pin-file or ZNT_BT_PIN"));
        }
        c.tieneBluetooth = true;
        c.enlace.elegirBluetooth();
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
    QStringList pos = p.positionalArguments();
    if (pos.isEmpty())
        return errorDeUso(QStringLiteral("no verb given (see --help)"));
    const QString verbo = pos.takeFirst();
    c.args = pos;

    TablaVerbos verbos;
    for (const TablaVerbos &grupo : {verbosEnlace(), verbosConfiguracion(), verbosHerramientas(), verbosFicheros(),
                                    verbosFicheroConfiguracion(), verbosSensor()})
        verbos.insert(grupo.begin(), grupo.end());
    const auto it = verbos.find(verbo);
    if (it == verbos.end())
        return errorDeUso(QStringLiteral("unknown verb: ") + verbo);
    return it->second(c);
}
