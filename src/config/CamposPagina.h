#pragma once
#include "config/Combo.h"

#include <QList>
#include <QString>
#include <array>

struct PaginaConfiguracion;

// The configuration page's fields, one row per configuration key: the key, the control
// that shows it, the texts beside that control, the check it must pass, how its value
// travels and where it stands in the parameter string. The reader, the check, the
// parameter string, the window's captions and znt-cli's field names all read this table.

// How a value goes from the configuration text to the page and from the page to the
// parameter string.
enum class Forma {
    Texto,          // a text box: as it stands both ways
    Numero,         // shown in the user's decimal form, sent with "."
    Lista,          // a combo box's text, both ways
    Horario,        // a schedule text: as it stands; emptied when the key is absent
    Tecnologia,     // a combo box's text: upper case on the page, lower case to the device
    Opcion,         // two option buttons: [0] for `valores[0]`, [1] for any other value
    Interruptor,    // a check box: ticked for `valores[0]`; written as `valores[0]` or `[1]`
    Identificador,  // the prefix `valores[0]` stands before the digits on the device only
    Voltaje,        // volts on the page, millivolts on the device
    ModoEnvio,      // the send-mode list's entry; nothing written while none is selected
    BaseTiempos,    // minute (`valores[0]`) or hour (`valores[1]`), kept in a tag
    ModoAlarma,     // the alarm-mode list's entry
    TipoSensor,     // the sensor type's entry; nothing written for an unknown type
    FactorAdc,      // never read; written as 1 after the generic type, for that type only
    Curva,          // the gain-curve points: one key per point, the key followed by its index
    OffsetCurva,    // the gain curve's offset: emptied when absent, written when not empty
};

// The check a field must pass before the page is written.
enum class Regla {
    Ninguna,
    NoVacio,         // not blank
    NoVacioFtp,      // not blank when a sending hour is set and the send mode uses FTP
    MqttHabilitado,  // ticked when a sending hour is set and the send mode uses MQTT
    NoVacioMqtt,     // not blank when a sending hour is set and the send mode uses MQTT
    Numerico,        // a number in the user's locale (message box without an icon)
};

// A text in both languages; no Spanish text means none.
struct Bilingue
{
    const char *es = nullptr;
    const char *en = nullptr;
    bool existe() const { return es != nullptr; }
    QString operator()() const;  // in the chosen language; empty when there is none
};

// A caption or a help line of the window: the widget's name and its text. A widget without
// a text here is set by the page (the texts that follow the time base or the sensor type).
struct RotuloCampo
{
    const char *control = nullptr;
    Bilingue texto{};
};

struct CampoPagina
{
    const char *clave = nullptr;    // key of the configuration text and the parameter string
    const char *control = nullptr;  // control that shows it; none when the page has no field
    Forma forma = Forma::Texto;
    RotuloCampo rotulo{};           // caption beside the control
    RotuloCampo ayuda{};            // help line of its row
    int lugar = 0;                  // place in the parameter string, from 1; 0 when not written
    bool leida = true;              // a reading puts it on the page
    Regla regla = Regla::Ninguna;
    Bilingue mensaje{};             // what a failed check says
    bool secreto = false;           // a password or PIN: masked wherever it is shown
    std::array<const char *, 2> valores{};  // fixed values of the forms that have them

    // The page's field (one of them, by the form).
    QString PaginaConfiguracion::*texto = nullptr;
    Combo PaginaConfiguracion::*combo = nullptr;
    std::array<bool, 2> PaginaConfiguracion::*opcion = nullptr;
    bool PaginaConfiguracion::*marca = nullptr;
};

// Every row, in the order a reading handles the keys.
const QList<CampoPagina> &camposPagina();

// The rows written to the parameter string, in their places.
const QList<const CampoPagina *> &camposEnCadena();

// The row of a control ("TSIMAPN"), or of a key in any letter case ("gprs_apn"); none when unknown.
const CampoPagina *campoDeControl(const QString &control);
const CampoPagina *campoDeClave(const QString &clave);

// The row of the form given (there is one for each of the special forms).
const CampoPagina &campoDeForma(Forma forma);

// What the user reads for the field in the chosen language: the caption beside the
// control, or for a control without a caption of its own its help line (without the
// spaces around it); empty when the window shows neither.
QString etiquetaCampo(const CampoPagina &campo);

// The gain-curve points the page holds, and the key of each (index from 0).
constexpr int puntosCurva = 9;
QString claveCurva(int punto);

// The page's text that a row sends as the user typed it (free text, before any conversion);
// none for the rows whose value is a choice or a converted number.
const QString *textoTecleado(const CampoPagina &campo, const PaginaConfiguracion &pagina);

// The key of the device's local access password: no field of the page, it is written alone
// when the password changes, and masked like the page's secrets.
inline const QString claveContrasena = QStringLiteral("SENSOR_password");
