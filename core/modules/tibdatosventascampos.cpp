// Column layouts of the sales data module, one member per dataset. Only the order accumulations
// show their text through the shared formatter; the other datasets keep their plain text.

#include "core/modules/tibdatosventas.h"

#include "core/modules/disenocampos.h"
#include "core/varios/varios.h"

#include <algorithm>

using C = ClaseCampo;

// Takes its dataset as an argument, where the other layout members work on a dataset the module
// holds. The session's company currency goes in both currency places, so SUMATOTAL is laid out
// with one and the same currency on either side.
void TIBDatosVentas::SetqnCamposModelo347(data::DataSet &DataSet)
{
    AplicarDiseno(DataSet, MonedaEmpresaSesion, MonedaEmpresaSesion, {{C::Importe, {"SUMATOTAL"}}});
}

// VentasGenerales is dereferenced at once, so it has to exist before the call; the same holds for
// the dataset of each layout member below. NUMEROFACTURA and NUMERO are kept in separate classes,
// NumeroMoneda and Numero, so putting one beside the other changes how it is laid out.
void TIBDatosVentas::SetqnCamposInformesVentas(int MonedaEmpresa, int MonedaDivisa)
{
    // Each class is paired with the columns it applies to, and the look of a name decides nothing:
    // IMPORTEDESCUENTOS1 is an Importe while IMPORTEDESCUENTOS is an ImportePrecio. A column added
    // to the select is given a class only by adding its exact name to one of these lists.
    AplicarDiseno(
        *VentasGenerales, MonedaEmpresa, MonedaDivisa,
        {{C::Importe,
          {"TOTALBRUTO", "TOTALPORTES", "TOTALGASTOS", "TOTALFACTURA", "TOTALBASE", "TOTALIVA", "TOTALRECARGO",
           "TOTALANTICIPO", "IMPORTECOBRADO", "IMPORTEUNIDAD", "IMPORTECOMISION", "IMPORTEDESCUENTOCOMERCIAL",
           "IMPORTEDESCUENTOPP", "IMPORTEFINANCIACION", "IMPORTEENTREGADOINICIAL", "IMPORTESATISFECHO", "GASTOS",
           "PORTES", "IMPORTEGASTOS", "IMPORTECOMISIONES", "IMPORTEBRUTOALBARANVENTA", "BASEIMPONIBLEALBARANVENTA",
           "IMPORTEIVAALBARANVENTA", "IMPORTERECARGOALBARANVENTA", "IMPORTECOMISIONES1", "BASECOMISION",
           "IMPORTELINEA", "BASEIMPONIBLELINEAALBARAN", "IMPORTEBRUTOLINEAALBARAN", "IMPORTERECARGOLINEAALBARAN",
           "IMPORTEIVALINEAALBARAN", "IMPORTEDESCUENTOS1", "IMPORTERETENCIONIRPF", "IMPORTEALBARAN"}},
         {C::ImportePrecio,
          {"IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOS", "PRECIOMEDIOCOSTE", "PRECIODIVISA", "PRECIO"}},
         {C::Cantidad, {"UNIDADES", "CANTIDADSTOCK1", "CANTIDADSTOCK2", "CANTIDADCAJAS"}},
         {C::Porcentaje,
          {"PORCENTAJEMINMARGEN", "DESCUENTO1", "DESCUENTO2", "DESCUENTO3", "PORCENTAJERECARGO", "PORCENTAJEIVA",
           "PORCENTAJERETENCIONIRPF", "PORCENTAJEDESCUENTOS", "PORCENTAJEDESCUENTOCOMER", "PORCENTAJEDESCUENTOPP",
           "PORCENTAJERECARGOPORTESGA", "PORCENTAJEIVAPORTESGASTOS", "PORCENTAJECOMISION"}},
         {C::NumeroMoneda, {"NUMEROFACTURA"}},
         {C::Numero, {"NUMERO"}}});
}

