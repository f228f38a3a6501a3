/*
 * Builds znt-cli's help texts and its bash completion script from two static tables, one of
 * options and one of verbs. Each table is built once, on first use, and returned by reference, so
 * the pointers that descripcionVerbo and listaOpciones hand out stay valid for the rest of the
 * program. opcionesDeVerbo decides which options a verb takes: the general ones, then the link
 * options when the verb names port, then its own. ayudaVerbo and guionCompletado both go through
 * opcionesDeVerbo, so a verb's help and its completion offer the same set. Column widths are
 * measured from the longest entry before any line is written.
 */
#include "AyudaVerbos.h"

namespace {
// Turns a UTF-8 literal into a QString, so the tables below can hold text that is not plain
// Latin-1.
QString S(const char *s)
{
    return QString::fromUtf8(s);
}

// "--port <PATH>" as the option lists show it.
QString cabeceraOpcion(const OpcionCli &o)
{
    // Only help also shows its short form, "-h". Every other option is "--" plus its name. An
    // option with a value gets that value's name in angle brackets, so port becomes "--port
    // <PATH>" and a flag such as json stays "--json".
    QString c = o.nombre == QLatin1String("help") ? QStringLiteral("-h, --help") : QStringLiteral("--") + o.nombre;
    if (!o.valor.isEmpty())
        c += QStringLiteral(" <") + o.valor + QLatin1Char('>');
    return c;
}

// Options as "  --name <V>   text", the texts lined up.
QString listaOpciones(const QStringList &nombres)
{
    // The first pass keeps, in table order, the options whose names are in nombres and measures
    // the longest header; the order of nombres does not matter, and a name the table lacks is
    // skipped without a word. For port and bluetooth: "--port <PATH>" is 13 characters and
    // "--bluetooth <ADDR>" is 18, so ancho is 18 and each header is padded to 20.
    QList<const OpcionCli *> lista;
    int ancho = 0;
    for (const OpcionCli &o : opcionesCli()) {
        if (!nombres.contains(o.nombre))
            continue;
        // Pointers into the static table, which outlives this call.
        lista.append(&o);
        ancho = qMax(ancho, int(cabeceraOpcion(o).size()));
    }
    QString r;
    // leftJustified pads but never cuts, so every description starts at the same column with at
    // least two blanks before it.
    for (const OpcionCli *o : std::as_const(lista))
        r += QStringLiteral("  ") + cabeceraOpcion(*o).leftJustified(ancho + 2) + o->descripcion + QLatin1Char('\n');
    return r;
}

// help and completion are the two verbs whose synopsis has no [OPTIONS]. The power verb gives
// "znt-cli [OPTIONS] power on|off", and a verb with empty argumentos ends at its name.
QString sinopsis(const DescripcionVerbo &v)
{
    QString s = QStringLiteral("znt-cli");
    if (v.nombre != QLatin1String("help") && v.nombre != QLatin1String("completion"))
        s += QStringLiteral(" [OPTIONS]");
    s += QLatin1Char(' ') + v.nombre;
    if (!v.argumentos.isEmpty())
        s += QLatin1Char(' ') + v.argumentos;
    return s;
}
} // namespace

