#pragma once
#include <QByteArray>

// One way to move the bytes of an exchange to the device and back (serial or Bluetooth).
class Link
{
public:
    virtual ~Link() = default;
    virtual bool openComm() = 0;
    virtual bool closeComm() = 0;
    // Writes a whole frame and returns whatever came back; empty means no answer or a failure.
    virtual QByteArray sendData(const QByteArray &datos) = 0;
    // First-byte wait in milliseconds.
    virtual int timeout() const = 0;
    virtual void setTimeout(int milisegundos) = 0;
};

// Chooses the link at the moment of each exchange (the window reads its link option).
class SelectorEnlace
{
public:
    virtual ~SelectorEnlace() = default;
    virtual Link *enlaceActual() = 0;
};
