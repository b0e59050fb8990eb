#pragma once

#include "platform/dataset/dataset.h"
#include "reports/articulos/listadotarifas/consultatarifas.h"

#include <QHash>
#include <QList>
#include <QString>

//! A tariff in a slot of the listing.
struct RanuraTarifa
{
    QString codigo, nombre;
};

//! The listing has six slots of tariff columns.
constexpr int kRanurasTarifas = 6;

//! The slots of a build: the tick list walked from its first row (code order), each ticked tariff
//! in the next slot, the walk stopping once six are filled (further ticks are ignored).
QList<RanuraTarifa> AsignarRanuras(data::DataSet &tarifas);

//! How a tariff's rows go into the listing.
struct OpcionesMezcla
{
    //! "Mostrar sin Intervalos": a row is an article and the start of an interval (else also its end).
    bool SinIntervalos = true;
    AgrupacionTarifas Agrupacion = AgrupacionTarifas::Articulo;
    VisualizarTarifas Visualizar = VisualizarTarifas::Venta;
    //! The price decimals every amount and percentage is rounded to.
    int Decimales = 2;
};

//! The listing's table as the build fills it, one tariff after the other: a tariff's row finds
//! the row of its article and interval through an index kept beside the table (not by scanning
//! it), so each row costs the same however many rows the table holds. Rows are appended in the
//! order they come and nothing sorts them afterwards.
class MezclaTarifas
{
public:
    explicit MezclaTarifas(data::DataSet &tabla)
        : m_tabla(tabla)
    {
    }

    //! Empties the table (closed and opened) and its index.
    void Vaciar();
    //! Moves the rows of one tariff's query, in its order, into the slot `ranura` (1 to 6);
    //! `ranuras` names the tariffs of every slot, written on each new row.
    void Cargar(data::DataSet &consulta, int ranura, const QList<RanuraTarifa> &ranuras, const OpcionesMezcla &o);

private:
    data::DataSet &m_tabla;
    QHash<QString, data::Bookmark> m_indice;
};
