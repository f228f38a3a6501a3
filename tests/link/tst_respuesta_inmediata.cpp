// The serial link against loggers that answer at once, within the purge window, or echo the
// request and answer later, while both cores are kept busy: no answer is lost and no echo is
// taken for one.
#include "Simulador.h"
#include "link/RS232.h"
#include "protocol/Trama.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include "support/Pruebas.h"

#include <QtTest>

#include <memory>
#include <vector>

class TstRespuestaInmediata : public QObject
{
    Q_OBJECT

    QTemporaryDir cache;
    std::vector<std::unique_ptr<QProcess>> quemadores;

private slots:
    void initTestCase()
    {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        // Two busy loops, one a core, for as long as the test runs.
        for (int i = 0; i < 2; ++i) {
            auto p = std::make_unique<QProcess>();
            p->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            QVERIFY(p->waitForStarted());
            quemadores.push_back(std::move(p));
        }
    }
    void cleanupTestCase()
    {
        for (auto &p : quemadores) {
            p->kill();
            p->waitForFinished();
        }
        quemadores.clear();
    }

    void respuestas_data()
    {
        QTest::addColumn<int>("retardo");
        QTest::addColumn<bool>("eco");
        QTest::newRow("answer at once") << 0 << false;
        QTest::newRow("answer within 5 ms") << 5 << false;
        QTest::newRow("echo at once, answer 150 ms later") << 150 << true;
        QTest::newRow("echo and answer at once") << 0 << true;
    }
    void respuestas()
    {
        QFETCH(int, retardo);
        QFETCH(bool, eco);
        Simulador sim;
        sim.iniciarEnHilo();
        Fallos f;
        f.retardoMs = retardo;
        f.eco = eco;
        sim.setFallos(f);
        RS232 enlace;
        enlace.numCom = sim.rutaDispositivo();
        enlace.setTimeout(2000);
        const QByteArray esperada = construirTramaRespuesta(TramaLogin, EstadoAceptado, "OK");
        constexpr int veces = 25;
        int completas = 0;
        QStringList otras;
        for (int i = 0; i < veces; ++i) {
            const RespuestaEnlace r = enlace.sendData(*construirTrama(TramaLogin, QStringLiteral("1234")));
            if (r.bytes == esperada)
                ++completas;
            else
                otras.append(QString::fromLatin1(r.bytes.toHex()) + QLatin1Char('/') + QString::number(int(r.motivo.motivo)));
        }
        QVERIFY2(completas == veces, qPrintable(otras.join(QLatin1Char(' '))));
        QCOMPARE(sim.peticionesRecibidas(), veces);
    }
};

ZNT_PRUEBA(TstRespuestaInmediata)
#include "tst_respuesta_inmediata.moc"
