// The service words: each word's effect on the window, the device and the application
// folder, against the simulated logger.
#include "base/ValoresPrograma.h"
#include "config/PaginaConfiguracion.h"
#include "protocol/Trama.h"
#include "support/DesenlacePrueba.h"
#include "support/FallosOrden.h"
#include "support/Ficheros.h"
#include "support/Pruebas.h"
#include "support/Tablas.h"
#include "tools/ComandosEspeciales.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Notes what a word asked of the window.
struct VentanaRegistro : VentanaEspecial
{
    void alternarConsola() override { efectos.append(QStringLiteral("consola")); }
    void mostrarAlimentacion() override { efectos.append(QStringLiteral("FPOWER")); }
    void mostrarFactorADC() override { efectos.append(QStringLiteral("adc")); }
    void abrirCurvaGanancias(const std::optional<InicioGanancias> &i) override
    {
        efectos.append(QStringLiteral("gain"));
        inicio = i;
    }
    void abrirDirectorioDatos() override { efectos.append(QStringLiteral("datadir")); }
    QStringList efectos;
    std::optional<InicioGanancias> inicio;
};

// Runs the words given in turn at the prompt (a missing one: the prompt cancelled).
struct Palabras
{
    Banco b;
    VentanaRegistro ventana;
    QString respuestaAT;
    AccionEspecial operator()(const QList<std::optional<QString>> &textos, const PaginaConfiguracion &pagina = {})
    {
        b.prompts.entradas = textos;
        return comandosEspeciales(b.op, ventana, pagina, respuestaAT);
    }
};

using O = std::optional<QString>;
using A = AccionEspecial;
const QString reiniciar = QStringLiteral("OK. Please, reboot the unit");
struct CasoPalabra
{
    const char *nombre;
    O texto;  // no value: the prompt was cancelled
    bool login;
    bool sumaMala;
    AccionEspecial accion;
    QString efecto;   // on the window
    QString ajuste;   // key:value the device took, "" none
    QString mensaje;
};
const CasoPalabra casosPalabras[] = {
    {"atx", O("atx"), true, false, A::Consola, "consola", "", ""},
    {"relay", O("relay"), true, false, A::Alimentacion, "FPOWER", "", ""},
    {"buttons", O("buttons"), false, false, A::Botones, "", "", ""},
    {"adcfactor", O("adcfactor"), true, false, A::FactorADC, "adc", "", ""},
    {"datadir", O("datadir"), true, false, A::DirectorioDatos, "datadir", "", ""},
    {"gain", O("gain"), true, false, A::CurvaGanancias, "gain", "", ""},
    {"txok,all", O("txok,all"), true, false, A::Parametro, "", "SENSOR_sendToAll:on", reiniciar},
    {"txok,any", O("txok,any"), true, false, A::Parametro, "", "SENSOR_sendToAll:off", reiniciar},
    {"txok,ftp", O("txok,ftp"), true, false, A::Parametro, "", "SENSOR_sendToAll:ftp", reiniciar},
    {"txok,mqtt", O("txok,mqtt"), true, false, A::Parametro, "", "SENSOR_sendToAll:mqtt", reiniciar},
    {"meson", O("meson"), true, false, A::Parametro, "", "ZNT_mes:on", "MES set to 'on': " + reiniciar},
    {"mesoff", O("mesoff"), true, false, A::Parametro, "", "ZNT_mes:off", "MES set to 'off': " + reiniciar},
    // The device asks for a login: an answer without OK.
    {"txok,all without login", O("txok,all"), false, false, A::Parametro, "", "", "ERROR"},
    {"meson without login", O("meson"), false, false, A::Parametro, "", "", "MES set to 'on': ERROR"},
    // An answer holding OK in a frame that does not check out is still a failure.
    {"mesoff, OK in a bad frame", O("mesoff"), true, true, A::Parametro, "", "ZNT_mes:off", "MES set to 'off': ERROR"},
    // Anything else costs the pause and does nothing.
    {"upper case", O("ATX"), true, false, A::Ninguna, "", "", ""},
    {"leading blank", O(" atx"), true, false, A::Ninguna, "", "", ""},
    {"trailing blank", O("relay "), true, false, A::Ninguna, "", "", ""},
    {"empty", O(""), true, false, A::Ninguna, "", "", ""},
    {"cancelled", O(), true, false, A::Ninguna, "", "", ""},
    {"unknown", O("txok,all,x"), true, false, A::Ninguna, "", "", ""},
};
} // namespace

Q_DECLARE_METATYPE(AccionEspecial)

class TstComandosEspeciales : public QObject
{
    Q_OBJECT
    QTemporaryDir base;

private slots:
    void init()
    {
        QVERIFY(base.isValid());
        directorioBase = base.path();
        QDir(base.path()).removeRecursively();
        QDir().mkpath(base.path());
    }

