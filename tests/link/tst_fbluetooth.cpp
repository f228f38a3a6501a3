// The Bluetooth device list against BlueZ stood in on a private bus.
#include "link/Bluetooth.h"
#include "link/widgets/FBluetooth.h"
#include "base/Espera.h"
#include "support/BluezSimulado.h"
#include "support/Guiones.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include "support/Pruebas.h"

#include <QtTest>

class TstFBluetooth : public QObject
{
    Q_OBJECT

    BluezSimulado bluez;
    QTemporaryDir configuracion;

    QStringList lineas(FBluetooth &d)
    {
        QStringList r;
        auto *lista = d.findChild<QListWidget *>(QStringLiteral("LDevices"));
        for (int i = 0; i < lista->count(); ++i)
            r.append(lista->item(i)->text());
        return r;
    }
    int busquedas() { return int(bluez.llamadas(QStringLiteral("/org/bluez/hci0"), QStringLiteral("StartDiscovery")).size()); }

private slots:
    void initTestCase()
    {
        QVERIFY(configuracion.isValid());
        // The configuration folder is set before any dialog exists, so whatever is read or written
        // under the user's config location goes to a folder that disappears with the test object.
        qputenv("XDG_CONFIG_HOME", configuracion.path().toUtf8());
        QVERIFY2(bluez.iniciarBus(), "dbus-daemon did not start");
        // The scale stays at 0.01 across every test and is set back to 1.0 only after the last
        // one.
        escalaEsperas = 0.01;
    }
    void init() { QVERIFY2(bluez.iniciarBluez(), "the BlueZ stand-in did not start"); }
    void cleanupTestCase() { escalaEsperas = 1.0; }

    void captions()
    {
        BLUETOOTH enlace;
        PromptsGuion prompts;
        FBluetooth d(enlace, prompts);
        // The buttons are found by index: 0 is Select, 1 is Cancel and 2 is Search.
        // BAceptarCancelar_Click uses the same indexes in the tests below.
        QCOMPARE(d.windowTitle(), QStringLiteral("Dispositivos bluetooth"));
        const char *botones[] = {"Seleccionar", "Cancelar", "Buscar"};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_%1").arg(i))->text(),
                     QLatin1String(botones[i]));
    }

    // Without an adapter: the message box, an empty list, the buttons usable again.
    void sinAdaptador()
    {
        BLUETOOTH enlace;
        PromptsGuion prompts;
        FBluetooth d(enlace, prompts);
        // The search is called directly, so the dialog is never shown here, and the whole result
        // is checked right after the call returns.
        d.buscarDispositivos(true);
        QCOMPARE(prompts.mensajes,
                 QStringList{QStringLiteral("No se encuentra ningún dispositivo bluetooth activado en este PC. Por favor, "
                                            "cierre la aplicación, después active el bluetooth en el PC y vuelva a abrir "
                                            "esta aplicación.")});
        QVERIFY(lineas(d).isEmpty());
        QVERIFY(d.findChild<QLabel *>(QStringLiteral("LEstado"))->text().isEmpty());
        for (int i = 0; i < 3; ++i)
            QVERIFY(d.findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_%1").arg(i))->isEnabled());
    }

    // Opening searches once; only ZNT- loggers are listed; Select with nothing chosen keeps
    // the dialog; Search runs the full search twice.
    void listaYSeleccion()
    {
        bluez.anadirAdaptador();
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:01"), QStringLiteral("ZNT-000123"));
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:02"), QStringLiteral("Phone"));
        BLUETOOTH enlace;
        PromptsGuion prompts;
        FBluetooth d(enlace, prompts);
        d.show();
        // QTRY is needed because showing the dialog starts the first search and the list fills
        // later. A row is the name, three spaces and the MAC, and the "Phone" device is left out.
        QTRY_COMPARE(lineas(d), QStringList{QStringLiteral("ZNT-000123   00:11:22:33:44:01")});
        QCOMPARE(busquedas(), 1);

        // Select with no current row gives one error message and leaves the dialog open and still
        // marked as cancelled.
        d.BAceptarCancelar_Click(0);
        QCOMPARE(prompts.mensajes, QStringList{QStringLiteral("Error. Debe seleccionarse un dispositivo de la lista")});
        QVERIFY(d.isVisible());
        QVERIFY(d.cancelado());

        d.BAceptarCancelar_Click(2);
        // One click on Search moves the count from 1 to 3, so it makes two StartDiscovery calls.
        // The list still holds one row, so the repeated search does not duplicate the device.
        QCOMPARE(busquedas(), 3);
        QCOMPARE(lineas(d).size(), 1);

        // Selecting points the link at the device and tries it: no serial port behind it here.
        auto *lista = d.findChild<QListWidget *>(QStringLiteral("LDevices"));
        lista->setCurrentRow(0);
        d.BAceptarCancelar_Click(0);
        QVERIFY(!d.isVisible());
        QVERIFY(!d.cancelado());
        QCOMPARE(d.comprobacion().motivo, MotivoEnlace::ConexionFallida);
        // The link keeps the chosen row's text, name and MAC together, even though the check
        // failed.
        QCOMPARE(enlace.getNameAndMacRemote(), QStringLiteral("ZNT-000123   00:11:22:33:44:01"));
        QVERIFY(!enlace.statusComm);
    }

    void cancelar()
    {
        BLUETOOTH enlace;
        PromptsGuion prompts;
        FBluetooth d(enlace, prompts);
        d.show();
        QTRY_VERIFY(!prompts.mensajes.isEmpty());  // the first search is over
        d.BAceptarCancelar_Click(1);
        QVERIFY(!d.isVisible());
        QVERIFY(d.cancelado());
        // Cancel leaves the link with no device at all.
        QVERIFY(!enlace.hayDispositivo());
    }
};

ZNT_PRUEBA(TstFBluetooth)
#include "tst_fbluetooth.moc"
