#pragma once
#include "protocol/Link.h"

#include <QByteArray>
#include <QString>

class QSerialPort;
class Prompts;

// The serial link: opens the port, writes one frame, gathers the answer until the line has
// been quiet for 100 ms, and closes the port again. Nothing is held open between exchanges.
class RS232 : public Link
{
public:
    explicit RS232(Prompts *prompts = nullptr);
    ~RS232() override;

    bool checkComm();
    bool openComm() override;
    bool closeComm() override;
    QByteArray sendData(const QByteArray &datos) override;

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
    QByteArray recogerRespuesta();

    Prompts *prompts;
    QSerialPort *puerto;
    bool abierto = false;
    bool enUso = false;
    int timeoutMs = 1000;
};
