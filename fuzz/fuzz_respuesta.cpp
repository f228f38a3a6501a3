// Answer frames as the link hands them over. The serial link gathers bytes until the line
// has been quiet (RS232, over a QSerialPort), so a stream cut at some point gives a prefix
// of the frame, and a later burst or an echo of the request gives more bytes around it.
//  - A frame written here from the wire format (FF 02 type status length payload checksum
//    03) is accepted with its type, status and payload; through the exchange over a link
//    that returns it, the outcome follows the status and the accepted text is the payload.
//  - The stream cut anywhere before the frame's end, or running on past it, is refused, as
//    is a frame with any one byte changed, even when the cut or lengthened stream ends in a
//    checksum and an end byte that fit it; an echo before the answer is refused unless the
//    whole happens to be one well-formed frame.
//  - The link was given the command in the same wire format.
//  - The console's exchange succeeds exactly when a frame that checks out came back, and
//    shows that frame's payload, whatever its status.
#include "Generador.h"

#include "protocol/Feedback.h"
#include "protocol/Intercambio.h"
#include "protocol/Link.h"
#include "protocol/Prompts.h"
#include "protocol/Trama.h"

namespace {

QByteArray enmarcado(const QByteArray &cabecera, const QByteArray &carga)
{
    QByteArray t;
    t.append(char(0xFF)).append(char(0x02)).append(cabecera);
    t.append(char(quint8(carga.size() / 256))).append(char(quint8(carga.size() % 256))).append(carga);
    unsigned suma = 0;
    for (qsizetype i = 2; i < t.size(); ++i)
        suma += quint8(t.at(i));
    t.append(char(quint8(suma % 256))).append(char(0x03));
    return t;
}

// The bytes followed by the checksum of those from offset 2 and the end byte.
QByteArray cerrado(QByteArray t)
{
    unsigned suma = 0;
    for (qsizetype i = 2; i < t.size(); ++i)
        suma += quint8(t.at(i));
    return t.append(char(quint8(suma % 256))).append(char(0x03));
}

class EnlaceDeGuion : public Link
{
public:
    QByteArray respuesta;
    QByteArray pedido;
    int espera = 0;
    CausaEnlace openComm() override { return MotivoEnlace::Ninguno; }
    bool closeComm() override { return true; }
    RespuestaEnlace sendData(const QByteArray &datos) override
    {
        pedido = datos;
        return RespuestaEnlace{respuesta, respuesta.isEmpty() ? MotivoEnlace::SinRespuesta : MotivoEnlace::Ninguno};
    }
    int timeout() const override { return espera; }
    void setTimeout(int ms) override { espera = ms; }
};

class SelectorFijo : public SelectorEnlace
{
public:
    Link *enlace = nullptr;
    Link *enlaceActual() override { return enlace; }
};

class PromptsMudos : public Prompts
{
public:
    void mensaje(const QString &, bool) override {}
    bool pregunta(const QString &, bool) override { return false; }
    std::optional<QString> entrada(const QString &, const QString &, const QString &, bool) override { return {}; }
};

class FeedbackMudo : public Feedback
{
public:
    void setEstado(const QString &) override {}
    void addTRes(const QString &) override {}
    void setSScroll(int) override {}
    void habilitarBotones(bool, bool) override {}
    void actualizarBotonesFicheros() override {}
    QPair<bool, bool> estadoBotones() const override { return {true, true}; }
};

Desenlace::Tipo esperadoPorEstado(int estado)
{
    switch (estado) {
    case 0:
        return Desenlace::Correcto;
    case 2:
        return Desenlace::Ocupado;
    case 3:
        return Desenlace::LoginNecesario;
    default:
        return Desenlace::Rechazado;
    }
}

bool rechazada(const RespuestaTrama &r)
{
    return !r.valida() && r.datos.isEmpty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
    Entrada d(datos, tam);
    const int tipo = d.entero<quint8>();
    const int estado = d.entero<quint8>();
    const QString comando = cadena(d, 64);
    const int forma = d.enRango(0, 6);
    QByteArray carga;
    if (d.enRango(0, 31) == 0) {
        const std::string pieza = d.bytes(16);
        carga = QByteArray(pieza.data(), qsizetype(pieza.size()))
                    .repeated(d.enRango(0, maxCargaTrama / int(qMax<size_t>(1, pieza.size()))));
    } else {
        const std::string s = d.bytes(512);
        carga = QByteArray(s.data(), qsizetype(s.size()));
    }
    const QByteArray trama = enmarcado(QByteArray(1, char(tipo)).append(char(estado)), carga);

    const auto pedidoEsperado = aBytesDispositivo(comando);
    EnlaceDeGuion enlace;
    SelectorFijo selector;
    selector.enlace = &enlace;

    QByteArray recibido = trama;
    switch (forma) {
    case 1:  // the line went quiet part-way
        recibido.truncate(d.enRango<qsizetype>(0, trama.size() - 1));
        break;
    case 2: {  // a further burst after the frame
        const std::string mas = d.bytes(64);
        recibido.append(mas.empty() ? QByteArray(1, char(0x03)) : QByteArray(mas.data(), qsizetype(mas.size())));
        break;
    }
    case 3: {  // one byte damaged on the way
        const qsizetype i = d.enRango<qsizetype>(0, trama.size() - 1);
        recibido[i] = char(quint8(recibido.at(i)) ^ d.enRango(1, 255));
        break;
    }
    case 4:  // the request echoed before the answer
        if (pedidoEsperado)
            recibido.prepend(enmarcado(QByteArray(1, char(TramaComando)), *pedidoEsperado));
        break;
    case 5: {  // more payload than the length says, checksum and end made to fit
        const std::string mas = d.bytes(64);
        recibido = cerrado(trama.left(trama.size() - 2)
                           + (mas.empty() ? QByteArray(1, 'x') : QByteArray(mas.data(), qsizetype(mas.size()))));
        break;
    }
    case 6:  // less than the length says, checksum and end made to fit
        recibido = cerrado(trama.left(d.enRango<qsizetype>(0, trama.size() - 3)));
        break;
    default:
        break;
    }

    const RespuestaTrama r = interpretarTrama(recibido);
    if (forma == 0 && (r.estado != estado || r.tipo != tipo || r.datos != carga))
        fallo("a whole frame is read with its type, status and payload");
    if (forma != 0 && forma != 4 && !rechazada(r))
        fallo("a cut, lengthened or damaged frame is refused");
    if (forma == 4 && !rechazada(r) && construirTramaRespuesta(r.tipo, r.estado, r.datos) != recibido)
        fallo("an echo and an answer together are refused unless they form one frame");

    enlace.respuesta = recibido;
    const Intercambio x = intercambioDispositivo(selector, comando, Timeouts::comandoAT);
    if (!pedidoEsperado) {
        if (x.desenlace != Desenlace::FalloLocal || x.error.isEmpty() || !enlace.pedido.isEmpty())
            fallo("a command the device cannot read is not sent");
        return 0;
    }
    if (enlace.pedido != enmarcado(QByteArray(1, char(TramaComando)), *pedidoEsperado))
        fallo("the request is the command in its frame");
    if (enlace.timeout() != Timeouts::comandoAT)
        fallo("the link waits as long as asked");
    if (recibido.isEmpty()) {
        if (x.desenlace != Desenlace::FalloEnlace || x.respuesta)
            fallo("no bytes is no answer");
    } else if (rechazada(r)) {
        if (x.desenlace != Desenlace::Malformada || x.desenlace.defecto != r.defecto || x.respuesta
            || !x.texto.isEmpty())
            fallo("a refused frame is a malformed answer, with its cause, and no text");
    } else if (forma == 0) {
        // Every status byte, 1 included, is the device's: malformed is never a status.
        if (x.desenlace != esperadoPorEstado(estado) || !x.respuesta)
            fallo("the outcome follows the status byte");
        if (x.texto != deBytesDispositivo(carga))
            fallo("a whole answer's text is its payload, whatever its status");
    }

    FeedbackMudo feedback;
    PromptsMudos prompts;
    Operacion op{selector, feedback, prompts};
    const Intercambio consola = comandoAT(op, comando, Timeouts::comandoAT);
    // A malformed answer is no answer to the console either: it ends in error.
    if (consola.respuesta != (!recibido.isEmpty() && !rechazada(r)))
        fallo("the console has an answer exactly when a frame that checks out came back");
    if (consola.texto != (consola.respuesta ? deBytesDispositivo(r.datos) : QString()))
        fallo("the console shows the payload of a frame that checks out, and nothing else");
    return 0;
}
