// The sensor power buttons and setPower against the simulated logger (their refusals are in
// tst_fallos_herramientas).
#include "base/Idioma.h"
#include "support/EnlaceCortado.h"
#include "support/FallosOrden.h"
#include "support/Pruebas.h"
#include "tools/Power.h"

#include <QtTest>

class TstPower : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { idiomaIngles = false; }

    void botones_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("ingles");
        QTest::addColumn<QString>("orden");  // the argument the device took
        QTest::addColumn<QString>("paso");   // the status line while it runs
        QTest::newRow("on") << 0 << false << "1" << "Activando alimentación sensor ...";
        // Already off: the command goes all the same.
        QTest::newRow("off while off") << 1 << false << "0" << "Desactivando alimentación sensor ...";
        QTest::newRow("any other index is off") << 7 << false << "0" << "Desactivando alimentación sensor ...";
        QTest::newRow("on, English") << 0 << true << "1" << "Power up sensor ...";
        QTest::newRow("off, English") << 1 << true << "0" << "Power down sensor ...";
    }
    void botones()
    {
        QFETCH(int, index);
        QFETCH(bool, ingles);
        QFETCH(QString, orden);
        QFETCH(QString, paso);
        idiomaIngles = ingles;
        Banco b;
        b.conLogin();
        QCOMPARE(alimentacionSensor(b.op, index), Desenlace(Desenlace::Correcto));
        QCOMPARE(b.feedback.estados, QStringList{paso});
        QCOMPARE(b.feedback.traza, QStringList{"OK"});
        QVERIFY(b.feedback.botones.isEmpty());  // the other buttons are left alone
        QCOMPARE(ordenesAlimentacion(b), QStringList{orden});
        QCOMPARE(b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.sensorAlimentado; }), index == 0);
    }

    // The buttons over a failing link (the radar dialog powers through them too): a power-down
    // whose answer is lost is sent once more over the link opened again; one that cannot be
    // confirmed, and a power-up that may have gone through, say the sensor may still be powered.
    void enlacePerdido_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArrayList>("perdidas");  // frames whose answer is lost, one entry each time
        QTest::addColumn<bool>("cortado");             // the link does not open
        QTest::addColumn<QStringList>("vistas");       // CUSTOMPOWERSENSOR arguments the device took
        QTest::addColumn<bool>("quizaAlimentado");
        const QByteArray off = "CUSTOMPOWERSENSOR,0";
        QTest::newRow("off, answer lost once") << 1 << QByteArrayList{off} << false << QStringList{"0", "0"} << false;
        QTest::newRow("off, answer lost twice") << 1 << QByteArrayList{off, off} << false << QStringList{"0", "0"} << true;
        QTest::newRow("off, link gone") << 1 << QByteArrayList{} << true << QStringList{} << true;
        QTest::newRow("on, answer lost") << 0 << QByteArrayList{"CUSTOMPOWERSENSOR,1"} << false << QStringList{"1"} << true;
        QTest::newRow("on, link gone: nothing sent") << 0 << QByteArrayList{} << true << QStringList{} << false;
    }
    void enlacePerdido()
    {
        QFETCH(int, index);
        QFETCH(QByteArrayList, perdidas);
        QFETCH(bool, cortado);
        QFETCH(QStringList, vistas);
        QFETCH(bool, quizaAlimentado);
        Banco b;
        b.conLogin();
        EnlaceCortado enlace(b.enlace, perdidas, cortado ? QByteArray("CUSTOMPOWERSENSOR") : QByteArray());
        Operacion op{enlace, b.feedback, b.prompts};
        const Desenlace d = alimentacionSensor(op, index);
        QCOMPARE(bool(d), vistas.size() == 2 && !quizaAlimentado);
        QCOMPARE(d.matiz == Desenlace::SensorQuizaAlimentado, quizaAlimentado);
        QCOMPARE(ordenesAlimentacion(b), vistas);
    }

    // setPower shows nothing itself when the device is silent.
    void sinRespuesta()
    {
        Banco b;
        b.conLogin();
        fallarOrden(b, QStringLiteral("silent"), QString());
        QCOMPARE(setPower(b.op, true).tipo, Desenlace::FalloEnlace);
        QVERIFY(b.feedback.estados.isEmpty());
        QVERIFY(b.feedback.traza.isEmpty());
    }
};

ZNT_PRUEBA(TstPower)
#include "tst_power.moc"
