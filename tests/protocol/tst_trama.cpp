// Request and answer frames, the text and number routines that read their payloads, and text to
// the device's single bytes and back.
#include "protocol/General.h"
#include "protocol/Trama.h"
#include "protocol/CodigoCaracteres.h"
#include "support/Pruebas.h"
#include "support/TablaTsv.h"

#include <QtTest>

namespace {
QByteArray conSumaMala(QByteArray trama)
{
    trama[trama.size() - 2] = char(trama.at(trama.size() - 2) + 1);
    return trama;
}
} // namespace

class TstTrama : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Request frames byte for byte (payload in Windows-1252); what cannot travel is refused with a reason.
    void construir()
    {
        const struct
        {
            int tipo;
            QString texto;
            QByteArray hex;  // empty: refused
        } casos[] = {
            {0, "AT", "ff0200000241549703"}, {0, "", "ff020000000003"}, {4, "1", "ff02040001313603"},
            {0, "ñº€", "ff02000003f1ba802e03"}, {0, "AT ж", ""}, {0, QString::fromUcs4(U"AT \U0001F600"), ""},
            {0, QString(65536, QLatin1Char('a')), ""},
        };
        for (const auto &c : casos) {
            QString error;
            QCOMPARE(construirTrama(c.tipo, c.texto, &error).value_or("").toHex(), c.hex);
            QCOMPARE(error.isEmpty(), !c.hex.isEmpty());
        }
    }

    // Answer frames (fixtures/protocolo/respuestas.tsv): status and payload of a whole frame.
    void interpretar_data() { filasTsv(QStringLiteral("protocolo/respuestas.tsv")); }
    void interpretar()
    {
        const QStringList c = camposTsv();
        const RespuestaTrama r = interpretarTrama(QByteArray::fromHex(c.at(1).toLatin1()));
        QCOMPARE(r.valida(), c.at(2).toInt() >= 0);
        QCOMPARE(r.estado, qMax(c.at(2).toInt(), 0));
        QCOMPARE(r.datos, c.at(3).toLatin1());
    }

    // Random and mutated frames: a valid frame comes back whole, and whatever reads as valid is
    // exactly the frame its parts make; nothing else carries a payload.
    void entradasAleatorias()
    {
        QRandomGenerator rng(20261212);
        for (int i = 0; i < 4000; ++i) {
            QByteArray carga(int(rng.bounded(300)), Qt::Uninitialized);
            for (char &c : carga)
                c = char(rng.bounded(256));
            const int estado = int(rng.bounded(256));
            QByteArray trama = construirTramaRespuesta(int(rng.bounded(256)), estado, carga);
            const RespuestaTrama r = interpretarTrama(trama);
            QVERIFY(r.valida() && r.estado == estado && r.datos == carga);
            const int modo = int(rng.bounded(3));
            if (modo == 0)
                trama[rng.bounded(trama.size())] ^= char(1 + rng.bounded(255));
            else if (modo == 1)
                trama.truncate(rng.bounded(trama.size()));
            else
                trama.append(char(rng.bounded(256)));
            const RespuestaTrama m = interpretarTrama(trama);
            QVERIFY(m.valida() ? construirTramaRespuesta(m.tipo, m.estado, m.datos) == trama : m.datos.isEmpty());
            parsearClaves(QString::fromLatin1(trama));  // never a crash on any text
            const QStringList lista = extraerLista(QString::fromLatin1(trama));
            QVERIFY(lista.isEmpty() || trama.contains("OK"));
        }
    }

    // Where an answer frame at the start of the bytes ends, and its type (-1: none).
    void tramaAlPrincipio()
    {
        const QByteArray lista = construirTramaRespuesta(TramaComando, EstadoAceptado, "OK [a.csv]");
        const QByteArray fichero = construirTramaRespuesta(TramaFichero, EstadoAceptado, "1;2;3");
        const struct
        {
            QByteArray bytes;
            int longitud, tipo;
        } casos[] = {
            {lista, int(lista.size()), 0}, {fichero + lista, int(fichero.size()), 3},
            {lista.chopped(1), 0, 0}, {conSumaMala(lista), 0, 0},
            {construirTramaRespuesta(TramaLogin, EstadoOcupado, {}), 8, 4},
            {QByteArray("\x02\xff") + lista, 0, -1}, {QByteArray(), 0, -1},
        };
        for (const auto &c : casos) {
            QCOMPARE(int(longitudTramaRespuesta(c.bytes)), c.longitud);
            QCOMPARE(tipoTrama(c.bytes).value_or(-1), c.tipo);
        }
    }

    // "key: value" lines: any case, the first value wins, a line without a colon is no key.
    void claves()
    {
        const Claves c = parsearClaves(QStringLiteral("A: 1\r\nb :2\r\nsin dos puntos\r\na:3\r\nURL: http://x:21/y"));
        QCOMPARE(c.cantidad(), 3);
        QVERIFY(existeClave(c, QStringLiteral("B")) && !existeClave(c, QStringLiteral("sin dos puntos")));
        QCOMPARE(c.valor(QStringLiteral("a")), QStringLiteral("1"));
        QCOMPARE(c.valor(QStringLiteral("b")), QStringLiteral("2"));
        QCOMPARE(c.valor(QStringLiteral("url")), QStringLiteral("http://x:21/y"));
    }

    // The list in "OK [a;b]"; empty elements are kept.
    void lista()
    {
        const QList<QPair<QString, QStringList>> casos{
            {"OK [a.csv;b.txt]", {"a.csv", "b.txt"}}, {"ERROR [a]", {}}, {"OK []", {}}, {"OK", {}},
            {"OK ]x[", {}}, {"ok [a]", {}}, {"[1;;3] OK", {"1", "", "3"}},
        };
        for (const auto &[texto, lista] : casos) {
            QCOMPARE(extraerLista(texto), lista);
            QCOMPARE(numElementos(lista), int(lista.size()));
            QCOMPARE(tieneElementos(lista), !lista.isEmpty());
        }
    }

    // Half away from zero on the digits as written, in the locale's separator, never grouped;
    // and a text's number, whatever follows it.
    void numeros()
    {
        for (const QStringList &c : lineasTsv(QStringLiteral("protocolo/numeros.tsv"))) {
            const bool coma = c.at(0) == "es";
            QLocale::setDefault(coma ? QLocale(QLocale::Spanish, QLocale::Spain) : QLocale(QLocale::English));
            QCOMPARE(separadorDecimal(), coma ? QStringLiteral(",") : QStringLiteral("."));
            QCOMPARE(formatearNumero(c.at(1), c.at(2).toInt()), c.at(3));
        }
        const QList<QPair<QString, double>> valores{{"3,25", 3.25}, {"12.5 m", 12.5}, {"-1000.00", -1000.0},
                                                    {"abc", 0.0}, {"", 0.0}, {"1e3x", 1000.0}, {"-", 0.0}};
        for (const auto &[texto, valor] : valores)
            QCOMPARE(valorNumerico(texto), valor);
        QCOMPARE(aPunto(QStringLiteral("1,2,3")), QStringLiteral("1.2.3"));
    }

    // The system's Windows-1252 converter for every character it takes; every other character
    // refused and named, where that converter would silently drop a high surrogate at the end.
    void comoElConversorDelSistema()
    {
        for (int b = 0; b < 256; ++b) {
            const QByteArray byte(1, char(b));
            QCOMPARE(deBytesDispositivo(byte), QStringDecoder("windows-1252").decode(byte));
        }
        for (char32_t u = 1; u <= 0xFFFF; ++u) {
            if (u >= 0xD800 && u < 0xE000)
                continue;
            const QString caracter{QChar(char16_t(u))};
            QStringEncoder codificador("windows-1252");
            const QByteArray esperado = codificador.encode(caracter);
            const auto bytes = aBytesDispositivo(caracter);
            QCOMPARE(bytes.has_value(), !codificador.hasError());
            if (bytes) {
                QCOMPARE(*bytes, esperado);
                QCOMPARE(deBytesDispositivo(*bytes), caracter);
            }
        }
    }

    void fueraDeWindows1252()
    {
        const QPair<QString, QString> casos[] = {
            {QStringLiteral("ab") + QChar(0xD800), "U+d800"},                   // high surrogate last
            {QString(QChar(0xDC00)) + QStringLiteral("x"), "U+dc00"},           // low surrogate alone
            {QStringLiteral("x") + QString::fromUcs4(U"\U0001F600"), "U+1f600"}, // a pair, whole
            {QStringLiteral("a\u0080"), "U+0080"},                              // C1 control
            {QStringLiteral("\u0416"), "U+0416"},
        };
        for (const auto &[texto, nombrado] : casos) {
            QString error;
            QVERIFY(!aBytesDispositivo(texto, &error));
            QVERIFY2(error.endsWith(QLatin1Char('(') + nombrado + QLatin1Char(')')), qPrintable(error));
        }
    }
};

ZNT_PRUEBA(TstTrama)
#include "tst_trama.moc"
