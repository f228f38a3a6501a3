// The port list: what is offered, and one line per port.
#include "link/PuertosSerie.h"

#include "support/Pruebas.h"

#include <QtTest>

using Id = std::optional<quint16>;

class TstPuertosSerie : public QObject
{
    Q_OBJECT

private slots:
    // One line per port; the description comes from the device: it stays on one line with no
    // terminal controls.
    void linea()
    {
        // Each case expects the path, then the description if it is non-empty, then the ids as
        // lowercase vvvv:pppp only when both are set. In the last case, the newline becomes a
        // space and the escape and trailing CR are dropped.
        const struct
        {
            QString descripcion;
            Id fabricante, producto;
            QString linea;
        } casos[] = {
            {"FT232R USB UART", 0x0403, 0x6001, "/dev/ttyUSB0  FT232R USB UART  0403:6001"},
            {"", 0x1a86, 0x7523, "/dev/ttyUSB0  1a86:7523"},
            {"", {}, {}, "/dev/ttyUSB0"},
            {"ttyS0", 0x0403, {}, "/dev/ttyUSB0  ttyS0"},
            {"Evil\n\x1b[2JUART\r", 0xffff, 0x0001, "/dev/ttyUSB0  Evil [2JUART  ffff:0001"},
        };
        for (const auto &c : casos)
            QCOMPARE(lineaPuerto({QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0"), c.descripcion, c.fabricante, c.producto}),
                     c.linea);
    }

    void extrasNoSeRepiten()
    {
        const QList<PuertoSerie> sistema{{QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0"), {}, {}, {}},
                                         {QStringLiteral("ttyACM0"), QStringLiteral("/dev/ttyACM0"), {}, {}, {}}};
        // Extras that match a system port by path (/dev/ttyACM0) or by name (ttyUSB0) are not
        // repeated. The unknown /dev/pts/7 is added after the system ports, which keep their
        // order.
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
