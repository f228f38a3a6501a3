#pragma once
#include "config/PaginaConfiguracion.h"
#include "configfile/widgets/DialogosZnt.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class EntornoVentana;
class ImportExport;
class QGroupBox;
class QPushButton;
class VistaConfiguracion;
struct InicioGanancias;

// Asks the sensor's set-up values onto the page.
using PedirValoresSensor = std::function<void(PaginaConfiguracion &, int tipoSensor)>;

// The configuration page: its frames with the fields the view builds in them, the buttons that
// read, write and leave the configuration, the schedules, the sensor's initialisation, the
// gain curve and the configuration files. The page holds the only copy of the configuration.
class ParteConfiguracion : public QWidget
{
    Q_OBJECT
public:
    // pedirValores: the type's set-up dialog when empty.
    ParteConfiguracion(EntornoVentana &entorno, const DialogosZnt &dialogosZnt, PedirValoresSensor pedirValores,
                       QWidget *padre);
    ~ParteConfiguracion() override;

    // The read, write and leave buttons go in the bar under the pages; they are made when the
    // window's tab order reaches them.
    void ponerBotonesBarra(QWidget *barra);
    // Powers the sensor on (0) or off (1): the radar dialog's buttons.
    void setAlimentacion(std::function<void(int)> alimentar) { alimentacion = std::move(alimentar); }
    // The page's starting values; the MQTT frame shows when the option is on.
    void iniciar(bool mqtt, bool cuatroG);
    // The page on screen or not; the read and write buttons go with it, leave stays.
    void mostrarPagina(bool visible);
    // A service word shows the ADC factor row.
    void mostrarFactorADC();

    PaginaConfiguracion &pagina() { return datos; }
    VistaConfiguracion &vista() { return *vistaCampos; }

    void BGetConfig_Click();
    void BSetConfig_Click();
    void BSalirConfig_Click();
    void BHorarios_Click();
    void BCalibrar_Click();
    // The ImportExport dialog (modal, shown without blocking) and its routines.
    void abrirImportExport();
    void importarConfiguracion();
    void exportarConfiguracion();
    // The gain-curve dialog; its result goes to the page and the screen.
    void abrirCurvaGanancias(const std::optional<InicioGanancias> &inicio);

    // What an operation disables while it runs.
    QList<QWidget *> controlesOperacion() const;
    QList<QWidget *> marcos() const;

    QPushButton *botonLeer() const { return BGetConfig; }
    QPushButton *botonEscribir() const { return BSetConfig; }
    QPushButton *botonSalir() const { return BSalirConfig; }
    QPushButton *botonHorarios() const { return BHorarios; }
    QPushButton *botonCalibrar() const { return BCalibrar; }
    QGroupBox *marcoMqtt() const { return FMQTT; }
    ImportExport *dialogoImportExport() const;
    // A field the view built, by the name the view gives it.
    QWidget *campo(const QString &nombre) const;
    template <typename T>
    T *campo(const char *nombre) const
    {
        return qobject_cast<T *>(campo(QLatin1String(nombre)));
    }

signals:
    // The level, its caption and its help line the tools page shows from this page may have
    // changed: a reading, or a new sensor type chosen.
    void nivelCambiado();

private:
    void pedirValoresSensor(PaginaConfiguracion &p, int tipo);

    EntornoVentana &entorno;
    DialogosZnt dialogosZnt;
    PedirValoresSensor pedirValores;
    std::function<void(int)> alimentacion;
    PaginaConfiguracion datos;
    VistaConfiguracion *vistaCampos = nullptr;
    QPointer<ImportExport> importExport;

    QGroupBox *FSIM = nullptr;
    QGroupBox *FFTP = nullptr;
    QGroupBox *FNTP = nullptr;
    QGroupBox *FMQTT = nullptr;
    QGroupBox *FLECTURA = nullptr;
    QGroupBox *FSENSORX = nullptr;
    QPushButton *BHorarios = nullptr;
    QPushButton *BCalibrar = nullptr;
    QPushButton *BGetConfig = nullptr;
    QPushButton *BSetConfig = nullptr;
    QPushButton *BSalirConfig = nullptr;
};
