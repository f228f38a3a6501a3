/*
 * Gives the configuration page its start-up lists and selections, and guards the pending-edit
 * flag. valoresIniciales fills each list, picks its default, and runs the handlers that make
 * dependent fields follow the selection. It keeps cargandoConfiguracion set for the whole fill, so
 * any setCambios those handlers call leaves cambiosPendientes unchanged.
 */
#include "config/PaginaConfiguracion.h"

#include "config/ModoEnvio.h"
#include "base/Idioma.h"
#include "config/ModoAlarma.h"
#include "config/TiposSensor.h"

void PaginaConfiguracion::setCambios(bool valor)
{
    // Changes made by the program while loading are not counted as edits.
    if (!cargandoConfiguracion)
        cambiosPendientes = valor;
}

void valoresIniciales(PaginaConfiguracion &p, bool opcionMQTT, bool opcion4G)
{
    // The previous value is restored at the end, so a call made during an outer load keeps the
    // flag set for that load.
    const bool cargando = p.cargandoConfiguracion;
    p.cargandoConfiguracion = true;

    QStringList tecnologias{QStringLiteral("AUTO"), QStringLiteral("2G"), QStringLiteral("3G")};
    if (opcion4G)
        tecnologias << QStringLiteral("4G");
    p.CTECNOLOGIA.llenar(tecnologias);
    p.CTECNOLOGIA.seleccionar(0);

    p.CSENSORVOLTAJE.llenar({QStringLiteral("24")});
    p.CSENSORVOLTAJE.seleccionar(0);

    p.CSENSORTIEMPO.llenar({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"),
                            QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("15")});
    // Index 2 selects "5" from the list above.
    p.CSENSORTIEMPO.seleccionar(2);

    QStringList modos{QStringLiteral("NONE"), QStringLiteral("FTP")};
    if (opcionMQTT)
        modos << QStringLiteral("MQTT") << QStringLiteral("FTP+MQTT");
    p.CSENSORMODOENVIO.llenar(modos);
    p.CSENSORMODOENVIO.seleccionar(0);
    // Once the modes are filled, the FTP/HTTP fields follow the "NONE" selection.
    setPantallaModoFtpHTTP(p);

    p.CSENSORSEGUNDOSON.llenar({QStringLiteral("60"), QStringLiteral("90"), QStringLiteral("120"),
                                QStringLiteral("300"), QStringLiteral("600")});
    // Index 1 selects "90".
    p.CSENSORSEGUNDOSON.seleccionar(1);

    p.CSENSORUMBRAL.llenar({QStringLiteral("off"), QStringLiteral("on"), QStringLiteral("smart")});
    p.CSENSORUMBRAL.seleccionar(0);
    CSENSORUMBRAL_Click(p);

    p.CTIPO.llenar({texto("Sensor presión hidrostática", "Submersible Water Pressure"),
                    texto("Radar VEGAPULS C11", "Radar VEGAPULS C11"),
                    texto("Genérico 4-20mA", "Generic 4-20mA")},
                   {tipoPresion, tipoRadar, tipoGenerico});
    p.CTIPO.seleccionar(tipoSensorInicial);
    CTIPO_Click(p);

    p.FFTPCaption = texto("Configuración de servidor FTP", "FTP Server Configuration");

    p.cargandoConfiguracion = cargando;
}
