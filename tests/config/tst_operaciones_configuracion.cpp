// Reading, writing and leaving configuration against the simulated logger.
#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/LecturaConfiguracion.h"
#include "support/Banco.h"
#include "support/Demo.h"
#include "protocol/Trama.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include "support/Pruebas.h"

#include <QtTest>

using Botones = QPair<bool, bool>;
using ListaBotones = QList<Botones>;

namespace {
QString demo()
{
    return configuracionDemo();
}

PaginaConfiguracion paginaInicial()
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    return p;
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

    QList<QByteArray> respuestas;
    QList<QByteArray> peticiones;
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
} // namespace

class TstOperacionesConfiguracion : public QObject
{
    Q_OBJECT
private slots:
    void leer_data()
    {
        QTest::addColumn<bool>("login");
        QTest::addColumn<int>("ocupado");
        QTest::addColumn<QString>("config");
        QTest::addColumn<bool>("correcto");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("apn");    // on the page afterwards
        QTest::addColumn<bool>("intacta");   // the page as it was before
        QString voltajeMalo = demo();
        voltajeMalo.replace(QRegularExpression(QStringLiteral("SENSOR_voltageDAC3:[^\r]*")),
                            QStringLiteral("SENSOR_voltageDAC3:abc"));
        QTest::newRow("read") << true << 0 << demo() << true << "Operación ejecutada CORRECTAMENTE" << "internet.demo"
                              << false;
        QTest::newRow("minimal configuration") << true << 0 << "GPRS_apn:m2m.minimo\r\n" << true
                                               << "Operación ejecutada CORRECTAMENTE" << "m2m.minimo" << false;
        QTest::newRow("busy") << true << 1 << demo() << false << "Operación ejecutada con ERROR. El dispositivo está Ocupado."
                              << "previo" << true;
        QTest::newRow("login needed") << false << 0 << demo() << false
                                      << "Operación ejecutada con ERROR. Necesita realizar un LOGIN en el dispositivo."
                                      << "previo" << true;
        QTest::newRow("reading stops part-way") << true << 0 << voltajeMalo << false << "Operación ejecutada con ERROR"
                                                << "internet.demo" << false;
        QTest::newRow("no configuration key") << true << 0 << QString() << false << "Operación ejecutada con ERROR"
                                              << "previo" << true;
    }
    void leer()
    {
        QFETCH(bool, login);
        QFETCH(int, ocupado);
        QFETCH(QString, config);
        QFETCH(bool, correcto);
        QFETCH(QString, estado);
        QFETCH(QString, apn);
        QFETCH(bool, intacta);
        Banco b;
        b.sim.setConfiguracion(config);
        if (login)
            b.conLogin();
        Fallos f;
        f.ocupadoProximas = ocupado;
        b.sim.setFallos(f);
        PaginaConfiguracion p = paginaInicial();
        p.TSIMAPN = QStringLiteral("previo");
        p.TSENSORHORAENVIO = QStringLiteral("7");
        p.TSENSORHORALECTURA = QStringLiteral("7");
        p.cambiosPendientes = true;
        const PaginaConfiguracion antes = p;
        const Desenlace esperado = correcto ? Desenlace::Correcto
                                   : ocupado > 0 ? Desenlace::Ocupado
                                   : !login      ? Desenlace::LoginNecesario
                                                 : Desenlace::Rechazado;
        QVERIFY(b.cerrar(Accion::LeerConfiguracion, leerConfiguracionDispositivo(b.op, p)) == esperado);
        QCOMPARE(b.feedback.estados.value(0), QStringLiteral("Leyendo configuración ..."));
        QCOMPARE(b.feedback.ultimoEstado(), estado);
        QCOMPARE(b.feedback.botones, (ListaBotones{{false, false}, {correcto, true}}));
        QCOMPARE(p.cambiosPendientes, !correcto);
        QCOMPARE(p.TSIMAPN, apn);
        if (intacta)
            QVERIFY(p == antes);
        if (correcto)
            QCOMPARE(b.feedback.traza.size(), 1);
    }

