/*
 * Runs the listing of articles pending to serve or receive, from the selection page to the result
 * grid and the print request. The selection controls feed m_campos and OrderBy; a run takes them
 * through SeleccionActual, builds the statement with ConsultaPtesServir and applies it to
 * qArticulosStock. Sorting from a grid title or the indicator button goes through OrdenarPorOrigen
 * and acts on that same query. The query belongs to the data module IBDatosCompras, not to the
 * form, so the form closes it when it goes away.
 */
#include "reports/pedidos/ptesservirrecibir/tformarticulosptesservirrecibir.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/seleccioncolumnas.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatoscompras.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "platform/sqldata/ibquery.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/menutitulo.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/ordenarorigenes.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace controlesinforme;

// A QPointer becomes null by itself when the form is destroyed, so it does not dangle.
QPointer<TFormArticulosPtesServirRecibir> FormArticulosPtesServirRecibir;
// When set, it replaces the shared column chooser in IndicadorClick. Leaving elegidas empty means
// that nothing was chosen, and the order stays as it is.
std::function<void(const QStringList &columnas, QStringList &elegidas)> TFormArticulosPtesServirRecibir::ElegirColumnas;

namespace {

// The position of each item is its TipoPtesServir value, since the item index goes straight to
// OrdenPtesServirDe.
const QStringList kTipos = {u"  Por Artículos"_qs,        u"  Por Grupos de Familias"_qs, u"  Por Familias"_qs,
                            u"  Por Proveedor Habitual"_qs, u"  Por Fabricantes"_qs,      u"  Por Marcas"_qs,
                            u"  Por Gamas"_qs};

// The items go in before the index, so that elegido refers to an item that exists. A click handler
// is left to the caller, which assigns it after the initial choice is made.
TqnRadioGroup *grupo(QWidget *padre, QBoxLayout *destino, const char *nombre, const QString &titulo,
                     const QStringList &items, int elegido)
{
    auto *g = new TqnRadioGroup(padre);
    g->setObjectName(QLatin1String(nombre));
    g->setTitle(titulo);
    g->setItems(items);
    g->setItemIndex(elegido);
    destino->addWidget(g);
    return g;
}

} // namespace

TFormArticulosPtesServirRecibir::TFormArticulosPtesServirRecibir(QWidget *parent) : TFormInforme(parent)
{
    setObjectName(u"FormArticulosPtesServirRecibir"_qs);
    setWindowTitle(u"Artículos Pendientes de Servir / Recibir"_qs);
    PaginaAyuda = u"321artculospendientesdeservirrecibir.htm"_qs;
    fcLabelTitulo->setText(u"Art. Pendientes Servir / Recibir"_qs);
    // Taken once, before this form's runs replace the query's SQL. Each run starts again from this
    // text, so the filters of one run do not pile up on those of the next.
    if (IBDatosCompras)
        m_textoBase = IBDatosCompras->qArticulosStock->sql();
    crearSeleccion();
    crearResultados();
}

TFormArticulosPtesServirRecibir::~TFormArticulosPtesServirRecibir()
{
    cerrarConsulta();
}

// Called from the destructor, the close button and AlCerrar, because the query outlasts the form
// and would otherwise stay open. The check covers the case where there is no data module.
void TFormArticulosPtesServirRecibir::cerrarConsulta()
{
    if (IBDatosCompras)
        IBDatosCompras->qArticulosStock->close();
}

