#include "app/Aplicacion.h"
#include "app/FVelkor.h"
#include "base/Espera.h"
#include "base/Idioma.h"
#include "base/MensajesQt.h"
#include "base/Producto.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstdlib>

namespace {
const char sinPantalla[] =
    "znt-configurator: no display to open the window on (DISPLAY and WAYLAND_DISPLAY name none that\n"
    "answers): the window needs a desktop session.\n"
    "znt-cli and znt-sim need no display (see znt-cli --help).\n";

// True when Qt would look for a display server (its default, or X11 / Wayland named) and
// the environment names none.
bool faltaPantalla()
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    const QString plataformas = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (plataformas.isEmpty())
        return true;
    // "offscreen", "vnc", "eglfs" and the like need no display server.
    for (const QString &p : plataformas.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString nombre = p.section(QLatin1Char(':'), 0, 0);
        if (nombre != QLatin1String("xcb") && !nombre.startsWith(QLatin1String("wayland")))
            return false;
    }
    return true;
}

// While the application object is made, a fatal message means the window system could not be
// reached (a display that is named but does not answer): say so plainly instead of aborting.
bool abriendoPantalla = false;
QtMessageHandler mensajesQt = nullptr;
void mensajeArranque(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (tipo == QtFatalMsg && abriendoPantalla) {
        std::fputs(sinPantalla, stderr);
        std::_Exit(1);
    }
    if (mensajesQt)
        mensajesQt(tipo, contexto, texto);
}
} // namespace

int main(int argc, char **argv)
{
    filtrarMensajesQt();
    escalaEsperasDelEntorno("znt-configurator");
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Desktop configuration tool for the ZNT-Nivolux water-level logger."));
    const QCommandLineOption oAyuda = p.addHelpOption();
    const QCommandLineOption oVersion = p.addVersionOption();
    const QCommandLineOption oPort(QStringLiteral("port"), QStringLiteral("Add a serial device path to the port list (repeatable)."), QStringLiteral("PATH"));
    const QCommandLineOption oEnglish(QStringLiteral("english"), QStringLiteral("Show every text in English."));
    p.addOptions({oPort, oEnglish});

    // Help, version and a wrong option need no display: answer them before the window system
    // is touched, so they also work over ssh or in a script.
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    if (!p.parse(argumentos) || p.isSet(oAyuda) || p.isSet(oVersion) || p.isSet(QStringLiteral("help-all"))) {
        QCoreApplication sinVentana(argc, argv);
        sinVentana.setApplicationVersion(QStringLiteral(ZNT_VERSION));
        p.process(sinVentana); // prints and exits
        return 0;
    }

    if (faltaPantalla()) {
        std::fputs(sinPantalla, stderr);
        return 1;
    }
    abriendoPantalla = true;
    mensajesQt = qInstallMessageHandler(mensajeArranque);
    QApplication app(argc, argv);
    abriendoPantalla = false;
    app.setApplicationVersion(QStringLiteral(ZNT_VERSION));
    p.process(app);
    idiomaIngles = p.isSet(oEnglish);
    if (!prepararAplicacion(app))
        qWarning("Qt's Spanish texts are not installed (package qt6-translations-l10n): "
                 "standard buttons stay in English.");

    ArranqueVentana arranque = ArranqueVentana::delSistema();
    arranque.puertosExtra = p.values(oPort);
    FVelkor ventana(arranque);
    ventana.show();
    return app.exec();
}
