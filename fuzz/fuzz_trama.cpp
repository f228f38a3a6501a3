// Any bytes as an answer frame; a frame that checks out must rebuild to the same bytes.
#include "protocol/Trama.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
    const QByteArray bytes(reinterpret_cast<const char *>(datos), qsizetype(tam));
    const RespuestaTrama r = interpretarTrama(bytes);
    if (r.valida() && construirTramaRespuesta(r.tipo, r.estado, r.datos) != bytes)
        std::abort();
    // A frame that does not check out names what is wrong and carries nothing.
    if (!r.valida() && (r.defecto == DefectoTrama::Ninguno || !r.datos.isEmpty()))
        std::abort();
    return 0;
}
