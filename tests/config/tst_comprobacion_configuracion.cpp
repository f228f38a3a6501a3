#include "config/ComprobacionConfiguracion.h"
#include "config/Numerico.h"
#include "config/Horario.h"
#include "config/PaginaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "config/BaseTiempos.h"
#include "base/Idioma.h"
#include "support/Pruebas.h"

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
    void horario_data();
    void horario();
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

    QTest::newRow("Windows-1252 letters pass") << Cambio([](PaginaConfiguracion &p) {
        p.TSIMAPN = QStringLiteral("año€œŸ");
        p.TFTPPASSWORD = QStringLiteral("ñÿ‰");
    }) << false << ninguno << info << ninguno;
    QTest::newRow("APN outside Windows-1252") << Cambio([](PaginaConfiguracion &p) { p.TSIMAPN = QStringLiteral("interneł"); })
        << false << "TSIMAPN" << info
        << QStringLiteral("El campo contiene el carácter \"ł\" (U+0142), que el dispositivo no admite (solo Windows-1252)");
    QTest::newRow("emoji in the path, english") << Cambio([](PaginaConfiguracion &p) { p.TFTPPATH = QStringLiteral("d/😀"); })
        << true << "TFTPPATH" << info
        << QStringLiteral("The field contains the character \"😀\" (U+1F600), which the device cannot take (Windows-1252 only)");
    QTest::newRow("ESC in a topic") << Cambio([](PaginaConfiguracion &p) { p.TMQTTAT = QStringLiteral("at\x1b[2J"); })
        << false << "TMQTTAT" << info
        << "El campo contiene un carácter de control (U+001B), que no se puede enviar al dispositivo";
    QTest::newRow("NUL in the device id, english") << Cambio([](PaginaConfiguracion &p) { p.TSENSORID = QString(QChar(0)); })
        << true << "TSENSORID" << info << "The field contains a control character (U+0000), which cannot be sent to the device";
    QTest::newRow("lone CR in an NTP server") << Cambio([](PaginaConfiguracion &p) { p.TNTP2 = QStringLiteral("a\rb"); })
        << false << "TNTP2" << info
        << "El campo contiene un carácter de control (U+000D), que no se puede enviar al dispositivo";
    QTest::newRow("C1 control in a schedule") << Cambio([](PaginaConfiguracion &p) { p.TSENSORHORAENVIO = QStringLiteral("5\u0085"); })
        << false << "TSENSORHORAENVIO" << info
        << "El campo contiene un carácter de control (U+0085), que no se puede enviar al dispositivo";
    QTest::newRow("password: the character is not named") << Cambio([](PaginaConfiguracion &p) {
        p.TMQTTPASSWORD = QStringLiteral("clave€ł");
    }) << false << "TMQTTPASSWORD" << info << "El campo contiene un carácter que el dispositivo no admite (solo Windows-1252)";
    QTest::newRow("PIN: the control is not named") << Cambio([](PaginaConfiguracion &p) { p.TSIMPIN = QStringLiteral("12\t4"); })
        << true << "TSIMPIN" << info << "The field contains a control character, which cannot be sent to the device";
    QTest::newRow("braces before the control, in string order") << Cambio([](PaginaConfiguracion &p) {
        p.TSIMUSER = QStringLiteral("\x1b");
        p.TSIMAPN = QStringLiteral("a}");
    }) << false << "TSIMAPN" << info << prohibidoEs;

    // The SETPARAMS command of the string fills one frame of 65 535 bytes at most.
    const auto rellenar = [](PaginaConfiguracion &p, qsizetype bytes, QChar c) {
        p.TMQTTDNS = QString(65535 - 23 + bytes - generarParametrosConfig(p).size(), c);
    };
    QTest::newRow("string that fills a frame") << Cambio([rellenar](PaginaConfiguracion &p) { rellenar(p, 0, u'ñ'); })
        << false << ninguno << info << ninguno;
    QTest::newRow("one byte over a frame") << Cambio([rellenar](PaginaConfiguracion &p) { rellenar(p, 1, u'a'); })
        << false << "TMQTTDNS" << info
        << "La configuración no cabe en una trama: la cadena de parámetros ocupa 65513 bytes y admite como máximo 65512";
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

