/*
 * Shows a fixed-size masked password entry with Accept and Cancel. Both buttons go through
 * BAceptarCancelar_Click, with index 0 for Accept and 1 for Cancel. Accept keeps the trimmed text
 * in pendiente, which password() returns once the dialog has closed.
 */
#include "tools/widgets/FData.h"
#include "protocol/General.h"
#include "base/Idioma.h"
#include "base/widgets/Escala.h"
#include "protocol/Prompts.h"

#include <QLineEdit>
#include <QPushButton>

FData::FData(Prompts &p, QWidget *padre) : QDialog(padre), prompts(p)
{
    setObjectName(QStringLiteral("FData"));
    setWindowTitle(texto("Introduzca el password de acceso", "Enter access password"));
    setFixedSize(320, 96);
    TPassword = new QLineEdit(this);
    TPassword->setObjectName(QStringLiteral("TPassword"));
    TPassword->setEchoMode(QLineEdit::Password);
    TPassword->setGeometry(12, 14, 296, 26);
    auto *aceptar = new QPushButton(texto("Aceptar", "Accept"), this);
    aceptar->setObjectName(QStringLiteral("BAceptarCancelar_0"));
    aceptar->setGeometry(72, 56, 110, 28);
    aceptar->setDefault(true);  // Enter in the entry box accepts
    auto *cancelar = new QPushButton(texto("Cancelar", "Cancel"), this);
    cancelar->setObjectName(QStringLiteral("BAceptarCancelar_1"));
    cancelar->setGeometry(190, 56, 110, 28);
    connect(aceptar, &QPushButton::clicked, this, [this] { BAceptarCancelar_Click(0); });
    connect(cancelar, &QPushButton::clicked, this, [this] { BAceptarCancelar_Click(1); });
    escalarDisposicion(this);
    TPassword->setFocus();
}

void FData::BAceptarCancelar_Click(int indice)
{
    if (indice == 0) {
        // Trimmed before the check, so a password of only spaces is refused as empty.
        const QString p = recortarEspacios(TPassword->text());
        if (p.isEmpty()) {
            prompts.mensaje(texto("ERROR. El Password no puede tener longitud cero", "ERROR. Password cannot be zero length"));
            // Returns without accept(), so the dialog stays open and the user can type again.
            return;
        }
        pendiente = p;
        accept();
        return;
    }
    // Clears any value kept by an earlier Accept, so password() has no value after Cancel.
    pendiente.reset();
    reject();
}
