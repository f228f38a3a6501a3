#include "config/ComprobacionConfiguracion.h"
#include "config/Numerico.h"
#include "config/PaginaConfiguracion.h"
#include "protocol/Idioma.h"

#include <QLocale>
#include <functional>
#include <QTest>

Q_DECLARE_METATYPE(IconoMensaje)

class TstComprobacionConfiguracion : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void comprobacion_data();
    void comprobacion();
    void numerico_data();
    void numerico();
};

namespace {

// A page that passes every rule, with FTP+MQTT sending at a set hour.
PaginaConfiguracion paginaCorrecta()
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    p.TSIMAPN = QStringLiteral("internet");
    p.CSENSORMODOENVIO.seleccionar(3);
    p.TSENSORHORAENVIO = QStringLiteral("5");
    p.TFTPSERVER = QStringLiteral("ftp.example");
    p.TFTPUSER = QStringLiteral("u");
    p.TFTPPASSWORD = QStringLiteral("p");
    p.CMQTTENABLED = true;
    p.TMQTTSERVER = QStringLiteral("broker");
    p.TMQTT_ID = QStringLiteral("id");
    p.TMQTTUSER = QStringLiteral("mu");
    p.TMQTTPASSWORD = QStringLiteral("mp");
    p.TMQTTLOGGER = QStringLiteral("log");
    p.TSENSORMIN = QStringLiteral("0");
    p.TSENSORMAX = QStringLiteral("10");
    p.TSENSORHIST = QStringLiteral("0.1");
    p.TNTP1 = QStringLiteral("ntp1");
    p.TNTP2 = QStringLiteral("ntp2");
    return p;
}

using Cambio = std::function<void(PaginaConfiguracion &)>;

} // namespace

Q_DECLARE_METATYPE(Cambio)

void TstComprobacionConfiguracion::cleanup()
{
    QLocale::setDefault(QLocale::c());
    idiomaIngles = false;
}

void TstComprobacionConfiguracion::comprobacion_data()
{
    QTest::addColumn<Cambio>("cambio");
    QTest::addColumn<bool>("ingles");
    QTest::addColumn<QString>("foco");  // empty when the page passes
    QTest::addColumn<IconoMensaje>("icono");
    QTest::addColumn<QString>("mensaje");

    const auto info = IconoMensaje::Informacion;
    const auto plano = IconoMensaje::Ninguno;
    const QString ninguno;

    QTest::newRow("passes") << Cambio([](PaginaConfiguracion &) {}) << false << ninguno << info << ninguno;
    QTest::newRow("APN of spaces") << Cambio([](PaginaConfiguracion &p) {
        p.TSIMAPN = "   ";
        p.TNTP1.clear();  // later rules wait
    }) << false << "TSIMAPN" << info << "El campo APN no puede ser nulo.";
    QTest::newRow("APN english") << Cambio([](PaginaConfiguracion &p) { p.TSIMAPN.clear(); }) << true << "TSIMAPN"
                                 << info << "APN field can't be null.";

    QTest::newRow("FTP server, group before MQTT") << Cambio([](PaginaConfiguracion &p) {
        p.TFTPSERVER = " ";
        p.CMQTTENABLED = false;
    }) << false << "TFTPSERVER" << info
       << "El campo FTP-Servidor no puede ser nulo si tiene seleccionado envío diario por FTP.";
    QTest::newRow("FTP password, mode FTP") << Cambio([](PaginaConfiguracion &p) {
        p.CSENSORMODOENVIO.seleccionar(1);
        p.TFTPPASSWORD.clear();
    }) << true << "TFTPPASSWORD" << info
       << "Field FTP-Password can't be null if you have selected FTP method for sending data.";
    QTest::newRow("FTP group skipped without sending hour") << Cambio([](PaginaConfiguracion &p) {
        p.CSENSORMODOENVIO.seleccionar(1);
        p.TSENSORHORAENVIO.clear();
        p.TFTPSERVER.clear();
        p.TFTPUSER.clear();
        p.TFTPPASSWORD.clear();
    }) << false << ninguno << info << ninguno;
    QTest::newRow("a space is a sending hour") << Cambio([](PaginaConfiguracion &p) {
        p.CSENSORMODOENVIO.seleccionar(1);
        p.TSENSORHORAENVIO = " ";
        p.TFTPUSER.clear();
    }) << false << "TFTPUSER" << info
       << "El campo FTP-Usuario no puede ser nulo si tiene seleccionado envío diario por FTP.";
    QTest::newRow("FTP group skipped for MQTT") << Cambio([](PaginaConfiguracion &p) {
        p.CSENSORMODOENVIO.seleccionar(2);
        p.TFTPSERVER.clear();
    }) << false << ninguno << info << ninguno;

    QTest::newRow("MQTT not enabled") << Cambio([](PaginaConfiguracion &p) {
        p.CMQTTENABLED = false;
        p.TMQTTSERVER.clear();
    }) << false << "CMQTTENABLED" << info
       << "El servicio MQTT debe habilitarse si tiene seleccionado envío diario por MQTT.";
    QTest::newRow("MQTT logger, mode MQTT") << Cambio([](PaginaConfiguracion &p) {
        p.CSENSORMODOENVIO.seleccionar(2);
        p.TFTPSERVER.clear();
        p.TMQTTLOGGER = "  ";
    }) << true << "TMQTTLOGGER" << info
       << "Field MQTT-Logger can't be null if you have selected MQTT method for sending data.";
    QTest::newRow("MQTT group skipped for NONE") << Cambio([](PaginaConfiguracion &p) {
        p.CSENSORMODOENVIO.seleccionar(0);
        p.CMQTTENABLED = false;
        p.TFTPSERVER.clear();
    }) << false << ninguno << info << ninguno;

    QTest::newRow("minimum of spaces") << Cambio([](PaginaConfiguracion &p) { p.TSENSORMIN = "  "; }) << false
                                       << "TSENSORMIN" << plano
                                       << "El valor del UMBRAL MÍNIMO para envío no es numérico.";
    QTest::newRow("maximum with letters") << Cambio([](PaginaConfiguracion &p) { p.TSENSORMAX = "10m"; }) << true
                                          << "TSENSORMAX" << plano << "MAXIMUN THRESHOLD value is not numeric.";
    QTest::newRow("empty hysteresis, alarm off") << Cambio([](PaginaConfiguracion &p) { p.TSENSORHIST.clear(); })
                                                 << false << "TSENSORHIST" << plano
                                                 << "El valor de la HISTÉRESIS para envío no es numérico.";
    QTest::newRow("comma not the C decimal") << Cambio([](PaginaConfiguracion &p) { p.TSENSORHIST = "0,1"; }) << false
                                             << "TSENSORHIST" << plano
                                             << "El valor de la HISTÉRESIS para envío no es numérico.";

    QTest::newRow("NTP 1") << Cambio([](PaginaConfiguracion &p) {
        p.TNTP1 = " ";
        p.TNTP2.clear();
    }) << false << "TNTP1" << info << "El campo NTP-Servidor1 no puede ser nulo.";
    QTest::newRow("NTP 2") << Cambio([](PaginaConfiguracion &p) { p.TNTP2.clear(); }) << true << "TNTP2" << info
                           << "Field NTP-Server2 can't be null.";

    const QString prohibidoEs = QStringLiteral("El campo contiene caracteres no permitidos ({, } o \\r\\n)");
    QTest::newRow("brace in a topic") << Cambio([](PaginaConfiguracion &p) { p.TMQTTDNS = "a{b"; }) << false
                                      << "TMQTTDNS" << info << prohibidoEs;
    QTest::newRow("separator in the PIN") << Cambio([](PaginaConfiguracion &p) { p.TSIMPIN = "12\\r\\n34"; }) << true
                                          << "TSIMPIN" << info
                                          << "The field contains characters that are not allowed ({, } or \\r\\n)";
    QTest::newRow("first offending field in string order") << Cambio([](PaginaConfiguracion &p) {
        p.TSIMPIN = "}";
        p.TNTP2 = "b}";
        p.TSENSORID = "1}";
    }) << false << "TSENSORID" << info << prohibidoEs;
    QTest::newRow("free text of a combo") << Cambio([](PaginaConfiguracion &p) {
        p.CSENSORSEGUNDOSON.ponerTexto("{90}");
    }) << false << "CSENSORSEGUNDOSON" << info << prohibidoEs;
    QTest::newRow("gain curve") << Cambio([](PaginaConfiguracion &p) { p.LVegaCurve = "1;1}"; }) << false
                                << "LVegaCurve" << info << prohibidoEs;
    QTest::newRow("other rules first") << Cambio([](PaginaConfiguracion &p) {
        p.TSIMUSER = "{";
        p.TNTP1.clear();
    }) << false << "TNTP1" << info << "El campo NTP-Servidor1 no puede ser nulo.";
    QTest::newRow("lone backslashes pass") << Cambio([](PaginaConfiguracion &p) {
        p.TFTPPATH = "dir\\r";
        p.TSIMPASSWORD = "a\\nb\\r";
    }) << false << ninguno << info << ninguno;
}

