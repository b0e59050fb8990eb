/*
 * Takes a statistics report from its statement to finished pages. PrepararDatos opens qListado,
 * empties the memory tables and lets the derived report fill its totals and set its display
 * formats; prepararMotor then gives the layout and the datasets to the engine. Preparar makes the
 * pages directly and Previsualizar does it through a replaceable viewer, and both end in
 * despuesDeImprimir, which closes the data. An open qListado is the sign that the data are built,
 * so closing it is what makes the next run query again. The remaining methods build bands and
 * totals for derived reports.
 */
#include "reports/estadisticas/comun/tformqrestadistica.h"

#include "core/components/tqnibquery.h"
#include "core/data/obtenertextocampo.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/informes/origenesinforme.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatoscomunes.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "listings/impresion/tqrstandardpreview.h"
#include "platform/dataset/field.h"
#include "reports/comun/disenoencodigo.h"
#include "reports/comun/fechaypagina.h"
#include "reports/estadisticas/comun/beneficiosestadisticas.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace {

// Blocks in a local event loop until the preview is destroyed, because the caller closes the data
// as soon as this returns and the preview works on the report's own engine.
bool mostrarEnVistaPrevia(TFormQREstadistica &informe, QWidget *padre)
{
    auto *vista = new TQRStandardPreview(padre);
    vista->setWindowModality(Qt::ApplicationModal);
    // Becomes null if the preview is destroyed during Preparar; waiting then for its destroyed
    // signal would never end.
    QPointer<TQRStandardPreview> vigilada(vista);
    QString error;
    if (!vista->Preparar(informe.Motor(), &error))
        return false;
    // The preview deletes itself when closed; until then the report stays alive.
    if (vigilada) {
        QEventLoop espera;
        QObject::connect(vista, &QObject::destroyed, &espera, &QEventLoop::quit);
        espera.exec();
    }
    return true;
}

} // namespace

// Can be replaced from outside; if it is left empty, Previsualizar only makes the pages and shows
// nothing.
std::function<bool(TFormQREstadistica &, QWidget *)> TFormQREstadistica::MostrarInforme = mostrarEnVistaPrevia;
std::function<const SeleccionEstadisticas *()> TFormQREstadistica::SeleccionAbierta;

TFormQREstadistica::TFormQREstadistica(QObject *parent)
    : QObject(parent), qListado(new TqnIBQuery(this)), m_origenes(std::make_unique<OrigenesInforme>())
{
    qListado->setObjectName(QStringLiteral("qListado"));
    if (DatosSesion) {
        qListado->setDatabase(DatosSesion->BaseDatosTessara);
        qListado->setTransaction(DatosSesion->IBTransaccion);
    }
    // Only the pointer is kept, so changes made later to the selection's fields are seen when the
    // statement is built.
    if (SeleccionAbierta)
        Seleccion = SeleccionAbierta();
}

// Defined here because the header only declares OrigenesInforme, and unique_ptr needs the full
// type to delete it.
TFormQREstadistica::~TFormQREstadistica() = default;

// The report owns the table as its QObject parent. Being listed in Tablas is what gets it emptied
// before each build, offered to the layout and closed afterwards.
TqnRxMemoryData *TFormQREstadistica::CrearTabla(const char *nombre)
{
    auto *t = new TqnRxMemoryData(this);
    t->setObjectName(QLatin1String(nombre));
    Tablas.push_back(t);
    return t;
}

void TFormQREstadistica::TotalesPorGrupo(data::DataSet &t, const QStringList &claves, const NuevaFilaTotales &nueva,
                                         const AcumularFila &acumular)
{
    TotalesPorGrupo(*qListado, t, claves, nueva, acumular);
}

