// The words of outcomes and link reasons, in both languages: every operation's closing status
// line for every outcome and matiz (fixtures/protocolo/lineas-estado.tsv, the one place the
// status texts are checked) and the message box of each link reason (mensajes-enlace.tsv).
#include "base/Idioma.h"
#include "protocol/Desenlace.h"
#include "protocol/Mensajes.h"
#include "support/NombresEnlace.h"
#include "support/Pruebas.h"
#include "support/TablaTsv.h"

#include <QtTest>

Q_DECLARE_METATYPE(Accion)
Q_DECLARE_METATYPE(Desenlace)
Q_DECLARE_METATYPE(CausaEnlace)

namespace {
Desenlace conDefecto(DefectoTrama defecto) { return Desenlace::deDefecto(defecto, 2000); }

// An outcome as the table writes it: kind[+matiz[:detail]].
Desenlace desenlaceDe(const QString &texto)
{
    static const QMap<QString, Desenlace> tipos{
        {"ok", Desenlace::Correcto}, {"refused", Desenlace::Rechazado}, {"busy", Desenlace::Ocupado},
        {"login", Desenlace::LoginNecesario}, {"link", Desenlace::deEnlace(MotivoEnlace::SinRespuesta, 2000)},
        {"lost", Desenlace::deEnlace(MotivoEnlace::EnlacePerdido, 3000)}, {"malformed", conDefecto(DefectoTrama::Suma)},
        {"local", Desenlace::local(QStringLiteral("No space left on device"))},
        {"interrupted", Desenlace::Interrumpido}, {"cancelled", Desenlace::Cancelado},
    };
    static const QStringList matices{"", "SensorSinLectura", "FicheroSinLectura", "FicherosPendientes", "Parcial",
                                     "SinFicheroQueEnviar", "VariosFicherosQueEnviar", "SecretosNoLeidos",
                                     "SecretosAusentes", "SensorQuizaAlimentado", "SinBorrar", "SinCopia"};
    const QString tipo = texto.section(QLatin1Char('+'), 0, 0), matiz = texto.section(QLatin1Char('+'), 1);
    const qsizetype m = matices.indexOf(matiz.section(QLatin1Char(':'), 0, 0));
    if (!tipos.contains(tipo) || m < 0)
        qFatal("unknown outcome %s", qPrintable(texto));
    return tipos.value(tipo).con(Desenlace::Matiz(m), matiz.section(QLatin1Char(':'), 1));
}

// A name of the table as the enum value at its place in the list.
template <typename E>
E deNombre(const QStringList &nombres, const QString &nombre)
{
    if (!nombres.contains(nombre))
        qFatal("unknown name %s", qPrintable(nombre));
    return E(nombres.indexOf(nombre));
}

const QStringList acciones{"LeerConfiguracion", "EstablecerConfiguracion", "SalirConfiguracion", "Login",
                           "LeerEstado", "AjustarHora", "Alimentacion", "TestLocal", "TestEnvio", "ListaFicheros",
                           "ImportarFicheros", "BorrarFicheros", "InicializarSensor", "FicheroConfiguracion",
                           "Consola", "Intercambio"};
} // namespace

class TstMensajes : public QObject
{
    Q_OBJECT

    // Both languages' texts, as the table's last two columns have them.
    template <typename F>
    static void enAmbosIdiomas(F texto)
    {
        QFETCH(QString, es);
        QFETCH(QString, en);
        idiomaIngles = false;
        QCOMPARE(texto(), es);
        idiomaIngles = true;
        QCOMPARE(texto(), en);
    }

private slots:
    void cleanup() { idiomaIngles = false; }

    // One row per (operation, outcome); "#n" after the outcome: the files a file list found.
    void lineas_data()
    {
        QTest::addColumn<Accion>("accion");
        QTest::addColumn<Desenlace>("desenlace");
        QTest::addColumn<int>("ficheros");
        QTest::addColumn<QString>("es");
        QTest::addColumn<QString>("en");
        QSet<QString> vistas;
        for (const QStringList &c : lineasTsv(QStringLiteral("protocolo/lineas-estado.tsv"))) {
            QTest::addRow("%s / %s", qPrintable(c.at(0)), qPrintable(c.at(1)))
                << deNombre<Accion>(acciones, c.at(0)) << desenlaceDe(c.at(1).section(QLatin1Char('#'), 0, 0))
                << c.at(1).section(QLatin1Char('#'), 1).toInt() << c.at(2) << c.at(3);
            vistas.insert(c.at(0));
        }
        QCOMPARE(vistas.size(), acciones.size());  // every operation has its rows
    }
    void lineas()
    {
        QFETCH(Accion, accion);
        QFETCH(Desenlace, desenlace);
        QFETCH(int, ficheros);
        enAmbosIdiomas([&] { return lineaEstado(accion, desenlace, ficheros); });
    }

