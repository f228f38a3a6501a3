#pragma once
#include "app/PanelTraza.h"

#include <QGroupBox>

#include <optional>

class EntornoVentana;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The manual command console beside the pages: a command sent as typed, and the pane where
// the trace of every exchange goes.
class ParteConsola : public QGroupBox
{
    Q_OBJECT
public:
    // The device's answer to the last command goes to respuestaAT.
    ParteConsola(EntornoVentana &entorno, QString &respuestaAT, QWidget *padre);

    // Send, and Enter in TEnvio.
    void BEnviarAT_Click();
    // Clean: empties the pane.
    void BBorrar_Click();
    // The pane's text, added at the end.
    PanelTraza &panelTraza() { return *panel; }

    QLineEdit *comando() const { return TEnvio; }
    QPushButton *botonEnviar() const { return BEnviarAT; }
    QPushButton *botonBorrar() const { return BBorrar; }
    QPlainTextEdit *traza() const { return TRes; }

private:
    EntornoVentana &entorno;
    QString &respuestaAT;
    QLineEdit *TEnvio = nullptr;
    QPushButton *BEnviarAT = nullptr;
    QPlainTextEdit *TRes = nullptr;
    QPushButton *BBorrar = nullptr;
    std::optional<PanelTraza> panel;
};
