/*
 * Maps a listing type's numeric code to the texts it is shown and exported under, from constant
 * tables searched from the top on each call. The short name comes from one table, and a second
 * table holds the entries that differ in the change-type dialog and falls back on the first.
 * Export texts are looked up in a table of their own before the short names, and the master
 * dataset of a type found only among the short names comes from DatasetsDeTipoListado. Nothing is
 * cached or modified, so the functions can be called in any order. A code found nowhere answers
 * "Libre" instead of raising an error.
 */
#include "listings/mantenimiento/catalogotiposlistado.h"

#include "listings/mantenimiento/accionlistado.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

// Counted in characters of the decoded text, not in bytes of the UTF-8 literals. Campo50 applies
// it to type names and to menu paths; master dataset names are not cut.
constexpr int LongitudNombre = 50;
// The answer when a lookup finds no row, or finds a row whose name is null. Type 0 has a row with
// its own "Libre" literal in NombresCortos, so a change of this text must be made there too.
const char *const Libre = "Libre";

// One row of a name table, used both for the current names and for the dialog's differences. The
// code identifies the type, not the name: "Por Clientes", for example, belongs to 8510's
// neighbours in several groups, such as 8625, 8641 and 8651.
struct NombreTipo
{
    // Should appear once per table: the search stops at the first match, so a second row with the
    // same code would have no effect.
    int codigo;
    // UTF-8 text. A null is understood only in NombresAntiguos; NombreCortoTipoListado hands the
    // name of a NombresCortos row straight to Campo50, where a null would give an empty text
    // instead of "Libre".
    const char *nombre;
};

