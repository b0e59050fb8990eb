#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/ventas/ventasagrupadas/seleccionagrupadas.h"

//! Which column groups of the grouped statement are on for a selection: they decide its select
//! columns, its joins, its GROUP BY columns and what is copied into the result table.
struct GruposAgrupadas
{
    bool cliente = false, articulo = false, serie = false, agente = false, formaPago = false, asunto = false,
         almacen = false, grupoCliente = false, tipoCliente = false, ruta = false, zona = false,
         grupoFamilia = false, actividad = false;
};

GruposAgrupadas CalcularGruposAgrupadas(const SeleccionAgrupadas &s);

//! A column group after the customer and the article: whether it is on, its table and id column,
//! the suffixes of its code and name columns and the name shown for none (empty: the name as is).
struct GrupoAgrupadas
{
    bool activo;
    QString tabla;
    QString id;
    QString sufijoCodigo;
    QString sufijoNombre;
    QString sinNombre;
};

//! The column groups after the customer and the article, in the order of their columns.
QList<GrupoAgrupadas> GruposColumnas(const GruposAgrupadas &g);

//! The grouped statement: the sums of the delivery-note lines per article and per the groups of
//! the selection, with the lines free of charge, charged, sold and returned summed apart through
//! four joins of the line table to itself. The user's values are bound as parameters; the
//! company parameter ParEmpresa is left to the caller. `orderBy` is the last line.
ConsultaLineas ConstruirConsultaAgrupada(const SeleccionAgrupadas &s, const QString &orderBy);

//! The tariff lookup: the price of an article for quantities from one unit in a tariff, with its
//! code and name (parameters ParIdTarifa and ParIdArticulo).
const QStringList &TextoTarifaArticulo();
