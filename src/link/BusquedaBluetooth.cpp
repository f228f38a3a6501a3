#include "link/BusquedaBluetooth.h"
#include "base/Espera.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>
#include <QRegularExpression>

ResultadoBusqueda buscarDispositivosBluetooth(bool busquedaRapida)
{
    ResultadoBusqueda r;
    const QList<QBluetoothHostInfo> radios = QBluetoothLocalDevice::allDevices();
    if (radios.isEmpty())
        return r;
    r.radio = radios.first().address();
    if (QBluetoothLocalDevice(r.radio).hostMode() == QBluetoothLocalDevice::HostPoweredOff)
        return r;
    r.hayAdaptador = true;

    const int duracion = qMax(1, int((busquedaRapida ? busquedaRapidaMs : busquedaCompletaMs) * escalaEsperas));
    QBluetoothDeviceDiscoveryAgent agente(r.radio);
    agente.setLowEnergyDiscoveryTimeout(duracion);
    Espera espera;
    espera.terminarCon(&agente, &QBluetoothDeviceDiscoveryAgent::finished);
    espera.terminarCon(&agente, &QBluetoothDeviceDiscoveryAgent::canceled);
    espera.terminarCon(&agente, &QBluetoothDeviceDiscoveryAgent::errorOccurred);
    agente.start(QBluetoothDeviceDiscoveryAgent::ClassicMethod);
    if (agente.isActive())
        espera.esperar(duracion + 500);
    r.dispositivos = agente.discoveredDevices();
    if (agente.isActive())
        agente.stop();
    return r;
}

bool esDispositivoZnt(const QBluetoothDeviceInfo &dispositivo)
{
    return dispositivo.name().startsWith(QLatin1String("ZNT-"), Qt::CaseSensitive) && dispositivo.rssi() != 0;
}

QString lineaDispositivo(const QBluetoothDeviceInfo &dispositivo)
{
    return dispositivo.name() + QStringLiteral("   ") + dispositivo.address().toString();
}

bool esDireccionBluetooth(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral("\\A[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}\\z"));
    return forma.match(texto).hasMatch();
}