    // The serial port's messages name no port (but the one a user may not open, and the group
    // that would let them), the Bluetooth ones name the device; some reasons have none.
    void enlace_data()
    {
        QTest::addColumn<CausaEnlace>("causa");
        QTest::addColumn<QString>("es");
        QTest::addColumn<QString>("en");
        for (const QStringList &c : lineasTsv(QStringLiteral("protocolo/mensajes-enlace.tsv")))
            QTest::addRow("%s %s", qPrintable(c.at(0)), qPrintable(c.at(1)))
                << CausaEnlace(motivoDeNombre(c.at(0)), c.at(1), c.at(2)) << c.at(3) << c.at(4);
    }
    void enlace()
    {
        QFETCH(CausaEnlace, causa);
        enAmbosIdiomas([&] { return mensajeEnlace(causa); });
    }

    // The line a busy or login-needed step shows before the operation goes on; the time-outs warning.
    void pasoFallidoYTimeouts()
    {
        const QString E = QStringLiteral("Operación ejecutada con ERROR");
        QCOMPARE(lineaPasoFallido(Desenlace::Ocupado), E + ". El dispositivo está ocupado");
        QCOMPARE(lineaPasoFallido(Desenlace::LoginNecesario), E + ". Necesita realizar un LOGIN en el dispositivo.");
        QCOMPARE(mensajeAvisoTimeouts(), QStringLiteral("Error al establecer los timeouts en el puerto serie"));
        idiomaIngles = true;
        QCOMPARE(lineaPasoFallido(Desenlace::Ocupado), QStringLiteral("operation executed with ERROR. Device is busy."));
        QCOMPARE(lineaPasoFallido(Desenlace::LoginNecesario), QStringLiteral("operation executed with ERROR. Login needed."));
        QCOMPARE(mensajeAvisoTimeouts(), QStringLiteral("Error setting the serial port's time-outs"));
    }

    // A step that failed among others: an interruption first, then the first failure that says
    // more than a refusal.
    void primerFalloDelCamino()
    {
        using D = Desenlace;
        QVERIFY(primerFallo({}) == D::Rechazado);
        QVERIFY(primerFallo({D::Correcto, D::Cancelado}) == D::Rechazado);
        QVERIFY(primerFallo({D::Rechazado, D::LoginNecesario, D::Ocupado}) == D::LoginNecesario);
        QVERIFY(primerFallo({D::Ocupado, D::LoginNecesario}) == D::Ocupado);
        QVERIFY(primerFallo({D::Rechazado, conDefecto(DefectoTrama::Cortada), D::Ocupado}) == D::Malformada);
        QVERIFY(primerFallo({D::Ocupado, D::Interrumpido}) == D::Interrumpido);
    }

    // The link's causes that are really a damaged answer become the malformed kind.
    void causasDeEnlace()
    {
        const Desenlace ajena = Desenlace::deEnlace(MotivoEnlace::RespuestaAjena, 1500);
        QVERIFY(ajena == Desenlace::Malformada && ajena.defecto == DefectoTrama::TipoTrama && ajena.esperaMs == 1500);
        QCOMPARE(Desenlace::deEnlace(MotivoEnlace::RespuestaDemasiadoLarga, 0).defecto, DefectoTrama::DemasiadoLarga);
        QVERIFY(Desenlace::deEnlace(MotivoEnlace::Interrumpido, 0) == Desenlace::Interrumpido);
        const Desenlace mudo = Desenlace::deEnlace(MotivoEnlace::SinRespuesta, 2000);
        QVERIFY(mudo == Desenlace::FalloEnlace && mudo.enlace.motivo == MotivoEnlace::SinRespuesta);
        QVERIFY(Desenlace::deEnlace(MotivoEnlace::Ninguno, 0));
    }
};

ZNT_PRUEBA(TstMensajes)
#include "tst_mensajes.moc"
