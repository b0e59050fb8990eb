/*
 * Builds the query objects, memory table and data sources that the sales reports share, and keeps
 * the four quarter queries of the model 347 listing in step with the listing's current row. The
 * constructor creates the datasets, then the data sources that point at them, and publishes the
 * module through a global pointer. Work at run time hangs on dataset events: handlers set before
 * opening bind the company, lay out columns or both, and a scroll of the annual listing closes,
 * reopens or refilters the quarters. The key of the current row and a flag telling whether the
 * quarters belong to the present opening are the state shared between those events.
 */
#include "core/modules/tibdatosventas.h"

#include "core/modules/componentesmodulo.h"
#include "core/modules/tibdatosventassql.h"
#include "core/servicios/enlaceempresa.h"
#include "core/varios/varios.h"

#include <QDateTime>

#include <stdexcept>
#include <utility>
#include <vector>

// Null until a module is constructed and again after that module is destroyed, so code that can
// run outside its lifetime has to test it.
TIBDatosVentas *IBDatosVentas = nullptr;

namespace {

// A query of the module: its base statement also declares its fields, so that the columns stay
// the same whatever statement a report form gives it later.
TqnIBQueryCalculada *consulta(QObject *modulo, const char *nombre, const QString &sql)
{
    auto *q = CrearComponente<TqnIBQueryCalculada>(modulo, nombre);
    q->setSql(sql);
    q->SentenciaCampos = sql;
    q->bufferChunks = 100;
    return q;
}

// Takes a statement held as UTF-8 bytes and decodes it before passing it on, so that accented
// letters in the SQL survive the conversion to QString.
TqnIBQueryCalculada *consulta(QObject *modulo, const char *nombre, const char *sql)
{
    return consulta(modulo, nombre, QString::fromUtf8(sql));
}

// The grouped sales memory table: name, type and width of its fields, in their order.
struct CampoRx
{
    QString nombre;
    data::FieldType tipo;
    // Width for text fields; the numeric fields of the list below pass 0.
    int tamano;
};

// The table's columns are fixed by this list alone: an article block, the amounts, the customer,
// code and name pairs, then the ids. A column added here reaches the table because crearDatasets
// walks the result in order.
std::vector<CampoRx> camposVentasAgrupadas()
{
    std::vector<CampoRx> campos{{QStringLiteral("CODIGOARTICULO"), data::FieldType::String, 18},
                                {QStringLiteral("NOMBREARTICULO"), data::FieldType::String, 50}};
    // Amounts and counts alike are Float, so quantities such as NUMEROBULTOS or CANTIDADCAJAS can
    // hold fractions and sums without a change of type.
    for (const char *f :
         {"CANTIDADSTOCK1", "UNIDADESCONCARGO1", "UNIDADESSINCARGO1", "PRECIO", "PRECIOMINIMO", "PRECIOMAXIMO",
          "PRECIOPROMOCION", "PRECIOTARIFA", "PRECIOTARIFACONIVA", "IMPORTEDESCUENTOS", "IMPORTELINEA",
          "CANTIDADCAJAS", "UNIDADESCAJA", "PRECIOMEDIOCOSTE", "IMPORTEIVA", "IMPORTERECARGO", "IMPORTEBRUTO",
          "BASEIMPONIBLE", "BASECOMISION", "IMPORTECOMISIONES", "PRECIOPUNTOVERDE", "CANTIDADFORMATO",
          "UNIDADESFORMATOSTOCK1", "UNIDADESFORMATOSTOCK2", "NUMEROBULTOS", "UNIDADESSUELTAS", "UNIDADES",
          "CANTIDADASERVIR1", "CANTIDADASERVIR2", "CANTIDADVENDIDAS1", "CANTIDADVENDIDAS2",
          "PRECIOMEDIOCOSTEDEVENDIDAS", "IMPORTESOBREVENTAS", "CANTIDADDEVUELTA1", "CANTIDADDEVUELTA2",
          "PRECIOMEDIOCOSTEDEDEVOLUCIONES", "IMPORTESOBREDEVOLUCIONES", "ALCOHOL_CANTIDAD", "ALCOHOL_PRECIOIMPUESTO",
          "ALCOHOL_CAPACIDAD", "ALCOHOL_UNIDAD", "CANTIDADSTOCK2", "UNIDADESCONCARGO2", "UNIDADESSINCARGO2",
          "PRECIODIVISA"})
        campos.push_back({QLatin1String(f), data::FieldType::Float, 0});
    campos.push_back({QStringLiteral("CODIGOCLIENTE"), data::FieldType::String, 7});
    campos.push_back({QStringLiteral("NOMBRECLIENTE"), data::FieldType::String, 50});
    for (const char *par :
         {"ACTIVIDAD", "SERIE", "FORMAPAGO", "RUTAS", "ASUNTO", "AGENTEVENTA", "ALMACEN", "GRUPOCLIENTES",
          "TIPOCLIENTES", "ZONA", "FAMILIA", "PROVEEDOR", "FABRICANTE", "MARCA", "GAMA", "GRUPOFAMILIA", "TARIFA"}) {
        // Each suffix yields two columns: SERIE gives CODIGOSERIE with width 4 and NOMBRESERIE
        // with width 35.
        const QString sufijo = QLatin1String(par);
        campos.push_back({QStringLiteral("CODIGO") + sufijo, data::FieldType::String, 4});
        // the zone's name column is NOMBREZONAS
        campos.push_back({QStringLiteral("NOMBRE") + sufijo + (sufijo == QLatin1String("ZONA") ? QStringLiteral("S") : QString()),
                          data::FieldType::String, 35});
    }
    for (const char *f : {"IDFAMILIASARTICULOS", "IDPROVEEDORES", "IDFABRICANTES", "IDMARCAS", "IDGAMAS",
                          "IDGRUPOSFAMILIAS", "IDACTIVIDADESARTICULOS", "IDCLIENTES"})
        campos.push_back({QLatin1String(f), data::FieldType::Integer, 0});
    campos.push_back({QStringLiteral("NOMBRECLIENTEFICHA"), data::FieldType::String, 50});
    for (const char *f : {"IDARTICULOS", "IDSERIESDOCUMENTOS", "IDFORMASPAGO", "IDRUTAS", "IDASUNTOS",
                          "IDAGENTESVENTA", "IDALMACENES", "IDGRUPOSCLIENTES", "IDTIPOSCLIENTES", "IDZONAS",
                          "IDTARIFAS"})
        campos.push_back({QLatin1String(f), data::FieldType::Integer, 0});
    return campos;
}

// A quarter record's key against the row's, as the statement's `=` compares them: a null
// matches nothing, and texts compare without their trailing blanks.
bool MismaClave347(const QVariant &registro, const QVariant &fila)
{
    // Without this test a null would convert to 0 or to an empty text further down and would match
    // a real key of 0 or a blank one.
    if (registro.isNull() || fila.isNull())
        return false;
    // Numbers are compared as integers only when neither side is text. A mixed pair falls through
    // to the text comparison, where the number 42 and the text "42 " still match.
    if (registro.typeId() != QMetaType::QString && fila.typeId() != QMetaType::QString)
        return registro.toLongLong() == fila.toLongLong();
    // Only spaces at the end are dropped: "B123  " equals "B123", but " B123" does not, and a text
    // made of spaces alone equals an empty one. The result is a view into the argument, not a
    // copy, so the QString passed in must outlive it.
    auto sinBlancosFinales = [](const QString &t) {
        qsizetype n = t.size();
        while (n > 0 && t[n - 1] == u' ')
            --n;
        return QStringView(t).left(n);
    };
    // Both texts are kept in named variables because the views compared on the next line point
    // into them.
    const QString a = registro.toString(), b = fila.toString();
    return sinBlancosFinales(a) == sinBlancosFinales(b);
}

} // namespace

