/*
 * Drives a form that shows one selection in two paged views, the delivery notes and their lines.
 * Setup has an order: `CrearPaginasAlbaranes` comes first, because `PrepararRejillas` uses its
 * grids and `CrearPrecioOrdenConsultas` hangs the average price on its line page. A run passes the
 * selection through `EmpezarDesdeSeleccion`, `EmpezarPaginacion` opens the group list in `Query`,
 * and `AplicarAlbaranes` or `AplicarLineas` puts the built statements on the queries, mostly those
 * of the shared `IBDatosVentas`. Moving to another group shifts `Query` and calls the derived
 * form's `EjecutarConsulta` with `Tipo_Entrada`, which decides the page in use.
 */
#include "reports/ventas/comun/tformalbaranesventa.h"

#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tibdatosventas.h"
#include "reports/comun/paginaciongrupos.h"
#include "reports/comun/pasosinforme.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

#include <tuple>

TFormAlbaranesVenta::TFormAlbaranesVenta(QWidget *parent, const char *nombre, const QString &titulo,
                                         const QString &ayuda)
    : TFormInforme(parent, nombre, titulo, ayuda)
{
}

const QStringList &TFormAlbaranesVenta::GruposAlbaranes()
{
    // Built once and returned by reference. The two leading blanks belong to each item, so a
    // comparison by text must include them.
    static const QStringList g = {QStringLiteral("  Ninguno"),  QStringLiteral("  Series"),
                                  QStringLiteral("  Fechas"),   QStringLiteral("  Agentes"),
                                  QStringLiteral("  Clientes"), QStringLiteral("  Rutas"),
                                  QStringLiteral("  Zonas"),    QStringLiteral("  Almacenes"),
                                  QStringLiteral("  Formas de Pago")};
    return g;
}

const QStringList &TFormAlbaranesVenta::GruposLineas()
{
    // Adds Albaranes, Familias and Artículos to the notes' groupings, in the middle of the list,
    // so an index is not interchangeable between both lists: "  Clientes" is 4 in
    // `GruposAlbaranes` and 5 here.
    static const QStringList g = {
        QStringLiteral("  Ninguno"),   QStringLiteral("  Series"),   QStringLiteral("  Fechas"),
        QStringLiteral("  Agentes"),   QStringLiteral("  Albaranes"), QStringLiteral("  Clientes"),
        QStringLiteral("  Rutas"),     QStringLiteral("  Zonas"),     QStringLiteral("  Familias"),
        QStringLiteral("  Artículos"), QStringLiteral("  Almacenes"), QStringLiteral("  Formas de Pago")};
    return g;
}

