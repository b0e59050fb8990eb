/*
 * Lets the user maintain the form layouts stored in the database: the types by tab, the session
 * company's layouts of the selected type, and the record behind the selected one. Control runs one
 * way: a tab change or reload reopens the type query, its selected row loads the layout query, and
 * that query's row positions the shared table tFormularios and the printer box. While the shared
 * table is in edit or insert it is not moved, until the change is posted or cancelled. The global
 * export copies the company's layouts into a memory table to be ticked and passes them to
 * ExportarFormularios.
 */
#include "listings/formularios/tformmantenimientoformularios.h"

#include "controls/common/wincolor.h"
#include "controls/editing/tqndbedit.h"
#include "controls/folders/tformseleccionardirectorio.h"
#include "controls/grid/tqndbgrid.h"
#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tqnibdatasettabla.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "listings/mantenimiento/exportacionlistados.h"
#include "listings/mantenimiento/tformcambiartipolistado.h"
#include "listings/mantenimiento/tformnuevo.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"

#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Replaceable at run time because it is a static function object; the default opens the folder
// dialog. ExportacionGlobal takes an empty answer as no folder chosen.
std::function<QString(QWidget *)> TFormMantenimientoFormularios::ElegirDirectorio = [](QWidget *parent) {
    return TFormSeleccionarDirectorio::choose(parent);
};
// Volver and Ayuda start empty and belong to the class, so one assignment serves every instance.
// Both are tested before the call, since calling an empty std::function throws
// std::bad_function_call.
std::function<void(QWidget *)> TFormMantenimientoFormularios::Volver;
std::function<void(const QString &)> TFormMantenimientoFormularios::Ayuda;

namespace {

// True while a record holds changes not yet posted. Insert counts as well as Edit, so a new layout
// is protected in the same way as a changed one.
bool enEdicion(const data::DataSet &ds)
{
    return ds.state() == data::DataSetState::Edit || ds.state() == data::DataSetState::Insert;
}

// Reads an integer of the current row and folds every "nothing there" case into 0: closed dataset,
// no rows, unknown field or null value. Callers rely on this to ask for an id without checking the
// query first, so for ids 0 means no layout selected. For types 0 is also a real value, the free
// layouts.
int entero(const data::DataSet &ds, const char *campo)
{
    if (!ds.isActive() || ds.recordCount() == 0)
        return 0;
    // findField is used, and its result tested, so that a missing column ends as 0 instead of
    // reaching asInteger.
    const data::Field *f = ds.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asInteger() : 0;
}

} // namespace

