// The main of every folder's test program: "<program> [tst_name [Qt Test arguments]]" runs that
// test class (CTest runs each so, one process per class), "<program>" alone runs them all.
#include "support/Pruebas.h"

#include <QApplication>
#include <QFileInfo>
#include <QMap>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {
// A function-local static, so registrations made during other files' static initialisation find
// the map built whatever their order.
QMap<QString, FabricaPrueba> &pruebas()
{
    static QMap<QString, FabricaPrueba> registro;
    return registro;
}

int ejecutarPrueba(FabricaPrueba fabrica, const QStringList &args)
{
    const std::unique_ptr<QObject> prueba(fabrica());
    return QTest::qExec(prueba.get(), args);
}
} // namespace

bool registrarPrueba(const char *fichero, FabricaPrueba fabrica)
{
    // Keyed by the base name without extensions: ".../tst_x.cpp" gives "tst_x"; a later
    // registration under the same name replaces the earlier one.
    pruebas().insert(QFileInfo(QString::fromUtf8(fichero)).completeBaseName(), fabrica);
    // The value only lets ZNT_PRUEBA initialise a namespace-scope bool, which forces this call at
    // static initialisation.
    return true;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QStringList args = app.arguments();
    const QString programa = args.takeFirst();
    // A first argument not starting with '-' names a test; otherwise every argument goes to each
    // class as Qt Test arguments.
    if (!args.isEmpty() && !args.first().startsWith(QLatin1Char('-'))) {
        const QString nombre = args.takeFirst();
        const auto fabrica = pruebas().constFind(nombre);
        if (fabrica == pruebas().constEnd()) {
            std::fprintf(stderr, "no test named %s here; there are: %s\n", qPrintable(nombre),
                         qPrintable(pruebas().keys().join(QLatin1Char(' '))));
            return 64;
        }
        // The program name goes back in front because qExec treats its first argument as the
        // program.
        return ejecutarPrueba(*fabrica, QStringList{programa} + args);
    }
    int fallos = 0;
    // Each class gets its own fresh object; failure counts are summed and capped at 127.
    for (const FabricaPrueba fabrica : std::as_const(pruebas()))
        fallos += ejecutarPrueba(fabrica, QStringList{programa} + args);
    return qMin(fallos, 127);
}
