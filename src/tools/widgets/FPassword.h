#pragma once
#include <QDialog>
#include <functional>

class QLineEdit;
class Prompts;

// The new access password, typed twice; Accept sends it through the given routine.
class FPassword : public QDialog
{
    Q_OBJECT
public:
    FPassword(Prompts &prompts, std::function<bool(const QString &)> setChangePassword, QWidget *padre = nullptr);
    void BAceptarCancelar_Click(int indice);

private:
    Prompts &prompts;
    std::function<bool(const QString &)> enviar;
    QLineEdit *TPassword;
    QLineEdit *TPassword2;
};
