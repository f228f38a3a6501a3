#pragma once
#include <QDBusConnection>
#include <QDBusMessage>

// Sends a call to BlueZ and waits for its reply in a nested event loop, at most ms
// milliseconds. A call that gets no reply in time comes back as an error.
QDBusMessage llamarBluez(const QDBusConnection &bus, const QDBusMessage &llamada, int ms = 5000);
