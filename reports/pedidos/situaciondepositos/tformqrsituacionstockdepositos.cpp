/*
 * Prints the rows already held in RxDepositosCliente and works out no amounts of its own.
 * Inicializar stores the choices and builds the layout: a page header with the column titles,
 * three detail bands that are alternative looks of one row, and in the detailed form a sub-band of
 * delivery-note lines. During printing the hook of the first detail band calls decidirEstilo,
 * which sets m_estilo and opens or closes the lines query; the other two detail bands only read
 * m_estilo and skip themselves unless it is theirs. The order of the bands therefore matters.
 */
#include "reports/pedidos/situaciondepositos/tformqrsituacionstockdepositos.h"

#include "core/data/tqnrxmemorydata.h"
#include "core/modules/camposservidor.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/varios/varios.h"
#include "reports/comun/disenoencodigo.h"

namespace {

using namespace report;

// The first two names tie the fields of the layout to the data sets given to Ofrecer, the rest tie
// the bands to their hooks. A name that differs in one place breaks that link.
const QString kFilas = QStringLiteral("RxDepositosCliente");
const QString kLineas = QStringLiteral("qDetalleAlbaranesDeposito");
const QString kCabecera = QStringLiteral("QRBandCabecera");
const QString kTotal = QStringLiteral("QRBandTotal");
const QString kArticulo = QStringLiteral("QRBandArticulo");
const QString kAlbaranes = QStringLiteral("QRSubDetailAlbaranes");

// The columns: left edge and width in millimetres, heading ("~" breaks it), field of a row,
// alignment; then the field of a delivery-note line printed under it (none: the report's own).
struct ColumnaSituacion
{
    disenoencodigo::Columna columna;
    // Null for the first three columns: under them the line prints its number, date and reference
    // instead.
    const char *linea;
};

// The columns touch each other: each left edge is the previous edge plus its width, as 30 + 54 =
// 84, up to 254 + 23 = 277 mm. A changed width moves all the edges after it. The position in the
// table also gives the number at the end of the item names, so inserting a column shifts the 1, 2
// and 3 that bandaFilas styles apart.
const ColumnaSituacion kColumnas[] = {
    {{0, 30, "Código", "Codigo", false}, nullptr},
    {{30, 54, "Descripción", "Nombre", false}, nullptr},
    {{84, 16, "Unidad~Medida", "UnidadDeMedida", false}, nullptr},
    {{100, 22, "Entregado~en~DEPÓSITO", "Cantidad", true}, "Cantidad"},
    {{122, 22, "TOTAL~ASIGNADO", "Cantidad_PreAsignada", true}, "CANTIDAD_PREASIGNADA"},
    {{144, 22, "TOTAL~USADO", "Cantidad_Usada", true}, "CANTIDAD_USADA"},
    {{166, 22, "TOTAL~STOCK~DISPONIBLE", "Cantidad_Disponible", true}, "CANTIDAD_DISPONIBLE"},
    {{188, 22, "COMPRA~PRECIO~MEDIO", "PrecioMedioCoste", true}, "PrecioMedioCompra"},
    {{210, 22, "COMPRA~TOTAL~COSTO", "Total_Costo", true}, "PRECIOMEDIOCOSTE"},
    {{232, 22, "Sobre la Venta~Precio Medio", "PrecioMedioVenta", true}, "PrecioMedioVenta"},
    {{254, 23, "Sobre la Venta~Total Vendido", "Total_Vendido", true}, "IMPORTELINEA"},
};

QList<disenoencodigo::Columna> columnas()
{
    QList<disenoencodigo::Columna> l;
    for (const ColumnaSituacion &c : kColumnas)
        l << c.columna;
    return l;
}

// The look of one field of a detail band.
void estilo(Band &b, const QString &nombre, double puntos, bool negrita, QColor color = Qt::black)
{
    for (ReportItem &i : b.items)
        if (i.name == nombre) {
            // A whole new font replaces whatever the item had, so size, weight and colour all have
            // to come from the arguments.
            FontSpec f;
            f.pointSize = puntos;
            f.bold = negrita;
            f.color = color;
            i.font = f;
            i.frame.left = i.frame.right = true;
        }
}

// A detail band of the rows: code, name and unit as given, the values in `puntosValores`.
Band bandaFilas(const QString &nombre, const QString &prefijo, QColor fondo, double puntosCodigo, bool negritaCodigo,
                QColor colorCodigo, double puntosNombre, bool negritaNombre, QColor colorNombre, double puntosUnidad,
                bool negritaUnidad, bool negritaValores)
{
    Band b = Band::make(BandKind::Detail, nombre, 6);
    b.color = fondo;
    // Columnas produces titles and fields together. The titles of this call go to a band that is
    // dropped, since they belong once in the page header and not in each detail band.
    Band sinTitulos;
    disenoencodigo::Columnas(columnas(), sinTitulos, 0, b, kFilas, prefijo, 7);
    estilo(b, prefijo + QLatin1Char('1'), puntosCodigo, negritaCodigo, colorCodigo);
    estilo(b, prefijo + QLatin1Char('2'), puntosNombre, negritaNombre, colorNombre);
    estilo(b, prefijo + QLatin1Char('3'), puntosUnidad, negritaUnidad);
    // Columns 4 to 11 hold the values; the first three were styled one by one above.
    for (int n = 4; n <= int(std::size(kColumnas)); ++n)
        estilo(b, prefijo + QString::number(n), 7, negritaValores);
    // The table's flag can only ask for right alignment or not, so the centred unit column is set
    // afterwards.
    for (ReportItem &i : b.items)
        if (i.name == prefijo + QLatin1Char('3'))
            i.alignment = Alignment::Center;
    return b;
}

} // namespace