// `lineas` is taken by value because its page, grid, print and Excel names are filled in here
// before use.
void TFormAlbaranesVenta::CrearPaginasAlbaranes(NombreControl<QPushButton> monedaEmpresa,
                                                NombreControl<QPushButton> monedaSecundaria, NombresResultado lineas)
{
    // Builds either page the same way, so both send their ordering and summary-sheet clicks to the
    // same virtual handlers. Those handlers receive no page and have to find out themselves which
    // one was meant.
    const auto crear = [this](const QString &titulo, const NombresResultado &n, const NombresPaginacion &p,
                              const QStringList &grupos) {
        auto *r = new PaginaResultado(*this, titulo, n);
        r->CrearPaginacion(grupos, p, AccionesPaginacion::De(this));
        r->TipoDocumento = 3;
        r->CampoDocumento = QStringLiteral("IDALBARANESVENTA");
        connect(r->BotonOrdenacion, &QPushButton::clicked, this, [this] { SpeedButtonOrdenacionClick(); });
        // A page may have no summary-sheet button, so it is connected only when it exists; the
        // ordering button is connected on both pages without such a test.
        if (r->BotonHojaResumen)
            connect(r->BotonHojaResumen, &QPushButton::clicked, this, [this] { SpeedButtonHojaResumenClick(); });
        return r;
    };
    Cabeceras = crear(
        QStringLiteral("Detalle Albaranes "),
        {.pagina = MIRANDEL_CONTROL(TSDetalleAlbaran), .rejilla = MIRANDEL_CONTROL(qnDBGridMovimientos),
         .columnas = MIRANDEL_CONTROL(BotonColumnas), .ordenacion = MIRANDEL_CONTROL(SpeedButtonOrdenacion),
         .hojaResumen = MIRANDEL_CONTROL(SpeedButtonHojaResumen), .listado = MIRANDEL_CONTROL(SpeedButtonListado),
         .excel = MIRANDEL_CONTROL(BotonExcel), .cerrar = MIRANDEL_CONTROL(qnBotonCerrar),
         .monedaEmpresa = monedaEmpresa, .monedaSecundaria = monedaSecundaria},
        {.combo = MIRANDEL_CONTROL(AgrupadoPor), .dia = MIRANDEL_CONTROL(FechaInicialGrupo),
         .buscar = MIRANDEL_CONTROL(SpeedButtonBuscarGrupo), .anterior = MIRANDEL_CONTROL(SpeedButtonAnterior),
         .siguiente = MIRANDEL_CONTROL(SpeedButtonSiguiente), .busqueda = MIRANDEL_CONTROL(qnDBEditLookupGrupo)},
        GruposAlbaranes());
    // These four names replace whatever the caller put in the same fields; the other buttons of
    // `lineas` pass through as given.
    lineas.pagina = MIRANDEL_CONTROL(TSDetalleArticulo);
    lineas.rejilla = MIRANDEL_CONTROL(qnDBGridArticulos);
    lineas.listado = MIRANDEL_CONTROL(SpeedButtonListadoArticulos);
    lineas.excel = MIRANDEL_CONTROL(BotonExcelArticulos);
    Articulos = crear(QStringLiteral("Detalle Artículos"), lineas,
                      {.combo = MIRANDEL_CONTROL(AgruparArticulosPor), .dia = MIRANDEL_CONTROL(FechaInicialGrupoArticulos),
                       .buscar = MIRANDEL_CONTROL(SpeedButtonBuscarGrupoArticulo),
                       .anterior = MIRANDEL_CONTROL(SpeedButtonAnteriorArticulo),
                       .siguiente = MIRANDEL_CONTROL(SpeedButtonSiguienteArticulo),
                       .busqueda = MIRANDEL_CONTROL(qnDBEditLookupGrupoArticulo)},
                      GruposLineas());
}

// Needs both result pages, since it dereferences their grids as well as `Cabeceras` and
// `Articulos`.
void TFormAlbaranesVenta::PrepararRejillas()
{
    qnDBGridMovimientos->setRowSelect(true);
    qnDBGridMovimientos->setToolTip(QStringLiteral("Doble Click para ir al albarán"));
    Cabeceras->AplicarColores(PaginaResultado::Colores::Documentos);
    Cabeceras->Pies = PiesDeCampos({"IMPORTEBRUTOALBARANVENTA", "IMPORTEDESCUENTOS", "PORTES", "GASTOS",
                                    "IMPORTEIVAALBARANVENTA", "IMPORTERECARGOALBARANVENTA", "BASEIMPONIBLEALBARANVENTA",
                                    "IMPORTEALBARAN", "IMPORTECOMISIONES"});
    qnDBGridArticulos->setToolTip(QStringLiteral("Pulse el botón + de la casilla Precio para ver \nel Precio Medio "
                                                 "de Venta del Artículo según la selección."));
    Articulos->AplicarColores(PaginaResultado::Colores::Lineas, QStringLiteral("PRECIO"));
}

void TFormAlbaranesVenta::CrearPrecioOrdenConsultas(QString *orderBy)
{
    // The callback goes through the form's two handlers, so opening and closing the panel also
    // opens and closes `qPrecioMedioVenta`.
    m_precioMedio = PrecioMedioDesplegable::Crear(*Articulos, [this](bool abierto) {
        if (abierto)
            wwEBtnPMVBeforeExpand();
        else
            wwEBtnPMVAfterCollapse();
    });
    // The public members are second pointers to the controls held in `m_precioMedio`; the same is
    // done below for `m_orden`. Replacing a control means changing both places.
    std::tie(wwEBtnPMV, wwDataInspector1, LabelPMV1, LabelPMV2) =
        std::tuple(m_precioMedio.Boton, m_precioMedio.Inspector, m_precioMedio.Stock1, m_precioMedio.Stock2);
    m_orden = ControlesOrdenacion::Crear(TabSheetSeleccion, LabelTipoListado, LabelOrdenaporPor, orderBy);
    std::tie(ListaCamposDisponibles, CamposDisponibles, OrdenadoPor, AscDes) =
        std::tuple(m_orden.ListaCamposDisponibles, m_orden.CamposDisponibles, m_orden.OrdenadoPor, m_orden.AscDes);
    // Paging and the average price dereference these two queries without a check, so this method
    // has to run before any report does.
    Query = CrearConsulta("Query");
    qPrecioMedioVenta = CrearConsulta("qPrecioMedioVenta");
}

