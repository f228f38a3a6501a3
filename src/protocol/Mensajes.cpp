/*
 * Turns the outcome of an operation, and the reason a link failed, into text for the user, each
 * text built with texto() from a Spanish and an English form. The status line comes from
 * lineaEstado. It first checks the outcome's matiz for special cases. Otherwise it words the
 * outcome's tipo with the operation's Redaccion, four Mensaje values that textoMensaje turns into
 * fixed text. mostrarPaso puts that line on an Operacion's status line. mensajeEnlace,
 * explicacionEnlace and explicacionDefecto word link failures and damaged frames in three ways: as
 * a message box, as a phrase naming the destination, and as a frame defect. No state is kept
 * between calls.
 */
#include "protocol/Mensajes.h"
#include "base/Idioma.h"
#include "protocol/Operacion.h"

namespace {
// Every closing status-line text of the operations. Some operations word the same outcome
// their own way, so each wording is a value of its own.
enum class Mensaje {
    Correcto,
    CorrectoConPunto,
    CorrectoHora,        // with a full stop; "operation ..." in English
    CorrectoParcial,
    Error,
    ErrorConPunto,
    ErrorImportacion,    // no full stop in Spanish, one in English
    ErrorSensor,
    ErrorFicheroSinLectura,
    FicherosPendientes,
    Ocupado,             // "... El dispositivo está ocupado." / "Device is BUSY."
    OcupadoMinuscula,    // "... ocupado." / "Device is busy."
    OcupadoMayuscula,    // "... Ocupado." / "Device is busy."
    OcupadoBreve,        // no full stop in Spanish; "operation ..." in English
    LoginNecesario,
    LoginRequerido,      // "... un Login ..." / "Login required."
    LoginBreve,          // as LoginNecesario; "operation ..." in English
    PasswordIncorrecto,
    ErrorSensorInicializacion,  // as ErrorSensor; "(Sensor can't be read)" in English
    Interrumpida,
};

// Each Mensaje maps to exactly one fixed pair of texts. The Spanish and English forms do not
// always differ in the same way, so two values may share one language's text and differ in the
// other.
QString textoMensaje(Mensaje mensaje)
{
    switch (mensaje) {
    case Mensaje::Correcto:
        return texto("Operación ejecutada CORRECTAMENTE", "Operation SUCCESSFULLY executed");
    case Mensaje::CorrectoConPunto:
        return texto("Operación ejecutada CORRECTAMENTE.", "Operation SUCCESSFULLY executed.");
    case Mensaje::CorrectoHora:
        return texto("Operación ejecutada CORRECTAMENTE.", "operation SUCCESSFULLY executed.");
    case Mensaje::CorrectoParcial:
        return texto("Operación ejecutada CORRECTAMENTE de forma PARCIAL", "Operation SUCCESSFULLY executed (PARTIALLY)");
    case Mensaje::Error:
        return texto("Operación ejecutada con ERROR", "Operation executed with ERROR");
    case Mensaje::ErrorConPunto:
        return texto("Operación ejecutada con ERROR.", "Operation executed with ERROR.");
    case Mensaje::ErrorImportacion:
        return texto("Operación ejecutada con ERROR", "Operation executed with ERROR.");
    case Mensaje::ErrorSensor:
        return texto("Operación ejecutada con ERROR en la lectura del SENSOR",
                     "Operation executed with ERROR. Sensor can't be read.");
    case Mensaje::ErrorFicheroSinLectura:
        return texto("Operación ejecutada con ERROR. Fichero creado pero ERROR en la lectura del SENSOR",
                     "Operation executed with ERROR. File created but ERROR while reading the SENSOR.");
    case Mensaje::FicherosPendientes:
        return texto("Operación ejecutada con ERROR. El dispositivo continúa con ficheros pendientes de envío.",
                     "Operation executed with ERROR. The device continues with pending files.");
    case Mensaje::Ocupado:
        return texto("Operación ejecutada con ERROR. El dispositivo está ocupado.",
                     "Operation executed with ERROR. Device is BUSY.");
    case Mensaje::OcupadoMinuscula:
        return texto("Operación ejecutada con ERROR. El dispositivo está ocupado.",
                     "Operation executed with ERROR. Device is busy.");
    case Mensaje::OcupadoMayuscula:
        return texto("Operación ejecutada con ERROR. El dispositivo está Ocupado.",
                     "Operation executed with ERROR. Device is busy.");
    case Mensaje::OcupadoBreve:
        return texto("Operación ejecutada con ERROR. El dispositivo está ocupado",
                     "operation executed with ERROR. Device is busy.");
    case Mensaje::LoginNecesario:
        return texto("Operación ejecutada con ERROR. Necesita realizar un LOGIN en el dispositivo.",
                     "Operation executed with ERROR. Login needed.");
    case Mensaje::LoginRequerido:
        return texto("Operación ejecutada con ERROR. Necesita realizar un Login en el dispositivo.",
                     "Operation executed with ERROR. Login required.");
    case Mensaje::LoginBreve:
        return texto("Operación ejecutada con ERROR. Necesita realizar un LOGIN en el dispositivo.",
                     "operation executed with ERROR. Login needed.");
    case Mensaje::PasswordIncorrecto:
        return texto("Operación ejecutada con ERROR. El PASSWORD de acceso NO es correcto.",
                     "Operation executed with ERROR. Access PASSWORD is not correct.");
    case Mensaje::ErrorSensorInicializacion:
        return texto("Operación ejecutada con ERROR en la lectura del SENSOR",
                     "Operation executed with ERROR (Sensor can't be read)");
    case Mensaje::Interrumpida:
        return texto("Operación interrumpida", "Operation interrupted");
    }
    // Reached only for a value outside the listed enumerators. Error is itself a listed case, so
    // this recursion ends after one step with the plain error wording.
    return textoMensaje(Mensaje::Error);
}

// How one operation words each kind of outcome.
struct Redaccion
{
    // These defaults are what redaccion's closing `return {}` gives an Accion its switch does not
    // list: the plain success, error, busy and login wordings.
    Mensaje correcto = Mensaje::Correcto;
    Mensaje error = Mensaje::Error;
    Mensaje ocupado = Mensaje::Ocupado;
    Mensaje login = Mensaje::LoginNecesario;
};

// Each entry lists its four wordings in field order: correcto, error, ocupado, login. A brace list
// out of that order would silently swap wordings.
Redaccion redaccion(Accion accion)
{
    using M = Mensaje;
    switch (accion) {
    case Accion::LeerConfiguracion:
        return {M::Correcto, M::Error, M::OcupadoMayuscula, M::LoginNecesario};
    case Accion::EstablecerConfiguracion:
        return {M::Correcto, M::ErrorConPunto, M::OcupadoMinuscula, M::LoginNecesario};
    case Accion::SalirConfiguracion:
        return {M::Correcto, M::Error, M::OcupadoMinuscula, M::LoginNecesario};
    case Accion::Login:
        return {M::Correcto, M::ErrorConPunto, M::OcupadoMayuscula, M::PasswordIncorrecto};
    case Accion::LeerEstado:
        // Reading the status words busy and login-needed answers as a plain error, so its status
        // line never names those reasons.
        return {M::Correcto, M::Error, M::Error, M::Error};
    case Accion::AjustarHora:
        return {M::CorrectoHora, M::ErrorConPunto, M::OcupadoMinuscula, M::LoginNecesario};
    case Accion::Alimentacion:
        // Any failure of the power buttons closes with the same "ERROR." line, whether the device
        // was busy or asked for a login.
        return {M::Correcto, M::ErrorConPunto, M::ErrorConPunto, M::ErrorConPunto};
    case Accion::TestLocal:
        return {M::CorrectoConPunto, M::ErrorConPunto, M::OcupadoMinuscula, M::LoginNecesario};
    case Accion::TestEnvio:
        // Busy or login needed can only come from its file list reading, worded as that.
        return {M::CorrectoConPunto, M::ErrorConPunto, M::Ocupado, M::LoginNecesario};
    case Accion::ListaFicheros:
        return {M::Correcto, M::ErrorConPunto, M::Ocupado, M::LoginNecesario};
    case Accion::ImportarFicheros:
        return {M::CorrectoConPunto, M::ErrorImportacion, M::OcupadoMinuscula, M::LoginNecesario};
    case Accion::BorrarFicheros:
        return {M::Correcto, M::ErrorConPunto, M::Ocupado, M::LoginRequerido};
    case Accion::InicializarSensor:
    case Accion::FicheroConfiguracion:
        // Both operations share one entry, so busy or login-needed answers close as a plain error
        // for either.
        return {M::Correcto, M::Error, M::Error, M::Error};
    case Accion::Consola:
        // Any whole answer is the console's success, a busy one too.
        return {M::Correcto, M::Correcto, M::Correcto, M::Correcto};
    case Accion::Intercambio:
        return {M::Correcto, M::Error, M::Ocupado, M::LoginNecesario};
    }
    return {};
}

// The closing line of a write that needed the device's values of masked secrets.
QString lineaSecretos(const Desenlace &d)
{
    // Two wordings. SecretosAusentes means the device holds no such value; it returns here with no
    // suffix. Any other matiz means the value could not be read. In both, detalle names the secret
    // and "********" is how it shows on screen.
    if (d.matiz == Desenlace::SecretosAusentes)
        return texto("Operación ejecutada con ERROR. No se ha escrito nada: la configuración del equipo no tiene %1, "
                     "que en pantalla es %2.",
                     "Operation executed with ERROR. Nothing was written: the device's configuration holds no %1, "
                     "shown as %2.")
            .arg(d.detalle, QStringLiteral("********"));
    QString linea = texto("Operación ejecutada con ERROR. No se ha escrito nada: no se ha podido leer del equipo "
                          "el valor de %1, que en pantalla es %2.",
                          "Operation executed with ERROR. Nothing was written: the device's value of %1, shown as %2, "
                          "could not be read.")
                        .arg(d.detalle, QStringLiteral("********"));
    // Only a busy or login-needed outcome adds a reason to the sentence. Every other failure
    // leaves the base sentence as it is.
    if (d == Desenlace::Ocupado)
        linea += texto(" El dispositivo está ocupado.", " Device is busy.");
    else if (d == Desenlace::LoginNecesario)
        linea += texto(" Necesita realizar un LOGIN en el dispositivo.", " Login needed.");
    return linea;
}

// The closing line of a write stopped because the device's configuration could not be backed up.
QString lineaSinCopia(const Desenlace &d)
{
    // Built the same way as lineaSecretos: a fixed sentence, plus a reason only for Ocupado or
    // LoginNecesario.
    QString linea = texto("Operación ejecutada con ERROR. No se ha escrito nada: no se ha podido hacer la copia de "
                          "seguridad de la configuración del equipo.",
                          "Operation executed with ERROR. Nothing was written: the device's configuration could not "
                          "be backed up.");
    if (d == Desenlace::Ocupado)
        linea += texto(" El dispositivo está ocupado.", " Device is busy.");
    else if (d == Desenlace::LoginNecesario)
        linea += texto(" Necesita realizar un LOGIN en el dispositivo.", " Login needed.");
    return linea;
}

QString lineaFicherosLeidos(int numero)
{
    // The count goes between the two halves. For 3 files the English line is "Operation
    // SUCCESSFULLY executed. (3 files stored in memory)"; the Spanish form has no full stop before
    // the bracket.
    return texto("Operación ejecutada CORRECTAMENTE (", "Operation SUCCESSFULLY executed. (") + QString::number(numero)
           + texto(" ficheros almacenados en memoria)", " files stored in memory)");
}
} // namespace