// Creates the datasets before the widgets, because the grids receive their data sources on
// creation. No query is opened here; the lists are loaded when the window is shown, by AlMostrar.
TFormMantenimientoFormularios::TFormMantenimientoFormularios(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormMantenimientoFormularios"));
    setWindowTitle(QStringLiteral("Mantenimiento de formularios"));

    // The types of the active tab: the free layouts, or the typed ones. Every company's count.
    qTiposFormularios = new TqnIBQueryCalculada(this);
    qTiposFormularios->setObjectName(QStringLiteral("qTiposFormularios"));
    qTiposFormularios->CamposCalculados = {
        data::FieldDef{QStringLiteral("NombreTipoDocumento"), data::FieldType::String, 50}};
    // Hidden from the user but still needed: tipoFilaTipos reads this column to know which layouts
    // to load, and onCalcFields derives the visible text from it.
    qTiposFormularios->CamposOcultos = {QStringLiteral("TIPOFORMULARIO")};
    // The visible name is computed on each row from the type number: null or 0 gives "Libre", and
    // anything else, 6001 for instance, gives "Otros".
    qTiposFormularios->onCalcFields = [](data::DataSet &ds) {
        const data::Field *tipo = ds.fieldByName(QStringLiteral("TIPOFORMULARIO"));
        const bool libre = tipo->isNull() || tipo->asInteger() == 0;
        ds.fieldByName(QStringLiteral("NombreTipoDocumento"))
            ->setAsString(libre ? QStringLiteral("Libre") : QStringLiteral("Otros"));
    };
    qTiposFormularios->afterOpen = [](data::DataSet &ds) {
        data::Field *campo = ds.fieldByName(QStringLiteral("NombreTipoDocumento"));
        campo->setDisplayLabel(QStringLiteral("Tipo de Formulario"));
        campo->setDisplayWidth(40);
    };
    // Selecting a type loads its layouts. RecargarListas raises the flag while it reopens and
    // repositions this query, so the rows passed on the way do not each start a load; it loads
    // once itself at the end.
    qTiposFormularios->afterScroll = [this](data::DataSet &) {
        if (!ActualizandoTipoFormulario)
            CargarFormulariosTipo(tipoFilaTipos());
    };
    dsTiposFormularios = new data::DataSource(this);
    dsTiposFormularios->setDataSet(qTiposFormularios);

    // The layouts of one type, of the session's company.
    qFormularios = new TqnIBQuery(this);
    qFormularios->setObjectName(QStringLiteral("qFormularios"));
    qFormularios->setSql(QStringList{QStringLiteral("SELECT nombre, IDFORMULARIOS,TipoFormulario"),
                                     QStringLiteral("FROM formularios"),
                                     QStringLiteral("WHERE (tipoformulario = :ParTipoFormulario) and"),
                                     QStringLiteral("      (empresa = :ParEmpresa)"), QStringLiteral("ORDER BY nombre")});
    qFormularios->afterOpen = [](data::DataSet &ds) {
        data::Field *nombre = ds.fieldByName(QStringLiteral("NOMBRE"));
        nombre->setDisplayLabel(QStringLiteral("Formularios"));
        nombre->setDisplayWidth(50);
        ds.fieldByName(QStringLiteral("IDFORMULARIOS"))->setVisible(false);
        ds.fieldByName(QStringLiteral("TIPOFORMULARIO"))->setVisible(false);
    };
    // Keeps the shared table, and with it the name, remarks and printer shown, on the layout
    // selected in the list.
    qFormularios->afterScroll = [this](data::DataSet &) { localizarFormulario(); };
    dsFormularios = new data::DataSource(this);
    dsFormularios->setDataSet(qFormularios);

    qUltimoFormulario = new TqnIBQuery(this);
    qUltimoFormulario->setObjectName(QStringLiteral("qUltimoFormulario"));
    // Counts the layouts of a type with no filter on the company, unlike the list above. If the
    // session company has one layout of the type and another company has one too, the result is 2.
    // Borrar bases its last-of-type check on this number.
    qUltimoFormulario->setSql(QStringList{QStringLiteral("SELECT COUNT(*) AS NumeroFormularios"),
                                          QStringLiteral("FROM Formularios"),
                                          QStringLiteral("WHERE TipoFormulario = :ParTipoFormulario")});

    // What the global export offers: the session company's layouts only.
    ExportacionGlobalFormularios = new TqnIBQuery(this);
    ExportacionGlobalFormularios->setObjectName(QStringLiteral("ExportacionGlobal"));
    ExportacionGlobalFormularios->setSql(
        QStringList{QStringLiteral("SELECT IDFORMULARIOS, NOMBRE, OBSERVACIONES, TIPOFORMULARIO"),
                    QStringLiteral("FROM FORMULARIOS"), QStringLiteral("WHERE EMPRESA = :ParEmpresa"),
                    QStringLiteral("ORDER BY NOMBRE, IDFORMULARIOS")});

    // Without a session the queries stay unconnected, but the window can still be constructed. The
    // casts bring the two query classes to their common base, which the braced list needs in order
    // to have a single element type.
    if (DatosSesion) {
        for (data::IBCustomDataSet *q : {static_cast<data::IBCustomDataSet *>(qTiposFormularios),
                                         static_cast<data::IBCustomDataSet *>(qFormularios),
                                         static_cast<data::IBCustomDataSet *>(qUltimoFormulario),
                                         static_cast<data::IBCustomDataSet *>(ExportacionGlobalFormularios)}) {
            q->setDatabase(DatosSesion->BaseDatosTessara);
            q->setTransaction(DatosSesion->IBTransaccion);
        }
    }

    // Working copy for the global export, so that ticking rows never writes to the database. The
    // grid shows only three of these fields; IDFORMULARIOS travels along unseen and is what
    // AceptarExportacion uses to identify each layout.
    RxExportacionGlobal = new TqnRxMemoryData(this);
    RxExportacionGlobal->setObjectName(QStringLiteral("RxExportacionGlobal"));
    RxExportacionGlobal->addField(QStringLiteral("Seleccion"), data::FieldType::Integer);
    RxExportacionGlobal->addField(QStringLiteral("NombreTipoFormulario"), data::FieldType::String, 50);
    RxExportacionGlobal->addField(QStringLiteral("NOMBRE"), data::FieldType::String, 50);
    RxExportacionGlobal->addField(QStringLiteral("NombreDataSetPrincipal"), data::FieldType::String, 100);
    RxExportacionGlobal->addField(QStringLiteral("NombreMenu"), data::FieldType::String, 50);
    RxExportacionGlobal->addField(QStringLiteral("OBSERVACIONES"), data::FieldType::String, 1024);
    RxExportacionGlobal->addField(QStringLiteral("TIPOFORMULARIO"), data::FieldType::Integer);
    RxExportacionGlobal->addField(QStringLiteral("IDFORMULARIOS"), data::FieldType::Integer);
    dsRxExportacionGlobal = new data::DataSource(this);
    dsRxExportacionGlobal->setDataSet(RxExportacionGlobal);

    // Header.
    auto *titulo = new QLabel(QStringLiteral("Editor de Formularios"), this);
    QFont grande = titulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    titulo->setFont(grande);
    BotonAyuda = new QToolButton(this);
    BotonAyuda->setObjectName(QStringLiteral("BotonAyuda"));
    BotonAyuda->setText(QStringLiteral("?"));
    connect(BotonAyuda, &QToolButton::clicked, this, [] {
        if (Ayuda)
            Ayuda(QStringLiteral("utilidades.htm"));
    });

    // Left: the two tabs, each with the type list, read only.
    TabTipos = new QTabWidget(this);
    TabTipos->setObjectName(QStringLiteral("TabTipos"));
    // Both grids look at the same data source. The tabs do not hold two lists: changing tab makes
    // RecargarListas rewrite the query, and the grid now in front shows the new rows.
    GridTiposLibres = CrearRejillaListados(this, "GridTiposLibres", dsTiposFormularios);
    GridTiposFormularios = CrearRejillaListados(this, "GridTiposFormularios", dsTiposFormularios);
    for (TqnDBGrid *g : {GridTiposLibres, GridTiposFormularios}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->Selected = {QStringLiteral("NombreTipoDocumento\t40\tTipo de Formulario\tT")};
        g->ApplySelected();
    }
    // The tag tells RecargarListas which filter to apply: 0 for the free layouts, 1 for the typed
    // ones. It goes with the page and not with its position, so the tabs can be reordered without
    // touching the query.
    GridTiposLibres->setProperty("tag", 0);
    GridTiposFormularios->setProperty("tag", 1);
    TabTipos->addTab(GridTiposLibres, QStringLiteral("Formularios Libres"));
    TabTipos->addTab(GridTiposFormularios, QStringLiteral("Tipos de Formularios"));
    // Connected after the pages are added, because adding the first page to an empty QTabWidget
    // already emits currentChanged and would run the query from inside the constructor.
    connect(TabTipos, &QTabWidget::currentChanged, this, [this] {
        try {
            RecargarListas();
        } catch (...) {
            MostrarErrorYContinuar(std::current_exception());
        }
    });

    // Right: the layouts of the type and the current layout.
    LabelTipo = new QLabel(this);
    LabelTipo->setObjectName(QStringLiteral("LabelTipo"));
    qnDBGridFormularios = CrearRejillaListados(this, "qnDBGridFormularios", dsFormularios);
    qnDBGridFormularios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    qnDBGridFormularios->Selected = {QStringLiteral("NOMBRE\t50\tFormularios\tT")};
    qnDBGridFormularios->ApplySelected();

    // Creates a button, stores it in the member passed by reference and ties its click to a member
    // function. The click handler captures the method pointer by value, as this lambda and its
    // parameters are gone when the user clicks.
    auto boton = [this](QPushButton *&b, const char *nombre, const QString &texto, const QString &ayuda,
                        void (TFormMantenimientoFormularios::*accion)()) {
        b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setToolTip(ayuda);
        // An operation's error is shown and the window stays usable.
        connect(b, &QPushButton::clicked, this, [this, accion] {
            try {
                (this->*accion)();
            } catch (...) {
                MostrarErrorYContinuar(std::current_exception());
            }
        });
    };
    boton(BotonNuevo, "BotonNuevo", QStringLiteral("Nuevo"), QStringLiteral("Nuevo formulario"),
          &TFormMantenimientoFormularios::Nuevo);
    boton(BotonEditar, "BotonEditar", QStringLiteral("Editar plantilla"), QString(),
          &TFormMantenimientoFormularios::EditarPlantilla);
    boton(BotonVer, "BotonVer", QStringLiteral("Ver Plantilla"), QString(), &TFormMantenimientoFormularios::VerPlantilla);
    boton(BotonImportar, "BotonImportar", QStringLiteral("Importar"), QString(), &TFormMantenimientoFormularios::Importar);
    boton(BotonExportar, "BotonExportar", QStringLiteral("Exportar"), QString(), &TFormMantenimientoFormularios::Exportar);
    boton(BotonBorrar, "BotonBorrar", QStringLiteral("Borrar"), QStringLiteral("Elimina el formulario actual"),
          &TFormMantenimientoFormularios::Borrar);
    boton(BotonExportacionGlobal, "BotonExportacionGlobal", QStringLiteral("Exportación Global"), QString(),
          &TFormMantenimientoFormularios::ExportacionGlobal);
    boton(BotonAceptar, "BotonAceptar", QStringLiteral("&Aceptar"), QString(), &TFormMantenimientoFormularios::Aceptar);
    boton(BotonCancelar, "BotonCancelar", QStringLiteral("&Cancelar"), QString(),
          &TFormMantenimientoFormularios::Cancelar);
    boton(BotonSalir, "BotonSalir", QStringLiteral(" &Salir"), QString(), &TFormMantenimientoFormularios::Salir);

    auto *labelNombre = new QLabel(QStringLiteral("Nombre"), this);
    auto *labelObservaciones = new QLabel(QStringLiteral("Observaciones"), this);
    EditNombre = new TqnDBEdit(this);
    EditNombre->setObjectName(QStringLiteral("EditNombre"));
    EditNombre->setToolTip(QStringLiteral("Este campo no puede ser nulo,\nTeclee un nombre y pulse INTRO"));
    EditObservaciones = new TqnDBEdit(this);
    EditObservaciones->setObjectName(QStringLiteral("EditObservaciones"));
    EditNombre->etiquetas.setEtiqueta1(labelNombre);
    EditNombre->etiquetas.Etiqueta = true;
    EditObservaciones->etiquetas.setEtiqueta1(labelObservaciones);
    EditObservaciones->etiquetas.Etiqueta = true;
    // The edits are bound to the data source of the shared module, not to the window's own
    // dsFormularios. The list is a plain query for choosing; changes are made on the table that
    // Aceptar posts.
    if (DatosComunes) {
        EditNombre->setDataSource(DatosComunes->dsFormularios);
        EditNombre->setDataField(QStringLiteral("NOMBRE"));
        EditObservaciones->setDataSource(DatosComunes->dsFormularios);
        EditObservaciones->setDataField(QStringLiteral("OBSERVACIONES"));
    }
    ComboImpresora = new QComboBox(this);
    ComboImpresora->setObjectName(QStringLiteral("ComboImpresora"));
    ComboImpresora->setToolTip(QStringLiteral("Asigna a un formulario, una impresora concreta, en vez de la "
                                              "predeterminada.\nSi no se pone nada, se tomará la impresora de cada "
                                              "usuario."));
    // textActivated is emitted only when the user picks an entry. Setting the index from code, as
    // localizarFormulario does on every row change, therefore never puts the table into edit.
    connect(ComboImpresora, &QComboBox::textActivated, this, [this](const QString &impresora) {
        try {
            ElegirImpresora(impresora);
        } catch (...) {
            MostrarErrorYContinuar(std::current_exception());
        }
    });

    // The selection panel of the global export, hidden until used.
    PanelExportacion = new QFrame(this);
    PanelExportacion->setObjectName(QStringLiteral("PanelExportacion"));
    PanelExportacion->setFrameShape(QFrame::Box);
    PanelExportacion->setAutoFillBackground(true);
    GridExportacion = new TqnDBGrid(PanelExportacion);
    GridExportacion->setObjectName(QStringLiteral("GridExportacion"));
    GridExportacion->GuardarColumnas = false;
    GridExportacion->Selected = {QStringLiteral("Seleccion\t7\tSeleccion"),
                                 QStringLiteral("NombreTipoFormulario\t43\tTipo Formulario\tT"),
                                 QStringLiteral("NOMBRE\t48\tFormulario\tT")};
    // The values 1 and 0 must stay in step with the code that reads and writes Seleccion:
    // recorrerExportacion stores them, and both the row colours and AceptarExportacion test for 1.
    GridExportacion->ControlType = {QStringLiteral("Seleccion;CheckBox;1;0")};
    GridExportacion->setDataSource(dsRxExportacionGlobal);
    GridExportacion->ApplySelected();
    GridExportacion->setActiveRowColors(wincolor::clNavy, wincolor::clWhite);
    // Ticked rows are written in blue and the others in black. The active row is left out so that
    // it keeps the white on navy set just above, where blue text would hardly be readable.
    GridExportacion->OnCalcCellColors = [this](data::Field *, QColor &, QColor &texto, QFont &, bool activa) {
        if (activa)
            return;
        const data::Field *s = RxExportacionGlobal->findField(QStringLiteral("Seleccion"));
        texto = s && !s->isNull() && s->asInteger() == 1 ? QColor(Qt::blue) : QColor(Qt::black);
    };
    // Same wiring as the main buttons, but the parent is the panel, so these buttons appear and
    // disappear with it.
    auto botonPanel = [this](QPushButton *&b, const char *nombre, const QString &texto,
                             void (TFormMantenimientoFormularios::*accion)()) {
        b = new QPushButton(texto, PanelExportacion);
        b->setObjectName(QLatin1String(nombre));
        connect(b, &QPushButton::clicked, this, [this, accion] {
            try {
                (this->*accion)();
            } catch (...) {
                MostrarErrorYContinuar(std::current_exception());
            }
        });
    };
    botonPanel(BotonSeleccionarTodos, "BotonSeleccionarTodos", QStringLiteral("Seleccionar Todos"),
               &TFormMantenimientoFormularios::SeleccionarTodos);
    botonPanel(BotonDesmarcar, "BotonDesmarcar", QStringLiteral("Desmarcar"), &TFormMantenimientoFormularios::Desmarcar);
    botonPanel(BotonAceptarExportacion, "BotonAceptarExportacion", QStringLiteral("Aceptar"),
               &TFormMantenimientoFormularios::AceptarExportacion);
    botonPanel(BotonSalirExportacion, "BotonSalirExportacion", QStringLiteral("Salir"),
               &TFormMantenimientoFormularios::SalirExportacion);
    auto *capaPanel = new QVBoxLayout(PanelExportacion);
    auto *tituloPanel = new QLabel(QStringLiteral("Seleccione los Formularios a Exportar"), PanelExportacion);
    tituloPanel->setFont(grande);
    capaPanel->addWidget(tituloPanel);
    capaPanel->addWidget(GridExportacion, 1);
    auto *botonesPanel = new QHBoxLayout;
    for (QPushButton *b : {BotonSeleccionarTodos, BotonDesmarcar})
        botonesPanel->addWidget(b);
    botonesPanel->addStretch();
    for (QPushButton *b : {BotonAceptarExportacion, BotonSalirExportacion})
        botonesPanel->addWidget(b);
    capaPanel->addLayout(botonesPanel);
    // The panel is placed by hand and is not added to any layout of the window: it floats over the
    // other controls instead of taking room among them.
    PanelExportacion->setGeometry(24, 72, 750, 430);
    PanelExportacion->hide();

    auto *raiz = new QVBoxLayout(this);
    auto *cabecera = new QHBoxLayout;
    cabecera->addWidget(titulo, 1);
    cabecera->addWidget(BotonAyuda);
    raiz->addLayout(cabecera);
    auto *cuerpo = new QHBoxLayout;
    cuerpo->addWidget(TabTipos, 1);
    auto *derecha = new QVBoxLayout;
    auto *tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Formularios del tipo: "), this));
    tipo->addWidget(LabelTipo, 1);
    derecha->addLayout(tipo);
    derecha->addWidget(qnDBGridFormularios, 1);
    auto *botones = new QHBoxLayout;
    for (QPushButton *b : {BotonNuevo, BotonEditar, BotonVer, BotonImportar, BotonExportar, BotonBorrar})
        botones->addWidget(b);
    derecha->addLayout(botones);
    derecha->addWidget(labelNombre);
    derecha->addWidget(EditNombre);
    derecha->addWidget(labelObservaciones);
    derecha->addWidget(EditObservaciones);
    derecha->addWidget(new QLabel(QStringLiteral("Impresora"), this));
    derecha->addWidget(ComboImpresora);
    auto *pie = new QHBoxLayout;
    pie->addWidget(BotonExportacionGlobal);
    pie->addStretch();
    for (QPushButton *b : {BotonAceptar, BotonCancelar, BotonSalir})
        pie->addWidget(b);
    derecha->addLayout(pie);
    cuerpo->addLayout(derecha, 2);
    raiz->addLayout(cuerpo, 1);
}