// Every type with a name of its own in the type lists (0 is the free listings).
const NombreTipo NombresCortos[] = {
    {102, "Simple de Clientes"},
    {105, "Por Grupos y Tipos de Clientes"},
    {115, "Por Agente y Cliente"},
    {120, "Por Ruta, Zona y Cliente"},
    {130, "Por Forma de Pago, C.P. y Cliente"},
    {135, "Por Fecha de Alta y Cliente"},
    {200, "Artículos"},
    {201, "Artículos por Familias"},
    {210, "Tarifas de Artículos"},
    {250, "Cobros/Pagos por Bancos"},
    {251, "COBROS DEL DIA - SEMANA - MES"},
    {301, "Simple de Proveedores"},
    {302, "Simple de Proveedores Sin Compra"},
    {325, "Valoración Art. a Fecha (Det. Almacenes)"},
    {330, "Valoración Art. a Fecha (Acum. Art.)"},
    {350, "Por Artículos"},
    {351, "Por Familias"},
    {354, "Otros..."},
    {400, "Presupuestos de Venta"},
    {450, "Situación Clientes"},
    {460, "Situación Cobro de Facturas"},
    {480, "Extracto del Cliente"},
    {490, "Resumen Extracto de Clientes"},
    {500, "Pedidos de Venta"},
    {520, "Por Serie y Número"},
    {530, "Pedidos de Venta Sin Confirmar"},
    {535, "Pedidos de Venta Ptes Albaranar"},
    {540, "Albaranes de Venta Pendientes"},
    {545, "Albaranes de Venta Transporte"},
    {600, "Albaranes de Venta"},
    {605, "Listado Cobro de Albaranes"},
    {610, "Por Familia y Artículo"},
    {611, "Por Forma de Envío, Familia y Artículo"},
    {612, "Por Agentes, Familia y Artículo"},
    {613, "Por Asuntos, Familia y Artículo"},
    {614, "Por Almacenes, Familia y Artículo"},
    {615, "Por Rutas, Familia y Artículo"},
    {616, "Por Código Postal, Familia y Artículo"},
    {617, "Por Cliente, Familia y Artículo "},
    {618, "Listado solo de Reparto"},
    {619, "Listado Reparto Familia Artículo Cliente"},
    {620, "Listado Reparto Familia Articulo Cliente Lote"},
    {621, "Listado Reparto Cliente Familia Artículo"},
    {635, "Listado Pendientes de Cobro"},
    {640, "Facturas de Comisión"},
    {645, "Consultas Comisiones de Agentes"},
    {660, "Modelo 347 de Facturas de Venta"},
    {680, "Agentes de Venta"},
    {700, "Pedidos de Compra"},
    {710, "Por Artículo"},
    {711, "Por Grupo, Familia y Artículo"},
    {712, "Por Familia y Artículo"},
    {750, "Por Serie/Número"},
    {755, "Por Familia y Artículo"},
    {756, "Por Artículo y Serie/Número"},
    {757, "Por Artículo y Fecha Recepción"},
    {800, "Albaranes de Compra"},
    {850, "Situación Proveedores"},
    {860, "Situación Pago Facturas"},
    {900, "Facturas de Compra"},
    {910, "Por Serie y Número Interno"},
    {911, "Por Proveedor, Serie y Número Interno"},
    {912, "Estadística Compras Por Artículos, Otros Datos"},
    {915, "Por Tipo de I.V.A., Serie y Número Interno"},
    {916, "Estadística Compras Por Mes [Importes]"},
    {917, "Estadística Compras Por Mes [Unidades]"},
    {918, "Estadística Compras Por Artículo y Mes [Importes]"},
    {919, "Estadística Compras Por Artículo y Mes [Unidades]"},
    {920, "Totales Por Tipos de I.V.A."},
    {921, "Por Serie y Número Interno"},
    {922, "Por Proveedor, Serie y Número Interno"},
    {923, "Por Forma Pago, Serie y Número Interno"},
    {924, "Por Fecha, Serie y Número Interno"},
    {925, "Por Código Postal, Serie y Número Interno"},
    {950, "Pagos de Facturas por Proveedor"},
    {960, "Pagos de Facturas por Bancos"},
    {970, "Pagos de Facturas por Fecha Vto."},
    {1000, "Movimientos de Almacén"},
    {1002, "Mov. Acumulado por Tipos"},
    {1005, "Existencias de Lotes"},
    {1006, "Seguimiento de Lotes"},
    {1007, "Trazabilidad / Historial de Ventas por Cliente."},
    {1008, "Trazabilidad / Historial de Ventas por Artículo."},
    {1010, "Almacenes"},
    {1013, "Números de Serie"},
    {1015, "Control Inventario Almacén"},
    {1050, "Partes de Almacén"},
    {1100, "Etiquetas de Clientes"},
    {1101, "Etiquetas de Artículos"},
    {1102, "Etiquetas de Art. desde Alb. Venta"},
    {1103, "Etiquetas EAN128 desde Alb. Venta"},
    {1104, "Etiquetas Números de Serie"},
    {1105, "Etiquetas A4 EAN128 desde Alb. Compra"},
    {1106, "Etiquetas Contínuas EAN128 desde Alb. Compra"},
    {1200, "Planificación por Cliente"},
    {1220, "Documentos de Cobro"},
    {1240, "Movimientos de Cobro"},
    {1265, "Planificación Vtos/Documentos Ptes."},
    {1270, "Simple de Clientes"},
    {1271, "Por Grupos de Clientes y Clientes"},
    {1272, "Por Tipos de Clientes y Clientes"},
    {1273, "Por Agente y Clientes"},
    {1274, "Por Ruta y Clientes"},
    {1275, "Por Zona y Clientes"},
    {1276, "Por Forma Pago y Clientes"},
    {1277, "Por Fecha Factura y Clientes"},
    {1278, "Por Fecha Vto. y Clientes"},
    {1279, "Por Serie y Clientes"},
    {1280, "Devoluciones Gestionadas Por Cliente"},
    {1281, "Devoluciones Gestionadas Por Importe"},
    {1282, "Devoluciones Gestionadas Por Fechas"},
    {1283, "Devoluciones Sin Gestionar Por Cliente"},
    {1284, "Devoluciones Sin Gestionar Por Importe"},
    {1285, "Devoluciones Sin Gestionar Por Fecha Vto Inicial"},
    {1286, "Devoluciones Sin Gestionar Por Fecha Devolución"},
    {1300, "Antigüedad Deuda por Cliente"},
    {1365, "Antigüedad Vtos/Documentos Ptes."},
    {1375, "Liberar Riesgo de Clientes"},
    {1400, "Traspaso Apuntes Contables"},
    {1500, "Stock de Artículos"},
    {1600, "Listados Regeneraciones"},
    {1700, "Listados Estadisticas Clientes/Mes"},
    {1710, "Listados Estadisticas Clientes/Año"},
    {1800, "Por Proveedor Meses"},
    {1810, "Por Proveedor Año"},
    {2500, "Tipos Elementos"},
    {2510, "Elementos Produccion"},
    {2520, "Composiciones"},
    {2550, "Por Artículos"},
    {2552, "Por Familias"},
    {2554, "Otros..."},
    {2600, "Partes Abiertos"},
    {2700, "Partes Cerrados"},
    {2710, "Etiquetas Genéricas"},
    {2711, "Etiquetas Por Nº de Serie"},
    {2712, "Etiquetas Por Nº de Lote"},
    {2713, "Etiquetas A4 Por EAN 128"},
    {2714, "Etiquetas Contínuas Por EAN 128"},
    {4600, "RMA Proveedores"},
    {4650, "RMA Clientes"},
    {4700, "Estado de Artículos"},
    {5000, "Listado Matrículas por Cliente"},
    {5010, "Listado Albaranes por Matrícula"},
    {6000, "Contratos"},
    {6010, "Contratos-Periodos"},
    {6020, "Envios"},
    {6030, "Clientes-General"},
    {6040, "Clientes-Conceptos"},
    {6050, "Clientes-Vencimientos-Periodo"},
    {6060, "Clientes-Vencimientos-Anio"},
    {6070, "Conceptos"},
    {6080, "VencimientosGeneralFecha"},
    {6090, "VencimientosGeneralPeriodo"},
    {6100, "VencimientosPlanning"},
    {6110, "DireccionesEnvio"},
    {6120, "DireccionesEtiquetas"},
    {6130, "NoRenovados"},
    {6200, "Lista Vencimientos"},
    {7000, "Distribución Grupo de Zonas"},
    {7005, "Distribución de Zona"},
    {7010, "Distribución Clientes"},
    {7015, "Distribución Notas"},
    {7020, "Distribución Lista Notas"},
    {7025, "Distribución Lineas Notas"},
    {7028, "Distribución Fabricación Día"},
    {7029, "Distribución Fabricación Día Detallado"},
    {7030, "Distribución Abonos"},
    {8500, "Por Agentes"},
    {8505, "Por Zona"},
    {8510, "Por Cliente"},
    {8515, "Por Articulo"},
    {8600, "Por Artículos"},
    {8601, "Por Familias"},
    {8604, "Por Agentes, Familias"},
    {8605, "Por Fecha de Albarán, Familias"},
    {8606, "Por Clientes, Familias y Artículos"},
    {8608, "Por Fecha de Factura, Series/Nº. Factura"},
    {8609, "Otros..."},
    {8610, "Por Vehículo / Conductor"},
    {8620, "Por Serie y Número"},
    {8621, "Por Agente"},
    {8625, "Por Clientes"},
    {8628, "Por Rutas"},
    {8629, "Por Zonas"},
    {8630, "Por Fecha de Albarán"},
    {8631, "Otros..."},
    {8640, "Por Serie y Número"},
    {8641, "Por Clientes"},
    {8644, "Por Agentes"},
    {8645, "Por Asuntos"},
    {8647, "Por Fecha Factura"},
    {8650, "Por Serie y Número"},
    {8651, "Por Clientes"},
    {8654, "Por Agentes"},
    {8655, "Por Asuntos"},
    {8657, "Por Fecha Factura"},
    {8659, "Por Tipos de I.V.A."},
    {8701, "Por Agentes"},
    {8702, "Por Zona"},
    {8703, "Por Grupos de Clientes"},
    {8704, "Por Tipos de Clientes"},
    {8711, "Por Agentes"},
    {8712, "Por Zona"},
    {8713, "Por Grupos de Clientes"},
    {8714, "Por Tipos de Clientes"},
    {8730, "Por Agentes"},
    {8731, "Por Zona"},
    {8732, "Por Ruta"},
    {8733, "Por Clientes"},
    {8734, "Comparativa de Venta Por Mes"},
    {8800, "Resúmen Por Grados"},
    {8805, "Resúmen Por Grados"},
    {8810, "Resúmen Por Grados"},
    {8815, "Resúmen Por Grados"},
    {8820, "Resúmen Por Precintas"},
    {8825, "Resúmen Por Precintas"},
    {8830, "Resúmen Por Precintas"},
    {8835, "Resúmen Por Precintas"},
    {8840, "Bonificaciones a Clientes"},
    {8850, "Liquidacion de la Carga"},
    {8860, "Liquidacion de Comisiones Complejas"},
    {8870, "Condiciones de Comisiones Complejas"},
    {8880, "Ventas Nacionales: Suministro"},
    {8885, "Ventas Nacionales: Manipulación"},
    {8886, "Factura de Transporte"},
    {8900, "Por Artículo"},
    {8901, "Por Familias"},
    {8902, "Otros..."},
    {8950, "Comisiones Por Agente / Factura"},
    {8952, "Comisiones Por Factura / Agente"},
    {8960, "Por Agente, Proveedor, Familia y Artículo"},
    {8961, "Por Proveedor, Familia y Artículo"},
    {8962, "Por Proveedor y Artículo"},
    {8963, "Por Artículo y Proveedor"},
    {9000, "Por Agente"},
    {9005, "Por Clientes"},
    {9006, "Por Rutas"},
    {9007, "Por Fecha Pedido"},
    {9008, "Por Fecha Entrega"},
    {9010, "Otros..."},
    {9011, "Por Artículos"},
    {9014, "Por Familias"},
    {9015, "Por Agentes"},
    {9019, "Por Clientes"},
    {9021, "Por Fecha de Pedido"},
    {9022, "Por Fecha de Entrega"},
    {9030, "Por Artículos"},
    {9033, "Por Familias"},
    {9034, "Por Agentes"},
    {9038, "Por Clientes"},
    {9043, "Por Meses"},
    {9050, "Por Serie/Número"},
    {9051, "Por Agente"},
    {9052, "Por Usuario Alta"},
    {9053, "Por Asuntos"},
    {9054, "Por Almacenes"},
    {9055, "Por Clientes"},
    {9060, "Por Meses"},
    {9100, "Por Artículos"},
    {9101, "Por Familias"},
    {9102, "Por Artículos, Clientes"},
    {9103, "Por Agentes, Clientes, Familias"},
    {9104, "Por Clientes, Familias"},
    {9105, "Otros..."},
    {9106, "Acumulados Pedidos de Venta por Artículo"},
    {9200, "Grupos y Tipos de Clientes"},
    {9205, "Agentes de Clientes"},
    {9210, "Rutas y Zonas de Clientes"},
    {9215, "Forma Pago y C. Postal de Clientes"},
    {9900, "Comisiones Por Agente "},
    {9901, "Comisiones Por Agente/ Familia "},
    {9902, "Comisiones Por Agente/ Familia/ Artículo "},
    {9903, "Comisiones Por Agente/ Cliente/ Familia/ Artículo "},
    {9910, "Comisiones Por Agente  / Albarán"},
    {9920, "Comisiones Por Agente / Albarán y detallado Artículo"},
    {0, "Libre"},
};

