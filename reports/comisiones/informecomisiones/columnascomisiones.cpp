/*
 * Builds the column layouts of the commission reports as lists of text, one entry per column, with
 * field name, width and title separated by tabs. Each public function hands a literal table to one
 * shared formatter, and the order of the table is the order of the entries. Four layouts name
 * fields of the table that AcumularComisiones fills; the ones for delivery notes and for their
 * lines use other field names and cannot be exchanged with them. Nothing is stored between calls,
 * so a caller may change the list it receives.
 */
#include "reports/comisiones/informecomisiones/columnascomisiones.h"

#include <initializer_list>

namespace {

// One column before formatting. Neither text may contain a tab, because the tab separates the
// three parts of the finished entry.
struct Columna
{
    // Read as Latin-1, which is enough for the plain ASCII names used here.
    const char *campo;
    int ancho;
    // Read as UTF-8, so this source must stay saved in UTF-8 or the accented titles come out
    // garbled. Leading and trailing blanks are kept as written.
    const char *titulo;
};

// The entry {"CODIGOAGENTE", 4, "Cód. Agente"} becomes CODIGOAGENTE, tab, 4, tab, Cód. Agente. The
// title is filled in last, so a percent sign in it, as in "% Comisión", is not searched for place
// markers. A field name goes in first and must therefore not contain a percent sign followed by a
// digit.
QStringList columnas(std::initializer_list<Columna> l)
{
    QStringList r;
    for (const Columna &c : l)
        r << QStringLiteral("%1\t%2\t%3").arg(QLatin1String(c.campo)).arg(c.ancho).arg(QString::fromUtf8(c.titulo));
    return r;
}

} // namespace

// Fits the rows per agent of layout 0, the only one in which AcumularComisiones fills the three
// OTROSDESCUENTOS fields. The other lists over that table leave them out, as they would be null
// there.
QStringList ColumnasComisionesAgentes()
{
    // The quantity is not listed, although the table holds it: in a row per agent it adds up units
    // of different articles.
    return columnas({
        {"CODIGOAGENTE", 4, "Cód. Agente"},
        {"NOMBREAGENTE", 30, "Nombre Agente"},
        {"PORCENTAJEDESCUENTO", 10, "% Medio Dto."},
        {"DESCUENTO", 10, "Imp. Medio Dto."},
        {"IMPORTE", 10, "Importe "},
        {"BASECOMISION", 10, "Base Comisión"},
        {"PORCENTAJECOMISION", 10, "% Comisión"},
        {"IMPORTECOMISION", 10, "Importe Comisión"},
        {"OTROSDESCUENTOS1_PP", 10, "Otros Dto P.P."},
        {"OTROSDESCUENTOS2_COMERCIAL", 10, "Otros Dto. Comercial"},
        {"OTROSDESCUENTOS3_TOTAL", 10, "Otros Total Dtos."},
    });
}

// Fits layout 1, with the family as second key. The average price has no column here, since it
// would mix the prices of all articles in the family.
QStringList ColumnasComisionesFamilias()
{
    return columnas({
        {"CODIGOAGENTE", 4, "Cód. Agente"},
        {"NOMBREAGENTE", 20, "Nombre Agente"},
        {"CODIGOFAMILIA", 6, "Cód. Familia"},
        {"NOMBREFAMILIA", 20, "Nombre Familia"},
        {"CANTIDAD", 10, "Cantidad"},
        {"PORCENTAJEDESCUENTO", 10, "% Medio Dto."},
        {"DESCUENTO", 10, "Importe Medio Dto."},
        {"IMPORTE", 10, "Importe"},
        {"BASECOMISION", 10, "Base Comisión"},
        {"PORCENTAJECOMISION", 10, "% Comisión"},
        {"IMPORTECOMISION", 10, "Importe Comisión"},
    });
}

// Fits layout 2, one row per agent, family and article. It is the only list over the accumulated
// table that shows PRECIO, because here the mean covers a single article; the field holds the
// unweighted mean of the line prices.
QStringList ColumnasComisionesArticulos()
{
    return columnas({
        {"CODIGOAGENTE", 4, "Cód. Agente "},
        {"NOMBREAGENTE", 20, "Nombre Agente"},
        {"CODIGOFAMILIA", 6, "Cod. Familia "},
        {"NOMBREFAMILIA", 20, "Nombre Familia"},
        {"CODIGOARTICULO", 15, "Cód. Artículo "},
        {"NOMBREARTICULO", 20, "Nombre Artículo"},
        {"CANTIDAD", 10, "Cantidad"},
        {"PRECIO", 10, "P.M.Venta"},
        {"PORCENTAJEDESCUENTO", 10, "% Medio Dto."},
        {"DESCUENTO", 10, "Importe Medio Dto."},
        {"IMPORTE", 10, "Importe"},
        {"BASECOMISION", 10, "Base Comisión"},
        {"PORCENTAJECOMISION", 10, "% Comisión"},
        {"IMPORTECOMISION", 10, "Importe Comisón"},
    });
}

