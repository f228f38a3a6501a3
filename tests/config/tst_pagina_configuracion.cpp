// The page and its texts: start-up values, combos, what choosing a sensor type or an alarm
// mode changes, the table of its fields; reading a configuration text onto it, the check
// before writing, the parameter string it is written as (every field goes to the device and
// comes back), the keys a text may hold, secrets masked, and the values the fields carry.
#include "config/BaseTiempos.h"
#include "config/CamposPagina.h"
#include "config/ClavesConfiguracion.h"
#include "config/ComprobacionConfiguracion.h"
#include "config/Horario.h"
#include "config/LecturaConfiguracion.h"
#include "config/ModoAlarma.h"
#include "config/Numerico.h"
#include "config/ParametrosConfiguracion.h"
#include "config/Secretos.h"
#include "config/Superposicion.h"
#include "config/TiempoAlimentacion.h"
#include "config/TiposSensor.h"
#include "config/VistaPagina.h"
#include "config/Voltaje.h"
#include "base/Idioma.h"
#include "protocol/General.h"
#include "support/Pruebas.h"
#include "support/TablaFichero.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const QString sep = separadorParametros;

// The start-up page with the changes of a page of config/paginas.tsv.
PaginaConfiguracion pagina(const char *nombre = "", bool opciones = true)
{
    PaginaConfiguracion p;
    valoresIniciales(p, opciones, opciones);
    if (*nombre)
        poner(p, casoDeFichero(QStringLiteral("config/paginas.tsv"), QLatin1String(nombre)).resto());
    return p;
}

// The entries of a parameter string; "<bad frame>" when its frame is wrong.
QStringList entradas(const QString &cadena)
{
    if (!cadena.startsWith(QLatin1Char('{')) || !cadena.endsWith(sep + QLatin1Char('}')))
        return {QStringLiteral("<bad frame>")};
    QStringList e = cadena.mid(1, cadena.size() - 2).split(sep);
    e.removeLast();  // after the last separator
    return e;
}

// What the selection events of a reading leave on `p` (the page is loading meanwhile).
void seleccionesEsperadas(PaginaConfiguracion &p, int umbral, int tipo)
{
    p.cargandoConfiguracion = true;
    if (p.CSENSORUMBRAL.seleccionar(umbral))
        CSENSORUMBRAL_Click(p);
    if (p.CTIPO.seleccionar(tipo))
        CTIPO_Click(p);
    p.cargandoConfiguracion = false;
}

void espanol(bool si)
{
    QLocale::setDefault(si ? QLocale(QLocale::Spanish, QLocale::Spain) : QLocale::c());
}

} // namespace

