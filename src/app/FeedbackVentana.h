#pragma once
#include "app/PanelTraza.h"
#include "protocol/Feedback.h"

#include <QList>

class QFrame;
class QLabel;
class QListWidget;
class QWidget;

// The window's controls that report how an operation goes.
struct ControlesFeedback
{
    QLabel *LEstado = nullptr;
    QFrame *PScroll = nullptr;
    QFrame *SScroll = nullptr;
    PanelTraza *traza = nullptr;
    QListWidget *LFicheros = nullptr;
    QList<QWidget *> operacion;  // usable only while logged in: buttons, menu entries, frames
    QList<QWidget *> ficheros;   // and these only while the file list holds a file
    QWidget *login = nullptr;
};

// The window's feedback: status line, trace pane, progress bar and button states.
class FeedbackVentana : public Feedback
{
public:
    explicit FeedbackVentana(const ControlesFeedback &controles) : c(controles) {}

    void setEstado(const QString &mensaje) override;
    void addTRes(const QString &texto) override;
    void setSScroll(int porcentaje) override;
    void habilitarBotones(bool valor, bool valorLogin) override;
    void actualizarBotonesFicheros() override;
    QPair<bool, bool> estadoBotones() const override { return botones; }

    // The controls an operation's state enables, in the order a change walks them.
    const QList<QWidget *> &controlesOperacion() const { return c.operacion; }
    const QList<QWidget *> &controlesFicheros() const { return c.ficheros; }

private:
    static void habilitar(const QList<QWidget *> &controles, bool valor);

    ControlesFeedback c;
    QPair<bool, bool> botones{false, true};
};
