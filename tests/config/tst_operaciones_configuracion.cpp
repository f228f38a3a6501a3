// Reading, writing and leaving configuration against the simulated logger, and the sensor's
// power-up time that every operation powering the sensor goes by.
#include "config/LecturaConfiguracion.h"
#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/TiposSensor.h"
#include "config/VistaPagina.h"
#include "files/ListaFicheros.h"
#include "protocol/Trama.h"
#include "sensor/InicializacionSensor.h"
#include "sensor/ValoresSensor.h"
#include "tools/Estado.h"
#include "tools/PruebasDispositivo.h"
#include "support/Banco.h"
#include "support/Demo.h"
#include "support/Pruebas.h"
#include "support/Tablas.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using Botones = QPair<bool, bool>;
using ListaBotones = QList<Botones>;

namespace {

PaginaConfiguracion paginaInicial()
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    return p;
}

// The demo configuration with one key's line given another value, or taken out (nullptr).
QString demoCon(const char *clave = "", const char *valor = nullptr)
{
    QString t = configuracionDemo();
    if (*clave)
        t.replace(QRegularExpression(QStringLiteral("%1:[^\r]*\r\n").arg(QLatin1String(clave))),
                  valor ? QStringLiteral("%1:%2\r\n").arg(QLatin1String(clave), QString::fromUtf8(valor)) : QString());
    return t;
}

// A link that answers each request with the next prepared frame and keeps the requests.
struct EnlaceGuion : Link, SelectorEnlace
{
    CausaEnlace openComm() override { return MotivoEnlace::Ninguno; }
    bool closeComm() override { return true; }
    RespuestaEnlace sendData(const QByteArray &datos) override
    {
        peticiones.append(datos);
        if (respuestas.isEmpty())
            return RespuestaEnlace{{}, MotivoEnlace::SinRespuesta};
        return RespuestaEnlace{respuestas.takeFirst()};
    }
    int timeout() const override { return espera; }
    void setTimeout(int ms) override { espera = ms; }
    Link *enlaceActual() override { return this; }

    QList<QByteArray> respuestas, peticiones;
    int espera = 0;
};

// An answer frame; status -1 gives a frame whose checksum does not hold.
QByteArray respuesta(int estado, const QByteArray &texto)
{
    QByteArray trama = construirTramaRespuesta(TramaComando, estado < 0 ? 0 : estado, texto);
    if (estado < 0)
        trama[trama.size() - 2] = char(trama.at(trama.size() - 2) ^ 0x55);
    return trama;
}

// Rows of the operation tables: whether the logger is logged in and how many requests it
// answers busy first.
struct Lectura
{
    const char *nombre;
    bool login;
    int ocupado;
    QString config;
    Desenlace::Tipo tipo;
    const char *apn;  // on the page afterwards
    bool intacta;     // the page as it was before
};
const Lectura lecturas[] = {
    {"read", true, 0, demoCon(), Desenlace::Correcto, "internet.demo", false},
    {"minimal configuration", true, 0, "GPRS_apn:m2m.minimo\r\n", Desenlace::Correcto, "m2m.minimo", false},
    {"busy", true, 1, demoCon(), Desenlace::Ocupado, "previo", true},
    {"login needed", false, 0, demoCon(), Desenlace::LoginNecesario, "previo", true},
    {"reading stops part-way", true, 0, demoCon("SENSOR_voltageDAC3", "abc"), Desenlace::Rechazado, "internet.demo", false},
    {"no configuration key", true, 0, QString(), Desenlace::Rechazado, "previo", true},
};

// A page holding the mask in its secrets writes the device's own values there; when they
// cannot be read, nothing is written.
struct Mascara { const char *nombre; bool login; int ocupado; const char *sinClave; Desenlace desenlace; };
const Desenlace noLeidos = Desenlace(Desenlace::Ocupado).con(Desenlace::SecretosNoLeidos, "GPRS_password, ZNT_PIN");
const Mascara mascaras[] = {
    {"read and kept", true, 0, "", Desenlace::Correcto},
    {"busy", true, 1, "", noLeidos},
    {"login needed", false, 0, "", Desenlace(Desenlace::LoginNecesario).con(Desenlace::SecretosNoLeidos, "GPRS_password, ZNT_PIN")},
    {"device holds no PIN", true, 0, "ZNT_PIN", Desenlace(Desenlace::Rechazado).con(Desenlace::SecretosAusentes, "ZNT_PIN")},
};

