#include "reports/pagos/listadopagos/cargapagos.h"

#include "core/routines/numeros.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorydata.h"

#include <QVariantList>

#include <functional>

namespace {

QString texto(const data::DataSet &q, const char *campo)
{
    return q.fieldByName(QLatin1String(campo))->asString();
}

int entero(const data::DataSet &q, const char *campo)
{
    return q.fieldByName(QLatin1String(campo))->asInteger();
}

void copiar(data::DataSet &tabla, const char *destino, const data::DataSet &q, const char *origen)
{
    tabla.fieldByName(QLatin1String(destino))->setValue(q.fieldByName(QLatin1String(origen))->value());
}

void vaciar(data::DataSet &tabla, const char *campo)
{
    tabla.fieldByName(QLatin1String(campo))->clear();
}

QDateTime soloDia(const data::Field &f)
{
    return f.isNull() ? QDateTime() : QDateTime(f.asDateTime().date(), QTime(0, 0));
}

QString factura(const data::DataSet &q)
{
    return texto(q, "CODIGOSERIEFACTURA") + QLatin1Char('/') + QString::number(entero(q, "NUMERO"));
}

// Walks a query over the invoice range: from the row of the first invoice (or from where the
// query stands when it has none) until the first row whose series is not below the last
// series and whose number is past the last number. With "all" series the range is the query's
// own first and last invoice.
void recorrer(data::DataSet &q, const SeleccionPagos &s, const std::function<void()> &fila)
{
    QString serieDesde = s.SerieDesde, serieHasta = s.SerieHasta;
    int numeroDesde = s.NumeroDesde, numeroHasta = s.NumeroHasta;
    q.first();
    if (s.SeriesTodas) {
        serieDesde = texto(q, "CODIGOSERIEFACTURA");
        numeroDesde = entero(q, "NUMERO");
        q.last();
        serieHasta = texto(q, "CODIGOSERIEFACTURA");
        numeroHasta = entero(q, "NUMERO");
    }
    q.locate(QStringLiteral("CODIGOSERIEFACTURA;NUMERO"), QVariantList{serieDesde, numeroDesde});
    for (; !q.eof(); q.next()) {
        if (texto(q, "CODIGOSERIEFACTURA").compare(serieHasta) >= 0 && entero(q, "NUMERO") > numeroHasta)
            break;
        fila();
    }
}

// What forecast and document rows take alike from their row: the invoice, its supplier and
// payment method, the forecast, and the row's own observations and audit columns.
void copiarComunes(data::DataSet &t, const data::DataSet &q)
{
    copiar(t, "CodigoSerieFactura", q, "CODIGOSERIEFACTURA");
    copiar(t, "Numero", q, "NUMERO");
    copiar(t, "FechaAltaFactura", q, "FECHAALTAFACTURA");
    copiar(t, "TotalFactura", q, "TOTALFACTURA");
    copiar(t, "ImportePagado", q, "IMPORTEPAGADO");
    copiar(t, "IdProveedor", q, "IDPROVEEDOR");
    copiar(t, "IdPrevisionesPago", q, "IDPREVISIONESPAGO");
    copiar(t, "CodigoFormaPago", q, "CODIGOFORMAPAGO");
    copiar(t, "NombreFormaPago", q, "NOMBREFORMAPAGO");
    copiar(t, "CodigoProveedor", q, "CODIGOPROVEEDOR");
    copiar(t, "NombreProveedor", q, "NOMBREPROVEEDOR");
    copiar(t, "Factura", q, "FACTURA");
    copiar(t, "Observaciones", q, "OBSERVACIONES");
    copiar(t, "FechaAlta", q, "FECHAALTA");
    copiar(t, "FechaModificacion", q, "FECHAMODIFICACION");
    copiar(t, "UsuarioAlta", q, "USUARIOALTA");
    copiar(t, "UsuarioModificacion", q, "USUARIOMODIFICACION");
}

void filaVencimiento(data::DataSet &t, const data::DataSet &q)
{
    t.append();
    copiarComunes(t, q);
    copiar(t, "BancoRemesa", q, "BANCOREMESA");
    copiar(t, "CodigoBanco", q, "CODIGOBANCO");
    copiar(t, "NombreBanco", q, "NOMBREBANCO");
    t.fieldByName(QStringLiteral("FechaPago"))->setValue(soloDia(*q.fieldByName(QStringLiteral("FECHAPREVISION"))));
    copiar(t, "ImportePendiente", q, "IMPORTEPREVISION");
    t.fieldByName(QStringLiteral("NumeroDocumento"))
        ->setAsString((factura(q) + QLatin1Char('/') + texto(q, "NUMEROVENCIMIENTO")).left(18));
    copiar(t, "Gastos", q, "GASTOS");
    copiar(t, "Estado", q, "ESTADO");
    t.post();
}

void filaDocumento(data::DataSet &t, const data::DataSet &q, const OpcionesCargaPagos &o)
{
    const int id = entero(q, "IDDOCUMENTOSPAGO");
    if (t.locate(QStringLiteral("IdDocumentosPago"), id)) {
        // The document pays one more invoice: its row names them all.
        const QString nota = t.fieldByName(QStringLiteral("Nota"))->asString();
        const QString anterior = texto(t, "CodigoSerieFactura") + QLatin1Char('/') + QString::number(entero(t, "Numero"));
        t.edit();
        const QString nueva = nota.isEmpty()
                                  ? QStringLiteral("Corresponde a las Facturas: (") + anterior + QStringLiteral(", (")
                                        + factura(q) + QLatin1Char(')')
                                  : nota + QStringLiteral(", (") + factura(q) + QLatin1Char(')');
        t.fieldByName(QStringLiteral("Nota"))->setAsString(nueva.left(50));
    } else {
        t.append();
    }
    copiar(t, "IdDocumentosPago", q, "IDDOCUMENTOSPAGO");
    copiarComunes(t, q);
    // The document's own bank, else the invoice's.
    const bool bancoDocumento = entero(q, "BANCO") >= 1;
    copiar(t, "BancoRemesa", q, bancoDocumento ? "BANCO" : "BANCOREMESA");
    copiar(t, "CodigoBanco", q, bancoDocumento ? "CODIGOBANCO" : "CODIGOBANCOFACTURA");
    copiar(t, "NombreBanco", q, bancoDocumento ? "NOMBREBANCO" : "NOMBREBANCOFACTURA");
    t.fieldByName(QStringLiteral("FechaPago"))->setValue(soloDia(*q.fieldByName(QStringLiteral("FECHADOCUMENTO"))));
    vaciar(t, "ImportePendiente");
    // Without an issue-date range the row shows what the document adds to what the invoice
    // has paid; with one, the whole document.
    double emitido = q.fieldByName(QStringLiteral("IMPORTEDOCUMENTO"))->asFloat();
    if (o.Seleccion.FechasEmisionTodas)
        emitido -= q.fieldByName(QStringLiteral("IMPORTEPAGADO"))->asFloat();
    t.fieldByName(QStringLiteral("ImporteEmitido"))->setAsFloat(RedondearValor(o.Decimales, emitido));
    t.fieldByName(QStringLiteral("NumeroDocumento"))
        ->setAsString((texto(q, "CODIGOSERIEDOCUMENTO") + QLatin1Char('/') + texto(q, "NUMERODOCUMENTO")).left(18));
    vaciar(t, "Gastos");
    const QString estado = texto(q, "ESTADO");
    t.fieldByName(QStringLiteral("Estado"))->setAsString(estado);
    if (estado == QLatin1String("C"))
        t.fieldByName(QStringLiteral("Pagado"))->setAsInteger(1);
    t.post();
}

} // namespace

void CargarVencimientosPagos(data::DataSet *vencimientos, data::DataSet &documentos, data::MemoryData &tabla,
                             const OpcionesCargaPagos &o)
{
    const SeleccionPagos &s = o.Seleccion;
    tabla.close();
    tabla.open();
    // A series range needs both ends; without them the list stays empty rather than showing the
    // rows of an earlier selection.
    if (!s.SeriesTodas && (s.SerieDesde.isEmpty() || s.SerieHasta.isEmpty()))
        return;

    tabla.disableControls();
    struct Reactivar
    {
        data::DataSet &t;
        ~Reactivar() { t.enableControls(); }
    } reactivar{tabla};
    if (vencimientos && s.Estado != EstadoPagos::Pagadas && s.FechasEmisionTodas && vencimientos->isActive()
        && !vencimientos->isEmpty())
        recorrer(*vencimientos, s, [&] { filaVencimiento(tabla, *vencimientos); });
    if (documentos.isActive() && !documentos.isEmpty())
        recorrer(documentos, s, [&] { filaDocumento(tabla, documentos, o); });
    if (!o.CamposOrden.isEmpty())
        tabla.sortOnFields(o.CamposOrden, true);
    tabla.first();
}
