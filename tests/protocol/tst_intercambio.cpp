// One exchange with the simulated logger, classified; and the console's simplified exchange.
#include "Simulador.h"
#include "link/RS232.h"
#include "base/Idioma.h"
#include "protocol/Intercambio.h"
#include "support/Guiones.h"

#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"

#include <QSerialPort>
#include <QTemporaryDir>
#include "support/Pruebas.h"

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

// A link that gives the same bytes to every request; its read time-outs may be said not to be set.
struct EnlaceFijo : Link, SelectorEnlace
{
    explicit EnlaceFijo(const QByteArray &bytes, bool sinTimeouts = false) : respuesta(bytes), aviso(sinTimeouts) {}
    CausaEnlace openComm() override { return MotivoEnlace::Ninguno; }
    bool closeComm() override { return true; }
    RespuestaEnlace sendData(const QByteArray &) override
    {
        RespuestaEnlace r{respuesta};
        r.avisoTimeouts = aviso;
        return r;
    }
    int timeout() const override { return 0; }
    void setTimeout(int) override {}
    Link *enlaceActual() override { return this; }
    QByteArray respuesta;
    bool aviso;
};

enum class EstadoPuerto { Libre, Inexistente, Ocupado, Mudo };
} // namespace

Q_DECLARE_METATYPE(EstadoPuerto)
Q_DECLARE_METATYPE(Fallos)
Q_DECLARE_METATYPE(DefectoTrama)
Q_DECLARE_METATYPE(MotivoEnlace)

class TstIntercambio : public QObject
{
    Q_OBJECT

    std::unique_ptr<Simulador> sim;
    SelectorSerie selector;

    void login()
    {
        sim->setFallos(Fallos());
        QCOMPARE(intercambioDispositivo(selector, QStringLiteral("1234"), 1000, TramaLogin).desenlace.tipo,
                 Desenlace::Correcto);
    }

private slots:
    void init()
    {
        sim = std::make_unique<Simulador>();
        sim->iniciarEnHilo();
        selector.enlace.numCom = sim->rutaDispositivo();
    }
    void cleanup() { sim.reset(); idiomaIngles = false; }

