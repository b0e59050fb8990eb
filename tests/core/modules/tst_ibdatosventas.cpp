/*
 * Runs the sales data module against the sample database and checks what its datasets deliver:
 * columns and their order, computed amounts, display layouts per currency, and the quarterly
 * breakdown of the model-347 listing. A test works in the environment that init() prepares, opens
 * a session to get the global IBDatosVentas, may replace statements or parameters, then opens
 * datasets and reads them. Order matters in most cases: statements, parameters and the grouping
 * flag go in before the open, while layout members work only on a dataset that has already been
 * opened. In the 347 tests, opening or moving the listing drives four quarter queries, so one call
 * on the main query is checked through the state of the other four. Tests change rows and module
 * state without undoing it themselves and rely on init() and cleanup() around them.
 */
#include "core/data/obtenertextocampo.h"
#include "core/data/tqncampo.h"
#include "core/modules/datosempresa.h"
#include "platform/firebird/statement.h"
#include "platform/sqldata/executehook.h"
#include "platform/text/numberformat.h"
#include "tests/core/modules/entornomodulos.h"

#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <cmath>

#include <stdexcept>
#include <vector>

// The sales data module on the sample database (company 1 of group 1: EUR with USD as second
// currency at a sales rate of 0.925926; quantities with 2 decimals, prices with 3, percentages
// with 2).
class tst_IBDatosVentas : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;

    // Opens the session on company 1, which the expected currencies, rates and row counts below
    // belong to. Pass true when the test opens an order dataset, because those statements read a
    // column that the upgrade adds. IBDatosVentas and the session currencies are used only after
    // this call.
    void abrirSesion(bool conActualizacion = false)
    {
        m_entorno.abrirSesion(1, conActualizacion);
    }

    static QStringList nombresCampos(data::DataSet &ds)
    {
        return EntornoModulos::nombresCampos(ds);
    }

    // Gets the text straight from the formatting function instead of through displayText(), so the
    // result follows the field's current layout. In orderLines the same stored 10 reads "10.000"
    // before the layout member runs and "10.800 $" after it.
    static QString texto(data::DataSet &ds, const char *campo)
    {
        QString t;
        ObtenerTextoCampo(*ds.fieldByName(QLatin1String(campo)), t, true);
        return t;
    }

    // Returns the layout record that the query keeps for one field. The reference points into the
    // query's own data, so it is for use while that query exists.
    static const TqnCampo &descriptor(TqnIBQuery &q, const char *campo)
    {
        const TqnCampo *c = q.GetqnCampo(q.fieldByName(QLatin1String(campo)));
        // A field without a layout record gives a null pointer here. Throwing with the field's
        // name says which field it was, where dereferencing the pointer would only crash.
        if (!c)
            throw std::runtime_error(campo);
        return *c;
    }

    // Opens a model-347 statement with a date range on a dataset.
    static void sentencia347(TqnIBQuery &q, bool porNif)
    {
        // Grouped by tax id, customers that share one collapse into a single row and IDCLIENTES is
        // the lowest customer id among them. Grouped by tax id and customer there is one row per
        // customer, so MIN() merely returns that customer's own id. The columns NIF and IDCLIENTES
        // have to stay in the select list because the tests read the row's key from them. ORDER BY
        // 2 sorts by CODIGO.
        q.setSql(QStringList{
            "SELECT CLIENTES.NIF, MIN(CLIENTES.CODIGO) AS CODIGO, COUNT(FACTURASVENTA.IDFACTURASVENTA) AS NUMEROFACTURAS,",
            "  SUM(FACTURASVENTA.TOTALFACTURA) AS SUMATOTAL, MIN(FACTURASVENTA.CLIENTE) AS IDCLIENTES",
            "FROM FACTURASVENTA LEFT JOIN CLIENTES ON CLIENTES.IDCLIENTES = FACTURASVENTA.CLIENTE",
            "WHERE FACTURASVENTA.EMPRESA = :PAREMPRESA",
            "  AND FACTURASVENTA.FECHAALTAFACTURA BETWEEN :ParFechaFacturaDesde AND :ParFechaFacturaHasta",
            porNif ? "GROUP BY CLIENTES.NIF" : "GROUP BY CLIENTES.NIF, FACTURASVENTA.CLIENTE",
            "ORDER BY 2"});
    }
    static void sentenciaTrimestre(TqnIBQuery &q, bool porNif)
    {
        // Starts from the listing's statement so that a quarter groups and sums exactly as the
        // listing does, then narrows it to the key of one row through :ParBuscar.
        sentencia347(q, porNif);
        QStringList l = q.sql();
        // Index 5 is the GROUP BY line: SELECT is 0, SUM 1, FROM 2, WHERE 3 and the date range 4.
        // The condition therefore lands at the end of the WHERE clause. Adding or removing a line
        // in sentencia347 before the GROUP BY means changing this index, or the SQL becomes
        // invalid.
        l.insert(5, porNif ? "  AND CLIENTES.NIF = :ParBuscar" : "  AND CLIENTES.IDCLIENTES = :ParBuscar");
        q.setSql(l);
    }