// The lists cannot be shared with SetqnCamposInformesVentas. Several invoice sums end in FACTURA
// here, as TOTALBRUTOFACTURA against TOTALBRUTO there, while TOTALFACTURA is spelt the same in
// both.
void TIBDatosVentas::SetqnCamposTotalesVentasGenerales(int MonedaEmpresa, int MonedaDivisa)
{
    // IMPORTEDESCUENTOS and IMPORTEDESCUENTOLINEAS are Importe in these totals but ImportePrecio,
    // with the price decimals, in the sales rows. The same name can therefore show a different
    // number of decimals in a total and in the rows it belongs to.
    AplicarDiseno(
        *TotalesVentasGenerales, MonedaEmpresa, MonedaDivisa,
        {{C::Importe,
          {"IMPORTEUNIDAD", "IMPORTEDESCUENTOS", "IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOSLINEAS",
           "IMPORTEDESCUENTOCOMERCIAL", "IMPORTEDESCUENTOPP", "IMPORTEFINANCIACION", "IMPORTEENTREGADOINICIAL",
           "IMPORTESATISFECHO", "GASTOS", "PORTES", "IMPORTECOMISION", "IMPORTEIVALINEAALBARAN",
           "IMPORTERETENCIONIRPF", "IMPORTEALBARAN", "IMPORTERECARGOALBARANVENTA", "IMPORTEIVAALBARANVENTA",
           "BASEIMPONIBLEALBARANVENTA", "IMPORTEBRUTOALBARANVENTA", "IMPORTECOMISIONES", "IMPORTEGASTOS",
           "BASECOMISION", "IMPORTELINEA", "BASEIMPONIBLELINEAALBARAN", "IMPORTEBRUTOLINEAALBARAN",
           "IMPORTERECARGOLINEAALBARAN", "IMPORTECOBRADOFACTURA", "TOTALANTICIPOFACTURA", "TOTALRECARGOFACTURA",
           "TOTALIVAFACTURA", "TOTALBASEFACTURA", "TOTALFACTURA", "TOTALGASTOSFACTURA", "TOTALPORTESFACTURA",
           "TOTALBRUTOFACTURA"}},
         {C::ImportePrecio, {"PRECIODIVISA", "PRECIO", "PRECIOMEDIOCOSTE"}},
         {C::Cantidad, {"CANTIDADSTOCK1", "CANTIDADSTOCK2", "CANTIDADCAJAS", "UNIDADES"}},
         {C::Porcentaje,
          {"PORCENTAJEMINMARGEN", "PORCENTAJEDESCUENTOS", "DESCUENTO1", "DESCUENTO2", "DESCUENTO3",
           "PORCENTAJERECARGO", "PORCENTAJEIVA", "PORCENTAJERETENCIONIRPF", "PORCENTAJEDESCUENTOCOMER",
           "PORCENTAJEDESCUENTOPP", "PORCENTAJERECARGOPORTESGA", "PORCENTAJEFINANCIACION",
           "PORCENTAJEIVAPORTESGASTOS", "PORCENTAJECOMISION"}}});
}

// Delivery note rows carry document amounts and percentages, with no quantity or unit price among
// the listed columns. The two discount amounts keep the price decimals through ImportePrecio,
// while the other money columns are Importe.
void TIBDatosVentas::SetqnCamposInformeAlbaranesVenta(int MonedaEmpresa, int MonedaDivisa)
{
    AplicarDiseno(
        *qInformeAlbaranesVenta, MonedaEmpresa, MonedaDivisa,
        {{C::Importe,
          {"GASTOS", "PORTES", "IMPORTESATISFECHO", "IMPORTEENTREGADOINICIAL", "IMPORTEFINANCIACION",
           "IMPORTEDESCUENTOPP", "IMPORTEDESCUENTOCOMERCIAL", "IMPORTEGASTOS", "IMPORTECOMISIONES",
           "IMPORTEBRUTOALBARANVENTA", "BASEIMPONIBLEALBARANVENTA", "IMPORTEIVAALBARANVENTA",
           "IMPORTERECARGOALBARANVENTA", "IMPORTEALBARAN", "IMPORTERETENCIONIRPF", "TOTALBRUTO", "TOTALPORTES",
           "TOTALGASTOS", "TOTALFACTURA", "TOTALBASE", "TOTALIVA", "TOTALRECARGO", "TOTALANTICIPO", "IMPORTECOBRADO",
           "BASECOMISION"}},
         {C::ImportePrecio, {"IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOS"}},
         {C::Porcentaje,
          {"PORCENTAJEFINANCIACION", "PORCENTAJEIVAPORTESGASTOS", "PORCENTAJERECARGOPORTESGA",
           "PORCENTAJEDESCUENTOPP", "PORCENTAJEDESCUENTOCOMER", "PORCENTAJERETENCIONIRPF"}}});
}

