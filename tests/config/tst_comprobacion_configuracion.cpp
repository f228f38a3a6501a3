// The checks a page passes before it is written: the field rules, the schedules, numbers.
#include "config/BaseTiempos.h"
#include "config/ComprobacionConfiguracion.h"
#include "config/Horario.h"
#include "config/Numerico.h"
#include "config/ParametrosConfiguracion.h"
#include "config/VistaPagina.h"
#include "base/Idioma.h"
#include "support/Pruebas.h"
#include "support/Tablas.h"

#include <QLocale>
#include <QTest>

namespace {

// A page that passes every rule, with FTP+MQTT sending at a set hour.
PaginaConfiguracion paginaCorrecta()
{
    // Starts from the initial values and sets fields through "name=value" strings. Sending mode 3
    // with a sending hour makes both the FTP and the MQTT rules apply. The numbers use a point,
    // which the default C locale reads.
    PaginaConfiguracion p;
    valoresIniciales(p);
    poner(p, {"TSIMAPN=internet", "CSENSORMODOENVIO#=3", "TSENSORHORAENVIO=5", "TFTPSERVER=ftp.example", "TFTPUSER=u",
              "TFTPPASSWORD=p", "CMQTTENABLED=1", "TMQTTSERVER=broker", "TMQTT_ID=id", "TMQTTUSER=mu", "TMQTTPASSWORD=mp",
              "TMQTTLOGGER=log", "TSENSORMIN=0", "TSENSORMAX=10", "TSENSORHIST=0.1", "TNTP1=ntp1", "TNTP2=ntp2"});
    return p;
}

// Shared by every row that expects the brace or escaped-separator rule to fire in Spanish.
const char *const prohibidoEs = "El campo contiene caracteres no permitidos ({, } o \\r\\n)";
// %1 is filled with the code point as four hex digits, for example 001B for ESC.
const char *const controlEs = "El campo contiene un carácter de control (U+%1), que no se puede enviar al dispositivo";

// The page's changes, in English or not; the field the check points at (none: it passes),
// whether the message box has no icon, and the message. `relleno` >= 0 first pads a topic so
// that the parameter string fills its frame and that many bytes more.
struct Caso
{
    const char *nombre;
    QStringList cambios;
    bool ingles;
    // An empty string means the page should pass; the test derives the expected correcto flag from
    // it.
    const char *foco;
    bool sinIcono;
    QString mensaje;
    // -1 leaves the page unpadded.
    int relleno = -1;
};
// The check stops at the first failing rule. In "APN of spaces" the emptied NTP 1 goes unreported,
// and "other rules first" shows the field rules run before the character rules. Sending mode 1
// checks only FTP, mode 2 only MQTT, and mode 0 neither. The FTP fields are required only with a
// sending hour, and a lone space counts as one. Characters are checked field by field in the order
// of the generated string, so TSENSORID is found before TSIMPIN. Letters outside Windows-1252 and
// control characters are refused.
const Caso casos[] = {
    {"passes", {}, false, "", false, ""},
    {"APN of spaces", {"TSIMAPN=   ", "TNTP1="}, false, "TSIMAPN", false, "El campo APN no puede ser nulo."},  // later rules wait
    {"APN english", {"TSIMAPN="}, true, "TSIMAPN", false, "APN field can't be null."},
    {"FTP server, group before MQTT", {"TFTPSERVER= ", "CMQTTENABLED=0"}, false, "TFTPSERVER", false,
     "El campo FTP-Servidor no puede ser nulo si tiene seleccionado envío diario por FTP."},
    {"FTP password, mode FTP", {"CSENSORMODOENVIO#=1", "TFTPPASSWORD="}, true, "TFTPPASSWORD", false,
     "Field FTP-Password can't be null if you have selected FTP method for sending data."},
    {"FTP group skipped without sending hour",
     {"CSENSORMODOENVIO#=1", "TSENSORHORAENVIO=", "TFTPSERVER=", "TFTPUSER=", "TFTPPASSWORD="}, false, "", false, ""},
    {"a space is a sending hour", {"CSENSORMODOENVIO#=1", "TSENSORHORAENVIO= ", "TFTPUSER="}, false, "TFTPUSER", false,
     "El campo FTP-Usuario no puede ser nulo si tiene seleccionado envío diario por FTP."},
    {"FTP group skipped for MQTT", {"CSENSORMODOENVIO#=2", "TFTPSERVER="}, false, "", false, ""},
    {"MQTT not enabled", {"CMQTTENABLED=0", "TMQTTSERVER="}, false, "CMQTTENABLED", false,
     "El servicio MQTT debe habilitarse si tiene seleccionado envío diario por MQTT."},
    {"MQTT logger, mode MQTT", {"CSENSORMODOENVIO#=2", "TFTPSERVER=", "TMQTTLOGGER=  "}, true, "TMQTTLOGGER", false,
     "Field MQTT-Logger can't be null if you have selected MQTT method for sending data."},
    {"MQTT group skipped for NONE", {"CSENSORMODOENVIO#=0", "CMQTTENABLED=0", "TFTPSERVER="}, false, "", false, ""},
    {"minimum of spaces", {"TSENSORMIN=  "}, false, "TSENSORMIN", true, "El valor del UMBRAL MÍNIMO para envío no es numérico."},
    {"maximum with letters", {"TSENSORMAX=10m"}, true, "TSENSORMAX", true, "MAXIMUN THRESHOLD value is not numeric."},
    {"empty hysteresis, alarm off", {"TSENSORHIST="}, false, "TSENSORHIST", true, "El valor de la HISTÉRESIS para envío no es numérico."},
    {"comma not the C decimal", {"TSENSORHIST=0,1"}, false, "TSENSORHIST", true, "El valor de la HISTÉRESIS para envío no es numérico."},
    {"NTP 1", {"TNTP1= ", "TNTP2="}, false, "TNTP1", false, "El campo NTP-Servidor1 no puede ser nulo."},
    {"NTP 2", {"TNTP2="}, true, "TNTP2", false, "Field NTP-Server2 can't be null."},
    {"brace in a topic", {"TMQTTDNS=a{b"}, false, "TMQTTDNS", false, prohibidoEs},
    {"separator in the PIN", {"TSIMPIN=12\\r\\n34"}, true, "TSIMPIN", false,
     "The field contains characters that are not allowed ({, } or \\r\\n)"},
    {"first offending field in string order", {"TSIMPIN=}", "TNTP2=b}", "TSENSORID=1}"}, false, "TSENSORID", false, prohibidoEs},
    {"free text of a combo", {"CSENSORSEGUNDOSON={90}"}, false, "CSENSORSEGUNDOSON", false, prohibidoEs},
    {"gain curve", {"LVegaCurve=1;1}"}, false, "LVegaCurve", false, prohibidoEs},
    {"other rules first", {"TSIMUSER={", "TNTP1="}, false, "TNTP1", false, "El campo NTP-Servidor1 no puede ser nulo."},
    {"lone backslashes pass", {"TFTPPATH=dir\\r", "TSIMPASSWORD=a\\nb\\r"}, false, "", false, ""},
    {"Windows-1252 letters pass", {"TSIMAPN=año€œŸ", "TFTPPASSWORD=ñÿ‰"}, false, "", false, ""},
    {"APN outside Windows-1252", {"TSIMAPN=interneł"}, false, "TSIMAPN", false,
     "El campo contiene el carácter \"ł\" (U+0142), que el dispositivo no admite (solo Windows-1252)"},
    {"emoji in the path, english", {"TFTPPATH=d/😀"}, true, "TFTPPATH", false,
     "The field contains the character \"😀\" (U+1F600), which the device cannot take (Windows-1252 only)"},
    {"ESC in a topic", {"TMQTTAT=at\x1b[2J"}, false, "TMQTTAT", false, QString::fromUtf8(controlEs).arg("001B")},
    {"NUL in the device id, english", {QStringLiteral("TSENSORID=") + QChar(0)}, true, "TSENSORID", false,
     "The field contains a control character (U+0000), which cannot be sent to the device"},
    {"lone CR in an NTP server", {"TNTP2=a\rb"}, false, "TNTP2", false, QString::fromUtf8(controlEs).arg("000D")},
    {"C1 control in a schedule", {"TSENSORHORAENVIO=5\u0085"}, false, "TSENSORHORAENVIO", false, QString::fromUtf8(controlEs).arg("0085")},
    {"password: the character is not named", {"TMQTTPASSWORD=clave€ł"}, false, "TMQTTPASSWORD", false,
     "El campo contiene un carácter que el dispositivo no admite (solo Windows-1252)"},
    {"PIN: the control is not named", {"TSIMPIN=12\t4"}, true, "TSIMPIN", false,
     "The field contains a control character, which cannot be sent to the device"},
    {"braces before the control, in string order", {"TSIMUSER=\x1b", "TSIMAPN=a}"}, false, "TSIMAPN", false, prohibidoEs},
    // The SETPARAMS command of the string fills one frame of 65 535 bytes at most.
    {"string that fills a frame", {}, false, "", false, "", 0},
    {"one byte over a frame", {}, false, "TMQTTDNS", false,
     "La configuración no cabe en una trama: la cadena de parámetros ocupa 65513 bytes y admite como máximo 65512", 1},
};

// A schedule in the minute base or not; where the check points (none: it passes) and why.
struct Horario { const char *nombre; bool minutos; const char *lecturas, *envios; bool ingles; const char *foco, *mensaje; };
// %1 is the schedule as typed and %2 what the editor would write. Rows whose message holds a bar
// are expanded with it.
const char *const desorden = "El horario de lecturas \"%1\" no está en orden creciente o repite una franja; el editor de horarios escribe \"%2\".";
// The hour base takes 0 to 23 and the minute base 0 to 55 in steps of 5, written with no leading
// zero, no spaces and no empty pieces. Slots must rise with no repeats. Every sending slot needs a
// reading slot of the same value. An empty schedule passes. The focus letter L means the reading
// field and E the sending field.
const Horario horarios[] = {
    {"the editor's own, hours", false, "0;6;12;18", "12", false, "", ""},
    {"the editor's own, minutes", true, "0;15;30;55", "0;55", false, "", ""},
    {"no slots", false, "", "", false, "", ""},
    {"every hour", false, "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23", "23", false, "", ""},
    // The editor writes each ticked row once, in row order.
    {"hours out of order", false, "12;6;0", "", false, "L", "12;6;0|0;6;12"},
    {"an hour twice", false, "0;0;12", "", true, "L",
     "The reading schedule \"0;0;12\" is not in ascending order or repeats a slot; the schedule editor writes \"0;12\"."},
    {"sendings out of order, minutes", true, "0;15;30", "30;15", false, "E",
     "El horario de envíos \"30;15\" no está en orden creciente o repite una franja; el editor de horarios escribe \"15;30\"."},
    {"minutes in text order are not in row order", true, "10;5", "", false, "L", "10;5|5;10"},
    {"hour 24", false, "0;24", "", false, "L", "El horario de lecturas contiene \"24\", que no es una hora UTC de 0 a 23."},
    {"minute off the 5-minute steps", true, "0;7", "", true, "L",
     "The reading schedule holds \"7\", which is not a minute from 0 to 55 in steps of 5."},
    {"minute 60", true, "60", "", false, "L", "El horario de lecturas contiene \"60\", que no es un minuto de 0 a 55, de 5 en 5."},
    {"a minute slot under the hour base", false, "0;30", "", false, "L",
     "El horario de lecturas contiene \"30\", que no es una hora UTC de 0 a 23."},
    {"leading zero", false, "07", "", false, "L", "El horario de lecturas contiene \"07\", que no es una hora UTC de 0 a 23."},
    {"not a number", false, "0;seis", "", false, "L", "El horario de lecturas contiene \"seis\", que no es una hora UTC de 0 a 23."},
    {"empty piece", false, "0;;6", "", false, "L", "El horario de lecturas contiene \"\", que no es una hora UTC de 0 a 23."},
    {"space after the separator", false, "0; 6", "", false, "L",
     "El horario de lecturas contiene \" 6\", que no es una hora UTC de 0 a 23."},
    {"negative sending slot", false, "0", "-1", true, "E", "The sending schedule holds \"-1\", which is not a UTC hour from 0 to 23."},
    {"sending without its reading", false, "0;6;12;18", "8", false, "E",
     "El envío 8 no tiene su lectura: solo se puede enviar en una franja con lectura."},
    {"sending without its reading, english minutes", true, "0;30", "0;45", true, "E",
     "Sending slot 45 has no reading slot: data can only be sent in a slot with a reading."},
};

} // namespace