void TFormArticulosPtesServirRecibir::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto *cuerpo = pasosinforme::CuerpoSeleccion(p);
    auto *rangos = new QGroupBox(p);
    rangos->setObjectName(u"PanelRangos"_qs);
    auto *g = new QGridLayout(rangos);
    int fila = 0;
    // Both headings share row 0, in columns 1 and 2; only the second call advances fila, to 1,
    // where the ranges begin.
    g->addWidget(new QLabel(u"  Desde  "_qs, rangos), fila, 1);
    g->addWidget(new QLabel(u"  Hasta  "_qs, rangos), fila++, 2);
    QCheckBox *sinCasilla = nullptr;
    // The warehouse is a single code and not a range, so the upper control is discarded. The check
    // box is kept just long enough to untick and hide it.
    std::tie(AlmacenesDesde, std::ignore, sinCasilla) =
        CrearRango(Entidad::Almacenes, m_campos, g, fila, {.titulo = u"Almacén"_qs, .conHasta = false}).Controles();
    // The warehouse has no "all" box: it is always given.
    MarcarTodos(sinCasilla, false);
    // Hidden after being unticked, so the user cannot tick it again.
    sinCasilla->hide();
    // The parameters are references to the pointers, so each call below fills the form's own
    // members with the controls it creates.
    auto rango = [&](Entidad e, TqnDBEditLookup *&desde, TqnDBEditLookup *&hasta, QCheckBox *&todos,
                     const OpcionesRango &o) {
        std::tie(desde, hasta, todos) = CrearRango(e, m_campos, g, fila, o).Controles();
    };
    rango(Entidad::Articulos, ArticulosDesde, ArticulosHasta, ArticulosTodos, {.titulo = u"Artículos"_qs});
    rango(Entidad::Familias, FamiliasDesde, FamiliasHasta, FamiliasTodas, {.titulo = u"Familias"_qs});
    rango(Entidad::GruposFamilias, GruposFamiliasDesde, GruposFamiliasHasta, GruposFamiliasTodos,
          {.titulo = u"Grupos Fam."_qs, .todos = u"Todas"_qs, .casilla = u"GruposFamiliasTodos"_qs});
    rango(Entidad::Proveedores, ProveedoresDesde, ProveedoresHasta, ProveedoresTodos,
          {.titulo = u" Proveedores"_qs, .todos = u"Todos"_qs, .casilla = u"ProveedoresTodos"_qs});
    rango(Entidad::Fabricantes, FabricantesDesde, FabricantesHasta, FabricantesTodos, {.titulo = u" Fabricantes"_qs});
    rango(Entidad::Marcas, MarcasDesde, MarcasHasta, MarcasTodas,
          {.titulo = u" Marcas"_qs, .todos = u"Todas"_qs, .casilla = u"MarcasTodas"_qs});
    rango(Entidad::Gamas, GamasDesde, GamasHasta, GamasTodas,
          {.titulo = u" Gamas"_qs, .todos = u"Todas"_qs, .casilla = u"GamasTodas"_qs});
    auto *explicacion = new QLabel(
        u"El cálculo de la Previsión de Pedido:\n     -  Previsión = Stock + Pte. Recibir - Pte Servir.\n"
        "Si la Previsión es negativa:\n     -  La Previsión sera la cantidad en negativo + el Stock\n"
        "        Mínimo.\nSi la Previsión es positiva y menor que el  Stock Mínimo: \n"
        "     -  La Previsión = Stock Mínimo."_qs,
        rangos);
    explicacion->setObjectName(u"LabelPrevision"_qs);
    g->addWidget(explicacion, fila++, 0, 1, 4);
    // After the increment above, fila is an empty row below the label. It takes the spare height
    // and keeps the ranges together at the top.
    g->setRowStretch(fila, 1);
    cuerpo->addWidget(rangos, 3);

    auto *medio = new QVBoxLayout;
    RGDescatalogados = grupo(p, medio, "RGDescatalogados", u"  Artículos ..."_qs,
                             {u"Descatalogados"_qs, u"Sin Descatalogar"_qs, u"Todos"_qs}, 2);
    RadioGroupTipoListado = pasosinforme::GrupoTipoListado(p, medio, kTipos, [this] { PrepararTipoListado(); });
    TipoOrdenSimpleDeArticulos = grupo(p, medio, "TipoOrdenSimpleDeArticulos", u"  Ordenar Por..."_qs,
                                       {u"Cód. Artículo"_qs, u"Nombre Artículo"_qs}, 0);
    // Changing the article order has the same effect as changing the listing type: captions,
    // header texts and OrderBy are worked out again from both choices.
    TipoOrdenSimpleDeArticulos->OnClick = [this] { PrepararTipoListado(); };
    medio->addStretch(1);
    QPushButton *cerrar = nullptr;
    pasosinforme::BotonesSeleccion(medio, p, BotonConfirmar, cerrar);
    SpeedButtonCerrar = cerrar;
    SpeedButtonCerrar->setToolTip(u"Cerrar ventana"_qs);
    cuerpo->addLayout(medio, 2);

    ControlesOrdenacion o = ControlesOrdenacion::Crear(p, LabelTipoListado, LabelOrdenaporPor, &OrderBy);
    ListaCamposDisponibles = o.ListaCamposDisponibles;
    CamposDisponibles = o.CamposDisponibles;
    OrdenadoPor = o.OrdenadoPor;
    AscDes = o.AscDes;
    // Fills the lists with the full set of captions. PrepararTipoListado later refills
    // CamposDisponibles from ListaCamposDisponibles, so that one has to stay complete.
    o.CargarCampos(CamposOrdenPtesServir());

    connect(BotonConfirmar, &QPushButton::clicked, this, &TFormArticulosPtesServirRecibir::BotonConfirmarClick);
    connect(SpeedButtonCerrar, &QPushButton::clicked, this, [this] {
        cerrarConsulta();
        Cerrar();
    });
}

