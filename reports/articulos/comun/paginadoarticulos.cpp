/*
 * Pages the article listings group by group, and builds the range rows, option boxes and grid menu
 * they share. Preparar loads the groups of the chosen entity into Query and records the choice in
 * GroupBy; Mostrar, Paso and CodigoActual then work from those two. The cursor of Query marks the
 * current group, so whatever moves it changes the code the next build gets. Form and Query have to
 * be set before the bar is used, and Crear already needs Form.
 */
#include "reports/articulos/comun/paginadoarticulos.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/mensajes/mensajes.h"
#include "reports/articulos/comun/consultatarifas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/paginaciongrupos.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/tforminforme.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

const QStringList &PaginadoArticulos::Grupos()
{
    // Preparar turns the radio index into one of these texts and looks it up in PaginadoDe, so the
    // order must follow the items, and a respelled text would silently mean no paging.
    static const QStringList grupos = {QStringLiteral("Ninguno"),     QStringLiteral("Familias"),
                                       QStringLiteral("Grupos de Familias"), QStringLiteral("Actividades"),
                                       QStringLiteral("Gamas"),       QStringLiteral("Proveedores"),
                                       QStringLiteral("Fabricantes"), QStringLiteral("Marcas")};
    return grupos;
}

void PaginadoArticulos::Crear(PaginaResultado &r, QDateEdit *&dia, std::function<void()> elegir,
                              std::function<void()> construir)
{
    // The handlers capture this, so the object must stay in place for as long as the controls can
    // call them. The day handler is empty because its picker is hidden below.
    r.CrearPaginacion(
        Grupos(),
        {.radios = NombreControl("AgruparPor", Radios), .etiqueta = NombreControl("LabelAgrupadoPor", Etiqueta),
         .texto = NombreControl("EditAgrupadoPor", Texto), .dia = NombreControl("FechaInicialGrupo", dia),
         .buscar = NombreControl("SpeedButtonBuscarGrupo", Buscar),
         .anterior = NombreControl("SpeedButtonAnterior", Anterior),
         .siguiente = NombreControl("SpeedButtonSiguiente", Siguiente),
         .busqueda = NombreControl("qnDBEditLookupGrupo", Busqueda)},
        {.elegir = std::move(elegir),
         .dia = [](QDate) {},
         .buscar = Form->Comprobado([this] { Busqueda->AbrirScan(0); }),
         .anterior =
             [this, construir] {
                 // Paso also answers true when the list has no further group, so the current one
                 // is then built again.
                 if (Paso(-1))
                     construir();
             },
         .siguiente =
             [this, construir] {
                 if (Paso(1))
                     construir();
             },
         .confirmar =
             [this, construir](TqnDBEditLookup *l) {
                 if (PaginacionGrupos::Localizar(*Query, *l))
                     construir();
             }});
    dia->hide();
    // Comes after CrearPaginacion because it writes to the controls made there; with GroupBy still
    // empty it shows the unpaged bar.
    Mostrar();
}

QString PaginadoArticulos::CodigoActual() const
{
    return GroupBy.isEmpty() ? QString() : PaginacionGrupos::CodigoActual(*Query);
}

void PaginadoArticulos::Preparar(const RangosSeleccion &s)
{
    // An index outside the list, such as -1, makes value() give an empty text, which counts as no
    // paging.
    const QString eleccion = Grupos().value(Radios->ItemIndex());
    // Cleared before the early returns, so that a refused selection leaves CodigoActual with no
    // group.
    GroupBy.clear();
    const auto p = PaginadoDe(eleccion);
    Buscar->setEnabled(false);
    Query->close();
    if (!p) {
        Mostrar();
        return;
    }
    // The group list is a statement: a selection the check refuses loads nothing.
    if (!Form->SeleccionValida())
        return;
    GroupBy = eleccion;
    // The statement that comes back from loading Query is handed to the search as well, so both
    // work from the same groups and range.
    const ConsultaLineas lista = PaginacionGrupos::Cargar(*Query, p->entidad, s);
    PaginacionGrupos::EnlazarBusqueda(*Busqueda, DefinicionDe(p->entidad).tabla, lista);
    Buscar->setEnabled(true);
    Mostrar();
}