// A matiz takes priority over the tipo. Cases that break out of the first switch fall through to
// the second one, which words the tipo with the operation's Redaccion.
QString lineaEstado(Accion accion, const Desenlace &d, int ficheros)
{
    switch (d.matiz) {
    case Desenlace::SinMatiz:
        break;
    case Desenlace::SensorSinLectura:
        // Sensor initialisation has its own English wording for an unreadable sensor; every other
        // operation uses the common one.
        return textoMensaje(accion == Accion::InicializarSensor ? Mensaje::ErrorSensorInicializacion : Mensaje::ErrorSensor);
    case Desenlace::FicheroSinLectura:
        return textoMensaje(Mensaje::ErrorFicheroSinLectura);
    case Desenlace::FicherosPendientes:
        return textoMensaje(Mensaje::FicherosPendientes);
    case Desenlace::Parcial:
        return textoMensaje(Mensaje::CorrectoParcial);
    case Desenlace::SinFicheroQueEnviar:
        return texto("ERROR. Para poder efectuar un test de envío debe haber 1 fichero almacenado localmente.",
                     "ERROR. In order to start a sending test must be stored 1 file in the device.");
    case Desenlace::VariosFicherosQueEnviar:
        return texto("ERROR. Para poder efectuar un test de envío debe haber sólo 1 fichero almacenado localmente.",
                     "ERROR. In order to start a sending test must be stored only 1 file in the device.");
    case Desenlace::SecretosNoLeidos:
    case Desenlace::SecretosAusentes:
        return lineaSecretos(d);
    case Desenlace::SensorQuizaAlimentado:
        return texto("Operación ejecutada con ERROR. Se ha perdido la comunicación y el sensor puede seguir "
                     "alimentado: cuando vuelva la comunicación, desactive la alimentación del sensor.",
                     "Operation executed with ERROR. The link was lost and the sensor may still be powered: "
                     "once the link is back, switch the sensor power off.");
    case Desenlace::SinCopia:
        // An interrupted backup closes as "Operation interrupted" through the tipo switch, not as
        // a missing copy.
        if (d == Desenlace::Interrumpido)
            break;
        return lineaSinCopia(d);
    case Desenlace::SinBorrar:
        // Only a successful deletion that left some files behind gets this line. Any other tipo
        // with SinBorrar is worded by the tipo switch alone.
        if (d != Desenlace::Correcto)
            break;
        // The operation's success line is followed by the names of the files that stayed, taken
        // from detalle.
        return textoMensaje(redaccion(accion).correcto)
               + texto(" Siguen en el dispositivo, porque no se pudieron borrar: ",
                       " Still on the device, as they could not be deleted: ")
               + d.detalle;
    }
    const Redaccion r = redaccion(accion);
    switch (d.tipo) {
    case Desenlace::Correcto:
        // Only the file list shows its count, through ficheros. For example, 3 files gives the "(3
        // files stored in memory)" line. Other operations show their plain success wording.
        return accion == Accion::ListaFicheros ? lineaFicherosLeidos(ficheros) : textoMensaje(r.correcto);
    case Desenlace::Ocupado:
        return textoMensaje(r.ocupado);
    case Desenlace::LoginNecesario:
        return textoMensaje(r.login);
    case Desenlace::Cancelado:
        // A configuration file not written because the user said No closes as an error.
        return accion == Accion::FicheroConfiguracion ? textoMensaje(r.error) : QString();
    case Desenlace::Interrumpido:
        return textoMensaje(Mensaje::Interrumpida);
    case Desenlace::Rechazado:
        // A refused answer still came whole, so the console closes it as a success. Every other
        // operation closes it as an error.
        return textoMensaje(accion == Accion::Consola ? r.correcto : r.error);
    // Link failures, malformed frames and requests that could not be framed break out to the last
    // line.
    case Desenlace::FalloEnlace:
    case Desenlace::Malformada:
    case Desenlace::FalloLocal:
        break;
    }
    // The console's Redaccion is all Correcto, so it is bypassed here. A console exchange with no
    // whole answer closes with the plain error wording.
    return textoMensaje(accion == Accion::Consola ? Mensaje::Error : r.error);
}

