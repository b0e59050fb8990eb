/*
 * Builds and runs a list report over a server procedure entirely from a
 * DefinicionListadoProcedimiento. The constructor makes the selection page first and the result
 * page second, then fills the ordering lists. At run time the page is read into a
 * SeleccionProcedimiento, and ConsultaProcedimiento turns that into the call with its bound
 * parameters and ORDER BY line. OrderByListado links the two halves: it is never worked out during
 * the run, so each path that starts one sets it beforehand. Printing goes through peticion, which
 * describes the datasets and writes the selection record.
 */
#include "reports/comun/tformlistadoprocedimiento.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace listadoprocedimiento;

// The pieces are joined as they come, with no separator or change of case, so codigo "CLI" gives
// PARCODCLIDESDE and PARCODCLIHASTA. The results must match the names in the definition's
// parametros, since the values are bound by name. conNombre is not set here and keeps its default
// of true.
RangoProcedimiento RangoDeProcedimiento(Entidad e, const char *base, const char *casilla, const QString &titulo,
                                        const QString &ventana, const QString &filtro, const QString &codigo,
                                        const char *registro)
{
    const QString b = QLatin1String(base);
    return {e,
            {.titulo = titulo, .desde = b + u"Desde"_qs, .hasta = b + u"Hasta"_qs, .casilla = QLatin1String(casilla),
             .ventana = ventana},
            u"PARFILTRAR"_qs + filtro,
            u"PARCOD"_qs + codigo + u"DESDE"_qs,
            u"PARCOD"_qs + codigo + u"HASTA"_qs,
            QLatin1String(registro)};
}

ConsultaLineas ConsultaProcedimiento(const DefinicionListadoProcedimiento &d, const SeleccionProcedimiento &s)
{
    ConsultaLineas c({d.primeraLinea, Llamada(d.procedimiento, d.parametros)});
    for (const RangoProcedimiento &r : d.rangos) {
        const DefinicionEntidad &def = DefinicionDe(r.entidad);
        // The sixth argument means "all codes", the reverse of Aplicados: an entity missing from
        // that list is passed as true. The definition's desde and hasta are pointers to members,
        // so s.*def.desde picks this entity's own code out of the selection.
        FiltroCodigos(c, r.bandera, r.desde, r.hasta, !s.Aplicados.contains(r.entidad), s.*def.desde, s.*def.hasta);
    }
    FiltroFechas(c, d.banderaFechas, d.fechaDesde, d.fechaHasta, s.FechasTodas, s.FechaDesde, s.FechaHasta);
    c.asignar(QStringLiteral("PARARTDESCATALOGADOS"), s.Descatalogados);
    c.asignar(QStringLiteral("PAREMPRESA"), s.Empresa);
    // Added last because ORDER BY has to follow the call in the statement; with an empty line the
    // rows come in the order the procedure returns them.
    if (!s.OrderBy.isEmpty())
        c.agregar(s.OrderBy);
    return c;
}

TFormListadoProcedimiento::TFormListadoProcedimiento(QWidget *parent, const char *nombre, const QString &titulo,
                                                     const QString &ayuda, DefinicionListadoProcedimiento definicion,
                                                     TqnIBQuery *consulta, data::DataSource *fuente)
    : TFormInforme(parent, nombre, titulo, ayuda)
    , Consulta(consulta)
    , m_def(std::move(definicion))
{
    // Both pages must exist before the rest of the body runs: crearDetalle creates the grid that
    // receives the data source on the next lines. The definition has been moved into m_def by now,
    // so everything from here on reads m_def and not the parameter.
    crearSeleccion();
    crearDetalle();
    qnDBGridConsulta->setDataSource(fuente);

    // Every order entry, sorted; at start the header names the first type. A report whose button
    // applies the type before each run starts with an empty ordering, the others with the first
    // type's entries.
    QStringList entradas;
    for (const auto &[caption, columna] : m_def.columnas)
        entradas << caption;
    std::sort(entradas.begin(), entradas.end());
    Orden.Cargar(entradas);
    // The definition must hold at least one listing type, because first() has no valid result on
    // an empty list and TipoActual depends on the same rule.
    const TipoListadoProcedimiento &primero = m_def.tipos.first();
    MostrarOrden(primero.tipo, primero.orden);
    if (!m_def.tipoAntesDeEjecutar)
        for (const QString &e : primero.entradas) {
            // Moves the caption from the available list to the chosen one, so that an entry is not
            // offered and applied at once. The order of the type's entries becomes the sort
            // priority.
            Orden.Disponibles.removeOne(e);
            Orden.OrdenadoPor.append(e);
        }
}

