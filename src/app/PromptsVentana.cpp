#include "app/PromptsVentana.h"
#include "app/Aplicacion.h"

#include <QInputDialog>
#include <QMessageBox>

void PromptsVentana::mensaje(const QString &texto, bool informacion)
{
    QMessageBox caja(informacion ? QMessageBox::Information : QMessageBox::NoIcon,
                     nombreProducto(), texto, QMessageBox::Ok, padre);
    caja.exec();
}

bool PromptsVentana::pregunta(const QString &texto, bool icono)
{
    QMessageBox caja(icono ? QMessageBox::Question : QMessageBox::NoIcon, nombreProducto(), texto,
                     QMessageBox::Yes | QMessageBox::No, padre);
    caja.setDefaultButton(QMessageBox::No);
    return caja.exec() == QMessageBox::Yes;
}

std::optional<QString> PromptsVentana::entrada(const QString &titulo, const QString &indicacion,
                                               const QString &inicial, bool oculto)
{
    bool ok = false;
    // An input box without a title of its own carries the product's name.
    const QString t = QInputDialog::getText(padre, titulo.isEmpty() ? nombreProducto() : titulo, indicacion,
                                            oculto ? QLineEdit::Password : QLineEdit::Normal,
                                            inicial, &ok);
    if (!ok)
        return std::nullopt;
    return t;
}
