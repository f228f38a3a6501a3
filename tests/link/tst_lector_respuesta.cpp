// The answer reader with timings other than the serial link's, over a real pseudo-terminal.
#include "Simulador.h"
#include "link/LectorRespuesta.h"
#include "protocol/Trama.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QTimer>
#include <QtTest>

Q_DECLARE_METATYPE(MotivoEnlace)

class TstLectorRespuesta : public QObject
{
    Q_OBJECT

    std::unique_ptr<Simulador> sim;
    std::unique_ptr<QSerialPort> puerto;

    static QByteArray peticion() { return *construirTrama(TramaLogin, QStringLiteral("1234")); }
    static QByteArray respuestaOk() { return construirTramaRespuesta(TramaLogin, 0, "OK"); }

private slots:
    void init()
    {
        sim = std::make_unique<Simulador>();
        sim->iniciarEnHilo();
        puerto = std::make_unique<QSerialPort>(sim->rutaDispositivo());
        QVERIFY(puerto->open(QIODevice::ReadWrite));
    }
    void cleanup()
    {
        puerto.reset();
        sim.reset();
    }

    void tiempos_data()
    {
        QTest::addColumn<int>("purga");
        QTest::addColumn<int>("silencioFin");
        QTest::addColumn<int>("maxLectura");
        QTest::addColumn<bool>("eco");
        QTest::addColumn<int>("rafagas");
        QTest::addColumn<int>("pausa");
        QTest::addColumn<QByteArray>("esperado");
        const QByteArray ok = respuestaOk();
        const QByteArray mitad = ok.left(ok.size() / 2 + ok.size() % 2);
        QTest::newRow("100 ms silence cuts a 150 ms gap") << 10 << 100 << 0 << false << 2 << 150 << mitad;
        QTest::newRow("300 ms silence joins a 150 ms gap") << 0 << 300 << 0 << false << 2 << 150 << ok;
        QTest::newRow("small reads lose nothing") << 10 << 100 << 3 << false << 3 << 30 << ok;
        QTest::newRow("purge drops the echo") << 10 << 100 << 0 << true << 1 << 0 << ok;
        QTest::newRow("no purge keeps the echo") << 0 << 100 << 0 << true << 1 << 0 << peticion() + ok;
    }
    void tiempos()
    {
        QFETCH(int, purga);
        QFETCH(int, silencioFin);
        QFETCH(int, maxLectura);
        QFETCH(bool, eco);
        QFETCH(int, rafagas);
        QFETCH(int, pausa);
        QFETCH(QByteArray, esperado);
        Fallos f;
        f.retardoMs = 40;
        f.eco = eco;
        f.rafagas = rafagas;
        f.pausaRafagasMs = pausa;
        sim->setFallos(f);
        TiemposLectura t;
        t.ventanaPurgaMs = purga;
        t.silencioMs = silencioFin;
        t.maxLectura = maxLectura;
        t.limiteEscrituraMs = 2000;
        LectorRespuesta lector(*puerto, t);
        const RespuestaEnlace r = lector.intercambiar(peticion(), 1000);
        QCOMPARE(r.bytes.toHex(), esperado.toHex());
        QCOMPARE(r.motivo, MotivoEnlace::Ninguno);
    }

    void primerByteEnPasosEnteros()
    {
        Fallos f;
        f.silencio = true;
        sim->setFallos(f);
        TiemposLectura t;
        t.pasoPrimerByteMs = 100;
        t.silencioMs = 300;
        t.limiteEscrituraMs = 2000;
        LectorRespuesta lector(*puerto, t);
        QElapsedTimer reloj;
        reloj.start();
        const RespuestaEnlace r = lector.intercambiar(peticion(), 250);  // three steps of 100 ms
        const qint64 ms = reloj.elapsed();
        QCOMPARE(r.motivo, MotivoEnlace::SinRespuesta);
        QVERIFY(r.bytes.isEmpty());
        QVERIFY2(ms >= 300 && ms < 1000, qPrintable(QString::number(ms)));
    }

    void interrupcionTerminaLaEspera()
    {
        Fallos f;
        f.silencio = true;
        sim->setFallos(f);
        TiemposLectura t;
        t.ventanaPurgaMs = 10;
        t.silencioMs = 100;
        t.limiteEscrituraMs = 2000;
        LectorRespuesta lector(*puerto, t);
        QTimer::singleShot(100, [&lector] { lector.interrumpir(MotivoEnlace::Desconectado); });
        QElapsedTimer reloj;
        reloj.start();
        const RespuestaEnlace r = lector.intercambiar(peticion(), 5000);
        QCOMPARE(r.motivo, MotivoEnlace::Desconectado);
        QVERIFY(r.bytes.isEmpty());
        QVERIFY2(reloj.elapsed() < 2000, qPrintable(QString::number(reloj.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TstLectorRespuesta)
#include "tst_lector_respuesta.moc"
