#pragma once

#include <QDateTime>
#include <QString>

//! What the article statistics form holds for its reports: the statistics type, the period,
//! the currency, the subtitle and every code range, as plain fields, so that the statement
//! builder and every report read the selection without widgets. An empty code range adds no
//! condition; a range adds its condition only when both of its ends are set.
struct SeleccionEstadisticas
{
    //! Statistics type 1..9 (0: none).
    int Listado = 0;
    //! First day at 00:00:00 and last day at 23:59:59 of the period.
    QDateTime FechaInicial, FechaFinal;
    //! Currency of the amounts: the company's or the secondary one (currency ids).
    int Moneda = 0;
    QString Subtitulo;

    QString ClienteInicial, ClienteFinal;
    QString GrupoClienteInicial, GrupoClienteFinal;
    QString ZonaInicial, ZonaFinal;
    QString RutaInicial, RutaFinal;
    QString AgenteInicial, AgenteFinal;
    QString ArticuloInicial, ArticuloFinal;
    QString FamiliaInicial, FamiliaFinal;
    QString GrupoFamiliaInicial, GrupoFamiliaFinal;
    QString GamaInicial, GamaFinal;
    QString MarcaInicial, MarcaFinal;

    //! Delivery-note series and numbers (the delivery-note dialog).
    QString SerieInicial = QStringLiteral("0000");
    QString SerieFinal = QStringLiteral("zzzz");
    int NumeroInicial = 1;
    int NumeroFinal = 999999999;
    QString ProveedorInicial, ProveedorFinal;
    QString FabricanteInicial, FabricanteFinal;

    //! The invoiced state: 0 every note, 1 invoiced ones, 2 notes without invoice.
    int Facturados = 0;

    // Options of the ABC grid.
    int TipoAgrupacion = 0;
    bool OrdenAsc = true;
    bool SoloTolalesSNExcel = false;
    QString CampoABC, AgruparPor, CampoOrdenacion;
};