// Fits layout 3 at all three levels, as the function is not told which one applies. Which of the
// last four columns mean something depends on that level: by customer alone, article and family
// merely come from the last line added; by family, only the family is a key; by article, only the
// article is.
QStringList ColumnasComisionesClientes()
{
    return columnas({
        {"CODIGOAGENTE", 4, " Agente  "},
        {"NOMBREAGENTE", 30, "Nombre Agente"},
        {"CODIGOCLIENTE", 8, " Cliente "},
        {"NOMBRECLIENTE", 50, "Cliente"},
        {"CANTIDAD", 10, "Cantidad"},
        {"PORCENTAJEDESCUENTO", 10, "% Medio Dto."},
        {"DESCUENTO", 10, "Importe Medio Dto."},
        {"IMPORTE", 10, "Importe "},
        {"BASECOMISION", 10, "Base Comisión"},
        {"PORCENTAJECOMISION", 10, "% Comisión"},
        {"IMPORTECOMISION", 10, "Importe Comisión"},
        {"CODIGOARTICULO", 20, "Artículo"},
        {"CODIGOFAMILIA", 20, "Familia"},
        {"NOMBREARTICULO", 50, "Nombre Artículo"},
        {"NOMBREFAMILIA", 35, "Nombre Familia"},
    });
}

// Describes rows of whole delivery notes together with their invoice, not accumulated rows: the
// agent is CODIGOAGENTEVENTA here and CODIGOAGENTE in the accumulated table, and the commission is
// IMPORTECOMISIONES instead of IMPORTECOMISION.
QStringList ColumnasComisionesAlbaranes()
{
    // Titles are not unique: GASTOS and IMPORTEGASTOS both read "Gastos". Tell columns apart by
    // field name, and keep shortened names such as PORCENTAJEDESCUENTOCOMER as they are spelt.
    return columnas({
        {"CODIGOSERIE", 4, "Serie"},
        {"NUMERO", 8, "Albarán"},
        {"FECHAALBARAN", 10, "Fecha"},
        {"CODIGOAGENTEVENTA", 4, "C. Agente"},
        {"NOMBREAGENTEVENTA", 25, "Agente"},
        {"IMPORTEALBARAN", 10, "Importe Alb."},
        {"BASECOMISION", 10, "Base Comisión"},
        {"IMPORTECOMISIONES", 10, "Comisiones"},
        {"IMPORTEBRUTOALBARANVENTA", 10, "Imp. Bruto"},
        {"IMPORTEDESCUENTOS", 10, "Importe Dtos."},
        {"NOMBRECLIENTE", 25, "Cliente"},
        {"CODIGOCLIENTE", 7, "Cód. Cli"},
        {"PORTES", 7, "Portes"},
        {"GASTOS", 7, "Gastos"},
        {"IMPORTEIVAALBARANVENTA", 10, "Importe I.V.A."},
        {"IMPORTERECARGOALBARANVENTA", 10, "Imp. Recargo"},
        {"BASEIMPONIBLEALBARANVENTA", 10, "B. Imponible"},
        {"REFERENCIAALBARAN", 20, "Referencia"},
        {"IMPORTESATISFECHO", 10, "Importe Satisfecho"},
        {"PORCENTAJEIVAPORTESGASTOS", 10, "% I.V.A. Portes/Gastos"},
        {"PORCENTAJERECARGOPORTESGA", 10, "% Rec. Portes/Gastos"},
        {"CODIGOSERIEFACTURA", 4, "Serie Fact."},
        {"NUMEROFACTURA", 10, "Nº Factura"},
        {"FECHAALTAFACTURA", 10, "Fecha Fact."},
        {"TOTALBRUTO", 10, "Bruto Fact."},
        {"TOTALPORTES", 10, "Portes Fact."},
        {"TOTALGASTOS", 10, "Gastos Fact."},
        {"TOTALFACTURA", 10, "Total Factura"},
        {"CONTABILIZADO", 10, "Contabilizado"},
        {"TOTALBASE", 10, "Base Fact."},
        {"TOTALIVA", 10, "IVA Factura"},
        {"TOTALRECARGO", 10, "Recargo Fact."},
        {"TOTALANTICIPO", 10, "Anticipo Fact."},
        {"IMPORTECOBRADO", 10, "Cobrado Fact."},
        {"IMPORTEGASTOS", 10, "Gastos"},
        {"PORCENTAJERETENCIONIRPF", 10, "%Retención IRPF"},
        {"IMPORTERETENCIONIRPF", 10, "Retención IRPF"},
        {"NOTASALBARAN", 35, "Notas Albarán"},
        {"NOTASINTERNAS", 35, "Notas Internas"},
        {"IMPORTEDESCUENTOPP", 10, "Dto. PP"},
        {"PORCENTAJEDESCUENTOPP", 10, "%Dto. PP"},
        {"IMPORTEDESCUENTOCOMERCIAL", 10, "Dto. Comercial"},
        {"PORCENTAJEDESCUENTOCOMER", 10, "%Dto. Comercial"},
        {"IMPORTEDESCUENTOLINEAS", 10, "Dto. Líneas"},
        {"IMPORTEFINANCIACION", 10, "Importe Fin."},
        {"PORCENTAJEFINANCIACION", 10, "%Importe Fin."},
        {"CODIGOFORMAPAGO", 4, "Cód. F. Pago"},
        {"NOMBREFORMAPAGO", 35, "Forma Pago"},
        {"CODIGORUTAS", 4, "Cód. Rutas"},
        {"NOMBRERUTAS", 35, "Rutas"},
        {"CODIGOALMACEN", 4, "Cód. Almacén"},
        {"NOMBREALMACEN", 35, "Almacén"},
        {"CODIGOASUNTO", 4, "Cod. Asunto"},
        {"NOMBREASUNTO", 35, "Nombre Asunto"},
        {"CODIGOGRUPOCLIENTES", 4, "Cod. Grupo Clientes"},
        {"NOMBREGRUPOCLIENTES", 35, "Grupo Clientes"},
        {"CODIGOTIPOCLIENTES", 4, "Cód. Tipo Cliente"},
        {"NOMBRETIPOCLIENTES", 35, "Tipo Cliente"},
        {"CODIGOZONA", 4, "Cód. Zona"},
        {"NOMBREZONAS", 35, "Zona"},
    });
}