// An empty line, as for Cancelado outside configuration files, writes nothing, so the previous
// status text stays.
void mostrarPaso(Operacion &op, Accion accion, const Desenlace &desenlace, int ficheros)
{
    if (const QString linea = lineaEstado(accion, desenlace, ficheros); !linea.isEmpty())
        op.feedback.setEstado(linea);
}

// Any tipo other than Ocupado gets the login wording, so the caller decides which of the two cases
// it has.
QString lineaPasoFallido(Desenlace::Tipo tipo)
{
    return textoMensaje(tipo == Desenlace::Ocupado ? Mensaje::OcupadoBreve : Mensaje::LoginBreve);
}

// --- Messages of the link ---

QString mensajeEnlace(const CausaEnlace &motivo)
{
    // Gives message-box text only for reasons the user can act on. The reasons in the closing
    // group return empty, and the caller's status line reports them instead.
    switch (motivo.motivo) {
    case MotivoEnlace::PuertoInexistente:
        return texto("El puerto serie seleccionado no existe", "The selected serial port does not exist");
    case MotivoEnlace::PuertoOcupado:
        return texto("El puerto serie está siendo usado por otra aplicación",
                     "The serial port is being used by another application");
    case MotivoEnlace::ErrorApertura:
        return texto("Error al abrir el puerto serie", "Error opening the serial port");
    case MotivoEnlace::ParametrosLinea:
        return texto("Error al establecer los bits de stop y paridad", "Error setting the stop bits and parity");
    case MotivoEnlace::SinPermiso:
        // With no owning group known, the user is sent to the administrator. Otherwise the message
        // names the group. A new login is asked for because a new group membership applies only to
        // a new session.
        if (motivo.grupo.isEmpty())
            return texto("No tiene permiso para abrir ", "No permission to open ") + motivo.dispositivo
                   + texto(". Pida al administrador del equipo permiso de lectura y escritura sobre ese dispositivo.",
                           ". Ask the computer's administrator for read and write access to that device.");
        return texto("No tiene permiso para abrir ", "No permission to open ") + motivo.dispositivo
               + texto(". Añada su usuario al grupo ", ". Add your user to the ") + motivo.grupo
               + texto(" y vuelva a iniciar la sesión.", " group and log in again.");
    case MotivoEnlace::SinAdaptador:
        // Reuses the short no-adapter text, the same one the device list's status label shows.
        return mensajeSinBluetooth();
    case MotivoEnlace::AdaptadorApagado:
        return texto("El bluetooth de este PC está apagado. Actívelo y vuelva a intentarlo.",
                     "The bluetooth of this computer is switched off. Switch it on and try again.");
    case MotivoEnlace::EmparejamientoRechazado:
        return texto("No se ha podido emparejar el dispositivo bluetooth ", "The bluetooth device ") + motivo.dispositivo
               + texto(". Compruebe el PIN de emparejamiento y que el dispositivo esté encendido y cerca.",
                       " could not be paired. Check the pairing PIN and that the device is on and near.");
    case MotivoEnlace::ConexionFallida:
        // The device's address ends the sentence, so a full stop is added after it.
        return texto("No se ha podido conectar con el dispositivo bluetooth ", "Could not connect to the bluetooth device ")
               + motivo.dispositivo + QLatin1Char('.');
    case MotivoEnlace::Inalcanzable:
        return texto("El registrador ", "The logger ") + motivo.dispositivo
               + texto(" está apagado o fuera de alcance. Enciéndalo, acérquese a él y vuelva a intentarlo.",
                       " is switched off or out of reach. Switch it on, come closer and try again.");
    case MotivoEnlace::ConexionRechazada:
        return texto("El registrador ", "The logger ") + motivo.dispositivo
               + texto(" ha rechazado la conexión; quizá ya no conserva el emparejamiento con este PC. Quite el "
                       "emparejamiento y vuelva a emparejarlo.",
                       " refused the connection; it may no longer hold its pairing with this computer. Remove the "
                       "pairing and pair it again.");
    case MotivoEnlace::ConexionAgotada:
        return texto("El dispositivo bluetooth ", "The bluetooth device ") + motivo.dispositivo
               + texto(" no ha aceptado la conexión a tiempo.", " did not accept the connection in time.");
    case MotivoEnlace::EnlacePerdido:
        return texto("Se ha perdido la conexión bluetooth con el dispositivo.",
                     "The bluetooth connection to the device was lost.");
    case MotivoEnlace::Ninguno:
    case MotivoEnlace::SinEnlace:
    case MotivoEnlace::FalloEscritura:
    case MotivoEnlace::SinRespuesta:
    case MotivoEnlace::RespuestaDemasiadoLarga:
    case MotivoEnlace::Desconectado:
    case MotivoEnlace::EnUso:
    case MotivoEnlace::RespuestaAjena:
    case MotivoEnlace::Interrumpido:
        break;
    }
    return {};
}

