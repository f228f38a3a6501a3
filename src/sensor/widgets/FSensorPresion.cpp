#include "sensor/widgets/FSensorPresion.h"

#include "base/Idioma.h"
#include "config/TiposSensor.h"
#include "sensor/ComprobacionSensor.h"
#include "sensor/widgets/FilasSensor.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FSensorPresion::FSensorPresion(EntregaSensor e, QWidget *parent) : QDialog(parent), entrega(std::move(e))
{
    setObjectName(QStringLiteral("FSensorPresion"));
    setWindowTitle(texto("Parámetros Sensor", "Settings of Sensor"));
    auto *rejilla = new QGridLayout(this);
    rejilla->setColumnStretch(2, 1);
    const FilaSensor rango = filaSensor(rejilla, 0, QStringLiteral("LRango"), texto("Rango", "Range"),
                                        QStringLiteral("TSensorRango"), QStringLiteral("LHelp_14"),
                                        texto(" Rango máximo del sensor (mWG)", "Sensor max. range (mWG)"));
    const FilaSensor offset = filaSensor(rejilla, 1, QStringLiteral("LOffset"), texto("Offset", "Offset"),
                                         QStringLiteral("TSENSOROFFSET"), QStringLiteral("LHelp_15"),
                                         texto(" Corriente del sensor para 0 metros (mA)", " Sensor current for 0 meters (mA)"));
    const FilaSensor span = filaSensor(rejilla, 2, QStringLiteral("LSpan"), texto("Span", "Span"),
                                       QStringLiteral("TSENSORSPAN"), QStringLiteral("LHelp_31"),
                                       texto(" Rango de corriente del sensor (mA). Normalmente: 16",
                                             " Sensor current range (mA). Normally: 16"));
    const FilaSensor distancia = filaSensor(rejilla, 3, QStringLiteral("LDistancia"), texto("Distancia", "Distance"),
                                            QStringLiteral("TDISTANCIA"), QStringLiteral("LHelp_0"),
                                            texto(" Distancia desde el brocal a la lámina de agua (metros)",
                                                  " Distance from curb to water shield (meters)"));
    TSensorRango = rango.caja;
    TSENSOROFFSET = offset.caja;
    TSENSORSPAN = span.caja;
    TDISTANCIA = distancia.caja;
    LDistancia = distancia.rotulo;
    LHelp_0 = distancia.ayuda;
    LHelp_14 = rango.ayuda;
    LHelp_15 = offset.ayuda;
    // The distance row belongs to the pressure sensor; initForm shows it for that type.
    mostrarDistancia(false);
    const BotonesSensor b = botonesSensor(rejilla, 4, texto("Aceptar", "Accept"), texto("Cancelar", "Cancel"));
    connect(b.aceptar, &QPushButton::clicked, this, [this] { BAceptarCancelar_Click(0); });
    connect(b.cancelar, &QPushButton::clicked, this, [this] { BAceptarCancelar_Click(1); });
    setModal(true);
}

void FSensorPresion::initForm(const QString &rango, const QString &offset, const QString &span,
                              const QString &, int tipoSensorX)
{
    TSensorRango->setText(rango);
    TSENSOROFFSET->setText(offset);
    TSENSORSPAN->setText(span);
    TDISTANCIA->clear();  // the distance is measured afresh every time
    tipoSensor = tipoSensorX;
    if (tipoSensorX != tipoPresion)
        return;
    mostrarDistancia(true);
    LHelp_0->setText(texto(" Distancia desde el brocal a la lámina de agua (metros)",
                           " Distance from curb to water shield (meters)"));
    LHelp_14->setText(texto(" Rango máximo del sensor (mWG)", " Sensor max. range (mWG)"));
    LHelp_15->setText(texto(" Corriente del sensor para cero metros (mA)", " Sensor current for 0 meters (mA)"));
}

void FSensorPresion::mostrarDistancia(bool visible)
{
    for (QWidget *w : {static_cast<QWidget *>(TDISTANCIA), static_cast<QWidget *>(LDistancia),
                       static_cast<QWidget *>(LHelp_0)})
        w->setVisible(visible);
}

void FSensorPresion::BAceptarCancelar_Click(int indice)
{
    if (indice != 0) {
        entrega(QString(), QString(), QString(), QString(), QString(), 0);
        QDialog::reject();
        return;
    }
    const DatosSensor d{TSensorRango->text(), TSENSOROFFSET->text(), TSENSORSPAN->text(), TDISTANCIA->text(), QString()};
    const FalloSensor f = comprobarSensorPresion(d, tipoSensor);
    if (f != FalloSensor::Ninguno) {
        rechazoSensor(this, avisos, f);
        return;
    }
    entrega(d.rango, d.offset, d.span, d.distancia, QString(), 1);
    accept();
}
