#pragma once
// A main window for benchmarks: documents in a temporary folder, no dialogs ever shown.
#include "app/FVelkor.h"
#include "protocol/Prompts.h"

#include <QTemporaryDir>

struct SinDialogos : Prompts
{
    void mensaje(const QString &, bool) override {}
    bool pregunta(const QString &, bool = true) override { return false; }
    std::optional<QString> entrada(const QString &, const QString &, const QString &, bool) override { return std::nullopt; }
};

struct VentanaBanco
{
    QTemporaryDir docs;
    SinDialogos prompts;

    ArranqueVentana arranque()
    {
        ArranqueVentana a;
        a.documentos = docs.path();
        a.alternativa = docs.path();
        a.prompts = &prompts;
        return a;
    }
};