QString mensajeSinBluetooth()
{
    return texto("No se encuentra ningún dispositivo bluetooth activado en este PC.",
                 "There is not any activated bluetooth device on this computer.");
}

// The long form tells the user to restart the application after switching Bluetooth on. The short
// form above has no such advice.
QString mensajeSinBluetoothDetalle()
{
    return texto("No se encuentra ningún dispositivo bluetooth activado en este PC. Por favor, cierre la aplicación, "
                 "después active el bluetooth en el PC y vuelva a abrir esta aplicación.",
                 "There is not any activated bluetooth device on this computer. Please, close this application, then "
                 "activate the bluetooth in this computer and open this application again.");
}

QString mensajeSinSeleccionBluetooth()
{
    return texto("Error. Debe seleccionarse un dispositivo de la lista", "Error. No device selected");
}

QString mensajeAvisoTimeouts()
{
    return texto("Error al establecer los timeouts en el puerto serie", "Error setting the serial port's time-outs");
}

QString lineaEsperaSilencio()
{
    return texto("Esperando a que la línea quede en silencio ...", "Waiting for the line to fall quiet ...");
}

QString lineaEcoTipo(bool eco)
{
    // False means the link will not filter incoming answer frames by type, as the English text
    // says.
    return eco ? texto("El dispositivo responde con el tipo de trama de cada petición.",
                       "The device answers with each request's frame type.")
               : texto("El dispositivo no responde con el tipo de trama de la petición: no se filtran sus respuestas por tipo.",
                       "The device does not answer with the request's frame type: its answers are not filtered by type.");
}

