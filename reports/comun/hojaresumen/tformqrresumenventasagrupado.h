#pragma once

#include "platform/report/render/reportengine.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class OrigenesInforme;
class TqnIBQuery;
class TqnRxMemoryData;
namespace data {
class DataSet;
}

//! The printed summary sheet of a set of sales documents (delivery notes or invoices): every line
//! of each document is added up by one grouping (families, activities, brands, ranges, agents,
//! zones, routes or articles), and the groups print with quantity, gross amount, commissions,
//! line discounts, taxable base, cost, profit and profit percentage, and the grand totals. The
//! layout is built in code and runs through the report engine.
class TFormQRResumenVentasAgrupado : public QObject
{
    Q_OBJECT
public:
    explicit TFormQRResumenVentasAgrupado(QObject *parent = nullptr);
    ~TFormQRResumenVentasAgrupado() override;

    //! `Listado` 8600 for delivery notes (ids from the sales module's id query), 8640, 8641,
    //! 8644, 8645 and 8647 for invoices read from the collections module's invoice query, 8650 to
    //! 8659 for invoices from the id query; `Agrupar` the grouping, 0 to 7. Accumulates the lines
    //! of every document; the grouping waits for the first preparation of the pages.
    void Inicializar(int Listado, int Agrupar);

    //! Groups the accumulated lines the first time it runs (later runs keep the groups), then
    //! prepares the pages. False with the engine's reason.
    bool Preparar(QString *error = nullptr);
    //! Shows the sheet in the program's preview (grouping first, once).
    bool Previsualizar(QWidget *padre = nullptr);

    report::ReportEngine &Motor() { return m_motor; }
    TqnRxMemoryData *Detalle() const { return qnMTDetalle; }
    TqnRxMemoryData *TotalesGenerales() const { return qnMTTotalesGenerales; }
    //! How many times the accumulated lines were grouped (once per report).
    int Agrupaciones() const { return m_agrupaciones; }
    QString Titulo() const { return m_titulo; }
    QString Subtitulo() const { return m_subtitulo; }

    //! The text of a grouping's radio item, its subtitle and the name of a group without code.
    static QStringList ItemsAgrupacion();

    //! One accumulation row: the sums of a group id and the columns the last line left.
    struct Acumulado
    {
        int idGrupo = 0;
        QVariant codigo;  //!< null when the line had no group
        QString nombre;
        double sumas[16] = {};
        int idLinea = 0, documento = 0, articulo = 0, iva = 0, idArticulos = 0;
        int dobleStock = 0;
    };
    //! The names of the summed columns, in the order of `sumas`.
    static const QStringList &CamposSumados();

    //! The detail rows grouped from accumulation rows (one per code, sorted by code, groups
    //! without code named by the grouping's text), written into `detalle`, and the grand totals
    //! into `totales` (one row).
    static void Agrupar(std::vector<Acumulado> acumulados, int agrupacion, TqnRxMemoryData &detalle,
                        TqnRxMemoryData &totales);

private:
    void construirDiseno();
    //! Groups the accumulated lines before the first rendering only, so that printing again
    //! from the preview does not group again.
    void agruparUnaVez();
    void acumularDocumento(TqnIBQuery &lineas, int idDocumento);
    QStringList sqlLineas() const;
    void prepararTabla(TqnRxMemoryData &tabla, bool conCantidad);

    int TipoAgrupacion = 0;
    bool PrimeraVez = true;
    bool EsFactura = false;
    QString m_titulo, m_subtitulo;
    int m_agrupaciones = 0;
    std::vector<Acumulado> m_acumulados;
    TqnRxMemoryData *qnMTDetalle;
    TqnRxMemoryData *qnMTTotalesGenerales;
    std::unique_ptr<OrigenesInforme> m_origenes;
    report::ReportEngine m_motor;
};
