// Every operation's closing status line for every kind of outcome and every matiz it can end
// with, word for word in both languages (tests/fixtures/protocolo/lineas-estado.tsv): the one
// place the status texts are checked. Operations differ in a capital or a full stop, and some
// word an outcome their own way.
#include "base/Idioma.h"
#include "protocol/Desenlace.h"
#include "protocol/Mensajes.h"

#include <QFile>
#include "support/Pruebas.h"

#include <QtTest>

Q_DECLARE_METATYPE(Accion)
Q_DECLARE_METATYPE(Desenlace)

namespace {
const QString E = QStringLiteral("Operación ejecutada con ERROR");

Desenlace conDefecto(DefectoTrama defecto) { return Desenlace::deDefecto(defecto, 2000); }

// An outcome as the table writes it: kind[+matiz[:detail]].
Desenlace desenlaceDe(const QString &texto)
{
    static const QMap<QString, Desenlace> tipos{
        {"ok", Desenlace::Correcto},
        {"refused", Desenlace::Rechazado},
        {"busy", Desenlace::Ocupado},
        {"login", Desenlace::LoginNecesario},
        {"link", Desenlace::deEnlace(MotivoEnlace::SinRespuesta, 2000)},
        {"lost", Desenlace::deEnlace(MotivoEnlace::EnlacePerdido, 3000)},
        {"malformed", conDefecto(DefectoTrama::Suma)},
        {"local", Desenlace::local(QStringLiteral("No space left on device"))},
        {"interrupted", Desenlace::Interrumpido},
        {"cancelled", Desenlace::Cancelado},
    };
    using D = Desenlace;
    static const QMap<QString, Desenlace::Matiz> matices{
        {"SensorSinLectura", D::SensorSinLectura},   {"FicheroSinLectura", D::FicheroSinLectura},
        {"FicherosPendientes", D::FicherosPendientes}, {"Parcial", D::Parcial},
        {"SinFicheroQueEnviar", D::SinFicheroQueEnviar}, {"VariosFicherosQueEnviar", D::VariosFicherosQueEnviar},
        {"SecretosNoLeidos", D::SecretosNoLeidos},   {"SecretosAusentes", D::SecretosAusentes},
        {"SensorQuizaAlimentado", D::SensorQuizaAlimentado}, {"SinBorrar", D::SinBorrar},
        {"SinCopia", D::SinCopia},
    };
    const QString tipo = texto.section(QLatin1Char('+'), 0, 0), matiz = texto.section(QLatin1Char('+'), 1);
    if (!tipos.contains(tipo) || (!matiz.isEmpty() && !matices.contains(matiz.section(QLatin1Char(':'), 0, 0))))
        qFatal("unknown outcome %s", qPrintable(texto));
    const Desenlace d = tipos.value(tipo);
    return matiz.isEmpty() ? d : d.con(matices.value(matiz.section(QLatin1Char(':'), 0, 0)), matiz.section(QLatin1Char(':'), 1));
}

Accion accionDe(const QString &nombre)
{
    using A = Accion;
    static const QMap<QString, Accion> acciones{
        {"LeerConfiguracion", A::LeerConfiguracion}, {"EstablecerConfiguracion", A::EstablecerConfiguracion},
        {"SalirConfiguracion", A::SalirConfiguracion}, {"Login", A::Login}, {"LeerEstado", A::LeerEstado},
        {"AjustarHora", A::AjustarHora}, {"Alimentacion", A::Alimentacion}, {"TestLocal", A::TestLocal},
        {"TestEnvio", A::TestEnvio}, {"ListaFicheros", A::ListaFicheros}, {"ImportarFicheros", A::ImportarFicheros},
        {"BorrarFicheros", A::BorrarFicheros}, {"InicializarSensor", A::InicializarSensor},
        {"FicheroConfiguracion", A::FicheroConfiguracion}, {"Consola", A::Consola}, {"Intercambio", A::Intercambio},
    };
    if (!acciones.contains(nombre))
        qFatal("unknown operation %s", qPrintable(nombre));
    return acciones.value(nombre);
}
} // namespace

class TstMensajes : public QObject
{
    Q_OBJECT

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
        QFile f(QStringLiteral(ZNT_FIXTURES "/protocolo/lineas-estado.tsv"));
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        QSet<int> vistas;
        while (!f.atEnd()) {
            const QString linea = QString::fromUtf8(f.readLine()).chopped(1);
            if (linea.startsWith(QLatin1Char('#')))
                continue;
            const QStringList c = linea.split(QLatin1Char('\t'));
            QCOMPARE(c.size(), 4);
            const QString desenlace = c.at(1).section(QLatin1Char('#'), 0, 0);
            QTest::addRow("%s / %s", qPrintable(c.at(0)), qPrintable(c.at(1)))
                << accionDe(c.at(0)) << desenlaceDe(desenlace) << c.at(1).section(QLatin1Char('#'), 1).toInt() << c.at(2)
                << c.at(3);
            vistas.insert(int(accionDe(c.at(0))));
        }
        QCOMPARE(vistas.size(), int(Accion::Intercambio) + 1);  // every operation has its rows
    }
    void lineas()
    {
        QFETCH(Accion, accion);
        QFETCH(Desenlace, desenlace);
        QFETCH(int, ficheros);
        QFETCH(QString, es);
        QFETCH(QString, en);
        QCOMPARE(lineaEstado(accion, desenlace, ficheros), es);
        idiomaIngles = true;
        QCOMPARE(lineaEstado(accion, desenlace, ficheros), en);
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