// Keeps one totals row in progress and posts it when the keys change. Keys 1, 1, 2 give two rows:
// the first 1 starts a row, the second adds to it, the 2 posts it and starts another, and the end
// posts that one. Unordered rows such as 1, 2, 1 would give two separate rows for key 1.
void TFormQREstadistica::TotalesPorGrupo(data::DataSet &filas, data::DataSet &t, const QStringList &claves,
                                         const NuevaFilaTotales &nueva, const AcumularFila &acumular)
{
    // A key as the totals table keeps it: an integer key by its number (a null one is 0).
    auto entera = [&t](const QString &c) { return t.fieldByName(c)->dataType() == data::FieldType::Integer; };
    // Keys are compared as text so that integer and string keys fit in one list. The type is taken
    // from the totals table, not from the source rows.
    auto valorClave = [&](const QString &c) {
        const data::Field *f = filas.fieldByName(c);
        return entera(c) ? QString::number(f->asInteger()) : f->asString();
    };
    QStringList actual;
    bool pendiente = false;
    for (filas.first(); !filas.eof(); filas.next()) {
        QStringList fila;
        for (const QString &c : claves)
            fila << valorClave(c);
        // `pendiente` matters when `claves` is empty: the first row's key list then equals the
        // empty `actual`, and only this flag starts the single row.
        if (!pendiente || fila != actual) {
            if (pendiente)
                t.post();
            // `nueva` must leave `t` with a new row still being edited, since the keys and sums
            // are written into it next and the post comes later from here.
            nueva(t);
            for (const QString &c : claves) {
                const data::Field *origen = filas.fieldByName(c);
                if (entera(c))
                    t.fieldByName(c)->setAsInteger(origen->asInteger());
                else
                    t.fieldByName(c)->setAsString(origen->asString());
            }
            actual = fila;
            pendiente = true;
        }
        acumular(t, filas);
    }
    // The last run has no following key change to post it. With no source rows nothing was started
    // and `t` gains no row.
    if (pendiente)
        t.post();
    filas.first();
}

void TFormQREstadistica::TotalGeneral(data::DataSet &t, const NuevaFilaTotales &nueva, const AcumularFila &acumular)
{
    TotalGeneral(*qListado, t, nueva, acumular);
}

void TFormQREstadistica::TotalGeneral(data::DataSet &filas, data::DataSet &t, const NuevaFilaTotales &nueva,
                                      const AcumularFila &acumular)
{
    // Started before the loop, so one row is posted even when there are no source rows, unlike
    // TotalesPorGrupo. `acumular` must not post, as the same row stays in edit for the whole pass.
    nueva(t);
    for (filas.first(); !filas.eof(); filas.next())
        acumular(t, filas);
    t.post();
    filas.first();
}

// The group breaks when CODIGOFAMILIA changes, so the rows have to come ordered by family. The
// layout must also hold a band named QRBandTotalFamilia for the footer link to work. The code
// takes 0 to 14 and the name starts at 15, leaving a gap of 1.
report::Band TFormQREstadistica::BandaFamilia(double alto, double altoCampos, double puntos)
{
    using namespace report;
    const QString ds = QStringLiteral("qListado");
    Band b = Band::make(BandKind::GroupHeader, QStringLiteral("QRGroupFamilia"), alto);
    b.groupExpression = QStringLiteral("qListado.CODIGOFAMILIA");
    b.footerBand = QStringLiteral("QRBandTotalFamilia");
    b.add(disenoencodigo::Negrita(ReportItem::field(QStringLiteral("QRDBTextCodigoFamilia"), {0, 1, 14, altoCampos}, ds,
                                                    QStringLiteral("CODIGOFAMILIA")),
                                  puntos));
    b.add(disenoencodigo::Negrita(ReportItem::field(QStringLiteral("QRDBTextNombreFamilia"), {15, 1, 80, altoCampos}, ds,
                                                    QStringLiteral("NOMBREFAMILIA")),
                                  puntos));
    return b;
}

ConsultaLineas TFormQREstadistica::Consulta() const
{
    // Stands in for a missing selection, so the statement can be built without a form.
    static const SeleccionEstadisticas vacia;
    return ConsultaEstadisticas(Seleccion ? *Seleccion : vacia, ConsolidarEmpresas, IdEmpresaSesion,
                                IdGrupoEmpresasSesion, Partes());
}

// Answers false when the company query is closed or the field is missing, null or 0.
bool TFormQREstadistica::DobleStock()
{
    if (!DatosComunes || !DatosComunes->qEmpresas->isActive())
        return false;
    data::Field *f = DatosComunes->qEmpresas->findField(QStringLiteral("DOBLESTOCK"));
    return f && !f->isNull() && f->asInteger() != 0;
}

QString TFormQREstadistica::Texto(data::DataSet &ds, const QString &campo)
{
    data::Field *f = ds.findField(campo);
    if (!f)
        return {};
    // The field's own text is the starting value, which ObtenerTextoCampo receives to adjust; a
    // missing field has already given an empty string.
    QString texto = f->text();
    ObtenerTextoCampo(*f, texto, false);
    return texto;
}

