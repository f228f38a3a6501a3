// Verbs over configuration files (.znt).
#include "Verbos.h"
#include "config/PaginaConfiguracion.h"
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
    if (r)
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
