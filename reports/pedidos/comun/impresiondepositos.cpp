/*
 * Builds the common frame of the printed deposit reports and starts their runs in the report
 * engine. A derived class sets `m_titulo`, takes the layout and page header from `Diseno`, adds
 * its own bands and passes the result to `Ofrecer`, which ties the layout to its datasets.
 * `Preparar` and `Previsualizar` then both go through `empezar` before the engine works. The flag
 * `EsPrimeraVezSN` is shared with the derived class, whose band hooks can read and clear it.
 */
#include "reports/pedidos/comun/impresiondepositos.h"

#include "core/informes/origenesinforme.h"
#include "core/modules/tdatoscomunes.h"
#include "listings/impresion/tqrstandardpreview.h"
#include "platform/dataset/dataset.h"
#include "reports/comun/disenoencodigo.h"

using namespace report;

// `filas` is only stored here and called at the start of each run, so the table it returns need
// not exist yet when the object is made.
ImpresionDepositos::ImpresionDepositos(const QString &nombre, data::DataSet &(*filas)(), QObject *parent)
    : QObject(parent), m_filas(filas), m_origenes(std::make_unique<OrigenesInforme>())
{
    setObjectName(nombre);
}

// Defaulted here because the header only declares `OrigenesInforme`, and `std::unique_ptr` needs
// the full type to delete it.
ImpresionDepositos::~ImpresionDepositos() = default;

// Set `m_titulo` before the call, since it is copied into the title label. `cabecera` comes back
// filled but not yet in the layout: the caller adds its own items and then appends it.
Layout ImpresionDepositos::Diseno(const QString &nombre, const QString &principal, Band &cabecera, double alto,
                                  const QRectF &titulo, double puntosTitulo) const
{
    Layout l = disenoencodigo::Diseno(nombre, m_titulo, principal, 7);
    l.page.orientation = Orientation::Landscape;
    const auto negrita = [](ReportItem i, double puntos) { return disenoencodigo::Negrita(std::move(i), puntos); };
    cabecera = Band::make(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), alto);
    cabecera.add(disenoencodigo::Logo(QStringLiteral("tEmpresas")));
    cabecera.add(negrita(ReportItem::field(QStringLiteral("QRDBTextEmpresa"), {32, 0, 150, 6}, QStringLiteral("tEmpresas"),
                                           QStringLiteral("NOMBRE")),
                         10));
    cabecera.add(negrita(ReportItem::label(QStringLiteral("QRLabelTitulo"), titulo, m_titulo), puntosTitulo));
    const double x = 222;
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelFecha"), {x, 0, 16, 4}, QStringLiteral("Fecha:")));
    cabecera.add(ReportItem::system(QStringLiteral("QRSysDataFecha"), {x + 16, 0, 39, 4}, SystemDataKind::Date));
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelHora"), {x, 4.5, 16, 4}, QStringLiteral("Hora:")));
    cabecera.add(ReportItem::system(QStringLiteral("QRSysDataHora"), {x + 16, 4.5, 39, 4}, SystemDataKind::Time));
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelUsuario"), {x, 9, 16, 4}, QStringLiteral("Usuario:")));
    cabecera.add(ReportItem::field(QStringLiteral("QRDBTextUsuario"), {x + 16, 9, 39, 4}, QStringLiteral("qUsuarios"),
                                   QStringLiteral("USUARIO")));
    cabecera.add(ReportItem::system(QStringLiteral("QRSysDataPagina"), {x, 13.5, 55, 4}, SystemDataKind::PageNumber,
                                    QStringLiteral("Página.  ")));
    return l;
}

// `origenes` must hold at least one entry, because the name of the first is looked up as the
// master. A new source list replaces the previous one, so datasets of an earlier call are not
// offered again.
void ImpresionDepositos::Ofrecer(Layout l, const QList<QPair<QString, data::DataSet *>> &origenes)
{
    m_motor.layout() = std::move(l);
    m_origenes = std::make_unique<OrigenesInforme>();
    if (DatosComunes) {
        m_origenes->Ofrecer(QStringLiteral("tEmpresas"), *DatosComunes->tEmpresas);
        m_origenes->Ofrecer(QStringLiteral("qUsuarios"), *DatosComunes->qUsuarios);
    }
    for (const auto &[nombre, ds] : origenes)
        m_origenes->Ofrecer(nombre, *ds);
    m_motor.clearAvailableDatasets();
    m_origenes->OfrecerA(m_motor);
    m_motor.setMasterDataSet(m_origenes->Buscar(origenes.constFirst().first));
    // Every printing run starts again with its first row.
    m_motor.setBandHook(QStringLiteral("PageHeaderBand1"), [this](BandPrintEvent &e) {
        if (e.pageNumber() <= 1)
            EsPrimeraVezSN = true;
    });
}

// Pages left from an earlier run are dropped, so the next ones are made from the table's present
// rows.
void ImpresionDepositos::empezar()
{
    EsPrimeraVezSN = true;
    m_filas().first();
    m_motor.discardPages();
}

bool ImpresionDepositos::Preparar(QString *error)
{
    empezar();
    return m_motor.prepare(error);
}

bool ImpresionDepositos::Previsualizar(QWidget *padre)
{
    empezar();
    return PrevisualizarMotor(m_motor, nullptr, padre);
}
