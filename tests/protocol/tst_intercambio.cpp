// One exchange with the simulated logger, classified; and the console's simplified exchange.
#include "Simulador.h"
#include "link/RS232.h"
#include "base/Idioma.h"
#include "protocol/Intercambio.h"
#include "protocol/Mensajes.h"
#include "support/Guiones.h"

#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"

#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct SelectorSerie : SelectorEnlace
{
    RS232 enlace;
    Link *enlaceActual() override { return &enlace; }
};

// Message boxes that note how many status lines had been written when each came up.
struct PromptsConMomento : PromptsGuion
{
    explicit PromptsConMomento(FeedbackRegistro &f) : fb(f) {}
    void mensaje(const QString &texto, bool informacion) override
    {
        momentos.append(fb.estados.size());
        PromptsGuion::mensaje(texto, informacion);
    }
    FeedbackRegistro &fb;
    QList<qsizetype> momentos;
};

// A link whose read time-outs could not be set; it answers all the same.
struct EnlaceSinTimeouts : Link, SelectorEnlace
{
    CausaEnlace openComm() override { return MotivoEnlace::Ninguno; }
    bool closeComm() override { return true; }
    RespuestaEnlace sendData(const QByteArray &) override
    {
        RespuestaEnlace r{construirTramaRespuesta(TramaComando, EstadoAceptado, "OK")};
        r.avisoTimeouts = true;
        return r;
    }
    int timeout() const override { return 0; }
    void setTimeout(int) override {}
    Link *enlaceActual() override { return this; }
};

enum class EstadoPuerto { Libre, Inexistente, Ocupado, Mudo };
} // namespace

Q_DECLARE_METATYPE(EstadoPuerto)
Q_DECLARE_METATYPE(Fallos)

class TstIntercambio : public QObject
{
    Q_OBJECT

    std::unique_ptr<Simulador> sim;
    SelectorSerie selector;

    void login()
    {
        sim->setFallos(Fallos());
        QCOMPARE(int(intercambioDispositivo(selector, QStringLiteral("1234"), 1000, TramaLogin).resultado),
                 int(Resultado::Aceptada));
    }

private slots:
    void init()
    {
        sim = std::make_unique<Simulador>();
        sim->iniciarEnHilo();
        selector.enlace.numCom = sim->rutaDispositivo();
    }
    void cleanup() { sim.reset(); idiomaIngles = false; }

    void resultados_data()
    {
        QTest::addColumn<bool>("conLogin");
        QTest::addColumn<int>("ocupado");
        QTest::addColumn<bool>("sumaMala");
        QTest::addColumn<bool>("longitudMala");
        QTest::addColumn<bool>("silencio");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("accepted") << true << 0 << false << false << false << int(Resultado::Aceptada) << "Operación ejecutada CORRECTAMENTE";
        QTest::newRow("login needed") << false << 0 << false << false << false << int(Resultado::LoginNecesario) << "Operación ejecutada con ERROR. Necesita realizar un LOGIN en el dispositivo.";
        QTest::newRow("busy") << true << 1 << false << false << false << int(Resultado::Ocupado) << "Operación ejecutada con ERROR. El dispositivo está ocupado.";
        QTest::newRow("bad checksum") << true << 0 << true << false << false << int(Resultado::Malformada) << "Operación ejecutada con ERROR";
        QTest::newRow("wrong length") << true << 0 << false << true << false << int(Resultado::Malformada) << "Operación ejecutada con ERROR";
        QTest::newRow("no answer") << true << 0 << false << false << true << int(Resultado::SinRespuesta) << "Operación ejecutada con ERROR";
    }
    void resultados()
    {
        QFETCH(bool, conLogin);
        QFETCH(int, ocupado);
        QFETCH(bool, sumaMala);
        QFETCH(bool, longitudMala);
        QFETCH(bool, silencio);
        QFETCH(int, resultado);
        QFETCH(QString, mensaje);
        if (conLogin)
            login();
        Fallos f;
        f.ocupadoProximas = ocupado;
        f.checksumMalo = sumaMala;
        f.longitudMala = longitudMala;
        f.silencio = silencio;
        sim->setFallos(f);
        const Intercambio r = intercambioDispositivo(selector, QStringLiteral("AT^KORVENTIS=GETCONFIG"), 300);
        QCOMPARE(int(r.resultado), resultado);
        QCOMPARE(mensajeResultado(r.resultado), mensaje);
        if (r.resultado != Resultado::Aceptada)
            QVERIFY(r.texto.isEmpty());
    }