// The change-type dialog's list differs from the one above in these entries; a null name means
// the dialog has no entry for the type (it reads "Libre").
const NombreTipo NombresAntiguos[] = {
    {105, "Por Grupo y Cliente"},
    {120, nullptr},
    {130, "Por Forma de Pago y Cliente"},
    {251, nullptr},
    {617, "Por Cliente, Familia y Artículo"},
    {620, "Listado Reparto Familia Artículo Cliente Lote"},
    {912, nullptr},
    {916, nullptr},
    {917, nullptr},
    {918, nullptr},
    {919, nullptr},
    {8610, "Por Vehículos/ Camiones"},
    {8733, nullptr},
    {8734, nullptr},
    {8880, nullptr},
    {8885, nullptr},
    {8886, nullptr},
    {9033, "Por Familias, Artículos"},
    {9034, "Por Agentes, Familias y Artículos"},
    {9038, "Por Clientes, Familias y Artículos"},
    {9043, "Por Fecha de Presupuesto, Clientes, Familias y Artículos"},
    {9106, nullptr},
};

// One set of export texts for a group of types, so that all the codes in a row export alike: 8950
// and 8952 have different short names but both go out as "ResumenComisiones".
struct EntradaExportacion
{
    // Refers to an array that the compiler keeps alive as long as the row itself, because the rows
    // are brace-initialized directly in a static table. Building a row through a constructor, or
    // in a temporary that is then copied, would leave this pointing at a dead array. A code should
    // be in one row only, since the first row that contains it wins.
    std::initializer_list<int> codigos;
    // Long name for the export; it may differ from the short name, as for 660, "Modelo 347 de
    // Facturas Venta" against "Modelo 347 de Facturas de Venta".
    const char *nombre;
    // May be longer than the 50 characters that leave this file. The path of 201 goes out as "1 -
    // Ficheros / Artículos / Gestion de Familias / F".
    const char *menu;
    // Written here by hand and returned as it stands: for the types in this table
    // DatasetsDeTipoListado is not consulted, so a change of master dataset there does not reach
    // these rows.
    const char *principal;
};

