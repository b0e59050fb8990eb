#include "reports/comisiones/informecomisiones/acumulacioncomisiones.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <QString>

namespace {

double numero(data::DataSet &ds, const char *campo)
{
    return ds.fieldByName(QLatin1String(campo))->asFloat();
}

QString texto(data::DataSet &ds, const char *campo)
{
    return ds.fieldByName(QLatin1String(campo))->asString();
}

void copiar(data::DataSet &origen, const char *de, data::DataSet &destino, const char *a)
{
    data::Field *f = origen.fieldByName(QLatin1String(de));
    data::Field *t = destino.fieldByName(QLatin1String(a));
    if (f->isNull())
        t->clear();
    else
        t->setValue(f->value());
}

void escribir(data::DataSet &ds, const char *campo, double valor)
{
    ds.fieldByName(QLatin1String(campo))->setAsFloat(valor);
}

// The running values of the current group.
struct Grupo
{
    double cantidad = 0, importe = 0, base = 0, comision = 0, sumaPrecios = 0, descuento = 0;
    int lineas = 0;
    double prontoPago = 0, comercial = 0;
    int ultimoAlbaran = 0;
};

} // namespace

double DescuentoLinea(double descuento1, double descuento2, double descuento3, double cantidad, double precio)
{
    return (descuento1 + descuento2 + descuento3) * cantidad * precio / 100;
}