// The discounts stay ImportePrecio as in SetqnCamposInformeAlbaranesVenta, so a total and its rows
// agree; the general sales totals class them as Importe instead. The invoice sums again take the
// FACTURA ending that the row columns lack.
void TIBDatosVentas::SetqnCamposTotalesInformeAlbaranesVenta(int MonedaEmpresa, int MonedaDivisa)
{
    AplicarDiseno(
        *qTotalesInformeAlbaranesVenta, MonedaEmpresa, MonedaDivisa,
        {{C::Importe,
          {"GASTOS", "PORTES", "IMPORTEFINANCIACION", "IMPORTEDESCUENTOPP", "IMPORTEDESCUENTOCOMERCIAL",
           "IMPORTEGASTOS", "BASECOMISION", "IMPORTECOMISIONES", "IMPORTEBRUTOALBARANVENTA",
           "BASEIMPONIBLEALBARANVENTA", "IMPORTEIVAALBARANVENTA", "IMPORTERECARGOALBARANVENTA", "IMPORTEALBARAN",
           "IMPORTERETENCIONIRPF", "TOTALBRUTOFACTURA", "TOTALPORTESFACTURA", "TOTALGASTOSFACTURA", "TOTALFACTURA",
           "TOTALBASEFACTURA", "TOTALIVAFACTURA", "TOTALRECARGOFACTURA", "TOTALANTICIPOFACTURA",
           "IMPORTECOBRADOFACTURA"}},
         {C::ImportePrecio, {"IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOS"}}});
}

// The dataset is qInformeVentasDetalladas, which the method's name does not suggest. PRECIO and
// PRECIOMEDIOCOSTE are plain Importe here, whereas the general sales rows class them as
// ImportePrecio; IMPORTEDESCUENTOS is the one column left with the price decimals.
void TIBDatosVentas::SetqnCamposInformeAlbaranesVentaDatallado(int MonedaEmpresa, int MonedaDivisa)
{
    // PORCOMISIONAGENTE and IMPCOMISIONAGENTE differ by their prefix alone, yet the first is a
    // percentage and the second an amount. IMPORTEBRUTO and IMPORTE_BRUTO_ALB are separate
    // columns, so each needs its own entry.
    AplicarDiseno(*qInformeVentasDetalladas, MonedaEmpresa, MonedaDivisa,
                  {{C::Importe,
                    {"PRECIO", "IMPORTEIVA", "IMPORTERECARGO", "IMPORTEBRUTO", "BASEIMPONIBLE", "IMPORTELINEA",
                     "BASECOMISION", "IMPORTECOMISIONES", "PRECIOMEDIOCOSTE", "IMPORTEUNIDAD", "IMPCOMISIONAGENTE",
                     "IMPORTE_BRUTO_ALB", "BASE_IMPONIBLE_ALB", "IMPORTE_IVA_ALB", "IMPORTE_ALBARAN"}},
                   {C::ImportePrecio, {"IMPORTEDESCUENTOS"}},
                   {C::Cantidad, {"CANTIDADSTOCK1", "CANTIDADSTOCK2"}},
                   {C::Porcentaje,
                    {"PORCENTAJEIVA", "PORCENTAJERECARGO", "DESCUENTO1", "DESCUENTO2", "DESCUENTO3",
                     "PORCENTAJEDESCUENTOS", "PORCOMISIONAGENTE", "PORCENTAJEMINMARGEN"}}});
}

