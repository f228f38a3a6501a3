#include "app/Aplicacion.h"
#include "base/Idioma.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString nombreProducto()
{
    return QStringLiteral("ZNT-NIVOLUX-CONFIGURATOR");
}

bool prepararAplicacion(QApplication &app)
{
    // No display name: the platform would add it to every title.
    app.setApplicationName(QStringLiteral("znt-configurator"));
    if (idiomaIngles)
        return true;
    auto *qt = new QTranslator(&app);
    if (!qt->load(QLocale(QLocale::Spanish), QStringLiteral("qt"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    app.installTranslator(qt);
    return true;
}
