// The message box each link reason calls for.
#include "base/Idioma.h"
#include "protocol/Mensajes.h"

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
        QTest::newRow("answer") << MotivoEnlace::Ninguno << "";
        QTest::newRow("no link chosen") << MotivoEnlace::SinEnlace << "";
        QTest::newRow("port missing") << MotivoEnlace::PuertoInexistente << "El puerto serie seleccionado no existe";
        QTest::newRow("port busy") << MotivoEnlace::PuertoOcupado << "El puerto serie está siendo usado por otra aplicación";
        QTest::newRow("other open error") << MotivoEnlace::ErrorApertura << "Error al abrir el puerto serie";
        QTest::newRow("line settings") << MotivoEnlace::ParametrosLinea << "Error al establecer los bits de stop y paridad";
        QTest::newRow("write failed") << MotivoEnlace::FalloEscritura << "";
        QTest::newRow("no answer") << MotivoEnlace::SinRespuesta << "";
        QTest::newRow("answer too long") << MotivoEnlace::RespuestaDemasiadoLarga << "";
        QTest::newRow("disconnected") << MotivoEnlace::Desconectado << "";
        QTest::newRow("link in use") << MotivoEnlace::EnUso << "";
    }
    void mensajes()
    {
        QFETCH(MotivoEnlace, motivo);
        QFETCH(QString, mensaje);
        // Spanish whatever the language.
        for (const bool ingles : {false, true}) {
            idiomaIngles = ingles;
            QCOMPARE(mensajeEnlace(motivo), mensaje);
        }
    }

    void avisoTimeouts()
    {
        idiomaIngles = true;
        QCOMPARE(mensajeAvisoTimeouts(), QStringLiteral("Error al establecer los timeouts en el puerto serie"));
    }
};

QTEST_GUILESS_MAIN(TstMensajesEnlace)
#include "tst_mensajes_enlace.moc"
