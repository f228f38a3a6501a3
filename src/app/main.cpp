#include "app/Aplicacion.h"
#include "app/FVelkor.h"
#include "base/Idioma.h"
#include "base/Producto.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char **argv)
{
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

    QApplication app(argc, argv);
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
