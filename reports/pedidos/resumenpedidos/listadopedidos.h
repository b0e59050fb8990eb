#pragma once

#include "reports/comun/ordenacioninforme.h"

#include <QString>
#include <QStringList>

//! The totalling flags an order listing sets to 1 (the others of the selection record stay 0).
struct TotalizarPedidos
{
    int Actividad = 0, GrupoFamilia = 0, RutaCliente = 0, FormaPagoCliente = 0, Almacen = 0, Asunto = 0,
        Cartera = 0, Referencia = 0;
    bool operator==(const TotalizarPedidos &) const = default;
};

//! The listing type an order summary prints with and the flags it sets.
struct ListadoPedidos
{
    int Codigo = 0;
    TotalizarPedidos Flags;
};

//! The captions the "Ordenado por" text of an ordering names, among `campos`: its parts split at
//! ", " and " y ", "Serie" read as "Cód. Serie".
QStringList CaptionsOrdenadoPor(const QString &ordenadoPor, const QStringList &campos);
//! An ordering from its labels and ORDER BY text (no direction), its captions taken from the
//! "Ordenado por" text among `campos`, printed with `codigo`.
OpcionOrden OpcionPedidos(const QString &tipoListado, const QString &ordenadoPor, const QString &orderBy,
                          const QStringList &campos, int combo = 0);
