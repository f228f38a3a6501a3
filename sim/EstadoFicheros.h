#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// The simulated logger's data file store, in the order the device lists its files.
// Any name is allowed, so tests can offer the names a faulty device might send.
struct EstadoFicheros
{
    QList<QPair<QString, QByteArray>> ficheros;

    // Ways a test makes the store misbehave.
    QMap<QString, int> ocupadoPorFichero;  // requests of that file answered busy, N times
    int borradosFallidos = 0;              // the next N deletions answer "ERROR" and delete nothing
    QByteArray respuestaLista;             // when set, CUSTOMGETFILES answers this text as it stands

    // Adds a file, or replaces the content of one with that name.
    void anadir(const QString &nombre, const QByteArray &contenido);
    // Loads every regular file of a folder (by name order); false when it cannot be read.
    bool cargarCarpeta(const QString &carpeta);
    QStringList nombres() const;
    std::optional<QByteArray> contenido(const QString &nombre) const;
    bool borrar(const QString &nombre);
};