const QString prefijo = QStringLiteral("AT^KORVENTIS=SETPARAMS,");
const QString abre = QStringLiteral("{ZNT_TPServer:"), cierra = QStringLiteral("\\r\\n}");
// aviso: the message box of a string that was not sent.
struct Escritura { const char *nombre; bool login; int ocupado; QString cadena; Desenlace::Tipo tipo; const char *aviso; };
const Escritura escrituras[] = {
    {"accepted", true, 0, "{ZNT_TPServer:a\\r\\n}", Desenlace::Correcto, ""},
    {"answer without OK", true, 0, "{sin dos puntos}", Desenlace::Rechazado, ""},
    {"busy", true, 1, "{a:b}", Desenlace::Ocupado, ""},
    {"login needed", false, 0, "{a:b}", Desenlace::LoginNecesario, ""},
    // A frame that cannot be built is refused here, before anything is sent.
    {"a character the device cannot take, not named", true, 0, "{SENSOR_password:pasł\\r\\n}", Desenlace::FalloLocal,
     "La cadena de parámetros contiene un carácter que el dispositivo no admite (solo Windows-1252); no se ha enviado"},
    // One Windows-1252 byte per character, however many UTF-8 takes.
    {"longest string a frame carries", true, 0,
     abre + QString(65535 - prefijo.size() - abre.size() - cierra.size(), QChar(u'ñ')) + cierra, Desenlace::Correcto, ""},
    {"one byte more", true, 0, QString(65536 - prefijo.size(), QLatin1Char('a')), Desenlace::FalloLocal,
     "La configuración no cabe en una trama: la cadena de parámetros ocupa 65513 bytes y admite como máximo 65512"},
};

// The reload answer is judged by its text alone; the write answer by its status too.
struct PorRespuesta
{
    const char *nombre;
    int estadoEscritura;
    int estadoRecarga;  // 99: no reload answer at all
    QByteArray textoRecarga;
    Desenlace::Tipo tipo;
    QStringList traza;
};
const PorRespuesta porRespuesta[] = {
    {"reload OK", 0, 0, "OK\r\n", Desenlace::Correcto, {"OK", "OK\r\n"}},
    {"reload OK with a busy status", 0, 2, "OK \x80", Desenlace::Correcto, {"OK", "OK €"}},
    {"reload OK with an unknown status", 0, 7, "OK", Desenlace::Correcto, {"OK", "OK"}},
    {"reload answered without OK", 0, 0, "ERROR", Desenlace::Rechazado, {"OK", "ERROR"}},
    {"reload malformed", 0, -1, "OK", Desenlace::Malformada, {"OK"}},  // a damaged answer has no text to trace
    {"reload not answered", 0, 99, {}, Desenlace::FalloEnlace, {"OK"}},
    {"write OK with an unknown status", 7, 0, "OK", Desenlace::Rechazado, {}},
};

struct Salida { const char *nombre; bool cambios, respuesta; int ocupado; bool enviado; Desenlace::Tipo tipo; Botones botones; };
const Salida salidas[] = {
    {"no edits", false, false, 0, true, Desenlace::Correcto, {false, true}},
    {"edits, answered Yes", true, true, 0, true, Desenlace::Correcto, {false, true}},
    {"edits, answered No", true, false, 0, false, Desenlace::Cancelado, {true, true}},
    {"busy keeps the buttons", false, false, 1, true, Desenlace::Ocupado, {true, true}},
};

// Pressure sensor values accepted at once, with the sensor powered for the reading.
struct PeticionAceptada : PeticionSensor
{
    int pedidas = 0;
    void pedirValores(PaginaConfiguracion &p, int) override
    {
        ++pedidas;
        setParametrosSensor(p, QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("16"), QStringLiteral("3,2"), {}, 1);
    }
};

} // namespace

class TstOperacionesConfiguracion : public QObject
{
    Q_OBJECT
    std::unique_ptr<Banco> banco;  // one simulated logger for every row

