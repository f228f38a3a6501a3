// The port list: what is offered, and one line per port.
#include "link/PuertosSerie.h"

#include "support/Pruebas.h"

#include <QtTest>

using Id = std::optional<quint16>;
Q_DECLARE_METATYPE(Id)

class TstPuertosSerie : public QObject
{
    Q_OBJECT

private slots:
    void linea_data()
    {
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<Id>("fabricante");
        QTest::addColumn<Id>("producto");
        QTest::addColumn<QString>("linea");
        QTest::newRow("USB adapter") << "FT232R USB UART" << Id(0x0403) << Id(0x6001)
                                     << "/dev/ttyUSB0  FT232R USB UART  0403:6001";
        QTest::newRow("no description") << "" << Id(0x1a86) << Id(0x7523) << "/dev/ttyUSB0  1a86:7523";
        QTest::newRow("nothing known") << "" << Id() << Id() << "/dev/ttyUSB0";
        QTest::newRow("vendor without product") << "ttyS0" << Id(0x0403) << Id() << "/dev/ttyUSB0  ttyS0";
        // The description comes from the device: it stays on one line with no terminal controls.
        QTest::newRow("controls in the description") << "Evil\n\x1b[2JUART\r" << Id(0xffff) << Id(0x0001)
                                                     << "/dev/ttyUSB0  Evil [2JUART  ffff:0001";
    }
    void linea()
    {
        QFETCH(QString, descripcion);
        QFETCH(Id, fabricante);
        QFETCH(Id, producto);
        QFETCH(QString, linea);
        const PuertoSerie p{QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0"), descripcion, fabricante, producto};
        QCOMPARE(lineaPuerto(p), linea);
    }

    void extrasNoSeRepiten()
    {
        const QList<PuertoSerie> sistema{{QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0"), {}, {}, {}},
                                         {QStringLiteral("ttyACM0"), QStringLiteral("/dev/ttyACM0"), {}, {}, {}}};
        const QList<PuertoSerie> ofrecidos = puertosOfrecidos(
            sistema, {QStringLiteral("/dev/ttyACM0"), QStringLiteral("ttyUSB0"), QStringLiteral("/dev/pts/7")});
        QStringList rutas;
        for (const PuertoSerie &p : ofrecidos)
            rutas << p.ruta;
        QCOMPARE(rutas, (QStringList{"/dev/ttyUSB0", "/dev/ttyACM0", "/dev/pts/7"}));
    }
};

ZNT_PRUEBA(TstPuertosSerie)
#include "tst_puertos_serie.moc"
