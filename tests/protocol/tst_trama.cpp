// Request and answer frames, including random and mutated input.
#include "protocol/General.h"
#include "protocol/Trama.h"

#include <QRandomGenerator>
#include "support/Pruebas.h"

#include <QtTest>

class TstTrama : public QObject
{
    Q_OBJECT
private slots:
    void construir()
    {
        const struct
        {
            int tipo;
            QString texto;
            QByteArray hex;
        } casos[] = {{0, "AT", "ff0200000241549703"}, {0, "", "ff020000000003"}, {4, "1", "ff020400013136" "03"},
                     {0, "ñº€", "ff02000003f1ba802e03"}};  // windows-1252 bytes
        for (const auto &c : casos)
            QCOMPARE(construirTrama(c.tipo, c.texto).value_or("none").toHex(), c.hex);
        // What Windows-1252 cannot hold, or too long a text, is refused with a reason.
        for (const QString &texto : {QStringLiteral("AT ж"), QString::fromUtf8("AT \xF0\x9F\x98\x80"), QString(65536, QLatin1Char('a'))}) {
            QString error;
            QVERIFY(!construirTrama(0, texto, &error).has_value());
            QVERIFY(!error.isEmpty());
        }
    }

    void interpretar_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QByteArray>("datos");
        const QByteArray ok = construirTramaRespuesta(0, 0, "OK");
        QByteArray sumaMala = ok;
        sumaMala[sumaMala.size() - 2] = char(sumaMala.at(sumaMala.size() - 2) + 1);
        QByteArray finMalo = ok;
        finMalo[finMalo.size() - 1] = 0x04;
        QByteArray inicioMalo = ok;
        inicioMalo[1] = 0x01;
        QTest::newRow("accepted") << ok << 0 << QByteArray("OK");
        QTest::newRow("busy, no payload") << QByteArray::fromHex("ff0200020000" "02" "03") << 2 << QByteArray();
        QTest::newRow("status 0, empty payload") << construirTramaRespuesta(0, 0, {}) << 0 << QByteArray();
        QTest::newRow("login needed") << construirTramaRespuesta(0, 3, "x") << 3 << QByteArray("x");
        QTest::newRow("other status") << construirTramaRespuesta(0, 7, "OK") << 7 << QByteArray("OK");
        QTest::newRow("bad checksum") << sumaMala << -1 << QByteArray();
        QTest::newRow("bad end byte") << finMalo << -1 << QByteArray();
        QTest::newRow("bad second byte") << inicioMalo << -1 << QByteArray();
        QTest::newRow("length says more") << QByteArray::fromHex("ff0200000003" "03" "03") << -1 << QByteArray();
        QTest::newRow("7 bytes") << ok.left(7) << -1 << QByteArray();
        QTest::newRow("empty") << QByteArray() << -1 << QByteArray();
        QByteArray longitudDeMas = ok;  // checksum right, the length field one more than the payload
        longitudDeMas[5] = 3;
        longitudDeMas[longitudDeMas.size() - 2] = char(longitudDeMas.at(longitudDeMas.size() - 2) + 1);
        QTest::newRow("length one more, checksum right") << longitudDeMas << -1 << QByteArray();
        QTest::newRow("extra byte") << ok + QByteArray(1, 0x03) << -1 << QByteArray();
    }
    void interpretar()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, estado);
        QFETCH(QByteArray, datos);
        const RespuestaTrama r = interpretarTrama(bytes);
        // -1: no whole frame, whatever its bytes say; the status byte is never that marker.
        QCOMPARE(r.valida(), estado >= 0);
        if (estado >= 0)
            QCOMPARE(r.estado, estado);
        QCOMPARE(r.datos, datos);
    }

    // Random and mutated frames: never a crash, and every valid frame comes back whole.
    void entradasAleatorias()
    {
        QRandomGenerator rng(20261212);
        for (int i = 0; i < 4000; ++i) {
            QByteArray carga(int(rng.bounded(300)), Qt::Uninitialized);
            for (char &c : carga)
                c = char(rng.bounded(256));
            const int estado = int(rng.bounded(256));
            const QByteArray valida = construirTramaRespuesta(int(rng.bounded(256)), estado, carga);
            const RespuestaTrama r = interpretarTrama(valida);
            QCOMPARE(r.estado, estado);
            QCOMPARE(r.datos, carga);

            QByteArray mutada = valida;
            switch (rng.bounded(3)) {
            case 0: {
                const qsizetype pos = rng.bounded(mutada.size());
                mutada[pos] = char(mutada.at(pos) ^ char(1 + rng.bounded(255)));
                break;
            }
            case 1:
                mutada.truncate(rng.bounded(mutada.size()));
                break;
            default:
                mutada.append(char(rng.bounded(256)));
                break;
            }
            const RespuestaTrama m = interpretarTrama(mutada);
            QVERIFY(m.estado == 1 || m.datos.size() <= mutada.size());
            QVERIFY(m.estado != 1 || m.datos.isEmpty());

            const QString texto = QString::fromLatin1(mutada);
            const Claves claves = parsearClaves(texto);
            QVERIFY(claves.cantidad() >= 0);
            const QStringList lista = extraerLista(texto);
            QVERIFY(lista.isEmpty() || texto.contains(QStringLiteral("OK")));
        }
    }

    // Where an answer frame at the start of the bytes ends, and its type: what the reader
    // needs to drop an answer that belongs to another request.
    void tramaAlPrincipio_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("longitud");
        QTest::addColumn<int>("tipo");  // -1: none
        const QByteArray lista = construirTramaRespuesta(TramaComando, EstadoAceptado, "OK [a.csv]");
        const QByteArray fichero = construirTramaRespuesta(TramaFichero, EstadoAceptado, "1;2;3");
        QByteArray sumaMala = lista;
        sumaMala[sumaMala.size() - 2] = char(sumaMala.at(sumaMala.size() - 2) + 1);
        QTest::newRow("whole frame") << lista << int(lista.size()) << 0;
        QTest::newRow("frame then more") << fichero + lista << int(fichero.size()) << 3;
        QTest::newRow("only part so far") << lista.left(lista.size() - 1) << 0 << 0;
        QTest::newRow("bad checksum") << sumaMala << 0 << 0;
        QTest::newRow("empty payload") << construirTramaRespuesta(TramaLogin, EstadoOcupado, {}) << 8 << 4;
        QTest::newRow("not a frame start") << QByteArray("\x02\xff") + lista << 0 << -1;
        QTest::newRow("nothing") << QByteArray() << 0 << -1;
    }
    void tramaAlPrincipio()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, longitud);
        QFETCH(int, tipo);
        QCOMPARE(int(longitudTramaRespuesta(bytes)), longitud);
        QCOMPARE(tipoTrama(bytes).value_or(-1), tipo);
    }
};

ZNT_PRUEBA(TstTrama)
#include "tst_trama.moc"
