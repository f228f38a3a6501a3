#include "sensor/widgets/FGainLevel.h"

#include "sensor/CurvaGanancia.h"
#include "sensor/widgets/FilasSensor.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FGainLevel::FGainLevel(std::function<void(const QString &, const QString &)> e, QWidget *parent)
    : QDialog(parent), entrega(std::move(e))
{
    setObjectName(QStringLiteral("FGainLevel"));
    setWindowTitle(QStringLiteral("Ajuste de curva de ganancias de nivel"));
    auto *rejilla = new QGridLayout(this);
    rejilla->setColumnStretch(2, 1);
    for (int i = 0; i < puntosGanancia; ++i) {
        const FilaSensor f = filaSensor(rejilla, i, QStringLiteral("LGain_%1").arg(i), rotuloGananciaInicial(i),
                                        QStringLiteral("TSENSORGAIN_%1").arg(i), QStringLiteral("LHelp_%1").arg(i),
                                        ayudaGananciaInicial(i));
        f.caja->setText(QStringLiteral("1"));
        f.ayuda->setMinimumWidth(280);
        TSENSORGAIN.append(f.caja);
        LGain.append(f.rotulo);
        LHelp.append(f.ayuda);
    }
    const FilaSensor offset = filaSensor(rejilla, puntosGanancia, QStringLiteral("LOffset"), QStringLiteral("Offset"),
                                         QStringLiteral("TSENSORVEGAOFFSET"), QStringLiteral("LHelpOffset"),
                                         QStringLiteral(" Ajuste offset [ 0,000m ]"));
    TSENSORVEGAOFFSET = offset.caja;
    TSENSORVEGAOFFSET->setText(QStringLiteral("0"));
    rejilla->setRowMinimumHeight(puntosGanancia, 36);
    const BotonesSensor b = botonesSensor(rejilla, puntosGanancia + 1, QStringLiteral("Aceptar"), QStringLiteral("Cancelar"));
    connect(b.aceptar, &QPushButton::clicked, this, [this] { BAceptarCancelar_Click(0); });
    connect(b.cancelar, &QPushButton::clicked, this, [this] { BAceptarCancelar_Click(1); });
    setModal(true);
}

void FGainLevel::initForm(const QString &gains, float rangoX, const QString &offset)
{
    rango = rangoX;
    const QStringList cajas = repartirGanancias(gains);
    for (int i = 0; i < puntosGanancia; ++i)
        TSENSORGAIN.at(i)->setText(cajas.at(i));
    TSENSORVEGAOFFSET->setText(offset.isEmpty() ? QStringLiteral("0") : offset);
    for (int i = 0; i < puntosGanancia; ++i) {
        LGain.at(i)->setText(rotuloGanancia(i));
        LHelp.at(i)->setText(ayudaGanancia(rango, i));
    }
}

void FGainLevel::BAceptarCancelar_Click(int indice)
{
    if (indice != 0) {
        entrega(QString(), QString());
        QDialog::reject();
        return;
    }
    QStringList ganancias;
    for (const QLineEdit *caja : std::as_const(TSENSORGAIN))
        ganancias.append(caja->text());
    const CurvaComprobada c = comprobarCurva(ganancias, TSENSORVEGAOFFSET->text());
    if (c.fallo != FalloCurva::Ninguno) {
        avisoSensor(this, avisos, textoFalloCurva(c.fallo));
        (c.fallo == FalloCurva::Ganancia ? TSENSORGAIN.at(c.punto) : TSENSORVEGAOFFSET)->setFocus();
        return;
    }
    entrega(c.gains, c.offset);
    accept();
}
