#pragma once
#include "sensor/widgets/EntregaSensor.h"

#include <QDialog>

class Prompts;
class QLabel;
class QLineEdit;

// Range, offset and span of the pressure sensor and the hand-measured distance from the
// well curb to the water. Accept hands the texts back with option 1 and an empty column,
// Cancel hands back empty texts with option 0, the close box hands back nothing.
class FSensorPresion : public QDialog
{
    Q_OBJECT
public:
    explicit FSensorPresion(EntregaSensor entrega, QWidget *parent = nullptr);
    void initForm(const QString &rango, const QString &offset, const QString &span,
                  const QString &distancia, int tipoSensorX);
    // Where refusals are shown; a plain message box when none is given.
    void setPrompts(Prompts *prompts) { avisos = prompts; }

    void BAceptarCancelar_Click(int indice);

private:
    // The distance row: the pressure sensor's only.
    void mostrarDistancia(bool visible);

    EntregaSensor entrega;
    Prompts *avisos = nullptr;
    int tipoSensor = -1;
    QLineEdit *TSensorRango;
    QLineEdit *TSENSOROFFSET;
    QLineEdit *TSENSORSPAN;
    QLineEdit *TDISTANCIA;
    QLabel *LDistancia;
    QLabel *LHelp_0;
    QLabel *LHelp_14;
    QLabel *LHelp_15;
};
