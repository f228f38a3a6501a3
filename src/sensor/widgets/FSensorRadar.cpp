#include "sensor/widgets/FSensorRadar.h"

#include "base/Idioma.h"
#include "sensor/ComprobacionSensor.h"
#include "sensor/widgets/FilasSensor.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int primeraEspera = 100;      // ms from "Power Sensor" to the first power-up
constexpr int repeticion = 60000;       // ms between power-ups while the dialog is open
} // namespace

FSensorRadar::FSensorRadar(EntregaSensor e, std::function<void()> encenderSensor,
                           std::function<void()> apagarSensor, QWidget *parent)
    : QDialog(parent), entrega(std::move(e)), encender(std::move(encenderSensor)), apagar(std::move(apagarSensor))
{
    setObjectName(QStringLiteral("FSensorRadar"));
    setWindowTitle(texto("Parámetros Sensor", "Settings of Sensor"));
    auto *rejilla = new QGridLayout(this);
    rejilla->setColumnStretch(2, 1);
    TSensorRango = filaSensor(rejilla, 0, QStringLiteral("LRango"), texto("Rango", "Range"),
                              QStringLiteral("TSensorRango"), QStringLiteral("LHelp_14"),
                              texto(" Rango máximo del sensor (metros) (1,2, ...8) ",
                                    " Sensor max. range (meters) (1,2, ...8)"))
                       .caja;
    TSENSOROFFSET = filaSensor(rejilla, 1, QStringLiteral("LOffset"), texto("Offset", "Offset"),
                               QStringLiteral("TSENSOROFFSET"), QStringLiteral("LHelp_15"),
                               texto(" Corriente mínima del sensor (mA). Necesario: 4",
                                     " Minimun Sensor current (mA). Necessary: 4"))
                        .caja;
    TSENSORSPAN = filaSensor(rejilla, 2, QStringLiteral("LSpan"), texto("Span", "Span"),
                             QStringLiteral("TSENSORSPAN"), QStringLiteral("LHelp_31"),
                             texto(" Rango de corriente del sensor (mA). Necesario: 16",
                                   " Sensor current range (mA). Necessary: 16"))
                      .caja;
    TDISTANCIA = filaSensor(rejilla, 3, QStringLiteral("LDistancia"), texto("Distancia", "Distance"),
                            QStringLiteral("TDISTANCIA"), QStringLiteral("LHelp_0"),
                            texto(" (Opcional) Introduzca distancia (metros x,xxx) desde el sensor a la lámina de "
                                  "agua. Deje la casilla en blanco si no desea realizar ajuste inicial.",
                                  " (Optional) Enter distance (meters X,XXX) from sensor to water shield. Leave the "
                                  "field in blank if you don't want to initialize"))
                     .caja;
    TColumna = filaSensor(rejilla, 4, QStringLiteral("LCalibracion"), texto("Nivel", "Level"),
                          QStringLiteral("TColumna"), QStringLiteral("LHelp_1"),
                          texto(" Nivel de agua actual (metros x,xxx)", " Current water level (metros X,XXX)"))
                   .caja;

    auto *BPowerSensor = new QPushButton(QStringLiteral("Power Sensor"), this);
    BPowerSensor->setObjectName(QStringLiteral("BPowerSensor"));
    auto *LHelp_2 = new QLabel(texto(" (Opcional) Pulse 'Power Sensor' para alimentar el sensor y ajustar el rango máximo.",
                                     " (Opcional) Press 'Power Sensor' in order to power up the sensor-"),
                               this);
    LHelp_2->setObjectName(QStringLiteral("LHelp_2"));
    LHelp_2->setWordWrap(true);
    rejilla->addWidget(BPowerSensor, 5, 0, 1, 2);
    rejilla->addWidget(LHelp_2, 5, 2);

    const BotonesSensor b = botonesSensor(rejilla, 6, texto("Aceptar", "Accept"), texto("Cancelar", "Cancel"));
    aceptar = b.aceptar;
    cancelar = b.cancelar;
    connect(aceptar, &QPushButton::clicked, this, [this] { BAceptarCancelar_Click(0); });
    connect(cancelar, &QPushButton::clicked, this, [this] { BAceptarCancelar_Click(1); });
    connect(BPowerSensor, &QPushButton::clicked, this, &FSensorRadar::BPowerSensor_Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(primeraEspera);
    connect(Timer1, &QTimer::timeout, this, &FSensorRadar::Timer1_Timer);
    setModal(true);
}

void FSensorRadar::initForm(const QString &rango, const QString &offset, const QString &span,
                            const QString &, const QString &, int)
{
    TSensorRango->setText(rango);
    TSENSOROFFSET->setText(offset);
    TSENSORSPAN->setText(span);
    // Distance and level are measured afresh every time.
    TDISTANCIA->clear();
    TColumna->clear();
}

void FSensorRadar::BAceptarCancelar_Click(int indice)
{
    if (encendiendo)
        return;
    if (indice != 0) {
        if (!cancelar->isEnabled())
            return;
        entrega(QString(), QString(), QString(), QString(), QString(), 0);
        QDialog::reject();
        return;
    }
    const DatosSensor d{TSensorRango->text(), TSENSOROFFSET->text(), TSENSORSPAN->text(), TDISTANCIA->text(),
                        TColumna->text()};
    const FalloSensor f = comprobarSensorRadar(d);
    if (f != FalloSensor::Ninguno) {
        rechazoSensor(this, avisos, f);
        return;
    }
    entrega(d.rango, d.offset, d.span, d.distancia, d.columna, 1);
    accept();
}

void FSensorRadar::BPowerSensor_Click()
{
    if (!Timer1->isActive())
        Timer1->start();
}

void FSensorRadar::Timer1_Timer()
{
    if (encendiendo)
        return;
    cancelar->setEnabled(false);
    Timer1->setInterval(repeticion);
    // The power-up waits for its answer in an event loop: nothing may close the
    // dialog (and power down over the same link) meanwhile.
    encendiendo = true;
    aceptar->setEnabled(false);
    alimentado = true;
    encender();
    aceptar->setEnabled(true);
    encendiendo = false;
}

void FSensorRadar::done(int r)
{
    Timer1->stop();
    QDialog::done(r);
}

// Escape and the close box: nothing is handed back; a sensor powered from here is
// powered down again.
void FSensorRadar::reject()
{
    if (encendiendo)
        return;
    Timer1->stop();
    const bool apagarAhora = alimentado;
    alimentado = false;
    QDialog::reject();
    if (apagarAhora)
        apagar();
}
