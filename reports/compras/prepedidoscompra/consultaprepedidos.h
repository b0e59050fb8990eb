#pragma once

#include "reports/comun/consultalineas.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The statements of the purchase pre-orders and the orders made from them: the listing of the
// user's pre-orders by option, its orderings, the two reference lookups, the values the order
// generation passes and the text that reports the orders created.

//! The options of "  Opciones Pre-Pedidos  ".
enum class OpcionPrePedidos { Nuevo = 0, Pendientes = 1, Realizados = 2 };

//! Caption -> column of every ordering field, in the caption order the ordering lists show.
const QList<QPair<QString, QString>> &ColumnasOrdenPrePedidos();
//! The fourteen captions, sorted.
QStringList CaptionsOrdenPrePedidos();

//! The ordering of a listing type (0 by group, family and article; 1 by family and article; 2 by
//! article): its captions in order and the texts of "Tipo de Listado: " and "Ordenado por:".
struct OrdenTipoListado
{
    QStringList Captions;
    QString TipoListado;
    QString OrdenadoPor;
};
const OrdenTipoListado &OrdenPorTipoListado(int tipo);

//! "ORDER BY " and the ordering's columns, each followed by " ASC" or " DESC", joined by ",";
//! empty for an empty ordering. Only captions of the fixed table become columns.
QString LineaOrdenPrePedidos(const QStringList &ordenadoPor, bool descendente);

//! The listing of the user's pre-orders of the company for an option: the pre-order columns, the
//! user's rows (PARUSUARIOLISTADO) of the session company (PAREMPRESA), the option's condition
//! (new: no reference and no order; pending: the reference (PARREFERENCIA) and no order; done:
//! the order (PARIDPEDIDO)) and the ordering line.
ConsultaLineas PrepararConsultaPrePedidos(OpcionPrePedidos opcion, int idPedido, const QString &referencia,
                                          const QStringList &ordenadoPor, bool descendente, int usuario,
                                          int empresa);

//! The lookups of the references the user saved in the company: the pending ones (no order yet)
//! and those turned into orders (with the order's id). Parameters PARUSUARIO and PAREMPRESA.
QStringList SqlReferenciasPendientes();
QStringList SqlReferenciasRealizadas();

//! The choices of the order generation dialog as the caller reads them.
struct EleccionGeneracion
{
    int IdSeriePedidos = 0;
    int NumeroInicialSerie = 0;
    int IdProveedorSeleccionado = 0;
    bool ProvHabitual = false;
    bool ProvPropuesto = false;
    QDateTime Fecha;
};

//! The eight values of the generation, in the procedure's order.
struct ValoresGeneracion
{
    int Serie = 0;
    int Numero = 0;
    int OpcionProveedor = 1;
    int IdProveedor = 0;
    QDateTime Fecha;
    int Empresa = 0;
    int Usuario = 0;
    QString Referencia;
};

//! The supplier option: 0 the usual supplier, 2 the proposed one, 1 otherwise.
int OpcionProveedor(const EleccionGeneracion &e);
ValoresGeneracion ValoresDeGeneracion(const EleccionGeneracion &e, const QString &referencia, int empresa,
                                      int usuario);

//! The highest purchase-order id of the user before a generation, and the orders above it.
QStringList SqlUltimoPedidoUsuario();
QStringList SqlPedidosGenerados();
//! The report of a generation: "Pedidos de Compra Generados:" and one "SERIE/NUMERO" line per
//! order; "No se crearon pedidos de compra" without any.
QString TextoPedidosGenerados(const QStringList &pedidos);