report::Band TFormQREstadistica::Cabecera(const QString &titulo, double ancho) const
{
    using namespace report;
    const auto negrita = [](ReportItem i, double puntos) { return disenoencodigo::Negrita(std::move(i), puntos); };
    Band b = Band::make(BandKind::PageHeader, QStringLiteral("Cabecera"), 32);
    b.add(disenoencodigo::Logo(QStringLiteral("qEmpresas")));
    // Shares its position with QRLabelConsolidado below; AntesCabecera shows just one of the two,
    // so they never overprint.
    b.add(negrita(ReportItem::field(QStringLiteral("QRDBTextEmpresa"), {32, 0, 110, 6}, QStringLiteral("qEmpresas"),
                                    QStringLiteral("NOMBRE")),
                  10));
    b.add(negrita(ReportItem::label(QStringLiteral("QRLabelConsolidado"), {32, 0, 110, 6},
                                    QStringLiteral("Listado Consolidado de todas las Empresas")),
                  10));
    // An equal margin of 30 on both sides keeps the title centred: with `ancho` 190 it runs from
    // 30 to 160.
    b.add(negrita(ReportItem::label(QStringLiteral("QRLabelTitulo"), {30, 12, ancho - 60, 7}, titulo, Alignment::Center),
                  12));
    b.add(ReportItem::label(QStringLiteral("QRLabelSubtitulo"), {30, 20, ancho - 60, 6}, QString(), Alignment::Center));
    disenoencodigo::FechaYPagina(b, ancho - 40, 26);
    return b;
}

// Works by item name, so the names must match those used in Cabecera. Cabecera installs no hook
// itself: a report that does not use BandaTitulo has to call this from its own band hook.
void TFormQREstadistica::AntesCabecera(report::BandPrintEvent &e) const
{
    e.setVisible(QStringLiteral("QRLabelConsolidado"), ConsolidarEmpresas);
    e.setVisible(QStringLiteral("QRDBTextEmpresa"), !ConsolidarEmpresas);
    e.setVisible(QStringLiteral("QRDBImageLogo"), !ConsolidarEmpresas);
    e.setText(QStringLiteral("QRLabelSubtitulo"), m_subtitulo);
}

bool TFormQREstadistica::PrepararDatos(QString *error)
{
    // An open statement counts as already built, so a changed selection has no effect until the
    // data are closed.
    if (qListado->isActive())
        return true;
    m_subtitulo = Seleccion ? Seleccion->Subtitulo : QString();
    try {
        // Inside the try, so a failure in the derived report's preparation is handled like a
        // database error.
        AntesDeConsultar();
        qListado->close();
        // Drops the previous prepared statement before the new text is applied, so the check below
        // prepares the current one.
        qListado->unprepare();
        Consulta().aplicar(*qListado);
        // Prepared here, so that a statement the database refuses ends the build with its error.
        if (!qListado->prepared())
            qListado->prepare();
        qListado->open();
        // The tables must be open and empty before CalcularTotales, or totals of an earlier
        // generation would be mixed in.
        for (TqnRxMemoryData *t : Tablas) {
            t->close();
            t->open();
            t->emptyTable();
        }
        CalcularTotales();
        // Without a selection, or with currency 0, the amounts are shown in the company's own
        // currency.
        DisenarCampos(MonedaEmpresaSesion, Seleccion && Seleccion->Moneda ? Seleccion->Moneda : MonedaEmpresaSesion);
        qListado->first();
    } catch (...) {
        const std::exception_ptr e = std::current_exception();
        if (error)
            *error = TextoExcepcion(e);
        // Closes the data before the message is shown, so a half-built set is not taken for a
        // finished one by the isActive check on the next call.
        despuesDeImprimir();
        MostrarErrorYContinuar(e);
        return false;
    }
    return true;
}

