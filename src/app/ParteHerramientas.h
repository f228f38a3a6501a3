#pragma once
#include "tools/Estado.h"

#include <QHash>
#include <QList>
#include <QWidget>

class EntornoVentana;
class ParteConfiguracion;
class ParteFicheros;
class QGroupBox;
class QLabel;
class QPushButton;

// The tools page: the device's status and clock, the sensor and communication tests, the
// access password, the sensor's power (shown by a service word) and, beside them, the frame of
// the device's data files.
class ParteHerramientas : public QWidget
{
    Q_OBJECT
public:
    ParteHerramientas(EntornoVentana &entorno, ParteConfiguracion &configuracion, QWidget *padre);

    ParteFicheros &ficheros() { return *archivos; }
    // The status page's values.
    const PaginaEstado &estado() const { return valores; }
    // Shows the values, and the level from the configuration page.
    void mostrarEstado();
    // Empties every value (after a login).
    void limpiar();
    // A service word shows the power buttons.
    void mostrarAlimentacion();

    void BLeerEstado_Click();
    void BSetHora_Click();
    void BPowerOnOff_Click(int indice);
    void BTestLocal_Click();
    void BTestEnvio_Click();
    void BPassword_Click();

    // What an operation disables while it runs.
    QList<QWidget *> controlesOperacion() const;
    QList<QWidget *> marcos() const;

    QPushButton *botonLeerEstado() const { return BLeerEstado; }
    QPushButton *botonAjustarHora() const { return BSetHora; }
    QPushButton *botonAlimentacion(int indice) const { return BPowerOnOff[indice]; }
    QPushButton *botonTestLocal() const { return BTestLocal; }
    QPushButton *botonTestEnvio() const { return BTestEnvio; }
    QPushButton *botonPassword() const { return BPassword; }
    QGroupBox *marcoAlimentacion() const { return FPOWER; }
    // A value label of the status page by the name of its value (LCobertura, LNivelSensor...).
    QLabel *valor(const QString &nombre) const { return etiquetas.value(nombre); }

private:
    EntornoVentana &entorno;
    ParteConfiguracion &configuracion;
    PaginaEstado valores;
    QHash<QString, QLabel *> etiquetas;  // value labels and the level's help line
    QGroupBox *FEstado = nullptr;
    QGroupBox *FTEST = nullptr;
    QGroupBox *FPASSWORDX = nullptr;
    QGroupBox *FPOWER = nullptr;
    QPushButton *BLeerEstado = nullptr;
    QPushButton *BSetHora = nullptr;
    QPushButton *BTestLocal = nullptr;
    QPushButton *BTestEnvio = nullptr;
    QPushButton *BPassword = nullptr;
    QPushButton *BPowerOnOff[2] = {};
    ParteFicheros *archivos = nullptr;
};
