// Reading, writing and leaving configuration against the simulated logger.
#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/LecturaConfiguracion.h"
#include "support/Banco.h"
#include "support/Demo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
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
} // namespace

class TstOperacionesConfiguracion : public QObject
{
    Q_OBJECT
private slots:
    void leer_data()
    {
        QTest::addColumn<bool>("login");
        QTest::addColumn<int>("ocupado");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("correcto");
        QTest::addColumn<QString>("estado");
        QTest::newRow("read") << true << 0 << QString() << true << "Operación ejecutada CORRECTAMENTE";
        QTest::newRow("busy") << true << 1 << QString() << false << "Operación ejecutada con ERROR. El dispositivo está Ocupado.";
        QTest::newRow("login needed") << false << 0 << QString() << false << "Operación ejecutada con ERROR. Necesita realizar un LOGIN en el dispositivo.";
        QTest::newRow("reading stops part-way") << true << 0 << "SENSOR_voltageDAC3:abc" << false << "Operación ejecutada con ERROR";
    }
    void leer()
    {
        QFETCH(bool, login);
        QFETCH(int, ocupado);
        QFETCH(QString, extra);
        QFETCH(bool, correcto);
        QFETCH(QString, estado);
        Banco b;
        QString config = demo();
        if (!extra.isEmpty())
            config.replace(QRegularExpression(QStringLiteral("SENSOR_voltageDAC3:[^\r]*")), extra);
        b.sim.setConfiguracion(config);
        if (login)
            b.conLogin();
        Fallos f;
        f.ocupadoProximas = ocupado;
        b.sim.setFallos(f);
        PaginaConfiguracion p = paginaInicial();
        p.cambiosPendientes = true;
        QCOMPARE(leerConfiguracionDispositivo(b.op, p), correcto);
        QCOMPARE(b.feedback.estados.value(0), QStringLiteral("Leyendo configuración ..."));
        QCOMPARE(b.feedback.ultimoEstado(), estado);
        QCOMPARE(b.feedback.botones, (ListaBotones{{false, false}, {correcto, true}}));
        QCOMPARE(p.cambiosPendientes, !correcto);
        if (correcto) {
            QCOMPARE(p.TSIMAPN, QStringLiteral("internet.demo"));
            QCOMPARE(b.feedback.traza.size(), 1);
        }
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
        const ResultadoComprobacion r = establecerConfiguracion(b.op, p);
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
        const ResultadoComprobacion r = establecerConfiguracion(b.op, p);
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
        QTest::newRow("accepted") << true << 0 << "{ZNT_TPServer:a\\r\\n}" << true << 1 << "Operación ejecutada CORRECTAMENTE" << false;
        QTest::newRow("answer without OK") << true << 0 << "{sin dos puntos}" << false << 0 << "Operación ejecutada con ERROR." << false;
        QTest::newRow("busy") << true << 1 << "{a:b}" << false << 0 << "Operación ejecutada con ERROR. El dispositivo está ocupado." << false;
        QTest::newRow("login needed") << false << 0 << "{a:b}" << false << 0 << "Operación ejecutada con ERROR. Necesita realizar un LOGIN en el dispositivo." << true;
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
        Banco b;
        if (login)
            b.conLogin();
        Fallos f;
        f.ocupadoProximas = ocupado;
        b.sim.setFallos(f);
        QElapsedTimer reloj;
        reloj.start();
        QCOMPARE(::setConfig(b.op, cadena, false), correcto);
        QVERIFY(reloj.elapsed() >= 20);  // the two-second pause, shrunk, happens in every case
        QCOMPARE(b.sim.recargas(), recargas);
        QCOMPARE(b.feedback.estados.value(0), QStringLiteral("Estableciendo configuración ..."));
        QCOMPARE(b.feedback.ultimoEstado(), estado);
        const ListaBotones esperados = soloLogin ? ListaBotones{Botones(false, true)} : ListaBotones();
        QCOMPARE(b.feedback.botones, esperados);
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
        QCOMPARE(salirConfiguracion(b.op, p), enviado && ocupado == 0);
        QCOMPARE(b.prompts.preguntas.size(), cambios ? 1 : 0);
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

QTEST_GUILESS_MAIN(TstOperacionesConfiguracion)
#include "tst_operaciones_configuracion.moc"