void TFormQREstadistica::despuesDeImprimir()
{
    // A failure while closing is shown and goes no further, so DespuesDeCerrar still runs and the
    // callers, one of them inside a catch block, can go on.
    try {
        qListado->close();
        for (TqnRxMemoryData *t : Tablas)
            t->close();
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
    DespuesDeCerrar();
}

void TFormQREstadistica::prepararMotor()
{
    // The layout comes first because building it may also set band hooks on the engine, as
    // BandaTitulo does, and because it names the master dataset read below.
    m_motor.layout() = Diseno();
    m_origenes = std::make_unique<OrigenesInforme>();
    if (DatosComunes)
        m_origenes->Ofrecer(QStringLiteral("qEmpresas"), *DatosComunes->qEmpresas);
    m_origenes->Ofrecer(QStringLiteral("qListado"), *qListado);
    for (TqnRxMemoryData *t : Tablas)
        m_origenes->Ofrecer(t->objectName(), *t);
    // Removes the datasets offered for the previous generation before the new ones are handed
    // over.
    m_motor.clearAvailableDatasets();
    m_origenes->OfrecerA(m_motor);
    // The statement's rows, unless the layout prints one of the report's tables.
    const QString maestro = m_motor.layout().masterDataSet;
    m_motor.setMasterDataSet(m_origenes->Buscar(maestro.isEmpty() ? QStringLiteral("qListado") : maestro));
    m_motor.discardPages();
}

bool TFormQREstadistica::Preparar(QString *error)
{
    // Old pages go first, so a failed build leaves none from an earlier selection.
    m_motor.discardPages();
    if (!PrepararDatos(error))
        return false;
    prepararMotor();
    const bool ok = m_motor.prepare(error);
    // The pages are complete by now and no longer need the rows, so the data are closed whether or
    // not the engine succeeded.
    despuesDeImprimir();
    return ok;
}

bool TFormQREstadistica::Previsualizar(QWidget *padre)
{
    // The preview makes the pages; printing from it prints those pages.
    m_motor.discardPages();
    // No error text is asked for, since PrepararDatos has already shown the message.
    if (!PrepararDatos(nullptr))
        return false;
    prepararMotor();
    bool ok = false;
    try {
        // The viewer is what makes the pages, so the data must stay open until it returns; an
        // exception from it closes them too before going on to the caller.
        ok = MostrarInforme ? MostrarInforme(*this, padre) : m_motor.prepare();
    } catch (...) {
        despuesDeImprimir();
        throw;
    }
    despuesDeImprimir();
    return ok;
}

report::ReportItem TFormQREstadistica::Negrita(report::ReportItem i)
{
    return disenoencodigo::Negrita(std::move(i), 7);
}

report::Layout TFormQREstadistica::DisenoBase(const QString &nombre, const QString &titulo)
{
    report::Layout l;
    l.name = nombre;
    l.title = titulo;
    l.masterDataSet = QStringLiteral("qListado");
    l.printIfEmpty = true;
    // Page 1 opens with the title band, so the page header is held back until page 2 and the title
    // is not printed twice.
    l.pageHeaderOnFirstPage = false;
    l.font.pointSize = 7;
    l.page.leftMargin = 10;
    l.page.rightMargin = 10;
    return l;
}

report::Band TFormQREstadistica::BandaTitulo(const QString &titulo, double ancho,
                                             std::function<void(report::BandPrintEvent &)> ademas)
{
    using namespace report;
    Band titular = Cabecera(titulo, ancho);
    // Turns the common page header into the title band but keeps its name "Cabecera", which is the
    // name the hook below is registered under.
    titular.kind = BandKind::Title;
    // The selection block starts at 28, just below the subtitle, which ends at 26; the band grows
    // by the block's height so that nothing is cut off.
    titular.height = 28 + AltoBloqueSeleccion();
    AnadirBloqueSeleccion(titular, 28);
    // Runs each time the band prints and reads the selection at that moment. `ademas` is captured
    // by copy, as it is called long after this method returns, and it runs last so that it can
    // override what the common steps set.
    Motor().setBandHook(QStringLiteral("Cabecera"), [this, ademas](BandPrintEvent &e) {
        AntesCabecera(e);
        static const SeleccionEstadisticas vacia;
        RellenarBloqueSeleccion(e, Seleccion ? *Seleccion : vacia);
        if (ademas)
            ademas(e);
    });
    return titular;
}

report::Band TFormQREstadistica::BandaCabeceraPagina(const QString &nombre, const QString &titulo,
                                                              double derecha)
{
    using namespace report;
    Band pagina = Band::make(BandKind::PageHeader, nombre, 20);
    // With `derecha` 190 the date starts at 150 and the title below runs from 40 to 150, so the
    // two do not overlap.
    disenoencodigo::FechaYPagina(pagina, derecha - 40, 26, QStringLiteral("Pagina"));
    // Centred between the left margin's 40 mm and the date's.
    pagina.add(TFormQREstadistica::Negrita(ReportItem::label(QStringLiteral("QRLabelTituloPagina"), {40, 3, derecha - 80, 6}, titulo,
                                         Alignment::Center)));
    pagina.frame.bottom = true;
    return pagina;
}