class TstPaginaConfiguracion : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        espanol(false);
        idiomaIngles = false;
    }

    void lectura_data() { filasFichero(QStringLiteral("config/lectura.tsv")); }
    void lectura()
    {
        const FilaFichero c = filaFichero();
        espanol(c.si("espanol"));
        // Changes pending before the reading stay as they were: the reading never marks nor clears.
        for (const bool pendientes : {false, true}) {
            PaginaConfiguracion p = pagina("", c.si("opciones"));
            p.CSENSORUMBRAL.seleccionar(1);
            CSENSORUMBRAL_Click(p);
            p.CTIPO.seleccionar(2);
            CTIPO_Click(p);
            poner(p, casoDeFichero(QStringLiteral("config/paginas.tsv"), QStringLiteral("previa")).resto());
            if (!c["previo"].isEmpty())
                QVERIFY(actualizarConfiguracion(c["previo"], p).correcta());
            p.cambiosPendientes = pendientes;
            PaginaConfiguracion esperada = p;
            seleccionesEsperadas(esperada, c.entero("umbral"), c.entero("tipo"));
            QCOMPARE(actualizarConfiguracion(c["config"], p).correcta(), c.si("correcta"));
            QStringList cambios = c.resto();
            if (c.si("correcta"))  // a whole reading empties the fields whose keys are absent
                cambios = QStringList{"TSENSORHORAENVIO=", "TSENSORHORALECTURA=", "LVegaCurve=", "LVegaOffset="} + cambios;
            QCOMPARE(diferencias(vistaPagina(p), conCambios(vistaPagina(esperada), cambios)), QString());
        }
    }

    void comprobacion_data() { filasFichero(QStringLiteral("config/comprobacion.tsv")); }
    void comprobacion()
    {
        const FilaFichero c = filaFichero();
        idiomaIngles = c.si("ingles");
        PaginaConfiguracion p = pagina("correcta");
        poner(p, c.resto());
        if (!c["relleno"].isEmpty())  // 23: the command around the string
            p.TMQTTDNS = QString(65535 - 23 + c.entero("relleno") - generarParametrosConfig(p).size(),
                                 c.entero("relleno") ? u'a' : u'ñ');
        const PaginaConfiguracion antes = p;
        const ResultadoComprobacion r = compruebaPantallaConfig(p);
        QCOMPARE(r.foco, c["foco"]);
        QCOMPARE(r.correcto, c["foco"].isEmpty());
        QCOMPARE(r.mensaje, c["mensaje"]);
        if (!r.correcto)
            QCOMPARE(r.icono, c.si("icono") ? IconoMensaje::Informacion : IconoMensaje::Ninguno);
        QVERIFY(p == antes);
    }

    void comprobacionHorario_data() { filasFichero(QStringLiteral("config/horarios-comprobacion.tsv")); }
    void comprobacionHorario()
    {
        const FilaFichero c = filaFichero();
        idiomaIngles = c.si("ingles");
        PaginaConfiguracion p = pagina("correcta");
        setBaseTiempos(p, c.si("minutos"));
        p.TSENSORHORALECTURA = c["lecturas"];
        p.TSENSORHORAENVIO = c["envios"];
        const ResultadoComprobacion r = compruebaHorario(p);
        QCOMPARE(r.correcto, c["foco"].isEmpty());
        QCOMPARE(r.foco, c["foco"]);
        QCOMPARE(r.mensaje, c["mensaje"]);
    }

    void parametros_data() { filasFichero(QStringLiteral("config/parametros.tsv")); }
    void parametros()
    {
        const FilaFichero c = filaFichero();
        espanol(c.si("espanol"));
        PaginaConfiguracion p = pagina("ejemplo");
        poner(p, c.resto());
        if (c.si("clicTipo"))
            CTIPO_Click(p);
        const QString cadena = generarParametrosConfig(p);
        const QStringList e = entradas(cadena);
        QCOMPARE(e.size(), c.entero("entradas"));
        for (int i = 4; i < 7; ++i) {
            const QString tramo = c.celdas.at(i).split(QLatin1Char('|')).join(sep);
            QVERIFY2(tramo.isEmpty() || (sep + e.join(sep) + sep).contains(sep + tramo + sep), qPrintable(cadena));
        }
    }

    // Every field written, read back and written again gives the same string (the voltage aside:
    // the type read after it puts its own), and every entry differs from the start-up page's.
    void idaYVuelta()
    {
        espanol(true);
        const auto sinVoltaje = [](const PaginaConfiguracion &p) {
            return entradas(generarParametrosConfig(p)).filter(QRegularExpression(QStringLiteral("^(?!SENSOR_voltageDAC3:)")));
        };
        const QStringList inicial = sinVoltaje(pagina()), escritas = sinVoltaje(pagina("todos"));
        for (const QString &e : escritas)
            QVERIFY2(!inicial.contains(e), qPrintable(e));
        PaginaConfiguracion leida = pagina();
        const QStringList todas = entradas(generarParametrosConfig(pagina("todos")));
        QVERIFY(actualizarConfiguracion(todas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nOK\r\n"), leida));
        QCOMPARE(sinVoltaje(leida), escritas);
    }

    void valoresIniciales_data() { filasFichero(QStringLiteral("config/pagina-inicial.tsv")); }
    void valoresIniciales()
    {
        const FilaFichero c = filaFichero();
        idiomaIngles = c.si("ingles");
        PaginaConfiguracion p;
        ::valoresIniciales(p, c.si("opciones"), c.si("opciones"));
        const auto vista = vistaPagina(p);
        for (const QString &campo : c.resto())
            QCOMPARE(campo.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') + vista.value(campo.section(QLatin1Char('='), 0, 0)),
                     campo);
        QCOMPARE(p.CTIPO.datos, (QList<int>{tipoPresion, tipoRadar, tipoGenerico}));
    }

    void setCambiosYCombo()
    {
        PaginaConfiguracion p;
        p.setCambios(true);
        QVERIFY(p.cambiosPendientes);
        p.cargandoConfiguracion = true;  // no edit counts while loading, not even clearing
        p.setCambios(false);
        QVERIFY(p.cambiosPendientes);
        p.cargandoConfiguracion = false;
        p.setCambios(false);
        QVERIFY(!p.cambiosPendientes);

        // A text outside the entries is kept and selects nothing.
        Combo c;
        c.llenar({"60", "90"});
        QVERIFY(c.seleccionar(1));
        c.ponerTexto(QStringLiteral("45"));
        QCOMPARE(c.texto, QStringLiteral("45"));
        QCOMPARE(c.indice, -1);
        QCOMPARE(c.datoSeleccionado(), -1);
        QVERIFY(!c.seleccionar(2));
        QVERIFY(!c.seleccionar(-1));
        QCOMPARE(c.texto, QStringLiteral("45"));
        c.ponerTexto(QStringLiteral("60"));
        QCOMPARE(c.indice, 0);
    }

    // Starts from the radar page, so that every field that follows the type changes.
    void seleccionTipo_data() { filasFichero(QStringLiteral("config/tipos-sensor.tsv")); }
    void seleccionTipo()
    {
        const FilaFichero t = filaFichero();
        idiomaIngles = t.si("ingles");
        PaginaConfiguracion p = pagina();
        p.CTIPO.seleccionar(1);
        CTIPO_Click(p);
        p.filasCalibracionVisibles = p.BCalibrarVisible = !t.si("calibracion");
        poner(p, {"CSENSORVOLTAJE=99", "LNivelSensor=3,2", "cambiosPendientes=0"});
        const auto antes = vistaPagina(p);
        p.CTIPO.seleccionar(t.entero("entrada"));
        CTIPO_Click(p);
        QStringList cambios = {"CSENSORVOLTAJE=" + t["voltaje"], "CSENSORVOLTAJE[]=" + t["voltaje"], "CSENSORVOLTAJE#=0",
                               "filasCalibracionVisibles=" + t["calibracion"], "BCalibrarVisible=" + t["calibracion"],
                               "CTIPO=" + p.CTIPO.texto, "CTIPO#=" + t["entrada"], "LNivelSensor=", "cambiosPendientes=1"};
        for (qsizetype i = 5; i < t.titulos.size(); ++i)
            cambios << t.titulos.at(i) + QLatin1Char('=') + t.celdas.at(i);
        QCOMPARE(diferencias(vistaPagina(p), conCambios(antes, cambios)), QString());
    }

    // A type without a known code only empties the level; while loading, no choice marks the page.
    void tipoSinCodigoYCarga()
    {
        PaginaConfiguracion p = pagina();
        p.CTIPO.llenar({QStringLiteral("otro")}, {7});
        p.CTIPO.seleccionar(0);
        p.LNivelSensor = QStringLiteral("1");
        const auto antes = vistaPagina(p);
        CTIPO_Click(p);
        QCOMPARE(diferencias(vistaPagina(p), conCambios(antes, {"LNivelSensor=", "cambiosPendientes=1"})), QString());

        PaginaConfiguracion q = pagina();
        q.cargandoConfiguracion = true;
        q.CTIPO.seleccionar(1);
        CTIPO_Click(q);
        q.CSENSORUMBRAL.seleccionar(2);
        CSENSORUMBRAL_Click(q);
        QCOMPARE(q.CSENSORVOLTAJE.texto, QStringLiteral("24"));
        QVERIFY(!q.cambiosPendientes);
    }

    // The thresholds show unless the alarm mode is "off"; every choice marks the page.
    void modoAlarma()
    {
        for (const int entrada : {0, 1, 2}) {
            PaginaConfiguracion p = pagina();
            p.umbralesVisibles = entrada == 0;
            p.CSENSORUMBRAL.seleccionar(entrada);
            CSENSORUMBRAL_Click(p);
            QCOMPARE(p.umbralesVisibles, entrada != 0);
            QVERIFY(p.cambiosPendientes);
        }
    }

    void unaFilaPorClaveYControl()
    {
        QSet<QString> claves, controles;
        QSet<int> lugares;
        for (const CampoPagina &c : camposPagina()) {
            QVERIFY2(c.lugar <= 0 || !lugares.contains(c.lugar), c.clave);
            lugares.insert(c.lugar);
            QVERIFY2(!claves.contains(QString::fromLatin1(c.clave).toLower()), c.clave);
            claves.insert(QString::fromLatin1(c.clave).toLower());
            if (c.control) {
                QVERIFY2(!controles.contains(QLatin1String(c.control)), c.control);
                controles.insert(QLatin1String(c.control));
                QCOMPARE(campoDeControl(QLatin1String(c.control)), &c);
            }
        }
    }

    void valores_data() { filasFichero(QStringLiteral("config/valores.tsv")); }
    void valores()
    {
        const FilaFichero c = filaFichero();
        espanol(c.si("espanol"));
        const QString f = c["funcion"], entrada = c["entrada"];
        const auto o = [](const auto &v) { return v ? QVariant(*v).toString() : QStringLiteral("-"); };
        QString salida;
        if (f == QLatin1String("numerico")) {
            salida = esNumerico(entrada) ? QStringLiteral("1") : QStringLiteral("0");
        } else if (f == QLatin1String("voltios")) {
            salida = o(voltiosDeConfiguracion(entrada));
        } else if (f == QLatin1String("prevista")) {
            salida = o(clavePrevista(entrada));
        } else {
            PaginaConfiguracion p = pagina();
            p.CSENSORTIEMPO.ponerTexto(entrada);
            salida = o(segundosAlimentacion(p));
        }
        QCOMPARE(salida, c["salida"]);
    }

    // Every control has a label in both languages: the table's own, or for the captions that
    // follow the sensor type the one each type puts on the page.
    void etiquetas()
    {
        for (const bool ingles : {false, true}) {
            idiomaIngles = ingles;
            for (const CampoPagina &c : camposPagina()) {
                if (!c.control || !etiquetaCampo(c).isEmpty())
                    continue;
                QVERIFY2(c.rotulo.control && !c.rotulo.texto.existe(), c.control);
                PaginaConfiguracion p = pagina();
                for (int tipo : {tipoPresion, tipoRadar, tipoGenerico}) {
                    p.CTIPO.seleccionar(tipo);
                    CTIPO_Click(p);
                    QVERIFY2(!vistaPagina(p).value(QLatin1String(c.rotulo.control)).isEmpty(), c.rotulo.control);
                }
            }
        }
    }
    void clavesDesconocidasYLargas()
    {
        const QString texto = QStringLiteral(
            "gprs_APN:a\r\nDNS_enabled:on\r\nZNT_adcFactor:1\r\nSENSOR_vegacurve8:1\r\nSENSOR_vegacurve9:2\r\n"
            "MQTT_servr:x\r\nsin dos puntos\r\nOK\r\nSENSOR_password:p\r\nMQTT_servr:y\r\n");
        QCOMPARE(clavesDesconocidas(texto), (QStringList{"SENSOR_vegacurve9", "MQTT_servr", "SENSOR_password"}));
        const QString larga = QString(maxLongitudCampo, QLatin1Char('a'));
        QCOMPARE(claveDemasiadoLarga("GPRS_apn:" + larga + "\r\n"), std::nullopt);
        QCOMPARE(claveDemasiadoLarga("GPRS_apn:a\r\nMQTT_id:a" + larga + "\r\n"), std::optional<QString>("MQTT_id"));
    }

    void superponer_data() { filasFichero(QStringLiteral("config/superposicion.tsv")); }
    void superponer()
    {
        const FilaFichero c = filaFichero();
        const Claves claves = parsearClaves(superponerConfiguracion(c["base"], c["encima"]));
        for (const char *clave : {"GPRS_apn", "MQTT_server", "ZNT_PIN"})
            QCOMPARE(claves.valor(QLatin1String(clave)), c[clave]);
    }

    void ocultar_data() { filasFichero(QStringLiteral("config/secretos.tsv")); }
    void ocultar()
    {
        const FilaFichero c = filaFichero();
        QCOMPARE(ocultarSecretos(c["texto"]), c["visible"]);
        // What the configuration reader takes from the masked text holds no secret.
        const Claves claves = parsearClaves(ocultarSecretos(c["texto"]));
        for (const char *clave : {"GPRS_password", "LOGGER_serverPassword", "MQTT_password", "SENSOR_password", "ZNT_PIN"}) {
            const QString valor = claves.valor(QLatin1String(clave));
            QVERIFY2(valor.isEmpty() || valor == mascaraSecreto, clave);
        }
    }
};

ZNT_PRUEBA(TstPaginaConfiguracion)
#include "tst_pagina_configuracion.moc"
