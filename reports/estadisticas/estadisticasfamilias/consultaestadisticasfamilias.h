#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/rangosinforme.h"

#include <QList>
#include <QString>
#include <QStringList>

//! The customer/family statistics by month (mode 0) and the customer/family/article statistics
//! by month (mode 1), both read from ESTADISTICA_CLI_FAM_ARTICULOS.
enum class ModoFamilias { Familias = 0, Articulos = 1 };

//! What the statements read from the form: the ranges (codes as the edits hold them), which of
//! them apply, the years, the scope and, for mode 0, the ordering list and its direction.
struct SeleccionFamilias : RangosSeleccion
{
    ModoFamilias Modo = ModoFamilias::Familias;
    QList<Entidad> Aplicados;
    int AnioDesde = 0, AnioHasta = 0;
    bool Consolidar = false;
    int Empresa = 0, GrupoEmpresas = 0;
    //! The items of "Ordenado por", in order, and "Desc" chosen.
    QStringList OrdenadoPor;
    bool Descendente = true;
};

//! The measure columns a mode selects, in order: each measure's twelve months and then its year
//! (the litres only for the year).
QStringList MedidasFamilias(ModoFamilias modo);
//! The columns a mode selects before its measures, each qualified with its table.
QStringList CabeceraFamilias(ModoFamilias modo);

//! The ORDER BY clause of mode 0 for the ordering list (empty: no ORDER BY).
QString ConstruirOrderBy(const QStringList &ordenadoPor, bool descendente, bool consolidado);
//! The fixed ORDER BY clause of mode 1, the direction on the article code only.
QString OrderByArticulos(bool descendente);

//! The default ordering of a mode and grouping (0 agent, 1 zone, 2 route): the items moved to
//! "Ordenado por", the ordering text printed and which grouping flag is set (-1: none).
struct OrdenAgrupacion
{
    QStringList items;
    QString etiqueta;
    int agrupacion = -1;
};
OrdenAgrupacion OrdenPorAgrupacion(ModoFamilias modo, int agrupacion);
//! Every item of the ordering lists, sorted.
QStringList CamposOrdenacionFamilias();

//! The statement of the selection's mode with its ORDER BY (`orderBy`, built by the caller).
ConsultaLineas ConsultaEstadisticasFamilias(const SeleccionFamilias &s, const QString &orderBy);
