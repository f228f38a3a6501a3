// Reading, writing and leaving configuration against the simulated logger.
#include "config/LecturaConfiguracion.h"
#include "config/OperacionesConfiguracion.h"
#include "config/VistaPagina.h"
#include "files/ListaFicheros.h"
#include "protocol/Trama.h"
#include "sensor/InicializacionSensor.h"
#include "sensor/ValoresSensor.h"
#include "tools/Estado.h"
#include "tools/PruebasDispositivo.h"
#include "support/Banco.h"
#include "support/Demo.h"
#include "support/DesenlacePrueba.h"
#include "support/Pruebas.h"
#include "support/TablaFichero.h"

#include <QtTest>

#include <memory>

namespace {

// The logger's configuration: "demo", "demo KEY=value", "demo -KEY" or a text of its own.
QString equipo(const QString &celda)
{
    // After "demo " comes the change, "KEY=value" or "-KEY"; for plain "demo" it is empty.
    const QString cambio = celda.mid(5);  // "KEY=value" or "-KEY"
    // Plain "demo" gives the demo configuration, and any cell not starting with "demo" is the
    // logger's text as it stands.
    if (!celda.startsWith(QLatin1String("demo")) || cambio.isEmpty())
        return celda == QLatin1String("demo") ? configuracionDemo() : celda;
    const bool quitar = cambio.startsWith(QLatin1Char('-'));
    const QString clave = quitar ? cambio.mid(1) : cambio.section(QLatin1Char('='), 0, 0);
    // The replacement line is "KEY:value" ending in CRLF; removing a key replaces its line with
    // nothing.
    const QString linea = quitar ? QString() : clave + u':' + cambio.section(u'=', 1) + QStringLiteral("\r\n");
    // The key's whole line in the demo configuration, up to its CRLF, is replaced, e.g. "demo
    // KEY=x" turns "KEY:old" into "KEY:x".
    return configuracionDemo().replace(QRegularExpression(clave + QStringLiteral(":[^\r]*\r\n")), linea);
}

// A parameter string as the table writes it: "c+n" pads one with c to fill a frame and n bytes more.
QString cadena(const QString &celda)
{
    // Any cell not of the form "c+n" is the parameter string itself.
    if (celda.size() < 3 || celda.at(1) != QLatin1Char('+'))
        return celda;
    const QString abre = QStringLiteral("{ZNT_TPServer:"), cierra = QStringLiteral("\\r\\n}");
    const qsizetype prefijo = QStringLiteral("AT^KORVENTIS=SETPARAMS,").size();
    // The prefix is 23 characters, `abre` 14 and `cierra` 5 (its backslashes are literal), so
    // "x+0" yields 65493 'x's and, with the prefix, 65535 characters; "x+1" is one more.
    return abre + QString(65535 + celda.mid(2).toInt() - prefijo - abre.size() - cierra.size(), celda.at(0)) + cierra;
}

// An outcome as the table writes it: kind[+matiz:detail].
Desenlace desenlaceDe(const QString &texto)
{
    // The kind comes before '+'; the optional nuance is "name:detail", its name looked up in the
    // list of nuance names.
    const Desenlace d(tipoDesenlaceDe(texto.section(QLatin1Char('+'), 0, 0)));
    const QString matiz = texto.section(QLatin1Char('+'), 1);
    const auto m = Desenlace::Matiz(nombresMaticesDesenlace().indexOf(matiz.section(QLatin1Char(':'), 0, 0)));
    return matiz.isEmpty() ? d : d.con(m, matiz.section(QLatin1Char(':'), 1));
}

// The buttons' states in order: "01 11" (enabled or not, then the login button).
QString botones(const QList<QPair<bool, bool>> &lista)
{
    QStringList r;
    for (const auto &b : lista)
        r << QString::number(b.first) + QString::number(b.second);
    return r.join(QLatin1Char(' '));
}

// A link that answers each request with the next prepared frame and keeps the requests.
struct EnlaceGuion : Link, SelectorEnlace
{
    // Opening always succeeds and closing always reports true, so only the scripted answers decide
    // the outcome.
    CausaEnlace openComm() override { return MotivoEnlace::Ninguno; }
    bool closeComm() override { return true; }
    RespuestaEnlace sendData(const QByteArray &datos) override
    {
        // Every request is recorded, answered or not, so a test can count them and check their
        // content.
        peticiones.append(datos);
        if (respuestas.isEmpty())
            return RespuestaEnlace{{}, MotivoEnlace::SinRespuesta};
        return RespuestaEnlace{respuestas.takeFirst()};
    }
    int timeout() const override { return espera; }
    void setTimeout(int ms) override { espera = ms; }
    Link *enlaceActual() override { return this; }

