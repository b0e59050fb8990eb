#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/rangosinforme.h"

#include <QDate>
#include <QString>

//! Which sales orders the accumulation reads: the radio buttons of "Pedidos ...".
enum class EstadoPedidos { Todos, Pendientes, Servidos, Retenidos, ParcServidos, Cancelados };

//! The listing types of the accumulated orders, in the order of the radio group.
enum TipoAcumulados { AcumuladosPorArticulos = 0, AcumuladosPorFamilias, AcumuladosPorGamas, AcumuladosPorMarcas };

//! The selection of the accumulated sales orders as the builder reads it: the one subject
//! (AsuntoDesde), the article, family, range and brand codes of both ends (empty: not given), the
//! order state, the two date ranges with their "all" boxes and the ORDER BY line.
struct SeleccionAcumuladosPedidos : RangosSeleccion
{
    EstadoPedidos Estado = EstadoPedidos::Pendientes;
    bool FechasPedidosTodas = false;
    QDate FechasDesde, FechasHasta;
    bool FechasEntregaTodas = true;
    QDate FechasEntregaDesde, FechasEntregaHasta;
    QString OrderBy;
};

//! The statement written whole: the order lines of the company (ParEmpresa, bound) summed per
//! article, line name, shelf of the line's warehouse, family, range and brand (and subject when
//! one is chosen), for the orders of the chosen state and dates; a range of articles, families,
//! ranges or brands applies only when both its ends are filled. `OrderBy` is the last line.
ConsultaLineas ConsultaAcumuladosPedidos(const SeleccionAcumuladosPedidos &s, int empresa);

//! The ordering of a listing type with the "  Código" / "  Nombre" choice: the caption it moves to
//! the ordering, the two header texts and the ORDER BY line without direction (the direction is
//! added to the last column only).
OpcionOrden OrdenAcumulados(int tipo, bool porNombre);
//! The captions of the manual ordering's lists.
const QStringList &CamposOrdenAcumulados();
//! The order text printed for each order state ("Pedidos: Pendientes", ...).
QString TextoEstadoPedidos(EstadoPedidos estado);

struct ArgumentosSeleccion;
//! The selection record of listing 9106: both date ranges as the pickers show them, the order
//! text, the subject ("Asunto: <code> - <name>" when one is chosen), "Ordenado Por: " with the
//! header's text, the article, family, range and brand ranges, and the totalling flags of the
//! listing type (families, ranges or brands) with the article's always on.
ArgumentosSeleccion ArgumentosListadoAcumulados(const SeleccionAcumuladosPedidos &s, int tipo,
                                                const QString &ordenadoPor);
