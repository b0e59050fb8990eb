#pragma once

#include "platform/report/render/reportengine.h"
#include "reports/articulos/consumos/consultaconsumos.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class OrigenesInforme;
class QWidget;
class TqnIBQuery;
class TqnRxMemoryData;
namespace data {
class DataSet;
}

//! The printed consumption sheet: for each customer (or supplier) and article, the delivery-note
//! lines of the period added up in two passes, the bought lines and then the returned ones (boxes,
//! units bought and returned, lowest and highest price, amount), printed grouped by partner and
//! article family with their totals and a grand total. The layout is built in code and runs
//! through the report engine; nothing is written to the database.
class TFormConsumosAcumuladosPorArticulos : public QObject
{
    Q_OBJECT
public:
    explicit TFormConsumosAcumuladosPorArticulos(QObject *parent = nullptr);
    ~TFormConsumosAcumuladosPorArticulos() override;

    //! Reads the two passes for the given criteria into `RxConsumos`, sorted by partner, family
    //! and article, and sets the captions. A database error leaves it (the caller shows it).
    void InicializarDatos(const ParametrosConsumos &p);
    //! The bought pass: `RxConsumos` emptied, one record per row of `filas` (the columns of the
    //! two statements).
    void CargarConsumos(data::DataSet &filas);
    //! The returns pass: each row's units and amount added to the first record of its partner
    //! and article, or a record of its own when there is none.
    void AcumularDevoluciones(data::DataSet &filas);

    //! Prepares the pages; false with the engine's reason.
    bool Preparar(QString *error = nullptr);
    //! Shows the sheet in the program's preview, zoomed to fit; returns when it closes.
    bool Previsualizar(QWidget *padre = nullptr);
    //! What a listing's " Obtener Consumos" ends with: a sheet read for `p`, shown by `mostrar`
    //! (none: the program's preview over `padre`) and freed; an error is shown and the listing goes on.
    static void Mostrar(const ParametrosConsumos &p, QWidget *padre,
                        const std::function<void(TFormConsumosAcumuladosPorArticulos &hoja)> &mostrar);

    TqnRxMemoryData *RxConsumos;
    TqnIBQuery *qListado;
    report::ReportEngine &Motor() { return m_motor; }

    //! The captions step 1 sets.
    QString IntervaloFechas, EtiquetaCodigo, Subtitulo, EtiquetaTotal;

private:
    void abrirTabla();
    void llenar(data::DataSet &fila, double compradas, double devueltas);
    void construirDiseno();
    void pasada(const ConsultaLineas &c, bool devoluciones);

    report::ReportEngine m_motor;
    std::unique_ptr<OrigenesInforme> m_origenes;
};
