#pragma once
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class Prompts;

// The new access password, typed twice; Accept sends it through the given routine,
// with the dialog's controls disabled until it returns.
class FPassword : public QDialog
{
    Q_OBJECT
public:
    FPassword(Prompts &prompts, std::function<bool(const QString &)> setChangePassword, QWidget *padre = nullptr);
    void BAceptarCancelar_Click(int indice);
    void reject() override;

private:
    void habilitarControles(bool valor);

    Prompts &prompts;
    std::function<bool(const QString &)> enviar;
    QLineEdit *TPassword;
    QLineEdit *TPassword2;
    QPushButton *aceptar;
    QPushButton *cancelar;
    bool cambiando = false;  // the change is running: nothing may close or resend
};
