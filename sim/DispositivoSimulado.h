#pragma once
#include <QByteArray>
#include <QString>

// What the simulated logger knows and how it answers one request, apart from the wire.
class DispositivoSimulado
{
public:
    struct Respuesta
    {
        int estado = 0;
        QByteArray carga;
    };

    QString password = QStringLiteral("1234");
    QString textoConfiguracion;  // CR LF lines key:value
    bool logueado = false;

    Respuesta atender(int tipo, const QByteArray &carga);
};