void PaginadoArticulos::Mostrar()
{
    // Goes by GroupBy and not by the radio button, so the bar tells which list was loaded.
    const auto p = PaginadoDe(GroupBy);
    Anterior->setEnabled(p.has_value());
    Siguiente->setEnabled(p.has_value());
    if (!p) {
        Etiqueta->setText(QStringLiteral("Paginado Por"));
        Texto->setText(QStringLiteral("Sin Paginar"));
        return;
    }
    Etiqueta->setText(p->etiqueta);
    // Fields 0 and 1 are joined as, say, "012 / Sillas"; a range without groups leaves the text
    // blank.
    Texto->setText(Query->isActive() && !Query->isEmpty()
                       ? Query->field(0)->asString() + QStringLiteral(" / ") + Query->field(1)->asString()
                       : QString());
}

bool PaginadoArticulos::Paso(int paso)
{
    if (!Form->SeleccionValida())
        return false;
    if (Query->isActive())
        PaginacionGrupos::Paso(*Query, paso);
    return true;
}

QList<Entidad> RangosCatalogo::Entidades()
{
    return {Entidad::Actividades, Entidad::GruposFamilias, Entidad::Familias, Entidad::Articulos,
            Entidad::Proveedores, Entidad::Fabricantes,    Entidad::Marcas,   Entidad::Gamas};
}

QList<FilaRango *> RangosCatalogo::Crear(TFormInforme &f, RangosSeleccion &s, QGridLayout *g, int &fila,
                                         bool actividadesPrimero, const OpcionesRango &opciones)
{
    struct Fila
    {
        Entidad entidad;
        const char *titulo;
        // References to the members of RangosCatalogo, so the std::tie assignment below fills the
        // members themselves although the table is const.
        TqnDBEditLookup *&desde, *&hasta;
        QCheckBox *&todos;
    };
    Fila actividades{Entidad::Actividades, " Actividades", ActividadesDesde, ActividadesHasta, ActividadesTodas};
    Fila familias{Entidad::Familias, "  Familias", FamiliasDesde, FamiliasHasta, FamiliasTodas};
    // Only the first and third rows trade places; "Grupos Fam." stays second either way.
    const Fila filas[] = {
        actividadesPrimero ? actividades : familias,
        {Entidad::GruposFamilias, "Grupos Fam.", GruposFamiliasDesde, GruposFamiliasHasta, GruposFamiliasTodos},
        actividadesPrimero ? familias : actividades,
        {Entidad::Articulos, " Artículos", ArticulosDesde, ArticulosHasta, ArticulosTodos},
        {Entidad::Proveedores, " Proveedores", ProveedoresDesde, ProveedoresHasta, ProveedoresTodos},
        {Entidad::Fabricantes, " Fabricantes", FabricantesDesde, FabricantesHasta, FabricantesTodos},
        {Entidad::Marcas, " Marcas", MarcasDesde, MarcasHasta, MarcasTodas},
        {Entidad::Gamas, " Gamas", GamasDesde, GamasHasta, GamasTodas},
    };
    QList<FilaRango *> hechas;
    for (const Fila &r : filas) {
        OpcionesRango o = opciones;
        o.titulo = QString::fromUtf8(r.titulo);
        // Has to be a reference: its address goes into the answer, and the address of a local copy
        // would dangle after the loop step.
        FilaRango &hecha = f.CrearRango(r.entidad, s, g, fila, o);
        std::tie(r.desde, r.hasta, r.todos) = hecha.Controles();
        hechas << &hecha;
    }
    return hechas;
}