// destino fills %1 and esperaMs fills %2. For example, SinRespuesta with "/dev/ttyS0" and 2000
// gives "no answer from /dev/ttyS0 within 2000 ms: check the cable and that the logger is switched
// on". Only SinRespuesta and RespuestaAjena use esperaMs.
QString explicacionEnlace(const CausaEnlace &motivo, const QString &destino, int esperaMs)
{
    switch (motivo.motivo) {
    case MotivoEnlace::SinRespuesta:
        return texto("sin respuesta de %1 en %2 ms: compruebe el cable y que el registrador esté encendido",
                     "no answer from %1 within %2 ms: check the cable and that the logger is switched on")
            .arg(destino)
            .arg(esperaMs);
    case MotivoEnlace::PuertoInexistente:
        return texto("%1 no existe", "%1 does not exist").arg(destino);
    case MotivoEnlace::PuertoOcupado:
        return texto("otro programa tiene abierto %1", "another program holds %1").arg(destino);
    case MotivoEnlace::ErrorApertura:
    // Opening failures and refused line settings share one phrase, so the two cannot be told apart
    // from this text.
    case MotivoEnlace::ParametrosLinea:
        return texto("no se pudo preparar %1", "%1 could not be set up").arg(destino);
    case MotivoEnlace::SinPermiso:
        return texto("no tiene permiso para abrir %1", "no permission to open %1").arg(destino);
    case MotivoEnlace::FalloEscritura:
        return texto("no se pudo escribir en %1", "could not write to %1").arg(destino);
    case MotivoEnlace::RespuestaDemasiadoLarga:
        return texto("la respuesta de %1 no cabe en 70 000 bytes", "the answer from %1 does not fit in 70 000 bytes")
            .arg(destino);
    case MotivoEnlace::Desconectado:
        return texto("%1 se desconectó durante la respuesta", "%1 went away during the answer").arg(destino);
    case MotivoEnlace::SinEnlace:
        // No link was chosen, so there is no destination to name, and destino is ignored.
        return texto("no hay enlace elegido", "no link chosen");
    case MotivoEnlace::EnUso:
        return texto("%1 ya está en un intercambio", "%1 is already in an exchange").arg(destino);
    case MotivoEnlace::RespuestaAjena:
        return texto("%1 no dio una respuesta válida a esta petición en %2 ms",
                     "%1 gave no valid answer to this request within %2 ms")
            .arg(destino)
            .arg(esperaMs);
    // The Bluetooth reasons have messages of their own.
    case MotivoEnlace::SinAdaptador:
    // Bluetooth reasons return empty here. Their wording comes from mensajeEnlace, as do the
    // success and interruption cases that need none.
    case MotivoEnlace::AdaptadorApagado:
    case MotivoEnlace::EmparejamientoRechazado:
    case MotivoEnlace::ConexionFallida:
    case MotivoEnlace::Inalcanzable:
    case MotivoEnlace::ConexionRechazada:
    case MotivoEnlace::ConexionAgotada:
    case MotivoEnlace::EnlacePerdido:
    case MotivoEnlace::Ninguno:
    case MotivoEnlace::Interrumpido:
        break;
    }
    return {};
}

