// Any text as a list answer; numbers read from its elements.
#include "protocol/CodigoCaracteres.h"
#include "protocol/General.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
    const QString texto = deBytesDispositivo(QByteArray(reinterpret_cast<const char *>(datos), qsizetype(tam)));
    const QStringList lista = extraerLista(texto);
    if (!lista.isEmpty() && !texto.contains(QStringLiteral("OK")))
        std::abort();
    for (const QString &e : lista) {
        valorNumerico(e);
        formatearNumero(e, 2);
    }
    return 0;
}
