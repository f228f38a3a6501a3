// The service words: each word's effect on the window, the device and the application
// folder, against the simulated logger.
#include "base/ValoresPrograma.h"
#include "config/PaginaConfiguracion.h"
#include "protocol/Trama.h"
#include "support/Banco.h"
#include "tools/ComandosEspeciales.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include "support/Pruebas.h"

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

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

constexpr double escala = 0.05;                  // the 5 s pause costs 250 ms
constexpr int pausaMs = int(5000 * escala);
} // namespace

Q_DECLARE_METATYPE(AccionEspecial)
Q_DECLARE_METATYPE(std::optional<QString>)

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

    void palabras_data()
    {
        QTest::addColumn<std::optional<QString>>("texto");  // no value: the prompt was cancelled
        QTest::addColumn<bool>("login");
        QTest::addColumn<bool>("sumaMala");
        QTest::addColumn<AccionEspecial>("accion");
        QTest::addColumn<QStringList>("efectos");        // on the window
        QTest::addColumn<bool>("botones");               // habilitarBotones(true, true)
        QTest::addColumn<QString>("clave");              // the setting the device took, "" none
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<bool>("pausa");                 // cost the 5 s wait

        using O = std::optional<QString>;
        const QString reiniciar = QStringLiteral("OK. Please, reboot the unit");
        auto fila = [](const char *nombre) { return &QTest::newRow(nombre); };
        *fila("atx") << O("atx") << true << false << AccionEspecial::Consola << QStringList{"consola"} << false << "" << "" << QStringList{} << false;
        *fila("relay") << O("relay") << true << false << AccionEspecial::Alimentacion << QStringList{"FPOWER"} << false << "" << "" << QStringList{} << false;
        *fila("buttons") << O("buttons") << false << false << AccionEspecial::Botones << QStringList{} << true << "" << "" << QStringList{} << false;
        *fila("adcfactor") << O("adcfactor") << true << false << AccionEspecial::FactorADC << QStringList{"adc"} << false << "" << "" << QStringList{} << false;
        *fila("datadir") << O("datadir") << true << false << AccionEspecial::DirectorioDatos << QStringList{"datadir"} << false << "" << "" << QStringList{} << false;
        *fila("gain") << O("gain") << true << false << AccionEspecial::CurvaGanancias << QStringList{"gain"} << false << "" << "" << QStringList{} << false;
        *fila("txok,all") << O("txok,all") << true << false << AccionEspecial::Parametro << QStringList{} << false << "SENSOR_sendToAll" << "on" << QStringList{reiniciar} << false;
        *fila("txok,any") << O("txok,any") << true << false << AccionEspecial::Parametro << QStringList{} << false << "SENSOR_sendToAll" << "off" << QStringList{reiniciar} << false;
        *fila("txok,ftp") << O("txok,ftp") << true << false << AccionEspecial::Parametro << QStringList{} << false << "SENSOR_sendToAll" << "ftp" << QStringList{reiniciar} << false;
        *fila("txok,mqtt") << O("txok,mqtt") << true << false << AccionEspecial::Parametro << QStringList{} << false << "SENSOR_sendToAll" << "mqtt" << QStringList{reiniciar} << false;
        *fila("meson") << O("meson") << true << false << AccionEspecial::Parametro << QStringList{} << false << "ZNT_mes" << "on"
                       << QStringList{"MES set to 'on': OK. Please, reboot the unit"} << false;
        *fila("mesoff") << O("mesoff") << true << false << AccionEspecial::Parametro << QStringList{} << false << "ZNT_mes" << "off"
                        << QStringList{"MES set to 'off': OK. Please, reboot the unit"} << false;
        // The device asks for a login: an answer without OK.
        *fila("txok,all without login") << O("txok,all") << false << false << AccionEspecial::Parametro << QStringList{} << false << "" << ""
                                        << QStringList{"ERROR"} << false;
        *fila("meson without login") << O("meson") << false << false << AccionEspecial::Parametro << QStringList{} << false << "" << ""
                                     << QStringList{"MES set to 'on': ERROR"} << false;
        // An answer holding OK in a frame that does not check out is still a failure.
        *fila("mesoff, OK in a bad frame") << O("mesoff") << true << true << AccionEspecial::Parametro << QStringList{} << false << "ZNT_mes" << "off"
                                           << QStringList{"MES set to 'off': ERROR"} << false;
        // Anything else costs the pause and does nothing.
        *fila("upper case") << O("ATX") << true << false << AccionEspecial::Ninguna << QStringList{} << false << "" << "" << QStringList{} << true;
        *fila("leading blank") << O(" atx") << true << false << AccionEspecial::Ninguna << QStringList{} << false << "" << "" << QStringList{} << true;
        *fila("trailing blank") << O("relay ") << true << false << AccionEspecial::Ninguna << QStringList{} << false << "" << "" << QStringList{} << true;
        *fila("empty") << O("") << true << false << AccionEspecial::Ninguna << QStringList{} << false << "" << "" << QStringList{} << true;
        *fila("cancelled") << O() << true << false << AccionEspecial::Ninguna << QStringList{} << false << "" << "" << QStringList{} << true;
        *fila("unknown") << O("txok,all,x") << true << false << AccionEspecial::Ninguna << QStringList{} << false << "" << "" << QStringList{} << true;
    }
    void palabras()
    {
        QFETCH(std::optional<QString>, texto);
        QFETCH(bool, login);
        QFETCH(bool, sumaMala);
        QFETCH(AccionEspecial, accion);
        QFETCH(QStringList, efectos);
        QFETCH(bool, botones);
        QFETCH(QString, clave);
        QFETCH(QString, valor);
        QFETCH(QStringList, mensajes);
        QFETCH(bool, pausa);
        Banco b;
        escalaEsperas = escala;
        if (login)
            b.conLogin();
        Fallos f;
        f.checksumMalo = sumaMala;
        b.sim.setFallos(f);
        const int antes = b.sim.peticionesRecibidas();
        b.prompts.entradas = {texto};
        VentanaRegistro ventana;
        PaginaConfiguracion pagina;
        QString respuestaAT;

        QElapsedTimer reloj;
        reloj.start();
        QCOMPARE(comandosEspeciales(b.op, ventana, pagina, respuestaAT), accion);
        const qint64 ms = reloj.elapsed();

        QCOMPARE(b.prompts.indicaciones, QStringList{"Entra comando especial:"});
        QCOMPARE(ventana.efectos, efectos);
        using Llamadas = QList<QPair<bool, bool>>;
        const Llamadas esperadas = botones ? Llamadas{{true, true}} : Llamadas{};
        QCOMPARE(b.feedback.botones, esperadas);
        QCOMPARE(b.prompts.mensajes, mensajes);
        const bool aparato = accion == AccionEspecial::Parametro;
        QCOMPARE(b.sim.peticionesRecibidas(), antes + (aparato ? 1 : 0));
        if (!clave.isEmpty())
            QCOMPARE(b.sim.valor(clave), valor);
        QVERIFY(QDir(base.path()).isEmpty());
        if (pausa)
            QVERIFY2(ms >= pausaMs - 5, qPrintable(QString::number(ms)));
        else if (!aparato)
            QVERIFY2(ms < pausaMs, qPrintable(QString::number(ms)));
    }

    // The sent command is the word's fixed text, in a command frame.
    void comandoEnviado()
    {
        Banco b;
        b.conLogin();
        b.prompts.entradas = {QStringLiteral("txok,ftp")};
        VentanaRegistro ventana;
        QString respuestaAT;
        comandosEspeciales(b.op, ventana, PaginaConfiguracion(), respuestaAT);
        QCOMPARE(b.sim.ultimaPeticion(), *construirTrama(TramaComando, QStringLiteral("AT^KORVENTIS=SETPARAM,SENSOR_sendToAll,ftp")));
        QCOMPARE(respuestaAT, QStringLiteral("OK"));
        QCOMPARE(b.feedback.traza, QStringList{"OK"});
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
        Banco b;
        b.sim.setConfiguracion(QStringLiteral("GPRS_apn:demo\r\nGPRS_password:clave-secreta"));
        if (login)
            b.conLogin();
        const int antes = b.sim.peticionesRecibidas();
        b.prompts.entradas = {QStringLiteral("atsend"), comando};
        VentanaRegistro ventana;
        QString respuestaAT;
        QCOMPARE(comandosEspeciales(b.op, ventana, PaginaConfiguracion(), respuestaAT), AccionEspecial::ComandoLibre);
        QCOMPARE(b.prompts.indicaciones, (QStringList{"Entra comando especial:", "Enter AT:"}));
        QCOMPARE(b.sim.peticionesRecibidas(), antes + enviadas);
        if (mensaje.isEmpty()) {
            QVERIFY(b.prompts.mensajes.isEmpty());
        } else if (mensaje == QLatin1String("answer")) {
            QCOMPARE(b.prompts.mensajes.size(), 1);
            const QString m = b.prompts.mensajes.at(0);
            QVERIFY2(m.startsWith(QStringLiteral("AT result OK : GPRS_apn:demo\r\n")), qPrintable(m));
            QVERIFY2(m.endsWith(QStringLiteral("OK")), qPrintable(m));
            // A password in the answer is not shown in a message box.
            QVERIFY2(!m.contains(QStringLiteral("clave-secreta")), qPrintable(m));
            QVERIFY2(m.contains(QStringLiteral("GPRS_password:********")), qPrintable(m));
        } else {
            QCOMPARE(b.prompts.mensajes, QStringList{mensaje});
        }
    }

    void marcadores_data()
    {
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<bool>("existia");
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("mqtton") << "mqtton" << "mqtt.bin" << false << true << "Close and open this program to enable MQTT";
        QTest::newRow("mqtton over an old file") << "mqtton" << "mqtt.bin" << true << true << "Close and open this program to enable MQTT";
        QTest::newRow("mqttoff") << "mqttoff" << "mqtt.bin" << true << false << "Close and open this program to disable MQTT";
        QTest::newRow("mqttoff without the file") << "mqttoff" << "mqtt.bin" << false << false << "Close and open this program to disable MQTT";
        QTest::newRow("4gon") << "4gon" << "4g.bin" << false << true << "Close and open this program to enable 4G";
        QTest::newRow("4goff") << "4goff" << "4g.bin" << true << false << "Close and open this program to disable 4G";
        QTest::newRow("4goff without the file") << "4goff" << "4g.bin" << false << false << "Close and open this program to disable 4G";
    }
    void marcadores()
    {
        QFETCH(QString, palabra);
        QFETCH(QString, fichero);
        QFETCH(bool, existia);
        QFETCH(bool, existe);
        QFETCH(QString, mensaje);
        const QString ruta = QDir(base.path()).filePath(fichero);
        if (existia) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old content that is longer\r\n");
        }
        Banco b;
        b.prompts.entradas = {palabra};
        VentanaRegistro ventana;
        QString respuestaAT;
        comandosEspeciales(b.op, ventana, PaginaConfiguracion(), respuestaAT);
        QCOMPARE(b.prompts.mensajes, QStringList{mensaje});
        QCOMPARE(QFileInfo::exists(ruta), existe);
        if (existe)
            QCOMPARE(leer(ruta), QByteArray("on\r\n"));
        QCOMPARE(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 existe ? QStringList{fichero} : QStringList{});
        QCOMPARE(b.sim.peticionesRecibidas(), 0);
    }

    // A marker that cannot be written or removed says so, and claims nothing.
    void marcadorImposible_data()
    {
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("folder missing") << "mqtton" << "could not be written";
        QTest::newRow("a folder where the file goes") << "4gon" << "could not be written";
        QTest::newRow("a folder that cannot be removed") << "mqttoff" << "could not be deleted";
    }
    void marcadorImposible()
    {
        QFETCH(QString, palabra);
        QFETCH(QString, motivo);
        const QString fichero = palabra.startsWith(QLatin1String("mqtt")) ? QStringLiteral("mqtt.bin") : QStringLiteral("4g.bin");
        if (QTest::currentDataTag() == QLatin1String("folder missing"))
            directorioBase = QDir(base.path()).filePath(QStringLiteral("no/such"));
        else
            QVERIFY(QDir(base.path()).mkpath(fichero + QStringLiteral("/dentro")));
        Banco b;
        b.prompts.entradas = {palabra};
        VentanaRegistro ventana;
        QString respuestaAT;
        comandosEspeciales(b.op, ventana, PaginaConfiguracion(), respuestaAT);
        QCOMPARE(b.prompts.mensajes.size(), 1);
        const QString m = b.prompts.mensajes.at(0);
        QVERIFY2(m.startsWith(QStringLiteral("ERROR. ") + QDir(directorioBase).filePath(fichero) + QLatin1Char(' ') + motivo), qPrintable(m));
        QVERIFY(!m.contains(QStringLiteral("Close and open")));
        QVERIFY(!QFileInfo(QDir(directorioBase).filePath(fichero)).isFile());
        // Nothing half-written beside it.
        const QStringList restos = QDir(base.path()).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(restos.isEmpty(), qPrintable(restos.join(QLatin1Char(','))));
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
        Banco b;
        b.prompts.entradas = {QStringLiteral("gain")};
        VentanaRegistro ventana;
        QString respuestaAT;
        comandosEspeciales(b.op, ventana, pagina, respuestaAT);
        QLocale::setDefault(QLocale::c());
        QCOMPARE(ventana.efectos, QStringList{"gain"});
        QCOMPARE(ventana.inicio.has_value(), inicia);
        if (inicia) {
            QCOMPARE(ventana.inicio->rango, valor);
            QCOMPARE(ventana.inicio->gains, pagina.LVegaCurve);
            QCOMPARE(ventana.inicio->offset, pagina.LVegaOffset);
        }
    }
};

ZNT_PRUEBA(TstComandosEspeciales)
#include "tst_comandos_especiales.moc"
