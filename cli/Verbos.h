#pragma once
#include "ConsolaCli.h"
#include "Salidas.h"
#include "link/EnlaceElegido.h"
#include "protocol/Intercambio.h"

#include <QCommandLineParser>
#include <QStringList>

#include <functional>
#include <map>

// Everything a verb needs: its arguments, the console, and the chosen link.
struct ContextoCli : SelectorEnlace
{
    explicit ContextoCli(QCommandLineParser &parser) : p(parser) {}
    Link *enlaceActual() override { return enlace.enlaceActual(); }

    QCommandLineParser &p;
    QStringList args;  // positional arguments after the verb
    PromptsConsola prompts;
    FeedbackConsola feedback;
    EnlaceElegido enlace;
    bool tienePuerto = false;     // --port given
    bool tieneBluetooth = false;  // --bluetooth given
    int timeoutMs = 2000;
    bool json = false;  // --json: one JSON document on stdout instead of text
    QString motivo;     // why a file or a check refused what the verb was given, as printed
};

struct PaginaConfiguracion;
struct Operacion;

// Prints the usage error and returns SalidaUso; the last one printed stays for --json.
int errorDeUso(const QString &texto);
QString ultimoErrorDeUso();
// Prints why a file or a check refused what the verb was given ("znt-cli: " first unless
// conPrefijo is false) and keeps it as the verb's reason.
void rechazar(ContextoCli &c, const QString &motivo, bool conPrefijo = true);
// A verb that talks to the device: true when a link was given, else the usage error.
bool necesitaEnlace(ContextoCli &c);

// Each group of verbs lists its own: name -> handler.
using TablaVerbos = std::map<QString, std::function<int(ContextoCli &)>>;
TablaVerbos verbosEnlace();
TablaVerbos verbosConfiguracion();
TablaVerbos verbosHerramientas();
TablaVerbos verbosFicheros();
TablaVerbos verbosFicheroConfiguracion();
TablaVerbos verbosSensor();
TablaVerbos verbosCopias();

// The page the window starts with.
PaginaConfiguracion paginaInicial();
// The configuration file (plain text or .znt) named by the only argument, on a start-up
// page; nothing (and the reason on stderr) when it cannot be read, holds a key the page does
// not know, or a value too long for its field.
std::optional<PaginaConfiguracion> paginaDeFichero(ContextoCli &c);
// The window's check of a page and the schedule check: nothing when it passes, else the exit
// status of the refusal, after the message and the field it points at.
std::optional<int> comprobarPagina(ContextoCli &c, const PaginaConfiguracion &pagina);
// An operation over the chosen link, the console and its questions.
Operacion operacion(ContextoCli &c);
// The configuration lines ("key:value") of a configuration text, with this platform's line ends.
QString lineasConfiguracion(const QString &respuesta);
// The text as given with --show-secrets, else with its secrets masked.
QString paraMostrar(ContextoCli &c, const QString &texto);

int verboFrame(ContextoCli &c);
int verboExchange(ContextoCli &c);
int verboPorts(ContextoCli &c);
int verboParams(ContextoCli &c);
int verboCheck(ContextoCli &c);
int verboLogin(ContextoCli &c);
int verboGetConfig(ContextoCli &c);
int verboSetConfig(ContextoCli &c);
int verboExitConfig(ContextoCli &c);
int verboPassword(ContextoCli &c);
int verboConsole(ContextoCli &c);
