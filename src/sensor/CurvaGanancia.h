#pragma once
#include <QString>
#include <QStringList>

// The radar's level gain curve: nine gains for the levels i x R / 8, and a level offset.
constexpr int puntosGanancia = 9;

// Level of point i for range R, computed in single precision, as text ("0,625" for 5 and 1).
QString nivelGanancia(float rangoX, int punto);
// Caption and help text of point i in the selected language, for range R.
QString rotuloGanancia(int punto);
QString ayudaGanancia(float rangoX, int punto);
// The same before any range is known.
QString rotuloGananciaInicial(int punto);
QString ayudaGananciaInicial(int punto);

// The nine box texts for a curve text: "1" everywhere, then item i of the text in box i.
// An empty item stays an empty box; items after the ninth are left out.
QStringList repartirGanancias(const QString &gains);

enum class FalloCurva { Ninguno, Ganancia, Offset };

struct CurvaComprobada
{
    FalloCurva fallo = FalloCurva::Ninguno;
    int punto = -1;     // the refused gain
    QString gains;      // the accepted curve, "1;0,95;..."
    QString offset;     // the accepted offset
};

// Each gain must be a number within 0.95 .. 1.05 and the offset within -1 .. 1, both read
// to 6 decimals; the first refusal wins. Accepted values come back in default text form.
CurvaComprobada comprobarCurva(const QStringList &ganancias, const QString &offset);
QString textoFalloCurva(FalloCurva f);