// The export texts, shared by the types one report form prints.
const EntradaExportacion Exportaciones[] = {
    {{102}, "Simple de Clientes", "Clientes - General Clientes", "qClientes"},
    {{105}, "Listado por Grupo, Tipo y Cliente", "Clientes - General Clientes", "qClientes"},
    {{120}, "Listado por Ruta y Cliente", "Clientes - General Clientes", "qClientes"},
    {{200}, "Artículos", "1 - Ficheros / Artículos", "qArticulos"},
    {{201}, "Artículos por Familias",
     "1 - Ficheros / Artículos / Gestion de Familias / Familias/Actividades", "qFamiliasArticulos"},
    {{250}, "Situación de Cobros/Pagos por Banco", "5 - Cobros / Situación de Cobros/Pagos por Banco",
     "RxCobrosPagosPorBanco"},
    {{350, 351, 354}, "Listado de Artículos", "1 - Artículos / Listado de Artículos", "qConsultaAmpliaArticulos"},
    {{520, 9000, 9005, 9006, 9007, 9008, 9010}, "Informe de Pedidos", "4 - Ventas / Informe de Pedidos",
     "IBQInformePedidosVenta"},
    {{610, 611, 612, 613, 614, 615, 616, 617, 619, 620, 621}, "Informe de Carga", "4 - Ventas / Informe de Carga",
     "RxInformeCarga"},
    {{618}, "Listado Ruta Repartidor", "4 - Ventas / Informe de Carga", "qAlbaranesReparto"},
    {{660}, "Modelo 347 de Facturas Venta", "4 - Ventas / Listado 347", "qModelo347"},
    {{920}, "Listado Resumen Facturas", "3 - Compras / Listado Resumen Facturas", "TotalesTiposIVA1"},
    {{921, 922, 923, 924, 925}, "Listado Resumen Facturas", "3 - Compras / Listado Resumen Facturas",
     "qFacturasCompra"},
    {{950}, "Pagos de Facturas por Proveedor", "3 - Compras / Listado de Pagos / Listado de Vencimientos",
     "qPagoFacturasCompras"},
    {{1270, 1271, 1272, 1273, 1274, 1275, 1276, 1277, 1278, 1279}, "Situación de Cobros",
     "5 - Cobros / Situación de Cobros", "qSituacionFacturasGrid"},
    {{1800}, "Por Proveedor Meses", "Estadísticas - Compras-Proveedores-Mes", "RxEstadisticasProveedoresMes"},
    {{2500}, "Tipos Elementos", "9 - Módulos / Fabricación", "IBQTipElemprod"},
    {{6000}, "Facturacion.P ContratosCabecera", "1 - Contratos / Contratos", "qContratosCabecera"},
    {{8500}, "UltimoPrecioPorAgentes", "1 - Ventas - Ultimo Precio", "qListadoUltimoPrecio"},
    {{8505}, "UltimoPrecioPorZona", "1 - Ventas - Ultimo Precio", "qListadoUltimoPrecio"},
    {{8600, 8601, 8604, 8605, 8606, 8608, 8609}, "Informes de Albaranes Por Artículos",
     "4 - Ventas / Informes de Albaranes Por Artículos", "VentasGenerales"},
    {{8650, 8651, 8652, 8653, 8654, 8655, 8656, 8657, 8658, 8659}, "Listado Resumen Facturas Por Bases",
     "4 - Ventas / Listado Resumen Facturas Por Bases", "qResumenFacturasVenta"},
    {{8701}, "EstadisticasClientesMesPorAgente", "3 - Estadisticas - Estadistica Ventas", "RxEstadisticasClientesMes"},
    {{8711}, "EstadisticasClientesAnioPorAgente", "3 - Estadisticas - Estadistica Ventas",
     "RxEstadisticasClientesAnio"},
    {{8800}, "ImpuestoAlcoholporGrados", "4 - Dist. Bebidas y Alcohol - Resúmen por Grados", "qAlcoholResumenGrado"},
    {{8805}, "ImpuestoAlcoholporGrados2", "4 - Dist. Bebidas y Alcohol - Resúmen por Grados 2",
     "qAlcoholResumenGrado"},
    {{8950, 8952}, "ResumenComisiones", "Resumen Comisiones", "qResumenComisiones"},
    {{9050, 9051, 9052, 9053, 9054, 9055, 9060}, "Informe de Presupuestos", "4 - Ventas / Informe de Presupuestos",
     "qInformePresupuestosVenta"},
    {{9100, 9101, 9102, 9103, 9104, 9105}, "Informe de Ventas Agrupadas", "4 - Ventas / Informe de Ventas Agrupadas",
     "RxInformeVentasAgrupadas"},
    {{9200}, "Por Grupos-Tipos de Clientes Sin Ventas", "Clientes - Listado Clientes Sin Ventas", "qClientes"},
    {{9900, 9901, 9902, 9903, 9910, 9920}, "Comisiones Por Agente", "Comisiones de Albaranes por Agente",
     "RxDatosComisiones"},
};