// The order members give document amounts the price decimals.
void TIBDatosVentas::SetqnCamposInformePedidosVenta(int MonedaEmpresa, int MonedaDivisa)
{
    // No Importe list appears, because the amounts are all ImportePrecio. The percentages use
    // PorcentajeMoneda, not the Porcentaje of the delivery note and quotation reports, so a list
    // copied from those reports would change how the order percentages are shown.
    AplicarDiseno(*IBQInformePedidosVenta, MonedaEmpresa, MonedaDivisa,
                  {{C::ImportePrecio,
                    {"IMPORTEENTREGADOINICIAL", "IMPORTEFINANCIACION", "IMPORTEDESCUENTOPP",
                     "IMPORTEDESCUENTOCOMERCIAL", "IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOS", "IMPORTEGASTOS",
                     "IMPORTECOMISIONES", "IMPORTEBRUTO", "BASEIMPONIBLE", "IMPORTEIVA", "IMPORTERECARGO",
                     "IMPORTEPEDIDO"}},
                   {C::Fecha, {"FECHAPEDIDO", "FECHAENTREGA", "FECHAALTA", "FECHAMODIFICACION"}},
                   {C::PorcentajeMoneda,
                    {"PORCENTAJEFINANCIACION", "PORCENTAJEIVAPORTESGASTOS", "PORCENTAJERECARGOPORTESGA",
                     "PORCENTAJEDESCUENTOPP", "PORCENTAJEDESCUENTOCOMER"}}});
}

// The totals keep the ImportePrecio class of the order rows, so IMPORTEBRUTO or IMPORTEPEDIDO is
// laid out alike in a row and in its total. Changing the class in only one of the two members
// breaks that match.
void TIBDatosVentas::SetqnCamposTotalesPedidosVenta(int MonedaEmpresa, int MonedaDivisa)
{
    AplicarDiseno(*IBQTotalesPedidosVenta, MonedaEmpresa, MonedaDivisa,
                  {{C::ImportePrecio,
                    {"IMPORTEDESCUENTOS", "IMPORTEGASTOS", "IMPORTECOMISIONES", "IMPORTEBRUTO", "BASEIMPONIBLE",
                     "IMPORTEIVA", "IMPORTEPEDIDO"}}});
}

// The order lines treat their percentages as amounts with price decimals, converted and
// followed by the currency suffix.
void TIBDatosVentas::SetqnCamposLineasPedidoArticulos(int MonedaEmpresa, int MonedaDivisa)
{
    // Money and quantities have similar names and must stay in their own class: IMPORTEPENDIENTE1
    // is an amount, PENDIENTESERVIR1 a quantity. A quantity moved to the first list would be
    // converted between currencies like a price.
    AplicarDiseno(
        *IBQLineasPedidoArticulos, MonedaEmpresa, MonedaDivisa,
        {{C::ImportePrecio,
          {"IMPORTEPENDIENTE1", "IMPORTEPENDIENTE2", "PRECIO", "PORCENTAJECOMISION", "IMPORTEUNIDAD",
           "IMPORTECOMISION", "PRECIODIVISA", "PORCENTAJEIVA", "PORCENTAJERECARGO", "DESCUENTO1", "DESCUENTO2",
           "DESCUENTO3", "PORCENTAJEDESCUENTOS", "IMPORTEDESCUENTOS", "IMPORTEIVALINEAPEDIDO",
           "IMPORTERECARGOLINEAPEDIDO", "IMPORTEBRUTOLINEAPEDIDO", "BASEIMPONIBLELINEAPEDIDO", "IMPORTELINEA",
           "PRECIOMEDIOCOSTE", "PORCENTAJEMINMARGEN"}},
         {C::Cantidad,
          {"CANTIDADPEDIDASTOCK1", "CANTIDADPEDIDASTOCK2", "CANTIDADSERVIDASTOCK1", "CANTIDADSERVIDASTOCK2",
           "CANTIDADCANCELADASTOCK1", "CANTIDADCANCELADASTOCK2", "CANTIDADALBARANARSTOCK1",
           "CANTIDADALBARANARSTOCK2", "PENDIENTESERVIR1", "PENDIENTESERVIR2", "CANTIDADFORMATO",
           "UNIDADESFORMATOSTOCK1", "UNIDADESFORMATOSTOCK2", "CANTIDADCAJAS", "UNIDADESCAJA", "UNIDADESSUELTAS"}},
         {C::Fecha, {"FECHAPEDIDO", "FECHAENTREGA", "FECHAENTREGALINEAS"}}});
}

