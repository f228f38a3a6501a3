#include "link/PuertosSerie.h"

#include <QSerialPortInfo>

#include <algorithm>

namespace {
// A text from the device kept on one line and free of terminal controls.
QString enUnaLinea(QString texto)
{
    for (QChar &c : texto) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return texto.simplified();
}
} // namespace

QList<PuertoSerie> puertosDelSistema()
{
    QList<PuertoSerie> puertos;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        PuertoSerie p{info.portName(), info.systemLocation(), info.description(), {}, {}};
        if (info.hasVendorIdentifier())
            p.fabricante = info.vendorIdentifier();
        if (info.hasProductIdentifier())
            p.producto = info.productIdentifier();
        puertos.append(p);
    }
    return puertos;
}

QList<PuertoSerie> puertosOfrecidos(const QList<PuertoSerie> &reportados, const QStringList &extra)
{
    QList<PuertoSerie> puertos = reportados;
    for (const QString &ruta : extra) {
        const bool yaEsta = std::any_of(puertos.cbegin(), puertos.cend(), [&ruta](const PuertoSerie &p) {
            return p.ruta == ruta || p.nombre == ruta;
        });
        if (!yaEsta)
            puertos.append(PuertoSerie{ruta, ruta, {}, {}, {}});
    }
    return puertos;
}

QString lineaPuerto(const PuertoSerie &puerto)
{
    QStringList campos{puerto.ruta};
    const QString descripcion = enUnaLinea(puerto.descripcion);
    if (!descripcion.isEmpty())
        campos << descripcion;
    if (puerto.fabricante && puerto.producto)
        campos << QStringLiteral("%1:%2").arg(*puerto.fabricante, 4, 16, QLatin1Char('0')).arg(*puerto.producto, 4, 16, QLatin1Char('0'));
    return campos.join(QStringLiteral("  "));
}
