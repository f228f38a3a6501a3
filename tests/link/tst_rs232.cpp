// The serial link against the simulated logger on a real pseudo-terminal.
#include "Simulador.h"
#include "link/RS232.h"
#include "protocol/Trama.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include "support/Pruebas.h"

#include <QtTest>

Q_DECLARE_METATYPE(MotivoEnlace)

class TstRS232 : public QObject
{
    Q_OBJECT

    RespuestaEnlace intercambiar(Simulador &sim, const Fallos &f, int timeoutMs, qint64 *ms = nullptr)
    {
        sim.setFallos(f);
        RS232 enlace;
        enlace.numCom = sim.rutaDispositivo();
        enlace.setTimeout(timeoutMs);
        QElapsedTimer t;
        t.start();
        const RespuestaEnlace r = enlace.sendData(*construirTrama(TramaLogin, QStringLiteral("1234")));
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
        const QByteArray r = intercambiar(sim, f, 1000).bytes;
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
        const RespuestaEnlace r = intercambiar(sim, f, 300, &ms);
        QVERIFY(r.bytes.isEmpty());
        QCOMPARE(r.motivo, MotivoEnlace::SinRespuesta);
        QVERIFY2(ms >= 300 && ms < 1000, qPrintable(QString::number(ms)));
    }

    void respuestaDemasiadoLarga()
    {
        Simulador sim;
        sim.iniciarEnHilo();
        Fallos f;
        f.gigante = true;
        const RespuestaEnlace r = intercambiar(sim, f, 1000);
        QVERIFY(r.bytes.isEmpty());
        QCOMPARE(r.motivo, MotivoEnlace::RespuestaDemasiadoLarga);
    }

    void puertoQueDesapareceAMitad()
    {
        Simulador sim;
        sim.iniciarEnHilo();
        Fallos f;
        f.desconectar = true;
        f.retardoMs = 20;
        // Whatever arrived before the port vanished is not a whole answer; no crash, no hang.
        const QByteArray r = intercambiar(sim, f, 1000).bytes;
        QVERIFY(!interpretarTrama(r).valida());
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
        QVERIFY(enlace.sendData(*construirTrama(TramaLogin, QStringLiteral("1234"))).bytes.isEmpty());
        QTest::qWait(300);  // the late answer lands in the closed port's buffer
        QCOMPARE(intercambiar(sim, Fallos(), 1000).bytes.toHex(), respuestaOk().toHex());
    }

    void puertoInexistente()
    {
        RS232 enlace;
        enlace.numCom = QStringLiteral("/dev/ttyZNT-no-existe");
        QCOMPARE(enlace.checkComm(), MotivoEnlace::PuertoInexistente);
        const RespuestaEnlace r = enlace.sendData("x");
        QVERIFY(r.bytes.isEmpty());
        QCOMPARE(r.motivo, MotivoEnlace::PuertoInexistente);
        QVERIFY(!enlace.commIsOpen());
    }

    void puertoOcupado()
    {
        Simulador sim;
        sim.iniciarEnHilo();
        QSerialPort otro(sim.rutaDispositivo());
        QVERIFY(otro.open(QIODevice::ReadWrite));
        RS232 enlace;
        enlace.numCom = sim.rutaDispositivo();
        QCOMPARE(enlace.checkComm(), MotivoEnlace::PuertoOcupado);
        QCOMPARE(enlace.sendData("x").motivo, MotivoEnlace::PuertoOcupado);
    }