// Follows SetqnCamposLineasPedidoArticulos in giving PORCENTAJEIVA, DESCUENTO1 and the other
// percentages the ImportePrecio class, so both must change together. The quantities go by other
// names, such as PEDIDO1 and SERVIDO1 where the lines have CANTIDADPEDIDASTOCK1 and
// CANTIDADSERVIDASTOCK1.
void TIBDatosVentas::SetqnCamposTotalesLineasPedidoVenta(int MonedaEmpresa, int MonedaDivisa)
{
    // IMPORTEPENDIENTESERVIR1 and PENDIENTESERVIR1 are both listed, one prefix apart: the first is
    // money, the second a quantity.
    AplicarDiseno(
        *IBQTotalesLineasPedidoArticulos, MonedaEmpresa, MonedaDivisa,
        {{C::ImportePrecio,
          {"IMPORTEPENDIENTESERVIR1", "IMPORTEPENDIENTESERVIR2", "PRECIO", "PRECIODIVISA", "PORCENTAJEIVA",
           "PORCENTAJERECARGO", "DESCUENTO1", "DESCUENTO2", "DESCUENTO3", "PORCENTAJEDESCUENTOS",
           "IMPORTEDESCUENTOS", "IMPORTEIVALINEAPEDIDO", "IMPORTERECARGOLINEAPEDIDO", "IMPORTEBRUTOLINEAPEDIDO",
           "BASEIMPONIBLELINEAPEDIDO", "IMPORTELINEA", "PRECIOMEDIOCOSTE", "PORCENTAJEMINMARGEN"}},
         {C::Cantidad,
          {"PEDIDO1", "PEDIDO2", "SERVIDO1", "SERVIDO2", "PENDIENTESERVIR1", "PENDIENTESERVIR2", "CANCELADO1",
           "CANCELADO2", "SERVIR1", "SERVIR2", "CANTIDADFORMATO", "UNIDADESSUELTAS", "UNIDADES",
           "UNIDADESFORMATOSTOCK1", "UNIDADESFORMATOSTOCK2", "CANTIDADCAJAS", "UNIDADESCAJA"}}});
}

// IBQLineasPedido is a different dataset from IBQLineasPedidoArticulos and has its own rule for
// percentages. PORCENTAJEIVA, PORCENTAJERECARGO, PORCENTAJEDESCUENTOS and PORCENTAJEMINMARGEN are
// PorcentajeMoneda here but ImportePrecio there, so one column name shows in two ways depending on
// the dataset.
void TIBDatosVentas::SetqnCamposLineasPedido(int MonedaEmpresa, int MonedaDivisa)
{
    AplicarDiseno(*IBQLineasPedido, MonedaEmpresa, MonedaDivisa,
                  {{C::ImportePrecio,
                    {"IMPORTEDESCUENTOS", "IMPORTEIVA", "IMPORTERECARGO", "IMPORTEBRUTO", "BASEIMPONIBLE",
                     "IMPORTELINEA", "BASECOMISION", "IMPORTECOMISIONES", "PRECIOMEDIOCOSTE", "PRECIO",
                     "PRECIODIVISA"}},
                   {C::Cantidad,
                    {"CANTIDADPEDIDASTOCK1", "CANTIDADPEDIDASTOCK2", "CANTIDADSERVIDASTOCK1", "CANTIDADSERVIDASTOCK2",
                     "CANTIDADCANCELADASTOCK1", "CANTIDADCANCELADASTOCK2", "CANTIDADALBARANARSTOCK1",
                     "CANTIDADALBARANARSTOCK2"}},
                   {C::Fecha, {"FECHAENTREGA"}},
                   {C::PorcentajeMoneda,
                    {"PORCENTAJEIVA", "PORCENTAJERECARGO", "PORCENTAJEDESCUENTOS", "PORCENTAJEMINMARGEN"}}});
}

