// The link choice: the serial and Bluetooth options, and the port list CCOM, which follows the
// ports as they come and go, alone and on the window.
#include "app/EleccionEnlace.h"
#include "app/FVelkor.h"
#include "link/EnlaceElegido.h"
#include "support/Guiones.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <utility>

namespace {
PuertoSerie puerto(const QString &nombre)
{
    return PuertoSerie{nombre, QStringLiteral("/dev/") + nombre, {}, {}, {}};
}

QStringList rutas(QComboBox &ccom)
{
    QStringList r;
    for (int i = 0; i < ccom.count(); ++i)
        r << ccom.itemData(i).toString();
    return r;
}
} // namespace

class TstEleccionEnlace : public QObject
{
    Q_OBJECT

    QTemporaryDir docs;
    PromptsGuion prompts;

    ArranqueVentana arranque(const QStringList &puertos, bool hayBluetooth = true)
    {
        ArranqueVentana a;
        a.documentos = docs.path();
        a.alternativa = docs.filePath(QStringLiteral("alt"));
        a.puertosExtra = puertos;
        a.hayBluetooth = hayBluetooth;
        a.prompts = &prompts;
        return a;
    }

private slots:
    // Bluetooth is the first choice only where the computer has an adapter; elsewhere the
    // serial port is, and the link follows it at once; the window starts so too.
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
        eleccion.iniciar({QStringLiteral("/dev/pts/9")}, [] { return QList<PuertoSerie>{puerto(QStringLiteral("ttyS0"))}; }, hayBluetooth);
        FVelkor v(arranque({QStringLiteral("/dev/ttyZNT-demo")}, hayBluetooth));
        for (auto [e, ruta] : {std::pair{&eleccion, "/dev/pts/9"}, std::pair{&v.eleccionEnlace(), "/dev/ttyZNT-demo"}}) {
            QCOMPARE(e->opcion(1)->isChecked(), hayBluetooth);
            QCOMPARE(e->opcion(0)->isChecked(), !hayBluetooth);
            QCOMPARE(e->elegido().tipo(), hayBluetooth ? EnlaceElegido::Tipo::Bluetooth : EnlaceElegido::Tipo::Serie);
            if (!hayBluetooth)
                QCOMPARE(e->elegido().puertoSerie(), QString::fromLatin1(ruta));
        }
        QCOMPARE(v.enlace().tipo(), hayBluetooth ? EnlaceElegido::Tipo::Bluetooth : EnlaceElegido::Tipo::Serie);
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
    }

    void opcionesDeEnlaceExclusivas()
    {
        FVelkor v(arranque({QStringLiteral("/dev/ttyZNT-demo")}));
        auto *serie = v.eleccionEnlace().opcion(0);
        auto *bt = v.eleccionEnlace().opcion(1);
        QVERIFY(v.enlace().enlaceActual() == nullptr);  // Bluetooth until chosen at login
        QTest::mouseClick(serie, Qt::LeftButton);
        QVERIFY(serie->isChecked() && !bt->isChecked());
        QCOMPARE(v.enlace().tipo(), EnlaceElegido::Tipo::Serie);
        QCOMPARE(v.enlace().puertoSerie(), QStringLiteral("/dev/ttyZNT-demo"));
        Link *enlace = v.enlace().enlaceActual();
        QVERIFY(enlace != nullptr);
        QCOMPARE(v.enlace().enlaceActual(), enlace);  // made once, kept
        QTest::mouseClick(bt, Qt::LeftButton);
        QVERIFY(bt->isChecked() && !serie->isChecked());
        QVERIFY(v.enlace().enlaceActual() == nullptr);
    }

    // The system's ports are asked for only once the window has been painted: the port given
    // on the command line is listed and chosen at once, the others join it a moment later.
    void puertosTrasPrimerPintado()
    {
        ArranqueVentana a = arranque({QStringLiteral("/dev/ttyZNT-a")});
        int consultas = 0;
        bool pintadaAlConsultar = false;
        FVelkor *ventana = nullptr;
        a.fuentePuertos = [&] {
            ++consultas;
            pintadaAlConsultar = ventana && ventana->isVisible();
            return QList<PuertoSerie>{puerto(QStringLiteral("ttyUSB0"))};
        };
        FVelkor v(a);
        ventana = &v;
        auto *ccom = v.eleccionEnlace().puertos();
        QCOMPARE(consultas, 0);
        QCOMPARE(rutas(*ccom), QStringList{"/dev/ttyZNT-a"});
        v.show();
        QCOMPARE(consultas, 0);
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QTRY_COMPARE(consultas, 1);
        QVERIFY(pintadaAlConsultar);
        QCOMPARE(rutas(*ccom), (QStringList{"/dev/ttyUSB0", "/dev/ttyZNT-a"}));
        QCOMPARE(ccom->currentData().toString(), QStringLiteral("/dev/ttyZNT-a"));
        v.repaint();
        QTest::qWait(50);
        QCOMPARE(consultas, 1);  // once, not at every paint
    }

    // Keys do not change the port in CCOM; Tab and Shift+Tab leave it.
    void teclasEnCCOM_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificador");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
    }
    void teclasEnCCOM()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificador);
        FVelkor v(arranque({QStringLiteral("/dev/ttyZNT-a"), QStringLiteral("/dev/ttyZNT-b")}));
        v.show();
        v.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        auto *ccom = v.eleccionEnlace().puertos();
        QTest::mouseClick(v.eleccionEnlace().opcion(0), Qt::LeftButton);
        QCOMPARE(ccom->currentData().toString(), QStringLiteral("/dev/ttyZNT-a"));
        const int antes = ccom->currentIndex();
        QTest::keyClick(ccom, Qt::Key_Down);
        QTest::keyClick(ccom, Qt::Key_End);
        QTest::keyClicks(ccom, QStringLiteral("tty"));
        QCOMPARE(ccom->currentIndex(), antes);
        QVERIFY(!ccom->isEditable());
        ccom->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), ccom);
        QTest::keyClick(ccom, Qt::Key(tecla), Qt::KeyboardModifiers(modificador));
        QVERIFY(QApplication::focusWidget() != ccom);
        QCOMPARE(ccom->currentData().toString(), QStringLiteral("/dev/ttyZNT-a"));
    }
};

ZNT_PRUEBA(TstEleccionEnlace)
#include "tst_eleccion_enlace.moc"