// Catalogued types with a short name but no export texts.
const int SinExportacion[] = {2711, 2712, 2713, 2714, 7020, 7025, 7030};

// Linear search over the half-open range from desde up to hasta, so the tables need no order and
// the 0 row can stand last. The pointer returned leads into the static table, stays valid for the
// whole run and must not be freed.
const NombreTipo *BuscarNombre(const NombreTipo *desde, const NombreTipo *hasta, int codigo)
{
    // The lambda captures the code by value and compares nothing else, so a row with a null name
    // is still found. NombreCortoAntiguoTipoListado depends on that to tell such a row from a
    // missing one.
    const NombreTipo *encontrado =
        std::find_if(desde, hasta, [codigo](const NombreTipo &n) { return n.codigo == codigo; });
    // find_if answers hasta when nothing matches, which points past the last row and must not be
    // read. Turning it into null gives the callers one plain test.
    return encontrado == hasta ? nullptr : encontrado;
}

// Makes a text ready for the 50-character fields; a shorter one passes unchanged, with no padding.
QString Campo50(const char *texto)
{
    // Decoding comes before the cut so that an accented letter counts as one character and is not
    // split between its two bytes. The 52-character name of 9920 ends as "Comisiones Por Agente /
    // Albarán y detallado Artícu".
    return QString::fromUtf8(texto).left(LongitudNombre);
}

} // namespace

