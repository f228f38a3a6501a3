// The login with the Bluetooth option: the device list, the chosen device on the window, and
// a clear error where no radio link can be made (BlueZ stood in on a private bus).
#include "link/Bluetooth.h"
#include "link/EnlaceElegido.h"
#include "link/widgets/FBluetooth.h"
#include "support/BluezSimulado.h"
#include "support/Demo.h"
#include "support/VentanaPrueba.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

class TstLoginBluetooth : public QObject
{
    Q_OBJECT

    BluezSimulado bluez;
    QTemporaryDir configuracion;
    VentanaPrueba w;
    int passwordsPedidos = 0;

    // Answers the device list once it has searched: picks the first line, or cancels.
    void alAbrirLista(bool elegir)
    {
        auto *temporizador = new QTimer(this);
        connect(temporizador, &QTimer::timeout, this, [temporizador, elegir] {
            auto *d = qobject_cast<FBluetooth *>(QApplication::activeModalWidget());
            if (!d || !d->findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_0"))->isEnabled())
                return;
            auto *lista = d->findChild<QListWidget *>(QStringLiteral("LDevices"));
            if (elegir && lista->count() == 0)
                return;
            temporizador->deleteLater();
            temporizador->stop();
            if (elegir)
                lista->setCurrentRow(0);
            QTest::mouseClick(d->findChild<QPushButton *>(QLatin1String(elegir ? "BAceptarCancelar_0" : "BAceptarCancelar_1")),
                              Qt::LeftButton);
        });
        temporizador->start(20);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(configuracion.isValid());
        qputenv("XDG_CONFIG_HOME", configuracion.path().toUtf8());
        QVERIFY2(bluez.iniciarBus(), "dbus-daemon did not start");
    }
    void init()
    {
        QVERIFY2(bluez.iniciarBluez(), "the BlueZ stand-in did not start");
        bluez.anadirAdaptador();
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:01"), QStringLiteral("ZNT-000123"));
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:02"), QStringLiteral("Phone"));
        w.arrancarSimulador(configuracionDemo());
        w.abrirVentana();
        passwordsPedidos = 0;
        w.pedirPassword = [this] {
            ++passwordsPedidos;
            return std::optional<QString>(QStringLiteral("1234"));
        };
    }
    void cleanup() { w.cerrar(); }

    // What the window's first link choice follows: an adapter BlueZ reports, switched on or not.
    void adaptadorDelSistema()
    {
        QVERIFY(hayAdaptadorBluetooth());
        QVERIFY2(bluez.iniciarBluez(), "the BlueZ stand-in did not start");  // again, with no adapter
        QVERIFY(!hayAdaptadorBluetooth());
    }

    void eleccionDeDispositivo()
    {
        QVERIFY(w.v->eleccionEnlace().opcion(1)->isChecked());
        alAbrirLista(true);
        w.pulsar(w.v->botonLogin());
        QCOMPARE(w.v->dispositivoBluetooth()->text(), QStringLiteral("ZNT-000123   00:11:22:33:44:01"));
        QCOMPARE(w.prompts.mensajes,
                 QStringList{QStringLiteral("No se ha podido conectar con el dispositivo bluetooth 00:11:22:33:44:01.")});
        QCOMPARE(passwordsPedidos, 0);
        QCOMPARE(w.estado(), QStringLiteral("Operación ejecutada con ERROR."));
        QVERIFY(w.v->botonLogin()->isEnabled());
        QVERIFY(!w.v->configuracion().botonLeer()->isEnabled());

        // Every operation now goes to that device; the serial option takes over again at once.
        EnlaceElegido &enlace = w.v->enlace();
        QCOMPARE(enlace.enlaceActual(), static_cast<Link *>(&enlace.bluetooth()));
        w.v->eleccionEnlace().opcion(0)->click();
        QVERIFY(enlace.enlaceActual() != static_cast<Link *>(&enlace.bluetooth()));
        QVERIFY(!enlace.bluetooth().conectado());
    }

    void listaCancelada()
    {
        alAbrirLista(false);
        w.pulsar(w.v->botonLogin());
        QVERIFY(w.prompts.mensajes.isEmpty());
        QCOMPARE(passwordsPedidos, 0);
        QCOMPARE(w.estado(), QStringLiteral("Operación ejecutada con ERROR."));
        QVERIFY(w.v->dispositivoBluetooth()->text().isEmpty());
    }
};

QTEST_MAIN(TstLoginBluetooth)
#include "tst_login_bluetooth.moc"
