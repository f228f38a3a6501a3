/*
 * Keeps the shown text and the selected index in step: choosing an entry copies its text, and
 * setting any text looks up the index of the first entry equal to it.
 */
#include "config/Combo.h"

void Combo::llenar(const QStringList &nuevos, const QList<int> &nuevosDatos)
{
    elementos = nuevos;
    datos = nuevosDatos;
    texto.clear();
    indice = -1;
}

bool Combo::seleccionar(int i)
{
    if (i < 0 || i >= elementos.size())
        return false;
    indice = i;
    texto = elementos.at(i);
    return true;
}

void Combo::ponerTexto(const QString &nuevo)
{
    texto = nuevo;
    // indexOf gives -1 for a text outside the entries, so such a text stays shown with nothing
    // selected.
    indice = int(elementos.indexOf(nuevo));
}

int Combo::datoSeleccionado() const
{
    if (indice < 0 || indice >= datos.size())
        return -1;
    return datos.at(indice);
}

int Combo::buscarDato(int dato) const
{
    // Only entries that have item data are searched.
    const qsizetype n = qMin(elementos.size(), datos.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (datos.at(i) == dato)
            return int(i);
    }
    return -1;
}
