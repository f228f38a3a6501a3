#include "link/RS232.h"
#include "base/Espera.h"
#include "link/AccesoPuerto.h"

#include <QFile>

#include <sys/stat.h>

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

RS232::RS232() : puerto(new QSerialPort)
{
    QObject::connect(puerto, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError e) {
        interrumpir(motivoDeError(e, false));
    });
}

RS232::~RS232()
{
    closeComm();
    delete puerto;
}

CausaEnlace RS232::openComm()
{
    if (abierto)
        closeComm();
    puerto->setPortName(numCom);
    if (!puerto->open(QIODevice::ReadWrite)) {
        CausaEnlace m = motivoDeError(puerto->error(), true);
        // The port answers "permission" both when another opener holds it and when this
        // user may not open it at all; the node tells which.
        if (m == MotivoEnlace::PuertoOcupado)
            m = causaDeRechazo(numCom);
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
    // Bytes that came while the port was closed are stale.
    puerto->clear(QSerialPort::Input);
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

// The node and when it was made: a new pseudo-terminal or a re-plugged adapter that takes
// the same name is another line.
QString RS232::identificadorLinea() const
{
    const QString nodo = nodoDePuerto(numCom);
    struct stat datos {};
    if (stat(QFile::encodeName(nodo).constData(), &datos) != 0)
        return nodo;
    return nodo + QStringLiteral(" %1.%2").arg(datos.st_ctim.tv_sec).arg(datos.st_ctim.tv_nsec);
}

QIODevice &RS232::dispositivo()
{
    return *puerto;
}

TiemposLectura RS232::tiempos(const QByteArray &datos) const
{
    TiemposLectura t;
    t.ventanaPurgaMs = ventanaPurgaMs;
    t.silencioMs = silencioLineaMs(silencioFinMs);
    t.bitsPorSegundo = baudrate;
    // Generous bound for the frame to leave on a slow line.
    t.limiteEscrituraMs = 2000 + int(datos.size() * 10000LL / qMax(1, baudrate)) * 2;
    return t;
}
