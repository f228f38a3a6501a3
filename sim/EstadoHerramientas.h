#pragma once
#include <QDateTime>
#include <QStringList>

// What the simulated logger keeps for status, clock, sensor power and the tests.
struct EstadoHerramientas
{
    // The fields CUSTOMGETSTATUS answers, in order (any count; a real logger sends 11):
    // coverage, battery, loop current, distance, clock stamp, operator, registered, -, SIM,
    // divisor, transmissions.
    QStringList camposEstado{QStringLiteral("18"), QStringLiteral("3.612"), QStringLiteral("12.00"),
                             QStringLiteral("2.35"), QStringLiteral("26/12/05T11:35:20Z"),
                             QStringLiteral("red uno"), QStringLiteral("1"), QStringLiteral("0"),
                             QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("57")};

    // The clock in UTC, invalid until SETRTC sets it; setting it also rewrites the stamp field.
    QDateTime reloj;

    bool sensorAlimentado = false;
    // Every CUSTOMPOWERSENSOR argument received, in order ("1", "0").
    QStringList ordenesAlimentacion;

    // Status, clock and power commands (matched by their start) answered "ERROR", status 0.
    QStringList rechazadas;
};