// Works in two steps: the shared layout first, then a text and a width for the state column.
// ESTADOPRESUPUESTOSVENTA is in none of the lists, so what is special about it comes from the
// block after the call.
void TIBDatosVentas::SetqnCamposInformePresupuestosVenta(int MonedaEmpresa, int MonedaDivisa)
{
    AplicarDiseno(*qInformePresupuestosVenta, MonedaEmpresa, MonedaDivisa,
                  {{C::Importe,
                    {"GASTOS", "PORTES", "IMPORTEFINANCIACION", "IMPORTEDESCUENTOPP", "IMPORTEDESCUENTOCOMERCIAL",
                     "IMPORTEGASTOS", "IMPORTECOMISIONES", "IMPORTEBRUTOPRESUPUESTOSVENTA",
                     "BASEIMPONIBLEPRESUPUESTOSVENTA", "IMPORTEIVAPRESUPUESTOSVENTA",
                     "IMPORTERECARGOPRESUPUESTOSVENTA", "IMPORTEPRESUPUESTO"}},
                   {C::ImportePrecio, {"IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOS"}},
                   {C::Porcentaje,
                    {"PORCENTAJEFINANCIACION", "PORCENTAJEIVAPORTESGASTOS", "PORCENTAJERECARGOPORTESGA",
                     "PORCENTAJEDESCUENTOPP", "PORCENTAJEDESCUENTOCOMER"}},
                   {C::Fecha, {"FECHAPRESUPUESTO", "FECHAENTREGA"}}});
    // findField gives null when the query has no such column, and the block is then skipped. The
    // lookup is done once, during this call, so the fields must be declared by then; a field
    // object created later would not have this handler.
    if (data::Field *estado = qInformePresupuestosVenta->findField(QStringLiteral("ESTADOPRESUPUESTOSVENTA"))) {
        // The handler captures nothing, so it does not depend on the module staying alive. It
        // ignores its last argument, so the text is the same whatever that holds, and it fills
        // only the text: the field's value remains the code.
        estado->onGetText = [](data::Field &campo, QString &texto, bool) {
            texto = TextoEstadoPresupuesto(campo.asString());
        };
        // the column shows the state's name, not its one-letter code
        qsizetype ancho = 0;
        // Measures each text the handler can produce, the empty code standing for the fallback.
        // The lengths are 23, 14, 13 and 11 characters, so ancho ends at 23. A state added to
        // TextoEstadoPresupuesto needs its code here too, or its text may be wider than the
        // column.
        for (const char *codigo : {"P", "C", "X", ""})
            ancho = std::max(ancho, TextoEstadoPresupuesto(QLatin1String(codigo)).size());
        estado->setDisplayWidth(int(ancho));
    }
}

// Turns a state code into readable text that keeps the letter in brackets. The column handler and
// the width loop of SetqnCamposInformePresupuestosVenta both call it, so a reworded text changes
// the width as well.
QString TextoEstadoPresupuesto(const QString &estado)
{
    // The comparison is exact, here and for the other codes: "p", or "P " with a trailing blank,
    // does not match and falls through to the last return.
    if (estado == QLatin1String("P"))
        return QStringLiteral("Pendiente Confirmar (P)");
    if (estado == QLatin1String("C"))
        return QStringLiteral("Confirmado (C)");
    if (estado == QLatin1String("X"))
        return QStringLiteral("Cancelado (X)");
    // Reached by the empty text and by any code other than P, C or X. An unknown code therefore
    // looks the same as a missing one, and its letter is not shown.
    return QStringLiteral("No Asignado");
}

// Amounts have the same classes as in the quotation rows but partly other names:
// IMPORTEBRUTOPRESUPUESTO here, IMPORTEBRUTOPRESUPUESTOSVENTA there, with IMPORTEPRESUPUESTO
// common to both. A column renamed in one select has to be followed in that dataset's own list.
void TIBDatosVentas::SetqnCamposTotalesInformePresupuestosVenta(int MonedaEmpresa, int MonedaDivisa)
{
    AplicarDiseno(*qTotalesInformePresupuestosVenta, MonedaEmpresa, MonedaDivisa,
                  {{C::Importe,
                    {"GASTOS", "PORTES", "IMPORTEFINANCIACION", "IMPORTEDESCUENTOPP", "IMPORTEDESCUENTOCOMERCIAL",
                     "IMPORTEGASTOS", "IMPORTECOMISIONES", "IMPORTEBRUTOPRESUPUESTO", "BASEIMPONIBLEPRESUPUESTO",
                     "IMPORTEIVAPRESUPUESTO", "IMPORTERECARGOPRESUPUESTO", "IMPORTEPRESUPUESTO"}},
                   {C::ImportePrecio, {"IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOS"}}});
}