private slots:
    // Fixes the separators once for the whole run. Expected texts such as "10.800 $" would
    // otherwise depend on the settings in force on the machine.
    void initTestCase()
    {
        text::setFormatSettings(text::FormatSettings()); // "." decimals, "," thousands
    }

    // Qt Test calls this before each test function and, for data-driven tests, before each data
    // row. A row such as "by customer" thus gets its own preparation after "by tax id" has altered
    // customers and invoices.
    void init()
    {
        m_entorno.preparar();
    }

    // Qt Test also calls this when the test has failed and returned early, so the tests need no
    // release code of their own.
    void cleanup()
    {
        m_entorno.liberar();
    }

    // Builds one row per dataset with its full column list in order. Grids, reports and
    // index-based code can depend on position as well as on name, so a column that is moved,
    // renamed or added in a statement has to be changed here too.
    void everyDatasetDeliversItsColumnsInOrder_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QStringList>("columnas");
        // The first entry has to remain qModelo347, because the quarter rows further down take
        // their columns from conjuntos.front().
        const std::vector<std::pair<const char *, QStringList>> conjuntos = {
        {"qModelo347",
         {"NIF", "CODIGO", "NOMBRE", "RAZONSOCIAL", "DIRECCION", "NUMEROFACTURAS", "SUMATOTAL", "LOCALIDAD", "CODIGOPOSTAL", "PROVINCIA", "PAIS", "TELEFONO1", "TELEFONO2", "FAX", "EMAIL1", "EMAIL2", "IDCLIENTES"}},
        {"IBQIDHojaResumen",
         {"IDHOJARESUMEN"}},
        {"VentasGenerales",
         {"CODIGOSERIE", "NUMERO", "FECHAALBARAN", "NUMEROLINEA", "CODIGOARTICULO", "NOMBREARTICULO", "CODIGOEAN", "CODIGOCLIENTE", "NOMBRECLIENTE1", "NOMBRECLIENTE", "NIFCLIENTE", "CANTIDADSTOCK1", "CANTIDADCAJAS", "CANTIDADSTOCK2", "LOTESASOCIADOS", "PRECIO", "PORCENTAJEDESCUENTOS", "IMPORTEDESCUENTOS1", "IMPORTELINEA", "UNIDADMEDIDAVENTAS", "OBSERVACIONES_EMPRESA", "IMPORTEALBARAN", "IMPORTESATISFECHO", "BASECOMISION", "PORCENTAJECOMISION", "IMPORTECOMISION", "IMPORTEUNIDAD", "PORTES", "GASTOS", "PRECIOMEDIOCOSTE", "CODIGOSERIEFACTURA", "NUMEROFACTURA", "FECHAALTAFACTURA", "TOTALFACTURA", "IMPORTECOBRADO", "CODIGOAGENTEVENTA", "NOMBREAGENTEVENTA", "CODIGOFORMAPAGO", "NOMBREFORMAPAGO", "CODIGORUTAS", "NOMBRERUTAS", "CODIGOFAMILIA", "NOMBREFAMILIA", "CODIGOALMACEN", "NOMBREALMACEN", "CODIGOASUNTO", "NOMBREASUNTO", "CODIGOGRUPOCLIENTES", "NOMBREGRUPOCLIENTES", "CODIGOGRUPOFAMILIAS", "NOMBREGRUPOFAMILIAS", "CODIGOACTIVIDAD", "NOMBREACTIVIDAD", "CODIGOPROVEEDOR", "NOMBREPROVEEDOR", "CODIGOFABRICANTE", "NOMBREFABRICANTE", "CODIGOMARCA", "NOMBREMARCA", "CODIGOZONA", "NOMBREZONA", "NUMEROSDESERIE", "LINEAALBARANVENTA", "ALBARANVENTA", "AGENTEVENTA", "IDALBARANESVENTA", "REFERENCIAALBARAN", "NOTASALBARAN", "NOTASINTERNAS", "EMPRESA", "SERIEDOCUMENTO", "FORMAPAGO", "ALMACENALBARANVENTA", "CLIENTE", "DIVISA", "MONEDAEMPRESA", "REGIMENIVA", "RUTA", "FACTURAVENTA", "CARTERA", "IDLINEASALBARANVENTA", "PRECIODIVISA", "PORCENTAJEIVA", "PORCENTAJERECARGO", "DESCUENTO1", "DESCUENTO2", "DESCUENTO3", "NOMBRESERIE", "IMPORTEIVALINEAALBARAN", "IMPORTERECARGOLINEAALBARAN", "IMPORTEBRUTOLINEAALBARAN", "BASEIMPONIBLELINEAALBARAN", "IMPORTECOMISIONES1", "ESTADOLINEAALBARAN", "OBSERVACIONES", "PORCENTAJEMINMARGEN", "ALBARANVENTALINEA", "ARTICULO", "IVA", "ALMACEN", "MOVIMIENTOALMACEN", "UNIDADES", "IDARTICULOS", "IDCLIENTES", "IDSERIESDOCUMENTOS", "IDFORMASPAGO", "IDRUTAS", "IDAGENTESVENTA", "IDFAMILIASARTICULOS", "IDALMACENES", "IDFACTURASVENTA", "TOTALBRUTO", "TOTALPORTES", "TOTALGASTOS", "CONTABILIZADO", "TOTALBASE", "TOTALIVA", "TOTALRECARGO", "TOTALANTICIPO", "SERIEFACTURA", "EMPRESAFACTURA", "IDSERIESFACTURAS", "NOMBRESERIESFACTURAS", "AGENTEENCARGADOCOBRO", "CODIGOGAMA", "NOMBREGAMA", "CODIGOTIPOCLIENTES", "NOMBRETIPOCLIENTES", "CAMBIODIVISA", "ESTADOALBARANVENTA", "IMPORTERETENCIONIRPF", "PORCENTAJERETENCIONIRPF", "IMPORTERECARGOALBARANVENTA", "IMPORTEIVAALBARANVENTA", "BASEIMPONIBLEALBARANVENTA", "IMPORTEBRUTOALBARANVENTA", "IMPORTECOMISIONES", "IMPORTEGASTOS", "IMPORTEDESCUENTOS", "IMPORTEDESCUENTOLINEAS", "PORCENTAJEDESCUENTOCOMER", "IMPORTEDESCUENTOCOMERCIAL", "PORCENTAJEDESCUENTOPP", "IMPORTEDESCUENTOPP", "PORCENTAJERECARGOPORTESGA", "PORCENTAJEIVAPORTESGASTOS", "IMPORTEFINANCIACION", "PORCENTAJEFINANCIACION", "IMPORTEENTREGADOINICIAL"}},
        {"TotalesVentasGenerales",
         {"PORCENTAJECOMISION", "IMPORTEUNIDAD", "IMPORTECOMISION", "PORTES", "GASTOS", "IMPORTESATISFECHO", "IMPORTEENTREGADOINICIAL", "PORCENTAJEFINANCIACION", "IMPORTEFINANCIACION", "PORCENTAJEIVAPORTESGASTOS", "PORCENTAJERECARGOPORTESGA", "IMPORTEDESCUENTOPP", "PORCENTAJEDESCUENTOPP", "IMPORTEDESCUENTOCOMERCIAL", "PORCENTAJEDESCUENTOCOMER", "IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOS", "IMPORTEGASTOS", "IMPORTECOMISIONES", "IMPORTEBRUTOALBARANVENTA", "BASEIMPONIBLEALBARANVENTA", "IMPORTEIVAALBARANVENTA", "IMPORTERECARGOALBARANVENTA", "IMPORTEALBARAN", "PORCENTAJERETENCIONIRPF", "IMPORTERETENCIONIRPF", "CANTIDADSTOCK1", "CANTIDADSTOCK2", "PRECIO", "PRECIODIVISA", "PORCENTAJEIVA", "PORCENTAJERECARGO", "DESCUENTO1", "DESCUENTO2", "DESCUENTO3", "PORCENTAJEDESCUENTOS", "IMPORTEDESCUENTOSLINEAS", "IMPORTEIVALINEAALBARAN", "IMPORTERECARGOLINEAALBARAN", "IMPORTEBRUTOLINEAALBARAN", "BASEIMPONIBLELINEAALBARAN", "IMPORTELINEA", "BASECOMISION", "IMPORTECOMISIONES1", "PRECIOMEDIOCOSTE", "PORCENTAJEMINMARGEN", "UNIDADES", "TOTALBRUTOFACTURA", "TOTALPORTESFACTURA", "TOTALGASTOSFACTURA", "TOTALFACTURA", "TOTALBASEFACTURA", "TOTALIVAFACTURA", "TOTALRECARGOFACTURA", "TOTALANTICIPOFACTURA", "IMPORTECOBRADOFACTURA", "CANTIDADCAJAS"}},
        {"qInformeAlbaranesVenta",
         {"CODIGOSERIE", "NUMERO", "FECHAALBARAN", "CODIGOCLIENTE", "NOMBRECLIENTE", "REFERENCIAALBARAN", "IMPORTEBRUTOALBARANVENTA", "IMPORTEDESCUENTOS", "PORTES", "GASTOS", "IMPORTEIVAALBARANVENTA", "IMPORTERECARGOALBARANVENTA", "BASEIMPONIBLEALBARANVENTA", "IMPORTEALBARAN", "IMPORTECOMISIONES", "PORCENTAJEIVAPORTESGASTOS", "PORCENTAJERECARGOPORTESGA", "CODIGOFORMAPAGO", "NOMBREFORMAPAGO", "CODIGORUTAS", "NOMBRERUTAS", "CODIGOAGENTEVENTA", "NOMBREAGENTEVENTA", "CODIGOALMACEN", "NOMBREALMACEN", "CODIGOSERIEFACTURA", "NUMEROFACTURA", "FECHAALTAFACTURA", "TOTALBRUTO", "TOTALPORTES", "TOTALGASTOS", "TOTALFACTURA", "CONTABILIZADO", "TOTALBASE", "TOTALIVA", "TOTALRECARGO", "TOTALANTICIPO", "IMPORTECOBRADO", "IMPORTEGASTOS", "PORCENTAJERETENCIONIRPF", "IMPORTERETENCIONIRPF", "NOTASALBARAN", "NOTASINTERNAS", "IMPORTEDESCUENTOPP", "PORCENTAJEDESCUENTOPP", "IMPORTEDESCUENTOCOMERCIAL", "PORCENTAJEDESCUENTOCOMER", "IMPORTEDESCUENTOLINEAS", "IMPORTEFINANCIACION", "PORCENTAJEFINANCIACION", "CODIGOASUNTO", "NOMBREASUNTO", "CODIGOGRUPOCLIENTES", "NOMBREGRUPOCLIENTES", "CODIGOTIPOCLIENTES", "NOMBRETIPOCLIENTES", "CODIGOZONA", "NOMBREZONAS", "IDALBARANESVENTA", "ESTADOALBARANVENTA", "CAMBIODIVISA", "IMPORTESATISFECHO", "IMPORTEENTREGADOINICIAL", "EMPRESA", "SERIEDOCUMENTO", "FORMAPAGO", "ALMACENALBARANVENTA", "CLIENTE", "DIVISA", "MONEDAEMPRESA", "REGIMENIVA", "RUTA", "FACTURAVENTA", "CARTERA", "IDCLIENTES", "NOMBRECLIENTE1", "IDSERIESDOCUMENTOS", "NOMBRESERIE", "IDFORMASPAGO", "IDRUTAS", "IDAGENTESVENTA", "IDALMACENES", "IDFACTURASVENTA", "AGENTEENCARGADOCOBRO", "SERIEFACTURA", "EMPRESAFACTURA", "IDSERIESFACTURAS", "NOMBRESERIESFACTURAS", "BASECOMISION"}},
        {"qTotalesInformeAlbaranesVenta",
         {"PORTES", "GASTOS", "IMPORTEFINANCIACION", "IMPORTEDESCUENTOPP", "IMPORTEDESCUENTOCOMERCIAL", "IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOS", "IMPORTEGASTOS", "IMPORTECOMISIONES", "IMPORTEBRUTOALBARANVENTA", "BASEIMPONIBLEALBARANVENTA", "IMPORTEIVAALBARANVENTA", "IMPORTERECARGOALBARANVENTA", "IMPORTEALBARAN", "IMPORTERETENCIONIRPF", "TOTALBRUTOFACTURA", "TOTALPORTESFACTURA", "TOTALGASTOSFACTURA", "TOTALFACTURA", "TOTALBASEFACTURA", "TOTALIVAFACTURA", "TOTALRECARGOFACTURA", "TOTALANTICIPOFACTURA", "IMPORTECOBRADOFACTURA", "BASECOMISION"}},
        {"IBQInformePedidosVenta",
         {"CODNUM", "IDPEDIDOSVENTA", "EMPRESA", "CLIENTE", "FECHAPEDIDO", "SERIEDOCUMENTO", "NUMERO", "ESTADO", "ESTADO2", "REFERENCIAPEDIDO", "FECHAENTREGA", "FORMAPAGO", "ALMACEN", "DIVISA", "MONEDAEMPRESA", "REGIMENIVA", "ASUNTO", "RUTA", "DIRECCIONENVIO", "CARTERA", "IDPEDIDOWEB", "CAMBIODIVISA", "NOMBRECLIENTE", "RAZONSOCIALCLIENTE", "DOMICILIOCLIENTE", "LOCALIDADCLIENTE", "PROVINCIACLIENTE", "CODIGOPOSTALCLIENTE", "NIFCLIENTE", "FORMAENVIO", "ENVIOA", "PESOTOTALPEDIDO", "IMPORTEBRUTO", "IMPORTEDESCUENTOLINEAS", "TIPODESCUENTOCOMERCIAL", "PORCENTAJEDESCUENTOCOMER", "IMPORTEDESCUENTOCOMERCIAL", "TIPODESCUENTOPP", "PORCENTAJEDESCUENTOPP", "IMPORTEDESCUENTOPP", "IMPORTEDESCUENTOS", "PORCENTAJEFINANCIACION", "IMPORTEFINANCIACION", "PORTES", "GASTOS", "IMPORTEGASTOS", "PORCENTAJEIVAPORTESGASTOS", "PORCENTAJERECARGOPORTESGA", "BASEIMPONIBLE", "IMPORTEIVA", "IMPORTERECARGO", "IMPORTEPEDIDO", "IMPORTECOMISIONES", "IMPORTEENTREGADOINICIAL", "PRECIOSCONIVA", "APLICARIVASN", "APLICARRECARGOSN", "APLICARDTOSOBREIVA", "APLICARFINCSOBREIVA", "NOTASPEDIDO", "NOTASINTERNAS", "FECHAALTA", "FECHAMODIFICACION", "USUARIOALTA", "USUARIOMODIFICACION", "FECHAPREPARACIONCARGA", "ENVIOA_CPOSTAL", "FECHA_PEDIDO", "FECHA_ENTREGA", "CODIGOCLIENTE", "CODIGOSERIE", "CODIGOFORMAPAGO", "NOMBREFORMAPAGO", "CODIGOALMACEN", "NOMBREALMACEN", "CODIGOCARTERA", "NOMBRECARTERA", "CODIGOAGENTE", "NOMBREAGENTE", "CODIGORUTA", "NOMBRERUTA", "CODIGOASUNTO", "NOMBREASUNTO", "CODIGOGRUPOCLIENTES", "NOMBREGRUPOCLIENTES", "CODIGOTIPOCLIENTES", "NOMBRETIPOCLIENTES", "CODIGOZONA", "NOMBREZONA"}},
        {"IBQTotalesPedidosVenta",
         {"IMPORTEDESCUENTOS", "IMPORTEGASTOS", "IMPORTECOMISIONES", "IMPORTEBRUTO", "BASEIMPONIBLE", "IMPORTEIVA", "IMPORTEPEDIDO"}},
        {"IBQLineasPedidoArticulos",
         {"ESTADOPEDIDO", "SERIENUMERO", "FECHAPEDIDO", "FECHAENTREGA", "REFERENCIAPEDIDO", "NUMEROLINEA", "CODIGOARTICULO", "NOMBREARTICULO", "CANTIDADPEDIDASTOCK1", "CANTIDADALBARANARSTOCK1", "CANTIDADSERVIDASTOCK1", "PRECIO", "CANTIDADCANCELADASTOCK1", "PENDIENTESERVIR1", "IMPORTEPENDIENTE1", "CODIGOCLIENTE", "NOMBRECLIENTE", "CODIGOAGENTE", "NOMBREAGENTE", "PORCENTAJECOMISION", "IMPORTEUNIDAD", "IMPORTECOMISION", "CODIGOFAMILIA", "NOMBREFAMILIA", "CODIGOALMACEN", "NOMBREALMACEN", "CODIGOFORMAPAGO", "NOMBREFORMAPAGO", "CODIGOCARTERA", "NOMBRECARTERA", "CODIGOASUNTO", "NOMBREASUNTO", "CODIGORUTA", "NOMBRERUTA", "CANTIDADPEDIDASTOCK2", "CANTIDADSERVIDASTOCK2", "CANTIDADALBARANARSTOCK2", "CANTIDADCANCELADASTOCK2", "PENDIENTESERVIR2", "IMPORTEPENDIENTE2", "FECHAENTREGALINEAS", "CODIGOACTIVIDAD", "NOMBREACTIVIDAD", "CODIGOFABRICANTE", "NOMBREFABRICANTE", "CODIGOGAMA", "NOMBREGAMA", "CODIGOGRUPOFAMILIAS", "NOMBREGRUPOFAMILIAS", "CODIGOMARCA", "NOMBREMARCA", "CODIGOPROVEEDOR", "NOMBREPROVEEDOR", "PRECIODIVISA", "PORCENTAJEIVA", "PORCENTAJERECARGO", "DESCUENTO1", "DESCUENTO2", "DESCUENTO3", "PORCENTAJEDESCUENTOS", "IMPORTEDESCUENTOS", "IMPORTEIVALINEAPEDIDO", "IMPORTERECARGOLINEAPEDIDO", "IMPORTEBRUTOLINEAPEDIDO", "BASEIMPONIBLELINEAPEDIDO", "IMPORTELINEA", "PRECIOMEDIOCOSTE", "PORCENTAJEMINMARGEN", "UNIDADES", "CANTIDADFORMATO", "UNIDADESFORMATOSTOCK1", "UNIDADESFORMATOSTOCK2", "CANTIDADCAJAS", "UNIDADESCAJA", "NUMEROBULTOS", "NOMBRESERIESDOCUMENTOS", "UNIDADESSUELTAS", "IDPEDIDOSVENTA", "IDLINEASPEDIDOVENTA", "PEDIDOVENTA", "ESTADOLINEAS", "FAMILIA", "EMPRESA", "NUMERO", "LINEAPEDIDOVENTA", "AGENTEVENTA", "CODIGOSERIESDOCUMENTOS", "ARTICULO", "IVA", "ALMACEN"}},
        {"IBQTotalesLineasPedidoArticulos",
         {"PEDIDO1", "PEDIDO2", "SERVIDO1", "SERVIDO2", "PENDIENTESERVIR1", "PENDIENTESERVIR2", "IMPORTEPENDIENTESERVIR1", "IMPORTEPENDIENTESERVIR2", "CANCELADO1", "CANCELADO2", "SERVIR1", "SERVIR2", "PRECIO", "PRECIODIVISA", "PORCENTAJEIVA", "PORCENTAJERECARGO", "DESCUENTO1", "DESCUENTO2", "DESCUENTO3", "PORCENTAJEDESCUENTOS", "IMPORTEDESCUENTOS", "IMPORTEIVALINEAPEDIDO", "IMPORTERECARGOLINEAPEDIDO", "IMPORTEBRUTOLINEAPEDIDO", "BASEIMPONIBLELINEAPEDIDO", "IMPORTELINEA", "PRECIOMEDIOCOSTE", "PORCENTAJEMINMARGEN", "UNIDADES", "CANTIDADFORMATO", "UNIDADESFORMATOSTOCK1", "UNIDADESFORMATOSTOCK2", "CANTIDADCAJAS", "UNIDADESCAJA", "NUMEROBULTOS", "UNIDADESSUELTAS"}},
        {"IBQLineasPedido",
         {"NUMEROLINEA", "NOMBREARTICULO", "CANTIDADPEDIDASTOCK1", "CANTIDADPEDIDASTOCK2", "CANTIDADSERVIDASTOCK1", "CANTIDADSERVIDASTOCK2", "PRECIO", "PORCENTAJEDESCUENTOS", "IMPORTELINEA", "PRECIOMEDIOCOSTE", "FECHAENTREGA", "CANTIDADCANCELADASTOCK1", "CANTIDADCANCELADASTOCK2", "PORCENTAJEIVA", "PORCENTAJERECARGO", "DESCUENTO1", "DESCUENTO2", "DESCUENTO3", "IMPORTEDESCUENTOS", "IMPORTEIVA", "IMPORTERECARGO", "IMPORTEBRUTO", "BASEIMPONIBLE", "IDLINEASPEDIDOVENTA", "PRECIODIVISA", "BASECOMISION", "IMPORTECOMISIONES", "PORCENTAJEMINMARGEN", "CANTIDADALBARANARSTOCK1", "CANTIDADALBARANARSTOCK2", "CANTIDADFORMATO", "UNIDADESFORMATOSTOCK1", "UNIDADESFORMATOSTOCK2", "CANTIDADCAJAS", "UNIDADESCAJA", "NUMEROBULTOS", "UNIDADESSUELTAS", "ESTADO", "TIPODEVOLUCION", "PEDIDOVENTA", "ARTICULO", "IVA", "ALMACEN", "CAUSADEVOLUCION", "FORMATO", "LARGO", "ANCHO", "ALTO", "UNIDADES", "TIPODIMENSIONARTICULO"}},
        {"qInformePresupuestosVenta",
         {"IDPRESUPUESTOSVENTA", "NUMERO", "REFERENCIAPRESUPUESTO", "FECHAPRESUPUESTO", "FECHAENTREGA", "NOMBRECLIENTE", "ESTADOPRESUPUESTOSVENTA", "CAMBIODIVISA", "PORTES", "GASTOS", "NOTASPRESUPUESTO", "NOTASINTERNAS", "PORCENTAJEFINANCIACION", "IMPORTEFINANCIACION", "PORCENTAJEIVAPORTESGASTOS", "PORCENTAJERECARGOPORTESGA", "IMPORTEDESCUENTOPP", "PORCENTAJEDESCUENTOPP", "IMPORTEDESCUENTOCOMERCIAL", "PORCENTAJEDESCUENTOCOMER", "IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOS", "IMPORTEGASTOS", "IMPORTECOMISIONES", "IMPORTEBRUTOPRESUPUESTOSVENTA", "BASEIMPONIBLEPRESUPUESTOSVENTA", "IMPORTEIVAPRESUPUESTOSVENTA", "IMPORTERECARGOPRESUPUESTOSVENTA", "IMPORTEPRESUPUESTO", "EMPRESA", "SERIEDOCUMENTO", "FORMAPAGO", "ALMACENPRESUPUESTOSVENTA", "CLIENTE", "DIVISA", "MONEDAEMPRESA", "REGIMENIVA", "RUTA", "IDCLIENTES", "CODIGOCLIENTE", "NOMBRECLIENTE1", "IDSERIESDOCUMENTOS", "CODIGOSERIE", "NOMBRESERIE", "IDFORMASPAGO", "CODIGOFORMAPAGO", "NOMBREFORMAPAGO", "IDRUTAS", "CODIGORUTAS", "NOMBRERUTAS", "CODIGOASUNTO", "NOMBREASUNTO", "IDAGENTESVENTA", "CODIGOAGENTEVENTA", "NOMBREAGENTEVENTA", "IDALMACENES", "CODIGOALMACEN", "NOMBREALMACEN", "CODIGOGRUPOCLIENTES", "NOMBREGRUPOCLIENTES", "CODIGOTIPOCLIENTES", "NOMBRETIPOCLIENTES", "CODIGOZONA", "NOMBREZONAS", "USUARIOALTA", "USUARIOMODIFICACION"}},
        {"qTotalesInformePresupuestosVenta",
         {"PORTES", "GASTOS", "IMPORTEFINANCIACION", "IMPORTEDESCUENTOPP", "IMPORTEDESCUENTOCOMERCIAL", "IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOS", "IMPORTEGASTOS", "IMPORTECOMISIONES", "IMPORTEBRUTOPRESUPUESTO", "BASEIMPONIBLEPRESUPUESTO", "IMPORTEIVAPRESUPUESTO", "IMPORTERECARGOPRESUPUESTO", "IMPORTEPRESUPUESTO"}},
        {"qLineasPresupuestoArticulos",
         {"LINEAPRESUPUESTOVENTA", "PRESUPUESTOVENTA", "AGENTEVENTA", "PORCENTAJECOMISION", "IMPORTEUNIDAD", "IMPORTECOMISION", "IDPRESUPUESTOSVENTA", "NUMERO", "REFERENCIAPRESUPUESTO", "FECHAPRESUPUESTO", "NOMBRECLIENTE", "ESTADOPRESUPUESTOVENTA", "CAMBIODIVISA", "PORTES", "GASTOS", "NOTASPRESUPUESTO", "NOTASINTERNAS", "PORCENTAJEFINANCIACION", "IMPORTEFINANCIACION", "PORCENTAJEIVAPORTESGASTOS", "PORCENTAJERECARGOPORTESGA", "IMPORTEDESCUENTOPP", "PORCENTAJEDESCUENTOPP", "IMPORTEDESCUENTOCOMERCIAL", "PORCENTAJEDESCUENTOCOMER", "IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOS", "IMPORTEGASTOS", "IMPORTECOMISIONES", "IMPORTEBRUTOPRESUPUESTOVENTA", "BASEIMPONIBLEPRESUPUESTOVENTA", "IMPORTEIVAPRESUPUESTOVENTA", "IMPORTERECARGOPRESUPUESTOVENTA", "IMPORTEPRESUPUESTO", "EMPRESA", "SERIEDOCUMENTO", "FORMAPAGO", "ALMACENPRESUPUESTO", "CLIENTE", "DIVISA", "MONEDAEMPRESA", "REGIMENIVA", "RUTA", "IDLINEASPRESUPUESTOVENTA", "NUMEROLINEA", "NOMBREARTICULO", "CANTIDADSTOCK1", "CANTIDADSTOCK2", "CANTIDADCAJAS", "PRECIO", "PRECIODIVISA", "PORCENTAJEIVA", "PORCENTAJERECARGO", "DESCUENTO1", "DESCUENTO2", "DESCUENTO3", "PORCENTAJEDESCUENTOS", "IMPORTEDESCUENTOS1", "IMPORTEIVALINEAPRESUPUESTO", "IMPORTERECARGOLINEAPRESUPUESTO", "IMPORTEBRUTOLINEAPRESUPUESTO", "BASEIMPONIBLELINEAPRESUPUESTO", "IMPORTELINEA", "BASECOMISION", "IMPORTECOMISIONES1", "ESTADOLINEAPRESUPUESTO", "OBSERVACIONES", "PRECIOMEDIOCOSTE", "PORCENTAJEMINMARGEN", "PRESUPUESTOVENTALINEA", "ARTICULO", "IVA", "ALMACEN", "UNIDADES", "IDARTICULOS", "CODIGOARTICULO", "IDCLIENTES", "CODIGOCLIENTE", "NOMBRECLIENTE1", "IDSERIESDOCUMENTOS", "CODIGOSERIE", "NOMBRESERIE", "IDFORMASPAGO", "CODIGOFORMAPAGO", "NOMBREFORMAPAGO", "IDRUTAS", "CODIGORUTAS", "NOMBRERUTAS", "CODIGOASUNTO", "NOMBREASUNTO", "IDAGENTESVENTA", "CODIGOAGENTEVENTA", "NOMBREAGENTEVENTA", "IDFAMILIASARTICULOS", "CODIGOFAMILIA", "NOMBREFAMILIA", "CODIGOGRUPOFAMILIAS", "NOMBREGRUPOFAMILIAS", "CODIGOACTIVIDAD", "NOMBREACTIVIDAD", "IDALMACENES", "CODIGOALMACEN", "NOMBREALMACEN", "CODIGOGRUPOCLIENTES", "NOMBREGRUPOCLIENTES", "CODIGOPROVEEDOR", "NOMBREPROVEEDOR", "CODIGOFABRICANTE", "NOMBREFABRICANTE", "CODIGOMARCA", "NOMBREMARCA", "CODIGOGAMA", "NOMBREGAMA", "CODIGOTIPOCLIENTES", "NOMBRETIPOCLIENTES", "CODIGOZONA", "NOMBREZONAS", "FECHAENTREGA", "USUARIOALTA", "USUARIOMODIFICACION", "IMPORTEBENEFICIO", "PORCENTAJEBENEFICIO"}},
        {"qTotalesLineasPresupuestoArticulos",
         {"PORCENTAJECOMISION", "IMPORTEUNIDAD", "IMPORTECOMISION", "PORTES", "GASTOS", "PORCENTAJEFINANCIACION", "IMPORTEFINANCIACION", "PORCENTAJEIVAPORTESGASTOS", "PORCENTAJERECARGOPORTESGA", "IMPORTEDESCUENTOPP", "PORCENTAJEDESCUENTOPP", "IMPORTEDESCUENTOCOMERCIAL", "PORCENTAJEDESCUENTOCOMER", "IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOS", "IMPORTEGASTOS", "IMPORTECOMISIONES", "IMPORTEBRUTOPRESUPUESTOVENTA", "BASEIMPONIBLEPRESUPUESTOVENTA", "IMPORTEIVAPRESUPUESTOVENTA", "IMPORTERECARGOPRESUPUESTOVENTA", "IMPORTEPRESUPUESTO", "CANTIDADSTOCK1", "CANTIDADSTOCK2", "CANTIDADCAJAS", "PRECIO", "PRECIODIVISA", "PORCENTAJEIVA", "PORCENTAJERECARGO", "DESCUENTO1", "DESCUENTO2", "DESCUENTO3", "PORCENTAJEDESCUENTOS", "IMPORTEDESCUENTOSLINEAS", "IMPORTELINEA", "BASECOMISION", "IMPORTECOMISIONES1", "PRECIOMEDIOCOSTE", "PORCENTAJEMINMARGEN", "UNIDADES", "IMPORTEIVALINEAPRESUPUESTO", "IMPORTERECARGOLINEAPRESUPUESTO", "IMPORTEBRUTOLINEAPRESUPUESTO", "BASEIMPONIBLELINEAPRESUPUESTO"}},
        {"qInformeVentasDetalladas",
         {"CODIGO_AGENTEVENTA", "NOMBRE_AGENTEVENTA", "SERIE_ALBARAN", "NUMERO_ALBARAN", "FECHAALBARAN", "NOMBRECLIENTE", "IDALBARANESVENTA", "REFERENCIAALBARAN", "FACTURAVENTA", "LINEA_ALBARAN", "NOMBREARTICULO", "CANTIDADSTOCK1", "CANTIDADSTOCK2", "PRECIO", "PORCENTAJEIVA", "PORCENTAJERECARGO", "DESCUENTO1", "DESCUENTO2", "DESCUENTO3", "PORCENTAJEDESCUENTOS", "IMPORTEDESCUENTOS", "IMPORTEIVA", "IMPORTERECARGO", "IMPORTEBRUTO", "BASEIMPONIBLE", "IMPORTELINEA", "BASECOMISION", "PRECIOMEDIOCOSTE", "IDLINEASALBARANVENTA", "LINEAALBARANVENTA", "ALBARANVENTA", "AGENTEVENTA", "PORCOMISIONAGENTE", "IMPORTEUNIDAD", "IMPCOMISIONAGENTE", "IDAGENTESVENTA", "CODIGOARTICULO", "CODIGO_CLIENTE", "NOMBRE_DIRECCIONENVIO", "DIRECCION_DIRECCIONENVIO", "LOCALIDAD_DIRECCIONENVIO", "IMPORTE_BRUTO_ALB", "BASE_IMPONIBLE_ALB", "IMPORTE_IVA_ALB", "IMPORTE_ALBARAN", "FORMAPAGO", "ESTADO", "LOTESASOCIADOS", "NUMEROSDESERIE", "PORCENTAJEMINMARGEN", "IDFORMASPAGO", "CODIGOFORMAPAGO", "NOMBREFORMAPAGO", "IMPORTECOMISIONES"}},
        {"qTotalesInformeDetallado",
         {"PORTES", "GASTOS", "IMPORTEFINANCIACION", "IMPORTEDESCUENTOPP", "IMPORTEDESCUENTOCOMERCIAL", "IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOS", "IMPORTEGASTOS", "IMPORTECOMISIONES", "IMPORTEBRUTOALBARANVENTA", "BASEIMPONIBLEALBARANVENTA", "IMPORTEIVAALBARANVENTA", "IMPORTERECARGOALBARANVENTA", "IMPORTEALBARAN", "IMPORTERETENCIONIRPF", "PRECIOLINEA", "DESCUENTO1LINEA", "DESCUENTO1LINEA1", "DESCUENTO1LINEA2", "TOTALDESCUENTOLINEA", "IMPORTEIVALINEA", "IMPORTERECARGOLINEA", "IMPORTEBRUTOLINEA", "BASEIMPONEBLELINEA", "IMPORTELINEA", "BASECOMISIONLINEA", "IMPORTECOMISIONESLINEA", "IMPORTEUNIDADCOMISION", "IMPCOMISIONAGENTE"}},
        {"qInformeVentasDetalladasCamiones",
         {"SERIE_ALBARAN", "NUMERO_ALBARAN", "FECHAALBARAN", "NOMBRECLIENTE", "IDALBARANESVENTA", "REFERENCIAALBARAN", "FACTURAVENTA", "NOMBREARTICULO", "CANTIDADSTOCK1", "CANTIDADSTOCK2", "PRECIO", "PORCENTAJEIVA", "PORCENTAJERECARGO", "DESCUENTO1", "DESCUENTO2", "DESCUENTO3", "PORCENTAJEDESCUENTOS", "IMPORTEDESCUENTOS", "IMPORTEIVA", "IMPORTERECARGO", "IMPORTEBRUTO", "BASEIMPONIBLE", "IMPORTELINEA", "BASECOMISION", "IDLINEASALBARANVENTA", "CODIGOARTICULO", "CODIGO_CLIENTE", "NOMBRE_DIRECCIONENVIO", "DIRECCION_DIRECCIONENVIO", "LOCALIDAD_DIRECCIONENVIO", "IMPORTE_BRUTO_ALB", "BASE_IMPONIBLE_ALB", "IMPORTE_IVA_ALB", "IMPORTE_ALBARAN", "FORMAPAGO", "ESTADO", "LOTESASOCIADOS", "NUMEROSDESERIE", "IDCONDUCTOR", "IDVEHICULO_TRACTORA", "CODIGOCONDUCTOR", "NOMBRECONDUCTOR", "MATRICULA_VEH", "MODELO_VEH", "MARCA_VEH", "PORCENTAJEMINMARGEN", "DOBLESTOCK", "CODIGOALMACEN", "NOMBREALMACEN", "LOCALIDADALMACEN", "PROVINCIAALMACEN", "IDAGENCIASTRANSPORTE", "CODIGOAGENCIA", "NOMBREAGENCIA"}},
        {"qAcumuladosPedidosVentaArticulos",
         {"CODIGO", "NOMBRE", "ESTANTERIA", "CANTIDADPEDIDASTOCK1", "CANTIDADSERVIDASTOCK1", "CANTIDADPTE1", "CANTIDADCANCELADASTOCK1", "CANTIDADALBARANARSTOCK1", "PESOTOTAL1", "IMPORTELINEA", "PRECIOMEDIOCOSTE", "PRECIOULTIMACOMPRA", "CANTIDADPEDIDASTOCK2", "CANTIDADSERVIDASTOCK2", "CANTIDADPTE2", "CANTIDADCANCELADASTOCK2", "CANTIDADALBARANARSTOCK2", "PESOTOTAL2", "CANTIDADCAJAS", "DOBLESTOCK", "CODIGOFAMILIA", "NOMBREFAMILIA", "CODIGOGAMA", "NOMBREGAMA", "CODIGOMARCA", "NOMBREMARCA", "ARTICULO", "NOMBREARTICULO"}}
        };
        // Guards against an entry lost while editing the long table. A mismatch returns from this
        // function before any row is added. With the four quarters below, the test runs 19 + 4 =
        // 23 times.
        QCOMPARE(conjuntos.size(), size_t(19));
        for (const auto &[nombre, columnas] : conjuntos)
            QTest::newRow(nombre) << QString::fromLatin1(nombre) << columnas;
        // The quarter queries must deliver the same columns as the listing itself, so they reuse
        // its list instead of repeating it.
        for (const char *t : {"qModelo347_Trimestre1", "qModelo347_Trimestre2", "qModelo347_Trimestre3",
                              "qModelo347_Trimestre4"})
            QTest::newRow(t) << QString::fromLatin1(t) << conjuntos.front().second;
    }

    // Looks the dataset up by object name, opens it with the statement the module gave it and
    // compares the field names as an ordered list. A missing, extra or displaced column fails the
    // comparison.
    void everyDatasetDeliversItsColumnsInOrder()
    {
        QFETCH(QString, dataset);
        QFETCH(QStringList, columnas);
        abrirSesion(true); // the orders read a column the upgrade adds
        // Only direct children of the module count, and the object name has to match the dataset's
        // name in the table. A dataset without that name, or owned by another object, gives null
        // and stops at the next check.
        auto *q = IBDatosVentas->findChild<TqnIBQuery *>(dataset, Qt::FindDirectChildrenOnly);
        QVERIFY(q);
        // Both parameters are set on whichever dataset is under test, before open(), since the
        // values have to be there when the statement is executed.
        q->setParam("ParIdPedidoVenta", 1);
        q->setParam("PAREMPRESA", 1);
        q->open();
        QVERIFY(q->isActive());
        QCOMPARE(nombresCampos(*q), columnas);
        // Opening must not have produced a message either: a dataset can be active and still have
        // reported something to the user on the way.
        QVERIFY(m_entorno.grabador->mensajes.isEmpty());
    }

    // Replaces the end of the module's statement as a form would and checks that the fields
    // survive. The new statement keeps the select list and joins, so the same 89 columns must come
    // back, with only the rows restricted.
    void theColumnsStayWhenAFormGivesAnotherStatement()
    {
        abrirSesion();
        TqnIBQuery &q = *IBDatosVentas->qInformeAlbaranesVenta;
        QStringList l = q.sql();
        // a form keeps the text up to the WHERE line and adds its conditions
        while (!l.last().startsWith("WHERE"))
            l.removeLast();
        // The line begins with AND because the WHERE line was kept as the last one. SD has to be
        // an alias that the kept part of the statement defines.
        l << "  AND SD.CODIGO = 'A'";
        q.setSql(l);
        q.open();
        // The 89 fields are those listed for this dataset in the column table, so the last one,
        // BASECOMISION, has index 88.
        QCOMPARE(q.fieldCount(), 89);
        QCOMPARE(q.field(88)->fieldName(), QString("BASECOMISION"));
        // Without this check the loop below would pass on an empty result and prove nothing about
        // the added condition.
        QVERIFY(!q.isEmpty());
        for (q.first(); !q.eof(); q.next())
            QCOMPARE(q.fieldByName("CODIGOSERIE")->asString(), QString("A"));
    }

    // The in-memory table has its fields as soon as the module exists; the test reads them without
    // opening it. The total of 103 fixes the length, and the sampled positions show whether a
    // field was inserted, dropped or swapped between them.
    void theGroupedSalesTableHasItsFields()
    {
        abrirSesion();
        TqnRxMemoryData &rx = *IBDatosVentas->RxInformeVentasAgrupadas;
        QCOMPARE(rx.fieldCount(), 103);
        // Each entry gives index, name, type and size. A size of 0 means that the size is not
        // compared, which is how the Float and Integer fields are listed.
        const std::vector<std::tuple<int, const char *, data::FieldType, int>> casos = {
            {0, "CODIGOARTICULO", data::FieldType::String, 18},
            {1, "NOMBREARTICULO", data::FieldType::String, 50},
            {2, "CANTIDADSTOCK1", data::FieldType::Float, 0},
            {46, "PRECIODIVISA", data::FieldType::Float, 0},
            {47, "CODIGOCLIENTE", data::FieldType::String, 7},
            {48, "NOMBRECLIENTE", data::FieldType::String, 50},
            {49, "CODIGOACTIVIDAD", data::FieldType::String, 4},
            {50, "NOMBREACTIVIDAD", data::FieldType::String, 35},
            {68, "NOMBREZONAS", data::FieldType::String, 35},
            {71, "CODIGOPROVEEDOR", data::FieldType::String, 4},
            {82, "NOMBRETARIFA", data::FieldType::String, 35},
            {83, "IDFAMILIASARTICULOS", data::FieldType::Integer, 0},
            {91, "NOMBRECLIENTEFICHA", data::FieldType::String, 50},
            {102, "IDTARIFAS", data::FieldType::Integer, 0},
        };
        for (const auto &[i, nombre, tipo, tamano] : casos) {
            QCOMPARE(rx.field(i)->fieldName(), QString(nombre));
            QCOMPARE(rx.field(i)->dataType(), tipo);
            if (tamano)
                QCOMPARE(rx.field(i)->size(), tamano);
        }
        // The query of the same name has neither statement nor fields in the module, so its SQL
        // must be set before it can be opened.
        QVERIFY(IBDatosVentas->qInformeVentasAgrupadas->sql().join("").isEmpty());
        QCOMPARE(IBDatosVentas->qInformeVentasAgrupadas->fieldCount(), 0);
    }

    // Checks that the data sources can be found by name and whether they put their dataset into
    // edit state automatically. The total is fixed at 23, while the edit flag is sampled on ten of
    // them, six with it on and four with it off.
    void theDataSourcesAreNamedAfterTheirDatasets()
    {
        abrirSesion();
        const QList<data::DataSource *> fuentes = IBDatosVentas->findChildren<data::DataSource *>();
        QCOMPARE(fuentes.size(), 23);
        const std::vector<std::pair<const char *, bool>> autoEdit = {
            {"dsVentasGenerales", true}, {"dsTotalesVentasGenerales", true}, {"dsTotalesPedidosVenta", true},
            {"dsInformePedidosVenta", true}, {"dsLineasPedidoArticulos", true}, {"dsLineasPedido", true},
            {"dsModelo347", false}, {"dsRxInformeVentasAgrupadas", false}, {"dsTotalesInformeDetallado", false},
            {"dsAcumuladosPedidosVentaArticulos", false}};
        // The name is passed as the failure text, so a source that is missing from the module is
        // reported by name.
        for (const auto &[nombre, edita] : autoEdit) {
            auto *f = IBDatosVentas->findChild<data::DataSource *>(nombre);
            QVERIFY2(f, nombre);
            QCOMPARE(f->autoEdit(), edita);
        }
    }

    // Members with equal currencies add no suffix; with the second currency the amounts are
    // divided by the sales rate and end in a blank and "$". Kinds: Tipo, decimals, text after.
    void layoutMembersSetTheirKinds_data()
    {
        // A row gives the field, whether the second currency is applied, and the expected layout:
        // kind, decimals, trailing text and rate. In these rows kind 1 is an amount, 3 a
        // percentage and 0 a field without layout.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("divisa");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QString>("despues");
        QTest::addColumn<double>("cambio");
        // qInformeAlbaranesVenta
        QTest::newRow("amount, same currency") << "IMPORTEALBARAN" << false << 1 << 2 << "" << 1.0;
        QTest::newRow("amount, second currency") << "IMPORTEALBARAN" << true << 1 << 2 << " $" << 0.925926;
        // The discount fields are amounts by kind but take the 3 decimals of prices, not the 2 of
        // the other amounts. The next row shows the same with the second currency.
        QTest::newRow("price decimals") << "IMPORTEDESCUENTOS" << false << 1 << 3 << "" << 1.0;
        QTest::newRow("price decimals, second") << "IMPORTEDESCUENTOLINEAS" << true << 1 << 3 << " $" << 0.925926;
        // A percentage keeps "%" and its 2 decimals when the second currency is applied, although
        // the record still receives the currency's rate.
        QTest::newRow("percentage") << "PORCENTAJEDESCUENTOPP" << true << 3 << 2 << "%" << 0.925926;
        // NUMERO has no layout in this dataset. The test stops after comparing the kind, so the
        // remaining values of this row only fill the columns.
        QTest::newRow("not in the layout") << "NUMERO" << true << 0 << 0 << "" << 1.0;
    }

    // The dataset is opened first because a layout member leaves a dataset alone that was never
    // opened. For the rows with equal currencies no member is called: the open itself has already
    // laid the fields out for the company currency, and that result is compared.
    void layoutMembersSetTheirKinds()
    {
        QFETCH(QString, campo);
        QFETCH(bool, divisa);
        QFETCH(int, tipo);
        QFETCH(int, decimales);
        QFETCH(QString, despues);
        QFETCH(double, cambio);
        abrirSesion();
        TqnIBQuery &q = *IBDatosVentas->qInformeAlbaranesVenta;
        q.open();
        if (divisa)
            IBDatosVentas->SetqnCamposInformeAlbaranesVenta(MonedaEmpresaSesion, MonedaSecundariaSesion);
        // The record exists even for a field outside the layout, which has kind 0 in it. A null
        // here would mean that the query does not know the field at all.
        const TqnCampo *c = q.GetqnCampo(q.fieldByName(campo));
        QVERIFY(c);
        QCOMPARE(c->Tipo, tipo);
        if (tipo == 0)
            return;
        QCOMPARE(c->Decimales, decimales);
        QCOMPARE(c->TextoFijoPosterior, despues);
        QCOMPARE(c->CambioMoneda, cambio);
        // this dataset keeps its plain text
        QVERIFY(!q.fieldByName(campo)->onGetText);
    }

    // The departures of the order members.
    void orderMembersDepartFromThePattern_data()
    {
        // Lists fields whose layout differs from what their name or the delivery-note dataset
        // would suggest. The expected values are deliberate exceptions, so aligning a member with
        // the general pattern makes a row here fail.
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QString>("despues");
        QTest::newRow("order amount, price decimals") << "IBQInformePedidosVenta" << "IMPORTEPEDIDO" << 1 << 3 << " $";
        // Unlike the delivery-note percentages, this one ends in the currency sign and not in "%".
        // The line percentage of IBQLineasPedido behaves the same way.
        QTest::newRow("order percentage, currency") << "IBQInformePedidosVenta" << "PORCENTAJEDESCUENTOPP" << 3 << 2 << " $";
        QTest::newRow("order date") << "IBQInformePedidosVenta" << "FECHAPEDIDO" << 6 << 0 << "";
        QTest::newRow("line discount as amount") << "IBQLineasPedidoArticulos" << "DESCUENTO1" << 1 << 3 << " $";
        QTest::newRow("line quantity") << "IBQLineasPedidoArticulos" << "PENDIENTESERVIR1" << 2 << 2 << "";
        // In the totals dataset the percentage column is laid out as an amount with price
        // decimals, kind 1 and not 3.
        QTest::newRow("totals discount") << "IBQTotalesLineasPedidoArticulos" << "PORCENTAJEIVA" << 1 << 3 << " $";
        QTest::newRow("order line percentage") << "IBQLineasPedido" << "PORCENTAJEIVA" << 3 << 2 << " $";
        // The two document numbers of the same dataset differ: the invoice number carries the
        // currency text, the note number has none. Both are kind 1 with 0 decimals.
        QTest::newRow("invoice number") << "VentasGenerales" << "NUMEROFACTURA" << 1 << 0 << " $";
        QTest::newRow("note number") << "VentasGenerales" << "NUMERO" << 1 << 0 << "";
        QTest::newRow("quotation number") << "qLineasPresupuestoArticulos" << "NUMERO" << 1 << 0 << "";
    }

    // Opens only the dataset of the current row and then calls the six layout members that the
    // rows need between them. This keeps the test free of a mapping from dataset to member; the
    // members whose dataset was not opened have nothing to lay out.
    void orderMembersDepartFromThePattern()
    {
        QFETCH(QString, dataset);
        QFETCH(QString, campo);
        QFETCH(int, tipo);
        QFETCH(int, decimales);
        QFETCH(QString, despues);
        abrirSesion(true);
        auto *q = IBDatosVentas->findChild<TqnIBQuery *>(dataset);
        q->setParam("ParIdPedidoVenta", 1);
        q->open();
        // The first argument is the company currency and the second the one to show. Different
        // values are what brings in the rate and the " $" text expected by the rows.
        const int a = MonedaEmpresaSesion, b = MonedaSecundariaSesion;
        IBDatosVentas->SetqnCamposInformePedidosVenta(a, b);
        IBDatosVentas->SetqnCamposLineasPedidoArticulos(a, b);
        IBDatosVentas->SetqnCamposTotalesLineasPedidoVenta(a, b);
        IBDatosVentas->SetqnCamposLineasPedido(a, b);
        IBDatosVentas->SetqnCamposInformesVentas(a, b);
        IBDatosVentas->SetqnCamposLineasPresupuestoArticulos(a, b);
        const TqnCampo &c = descriptor(*q, qPrintable(campo));
        QCOMPARE(c.Tipo, tipo);
        // Kind 6 is the date, where decimals have no meaning, so they are left out of the
        // comparison.
        if (tipo != 6)
            QCOMPARE(c.Decimales, decimales);
        QCOMPARE(c.TextoFijoPosterior, despues);
    }

    // An order line of company 1 with a discount of 10 %: 10 units ordered, 10 served, a line
    // discount of 4.5 and a price of 3.
    void orderLines()
    {
        abrirSesion(true);
        // The header goes in first because the agent and line rows refer to order 9001. The ids
        // are high to stay clear of the sample orders. The second-unit quantities differ from the
        // first on purpose: 4 ordered, 1 served and 1 cancelled leave 2 pending, against 10 - 10 -
        // 0 = 0.
        m_entorno.ejecutar({
            "insert into PEDIDOSVENTA (IDPEDIDOSVENTA, EMPRESA, CLIENTE, SERIEDOCUMENTO, NUMERO, ESTADO, FECHAPEDIDO) "
            "values (9001, 1, 1, 1, 901, 'P', '2024-01-02')",
            "insert into AGENTESPEDIDOSVENTA (PEDIDOVENTA, AGENTEVENTA, AGENTEPRINCIPAL) values (9001, 1, 1)",
            "insert into LINEASPEDIDOVENTA (IDLINEASPEDIDOVENTA, PEDIDOVENTA, NUMEROLINEA, ARTICULO, PRECIO, "
            "DESCUENTO1, IMPORTEDESCUENTOS, CANTIDADPEDIDASTOCK1, CANTIDADSERVIDASTOCK1, CANTIDADCANCELADASTOCK1, "
            "CANTIDADPEDIDASTOCK2, CANTIDADSERVIDASTOCK2, CANTIDADCANCELADASTOCK2) "
            "values (9001, 9001, 1, 1, 3, 10, 4.5, 10, 10, 0, 4, 1, 1)",
        });
        TqnIBQuery &q = *IBDatosVentas->IBQLineasPedidoArticulos;
        q.open();
        QVERIFY(q.locate("IDLINEASPEDIDOVENTA", 9001));
        // nothing pending in the first unit: minus the whole discount
        QCOMPARE(q.fieldByName("PENDIENTESERVIR1")->asFloat(), 0.0);
        // The pending amount is pending quantity x price - discount, with the line's discount
        // taken whole and not in proportion to what is pending: 0 x 3 - 4.5 = -4.5. A negative
        // amount is thus the expected result for a fully served line with a discount.
        QCOMPARE(q.fieldByName("IMPORTEPENDIENTE1")->asFloat(), -4.5);
        // 2 pending in the second: 2 x 3 - 4.5
        QCOMPARE(q.fieldByName("PENDIENTESERVIR2")->asFloat(), 2.0);
        QCOMPARE(q.fieldByName("IMPORTEPENDIENTE2")->asFloat(), 1.5);
        // Series code and order number joined by a slash: series 1 has code A and the inserted
        // order has number 901.
        QCOMPARE(q.fieldByName("SERIENUMERO")->asString(), QString("A/901"));
        // a discount of 10 in the second currency: 10 / 0.925926 with price decimals and "$"
        QCOMPARE(texto(q, "DESCUENTO1"), QString("10.000"));
        IBDatosVentas->SetqnCamposLineasPedidoArticulos(MonedaEmpresaSesion, MonedaSecundariaSesion);
        QCOMPARE(texto(q, "DESCUENTO1"), QString("10.800 $"));
        // The same division applies to a computed field and keeps the sign: -4.5 / 0.925926 =
        // -4.860 with three decimals.
        QCOMPARE(texto(q, "IMPORTEPENDIENTE1"), QString("-4.860 $"));
    }

    // Calling a layout member too early must neither create fields nor use up the first-time flag.
    // The later open then still does its own initial layout, and the currencies passed before it
    // are not remembered.
    void aMemberOnANeverOpenedDatasetChangesNothing()
    {
        abrirSesion();
        TqnIBQuery &q = *IBDatosVentas->TotalesVentasGenerales;
        IBDatosVentas->SetqnCamposTotalesVentasGenerales(MonedaEmpresaSesion, MonedaSecundariaSesion);
        QCOMPARE(q.fieldCount(), 0);
        // PrimeraVez still being true is what lets the following open lay the dataset out. If the
        // early call cleared it, TOTALFACTURA could end up without its layout.
        QVERIFY(q.PrimeraVez);
        q.open();
        // the open lays it out for the company currency
        QCOMPARE(descriptor(q, "TOTALFACTURA").TextoFijoPosterior, QString());
        QCOMPARE(descriptor(q, "TOTALFACTURA").Tipo, 1);
    }

    // In this dataset the numeric fields carry a text handler, in contrast to
    // qInformeAlbaranesVenta, whose fields keep their plain text.
    void theAccumulationsShowTheirNumbersThroughTheFormatter()
    {
        abrirSesion(true);
        TqnIBQuery &q = *IBDatosVentas->qAcumuladosPedidosVentaArticulos;
        q.open();
        // The test sets no parameter itself, so the company number must have come from the module
        // and the session.
        QCOMPARE(q.param("ParEmpresa").toInt(), 1);
        QVERIFY(!q.isEmpty()); // the pending orders of company 1
        int conTexto = 0;
        for (int i = 0; i < q.fieldCount(); ++i)
            conTexto += q.field(i)->onGetText ? 1 : 0;
        // Sixteen matches the run of quantities, weights and amounts from CANTIDADPEDIDASTOCK1 to
        // CANTIDADCAJAS in the column table. Codes and names have no handler. A numeric column
        // added to the statement changes this number.
        QCOMPARE(conTexto, 16);
        QVERIFY(q.fieldByName("CANTIDADPTE1")->onGetText);
        QVERIFY(!q.fieldByName("CODIGO")->onGetText);
        // The shown text has thousands separators and two fixed decimals, so 1234.5 would read
        // "1,234.50" with the separators set in initTestCase().
        QCOMPARE(q.fieldByName("PRECIOULTIMACOMPRA")->displayText(),
                 text::formatFloat(u"#,##0.00", q.fieldByName("PRECIOULTIMACOMPRA")->asFloat()));
    }

    // Checks the computed columns of the quotation lines against the fields they derive from, row
    // by row, and then the quotation headers with the readable text of their state.
    void quotationProfitAndUsers()
    {
        abrirSesion();
        TqnIBQuery &q = *IBDatosVentas->qLineasPresupuestoArticulos;
        q.open();
        QVERIFY(!q.isEmpty());
        for (q.first(); !q.eof(); q.next()) {
            const double linea = q.fieldByName("IMPORTELINEA")->asFloat();
            const double coste = q.fieldByName("PRECIOMEDIOCOSTE")->asFloat();
            // The profit is the line amount less PRECIOMEDIOCOSTE as it is stored, with no
            // multiplication by the quantity. A line of 100 with a cost of 60 gives 40.
            QCOMPARE(q.fieldByName("IMPORTEBENEFICIO")->asFloat(), linea - coste);
            // A line amount of zero leaves nothing to divide by, so the percentage has to be 0 and
            // not an error or a null-dependent value.
            if (linea == 0)
                QCOMPARE(q.fieldByName("PORCENTAJEBENEFICIO")->asFloat(), 0.0);
            // The column delivers the user's name, not an id.
            QCOMPARE(q.fieldByName("USUARIOALTA")->asString(), QString("SYSDBA"));
        }
        // the quotation whose creating user is gone is not listed
        TqnIBQuery &cabeceras = *IBDatosVentas->qInformePresupuestosVenta;
        cabeceras.open();
        QCOMPARE(cabeceras.recordCount(), 2);
        // the state shows its text, in the grid and in print
        for (cabeceras.first(); !cabeceras.eof(); cabeceras.next()) {
            data::Field *estado = cabeceras.fieldByName("ESTADOPRESUPUESTOSVENTA");
            // The field still holds the one-letter code, which asString() returns; only the
            // displayed text is translated.
            QCOMPARE(estado->displayText(), TextoEstadoPresupuesto(estado->asString()));
        }
    }

    // Needs no session, since the translation is a plain function of the code. Only the exact
    // capitals P, C and X are known; a lowercase p, another letter such as A and an empty code all
    // fall back to "No Asignado".
    void quotationStateTexts()
    {
        const QList<QPair<QString, QString>> casos = {{"P", "Pendiente Confirmar (P)"},
                                                      {"C", "Confirmado (C)"},
                                                      {"X", "Cancelado (X)"},
                                                      {"A", "No Asignado"},
                                                      {"p", "No Asignado"},
                                                      {"", "No Asignado"}};
        for (const auto &[estado, texto] : casos)
            QCOMPARE(TextoEstadoPresupuesto(estado), texto);
    }

    // Quarter ranges: from the first day of the quarter in the start date's year to the last
    // day of the quarter in the end date's year.
    void modelo347Quarters_data()
    {
        // The expected ranges are written as "start end" texts, one per quarter from first to
        // fourth, in the format the test builds from the query parameters.
        QTest::addColumn<QDateTime>("desde");
        QTest::addColumn<QDateTime>("hasta");
        QTest::addColumn<QStringList>("rangos");
        QTest::newRow("one year") << QDateTime(QDate(2023, 1, 1), QTime(0, 0)) << QDateTime(QDate(2023, 12, 31), QTime(0, 0))
                                  << QStringList{"2023-01-01 00:00:00 2023-03-31 23:59:59", "2023-04-01 00:00:00 2023-06-30 23:59:59",
                                                 "2023-07-01 00:00:00 2023-09-30 23:59:59", "2023-10-01 00:00:00 2023-12-31 23:59:59"};
        // Only the years of the listing's dates count, not their months. From 2023-05-10 to
        // 2024-02-03 the first quarter becomes 2023-01-01 to 2024-03-31, which begins before the
        // listing does. With two different years the ranges overlap: an invoice of 2023-12-15 lies
        // in all four.
        QTest::newRow("start and end in different years")
            << QDateTime(QDate(2023, 5, 10), QTime(0, 0)) << QDateTime(QDate(2024, 2, 3), QTime(0, 0))
            << QStringList{"2023-01-01 00:00:00 2024-03-31 23:59:59", "2023-04-01 00:00:00 2024-06-30 23:59:59",
                           "2023-07-01 00:00:00 2024-09-30 23:59:59", "2023-10-01 00:00:00 2024-12-31 23:59:59"};
        // The end date carries a time of 10:00, which has no effect: the ranges still end at
        // 23:59:59 on the last day of the quarter.
        QTest::newRow("whole history") << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << QDateTime(QDate(2026, 7, 15), QTime(10, 0))
                                       << QStringList{"1900-01-01 00:00:00 2026-03-31 23:59:59", "1900-04-01 00:00:00 2026-06-30 23:59:59",
                                                      "1900-07-01 00:00:00 2026-09-30 23:59:59", "1900-10-01 00:00:00 2026-12-31 23:59:59"};
    }

    // Sets statements on the listing and on the four quarters, opens only the listing, and reads
    // the parameters the module put into the quarters. The statements must all be in place before
    // the open, because the open already runs the quarters for the first row.
    void modelo347Quarters()
    {
        QFETCH(QDateTime, desde);
        QFETCH(QDateTime, hasta);
        QFETCH(QStringList, rangos);
        abrirSesion();
        TIBDatosVentas &m = *IBDatosVentas;
        // The listing is grouped by customer and Listado347PorNIF keeps its initial value, which
        // is why ParBuscar is compared with IDCLIENTES below.
        sentencia347(*m.qModelo347, false);
        TqnIBQuery *const t[] = {m.qModelo347_Trimestre1, m.qModelo347_Trimestre2, m.qModelo347_Trimestre3,
                                 m.qModelo347_Trimestre4};
        for (TqnIBQuery *q : t)
            sentenciaTrimestre(*q, false);
        m.qModelo347->setParam("PAREMPRESA", 1);
        m.qModelo347->setParam("ParFechaFacturaDesde", desde);
        m.qModelo347->setParam("ParFechaFacturaHasta", hasta);
        m.qModelo347->open();
        QVERIFY(!m.qModelo347->isEmpty());
        m.qModelo347->next(); // moving runs the quarters
        QStringList vistos;
        for (TqnIBQuery *q : t) {
            QVERIFY(q->isActive());
            vistos << q->param("ParFechaFacturaDesde").toDateTime().toString("yyyy-MM-dd HH:mm:ss") + " "
                          + q->param("ParFechaFacturaHasta").toDateTime().toString("yyyy-MM-dd HH:mm:ss");
            // The test gave the company to the listing only, so the module must have supplied it
            // to the quarters. The statement spells the parameter PAREMPRESA, so the lookup by
            // name has to ignore case.
            QCOMPARE(q->param("ParEmpresa").toInt(), 1);
            // The key must be that of the row reached by next(), not of the row on which the
            // listing opened.
            QCOMPARE(q->param("ParBuscar"), m.qModelo347->fieldByName("IDCLIENTES")->value());
        }
        QCOMPARE(vistos, rangos);
    }

    // Two customers with one tax id: one row, and the quarter sums both. A scroll outside
    // browse state leaves the quarters alone.
    void modelo347ByTaxId()
    {
        // Moves the sample invoices of company 1 into the fourth quarter of 2023. The fourth
        // quarter must then equal the whole year's figures for the shared tax id, and the first
        // must be empty.
        m_entorno.ejecutar({
            "update CLIENTES set NIF = 'B99999999' where IDCLIENTES in (1, 2)",
            "update FACTURASVENTA set FECHAALTAFACTURA = '2023-11-15' where EMPRESA = 1 and NUMERO < 700",
        });
        abrirSesion();
        TIBDatosVentas &m = *IBDatosVentas;
        // The flag tells the module which column of the row is the key, and must agree with the
        // grouping of the statements. It is set before the open, since the first row already runs
        // the quarters.
        m.Listado347PorNIF = true;
        sentencia347(*m.qModelo347, true);
        sentenciaTrimestre(*m.qModelo347_Trimestre1, true);
        sentenciaTrimestre(*m.qModelo347_Trimestre2, true);
        sentenciaTrimestre(*m.qModelo347_Trimestre3, true);
        sentenciaTrimestre(*m.qModelo347_Trimestre4, true);
        m.qModelo347->setParam("PAREMPRESA", 1);
        m.qModelo347->setParam("ParFechaFacturaDesde", QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
        m.qModelo347->setParam("ParFechaFacturaHasta", QDateTime(QDate(2023, 12, 31), QTime(0, 0)));
        m.qModelo347->open();
        // The successful locate moves the listing to the shared tax id, and the quarters read
        // below belong to that row.
        QVERIFY(m.qModelo347->locate("NIF", "B99999999"));
        // invoices 1 and 2 of company 1 go to customers 1 and 2
        QCOMPARE(m.qModelo347->fieldByName("NUMEROFACTURAS")->asInteger(), 2);
        TqnIBQuery &cuarto = *m.qModelo347_Trimestre4;
        QVERIFY(cuarto.isActive());
        QCOMPARE(cuarto.fieldByName("NIF")->asString(), QString("B99999999"));
        QCOMPARE(cuarto.fieldByName("NUMEROFACTURAS")->asInteger(), 2);
        // Both invoices lie in the fourth quarter, so its total has to match the year's total of
        // the row, not just one customer's part.
        QCOMPARE(cuarto.fieldByName("SUMATOTAL")->asFloat(), m.qModelo347->fieldByName("SUMATOTAL")->asFloat());
        QVERIFY(m.qModelo347_Trimestre1->isEmpty()); // a quarter without invoices has no row

        // not in browse state (a read-only query cannot be edited; closed will do): nothing happens
        m.qModelo347_Trimestre1->close();
        m.qModelo347->close();
        // Calls the scroll handler by hand on a closed listing. The first quarter was closed
        // beforehand to show that it is not reopened, and the fourth was left open to show that it
        // is not closed either.
        m.qModelo347AfterScroll(*m.qModelo347);
        QVERIFY(!m.qModelo347_Trimestre1->isActive());
        QVERIFY(cuarto.isActive());
    }

    // The quarters are reopened on every row: their statements are prepared once and stay
    // prepared across rows, each row still getting its own customer's figures.
    void modelo347QuartersPreparedOnce()
    {
        // Preparing a statement costs a round trip to the server, and four of them on every row
        // moved would add up. The test walks two rows and checks on each that the statements
        // survived the reopening and that the parameter values did follow the row.
        abrirSesion();
        TIBDatosVentas &m = *IBDatosVentas;
        sentencia347(*m.qModelo347, false);
        TqnIBQuery *const t[] = {m.qModelo347_Trimestre1, m.qModelo347_Trimestre2, m.qModelo347_Trimestre3,
                                 m.qModelo347_Trimestre4};
        for (TqnIBQuery *q : t)
            sentenciaTrimestre(*q, false);
        m.qModelo347->setParam("PAREMPRESA", 1);
        // A range this wide takes in the sample invoices whatever their dates, so the listing has
        // the two rows that the walk below needs.
        m.qModelo347->setParam("ParFechaFacturaDesde", QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        m.qModelo347->setParam("ParFechaFacturaHasta", QDateTime(QDate(2099, 12, 31), QTime(0, 0)));
        m.qModelo347->open();
        QVERIFY(m.qModelo347->recordCount() >= 2);
        for (int fila = 0; fila < 2; ++fila) {
            const QVariant cliente = m.qModelo347->fieldByName("IDCLIENTES")->value();
            for (TqnIBQuery *q : t) {
                QVERIFY(q->isActive());
                QCOMPARE(q->param("ParBuscar"), cliente);
                // A quarter in which the customer has no invoices returns no row, so there is no
                // id to compare.
                if (!q->isEmpty())
                    QCOMPARE(q->fieldByName("IDCLIENTES")->value(), cliente);
            }
            m.qModelo347->next();
            // the quarters were closed and opened again for the new row, still prepared
            for (TqnIBQuery *q : t)
                QVERIFY(q->prepared());
        }
        // Even an explicit close keeps the quarters prepared, which sets them apart from the
        // listing checked next.
        for (TqnIBQuery *q : t) {
            q->close();
            QVERIFY(q->prepared());
        }
        // a main query that is not reopened on rows unprepares on close, as every query does
        m.qModelo347->close();
        QVERIFY(!m.qModelo347->prepared());
    }

    // A quarter statement without :ParBuscar lists every key of its period: each quarter runs
    // once for the whole listing (and again only when the listing opens again), and every row
    // shows only its own key's record, with the figures of the quarter run for that key alone.
    // Company 1's invoices are spread over the quarters of 2023: customers 1 and 2 share a tax
    // id (one stored with a trailing blank), customer 3 has none, so by tax id its row's quarters
    // are empty while by customer they hold its invoices.
    void modelo347QuartersOfEveryKey_data()
    {
        // The same data is run with both groupings, because the key column, the number of rows and
        // the treatment of a missing tax id differ between them.
        QTest::addColumn<bool>("porNif");
        QTest::newRow("by tax id") << true;
        QTest::newRow("by customer") << false;
    }
    void modelo347QuartersOfEveryKey()
    {
        QFETCH(bool, porNif);
        // The dates place invoices in each quarter: February in the first, April and May in the
        // second, August in the third and November in the fourth. Some sit on or near an edge,
        // such as 2023-04-01, which is the first day of the second quarter and must not be counted
        // in the first.
        m_entorno.ejecutar({
            "update CLIENTES set NIF = 'B99999999' where IDCLIENTES = 1",
            "update CLIENTES set NIF = 'B99999999 ' where IDCLIENTES = 2",
            "update CLIENTES set NIF = NULL where IDCLIENTES = 3",
            "update FACTURASVENTA set FECHAALTAFACTURA = '2023-02-10' where IDFACTURASVENTA = 1",
            "update FACTURASVENTA set FECHAALTAFACTURA = '2023-05-10' where IDFACTURASVENTA = 27",
            "update FACTURASVENTA set FECHAALTAFACTURA = '2023-11-03' where IDFACTURASVENTA = 28",
            "update FACTURASVENTA set FECHAALTAFACTURA = '2023-08-20' where IDFACTURASVENTA = 2",
            "update FACTURASVENTA set FECHAALTAFACTURA = '2023-02-28' where IDFACTURASVENTA = 3",
            "update FACTURASVENTA set FECHAALTAFACTURA = '2023-08-01' where IDFACTURASVENTA = 26",
            "update FACTURASVENTA set FECHAALTAFACTURA = '2023-04-01' where IDFACTURASVENTA = 5",
        });
        abrirSesion();
        TIBDatosVentas &m = *IBDatosVentas;
        // Has to match the grouping used for the statements just below, since the module picks
        // each row's record in the quarters by this key.
        m.Listado347PorNIF = porNif;
        TqnIBQuery *const t[] = {m.qModelo347_Trimestre1, m.qModelo347_Trimestre2, m.qModelo347_Trimestre3,
                                 m.qModelo347_Trimestre4};
        sentencia347(*m.qModelo347, porNif);
        for (TqnIBQuery *q : t)
            sentencia347(*q, porNif); // every key, grouped as the listing
        int ejecuciones = 0;
        // The hook is called for every executed query, so it counts only when the object is one of
        // the four quarters; the listing's own execution is left out. The comparison yields 0 or 1
        // and is added as such.
        data::setExecuteHook([&](QObject &o) {
            for (TqnIBQuery *q : t)
                ejecuciones += &o == q;
        });
        // The hook refers to local variables of this function. A failed check returns at once, so
        // the guard is what removes the hook on each way out; otherwise later queries would call
        // it with dead references.
        const auto sinGancho = qScopeGuard([] { data::setExecuteHook({}); });
        m.qModelo347->setParam("PAREMPRESA", 1);
        m.qModelo347->setParam("ParFechaFacturaDesde", QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
        m.qModelo347->setParam("ParFechaFacturaHasta", QDateTime(QDate(2023, 12, 31), QTime(0, 0)));

        // The listing's key column and the condition of the control query must describe the same
        // key, otherwise the expected figures would belong to another set of invoices.
        const QString campo = porNif ? "NIF" : "IDCLIENTES";
        const QString condicion = porNif ? "C.NIF = :CLAVE" : "F.CLIENTE = :CLAVE";
        // Two openings with two complete walks each. The second walk must be served from what the
        // first one fetched, while the second opening must run the quarters again, so that changed
        // data or dates are not missed.
        for (int apertura = 0; apertura < 2; ++apertura) {
            m.qModelo347->close();
            m.qModelo347->open();
            for (int vuelta = 0; vuelta < 2; ++vuelta) {
                int filas = 0, nulas = 0;
                QSet<int> trimestresConCifras;
                for (m.qModelo347->first(); !m.qModelo347->eof(); m.qModelo347->next()) {
                    ++filas;
                    const QVariant clave = m.qModelo347->fieldByName(campo)->value();
                    nulas += clave.isNull();
                    for (int i = 0; i < 4; ++i) {
                        TqnIBQuery &q = *t[i];
                        QVERIFY(q.isActive());
                        // For i = 1 this gives April 1 as the start. The end is found as the day
                        // before the first of the following month: June 1 plus a month less a day
                        // is June 30, which needs no table of month lengths.
                        const QDateTime desde(QDate(2023, 3 * i + 1, 1), QTime(0, 0));
                        const QDateTime hasta(QDate(2023, 3 * i + 3, 1).addMonths(1).addDays(-1), QTime(23, 59, 59));
                        QCOMPARE(q.param("ParFechaFacturaDesde").toDateTime(), desde);
                        QCOMPARE(q.param("ParFechaFacturaHasta").toDateTime(), hasta);
                        // the quarter of this key alone, as "=" compares (a null key: none)
                        const auto esperado = m_entorno.leer(
                            "SELECT COUNT(*), SUM(F.TOTALFACTURA) FROM FACTURASVENTA F"
                            " LEFT JOIN CLIENTES C ON C.IDCLIENTES = F.CLIENTE WHERE F.EMPRESA = 1"
                            " AND F.FECHAALTAFACTURA BETWEEN :DESDE AND :HASTA AND " + condicion,
                            {{"DESDE", desde}, {"HASTA", hasta}, {"CLAVE", clave}},
                            [](fb::Statement &st) { return qMakePair(st.asInt64(0), st.asDouble(1)); });
                        // COUNT without grouping returns one row even when nothing matches, so
                        // first() has something to read. For a null key "=" matches nothing and
                        // the count is 0, although the listing's row does have invoices.
                        const qint64 numero = esperado.first().first;
                        const QString donde = QString("%1 T%2").arg(clave.toString()).arg(i + 1);
                        if (numero == 0) {
                            // For a key without invoices in the quarter the query must look like
                            // an empty result, at both ends at once, even though it holds the
                            // records of other keys.
                            QVERIFY2(q.isEmpty() && q.eof() && q.bof(), qPrintable(donde));
                            continue;
                        }
                        // The quarter's result covers every key, but only the current row's record
                        // may be visible.
                        QCOMPARE(q.recordCount(), 1);
                        QVERIFY2(q.fieldByName("NUMEROFACTURAS")->asInteger() == numero, qPrintable(donde));
                        // The amounts are summed as floating-point numbers along two paths, so
                        // they are compared to within half a cent and not for equality.
                        QVERIFY2(std::abs(q.fieldByName("SUMATOTAL")->asFloat() - esperado.first().second) < 0.005,
                                 qPrintable(donde));
                        trimestresConCifras.insert(i);
                    }
                }
                // Customers 1 and 2 share one row by tax id and have one each by customer, hence 4
                // rows against 5. The trailing blank does not separate them, since the comparison
                // of texts in SQL ignores it. The null key appears only by tax id, for customer 3.
                QCOMPARE(filas, porNif ? 4 : 5);
                QCOMPARE(nulas, porNif ? 1 : 0);
                // Figures must have turned up in each of the four quarters during the walk.
                // Otherwise the test could pass on empty quarters alone.
                QCOMPARE(trimestresConCifras.size(), 4);
                // each quarter ran once for every opening of the listing, whatever the rows walked
                QCOMPARE(ejecuciones, 4 * (apertura + 1));
            }
        }
    }

    // The first two quarters and the fourth keep the module's own statements and only the third is
    // spoiled. The module runs the quarters in order and stops at the failure: those already open
    // stay open, and the exception leaves through the listing's open().
    void aQuarterQueryWithoutItsParametersFails()
    {
        abrirSesion();
        TIBDatosVentas &m = *IBDatosVentas;
        sentencia347(*m.qModelo347, false);
        m.qModelo347->setParam("PAREMPRESA", 1);
        m.qModelo347->setParam("ParFechaFacturaDesde", QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
        m.qModelo347->setParam("ParFechaFacturaHasta", QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
        // the third quarter is given a statement without the dates and ParBuscar: the first two
        // open, the error reaches the caller and the last two stay closed
        sentencia347(*m.qModelo347_Trimestre3, false);
        // Keeps only the company parameter, so setting the dates on this query is what has to
        // fail.
        m.qModelo347_Trimestre3->setSql(QStringList{"SELECT * FROM CLIENTES WHERE GRUPOEMPRESAS = :ParEmpresa"});
        QVERIFY_THROWS_EXCEPTION(std::exception, m.qModelo347->open());
        QVERIFY(m.qModelo347_Trimestre1->isActive());
        QVERIFY(m.qModelo347_Trimestre2->isActive());
        QVERIFY(!m.qModelo347_Trimestre3->isActive());
        QVERIFY(!m.qModelo347_Trimestre4->isActive());
    }
};

QTEST_MAIN(tst_IBDatosVentas)
#include "tst_ibdatosventas.moc"
