/*
 * Gives the built-in default of a preference by its number, tests whether a value counts as set,
 * and writes value pairs into session globals.
 */
#include "core/servicios/preferencias.h"

#include "core/varios/varios.h"

#include <algorithm>
#include <array>

QVariant ValorDefectoPreferencia(int p)
{
    // No number is in two lists or also in the switch, so the order of the tests does not matter;
    // keep it so when adding one.
    static constexpr std::array textoVacio{1, 2, 3, 4, 5, 14, 15, 27, 28, 56, 57, 58, 59, 60, 61, 63, 65, 95,
                                           127, 130, 136, 140, 145, 149, 153, 154};
    static constexpr std::array cero{13, 26, 29, 30, 39, 54, 62, 64, 67, 68, 69, 72, 73, 150, 155, 158};
    static constexpr std::array uno{18, 66, 143};
    auto en = [p](const auto &lista) { return std::find(lista.begin(), lista.end(), p) != lista.end(); };
    if (en(textoVacio))
        return QString();
    if (en(cero))
        return 0;
    if (en(uno))
        return 1;
    switch (p) {
    case 42:
        return true;
    case 45:
        return 5000;
    case 70:
        return 2;
    // An unlisted number gives a bool, not the int 0 of the list above.
    default:
        return false;
    }
}

bool TieneValorPreferencia(const QVariant &Valor)
{
    // 0 and false count as values, since their texts are "0" and "false"; a null variant does not.
    return !Valor.toString().isEmpty();
}

void GuardarParPreferencias(const QVariant &Valor1, const QVariant &Valor2, int Indice)
{
    // Pointers to the globals themselves: index 0 writes ValorPreferencia93 and
    // ValorPreferencia27. The range check below must follow the number of rows.
    QVariant *pares[][2] = {{&ValorPreferencia93, &ValorPreferencia27}, {&ValorPreferencia94, &ValorPreferencia28},
                            {&ValorPreferencia97, &ValorPreferencia58}, {&ValorPreferencia98, &ValorPreferencia59},
                            {&ValorPreferencia99, &ValorPreferencia60}, {&ValorPreferencia100, &ValorPreferencia61}};
    if (Indice < 0 || Indice > 5)
        return;
    *pares[Indice][0] = Valor1;
    *pares[Indice][1] = Valor2;
}
