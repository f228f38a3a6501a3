/*
 * Writes messages to stderr and stdout with control characters from the device made visible, and
 * reads answers and secrets from the controlling terminal. PromptsConsola and FeedbackConsola send
 * an operation's messages, questions and status lines through escribirError. Questions go to
 * leerTerminal unless siATodo answers them. leerSecreto tries a file's first line, then an
 * environment variable, then a prompt without echo, and fills motivo only when it returns nothing.
 * Every write is flushed at once, so each line appears as soon as it is written.
 */
#include "ConsolaCli.h"
#include "base/Idioma.h"
#include "protocol/Mensajes.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {
// Device text may hold control characters that a terminal would act on (ESC[2J clears it):
// all but the line ends (LF, CR LF) are shown as \xHH.
QString imprimible(const QString &texto, bool finesDeLinea = true)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        // A CR counts as a line end only when an LF follows it, so a lone CR, which would move the
        // cursor back, is escaped: "a\rb" gives a\x0db, while "a\r\nb" stays as it is.
        const bool finLinea = finesDeLinea
                              && (c == u'\n' || (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n'));
        // C0 controls below 0x20 (tab included) and DEL with the C1 range 0x7F–0x9F are escaped,
        // and everything else passes unchanged; two hex digits fit them all, e.g. ESC (0x1B)
        // becomes \x1b.
        if (!finLinea && (c < 0x20 || (c >= 0x7F && c <= 0x9F)))
            r += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        else
            r += QChar(c);
    }
    return r;
}
} // namespace