TqnRadioGroup *GrupoDescatalogados(QWidget *pagina)
{
    TqnRadioGroup *r = pasosinforme::GrupoRadio(
        pagina, "RGDescatalogados", QStringLiteral("  Artículos ..."),
        {QStringLiteral("Descatalogados"), QStringLiteral("Sin Descatalogar"), QStringLiteral("Todos")});
    r->setItemIndex(2);
    return r;
}

QGroupBox *CajaListarTarifa(QWidget *pagina, QRadioButton *&todos, QRadioButton *&soloListar, QPushButton *&ayuda)
{
    static const char informacion[] =
        "\r\n   Si no desea tener encuenta la opción marcada en tarifas de artículos,\r\n   Listar en Tarifa, debe "
        "marcar Artículos Todos, por el contrario  \r\n   sólo imprimirá los artículos que tienen Listar en Tarifa "
        "marcado. ";
    auto *caja = new QGroupBox(QStringLiteral("  Listar ....  "), pagina);
    caja->setObjectName(QStringLiteral("GroupBoxlistarTarifa"));
    auto *listar = new QHBoxLayout(caja);
    auto *radios = new QVBoxLayout;
    todos = controlesinforme::radio(caja, "RadioButtonArticulosTodos", QStringLiteral("Artículos Todos"));
    soloListar =
        controlesinforme::radio(caja, "RadioButtonSoloLitarTarifa", QStringLiteral("Sólo marcados listar en tarifa"));
    soloListar->setChecked(true);
    radios->addWidget(todos);
    radios->addWidget(soloListar);
    listar->addLayout(radios, 1);
    ayuda = controlesinforme::boton(caja, "qnButton2", QStringLiteral("?"));
    QObject::connect(ayuda, &QPushButton::clicked, ayuda,
                     [] { MostrarMensaje(QStringLiteral("Información"), QString::fromUtf8(informacion), 1); });
    listar->addWidget(ayuda);
    return caja;
}

void VaciarRangosTodos(const TFormInforme &f, RangosSeleccion &s, const QList<Entidad> &entidades)
{
    // Works on s in place, so it has to run before the statement is built from s. Ranges whose box
    // is not ticked keep their codes.
    for (Entidad entidad : entidades) {
        if (!f.Todos(entidad))
            continue;
        const DefinicionEntidad &d = DefinicionDe(entidad);
        s.*d.desde = QString();
        s.*d.hasta = QString();
    }
}

void CopiarCodigosRangos(const RangosSeleccion &s, ArgumentosSeleccion &a, const QList<Entidad> &entidades)
{
    // Empty codes are copied too and overwrite what the record held. Run after VaciarRangosTodos,
    // it therefore leaves no old codes for a range marked as "all".
    for (Entidad entidad : entidades) {
        const DefinicionEntidad &d = DefinicionDe(entidad);
        a.*d.codigoDesdeListado = s.*d.desde;
        a.*d.codigoHastaListado = s.*d.hasta;
    }
}

std::pair<QMenu *, QAction *> MenuExportarRejilla(QWidget *form, TqnDBGrid &rejilla, QPushButton *excel,
                                                  const char *accion)
{
    auto *menu = new QMenu(form);
    menu->setObjectName(QStringLiteral("PopupMenuRejilla"));
    QAction *exportar = menu->addAction(QStringLiteral("Exportar a Excell"));
    exportar->setObjectName(QLatin1String(accion));
    // Going through the button keeps one export path, and click() does nothing while the button is
    // disabled.
    QObject::connect(exportar, &QAction::triggered, excel, &QPushButton::click);
    // Without this policy the grid does not emit customContextMenuRequested, and the menu would
    // not open.
    rejilla.setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position relative to its viewport, so mapping from the grid itself
    // would shift the menu by the headers and frame. With the menu as context, the connection ends
    // when the menu is destroyed.
    QObject::connect(&rejilla, &QWidget::customContextMenuRequested, menu,
                     [menu, &rejilla](const QPoint &p) { menu->popup(rejilla.viewport()->mapToGlobal(p)); });
    return {menu, exportar};
}
