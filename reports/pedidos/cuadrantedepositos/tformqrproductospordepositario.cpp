/*
 * Prints the deposit matrix as a landscape table with up to eight customer columns. `Inicializar`
 * sets the title, `InicializarCampos` collects the ticked customer codes, and `construirDiseno`
 * turns them into column titles and bound fields. The rows come from `RxDepositos`, whose
 * per-customer fields must already exist under the names built here. Two detail bands stand for
 * the same row, one plain and one for the total, and their hooks share `m_totalActual` so that
 * just one of them prints.
 */
#include "reports/pedidos/cuadrantedepositos/tformqrproductospordepositario.h"

#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatosinformes.h"
#include "reports/comun/disenoencodigo.h"

namespace {

using namespace report;

// The fields name their dataset by this text, so it has to be the name under which the table is
// offered to the engine.
const QString kFilas = QStringLiteral("RxDepositos");
const QString kArticulo = QStringLiteral("QRBandArticulo");
const QString kTotal = QStringLiteral("QRBandTotal");
constexpr int kMaximo = 8;

// Columns in millimetres: code, name, unit, eight customers and the total.
constexpr double kXCodigo = 0, kAnchoCodigo = 24, kXNombre = 24, kAnchoNombre = 50, kXMedida = 74, kAnchoMedida = 14;
// The total column starts at 88 + 8 * 20 = 248 and ends at 248 + 29 = 277, level with the right
// edge of the header's date block (222 + 55). Changing a width or `kMaximo` moves that edge.
constexpr double kXClientes = 88, kAnchoCliente = 20, kXTotal = kXClientes + kMaximo * kAnchoCliente, kAnchoTotal = 29;
constexpr double kAlto = 8;

FontSpec fuente(double puntos, bool negrita)
{
    FontSpec f;
    f.pointSize = puntos;
    f.bold = negrita;
    return f;
}

// A detail band of the matrix: normal rows, or the total row in bold on grey.
Band banda(const QString &nombre, bool total, const QStringList &campos, const QString &campoTotal)
{
    // Item names take a different prefix in each band, so the two detail bands do not repeat a
    // name.
    Band b = Band::make(BandKind::Detail, nombre, kAlto);
    b.color = total ? QColor(0xE2, 0xE2, 0xE2) : QColor(Qt::white);
    const QString p = total ? QStringLiteral("QRDBTextTotal") : QStringLiteral("QRDBText");
    auto agregar = [&](const QString &n, double x, double ancho, const QString &campo, Alignment a, FontSpec f) {
        // Items fill the whole height of the band and have side lines only, so the column borders
        // run on from row to row.
        ReportItem i = ReportItem::field(n, {x, 0, ancho, kAlto}, kFilas, campo, a);
        i.font = f;
        i.wordWrap = true;
        i.frame.left = i.frame.right = true;
        b.add(i);
    };
    agregar(p + QStringLiteral("Codigo"), kXCodigo, kAnchoCodigo, QStringLiteral("Codigo"), Alignment::Left,
            fuente(total ? 8 : 6, total));
    agregar(p + QStringLiteral("Nombre"), kXNombre, kAnchoNombre, QStringLiteral("Nombre"), Alignment::Left, fuente(7, false));
    agregar(p + QStringLiteral("Medida"), kXMedida, kAnchoMedida, QStringLiteral("UnidadDeMedida"), Alignment::Center,
            fuente(total ? 8 : 7, total));
    // `campos` may hold fewer than eight names. With three customers the columns start at 88, 108
    // and 128, and the total still prints at 248, leaving the space between them empty.
    for (int n = 0; n < campos.size(); ++n)
        agregar(p + QStringLiteral("Cliente%1").arg(n + 1), kXClientes + n * kAnchoCliente, kAnchoCliente, campos.at(n),
                Alignment::Right, fuente(6.5, total));
    agregar(p + QStringLiteral("TotalFila"), kXTotal, kAnchoTotal, campoTotal, Alignment::Right, fuente(6.5, total));
    return b;
}

} // namespace

// The lambda captures nothing, so it converts to the plain function pointer the base class stores.
// `DatosInformes` is read when it is called and must exist by then.
TFormQRProductosPorDepositario::TFormQRProductosPorDepositario(QObject *parent)
    : ImpresionDepositos(QStringLiteral("FormQRProductosPorDepositario"),
                         []() -> data::DataSet & { return *DatosInformes->RxDepositos; }, parent)
{
}

TFormQRProductosPorDepositario::~TFormQRProductosPorDepositario() = default;

QString TFormQRProductosPorDepositario::TituloListado(bool porFamilias)
{
    return porFamilias ? QStringLiteral("(1) Interno: Tabla Cuadrante de productos por Depositario (Por Familias)")
                       : QStringLiteral("(1) Interno: Tabla Cuadrante de productos por Depositario (Por Artículos)");
}

void TFormQRProductosPorDepositario::Inicializar(bool porFamilias, int Ver)
{
    // The title goes first because building the layout copies it into the header label.
    m_titulo = TituloListado(porFamilias);
    InicializarCampos(Ver);
}