void TFormAlbaranesVenta::InicializarFechas()
{
    pasosinforme::UltimosTreintaDias(FechasDesde, FechasHasta);
    const QDate hoy = QDate::currentDate();
    // The group day lives in three places, the paging fields and the picker of each page, and they
    // are set together here and in `EmpezarDesdeSeleccion` so that both pages show the same day.
    Paginacion().FechaGrupo = hoy;
    FechaInicialGrupo->setDate(hoy);
    FechaInicialGrupoArticulos->setDate(hoy);
    FechasTodas->setChecked(false);
    // Nothing is grouped yet, so there is no group to step to; `AplicarAlbaranes` sets these two
    // buttons again on each run of the notes.
    SpeedButtonAnterior->setEnabled(false);
    SpeedButtonSiguiente->setEnabled(false);
}

bool TFormAlbaranesVenta::EmpezarDesdeSeleccion()
{
    // A refused selection returns before the paging fields or the pickers are touched, so the
    // previous page stays as it was.
    if (!SeleccionValida())
        return false;
    PaginaSeleccion &s = Paginacion();
    // The day must be set before `PrepararPaginacion`, which starts the paging. With a range from
    // 1 to 30 March, the first group day is 1 March, whatever day was being shown before.
    s.FechaGrupo = FechasDesde->date();
    FechaInicialGrupo->setDate(s.FechaGrupo);
    FechaInicialGrupoArticulos->setDate(s.FechaGrupo);
    PrepararPaginacion();
    return true;
}

QString TFormAlbaranesVenta::EmpezarPaginacion()
{
    // The lines hand over their search, "<" and ">" buttons, while the notes hand over only the
    // search button because `AplicarAlbaranes` enables the other two. Both pickers are passed in
    // either case, whichever page is running.
    return Tipo_Entrada == 1
               ? PaginacionGrupos::Empezar(*Query, Paginacion(), *AgruparArticulosPor, *FechaInicialGrupoArticulos,
                                           {FechaInicialGrupo, FechaInicialGrupoArticulos},
                                           {SpeedButtonBuscarGrupoArticulo, SpeedButtonAnteriorArticulo,
                                            SpeedButtonSiguienteArticulo})
               : PaginacionGrupos::Empezar(*Query, Paginacion(), *AgrupadoPor, *FechaInicialGrupo,
                                           {FechaInicialGrupo, FechaInicialGrupoArticulos}, {SpeedButtonBuscarGrupo});
}

void TFormAlbaranesVenta::AplicarAlbaranes(const ConsultasResultado &c, const ConsultaLineas &ids)
{
    TIBDatosVentas &v = *IBDatosVentas;
    // An empty `GroupBy` means the whole selection is one page, so there is nothing to step
    // through.
    const bool agrupa = !Paginacion().GroupBy.isEmpty();
    SpeedButtonAnterior->setEnabled(agrupa);
    SpeedButtonSiguiente->setEnabled(agrupa);
    // When the statements could not be built, the user is told and the note and total queries are
    // not given new ones. The summary sheet's ids below are applied in both cases.
    if (!c.valida) {
        MostrarPregunta(QStringLiteral("Error"), QStringLiteral("Imposible Inicializar la Selección"));
    } else {
        c.filas.aplicar(*v.qInformeAlbaranesVenta);
        c.totales.aplicar(*v.qTotalesInformeAlbaranesVenta);
    }
    // Closed first, so the ids of the previous selection do not stay open while the statement is
    // replaced.
    v.IBQIDHojaResumen->close();
    ids.aplicar(*v.IBQIDHojaResumen);
}