void TFormArticulosPtesServirRecibir::crearResultados()
{
    // The controls named here are the form's own members. They are set by this call, so the code
    // below that uses the buttons and the grid has to come after it.
    Resultado = new PaginaResultado(
        *this, u"Detalle"_qs,
        {.pagina = MIRANDEL_CONTROL(TSDetalle), .rejilla = MIRANDEL_CONTROL(qnDBGridMovimientos),
         .columnas = MIRANDEL_CONTROL(BotonColumnas), .ordenacion = MIRANDEL_CONTROL(SpeedButtonOrdenacion),
         .listado = MIRANDEL_CONTROL(SpeedButtonListado), .excel = MIRANDEL_CONTROL(BotonExcel),
         .cerrar = MIRANDEL_CONTROL(SpeedButtonCerrar2)});
    ResultadoActivo = Resultado;
    SpeedButtonCerrar2->setToolTip(u"Cerrar ventana"_qs);
    Resultado->Fichero = u"ListadoArticulosPtesServirRecibir.ini"_qs;
    // Prepares the query for a run. The order matters: close the query, settle the ordering, read
    // the selection, build the statement and only then replace the SQL.
    Resultado->Construir = [this] {
        TqnIBQuery &q = *IBDatosCompras->qArticulosStock;
        q.close();
        // Must come before SeleccionActual, which copies the OrderBy set here. It also discards
        // changes made by hand in the ordering lists.
        PrepararTipoListado();
        const SeleccionPtesServir s = SeleccionActual();
        ConsultaLineas c;
        // Fails when the base text has no WHERE line. The exception then stops the run after the
        // message, with the query closed and its SQL not replaced.
        if (!ConsultaPtesServir(s, m_textoBase, IdGrupoEmpresasSesion, c)) {
            MostrarPregunta(u"Error"_qs, u"Imposible Inicializar la Selección"_qs);
            throw std::runtime_error("Imposible Inicializar la Selección");
        }
        c.aplicar(q);
        // The print names the warehouse these rows are for, whatever the field shows later.
        AlmacenEjecutado = s.AlmacenDesde;
        // Cleared first, so a warehouse that is not found gives an empty name and not the name
        // from the previous run.
        NombreAlmacenEjecutado.clear();
        data::IBQuery nombre;
        nombre.setDatabase(DatosSesion->BaseDatosTessara);
        // Looked up by company group and code together, so the name is the one the code has within
        // the session's group.
        nombre.setSql(QStringList{u"SELECT NOMBRE FROM ALMACENES"_qs,
                                  u"WHERE (GRUPOEMPRESAS = :ParGrupo) AND (CODIGO = :ParCodigo)"_qs});
        nombre.setParam(u"ParGrupo"_qs, IdGrupoEmpresasSesion);
        nombre.setParam(u"ParCodigo"_qs, s.AlmacenDesde);
        nombre.open();
        if (!nombre.eof())
            NombreAlmacenEjecutado = nombre.fieldByName(u"NOMBRE"_qs)->asString();
    };
    if (IBDatosCompras) {
        Resultado->Filas = IBDatosCompras->qArticulosStock;
        Resultado->DisenoFilas = [](int empresa, int mostrada) {
            IBDatosCompras->SetqnCamposqArticulosStock(empresa, mostrada);
        };
    }
    // Every run from the button prints, a failed one does not (there would be nothing, or the
    // rows of an earlier run, to print); "Listado" before any run does nothing.
    Impresion = {ImprimirTras::CadaEjecucion, /*trasFallo*/ false, /*listadoEjecutaAntes*/ false};
    // Gathers what the print needs at the moment it is asked for. The listing type and ranges come
    // from the controls as they are then, while the warehouse comes from the last run.
    Peticion = [this] {
        const OrdenPtesServir o = OrdenPtesServirDe(RadioGroupTipoListado->ItemIndex(),
                                                    TipoOrdenSimpleDeArticulos->ItemIndex() == 1);
        const SeleccionPtesServir s = SeleccionActual();
        ArgumentosSeleccion a;
        a.TipoOrdenacion = u"Ordenado Por: "_qs + LabelOrdenaporPor->text();
        CopiarRangosSeleccion(s, a);
        // Has to follow CopiarRangosSeleccion, so that the warehouse of the run replaces any taken
        // from the selection fields. The upper end is blanked because there is only one warehouse.
        a.CodigoAlmacenDesde = AlmacenEjecutado;
        a.NombreAlmacenDesde = NombreAlmacenEjecutado;
        a.CodigoAlmacenHasta.clear();
        a.NombreAlmacenHasta.clear();
        a.TipoListado = o.CodigoListado;
        // At most one of these flags is set. The simple listing and the one by families carry an
        // empty text, match no branch and keep only the family and article totals set below.
        if (o.Totalizar == u"TotalizarPorGrupoFamilia"_qs)
            a.TotalizarPorGrupoFamilia = 1;
        else if (o.Totalizar == u"TotalizarPorProveedores"_qs)
            a.TotalizarPorProveedores = 1;
        else if (o.Totalizar == u"TotalizarPorFabricantes"_qs)
            a.TotalizarPorFabricantes = 1;
        else if (o.Totalizar == u"TotalizarPorMarcas"_qs)
            a.TotalizarPorMarcas = 1;
        else if (o.Totalizar == u"TotalizarPorGamas"_qs)
            a.TotalizarPorGamas = 1;
        a.TotalizarPorFamilia = 1;
        a.TotalizarPorArticulo = 1;
        TqnIBQuery *q = IBDatosCompras ? IBDatosCompras->qArticulosStock : nullptr;
        return pasosinforme::PeticionImpresion(a, {q}, q);
    };

    TqnDBGrid *m = qnDBGridMovimientos;
    // Kept apart from the grid's own Selected, so the column chooser starts from the declared
    // columns even if the grid's list changes later.
    m_columnasIniciales = ColumnasDeclaradas(u"ptesservirrecibir"_qs, u"Columnas"_qs);
    m->Selected = m_columnasIniciales;
    m->setTitleColor(0x8AE0FD);
    m->setAlternatingRowColor(0xDFEFFD);
    m->setMostrarPie(false);
    m->TitleButtons = true;
    m->OnTitleButtonClick = [this](const QString &campo) { TitleButtonClick(campo); };
    if (IBDatosCompras)
        m->setDataSource(IBDatosCompras->dsArticulosStock);
    // Called once the columns and the data source are both in place.
    m->ApplySelected();
    // The indicator button (the grid's corner) asks for the sort columns.
    EnlazarIndicador(*m, [this] { IndicadorClick(); });

    // The menu passes true for its descending item; OrdenarCampo then sorts by the title last
    // clicked.
    Titulo = pasosinforme::MenuTituloPublicado(this, "PopupMenuTitulo", [this](bool d) { OrdenarCampo(d); },
                                               PopupMenuTitulo, OrdenarelCampoAscendente, OrdenarelCampoDescendente);
    connect(SpeedButtonOrdenacion, &QPushButton::clicked, this,
            &TFormArticulosPtesServirRecibir::SpeedButtonOrdenacionClick);
    AlCerrar = [this] { cerrarConsulta(); };
}

