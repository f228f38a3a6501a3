#pragma once
#include "protocol/Prompts.h"

class QWidget;

// Real message boxes, questions and input boxes over a parent window.
class PromptsVentana : public Prompts
{
public:
    explicit PromptsVentana(QWidget *padre) : padre(padre) {}
    void mensaje(const QString &texto, bool informacion = false) override;
    bool pregunta(const QString &texto, bool icono = true) override;
    std::optional<QString> entrada(const QString &titulo, const QString &indicacion,
                                   const QString &inicial = QString(), bool oculto = false) override;

private:
    QWidget *padre;
};
