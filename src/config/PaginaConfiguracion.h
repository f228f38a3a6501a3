#pragma once
#include "config/Combo.h"

#include <QString>
#include <array>

// What the configuration page shows, field by field, under the names of its controls.
// The window copies it to and from its widgets; the core reads and fills it.
struct PaginaConfiguracion
{
    // FSIM
    QString TSIMAPN;
    QString TSIMUSER;
    QString TSIMPASSWORD;
    QString TSIMPIN;
    Combo CTECNOLOGIA;

    // FFTP
    std::array<bool, 2> OFTPMODO{};  // [0] passive, [1] active
    std::array<bool, 2> OFTPTIPO{};  // [0] ASCII, [1] binary
    QString TFTPSERVER;
    QString TFTPUSER;
    QString TFTPPASSWORD;
    QString TFTPPATH;
    QString FFTPCaption;
    // LRuta, TFTPPATH, LHelp(6), LModo, LTipo, PModo and PTipo
    bool rutaModoTipoFtpVisibles = true;

    // FMQTT
    bool CMQTTENABLED = false;
    QString TMQTT_ID;
    QString TMQTTSERVER;
    QString TMQTTUSER;
    QString TMQTTPASSWORD;
    QString TMQTTLOGGER;
    QString TMQTTDNS;
    QString TMQTTAT;
    QString TMQTTATR;

    // FNTP
    QString TNTP1;
    QString TNTP2;

    // FLECTURA
    Combo CSENSORMODOENVIO;
    Combo CSENSORSEGUNDOSON;
    QString TSENSORHORALECTURA;
    QString TSENSORHORAENVIO;
    QString LBaseTiempos;     // caption
    QString LBaseTiemposTag;  // "1" minute, "0" hour, empty before the first reading
    QString LHelpHoraLectura;
    QString LHelpHoraEnvio;
    Combo CSENSORUMBRAL;
    QString TSENSORMIN;
    QString TSENSORMAX;
    QString TSENSORHIST;
    // LUmbralesX, TSENSORMIN, TSENSORMAX, LHelp(46), TSENSORHIST and LRaya(0)
    bool umbralesVisibles = true;

    // FSENSORX
    Combo CTIPO;
    QString TSENSORID;
    Combo CSENSORVOLTAJE;
    Combo CSENSORTIEMPO;
    QString LSENSORRANGO;
    QString LSENSOROFFSET;
    QString LSENSORSPAN;
    QString LInitRealDistance;
    QString LinitMeasuredDistance;
    QString LZNT_ADCFACTOR;  // value beside the caption LADCFactor; no reading fills it
    QString LVegaCurve;
    QString LVegaOffset;
    // Captions that follow the sensor type
    QString LHelp_14;
    QString LHelp_15;
    QString LHelp_33;
    QString LHelp_46;
    QString LDistanciaInicialX;
    QString LColumnaInicialX;
    // The range, offset, span, initial distance and initial column rows
    // (captions, values and help lines)
    bool filasCalibracionVisibles = true;
    bool BCalibrarVisible = true;

    // Status page values that follow the sensor type. The level shown on the status page
    // is this one: choosing a sensor type empties it.
    QString LNivelSensor;
    QString LDistanciaX;
    QString LHelp_24;

    // What the last sensor dialog asked of the initialisation: -1 nothing, 1 initialise
    int opcionCalibracion = -1;

    // Edit state: while the page is being filled by the program, edits are not counted.
    bool cargandoConfiguracion = false;
    bool cambiosPendientes = false;
    void setCambios(bool valor);

    bool operator==(const PaginaConfiguracion &) const = default;
};

// Start-up contents: the lists with their first selections and the default sensor type.
// Filling the page does not count as an edit.
void valoresIniciales(PaginaConfiguracion &pagina, bool opcionMQTT = true, bool opcion4G = true);