// The base receives a function and not the data set itself, so DatosInformes is looked up when the
// function is called and not while this object is built.
TFormQRSituacionStockDepositos::TFormQRSituacionStockDepositos(QObject *parent)
    : ImpresionDepositos(QStringLiteral("FormQRSituacionStockDepositos"),
                         []() -> data::DataSet & { return *DatosInformes->RxDepositosCliente; }, parent)
{
}

TFormQRSituacionStockDepositos::~TFormQRSituacionStockDepositos() = default;

QString TFormQRSituacionStockDepositos::TituloListado(bool detallado)
{
    return detallado ? QStringLiteral("(2) Situación Stock: Productos en Deposito (Detallado)")
                     : QStringLiteral("(2) Situación Stock: Productos en Deposito");
}

// The members are set before construirDiseno because the layout depends on DetalladoSN.
// EsPrimeraVezSN makes the next row printed the customer's header, and CodigoCliente is the bare
// code that abrirLineas later gives to the query.
void TFormQRSituacionStockDepositos::Inicializar(const QString &codigoCliente, bool detallado, bool porFamilias)
{
    CodigoCliente = codigoCliente;
    DetalladoSN = detallado;
    m_porFamilias = porFamilias;
    EsPrimeraVezSN = true;
    m_titulo = TituloListado(detallado);
    // The lines' fields exist before their first opening, for the layout to name them.
    TqnIBQueryCalculada &q = *DatosInformes->qDetalleAlbaranesDeposito;
    // A query that is open or already has fields is left as it is.
    if (!q.isActive() && q.fieldCount() == 0)
        DeclararCamposServidor(q, q.sqlText(), q.CamposCalculados, {}, q.OrdenCampos);
    construirDiseno();
}

