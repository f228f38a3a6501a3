// Setting the device clock from this computer's local time, against the simulated logger.
#include "support/Banco.h"
#include "tools/Estado.h"
#include "tools/Reloj.h"
#include "base/Idioma.h"
#include "protocol/Trama.h"

#include <QLocale>
#include "support/Pruebas.h"

#include <QtTest>

#include <ctime>

namespace {
QDateTime lectura(int a, int m, int d, int h, int mi, int s)
{
    return QDateTime(QDate(a, m, d), QTime(h, mi, s), Qt::UTC);
}

void usarZona(const QByteArray &zona)
{
    qputenv("TZ", zona);
    tzset();
}

PaginaEstado previa()
{
    PaginaEstado e;
    e.LCobertura = QStringLiteral("18");
    e.LFechaHora = QStringLiteral("antes");
    e.LFechaHoraUTC = QStringLiteral("antes UTC");
    return e;
}

QDateTime relojDe(Banco &b)
{
    return b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.reloj; });
}

const QString errorPunto = QStringLiteral("Operación ejecutada con ERROR.");
} // namespace

class TstReloj : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QStringLiteral("es_ES"))); }
    void cleanup()
    {
        qunsetenv("TZ");
        tzset();
        QLocale::setDefault(QLocale::c());
    }

    void ajusta_data()
    {
        QTest::addColumn<QByteArray>("zona");
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<QDateTime>("utc");
        QTest::newRow("one hour ahead, no DST") << QByteArray("Etc/GMT-1") << lectura(2026, 12, 5, 11, 35, 20)
                                                << lectura(2026, 12, 5, 10, 35, 20);
        QTest::newRow("Madrid summer") << QByteArray("Europe/Madrid") << lectura(2026, 7, 1, 0, 30, 0)
                                       << lectura(2026, 6, 30, 22, 30, 0);
        QTest::newRow("repeated hour: the summer reading") << QByteArray("Europe/Madrid") << lectura(2026, 10, 25, 2, 30, 0)
                                                           << lectura(2026, 10, 25, 0, 30, 0);
    }
    void ajusta()
    {
        QFETCH(QByteArray, zona);
        QFETCH(QDateTime, local);
        QFETCH(QDateTime, utc);
        usarZona(zona);
        Banco b;
        b.conLogin();
        b.prompts.respuestas = {true};
        // The question shows the time then; the time set is read again after the answer.
        QList<QDateTime> horas{local.addSecs(-7), local};
        PaginaEstado e = previa();
        QVERIFY(b.cerrar(Accion::AjustarHora, ajustarHoraDispositivo(b.op, e, [&horas] { return horas.takeFirst(); })));
        QCOMPARE(b.prompts.preguntas, QStringList{"¿Desea configurar manualmente el Sensor con la hora LOCAL: "
                                                  + formatearFechaGeneral(local.addSecs(-7)) + " ?"});
        QCOMPARE(b.sim.ultimaPeticion(), construirTrama(TramaComando, "AT^KORVENTIS=SETRTC," + formatearFechaRTC(utc)).value());
        QCOMPARE(relojDe(b), utc);
        QCOMPARE(b.feedback.estados, (QStringList{"Estableciendo hora (" + formatearFechaGeneral(local) + ")...",
                                                  "Operación ejecutada CORRECTAMENTE."}));
        QCOMPARE(b.feedback.traza, QStringList{"OK"});
        QCOMPARE(b.feedback.botones, (QList<QPair<bool, bool>>{{false, false}, {true, true}}));
        QCOMPARE(e.LFechaHora, formatearFechaGeneral(local));
        QCOMPARE(e.LFechaHoraUTC, formatearFechaGeneral(utc));
        QCOMPARE(e.LCobertura, QStringLiteral("18"));
    }

    void textoEnviado()
    {
        usarZona("Etc/GMT-1");
        Banco b;
        b.conLogin();
        b.prompts.respuestas = {true};
        PaginaEstado e;
        QVERIFY(b.cerrar(Accion::AjustarHora, ajustarHoraDispositivo(b.op, e, [] { return lectura(2026, 12, 5, 11, 35, 20); })));
        QCOMPARE(b.sim.ultimaPeticion(), construirTrama(TramaComando, "AT^KORVENTIS=SETRTC,26/12/05,10:35:20").value());
        QCOMPARE(e.LFechaHora, QStringLiteral("5/12/26 11:35:20"));
    }

    void respondeNo()
    {
        Banco b;
        b.conLogin();
        const int antes = b.sim.peticionesRecibidas();
        PaginaEstado e = previa();
        QVERIFY(!b.cerrar(Accion::AjustarHora, ajustarHoraDispositivo(b.op, e)));
        QCOMPARE(b.prompts.preguntas.size(), 1);
        QCOMPARE(b.sim.peticionesRecibidas(), antes);
        QCOMPARE(e, previa());
        QVERIFY(b.feedback.estados.isEmpty());
        QVERIFY(b.feedback.botones.isEmpty());
    }

    void horaSaltada()
    {
        usarZona("Europe/Madrid");
        Banco b;
        b.conLogin();
        b.prompts.respuestas = {true};
        const int antes = b.sim.peticionesRecibidas();
        PaginaEstado e = previa();
        QVERIFY(!b.cerrar(Accion::AjustarHora, ajustarHoraDispositivo(b.op, e, [] { return lectura(2026, 3, 29, 2, 30, 0); })));
        QCOMPARE(b.sim.peticionesRecibidas(), antes);
        QCOMPARE(b.feedback.estados, QStringList{errorPunto});
        QCOMPARE(b.feedback.botones, (QList<QPair<bool, bool>>{{false, false}, {true, true}}));
        QCOMPARE(e.LFechaHora, QString());
        QCOMPARE(e.LFechaHoraUTC, QString());
    }

    void fallos_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QStringList>("traza");
        QTest::newRow("busy") << "busy" << "Operación ejecutada con ERROR. El dispositivo está ocupado." << QStringList{};
        QTest::newRow("login needed") << "login"
                                      << "Operación ejecutada con ERROR. Necesita realizar un LOGIN en el dispositivo."
                                      << QStringList{};
        QTest::newRow("answer without OK, still traced") << "refused" << errorPunto << QStringList{"ERROR"};
        QTest::newRow("no answer") << "silent" << errorPunto << QStringList{};
    }
    void fallos()
    {
        QFETCH(QString, caso);
        QFETCH(QString, estado);
        QFETCH(QStringList, traza);
        Banco b;
        if (caso != QLatin1String("login"))
            b.conLogin();
        Fallos f;
        f.silencio = caso == QLatin1String("silent");
        if (caso == QLatin1String("busy"))
            f.ocupadoPorComando.insert(QStringLiteral("SETRTC"), 1);
        b.sim.setFallos(f);
        if (caso == QLatin1String("refused"))
            b.sim.conDispositivo([](DispositivoSimulado &d) { d.herramientas.rechazadas.append(QStringLiteral("SETRTC")); });
        b.prompts.respuestas = {true};
        PaginaEstado e = previa();
        QVERIFY(!b.cerrar(Accion::AjustarHora, ajustarHoraDispositivo(b.op, e)));
        QCOMPARE(b.feedback.estados.size(), 2);
        QCOMPARE(b.feedback.ultimoEstado(), estado);
        QCOMPARE(b.feedback.traza, traza);
        QCOMPARE(b.feedback.botones.value(b.feedback.botones.size() - 1), (QPair<bool, bool>{true, true}));
        // The clock labels stay empty until the next reading or setting.
        QCOMPARE(e.LFechaHora, QString());
        QCOMPARE(e.LFechaHoraUTC, QString());
        QVERIFY(!relojDe(b).isValid());
    }

    void ingles()
    {
        idiomaIngles = true;
        usarZona("Etc/GMT-1");
        Banco b;
        b.conLogin();
        b.prompts.respuestas = {true};
        PaginaEstado e;
        const bool r = bool(b.cerrar(Accion::AjustarHora, ajustarHoraDispositivo(b.op, e, [] { return lectura(2026, 12, 5, 11, 35, 20); })));
        idiomaIngles = false;
        QVERIFY(r);
        QCOMPARE(b.prompts.preguntas.value(0), QStringLiteral("Do you want to configure the Sensor with LOCAL time: 5/12/26 11:35:20  ?"));
        QCOMPARE(b.feedback.estados, (QStringList{"Setting time (5/12/26 11:35:20)...", "operation SUCCESSFULLY executed."}));
    }
};

ZNT_PRUEBA(TstReloj)
#include "tst_reloj.moc"
