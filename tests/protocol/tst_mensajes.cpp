// Every operation's closing status line for every kind of outcome, word for word in both
// languages: operations differ in a capital or a full stop, and some word an outcome their own way.
#include "base/Idioma.h"
#include "protocol/Desenlace.h"
#include "protocol/Mensajes.h"

#include "support/Pruebas.h"

#include <QtTest>

Q_DECLARE_METATYPE(Accion)
Q_DECLARE_METATYPE(Desenlace)

namespace {
const QString E = QStringLiteral("Operación ejecutada con ERROR");

// The texts a row names by a short code, in Spanish and English.
struct Texto
{
    const char *codigo;
    QString es;
    QString en;
};
const QList<Texto> &textos()
{
    static const QList<Texto> t{
        {"ok", "Operación ejecutada CORRECTAMENTE", "Operation SUCCESSFULLY executed"},
        {"ok.", "Operación ejecutada CORRECTAMENTE.", "Operation SUCCESSFULLY executed."},
        {"ok-hora", "Operación ejecutada CORRECTAMENTE.", "operation SUCCESSFULLY executed."},
        {"err", E, "Operation executed with ERROR"},
        {"err.", E + ".", "Operation executed with ERROR."},
        {"err-imp", E, "Operation executed with ERROR."},
        {"busy", E + ". El dispositivo está ocupado.", "Operation executed with ERROR. Device is BUSY."},
        {"busy-min", E + ". El dispositivo está ocupado.", "Operation executed with ERROR. Device is busy."},
        {"busy-may", E + ". El dispositivo está Ocupado.", "Operation executed with ERROR. Device is busy."},
        {"login", E + ". Necesita realizar un LOGIN en el dispositivo.", "Operation executed with ERROR. Login needed."},
        {"login-req", E + ". Necesita realizar un Login en el dispositivo.", "Operation executed with ERROR. Login required."},
        {"password", E + ". El PASSWORD de acceso NO es correcto.",
         "Operation executed with ERROR. Access PASSWORD is not correct."},
        {"stop", "Operación interrumpida", "Operation interrupted"},
        {"", "", ""},
    };
    return t;
}
const Texto &textoDe(const QString &codigo)
{
    for (const Texto &t : textos())
        if (codigo == QLatin1String(t.codigo))
            return t;
    qFatal("unknown text code %s", qPrintable(codigo));
}

Desenlace conDefecto(DefectoTrama defecto) { return Desenlace::deDefecto(defecto, 2000); }
} // namespace

