#pragma once
#include "protocol/Feedback.h"
#include "protocol/Prompts.h"

#include <QString>
#include <QStringList>

// Message boxes and status lines go to stderr; questions are answered Yes with --yes,
// otherwise asked on the terminal, and answered No when there is no terminal.
class PromptsConsola : public Prompts
{
public:
    bool siATodo = false;
    QString destino;          // where the link goes (the port's path), for link failures
    void mensaje(const QString &texto, bool informacion = false) override;
    bool pregunta(const QString &texto, bool icono = true) override;
    std::optional<QString> entrada(const QString &titulo, const QString &indicacion,
                                   const QString &inicial = QString(), bool oculto = false) override;
};

class FeedbackConsola : public Feedback
{
public:
    void setEstado(const QString &mensaje) override;
    void addTRes(const QString &) override {}  // the trace pane has no place on a terminal
    void setSScroll(int) override {}
    void habilitarBotones(bool valor, bool valorLogin) override { botones = {valor, valorLogin}; }
    void actualizarBotonesFicheros() override {}
    QPair<bool, bool> estadoBotones() const override { return botones; }
    QPair<bool, bool> botones{false, true};
};

void escribirError(const QString &texto);
void escribirSalida(const QString &texto);
// The same on one line: line ends inside the text are escaped as other control characters.
void escribirLineaSalida(const QString &texto);

// Whether a question can be put to a person: the run has a controlling terminal.
bool hayTerminal();

// Reads a secret: the first line of the file, else the environment variable, else a
// prompt without echo on the terminal. No value when none of them gives one; then motivo
// says why and what to give (opcion: the option that names the file, e.g. "password-file").
std::optional<QString> leerSecreto(const QString &fichero, const char *variable, const QString &indicacion,
                                   const QString &opcion = QString(), QString *motivo = nullptr);