// The base class handles the event first. An activation that arrives while the form is not visible
// is ignored, because FormShow calls FormActivate itself.
bool TFormArticulosPtesServirRecibir::event(QEvent *e)
{
    const bool r = TFormInforme::event(e);
    if (e->type() == QEvent::WindowActivate && isVisible())
        FormActivate();
    return r;
}

// The lookups receive their company before FormActivate, the last step, writes a code into the
// warehouse field.
void TFormArticulosPtesServirRecibir::FormShow()
{
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    Resultado->CargarDisposicion();
    PrepararTipoListado();
    FormActivate();
}

void TFormArticulosPtesServirRecibir::FormActivate()
{
    QString codigo = CodigoAlmacenDefecto;
    // The database is asked only when the session has no default warehouse and there is a
    // connection.
    if (codigo.isEmpty() && DatosSesion && DatosSesion->BaseDatosTessara) {
        // The first warehouse of the session's company group, as the warehouse lookup lists them.
        try {
            data::IBQuery q;
            q.setDatabase(DatosSesion->BaseDatosTessara);
            q.setSql(QStringList{u"SELECT CODIGO, IDALMACENES FROM ALMACENES"_qs,
                                 u"WHERE (GRUPOEMPRESAS = :ParGrupoEmpresas)"_qs, u"ORDER BY CODIGO"_qs});
            q.setParam(u"ParGrupoEmpresas"_qs, IdGrupoEmpresasSesion);
            q.open();
            if (!q.eof())
                codigo = q.fieldByName(u"CODIGO"_qs)->asString();
        } catch (...) {
            // A failed lookup is reported and codigo stays empty, so the form still opens and the
            // user can choose a warehouse.
            MostrarErrorYContinuar(std::current_exception());
        }
    }
    // The control and m_campos are set together, because the run reads m_campos and not the
    // control. This replaces any warehouse chosen before the activation. An empty code clears
    // both, and BotonConfirmarClick then refuses to run.
    AlmacenesDesde->setText(codigo);
    m_campos.AlmacenDesde = codigo;
}