// The names use the singular PRESUPUESTOVENTA, as in IMPORTEIVAPRESUPUESTOVENTA, where the
// quotation report has PRESUPUESTOSVENTA. They are one letter apart, so check the spelling before
// copying a name between the two.
void TIBDatosVentas::SetqnCamposLineasPresupuestoArticulos(int MonedaEmpresa, int MonedaDivisa)
{
    // Prices and quantities are classed exactly as in SetqnCamposInformesVentas.
    AplicarDiseno(
        *qLineasPresupuestoArticulos, MonedaEmpresa, MonedaDivisa,
        {{C::Importe,
          {"IMPORTEUNIDAD", "IMPORTECOMISION", "IMPORTEDESCUENTOCOMERCIAL", "IMPORTEDESCUENTOPP",
           "IMPORTEFINANCIACION", "GASTOS", "PORTES", "IMPORTEGASTOS", "IMPORTECOMISIONES",
           "IMPORTEBRUTOPRESUPUESTOVENTA", "BASEIMPONIBLEPRESUPUESTOVENTA", "IMPORTEIVAPRESUPUESTOVENTA",
           "IMPORTERECARGOPRESUPUESTOVENTA", "IMPORTECOMISIONES1", "BASECOMISION", "IMPORTELINEA",
           "BASEIMPONIBLELINEAPRESUPUESTO", "IMPORTEBRUTOLINEAPRESUPUESTO", "IMPORTERECARGOLINEAPRESUPUESTO",
           "IMPORTEIVALINEAPRESUPUESTO", "IMPORTEDESCUENTOS1", "IMPORTEPRESUPUESTO"}},
         {C::ImportePrecio,
          {"IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOS", "PRECIOMEDIOCOSTE", "PRECIODIVISA", "PRECIO"}},
         {C::Cantidad, {"UNIDADES", "CANTIDADSTOCK1", "CANTIDADSTOCK2", "CANTIDADCAJAS"}},
         {C::Porcentaje,
          {"PORCENTAJEMINMARGEN", "DESCUENTO1", "DESCUENTO2", "DESCUENTO3", "PORCENTAJERECARGO", "PORCENTAJEIVA",
           "PORCENTAJEDESCUENTOS", "PORCENTAJEDESCUENTOCOMER", "PORCENTAJEDESCUENTOPP", "PORCENTAJERECARGOPORTESGA",
           "PORCENTAJEIVAPORTESGASTOS", "PORCENTAJECOMISION"}},
         {C::Fecha, {"FECHAPRESUPUESTO"}},
         {C::Numero, {"NUMERO"}}});
}

// IMPORTEDESCUENTOS and IMPORTEDESCUENTOLINEAS change from ImportePrecio in the lines to Importe
// in these totals, the same switch as in the general sales pair. The quotation report totals do
// not make it and keep ImportePrecio.
void TIBDatosVentas::SetqnCamposTotalesLineasPresupuestoArticulos(int MonedaEmpresa, int MonedaDivisa)
{
    AplicarDiseno(
        *qTotalesLineasPresupuestoArticulos, MonedaEmpresa, MonedaDivisa,
        {{C::Importe,
          {"IMPORTEUNIDAD", "IMPORTEDESCUENTOS", "IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOSLINEAS",
           "IMPORTEDESCUENTOCOMERCIAL", "IMPORTEDESCUENTOPP", "IMPORTEFINANCIACION", "GASTOS", "PORTES",
           "IMPORTECOMISION", "IMPORTEIVALINEAPRESUPUESTO", "IMPORTEPRESUPUESTO", "IMPORTERECARGOPRESUPUESTOVENTA",
           "IMPORTEIVAPRESUPUESTOVENTA", "BASEIMPONIBLEPRESUPUESTOVENTA", "IMPORTEBRUTOPRESUPUESTOVENTA",
           "IMPORTECOMISIONES", "IMPORTEGASTOS", "BASECOMISION", "IMPORTELINEA", "BASEIMPONIBLELINEAPRESUPUESTO",
           "IMPORTEBRUTOLINEAPRESUPUESTO", "IMPORTERECARGOLINEAPRESUPUESTO"}},
         {C::ImportePrecio, {"PRECIODIVISA", "PRECIO", "PRECIOMEDIOCOSTE"}},
         {C::Cantidad, {"CANTIDADSTOCK1", "CANTIDADSTOCK2", "CANTIDADCAJAS", "UNIDADES"}},
         {C::Porcentaje,
          {"PORCENTAJEMINMARGEN", "PORCENTAJEDESCUENTOS", "DESCUENTO1", "DESCUENTO2", "DESCUENTO3",
           "PORCENTAJERECARGO", "PORCENTAJEIVA", "PORCENTAJEDESCUENTOCOMER", "PORCENTAJEDESCUENTOPP",
           "PORCENTAJERECARGOPORTESGA", "PORCENTAJEFINANCIACION", "PORCENTAJEIVAPORTESGASTOS",
           "PORCENTAJECOMISION"}}});
}