    // `respuestas` are consumed from the front, one per request.
    QList<QByteArray> respuestas, peticiones;
    int espera = 0;
};

// An answer frame; status -1 gives a frame whose checksum does not hold.
QByteArray respuesta(int estado, const QByteArray &texto)
{
    // A negative status still builds a valid frame with status 0, which is then spoiled.
    QByteArray trama = construirTramaRespuesta(TramaComando, estado < 0 ? 0 : estado, texto);
    if (estado < 0)
        trama[trama.size() - 2] = char(trama.at(trama.size() - 2) ^ 0x55);
    return trama;
}

// Pressure sensor values accepted at once, with the sensor powered for the reading.
struct PeticionAceptada : PeticionSensor
{
    // Counts how often the calibration asked for sensor values.
    int pedidas = 0;
    void pedirValores(PaginaConfiguracion &p, int) override
    {
        ++pedidas;
        // The same values on every call, so the page after calibration is fixed by the table.
        setParametrosSensor(p, QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("16"), QStringLiteral("3,2"), {},
                            1);
    }
};

} // namespace

class TstOperacionesConfiguracion : public QObject
{
    Q_OBJECT
    std::unique_ptr<Banco> banco;  // one simulated logger for every row

    // The logger as a row starts: holding config, logged in or not, answering the next requests busy.
    Banco &preparar(bool login, int ocupado = 0, const QString &config = configuracionDemo())
    {
        Banco &b = *banco;
        // A global scale on the operations' waits keeps the table's delays short; the "espera"
        // column is measured at this scale.
        escalaEsperas = 0.002;
        Fallos f;
        // The simulator answers that many of the next requests as busy.
        f.ocupadoProximas = ocupado;
        b.sim.setFallos(f);
        b.sim.setConfiguracion(config);
        // Login state and reload count are reset because the one logger is shared by every row.
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            d.logueado = login;
            d.recargas = 0;
        });
        // Fresh recorders, so buttons, states, traces and messages hold only this row's operation.
        b.feedback = FeedbackRegistro();
        b.prompts = PromptsGuion();
        return b;
    }