void TstComprobacionConfiguracion::comprobacion()
{
    QFETCH(Cambio, cambio);
    QFETCH(bool, ingles);
    QFETCH(QString, foco);
    QFETCH(IconoMensaje, icono);
    QFETCH(QString, mensaje);

    idiomaIngles = ingles;
    PaginaConfiguracion p = paginaCorrecta();
    cambio(p);
    const PaginaConfiguracion antes = p;

    const ResultadoComprobacion r = compruebaPantallaConfig(p);

    QCOMPARE(r.correcto, foco.isEmpty());
    QCOMPARE(r.foco, foco);
    QCOMPARE(r.mensaje, mensaje);
    if (!r.correcto)
        QCOMPARE(r.icono, icono);
    QVERIFY(p == antes);
}

void TstComprobacionConfiguracion::numerico_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("espanol");
    QTest::addColumn<bool>("numerico");

    QTest::newRow("integer") << "12" << false << true;
    QTest::newRow("signed, spaces") << " -1.5 " << false << true;
    QTest::newRow("plus") << "+3" << false << true;
    QTest::newRow("leading separator") << ".5" << false << true;
    QTest::newRow("trailing separator") << "5." << false << true;
    QTest::newRow("comma locale") << "1,25" << true << true;
    QTest::newRow("point in comma locale") << "1.25" << true << false;
    QTest::newRow("grouped in comma locale") << "1.500,5" << true << false;
    QTest::newRow("grouped in point locale") << "1,500" << false << false;
    QTest::newRow("two separators") << "1.2.3" << false << false;
    QTest::newRow("exponent") << "1e3" << false << false;
    QTest::newRow("only sign") << "-" << false << false;
    QTest::newRow("only separator") << "," << true << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("spaces") << "   " << false << false;
    QTest::newRow("inner space") << "1 5" << false << false;
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662") << false << false;
}

void TstComprobacionConfiguracion::numerico()
{
    QFETCH(QString, texto);
    QFETCH(bool, espanol);
    QFETCH(bool, numerico);

    if (espanol)
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    QCOMPARE(esNumerico(texto), numerico);
}

QTEST_GUILESS_MAIN(TstComprobacionConfiguracion)
#include "tst_comprobacion_configuracion.moc"
