// One exchange with the simulated logger, classified; and the console's simplified exchange.
#include "Simulador.h"
#include "base/Espera.h"
#include "base/Idioma.h"
#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "link/RS232.h"
#include "protocol/Intercambio.h"
#include "support/DesenlacePrueba.h"
#include "support/Guiones.h"
#include "support/Pruebas.h"
#include "support/Tablas.h"

#include <QSerialPort>
#include <QtTest>

namespace {
struct SelectorSerie : SelectorEnlace
{
    RS232 enlace;
    Link *enlaceActual() override { return &enlace; }
};

// A link that gives the same bytes to every request; its read time-outs may be said not to be set.
struct EnlaceFijo : Link, SelectorEnlace
{
    EnlaceFijo(const QByteArray &bytes, bool sinTimeouts) : respuesta(bytes), aviso(sinTimeouts) {}
    CausaEnlace openComm() override { return MotivoEnlace::Ninguno; }
    bool closeComm() override { return true; }
    RespuestaEnlace sendData(const QByteArray &) override { return RespuestaEnlace{respuesta, {}, aviso}; }
    int timeout() const override { return 0; }
    void setTimeout(int) override {}
    Link *enlaceActual() override { return this; }
    QByteArray respuesta;
    bool aviso;
};

// What the logger does and what both exchanges make of it.
struct Caso
{
    const char *nombre;
    Fallos fallos;
    Desenlace::Tipo tipo;
    DefectoTrama defecto = DefectoTrama::Ninguno;
    MotivoEnlace motivo = MotivoEnlace::Ninguno;
    bool logueado = true;
    QString comando = QStringLiteral("  AT^KORVENTIS=RELOADCONFIG  ");
};
const Caso casos[] = {
    {.nombre = "accepted", .tipo = Desenlace::Correcto},
    {.nombre = "login needed", .tipo = Desenlace::LoginNecesario, .logueado = false},
    {.nombre = "busy", .fallos = {.ocupadoProximas = 1}, .tipo = Desenlace::Ocupado},
    {.nombre = "bad checksum", .fallos = {.checksumMalo = true}, .tipo = Desenlace::Malformada,
     .defecto = DefectoTrama::Suma},
    {.nombre = "wrong length", .fallos = {.longitudMala = true}, .tipo = Desenlace::Malformada,
     .defecto = DefectoTrama::Cortada},
    {.nombre = "no answer", .fallos = {.silencio = true}, .tipo = Desenlace::FalloEnlace,
     .motivo = MotivoEnlace::SinRespuesta},
    {.nombre = "not Windows-1252: nothing sent", .tipo = Desenlace::FalloLocal,
     .comando = QStringLiteral("AT^KORVENTIS=SETPARAM,GPRS_apn,жж")},
};
} // namespace

class TstIntercambio : public QObject
{
    Q_OBJECT

    QTemporaryDir cache;
    std::unique_ptr<Simulador> sim;
    std::unique_ptr<SelectorSerie> selector;  // each test's own: no quiet owed from the one before
    FeedbackRegistro fb;
    PromptsGuion prompts;

private slots:
    void initTestCase()
    {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        escalaEsperas = 0.01;
    }
    void cleanupTestCase() { escalaEsperas = 1.0; }
    void init()
    {
        sim = std::make_unique<Simulador>();
        sim->iniciarEnHilo();
        sim->conDispositivo([](DispositivoSimulado &d) { d.logueado = true; });
        selector = std::make_unique<SelectorSerie>();
        selector->enlace.numCom = sim->rutaDispositivo();
        fb = FeedbackRegistro();
        prompts = PromptsGuion();
    }
    void cleanup() { idiomaIngles = false; }

    // One outcome per device behaviour, the damage named, for an operation's exchange and for
    // the console's, which shows any whole answer whatever its status, and sends the command trimmed.
    void resultados_data() { filas(casos); }
    void resultados()
    {
        const Caso &c = fila(casos);
        sim->conDispositivo([&](DispositivoSimulado &d) { d.logueado = c.logueado; });
        sim->setFallos(c.fallos);
        Operacion op{*selector, fb, prompts};
        const Intercambio r = comandoAT(op, c.comando, 300);
        QCOMPARE(r.desenlace.tipo, c.tipo);
        QCOMPARE(r.desenlace.defecto, c.defecto);
        QCOMPARE(r.desenlace.enlace.motivo, c.motivo);
        QCOMPARE(r.respuesta, c.tipo <= Desenlace::LoginNecesario);
        QCOMPARE(r.texto, QLatin1String(c.tipo == Desenlace::Correcto ? "OK" : ""));
        QCOMPARE(r.error.contains(QStringLiteral("ж")), c.tipo == Desenlace::FalloLocal);
        QCOMPARE(fb.estados, QStringList{QStringLiteral("Enviando comando AT ...")});
        QCOMPARE(fb.traza, r.respuesta ? QStringList{r.texto} : r.error.isEmpty() ? QStringList() : QStringList{r.error});
        QVERIFY(prompts.mensajes.isEmpty());
        if (c.tipo != Desenlace::FalloLocal && !c.fallos.silencio)  // the console sends the command trimmed
            QCOMPARE(sim->ultimaPeticion(), *construirTrama(0, QStringLiteral("AT^KORVENTIS=RELOADCONFIG")));
        sim->setFallos(c.fallos);
        QCOMPARE(intercambioDispositivo(*selector, c.comando, 300).desenlace, r.desenlace);
        QCOMPARE(sim->peticionesRecibidas(), c.tipo == Desenlace::FalloLocal ? 0 : 2);
    }

