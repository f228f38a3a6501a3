// Outcomes to status-line texts, in both languages, and the outcome of an exchange.
#include "base/Idioma.h"
#include "protocol/Desenlace.h"
#include "base/Interrupcion.h"
#include "protocol/Mensajes.h"

#include <QtTest>

Q_DECLARE_METATYPE(Mensaje)
Q_DECLARE_METATYPE(Desenlace)
Q_DECLARE_METATYPE(Resultado)

class TstMensajes : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { idiomaIngles = false; }

    // Each wording, word for word: operations differ in a capital or a full stop.
    void textos_data()
    {
        QTest::addColumn<Mensaje>("mensaje");
        QTest::addColumn<QString>("es");
        QTest::addColumn<QString>("en");
        const QString error = QStringLiteral("Operación ejecutada con ERROR");
        QTest::newRow("Correcto") << Mensaje::Correcto << "Operación ejecutada CORRECTAMENTE" << "Operation SUCCESSFULLY executed";
        QTest::newRow("CorrectoConPunto") << Mensaje::CorrectoConPunto << "Operación ejecutada CORRECTAMENTE."
                                          << "Operation SUCCESSFULLY executed.";
        QTest::newRow("CorrectoHora") << Mensaje::CorrectoHora << "Operación ejecutada CORRECTAMENTE."
                                      << "operation SUCCESSFULLY executed.";
        QTest::newRow("CorrectoParcial") << Mensaje::CorrectoParcial << "Operación ejecutada CORRECTAMENTE de forma PARCIAL"
                                         << "Operation SUCCESSFULLY executed (PARTIALLY)";
        QTest::newRow("Error") << Mensaje::Error << error << "Operation executed with ERROR";
        QTest::newRow("ErrorConPunto") << Mensaje::ErrorConPunto << error + "." << "Operation executed with ERROR.";
        QTest::newRow("ErrorImportacion") << Mensaje::ErrorImportacion << error << "Operation executed with ERROR.";
        QTest::newRow("ErrorSensor") << Mensaje::ErrorSensor << error + " en la lectura del SENSOR"
                                     << "Operation executed with ERROR. Sensor can't be read.";
        QTest::newRow("ErrorFicheroSinLectura") << Mensaje::ErrorFicheroSinLectura
                                                << error + ". Fichero creado pero ERROR en la lectura del SENSOR"
                                                << "Operation executed with ERROR. File created but ERROR while reading the SENSOR.";
        QTest::newRow("FicherosPendientes") << Mensaje::FicherosPendientes
                                            << error + ". El dispositivo continúa con ficheros pendientes de envío."
                                            << "Operation executed with ERROR. The device continues with pending files.";
        QTest::newRow("Ocupado") << Mensaje::Ocupado << error + ". El dispositivo está ocupado."
                                 << "Operation executed with ERROR. Device is BUSY.";
        QTest::newRow("OcupadoMinuscula") << Mensaje::OcupadoMinuscula << error + ". El dispositivo está ocupado."
                                          << "Operation executed with ERROR. Device is busy.";
        QTest::newRow("OcupadoMayuscula") << Mensaje::OcupadoMayuscula << error + ". El dispositivo está Ocupado."
                                          << "Operation executed with ERROR. Device is busy.";
        QTest::newRow("OcupadoBreve") << Mensaje::OcupadoBreve << error + ". El dispositivo está ocupado"
                                      << "operation executed with ERROR. Device is busy.";
        QTest::newRow("LoginNecesario") << Mensaje::LoginNecesario << error + ". Necesita realizar un LOGIN en el dispositivo."
                                        << "Operation executed with ERROR. Login needed.";
        QTest::newRow("LoginRequerido") << Mensaje::LoginRequerido << error + ". Necesita realizar un Login en el dispositivo."
                                        << "Operation executed with ERROR. Login required.";
        QTest::newRow("LoginBreve") << Mensaje::LoginBreve << error + ". Necesita realizar un LOGIN en el dispositivo."
                                    << "operation executed with ERROR. Login needed.";
        QTest::newRow("PasswordIncorrecto") << Mensaje::PasswordIncorrecto
                                            << error + ". El PASSWORD de acceso NO es correcto."
                                            << "Operation executed with ERROR. Access PASSWORD is not correct.";
    }
    void textos()
    {
        QFETCH(Mensaje, mensaje);
        QFETCH(QString, es);
        QFETCH(QString, en);
        QCOMPARE(textoMensaje(mensaje), es);
        idiomaIngles = true;
        QCOMPARE(textoMensaje(mensaje), en);
    }

    // An operation's wording picks the text of each outcome; a declined operation shows none.
    void desenlaces_data()
    {
        QTest::addColumn<Desenlace>("desenlace");
        QTest::addColumn<QString>("es");
        QTest::addColumn<QString>("en");
        QTest::newRow("success") << Desenlace(Desenlace::Correcto) << "Operación ejecutada CORRECTAMENTE."
                                 << "operation SUCCESSFULLY executed.";
        QTest::newRow("error") << Desenlace(Desenlace::Error) << "Operación ejecutada con ERROR"
                               << "Operation executed with ERROR.";
        QTest::newRow("busy") << Desenlace(Desenlace::Ocupado) << "Operación ejecutada con ERROR. El dispositivo está Ocupado."
                              << "Operation executed with ERROR. Device is busy.";
        QTest::newRow("login") << Desenlace(Desenlace::LoginNecesario)
                               << "Operación ejecutada con ERROR. El PASSWORD de acceso NO es correcto."
                               << "Operation executed with ERROR. Access PASSWORD is not correct.";
        QTest::newRow("declined") << Desenlace(Desenlace::Cancelado) << "" << "";
        // The status line of a failed link or an interrupted run is the plain error.
        QTest::newRow("link failed") << Desenlace(Desenlace::FalloEnlace) << "Operación ejecutada con ERROR"
                                     << "Operation executed with ERROR.";
        QTest::newRow("interrupted") << Desenlace(Desenlace::Interrumpido) << "Operación ejecutada con ERROR"
                                     << "Operation executed with ERROR.";
    }
    void desenlaces()
    {
        QFETCH(Desenlace, desenlace);
        QFETCH(QString, es);
        QFETCH(QString, en);
        const Redaccion redaccion{Mensaje::CorrectoHora, Mensaje::ErrorImportacion, Mensaje::OcupadoMayuscula,
                                  Mensaje::PasswordIncorrecto};
        QCOMPARE(mensajeDesenlace(desenlace, redaccion), es);
        idiomaIngles = true;
        QCOMPARE(mensajeDesenlace(desenlace, redaccion), en);
    }

    // An exchange's outcome; a failure keeps the first busy or login-needed step.
    void desenlaceDeIntercambio_data()
    {
        QTest::addColumn<Resultado>("resultado");
        QTest::addColumn<Desenlace>("desenlace");
        QTest::addColumn<QString>("es");
        QTest::addColumn<QString>("en");
        QTest::newRow("accepted") << Resultado::Aceptada << Desenlace(Desenlace::Correcto)
                                  << "Operación ejecutada CORRECTAMENTE" << "Operation SUCCESSFULLY executed";
        QTest::newRow("busy") << Resultado::Ocupado << Desenlace(Desenlace::Ocupado)
                              << "Operación ejecutada con ERROR. El dispositivo está ocupado."
                              << "Operation executed with ERROR. Device is BUSY.";
        QTest::newRow("login needed") << Resultado::LoginNecesario << Desenlace(Desenlace::LoginNecesario)
                                      << "Operación ejecutada con ERROR. Necesita realizar un LOGIN en el dispositivo."
                                      << "Operation executed with ERROR. Login needed.";
        QTest::newRow("no answer") << Resultado::SinRespuesta << Desenlace(Desenlace::FalloEnlace)
                                   << "Operación ejecutada con ERROR" << "Operation executed with ERROR";
        QTest::newRow("malformed") << Resultado::Malformada << Desenlace(Desenlace::Error)
                                   << "Operación ejecutada con ERROR" << "Operation executed with ERROR";
        QTest::newRow("other status") << Resultado::Fallo << Desenlace(Desenlace::Error)
                                      << "Operación ejecutada con ERROR" << "Operation executed with ERROR";
    }
    void desenlaceDeIntercambio()
    {
        QFETCH(Resultado, resultado);
        QFETCH(Desenlace, desenlace);
        QFETCH(QString, es);
        QFETCH(QString, en);
        QVERIFY(desenlaceDe(resultado) == desenlace);
        QCOMPARE(bool(desenlace), resultado == Resultado::Aceptada);
        QCOMPARE(mensajeResultado(resultado), es);
        idiomaIngles = true;
        QCOMPARE(mensajeResultado(resultado), en);
    }

    void falloConElPrimerAvisoDelCamino()
    {
        QVERIFY(falloCon({}) == Desenlace::Error);
        QVERIFY(falloCon({Desenlace::Correcto, Desenlace::Cancelado}) == Desenlace::Error);
        QVERIFY(falloCon({Desenlace::Error, Desenlace::LoginNecesario, Desenlace::Ocupado}) == Desenlace::LoginNecesario);
        QVERIFY(falloCon({Desenlace::Ocupado, Desenlace::LoginNecesario}) == Desenlace::Ocupado);
        QVERIFY(falloCon({Desenlace::Error, Desenlace::FalloEnlace, Desenlace::Ocupado}) == Desenlace::FalloEnlace);
    }

    // Once the program is asked to stop, every failure is the interruption, and no answer is
    // the interruption's doing rather than the link's.
    void interrupcion()
    {
        pedirInterrupcion(15);
        const bool antesDeOlvidar = falloCon({Desenlace::Ocupado}) == Desenlace::Interrumpido
                                    && desenlaceDe(Resultado::SinRespuesta) == Desenlace::Interrumpido
                                    && desenlaceDe(Resultado::Ocupado) == Desenlace::Ocupado;
        olvidarInterrupcion();
        QVERIFY(antesDeOlvidar);
        QVERIFY(falloCon({Desenlace::Ocupado}) == Desenlace::Ocupado);
    }

    void ficherosLeidos()
    {
        QCOMPARE(mensajeFicherosLeidos(2), QStringLiteral("Operación ejecutada CORRECTAMENTE (2 ficheros almacenados en memoria)"));
        idiomaIngles = true;
        QCOMPARE(mensajeFicherosLeidos(0), QStringLiteral("Operation SUCCESSFULLY executed. (0 files stored in memory)"));
    }
};

QTEST_GUILESS_MAIN(TstMensajes)
#include "tst_mensajes.moc"