    void mensajesEnIngles()
    {
        idiomaIngles = true;
        QCOMPARE(mensajeResultado(Resultado::Ocupado), QStringLiteral("Operation executed with ERROR. Device is BUSY."));
        QCOMPARE(mensajeResultado(Resultado::LoginNecesario), QStringLiteral("Operation executed with ERROR. Login needed."));
        QCOMPARE(mensajeResultado(Resultado::Fallo), QStringLiteral("Operation executed with ERROR"));
        QCOMPARE(mensajeResultado(Resultado::Aceptada), QStringLiteral("Operation SUCCESSFULLY executed"));
    }

    void caracteresWindows1252IdaYVuelta()
    {
        const QString config = QStringLiteral("GPRS_apn:año º 5€\r\nSENSOR_name:Pozo Ñandú");
        sim->setConfiguracion(config);
        login();
        const Intercambio r = intercambioDispositivo(selector, QStringLiteral("AT^KORVENTIS=GETCONFIG"), 1000);
        QCOMPARE(int(r.resultado), int(Resultado::Aceptada));
        QCOMPARE(r.texto, config + QStringLiteral("\r\nOK"));
        QVERIFY(r.respuesta.datos.contains("a\xf1o \xba 5\x80"));
    }

    void textoQueNoCabeNoSeEnvia()
    {
        login();
        const int antes = sim->peticionesRecibidas();
        const Intercambio r = intercambioDispositivo(selector, QStringLiteral("AT^KORVENTIS=SETPARAM,x,ж"), 300);
        QCOMPARE(int(r.resultado), int(Resultado::Fallo));
        QVERIFY(r.error.contains(QStringLiteral("ж")));
        QCOMPARE(sim->peticionesRecibidas(), antes);
    }