// Words a frame defect without naming the link. Only TipoTrama uses esperaMs; 5000 gives "only
// answers to another request (another frame type) came within 5000 ms".
QString explicacionDefecto(DefectoTrama defecto, int esperaMs)
{
    switch (defecto) {
    case DefectoTrama::Suma:
        return texto("la respuesta llegó dañada (la suma de comprobación no cuadra)",
                     "the answer arrived damaged (its checksum does not match)");
    case DefectoTrama::Longitud:
        return texto("la respuesta llegó dañada (no tiene la forma ni la longitud de una trama)",
                     "the answer arrived damaged (it has neither the shape nor the length of a frame)");
    case DefectoTrama::Cortada:
        return texto("la respuesta llegó cortada (faltan bytes de la trama)",
                     "the answer arrived cut short (bytes of the frame are missing)");
    case DefectoTrama::TipoTrama:
        return texto("sólo llegaron respuestas a otra petición (otro tipo de trama) en %1 ms",
                     "only answers to another request (another frame type) came within %1 ms")
            .arg(esperaMs);
    case DefectoTrama::DemasiadoLarga:
        // Shares the 70 000-byte limit named in the link's own RespuestaDemasiadoLarga phrase, so
        // both texts report the same bound.
        return texto("la respuesta no cabe en 70 000 bytes o no terminó",
                     "the answer does not fit in 70 000 bytes, or never ended");
    case DefectoTrama::Ninguno:
        // A frame with no defect needs no explanation and returns an empty string.
        break;
    }
    return {};
}
