#pragma once
#include <QDialog>
#include <functional>

// The choice between importing a configuration file and exporting one. Each button runs
// its routine, then the dialog closes.
class ImportExport : public QDialog
{
    Q_OBJECT
public:
    ImportExport(std::function<void()> importarConfiguracion, std::function<void()> exportarConfiguracion,
                 QWidget *padre = nullptr);
    void BImportarExportar_Click(int indice);

private:
    std::function<void()> importar;
    std::function<void()> exportar;
};
