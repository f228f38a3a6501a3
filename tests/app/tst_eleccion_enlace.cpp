// The port list CCOM follows the ports as they come and go.
#include "app/EleccionEnlace.h"

#include <QComboBox>
#include <QRadioButton>
#include "support/Pruebas.h"

#include <QtTest>

class TstEleccionEnlace : public QObject
{
    Q_OBJECT

    static PuertoSerie puerto(const QString &nombre)
    {
        return PuertoSerie{nombre, QStringLiteral("/dev/") + nombre, {}, {}, {}};
    }
    static QStringList rutas(QComboBox &ccom)
    {
        QStringList r;
        for (int i = 0; i < ccom.count(); ++i)
            r << ccom.itemData(i).toString();
        return r;
    }

private slots:
    // Bluetooth is the first choice only where the computer has an adapter; elsewhere the
    // serial port is, and the link follows it at once.
    void primeraEleccion_data()
    {
        QTest::addColumn<bool>("hayBluetooth");
        QTest::newRow("with an adapter") << true;
        QTest::newRow("without one") << false;
    }
    void primeraEleccion()
    {
        QFETCH(bool, hayBluetooth);
        QWidget serie, bluetooth;
        EleccionEnlace eleccion(&serie, &bluetooth);
        eleccion.iniciar({QStringLiteral("/dev/pts/9")}, [] { return QList<PuertoSerie>{puerto(QStringLiteral("ttyS0"))}; },
                         hayBluetooth);
        QCOMPARE(eleccion.opcion(1)->isChecked(), hayBluetooth);
        QCOMPARE(eleccion.opcion(0)->isChecked(), !hayBluetooth);
        QCOMPARE(eleccion.elegido().tipo(), hayBluetooth ? EnlaceElegido::Tipo::Bluetooth : EnlaceElegido::Tipo::Serie);
        if (!hayBluetooth)
            QCOMPARE(eleccion.elegido().puertoSerie(), QStringLiteral("/dev/pts/9"));
    }

    void listaRenovadaAlAbrirla()
    {
        QWidget serie, bluetooth;
        EleccionEnlace eleccion(&serie, &bluetooth);
        QList<PuertoSerie> conectados{puerto(QStringLiteral("ttyS0")), puerto(QStringLiteral("ttyUSB0"))};
        eleccion.iniciar({QStringLiteral("/dev/pts/9")}, [&conectados] { return conectados; });
        QComboBox *ccom = eleccion.puertos();
        QCOMPARE(ccom->parentWidget(), &serie);
        eleccion.opcion(0)->setChecked(true);
        QCOMPARE(rutas(*ccom), (QStringList{"/dev/ttyS0", "/dev/ttyUSB0", "/dev/pts/9"}));
        ccom->setCurrentIndex(1);
        QCOMPARE(eleccion.elegido().puertoSerie(), QStringLiteral("/dev/ttyUSB0"));

        // An adapter plugged in after start-up shows up when the list is opened; the chosen
        // port stays chosen, and the port given at start stays listed.
        conectados.prepend(puerto(QStringLiteral("ttyACM0")));
        QCOMPARE(ccom->count(), 3);
        ccom->showPopup();
        ccom->hidePopup();
        QCOMPARE(rutas(*ccom), (QStringList{"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyUSB0", "/dev/pts/9"}));
        QCOMPARE(ccom->currentData().toString(), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(eleccion.elegido().puertoSerie(), QStringLiteral("/dev/ttyUSB0"));

        // The chosen adapter unplugged: the list and the link move to a port that exists.
        conectados.removeLast();
        ccom->showPopup();
        ccom->hidePopup();
        QCOMPARE(rutas(*ccom), (QStringList{"/dev/ttyACM0", "/dev/ttyS0", "/dev/pts/9"}));
        QCOMPARE(eleccion.elegido().puertoSerie(), ccom->currentData().toString());
        QVERIFY(rutas(*ccom).contains(eleccion.elegido().puertoSerie()));
    }
};

ZNT_PRUEBA(TstEleccionEnlace)
#include "tst_eleccion_enlace.moc"