// Grouped sales put prices and amounts alike under Importe. With no ImportePrecio list,
// PRECIOTARIFA, PRECIOPROMOCION and IMPORTEDESCUENTOS are laid out like any other amount, unlike
// PRECIO in the general sales rows.
void TIBDatosVentas::SetqnCamposRxInformeVentasAgrupadas(int MonedaEmpresa, int MonedaDivisa)
{
    // NUMEROBULTOS belongs with the quantities despite its prefix; the Numero class is used
    // elsewhere for the column NUMERO.
    AplicarDiseno(*RxInformeVentasAgrupadas, MonedaEmpresa, MonedaDivisa,
                  {{C::Importe,
                    {"PRECIOMINIMO", "PRECIOMAXIMO", "PRECIODIVISA", "IMPORTEDESCUENTOS", "IMPORTEIVA",
                     "IMPORTERECARGO", "IMPORTEBRUTO", "BASEIMPONIBLE", "IMPORTELINEA", "BASECOMISION",
                     "IMPORTECOMISIONES", "PRECIOMEDIOCOSTE", "PRECIOPUNTOVERDE", "ALCOHOL_PRECIOIMPUESTO",
                     "ALCOHOL_CAPACIDAD", "PRECIO", "PRECIOPROMOCION", "PRECIOTARIFA", "PRECIOTARIFACONIVA",
                     "PRECIOMEDIOCOSTEDEVENDIDAS", "IMPORTESOBREVENTAS", "PRECIOMEDIOCOSTEDEDEVOLUCIONES",
                     "IMPORTESOBREDEVOLUCIONES"}},
                   {C::Cantidad,
                    {"CANTIDADSTOCK1", "CANTIDADSTOCK2", "CANTIDADFORMATO", "UNIDADESFORMATOSTOCK1",
                     "UNIDADESFORMATOSTOCK2", "CANTIDADCAJAS", "UNIDADESCAJA", "NUMEROBULTOS", "UNIDADESSUELTAS",
                     "UNIDADES", "CANTIDADASERVIR1", "CANTIDADASERVIR2", "ALCOHOL_CANTIDAD", "ALCOHOL_UNIDAD",
                     "UNIDADESCONCARGO1", "UNIDADESSINCARGO1", "UNIDADESCONCARGO2", "UNIDADESSINCARGO2",
                     "CANTIDADVENDIDAS1", "CANTIDADVENDIDAS2", "CANTIDADDEVUELTA1", "CANTIDADDEVUELTA2"}}});
}

// Order accumulations by article use Importe for their three money columns, where the order rows,
// lines and totals use ImportePrecio. IMPORTELINEA can therefore show other decimals here than in
// the order lines.
void TIBDatosVentas::SetqnCamposqAcumuladosPedidosVentaArticulos(int MonedaEmpresa, int MonedaDivisa)
{
    // The closing true is what sets this call apart: it turns on the shared formatter, and the
    // other calls leave that argument at its default. Dropping it would return these columns to
    // plain text. The weights PESOTOTAL1 and PESOTOTAL2 are laid out as quantities.
    AplicarDiseno(*qAcumuladosPedidosVentaArticulos, MonedaEmpresa, MonedaDivisa,
                  {{C::Importe, {"IMPORTELINEA", "PRECIOMEDIOCOSTE", "PRECIOULTIMACOMPRA"}},
                   {C::Cantidad,
                    {"CANTIDADPEDIDASTOCK1", "CANTIDADPEDIDASTOCK2", "CANTIDADSERVIDASTOCK1", "CANTIDADSERVIDASTOCK2",
                     "CANTIDADPTE1", "CANTIDADPTE2", "CANTIDADCANCELADASTOCK1", "CANTIDADCANCELADASTOCK2",
                     "CANTIDADALBARANARSTOCK1", "CANTIDADALBARANARSTOCK2", "PESOTOTAL1", "PESOTOTAL2",
                     "CANTIDADCAJAS"}}},
                  true);
}
