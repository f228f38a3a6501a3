#include "configfile/widgets/ImportExport.h"
#include "base/Idioma.h"
#include "base/widgets/Escala.h"

#include <QLabel>
#include <QPushButton>

namespace {
QPushButton *boton(QWidget *padre, const QString &nombre, const QString &titulo, const QRect &g)
{
    auto *b = new QPushButton(titulo, padre);
    b->setObjectName(nombre);
    b->setGeometry(g);
    return b;
}

// The help line beside a button. Its runs of blanks mark where the line used to break.
void ayuda(QWidget *padre, const QString &nombre, const QString &texto, const QRect &g)
{
    auto *l = new QLabel(texto.simplified(), padre);
    l->setObjectName(nombre);
    l->setGeometry(g);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);"));
}
} // namespace

ImportExport::ImportExport(std::function<void()> importarConfiguracion, std::function<void()> exportarConfiguracion,
                           QWidget *padre)
    : QDialog(padre), importar(std::move(importarConfiguracion)), exportar(std::move(exportarConfiguracion))
{
    setObjectName(QStringLiteral("ImportExport"));
    setWindowTitle(texto("Importar / Exportar configuración de fichero", "Import / Export configuration"));
    setFixedSize(520, 150);
    auto *importarBoton = boton(this, QStringLiteral("BImportarExportar_0"),
                                texto("Importar de fichero", "Import from file"), QRect(12, 14, 170, 32));
    ayuda(this, QStringLiteral("LHelp_14"),
          texto(" Importar configuración desde de un fichero de                     configuración alojado en disco.",
                " Import configuration from a configuration file stored in computer."),
          QRect(192, 10, 316, 40));
    auto *exportarBoton = boton(this, QStringLiteral("BImportarExportar_1"),
                                texto("Exportar a fichero", "Export to file"), QRect(12, 60, 170, 32));
    ayuda(this, QStringLiteral("LHelp_0"),
          texto(" Exportar la configuración mostrada en pantalla a un             fichero de configuración.",
                " Export configuration to a configuration file."),
          QRect(192, 56, 316, 40));
    auto *cancelar = boton(this, QStringLiteral("BAceptarCancelar"), texto("Cancelar", "Cancel"),
                           QRect(400, 108, 108, 30));
    connect(importarBoton, &QPushButton::clicked, this, [this] { BImportarExportar_Click(0); });
    connect(exportarBoton, &QPushButton::clicked, this, [this] { BImportarExportar_Click(1); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    escalarDisposicion(this);
}

void ImportExport::BImportarExportar_Click(int indice)
{
    // Nothing here may start a second run while this one waits.
    setEnabled(false);
    (indice == 0 ? importar : exportar)();
    setEnabled(true);
    accept();
}
