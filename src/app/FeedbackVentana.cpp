/*
 * Carries an operation's feedback to the window: a status line, a trace pane fed through
 * ocultarSecretos, a progress bar drawn by narrowing one frame inside another, and the enabled
 * state of the operation and file controls, whose last requested pair estadoBotones returns.
 */
#include "app/FeedbackVentana.h"
#include "config/Secretos.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>

void FeedbackVentana::setEstado(const QString &mensaje)
{
    c.LEstado->setText(mensaje);
    c.LEstado->repaint();
}

void FeedbackVentana::addTRes(const QString &texto)
{
    c.traza->anadir(ocultarSecretos(texto));
}

void FeedbackVentana::setSScroll(int porcentaje)
{
    const int p = qBound(0, porcentaje, 100);
    // The bar's width scales the container's inner width: with PScroll 204 px wide, 50 gives 50 *
    // 200 / 100 = 100 px.
    c.SScroll->setFixedWidth(p * (c.PScroll->width() - 4) / 100);
    c.SScroll->setVisible(p > 0);
    c.SScroll->repaint();
}

void FeedbackVentana::habilitar(const QList<QWidget *> &controles, bool valor)
{
    for (QWidget *w : controles)
        w->setEnabled(valor);
}

void FeedbackVentana::habilitarBotones(bool valor, bool valorLogin)
{
    botones = {valor, valorLogin};
    habilitar(c.operacion, valor);
    if (valor)
        actualizarBotonesFicheros();
    else
        habilitar(c.ficheros, false);
    c.login->setEnabled(valorLogin);
}

void FeedbackVentana::actualizarBotonesFicheros()
{
    habilitar(c.ficheros, c.LFicheros->count() > 0);
}
