#pragma once
#include <QDialog>
#include <QList>
#include <functional>

class Prompts;
class QLabel;
class QLineEdit;

// The radar's nine level gains and its level offset. Accept hands back the checked
// values in their plain text form; Cancel hands back two empty texts; the close box
// hands back nothing.
class FGainLevel : public QDialog
{
    Q_OBJECT
public:
    explicit FGainLevel(std::function<void(const QString &gains, const QString &offset)> entrega,
                        QWidget *parent = nullptr);
    void initForm(const QString &gains, float rangoX, const QString &offset);
    // Where refusals are shown; a plain message box when none is given.
    void setPrompts(Prompts *prompts) { avisos = prompts; }

    void BAceptarCancelar_Click(int indice);

private:
    std::function<void(const QString &, const QString &)> entrega;
    Prompts *avisos = nullptr;
    float rango = 0;
    QList<QLineEdit *> TSENSORGAIN;
    QList<QLabel *> LGain;
    QList<QLabel *> LHelp;
    QLineEdit *TSENSORVEGAOFFSET;
};