class TstMensajes : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { idiomaIngles = false; }

    // One row per operation: the codes of its texts for success, refusal, busy, login needed,
    // link failure, damaged answer, local failure, interruption and cancellation.
    void lineas_data()
    {
        QTest::addColumn<Accion>("accion");
        QTest::addColumn<QStringList>("codigos");
        const auto fila = [](const char *nombre, Accion a, const char *codigos) {
            QTest::newRow(nombre) << a << QString::fromLatin1(codigos).split(QLatin1Char(' '));
        };
        using A = Accion;
        fila("get-config", A::LeerConfiguracion, "ok err busy-may login err err err stop -");
        fila("set-config", A::EstablecerConfiguracion, "ok err. busy-min login err. err. err. stop -");
        fila("exit-config", A::SalirConfiguracion, "ok err busy-min login err err err stop -");
        fila("login", A::Login, "ok err. busy-may password err. err. err. stop -");
        fila("status", A::LeerEstado, "ok err err err err err err stop -");
        fila("clock", A::AjustarHora, "ok-hora err. busy-min login err. err. err. stop -");
        fila("power", A::Alimentacion, "ok err. err. err. err. err. err. stop -");
        fila("local test", A::TestLocal, "ok. err. busy-min login err. err. err. stop -");
        fila("sending test", A::TestEnvio, "ok. err. busy login err. err. err. stop -");
        fila("file list", A::ListaFicheros, "- err. busy login err. err. err. stop -");
        fila("import", A::ImportarFicheros, "ok. err-imp busy-min login err-imp err-imp err-imp stop -");
        fila("delete", A::BorrarFicheros, "ok err. busy login-req err. err. err. stop -");
        fila("initialise", A::InicializarSensor, "ok err err err err err err stop -");
        // A configuration file the user chose not to write closes as an error.
        fila("config file", A::FicheroConfiguracion, "ok err err err err err err stop err");
        // Any whole answer is the console's success, a busy or refused one too.
        fila("console", A::Consola, "ok ok ok ok err err err stop -");
        fila("exchange", A::Intercambio, "ok err busy login err err err stop -");
    }
    void lineas()
    {
        QFETCH(Accion, accion);
        QFETCH(QStringList, codigos);
        const QList<Desenlace> desenlaces{
            Desenlace::Correcto,
            Desenlace::Rechazado,
            Desenlace::Ocupado,
            Desenlace::LoginNecesario,
            Desenlace::deEnlace(MotivoEnlace::SinRespuesta, 2000),
            conDefecto(DefectoTrama::Suma),
            Desenlace::local(QStringLiteral("No space left on device")),
            Desenlace::Interrumpido,
            Desenlace::Cancelado,
        };
        QCOMPARE(codigos.size(), desenlaces.size());
        for (int i = 0; i < desenlaces.size(); ++i) {
            if (codigos[i] == QLatin1String("-")) {
                if (desenlaces[i] == Desenlace::Cancelado)
                    QCOMPARE(lineaEstado(accion, desenlaces[i]), QString());
                continue;
            }
            const Texto &t = textoDe(codigos[i]);
            idiomaIngles = false;
            QCOMPARE(lineaEstado(accion, desenlaces[i]), t.es);
            idiomaIngles = true;
            QCOMPARE(lineaEstado(accion, desenlaces[i]), t.en);
        }
    }

    // Wordings of an operation's own that an outcome's matiz picks.
    void matices_data()
    {
        QTest::addColumn<Accion>("accion");
        QTest::addColumn<Desenlace>("desenlace");
        QTest::addColumn<QString>("es");
        QTest::addColumn<QString>("en");
        const Desenlace rechazo(Desenlace::Rechazado);
        QTest::newRow("status without reading")
            << Accion::LeerEstado << rechazo.con(Desenlace::SensorSinLectura) << E + " en la lectura del SENSOR"
            << "Operation executed with ERROR. Sensor can't be read.";
        QTest::newRow("initialise without reading")
            << Accion::InicializarSensor << rechazo.con(Desenlace::SensorSinLectura) << E + " en la lectura del SENSOR"
            << "Operation executed with ERROR (Sensor can't be read)";
        QTest::newRow("local test file without reading")
            << Accion::TestLocal << rechazo.con(Desenlace::FicheroSinLectura)
            << E + ". Fichero creado pero ERROR en la lectura del SENSOR"
            << "Operation executed with ERROR. File created but ERROR while reading the SENSOR.";
        QTest::newRow("files still pending")
            << Accion::TestEnvio << rechazo.con(Desenlace::FicherosPendientes)
            << E + ". El dispositivo continúa con ficheros pendientes de envío."
            << "Operation executed with ERROR. The device continues with pending files.";
        QTest::newRow("partial") << Accion::TestEnvio << Desenlace(Desenlace::Correcto).con(Desenlace::Parcial)
                                 << "Operación ejecutada CORRECTAMENTE de forma PARCIAL"
                                 << "Operation SUCCESSFULLY executed (PARTIALLY)";
        QTest::newRow("no file to send")
            << Accion::TestEnvio << rechazo.con(Desenlace::SinFicheroQueEnviar)
            << "ERROR. Para poder efectuar un test de envío debe haber 1 fichero almacenado localmente."
            << "ERROR. In order to start a sending test must be stored 1 file in the device.";
        QTest::newRow("several files to send")
            << Accion::TestEnvio << rechazo.con(Desenlace::VariosFicherosQueEnviar)
            << "ERROR. Para poder efectuar un test de envío debe haber sólo 1 fichero almacenado localmente."
            << "ERROR. In order to start a sending test must be stored only 1 file in the device.";
        QTest::newRow("secret not read while busy")
            << Accion::EstablecerConfiguracion
            << Desenlace(Desenlace::Ocupado).con(Desenlace::SecretosNoLeidos, QStringLiteral("FTP_pass"))
            << E + ". No se ha escrito nada: no se ha podido leer del equipo el valor de FTP_pass, que en pantalla es "
                   "********. El dispositivo está ocupado."
            << "Operation executed with ERROR. Nothing was written: the device's value of FTP_pass, shown as ********, "
               "could not be read. Device is busy.";
        QTest::newRow("secret absent")
            << Accion::EstablecerConfiguracion << rechazo.con(Desenlace::SecretosAusentes, QStringLiteral("MQTT_pass"))
            << E + ". No se ha escrito nada: la configuración del equipo no tiene MQTT_pass, que en pantalla es ********."
            << "Operation executed with ERROR. Nothing was written: the device's configuration holds no MQTT_pass, "
               "shown as ********.";
        QTest::newRow("sensor may still be powered")
            << Accion::LeerEstado
            << Desenlace::deEnlace(MotivoEnlace::EnlacePerdido, 3000).con(Desenlace::SensorQuizaAlimentado)
            << E + ". Se ha perdido la comunicación y el sensor puede seguir alimentado: cuando vuelva la "
                   "comunicación, desactive la alimentación del sensor."
            << "Operation executed with ERROR. The link was lost and the sensor may still be powered: once the link "
               "is back, switch the sensor power off.";
        QTest::newRow("imported, some not deleted")
            << Accion::ImportarFicheros
            << Desenlace(Desenlace::Correcto).con(Desenlace::SinBorrar, QStringLiteral("a.csv, b.csv"))
            << "Operación ejecutada CORRECTAMENTE. Siguen en el dispositivo, porque no se pudieron borrar: a.csv, b.csv"
            << "Operation SUCCESSFULLY executed. Still on the device, as they could not be deleted: a.csv, b.csv";
    }
    void matices()
    {
        QFETCH(Accion, accion);
        QFETCH(Desenlace, desenlace);
        QFETCH(QString, es);
        QFETCH(QString, en);
        QCOMPARE(lineaEstado(accion, desenlace), es);
        idiomaIngles = true;
        QCOMPARE(lineaEstado(accion, desenlace), en);
    }

    void ficherosLeidos()
    {
        QCOMPARE(lineaEstado(Accion::ListaFicheros, Desenlace::Correcto, 2),
                 QStringLiteral("Operación ejecutada CORRECTAMENTE (2 ficheros almacenados en memoria)"));
        idiomaIngles = true;
        QCOMPARE(lineaEstado(Accion::ListaFicheros, Desenlace::Correcto, 0),
                 QStringLiteral("Operation SUCCESSFULLY executed. (0 files stored in memory)"));
    }

    // The line a busy or login-needed step shows before the operation goes on.
    void pasoFallido()
    {
        QCOMPARE(lineaPasoFallido(Desenlace::Ocupado), E + ". El dispositivo está ocupado");
        QCOMPARE(lineaPasoFallido(Desenlace::LoginNecesario), E + ". Necesita realizar un LOGIN en el dispositivo.");
        idiomaIngles = true;
        QCOMPARE(lineaPasoFallido(Desenlace::Ocupado), QStringLiteral("operation executed with ERROR. Device is busy."));
        QCOMPARE(lineaPasoFallido(Desenlace::LoginNecesario), QStringLiteral("operation executed with ERROR. Login needed."));
    }

    // A step that failed among others: an interruption first, then the first failure that
    // says more than a refusal.
    void primerFalloDelCamino()
    {
        QVERIFY(primerFallo({}) == Desenlace::Rechazado);
        QVERIFY(primerFallo({Desenlace::Correcto, Desenlace::Cancelado}) == Desenlace::Rechazado);
        QVERIFY(primerFallo({Desenlace::Rechazado, Desenlace::LoginNecesario, Desenlace::Ocupado}) == Desenlace::LoginNecesario);
        QVERIFY(primerFallo({Desenlace::Ocupado, Desenlace::LoginNecesario}) == Desenlace::Ocupado);
        QVERIFY(primerFallo({Desenlace::Rechazado, conDefecto(DefectoTrama::Cortada), Desenlace::Ocupado}) == Desenlace::Malformada);
        QVERIFY(primerFallo({Desenlace::Ocupado, Desenlace::Interrumpido}) == Desenlace::Interrumpido);
    }

    // The link's causes that are really a damaged answer become the malformed kind.
    void causasDeEnlace()
    {
        const Desenlace ajena = Desenlace::deEnlace(MotivoEnlace::RespuestaAjena, 1500);
        QVERIFY(ajena == Desenlace::Malformada);
        QCOMPARE(ajena.defecto, DefectoTrama::TipoTrama);
        QCOMPARE(ajena.esperaMs, 1500);
        QCOMPARE(Desenlace::deEnlace(MotivoEnlace::RespuestaDemasiadoLarga, 0).defecto, DefectoTrama::DemasiadoLarga);
        QVERIFY(Desenlace::deEnlace(MotivoEnlace::Interrumpido, 0) == Desenlace::Interrumpido);
        const Desenlace mudo = Desenlace::deEnlace(MotivoEnlace::SinRespuesta, 2000);
        QVERIFY(mudo == Desenlace::FalloEnlace);
        QCOMPARE(mudo.enlace.motivo, MotivoEnlace::SinRespuesta);
        QVERIFY(Desenlace::deEnlace(MotivoEnlace::Ninguno, 0));
    }
};

ZNT_PRUEBA(TstMensajes)
#include "tst_mensajes.moc"
