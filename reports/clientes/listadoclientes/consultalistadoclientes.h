#pragma once

#include "core/modules/tdatosinformes.h"
#include "reports/comun/consultalineas.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/rangosinforme.h"

#include <QDate>
#include <QDateTime>
#include <QString>

//! What one run of the customer listings reads: the mode, the session's group and company, the
//! seven code ranges as typed (an empty end is sent as null), the period of the without-sales
//! test, the registration range, the postal-code prefix, the invoicing type, the situation, the
//! companies the without-sales test looks at and the ORDER BY line in force.
struct SeleccionListadoClientes : RangosSeleccion
{
    //! 0 general listing, 1 customers without sales.
    int TipoEntrada = 0;
    int GrupoEmpresas = 0;
    int Empresa = 0;
    //! The period pickers (the without-sales test); the from end goes without its time.
    QDateTime FechaInicial, FechaFinal;
    //! The registration range: under "Todas" both ends go null; a null end goes null.
    bool FechasAltaTodas = true;
    QDateTime FechaAltaDesde, FechaAltaHasta;
    QString CodigoPostal;
    int TipoFacturacion = 0;
    int Situacion = 0;
    //! "Aplicar a ...": 0 every company of the group, 1 the session company (without-sales mode).
    int AplicarA = 0;
    QString OrderBy;
};

//! The call of the customer listing procedure with its 25 parameters in order, every value bound
//! (none is written into the text), followed by the ORDER BY line.
ConsultaLineas ConsultaListadoClientes(const SeleccionListadoClientes &s);

//! The period of the without-sales mode as the user chose it: the year, "Todo el año", the
//! period (-1 none, 0 month, 1 quarter, 2 half year, 3 "Especificar"), the chosen item of each
//! list (from 0) and, for "Especificar", the days in the two pickers.
struct PeriodoClientes
{
    int Anio = 0;
    bool TodoElAnio = true;
    int Periodo = -1;
    int Mes = 0, Trimestre = 0, Semestre = 0;
    QDate Desde, Hasta;
};

//! The two ends of the period: from the first day at 00:00 to the last day at 23:59:59 of the
//! year, month, quarter or half of `p.Anio`; "Especificar" takes whole months, from the month of
//! the from day to the month of the to day. No period chosen leaves both ends as they are.
void CalcularFechasPeriodo(const PeriodoClientes &p, QDateTime &inicial, QDateTime &final_);

//! The eight listing types: the radio items, the header's type caption, the caption of the
//! grouping column in the manual ordering (empty: none) and its ORDER BY column.
struct TipoListadoClientes
{
    QString item;
    QString etiqueta;
    QString caption;
    QString columna;
};
const QList<TipoListadoClientes> &TiposListadoClientes();

//! The partner a listing of partners orders by last: its captions by code and by name and the
//! columns they stand for.
struct SocioOrden
{
    QString captionCodigo, captionNombre;
    QString columnaCodigo, columnaNombre;
};

//! The automatic ordering of a listing type of `tipos` (out of range: the first), by code or by
//! name: the type's grouping column, if any, then the partner's; its captions, header texts and
//! ORDER BY line without direction.
OpcionOrden OrdenTipoListado(const QList<TipoListadoClientes> &tipos, const SocioOrden &socio, int tipo,
                             bool porNombre);
//! The same over the customer listings' types, the customer last.
OpcionOrden OrdenTipoListadoClientes(int tipo, bool porNombre);

//! The 66 captions of the manual ordering and the output column of the procedure each stands for.
const ColumnasOrdenacion &ColumnasOrdenacionClientes();

//! The listing code a mode and a listing type print with, and the grouping flag the type sets.
int CodigoListadoClientes(int tipoEntrada, int tipo);
void MarcarTotalizacionClientes(int tipo, ArgumentosSeleccion &a);

//! The captions of the invoicing and situation choices as the selection record prints them.
QString TextoTipoFacturacion(int indice);
QString TextoSituacion(int indice);