// The order matters: crearFuentes hands over the dataset pointers that crearDatasets fills in, and
// the global pointer is set last, when the module is complete.
TIBDatosVentas::TIBDatosVentas(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("IBDatosVentas"));
    crearDatasets();
    crearFuentes();
    AsignarBaseDatosModulo(*this);
    IBDatosVentas = this;
}

TIBDatosVentas::~TIBDatosVentas()
{
    // The handlers capture this and use members such as m_clave347, so the datasets are closed
    // while those members still exist.
    CerrarDatasets(*this);
    // A module constructed later may have taken over the global pointer; in that case it stays as
    // it is.
    if (IBDatosVentas == this)
        IBDatosVentas = nullptr;
}

// Creates the datasets first and attaches their handlers afterwards, since the handlers and the
// loop over the quarters use the pointers assigned here.
void TIBDatosVentas::crearDatasets()
{
    qModelo347 = consulta(this, "qModelo347", sqlventas::Modelo347);
    // The four quarters start from the same statement and differ only in the dates that
    // qModelo347AfterScroll binds.
    qModelo347_Trimestre1 = consulta(this, "qModelo347_Trimestre1", sqlventas::Modelo347Trimestre);
    qModelo347_Trimestre2 = consulta(this, "qModelo347_Trimestre2", sqlventas::Modelo347Trimestre);
    qModelo347_Trimestre3 = consulta(this, "qModelo347_Trimestre3", sqlventas::Modelo347Trimestre);
    qModelo347_Trimestre4 = consulta(this, "qModelo347_Trimestre4", sqlventas::Modelo347Trimestre);
    IBQIDHojaResumen = consulta(this, "IBQIDHojaResumen", sqlventas::IdHojaResumen);
    VentasGenerales = consulta(this, "VentasGenerales", sqlventas::VentasGenerales);
    TotalesVentasGenerales = consulta(this, "TotalesVentasGenerales", sqlventas::TotalesVentasGenerales);
    qInformeAlbaranesVenta = consulta(this, "qInformeAlbaranesVenta", sqlventas::InformeAlbaranesVenta());
    qTotalesInformeAlbaranesVenta =
        consulta(this, "qTotalesInformeAlbaranesVenta", sqlventas::TotalesInformeAlbaranesVenta());
    IBQInformePedidosVenta = consulta(this, "IBQInformePedidosVenta", sqlventas::InformePedidosVenta());
    IBQTotalesPedidosVenta = consulta(this, "IBQTotalesPedidosVenta", sqlventas::TotalesPedidosVenta());
    IBQLineasPedidoArticulos = consulta(this, "IBQLineasPedidoArticulos", sqlventas::LineasPedidoArticulos());
    IBQTotalesLineasPedidoArticulos =
        consulta(this, "IBQTotalesLineasPedidoArticulos", sqlventas::TotalesLineasPedidoArticulos());
    IBQLineasPedido = consulta(this, "IBQLineasPedido", sqlventas::LineasPedido);
    qInformePresupuestosVenta = consulta(this, "qInformePresupuestosVenta", sqlventas::InformePresupuestosVenta());
    qTotalesInformePresupuestosVenta =
        consulta(this, "qTotalesInformePresupuestosVenta", sqlventas::TotalesInformePresupuestosVenta());
    qLineasPresupuestoArticulos =
        consulta(this, "qLineasPresupuestoArticulos", sqlventas::LineasPresupuestoArticulos());
    qTotalesLineasPresupuestoArticulos =
        consulta(this, "qTotalesLineasPresupuestoArticulos", sqlventas::TotalesLineasPresupuestoArticulos());
    qInformeVentasAgrupadas = CrearComponente<TqnIBQuery>(this, "qInformeVentasAgrupadas");
    RxInformeVentasAgrupadas = CrearComponente<TqnRxMemoryData>(this, "RxInformeVentasAgrupadas");
    for (const CampoRx &c : camposVentasAgrupadas())
        RxInformeVentasAgrupadas->addField(c.nombre, c.tipo, c.tamano);
    qInformeVentasDetalladas = consulta(this, "qInformeVentasDetalladas", sqlventas::InformeVentasDetalladas());
    qTotalesInformeDetallado = consulta(this, "qTotalesInformeDetallado", sqlventas::TotalesInformeDetallado());
    qInformeVentasDetalladasCamiones =
        consulta(this, "qInformeVentasDetalladasCamiones", sqlventas::InformeVentasDetalladasCamiones());
    qAcumuladosPedidosVentaArticulos =
        consulta(this, "qAcumuladosPedidosVentaArticulos", sqlventas::AcumuladosPedidosVentaArticulos);

    // Before a dataset opens: the company, then its column layout in the company currency.
    auto empresaYDiseno = [this](void (TIBDatosVentas::*diseno)(int, int)) {
        // The handler outlives this function, so it holds its own copy of the method pointer. The
        // layout method receives currencies but no dataset, so each query must be paired with the
        // method written for it; a wrong pairing would lay out another query's columns.
        return [this, diseno](data::DataSet &ds) {
            // The company and the currency are read when the dataset opens, not when the handler
            // is created, so a change of session values shows at the next opening. Passing the
            // same currency twice shows the stored amounts unconverted.
            AsignarParametrosEmpresa(ds);
            (this->*diseno)(MonedaEmpresaSesion, MonedaEmpresaSesion);
        };
    };
    qModelo347->beforeOpen = [this](data::DataSet &ds) {
        // Cleared before the listing opens, so that the first scroll of the new opening finds it
        // false and discards quarters loaded for an earlier period.
        m_trimestres347Vigentes = false;
        SetqnCamposModelo347(ds);
    };
    qModelo347->afterScroll = [this](data::DataSet &ds) { qModelo347AfterScroll(ds); };
    // The quarters are reopened on every row of qModelo347: each keeps its statement prepared.
    // A quarter listing every key shows the record of the key of qModelo347's row.
    for (TqnIBQueryCalculada *q : {qModelo347_Trimestre1, qModelo347_Trimestre2, qModelo347_Trimestre3,
                                   qModelo347_Trimestre4}) {
        q->ReaperturaLigera = true;
        q->onFilterRecord = [this](data::DataSet &ds, bool &accept) {
            // The key column is chosen for each record tested, by the same flag that
            // qModelo347AfterScroll reads. Both places must choose alike, or a tax id would be
            // compared with a customer id.
            const QString clave = Listado347PorNIF ? QStringLiteral("NIF") : QStringLiteral("IDCLIENTES");
            accept = MismaClave347(ds.fieldByName(clave)->value(), m_clave347);
        };
    }
    IBQIDHojaResumen->beforeOpen = [](data::DataSet &ds) { AsignarParametrosEmpresa(ds); };
    VentasGenerales->beforeOpen = empresaYDiseno(&TIBDatosVentas::SetqnCamposInformesVentas);
    TotalesVentasGenerales->beforeOpen = empresaYDiseno(&TIBDatosVentas::SetqnCamposTotalesVentasGenerales);
    qInformeAlbaranesVenta->beforeOpen = empresaYDiseno(&TIBDatosVentas::SetqnCamposInformeAlbaranesVenta);
    qTotalesInformeAlbaranesVenta->beforeOpen =
        empresaYDiseno(&TIBDatosVentas::SetqnCamposTotalesInformeAlbaranesVenta);
    IBQInformePedidosVenta->beforeOpen = empresaYDiseno(&TIBDatosVentas::SetqnCamposInformePedidosVenta);
    IBQTotalesPedidosVenta->beforeOpen = empresaYDiseno(&TIBDatosVentas::SetqnCamposTotalesPedidosVenta);
    IBQLineasPedidoArticulos->beforeOpen = empresaYDiseno(&TIBDatosVentas::SetqnCamposLineasPedidoArticulos);
    IBQTotalesLineasPedidoArticulos->beforeOpen =
        empresaYDiseno(&TIBDatosVentas::SetqnCamposTotalesLineasPedidoVenta);
    // This query gets the column layout without the company parameters, which is why it has its
    // own handler instead of empresaYDiseno.
    IBQLineasPedido->beforeOpen = [this](data::DataSet &) {
        SetqnCamposLineasPedido(MonedaEmpresaSesion, MonedaEmpresaSesion);
    };
    qInformePresupuestosVenta->beforeOpen = empresaYDiseno(&TIBDatosVentas::SetqnCamposInformePresupuestosVenta);
    qTotalesInformePresupuestosVenta->beforeOpen =
        empresaYDiseno(&TIBDatosVentas::SetqnCamposTotalesInformePresupuestosVenta);
    qLineasPresupuestoArticulos->beforeOpen =
        empresaYDiseno(&TIBDatosVentas::SetqnCamposLineasPresupuestoArticulos);
    qTotalesLineasPresupuestoArticulos->beforeOpen =
        empresaYDiseno(&TIBDatosVentas::SetqnCamposTotalesLineasPresupuestoArticulos);
    qInformeVentasDetalladas->beforeOpen =
        empresaYDiseno(&TIBDatosVentas::SetqnCamposInformeAlbaranesVentaDatallado);
    // Here only the company is bound; no column layout is run on opening.
    qInformeVentasDetalladasCamiones->beforeOpen = [](data::DataSet &ds) { AsignarParametrosEmpresa(ds); };
    // The order accumulations carry the company filter like every other statement of the module,
    // so their company is bound here too.
    qAcumuladosPedidosVentaArticulos->beforeOpen =
        empresaYDiseno(&TIBDatosVentas::SetqnCamposqAcumuladosPedidosVentaArticulos);
}

