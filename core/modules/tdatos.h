#pragma once

#include "dataset/datasource.h"

#include <QObject>

//! The hub of data sources through which report forms and shared routines reach the
//! session's group, company, user, warehouses, listings and banks of the other modules.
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

    //! The listing type and listing id the listings maintenance selects when it opens.
    int TipoListadoAbrir = 0;
    int ListadoAbrir = 0;

    void AbrirDsAlmacenes();
    void AbrirdsListados();
    //! Reopens the banks, then their interest intervals.
    void AbrirDsBancos();

    //! Points the data sources at the datasets of the modules created so far (the modules
    //! call it as they are created and destroyed).
    void EnlazarModulos();
};

extern TDatos *Datos;
