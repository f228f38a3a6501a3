#include "app/CierreVentana.h"
#include "base/Idioma.h"
#include "link/DispositivoBluez.h"
#include "protocol/Feedback.h"
#include "protocol/Prompts.h"

namespace {
// A logger that refused the connection may have lost its pairing with this computer: the
// user may drop it here, and the next login pairs again.
void ofrecerQuitarEmparejamiento(Prompts &prompts, const QString &dispositivo)
{
    if (!prompts.pregunta(texto("¿Quitar ahora el emparejamiento con %1?", "Remove the pairing with %1 now?").arg(dispositivo)))
        return;
    if (!quitarEmparejamiento(QBluetoothAddress(dispositivo)))
        prompts.mensaje(texto("No se ha podido quitar el emparejamiento con %1.", "The pairing with %1 could not be removed.")
                            .arg(dispositivo));
}
} // namespace

void cerrarOperacion(Feedback &feedback, Prompts &prompts, Accion accion, const Desenlace &desenlace, int ficheros)
{
    if (desenlace == Desenlace::FalloEnlace) {
        prompts.avisoEnlace(desenlace.enlace, desenlace.esperaMs);
        if (desenlace.enlace.motivo == MotivoEnlace::ConexionRechazada)
            ofrecerQuitarEmparejamiento(prompts, desenlace.enlace.dispositivo);
    } else if (accion == Accion::FicheroConfiguracion && !desenlace.detalle.isEmpty()) {
        prompts.mensaje(desenlace.detalle);
    }
    if (const QString linea = lineaEstado(accion, desenlace, ficheros); !linea.isEmpty())
        feedback.setEstado(linea);
}
