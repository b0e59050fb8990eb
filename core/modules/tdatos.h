#pragma once

#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tqnibdatasettabla.h"
#include "platform/dataset/datasource.h"

#include <QObject>

//! The hub of data sources through which report forms and shared routines reach the
//! session's group, company, user, warehouses, listings and banks of the other modules, and
//! the sample datasets the listings maintenance offers while a layout of a few listing types
//! is designed (customer bonuses, delivery runs, complex commissions, delivery notes of a run).
class TDatos : public QObject
{
    Q_OBJECT
public:
    explicit TDatos(QObject *parent = nullptr);
    ~TDatos() override;

    data::DataSource *dsEmpresas;
    data::DataSource *dsUsuarios;
    data::DataSource *dsGruposUsuarios;
    data::DataSource *dsAlmacenes;
    data::DataSource *dsGruposEmpresas;
    data::DataSource *dsListados;
    data::DataSource *dsBancos;
    data::DataSource *dsIntervalosDiasInteres;

    TqnIBQuery *qClientesBonificacionesListado;
    //! The first delivery run and its lines.
    TqnIBDataSetTabla *tRepartosCabeceras;
    TqnIBDataSetTabla *tRepartosLineas;
    TqnIBQuery *qLiquidacionComisionesComplejasListado;
    TqnIBQuery *qAgentesComisionesComplejasListado;
    //! An empty table describing the delivery notes of a delivery run.
    TqnRxMemoryData *qnRxAlbaranesReparto;

    data::DataSource *dsClientesBonificacionesListado;
    data::DataSource *dsRepartosCabeceras;
    data::DataSource *dsRepartosLineas;
    data::DataSource *dsLiquidacionComisionesComplejasListado;
    data::DataSource *dsAgentesComisionesComplejasListado;
    data::DataSource *dsRxAlbaranesReparto;

    //! The listing type and listing id the listings maintenance selects when it opens.
    int TipoListadoAbrir = 0;
    int ListadoAbrir = 0;

    void AbrirDsAlmacenes();
    void AbrirdsListados();
    //! Reopens the banks, then their interest intervals.
    void AbrirDsBancos();
    void AbrirComisionesComplejasFicha();
    void AbrirLiquidacionComisiones();
    //! Reopens the first delivery run, then its lines (none when there is no run).
    void AbrirRepartosLiquidacion();

    //! Points the data sources at the datasets of the modules created so far (the modules
    //! call it as they are created and destroyed).
    void EnlazarModulos();

private:
    void crearDatasetsMuestra();
};

extern TDatos *Datos;
