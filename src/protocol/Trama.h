#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// Frame types of a request.
enum TipoTrama : int {
    TramaComando = 0,  // device command text
    TramaFichero = 3,  // file request: the payload is a file name
    TramaLogin = 4,    // login: the payload is the access password
};

// Status byte of an answer frame (any other value is a refusal).
enum EstadoTrama : int {
    EstadoAceptado = 0,
    EstadoOcupado = 2,
    EstadoLoginNecesario = 3,
};

// Why bytes that came back are not a usable answer frame.
enum class DefectoTrama {
    Ninguno,
    Suma,            // the checksum does not hold
    Longitud,        // no frame start, more bytes than the length says, or no end byte
    TipoTrama,       // only answers of another frame type came
    DemasiadoLarga,  // the answer would not fit in 70 000 bytes, or never ended
    Cortada,         // fewer bytes than the frame's header or length needs
};

// Byte layout of the frames. Request: FF 02 type lenHi lenLo payload checksum 03.
// Answer: FF 02 type status lenHi lenLo payload checksum 03. The checksum is the sum, modulo
// 256, of the bytes from the type to the end of the payload.
namespace FormatoTrama {
constexpr quint8 inicio = 0xFF;       // offset 0
constexpr quint8 inicio2 = 0x02;      // offset 1
constexpr int posInicio2 = 1;
constexpr quint8 fin = 0x03;          // the last byte
constexpr int posTipo = 2;            // both frames
constexpr int posSuma = posTipo;      // the checksum counts from here
// Request frame.
constexpr int posLongitudPeticion = 3;  // high byte, then low byte
constexpr int posCargaPeticion = 5;
constexpr int extraPeticion = 7;        // bytes besides the payload
// Answer frame.
constexpr int posEstado = 3;
constexpr int posLongitudRespuesta = 4;  // high byte, then low byte
constexpr int posCargaRespuesta = 6;
constexpr int extraRespuesta = 8;        // bytes besides the payload
} // namespace FormatoTrama

// The checked answer frame.
struct RespuestaTrama
{
    DefectoTrama defecto = DefectoTrama::Longitud;  // Ninguno for a whole frame
    int estado = 0;   // status byte, as the device sent it; only set for a whole frame
    int tipo = 0;     // frame type byte; only set for a whole frame
    QByteArray datos; // payload; empty when the length is 0 or the frame is not whole
    bool valida() const { return defecto == DefectoTrama::Ninguno; }
};

constexpr int maxCargaTrama = 65535;

// Builds a request frame: FF 02 type lenHi lenLo payload checksum 03.
// The payload is the text in Windows-1252; a text that cannot be encoded or is longer
// than 65 535 bytes gives no frame and *error says why.
std::optional<QByteArray> construirTrama(int tipo, const QString &texto, QString *error = nullptr);

// Same frame from payload bytes already encoded.
QByteArray construirTramaBytes(int tipo, const QByteArray &carga);

// Builds an answer frame as the device sends it (used by the simulator and tests).
QByteArray construirTramaRespuesta(int tipo, int estado, const QByteArray &carga);

// The frame checksum: the bytes from desde up to (not including) hasta, summed modulo 256.
quint8 sumaTrama(const QByteArray &bytes, qsizetype desde, qsizetype hasta);

// Checks an answer frame; defecto says what is wrong with one that is not whole.
RespuestaTrama interpretarTrama(const QByteArray &bytes);

// The length of the whole answer frame the bytes begin with (start bytes, length, end byte
// and checksum all hold); 0 when they begin with none, or with only part of one so far.
qsizetype longitudTramaRespuesta(const QByteArray &bytes);

// The type byte of a frame (request or answer) the bytes begin with; none when they do not
// begin with the start bytes and a type.
std::optional<int> tipoTrama(const QByteArray &bytes);