    // Any status byte but 0, 2 and 3 is a refusal that still carries its text; a link that
    // could not set its time-outs says so in a message box and the exchange goes on.
    void respuestaFija()
    {
        for (int estado : {1, 5, 255}) {
            EnlaceFijo enlace(construirTramaRespuesta(TramaComando, estado, "ERROR 12"), false);
            const Intercambio r = intercambioDispositivo(enlace, QStringLiteral("AT^KORVENTIS=RELOADCONFIG"), 300);
            QVERIFY(r.desenlace == Desenlace::Rechazado && r.respuesta);
            QCOMPARE(r.texto, QStringLiteral("ERROR 12"));
        }
        EnlaceFijo enlace(construirTramaRespuesta(TramaComando, EstadoAceptado, "OK"), true);
        Operacion op{enlace, fb, prompts};
        idiomaIngles = true;
        const Intercambio r = intercambioOperacion(op, QStringLiteral("AT^KORVENTIS=RELOADCONFIG"), 300);
        QVERIFY(r.desenlace == Desenlace::Correcto && r.texto == QStringLiteral("OK"));
        QCOMPARE(prompts.mensajes, QStringList{QStringLiteral("Error setting the serial port's time-outs")});
    }

    // Windows-1252 text both ways; the simulator's log keeps the requests, the password masked.
    void caracteresYRegistro()
    {
        QTemporaryDir dir;
        QVERIFY(sim->setFicheroLog(dir.filePath(QStringLiteral("sim.log"))));
        const QString config = QStringLiteral("GPRS_apn:año º 5€\r\nSENSOR_name:Pozo Ñandú");
        sim->setConfiguracion(config);
        QVERIFY(intercambioDispositivo(*selector, QStringLiteral("1234"), 1000, TramaLogin).desenlace == Desenlace::Correcto);
        const Intercambio r = intercambioDispositivo(*selector, QStringLiteral("AT^KORVENTIS=GETCONFIG"), 1000);
        QVERIFY(r.desenlace == Desenlace::Correcto);
        QCOMPARE(r.texto, config + QStringLiteral("\r\nOK"));
        QVERIFY(r.datos.contains("a\xf1o \xba 5\x80"));
        QFile f(dir.filePath(QStringLiteral("sim.log")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("4 ********\n0 AT^KORVENTIS=GETCONFIG\n"));
    }

    // An operation gives back the link's cause and shows no box of its own (the edge words it);
    // the login's check of the link opens it and sends nothing, and a silent device passes it.
    void causasDelEnlace()
    {
        const struct
        {
            const char *puerto;  // "ocupado": held by another opener here
            bool silencio;
            MotivoEnlace motivo;
        } filas[] = {{"", false, MotivoEnlace::Ninguno}, {"/dev/ttyZNT-no-existe", false, MotivoEnlace::PuertoInexistente},
                     {"ocupado", false, MotivoEnlace::PuertoOcupado}, {"", true, MotivoEnlace::SinRespuesta}};
        for (const auto &c : filas) {
            QSerialPort otro(sim->rutaDispositivo());
            QVERIFY(qstrcmp(c.puerto, "ocupado") != 0 || otro.open(QIODevice::ReadWrite));
            selector->enlace.numCom = *c.puerto == '/' ? QLatin1String(c.puerto) : sim->rutaDispositivo();
            sim->setFallos(Fallos{.silencio = c.silencio});
            sim->setConfiguracion(QStringLiteral("GPRS_apn:internet"));
            Operacion op{*selector, fb, prompts};
            PaginaConfiguracion pagina;
            valoresIniciales(pagina);
            const Desenlace d = leerConfiguracionDispositivo(op, pagina);
            QCOMPARE(d.tipo, c.motivo == MotivoEnlace::Ninguno ? Desenlace::Correcto : Desenlace::FalloEnlace);
            QCOMPARE(d.enlace.motivo, c.motivo);
            QVERIFY(prompts.mensajes.isEmpty());
            const int antes = sim->peticionesRecibidas();
            const Desenlace comprobado = comprobarEnlace(*selector);
            const bool abre = c.motivo == MotivoEnlace::Ninguno || c.silencio;
            QCOMPARE(comprobado.enlace.motivo, abre ? MotivoEnlace::Ninguno : c.motivo);
            QCOMPARE(bool(comprobado), abre);
            QCOMPARE(sim->peticionesRecibidas(), antes);
        }
    }
};

ZNT_PRUEBA(TstIntercambio)
#include "tst_intercambio.moc"