    void erroresDelPuerto_data()
    {
        QTest::addColumn<QSerialPort::SerialPortError>("error");
        QTest::addColumn<MotivoEnlace>("alAbrir");
        QTest::addColumn<MotivoEnlace>("alIntercambiar");
        using E = QSerialPort;
        using M = MotivoEnlace;
        QTest::newRow("none") << E::NoError << M::Ninguno << M::Ninguno;
        QTest::newRow("not found") << E::DeviceNotFoundError << M::PuertoInexistente << M::PuertoInexistente;
        QTest::newRow("permission") << E::PermissionError << M::PuertoOcupado << M::PuertoOcupado;
        QTest::newRow("open") << E::OpenError << M::ErrorApertura << M::Desconectado;
        QTest::newRow("write") << E::WriteError << M::ErrorApertura << M::FalloEscritura;
        QTest::newRow("read") << E::ReadError << M::ErrorApertura << M::Desconectado;
        QTest::newRow("resource (port gone)") << E::ResourceError << M::ErrorApertura << M::Desconectado;
        QTest::newRow("unsupported setting") << E::UnsupportedOperationError << M::ErrorApertura << M::ParametrosLinea;
        QTest::newRow("unknown") << E::UnknownError << M::ErrorApertura << M::Desconectado;
        QTest::newRow("timeout") << E::TimeoutError << M::ErrorApertura << M::Desconectado;
        QTest::newRow("not open") << E::NotOpenError << M::ErrorApertura << M::Desconectado;
    }
    void erroresDelPuerto()
    {
        QFETCH(QSerialPort::SerialPortError, error);
        QFETCH(MotivoEnlace, alAbrir);
        QFETCH(MotivoEnlace, alIntercambiar);
        QCOMPARE(motivoDeError(error, true), alAbrir);
        QCOMPARE(motivoDeError(error, false), alIntercambiar);
    }

    void checkCommDejaElPuertoCerrado()
    {
        Simulador sim;
        sim.iniciarEnHilo();
        RS232 enlace;
        enlace.numCom = sim.rutaDispositivo();
        QCOMPARE(enlace.checkComm(), MotivoEnlace::Ninguno);
        QVERIFY(!enlace.commIsOpen());
        // Closed for real: another program can take the port now.
        QSerialPort otro(sim.rutaDispositivo());
        QVERIFY(otro.open(QIODevice::ReadWrite));
    }
    // An answer that comes after its exchange gave up is never taken for the next request's,
    // even of the same type and while the next one waits: the next exchange first lets the
    // line fall quiet for the failed exchange's first-byte wait.
    void respuestaTardiaNoEsLaSiguiente()
    {
        Simulador sim;
        sim.iniciarEnHilo();
        Fallos tarde;
        tarde.retardoMs = 350;  // 150 ms after the wait below
        sim.setFallos(tarde);
        RS232 enlace;
        enlace.numCom = sim.rutaDispositivo();
        enlace.setTimeout(200);
        QElapsedTimer reloj;
        reloj.start();
        // A wrong password: the late answer says "login needed".
        const RespuestaEnlace primera = enlace.sendData(*construirTrama(TramaLogin, QStringLiteral("mala")));
        QCOMPARE(primera.motivo, MotivoEnlace::SinRespuesta);
        QCOMPARE(enlace.silencioPendienteMs(), 200);
        sim.setFallos(Fallos());
        enlace.setTimeout(1000);
        const RespuestaEnlace segunda = enlace.sendData(*construirTrama(TramaLogin, QStringLiteral("1234")));
        const qint64 ms = reloj.elapsed();
        QCOMPARE(segunda.bytes.toHex(), respuestaOk().toHex());
        QCOMPARE(enlace.silencioPendienteMs(), 0);
        // Late answer at ~350 ms, then 200 ms of quiet, then the 50 ms answer and 100 ms silence.
        QVERIFY2(ms >= 650 && ms < 1300, qPrintable(QString::number(ms)));
        qInfo("failed exchange and the next one: %lld ms", ms);
    }

    // A device that trickles its answer one byte at a time for longer than a full answer
    // could take on the line: the exchange ends, malformed.
    void goteoTerminaComoMalformada()
    {
        Simulador sim;
        sim.iniciarEnHilo();
        Fallos f;
        f.goteoMs = 60;
        RS232 enlace;
        enlace.baudrate = 4000000;  // 70 000 bytes in 175 ms; a pseudo-terminal takes any speed
        qint64 ms = 0;
        sim.setFallos(f);
        enlace.numCom = sim.rutaDispositivo();
        enlace.setTimeout(200);
        QElapsedTimer reloj;
        reloj.start();
        const RespuestaEnlace r = enlace.sendData(*construirTrama(TramaLogin, QStringLiteral("1234")));
        ms = reloj.elapsed();
        QCOMPARE(r.motivo, MotivoEnlace::RespuestaDemasiadoLarga);
        QVERIFY(r.bytes.isEmpty());
        QVERIFY2(ms >= 375 && ms < 700, qPrintable(QString::number(ms)));
        QCOMPARE(enlace.silencioPendienteMs(), 200);
    }
};

ZNT_PRUEBA(TstRS232)
#include "tst_rs232.moc"