class TstComprobacionConfiguracion : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test. It resets the locale that numerico may set to Spanish
    // and the language a row may switch to English, so they do not leak into later tests.
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        idiomaIngles = false;
    }

    void comprobacion_data() { filas(casos); }
    void comprobacion()
    {
        const Caso &c = fila(casos);
        idiomaIngles = c.ingles;
        PaginaConfiguracion p = paginaCorrecta();
        poner(p, c.cambios);
        // The budget is 65535 - 23 = 65512 bytes; relleno is added and the string's current size
        // taken away. With relleno 1 the string reaches 65513 bytes, as the message says. Relleno
        // 0 pads with ñ, so the exact fit also requires that letter to take one byte.
        if (c.relleno >= 0)
            p.TMQTTDNS = QString(65535 - 23 + c.relleno - generarParametrosConfig(p).size(), c.relleno ? u'a' : u'ñ');
        // Copy kept to prove that the check only reads the page.
        const PaginaConfiguracion antes = p;
        const ResultadoComprobacion r = compruebaPantallaConfig(p);
        QCOMPARE(r.foco, QString::fromLatin1(c.foco));
        // A row passes exactly when it names no focus field.
        QCOMPARE(r.correcto, !*c.foco);
        // For password and PIN fields the message leaves out the offending character, as the rows
        // expect.
        QCOMPARE(r.mensaje, c.mensaje);
        if (!r.correcto)
            QCOMPARE(r.icono, c.sinIcono ? IconoMensaje::Ninguno : IconoMensaje::Informacion);
        QVERIFY(p == antes);
    }

    void horario_data() { filas(horarios); }
    void horario()
    {
        const Horario &c = fila(horarios);
        idiomaIngles = c.ingles;
        PaginaConfiguracion p = paginaCorrecta();
        // Sets the time base the schedule is checked against, before the raw slot texts are put
        // in.
        setBaseTiempos(p, c.minutos);
        p.TSENSORHORALECTURA = QString::fromLatin1(c.lecturas);
        p.TSENSORHORAENVIO = QString::fromLatin1(c.envios);
        const ResultadoComprobacion r = compruebaHorario(p);
        QString mensaje = QString::fromUtf8(c.mensaje);
        // Text left of the bar fills %1 and text right of it fills %2.
        if (mensaje.contains(QLatin1Char('|')))
            mensaje = QString::fromUtf8(desorden).arg(mensaje.section(QLatin1Char('|'), 0, 0), mensaje.section(QLatin1Char('|'), 1));
        QCOMPARE(r.correcto, !*c.foco);
        // L selects the reading field, any other non-empty letter the sending field, and an empty
        // focus no field.
        QCOMPARE(r.foco, *c.foco == 'L' ? QStringLiteral("TSENSORHORALECTURA") : *c.foco ? QStringLiteral("TSENSORHORAENVIO") : QString());
        QCOMPARE(r.mensaje, mensaje);
    }

    // esNumerico accepts an optional sign, surrounding spaces and one decimal separator of the
    // default locale, even at either end. It refuses group separators, exponents, a lone sign or
    // separator, empty or blank text, inner spaces and digits other than ASCII.
    void numerico_data()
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
    void numerico()
    {
        QFETCH(QString, texto);
        QFETCH(bool, espanol);
        QFETCH(bool, numerico);
        // Switches the decimal separator to a comma; cleanup puts the C locale back.
        if (espanol)
            QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        QCOMPARE(esNumerico(texto), numerico);
    }
};

ZNT_PRUEBA(TstComprobacionConfiguracion)
#include "tst_comprobacion_configuracion.moc"