void TFormListadoProcedimiento::crearSeleccion()
{
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(TabSheetSeleccion);
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    // Rangos keeps the created rows in the definition's order for SeleccionActual to walk. The
    // rows are handed m_seleccion, the same object peticion later reads for the codes and names it
    // puts in the record.
    for (const RangoProcedimiento &r : m_def.rangos)
        Rangos << &CrearRango(r.entidad, m_seleccion, g, fila, r.opciones);
    // The tie takes the controls by position: from date, to date, then the "Todas" box. The name
    // "Fechas" is also the key SeleccionActual uses to ask whether all dates are wanted, so the
    // two must change together.
    std::tie(DateTimePickerFechaDesde, DateTimePickerFechaHasta, CheckBoxFechasTodos) =
        CrearRangoFechas(QStringLiteral("Fechas"), g, fila,
                         {.titulo = QStringLiteral("Fechas"), .todos = QStringLiteral("Todas"),
                          .desde = QStringLiteral("DateTimePickerFechaDesde"),
                          .hasta = QStringLiteral("DateTimePickerFechaHasta"), .casilla = QStringLiteral("CheckBoxFechasTodos")})
            .Controles();
    g->setRowStretch(fila, 1);
    cuerpo->addWidget(rangos, 3);

    // Options: discontinued articles, the listing type and the explanation.
    QWidget *p = TabSheetSeleccion;
    auto *opciones = new QVBoxLayout;
    auto *articulos = new QGroupBox(QStringLiteral("Artículos ..."), p);
    auto *la = new QVBoxLayout(articulos);
    suiRadioButtonSinDescatalogar = controlesinforme::radio(articulos, "suiRadioButtonSinDescatalogar", u" Sólo Activos"_qs);
    suiRadioButtonDescatalogados =
        controlesinforme::radio(articulos, "suiRadioButtonDescatalogados", u" Sólo Descatalogados"_qs);
    CheckBoxDescatalogadosTodos = controlesinforme::radio(articulos, "CheckBoxDescatalogadosTodos", u" Todos"_qs);
    // Qt makes radio buttons with the same parent mutually exclusive, so the group box alone keeps
    // one choice active among the three.
    for (QRadioButton *r : {suiRadioButtonSinDescatalogar, suiRadioButtonDescatalogados, CheckBoxDescatalogadosTodos})
        la->addWidget(r);
    CheckBoxDescatalogadosTodos->setChecked(true);
    // The items are added in the order of m_def.tipos, which lets TipoActual use the radio index
    // directly as an index into that list.
    QStringList items;
    for (const TipoListadoProcedimiento &t : m_def.tipos)
        items << t.item;
    RadioGroupTipoListado = pasosinforme::GrupoRadio(p, "RadioGroupTipoListado", u"  Tipo Listado  "_qs, items, 1,
                                                     [this] { EstablecerOrdenTipoListado(); });
    MemoExplicacion = pasosinforme::Explicacion(p, m_def.explicacion);
    qnBoton1 = controlesinforme::boton(p, "qnBoton1", u"?"_qs, u"Explicación del Listado"_qs);
    connect(qnBoton1, &QPushButton::clicked, this, [this] { MemoExplicacion->setVisible(!MemoExplicacion->isVisible()); });
    opciones->addWidget(articulos);
    opciones->addWidget(RadioGroupTipoListado);
    pasosinforme::EnFila(opciones, {qnBoton1, MemoExplicacion}, 1);
    pasosinforme::CerrarOpciones(*this, cuerpo, opciones, BotonConfirmar, qnBotonCerrar,
                                 [this] { BotonConfirmarClick(); });
}

