#include "app/Aplicacion.h"
#include "base/Idioma.h"
#include "base/Producto.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString nombreProducto()
{
    return QStringLiteral("ZNT-NIVOLUX-CONFIGURATOR");
}

QIcon iconoProducto()
{
    Q_INIT_RESOURCE(recursos);
    QIcon icono;
    for (const QString &png : QDir(QStringLiteral(":/icono")).entryList())
        icono.addFile(QStringLiteral(":/icono/") + png);
    return icono;
}

bool prepararAplicacion(QApplication &app)
{
    // No display name: the platform would add it to every title.
    app.setApplicationName(QStringLiteral("znt-configurator"));
    app.setDesktopFileName(QStringLiteral(ZNT_APP_ID));
    app.setWindowIcon(iconoProducto());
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