// Describes single delivery note lines. Its names also differ from those AcumularComisiones reads
// from its lines, for example CODIGO_AGENTEVENTA against CODIGOAGENTEVENTA, so a field renamed in
// one place does not carry over to the other.
QStringList ColumnasComisionesLineas()
{
    // Some amounts appear twice under one title, such as IMPORTEBRUTO and IMPORTE_BRUTO_ALB as
    // "Importe Bruto"; only the field name separates them, so a search by title would find the
    // first.
    return columnas({
        {"CODIGO_AGENTEVENTA", 4, " Agente"},
        {"NOMBRE_AGENTEVENTA", 35, "Nombre Agente"},
        {"SERIE_ALBARAN", 4, "Serie"},
        {"NUMERO_ALBARAN", 10, "Nª Albarán"},
        {"LINEA_ALBARAN", 6, "Linea  "},
        {"NOMBREARTICULO", 30, "Nombre Artículo"},
        {"CANTIDADSTOCK1", 10, "Cantidad"},
        {"PRECIO", 10, "Precio"},
        {"IMPORTELINEA", 10, "Importe"},
        {"BASECOMISION", 10, "Base Comisión"},
        {"PORCOMISIONAGENTE", 10, "Porcentaje Comisión Agente"},
        {"IMPORTECOMISIONES", 10, "Importe Comisión"},
        {"PORCENTAJEIVA", 10, "Iva"},
        {"CANTIDADSTOCK2", 10, "Cantidad 2"},
        {"PORCENTAJERECARGO", 10, "Porcentaje Recargo"},
        {"DESCUENTO1", 10, "Dto. 1"},
        {"FECHAALBARAN", 10, " Fecha  "},
        {"REFERENCIAALBARAN", 25, "Referencia Albarán"},
        {"DESCUENTO2", 10, "Dto. 2"},
        {"DESCUENTO3", 10, "Dto. 3"},
        {"PORCENTAJEDESCUENTOS", 10, "Porcentaje Dto."},
        {"IMPORTEDESCUENTOS", 10, "Importe Dto."},
        {"IMPORTEIVA", 10, "Importe IVA"},
        {"IMPORTERECARGO", 10, "Importe Recargo"},
        {"IMPORTEBRUTO", 10, "Importe Bruto"},
        {"BASEIMPONIBLE", 10, "Base Imponible"},
        {"PRECIOMEDIOCOSTE", 10, "Porcentaje C"},
        {"LINEAALBARANVENTA", 10, "Línea Albarán Venta"},
        {"ALBARANVENTA", 10, "Porcentaje C"},
        {"AGENTEVENTA", 10, "Id Agente Venta"},
        {"IMPORTEUNIDAD", 10, "Importe Unidad"},
        {"IMPCOMISIONAGENTE", 10, "Importe Comisión"},
        {"CODIGOARTICULO", 18, "Código Artículo"},
        {"NOMBRECLIENTE", 50, "Nombre Cliente"},
        {"CODIGO_CLIENTE", 7, "Código Cliente"},
        {"NOMBRE_DIRECCIONENVIO", 50, "Nombre Dirección Envio"},
        {"DIRECCION_DIRECCIONENVIO", 128, "Id Dirección Envío"},
        {"LOCALIDAD_DIRECCIONENVIO", 35, "Localidad Dirección Envío"},
        {"IMPORTE_BRUTO_ALB", 10, "Importe Bruto"},
        {"BASE_IMPONIBLE_ALB", 10, "Base Imponible"},
        {"IMPORTE_IVA_ALB", 10, "Importe IVA"},
        {"IMPORTE_ALBARAN", 10, "Importe Albarán"},
    });
}
