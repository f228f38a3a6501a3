#pragma once
#include <QString>

class Prompts;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Pieces shared by the sensor dialogs: a row of caption, box and help text, the
// Accept/Cancel pair, and the message box of a refused value.

struct FilaSensor
{
    QLabel *rotulo;
    QLineEdit *caja;
    QLabel *ayuda;
};

// Adds row fila to the grid; the three controls get the given object names.
FilaSensor filaSensor(QGridLayout *rejilla, int fila, const QString &nombreRotulo, const QString &rotulo,
                      const QString &nombreCaja, const QString &nombreAyuda, const QString &ayuda);

// BAceptarCancelar_0 and _1, right-aligned in their own row of the grid.
struct BotonesSensor
{
    QPushButton *aceptar;
    QPushButton *cancelar;
};
BotonesSensor botonesSensor(QGridLayout *rejilla, int fila, const QString &aceptar, const QString &cancelar);

// A message box with only OK: through prompts when given, else a plain box over dialogo.
void avisoSensor(QWidget *dialogo, Prompts *prompts, const QString &texto);

enum class FalloSensor;
// A refused value: its message, then the focus on the box it names.
void rechazoSensor(QWidget *dialogo, Prompts *prompts, FalloSensor f);