    void palabras_data() { filas(casosPalabras); }
    void palabras()
    {
        const CasoPalabra &c = fila(casosPalabras);
        Palabras p;
        escalaEsperas = 0.05;  // the 5 s pause costs 250 ms
        if (c.login)
            p.b.conLogin();
        Fallos f;
        f.checksumMalo = c.sumaMala;
        p.b.sim.setFallos(f);
        const int antes = p.b.sim.peticionesRecibidas();
        QElapsedTimer reloj;
        reloj.start();
        QCOMPARE(p({c.texto}), c.accion);
        const qint64 ms = reloj.elapsed();
        QCOMPARE(p.b.prompts.indicaciones, QStringList{"Entra comando especial:"});
        QCOMPARE(p.ventana.efectos, c.efecto.isEmpty() ? QStringList{} : QStringList{c.efecto});
        QCOMPARE(p.b.feedback.botones, (c.accion == AccionEspecial::Botones ? Botones{{true, true}} : Botones{}));
        QCOMPARE(p.b.prompts.mensajes, c.mensaje.isEmpty() ? QStringList{} : QStringList{c.mensaje});
        const bool aparato = c.accion == AccionEspecial::Parametro;
        QCOMPARE(p.b.sim.peticionesRecibidas(), antes + (aparato ? 1 : 0));
        if (!c.ajuste.isEmpty())
            QCOMPARE(p.b.sim.valor(c.ajuste.section(QLatin1Char(':'), 0, 0)), c.ajuste.section(QLatin1Char(':'), 1));
        QVERIFY(QDir(base.path()).isEmpty());
        if (c.accion == AccionEspecial::Ninguna)
            QVERIFY2(ms >= 250 - 5, qPrintable(QString::number(ms)));
        else if (!aparato)
            QVERIFY2(ms < 250, qPrintable(QString::number(ms)));
    }

    // The sent command is the word's fixed text, in a command frame.
    void comandoEnviado()
    {
        Palabras p;
        p.b.conLogin();
        p({QStringLiteral("txok,ftp")});
        QCOMPARE(p.b.sim.ultimaPeticion(), *construirTrama(TramaComando, QStringLiteral("AT^KORVENTIS=SETPARAM,SENSOR_sendToAll,ftp")));
        QCOMPARE(p.respuestaAT, QStringLiteral("OK"));
        QCOMPARE(p.b.feedback.traza, QStringList{"OK"});
    }

    void atsend_data()
    {
        QTest::addColumn<std::optional<QString>>("comando");
        QTest::addColumn<bool>("login");
        QTest::addColumn<int>("enviadas");
        QTest::addColumn<QString>("mensaje");  // "" none; "answer" the OK message with the answer
        QTest::newRow("sent as typed") << std::optional<QString>("AT^KORVENTIS=GETCONFIG") << true << 1 << "answer";
        QTest::newRow("answer without OK") << std::optional<QString>("AT^KORVENTIS=GETCONFIG") << false << 1 << "AT result ERROR";
        QTest::newRow("empty sends nothing") << std::optional<QString>("") << true << 0 << "";
        QTest::newRow("cancelled sends nothing") << std::optional<QString>() << true << 0 << "";
    }
    void atsend()
    {
        QFETCH(std::optional<QString>, comando);
        QFETCH(bool, login);
        QFETCH(int, enviadas);
        QFETCH(QString, mensaje);
        Palabras p;
        p.b.sim.setConfiguracion(QStringLiteral("GPRS_apn:demo\r\nGPRS_password:clave-secreta"));
        if (login)
            p.b.conLogin();
        const int antes = p.b.sim.peticionesRecibidas();
        QCOMPARE(p({QStringLiteral("atsend"), comando}), AccionEspecial::ComandoLibre);
        QCOMPARE(p.b.prompts.indicaciones, (QStringList{"Entra comando especial:", "Enter AT:"}));
        QCOMPARE(p.b.sim.peticionesRecibidas(), antes + enviadas);
        const QString m = p.b.prompts.mensajes.join(QLatin1Char('|'));
        if (mensaje == QLatin1String("answer")) {
            QVERIFY2(m.startsWith(QStringLiteral("AT result OK : GPRS_apn:demo\r\n")) && m.endsWith(QStringLiteral("OK")), qPrintable(m));
            // A password in the answer is not shown in a message box.
            QVERIFY2(!m.contains(QStringLiteral("clave-secreta")) && m.contains(QStringLiteral("GPRS_password:********")), qPrintable(m));
        } else {
            QCOMPARE(m, mensaje);
        }
    }

