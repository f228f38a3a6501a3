#include "configfile/widgets/DialogosZnt.h"
#include "config/PaginaConfiguracion.h"
#include "configfile/FicheroZnt.h"
#include "configfile/OperacionesFicheroConfiguracion.h"

#include <QDir>
#include <QFileDialog>

DialogosZnt DialogosZnt::delSistema()
{
    DialogosZnt d;
    d.guardar = [](QWidget *padre, const QString &propuesto) {
        // The overwrite question is the export's own.
        return QFileDialog::getSaveFileName(padre, QString(), propuesto, filtroZnt, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    d.abrir = [](QWidget *padre, const QString &carpeta) {
        return QFileDialog::getOpenFileName(padre, QString(), carpeta, filtroZnt);
    };
    return d;
}

std::optional<ResultadoFicheroConfig> exportarConfiguracion(QWidget *padre, Operacion &op,
                                                            const PaginaConfiguracion &pagina,
                                                            const DialogosZnt &dialogos, const QString &carpeta)
{
    const QString propuesto = QDir(carpeta).filePath(nombreZntPropuesto(pagina.TSENSORID));
    const QString fichero = dialogos.guardar(padre, propuesto);
    if (fichero.isEmpty())
        return std::nullopt;
    return exportConfig(op, pagina, fichero);
}

std::optional<ResultadoFicheroConfig> importarConfiguracion(QWidget *padre, Operacion &op, PaginaConfiguracion &pagina,
                                                            const DialogosZnt &dialogos, const QString &carpeta)
{
    const QString fichero = dialogos.abrir(padre, carpeta);
    if (fichero.isEmpty())
        return std::nullopt;
    return importConfig(op, pagina, fichero);
}
