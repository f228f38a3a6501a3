#pragma once
#include "EstadoFicheros.h"
#include "EstadoHerramientas.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// What the simulated logger knows and how it answers one request, apart from the wire.
class DispositivoSimulado
{
public:
    // The status bytes the simulated logger answers with besides the protocol's own.
    static constexpr int estadoPeticionIlegible = 1;  // a request frame that did not check out
    static constexpr int estadoFallo = 5;             // an unknown request or file

    struct Respuesta
    {
        int estado = 0;
        QByteArray carga;
    };

    QString password = QStringLiteral("1234");
    bool logueado = false;
    int recargas = 0;  // RELOADCONFIG commands received

    // The configuration as the device keeps it: key/value pairs in their order.
    void setTextoConfiguracion(const QString &texto);
    QString textoConfiguracion() const;
    QString valor(const QString &clave) const;
    void setValor(const QString &clave, const QString &valor);

    Respuesta atender(int tipo, const QByteArray &carga);

    EstadoHerramientas herramientas;  // status, clock, sensor power, tests
    EstadoFicheros ficheros;          // the data file store

private:
    // Each answers the commands it knows and returns nothing for the others.
    std::optional<Respuesta> comandoHerramientas(const QString &orden);
    std::optional<Respuesta> comandoFicheros(const QString &orden);
    Respuesta peticionFichero(const QString &nombre);

    Respuesta comando(const QString &texto);
    bool aplicarParametros(const QString &cadena);

    QList<QPair<QString, QString>> configuracion;
};