TotalesComisiones AcumularComisiones(data::DataSet &lineas, data::DataSet &tabla, int tipoListado, NivelClientes nivel)
{
    tabla.close();
    tabla.open();
    const bool porFamilia = tipoListado == 1 || tipoListado == 2 || (tipoListado == 3 && nivel == NivelClientes::Familias);
    const bool porArticulo = tipoListado == 2 || (tipoListado == 3 && nivel == NivelClientes::Articulos);
    const bool porCliente = tipoListado == 3;
    const bool otrosDescuentos = tipoListado == 0;

    // The break keys, outermost first; the starting values stand for no group yet.
    QString agente = QStringLiteral("####"), familia = QStringLiteral("####"),
            articulo = QStringLiteral("##########"), cliente = QStringLiteral("#######");
    Grupo g;
    for (lineas.first(); !lineas.eof(); lineas.next()) {
        const QString codAgente = texto(lineas, "CODIGOAGENTEVENTA");
        const QString codFamilia = texto(lineas, "CODIGOFAMILIA");
        const QString codArticulo = texto(lineas, "CODIGOARTICULO");
        const QString codCliente = texto(lineas, "CODIGOCLIENTE");
        const int albaran = lineas.fieldByName(QStringLiteral("ALBARANVENTA"))->asInteger();
        // A key that differs starts a group: it and every finer key take the line's codes.
        bool nuevo = false;
        if (codAgente != agente) {
            nuevo = true;
        } else if (porCliente && codCliente != cliente) {
            nuevo = true;
        } else if (porFamilia && codFamilia != familia) {
            nuevo = true;
        } else if (porArticulo && codArticulo != articulo) {
            nuevo = true;
        }
        const double cantidad = numero(lineas, "CANTIDADSTOCK1");
        const double precio = numero(lineas, "PRECIO");
        const double descuento = DescuentoLinea(numero(lineas, "DESCUENTO1"), numero(lineas, "DESCUENTO2"),
                                                numero(lineas, "DESCUENTO3"), cantidad, precio);
        if (nuevo) {
            const bool otroAgente = codAgente != agente;
            agente = codAgente;
            familia = codFamilia;
            articulo = codArticulo;
            cliente = codCliente;
            const Grupo anterior = g;
            g = Grupo{};
            g.cantidad = cantidad;
            g.importe = numero(lineas, "IMPORTELINEA");
            g.base = numero(lineas, "BASECOMISION");
            g.comision = numero(lineas, "IMPORTECOMISION");
            g.sumaPrecios = precio;
            g.descuento = descuento;
            g.lineas = 1;
            if (otroAgente) {
                g.prontoPago = numero(lineas, "IMPORTEDESCUENTOPP");
                g.comercial = numero(lineas, "IMPORTEDESCUENTOCOMERCIAL");
                g.ultimoAlbaran = albaran;
            } else {
                // Only layout 0 counts the note discounts, and there a group is an agent.
                g.prontoPago = anterior.prontoPago;
                g.comercial = anterior.comercial;
                g.ultimoAlbaran = anterior.ultimoAlbaran;
            }
            tabla.append();
        } else {
            g.cantidad += cantidad;
            g.importe += numero(lineas, "IMPORTELINEA");
            g.base += numero(lineas, "BASECOMISION");
            g.comision += numero(lineas, "IMPORTECOMISION");
            g.sumaPrecios += precio;
            g.descuento += descuento;
            ++g.lineas;
            if (albaran != g.ultimoAlbaran) {
                g.prontoPago += numero(lineas, "IMPORTEDESCUENTOPP");
                g.comercial += numero(lineas, "IMPORTEDESCUENTOCOMERCIAL");
                g.ultimoAlbaran = albaran;
            }
            tabla.edit();
        }

        // The identity of the row: the group's last line.
        copiar(lineas, "AGENTEVENTA", tabla, "IDAGENTE");
        copiar(lineas, "CODIGOAGENTEVENTA", tabla, "CODIGOAGENTE");
        copiar(lineas, "NOMBREAGENTEVENTA", tabla, "NOMBREAGENTE");
        if (tipoListado >= 1) {
            copiar(lineas, "IDFAMILIASARTICULOS", tabla, "IDFAMILIA");
            copiar(lineas, "CODIGOFAMILIA", tabla, "CODIGOFAMILIA");
            copiar(lineas, "NOMBREFAMILIA", tabla, "NOMBREFAMILIA");
        }
        copiar(lineas, "IDARTICULOS", tabla, "IDARTICULO");
        copiar(lineas, "CODIGOARTICULO", tabla, "CODIGOARTICULO");
        copiar(lineas, "NOMBREARTICULO", tabla, "NOMBREARTICULO");
        copiar(lineas, "IDCLIENTES", tabla, "IDCLIENTE");
        copiar(lineas, "CODIGOCLIENTE", tabla, "CODIGOCLIENTE");
        copiar(lineas, "NOMBRECLIENTE", tabla, "NOMBRECLIENTE");

        const double precioMedio = g.sumaPrecios / g.lineas;
        escribir(tabla, "CANTIDAD", g.cantidad);
        escribir(tabla, "IMPORTE", g.importe);
        escribir(tabla, "BASECOMISION", g.base);
        escribir(tabla, "IMPORTECOMISION", g.comision);
        escribir(tabla, "DESCUENTO", g.descuento);
        escribir(tabla, "PRECIO", precioMedio);
        escribir(tabla, "PORCENTAJECOMISION", g.base != 0 ? g.comision * 100 / g.base : 0);
        const double bruto = g.cantidad * precioMedio;
        escribir(tabla, "PORCENTAJEDESCUENTO", bruto != 0 ? g.descuento * 100 / bruto : 0);
        if (otrosDescuentos) {
            escribir(tabla, "OTROSDESCUENTOS1_PP", g.prontoPago);
            escribir(tabla, "OTROSDESCUENTOS2_COMERCIAL", g.comercial);
            escribir(tabla, "OTROSDESCUENTOS3_TOTAL", g.prontoPago + g.comercial);
        } else {
            for (const char *c : {"OTROSDESCUENTOS1_PP", "OTROSDESCUENTOS2_COMERCIAL", "OTROSDESCUENTOS3_TOTAL"})
                tabla.fieldByName(QLatin1String(c))->clear();
        }
        tabla.post();
    }
    return CalcularTotales(tabla);
}

TotalesComisiones CalcularTotales(data::DataSet &tabla)
{
    TotalesComisiones t;
    if (!tabla.isActive())
        return t;
    tabla.disableControls();
    for (tabla.first(); !tabla.eof(); tabla.next()) {
        t.Total_Unidades += numero(tabla, "CANTIDAD");
        t.Total_Impote += numero(tabla, "IMPORTE");
        t.Total_BaseComision += numero(tabla, "BASECOMISION");
        t.Total_ImporteComision += numero(tabla, "IMPORTECOMISION");
        t.Total_ImporteMedioDto += numero(tabla, "DESCUENTO");
        t.Total_OtrosDescuentos1_PP += numero(tabla, "OTROSDESCUENTOS1_PP");
        t.Total_OtrosDescuentos2_COMERCIAL += numero(tabla, "OTROSDESCUENTOS2_COMERCIAL");
        t.Total_OtrosDescuentos3_TOTALES += numero(tabla, "OTROSDESCUENTOS3_TOTAL");
    }
    tabla.first();
    tabla.enableControls();
    return t;
}
