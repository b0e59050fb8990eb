#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace data {
class DataSet;
}

//! How the lines of a load run are added up: the document kind, the article key (its code or
//! the name written on the line), the grouping field of the rows (empty: one row per article),
//! whether the manual pre-selection counts, and the sort keys the rows end in.
struct OpcionesCarga
{
    bool Albaranes = false;
    bool PorNombreLinea = false;
    QString CampoGrupo;
    bool PreSeleccion = false;
    //! The tick of a document in the pre-selection list (none: the document is not listed).
    std::function<std::optional<bool>(int idDocumento)> Marcado;
    QString OrderBy;
    bool Descendente = false;
};

//! The footer's grand totals of a load run (over the lines with a positive quantity) and its
//! counters: the rows made and the lines accumulated.
struct TotalesCarga
{
    double Cajas = 0, Cantidad1 = 0, Cantidad2 = 0, Peso1 = 0, Peso2 = 0, SumaPVP = 0;
    int Registros = 0;
    int Creadas = 0;
    //! "<rows> de <lines>", each grouped by thousands and empty when zero.
    QString Contador() const;
};

//! The grouping field of the rows for an item of "Agrupado Por" (0 "  Ninguno" gives none).
QString CampoAgrupacion(int item);

//! The row of a texts shown instead of an empty value when a row is made.
QString TextoSinValor(const QString &campo);

//! Adds up the lines of `lineas` (IDLINEAVENTA, IDDOCUMENTO; from where it stands to its end
//! after going to its first row) into `tabla`, emptied first: one row per article value and
//! grouping value. `detalle` positions the detail of a line and answers it, or none when the line
//! has no detail row (such a line is skipped and not counted). With the pre-selection on, a line
//! counts only when its document is listed and ticked. The table ends sorted on the sort keys
//! (case aside) and on its first row.
TotalesCarga AcumularCarga(data::DataSet &lineas, const std::function<data::DataSet *(int idLinea)> &detalle,
                           data::DataSet &tabla, const OpcionesCarga &opciones);