// Closes the lists while the window's own members still exist, since their handlers capture this;
// the query objects are children and are deleted later by the base class. A change pending in the
// shared table is neither posted nor cancelled here; that is decided in Salir.
TFormMantenimientoFormularios::~TFormMantenimientoFormularios()
{
    qFormularios->close();
    qTiposFormularios->close();
}

// Type of the row selected in the type list. An empty or closed list gives 0, the same number as
// the free layouts.
int TFormMantenimientoFormularios::tipoFilaTipos() const
{
    return entero(*qTiposFormularios, "TIPOFORMULARIO");
}

// Id of the layout selected in the list, or 0 when there is none. The button actions use that 0 as
// their signal to do nothing.
int TFormMantenimientoFormularios::idFormularioLista() const
{
    return entero(*qFormularios, "IDFORMULARIOS");
}

// Type of the record in the shared table, which is the one the template operations act on. It can
// differ from tipoFilaTipos: while a free layout is being edited and the user selects a typed row,
// this still gives 0.
int TFormMantenimientoFormularios::tipoFormularioActual() const
{
    return DatosComunes ? entero(*DatosComunes->tFormularios, "TIPOFORMULARIO") : 0;
}

// Reopens the type query for the current tab, returns to the type that was selected and then loads
// its layouts. The tab change, the first showing, Aceptar and Borrar all come through here.
void TFormMantenimientoFormularios::RecargarListas()
{
    ActualizandoTipoFormulario = true;
    qTiposFormularios->disableControls();
    // Shared ending for success and failure. The flag is lowered first, so that later row changes
    // load layouts again, and the layouts are loaded explicitly because the handler was silenced
    // until now. If the query could not be opened, tipoFilaTipos gives 0 here.
    auto final = [this] {
        ActualizandoTipoFormulario = false;
        CargarFormulariosTipo(tipoFilaTipos());
        qTiposFormularios->enableControls();
    };
    try {
        // Kept as text so that "no previous row" (empty) can be told from type 0, which is a valid
        // type and could not serve as the marker. It must be read before the query is closed.
        QString recordado;
        if (qTiposFormularios->isActive() && qTiposFormularios->recordCount() > 0)
            recordado = QString::number(tipoFilaTipos());
        qTiposFormularios->close();
        qTiposFormularios->unprepare();
        const bool tipados = TabTipos->currentWidget()->property("tag").toInt() == 1;
        // Type 0 gives one row at most. The typed tab accepts 6000 up to 6999: 6000 is included
        // and 7000 is not. DISTINCT leaves one row per type however many layouts it has, and
        // companies are not filtered, so a listed type may have no layouts in the session's
        // company.
        qTiposFormularios->setSql(QStringList{
            QStringLiteral("SELECT DISTINCT TipoFormulario"), QStringLiteral("FROM FORMULARIOS"),
            tipados ? QStringLiteral("WHERE ((6000<=TipoFormulario)AND(TipoFormulario < 7000))")
                    : QStringLiteral("WHERE (TipoFormulario = 0)")});
        qTiposFormularios->open();
        // Coming from the other tab, the remembered type cannot be in the new rows: 0 is outside
        // 6000 to 6999, and the reverse. The search matters when the same tab is reloaded, for
        // example after saving.
        if (!recordado.isEmpty())
            qTiposFormularios->locate(QStringLiteral("TIPOFORMULARIO"), recordado.toInt());
        // The label is emptied here when the tab has no types; CargarFormulariosTipo only writes
        // it when there is a row.
        LabelTipo->setText(qTiposFormularios->recordCount() > 0
                               ? qTiposFormularios->fieldByName(QStringLiteral("NombreTipoDocumento"))->asString()
                               : QString());
    } catch (...) {
        final();
        throw;
    }
    final();
}

