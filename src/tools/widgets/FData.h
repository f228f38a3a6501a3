#pragma once
#include <QDialog>
#include <optional>

class QLineEdit;
class Prompts;

// The login's password prompt: masked entry, Enter accepts, an empty password is refused.
class FData : public QDialog
{
    Q_OBJECT
public:
    FData(Prompts &prompts, QWidget *padre = nullptr);
    void BAceptarCancelar_Click(int indice);
    // The trimmed password on Accept; no value after Cancel.
    std::optional<QString> password() const { return pendiente; }

private:
    Prompts &prompts;
    QLineEdit *TPassword;
    std::optional<QString> pendiente;
};
