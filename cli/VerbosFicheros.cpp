// Verbs over the device's data files.
#include "ConsolaCli.h"
#include "FinVerbo.h"
#include "Verbos.h"
#include "files/BorradoFicheros.h"
#include "files/ImportacionFicheros.h"
#include "files/ListaFicheros.h"
#include "base/ValoresPrograma.h"
#include "tools/Estado.h"
#include "tools/Reloj.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

namespace {
int filesList(ContextoCli &c, Operacion &op)
{
    ListaFicheros lista;
    const Desenlace desenlace = leerFicherosDeDispositivo(op, lista);
    if (!c.json)
        for (const QString &nombre : lista.LFicheros)
            escribirLineaSalida(nombre);  // one name a line, whatever it holds
    return terminar(c, Accion::ListaFicheros, desenlace,
                    desenlace ? QJsonObject{{QStringLiteral("files"), QJsonArray::fromStringList(lista.LFicheros)}}
                              : QJsonObject(),
                    int(lista.LFicheros.size()));
}

// The data directory: --dir for this run only, else the window's (prepared at start-up).
QString carpetaDatos(const ContextoCli &c)
{
    const QString dir = c.p.value(QStringLiteral("dir"));
    return dir.isEmpty() ? directorioDatos : QDir(dir).absolutePath();
}

// What becomes of a file already in the folder: --yes overwrites it, --skip-existing keeps
// it, a person at the terminal is asked; with nobody to ask the import ends at it.
SiExiste siExiste(const ContextoCli &c)
{
    if (c.p.isSet(QStringLiteral("skip-existing")))
        return SiExiste::Conservar;
    return c.prompts.siATodo || hayTerminal() ? SiExiste::Preguntar : SiExiste::Terminar;
}

int filesImport(ContextoCli &c, Operacion &op)
{
    if (c.p.isSet(QStringLiteral("skip-existing")) && c.prompts.siATodo)
        return errorDeUso(QStringLiteral("give either --yes (overwrite) or --skip-existing (keep), not both"));
    const QString carpeta = carpetaDatos(c);
    ListaFicheros lista;
    if (const Desenlace leida = leerFicherosDeDispositivo(op, lista); !leida || lista.LFicheros.isEmpty())
        return terminar(c, Accion::ListaFicheros, leida, {{QStringLiteral("imported"), QJsonArray()}}, 0);
    const int indice = c.p.isSet(QStringLiteral("delete")) ? 1 : 0;
    // As in the window, the clock is set after an import that stored every file;
    // the exit status is the import's own.
    const ResultadoImportacion r = BImportar_Click(op, lista, indice, carpeta, siExiste(c));
    if (r.desenlace) {
        PaginaEstado estado;
        ajustarHoraDispositivo(op, estado);
    }
    QJsonArray importados;
    for (const QString &nombre : r.importados) {
        const QString ruta = QDir(carpeta).filePath(nombre);
        if (c.json)
            importados.append(ruta);
        else
            escribirSalida(ruta);
    }
    if (!r.existente.isEmpty())
        escribirError(QStringLiteral("znt-cli: %1 already exists: --yes overwrites it, --skip-existing keeps it and "
                                     "downloads the rest")
                          .arg(QDir(carpeta).filePath(r.existente)));
    QJsonObject datos{{QStringLiteral("imported"), importados},
                      {QStringLiteral("failed"), QJsonArray::fromStringList(r.fallidos)},
                      {QStringLiteral("kept"), QJsonArray::fromStringList(r.conservados)},
                      {QStringLiteral("not-deleted"), QJsonArray::fromStringList(r.sinBorrar)}};
    if (!r.existente.isEmpty())
        datos.insert(QStringLiteral("exists"), QDir(carpeta).filePath(r.existente));
    return terminar(c, Accion::ImportarFicheros, r.desenlace, datos);
}

int filesDeleteAll(ContextoCli &c, Operacion &op)
{
    ListaFicheros lista;
    return terminar(c, Accion::BorrarFicheros, BDelFiles_Click(op, lista));
}

int verboFiles(ContextoCli &c)
{
    const QString orden = c.args.value(0);
    int (*accion)(ContextoCli &, Operacion &) = nullptr;
    if (orden == QLatin1String("list"))
        accion = filesList;
    else if (orden == QLatin1String("import"))
        accion = filesImport;
    else if (orden == QLatin1String("delete-all"))
        accion = filesDeleteAll;
    if (!accion || c.args.size() != 1)
        return errorDeUso(QStringLiteral("files takes list, import or delete-all"));
    if (!necesitaEnlace(c))
        return SalidaUso;
    Operacion op = operacion(c);
    return accion(c, op);
}
} // namespace

TablaVerbos verbosFicheros()
{
    return {{QStringLiteral("files"), verboFiles}};
}
