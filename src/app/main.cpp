#include "app/FVelkor.h"
#include "protocol/Idioma.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStandardPaths>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("znt-configurator"));
    app.setApplicationDisplayName(QStringLiteral("ZNT-NIVOLUX-CONFIGURATOR"));
    QCommandLineParser p;
    p.addHelpOption();
    const QCommandLineOption oPort(QStringLiteral("port"), QStringLiteral("Add a serial device path to the port list (repeatable)."), QStringLiteral("PATH"));
    const QCommandLineOption oEnglish(QStringLiteral("english"), QStringLiteral("Show every text in English."));
    p.addOptions({oPort, oEnglish});
    p.process(app);
    idiomaIngles = p.isSet(oEnglish);

    ArranqueVentana arranque;
    arranque.documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    arranque.alternativa = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    arranque.puertosExtra = p.values(oPort);
    FVelkor ventana(arranque);
    ventana.show();
    return app.exec();
}
