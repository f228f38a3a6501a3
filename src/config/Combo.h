#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// A combo box of the configuration page. The text it shows may lie outside its
// entries (a value read from the device); such a text is kept and written back as is.
struct Combo
{
    QStringList elementos;  // entries, in order
    QList<int> datos;       // item data of each entry (empty when the combo has none)
    QString texto;          // text shown
    int indice = -1;        // selected entry, -1 when the text is not one of the entries

    // Replaces the entries (and their item data); nothing stays selected.
    void llenar(const QStringList &nuevos, const QList<int> &nuevosDatos = {});
    // Selects entry i; false (and nothing changes) when there is no such entry.
    bool seleccionar(int i);
    // Shows any text; the first entry equal to it becomes the selected one.
    void ponerTexto(const QString &nuevo);
    // Item data of the selected entry; -1 when nothing is selected or it has none.
    int datoSeleccionado() const;
    // First entry whose item data is dato, -1 when none has it.
    int buscarDato(int dato) const;

    bool operator==(const Combo &) const = default;
};