const QList<OpcionCli> &opcionesCli()
{
    // The order here is the order of the full option list in the help and in the completion
    // fallback. completar is read by guionCompletado: "port" offers the listed serial ports,
    // "file" offers files and "dir" offers folders. Any option with a non-empty valor also makes
    // the completion script skip the word after it when it looks for the verb.
    static const QList<OpcionCli> opciones{
        {S("help"), {}, S("Show this help; with a verb, that verb's."), {}},
        {S("version"), {}, S("Show the product version."), {}},
        {S("english"), {}, S("Messages in English."), {}},
        {S("yes"), {}, S("Answer Yes to every question (without a terminal they are answered No)."), {}},
        {S("port"), S("PATH"), S("Serial port name or device path."), S("port")},
        {S("bluetooth"), S("ADDR"), S("Bluetooth address of the logger (XX:XX:XX:XX:XX:XX), instead of --port."), {}},
        {S("bt-pin-file"), S("FILE"), S("Regular file whose first line is the Bluetooth pairing PIN, 1 to 16 characters (else ZNT_BT_PIN, else the settings)."), S("file")},
        {S("timeout"), S("MS"), S("First-byte wait in ms (exchange: 2000, console: 5000)."), {}},
        {S("type"), S("N"), S("Frame type (0 command, 3 file, 4 login)."), {}},
        {S("password-file"), S("FILE"), S("File whose first line is the password."), S("file")},
        {S("new-password-file"), S("FILE"), S("File whose first line is the new password."), S("file")},
        {S("show-secrets"), {}, S("Show password values instead of ********."), {}},
        {S("json"), {}, S("Print one JSON document on stdout instead of text."), {}},
        {S("delete"), {}, S("files import: delete each file from the device once stored."), {}},
        {S("dir"), S("DIR"), S("files import: data directory (default: the window's)."), S("dir")},
        {S("skip-existing"), {}, S("files import: keep the files already in the folder and download the rest."), {}},
        {S("range"), S("R"), S("init-sensor: sensor range (metres; mWG for pressure)."), {}},
        {S("offset"), S("O"), S("init-sensor: current at the bottom of the range (mA)."), {}},
        {S("span"), S("S"), S("init-sensor: current range (mA)."), {}},
        {S("distance"), S("D"), S("init-sensor: initial distance to the water (metres)."), {}},
        {S("level"), S("L"), S("init-sensor: radar's current water level (metres)."), {}},
        {S("quick"), {}, S("bt-scan: a quick search (5 s instead of 12 s)."), {}},
        {S("replace"), {}, S("set-config: write the file's page alone, not over the device's."), {}},
        {S("dry-run"), {}, S("set-config: print what would change on the device and write nothing."), {}},
        {S("no-backup"), {}, S("set-config, password: write without saving the device's configuration first."), {}},
        {S("keep-mask"), {}, S("export-config: save ******** as the value of a masked secret."), {}},
        {S("from-device"), {}, S("export-config: save the device's own configuration, secrets included."), {}},
    };
    return opciones;
}

const QStringList &opcionesGenerales()
{
    // These names must match a nombre in opcionesCli, or listaOpciones drops them from every help
    // text.
    static const QStringList generales{S("help"), S("version"), S("english"), S("yes")};
    return generales;
}

const QStringList &opcionesEnlace()
{
    // opcionesDeVerbo adds these to each verb whose opciones contains port.
    static const QStringList enlace{S("port"), S("bluetooth"), S("bt-pin-file")};
    return enlace;
}

