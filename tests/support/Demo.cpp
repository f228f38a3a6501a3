/*
 * Reads the demo configuration file named at build time, stopping the run if it cannot be opened,
 * and offers it as raw bytes or with CR LF lines.
 */
#include "support/Demo.h"

#include <QFile>

QByteArray bytesConfiguracionDemo()
{
    QFile f(QStringLiteral(ZNT_DEMO_CONFIG));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("demo configuration missing");
    return f.readAll();
}

QString configuracionDemo()
{
    return QString::fromUtf8(bytesConfiguracionDemo()).replace(QLatin1String("\n"), QLatin1String("\r\n"));
}