    // One outcome per device behaviour, with the damage named, for an operation's exchange and
    // for the console's: any whole answer is shown there whatever its status; a frame that does
    // not check out, silence, or a command that cannot be framed (nothing is sent) is not.
    void resultados_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<bool>("conLogin");
        QTest::addColumn<Fallos>("fallos");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<DefectoTrama>("defecto");
        QTest::addColumn<MotivoEnlace>("motivo");
        const QString recarga = QStringLiteral("  AT^KORVENTIS=RELOADCONFIG  ");
        Fallos ocupado, sumaMala, longitudMala, silencio;
        ocupado.ocupadoProximas = 1;
        sumaMala.checksumMalo = true;
        longitudMala.longitudMala = true;
        silencio.silencio = true;
        const auto ninguno = DefectoTrama::Ninguno;
        const auto sinMotivo = MotivoEnlace::Ninguno;
        QTest::newRow("accepted") << recarga << true << Fallos() << int(Desenlace::Correcto) << ninguno << sinMotivo;
        QTest::newRow("login needed") << recarga << false << Fallos() << int(Desenlace::LoginNecesario) << ninguno << sinMotivo;
        QTest::newRow("busy") << recarga << true << ocupado << int(Desenlace::Ocupado) << ninguno << sinMotivo;
        QTest::newRow("bad checksum") << recarga << true << sumaMala << int(Desenlace::Malformada) << DefectoTrama::Suma
                                      << sinMotivo;
        QTest::newRow("wrong length") << recarga << true << longitudMala << int(Desenlace::Malformada)
                                      << DefectoTrama::Cortada << sinMotivo;
        QTest::newRow("no answer") << recarga << true << silencio << int(Desenlace::FalloEnlace) << ninguno
                                   << MotivoEnlace::SinRespuesta;
        QTest::newRow("not Windows-1252: nothing sent") << QStringLiteral("AT^KORVENTIS=SETPARAM,GPRS_apn,жж") << true
                                                        << Fallos() << int(Desenlace::FalloLocal) << ninguno << sinMotivo;
    }
    void resultados()
    {
        QFETCH(QString, comando);
        QFETCH(bool, conLogin);
        QFETCH(Fallos, fallos);
        QFETCH(int, tipo);
        QFETCH(DefectoTrama, defecto);
        QFETCH(MotivoEnlace, motivo);
        if (conLogin)
            login();
        const bool respuesta = tipo != Desenlace::Malformada && tipo != Desenlace::FalloEnlace && tipo != Desenlace::FalloLocal;
        const bool enviado = tipo != Desenlace::FalloLocal;
        const int antes = sim->peticionesRecibidas();
        sim->setFallos(fallos);
        FeedbackRegistro fb;
        PromptsGuion prompts;
        Operacion op{selector, fb, prompts};
        const Intercambio c = ::comandoAT(op, comando, 300);
        QCOMPARE(int(c.desenlace.tipo), tipo);
        QCOMPARE(c.respuesta, respuesta);
        QCOMPARE(fb.estados, QStringList{QStringLiteral("Enviando comando AT ...")});
        QVERIFY(prompts.mensajes.isEmpty());
        if (enviado && !fallos.silencio)  // the console sends the command trimmed
            QCOMPARE(sim->ultimaPeticion(), *construirTrama(0, QStringLiteral("AT^KORVENTIS=RELOADCONFIG")));
        sim->setFallos(fallos);
        const Intercambio r = intercambioDispositivo(selector, comando, 300);
        QCOMPARE(int(r.desenlace.tipo), tipo);
        QCOMPARE(r.desenlace.defecto, defecto);
        QCOMPARE(r.desenlace.enlace.motivo, motivo);
        QCOMPARE(r.respuesta, respuesta);
        QCOMPARE(r.texto.isEmpty(), tipo != Desenlace::Correcto);
        QCOMPARE(r.error.contains(QStringLiteral("ж")), !enviado);

        QCOMPARE(sim->peticionesRecibidas(), antes + (enviado ? 2 : 0));
        QString porque;
        if (!enviado) {
            QVERIFY(!construirTrama(TramaComando, comando, &porque) && !porque.isEmpty());
            QCOMPARE(fb.traza, QStringList{porque});
            return;
        }
        QCOMPARE(fb.traza, tipo == Desenlace::Correcto ? QStringList{"OK"} : respuesta ? QStringList{""} : QStringList{});
    }

    // Any status byte but 0, 2 and 3 is a refusal that still carries its text; 1 too.
    void estadoDesconocidoEsUnaRespuesta()
    {
        for (int estado : {1, 5, 255}) {
            EnlaceFijo enlace(construirTramaRespuesta(TramaComando, estado, "ERROR 12"));
            const Intercambio r = intercambioDispositivo(enlace, QStringLiteral("AT^KORVENTIS=RELOADCONFIG"), 300);
            QVERIFY(r.desenlace == Desenlace::Rechazado);
            QVERIFY(r.respuesta);
            QCOMPARE(r.texto, QStringLiteral("ERROR 12"));
        }
    }

    void caracteresWindows1252IdaYVuelta()
    {
        const QString config = QStringLiteral("GPRS_apn:año º 5€\r\nSENSOR_name:Pozo Ñandú");
        sim->setConfiguracion(config);
        login();
        const Intercambio r = intercambioDispositivo(selector, QStringLiteral("AT^KORVENTIS=GETCONFIG"), 1000);
        QVERIFY(r.desenlace == Desenlace::Correcto);
        QCOMPARE(r.texto, config + QStringLiteral("\r\nOK"));
        QVERIFY(r.datos.contains("a\xf1o \xba 5\x80"));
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

    void causasDelEnlace_data()
    {
        QTest::addColumn<EstadoPuerto>("puerto");
        QTest::addColumn<MotivoEnlace>("motivo");
        QTest::newRow("free port, answer") << EstadoPuerto::Libre << MotivoEnlace::Ninguno;
        QTest::newRow("missing port") << EstadoPuerto::Inexistente << MotivoEnlace::PuertoInexistente;
        QTest::newRow("port held elsewhere") << EstadoPuerto::Ocupado << MotivoEnlace::PuertoOcupado;
        QTest::newRow("silent device") << EstadoPuerto::Mudo << MotivoEnlace::SinRespuesta;
    }
    // An operation returns the link's cause and shows no box of its own: the edge words it.
    void causasDelEnlace()
    {
        QFETCH(EstadoPuerto, puerto);
        QFETCH(MotivoEnlace, motivo);
        sim->setConfiguracion(QStringLiteral("GPRS_apn:internet"));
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
        PromptsGuion prompts;
        Operacion op{selector, fb, prompts};
        PaginaConfiguracion pagina;
        valoresIniciales(pagina);
        const Desenlace d = leerConfiguracionDispositivo(op, pagina);
        QCOMPARE(d.tipo, puerto == EstadoPuerto::Libre ? Desenlace::Correcto : Desenlace::FalloEnlace);
        QCOMPARE(d.enlace.motivo, motivo);
        QVERIFY(prompts.mensajes.isEmpty());

        // The login's check of the link opens it and sends nothing; a silent device passes it.
        const int antes = sim->peticionesRecibidas();
        const Desenlace comprobado = comprobarEnlace(selector);
        const bool abre = puerto == EstadoPuerto::Libre || puerto == EstadoPuerto::Mudo;
        QCOMPARE(bool(comprobado), abre);
        if (!abre)
            QCOMPARE(comprobado.enlace.motivo, motivo);
        QCOMPARE(sim->peticionesRecibidas(), antes);
    }

    void avisoDeTimeoutsNoDetieneElIntercambio()
    {
        EnlaceFijo enlace(construirTramaRespuesta(TramaComando, EstadoAceptado, "OK"), true);
        FeedbackRegistro fb;
        PromptsGuion prompts;
        Operacion op{enlace, fb, prompts};
        idiomaIngles = true;
        const Intercambio r = intercambioOperacion(op, QStringLiteral("AT^KORVENTIS=RELOADCONFIG"), 300);
        QVERIFY(r.desenlace == Desenlace::Correcto);
        QCOMPARE(r.texto, QStringLiteral("OK"));
        QCOMPARE(prompts.mensajes, QStringList{QStringLiteral("Error setting the serial port's time-outs")});
    }
};

ZNT_PRUEBA(TstIntercambio)
#include "tst_intercambio.moc"
