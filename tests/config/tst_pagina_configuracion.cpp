// The configuration page: its values, events and field table, and the texts it is read from and written as.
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
    // The frame must open with '{' and close with sep then '}'; the writer's form puts sep after
    // every entry, the last one included.
    if (!cadena.startsWith(QLatin1Char('{')) || !cadena.endsWith(sep + QLatin1Char('}')))
        return {QStringLiteral("<bad frame>")};
    // Dropping both braces and splitting leaves an empty tail: "{a:1" + sep + "b:2" + sep + "}"
    // gives "a:1", "b:2", "".
    QStringList e = cadena.mid(1, cadena.size() - 2).split(sep);
    e.removeLast();  // after the last separator
    return e;
}

// Picks entry i of the sensor type ("tipo") or alarm mode list as the user does; none when i < 0.
void elegirEn(PaginaConfiguracion &p, const QString &lista, int i)
{
    // A click handler runs only when seleccionar succeeds, so an index below zero or past the list
    // fires no event. Any list name other than "tipo" goes to the alarm mode list.
    if (lista == QLatin1String("tipo") && p.CTIPO.seleccionar(i))
        CTIPO_Click(p);
    else if (lista != QLatin1String("tipo") && p.CSENSORUMBRAL.seleccionar(i))
        CSENSORUMBRAL_Click(p);
}

void espanol(bool si)
{
    // The Spanish locale makes numbers be written and read with a decimal comma, which the rows
    // marked espanol rely on; the C locale restores the point.
    QLocale::setDefault(si ? QLocale(QLocale::Spanish, QLocale::Spain) : QLocale::c());
}

} // namespace

