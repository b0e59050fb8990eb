#pragma once

#include "core/modules/tdatosinformes.h"
#include "reports/comun/consultalineas.h"
#include "reports/comun/listadosocios/consultasocios.h"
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

//! The customer listings' eight types.
const QList<TipoListadoClientes> &TiposListadoClientes();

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
