// Any text as a configuration answer.
#include "protocol/CodigoCaracteres.h"
#include "protocol/General.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
    const QString texto = deBytesDispositivo(QByteArray(reinterpret_cast<const char *>(datos), qsizetype(tam)));
    const Claves claves = parsearClaves(texto);
    for (const QString &clave : claves.clavesEnOrden()) {
        if (!existeClave(claves, clave) || claves.valor(clave) != claves.valor(clave.toLower()))
            std::abort();
    }
    return 0;
}