void TstComprobacionConfiguracion::horario_data()
{
    QTest::addColumn<bool>("minutos");
    QTest::addColumn<QString>("lecturas");
    QTest::addColumn<QString>("envios");
    QTest::addColumn<bool>("ingles");
    QTest::addColumn<QString>("foco");  // empty when the schedule passes
    QTest::addColumn<QString>("mensaje");

    const QString ninguno;
    const QString lectura = QStringLiteral("TSENSORHORALECTURA");
    const QString envio = QStringLiteral("TSENSORHORAENVIO");
    QTest::newRow("the editor's own, hours") << false << "0;6;12;18" << "12" << false << ninguno << ninguno;
    QTest::newRow("the editor's own, minutes") << true << "0;15;30;55" << "0;55" << false << ninguno << ninguno;
    QTest::newRow("no slots") << false << "" << "" << false << ninguno << ninguno;
    QTest::newRow("every hour") << false << "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23" << "23" << false
                                << ninguno << ninguno;
    // The editor writes each ticked row once, in row order.
    QTest::newRow("hours out of order") << false << "12;6;0" << "" << false << lectura
                                        << "El horario de lecturas \"12;6;0\" no está en orden creciente o repite una franja; "
                                           "el editor de horarios escribe \"0;6;12\".";
    QTest::newRow("an hour twice") << false << "0;0;12" << "" << true << lectura
                                   << "The reading schedule \"0;0;12\" is not in ascending order or repeats a slot; "
                                      "the schedule editor writes \"0;12\".";
    QTest::newRow("sendings out of order, minutes") << true << "0;15;30" << "30;15" << false << envio
                                                    << "El horario de envíos \"30;15\" no está en orden creciente o repite una franja; "
                                                       "el editor de horarios escribe \"15;30\".";
    QTest::newRow("minutes in text order are not in row order") << true << "10;5" << "" << false << lectura
                                                                << "El horario de lecturas \"10;5\" no está en orden creciente o repite una franja; "
                                                                   "el editor de horarios escribe \"5;10\".";
    QTest::newRow("hour 24") << false << "0;24" << "" << false << lectura
                             << "El horario de lecturas contiene \"24\", que no es una hora UTC de 0 a 23.";
    QTest::newRow("minute off the 5-minute steps") << true << "0;7" << "" << true << lectura
                                                   << "The reading schedule holds \"7\", which is not a minute from 0 to 55 in steps of 5.";
    QTest::newRow("minute 60") << true << "60" << "" << false << lectura
                               << "El horario de lecturas contiene \"60\", que no es un minuto de 0 a 55, de 5 en 5.";
    QTest::newRow("a minute slot under the hour base") << false << "0;30" << "" << false << lectura
                                                       << "El horario de lecturas contiene \"30\", que no es una hora UTC de 0 a 23.";
    QTest::newRow("leading zero") << false << "07" << "" << false << lectura
                                  << "El horario de lecturas contiene \"07\", que no es una hora UTC de 0 a 23.";
    QTest::newRow("not a number") << false << "0;seis" << "" << false << lectura
                                  << "El horario de lecturas contiene \"seis\", que no es una hora UTC de 0 a 23.";
    QTest::newRow("empty piece") << false << "0;;6" << "" << false << lectura
                                 << "El horario de lecturas contiene \"\", que no es una hora UTC de 0 a 23.";
    QTest::newRow("space after the separator") << false << "0; 6" << "" << false << lectura
                                               << "El horario de lecturas contiene \" 6\", que no es una hora UTC de 0 a 23.";
    QTest::newRow("negative sending slot") << false << "0" << "-1" << true << envio
                                           << "The sending schedule holds \"-1\", which is not a UTC hour from 0 to 23.";
    QTest::newRow("sending without its reading") << false << "0;6;12;18" << "8" << false << envio
                                                 << "El envío 8 no tiene su lectura: solo se puede enviar en una franja con lectura.";
    QTest::newRow("sending without its reading, english minutes") << true << "0;30" << "0;45" << true << envio
                                                                  << "Sending slot 45 has no reading slot: data can only be sent in a slot with a reading.";
}

void TstComprobacionConfiguracion::horario()
{
    QFETCH(bool, minutos);
    QFETCH(QString, lecturas);
    QFETCH(QString, envios);
    QFETCH(bool, ingles);
    QFETCH(QString, foco);
    QFETCH(QString, mensaje);

    idiomaIngles = ingles;
    PaginaConfiguracion p = paginaCorrecta();
    setBaseTiempos(p, minutos);
    p.TSENSORHORALECTURA = lecturas;
    p.TSENSORHORAENVIO = envios;

    const ResultadoComprobacion r = compruebaHorario(p);

    QCOMPARE(r.correcto, foco.isEmpty());
    QCOMPARE(r.foco, foco);
    QCOMPARE(r.mensaje, mensaje);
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

ZNT_PRUEBA(TstComprobacionConfiguracion)
#include "tst_comprobacion_configuracion.moc"
