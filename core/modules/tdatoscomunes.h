#pragma once

#include "core/components/tqnibquery.h"
#include "dataset/datasource.h"
#include "tqnibdatasettabla.h"
#include "tqnibquerycalculada.h"

#include <QObject>

//! The shared datasets of the session: company group, company and user, the companies of
//! the group, the stored listings and document layouts, currencies, banks with their
//! interest intervals and the user's preferences. Created once at start-up.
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

    data::DataSource *dsUsuariosQuery;
    data::DataSource *dsEmpresasQuery;
    data::DataSource *dsListados;
    data::DataSource *dsFormularios;
    data::DataSource *dsClientesLista;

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

    //! Name shown for a listing type (35 characters at most); "Libre" for the unnamed ones.
    static QString NombreTipoListado(int TipoListado);

private:
    void crearDatasets();
};

extern TDatosComunes *DatosComunes;
