/*
 * Builds a dialog of Desde/Hasta ranges, each with a box for taking them all, and keeps the
 * choices in string and date members. The constructor makes the panels with nuevoPanel and fills
 * them through fila, which creates two lookups and a box, ties them to the code and name members
 * and records the row in m_rangos; the invoice dates are wired by hand and stored by
 * guardarFechas. Codes are written while the user types, not on acceptance. BotonAceptarClick runs
 * the optional Comprobar check, tidies the names and closes.
 */
#include "controls/lookup/tformselecciondedatosampliada.h"

#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/servicios/seleccion.h"
#include "core/varios/varios.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormSeleccionDeDatosAmpliada::TFormSeleccionDeDatosAmpliada(data::IBDatabase *DataBase, QWidget *parent)
    : QDialog(parent), m_db(DataBase)
{
    setObjectName(QStringLiteral("FormSeleccionDeDatosAmpliada"));
    setWindowTitle(QStringLiteral("  Selección de datos Ampliada"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    resize(481, 723);

    auto *raiz = new QVBoxLayout(this);
    auto *banda = new QLabel(QStringLiteral("Mas datos de Selección"), this);
    banda->setAlignment(Qt::AlignCenter);
    banda->setAutoFillBackground(true);
    QPalette pb = banda->palette();
    pb.setColor(QPalette::Window, QColor(Qt::gray));
    banda->setPalette(pb);
    QFont fb = banda->font();
    fb.setBold(true);
    fb.setPointSize(fb.pointSize() + 4);
    banda->setFont(fb);
    raiz->addWidget(banda);
    raiz->addWidget(new QLabel(QStringLiteral("Selección de datos"), this));

    PanelSeleccion = new QWidget(this);
    PanelSeleccion->setObjectName(QStringLiteral("PanelSeleccion"));
    auto *sel = new QVBoxLayout(PanelSeleccion);
    auto *cabecera = new QHBoxLayout;
    cabecera->addSpacing(130);
    cabecera->addWidget(new QLabel(QStringLiteral("Desde"), PanelSeleccion));
    cabecera->addWidget(new QLabel(QStringLiteral("Hasta"), PanelSeleccion));
    cabecera->addStretch();
    sel->addLayout(cabecera);
    raiz->addWidget(PanelSeleccion, 1);

    // Each fila call assigns the widget pointers it is given by reference, so none of them may be
    // used before its row has been built.
    PanelArticulos = nuevoPanel(sel, "PanelArticulos");
    fila(PanelArticulos, "Grupo Familias", GruposFamiliasDesde, GruposFamiliasHasta, CheckBoxGruposFamiliasTodos,
         "GruposFamilias", "Todos", "GRUPOSFAMILIAS", "Grupo Familia", false, GrupoFamiliaDesde, GrupoFamiliaHasta,
         NombreGrupoFamiliaDesde, NombreGrupoFamiliaHasta, true);
    fila(PanelArticulos, "Actividades", ActividadesDesde, ActividadesHasta, CheckBoxActividadesTodas, "Actividades",
         "Todas", "ACTIVIDADESARTICULOS", "Actividad", false, ActividadDesde, ActividadHasta, NombreActividadDesde,
         NombreActividadHasta, true);
    fila(PanelArticulos, "Proveedor Habitual", ProveedoresDesde, ProveedoresHasta, ProveedoresTodos, "Proveedores",
         "Todos", "PROVEEDORES", "Proveedor", false, ProveedorDesde, ProveedorHasta, NombreProveedorDesde,
         NombreProveedorHasta, true);
    fila(PanelArticulos, "Fabricantes", FabricantesDesde, FabricantesHasta, FabricantesTodos, "Fabricantes", "Todos",
         "FABRICANTES", "Fabricante", false, FabricanteDesde, FabricanteHasta, NombreFabricanteDesde,
         NombreFabricanteHasta, true);
    fila(PanelArticulos, "Gamas", GamasDesde, GamasHasta, CBGamasTodas, "Gamas", "Todas", "GAMAS", "Gama", false,
         GamaDesde, GamaHasta, NombreGamaDesde, NombreGamaHasta, true);
    fila(PanelArticulos, "Marcas", MarcasDesde, MarcasHasta, CBMarcasTodas, "Marcas", "Todas", "MARCAS", "Marca", false,
         MarcaDesde, MarcaHasta, NombreMarcaDesde, NombreMarcaHasta, true);
    QWidget *formasPago = nuevoPanel(sel, "PanelFormasPago");
    // The only row with a condition of its own. It becomes the statement's fifth line, after FROM,
    // where a WHERE clause has to stand.
    fila(formasPago, " Formas Pago", FormasPagosDesde, FormasPagosHasta, FormasPagoTodos, "FormasPagos", "Todas",
         "FORMASPAGO", "Forma Pago", false, FormaPagoDesde, FormaPagoHasta, NombreFormaPagoDesde, NombreFormaPagoHasta,
         true, QStringLiteral("WHERE COMPRASSN <> 0"));
    PanelAlmacenes = nuevoPanel(sel, "PanelAlmacenes");
    fila(PanelAlmacenes, "Almacenes", AlmacenesDesde, AlmacenesHasta, AlmacenesTodos, "Almacenes", "Todos", "ALMACENES",
         "Almacén", false, AlmacenDesde, AlmacenHasta, NombreAlmacenDesde, NombreAlmacenHasta, true);
    QWidget *asuntos = nuevoPanel(sel, "PanelAsuntos");
    fila(asuntos, "Asuntos", AsuntosDesde, AsuntosHasta, AsuntosTodos, "Asuntos", "Todos", "ASUNTOS", "Asunto", false,
         AsuntoDesde, AsuntoHasta, NombreAsuntoDesde, NombreAsuntoHasta, true);
    PanelGrupoClientes = nuevoPanel(sel, "PanelGrupoClientes");
    fila(PanelGrupoClientes, "Grupo Clientes", GrupoClientesDesde, GrupoClientesHasta, GrupoClientesTodos,
         "GrupoClientes", "Todos", "GRUPOSCLIENTES", "Grupo Cliente", false, GrupoClienteDesde, GrupoClienteHasta,
         NombreGrupoClienteDesde, NombreGrupoClienteHasta, true);
    PanelSubGrupoCliente = nuevoPanel(sel, "PanelSubGrupoCliente");
    fila(PanelSubGrupoCliente, "SubGrupo Clientes", qnDBEditLookupSubGrupoClienteDesde,
         qnDBEditLookupSubGrupoClienteHasta, CheckBoxSubGrupoClienteTodos, "qnDBEditLookupSubGrupoCliente", "Todos",
         "SUBGRUPOSCLIENTES", "SubGrupo Cliente", false, SubGrupoClienteDesde, SubGrupoClienteHasta,
         NombreSubGrupoClienteDesde, NombreSubGrupoClienteHasta, true);
    // Hidden, yet its row is complete and registered in m_rangos, so showing the panel is enough
    // to offer it; the same goes for PanelCarteras.
    PanelSubGrupoCliente->hide();
    PanelTipoClientes = nuevoPanel(sel, "PanelTipoClientes");
    fila(PanelTipoClientes, "Tipo Clientes", qnDBEditLookupTipoCliDesde, qnDBEditLookupTipoCliHasta,
         CheckBoxTiposCliTodos, "qnDBEditLookupTipoCli", "Todos", "TIPOSCLIENTES", "Tipo Cliente", false,
         TipoClienteDesde, TipoClienteHasta, NombreTipoClienteDesde, NombreTipoClienteHasta, true);

    PanelFechaFactura = nuevoPanel(sel, "PanelFechaFactura");
    {
        // The cast relies on nuevoPanel giving the panel a QGridLayout. The row number is read
        // once, before anything is added, so that the four widgets share a row; the series row
        // built later lands below.
        auto *g = static_cast<QGridLayout *>(PanelFechaFactura->layout());
        const int r = g->rowCount();
        g->addWidget(new QLabel(QStringLiteral(" Fecha Factura"), PanelFechaFactura), r, 0);
        FechaFacturaDesde = new QDateEdit(QDate(2013, 1, 1), PanelFechaFactura);
        FechaFacturaDesde->setObjectName(QStringLiteral("FechaFacturaDesde"));
        FechaFacturaDesde->setCalendarPopup(true);
        FechaFacturaHasta = new QDateEdit(QDate(2015, 12, 31), PanelFechaFactura);
        FechaFacturaHasta->setObjectName(QStringLiteral("FechaFacturaHasta"));
        FechaFacturaHasta->setCalendarPopup(true);
        FechasFacturasTodas = new QCheckBox(QStringLiteral("Todas"), PanelFechaFactura);
        FechasFacturasTodas->setObjectName(QStringLiteral("FechasFacturasTodas"));
        g->addWidget(FechaFacturaDesde, r, 1);
        g->addWidget(FechaFacturaHasta, r, 2);
        g->addWidget(FechasFacturasTodas, r, 3);
        // setChecked does not emit clicked, so MarcarCasillaTodos has to be called directly for
        // the initial state; fila does the same.
        FechasFacturasTodas->setChecked(true);
        MarcarCasillaTodos(FechasFacturasTodas, FechaFacturaDesde, FechaFacturaHasta);
        connect(FechasFacturasTodas, &QCheckBox::clicked, this, [this] {
            MarcarCasillaTodos(FechasFacturasTodas, FechaFacturaDesde, FechaFacturaHasta);
            guardarFechas(true, true);
        });
        // A change of the first date stores both limits, a change of the last only its own. The
        // signals are connected after the initial dates are set, so building the row stores
        // nothing.
        connect(FechaFacturaDesde, &QDateEdit::dateChanged, this, [this] { guardarFechas(true, true); });
        connect(FechaFacturaHasta, &QDateEdit::dateChanged, this, [this] { guardarFechas(false, true); });
    }
    // The one row filtered by company instead of company group. The final false keeps its names on
    // acceptance even with the box checked, as in the Carteras row.
    fila(PanelFechaFactura, " Series Factura", SeriesDesde, SeriesHasta, SeriesTodas, "Series", "Todas",
         "SERIESFACTURAS", "Serie", true, SerieFacturaDesde, SerieFacturaHasta, NombreSerieFacturaDesde,
         NombreSerieFacturaHasta, false);
    PanelCarteras = nuevoPanel(sel, "PanelCarteras");
    fila(PanelCarteras, "Carteras", CarterasDesde, CarterasHasta, CarterasTodas, "Carteras", "Todas", "CARTERAS",
         "Cartera", false, CarteraDesde, CarteraHasta, NombreCarteraDesde, NombreCarteraHasta, false);
    PanelCarteras->hide();
    sel->addStretch();

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    auto *aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("BotonAceptar"));
    // Push buttons in a QDialog are auto-default, so Enter in a field could click one; with this
    // off for both, Enter in a field does not accept or cancel.
    aceptar->setAutoDefault(false);
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("BotonCancelar"));
    cancelar->setAutoDefault(false);
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    raiz->addLayout(botones);
    connect(aceptar, &QPushButton::clicked, this, &TFormSeleccionDeDatosAmpliada::BotonAceptarClick);
    // Cancelling restores nothing: the members already hold what was typed, so the caller must go
    // by the dialog's result before reading them.
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// PanelSeleccion must exist before the first call, as it becomes the parent. Each panel has its
// own grid, so the common minimum width of column 0 is what helps the fields line up from one
// panel to the next.
QWidget *TFormSeleccionDeDatosAmpliada::nuevoPanel(QVBoxLayout *destino, const char *nombre)
{
    auto *panel = new QWidget(PanelSeleccion);
    panel->setObjectName(QLatin1String(nombre));
    auto *g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    g->setColumnMinimumWidth(0, 120);
    destino->addWidget(panel);
    return panel;
}

// Builds one range row. The handlers set here outlive the call and write through the addresses of
// the four strings, so these must be members that live as long as the dialog, never locals.
void TFormSeleccionDeDatosAmpliada::fila(QWidget *panel, const QString &titulo, TqnDBEditLookup *&desde,
                                         TqnDBEditLookup *&hasta, QCheckBox *&todos, const char *stem,
                                         const QString &tituloCheck, const QString &tabla,
                                         const QString &tituloBusqueda, bool porEmpresa, QString &codDesde,
                                         QString &codHasta, QString &nomDesde, QString &nomHasta,
                                         bool limpiarAlAceptar, const QString &condicion)
{
    auto *g = static_cast<QGridLayout *>(panel->layout());
    const int r = g->rowCount();
    auto *etiqueta = new QLabel(titulo, panel);
    // One column to a line, code first and name second, is the layout ColumnaCodigo and
    // ColumnaNombre read. With "GAMAS" the statement is SELECT CODIGO, NOMBRE, IDGAMAS FROM GAMAS,
    // so each table used needs columns named that way.
    QStringList sql = {QStringLiteral("SELECT CODIGO,"), QStringLiteral("NOMBRE,"), QStringLiteral("ID") + tabla,
                       QStringLiteral("FROM ") + tabla};
    if (!condicion.isEmpty())
        sql << condicion;
    auto crear = [&](const QString &sufijo) {
        auto *c = new TqnDBEditLookup(panel);
        c->setObjectName(QLatin1String(stem) + sufijo);
        c->DataBase = m_db;
        c->setSQL(sql);
        c->FormatoCampos = {QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@") + tituloBusqueda};
        c->setOpcionesBusqueda(porEmpresa ? TOpcion::Filtrar_por_Empresa : TOpcion::Filtrar_por_Grupo_de_Empresas);
        c->Ventana_Scan_Grande = false;
        // The company (series) or the company group, whichever the table is kept by.
        c->OnEnter = [c, porEmpresa](QObject *) {
            // Read when the handler runs, not when the row is built, so a session company changed
            // in between is taken up. The choice must match the option set above, which decides
            // the column compared.
            c->ValorGrupoEmpresas = porEmpresa ? IdEmpresaSesion : IdGrupoEmpresasSesion;
        };
        return c;
    };
    desde = crear(QStringLiteral("Desde"));
    hasta = crear(QStringLiteral("Hasta"));
    todos = new QCheckBox(tituloCheck, panel);
    g->addWidget(etiqueta, r, 0);
    g->addWidget(desde, r, 1);
    g->addWidget(hasta, r, 2);
    g->addWidget(todos, r, 3);

    TqnDBEditLookup *d = desde;
    TqnDBEditLookup *h = hasta;
    QCheckBox *t = todos;
    QString *cd = &codDesde, *ch = &codHasta, *nd = &nomDesde, *nh = &nomHasta;
    // Writing in desde copies the text to hasta, whose own handler then updates codHasta: with 10
    // to 30, changing desde to 20 gives 20 to 20. Writing in hasta leaves desde alone, so a range
    // has to be entered from desde to hasta.
    connect(d, &QLineEdit::textChanged, this, [cd, h](const QString &texto) {
        *cd = texto;
        h->setText(texto);
    });
    connect(h, &QLineEdit::textChanged, this, [ch](const QString &texto) { *ch = texto; });
    // Confirming desde sets both names because its code was copied to hasta as well; confirming
    // hasta afterwards replaces only the second.
    d->OnConfirmarCambios = [d, nd, nh](QObject *) {
        const QString nombre = d->DataSetResultado()->fieldByName(QStringLiteral("NOMBRE"))->asString();
        *nd = nombre;
        *nh = nombre;
    };
    h->OnConfirmarCambios = [h, nh](QObject *) {
        *nh = h->DataSetResultado()->fieldByName(QStringLiteral("NOMBRE"))->asString();
    };
    t->setChecked(true);
    MarcarCasillaTodos(t, d, h);
    connect(t, &QCheckBox::clicked, this, [t, d, h] { MarcarCasillaTodos(t, d, h); });
    m_rangos << Rango{t, nd, nh, limpiarAlAceptar};
}

void TFormSeleccionDeDatosAmpliada::guardarFechas(bool desde, bool hasta)
{
    // Each limit is stored as the first moment of its day in local time; the flags let one be
    // stored without touching the other.
    if (desde)
        FechasFacturasDesde = FechaFacturaDesde->date().startOfDay();
    if (hasta)
        FechasFacturasHasta = FechaFacturaHasta->date().startOfDay();
}

void TFormSeleccionDeDatosAmpliada::BotonAceptarClick()
{
    // An unset Comprobar lets everything through. When it returns false the dialog stays open with
    // no name cleared, so the user can go on from the same state.
    if (Comprobar && !Comprobar())
        return;
    for (const Rango &r : std::as_const(m_rangos))
        if (r.limpiarAlAceptar && r.todos->isChecked()) {
            // Only the name strings are emptied here; the code strings and the fields on screen
            // are not touched.
            r.nombreDesde->clear();
            r.nombreHasta->clear();
        }
    accept();
}
