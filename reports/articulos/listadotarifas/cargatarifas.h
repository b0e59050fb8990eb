#pragma once

#include "platform/dataset/dataset.h"
#include "reports/articulos/comun/consultatarifas.h"

#include <QList>
#include <QString>

#include <memory>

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
//! it), so each row costs the same however many rows the table holds. A row is appended with the
//! slot of the tariff that makes it; the slots later tariffs give it are kept and written when
//! the build ends, all at once, so each row is edited once and not once per tariff. Rows are
//! appended in the order they come and nothing sorts them afterwards.
class MezclaTarifas
{
public:
    explicit MezclaTarifas(data::DataSet &tabla);
    ~MezclaTarifas();
    MezclaTarifas(const MezclaTarifas &) = delete;
    MezclaTarifas &operator=(const MezclaTarifas &) = delete;

    //! Empties the table (closed and opened) and forgets the rows merged so far.
    void Vaciar();
    //! Moves the rows of one tariff's query, in its order, into the slot `ranura` (1 to 6);
    //! `ranuras` names the tariffs of every slot, written on each new row. The slots of rows an
    //! earlier tariff made wait for Escribir().
    void Cargar(data::DataSet &consulta, int ranura, const QList<RanuraTarifa> &ranuras, const OpcionesMezcla &o);
    //! Ends the build: the slots that wait are written into their rows, with the grids told once;
    //! the index then starts again empty. A build that fails part way writes what was merged
    //! until then.
    void Escribir();

private:
    struct Filas;
    data::DataSet &m_tabla;
    std::unique_ptr<Filas> m_filas;
};
