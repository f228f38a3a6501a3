#pragma once
#include "protocol/Link.h"

#include <QByteArray>
#include <QSerialPort>
#include <QString>

// The reason for an error of the port, while opening it or during an exchange.
MotivoEnlace motivoDeError(QSerialPort::SerialPortError error, bool abriendo);

// The serial link: opens the port, writes one frame, gathers the answer until the line has
// been quiet for 100 ms, and closes the port again. Nothing is held open between exchanges.
class RS232 : public Link
{
public:
    RS232();
    ~RS232() override;

    MotivoEnlace openComm() override;
    bool closeComm() override;
    RespuestaEnlace sendData(const QByteArray &datos) override;

    int timeout() const override { return timeoutMs; }
    void setTimeout(int milisegundos) override { timeoutMs = milisegundos; }
    bool commIsOpen() const { return abierto; }

    int baudrate = 115200;
    QString numCom;  // port name or device path, e.g. ttyUSB0 or /dev/pts/3

    // Limits of the answer model; the receive buffer holds 70 001 bytes.
    static constexpr int capacidadRespuesta = 70001;
    static constexpr int silencioFinMs = 100;
    static constexpr int ventanaPurgaMs = 10;

private:
    void flushInput();
    bool escribir(const QByteArray &datos);
    RespuestaEnlace recogerRespuesta();

    QSerialPort *puerto;
    bool abierto = false;
    bool enUso = false;
    int timeoutMs = 1000;
};