// Must run after crearDatasets, because the dataset pointers have no value before it.
void TIBDatosVentas::crearFuentes()
{
    dsModelo347 = CrearFuente(this, "dsModelo347", qModelo347, false);
    dsModelo347_Trimestre1 = CrearFuente(this, "dsModelo347_Trimestre1", qModelo347_Trimestre1, false);
    dsModelo347_Trimestre2 = CrearFuente(this, "dsModelo347_Trimestre2", qModelo347_Trimestre2, false);
    dsModelo347_Trimestre3 = CrearFuente(this, "dsModelo347_Trimestre3", qModelo347_Trimestre3, false);
    dsModelo347_Trimestre4 = CrearFuente(this, "dsModelo347_Trimestre4", qModelo347_Trimestre4, false);
    dsVentasGenerales = CrearFuente(this, "dsVentasGenerales", VentasGenerales, true);
    dsTotalesVentasGenerales = CrearFuente(this, "dsTotalesVentasGenerales", TotalesVentasGenerales, true);
    dsInformeAlbaranesVenta = CrearFuente(this, "dsInformeAlbaranesVenta", qInformeAlbaranesVenta, false);
    dsTotalesInformeAlbaranesVenta =
        CrearFuente(this, "dsTotalesInformeAlbaranesVenta", qTotalesInformeAlbaranesVenta, false);
    dsInformePedidosVenta = CrearFuente(this, "dsInformePedidosVenta", IBQInformePedidosVenta, true);
    dsTotalesPedidosVenta = CrearFuente(this, "dsTotalesPedidosVenta", IBQTotalesPedidosVenta, true);
    dsLineasPedidoArticulos = CrearFuente(this, "dsLineasPedidoArticulos", IBQLineasPedidoArticulos, true);
    dsTotalesLineasPedidoArticulos =
        CrearFuente(this, "dsTotalesLineasPedidoArticulos", IBQTotalesLineasPedidoArticulos, false);
    dsLineasPedido = CrearFuente(this, "dsLineasPedido", IBQLineasPedido, true);
    dsInformePresupuestosVenta = CrearFuente(this, "dsInformePresupuestosVenta", qInformePresupuestosVenta, false);
    dsTotalesInformePresupuestosVenta =
        CrearFuente(this, "dsTotalesInformePresupuestosVenta", qTotalesInformePresupuestosVenta, false);
    dsLineasPresupuestoArticulos =
        CrearFuente(this, "dsLineasPresupuestoArticulos", qLineasPresupuestoArticulos, false);
    dsTotalesLineasPresupuestoArticulos =
        CrearFuente(this, "dsTotalesLineasPresupuestoArticulos", qTotalesLineasPresupuestoArticulos, false);
    // The grouped report is shown from the memory table, so the source is tied to that table and
    // not to qInformeVentasAgrupadas.
    dsRxInformeVentasAgrupadas = CrearFuente(this, "dsRxInformeVentasAgrupadas", RxInformeVentasAgrupadas, false);
    dsInformeVentasDetalladas = CrearFuente(this, "dsInformeVentasDetalladas", qInformeVentasDetalladas, false);
    dsTotalesInformeDetallado = CrearFuente(this, "dsTotalesInformeDetallado", qTotalesInformeDetallado, false);
    dsInformeVentasDetalladasCamiones =
        CrearFuente(this, "dsInformeVentasDetalladasCamiones", qInformeVentasDetalladasCamiones, false);
    dsAcumuladosPedidosVentaArticulos =
        CrearFuente(this, "dsAcumuladosPedidosVentaArticulos", qAcumuladosPedidosVentaArticulos, false);
}

