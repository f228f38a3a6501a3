#pragma once
#include "protocol/Link.h"

#include <QString>
#include <optional>

// How an operation talks to the user: message boxes, Yes/No questions and input boxes.
// The window shows real dialogs; the command line and the tests answer from a script.
class Prompts
{
public:
    virtual ~Prompts() = default;
    // A message box with only an OK button; informacion adds the information icon.
    virtual void mensaje(const QString &texto, bool informacion = false) = 0;
    // A Yes/No question; true for Yes. icono: the question icon; false asks without one.
    virtual bool pregunta(const QString &texto, bool icono = true) = 0;
    // An input box; no value when cancelled. oculto masks what is typed.
    virtual std::optional<QString> entrada(const QString &titulo, const QString &indicacion,
                                           const QString &inicial = QString(), bool oculto = false) = 0;
    // A link gave up (esperaMs: the first-byte wait it had). By default the link's own message
    // box, when its reason has one; znt-cli also says where and how long.
    virtual void avisoEnlace(const CausaEnlace &motivo, int esperaMs);
};