const QList<DescripcionVerbo> &verbosCli()
{
    // The order here is the order of the verbs in the overall help and in the script's verb list.
    // ayudaGeneral looks up six of these verbs by name for its examples and uses the result
    // without a check, so renaming one of them means changing that list too. completar may be
    // "config", "znt", "verb" or words joined by "|", and each is turned into a case arm by
    // guionCompletado.
    static const QList<DescripcionVerbo> verbos{
        {S("frame"), S("[--type N] TEXT"), S("print the request frame of a text in hex"),
         S("Builds the frame the device would receive for TEXT and prints it in hex.\n"
           "Nothing is sent."),
         {S("type")}, S("znt-cli frame AT"), {}},
        {S("exchange"), S("[--type N] [TEXT]"), S("one exchange with the device"),
         S("Sends TEXT in one frame and prints the answer. With --type 4 there is no TEXT:\n"
           "the login password is read from --password-file, ZNT_PASSWORD or the terminal."),
         {S("port"), S("timeout"), S("type"), S("password-file"), S("show-secrets"), S("json")},
         S("znt-cli --port /dev/ttyUSB0 exchange AT^KORVENTIS=GETCONFIG"), {}},
        {S("console"), {}, S("send each line of stdin as a device command"),
         S("The window's command console for scripts: each line of standard input goes to the\n"
           "device as a command (5000 ms wait unless --timeout); every answer is printed on\n"
           "stdout, status lines on stderr. Exits 4 when a command got no whole answer (none,\n"
           "or a damaged one), 1 when one could not be sent; else 2 when one was answered busy,\n"
           "3 when one needed a login, 1 when one was refused."),
         {S("port"), S("timeout"), S("show-secrets"), S("json")},
         S("printf 'AT^KORVENTIS=GETCONFIG\\n' | znt-cli --port /dev/ttyUSB0 console"), {}},
        {S("ports"), {}, S("list the serial ports"),
         S("Lists the serial ports the system reports: device path, then description and USB\n"
           "vendor:product where known; with --port, that one too."),
         {S("port"), S("json")}, S("znt-cli ports"), {}},
        {S("bt-scan"), S("[--quick]"), S("list the ZNT- Bluetooth loggers in reach"),
         S("Searches on the first Bluetooth adapter and prints each logger whose name starts with\n"
           "ZNT-: name, three blanks, address (a full search lasts 12 s, --quick 5 s)."),
         {S("quick"), S("json")}, S("znt-cli bt-scan --quick"), {}},
        {S("params"), S("FILE"), S("parameter string of a configuration file"),
         S("Checks a configuration text or .znt file as the window would and prints the\n"
           "parameter string set-config would send."),
         {S("show-secrets"), S("json")}, S("znt-cli params site.txt"), S("config")},
        {S("check"), S("FILE"), S("check a configuration file as the window would"),
         S("Checks a configuration text or .znt file without a device. A refused value is\n"
           "named by its configuration key, with the window's label in brackets."),
         {S("json")}, S("znt-cli check site.txt"), S("config")},
        {S("login"), {}, S("log in (then read the configuration, as the window does)"),
         S("Logs in with the password from --password-file, ZNT_PASSWORD or the terminal."),
         {S("port"), S("password-file"), S("json")}, S("ZNT_PASSWORD=1234 znt-cli --port /dev/ttyUSB0 login"), {}},
        {S("get-config"), {}, S("print the device's configuration"),
         S("Prints the device's configuration as key:value lines, secrets masked."),
         {S("port"), S("json"), S("show-secrets")}, S("znt-cli --port /dev/ttyUSB0 get-config > device.txt"), {}},
        {S("set-config"), S("[--replace] [--dry-run] FILE"), S("put a configuration file's settings over the device's and write them"),
         S("Reads the device's configuration, puts the file's settings over it, checks the result\n"
           "as the window would and writes it; a key the page does not know is refused. With\n"
           "--replace the file's page alone is written. A password given as ******** keeps the\n"
           "device's value. Before writing, the device's configuration is saved as a .znt backup\n"
           "(znt-cli backups lists them; --no-backup skips it); when it cannot be saved nothing is\n"
           "written. --dry-run prints each change (key, old and new value; a password only as\n"
           "changed or unchanged) and writes nothing.\n"
           "A backup is restored with --replace BACKUP.znt."),
         {S("port"), S("replace"), S("dry-run"), S("no-backup"), S("json")},
         S("znt-cli --port /dev/ttyUSB0 set-config --dry-run site.txt"), S("config")},
        {S("exit-config"), {}, S("leave configuration mode"), S("Ends the device's configuration mode."),
         {S("port"), S("json")}, S("znt-cli --port /dev/ttyUSB0 exit-config"), {}},
        {S("password"), {}, S("change the access password"),
         S("The new password comes from --new-password-file, ZNT_NEW_PASSWORD or the terminal\n"
           "(typed twice). The device's configuration is backed up first, as by set-config."),
         {S("port"), S("new-password-file"), S("no-backup"), S("json")}, S("znt-cli --port /dev/ttyUSB0 --new-password-file new.txt password"), {}},
        {S("power"), S("on|off"), S("switch the sensor supply"), S("Powers the sensor up or down."),
         {S("port"), S("json")}, S("znt-cli --port /dev/ttyUSB0 power off"), S("on|off")},
        {S("set-clock"), {}, S("set the device clock from this computer's clock"),
         S("Asks first (--yes answers for you), then sets the clock and prints it."),
         {S("port"), S("json")}, S("znt-cli --port /dev/ttyUSB0 --yes set-clock"), {}},
        {S("status"), {}, S("read the device status"),
         S("Powers the sensor for the configured time, reads the status and powers it down;\n"
           "prints each value under the window's label."),
         {S("port"), S("json")}, S("znt-cli --port /dev/ttyUSB0 status"), {}},
        {S("test-local"), {}, S("run the local reading test"),
         S("Runs the device's local reading test and prints its file list."),
         {S("port"), S("json")}, S("znt-cli --port /dev/ttyUSB0 test-local"), {}},
        {S("test-send"), {}, S("run the sending test"),
         S("Runs the device's sending test (one file in memory) and prints its file list."),
         {S("port"), S("json")}, S("znt-cli --port /dev/ttyUSB0 test-send"), {}},
        {S("files"), S("list|import|delete-all"), S("list, download or delete the data files"),
         S("list: the data files in the device. import: download every listed file (--delete\n"
           "removes each from the device once stored; --dir chooses the folder). A file already\n"
           "in the folder is overwritten with --yes, kept with --skip-existing, else asked about\n"
           "on the terminal; with no terminal it ends the import. delete-all: delete every data\n"
           "file in the device."),
         {S("port"), S("json"), S("delete"), S("dir"), S("skip-existing")}, S("znt-cli --port /dev/ttyUSB0 files import --dir ./data"),
         S("list|import|delete-all")},
        {S("init-sensor"), S("--range R --offset O --span S [--distance D] [--level L]"),
         S("initialise the sensor in place as the window does"),
         S("Takes the values the type's dialog would (pressure: --distance; radar: --level,\n"
           "--distance optional; one left out counts as an empty box), measures the loop\n"
           "current, writes the calibration, then the configuration."),
         {S("port"), S("json"), S("range"), S("offset"), S("span"), S("distance"), S("level")},
         S("znt-cli --port /dev/ttyUSB0 init-sensor --range 10 --offset 4 --span 16 --distance 3.2"), {}},
        {S("export-config"), S("TEXT OUT.znt"), S("save a configuration file as a .znt file"),
         S("Enciphers a configuration text into a .znt file, once it passes the window's check\n"
           "and reads back the same. A text holding ******** is refused unless --keep-mask. With\n"
           "--from-device (and a link) the device's own configuration is saved, secrets included.\n"
           "An existing OUT.znt is replaced only when the question is answered Yes (--yes;\n"
           "without a terminal it is kept)."),
         {S("port"), S("keep-mask"), S("from-device"), S("json")}, S("znt-cli export-config site.txt ZNT-000123.znt"), S("config")},
        {S("backups"), {}, S("list the backups taken before each write"),
         S("Lists the .znt backups of each logger's configuration, newest first, saved under\n"
           "$XDG_DATA_HOME/znt-configurator/backups/ (~/.local/share/...) before every write;\n"
           "the last 50 of each logger are kept. No link is needed."),
         {S("json")}, S("znt-cli backups"), {}},
        {S("import-config"), S("IN.znt"), S("print the configuration a .znt file holds"),
         S("Prints the key:value lines of a .znt file, secrets masked."),
         {S("json"), S("show-secrets")}, S("znt-cli import-config ZNT-000123.znt"), S("znt")},
        {S("help"), S("[VERB]"), S("show the help, or one verb's"), S("Shows the overall help, or VERB's."), {},
         S("znt-cli help status"), S("verb")},
        {S("completion"), {}, S("print the bash completion script"),
         S("Prints the bash completion script (installed for bash-completion with the package)."), {},
         S("znt-cli completion > ~/.local/share/bash-completion/completions/znt-cli"), {}},
    };
    return verbos;
}

