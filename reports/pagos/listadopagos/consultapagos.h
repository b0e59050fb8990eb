#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/rangosinforme.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

//! The state choice of the payment due dates: forecasts still open and documents issued
//! ("Pendientes"), paid documents only ("Pagadas"), or every document ("Todas").
enum class EstadoPagos { Pendientes = 0, Pagadas = 1, Todas = 2 };

//! The selection of the payment due dates, as the form keeps it.
struct SeleccionPagos : RangosSeleccion
{
    int NumeroDesde = 0, NumeroHasta = 0;
    QDateTime FechaInicial, FechaFinal;
    QDateTime FechaEmisionInicial, FechaEmisionFinal;
    bool ProveedoresTodos = true, BancosTodos = true, SeriesTodas = true;
    bool FechasTodas = true, FechasEmisionTodas = true;
    EstadoPagos Estado = EstadoPagos::Pendientes;
};

//! The two statements of a run: the open forecasts (none when only paid documents are asked for)
//! and the issued payment documents.
struct ConsultasPagos
{
    bool valida = false;
    bool conVencimientos = false;
    ConsultaLineas vencimientos;
    ConsultaLineas documentos;
};

//! The design-time text of the forecast query: up to its WHERE line, the company in the filter.
QStringList TextoVencimientosPago();
//! The design-time text of the issued documents query.
QStringList TextoDocumentosEmitidos();

//! Both statements for a selection: the base texts kept up to their WHERE line, one line per
//! filled criterion, every code and date bound as a parameter, then the ordering. A date bound of
//! 01/01/1900 (from) or 31/12/9999 (to) adds no line.
ConsultasPagos ConstruirConsultasPagos(const SeleccionPagos &s, const QStringList &baseVencimientos,
                                       const QStringList &baseDocumentos);

//! One of the seven orders of the list: its item, the sort fields of the memory table, the
//! listing type it prints with (`CodigoListado`) and the header labels it shows.
using OrdenPagos = OpcionOrden;

//! The seven orders, in the order the radio group lists them.
const QList<OrdenPagos> &OrdenesPagos();