// Rebuilds both lists from the full set, so captions moved by an earlier choice return first. By
// families with the article name, "Cód. Familia" and "Nombre Artículo" move to OrdenadoPor and 6
// of the 8 captions remain available.
void TFormArticulosPtesServirRecibir::PrepararTipoListado()
{
    const OrdenPtesServir o =
        OrdenPtesServirDe(RadioGroupTipoListado->ItemIndex(), TipoOrdenSimpleDeArticulos->ItemIndex() == 1);
    OrdenadoPor->clear();
    ReemplazarLista(*CamposDisponibles, ElementosLista(*ListaCamposDisponibles));
    for (const QString &caption : o.Captions) {
        const auto encontrados = CamposDisponibles->findItems(caption, Qt::MatchExactly);
        // takeItem hands the item over to the caller, so it has to be deleted here.
        if (!encontrados.isEmpty())
            delete CamposDisponibles->takeItem(CamposDisponibles->row(encontrados.first()));
        OrdenadoPor->addItem(caption);
    }
    MostrarOrden(o.TipoListado, o.OrdenadoPor);
    // Stored in the member so that SeleccionActual carries it into the next run.
    OrderBy = o.OrderBy;
}

SeleccionPtesServir TFormArticulosPtesServirRecibir::SeleccionActual() const
{
    // Codes come from m_campos, while the "all" boxes, the discontinued choice and the ordering
    // are added at the moment of the call. The result is a copy, so later changes on the page do
    // not alter it.
    SeleccionPtesServir s = m_campos;
    s.GruposFamiliasTodos = Todos(Entidad::GruposFamilias);
    s.FamiliasTodas = Todos(Entidad::Familias);
    s.ArticulosTodos = Todos(Entidad::Articulos);
    s.ProveedoresTodos = Todos(Entidad::Proveedores);
    s.FabricantesTodos = Todos(Entidad::Fabricantes);
    s.MarcasTodas = Todos(Entidad::Marcas);
    s.GamasTodas = Todos(Entidad::Gamas);
    s.Descatalogado = static_cast<Descatalogados>(qBound(0, RGDescatalogados->ItemIndex(), 2));
    s.OrderBy = OrderBy;
    return s;
}

