// The serial link against the simulated logger on a real pseudo-terminal.
#include "Simulador.h"
#include "link/RS232.h"
#include "protocol/Trama.h"
#include "support/Guiones.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QtTest>

class TstRS232 : public QObject
{
    Q_OBJECT

    QByteArray intercambiar(Simulador &sim, const Fallos &f, int timeoutMs, PromptsGuion *prompts = nullptr,
                            qint64 *ms = nullptr)
    {
        sim.setFallos(f);
        RS232 enlace(prompts);
        enlace.numCom = sim.rutaDispositivo();
        enlace.setTimeout(timeoutMs);
        QElapsedTimer t;
        t.start();
        const QByteArray r = enlace.sendData(*construirTrama(TramaLogin, QStringLiteral("1234")));
        if (ms)
            *ms = t.elapsed();
        [&] { QVERIFY(!enlace.commIsOpen()); }();
        return r;
    }

    static QByteArray respuestaOk() { return construirTramaRespuesta(TramaLogin, 0, "OK"); }

private slots:
    void respuestas_data()
    {
        QTest::addColumn<int>("retardo");
        QTest::addColumn<int>("rafagas");
        QTest::addColumn<int>("pausa");
        QTest::addColumn<bool>("eco");
        QTest::addColumn<bool>("completa");
        QTest::newRow("plain answer") << 20 << 1 << 0 << false << true;
        QTest::newRow("echo within 10 ms is dropped") << 40 << 1 << 0 << true << true;
        QTest::newRow("bursts 60 ms apart are joined") << 20 << 3 << 60 << false << true;
        QTest::newRow("a 150 ms gap ends the answer") << 20 << 2 << 150 << false << false;
    }
    void respuestas()
    {
        QFETCH(int, retardo);
        QFETCH(int, rafagas);
        QFETCH(int, pausa);
        QFETCH(bool, eco);
        QFETCH(bool, completa);
        Simulador sim;
        sim.iniciarEnHilo();
        Fallos f;
        f.retardoMs = retardo;
        f.rafagas = rafagas;
        f.pausaRafagasMs = pausa;
        f.eco = eco;
        const QByteArray r = intercambiar(sim, f, 1000);
        if (completa)
            QCOMPARE(r.toHex(), respuestaOk().toHex());
        else
            QCOMPARE(r.toHex(), respuestaOk().left(respuestaOk().size() / 2 + respuestaOk().size() % 2).toHex());
    }

    void silencioDevuelveVacioTrasElTimeout()
    {
        Simulador sim;
        sim.iniciarEnHilo();
        Fallos f;
        f.silencio = true;
        qint64 ms = 0;
        QVERIFY(intercambiar(sim, f, 300, nullptr, &ms).isEmpty());
        QVERIFY2(ms >= 300 && ms < 1000, qPrintable(QString::number(ms)));
    }

    void respuestaDemasiadoLarga()
    {
        Simulador sim;
        sim.iniciarEnHilo();
        Fallos f;
        f.gigante = true;
        QVERIFY(intercambiar(sim, f, 1000).isEmpty());
    }

    void puertoQueDesapareceAMitad()
    {
        Simulador sim;
        sim.iniciarEnHilo();
        Fallos f;
        f.desconectar = true;
        f.retardoMs = 20;
        // Whatever arrived before the port vanished is not a whole answer; no crash, no hang.
        const QByteArray r = intercambiar(sim, f, 1000);
        QVERIFY(interpretarTrama(r).estado != 0);
    }

    void bytesViejosSeDescartan()
    {
        Simulador sim;
        sim.iniciarEnHilo();
        Fallos f;
        f.retardoMs = 20;
        f.silencio = true;
        // An answer that arrives after the exchange gave up must not leak into the next one.
        Fallos tarde;
        tarde.retardoMs = 250;
        sim.setFallos(tarde);
        RS232 enlace;
        enlace.numCom = sim.rutaDispositivo();
        enlace.setTimeout(100);
        QVERIFY(enlace.sendData(*construirTrama(TramaLogin, QStringLiteral("1234"))).isEmpty());
        QTest::qWait(300);  // the late answer lands in the closed port's buffer
        QCOMPARE(intercambiar(sim, Fallos(), 1000).toHex(), respuestaOk().toHex());
    }

    void puertoInexistente()
    {
        PromptsGuion prompts;
        RS232 enlace(&prompts);
        enlace.numCom = QStringLiteral("/dev/ttyZNT-no-existe");
        QVERIFY(!enlace.checkComm());
        QVERIFY(enlace.sendData("x").isEmpty());
        QCOMPARE(prompts.mensajes.value(0), QStringLiteral("El puerto serie seleccionado no existe"));
        QVERIFY(!enlace.commIsOpen());
    }

    void puertoOcupado()
    {
        Simulador sim;
        sim.iniciarEnHilo();
        QSerialPort otro(sim.rutaDispositivo());
        QVERIFY(otro.open(QIODevice::ReadWrite));
        PromptsGuion prompts;
        RS232 enlace(&prompts);
        enlace.numCom = sim.rutaDispositivo();
        QVERIFY(!enlace.checkComm());
        QCOMPARE(prompts.mensajes.value(0), QStringLiteral("El puerto serie está siendo usado por otra aplicación"));
    }

    void checkCommDejaElPuertoCerrado()
    {
        Simulador sim;
        sim.iniciarEnHilo();
        RS232 enlace;
        enlace.numCom = sim.rutaDispositivo();
        QVERIFY(enlace.checkComm());
        QVERIFY(!enlace.commIsOpen());
        // Closed for real: another program can take the port now.
        QSerialPort otro(sim.rutaDispositivo());
        QVERIFY(otro.open(QIODevice::ReadWrite));
    }
};

QTEST_GUILESS_MAIN(TstRS232)
#include "tst_rs232.moc"
