#!/usr/bin/env python3
"""Writes the seed corpora of fuzz/corpus/: a few inputs per target, each one case named for
what it makes of the target's choices (see Entrada in Generador.h: choices are read front to
back, a span of n values from as many bytes as n needs, low byte first; a text is a length,
then its bytes). Run from the project folder; inputs found by fuzzing are added beside these."""
import os
import struct

def rango(minimo, maximo, v):
    amplitud = maximo - minimo
    n = 0
    while amplitud >> (8 * n):
        n += 1
    return (v - minimo).to_bytes(n, 'little')

def booleano(b):
    return bytes([1 if b else 0])

def texto(maximo, s):
    if isinstance(s, str):
        s = s.encode('cp1252')
    return rango(0, maximo, len(s)) + s

def trama(tipo, estado, carga):
    cuerpo = bytes([tipo, estado]) + struct.pack('>H', len(carga)) + carga
    return b'\xff\x02' + cuerpo + bytes([sum(cuerpo) % 256, 3])

def respuesta(tipo, estado, comando, forma, carga, *resto):
    """fuzz_respuesta: type, status, command, form 0..6, payload (plain), then the form's own."""
    return (bytes([tipo, estado]) + texto(64, comando) + rango(0, 6, forma) + rango(0, 31, 1)
            + texto(512, carga) + b''.join(resto))

def numero(v):
    return struct.pack('<d', v)

semillas = {
    'fuzz_trama': {
        'ok': trama(0, 0, b'OK'),
        'busy': trama(4, 2, b''),
        'login-needed': trama(4, 3, b'ERROR'),
        'cut': trama(0, 0, b'OK [a.csv;b.txt]')[:-3],
        'bad-checksum': trama(0, 0, b'OK')[:-2] + b'\x00\x03',
        'empty': b'',
    },
    'fuzz_claves': {
        'empty': b'',
        'two-keys': rango(0, 24, 2) + rango(0, 4, 1) + rango(0, 2, 0) + texto(24, 'GPRS_apn') + texto(60, 'internet')
                    + rango(0, 4, 1) + rango(0, 2, 1) + texto(24, 'ZNT_PIN') + texto(60, ' 1234 ')
                    + booleano(True) + texto(24, 'gprs_APN') + b'\xff\x00\x00\x00',
        'repeated-key-and-plain-line': rango(0, 24, 3) + rango(0, 4, 1) + rango(0, 2, 0) + texto(24, 'a') + texto(60, '1')
                                       + rango(0, 4, 0) + texto(40, 'no colon here')
                                       + rango(0, 4, 1) + rango(0, 2, 2) + texto(24, 'A') + texto(60, '2')
                                       + booleano(False) + texto(24, 'b') + b'\x01\x00\x00\x00',
    },
    'fuzz_lista': {
        'empty': b'',
        'list-with-ok': booleano(False) + rango(0, 2, 0) + texto(30, 'OK ') + booleano(False) + rango(0, 8, 2)
                        + texto(20, 'a.csv') + texto(20, 'b.txt') + texto(30, '\r\n'),
        'list-without-ok': booleano(False) + rango(0, 2, 0) + texto(30, 'ERROR ') + booleano(False) + rango(0, 8, 1)
                           + texto(20, 'a.csv') + texto(30, ''),
        'any-text': booleano(True) + rango(0, 2, 1) + texto(200, 'OK [1,5;2.25;x]] [y]'),
        'number-spanish': booleano(True) + rango(0, 2, 2) + numero(-12.5) + booleano(True) + rango(0, 2, 1) + texto(10, 'mV'),
        'number-small': booleano(False) + rango(0, 2, 2) + numero(1.5e-7) + booleano(False) + rango(0, 2, 0) + texto(10, ''),
    },
    'fuzz_respuesta': {
        'empty': b'',
        'accepted': respuesta(4, 0, 'AT^KORVENTIS=GETCONFIG', 0, 'GPRS_apn:a\r\nOK'),
        'busy': respuesta(4, 2, 'AT', 0, ''),
        'status-unknown': respuesta(1, 10, 'AT', 0, 'x'),
        # The console's answer to a frame cut short is an error, not a success.
        'cut': respuesta(4, 0, 'AT', 1, 'OK', rango(0, 9, 5)),
        'further-burst': respuesta(4, 0, 'AT', 2, 'OK', texto(64, '\x03')),
        'damaged-byte': respuesta(4, 0, 'AT', 3, 'OK', rango(0, 9, 4), rango(1, 255, 0x40)),
        'echo-first': respuesta(4, 0, 'AT', 4, 'OK'),
        'longer-than-said': respuesta(4, 0, 'AT', 5, 'OK', texto(64, 'xyz')),
        'shorter-than-said': respuesta(4, 0, 'AT', 6, 'OK', rango(0, 7, 6)),
        'command-not-cp1252': bytes([4, 0]) + rango(0, 64, 2) + b'\x81\x8d' + rango(0, 6, 0),
    },
    'fuzz_configuracion': {
        # Every choice at 0: the first sample of each key, a page that passes the check.
        'first-samples': b'',
        'spanish-locale': booleano(True),
    },
}

raiz = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus')
for objetivo, casos in semillas.items():
    carpeta = os.path.join(raiz, objetivo)
    os.makedirs(carpeta, exist_ok=True)
    for nombre, datos in casos.items():
        with open(os.path.join(carpeta, nombre), 'wb') as f:
            f.write(datos)