// Works in two passes: first it closes the quarters whose rows no longer serve, then it opens
// those that are closed and refilters those still open. The current key is stored between the two
// passes.
void TIBDatosVentas::qModelo347AfterScroll(data::DataSet &DataSet)
{
    // In any other state the quarters and their flag stay untouched, so the next scroll in browse
    // state does the work.
    if (DataSet.state() != data::DataSetState::Browse)
        return;
    auto *modelo = static_cast<TqnIBQuery *>(qModelo347);
    // The period comes from the parameters the listing was run with. Only the years of these two
    // dates are used below.
    const QDate inicio = modelo->param(QStringLiteral("ParFechaFacturaDesde")).toDateTime().date();
    const QDate fin = modelo->param(QStringLiteral("ParFechaFacturaHasta")).toDateTime().date();
    const QString clave = Listado347PorNIF ? QStringLiteral("NIF") : QStringLiteral("IDCLIENTES");
    const QVariant valor = qModelo347->fieldByName(clave)->value();
    const QString buscar = QStringLiteral("ParBuscar");

    TqnIBQueryCalculada *const trimestres[] = {qModelo347_Trimestre1, qModelo347_Trimestre2, qModelo347_Trimestre3,
                                               qModelo347_Trimestre4};
    // The quarters by key run again for every row; those of every key once per opening of the
    // listing, on its first row.
    const bool vigentes = std::exchange(m_trimestres347Vigentes, true);
    // On the first row after an opening, each open quarter is closed. On later rows only those
    // with ParBuscar are, since their rows belong to the previous key; the others keep their rows.
    for (TqnIBQueryCalculada *q : trimestres)
        if (q->isActive() && (!vigentes || q->hasParam(buscar)))
            q->close();
    // Must be set before the filter is switched on or a quarter is opened, because onFilterRecord
    // compares each record with it.
    m_clave347 = valor;
    for (int t = 0; t < 4; ++t) {
        TqnIBQueryCalculada &q = *trimestres[t];
        // ParBuscar is optional, but these three must be in the statement, which a report may have
        // replaced. The check is made quarter by quarter, so when the third one fails the first
        // two have already been handled.
        for (const char *p : {"ParFechaFacturaDesde", "ParFechaFacturaHasta", "ParEmpresa"})
            if (!q.hasParam(QLatin1String(p)))
                throw std::runtime_error(std::string(q.objectName().toStdString()) + ": falta el parámetro " + p);
        if (q.isActive()) {
            // every key of the period is held: the row's own is shown
            q.setFiltered(true);
            continue;
        }
        // The quarter of the start date's year to the quarter of the end date's year.
        const QDate desde(inicio.year(), 3 * t + 1, 1);
        // Going to the first of the next month and back one day avoids a table of month lengths.
        // For t = 1 and year 2023, the start is 1 April, and 1 June becomes 1 July and then 30
        // June. For t = 3, 1 December passes through 1 January of the next year and ends on 31
        // December.
        const QDate hasta = QDate(fin.year(), 3 * t + 3, 1).addMonths(1).addDays(-1);
        q.setParam(QStringLiteral("ParFechaFacturaDesde"), QDateTime(desde, QTime(0, 0, 0)));
        // The last second of the day is used so that rows carrying a time on the quarter's last
        // day fall inside the range.
        q.setParam(QStringLiteral("ParFechaFacturaHasta"), QDateTime(hasta, QTime(23, 59, 59)));
        q.setParam(QStringLiteral("ParEmpresa"), IdEmpresaSesion);
        if (q.hasParam(buscar)) {
            // The statement itself limits the rows to the key here, so a filter left on by an
            // earlier statement that listed every key is switched off before opening.
            q.setFiltered(false);
            q.setParam(buscar, valor);
            q.open();
            // Places the quarter on the row's key. The result is not checked: a customer without
            // operations in the quarter is an ordinary case.
            q.locate(clave, valor.toString());
        } else {
            q.setFiltered(true);
            q.open();
            // Loads the whole result now, in blocks of up to 1000 rows, because later rows of the
            // listing only filter what is held and their key may be anywhere in it. The second
            // condition ends the loop when a fetch brings nothing, even if more rows are still
            // announced.
            while (q.canFetchMore() && q.fetchRows(1000) > 0) {
            }
        }
    }
}
