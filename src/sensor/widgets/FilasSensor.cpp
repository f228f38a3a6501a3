#include "sensor/widgets/FilasSensor.h"

#include "protocol/Prompts.h"
#include "sensor/ComprobacionSensor.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

FilaSensor filaSensor(QGridLayout *rejilla, int fila, const QString &nombreRotulo, const QString &rotulo,
                      const QString &nombreCaja, const QString &nombreAyuda, const QString &ayuda)
{
    QWidget *padre = rejilla->parentWidget();
    FilaSensor f{new QLabel(rotulo, padre), new QLineEdit(padre), new QLabel(ayuda, padre)};
    f.rotulo->setObjectName(nombreRotulo);
    f.caja->setObjectName(nombreCaja);
    f.caja->setFixedWidth(90);
    f.rotulo->setBuddy(f.caja);
    f.ayuda->setObjectName(nombreAyuda);
    f.ayuda->setWordWrap(true);
    f.ayuda->setMinimumWidth(400);
    rejilla->addWidget(f.rotulo, fila, 0);
    rejilla->addWidget(f.caja, fila, 1);
    rejilla->addWidget(f.ayuda, fila, 2);
    return f;
}

BotonesSensor botonesSensor(QGridLayout *rejilla, int fila, const QString &aceptar, const QString &cancelar)
{
    QWidget *padre = rejilla->parentWidget();
    BotonesSensor b{new QPushButton(aceptar, padre), new QPushButton(cancelar, padre)};
    b.aceptar->setObjectName(QStringLiteral("BAceptarCancelar_0"));
    b.cancelar->setObjectName(QStringLiteral("BAceptarCancelar_1"));
    b.aceptar->setDefault(true);
    auto *fila_ = new QHBoxLayout;
    fila_->addStretch(1);
    fila_->addWidget(b.aceptar);
    fila_->addWidget(b.cancelar);
    rejilla->setRowMinimumHeight(fila, 40);
    rejilla->addLayout(fila_, fila, 0, 1, 3, Qt::AlignBottom);
    return b;
}

namespace {
// Object name of the box whose value a refusal names.
QString cajaDelFallo(FalloSensor f)
{
    switch (f) {
    case FalloSensor::Ninguno:
        return {};
    case FalloSensor::RangoNoNumerico:
    case FalloSensor::RangoMenorDeUno:
    case FalloSensor::RangoMayorDeOcho:
    case FalloSensor::RangoNoPositivo:
        return QStringLiteral("TSensorRango");
    case FalloSensor::OffsetNoNumerico:
    case FalloSensor::OffsetNegativo:
        return QStringLiteral("TSENSOROFFSET");
    case FalloSensor::SpanNoNumerico:
    case FalloSensor::SpanNegativo:
    case FalloSensor::SpanMayorDeVeinte:
    case FalloSensor::SpanOffsetMayorDeVeinte:
        return QStringLiteral("TSENSORSPAN");
    case FalloSensor::DistanciaNoNumerica:
    case FalloSensor::DistanciaNoPositiva:
    case FalloSensor::DistanciaPresionNoNumerica:
        return QStringLiteral("TDISTANCIA");
    case FalloSensor::NivelNoNumerico:
    case FalloSensor::NivelNoPositivo:
    case FalloSensor::NivelDistanciaMayorQueRango:
        return QStringLiteral("TColumna");
    }
    return {};
}
} // namespace

void avisoSensor(QWidget *dialogo, Prompts *prompts, const QString &texto)
{
    if (prompts) {
        prompts->mensaje(texto);
        return;
    }
    QMessageBox caja(QMessageBox::NoIcon, dialogo->windowTitle(), texto, QMessageBox::Ok, dialogo);
    caja.exec();
}

void rechazoSensor(QWidget *dialogo, Prompts *prompts, FalloSensor f)
{
    avisoSensor(dialogo, prompts, textoFalloSensor(f));
    if (auto *caja = dialogo->findChild<QLineEdit *>(cajaDelFallo(f)))
        caja->setFocus();
}
