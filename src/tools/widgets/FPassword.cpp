/*
 * Asks for the new password twice in masked entries. Accept runs compruebaNuevoPassword on both
 * texts and shows any error, leaving the dialog open. Otherwise it sets cambiando, disables the
 * four controls and passes the trimmed password to enviar. When enviar returns, the controls are
 * re-enabled and the dialog is accepted. While cambiando is set, both BAceptarCancelar_Click and
 * the overridden reject ignore every attempt to resend or close.
 */
#include "tools/widgets/FPassword.h"
#include "protocol/General.h"
#include "base/Idioma.h"
#include "base/widgets/Escala.h"
#include "protocol/Prompts.h"
#include "tools/Login.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Builds a masked entry in the right-hand column, beside the label etiqueta places at the same y.
QLineEdit *entrada(QWidget *padre, const char *nombre, int y)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setEchoMode(QLineEdit::Password);
    e->setGeometry(140, y, 190, 26);
    return e;
}

void etiqueta(QWidget *padre, const char *nombre, const QString &titulo, int y)
{
    auto *l = new QLabel(titulo, padre);
    l->setObjectName(QLatin1String(nombre));
    l->setGeometry(12, y, 124, 26);
}
} // namespace

// The callback's bool result is never read; Accept closes the dialog whatever it returns.
FPassword::FPassword(Prompts &p, std::function<bool(const QString &)> setChangePassword, QWidget *padre)
    : QDialog(padre), prompts(p), enviar(std::move(setChangePassword))
{
    setObjectName(QStringLiteral("FPassword"));
    setWindowTitle(texto("Cambio de Password", "Password change"));
    setFixedSize(344, 132);
    etiqueta(this, "LPassword", QStringLiteral("Password"), 12);
    TPassword = entrada(this, "TPassword", 12);
    etiqueta(this, "LPassword2", texto("Repita Password", "Re-enter Password"), 46);
    TPassword2 = entrada(this, "TPassword2", 46);
    aceptar = new QPushButton(texto("Aceptar", "Accept"), this);
    aceptar->setObjectName(QStringLiteral("BAceptarCancelar_0"));
    aceptar->setGeometry(102, 90, 110, 28);
    aceptar->setDefault(true);
    cancelar = new QPushButton(texto("Cancelar", "Cancel"), this);
    cancelar->setObjectName(QStringLiteral("BAceptarCancelar_1"));
    cancelar->setGeometry(220, 90, 110, 28);
    connect(aceptar, &QPushButton::clicked, this, [this] { BAceptarCancelar_Click(0); });
    connect(cancelar, &QPushButton::clicked, this, [this] { BAceptarCancelar_Click(1); });
    escalarDisposicion(this);
    TPassword->setFocus();
}

void FPassword::BAceptarCancelar_Click(int indice)
{
    if (cambiando)
        return;
    // Any index other than 0 counts as Cancel.
    if (indice != 0) {
        reject();
        return;
    }
    // The check reads the untrimmed texts, but the value sent below is trimmed.
    const QString error = compruebaNuevoPassword(TPassword->text(), TPassword2->text());
    if (!error.isEmpty()) {
        prompts.mensaje(error);
        return;
    }
    // The change waits in event loops: a second Accept, Cancel or Escape meanwhile would
    // send it again or close the dialog as cancelled while it goes on.
    cambiando = true;
    habilitarControles(false);
    enviar(recortarEspacios(TPassword->text()));  // its result is already on the status line
    // Cleared before accept(), so that the overridden reject works again once the dialog has
    // closed.
    cambiando = false;
    habilitarControles(true);
    accept();
}

void FPassword::reject()
{
    // Escape and the window's close button also end up here, and while the change runs they do
    // nothing.
    if (!cambiando)
        QDialog::reject();
}

void FPassword::habilitarControles(bool valor)
{
    // Only these four controls are disabled; the dialog itself stays enabled, so its close
    // requests still reach reject.
    for (QWidget *w : std::initializer_list<QWidget *>{TPassword, TPassword2, aceptar, cancelar})
        w->setEnabled(valor);
}