// Looks in NombresCortos alone, so a type that has only export texts, such as 8652, is "Libre"
// here although ExportacionTipoListadoDe gives it a long name.
QString NombreCortoTipoListado(int TipoListado)
{
    const NombreTipo *n = BuscarNombre(std::begin(NombresCortos), std::end(NombresCortos), TipoListado);
    // The pointer is tested before it is read, because an unknown code leaves it null.
    return Campo50(n ? n->nombre : Libre);
}

// Searches the differences first and the common names second. Three outcomes: 105 has a row and
// reads "Por Grupo y Cliente"; 120 has a row with a null name and reads "Libre"; 102 has no row
// and reads "Simple de Clientes", as in the other lists.
QString NombreCortoAntiguoTipoListado(int TipoListado)
{
    const NombreTipo *n = BuscarNombre(std::begin(NombresAntiguos), std::end(NombresAntiguos), TipoListado);
    // No row means that the dialog agrees with the common list, and that function also cuts the
    // text. This test must stay apart from the null-name test below: joined together, 120 would
    // show its common name "Por Ruta, Zona y Cliente".
    if (!n)
        return NombreCortoTipoListado(TipoListado);
    // The row exists here, so a null name is the mark of a type the dialog does not list, not of
    // an unknown code.
    return Campo50(n->nombre ? n->nombre : Libre);
}

