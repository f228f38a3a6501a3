// Verbs over configuration files (.znt).
#include "Json.h"
#include "Verbos.h"
#include "config/PaginaConfiguracion.h"
#include "config/SecretosConservados.h"
#include "configfile/OperacionesFicheroConfiguracion.h"

namespace {
int verboExportConfig(ContextoCli &c)
{
    if (c.args.size() != 2)
        return errorDeUso(QStringLiteral("export-config needs a configuration TEXT and the OUT.znt to write"));
    const QString salida = c.args.takeLast();
    const auto p = paginaDeFichero(c);
    if (!p)
        return SalidaError;
    // Only set-config reads the mask as "keep the device's value"; a window that imports the
    // file shows the mask and would write it.
    for (const QString &clave : secretosConservados(*p))
        escribirError(QStringLiteral("znt-cli: %1 is %2 in %3: the .znt file holds %2 as its value")
                          .arg(clave, mascaraSecreto, c.args.at(0)));
    Operacion op = operacion(c);
    return salidaDe(exportConfig(op, *p, salida).desenlace);
}

int verboImportConfig(ContextoCli &c)
{
    if (c.args.size() != 1)
        return errorDeUso(QStringLiteral("import-config needs the IN.znt to read"));
    PaginaConfiguracion p = paginaInicial();
    Operacion op = operacion(c);
    QString texto;
    const ResultadoFicheroConfig r = importConfig(op, p, c.args.at(0), &texto);
    if (c.json)
        escribirJson(r.desenlace,
                     r ? QJsonObject{{QStringLiteral("file"), c.args.at(0)},
                                     {QStringLiteral("config"), configuracionJson(paraMostrar(c, texto))}}
                       : QJsonObject{{QStringLiteral("file"), c.args.at(0)}});
    else if (r)
        escribirSalida(lineasConfiguracion(paraMostrar(c, texto)));
    return salidaDe(r.desenlace);
}
} // namespace

TablaVerbos verbosFicheroConfiguracion()
{
    return {
        {QStringLiteral("export-config"), verboExportConfig},
        {QStringLiteral("import-config"), verboImportConfig},
    };
}