const DescripcionVerbo *descripcionVerbo(const QString &nombre)
{
    // A linear search through the static table. The pointer it returns stays valid because the
    // table does, and an unknown name gives nullptr.
    for (const DescripcionVerbo &v : verbosCli())
        if (v.nombre == nombre)
            return &v;
    return nullptr;
}

QStringList opcionesDeVerbo(const DescripcionVerbo &verbo)
{
    // The order is: general options, then link options, then the verb's own, with repeats dropped.
    // For exchange that gives help, version, english, yes, port, bluetooth, bt-pin-file, timeout,
    // type, password-file, show-secrets, json; its own port is not listed twice.
    QStringList r = opcionesGenerales();
    // A verb that names --port talks through a link: every link option belongs to it.
    if (verbo.opciones.contains(QLatin1String("port")))
        for (const QString &o : opcionesEnlace())
            if (!r.contains(o))
                r.append(o);
    for (const QString &o : verbo.opciones)
        if (!r.contains(o))
            r.append(o);
    return r;
}

QString ayudaGeneral()
{
    QString r = S("Usage: znt-cli [OPTIONS] VERB [ARGUMENTS]\n"
                  "The configurator's operations without a window, for a ZNT-Nivolux logger on a\n"
                  "serial port, and its configuration files. `znt-cli VERB --help` (or `znt-cli help\n"
                  "VERB`) shows a verb's options and an example.\n"
                  "\n"
                  "Verbs:\n");
    // The width comes from the longest verb name. import-config and export-config are both 13
    // characters, so every name is padded to 15 before its summary.
    int ancho = 0;
    for (const DescripcionVerbo &v : verbosCli())
        ancho = qMax(ancho, int(v.nombre.size()));
    for (const DescripcionVerbo &v : verbosCli())
        r += QStringLiteral("  ") + v.nombre.leftJustified(ancho + 2) + v.resumen + QLatin1Char('\n');
    r += S("\n"
           "Passwords come from --password-file, ZNT_PASSWORD or the terminal; a new password\n"
           "from --new-password-file, ZNT_NEW_PASSWORD or the terminal; never from the command\n"
           "line. Secrets print as ******** unless --show-secrets. Status lines go to stderr.\n"
           "A configuration FILE given as - is read from the standard input.\n"
           "\n"
           "Exit status:\n"
           "  0    success\n"
           "  1    the device refused, a file or check refused the input, or a question was\n"
           "       answered No; also a file on this computer that could not be read or written\n"
           "  2    the device is busy\n"
           "  3    login needed, or the password was refused\n"
           "  4    the link failed (no such port, no permission, nothing answered in time) or\n"
           "       the answer came back damaged (checksum, length, frame type, cut, too long)\n"
           "  64   usage error\n"
           "  130  interrupted by Ctrl+C (143: by SIGTERM); the operation still tidies up\n"
           "With --json every verb but help, completion and frame prints one document on stdout\n"
           "at every end: \"outcome\" (ok, refused, busy, login-needed, cancelled, link-failed,\n"
           "malformed, interrupted, local-failure, usage), \"reason\" unless ok, \"hint\" when\n"
           "there is something to do.\n"
           "\n"
           "Examples:\n");
    // Example lines are taken from these six verbs' ejemplo fields. Each name must exist in
    // verbosCli, since the looked-up pointer is dereferenced directly.
    for (const char *v : {"frame", "status", "get-config", "set-config", "files", "init-sensor"})
        r += QStringLiteral("  ") + descripcionVerbo(QLatin1String(v))->ejemplo + QLatin1Char('\n');
    // The overall help lists every option, in table order, rather than the set of any one verb.
    QStringList todas;
    for (const OpcionCli &o : opcionesCli())
        todas.append(o.nombre);
    r += S("\nOptions:\n") + listaOpciones(todas);
    return r;
}

