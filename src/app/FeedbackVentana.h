#pragma once
#include "app/PanelTraza.h"
#include "protocol/Feedback.h"

#include <QStringList>

class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QWidget;

// The window's controls that report how an operation goes.
struct ControlesFeedback
{
    QWidget *ventana = nullptr;  // holds the buttons and frames, found by name
    QLabel *LEstado = nullptr;
    QFrame *PScroll = nullptr;
    QFrame *SScroll = nullptr;
    QPlainTextEdit *TRes = nullptr;
    QListWidget *LFicheros = nullptr;
};

// The window's feedback: status line, trace pane, progress bar and button states.
class FeedbackVentana : public Feedback
{
public:
    explicit FeedbackVentana(const ControlesFeedback &controles);

    void setEstado(const QString &mensaje) override;
    void addTRes(const QString &texto) override;
    void setSScroll(int porcentaje) override;
    void habilitarBotones(bool valor, bool valorLogin) override;
    void actualizarBotonesFicheros() override;
    QPair<bool, bool> estadoBotones() const override { return botones; }
    void vaciarTraza();

    // Controls, in the order a button state change walks them.
    static const QStringList controlesOperacion;
    static const QStringList controlesFicheros;
    static const QStringList marcosOperacion;

private:
    void habilitar(const QStringList &nombres, bool valor);

    ControlesFeedback c;
    PanelTraza traza;
    QPair<bool, bool> botones{false, true};
};
