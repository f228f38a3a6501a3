#include "app/FeedbackVentana.h"
#include "config/Secretos.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

const QStringList FeedbackVentana::controlesOperacion = {
    QStringLiteral("BGetConfig"), QStringLiteral("BSetConfig"), QStringLiteral("BCalibrar"),
    QStringLiteral("BLeerEstado"), QStringLiteral("BSetHora"), QStringLiteral("BGetFileList"),
    QStringLiteral("BTestLocal"), QStringLiteral("BTestEnvio"), QStringLiteral("LMenu_0"),
    QStringLiteral("LMenu_1"), QStringLiteral("LMenu_2"), QStringLiteral("BHorarios"),
    QStringLiteral("BSalirConfig"), QStringLiteral("BPassword"), QStringLiteral("BPowerOnOff_0"),
    QStringLiteral("BPowerOnOff_1"),
};
const QStringList FeedbackVentana::controlesFicheros = {
    QStringLiteral("BImportar_0"), QStringLiteral("BImportar_1"), QStringLiteral("BDelFiles"),
};
const QStringList FeedbackVentana::marcosOperacion = {
    QStringLiteral("FSIM"), QStringLiteral("FSENSORX"), QStringLiteral("FFTP"), QStringLiteral("FMQTT"),
    QStringLiteral("FNTP"), QStringLiteral("FLECTURA"), QStringLiteral("FEstado"), QStringLiteral("FTEST"),
    QStringLiteral("FPASSWORDX"), QStringLiteral("FFILES"), QStringLiteral("FPOWER"),
};

FeedbackVentana::FeedbackVentana(const ControlesFeedback &controles) : c(controles), traza(controles.TRes)
{
}

void FeedbackVentana::setEstado(const QString &mensaje)
{
    c.LEstado->setText(mensaje);
    c.LEstado->repaint();
}

void FeedbackVentana::addTRes(const QString &texto)
{
    traza.anadir(ocultarSecretos(texto));
}

void FeedbackVentana::vaciarTraza()
{
    traza.vaciar();
}

void FeedbackVentana::setSScroll(int porcentaje)
{
    const int p = qBound(0, porcentaje, 100);
    c.SScroll->setFixedWidth(p * (c.PScroll->width() - 4) / 100);
    c.SScroll->setVisible(p > 0);
    c.SScroll->repaint();
}

void FeedbackVentana::habilitar(const QStringList &nombres, bool valor)
{
    for (const QString &nombre : nombres)
        c.ventana->findChild<QWidget *>(nombre)->setEnabled(valor);
}

void FeedbackVentana::habilitarBotones(bool valor, bool valorLogin)
{
    botones = {valor, valorLogin};
    habilitar(controlesOperacion, valor);
    if (valor)
        actualizarBotonesFicheros();
    else
        habilitar(controlesFicheros, false);
    habilitar(marcosOperacion, valor);
    c.ventana->findChild<QWidget *>(QStringLiteral("BLogin"))->setEnabled(valorLogin);
}

void FeedbackVentana::actualizarBotonesFicheros()
{
    habilitar(controlesFicheros, c.LFicheros->count() > 0);
}