    void escribirYReleer()
    {
        Banco b;
        b.sim.setConfiguracion(demo());
        b.conLogin();
        PaginaConfiguracion p = paginaInicial();
        QVERIFY(leerConfiguracionDispositivo(b.op, p));
        p.TSIMAPN = QStringLiteral("apn.año€");
        p.TNTP1 = QStringLiteral("ntp.example.net");
        p.setCambios(true);
        const ResultadoEstablecer escrito = establecerConfiguracion(b.op, p);
        b.cerrar(Accion::EstablecerConfiguracion, escrito.desenlace);
        const ResultadoComprobacion r = escrito.comprobacion;
        QVERIFY2(r.correcto, qPrintable(r.mensaje));
        QVERIFY(!p.cambiosPendientes);
        QCOMPARE(b.sim.valor(QStringLiteral("GPRS_apn")), QStringLiteral("apn.año€"));
        QCOMPARE(b.sim.valor(QStringLiteral("ZNT_TPServer")), QStringLiteral("ntp.example.net"));
        QCOMPARE(b.sim.recargas(), 1);
        QCOMPARE(b.feedback.ultimoEstado(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        QCOMPARE(b.feedback.botones.last(), (Botones{true, true}));
        // What was written reads back as the same page.
        PaginaConfiguracion otra = paginaInicial();
        QVERIFY(leerConfiguracionDispositivo(b.op, otra));
        QCOMPARE(otra.TSIMAPN, p.TSIMAPN);
        QCOMPARE(otra.CTIPO.indice, p.CTIPO.indice);
        QCOMPARE(otra.TSENSORHORALECTURA, p.TSENSORHORALECTURA);
    }

    // A page holding the mask in a secret (an imported file, a text printed masked) writes the
    // device's own value there; when that value cannot be read, nothing is written.
    void mascaraConservaElValorDelEquipo_data()
    {
        QTest::addColumn<bool>("login");
        QTest::addColumn<int>("ocupado");
        QTest::addColumn<QString>("sinClave");  // a secret the device's configuration lacks
        QTest::addColumn<int>("desenlace");
        QTest::addColumn<QString>("estado");
        QTest::newRow("read and kept") << true << 0 << QString() << int(Desenlace::Correcto)
                                       << "Operación ejecutada CORRECTAMENTE";
        QTest::newRow("busy") << true << 1 << QString() << int(Desenlace::Ocupado)
                              << "Operación ejecutada con ERROR. No se ha escrito nada: no se ha podido leer del equipo el "
                                 "valor de GPRS_password, ZNT_PIN, que en pantalla es ********. El dispositivo está ocupado.";
        QTest::newRow("login needed") << false << 0 << QString() << int(Desenlace::LoginNecesario)
                                      << "Operación ejecutada con ERROR. No se ha escrito nada: no se ha podido leer del equipo "
                                         "el valor de GPRS_password, ZNT_PIN, que en pantalla es ********. Necesita realizar "
                                         "un LOGIN en el dispositivo.";
        QTest::newRow("device holds no PIN") << true << 0 << "ZNT_PIN" << int(Desenlace::Rechazado)
                                             << "Operación ejecutada con ERROR. No se ha escrito nada: la configuración del "
                                                "equipo no tiene ZNT_PIN, que en pantalla es ********.";
    }
    void mascaraConservaElValorDelEquipo()
    {
        QFETCH(bool, login);
        QFETCH(int, ocupado);
        QFETCH(QString, sinClave);
        QFETCH(int, desenlace);
        QFETCH(QString, estado);
        Banco b;
        QString config = demo();
        if (!sinClave.isEmpty())
            config.remove(QRegularExpression(QStringLiteral("%1:[^\r]*\r\n").arg(sinClave)));
        b.sim.setConfiguracion(config);
        PaginaConfiguracion p = paginaInicial();
        QVERIFY(actualizarConfiguracion(demo(), p));
        p.TSIMPASSWORD = QStringLiteral("********");
        p.TSIMPIN = QStringLiteral("********");
        p.TSIMAPN = QStringLiteral("apn.nuevo");
        if (login)
            b.conLogin();
        Fallos f;
        f.ocupadoProximas = ocupado;
        b.sim.setFallos(f);
        const ResultadoEstablecer r = establecerConfiguracion(b.op, p);
        b.cerrar(Accion::EstablecerConfiguracion, r.desenlace);
        QVERIFY(r.comprobacion.correcto);
        QCOMPARE(int(r.desenlace.tipo), desenlace);
        QCOMPARE(b.feedback.ultimoEstado(), estado);
        QCOMPARE(b.sim.valor(QStringLiteral("GPRS_password")), QStringLiteral("demo-sim-pass"));
        QCOMPARE(b.sim.valor(QStringLiteral("ZNT_PIN")), sinClave.isEmpty() ? QStringLiteral("0000") : QString());
        QCOMPARE(b.sim.valor(QStringLiteral("GPRS_apn")),
                 desenlace == Desenlace::Correcto ? QStringLiteral("apn.nuevo") : QStringLiteral("internet.demo"));
        QCOMPARE(b.sim.recargas(), desenlace == Desenlace::Correcto ? 1 : 0);
        if (desenlace == Desenlace::Correcto) {
            QCOMPARE(p.TSIMPASSWORD, QStringLiteral("demo-sim-pass"));  // the page shows what the device holds
            QVERIFY(!b.sim.configuracion().contains(QStringLiteral("********")));
        } else {
            QCOMPARE(p.TSIMPASSWORD, QStringLiteral("********"));
        }
    }

    // The device's value comes under the page's check: an empty FTP password where FTP sending needs one.
    void valorDelEquipoSeComprueba()
    {
        Banco b;
        b.sim.setConfiguracion(demo().replace(QLatin1String("LOGGER_serverPassword:demo-ftp-pass"),
                                              QLatin1String("LOGGER_serverPassword:")));
        b.conLogin();
        PaginaConfiguracion p = paginaInicial();
        QVERIFY(actualizarConfiguracion(demo(), p));
        p.TFTPPASSWORD = QStringLiteral("********");
        const ResultadoEstablecer r = establecerConfiguracion(b.op, p);
        QCOMPARE(r.comprobacion.foco, QStringLiteral("TFTPPASSWORD"));
        QCOMPARE(b.prompts.mensajes.size(), 1);
        QCOMPARE(b.sim.recargas(), 0);
        QVERIFY(!b.sim.ultimaPeticion().contains("SETPARAMS"));
    }

    void comprobacionFallidaNoEnviaNada()
    {
        Banco b;
        b.sim.setConfiguracion(demo());
        b.conLogin();
        PaginaConfiguracion p = paginaInicial();
        QVERIFY(leerConfiguracionDispositivo(b.op, p));
        p.TSIMAPN = QStringLiteral("   ");
        p.setCambios(true);
        const int antes = b.sim.peticionesRecibidas();
        b.feedback.botones.clear();
        const ResultadoComprobacion r = establecerConfiguracion(b.op, p).comprobacion;
        QVERIFY(!r.correcto);
        QCOMPARE(r.foco, QStringLiteral("TSIMAPN"));
        QCOMPARE(b.prompts.mensajes.size(), 1);
        QCOMPARE(b.sim.peticionesRecibidas(), antes);
        QVERIFY(p.cambiosPendientes);
        QCOMPARE(b.feedback.botones, (ListaBotones{{false, false}, {true, true}}));
    }

    void setConfig_data()
    {
        QTest::addColumn<bool>("login");
        QTest::addColumn<int>("ocupado");
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<bool>("correcto");
        QTest::addColumn<int>("recargas");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<bool>("soloLogin");
        QTest::addColumn<QString>("aviso");  // message box of a string that was not sent
        const QString ninguno;
        QTest::newRow("accepted") << true << 0 << "{ZNT_TPServer:a\\r\\n}" << true << 1 << "Operación ejecutada CORRECTAMENTE" << false << ninguno;
        QTest::newRow("answer without OK") << true << 0 << "{sin dos puntos}" << false << 0 << "Operación ejecutada con ERROR." << false << ninguno;
        QTest::newRow("busy") << true << 1 << "{a:b}" << false << 0 << "Operación ejecutada con ERROR. El dispositivo está ocupado." << false << ninguno;
        QTest::newRow("login needed") << false << 0 << "{a:b}" << false << 0 << "Operación ejecutada con ERROR. Necesita realizar un LOGIN en el dispositivo." << true << ninguno;
        QTest::newRow("a character the device cannot take, not named")
            << true << 0 << QStringLiteral("{SENSOR_password:pasł\\r\\n}") << false << 0 << "Operación ejecutada con ERROR." << false
            << "La cadena de parámetros contiene un carácter que el dispositivo no admite (solo Windows-1252); no se ha enviado";
        const QString prefijo = QStringLiteral("AT^KORVENTIS=SETPARAMS,");
        // One Windows-1252 byte per character, however many UTF-8 takes.
        const QString abre = QStringLiteral("{ZNT_TPServer:"), cierra = QStringLiteral("\\r\\n}");
        QTest::newRow("longest string a frame carries")
            << true << 0 << abre + QString(65535 - prefijo.size() - abre.size() - cierra.size(), QChar(u'ñ')) + cierra
            << true << 1 << "Operación ejecutada CORRECTAMENTE" << false << ninguno;
        QTest::newRow("one byte more") << true << 0 << QString(65536 - prefijo.size(), QLatin1Char('a')) << false << 0
                                       << "Operación ejecutada con ERROR." << false
                                       << "La configuración no cabe en una trama: la cadena de parámetros ocupa 65513 bytes y admite como máximo 65512";
    }
    void setConfig()
    {
        QFETCH(bool, login);
        QFETCH(int, ocupado);
        QFETCH(QString, cadena);
        QFETCH(bool, correcto);
        QFETCH(int, recargas);
        QFETCH(QString, estado);
        QFETCH(bool, soloLogin);
        QFETCH(QString, aviso);
        Banco b;
        if (login)
            b.conLogin();
        const int antes = b.sim.peticionesRecibidas();
        Fallos f;
        f.ocupadoProximas = ocupado;
        b.sim.setFallos(f);
        QElapsedTimer reloj;
        reloj.start();
        QCOMPARE(bool(b.cerrar(Accion::EstablecerConfiguracion, ::setConfig(b.op, cadena, false))), correcto);
        QVERIFY(reloj.elapsed() >= 20);  // the two-second pause, shrunk, happens in every case
        QCOMPARE(b.sim.recargas(), recargas);
        QCOMPARE(b.feedback.estados.value(0), QStringLiteral("Estableciendo configuración ..."));
        QCOMPARE(b.feedback.ultimoEstado(), estado);
        const ListaBotones esperados = soloLogin ? ListaBotones{Botones(false, true)} : ListaBotones();
        QCOMPARE(b.feedback.botones, esperados);
        QCOMPARE(b.prompts.mensajes, aviso.isEmpty() ? QStringList() : QStringList{aviso});
        if (!aviso.isEmpty())
            QCOMPARE(b.sim.peticionesRecibidas(), antes);
    }

    // The reload answer is judged by its text alone; the write answer by its status too.
    void setConfigPorRespuesta_data()
    {
        QTest::addColumn<int>("estadoEscritura");
        QTest::addColumn<QByteArray>("textoEscritura");
        QTest::addColumn<int>("estadoRecarga");  // 99: no reload answer at all
        QTest::addColumn<QByteArray>("textoRecarga");
        QTest::addColumn<bool>("correcto");
        QTest::addColumn<int>("peticiones");
        QTest::addColumn<QStringList>("traza");
        QTest::addColumn<QString>("estado");
        const QString bien = QStringLiteral("Operación ejecutada CORRECTAMENTE");
        const QString mal = QStringLiteral("Operación ejecutada con ERROR.");
        QTest::newRow("reload OK") << 0 << QByteArray("OK") << 0 << QByteArray("OK\r\n") << true << 2
                                   << QStringList{"OK", "OK\r\n"} << bien;
        QTest::newRow("reload OK with a busy status") << 0 << QByteArray("OK") << 2 << QByteArray("OK \x80") << true << 2
                                                      << QStringList{"OK", QStringLiteral("OK €")} << bien;
        QTest::newRow("reload OK with an unknown status") << 0 << QByteArray("OK") << 7 << QByteArray("OK") << true << 2
                                                          << QStringList{"OK", "OK"} << bien;
        QTest::newRow("reload answered without OK") << 0 << QByteArray("OK") << 0 << QByteArray("ERROR") << false << 2
                                                    << QStringList{"OK", "ERROR"} << mal;
        // A damaged answer has no text to trace.
        QTest::newRow("reload malformed") << 0 << QByteArray("OK") << -1 << QByteArray("OK") << false << 2
                                          << QStringList{"OK"} << mal;
        QTest::newRow("reload not answered") << 0 << QByteArray("OK") << 99 << QByteArray() << false << 2
                                             << QStringList{"OK"} << mal;
        QTest::newRow("write OK with an unknown status") << 7 << QByteArray("OK") << 0 << QByteArray("OK") << false << 1
                                                         << QStringList{} << mal;
    }
    void setConfigPorRespuesta()
    {
        QFETCH(int, estadoEscritura);
        QFETCH(QByteArray, textoEscritura);
        QFETCH(int, estadoRecarga);
        QFETCH(QByteArray, textoRecarga);
        QFETCH(bool, correcto);
        QFETCH(int, peticiones);
        QFETCH(QStringList, traza);
        QFETCH(QString, estado);
        EnlaceGuion enlace;
        enlace.respuestas = {respuesta(estadoEscritura, textoEscritura)};
        if (estadoRecarga != 99)
            enlace.respuestas.append(respuesta(estadoRecarga, textoRecarga));
        FeedbackRegistro feedback;
        PromptsGuion prompts;
        Operacion op{enlace, feedback, prompts};
        escalaEsperas = 0.01;
        const Desenlace d = ::setConfig(op, QStringLiteral("{a:b\\r\\n}"), true);
        if (const QString linea = lineaEstado(Accion::EstablecerConfiguracion, d); !linea.isEmpty())
            feedback.setEstado(linea);
        const bool r = bool(d);
        escalaEsperas = 1.0;
        QCOMPARE(r, correcto);
        QCOMPARE(enlace.peticiones.size(), peticiones);
        if (peticiones == 2)
            QVERIFY(enlace.peticiones.at(1).contains("AT^KORVENTIS=RELOADCONFIG"));
        QCOMPARE(feedback.traza, traza);
        QCOMPARE(feedback.ultimoEstado(), estado);
        QCOMPARE(feedback.botones, correcto ? ListaBotones{Botones(true, true)} : ListaBotones());
    }

    void salir_data()
    {
        QTest::addColumn<bool>("cambios");
        QTest::addColumn<bool>("respuesta");
        QTest::addColumn<int>("ocupado");
        QTest::addColumn<bool>("enviado");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<Botones>("botones");
        QTest::newRow("no edits") << false << false << 0 << true << "Operación ejecutada CORRECTAMENTE" << Botones{false, true};
        QTest::newRow("edits, answered Yes") << true << true << 0 << true << "Operación ejecutada CORRECTAMENTE" << Botones{false, true};
        QTest::newRow("edits, answered No") << true << false << 0 << false << "antes" << Botones{true, true};
        QTest::newRow("busy keeps the buttons") << false << false << 1 << true << "Operación ejecutada con ERROR. El dispositivo está ocupado." << Botones{true, true};
    }
    void salir()
    {
        QFETCH(bool, cambios);
        QFETCH(bool, respuesta);
        QFETCH(int, ocupado);
        QFETCH(bool, enviado);
        QFETCH(QString, estado);
        QFETCH(Botones, botones);
        Banco b;
        b.conLogin();
        Fallos f;
        f.ocupadoProximas = ocupado;
        b.sim.setFallos(f);
        b.feedback.habilitarBotones(true, true);
        b.feedback.setEstado(QStringLiteral("antes"));
        b.prompts.respuestas = {respuesta};
        PaginaConfiguracion p = paginaInicial();
        p.cambiosPendientes = cambios;
        const int antes = b.sim.peticionesRecibidas();
        QCOMPARE(bool(b.cerrar(Accion::SalirConfiguracion, salirConfiguracion(b.op, p))), enviado && ocupado == 0);
        QCOMPARE(b.prompts.preguntas.size(), cambios ? 1 : 0);
        // The exit question comes without an icon.
        QCOMPARE(b.prompts.preguntasIcono, cambios ? QList<bool>{false} : QList<bool>{});
        QCOMPARE(b.sim.peticionesRecibidas() - antes, enviado ? 1 : 0);
        QCOMPARE(b.feedback.ultimoEstado(), estado);
        QCOMPARE(b.feedback.estadoBotones(), botones);
        if (enviado && ocupado == 0) {
            QVERIFY(!p.cambiosPendientes);
            QVERIFY(!b.sim.logueado());
        }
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
};

ZNT_PRUEBA(TstOperacionesConfiguracion)
#include "tst_operaciones_configuracion.moc"
