#pragma once
#include "protocol/Operacion.h"

#include <QString>

#include <optional>

struct PaginaConfiguracion;

// What a service word does.
enum class AccionEspecial {
    Ninguna,          // not a service word: a 5 s pause, nothing else
    Consola,          // "atx": the wide layout with the command console, on or off
    Alimentacion,     // "relay": the sensor power frame shown
    Botones,          // "buttons": every button enabled, as after a login
    FactorADC,        // "adcfactor": the ADC factor row shown
    Parametro,        // a fixed SETPARAM sent to the device
    ComandoLibre,     // "atsend": a command asked for and sent
    CrearMarcador,    // a marker file written in the application folder
    BorrarMarcador,   // a marker file removed from it
    CurvaGanancias,   // "gain": the gain-curve dialog
    DirectorioDatos,  // "datadir": the data directory dialog
};

// One service word and what it does; the texts are the words' own (English only).
struct PalabraEspecial
{
    QString palabra;
    AccionEspecial accion = AccionEspecial::Ninguna;
    QString comando;  // Parametro: the command sent
    QString fichero;  // CrearMarcador, BorrarMarcador: the file's name
    QString exito;    // message when it worked
    QString fallo;    // message when the device did not say OK
};

// The service word typed, compared exactly (letter case and blanks count); Ninguna for
// anything else.
PalabraEspecial palabraEspecial(const QString &texto);

// How the gain-curve dialog opens: with the page's curve, range and offset, or (when the
// range is not a number) with its own start values.
struct InicioGanancias
{
    QString gains;
    float rango = 0;
    QString offset;
};
std::optional<InicioGanancias> inicioGanancias(const PaginaConfiguracion &pagina);

// What a service word changes on the window; the window shows it.
class VentanaEspecial
{
public:
    virtual ~VentanaEspecial() = default;
    virtual void alternarConsola() = 0;
    virtual void mostrarAlimentacion() = 0;
    virtual void mostrarFactorADC() = 0;
    virtual void abrirCurvaGanancias(const std::optional<InicioGanancias> &inicio) = 0;
    virtual void abrirDirectorioDatos() = 0;
};

// The marker file's line: "on".
QByteArray contenidoMarcador();

// Asks for a service word ("Comandos especiales" / "Entra comando especial:") and carries it
// out: the window through ventana, the device through op, files in directorioBase, messages
// in op.prompts. Returns what the word was.
AccionEspecial comandosEspeciales(Operacion &op, VentanaEspecial &ventana, const PaginaConfiguracion &pagina,
                                  QString &respuestaAT);

// The same for a word already typed (no value: the prompt was cancelled).
AccionEspecial ejecutarPalabraEspecial(Operacion &op, VentanaEspecial &ventana, const PaginaConfiguracion &pagina,
                                       QString &respuestaAT, const std::optional<QString> &texto);