// Reloads the layout list for one type and the session's company, keeping the selected layout if
// it is still among the results. On failure the controls are enabled again before the error goes
// on to the caller.
void TFormMantenimientoFormularios::CargarFormulariosTipo(int TipoFormulario)
{
    // Must be read before the query is closed, because on a closed query idFormularioLista returns
    // 0 and the selection would be lost.
    const int recordado = idFormularioLista();
    qFormularios->disableControls();
    try {
        qFormularios->close();
        qFormularios->unprepare();
        qFormularios->setParam(QStringLiteral("ParTipoFormulario"), TipoFormulario);
        qFormularios->setParam(QStringLiteral("ParEmpresa"), IdEmpresaSesion);
        qFormularios->open();
        if (recordado != 0)
            qFormularios->locate(QStringLiteral("IDFORMULARIOS"), recordado);
    } catch (...) {
        qFormularios->enableControls();
        throw;
    }
    qFormularios->enableControls();
    if (qTiposFormularios->isActive() && qTiposFormularios->recordCount() > 0)
        LabelTipo->setText(qTiposFormularios->fieldByName(QStringLiteral("NombreTipoDocumento"))->asString());
    // Called explicitly so that an empty list is handled as well: the id is then 0 and the printer
    // box is cleared, without depending on a row change having been notified.
    localizarFormulario();
}