    // The marker files; one that cannot be written or removed says so, and claims nothing.
    void marcadores_data()
    {
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<QString>("antes");   // "file", "folder" (where the file goes), "no base" or ""
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QString>("mensaje"); // or the start of the error's reason
        const QString mqttOn = QStringLiteral("Close and open this program to enable MQTT");
        const QString mqttOff = QStringLiteral("Close and open this program to disable MQTT");
        QTest::newRow("mqtton") << "mqtton" << "mqtt.bin" << "" << true << mqttOn;
        QTest::newRow("mqtton over an old file") << "mqtton" << "mqtt.bin" << "file" << true << mqttOn;
        QTest::newRow("mqttoff") << "mqttoff" << "mqtt.bin" << "file" << false << mqttOff;
        QTest::newRow("mqttoff without the file") << "mqttoff" << "mqtt.bin" << "" << false << mqttOff;
        QTest::newRow("4gon") << "4gon" << "4g.bin" << "" << true << "Close and open this program to enable 4G";
        QTest::newRow("4goff") << "4goff" << "4g.bin" << "file" << false << "Close and open this program to disable 4G";
        QTest::newRow("4goff without the file") << "4goff" << "4g.bin" << "" << false << "Close and open this program to disable 4G";
        QTest::newRow("folder missing") << "mqtton" << "mqtt.bin" << "no base" << false << "could not be written";
        QTest::newRow("a folder where the file goes") << "4gon" << "4g.bin" << "folder" << false << "could not be written";
        QTest::newRow("a folder that cannot be removed") << "mqttoff" << "mqtt.bin" << "folder" << false << "could not be deleted";
    }
    void marcadores()
    {
        QFETCH(QString, palabra);
        QFETCH(QString, fichero);
        QFETCH(QString, antes);
        QFETCH(bool, existe);
        QFETCH(QString, mensaje);
        if (antes == QLatin1String("no base"))
            directorioBase = QDir(base.path()).filePath(QStringLiteral("no/such"));
        if (antes == QLatin1String("folder"))
            QVERIFY(QDir(base.path()).mkpath(fichero + QStringLiteral("/dentro")));
        const QString ruta = QDir(directorioBase).filePath(fichero);
        if (antes == QLatin1String("file"))
            escribirFichero(ruta, "old content that is longer\r\n");
        Palabras p;
        p({palabra});
        QCOMPARE(p.b.sim.peticionesRecibidas(), 0);
        QCOMPARE(QFileInfo(ruta).isFile(), existe);
        if (existe) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("on\r\n"));
        }
        // Nothing half-written beside it.
        const QStringList restos = QDir(base.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(restos, existe ? QStringList{fichero} : QStringList{});
        if (mensaje.startsWith(QLatin1String("Close"))) {
            QCOMPARE(p.b.prompts.mensajes, QStringList{mensaje});
        } else {
            QCOMPARE(p.b.prompts.mensajes.size(), 1);
            const QString m = p.b.prompts.mensajes.first();
            QVERIFY2(m.startsWith("ERROR. " + ruta + ' ' + mensaje) && !m.contains(QStringLiteral("Close")), qPrintable(m));
        }
    }

    // The gain dialog starts from the page only when the range is a number.
    void inicioGanancias_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("rango");
        QTest::addColumn<bool>("inicia");
        QTest::addColumn<float>("valor");
        QTest::newRow("whole") << "es_ES" << "8" << true << 8.0f;
        QTest::newRow("decimal comma") << "es_ES" << "5,5" << true << 5.5f;
        QTest::newRow("decimal point") << "en_US" << "2.25" << true << 2.25f;
        QTest::newRow("single precision") << "en_US" << "0.1" << true << 0.1f;
        QTest::newRow("empty") << "es_ES" << "" << false << 0.0f;
        QTest::newRow("not a number") << "es_ES" << "8 m" << false << 0.0f;
    }
    void inicioGanancias()
    {
        QFETCH(QString, locale);
        QFETCH(QString, rango);
        QFETCH(bool, inicia);
        QFETCH(float, valor);
        QLocale::setDefault(QLocale(locale));
        PaginaConfiguracion pagina;
        pagina.LSENSORRANGO = rango;
        pagina.LVegaCurve = QStringLiteral("0,98;1;1,02");
        pagina.LVegaOffset = QStringLiteral("-0,5");
        Palabras p;
        p({QStringLiteral("gain")}, pagina);
        QLocale::setDefault(QLocale::c());
        QCOMPARE(p.ventana.efectos, QStringList{"gain"});
        QCOMPARE(p.ventana.inicio.has_value(), inicia);
        if (inicia) {
            QCOMPARE(p.ventana.inicio->rango, valor);
            QCOMPARE(p.ventana.inicio->gains, pagina.LVegaCurve);
            QCOMPARE(p.ventana.inicio->offset, pagina.LVegaOffset);
        }
    }
};

ZNT_PRUEBA(TstComandosEspeciales)
#include "tst_comandos_especiales.moc"
