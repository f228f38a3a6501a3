/*
 * Builds the console frame, hidden at start, with a command line, its Send button and the trace
 * pane, which PanelTraza writes to. Send runs comandoAT with the typed text, stores the answer in
 * the caller's respuestaAT string and closes the operation.
 */
#include "app/ParteConsola.h"
#include "app/CierreVentana.h"
#include "app/Controles.h"
#include "app/EntornoVentana.h"
#include "protocol/Intercambio.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace controles;

ParteConsola::ParteConsola(EntornoVentana &entorno, QString &respuestaAT, QWidget *padre)
    : QGroupBox(padre), entorno(entorno), respuestaAT(respuestaAT)
{
    setObjectName(QStringLiteral("Frame22"));
    setGeometry(880, 6, 332, 750);
    etiqueta(this, QStringLiteral("Label30"), QStringLiteral(" AT:"), QRect(8, 16, 30, 26));
    TEnvio = crear<QLineEdit>(this, QStringLiteral("TEnvio"), QRect(40, 16, 210, 26));
    BEnviarAT = boton(this, QStringLiteral("BEnviarAT"), QStringLiteral("Send"), QRect(256, 16, 68, 26));
    // Enter sends; every other key edits. The text stays for sending again.
    connect(TEnvio, &QLineEdit::returnPressed, this, [this] { this->entorno.enOperacion([this] { BEnviarAT_Click(); }); });
    // The button goes through alPulsar, Enter through enOperacion: both end in BEnviarAT_Click.
    entorno.alPulsar(BEnviarAT, [this] { BEnviarAT_Click(); });
    etiqueta(this, QStringLiteral("LabelX"), QStringLiteral("Modem serial/usb output:"), QRect(8, 48, 250, 22));
    TRes = crear<QPlainTextEdit>(this, QStringLiteral("TRes"), QRect(8, 72, 316, 636));
    TRes->setReadOnly(true);
    // 0 removes the widget's own block limit; dropping the oldest lines is left to PanelTraza.
    TRes->setMaximumBlockCount(0);
    BBorrar = boton(this, QStringLiteral("BBorrar"), QStringLiteral("Clean"), QRect(256, 714, 68, 28));
    connect(BBorrar, &QPushButton::clicked, this, &ParteConsola::BBorrar_Click);
    // Made last, once TRes exists, since PanelTraza's constructor calls into the pane.
    panel.emplace(TRes);
    setVisible(false);
}

void ParteConsola::BEnviarAT_Click()
{
    // The buttons stay as they are: the link itself refuses a second exchange meanwhile.
    Operacion op = entorno.operacion();
    const Intercambio r = comandoAT(op, TEnvio->text(), Timeouts::comandoAT);
    // respuestaAT refers to the owner's string, so the answer outlives this call; it is assigned
    // whatever the outcome.
    respuestaAT = r.texto;
    cerrarOperacion(op.feedback, op.prompts, Accion::Consola, r.desenlace);
}

void ParteConsola::BBorrar_Click()
{
    panel->vaciar();
}
