#pragma once
#include "config/widgets/CamposConfiguracion.h"

#include <QObject>
#include <QString>

#include <memory>

struct PaginaConfiguracion;
class EventosCampos;
class QComboBox;

// The configuration page on screen: builds its fields inside the frames of the page
// widget, shows a PaginaConfiguracion and takes the user's edits back into it.
// The view is a child of the page widget (it owns itself when given none).
class VistaConfiguracion : public QObject
{
    Q_OBJECT
public:
    VistaConfiguracion(QWidget *pConfiguracion, PaginaConfiguracion &pagina);
    ~VistaConfiguracion() override;

    // Page -> widgets: values, lists, captions and visible rows. Never counts as an edit.
    void mostrar();
    // Widgets -> page: everything the user can change.
    void recoger();
    // Puts the focus on the named field, showing first the rows that hide it (a check may
    // name a threshold while the alarm mode keeps the thresholds hidden).
    void enfocar(const QString &campo);

    // A field or caption of the page by its control name ("TSIMAPN"), the name a check names
    // it by; null for a name the page does not have.
    QWidget *control(const QString &nombre) const;

    // The page the fields live in (its own one when none was given).
    QWidget *widget() const { return pConfiguracion; }

signals:
    // The user picked a sensor type and the page has followed it (status page labels too).
    void tipoSensorCambiado();

private:
    void vigilarCampos();
    void conectar();
    void alElegir(QComboBox *caja, void (VistaConfiguracion::*accion)());
    void eleccionSimple();
    void eleccionModoEnvio();
    void eleccionTipo();
    void eleccionUmbral();
    void idEditado(const QString &nuevo);

    std::unique_ptr<QWidget> paginaPropia;
    QWidget *pConfiguracion;
    PaginaConfiguracion &pagina;
    CamposConfiguracion c;
    EventosCampos *eventos;
    QString idAceptado;  // TSENSORID as last accepted
};
