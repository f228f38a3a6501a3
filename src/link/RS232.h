#pragma once
#include "link/EnlaceFlujo.h"

#include <QSerialPort>
#include <QString>

// The reason for an error of the port, while opening it or during an exchange.
MotivoEnlace motivoDeError(QSerialPort::SerialPortError error, bool abriendo);

// The serial link: opens the port, has one frame exchanged over it, and closes the port
// again. Nothing is held open between exchanges.
class RS232 : public EnlaceFlujo
{
public:
    RS232();
    ~RS232() override;

    CausaEnlace openComm() override;
    bool closeComm() override;

    bool commIsOpen() const { return abierto; }

    int baudrate = 115200;
    QString numCom;  // port name or device path, e.g. ttyUSB0 or /dev/pts/3

    // The serial timing: 10 ms purge before the write, the first byte within the time-out,
    // 100 ms of silence to end the answer.
    static constexpr int ventanaPurgaMs = 10;
    static constexpr int silencioFinMs = 100;

protected:
    QIODevice &dispositivo() override;
    TiemposLectura tiempos(const QByteArray &datos) const override;
    QString identificadorLinea() const override;
    void trasIntercambio() override { closeComm(); }

private:
    QSerialPort *puerto;
    bool abierto = false;
};
