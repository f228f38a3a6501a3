// The message box each link reason calls for, in both languages: the serial port's name no
// port (but the one a user may not open), the Bluetooth ones name the device.
#include "base/Idioma.h"
#include "protocol/Mensajes.h"

#include "support/Pruebas.h"

#include <QtTest>

// Checks the message box text that mensajeEnlace gives for each listed link reason, in Spanish and
// English, and also checks the serial-port time-outs warning.
class TstMensajesEnlace : public QObject
{
    Q_OBJECT

private slots:
    // idiomaIngles is a global that is read at every call. A failing QCOMPARE returns from the
    // loop with it possibly still true, so resetting it here keeps the following tests in Spanish.
    void cleanup() { idiomaIngles = false; }

    // The cases are a local table rather than QTest data rows, so a failure reports only the first
    // case that does not match.
    void mensajes()
    {
        using M = MotivoEnlace;
        // The Bluetooth causes carry this address, and the expected texts that name the device
        // spell it out literally, so the two must change together.
        const QString mac = QStringLiteral("00:11:22:33:44:01");
        // Each case pairs a cause with its expected Spanish and English text. An empty pair means
        // mensajeEnlace must return an empty string for that reason in both languages, as for
        // Ninguno or SinRespuesta.
        const struct
        {
            // Serial reasons are written as a bare MotivoEnlace, which converts to a CausaEnlace.
            // The SinPermiso rows give the port and a group, and a null group switches the advice
            // from joining the group to asking the administrator.
            CausaEnlace causa;
            QString es, en;
        } casos[] = {
            {M::Ninguno, "", ""},
            {M::SinEnlace, "", ""},
            {M::FalloEscritura, "", ""},
            {M::SinRespuesta, "", ""},
            {M::RespuestaDemasiadoLarga, "", ""},
            {M::Desconectado, "", ""},
            {M::EnUso, "", ""},
            {M::PuertoInexistente, "El puerto serie seleccionado no existe", "The selected serial port does not exist"},
            {M::PuertoOcupado, "El puerto serie está siendo usado por otra aplicación",
             "The serial port is being used by another application"},
            {M::ErrorApertura, "Error al abrir el puerto serie", "Error opening the serial port"},
            {M::ParametrosLinea, "Error al establecer los bits de stop y paridad", "Error setting the stop bits and parity"},
            {CausaEnlace(M::SinPermiso, QStringLiteral("/dev/ttyUSB0"), QStringLiteral("dialout")),
             "No tiene permiso para abrir /dev/ttyUSB0. Añada su usuario al grupo dialout y vuelva a iniciar la sesión.",
             "No permission to open /dev/ttyUSB0. Add your user to the dialout group and log in again."},
            {CausaEnlace(M::SinPermiso, QStringLiteral("/dev/ttyACM1"), QString()),  // no group would help
             "No tiene permiso para abrir /dev/ttyACM1. Pida al administrador del equipo permiso de lectura y escritura "
             "sobre ese dispositivo.",
             "No permission to open /dev/ttyACM1. Ask the computer's administrator for read and write access to that "
             "device."},
            {CausaEnlace(M::SinAdaptador, mac, {}), "No se encuentra ningún dispositivo bluetooth activado en este PC.",
             "There is not any activated bluetooth device on this computer."},
            {CausaEnlace(M::AdaptadorApagado, mac, {}),
             "El bluetooth de este PC está apagado. Actívelo y vuelva a intentarlo.",
             "The bluetooth of this computer is switched off. Switch it on and try again."},
            {CausaEnlace(M::EmparejamientoRechazado, mac, {}),
             "No se ha podido emparejar el dispositivo bluetooth 00:11:22:33:44:01. Compruebe el PIN de emparejamiento "
             "y que el dispositivo esté encendido y cerca.",
             "The bluetooth device 00:11:22:33:44:01 could not be paired. Check the pairing PIN and that the device is "
             "on and near."},
            {CausaEnlace(M::ConexionFallida, mac, {}), "No se ha podido conectar con el dispositivo bluetooth 00:11:22:33:44:01.",
             "Could not connect to the bluetooth device 00:11:22:33:44:01."},
            {CausaEnlace(M::ConexionAgotada, mac, {}),
             "El dispositivo bluetooth 00:11:22:33:44:01 no ha aceptado la conexión a tiempo.",
             "The bluetooth device 00:11:22:33:44:01 did not accept the connection in time."},
            {CausaEnlace(M::Inalcanzable, mac, {}),
             "El registrador 00:11:22:33:44:01 está apagado o fuera de alcance. Enciéndalo, acérquese a él y vuelva a "
             "intentarlo.",
             "The logger 00:11:22:33:44:01 is switched off or out of reach. Switch it on, come closer and try again."},
            {CausaEnlace(M::ConexionRechazada, mac, {}),
             "El registrador 00:11:22:33:44:01 ha rechazado la conexión; quizá ya no conserva el emparejamiento con "
             "este PC. Quite el emparejamiento y vuelva a emparejarlo.",
             "The logger 00:11:22:33:44:01 refused the connection; it may no longer hold its pairing with this "
             "computer. Remove the pairing and pair it again."},
            {CausaEnlace(M::EnlacePerdido, mac, {}), "Se ha perdido la conexión bluetooth con el dispositivo.",
             "The bluetooth connection to the device was lost."},
        };
        // Every case is checked in Spanish first and then in English, with the flag flipped
        // between the two calls.
        for (const auto &c : casos) {
            idiomaIngles = false;
            QCOMPARE(mensajeEnlace(c.causa), c.es);
            idiomaIngles = true;
            QCOMPARE(mensajeEnlace(c.causa), c.en);
        }
        // The loop leaves English on, so the flag is set back before the time-outs warning, which
        // is also checked in both languages.
        idiomaIngles = false;
        QCOMPARE(mensajeAvisoTimeouts(), QStringLiteral("Error al establecer los timeouts en el puerto serie"));
        idiomaIngles = true;
        QCOMPARE(mensajeAvisoTimeouts(), QStringLiteral("Error setting the serial port's time-outs"));
    }
};

ZNT_PRUEBA(TstMensajesEnlace)
#include "tst_mensajes_enlace.moc"
