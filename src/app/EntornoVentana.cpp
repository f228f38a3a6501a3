#include "app/EntornoVentana.h"

#include <QAbstractButton>

void EntornoVentana::alPulsar(QAbstractButton *boton, const std::function<void()> &accion)
{
    QObject::connect(boton, &QAbstractButton::clicked, boton, [this, accion] { enOperacion(accion); });
}