private slots:
    // One simulated logger serves every row, and `preparar` restores what each row depends on.
    void initTestCase() { banco = std::make_unique<Banco>(); }
    void cleanupTestCase() { banco.reset(); }

    // The operations of config/operaciones.tsv on the shared logger.
    void operaciones_data() { filasFichero(QStringLiteral("config/operaciones.tsv")); }
    void operaciones()
    {
        const FilaFichero c = filaFichero();
        Banco &b = preparar(c.si("login"), c.entero("ocupado"), equipo(c["equipo"]));
        // The prompts give that single answer to the first question put to them.
        b.prompts.respuestas = {c.si("respuesta")};
        b.feedback.habilitarBotones(true, true);  // as the window leaves them between operations
        PaginaConfiguracion p;
        valoresIniciales(p);
        // "demo" in the page column loads the demo configuration into the page before the row's
        // own changes.
        if (c["pagina"] == QLatin1String("demo"))
            QVERIFY(actualizarConfiguracion(configuracionDemo(), p));
        // Changes are "KEY=value" items separated by '|'.
        poner(p, c["cambios"].split(QLatin1Char('|'), Qt::SkipEmptyParts));
        const PaginaConfiguracion antes = p;
        // The simulator's request count keeps growing across rows, so only the difference is
        // checked.
        const int peticiones = b.sim.peticionesRecibidas();
        QElapsedTimer reloj;
        reloj.start();
        Desenlace d;
        QString foco;
        PaginaEstado estado;
        PeticionAceptada peticion;
        ListaFicheros lista;
        // Anything other than the names tested here runs the local test button.
        if (c["operacion"] == QLatin1String("leer")) {
            d = leerConfiguracionDispositivo(b.op, p);
        } else if (c["operacion"] == QLatin1String("establecer")) {
            const ResultadoEstablecer r = establecerConfiguracion(b.op, p);
            d = r.desenlace;
            foco = r.comprobacion.foco;
        } else if (c["operacion"] == QLatin1String("salir")) {
            d = salirConfiguracion(b.op, p);
        } else if (c["operacion"] == QLatin1String("setConfig")) {
            d = ::setConfig(b.op, cadena(c["cadena"]), false);
        } else if (c["operacion"] == QLatin1String("estado")) {
            d = leerEstadoDispositivo(b.op, p, estado);
        } else if (c["operacion"] == QLatin1String("checkCambios")) {  // Cancelado: the caller stops
            d = ::checkCambios(p, b.prompts) ? Desenlace::Cancelado : Desenlace::Correcto;
        } else if (c["operacion"] == QLatin1String("calibrar")) {
            d = BCalibrar_Click(b.op, p, peticion);
        } else {
            d = BTestLocal_Click(b.op, p, lista);
        }
        // The operation must have waited at least the row's "espera" milliseconds.
        QVERIFY(reloj.elapsed() >= c.entero("espera"));
        // A local failure's reason is the message box's.
        QCOMPARE(d.tipo == Desenlace::FalloLocal ? Desenlace(d.tipo) : d, desenlaceDe(c["desenlace"]));
        // An empty "peticiones" column skips the request count.
        if (!c["peticiones"].isEmpty())
            QCOMPARE(b.sim.peticionesRecibidas() - peticiones, c.entero("peticiones"));
        QCOMPARE(b.sim.recargas(), c.entero("recargas"));
        // "*" skips the check of the buttons' states.
        if (c["botones"] != QLatin1String("*"))
            QCOMPARE(botones(b.feedback.botones), c["botones"]);
        if (!c["estado"].isEmpty())
            QCOMPARE(b.feedback.estados.value(0), c["estado"]);
        QCOMPARE(b.prompts.mensajes.join(QLatin1Char('|')), c["aviso"]);
        QCOMPARE(foco, c["foco"]);
        // Every remaining column is "name=value"; the name selects what is read after the
        // operation, and a name not handled here reads as empty.
        for (const QString &despues : c.resto()) {
            const QString nombre = despues.section(QLatin1Char('='), 0, 0);
            QString valor;
            if (nombre.startsWith(QLatin1String("sim.")))
                valor = b.sim.valor(nombre.mid(4));
            else if (nombre.startsWith(QLatin1String("pagina.")))
                valor = vistaPagina(p).value(nombre.mid(7));
            else if (nombre == QLatin1String("pagina"))
                valor = p == antes ? QStringLiteral("antes") : diferencias(vistaPagina(p), vistaPagina(antes));
            else if (nombre.startsWith(QLatin1String("releida."))) {  // a new reading of the logger
                // A fresh page read from the logger shows what the logger now holds, not what the
                // page kept.
                PaginaConfiguracion otra;
                valoresIniciales(otra);
                QVERIFY(leerConfiguracionDispositivo(b.op, otra));
                valor = vistaPagina(otra).value(nombre.mid(8));
            } else if (nombre == QLatin1String("traza"))
                valor = QString::number(b.feedback.traza.size());
            else if (nombre.startsWith(QLatin1String("traza.")))
                valor = b.feedback.traza.value(nombre.mid(6).toInt());
            else if (nombre == QLatin1String("pedidas"))
                valor = QString::number(peticion.pedidas);
            else if (nombre == QLatin1String("preguntas"))  // whether each question had an icon
                for (const bool icono : b.prompts.preguntasIcono)
                    valor += QString::number(icono);
            else if (nombre == QLatin1String("logueado"))
                valor = QString::number(b.sim.logueado());
            else if (nombre == QLatin1String("mascaraEnEquipo"))
                valor = QString::number(b.sim.configuracion().contains(QStringLiteral("********")));
            else if (nombre == QLatin1String("botones.ultimo"))
                valor = botones({b.feedback.botones.value(b.feedback.botones.size() - 1)});
            // Comparing the whole "name=value" text makes a failure show which column differed.
            QCOMPARE(nombre + QLatin1Char('=') + valor, despues);
        }
    }

    void recarga_data() { filasFichero(QStringLiteral("config/respuestas-recarga.tsv")); }
    void recarga()
    {
        const FilaFichero c = filaFichero();
        EnlaceGuion enlace;
        // The write is answered with the row's status; -1 gives a frame whose checksum fails.
        enlace.respuestas = {respuesta(c.entero("escritura"), "OK")};
        // A second frame answers the reload request, if the row has one.
        if (!c["recarga"].isEmpty())
            enlace.respuestas.append(respuesta(c.entero("recarga"), c["texto"].toLatin1()));
        FeedbackRegistro feedback;
        PromptsGuion prompts;
        Operacion op{enlace, feedback, prompts};
        const Desenlace d = ::setConfig(op, QStringLiteral("{a:b\\r\\n}"), true);
        QCOMPARE(d.tipo, desenlaceDe(c["desenlace"]).tipo);
        // Any nonzero write status stops before the reload; status 0 sends a second request.
        QCOMPARE(enlace.peticiones.size(), c.entero("escritura") ? 1 : 2);
        QVERIFY(enlace.peticiones.size() == 1 || enlace.peticiones.at(1).contains("AT^KORVENTIS=RELOADCONFIG"));
        // The trace must equal the row's remaining columns, in order.
        QCOMPARE(feedback.traza, c.resto());
        // Success leaves a single record with both buttons enabled; failure records no button
        // state.
        QCOMPARE(botones(feedback.botones), d ? QStringLiteral("11") : QString());
    }

};

ZNT_PRUEBA(TstOperacionesConfiguracion)
#include "tst_operaciones_configuracion.moc"
