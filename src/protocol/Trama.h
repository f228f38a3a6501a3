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

// Status byte of an answer frame (any other value is a failure).
enum EstadoTrama : int {
    EstadoAceptado = 0,
    EstadoMalformado = 1,  // set by interpretarTrama, never sent by the device
    EstadoOcupado = 2,
    EstadoLoginNecesario = 3,
};

// The checked answer frame.
struct RespuestaTrama
{
    int estado = EstadoMalformado;
    int tipo = 0;     // frame type byte; only set when the checksum held
    QByteArray datos; // payload; empty when the length is 0 or the frame is malformed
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

// Checks an answer frame; estado is 1 when it is malformed.
RespuestaTrama interpretarTrama(const QByteArray &bytes);