void TFormListadoProcedimiento::crearDetalle()
{
    Detalle = new PaginaResultado(
        *this, u"  Detalle  "_qs,
        {.pagina = MIRANDEL_CONTROL(TabSheetDetalle), .rejilla = MIRANDEL_CONTROL(qnDBGridConsulta),
         .columnas = MIRANDEL_CONTROL(BotonColumnas), .ordenacion = MIRANDEL_CONTROL(SpeedButtonOrdenacion),
         .listado = MIRANDEL_CONTROL(SpeedButtonListadoConsulta), .excel = MIRANDEL_CONTROL(SpeedButton1),
         .cerrar = MIRANDEL_CONTROL(SpeedButtonCerrar)});
    ResultadoActivo = Detalle;
    SpeedButtonSeleccionConsulta = controlesinforme::boton(TabSheetDetalle, "SpeedButtonSeleccionConsulta",
                                                           u"Selección"_qs, u"Obtener de nuevo la consulta"_qs);
    Detalle->Abajo->insertWidget(1, SpeedButtonSeleccionConsulta);
    // Runs the query again without going through ObtenerListado. The ORDER BY line is rebuilt from
    // the caption lists first, so it replaces a fixed line left by the listing type.
    connect(SpeedButtonSeleccionConsulta, &QPushButton::clicked, this, [this] {
        OrderByListado = orderByEntradas();
        EjecutarConsulta();
    });
    connect(SpeedButtonOrdenacion, &QPushButton::clicked, this, [this] { SpeedButtonOrdenacionClick(); });

    Detalle->Fichero = m_def.ficheroRejilla;
    Detalle->Columnas(m_def.rejilla);
    Detalle->PrefijoExcel = m_def.prefijoExcel;
    Detalle->Filas = Consulta;
    Detalle->MostrarAlEjecutar = m_def.tipoAntesDeEjecutar;
    // The page is read when this is called, not when the form is built, so every statement
    // reflects the controls and OrderByListado at that moment.
    Detalle->Construir = [this] { ConsultaProcedimiento(m_def, SeleccionActual()).aplicar(*Consulta); };
    qnDBGridConsulta->setMostrarPie(false);
    qnDBGridConsulta->TitleButtons = true;
    qnDBGridConsulta->OnTitleButtonClick = [this](const QString &campo) { qnDBGridConsultaTitleButtonClick(campo); };

    // Every run from the button goes on to the print dialog, never after a failure; "Listado"
    // does nothing until a run succeeds.
    Impresion = {ImprimirTras::CadaEjecucion, /*trasFallo*/ false, /*listadoEjecutaAntes*/ false};
    Peticion = [this] { return peticion(); };
}

// Showing the form puts it back to its starting state: selection page in front, recent dates in
// the pickers and the "Todas" box cleared, so the date range applies unless the user ticks it
// again.
void TFormListadoProcedimiento::FormShow()
{
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    pasosinforme::UltimosTreintaDias(DateTimePickerFechaDesde, DateTimePickerFechaHasta);
    MarcarTodos(CheckBoxFechasTodos, false);
    Detalle->CargarDisposicion();
}

const TipoListadoProcedimiento &TFormListadoProcedimiento::TipoActual() const
{
    // Clamps the radio index to the list: with three types, -1 (no item chosen) gives 0 and 5
    // would give 2. This needs a non-empty list, since otherwise the upper bound would be -1.
    return m_def.tipos.at(qBound(0, RadioGroupTipoListado->ItemIndex(), int(m_def.tipos.size()) - 1));
}

void TFormListadoProcedimiento::EstablecerOrdenTipoListado()
{
    const TipoListadoProcedimiento &t = TipoActual();
    Orden.Aplicar(OpcionOrden{.Captions = t.entradas, .TipoListado = t.tipo, .OrdenadoPor = t.orden, .OrderBy = t.orderBy},
                  LabelTipoListado, LabelOrdenaporPor);
    // Overwrites any line built from the caption lists. In reports with tipoAntesDeEjecutar this
    // happens at each confirm, so the type's order prevails there over a manual one.
    OrderByListado = Orden.OrderBy;
}

QString TFormListadoProcedimiento::orderByEntradas() const
{
    // Captions are translated to columns through the definition's table, and the direction flag is
    // true only when AscDes is exactly 1.
    return OrderBy(Orden.OrdenadoPor, m_def.columnas, Orden.AscDes == 1);
}