    // The logger as a row starts: holding config, logged in or not, answering the next requests busy.
    Banco &preparar(bool login, int ocupado = 0, const QString &config = configuracionDemo())
    {
        Banco &b = *banco;
        escalaEsperas = 0.01;
        Fallos f;
        f.ocupadoProximas = ocupado;
        b.sim.setFallos(f);
        b.sim.setConfiguracion(config);
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            d.logueado = login;
            d.recargas = 0;
        });
        b.feedback = FeedbackRegistro();
        b.prompts = PromptsGuion();
        return b;
    }

private slots:
    void initTestCase() { banco = std::make_unique<Banco>(); }
    void cleanupTestCase() { banco.reset(); }

    void leer_data() { filas(lecturas); }
    void leer()
    {
        const Lectura &c = fila(lecturas);
        Banco &b = preparar(c.login, c.ocupado, c.config);
        PaginaConfiguracion p = paginaInicial();
        poner(p, {"TSIMAPN=previo", "TSENSORHORAENVIO=7", "TSENSORHORALECTURA=7", "cambiosPendientes=1"});
        const PaginaConfiguracion antes = p;
        const bool correcto = c.tipo == Desenlace::Correcto;
        QCOMPARE(leerConfiguracionDispositivo(b.op, p).tipo, c.tipo);
        QCOMPARE(b.feedback.estados.value(0), QStringLiteral("Leyendo configuración ..."));
        QCOMPARE(b.feedback.botones, (ListaBotones{{false, false}, {correcto, true}}));
        QCOMPARE(p.cambiosPendientes, !correcto);
        QCOMPARE(p.TSIMAPN, QString::fromUtf8(c.apn));
        QVERIFY(!c.intacta || p == antes);
        QVERIFY(!correcto || b.feedback.traza.size() == 1);
    }

    // What was written reads back as the same page.
    void escribirYReleer()
    {
        Banco &b = preparar(true);
        PaginaConfiguracion p = paginaInicial();
        QVERIFY(leerConfiguracionDispositivo(b.op, p));
        poner(p, {"TSIMAPN=apn.año€", "TNTP1=ntp.example.net", "cambiosPendientes=1"});
        const ResultadoEstablecer escrito = establecerConfiguracion(b.op, p);
        QVERIFY2(escrito.comprobacion.correcto, qPrintable(escrito.comprobacion.mensaje));
        QCOMPARE(escrito.desenlace, Desenlace(Desenlace::Correcto));
        QVERIFY(!p.cambiosPendientes);
        QCOMPARE(b.sim.valor(QStringLiteral("GPRS_apn")), QStringLiteral("apn.año€"));
        QCOMPARE(b.sim.valor(QStringLiteral("ZNT_TPServer")), QStringLiteral("ntp.example.net"));
        QCOMPARE(b.sim.recargas(), 1);
        QCOMPARE(b.feedback.botones.last(), (Botones{true, true}));
        PaginaConfiguracion otra = paginaInicial();
        QVERIFY(leerConfiguracionDispositivo(b.op, otra));
        QCOMPARE(otra.TSIMAPN, p.TSIMAPN);
        QCOMPARE(otra.CTIPO.indice, p.CTIPO.indice);
        QCOMPARE(otra.TSENSORHORALECTURA, p.TSENSORHORALECTURA);
    }

    void mascaraConservaElValorDelEquipo_data() { filas(mascaras); }
    void mascaraConservaElValorDelEquipo()
    {
        const Mascara &c = fila(mascaras);
        Banco &b = preparar(c.login, c.ocupado, demoCon(c.sinClave));
        PaginaConfiguracion p = paginaInicial();
        QVERIFY(actualizarConfiguracion(configuracionDemo(), p));
        poner(p, {"TSIMPASSWORD=********", "TSIMPIN=********", "TSIMAPN=apn.nuevo"});
        const ResultadoEstablecer r = establecerConfiguracion(b.op, p);
        QVERIFY(r.comprobacion.correcto);
        QCOMPARE(r.desenlace, c.desenlace);
        const bool escrito = bool(c.desenlace);
        QCOMPARE(b.sim.valor(QStringLiteral("GPRS_password")), QStringLiteral("demo-sim-pass"));
        QCOMPARE(b.sim.valor(QStringLiteral("ZNT_PIN")), *c.sinClave ? QString() : QStringLiteral("0000"));
        QCOMPARE(b.sim.valor(QStringLiteral("GPRS_apn")), escrito ? QStringLiteral("apn.nuevo") : QStringLiteral("internet.demo"));
        QCOMPARE(b.sim.recargas(), escrito ? 1 : 0);
        // Written, the page shows what the device holds.
        QCOMPARE(p.TSIMPASSWORD, escrito ? QStringLiteral("demo-sim-pass") : QStringLiteral("********"));
        QVERIFY(!b.sim.configuracion().contains(QStringLiteral("********")));
    }

    // The device's value comes under the page's check: an empty FTP password where FTP
    // sending needs one; and a page the check refuses sends nothing.
    void comprobacionFallidaNoEnviaNada_data()
    {
        QTest::addColumn<QString>("equipo");
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("foco");
        QTest::newRow("the device's value") << demoCon("LOGGER_serverPassword", "") << "TFTPPASSWORD=********" << "TFTPPASSWORD";
        QTest::newRow("the page's value") << demoCon() << "TSIMAPN=   " << "TSIMAPN";
    }
    void comprobacionFallidaNoEnviaNada()
    {
        QFETCH(QString, equipo);
        QFETCH(QString, cambio);
        QFETCH(QString, foco);
        Banco &b = preparar(true, 0, equipo);
        PaginaConfiguracion p = paginaInicial();
        QVERIFY(actualizarConfiguracion(configuracionDemo(), p));
        poner(p, {cambio, "cambiosPendientes=1"});
        const int antes = b.sim.peticionesRecibidas();
        const ResultadoEstablecer r = establecerConfiguracion(b.op, p);
        QVERIFY(!r.comprobacion.correcto);
        QCOMPARE(r.desenlace, Desenlace(Desenlace::Cancelado));
        QCOMPARE(r.comprobacion.foco, foco);
        QCOMPARE(b.prompts.mensajes.size(), 1);
        QCOMPARE(b.sim.recargas(), 0);
        QVERIFY(p.cambiosPendientes);
        QCOMPARE(b.feedback.botones, (ListaBotones{{false, false}, {true, true}}));
        QCOMPARE(b.sim.peticionesRecibidas() - antes, foco == QLatin1String("TSIMAPN") ? 0 : 1);  // the device's value read
    }

    void setConfig_data() { filas(escrituras); }
    void setConfig()
    {
        const Escritura &c = fila(escrituras);
        Banco &b = preparar(c.login, c.ocupado);
        const int antes = b.sim.peticionesRecibidas();
        QElapsedTimer reloj;
        reloj.start();
        QCOMPARE(::setConfig(b.op, c.cadena, false).tipo, c.tipo);
        QVERIFY(reloj.elapsed() >= 20);  // the two-second pause, shrunk, happens in every case
        QCOMPARE(b.sim.recargas(), c.tipo == Desenlace::Correcto ? 1 : 0);
        QCOMPARE(b.feedback.estados.value(0), QStringLiteral("Estableciendo configuración ..."));
        QCOMPARE(b.feedback.botones, (c.tipo == Desenlace::LoginNecesario ? ListaBotones{Botones(false, true)} : ListaBotones()));
        QCOMPARE(b.prompts.mensajes, (*c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList()));
        QVERIFY(!*c.aviso || b.sim.peticionesRecibidas() == antes);
    }

    void setConfigPorRespuesta_data() { filas(porRespuesta); }
    void setConfigPorRespuesta()
    {
        const PorRespuesta &c = fila(porRespuesta);
        EnlaceGuion enlace;
        enlace.respuestas = {respuesta(c.estadoEscritura, "OK")};
        if (c.estadoRecarga != 99)
            enlace.respuestas.append(respuesta(c.estadoRecarga, c.textoRecarga));
        FeedbackRegistro feedback;
        PromptsGuion prompts;
        Operacion op{enlace, feedback, prompts};
        const Desenlace d = ::setConfig(op, QStringLiteral("{a:b\\r\\n}"), true);
        QCOMPARE(d.tipo, c.tipo);
        QCOMPARE(enlace.peticiones.size(), c.estadoEscritura ? 1 : 2);
        QVERIFY(enlace.peticiones.size() == 1 || enlace.peticiones.at(1).contains("AT^KORVENTIS=RELOADCONFIG"));
        QCOMPARE(feedback.traza, c.traza);
        QCOMPARE(feedback.botones, (d ? ListaBotones{Botones(true, true)} : ListaBotones()));
    }

    void salir_data() { filas(salidas); }
    void salir()
    {
        const Salida &c = fila(salidas);
        Banco &b = preparar(true, c.ocupado);
        b.feedback.habilitarBotones(true, true);
        b.prompts.respuestas = {c.respuesta};
        PaginaConfiguracion p = paginaInicial();
        p.cambiosPendientes = c.cambios;
        const int antes = b.sim.peticionesRecibidas();
        QCOMPARE(salirConfiguracion(b.op, p).tipo, c.tipo);
        // The exit question comes without an icon.
        QCOMPARE(b.prompts.preguntasIcono, (c.cambios ? QList<bool>{false} : QList<bool>{}));
        QCOMPARE(b.sim.peticionesRecibidas() - antes, c.enviado ? 1 : 0);
        QCOMPARE(b.feedback.estadoBotones(), c.botones);
        QVERIFY(c.tipo != Desenlace::Correcto || (!p.cambiosPendientes && !b.sim.logueado()));
    }

    void checkCambios()
    {
        PromptsGuion prompts;
        PaginaConfiguracion p = paginaInicial();
        QVERIFY(!::checkCambios(p, prompts));
        QVERIFY(prompts.mensajes.isEmpty());
        p.setCambios(true);
        QVERIFY(::checkCambios(p, prompts));
        QCOMPARE(prompts.mensajes.size(), 1);
        QVERIFY(prompts.mensajes.first().startsWith(QStringLiteral("Ha realizado cambios")));
    }

    // A power-up time past the bound: the sensor error at once, the reason in the trace, and
    // nothing sent (so nothing powered). A time within the bound powers the sensor as before.
    void alimentacion_data()
    {
        QTest::addColumn<int>("operacion");  // status, initialisation, local test
        QTest::addColumn<QString>("segundos");
        QTest::newRow("status, an hour") << 0 << "3600";
        QTest::newRow("status, the bound") << 0 << "120";
        QTest::newRow("initialisation, an hour") << 1 << "3600";
        QTest::newRow("local test, an hour") << 2 << "3600";
    }
    void alimentacion()
    {
        QFETCH(int, operacion);
        QFETCH(QString, segundos);
        const bool rechazado = segundos != QLatin1String("120");
        Banco &b = preparar(true);
        escalaEsperas = 0.005;
        const int antes = b.sim.peticionesRecibidas();
        PaginaConfiguracion p = paginaInicial();
        p.CSENSORTIEMPO.ponerTexto(segundos);
        QElapsedTimer reloj;
        reloj.start();
        PaginaEstado e;
        PeticionAceptada peticion;
        ListaFicheros lista;
        const Desenlace d = operacion == 0   ? leerEstadoDispositivo(b.op, p, e)
                            : operacion == 1 ? BCalibrar_Click(b.op, p, peticion)
                                             : BTestLocal_Click(b.op, p, lista);
        if (!rechazado) {
            QVERIFY(b.sim.peticionesRecibidas() > antes);
            QVERIFY(reloj.elapsed() >= 600);  // 120 s scaled
            return;
        }
        QCOMPARE(d.tipo, Desenlace::Rechazado);
        QCOMPARE(peticion.pedidas, 0);  // refused before the set-up dialog, which can power the sensor
        QCOMPARE(b.sim.peticionesRecibidas(), antes);
        QCOMPARE(b.feedback.traza,
                 QStringList{QStringLiteral("Tiempo de alimentación del sensor no válido: %1 (máximo 120 segundos)").arg(segundos)});
        QCOMPARE(b.feedback.botones.last(), (Botones{true, true}));
        QVERIFY2(reloj.elapsed() < 1000, qPrintable(QString::number(reloj.elapsed())));
    }
};

ZNT_PRUEBA(TstOperacionesConfiguracion)
#include "tst_operaciones_configuracion.moc"
