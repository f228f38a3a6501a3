#pragma once
#include "config/Horario.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QGridLayout;
class QLabel;
class QRadioButton;
struct PaginaConfiguracion;

// Modal editor of the reading and sending schedule. The widgets show an EstadoFHoras;
// every click goes through the schedule rules and the widgets are refreshed from the result.
class FHoras : public QDialog
{
    Q_OBJECT
public:
    explicit FHoras(QWidget *padre = nullptr);

    void setFormulario(const TraspasoHorario &t);
    // The hand-over once the dialog has closed: the chosen schedule after Accept,
    // an empty base after Cancel, Escape or the window's close button.
    const TraspasoHorario &traspaso() const { return entrega; }
    const EstadoFHoras &estado() const { return e; }

    void accept() override;
    void reject() override;

private:
    void crearFila(int i);
    void mostrar();

    EstadoFHoras e;
    TraspasoHorario entrega;
    QGridLayout *rejilla = nullptr;
    QRadioButton *OBaseTiempos[2]{};
    QCheckBox *CLecturaX = nullptr;
    QCheckBox *CEnvioX = nullptr;
    struct Fila
    {
        QLabel *LHora;
        QCheckBox *CLectura;
        QCheckBox *CEnvio;
    };
    QList<Fila> filas;
};

// The "Modificar Horarios" button: edits the page's schedule in FHoras and, after Accept,
// writes it back into the page and marks the page changed.
void BHorarios_Click(QWidget *padre, PaginaConfiguracion &pagina);
