#include "app/Aplicacion.h"
#include "app/FVelkor.h"
#include "base/Idioma.h"
#include "base/Producto.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationVersion(QStringLiteral(ZNT_VERSION));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Desktop configuration tool for the ZNT-Nivolux water-level logger."));
    p.addHelpOption();
    p.addVersionOption();
    const QCommandLineOption oPort(QStringLiteral("port"), QStringLiteral("Add a serial device path to the port list (repeatable)."), QStringLiteral("PATH"));
    const QCommandLineOption oEnglish(QStringLiteral("english"), QStringLiteral("Show every text in English."));
    p.addOptions({oPort, oEnglish});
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