SeleccionProcedimiento TFormListadoProcedimiento::SeleccionActual() const
{
    SeleccionProcedimiento s;
    // The codes as the lookups show them.
    for (const FilaRango *r : Rangos) {
        const DefinicionEntidad &def = *r->def;
        s.*def.desde = r->Desde->text();
        // A row may have no "to" control; its upper code is then left empty.
        s.*def.hasta = r->Hasta ? r->Hasta->text() : QString();
        // The codes are copied in either case; only membership in Aplicados tells
        // ConsultaProcedimiento whether the range filters.
        if (!Todos(def.entidad))
            s.Aplicados << def.entidad;
    }
    s.FechasTodas = TodasLasFechas(QStringLiteral("Fechas"));
    s.FechaDesde = DateTimePickerFechaDesde->date();
    s.FechaHasta = DateTimePickerFechaHasta->date();
    s.Descatalogados = suiRadioButtonSinDescatalogar->isChecked() ? 0 : suiRadioButtonDescatalogados->isChecked() ? 1 : 2;
    s.Empresa = IdEmpresaSesion;
    // Copied as it stands, so a caller that changes the ordering must refresh OrderByListado
    // before starting the run.
    s.OrderBy = OrderByListado;
    return s;
}

bool TFormListadoProcedimiento::EjecutarConsulta()
{
    return EjecutarInforme();
}

void TFormListadoProcedimiento::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    // The ORDER BY line has to be settled before ObtenerListado, because the run reads it through
    // SeleccionActual. One branch takes the listing type's order, the other the caption lists as
    // the user left them.
    if (m_def.tipoAntesDeEjecutar)
        EstablecerOrdenTipoListado();
    else
        OrderByListado = orderByEntradas();
    ObtenerListado();
}

void TFormListadoProcedimiento::SpeedButtonOrdenacionClick()
{
    Orden.Dialogo(this);
    OrderByListado = orderByEntradas();
    EjecutarConsulta();
}

void TFormListadoProcedimiento::qnDBGridConsultaTitleButtonClick(const QString &campo)
{
    // The entry of the column's field, found through the ordering's table; the question names the
    // field by its display label.
    QString entrada;
    // The whole column text is compared with the field name, ignoring case, and the first match
    // wins. A field without an entry in the table cannot be ordered by, and the click ends there
    // without a question.
    for (const auto &[caption, columna] : m_def.columnas)
        if (columna.compare(campo, Qt::CaseInsensitive) == 0) {
            entrada = caption;
            break;
        }
    if (entrada.isEmpty())
        return;
    const data::Field *f = Consulta->findField(campo);
    const QString etiqueta = f && !f->displayLabel().isEmpty() ? f->displayLabel() : campo;
    // No run starts here and OrderByListado is not rebuilt in this method, so an added entry
    // reaches the rows with a later run that calls orderByEntradas.
    AnadirAlOrden(Orden, entrada, etiqueta);
}

PeticionListado TFormListadoProcedimiento::peticion()
{
    PeticionListado p;
    p.Tipo = TipoActual().codigo;
    // The listing code is captured by value when the request is made, while dates and ranges are
    // read from the form when the function is called.
    p.Seleccion = [this, tipo = p.Tipo] {
        data::DataSet &r = *DatosInformes->RxDatosSeleccion;
        r.close();
        r.open();
        r.append();
        // The pickers' dates, also under "Todas".
        r.fieldByName(QStringLiteral("FechaDesde"))->setAsDateTime(DateTimePickerFechaDesde->date().startOfDay());
        r.fieldByName(QStringLiteral("FechaHasta"))->setAsDateTime(DateTimePickerFechaHasta->date().startOfDay());
        for (const RangoProcedimiento &rango : m_def.rangos) {
            if (rango.campoRegistro.isEmpty())
                continue;
            const DefinicionEntidad &def = DefinicionDe(rango.entidad);
            // An entity may lack name members, in which case the pointers are null and must not be
            // applied; an empty string goes in their place.
            RangoEnRegistro(r, rango.campoRegistro, Todos(rango.entidad), m_seleccion.*def.desde,
                            m_seleccion.*def.hasta, def.nombreDesde ? m_seleccion.*def.nombreDesde : QString(),
                            def.nombreHasta ? m_seleccion.*def.nombreHasta : QString(), rango.conNombre);
        }
        r.post();
        // The listing code goes into the same record.
        r.edit();
        r.fieldByName(QStringLiteral("TipoListado"))->setAsInteger(tipo);
        r.post();
    };
    // The company dataset is offered only while the shared data module exists; the report's own
    // query is added regardless, under its object name, so renaming that object changes the name
    // the report sees.
    if (DatosComunes)
        p.Datasets << qMakePair(QStringLiteral("qEmpresas"), static_cast<data::DataSet *>(DatosComunes->qEmpresas));
    p.Datasets << qMakePair(Consulta->objectName(), static_cast<data::DataSet *>(Consulta));
    p.Principal = Consulta;
    return p;
}
