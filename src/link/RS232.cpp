#include "link/RS232.h"
#include "protocol/Prompts.h"

#include <QEventLoop>
#include <QSerialPort>
#include <QTimer>

namespace {
void avisar(Prompts *prompts, const char *texto)
{
    if (prompts)
        prompts->mensaje(QString::fromUtf8(texto));
}
} // namespace

RS232::RS232(Prompts *p) : prompts(p), puerto(new QSerialPort) {}

RS232::~RS232()
{
    closeComm();
    delete puerto;
}

bool RS232::checkComm()
{
    const bool ok = openComm();
    if (ok)
        closeComm();
    return ok;
}

bool RS232::openComm()
{
    if (abierto)
        closeComm();
    puerto->setPortName(numCom);
    if (!puerto->open(QIODevice::ReadWrite)) {
        switch (puerto->error()) {
        case QSerialPort::DeviceNotFoundError:
            avisar(prompts, "El puerto serie seleccionado no existe");
            break;
        case QSerialPort::PermissionError:
            avisar(prompts, "El puerto serie está siendo usado por otra aplicación");
            break;
        default:
            avisar(prompts, "Error al abrir el puerto serie");
            break;
        }
        closeComm();
        return false;
    }
    const bool lineaOk = puerto->setBaudRate(baudrate) && puerto->setDataBits(QSerialPort::Data8)
                         && puerto->setParity(QSerialPort::NoParity)
                         && puerto->setStopBits(QSerialPort::OneStop)
                         && puerto->setFlowControl(QSerialPort::NoFlowControl);
    if (!lineaOk) {
        avisar(prompts, "Error al establecer los bits de stop y paridad");
        closeComm();
        return false;
    }
    // DTR and RTS stay low. Some ports (pseudo-terminals, many USB bridges) have no modem
    // lines at all; that is not a reason to refuse the port.
    puerto->setDataTerminalReady(false);
    puerto->setRequestToSend(false);
    puerto->clearError();
    abierto = true;
    return true;
}

bool RS232::closeComm()
{
    if (puerto->isOpen())
        puerto->close();
    abierto = false;
    return true;
}

// Drops what is waiting and whatever arrives within the next 10 ms.
void RS232::flushInput()
{
    puerto->clear(QSerialPort::Input);
    puerto->readAll();
    QEventLoop bucle;
    QTimer ventana;
    ventana.setSingleShot(true);
    ventana.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ventana, &QTimer::timeout, &bucle, &QEventLoop::quit);
    const auto c1 = QObject::connect(puerto, &QSerialPort::readyRead, [this] { puerto->readAll(); });
    const auto c2 = QObject::connect(puerto, &QSerialPort::errorOccurred, &bucle, [&bucle](QSerialPort::SerialPortError e) {
        if (e != QSerialPort::NoError)
            bucle.quit();
    });
    ventana.start(ventanaPurgaMs);
    bucle.exec();
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    puerto->readAll();
}

bool RS232::escribir(const QByteArray &datos)
{
    if (puerto->write(datos) != datos.size())
        return false;
    if (puerto->bytesToWrite() == 0)
        return true;
    // Wait in the event loop until the whole frame has left; generous bound for slow lines.
    bool fallo = false;
    QEventLoop bucle;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &bucle, [&] {
        fallo = true;
        bucle.quit();
    });
    QObject::connect(puerto, &QSerialPort::bytesWritten, &bucle, [&] {
        if (puerto->bytesToWrite() == 0)
            bucle.quit();
    });
    QObject::connect(puerto, &QSerialPort::errorOccurred, &bucle, [&](QSerialPort::SerialPortError e) {
        if (e != QSerialPort::NoError) {
            fallo = true;
            bucle.quit();
        }
    });
    limite.start(2000 + int(datos.size() * 10000LL / qMax(1, baudrate)) * 2);
    bucle.exec();
    return !fallo && puerto->bytesToWrite() == 0;
}

// Waits up to timeoutMs for the first byte, then gathers until 100 ms pass without a byte.
QByteArray RS232::recogerRespuesta()
{
    QByteArray recibido;
    bool fallo = false;
    QEventLoop bucle;
    QTimer espera;
    espera.setSingleShot(true);
    espera.setTimerType(Qt::PreciseTimer);
    QObject::connect(&espera, &QTimer::timeout, &bucle, &QEventLoop::quit);
    auto leer = [&] {
        recibido.append(puerto->read(capacidadRespuesta - recibido.size()));
        if (recibido.size() >= capacidadRespuesta) {
            fallo = true;
            bucle.quit();
            return;
        }
        if (!recibido.isEmpty())
            espera.start(silencioFinMs);
    };
    QObject::connect(puerto, &QSerialPort::readyRead, &bucle, leer);
    QObject::connect(puerto, &QSerialPort::errorOccurred, &bucle, [&](QSerialPort::SerialPortError e) {
        if (e != QSerialPort::NoError) {
            fallo = true;
            bucle.quit();
        }
    });
    espera.start(qMax(0, timeoutMs));
    if (puerto->bytesAvailable() > 0)
        leer();
    if (!fallo)
        bucle.exec();
    if (fallo)
        return {};
    return recibido;
}

QByteArray RS232::sendData(const QByteArray &datos)
{
    if (enUso)
        return {};  // an exchange is already running on this port
    enUso = true;
    QByteArray resultado;
    if (openComm()) {
        flushInput();
        if (puerto->isOpen() && escribir(datos)) {
            flushInput();
            if (puerto->isOpen() && puerto->error() == QSerialPort::NoError)
                resultado = recogerRespuesta();
        }
    }
    closeComm();
    enUso = false;
    return resultado;
}