    void registroDelSimulador()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("sim.log"));
        QVERIFY(sim->setFicheroLog(ruta));
        login();
        intercambioDispositivo(selector, QStringLiteral("AT^KORVENTIS=GETCONFIG"), 1000);
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("4 ********\n0 AT^KORVENTIS=GETCONFIG\n"));
    }

    void avisosDelEnlace_data()
    {
        QTest::addColumn<EstadoPuerto>("puerto");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("free port, answer") << EstadoPuerto::Libre << "";
        QTest::newRow("missing port") << EstadoPuerto::Inexistente << "El puerto serie seleccionado no existe";
        QTest::newRow("port held elsewhere") << EstadoPuerto::Ocupado << "El puerto serie está siendo usado por otra aplicación";
        QTest::newRow("silent device") << EstadoPuerto::Mudo << "";
    }
    // The operation shows the link's message itself, before its status line gives the outcome.
    void avisosDelEnlace()
    {
        QFETCH(EstadoPuerto, puerto);
        QFETCH(QString, aviso);
        login();
        QSerialPort otro(sim->rutaDispositivo());
        if (puerto == EstadoPuerto::Ocupado)
            QVERIFY(otro.open(QIODevice::ReadWrite));
        if (puerto == EstadoPuerto::Inexistente)
            selector.enlace.numCom = QStringLiteral("/dev/ttyZNT-no-existe");
        if (puerto == EstadoPuerto::Mudo) {
            Fallos f;
            f.silencio = true;
            sim->setFallos(f);
        }
        FeedbackRegistro fb;
        PromptsConMomento prompts(fb);
        Operacion op{selector, fb, prompts};
        PaginaConfiguracion pagina;
        valoresIniciales(pagina);
        leerConfiguracionDispositivo(op, pagina);
        QCOMPARE(prompts.mensajes, aviso.isEmpty() ? QStringList{} : QStringList{aviso});
        if (puerto != EstadoPuerto::Libre)
            QCOMPARE(fb.ultimoEstado(), QStringLiteral("Operación ejecutada con ERROR"));
        if (!aviso.isEmpty())
            QCOMPARE(prompts.momentos.value(0), fb.estados.size() - 1);

        // The login's check of the link: the same message, and nothing sent.
        FeedbackRegistro fbLogin;
        PromptsGuion promptsLogin;
        Operacion opLogin{selector, fbLogin, promptsLogin};
        const int antes = sim->peticionesRecibidas();
        QCOMPARE(comprobarEnlaceOperacion(opLogin), aviso.isEmpty());
        QCOMPARE(promptsLogin.mensajes, aviso.isEmpty() ? QStringList{} : QStringList{aviso});
        QCOMPARE(sim->peticionesRecibidas(), antes);
    }

    void avisoDeTimeoutsNoDetieneElIntercambio()
    {
        EnlaceSinTimeouts enlace;
        FeedbackRegistro fb;
        PromptsGuion prompts;
        Operacion op{enlace, fb, prompts};
        idiomaIngles = true;
        const Intercambio r = intercambioOperacion(op, QStringLiteral("AT^KORVENTIS=RELOADCONFIG"), 300);
        QCOMPARE(int(r.resultado), int(Resultado::Aceptada));
        QCOMPARE(r.texto, QStringLiteral("OK"));
        QCOMPARE(prompts.mensajes, QStringList{QStringLiteral("Error al establecer los timeouts en el puerto serie")});
    }

    // The console's exchange: any well-formed answer is shown whatever its status; a frame
    // that does not check out, silence, or a command that cannot be framed is an error.
    void ejecutaComandoAT_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<bool>("conLogin");
        QTest::addColumn<Fallos>("fallos");
        QTest::addColumn<bool>("devuelve");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QStringList>("traza");
        QTest::addColumn<QString>("estado");
        const QString recarga = QStringLiteral("  AT^KORVENTIS=RELOADCONFIG  ");
        const QString correcto = QStringLiteral("Operación ejecutada CORRECTAMENTE");
        const QString error = QStringLiteral("Operación ejecutada con ERROR");
        Fallos sumaMala;
        sumaMala.checksumMalo = true;
        Fallos longitudMala;
        longitudMala.longitudMala = true;
        Fallos silencio;
        silencio.silencio = true;
        Fallos ocupado;
        ocupado.ocupadoProximas = 1;
        QTest::newRow("answer") << recarga << true << Fallos() << true << "OK" << QStringList{"OK"} << correcto;
        QTest::newRow("bad checksum is an error") << recarga << true << sumaMala << false << "" << QStringList{} << error;
        QTest::newRow("bad length is an error") << recarga << true << longitudMala << false << "" << QStringList{} << error;
        QTest::newRow("no answer") << recarga << true << silencio << false << "" << QStringList{} << error;
        QTest::newRow("busy is shown as an answer") << recarga << true << ocupado << true << "" << QStringList{""} << correcto;
        QTest::newRow("login needed is shown as an answer") << recarga << false << Fallos() << true << "" << QStringList{""} << correcto;
        // The trace then holds the frame builder's reason, and nothing reaches the device.
        QTest::newRow("not Windows-1252: refused, nothing sent")
            << QStringLiteral("AT^KORVENTIS=SETPARAM,GPRS_apn,жж") << true << Fallos() << false << "" << QStringList{} << error;
    }
    void ejecutaComandoAT()
    {
        QFETCH(QString, comando);
        QFETCH(bool, conLogin);
        QFETCH(Fallos, fallos);
        QFETCH(bool, devuelve);
        QFETCH(QString, respuesta);
        QFETCH(QStringList, traza);
        QFETCH(QString, estado);
        if (conLogin)
            login();
        sim->setFallos(fallos);
        const int antes = sim->peticionesRecibidas();
        FeedbackRegistro fb;
        PromptsGuion prompts;
        Operacion op{selector, fb, prompts};
        QString respuestaAT = QStringLiteral("vieja");
        QCOMPARE(::ejecutaComandoAT(op, comando, 300, respuestaAT), devuelve);
        QCOMPARE(respuestaAT, respuesta);
        QCOMPARE(fb.estados, (QStringList{QStringLiteral("Enviando comando AT ..."), estado}));
        QVERIFY(prompts.mensajes.isEmpty());
        QString motivo;
        if (!construirTrama(TramaComando, comando, &motivo)) {
            QVERIFY(!motivo.isEmpty());
            QCOMPARE(fb.traza, QStringList{motivo});
            QCOMPARE(sim->peticionesRecibidas(), antes);
            return;
        }
        QCOMPARE(fb.traza, traza);
        QCOMPARE(sim->peticionesRecibidas(), antes + 1);
        if (!fallos.silencio)
            QCOMPARE(sim->ultimaPeticion(), *construirTrama(0, QStringLiteral("AT^KORVENTIS=RELOADCONFIG")));
    }
};

QTEST_GUILESS_MAIN(TstIntercambio)
#include "tst_intercambio.moc"
