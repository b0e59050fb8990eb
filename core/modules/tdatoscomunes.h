#pragma once

#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tqnibdatasettabla.h"
#include "core/modules/tqnibquerycalculada.h"
#include "platform/dataset/datasource.h"

#include <QObject>

//! The shared datasets of the session: company group, company and user, the companies of
//! the group, the stored listings and document layouts, currencies, banks with their
//! interest intervals and the user's preferences, and the report queries several report
//! forms read (last sale and purchase prices, commission summaries, alcohol excise
//! summaries). Created once at start-up.
class TDatosComunes : public QObject
{
    Q_OBJECT
public:
    explicit TDatosComunes(QObject *parent = nullptr);
    ~TDatosComunes() override;

    TqnIBQuery *qUsuarios;
    TqnIBQueryCalculada *qEmpresas;
    TqnIBDataSetTabla *tEmpresas;
    TqnIBDataSetTabla *tGruposEmpresas;
    TqnIBDataSetTabla *tListados;
    TqnIBDataSetTabla *tFormularios;
    TqnIBQuery *qMonedas;
    TqnIBDataSetTabla *tBancos;
    TqnIBDataSetTabla *tIntervalosDiasInteres;
    TqnIBQuery *qPreferenciasUsuarios;
    TqnIBQuery *qClientesLista;
    //! The session's company group alone (parameter ParId, set before every open).
    TqnIBQuery *qGruposEmpresas;

    // Report queries: the report forms set their parameters (and rewrite some) and open them.
    TqnIBQuery *qListadoUltimoPrecio;
    TqnIBQuery *qListadoUltimoPrecioCompra;
    TqnIBQuery *qResumenComisiones;
    TqnIBQuery *qTotalResumenComisiones;
    //! One record with the sums of qTotalResumenComisiones, filled by the commission report.
    TqnRxMemoryData *RxTotalResumenComisiones;
    TqnIBQuery *qAlcoholResumenGrado;
    TqnIBQuery *qAlcoholResumenPrecintas;

    data::DataSource *dsUsuariosQuery;
    data::DataSource *dsEmpresasQuery;
    data::DataSource *dsListados;
    data::DataSource *dsFormularios;
    data::DataSource *dsClientesLista;
    data::DataSource *dsqListadoUltimoPrecio;
    data::DataSource *dsqListadoUltimoPrecioCompra;
    data::DataSource *dsResumenComisiones;
    data::DataSource *dsTotalResumenComisiones;
    data::DataSource *dsAlcoholResumenGrado;
    data::DataSource *dsAlcoholResumenPrecintas;

    //! Opens the session: connects, then positions the group, the company and the user and
    //! loads the default warehouse, tariff and the company's decimals. A failure is shown
    //! once; the steps after it are skipped and start-up goes on.
    void AbrirTablas();
    void AbrirdsListados();
    void AbrirdsFormularios();
    //! Reopens the customer list; a database error is shown as such, any other as "Error al
    //! abrir Query modo Lista"; neither reaches the caller.
    void AbrirDsClientesQuery();
    //! Amount and percentage layout of the customer list for the pair of currencies.
    void SetqnCamposClientesLista(int MonedaEmpresa, int MonedaDivisa);
    //! Price, amount, quantity and discount layout of the last-price queries in the company
    //! currency; any other dataset is left alone.
    void SetqnCamposUltimoPrecio(data::DataSet &DataSet);
    //! Amount and percentage layout of the commission summary, without conversion; any other
    //! dataset (the totals query included) is left alone.
    void SetqnCamposResumenComisiones(data::DataSet &DataSet);

    //! Name shown for a listing type (35 characters at most); "Libre" for the unnamed ones.
    static QString NombreTipoListado(int TipoListado);

private:
    void crearDatasets();
    void crearConsultasInformes();
};

extern TDatosComunes *DatosComunes;
