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
    bool tienePuerto = false;
    int timeoutMs = 2000;
};

// Prints the usage error and returns SalidaUso.
int errorDeUso(const QString &texto);

// Each group of verbs lists its own: name -> handler.
using TablaVerbos = std::map<QString, std::function<int(ContextoCli &)>>;
TablaVerbos verbosEnlace();
TablaVerbos verbosConfiguracion();
TablaVerbos verbosHerramientas();
TablaVerbos verbosFicheros();

int verboFrame(ContextoCli &c);
int verboExchange(ContextoCli &c);
int verboParams(ContextoCli &c);
int verboCheck(ContextoCli &c);
int verboLogin(ContextoCli &c);
int verboGetConfig(ContextoCli &c);
int verboSetConfig(ContextoCli &c);
int verboExitConfig(ContextoCli &c);
int verboPassword(ContextoCli &c);
int verboConsole(ContextoCli &c);
