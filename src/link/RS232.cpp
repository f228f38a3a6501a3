#include "link/RS232.h"

#include <QEventLoop>
#include <QSerialPort>
#include <QTimer>

MotivoEnlace motivoDeError(QSerialPort::SerialPortError error, bool abriendo)
{
    switch (error) {
    case QSerialPort::NoError:
        return MotivoEnlace::Ninguno;
    case QSerialPort::DeviceNotFoundError:
        return MotivoEnlace::PuertoInexistente;
    case QSerialPort::PermissionError:
        return MotivoEnlace::PuertoOcupado;
    case QSerialPort::WriteError:
        return abriendo ? MotivoEnlace::ErrorApertura : MotivoEnlace::FalloEscritura;
    case QSerialPort::UnsupportedOperationError:
        return abriendo ? MotivoEnlace::ErrorApertura : MotivoEnlace::ParametrosLinea;
    case QSerialPort::OpenError:
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
    case QSerialPort::TimeoutError:
    case QSerialPort::NotOpenError:
    case QSerialPort::UnknownError:
        break;
    }
    return abriendo ? MotivoEnlace::ErrorApertura : MotivoEnlace::Desconectado;
}

RS232::RS232() : puerto(new QSerialPort) {}

RS232::~RS232()
{
    closeComm();
    delete puerto;
}

MotivoEnlace RS232::openComm()
{
    if (abierto)
        closeComm();
    puerto->setPortName(numCom);
    if (!puerto->open(QIODevice::ReadWrite)) {
        const MotivoEnlace m = motivoDeError(puerto->error(), true);
        closeComm();
        return m;
    }
    const bool lineaOk = puerto->setBaudRate(baudrate) && puerto->setDataBits(QSerialPort::Data8)
                         && puerto->setParity(QSerialPort::NoParity)
                         && puerto->setStopBits(QSerialPort::OneStop)
                         && puerto->setFlowControl(QSerialPort::NoFlowControl);
    if (!lineaOk) {
        closeComm();
        return MotivoEnlace::ParametrosLinea;
    }
    // DTR and RTS stay low. Some ports (pseudo-terminals, many USB bridges) have no modem
    // lines at all; that is not a reason to refuse the port.
    puerto->setDataTerminalReady(false);
    puerto->setRequestToSend(false);
    puerto->clearError();
    abierto = true;
    return MotivoEnlace::Ninguno;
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
RespuestaEnlace RS232::recogerRespuesta()
{
    RespuestaEnlace r;
    QEventLoop bucle;
    QTimer espera;
    espera.setSingleShot(true);
    espera.setTimerType(Qt::PreciseTimer);
    QObject::connect(&espera, &QTimer::timeout, &bucle, &QEventLoop::quit);
    auto leer = [&] {
        r.bytes.append(puerto->read(capacidadRespuesta - r.bytes.size()));
        if (r.bytes.size() >= capacidadRespuesta) {
            r.motivo = MotivoEnlace::RespuestaDemasiadoLarga;
            bucle.quit();
            return;
        }
        if (!r.bytes.isEmpty())
            espera.start(silencioFinMs);
    };
    QObject::connect(puerto, &QSerialPort::readyRead, &bucle, leer);
    QObject::connect(puerto, &QSerialPort::errorOccurred, &bucle, [&](QSerialPort::SerialPortError e) {
        if (e != QSerialPort::NoError) {
            r.motivo = motivoDeError(e, false);
            bucle.quit();
        }
    });
    espera.start(qMax(0, timeoutMs));
    if (puerto->bytesAvailable() > 0)
        leer();
    if (r.motivo == MotivoEnlace::Ninguno)
        bucle.exec();
    if (r.motivo != MotivoEnlace::Ninguno)
        r.bytes.clear();
    else if (r.bytes.isEmpty())
        r.motivo = MotivoEnlace::SinRespuesta;
    return r;
}

RespuestaEnlace RS232::sendData(const QByteArray &datos)
{
    RespuestaEnlace r;
    if (enUso) {
        r.motivo = MotivoEnlace::EnUso;
        return r;
    }
    enUso = true;
    r.motivo = openComm();
    if (r.motivo == MotivoEnlace::Ninguno) {
        flushInput();
        if (!puerto->isOpen() || !escribir(datos)) {
            r.motivo = MotivoEnlace::FalloEscritura;
        } else {
            flushInput();
            if (puerto->isOpen() && puerto->error() == QSerialPort::NoError)
                r = recogerRespuesta();
            else
                r.motivo = MotivoEnlace::Desconectado;
        }
    }
    closeComm();
    enUso = false;
    return r;
}
