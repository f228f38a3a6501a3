#pragma once
#include <QDateTime>
#include <QList>
#include <QPair>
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

    // Commands (matched by their start, after "AT^KORVENTIS=") answered "ERROR", status 0.
    QStringList rechazadas;

    // Every command these handlers saw (test commands and file lists), with the time it came
    // in (ms on a steady clock), so tests can tell how far apart they were.
    QList<QPair<QString, qint64>> ordenesVistas;

    // Local test: each CUSTOMFORCEREAD stores one more data file.
    int lecturasForzadas = 0;

    // Sending test: CUSTOMFORCESEND starts sending the single file; the first file list asked
    // for once retardoEnvioMs (real time) has passed no longer holds it. With conservaFichero
    // the file never goes.
    int retardoEnvioMs = 0;
    bool conservaFichero = false;
    QString ficheroEnviando;   // empty when no send is under way
    qint64 inicioEnvioMs = 0;

    // The CUSTOMGETREPORT list: SIM, CSQ, operator, technology, IP, mode, result (any count).
    QStringList reporte{QStringLiteral("1"), QStringLiteral("21"), QStringLiteral("red uno"), QStringLiteral("LTE"),
                        QStringLiteral("10.0.0.7"), QStringLiteral("ftp"), QStringLiteral("true")};
    QStringList tiposReporte;  // report types asked for, in order
};
