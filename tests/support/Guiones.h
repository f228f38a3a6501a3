#pragma once
#include "protocol/Feedback.h"
#include "protocol/Prompts.h"

#include <QList>
#include <QStringList>

// Prompts answered from a script; every message and question is recorded.
class PromptsGuion : public Prompts
{
public:
    void mensaje(const QString &texto, bool informacion = false) override;
    bool pregunta(const QString &texto, bool icono = true) override;
    std::optional<QString> entrada(const QString &titulo, const QString &indicacion,
                                   const QString &inicial = QString(), bool oculto = false) override;

    QStringList mensajes;              // texts of the message boxes, in order
    QList<bool> mensajesInfo;          // whether each had the information icon
    QStringList preguntas;             // questions asked
    QList<bool> preguntasIcono;        // whether each had the question icon
    QList<bool> respuestas;            // answers to give, in order (No when exhausted)
    QList<std::optional<QString>> entradas;  // input box answers (cancel when exhausted)
    QStringList indicaciones;          // prompts of the input boxes
};

// Feedback that records what an operation reported.
class FeedbackRegistro : public Feedback
{
public:
    void setEstado(const QString &mensaje) override { estados.append(mensaje); }
    void addTRes(const QString &texto) override { traza.append(texto); }
    void setSScroll(int porcentaje) override { progreso.append(porcentaje); }
    void habilitarBotones(bool valor, bool valorLogin) override
    {
        botones.append({valor, valorLogin});
    }
    void actualizarBotonesFicheros() override { ++actualizacionesFicheros; }
    QPair<bool, bool> estadoBotones() const override
    {
        return botones.isEmpty() ? QPair<bool, bool>{false, true} : botones.last();
    }

    QString ultimoEstado() const { return estados.value(estados.size() - 1); }

    QStringList estados;
    QStringList traza;
    QList<int> progreso;
    QList<QPair<bool, bool>> botones;
    int actualizacionesFicheros = 0;
};