class TstPaginaConfiguracion : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and data row, so a row's locale or language cannot leak into
    // the next row.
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
            // Selections and the "previa" row give the reading values to overwrite before it
            // starts.
            PaginaConfiguracion p = pagina("", c.si("opciones"));
            elegirEn(p, QStringLiteral("umbral"), 1);
            elegirEn(p, QStringLiteral("tipo"), 2);
            poner(p, casoDeFichero(QStringLiteral("config/paginas.tsv"), QStringLiteral("previa")).resto());
            // An optional earlier reading is applied first and must itself succeed, so a row can
            // test a reading on top of another one.
            if (!c["previo"].isEmpty())
                QVERIFY(actualizarConfiguracion(c["previo"], p).correcta());
            p.cambiosPendientes = pendientes;
            // The expected page is a copy taken after cambiosPendientes is set, so it carries the
            // same pending flag.
            PaginaConfiguracion esperada = p;
            esperada.cargandoConfiguracion = true;  // the selections a reading makes count as no edit
            // A negative index in the row leaves that list as it was, because elegirEn then
            // selects nothing.
            elegirEn(esperada, QStringLiteral("umbral"), c.entero("umbral"));
            elegirEn(esperada, QStringLiteral("tipo"), c.entero("tipo"));
            esperada.cargandoConfiguracion = false;
            QCOMPARE(actualizarConfiguracion(c["config"], p).correcta(), c.si("correcta"));
            QStringList cambios;
            if (c.si("correcta"))  // a whole reading empties the fields whose keys are absent
                cambios = {"TSENSORHORAENVIO=", "TSENSORHORALECTURA=", "LVegaCurve=", "LVegaOffset="};
            // Expected view: the copy's view with the emptied fields and then the row's own cells
            // applied over it. Any difference shows as text, and only an empty result passes.
            QCOMPARE(diferencias(vistaPagina(p), conCambios(vistaPagina(esperada), cambios + c.resto())), QString());
        }
    }

    void comprobacion_data() { filasFichero(QStringLiteral("config/comprobacion.tsv")); }
    void comprobacion()
    {
        const FilaFichero c = filaFichero();
        // The flag picks the language of the message compared below.
        idiomaIngles = c.si("ingles");
        // Starts from the page that passes every check, so only the row's changes can cause a
        // failure.
        PaginaConfiguracion p = pagina("correcta");
        poner(p, c.resto());
        if (!c["relleno"].isEmpty())  // 23: the command around the string
            p.TMQTTDNS = QString(65535 - 23 + c.entero("relleno") - generarParametrosConfig(p).size(),
                                 c.entero("relleno") ? u'a' : u'ñ');
        if (!c["base"].isEmpty())
            setBaseTiempos(p, c["base"] == QLatin1String("minutos"));
        // Snapshot for the final comparison: neither check may change the page.
        const PaginaConfiguracion antes = p;
        const ResultadoComprobacion r = c["base"].isEmpty() ? compruebaPantallaConfig(p) : compruebaHorario(p);
        QCOMPARE(r.foco, c["foco"]);
        // A check passes exactly when the row names no field to focus.
        QCOMPARE(r.correcto, c["foco"].isEmpty());
        QCOMPARE(r.mensaje, c["mensaje"]);
        // The icon is compared only on failure and only when the row gives a value: a true value
        // expects the information icon, a false one expects none.
        if (!r.correcto && !c["icono"].isEmpty())
            QCOMPARE(r.icono, c.si("icono") ? IconoMensaje::Informacion : IconoMensaje::Ninguno);
        QVERIFY(p == antes);
    }

    void parametros_data() { filasFichero(QStringLiteral("config/parametros.tsv")); }
    void parametros()
    {
        const FilaFichero c = filaFichero();
        espanol(c.si("espanol"));
        PaginaConfiguracion p = pagina("ejemplo");
        poner(p, c.resto());
        // Rows marked clicTipo run the type handler after the changes, as a user's click would.
        if (c.si("clicTipo"))
            CTIPO_Click(p);
        const QString cadena = generarParametrosConfig(p);
        const QStringList e = entradas(cadena);
        QCOMPARE(e.size(), c.entero("entradas"));
        // Cells 4 to 6 hold up to three runs of entries, with '|' between entries.
        for (int i = 4; i < 7; ++i) {
            const QString tramo = c.celdas.at(i).split(QLatin1Char('|')).join(sep);
            // Wrapping both sides in sep makes a run match only whole consecutive entries, so
            // "a:1" does not match inside "xa:1". An empty cell checks nothing.
            QVERIFY2(tramo.isEmpty() || (sep + e.join(sep) + sep).contains(sep + tramo + sep), qPrintable(cadena));
        }
    }

    // Every field (the voltage aside) written, read back and written again gives the same string.
    void idaYVuelta()
    {
        espanol(true);
        const auto sinVoltaje = [](const PaginaConfiguracion &p) {
            // The negative lookahead at the start keeps every entry except those beginning with
            // the voltage key.
            const QRegularExpression otra(QStringLiteral("^(?!SENSOR_voltageDAC3:)"));
            return entradas(generarParametrosConfig(p)).filter(otra);
        };
        const QStringList inicial = sinVoltaje(pagina()), escritas = sinVoltaje(pagina("todos"));
        // Each written entry must differ from its start-up value; otherwise reading it back could
        // pass without restoring anything.
        for (const QString &e : escritas)
            QVERIFY2(!inicial.contains(e), qPrintable(e));
        PaginaConfiguracion leida = pagina();
        const QStringList todas = entradas(generarParametrosConfig(pagina("todos")));
        // The entries are joined as CR LF lines ending in an OK line, and read into a page that
        // still holds the start-up values.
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
            QCOMPARE(campo.section(u'=', 0, 0) + u'=' + vista.value(campo.section(u'=', 0, 0)), campo);
        // Item data of the type list, in order: pressure, radar, generic.
        QCOMPARE(p.CTIPO.datos, (QList<int>{tipoPresion, tipoRadar, tipoGenerico}));
    }

    // A text outside the entries is kept and selects nothing.
    void comboTextoLibre()
    {
        Combo c;
        c.llenar({"60", "90"});
        QVERIFY(c.seleccionar(1));
        c.ponerTexto(QStringLiteral("45"));
        QCOMPARE(c.texto, QStringLiteral("45"));
        QCOMPARE(c.indice, -1);
        QCOMPARE(c.datoSeleccionado(), -1);
        // An index past the end or below zero returns false and leaves the free text in place.
        QVERIFY(!c.seleccionar(2));
        QVERIFY(!c.seleccionar(-1));
        QCOMPARE(c.texto, QStringLiteral("45"));
        c.ponerTexto(QStringLiteral("60"));
        // Typing a text equal to an entry selects that entry.
        QCOMPARE(c.indice, 0);
        c.llenar({"a", "b"}, {5, 7});  // an entry found by its item data
        // buscarDato gives -1 for data that is absent. Refilling the list leaves nothing selected.
        QVERIFY(c.buscarDato(7) == 1 && c.buscarDato(3) == -1 && c.datoSeleccionado() == -1);
    }

    // Events on the page: the scripts of config/eventos-pagina.tsv.
    void eventos_data() { filasFichero(QStringLiteral("config/eventos-pagina.tsv")); }
    void eventos()
    {
        const FilaFichero c = filaFichero();
        idiomaIngles = c.si("ingles");
        PaginaConfiguracion p = pagina();
        // The snapshot is empty until a "foto" step, so a script compares against the page as it
        // was at its last "foto".
        QMap<QString, QString> foto;
        QStringList cambios;
        for (const QString &paso : c.resto()) {
            const QString verbo = paso.section(QLatin1Char(' '), 0, 0), valor = paso.section(QLatin1Char(' '), 1);
            if (verbo == QLatin1String("dato"))
                poner(p, {valor});
            else if (verbo == QLatin1String("foto"))
                foto = vistaPagina(p);
            else if (verbo == QLatin1String("tipo") || verbo == QLatin1String("umbral"))
                elegirEn(p, verbo, valor.toInt());
            else if (verbo == QLatin1String("tipoDesconocido"))
                p.CTIPO.llenar({QStringLiteral("otro")}, {7});
            else if (verbo == QLatin1String("cambios"))
                p.setCambios(valor == QLatin1String("1"));
            else
                cambios << paso;
        }
        QCOMPARE(diferencias(vistaPagina(p), conCambios(foto, cambios)), QString());
    }

    void valores_data() { filasFichero(QStringLiteral("config/valores.tsv")); }
    void valores()
    {
        const FilaFichero c = filaFichero();
        espanol(c.si("espanol"));
        const QString f = c["funcion"], entrada = c["entrada"];
        // Turns an optional into text through QVariant; an empty optional prints as "-".
        const auto o = [](const auto &v) { return v ? QVariant(*v).toString() : QStringLiteral("-"); };
        QString salida;
        if (f == QLatin1String("numerico")) {
            salida = esNumerico(entrada) ? QStringLiteral("1") : QStringLiteral("0");
        } else if (f == QLatin1String("voltios")) {
            salida = o(voltiosDeConfiguracion(entrada));
        } else if (f == QLatin1String("horario")) {
            salida = partirHorario(entrada).join(QLatin1Char('|'));
            // Also checks that splitting a schedule and joining it again gives back the exact
            // input.
            QCOMPARE(unirHorario(partirHorario(entrada)), entrada);
        } else if (f == QLatin1String("prevista")) {
            salida = o(clavePrevista(entrada));
        } else {
            // Any other function name tests the power-up time, with the input typed into
            // CSENSORTIEMPO.
            PaginaConfiguracion p = pagina();
            p.CSENSORTIEMPO.ponerTexto(entrada);
            salida = o(segundosAlimentacion(p));
        }
        QCOMPARE(salida, c["salida"]);
    }

    // One row per key, control and place; every control labelled in both languages (or by each sensor type).
    void filasDeLaTabla()
    {
        QSet<QString> claves, controles;
        QSet<int> lugares;
        for (const CampoPagina &c : camposPagina()) {
            // Places of zero or below may repeat; each positive place must be unique.
            QVERIFY2(c.lugar <= 0 || !lugares.contains(c.lugar), c.clave);
            lugares.insert(c.lugar);
            // Keys are compared in lower case, so two keys differing only in letter case count as
            // duplicates.
            QVERIFY2(!claves.contains(QString::fromLatin1(c.clave).toLower()), c.clave);
            claves.insert(QString::fromLatin1(c.clave).toLower());
            if (!c.control)
                continue;
            QVERIFY2(!controles.contains(QLatin1String(c.control)), c.control);
            controles.insert(QLatin1String(c.control));
            // A lookup by control name must return the address of this same table entry.
            QCOMPARE(campoDeControl(QLatin1String(c.control)), &c);
            for (const bool ingles : {false, true}) {
                idiomaIngles = ingles;
                // A field with a label in this language is done. A field without one must take its
                // label from another control, which must show text for each sensor type.
                if (!etiquetaCampo(c).isEmpty())
                    continue;
                QVERIFY2(c.rotulo.control && !c.rotulo.texto.existe(), c.control);
                PaginaConfiguracion p = pagina();
                for (const int tipo : {tipoPresion, tipoRadar, tipoGenerico}) {
                    elegirEn(p, QStringLiteral("tipo"), tipo);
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
        // Only these three are expected. gprs_APN in another letter case, DNS_enabled,
        // ZNT_adcFactor and SENSOR_vegacurve8 are not reported. The line without a colon and the
        // OK line are ignored. MQTT_servr appears twice but is listed once, in order of first
        // appearance.
        QCOMPARE(clavesDesconocidas(texto), (QStringList{"SENSOR_vegacurve9", "MQTT_servr", "SENSOR_password"}));
        const QString larga = QString(maxLongitudCampo, QLatin1Char('a'));
        // A value of exactly maxLongitudCampo characters is accepted.
        QCOMPARE(claveDemasiadoLarga("GPRS_apn:" + larga + "\r\n"), std::nullopt);
        // One character more is reported, naming the first key that is too long.
        QCOMPARE(claveDemasiadoLarga("GPRS_apn:a\r\nMQTT_id:a" + larga + "\r\n"), std::optional<QString>("MQTT_id"));
    }

    void superponer_data() { filasFichero(QStringLiteral("config/superposicion.tsv")); }
    void superponer()
    {
        const FilaFichero c = filaFichero();
        // The base text is overlaid with the top text, and the result is parsed the way a reading
        // parses it.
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
        // The masked text must leave each secret key absent, empty or holding only the mask.
        for (const char *k : {"GPRS_password", "LOGGER_serverPassword", "MQTT_password", "SENSOR_password", "ZNT_PIN"}) {
            const QString valor = claves.valor(QLatin1String(k));
            QVERIFY2(valor.isEmpty() || valor == mascaraSecreto, k);
        }
    }
};

ZNT_PRUEBA(TstPaginaConfiguracion)
#include "tst_pagina_configuracion.moc"