// Brings the shared table and the printer box to the layout selected in the list. Opens the table
// on first use. It changes no data, so it can be called as often as needed.
void TFormMantenimientoFormularios::localizarFormulario()
{
    if (!DatosComunes)
        return;
    data::DataSet *t = DatosComunes->tFormularios;
    // A record being edited or inserted must not be left: the user may move through the list
    // meanwhile, and the table stays where the pending changes are.
    if (enEdicion(*t))
        return;
    if (!t->isActive())
        t->open();
    const int id = idFormularioLista();
    if (id != 0)
        t->locate(QStringLiteral("IDFORMULARIOS"), id);
    // The printer box shows the layout's printer (none: the user's default).
    const QSignalBlocker bloqueo(ComboImpresora);
    // With no layout selected the box shows nothing. The same happens when the stored printer is
    // not installed on this machine, as findText then returns -1; the stored name is not altered
    // by that.
    const data::Field *impresora = id != 0 ? t->findField(QStringLiteral("IMPRESORA_DEFECTO")) : nullptr;
    ComboImpresora->setCurrentIndex(impresora ? ComboImpresora->findText(impresora->asString()) : -1);
}

void TFormMantenimientoFormularios::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    BotonImportar->setVisible(true);
    BotonExportar->setVisible(true);
    // Hosted in the main window, the lists load once the window's own showing is over: their
    // fetch gives the event loop turns, which must not delete widgets Qt is still walking.
    if (window() != this) {
        // The window is the timer's context object, so the call is dropped if it is destroyed
        // first. If it was merely hidden before the event loop came round, isVisible avoids
        // loading lists nobody sees; the next showing loads them.
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                AlMostrar();
        });
        return;
    }
    AlMostrar();
}