QString ayudaVerbo(const DescripcionVerbo &verbo)
{
    // The layout is: synopsis, then the verb's detail text, then its one example, then its
    // options. The options come from opcionesDeVerbo, so they are the same set the completion
    // offers for this verb.
    QString r = QStringLiteral("Usage: ") + sinopsis(verbo) + QLatin1Char('\n') + verbo.detalle + QLatin1Char('\n');
    r += S("\nExample:\n  ") + verbo.ejemplo + QLatin1Char('\n');
    r += S("\nOptions:\n") + listaOpciones(opcionesDeVerbo(verbo));
    return r;
}

QString guionCompletado()
{
    // conValor holds "--name" for each option that takes a value. The script uses it twice: to
    // skip that option's value while looking for the verb, and to offer nothing right after an
    // option whose value has no completer.
    QStringList conValor, nombresVerbos;
    for (const OpcionCli &o : opcionesCli())
        if (!o.valor.isEmpty())
            conValor.append(QStringLiteral("--") + o.nombre);
    QString opcionesPorVerbo, argumentosPorVerbo;
    for (const DescripcionVerbo &v : verbosCli()) {
        nombresVerbos.append(v.nombre);
        QStringList opciones;
        for (const QString &o : opcionesDeVerbo(v))
            opciones.append(QStringLiteral("--") + o);
        // One case arm per verb, holding the options that verb accepts. It is only used when the
        // word being completed starts with "-".
        opcionesPorVerbo += QStringLiteral("        %1) opciones='%2' ;;\n").arg(v.nombre, opciones.join(QLatin1Char(' ')));
        // Argument completion for a verb. "config" offers .znt and .txt files plus folders, and
        // "znt" offers .znt files plus folders. "verb" offers the verb names, and a word list such
        // as power's "on|off" becomes compgen -W 'on off'. Those last two only complete the first
        // argument ($n -eq 0). A verb with empty completar gets no arm, so nothing is offered.
        if (v.completar == QLatin1String("config"))
            argumentosPorVerbo += QStringLiteral("        %1) _znt_cli_ficheros 'znt txt' ;;\n").arg(v.nombre);
        else if (v.completar == QLatin1String("znt"))
            argumentosPorVerbo += QStringLiteral("        %1) _znt_cli_ficheros 'znt' ;;\n").arg(v.nombre);
        else if (v.completar == QLatin1String("verb"))
            argumentosPorVerbo += QStringLiteral("        %1) [ $n -eq 0 ] && COMPREPLY=($(compgen -W \"$verbos\" -- \"$cur\")) ;;\n").arg(v.nombre);
        else if (!v.completar.isEmpty())
            argumentosPorVerbo += QStringLiteral("        %1) [ $n -eq 0 ] && COMPREPLY=($(compgen -W '%2' -- \"$cur\")) ;;\n")
                                      .arg(v.nombre, QString(v.completar).replace(QLatin1Char('|'), QLatin1Char(' ')));
    }
    QString valores;
    // Value completion for an option just typed. Each arm returns, so option and verb completion
    // are not tried after it.
    for (const OpcionCli &o : opcionesCli()) {
        if (o.completar == QLatin1String("port"))
            valores += QStringLiteral("        --%1) _znt_cli_puertos; return ;;\n").arg(o.nombre);
        else if (o.completar == QLatin1String("file"))
            valores += QStringLiteral("        --%1) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n").arg(o.nombre);
        else if (o.completar == QLatin1String("dir"))
            valores += QStringLiteral("        --%1) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -d -- \"$cur\")); return ;;\n").arg(o.nombre);
    }
    // _znt_cli_puertos runs this same program (COMP_WORDS[0]) with the ports verb and keeps the
    // first field of each line, which the ports help gives as the device path. It also offers file
    // names once the word starts with "/".
    QString r = S("# bash completion for znt-cli, written by `znt-cli completion` from its own verb table.\n"
                  "\n"
                  "# The serial ports znt-cli lists, and any device path being typed.\n"
                  "_znt_cli_puertos()\n"
                  "{\n"
                  "    local puertos\n"
                  "    puertos=$(\"${COMP_WORDS[0]}\" ports 2>/dev/null | cut -d' ' -f1)\n"
                  "    COMPREPLY=($(compgen -W \"$puertos\" -- \"$cur\"))\n"
                  "    if [[ $cur == /* ]]; then\n"
                  "        compopt -o filenames 2>/dev/null\n"
                  "        COMPREPLY+=($(compgen -f -- \"$cur\"))\n"
                  "    fi\n"
                  "}\n"
                  "\n"
                  "# Files with one of the given extensions, and folders to go into.\n"
                  "_znt_cli_ficheros()\n"
                  "{\n"
                  "    local ext\n"
                  "    compopt -o filenames 2>/dev/null\n"
                  "    COMPREPLY=($(compgen -d -- \"$cur\"))\n"
                  "    for ext in $1; do\n"
                  "        COMPREPLY+=($(compgen -f -X \"!*.$ext\" -- \"$cur\"))\n"
                  "    done\n"
                  "}\n"
                  "\n"
                  "_znt_cli()\n"
                  "{\n"
                  "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n");
    // The verb names, in table order. They are offered when no verb has been typed yet, and after
    // help.
    r += QStringLiteral("    local verbos='%1'\n").arg(nombresVerbos.join(QLatin1Char(' ')));
    r += S("    local verbo= n=0 i\n"
           "    # The verb is the first word that is neither an option nor an option's value;\n"
           "    # n counts the arguments after it.\n"
           "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
           "        case ${COMP_WORDS[i]} in\n");
    // An option that takes a value also consumes the next word, so "--port /dev/ttyUSB0 status"
    // finds status as the verb and not the path.
    r += QStringLiteral("            %1) ((i++)) ;;\n").arg(conValor.join(QLatin1Char('|')));
    r += S("            -*) ;;\n"
           "            *) if [ -z \"$verbo\" ]; then verbo=${COMP_WORDS[i]}; else ((n++)); fi ;;\n"
           "        esac\n"
           "    done\n"
           "    case $prev in\n");
    // These arms are placed before the conValor arm. bash takes the first matching pattern, so an
    // option with a completer is handled by its own arm.
    r += valores;
    r += QStringLiteral("        %1) return ;;\n").arg(conValor.join(QLatin1Char('|')));
    r += S("    esac\n"
           "    if [[ $cur == -* ]]; then\n"
           "        local opciones\n"
           "        case $verbo in\n");
    r += opcionesPorVerbo;
    QStringList todas;
    for (const OpcionCli &o : opcionesCli())
        todas.append(QStringLiteral("--") + o.nombre);
    // The fallback used before any verb is typed, or for an unknown one: every option in the
    // table.
    r += QStringLiteral("        *) opciones='%1' ;;\n").arg(todas.join(QLatin1Char(' ')));
    r += S("        esac\n"
           "        COMPREPLY=($(compgen -W \"$opciones\" -- \"$cur\"))\n"
           "        return\n"
           "    fi\n"
           "    if [ -z \"$verbo\" ]; then\n"
           "        COMPREPLY=($(compgen -W \"$verbos\" -- \"$cur\"))\n"
           "        return\n"
           "    fi\n"
           "    case $verbo in\n");
    // Reached only when a verb is known and the word being completed is not an option.
    r += argumentosPorVerbo;
    r += S("    esac\n"
           "}\n"
           "complete -F _znt_cli znt-cli\n");
    return r;
}
