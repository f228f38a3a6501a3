// The window's feedback routines: status line, trace, progress bar and button states.
#include "app/FVelkor.h"
#include "config/Secretos.h"
#include "base/Traza.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>

void FVelkor::setEstado(const QString &mensaje)
{
    LEstado->setText(mensaje);
    // repaint() paints the label at once instead of at the next event-loop pass, so the message
    // appears even while a long operation keeps the thread busy.
    LEstado->repaint();
}

void FVelkor::addTRes(const QString &texto)
{
    // The stored trace keeps the text as ocultarSecretos returns it; only the copy shown below has
    // its CRLF pairs turned into plain line feeds.
    trazaTexto = anadirATraza(trazaTexto, ocultarSecretos(texto));
    QString vista = trazaTexto;
    vista.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    TRes->setPlainText(vista);
    // Scrolling to the maximum keeps the newest entry in view after each addition.
    TRes->verticalScrollBar()->setValue(TRes->verticalScrollBar()->maximum());
}

void FVelkor::BBorrar_Click()
{
    trazaTexto.clear();
    TRes->clear();
}

void FVelkor::setSScroll(int porcentaje)
{
    const int p = qBound(0, porcentaje, 100);
    // The width is the percentage of the frame's width less 4 pixels. For example, 50 in a
    // 204-pixel frame gives 50 * 200 / 100 = 100 pixels. Out-of-range values are clamped first,
    // and 0 hides the bar.
    SScroll->setFixedWidth(p * (PScroll->width() - 4) / 100);
    SScroll->setVisible(p > 0);
    SScroll->repaint();
}

void FVelkor::habilitarBotones(bool valor, bool valorLogin)
{
    botones = {valor, valorLogin};
    for (const QString &nombre : controlesOperacion)
        findChild<QWidget *>(nombre)->setEnabled(valor);
    // When enabled, the file buttons follow whether the list has entries, not valor alone.
    if (valor) {
        actualizarBotonesFicheros();
    } else {
        for (const QString &nombre : controlesFicheros)
            findChild<QWidget *>(nombre)->setEnabled(false);
    }
    for (const QString &nombre : marcosOperacion)
        findChild<QWidget *>(nombre)->setEnabled(valor);
    // The login button follows its own flag, so it can stay usable while every operation control
    // is off.
    findChild<QWidget *>(QStringLiteral("BLogin"))->setEnabled(valorLogin);
}

void FVelkor::actualizarBotonesFicheros()
{
    const bool hay = LFicheros->count() > 0;
    for (const QString &nombre : controlesFicheros)
        findChild<QWidget *>(nombre)->setEnabled(hay);
}
