#pragma once
#include "sensor/widgets/FSensorPresion.h"

#include <QDialog>
#include <functional>

class Prompts;
class QLineEdit;
class QPushButton;
class QTimer;

// Range, offset and span of the radar, the current water level and, optionally, the
// distance from the sensor to the water. "Power Sensor" powers the sensor now and every
// minute while the dialog is open, and from then on the dialog cannot be cancelled;
// leaving it by the close box afterwards powers the sensor down.
class FSensorRadar : public QDialog
{
    Q_OBJECT
public:
    FSensorRadar(EntregaSensor entrega, std::function<void()> encenderSensor,
                 std::function<void()> apagarSensor, QWidget *parent = nullptr);
    void initForm(const QString &rango, const QString &offset, const QString &span,
                  const QString &distancia, const QString &columna, int tipoSensorX);
    // Where refusals are shown; a plain message box when none is given.
    void setPrompts(Prompts *prompts) { avisos = prompts; }

    void BAceptarCancelar_Click(int indice);
    void BPowerSensor_Click();
    void Timer1_Timer();

    void done(int r) override;
    void reject() override;

private:
    EntregaSensor entrega;
    std::function<void()> encender;
    std::function<void()> apagar;
    Prompts *avisos = nullptr;
    QLineEdit *TSensorRango;
    QLineEdit *TSENSOROFFSET;
    QLineEdit *TSENSORSPAN;
    QLineEdit *TDISTANCIA;
    QLineEdit *TColumna;
    QPushButton *aceptar;
    QPushButton *cancelar;
    QTimer *Timer1;
    bool alimentado = false;   // a power-up has been sent
    bool encendiendo = false;  // a power-up is waiting for its answer
};
