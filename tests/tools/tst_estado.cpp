// The status labels and the status reading against the simulated logger.
#include "config/PaginaConfiguracion.h"
#include "config/TiposSensor.h"
#include "support/Banco.h"
#include "tools/Estado.h"

#include <QLocale>
#include "support/Pruebas.h"

#include <QtTest>

#include <ctime>

Q_DECLARE_METATYPE(LecturaEstado)

namespace {
const QString normal = QStringLiteral("18;3.612;12.00;2.35;26/12/05T11:35:20Z;red uno;1;0;1;1;57");

// A field of the normal answer replaced.
QString con(int indice, const QString &valor)
{
    QStringList c = normal.split(QLatin1Char(';'));
    c[indice] = valor;
    return c.join(QLatin1Char(';'));
}

PaginaEstado previa()
{
    return {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
            QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g"), QStringLiteral("h")};
}

// LCobertura, LRegistro, LSim, LBateria, LNivelSensor, LFechaHora, LFechaHoraUTC, LNumTransmisiones
QStringList rotulos(const PaginaEstado &e)
{
    return {e.LCobertura, e.LRegistro, e.LSim, e.LBateria, e.LNivelSensor, e.LFechaHora, e.LFechaHoraUTC, e.LNumTransmisiones};
}

const QString leyendo = QStringLiteral("Leyendo estado ...");
const QString alimentando = QStringLiteral("Aplicando alimentación al sensor durante 5 segundos ...");
const QString obteniendo = QStringLiteral("Obteniendo datos ...");
const QString quitando = QStringLiteral("Quitando alimentación de sensor ...");
const QString correcto = QStringLiteral("Operación ejecutada CORRECTAMENTE");
const QString error = QStringLiteral("Operación ejecutada con ERROR");
const QString ocupado = QStringLiteral("Operación ejecutada con ERROR. El dispositivo está ocupado");
const QString login = QStringLiteral("Operación ejecutada con ERROR. Necesita realizar un LOGIN en el dispositivo.");
const QString errorSensor = QStringLiteral("Operación ejecutada con ERROR en la lectura del SENSOR");

// Feedback that silences the device while the status is asked for, and only then.
class SilencioAlLeer : public FeedbackRegistro
{
public:
    Simulador *sim = nullptr;
    void setEstado(const QString &mensaje) override
    {
        FeedbackRegistro::setEstado(mensaje);
        Fallos f;
        f.silencio = mensaje == obteniendo;
        sim->setFallos(f);
    }
};
} // namespace

class TstEstado : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("TZ", "Europe/Madrid");
        tzset();
    }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void etiquetas_data()
    {
        QTest::addColumn<QString>("campos");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<LecturaEstado>("lectura");
        const QString local = QStringLiteral("05/12/2026 12:35:20");
        const QString utc = QStringLiteral("05/12/2026 11:35:20");
        QTest::newRow("radar, decimal comma") << normal << tipoRadar << "es_ES"
            << QStringList{"18", "RED UNO", "OK", "3,6", "2,35", local, utc, "57"} << LecturaEstado::Correcta;
        QTest::newRow("pressure: two decimals") << normal << tipoPresion << "es_ES"
            << QStringList{"18", "RED UNO", "OK", "3,61", "2,35", local, utc, "57"} << LecturaEstado::Correcta;
        QTest::newRow("generic, decimal point") << normal << tipoGenerico << "en_US"
            << QStringList{"18", "RED UNO", "OK", "3.6", "2.35", local, utc, "57"} << LecturaEstado::Correcta;
        QTest::newRow("not registered") << con(6, "0") << tipoRadar << "C"
            << QStringList{"18", "---", "OK", "3.6", "2.35", local, utc, "57"} << LecturaEstado::Correcta;
        QTest::newRow("flags holding a 1 anywhere") << con(6, "01").replace(";1;1;57", ";10;1;57") << tipoRadar << "C"
            << QStringList{"18", "RED UNO", "OK", "3.6", "2.35", local, utc, "57"} << LecturaEstado::Correcta;
        QTest::newRow("no SIM") << con(8, "2") << tipoRadar << "C"
            << QStringList{"18", "RED UNO", "ERROR", "3.6", "2.35", local, utc, "57"} << LecturaEstado::Correcta;
        QTest::newRow("sensor gave no reading") << con(3, "-1000.00") << tipoRadar << "C"
            << QStringList{"18", "RED UNO", "OK", "3.6", "ERROR", local, utc, "57"} << LecturaEstado::ErrorSensor;
        QTest::newRow("-1000.0 is a number") << con(3, "-1000.0") << tipoRadar << "es_ES"
            << QStringList{"18", "RED UNO", "OK", "3,6", "-1000,0", local, utc, "57"} << LecturaEstado::Correcta;
        QTest::newRow("summer stamp: summer offset") << con(4, "2026-07-15T10:00:00Z") << tipoRadar << "C"
            << QStringList{"18", "RED UNO", "OK", "3.6", "2.35", "15/07/2026 12:00:00", "15/07/2026 10:00:00", "57"}
            << LecturaEstado::Correcta;
        QTest::newRow("stamp that cannot be read") << con(4, "garbage") << tipoRadar << "C"
            << QStringList{"18", "RED UNO", "OK", "3.6", "2.35", "", "", "57"} << LecturaEstado::Fallida;
        QTest::newRow("battery not a number") << con(1, "n/a") << tipoPresion << "C"
            << QStringList{"18", "RED UNO", "OK", "n/a", "2.35", local, utc, "57"} << LecturaEstado::Correcta;
        QTest::newRow("10 fields") << normal.section(QLatin1Char(';'), 0, 9) << tipoRadar << "C"
            << rotulos(previa()) << LecturaEstado::Fallida;
        QTest::newRow("12 fields") << normal + QStringLiteral(";x") << tipoRadar << "C"
            << rotulos(previa()) << LecturaEstado::Fallida;
    }
    void etiquetas()
    {
        QFETCH(QString, campos);
        QFETCH(int, tipo);
        QFETCH(QString, locale);
        QFETCH(QStringList, esperadas);
        QFETCH(LecturaEstado, lectura);
        QLocale::setDefault(QLocale(locale));
        PaginaEstado e = previa();
        QCOMPARE(rellenarEstado(campos.split(QLatin1Char(';')), tipo, e), lectura);
        QCOMPARE(rotulos(e), esperadas);
    }

    void limpiar()
    {
        PaginaEstado e = previa();
        e.limpiar();
        QCOMPARE(e, PaginaEstado());
    }

    void lecturaCompleta()
    {
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
        Banco b;
        b.conLogin();
        PaginaConfiguracion p;
        valoresIniciales(p);
        p.CTIPO.seleccionar(p.CTIPO.buscarDato(tipoRadar));
        p.cambiosPendientes = false;
        PaginaEstado e;
        QVERIFY(b.cerrar(Accion::LeerEstado, leerEstadoDispositivo(b.op, p, e)));
        QCOMPARE(rotulos(e), (QStringList{"18", "RED UNO", "OK", "3,6", "2,35", "05/12/2026 12:35:20",
                                              "05/12/2026 11:35:20", "57"}));
        QCOMPARE(b.feedback.estados, (QStringList{leyendo, alimentando, obteniendo, quitando, correcto}));
        QCOMPARE(b.feedback.traza, (QStringList{"OK", "OK [" + normal + "]", "OK"}));
        QCOMPARE(b.feedback.botones, (QList<QPair<bool, bool>>{{false, false}, {true, true}}));
        QCOMPARE(b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesAlimentacion; }),
                 (QStringList{"1", "0"}));
        QVERIFY(!b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.sensorAlimentado; }));
    }

    void fallos_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("vistas");     // CUSTOMPOWERSENSOR arguments the device took
        QTest::addColumn<QStringList>("estados");
        QTest::addColumn<bool>("rellena");           // whether the labels were filled
        const QStringList completa{leyendo, alimentando, obteniendo, quitando};
        QTest::newRow("power-up busy") << "busy on" << QStringList{}
                                       << QStringList{leyendo, alimentando, ocupado, error} << false;
        QTest::newRow("not logged in") << "no login" << QStringList{}
                                       << QStringList{leyendo, alimentando, login, error} << false;
        QTest::newRow("power-up refused") << "refused on" << QStringList{}
                                          << QStringList{leyendo, alimentando, error} << false;
        QTest::newRow("status busy") << "busy status" << QStringList{"1", "0"} << completa + QStringList{error} << false;
        QTest::newRow("status login needed") << "login status" << QStringList{"1", "0"} << completa + QStringList{error} << false;
        QTest::newRow("10 fields") << "10" << QStringList{"1", "0"} << completa + QStringList{error} << false;
        QTest::newRow("12 fields") << "12" << QStringList{"1", "0"} << completa + QStringList{error} << false;
        QTest::newRow("sensor gave no reading") << "-1000.00" << QStringList{"1", "0"} << completa + QStringList{errorSensor} << true;
        QTest::newRow("stamp that cannot be read") << "stamp" << QStringList{"1", "0"} << completa + QStringList{error} << true;
        QTest::newRow("power-down busy after a good reading") << "busy off" << QStringList{"1"}
                                                              << completa + QStringList{ocupado, error} << true;
        QTest::newRow("sensor gave no reading, power-down busy") << "-1000.00 busy off" << QStringList{"1"}
                                                                 << completa + QStringList{ocupado, error} << true;
    }
    void fallos()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, vistas);
        QFETCH(QStringList, estados);
        QFETCH(bool, rellena);
        Banco b;
        if (caso != QLatin1String("no login"))
            b.conLogin();
        Fallos f;
        if (caso == QLatin1String("busy on"))
            f.ocupadoPorComando.insert(QStringLiteral("CUSTOMPOWERSENSOR,1"), 1);
        if (caso.endsWith(QLatin1String("busy off")))
            f.ocupadoPorComando.insert(QStringLiteral("CUSTOMPOWERSENSOR,0"), 1);
        if (caso == QLatin1String("busy status"))
            f.ocupadoPorComando.insert(QStringLiteral("CUSTOMGETSTATUS"), 1);
        if (caso == QLatin1String("login status"))
            f.loginPorComando.insert(QStringLiteral("CUSTOMGETSTATUS"), 1);
        b.sim.setFallos(f);
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            QStringList &c = d.herramientas.camposEstado;
            if (caso == QLatin1String("refused on"))
                d.herramientas.rechazadas.append(QStringLiteral("CUSTOMPOWERSENSOR,1"));
            if (caso == QLatin1String("10"))
                c.removeLast();
            if (caso == QLatin1String("12"))
                c.append(QStringLiteral("0"));
            if (caso.startsWith(QLatin1String("-1000.00")))
                c[3] = QStringLiteral("-1000.00");
            if (caso == QLatin1String("stamp"))
                c[4] = QStringLiteral("26/12/05 11:35:20Z");
        });
        PaginaConfiguracion p;
        valoresIniciales(p);
        PaginaEstado e = previa();
        QVERIFY(!b.cerrar(Accion::LeerEstado, leerEstadoDispositivo(b.op, p, e)));
        QCOMPARE(b.feedback.estados, estados);
        QCOMPARE(b.feedback.botones.value(b.feedback.botones.size() - 1), (QPair<bool, bool>{true, true}));
        QCOMPARE(b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesAlimentacion; }), vistas);
        QCOMPARE(e.LCobertura == QLatin1String("18"), rellena);
        if (!rellena)
            QCOMPARE(e, previa());
    }

    void sinRespuestaAlEstado()
    {
        Banco b;
        SilencioAlLeer feedback;
        feedback.sim = &b.sim;
        Operacion op{b, feedback, b.prompts};
        b.conLogin();
        PaginaConfiguracion p;
        valoresIniciales(p);
        PaginaEstado e = previa();
        const Desenlace d = leerEstadoDispositivo(op, p, e);
        QVERIFY(!d);
        feedback.setEstado(lineaEstado(Accion::LeerEstado, d));
        // The power-down waits first for the unanswered status to fall quiet, and says so.
        QCOMPARE(feedback.estados, (QStringList{leyendo, alimentando, obteniendo, quitando, lineaEsperaSilencio(), error}));
        QCOMPARE(feedback.traza, (QStringList{"OK", "OK"}));
        // Still powered down.
        QCOMPARE(b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesAlimentacion; }),
                 (QStringList{"1", "0"}));
        QCOMPARE(e, previa());
    }

    void cambiosSinEstablecer()
    {
        Banco b;
        b.conLogin();
        PaginaConfiguracion p;
        valoresIniciales(p);
        p.cambiosPendientes = true;
        const int antes = b.sim.peticionesRecibidas();
        PaginaEstado e;
        QVERIFY(!b.cerrar(Accion::LeerEstado, leerEstadoDispositivo(b.op, p, e)));
        QCOMPARE(b.prompts.mensajes.size(), 1);
        QVERIFY(b.prompts.mensajes.first().startsWith(QStringLiteral("Ha realizado cambios en la pantalla de configuración")));
        QCOMPARE(b.sim.peticionesRecibidas(), antes);
        QVERIFY(b.feedback.estados.isEmpty());
        QVERIFY(b.feedback.botones.isEmpty());
    }
};

ZNT_PRUEBA(TstEstado)
#include "tst_estado.moc"