void TFormAlbaranesVenta::AplicarLineas(const ConsultaLineas &filas, const ConsultaLineas &totales,
                                        const ConsultaLineas &precioMedio)
{
    TIBDatosVentas &v = *IBDatosVentas;
    filas.aplicar(*v.VentasGenerales);
    // The sums may still be open for an article of the previous selection. The query is closed and
    // emptied before the totals run, and holds no statement until `precioMedio` is applied last.
    qPrecioMedioVenta->close();
    qPrecioMedioVenta->setSql(QStringList());
    totales.aplicar(*v.TotalesVentasGenerales);
    precioMedio.aplicar(*qPrecioMedioVenta);
}

void TFormAlbaranesVenta::ColumnasLineasPorDefecto(const QStringList &columnas)
{
    TqnDBGrid &g = *qnDBGridArticulos;
    // The column set and the check box are put on the grid first, and the file is activated before
    // `SaveToIniFile`, which takes no name of its own. Saving earlier would not write these
    // defaults to that file.
    g.Selected = columnas;
    g.SetControlType(QStringLiteral("CONTABILIZADO"), QStringLiteral("CheckBox"), QStringLiteral("1;0"));
    g.ApplySelected();
    ActivarFicheroRejilla(g, FicheroRejilla(QStringLiteral("ResumenComisionesAlbaranes.ini")));
    g.SaveToIniFile();
    g.GuardarListaColumnas();
}

// --- Paging ------------------------------------------------------------------------------------

void TFormAlbaranesVenta::GrupoAnterior()
{
    // Moves one row back in the group list, then the report of the current page runs again for
    // that group; `GrupoSiguiente` does the same with a step of 1.
    PaginacionGrupos::PasoGrupo(*Query, Paginacion(), -1, {FechaInicialGrupo, FechaInicialGrupoArticulos});
    EjecutarConsulta(Tipo_Entrada);
}

void TFormAlbaranesVenta::GrupoSiguiente()
{
    PaginacionGrupos::PasoGrupo(*Query, Paginacion(), 1, {FechaInicialGrupo, FechaInicialGrupoArticulos});
    EjecutarConsulta(Tipo_Entrada);
}

void TFormAlbaranesVenta::AgrupadoPorClick()
{
    // Has to precede `BotonConfirmarClick`, since that call already runs the report.
    NoImprimirTrasEjecucion();
    BotonConfirmarClick();
}

void TFormAlbaranesVenta::FechaInicialGrupoCloseUp(QDate dia)
{
    // The selection's date range goes along with the chosen day, and the run is passed as a
    // callback, so `DiaElegido` decides whether the report is started.
    PaginacionGrupos::DiaElegido(*this, Paginacion(), dia, *FechasDesde, *FechasHasta, [this] { BotonConfirmarClick(); });
}

// Only opens the search of the page in use; the report runs later, when the choice reaches
// `qnDBEditLookupGrupoConfirmarCambios`.
void TFormAlbaranesVenta::SpeedButtonBuscarGrupoClick()
{
    (Tipo_Entrada == 1 ? qnDBEditLookupGrupoArticulo : qnDBEditLookupGrupo)->AbrirScan(0);
}

void TFormAlbaranesVenta::qnDBEditLookupGrupoConfirmarCambios(TqnDBEditLookup *lookup)
{
    // If the chosen value cannot be located in the group list, nothing runs and the page shown
    // remains.
    if (PaginacionGrupos::Localizar(*Query, *lookup))
        EjecutarConsulta(Tipo_Entrada);
}

// --- Average price -----------------------------------------------------------------------------

void TFormAlbaranesVenta::wwEBtnPMVBeforeExpand()
{
    // The sums follow the current row of `VentasGenerales`, which belongs to the data module;
    // without the module the panel opens with no query behind it.
    if (IBDatosVentas)
        m_precioMedio.Desplegar(*this, *qPrecioMedioVenta, *IBDatosVentas->VentasGenerales);
}

void TFormAlbaranesVenta::wwEBtnPMVAfterCollapse()
{
    m_precioMedio.Plegar(*qPrecioMedioVenta);
}