void escribirError(const QString &texto)
{
    const QByteArray b = imprimible(texto).toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void escribirSalida(const QString &texto)
{
    const QByteArray b = imprimible(texto).toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
    // A newline is added only when the text does not already end with one, so no blank line
    // follows text ending in LF.
    if (!b.endsWith('\n'))
        std::fputc('\n', stdout);
    std::fflush(stdout);
}

void escribirLineaSalida(const QString &texto)
{
    // Line ends are escaped first; escribirSalida then runs imprimible again, which changes
    // nothing because \xHH is printable text, and adds the one closing newline.
    escribirSalida(imprimible(texto, false));
}

bool hayTerminal()
{
    // The open succeeds only when the process has a controlling terminal, even with stdin and
    // stdout redirected; the descriptor is closed at once because only the test matters.
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

namespace {
// One line from the controlling terminal, optionally without echo; no value without a terminal.
std::optional<QString> leerTerminal(const QString &indicacion, bool oculto)
{
    FILE *tty = std::fopen("/dev/tty", "r+");
    if (!tty)
        return std::nullopt;
    // The prompt is written on the terminal, not stdout, so it is seen even when the output is
    // piped.
    const QByteArray p = imprimible(indicacion).toUtf8();
    std::fwrite(p.constData(), 1, size_t(p.size()), tty);
    std::fputc(' ', tty);
    std::fflush(tty);
    termios antes{};
    const int fd = fileno(tty);
    // When the terminal's attributes cannot be read, the line is still read, but with echo left
    // on.
    const bool hayTermios = tcgetattr(fd, &antes) == 0;
    if (oculto && hayTermios) {
        termios sinEco = antes;
        sinEco.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH drops input typed before the change, so nothing typed ahead is taken as the
        // secret.
        tcsetattr(fd, TCSAFLUSH, &sinEco);
    }
    // A longer line is cut at 4095 bytes, and the rest is not read.
    char linea[4096];
    const bool ok = std::fgets(linea, sizeof linea, tty) != nullptr;
    if (oculto && hayTermios) {
        // Echo is restored even when fgets failed; the newline replaces the one that Enter did not
        // echo.
        tcsetattr(fd, TCSAFLUSH, &antes);
        std::fputc('\n', tty);
    }
    std::fclose(tty);
    // End of file, a read error or a read ended by a signal gives no value, just as a missing
    // terminal does.
    if (!ok)
        return std::nullopt;
    QString s = QString::fromUtf8(linea);
    while (s.endsWith(QLatin1Char('\n')) || s.endsWith(QLatin1Char('\r')))
        s.chop(1);
    return s;
}
} // namespace

void PromptsConsola::mensaje(const QString &texto, bool)
{
    escribirError(texto);
}

bool PromptsConsola::pregunta(const QString &texto, bool)
{
    if (siATodo) {
        escribirError(texto + QStringLiteral(" [y/N] y"));
        return true;
    }
    const auto r = leerTerminal(texto + QStringLiteral(" [y/N]"), false);
    if (!r) {
        escribirError(texto + QStringLiteral(" [y/N] n"));
        escribirError(::texto("znt-cli: no hay terminal donde preguntar: se responde No (--yes responde Sí)",
                             "znt-cli: no terminal to ask on: answered No (--yes answers Yes)"));
        return false;
    }
    // After trimming and lowercasing, only y, yes, s, si and sí mean Yes; any other answer, an
    // empty line included, is No.
    const QString s = r->trimmed().toLower();
    return s == QLatin1String("y") || s == QLatin1String("yes") || s == QLatin1String("s")
           || s == QLatin1String("si") || s == QStringLiteral("sí");
}

std::optional<QString> PromptsConsola::entrada(const QString &, const QString &indicacion,
                                               const QString &, bool oculto)
{
    // The title and the initial value are ignored; without a terminal there is no value.
    return leerTerminal(indicacion, oculto);
}

void FeedbackConsola::setEstado(const QString &mensaje)
{
    escribirError(mensaje);
}

namespace {
// The first line of a regular file (a link to one will do), without its line end. Anything
// else is refused before a byte is read: opening does not wait for a writer (a FIFO), and
// what was opened is looked at before reading. razon: the system's reason, or that it is not
// a regular file.
std::optional<QString> primeraLinea(const QString &ruta, QString &razon)
{
    // O_NONBLOCK makes opening a FIFO return at once instead of waiting for a writer; O_NOCTTY
    // keeps a terminal device from becoming the controlling terminal.
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        razon = QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    struct stat datos {};
    // The type comes from the open descriptor, not the path, so the file that was checked is the
    // file that is read.
    if (::fstat(fd, &datos) != 0 || !S_ISREG(datos.st_mode)) {
        ::close(fd);
        razon = texto("no es un fichero normal", "not a regular file");
        return std::nullopt;
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        razon = f.errorString();
        return std::nullopt;
    }
    // An empty file gives an empty string, which is a value, not a failure.
    QString s = QString::fromUtf8(f.readLine());
    while (s.endsWith(QLatin1Char('\n')) || s.endsWith(QLatin1Char('\r')))
        s.chop(1);
    return s;
}
} // namespace

std::optional<QString> leerSecreto(const QString &fichero, const char *variable, const QString &indicacion,
                                   const QString &opcion, QString *motivo)
{
    const auto decir = [motivo](const QString &razon) {
        if (motivo)
            *motivo = razon;
    };
    // A named file decides alone: when it cannot be read, neither the variable nor the terminal is
    // tried.
    if (!fichero.isEmpty()) {
        QString razon;
        const auto linea = primeraLinea(fichero, razon);
        if (!linea)
            decir(texto("znt-cli: no se puede leer %1 (--%2): %3", "znt-cli: cannot read %1 (--%2): %3")
                      .arg(fichero, opcion, razon));
        return linea;
    }
    // A variable that is set but empty still gives its empty value instead of a prompt.
    if (qEnvironmentVariableIsSet(variable))
        return qEnvironmentVariable(variable);
    const auto tecleado = leerTerminal(indicacion, true);
    if (!tecleado)
        decir(texto("znt-cli: no hay terminal donde pedirlo: dé --%1 FICHERO o la variable %2",
                     "znt-cli: no terminal to ask on: give --%1 FILE or set %2")
                  .arg(opcion, QLatin1String(variable)));
    return tecleado;
}