// Fills the window each time it is shown. A failure to load the lists is reported but does not
// stop the printer names from being filled in.
void TFormMantenimientoFormularios::AlMostrar()
{
    try {
        RecargarListas();
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
    {
        // Filling an empty combo box makes its first entry current, which is not a choice of the
        // user; the signals are held back meanwhile.
        const QSignalBlocker bloqueo(ComboImpresora);
        ComboImpresora->clear();
        ComboImpresora->addItems(QPrinterInfo::availablePrinterNames());
    }
    // RecargarListas has already come through here, but before the printer names were loaded, when
    // findText could not find the layout's printer. This second call can select it.
    localizarFormulario();
}

// Single entry to the template operations, run on the current record of the shared table, which
// must therefore already be positioned. The window's buttons use codes 2, 3, 5 and 6, while the
// dialog opened by Nuevo passes its own through the callback. A code outside 1 to 7 does nothing.
void TFormMantenimientoFormularios::AccionFormulario(int Operacion, int TipoFormulario)
{
    if (!DatosInformes || !DatosComunes)
        return;
    // A free layout is designed with no program dataset; the typed ones are not offered any either.
    if (TipoFormulario == 0) {
        DatosInformes->LimpiarDatasetsFormulario();
        DatosInformes->DataSetPrincipalFormulario = nullptr;
    } else {
        MostrarAviso(QStringLiteral("Debe seleccionar un tipo de formulario ..."));
    }
    // Taken from the shared table because the list query does not select FORMULARIO; it only
    // brings the name, the id and the type.
    data::Field &blob = *DatosComunes->tFormularios->fieldByName(QStringLiteral("FORMULARIO"));
    switch (Operacion) {
    case 1: DatosInformes->CrearFormulario(blob, TipoFormulario); break;
    case 2: DatosInformes->EditarFormulario(blob, false, false); break;
    case 3: DatosInformes->PrevisualizarFormulario(blob); break;
    case 4: DatosInformes->ImprimirFormulario(blob); break;
    case 5: DatosInformes->CargarFormulario(blob, TipoFormulario); break;
    case 6: DatosInformes->SalvarFormulario(blob, TipoFormulario); break;
    case 7: DatosInformes->CopiarFormulario(TipoFormulario); break;
    default: break;
    }
}

// Runs the new-layout dialog, starting from the selected type, and then settles the shared table:
// a rejected dialog cancels any insert or edit still open, any other result goes through the
// checks of Aceptar and is posted.
void TFormMantenimientoFormularios::Nuevo()
{
    // Declared outside the block so that the dialog, which holds a callback into this window, is
    // already destroyed when Aceptar or Cancelar runs.
    int resultado = QDialog::Rejected;
    {
        TFormNuevoFormulario dialogo(this);
        dialogo.Tipo = tipoFilaTipos();
        dialogo.DataSourceqnQuery = dsTiposFormularios;
        dialogo.Accion = [this](int operacion, int tipo) { AccionFormulario(operacion, tipo); };
        resultado = TFormNuevo::Ejecutar(dialogo);
    }
    if (resultado == QDialog::Rejected)
        Cancelar();
    else
        Aceptar();
}

// Edits the template of the selected layout and goes straight on to Aceptar, so a change left
// pending in the shared table is posted without a further click, and the lists are refreshed.
void TFormMantenimientoFormularios::EditarPlantilla()
{
    if (idFormularioLista() == 0)
        return;
    AccionFormulario(2, tipoFormularioActual());
    Aceptar();
}

void TFormMantenimientoFormularios::VerPlantilla()
{
    if (idFormularioLista() == 0)
        return;
    AccionFormulario(3, tipoFormularioActual());
}

// Unlike EditarPlantilla this does not call Aceptar: if the import leaves the record in edit, the
// user still confirms or discards it with the buttons.
void TFormMantenimientoFormularios::Importar()
{
    if (idFormularioLista() == 0)
        return;
    AccionFormulario(5, tipoFormularioActual());
}

void TFormMantenimientoFormularios::Exportar()
{
    if (idFormularioLista() == 0)
        return;
    AccionFormulario(6, tipoFormularioActual());
}

// Stores the chosen printer in the current layout without posting; Aceptar, Cancelar or Salir
// decides later whether it stays.
void TFormMantenimientoFormularios::ElegirImpresora(const QString &impresora)
{
    data::DataSet *t = DatosComunes->tFormularios;
    // With nothing selected there is no record to change, except during an insert: a first layout
    // of a type is not in the list yet, so the id is 0 and the printer must still be accepted.
    if (idFormularioLista() == 0 && t->state() != data::DataSetState::Insert)
        return;
    // A record already in edit or insert is reused as it is, so the printer joins the other
    // pending changes.
    if (!enEdicion(*t))
        t->edit();
    t->fieldByName(QStringLiteral("IMPRESORA_DEFECTO"))->setAsString(impresora);
}

// Posts the pending record, if there is one, and refreshes the lists. With nothing pending it only
// refreshes them.
void TFormMantenimientoFormularios::Aceptar()
{
    data::DataSet *t = DatosComunes->tFormularios;
    if (enEdicion(*t)) {
        // A layout without a template is not accepted: null and zero bytes are treated alike. The
        // lists are not reloaded on this way out, as nothing has been stored.
        const data::Field *formulario = t->fieldByName(QStringLiteral("FORMULARIO"));
        if (formulario->isNull() || formulario->asBytes().isEmpty()) {
            // Kept in edit: the user copies or creates the layout, or cancels.
            MostrarErrorTitulo(QStringLiteral("Aviso"), QStringLiteral("No hay un formulario definido"),
                               QStringLiteral("Debe crear un formulario desde la plantilla estándar o bien,\r\n"
                                              "copiarlo desde otra plantilla y guardarlo."));
            return;
        }
        t->disableControls();
        try {
            t->post();
        } catch (...) {
            t->enableControls();
            throw;
        }
        t->enableControls();
    }
    // Only now, out of edit, can the shared table move again to the layout selected in the list.
    // The reload that follows shows the stored name.
    localizarFormulario();
    RecargarListas();
}

// Discards the pending changes and returns to the selected layout, which also restores its printer
// in the box. The lists are not queried again because nothing was stored.
void TFormMantenimientoFormularios::Cancelar()
{
    data::DataSet *t = DatosComunes->tFormularios;
    if (enEdicion(*t))
        t->cancel();
    localizarFormulario();
}

// Deletes the selected layout after confirmation, provided it is not the last of its type and no
// changes are pending. The lists are reloaded in every case, even when the user declines.
void TFormMantenimientoFormularios::Borrar()
{
    if (ConfirmarProceso(QStringLiteral("Eliminar formulario"), QStringLiteral("¿Desea eliminar el formulario?"))) {
        qUltimoFormulario->close();
        qUltimoFormulario->setParam(QStringLiteral("ParTipoFormulario"), tipoFilaTipos());
        qUltimoFormulario->open();
        const int cuantos = qUltimoFormulario->fieldByName(QStringLiteral("NumeroFormularios"))->asInteger();
        qUltimoFormulario->close();
        data::DataSet *t = DatosComunes->tFormularios;
        const int id = idFormularioLista();
        // With a count of 1 the layout is the only one left and is refused; from 2 upwards it may
        // be deleted. The count covers all companies.
        if (cuantos < 2) {
            MostrarPregunta(QStringLiteral("Aviso"),
                            QStringLiteral("No se puede eliminar el formulario,\r\nporque es el último formulario de su "
                                           "tipo."));
        } else if (enEdicion(*t)) {
            MostrarAviso(QStringLiteral("Confirme los cambios antes de eliminar el Formulario."));
        } else if (id != 0 && t->locate(QStringLiteral("IDFORMULARIOS"), id)) {
            // Only the layout selected in the list is deleted.
            t->deleteRecord();
        }
    }
    RecargarListas();
}

// Settles a pending edit by asking the user, closes both lists and hands the window back to its
// host. The question comes first because an exception while posting then leaves the lists open and
// the window in use.
void TFormMantenimientoFormularios::Salir()
{
    data::DataSet *t = DatosComunes->tFormularios;
    if (enEdicion(*t)) {
        if (ConfirmarProceso(QStringLiteral("Confirmar cambios"), QStringLiteral("¿Desea confirmar los cambios?")))
            t->post();
        else
            t->cancel();
    }
    qFormularios->close();
    qTiposFormularios->close();
    // Last step on purpose: nothing in this method touches the window after the handler has
    // received it.
    if (Volver)
        Volver(this);
}

// Asks for the destination folder, fills the memory table with the company's layouts, all
// unticked, and shows the panel. Writing waits for AceptarExportacion. Without a folder the panel
// opens with no rows, and accepting it only gives a warning.
void TFormMantenimientoFormularios::ExportacionGlobal()
{
    Directorio.clear();
    if (ElegirDirectorio)
        Directorio = ElegirDirectorio(this);
    if (!RxExportacionGlobal->isActive())
        RxExportacionGlobal->open();
    // Removes the rows of an earlier run; without this, opening the export twice would list each
    // layout twice.
    RxExportacionGlobal->emptyTable();
    if (!Directorio.isEmpty()) {
        ExportacionGlobalFormularios->close();
        ExportacionGlobalFormularios->setParam(QStringLiteral("ParEmpresa"), IdEmpresaSesion);
        ExportacionGlobalFormularios->open();
        // The grid is detached during the copy so it does not redraw for each added row, and
        // first() then leaves it at the top.
        RxExportacionGlobal->disableControls();
        data::DataSet &origen = *ExportacionGlobalFormularios;
        for (origen.first(); !origen.eof(); origen.next()) {
            RxExportacionGlobal->append();
            auto poner = [this](const char *campo, const QVariant &valor) {
                RxExportacionGlobal->fieldByName(QLatin1String(campo))->setValue(valor);
            };
            poner("Seleccion", 0);
            poner("NombreTipoFormulario", QStringLiteral("Libre"));
            poner("NOMBRE", origen.fieldByName(QStringLiteral("NOMBRE"))->asString());
            poner("NombreDataSetPrincipal", QString());
            poner("NombreMenu", QStringLiteral("Libre"));
            poner("OBSERVACIONES", origen.fieldByName(QStringLiteral("OBSERVACIONES"))->asString());
            poner("TIPOFORMULARIO", origen.fieldByName(QStringLiteral("TIPOFORMULARIO"))->asInteger());
            poner("IDFORMULARIOS", origen.fieldByName(QStringLiteral("IDFORMULARIOS"))->asInteger());
            RxExportacionGlobal->post();
        }
        ExportacionGlobalFormularios->close();
        RxExportacionGlobal->enableControls();
        RxExportacionGlobal->first();
    }
    PanelExportacion->setGeometry(24, 72, 750, 430);
    PanelExportacion->show();
    // The panel shares its parent with the controls it covers, so it has to be brought to the
    // front to be seen and clicked.
    PanelExportacion->raise();
}

// Writes the same tick in every row: 1 marks, 0 clears. Each row needs its own edit and post, and
// the cursor ends on the first row, not on the one the user was on. A closed table is left alone.
void TFormMantenimientoFormularios::recorrerExportacion(int seleccion)
{
    if (!RxExportacionGlobal->isActive())
        return;
    RxExportacionGlobal->disableControls();
    for (RxExportacionGlobal->first(); !RxExportacionGlobal->eof(); RxExportacionGlobal->next()) {
        RxExportacionGlobal->edit();
        RxExportacionGlobal->fieldByName(QStringLiteral("Seleccion"))->setAsInteger(seleccion);
        RxExportacionGlobal->post();
    }
    RxExportacionGlobal->enableControls();
    RxExportacionGlobal->first();
}

void TFormMantenimientoFormularios::SeleccionarTodos()
{
    recorrerExportacion(1);
}

void TFormMantenimientoFormularios::Desmarcar()
{
    recorrerExportacion(0);
}

// Hides the panel and drops the copied rows. It serves both the panel's exit button and the end of
// a finished export, and calling it with the table closed is harmless.
void TFormMantenimientoFormularios::SalirExportacion()
{
    PanelExportacion->hide();
    if (RxExportacionGlobal->isActive()) {
        RxExportacionGlobal->emptyTable();
        RxExportacionGlobal->close();
    }
}

// Collects the rows of the panel, exports the ticked ones and reports the result. Without a folder
// it warns and leaves the panel open.
void TFormMantenimientoFormularios::AceptarExportacion()
{
    if (Directorio.isEmpty()) {
        MostrarAviso(QStringLiteral("Debe de seleccionar un directorio para Exportar los Formularios"));
        return;
    }
    QList<FilaExportacionFormulario> filas;
    // Names by id, gathered during the same pass: ExportarFormularios reports omitted layouts by
    // id alone, and the message has to name them.
    QHash<int, QString> nombres;
    if (RxExportacionGlobal->isActive()) {
        // A box just ticked may still be in an unposted edit; posting it first makes that last
        // tick count.
        if (enEdicion(*RxExportacionGlobal))
            RxExportacionGlobal->post();
        RxExportacionGlobal->disableControls();
        for (RxExportacionGlobal->first(); !RxExportacionGlobal->eof(); RxExportacionGlobal->next()) {
            const int id = RxExportacionGlobal->fieldByName(QStringLiteral("IDFORMULARIOS"))->asInteger();
            // Every row goes in the list, ticked or not, with its tick as a flag, so the choice is
            // applied by ExportarFormularios.
            filas.append({id, RxExportacionGlobal->fieldByName(QStringLiteral("Seleccion"))->asInteger() == 1});
            nombres.insert(id, RxExportacionGlobal->fieldByName(QStringLiteral("NOMBRE"))->asString());
        }
        RxExportacionGlobal->enableControls();
    }
    NombreFichero = QDir(Directorio).filePath(QStringLiteral("Formularios.QRX"));
    QList<int> omitidos;
    const int escritos = ExportarFormularios(Directorio, filas, IdEmpresaSesion, &omitidos);
    // A layout deleted or moved to another company meanwhile is not written: that is no success.
    if (!omitidos.isEmpty()) {
        QStringList lista;
        for (const int id : std::as_const(omitidos))
            lista << QStringLiteral("  ") + nombres.value(id);
        MostrarErrorTitulo(QStringLiteral("Aviso"), QStringLiteral("\r\nExportación incompleta"),
                           QStringLiteral("\r\nSe han exportado %1 de los %2 formularios.\r\n"
                                          "No se han exportado, porque ya no son de la empresa:\r\n")
                                   .arg(escritos)
                                   .arg(filas.size())
                               + lista.join(QStringLiteral("\r\n")));
    } else {
        MostrarAviso(QStringLiteral("El Proceso de Exportación se ha realizado correctamente"));
    }
    // Reached after a complete or an incomplete export alike; if ExportarFormularios throws, the
    // panel stays open with its ticks and the button's handler shows the error.
    SalirExportacion();
}