void TFormQRSituacionStockDepositos::construirDiseno()
{
    // Diseno fills this band by reference; the column titles are added to it further down, before
    // it joins the layout.
    Band cabecera;
    Layout l = ImpresionDepositos::Diseno(QStringLiteral("QRSituacionStockDepositos"), kFilas, cabecera, 40,
                                          {32, 10, 180, 7}, 12);
    // The boxed column titles, up to three lines each.
    Band articulo = bandaFilas(kArticulo, QStringLiteral("QRDBTextArticulo"), DetalladoSN ? QColor(0xF3, 0xF3, 0xF3) : QColor(Qt::white),
                               6, DetalladoSN, Qt::black, 7, DetalladoSN, Qt::black, 7, DetalladoSN, DetalladoSN);
    // This second call is made for the titles, which go to the page header. It also adds a second
    // set of fields to the article band, under a prefix of their own so that they can be told
    // apart and removed next.
    disenoencodigo::Columnas(columnas(), cabecera, 24, articulo, kFilas, QStringLiteral("QRDBTextSinUso"), 7, true);
    articulo.items.erase(std::remove_if(articulo.items.begin(), articulo.items.end(),
                                        [](const ReportItem &i) { return i.name.startsWith(QLatin1String("QRDBTextSinUso")); }),
                         articulo.items.end());
    for (ReportItem &i : cabecera.items)
        if (i.name.startsWith(QLatin1String("QRLabelColumna"))) {
            // Tall enough for the headings that \"~\" breaks into three lines, such as TOTAL,
            // STOCK, DISPONIBLE.
            i.geometry.setHeight(14);
            i.alignment = Alignment::Center;
        }
    // The layout receives a copy, so changes to this band have to be made before this point.
    l.bands.append(cabecera);

    // One detail band per look; the first of each row decides which one prints it.
    l.bands.append(bandaFilas(kCabecera, QStringLiteral("QRDBTextCabecera"), QColor(0xE2, 0xE2, 0xE2), 8, true, Qt::red,
                              8, true, Qt::red, 7, false, false));
    l.bands.append(bandaFilas(kTotal, QStringLiteral("QRDBTextTotal"), QColor(0xE2, 0xE2, 0xE2), 8, false, Qt::black, 8,
                              true, Qt::black, 8, true, true));
    l.bands.append(articulo);

    // The sub-band exists only in the detailed form; the layout is therefore built again whenever
    // Inicializar changes the choice.
    if (DetalladoSN) {
        Band lineas = Band::make(BandKind::SubDetail, kAlbaranes, 4.5);
        lineas.dataSet = kLineas;
        auto campo = [&lineas](const char *nombre, double x, double ancho, const char *dato, Alignment a) {
            ReportItem i = ReportItem::field(QLatin1String(nombre), {x, 0, ancho, 4.5}, kLineas, QLatin1String(dato), a);
            FontSpec f;
            f.pointSize = 6;
            i.font = f;
            lineas.add(i);
        };
        // The label starts empty and gets its text from the band's hook, because it joins two
        // fields of the line.
        ReportItem albaran = ReportItem::label(QStringLiteral("QRLabelAlbaran"), {0, 0, 30, 4.5}, QString());
        FontSpec f;
        f.pointSize = 6;
        albaran.font = f;
        lineas.add(albaran);
        campo("QRDBTextFechaAlbaran", 30, 16, "FECHAALBARAN", Alignment::Left);
        campo("QRDBTextReferencia", 47, 37, "REFERENCIAALBARAN", Alignment::Left);
        int n = 0;
        // The line's values reuse the left edge and width of the article's columns, so each one
        // prints right under the figure it details.
        for (const ColumnaSituacion &c : kColumnas) {
            ++n;
            if (c.linea)
                campo(qPrintable(QStringLiteral("QRDBTextLinea%1").arg(n)), c.columna.x, c.columna.ancho, c.linea,
                      Alignment::Right);
        }
        l.bands.append(lineas);
    }
    // The layout is moved away here and must not be used afterwards. The names in the pairs are
    // the ones its bands and fields refer to.
    Ofrecer(std::move(l), {{kFilas, DatosInformes->RxDepositosCliente}, {kLineas, DatosInformes->qDetalleAlbaranesDeposito}});

    // This band comes first among the detail bands, so the style is settled here before the other
    // two ask for it, and the lines query is ready before the sub-band is reached. Moving the band
    // down would make the others act on the previous row's style.
    m_motor.setBandHook(kCabecera, [this](BandPrintEvent &e) {
        decidirEstilo();
        if (m_estilo != Estilo::Cabecera)
            e.skipBand();
    });
    m_motor.setBandHook(kTotal, [this](BandPrintEvent &e) {
        if (m_estilo != Estilo::Total)
            e.skipBand();
    });
    m_motor.setBandHook(kArticulo, [this](BandPrintEvent &e) {
        if (m_estilo != Estilo::Articulo)
            e.skipBand();
    });
    // Series \"A  \" and number 125 print as \"A / 125\"; the trim takes off the blanks around the
    // series.
    m_motor.setBandHook(kAlbaranes, [](BandPrintEvent &e) {
        TqnIBQueryCalculada &q = *DatosInformes->qDetalleAlbaranesDeposito;
        e.setText(QStringLiteral("QRLabelAlbaran"), q.fieldByName(QStringLiteral("CODIGOSERIE"))->asString().trimmed()
                                                        + QStringLiteral(" / ")
                                                        + q.fieldByName(QStringLiteral("NUMERO"))->asString());
    });
    m_motor.discardPages();
}

void TFormQRSituacionStockDepositos::cerrarLineas()
{
    DatosInformes->qDetalleAlbaranesDeposito->close();
}

void TFormQRSituacionStockDepositos::abrirLineas()
{
    // The query is closed first so that the new parameters take effect on opening. The article is
    // the current row's code in RxDepositosCliente, so this has to run while the report stands on
    // that row.
    TqnIBQueryCalculada &q = *DatosInformes->qDetalleAlbaranesDeposito;
    q.close();
    q.setParam(QStringLiteral("PARIDEMPRESA"), IdEmpresaSesion);
    q.setParam(QStringLiteral("PARCODIGOCLIENTE"), CodigoCliente);
    q.setParam(QStringLiteral("PARCODIGOARTICULO"),
               DatosInformes->RxDepositosCliente->fieldByName(QStringLiteral("Codigo"))->asString());
    q.open();
}

void TFormQRSituacionStockDepositos::decidirEstilo()
{
    // The header is known by its place, the first row printed, and not by its content; the flag is
    // cleared at once so that the next row is judged by its name. The total row is known by the
    // text TOTAL that the window writes. In both cases the lines are closed, so that none of a
    // previous article remain under them.
    if (EsPrimeraVezSN) {
        EsPrimeraVezSN = false;
        m_estilo = Estilo::Cabecera;
        cerrarLineas();
    } else if (DatosInformes->RxDepositosCliente->fieldByName(QStringLiteral("Nombre"))->asString()
               == QLatin1String("TOTAL")) {
        m_estilo = Estilo::Total;
        cerrarLineas();
    } else {
        m_estilo = Estilo::Articulo;
        // The rows of a family view carry family codes: no delivery-note lines under them.
        if (DetalladoSN && !m_porFamilias)
            abrirLineas();
        else
            cerrarLineas();
    }
}