void TFormQRProductosPorDepositario::InicializarCampos(int Ver)
{
    EsPrimeraVezSN = true;
    // A view other than 2 or 3 counts as the full one, here and in the choice of fields.
    m_vista = Ver == 2 ? QStringLiteral("Ver Importes") : Ver == 3 ? QStringLiteral("Ver Unidades") : QStringLiteral("Ver Todo");
    // The first eight ticked customers of the list, in its order.
    m_codigos.clear();
    data::DataSet &c = *DatosInformes->RxClientesConDepositos;
    if (c.isActive()) {
        // The same table feeds the customer grid, so its current row is put back after the walk. A
        // closed table leaves the list empty and the print without customer columns.
        const data::Bookmark marca = c.bookmark();
        for (c.first(); !c.eof() && m_codigos.size() < kMaximo; c.next())
            if (c.fieldByName(QStringLiteral("Visualizar"))->asInteger() == 1)
                m_codigos << c.fieldByName(QStringLiteral("Codigo"))->asString();
        c.gotoBookmark(marca);
    }
    construirDiseno(Ver);
}

void TFormQRProductosPorDepositario::construirDiseno(int Ver)
{
    Band cabecera;
    // The height 42 is where the boxed column titles end: they start at 34 and are 8 high, so the
    // first row follows directly below them.
    Layout l = ImpresionDepositos::Diseno(QStringLiteral("QRProductosPorDepositario"), kFilas, cabecera, 42,
                                          {32, 8, 180, 6}, 11);
    cabecera.add(disenoencodigo::Negrita(ReportItem::label(QStringLiteral("QRLabelVista"), {32, 15, 80, 5}, m_vista), 9));
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelNota"), {32, 21, 180, 5},
                                   QStringLiteral("Las columnas corresponden a los Códigos de Clientes con Depósitos")));
    // The boxed column titles: the customers' codes replace "Titulo 1" to "Titulo 8".
    auto titulo = [&cabecera](const QString &nombre, double xx, double ancho, const QString &texto, bool activo) {
        ReportItem i = disenoencodigo::Negrita(ReportItem::label(nombre, {xx, 34, ancho, 8}, texto, Alignment::Center), 7);
        i.frame.left = i.frame.right = i.frame.top = i.frame.bottom = true;
        i.enabled = activo;
        cabecera.add(i);
    };
    titulo(QStringLiteral("QRLabelCodigo"), kXCodigo, kAnchoCodigo, QStringLiteral("Código"), true);
    titulo(QStringLiteral("QRLabelDescripcion"), kXNombre, kAnchoNombre, QStringLiteral("Descripción"), true);
    titulo(QStringLiteral("QRLabelMedida"), kXMedida, kAnchoMedida, QStringLiteral("Medida"), true);
    // All eight title boxes are made, but those without a customer are disabled. With three codes,
    // boxes 4 to 8 keep their "Titulo" text and are switched off.
    for (int n = 0; n < kMaximo; ++n)
        titulo(QStringLiteral("QRLabelTitulo%1").arg(n + 1), kXClientes + n * kAnchoCliente, kAnchoCliente,
               n < m_codigos.size() ? m_codigos.at(n) : QStringLiteral("Titulo %1").arg(n + 1), n < m_codigos.size());
    titulo(QStringLiteral("QRLabelTotal"), kXTotal, kAnchoTotal, QStringLiteral("Total"), true);
    l.bands.append(cabecera);

    // The customers' value fields and the total, bound to the view's fields.
    const QString prefijo = Ver == 2 ? QStringLiteral("COSTO_") : Ver == 3 ? QStringLiteral("CANTIDAD_") : QString();
    QStringList campos;
    // For customer 0012 the bound field is 0012 in view 1, COSTO_0012 in view 2 and CANTIDAD_0012
    // in view 3. The form creates these fields under the same prefixes.
    for (const QString &c : m_codigos)
        campos << prefijo + c;
    const QString total = Ver == 2 ? QStringLiteral("Total_Costo") : Ver == 3 ? QStringLiteral("Total_Unidades") : QStringLiteral("Total");
    // The article band must stay ahead of the total band: its hook decides what kind of row this
    // is, and the other hook reads the result.
    l.bands.append(banda(kArticulo, false, campos, total));
    l.bands.append(banda(kTotal, true, campos, total));
    l.bands.append(Band::make(BandKind::Summary, QStringLiteral("SummaryBand1"), 2));
    Ofrecer(std::move(l), {{kFilas, DatosInformes->RxDepositos}});

    // The first band of a run prints as an ordinary row; then the total row in its own look.
    const auto esTotal = [this] {
        // Reading the flag also clears it, so this may run just once per row. That is why the
        // second hook uses the stored `m_totalActual` and does not ask again.
        const bool primera = EsPrimeraVezSN;
        EsPrimeraVezSN = false;
        return !primera && DatosInformes->RxDepositos->fieldByName(QStringLiteral("Codigo"))->asString() == QLatin1String("TOTAL");
    };
    m_motor.setBandHook(kArticulo, [this, esTotal](BandPrintEvent &e) {
        m_totalActual = esTotal();
        if (m_totalActual)
            e.skipBand();
    });
    m_motor.setBandHook(kTotal, [this](BandPrintEvent &e) {
        if (!m_totalActual)
            e.skipBand();
    });
    // Pages prepared with an earlier layout no longer match the new columns.
    m_motor.discardPages();
}