// Tries three sources in order: the export table, then the short name with the dataset table, then
// "Libre". The listing export copies the three texts into the package record of each listing, so a
// change here changes what the packages say.
ExportacionTipoListado ExportacionTipoListadoDe(int TipoListado)
{
    // Goes first because most types in this table also have a short name, which would otherwise
    // hide the export texts: 105 must give "Listado por Grupo, Tipo y Cliente", not "Por Grupos y
    // Tipos de Clientes".
    for (const EntradaExportacion &e : Exportaciones) {
        if (std::find(e.codigos.begin(), e.codigos.end(), TipoListado) != e.codigos.end())
            return {Campo50(e.nombre), Campo50(e.menu), QString::fromUtf8(e.principal)};
    }
    // Any other catalogued type (but the labels and distribution lists, which have no export
    // texts) exports under its short name, with the master dataset its layouts are designed on,
    // so that another installation can tell what its listings print. Its menu path is not known.
    const NombreTipo *n = BuscarNombre(std::begin(NombresCortos), std::end(NombresCortos), TipoListado);
    // Type 0 has to be excluded by hand because it has a row in NombresCortos; without the test it
    // would leave with an empty menu path instead of "Libre". The exclusion list works code by
    // code: 2711 drops to the "Libre" answer below, while 2710, which is not in it, exports as
    // "Etiquetas Genéricas".
    if (n && TipoListado != 0 && std::find(std::begin(SinExportacion), std::end(SinExportacion), TipoListado) == std::end(SinExportacion)) {
        // Holds no value for a type the program prints no listing of, even if it has a short name,
        // so it must be tested before Principal is read. Such a type still exports its name, with
        // an empty dataset.
        const std::optional<DatasetsTipoListado> datasets = DatasetsDeTipoListado(TipoListado);
        // The values follow the field order of the struct: name, menu path, master dataset. All
        // three are QString, so swapping two of them would compile without complaint. The empty
        // path marks a known type whose menu is not known, unlike the "Libre" path below.
        return {Campo50(n->nombre), QString(), datasets ? datasets->Principal : QString()};
    }
    // Reached by 0, by the codes in SinExportacion and by codes in neither table, such as 999.
    // Name and path both read "Libre" and the dataset is empty.
    return {QString::fromUtf8(Libre), QString::fromUtf8(Libre), QString()};
}

// Joins the codes of the short names and of the export table. NombresAntiguos and SinExportacion
// are not read, since their codes are all in NombresCortos; a code added to one of those two alone
// would be missing from this list.
QList<int> CodigosTiposListado()
{
    // Starts with 0 so that the free listings are in the answer whatever the tables hold. The
    // table's own 0 row adds it a second time, and the duplicate goes at the end.
    QList<int> codigos{0};
    for (const NombreTipo &n : NombresCortos)
        codigos << n.codigo;
    // Needed for the types without a short name: 8652, 8653, 8656 and 8658 come in only through
    // here. Codes that are in both tables, such as 102, are now in the list twice.
    for (const EntradaExportacion &e : Exportaciones)
        codigos << QList<int>(e.codigos.begin(), e.codigos.end());
    // Must come before unique, which drops a value only when it equals the one just before it. The
    // two copies of 102 lie far apart until they are sorted.
    std::sort(codigos.begin(), codigos.end());
    // unique moves the distinct codes to the front and leaves the old length, with leftover values
    // at the tail; erase removes that tail.
    codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
    return codigos;
}