// Both checks come before the run, so a refused one leaves the query and the rows on the result
// page untouched.
void TFormArticulosPtesServirRecibir::BotonConfirmarClick()
{
    if (m_campos.AlmacenDesde.isEmpty()) {
        MostrarPregunta(u"Información"_qs, u"\r\n\r\nDebe seleccionar un almacén..."_qs);
        return;
    }
    if (!SeleccionValida())
        return;
    ObtenerListado();
}

void TFormArticulosPtesServirRecibir::SpeedButtonOrdenacionClick()
{
    // What the user rearranges in this dialog lasts only until the run, where PrepararTipoListado
    // refills the lists and OrderBy.
    ControlesOrdenacion{ListaCamposDisponibles, CamposDisponibles, OrdenadoPor, AscDes}.DialogoListas(this);
    // Accepted or not the report runs again, and the run orders by the listing type.
    if (m_campos.AlmacenDesde.isEmpty())
        return;
    EjecutarConsulta();
}

void TFormArticulosPtesServirRecibir::OrdenarCampo(bool descendente)
{
    if (!IBDatosCompras || Titulo.Campo.isEmpty())
        return;
    const data::Field *f = IBDatosCompras->qArticulosStock->findField(Titulo.Campo);
    // A field without an origin has no table column behind it to put in an ORDER BY.
    if (!f || f->origin().isEmpty()) {
        MostrarPregunta(u"Error"_qs, u"No se puede ordenar por este Campo."_qs);
        return;
    }
    // The menu speaks of descending and OrdenarPorOrigen of ascending, hence the negation.
    OrdenarPorOrigen(f->origin(), !descendente);
}

// Joins the origins of the chosen columns in the order they were picked. With origins T.A, none
// and T.C the result is "T.A, T.C"; if the first column has none, the loop stops and the message
// is shown, even when later columns could be sorted.
void TFormArticulosPtesServirRecibir::IndicadorClick()
{
    if (!IBDatosCompras)
        return;
    QStringList elegidas;
    if (ElegirColumnas)
        ElegirColumnas(m_columnasIniciales, elegidas);
    else
        SeleccionarOrdenColumnas(m_columnasIniciales, elegidas, *qnDBGridMovimientos);
    if (elegidas.isEmpty())
        return;
    QString orden;
    for (const QString &campo : elegidas) {
        const data::Field *f = IBDatosCompras->qArticulosStock->findField(campo);
        const QString origen = f ? f->origin() : QString();
        // The first column is taken as it is; a further one only with an origin.
        if (orden.isEmpty() && campo == elegidas.first()) {
            orden = origen;
            if (orden.isEmpty())
                break;
            continue;
        }
        if (!origen.isEmpty())
            orden += u", "_qs + origen;
    }
    if (orden.isEmpty()) {
        MostrarPregunta(u"Error"_qs, u"No se puede ordenar por este Campo."_qs);
        return;
    }
    OrdenarPorOrigen(orden, true);
}

// Callers must have checked IBDatosCompras, which is used here without a test; OrdenarCampo and
// IndicadorClick both do.
void TFormArticulosPtesServirRecibir::OrdenarPorOrigen(const QString &origen, bool ascendente)
{
    TqnIBQuery &q = *IBDatosCompras->qArticulosStock;
    // The separator must match the one IndicadorClick joins with: "T.A, T.C" becomes two columns,
    // and a single origin a list of one. The lambda captures locals by reference, so it has to
    // finish before this method returns.
    EjecutarConPanel([&] { OrdenarPorOrigenes(q, origen.split(u", "_qs), ascendente); });
}
