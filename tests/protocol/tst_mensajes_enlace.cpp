// The message box each link reason calls for.
#include "base/Idioma.h"
#include "protocol/Mensajes.h"

#include "support/Pruebas.h"

#include <QtTest>

Q_DECLARE_METATYPE(MotivoEnlace)

class TstMensajesEnlace : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { idiomaIngles = false; }

    void mensajes_data()
    {
        QTest::addColumn<MotivoEnlace>("motivo");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("message");
        QTest::newRow("answer") << MotivoEnlace::Ninguno << "" << "";
        QTest::newRow("no link chosen") << MotivoEnlace::SinEnlace << "" << "";
        QTest::newRow("port missing") << MotivoEnlace::PuertoInexistente << "El puerto serie seleccionado no existe"
                                      << "The selected serial port does not exist";
        QTest::newRow("port busy") << MotivoEnlace::PuertoOcupado << "El puerto serie está siendo usado por otra aplicación"
                                   << "The serial port is being used by another application";
        QTest::newRow("other open error") << MotivoEnlace::ErrorApertura << "Error al abrir el puerto serie"
                                          << "Error opening the serial port";
        QTest::newRow("line settings") << MotivoEnlace::ParametrosLinea << "Error al establecer los bits de stop y paridad"
                                       << "Error setting the stop bits and parity";
        QTest::newRow("write failed") << MotivoEnlace::FalloEscritura << "" << "";
        QTest::newRow("no answer") << MotivoEnlace::SinRespuesta << "" << "";
        QTest::newRow("answer too long") << MotivoEnlace::RespuestaDemasiadoLarga << "" << "";
        QTest::newRow("disconnected") << MotivoEnlace::Desconectado << "" << "";
        QTest::newRow("link in use") << MotivoEnlace::EnUso << "" << "";
    }
    void mensajes()
    {
        QFETCH(MotivoEnlace, motivo);
        QFETCH(QString, mensaje);
        QFETCH(QString, message);
        QCOMPARE(mensajeEnlace(motivo), mensaje);
        idiomaIngles = true;
        QCOMPARE(mensajeEnlace(motivo), message);
    }

    // A port this user may not open: its node, its group and the fix, in the chosen language.
    void sinPermiso_data()
    {
        QTest::addColumn<QString>("dispositivo");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<bool>("ingles");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("Spanish") << "/dev/ttyUSB0" << "dialout" << false
                                 << "No tiene permiso para abrir /dev/ttyUSB0. Añada su usuario al grupo dialout y vuelva a iniciar la sesión.";
        QTest::newRow("English") << "/dev/ttyACM1" << "uucp" << true
                                 << "No permission to open /dev/ttyACM1. Add your user to the uucp group and log in again.";
        QTest::newRow("no group would help") << "/dev/ttyUSB0" << "" << true
                                             << "No permission to open /dev/ttyUSB0. Ask the computer's administrator for read and write access to that device.";
    }
    void sinPermiso()
    {
        QFETCH(QString, dispositivo);
        QFETCH(QString, grupo);
        QFETCH(bool, ingles);
        QFETCH(QString, mensaje);
        idiomaIngles = ingles;
        QCOMPARE(mensajeEnlace(CausaEnlace(MotivoEnlace::SinPermiso, dispositivo, grupo)), mensaje);
    }

    // The Bluetooth reasons: their own texts in the chosen language, naming the device.
    void bluetooth_data()
    {
        QTest::addColumn<MotivoEnlace>("motivo");
        QTest::addColumn<bool>("ingles");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("no adapter") << MotivoEnlace::SinAdaptador << false
                                    << "No se encuentra ningún dispositivo bluetooth activado en este PC.";
        QTest::newRow("no adapter, English") << MotivoEnlace::SinAdaptador << true
                                             << "There is not any activated bluetooth device on this computer.";
        QTest::newRow("adapter off") << MotivoEnlace::AdaptadorApagado << false
                                     << "El bluetooth de este PC está apagado. Actívelo y vuelva a intentarlo.";
        QTest::newRow("pairing refused") << MotivoEnlace::EmparejamientoRechazado << true
                                         << "The bluetooth device 00:11:22:33:44:01 could not be paired. Check the pairing PIN "
                                            "and that the device is on and near.";
        QTest::newRow("connection failed") << MotivoEnlace::ConexionFallida << false
                                           << "No se ha podido conectar con el dispositivo bluetooth 00:11:22:33:44:01.";
        QTest::newRow("connection timed out") << MotivoEnlace::ConexionAgotada << true
                                              << "The bluetooth device 00:11:22:33:44:01 did not accept the connection in time.";
        QTest::newRow("off or out of reach") << MotivoEnlace::Inalcanzable << true
                                             << "The logger 00:11:22:33:44:01 is switched off or out of reach. Switch it "
                                                "on, come closer and try again.";
        QTest::newRow("refused") << MotivoEnlace::ConexionRechazada << false
                                 << "El registrador 00:11:22:33:44:01 ha rechazado la conexión; quizá ya no conserva el "
                                    "emparejamiento con este PC. Quite el emparejamiento y vuelva a emparejarlo.";
        QTest::newRow("link dropped") << MotivoEnlace::EnlacePerdido << false
                                      << "Se ha perdido la conexión bluetooth con el dispositivo.";
    }
    void bluetooth()
    {
        QFETCH(MotivoEnlace, motivo);
        QFETCH(bool, ingles);
        QFETCH(QString, mensaje);
        idiomaIngles = ingles;
        const QString texto = mensajeEnlace(CausaEnlace(motivo, QStringLiteral("00:11:22:33:44:01"), QString()));
        QCOMPARE(texto, mensaje);
        QVERIFY(!texto.contains(QStringLiteral("puerto serie")));
    }

    void avisoTimeouts()
    {
        QCOMPARE(mensajeAvisoTimeouts(), QStringLiteral("Error al establecer los timeouts en el puerto serie"));
        idiomaIngles = true;
        QCOMPARE(mensajeAvisoTimeouts(), QStringLiteral("Error setting the serial port's time-outs"));
    }
};

ZNT_PRUEBA(TstMensajesEnlace)
#include "tst_mensajes_enlace.moc"
