#include "app/PromptsVentana.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

void PromptsVentana::mensaje(const QString &texto, bool informacion)
{
    QMessageBox caja(informacion ? QMessageBox::Information : QMessageBox::NoIcon,
                     QApplication::applicationDisplayName(), texto, QMessageBox::Ok, padre);
    caja.exec();
}

bool PromptsVentana::pregunta(const QString &texto)
{
    return QMessageBox::question(padre, QApplication::applicationDisplayName(), texto,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

std::optional<QString> PromptsVentana::entrada(const QString &titulo, const QString &indicacion,
                                               const QString &inicial, bool oculto)
{
    bool ok = false;
    const QString t = QInputDialog::getText(padre, titulo, indicacion,
                                            oculto ? QLineEdit::Password : QLineEdit::Normal,
                                            inicial, &ok);
    if (!ok)
        return std::nullopt;
    return t;
}
