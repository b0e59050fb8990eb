/*
 * Changes the same fields in many customers at once: a tick box beside each field says whether it
 * is to be written, and the edit next to it holds the new value. Choosing a record in a search
 * edit stores its id in a member of the form or in a property of the edit. On "Aceptar", Estado()
 * gathers ticks, texts and ids, AsignacionesModificacion turns them into assignments or an error,
 * and fase() applies them to the customers that Clientes() reads from `Rejilla`. That grid has to
 * be set before accepting, since without it the list of customers is empty. Routes follow a path
 * of their own, through a panel with two grids and a choice of action.
 */
#include "reports/estadisticas/estadisticasarticulos/tformmodificacionagrupadaclientes.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/editing/tqndateedit.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/data/mensajesimple.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

// One handler for the whole class; while it is set, Ejecutar() returns its answer and no window is
// opened.
std::function<int(TFormModificacionAgrupadaClientes &)> TFormModificacionAgrupadaClientes::EjecutarDialogo;

namespace {

// What a search edit is restricted to: nothing, the session's company, or the session's group of
// companies.
enum class Ambito { Ninguno, Empresa, Grupo };

// Creates a search edit, disabled until its box is ticked. `sql` holds the query line by line, and
// `ambito` decides both the search option and the id that is filled in when the edit is entered.
TqnDBEditLookup *buscador(QWidget *padre, const QString &nombre, const QStringList &sql, const QStringList &formato,
                          Ambito ambito)
{
    auto *c = new TqnDBEditLookup(padre);
    c->setObjectName(nombre);
    // Without a session the edit is still created, just with no database, so the form can be built
    // before anyone has logged in.
    c->DataBase = DatosSesion ? DatosSesion->BaseDatosTessara : nullptr;
    c->setSQL(sql);
    c->FormatoCampos = formato;
    if (ambito == Ambito::Empresa)
        c->setOpcionesBusqueda(TOpcion::Filtrar_por_Empresa);
    else if (ambito == Ambito::Grupo)
        c->setOpcionesBusqueda(TOpcion::Filtrar_por_Grupo_de_Empresas);
    c->Ventana_Scan_Grande = false;
    c->setEnabled(false);
    // The id is taken each time the edit is entered, not when it is built, so the search follows
    // the company or group the session has at that moment. With Ambito::Ninguno the value is left
    // as it is.
    c->OnEnter = [c, ambito](QObject *) {
        if (ambito != Ambito::Ninguno)
            c->ValorGrupoEmpresas = ambito == Ambito::Empresa ? IdEmpresaSesion : IdGrupoEmpresasSesion;
    };
    return c;
}

// The query for a plain code and name table, with the id as third column for idResultado().
// Example: ("ZONAS", "IDZONAS") gives SELECT CODIGO, NOMBRE, IDZONAS FROM ZONAS. The names go into
// the SQL as they are, so they must be constants of the program and not typed text.
QStringList sqlMaestro(const char *tabla, const char *id)
{
    return {QStringLiteral("SELECT CODIGO,"), QStringLiteral("NOMBRE,"), QLatin1String(id),
            QStringLiteral("FROM ") + QLatin1String(tabla)};
}

// The text a search edit showed when its record was chosen.
const char *const kTextoConfirmado = "TextoConfirmado";

const QStringList kFormatoMaestro = {QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Nombre")};

// Gives null when the edit has no result dataset, when that dataset is closed or when it lacks the
// field. The two helpers below turn that null into 0 or an empty text, so the confirm handlers
// need no checks of their own.
data::Field *campoResultado(TqnDBEditLookup *e, const QString &campo)
{
    data::DataSet *ds = e->DataSetResultado();
    return ds && ds->isActive() ? ds->findField(campo) : nullptr;
}

int idResultado(TqnDBEditLookup *e, const QString &campo)
{
    // The value 0 stands for "no record": the route checks in qnBoton3Click() rely on it by asking
    // for an id greater than 0.
    data::Field *f = campoResultado(e, campo);
    return f && !f->isNull() ? f->asInteger() : 0;
}

QString textoResultado(TqnDBEditLookup *e, const QString &campo)
{
    data::Field *f = campoResultado(e, campo);
    return f ? f->asString() : QString();
}

// Enabled with a white background, or disabled in the parent's colour.
void habilitar(QWidget *w, bool si)
{
    // The colour is set for all states of the palette, so the disabled look has to be painted
    // explicitly. A widget without a parent falls back to light grey.
    w->setEnabled(si);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, si ? QColor(Qt::white)
                                  : (w->parentWidget() ? w->parentWidget()->palette().color(QPalette::Window)
                                                       : QColor(Qt::lightGray)));
    w->setPalette(p);
}

QCheckBox *casilla(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *c = new QCheckBox(texto, padre);
    c->setObjectName(nombre);
    return c;
}

QLineEdit *edicion(QWidget *padre, const char *nombre, int longitud = 0)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    // With 0 the limit is not set and Qt's own default length stays.
    if (longitud > 0)
        e->setMaxLength(longitud);
    // It starts disabled to match its unticked box: `toggled` fires only on a change, so nothing
    // would disable it at the start.
    e->setEnabled(false);
    return e;
}

QLabel *etiqueta(QWidget *padre, const QString &nombre)
{
    auto *l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setMinimumWidth(180);
    return l;
}

// A box that enables its edits while ticked; unticked, the edits are disabled and their texts
// and the name labels cleared.
void enlazar(QCheckBox *c, QList<QWidget *> ediciones, QList<QLabel *> nombres = {})
{
    // The lists are captured by value because they are gone when enlazar() returns, and the box is
    // the context object, so the connection ends with it. Only line edits are cleared. The ids
    // stored by the confirm handlers are not reset here: after unticking, the member still holds
    // the last id chosen, and it is the tick passed on by Estado() that tells whether the field
    // counts.
    QObject::connect(c, &QCheckBox::toggled, c, [ediciones, nombres](bool marcada) {
        for (QWidget *w : ediciones) {
            habilitar(w, marcada);
            if (!marcada) {
                if (auto *l = qobject_cast<QLineEdit *>(w))
                    l->clear();
            }
        }
        if (!marcada)
            for (QLabel *l : nombres)
                l->clear();
    });
}

QRadioButton *radio(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *r = new QRadioButton(texto, padre);
    r->setObjectName(QLatin1String(nombre));
    return r;
}

} // namespace

// Builds the heading, the mode, the buttons and the three pages. The crear... methods fill the
// member pointers that Estado() later reads without checking, so each of them has to run here,
// before the form is used.
TFormModificacionAgrupadaClientes::TFormModificacionAgrupadaClientes(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormModificacionAgrupadaClientes"));
    setWindowTitle(QStringLiteral("Modificación Agrupada"));
    auto *v = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral(" Modificación Agrupada de Clientes"), this);
    titulo->setObjectName(QStringLiteral("LabelTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titulo->setFont(f);
    v->addWidget(titulo);

    auto *arriba = new QHBoxLayout;
    TipoModificacion = new TqnRadioGroup(this);
    TipoModificacion->setObjectName(QStringLiteral("TipoModificacion"));
    TipoModificacion->setTitle(QStringLiteral("  Tipo de Modificación  "));
    TipoModificacion->setItems({QStringLiteral("Todos los Clientes de la lista"),
                                QStringLiteral("Clientes Marcados de la lista")});
    TipoModificacion->setColumns(2);
    // Item 0 takes the whole list and item 1 the marked rows; qnBoton3Click() tests for index 1,
    // so the order of the items matters.
    TipoModificacion->setItemIndex(0);
    arriba->addWidget(TipoModificacion);
    LabelRutas = new QLabel(QStringLiteral("Modificar Rutas"), this);
    LabelRutas->setObjectName(QStringLiteral("LabelRutas"));
    LabelRutas->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LabelRutas->setVisible(false);
    arriba->addWidget(LabelRutas);
    arriba->addStretch(1);
    qnBoton3 = new QPushButton(QStringLiteral("Aceptar"), this);
    qnBoton3->setObjectName(QStringLiteral("qnBoton3"));
    qnBotonCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    qnBotonCancelar->setObjectName(QStringLiteral("qnBotonCancelar"));
    qnBoton1 = new QPushButton(QStringLiteral("Salir"), this);
    qnBoton1->setObjectName(QStringLiteral("qnBoton1"));
    for (QPushButton *b : {qnBoton3, qnBotonCancelar, qnBoton1}) {
        // In a QDialog, Enter in an edit presses an auto-default button. Switching that off keeps
        // Enter from starting the change, or from closing the form, while a value is being typed.
        b->setAutoDefault(false);
        arriba->addWidget(b);
    }
    v->addLayout(arriba);
    connect(qnBoton3, &QPushButton::clicked, this, [this] { qnBoton3Click(); });
    connect(qnBotonCancelar, &QPushButton::clicked, this, [this] { qnBotonCancelarClick(); });
    connect(qnBoton1, &QPushButton::clicked, this, [this] { qnBoton1Click(); });

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Adds a page and returns it to be filled; the tabs appear in the order of the calls below.
    auto pagina = [this](const char *nombre, const QString &texto) {
        auto *p = new QWidget(PageControl);
        p->setObjectName(QLatin1String(nombre));
        PageControl->addTab(p, texto);
        return p;
    };
    crearGenerales(pagina("TabSheetDatosGenerales", QStringLiteral("Datos Generales")));
    crearOtros(pagina("TabSheetOtrosDatos", QStringLiteral("Otros Datos")));
    crearCaracteristicas(pagina("TabSheetCaracteristicas", QStringLiteral("Caracteristicas")));
    v->addWidget(PageControl, 1);
    resize(900, 620);
    // Each search edit remembers the text of the record chosen in it, so that "Aceptar" can tell
    // a text typed afterwards from the record it will write.
    for (TqnDBEditLookup *e : findChildren<TqnDBEditLookup *>()) {
        // The handler set by the page is kept and called after the text is noted. This loop
        // therefore has to come after the three pages are built: an edit created later would not
        // be covered, and a handler assigned later would replace this wrapper.
        auto previo = e->OnConfirmarCambios;
        e->OnConfirmarCambios = [e, previo](QObject *o) {
            e->setProperty(kTextoConfirmado, e->text());
            if (previo)
                previo(o);
        };
    }
}

TFormModificacionAgrupadaClientes::~TFormModificacionAgrupadaClientes() = default;

// Builds the page of the search edits. Nearly every row has a box, an edit and a label with the
// name of the record found, and `fila` is the next free grid row, advanced by each call of the
// helper. The route panel goes to the right of the rows.
void TFormModificacionAgrupadaClientes::crearGenerales(QWidget *pagina)
{
    auto *h = new QHBoxLayout(pagina);
    auto *g = new QGridLayout;
    h->addLayout(g);
    int fila = 0;
    // Builds one row and stores its box and edit in the members passed by reference. `nombre` is
    // the stem of the object names: "Zona" gives CheckBoxZona, qnDBEditLookupZona and
    // LabelNombreZona. Other code finds the labels through those names, so a changed stem breaks
    // the lookups with findChild in this file.
    auto fila3 = [&](QCheckBox *&c, TqnDBEditLookup *&e, const char *nombre, const QString &texto,
                     const QStringList &sql, Ambito ambito, const std::function<void()> &confirmar) {
        const QString base = QLatin1String(nombre);
        c = casilla(pagina, QStringLiteral("CheckBox") + base, texto);
        e = buscador(pagina, QStringLiteral("qnDBEditLookup") + base, sql, kFormatoMaestro, ambito);
        QLabel *n = etiqueta(pagina, QStringLiteral("LabelNombre") + base);
        g->addWidget(c, fila, 0);
        g->addWidget(e, fila, 1);
        g->addWidget(n, fila, 2);
        ++fila;
        enlazar(c, {e}, {n});
        TqnDBEditLookup *edit = e;
        // `confirmar` stores the id of the field first, then the name is shown. Both read the
        // edit's result dataset, so when it holds no record the id becomes 0 and the label empty.
        // `confirmar` is copied into the handler, as it has to outlive this method.
        e->OnConfirmarCambios = [edit, n, confirmar](QObject *) {
            confirmar();
            n->setText(textoResultado(edit, QStringLiteral("NOMBRE")));
        };
    };
    fila3(CheckBoxRegimenIVA, qnDBEditLookupRegimenIVA, "RegimenIVA", QStringLiteral("Régimen IVA"),
          {QStringLiteral("SELECT R.CODIGO,"), QStringLiteral("R.NOMBRE,"),
           QStringLiteral("R.IDREGIMENESIVA, R.APLICARIVASN, R.APLICARRECARGOSN, R.TIPOIVAFIJO,"),
           QStringLiteral("T.PORCENTAJEIVA, T.PORCENTAJERECARGO"), QStringLiteral("FROM REGIMENESIVA R"),
           QStringLiteral("LEFT OUTER JOIN TABLAIVA T ON T.IDTABLAIVA = R.TIPOIVAFIJO")},
          Ambito::Grupo, [this] { IDRegimenIVA = idResultado(qnDBEditLookupRegimenIVA, QStringLiteral("IDREGIMENESIVA")); });
    // Each payment term brings its portfolio in the same row; the outer join keeps terms without
    // one, whose portfolio columns are null and therefore read as id 0 and empty texts.
    const QStringList sqlFormasPago = {
        QStringLiteral("SELECT FP.CODIGO,"), QStringLiteral("FP.NOMBRE,"),
        QStringLiteral("FP.IDFORMASPAGO, C.IDCARTERAS, C.CODIGO AS CODIGOCARTERA, C.NOMBRE AS NOMBRECARTERA"),
        QStringLiteral("FROM FORMASPAGO FP"), QStringLiteral("LEFT OUTER JOIN CARTERAS C ON C.IDCARTERAS = FP.CARTERA"),
        QStringLiteral("WHERE (FP.ComprasSN != 0)")};
    fila3(CheckBoxFormaPago, qnDBEditLookupFormaPago, "FormaPago", QStringLiteral("Forma de Pago"), sqlFormasPago,
          Ambito::Grupo, [this] {
              // Choosing the terms sets two ids. Example: terms with id 7 linked to portfolio 3
              // leave IDFormaPago = 7 and IDCartera = 3, and the row of "Documento de Pago" is
              // ticked and filled in as if 3 had been chosen there.
              IDFormaPago = idResultado(qnDBEditLookupFormaPago, QStringLiteral("IDFORMASPAGO"));
              IDCartera = idResultado(qnDBEditLookupFormaPago, QStringLiteral("IDCARTERAS"));
              // The terms' portfolio goes into "Documento de Pago".
              CheckBoxCartera->setChecked(true);
              qnDBEditLookupCartera->setText(textoResultado(qnDBEditLookupFormaPago, QStringLiteral("CODIGOCARTERA")));
              // The portfolio's own confirm handler does not run for a text set from here, so its
              // confirmed text is noted by hand. Without this, Estado() would report a text that
              // differs from the confirmed one.
              qnDBEditLookupCartera->setProperty(kTextoConfirmado, qnDBEditLookupCartera->text());
              findChild<QLabel *>(QStringLiteral("LabelNombreCartera"))
                  ->setText(textoResultado(qnDBEditLookupFormaPago, QStringLiteral("NOMBRECARTERA")));
          });
    fila3(CheckBoxCartera, qnDBEditLookupCartera, "Cartera", QStringLiteral("Documento de Pago"),
          sqlMaestro("CARTERAS", "IDCARTERAS"), Ambito::Grupo,
          [this] { IDCartera = idResultado(qnDBEditLookupCartera, QStringLiteral("IDCARTERAS")); });
    // Unticking the payment terms also clears the portfolio they brought.
    connect(CheckBoxFormaPago, &QCheckBox::toggled, this, [this](bool marcada) {
        // Ticking needs nothing more: the portfolio is filled in only once terms are chosen.
        if (marcada)
            return;
        habilitar(qnDBEditLookupCartera, false);
        qnDBEditLookupCartera->clear();
        findChild<QLabel *>(QStringLiteral("LabelNombreCartera"))->clear();
    });
    fila3(CheckBoxTarifa, qnDBEditLookupTarifa, "Tarifa", QStringLiteral("Tarifa"), sqlMaestro("TARIFAS", "IDTARIFAS"),
          Ambito::Grupo, [this] { IDTarifa = idResultado(qnDBEditLookupTarifa, QStringLiteral("IDTARIFAS")); });
    fila3(CheckBoxGrupoClientes, qnDBEditLookupGrupoClientes, "GrupoClientes", QStringLiteral("Grupo / Cadena"),
          sqlMaestro("GRUPOSCLIENTES", "IDGRUPOSCLIENTES"), Ambito::Grupo,
          [this] { IDGrupo = idResultado(qnDBEditLookupGrupoClientes, QStringLiteral("IDGRUPOSCLIENTES")); });
    fila3(CheckBoxTipoCliente, qnDBEditLookupTipoCliente, "TipoCliente", QStringLiteral("Tipo de Cliente"),
          sqlMaestro("TIPOSCLIENTES", "IDTIPOSCLIENTES"), Ambito::Grupo,
          [this] { IDTipoCliente = idResultado(qnDBEditLookupTipoCliente, QStringLiteral("IDTIPOSCLIENTES")); });
    fila3(CheckBoxZona, qnDBEditLookupZona, "Zona", QStringLiteral("Zona"), sqlMaestro("ZONAS", "IDZONAS"),
          Ambito::Grupo, [this] { IDZona = idResultado(qnDBEditLookupZona, QStringLiteral("IDZONAS")); });
    fila3(CheckBoxMoneda, qnDBEditLookupMoneda, "Moneda", QStringLiteral("Moneda"), sqlMaestro("MONEDAS", "IDMONEDAS"),
          Ambito::Ninguno, [this] { IDMoneda = idResultado(qnDBEditLookupMoneda, QStringLiteral("IDMONEDAS")); });
    fila3(CheckBoxAgenteVenta, qnDBEditLookupAgenteVenta, "AgenteVenta", QStringLiteral("Agente de Venta"),
          sqlMaestro("AGENTESVENTA", "IDAGENTESVENTA"), Ambito::Empresa,
          [this] { IDAgenteVenta = idResultado(qnDBEditLookupAgenteVenta, QStringLiteral("IDAGENTESVENTA")); });
    fila3(CheckBoxAgenciaTransporte, qnDBEditLookupAgenciaTransporte, "AgenciaTransporte",
          QStringLiteral("Agencia Transporte"), sqlMaestro("AGENCIASTRANSPORTE", "IDAGENCIASTRANSPORTE"), Ambito::Grupo,
          [this] {
              IDAgenciaTransporte =
                  idResultado(qnDBEditLookupAgenciaTransporte, QStringLiteral("IDAGENCIASTRANSPORTE"));
          });
    fila3(CheckBoxBancoRemesa, qnDBEditLookupBancoRemesa, "BancoRemesa", QStringLiteral("Banco Remesa"),
          sqlMaestro("BANCOS", "IDBANCOS"), Ambito::Grupo,
          [this] { IDBancoRemesa = idResultado(qnDBEditLookupBancoRemesa, QStringLiteral("IDBANCOS")); });
    // "Rutas": its box opens the route panel instead of the plain handler.
    CheckBoxRutas = casilla(pagina, QStringLiteral("CheckBoxRutas"), QStringLiteral("Rutas"));
    // The route row is assembled by hand because ticking its box must also load the grids, which
    // enlazar() does not do. Its label is named like those of the other rows, since
    // CheckBoxRutasClick() looks it up by that name.
    qnDBEditLookupRuta = buscador(pagina, QStringLiteral("qnDBEditLookupRuta"), sqlMaestro("RUTAS", "IDRUTAS"),
                                  kFormatoMaestro, Ambito::Grupo);
    QLabel *nombreRuta = etiqueta(pagina, QStringLiteral("LabelNombreRuta"));
    g->addWidget(CheckBoxRutas, fila, 0);
    g->addWidget(qnDBEditLookupRuta, fila, 1);
    g->addWidget(nombreRuta, fila, 2);
    ++fila;
    g->setRowStretch(fila, 1);
    // This is the only place that sets IDRutas, the id qnBoton3Click() requires before it applies
    // routes to the whole list.
    qnDBEditLookupRuta->OnConfirmarCambios = [this, nombreRuta](QObject *) {
        IDRutas = idResultado(qnDBEditLookupRuta, QStringLiteral("IDRUTAS"));
        nombreRuta->setText(textoResultado(qnDBEditLookupRuta, QStringLiteral("NOMBRE")));
    };
    // Connected to `toggled`, not `clicked`, so "Cancelar", which unticks the box from code, also
    // closes the panel and its data.
    connect(CheckBoxRutas, &QCheckBox::toggled, this, [this] { CheckBoxRutasClick(); });
    crearRutas(pagina);
    h->addWidget(PanelRutas, 1);
}

// Builds the hidden route panel: grid A on the left shows the routes of the group straight from
// the query, grid B on the right shows an in-memory copy in which "Principal" can be set. Between
// them are the action and the button that confirms it. Nothing is loaded here;
// CheckBoxRutasClick() opens both datasets.
void TFormModificacionAgrupadaClientes::crearRutas(QWidget *pagina)
{
    PanelRutas = new QGroupBox(pagina);
    PanelRutas->setObjectName(QStringLiteral("PanelRutas"));
    PanelRutas->setVisible(false);
    auto *h = new QHBoxLayout(PanelRutas);

    QRutasA = new TqnIBQuery(this);
    QRutasA->setObjectName(QStringLiteral("QRutasA"));
    // The parameter is given a value each time the panel is opened, before the query runs.
    QRutasA->setSql(QStringList{QStringLiteral("SELECT * FROM RUTAS"),
                                QStringLiteral("where grupoempresas = :IdGrupoEmpresa")});
    if (DatosSesion)
        QRutasA->setDatabase(DatosSesion->BaseDatosTessara);
    auto *dsA = new data::DataSource(this);
    dsA->setDataSet(QRutasA);
    // A separate copy gives grid B a cursor of its own, so route A and route B can be chosen
    // independently, and a "Principal" column that is not written to the RUTAS table.
    RxRutaB = new TqnRxMemoryData(this);
    RxRutaB->setObjectName(QStringLiteral("RxRutaB"));
    RxRutaB->addField(QStringLiteral("IdRutas"), data::FieldType::Integer)->setVisible(false);
    RxRutaB->addField(QStringLiteral("Codigo"), data::FieldType::String, 4)->setDisplayLabel(QStringLiteral("Código"));
    RxRutaB->addField(QStringLiteral("Nombre"), data::FieldType::String, 35);
    RxRutaB->addField(QStringLiteral("Principal"), data::FieldType::Integer);
    auto *dsB = new data::DataSource(this);
    dsB->setDataSet(RxRutaB);

    // The current row of both grids in navy with a white bold font.
    auto colores = [](data::Field *, QColor &fondo, QColor &texto, QFont &fuente, bool activa) {
        // Other rows keep the colours and font they come with.
        if (!activa)
            return;
        fondo = QColor(0, 0, 128);
        texto = Qt::white;
        fuente.setBold(true);
    };
    qnDBGridRutasA = new TqnDBGrid(PanelRutas);
    qnDBGridRutasA->setObjectName(QStringLiteral("qnDBGridRutasA"));
    qnDBGridRutasA->GuardarColumnas = false;
    qnDBGridRutasA->Selected = {QStringLiteral("CODIGO\t4\tCódigo"), QStringLiteral("NOMBRE\t35\tNombre")};
    qnDBGridRutasA->setDataSource(dsA);
    qnDBGridRutasA->ApplySelected();
    // Grid A only serves to choose a row. Grid B is not restricted like this, because its
    // "Principal" box has to be changeable.
    qnDBGridRutasA->setEditTriggers(QAbstractItemView::NoEditTriggers);
    qnDBGridRutasA->OnCalcCellColors = colores;
    h->addWidget(qnDBGridRutasA, 2);

    auto *medio = new QVBoxLayout;
    RBModificar = radio(PanelRutas, "RBModificar", QStringLiteral("Modificar"));
    RBInsertar = radio(PanelRutas, "RBInsertar", QStringLiteral("Insertar"));
    RBBorrar = radio(PanelRutas, "RBBorrar", QStringLiteral("Borrar"));
    auto *axb = new QLabel(QStringLiteral("A x B"), PanelRutas);
    axb->setObjectName(QStringLiteral("LabelAxB"));
    BotonAceptarRutas = new QPushButton(QStringLiteral("Aceptar"), PanelRutas);
    BotonAceptarRutas->setObjectName(QStringLiteral("BotonAceptarRutas"));
    BotonAceptarRutas->setAutoDefault(false);
    for (QWidget *w : std::initializer_list<QWidget *>{RBModificar, RBInsertar, RBBorrar, axb, BotonAceptarRutas})
        medio->addWidget(w);
    medio->addStretch(1);
    h->addLayout(medio);

    qnDBGridRutasB = new TqnDBGrid(PanelRutas);
    qnDBGridRutasB->setObjectName(QStringLiteral("qnDBGridRutasB"));
    qnDBGridRutasB->GuardarColumnas = false;
    qnDBGridRutasB->Selected = {QStringLiteral("Codigo\t4\tCódigo"), QStringLiteral("Nombre\t35\tNombre"),
                                QStringLiteral("Principal\t8\tPrincipal")};
    // The 1 and 0 are the values stored in the integer column, which the copy starts at 0 and
    // BotonAceptarRutasClick() reads into `Principal`.
    qnDBGridRutasB->ControlType = {QStringLiteral("Principal;CheckBox;1;0")};
    qnDBGridRutasB->setDataSource(dsB);
    qnDBGridRutasB->ApplySelected();
    qnDBGridRutasB->OnCalcCellColors = colores;
    qnDBGridRutasB->setVisible(false);
    h->addWidget(qnDBGridRutasB, 2);

    // `clicked` fires for the user's click but not for setChecked(), so resetting the button in
    // CheckBoxRutasClick() does not bring grid B up. The red notice for this action appears only
    // when the panel is accepted, whereas the other two actions show theirs at once.
    connect(RBModificar, &QRadioButton::clicked, this, [this] {
        qnDBGridRutasB->setVisible(true);
        PanelRutas->setMinimumWidth(560);
    });
    // Inserting and deleting need just route A, so grid B is hidden.
    connect(RBInsertar, &QRadioButton::clicked, this, [this] {
        qnDBGridRutasB->setVisible(false);
        LabelRutas->setText(QStringLiteral("Insertar Rutas"));
        LabelRutas->setVisible(true);
    });
    connect(RBBorrar, &QRadioButton::clicked, this, [this] {
        qnDBGridRutasB->setVisible(false);
        LabelRutas->setText(QStringLiteral("Borrar Rutas"));
        LabelRutas->setVisible(true);
    });
    connect(BotonAceptarRutas, &QPushButton::clicked, this, [this] { BotonAceptarRutasClick(); });
}

// Builds the page of the remaining fields: document models, free texts, numbers, dates, invoicing
// type and yes/no values. The helpers share `fila` by reference, so the order of the calls is the
// order on screen.
void TFormModificacionAgrupadaClientes::crearOtros(QWidget *pagina)
{
    auto *g = new QGridLayout(pagina);
    int fila = 0;
    // Puts a box and its edits in one row without linking them; the caller does that with
    // enlazar() or a connection of its own. The edits must already exist, because the list copies
    // their pointers.
    auto fila2 = [&](QCheckBox *&c, const char *nombre, const QString &texto, QList<QWidget *> ediciones) {
        c = casilla(pagina, QStringLiteral("CheckBox") + QLatin1String(nombre), texto);
        g->addWidget(c, fila, 0);
        auto *h = new QHBoxLayout;
        for (QWidget *w : ediciones)
            h->addWidget(w);
        h->addStretch(1);
        g->addLayout(h, fila, 1);
        ++fila;
    };
    // The document models, by name, of the company.
    auto modelo = [&](const char *nombre, const char *condicion) {
        // A model has no code, so the search shows just its name. `condicion` picks the kinds of
        // document offered: 300 for delivery notes, 400 to 450 for invoices.
        return buscador(pagina, QLatin1String(nombre),
                        {QStringLiteral("SELECT NOMBRE,"), QStringLiteral("IDFORMULARIOS"),
                         QStringLiteral("FROM FORMULARIOS"), QLatin1String(condicion)},
                        {QStringLiteral("NOMBRE@50@Nombre")}, Ambito::Empresa);
    };
    qnDBEditLookupModeloAlbaran = modelo("qnDBEditLookupModeloAlbaran", "WHERE (TipoFormulario = 300)");
    qnDBEditLookupModeloFactura = modelo("qnDBEditLookupModeloFactura", "WHERE (TipoFormulario BETWEEN 400 AND 450)");
    for (TqnDBEditLookup *e : {qnDBEditLookupModeloAlbaran, qnDBEditLookupModeloFactura})
        e->setMinimumWidth(260);
    qnDBEditLookupModeloAlbaran->OnConfirmarCambios = [this](QObject *) {
        IDFormularioAlbaran = idResultado(qnDBEditLookupModeloAlbaran, QStringLiteral("IDFORMULARIOS"));
    };
    qnDBEditLookupModeloFactura->OnConfirmarCambios = [this](QObject *) {
        IDFormularioFactura = idResultado(qnDBEditLookupModeloFactura, QStringLiteral("IDFORMULARIOS"));
    };
    fila2(CheckBoxModeloAlbaran, "ModeloAlbaran", QStringLiteral("Modelo Albarán"), {qnDBEditLookupModeloAlbaran});
    enlazar(CheckBoxModeloAlbaran, {qnDBEditLookupModeloAlbaran});
    fila2(CheckBoxModeloFactura, "ModeloFactura", QStringLiteral("Modelo Factura"), {qnDBEditLookupModeloFactura});
    enlazar(CheckBoxModeloFactura, {qnDBEditLookupModeloFactura});

    // A row with one text edit: the edit is created first because fila2() needs the pointer, then
    // it is linked to its box. A `longitud` of 0 leaves the length unlimited here. The text is not
    // checked while typing; it goes as typed into Estado().
    auto simple = [&](QCheckBox *&c, QLineEdit *&e, const char *nombre, const char *edit, const QString &texto,
                      int longitud) {
        e = edicion(pagina, edit, longitud);
        fila2(c, nombre, texto, {e});
        enlazar(c, {e});
    };
    simple(CheckBoxFormaEnvio, EditFormaEnvio, "FormaEnvio", "EditFormaEnvio", QStringLiteral("Forma Envío"), 25);
    simple(CheckBoxComision, EditComision, "Comision", "EditComision", QStringLiteral("Comisión"), 0);
    simple(CheckBoxCuentaContable, EditCuentaContable, "CuentaContable", "EditCuentaContable",
           QStringLiteral("Cuenta Contable"), 10);
    simple(CheckBoxRiesgoConcedido, EditRiesgoConcedido, "RiesgoConcedido", "EditRiesgoConcedido",
           QStringLiteral("Riesgo Concedido"), 0);
    simple(CheckBoxCreditoCaucion, EditCreditoCaucion, "CreditoCaucion", "EditCreditoCaucion",
           QStringLiteral("Crédito y Caución"), 10);
    // The date starts at today and is not a plain text to clear, so the box is connected to
    // setEnabled alone and the date survives unticking.
    DateFechaReduccion = new TqnDateEdit(pagina);
    DateFechaReduccion->setDate(QDate::currentDate());
    DateFechaReduccion->setObjectName(QStringLiteral("DateFechaReduccion"));
    DateFechaReduccion->setEnabled(false);
    fila2(CheckBoxFechaReduccion, "FechaReduccion", QStringLiteral("F. Red. Cto. Caución"), {DateFechaReduccion});
    connect(CheckBoxFechaReduccion, &QCheckBox::toggled, DateFechaReduccion, &QWidget::setEnabled);
    simple(CheckBoxDtoTotalPie, EditDtoTotalPie, "DtoTotalPie", "EditDtoTotalPie", QStringLiteral("% Dto Total Pie Fac."),
           0);
    EditDescuento1 = edicion(pagina, "EditDescuento1");
    EditDescuento2 = edicion(pagina, "EditDescuento2");
    fila2(CheckBoxDescuentos, "Descuentos", QStringLiteral("% Dtos en línea"), {EditDescuento1, EditDescuento2});
    // One box governs both discounts, so they are enabled, cleared and passed on together; the
    // three payment days below work the same way.
    enlazar(CheckBoxDescuentos, {EditDescuento1, EditDescuento2});
    EditDiaPago1 = edicion(pagina, "EditDiaPago1");
    EditDiaPago2 = edicion(pagina, "EditDiaPago2");
    EditDiaPago3 = edicion(pagina, "EditDiaPago3");
    fila2(CheckBoxDiasPago, "DiasPago", QStringLiteral("Días f. de pago"), {EditDiaPago1, EditDiaPago2, EditDiaPago3});
    enlazar(CheckBoxDiasPago, {EditDiaPago1, EditDiaPago2, EditDiaPago3});
    simple(CheckBoxMinimoFacturar, EditMinimoFacturar, "MinimoFacturar", "EditMinimoFacturar",
           QStringLiteral("Min. Facturar"), 0);

    // The group box is the common parent of the three radio buttons, which makes them exclusive
    // among themselves and independent of other radio buttons on the form.
    auto *tipos = new QGroupBox(pagina);
    tipos->setObjectName(QStringLiteral("GroupBoxTiposFacturacion"));
    auto *th = new QHBoxLayout(tipos);
    RBFacturacionAgrupada = radio(tipos, "RBFacturacionAgrupada", QStringLiteral("Facturación Agrupada"));
    RBFacturacionAcumulada = radio(tipos, "RBFacturacionAcumulada", QStringLiteral("Facturación Acumulada"));
    RBFacturacionPorAlbaran = radio(tipos, "RBFacturacionPorAlbaran", QStringLiteral("Factura por Albarán"));
    // One option is chosen from the start, so exactly one is set when Estado() reads them.
    RBFacturacionAgrupada->setChecked(true);
    for (QRadioButton *r : {RBFacturacionAgrupada, RBFacturacionAcumulada, RBFacturacionPorAlbaran}) {
        r->setToolTip(QStringLiteral("Haga Doble Click para cambiar el tipo de facturación."));
        r->setEnabled(false);
        th->addWidget(r);
    }
    fila2(CheckBoxTiposFacturacion, "TiposFacturacion", QStringLiteral("Tipos de Facturación"), {tipos});
    // Unticking disables the options but keeps the one chosen.
    connect(CheckBoxTiposFacturacion, &QCheckBox::toggled, this, [this](bool marcada) {
        for (QRadioButton *r : {RBFacturacionAgrupada, RBFacturacionAcumulada, RBFacturacionPorAlbaran})
            r->setEnabled(marcada);
    });
    SpinCopiasFactura = new QSpinBox(pagina);
    SpinCopiasFactura->setObjectName(QStringLiteral("SpinCopiasFactura"));
    // The range keeps the number of copies between 0 and 99; like the date, the number stays when
    // the box is unticked.
    SpinCopiasFactura->setRange(0, 99);
    SpinCopiasFactura->setEnabled(false);
    fila2(CheckBoxCopiasFactura, "CopiasFactura", QStringLiteral("Copias Factura"), {SpinCopiasFactura});
    connect(CheckBoxCopiasFactura, &QCheckBox::toggled, SpinCopiasFactura, &QWidget::setEnabled);
    simple(CheckBoxMesVacaciones, EditMesVacaciones, "MesVacaciones", "EditMesVacaciones",
           QStringLiteral("Mes Vacaciones"), 2);
    qnDBEditLookupFormaPagoVacaciones =
        buscador(pagina, QStringLiteral("qnDBEditLookupFormaPagoVacaciones"),
                 {QStringLiteral("SELECT FP.CODIGO,"), QStringLiteral("FP.NOMBRE,"),
                  QStringLiteral("FP.IDFORMASPAGO, C.IDCARTERAS, C.CODIGO AS CODIGOCARTERA, C.NOMBRE AS NOMBRECARTERA"),
                  QStringLiteral("FROM FORMASPAGO FP"),
                  QStringLiteral("LEFT OUTER JOIN CARTERAS C ON C.IDCARTERAS = FP.CARTERA"),
                  QStringLiteral("WHERE (FP.ComprasSN != 0)")},
                 kFormatoMaestro, Ambito::Grupo);
    QLabel *nombreVacaciones = etiqueta(pagina, QStringLiteral("LabelNombreFormaPagoVacaciones"));
    qnDBEditLookupFormaPagoVacaciones->OnConfirmarCambios = [this, nombreVacaciones](QObject *) {
        // The portfolio linked to the holiday terms is kept only as an id: unlike the ordinary
        // payment terms, it fills in no other edit.
        IDFormaPagoVacaciones = idResultado(qnDBEditLookupFormaPagoVacaciones, QStringLiteral("IDFORMASPAGO"));
        IDCarteraVacaciones = idResultado(qnDBEditLookupFormaPagoVacaciones, QStringLiteral("IDCARTERAS"));
        nombreVacaciones->setText(textoResultado(qnDBEditLookupFormaPagoVacaciones, QStringLiteral("NOMBRE")));
    };
    // The name label goes into the row with the edit for its layout only; enlazar() below gets it
    // in a separate list, so it is cleared but never disabled.
    fila2(CheckBoxFormaPagoVacaciones, "FormaPagoVacaciones", QStringLiteral("Forma de Pago"),
          {qnDBEditLookupFormaPagoVacaciones, nombreVacaciones});
    enlazar(CheckBoxFormaPagoVacaciones, {qnDBEditLookupFormaPagoVacaciones}, {nombreVacaciones});
    simple(CheckBoxDiaPagoVacaciones, EditDiaPagoVacaciones, "DiaPagoVacaciones", "EditDiaPagoVacaciones",
           QStringLiteral("Día f. de pago Vacac."), 2);

    // A yes/no value needs two boxes: the outer one says whether the field is to be changed, the
    // inner one which value it gets. Outer ticked and inner unticked means "set it to no", while
    // outer unticked means "leave each customer as it is".
    auto doble = [&](QCheckBox *&exterior, QCheckBox *&interior, const char *nombreExterior,
                     const char *nombreInterior, const QString &texto) {
        exterior = casilla(pagina, QLatin1String(nombreExterior), QString());
        interior = casilla(pagina, QLatin1String(nombreInterior), texto);
        interior->setEnabled(false);
        g->addWidget(exterior, fila, 0, Qt::AlignRight);
        g->addWidget(interior, fila, 1);
        ++fila;
        // The inner box is only enabled or disabled; its tick is kept when the outer one is
        // cleared.
        connect(exterior, &QCheckBox::toggled, interior, &QWidget::setEnabled);
    };
    doble(CheckBoxPortes, CheckBoxPortesPagados, "CheckBoxPortes", "CheckBoxPortesPagados",
          QStringLiteral("Portes Pagados"));
    doble(CheckBoxProspecto, CheckBoxClienteProspecto, "CheckBoxProspecto", "CheckBoxClienteProspecto",
          QStringLiteral("Cliente Prospecto"));
    doble(CheckBoxWeb, CheckBoxAccesoWeb, "CheckBoxWeb", "CheckBoxAccesoWeb", QStringLiteral("Acceso Venta Web"));
    doble(CheckBoxValorado, CheckBoxAlbaranValorado, "CheckBoxValorado", "CheckBoxAlbaranValorado",
          QStringLiteral("Albarán Valorado"));
    doble(CheckBoxDirecciones, CheckBoxFacturacionDirecciones, "CheckBoxDirecciones", "CheckBoxFacturacionDirecciones",
          QStringLiteral("Facturación por Direcciónes de Envío"));
    // By now `fila` is one past the last row, so this empty row takes the spare height and the
    // rows above stay together.
    g->setRowStretch(fila, 1);
    g->setColumnStretch(1, 1);
}

// Builds the ten rows of characteristics. The arrays run from 0 to 9 while object names and
// columns run from 1 to 10: n = 0 is CBCaracteristica1, with the values for which CARACTERISTICA1
// = 1. The captions here are placeholders until FormShow() puts in the company's names.
void TFormModificacionAgrupadaClientes::crearCaracteristicas(QWidget *pagina)
{
    auto *g = new QGridLayout(pagina);
    for (int n = 0; n < 10; ++n) {
        const int numero = n + 1;
        CBCaracteristica[n] = casilla(pagina, QStringLiteral("CBCaracteristica%1").arg(numero), QString());
        // The number is kept in the box because the handler below uses it to build the name of the
        // edit to enable.
        CBCaracteristica[n]->setProperty("Tag", numero);
        LabelCaracteristica[n] = new QLabel(QStringLiteral("Caract. No definida"), pagina);
        LabelCaracteristica[n]->setObjectName(QStringLiteral("LabelCaracteristica%1").arg(numero));
        // The characteristic values of the company group (the values of another group are not
        // the customer's to take).
        TqnDBEditLookup *e = buscador(
            pagina, QStringLiteral("qnDBEditLookupCaracteristicaClientes%1").arg(numero),
            {QStringLiteral("SELECT NOMBRE,"), QStringLiteral("IDCARACTERISTICASEMPRESA AS ID"),
             QStringLiteral("FROM CARACTERISTICASEMPRESA"),
             QStringLiteral("WHERE (ACTUACLIENTES = 1) AND (CARACTERISTICA%1 = 1)").arg(numero)},
            {QStringLiteral("NOMBRE@35@Nombre")}, Ambito::Grupo);
        e->setMinimumWidth(260);
        qnDBEditLookupCaracteristicaClientes[n] = e;
        // With ten alike there is no member per id: each edit carries its own in a property, which
        // Estado() reads back.
        e->OnConfirmarCambios = [e](QObject *) { e->setProperty("IdCaracteristica", idResultado(e, QStringLiteral("ID"))); };
        g->addWidget(CBCaracteristica[n], n, 0);
        g->addWidget(LabelCaracteristica[n], n, 1);
        g->addWidget(e, n, 2);
        // The box enables its edit (found by the box's number) and keeps what it holds.
        QCheckBox *c = CBCaracteristica[n];
        connect(c, &QCheckBox::toggled, this, [this, c](bool marcada) {
            // Example: the box with Tag 3 looks for qnDBEditLookupCaracteristicaClientes3. If no
            // such edit is found, nothing happens.
            const int tag = c->property("Tag").toInt();
            if (auto *edit = findChild<TqnDBEditLookup *>(QStringLiteral("qnDBEditLookupCaracteristicaClientes%1").arg(tag)))
                habilitar(edit, marcada);
        });
    }
    // Rows 0 to 9 are in use, so row 10 takes the spare height.
    g->setRowStretch(10, 1);
    g->setColumnStretch(2, 1);
}

// Fills in what depends on the company in session. Ejecutar() calls it before the dialog is shown,
// so the captions can differ from one opening to the next.
void TFormModificacionAgrupadaClientes::FormShow()
{
    if (DatosComunes && DatosComunes->qEmpresas && DatosComunes->qEmpresas->isActive()) {
        for (int n = 0; n < 10; ++n) {
            data::Field *f = DatosComunes->qEmpresas->findField(QStringLiteral("CARACTERISTICACLIENTE%1").arg(n + 1));
            // A missing column and a blank name end alike, as an empty text that becomes "Caract.
            // No definida". Those captions also travel in Estado(), as NombresCaracteristicas.
            const QString texto = f ? f->asString().trimmed() : QString();
            LabelCaracteristica[n]->setText(texto.isEmpty() ? QStringLiteral("Caract. No definida") : texto);
        }
    }
    AsignarEmpresaBuscadores(*this);
}

// Ticking opens the panel with freshly loaded routes; unticking puts the row back to empty and
// closes both datasets. Whatever was set in grid B before is lost on the next opening, because the
// copy is built again.
void TFormModificacionAgrupadaClientes::CheckBoxRutasClick()
{
    if (CheckBoxRutas->isChecked()) {
        habilitar(qnDBEditLookupRuta, true);
        // Qt refuses to uncheck the chosen button of an exclusive group, so the exclusivity is
        // lifted for the moment of the reset.
        RBModificar->setAutoExclusive(false);
        RBModificar->setChecked(false);
        RBModificar->setAutoExclusive(true);
        qnDBGridRutasB->setVisible(false);
        // Closed first so that it runs again with the group now in session.
        QRutasA->close();
        QRutasA->setParam(QStringLiteral("IdGrupoEmpresa"), IdGrupoEmpresasSesion);
        QRutasA->open();
        RxRutaB->close();
        // Emptied before refilling, otherwise a second opening would list each route twice.
        RxRutaB->emptyTable();
        RxRutaB->open();
        // Grid B is not refreshed for each row added; the matching enableControls() after the loop
        // lets it show the result at once.
        RxRutaB->disableControls();
        for (QRutasA->first(); !QRutasA->eof(); QRutasA->next()) {
            RxRutaB->append();
            RxRutaB->fieldByName(QStringLiteral("IdRutas"))->setValue(QRutasA->fieldByName(QStringLiteral("IDRUTAS"))->value());
            RxRutaB->fieldByName(QStringLiteral("Codigo"))->setValue(QRutasA->fieldByName(QStringLiteral("CODIGO"))->value());
            RxRutaB->fieldByName(QStringLiteral("Nombre"))->setValue(QRutasA->fieldByName(QStringLiteral("NOMBRE"))->value());
            RxRutaB->fieldByName(QStringLiteral("Principal"))->setValue(0);
            RxRutaB->post();
        }
        RxRutaB->enableControls();
        // Filling leaves the copy on its last row and the query past its end. Going back to the
        // first row of each means that accepting without moving takes the first route on both
        // sides.
        RxRutaB->first();
        QRutasA->first();
        PanelRutas->setVisible(true);
    } else {
        // The edit and its name are cleared, but IDRutas, IDRutaA and IDRutaB keep their values;
        // qnBoton3Click() therefore looks at the box before it looks at them.
        habilitar(qnDBEditLookupRuta, false);
        qnDBEditLookupRuta->clear();
        findChild<QLabel *>(QStringLiteral("LabelNombreRuta"))->clear();
        PanelRutas->setVisible(false);
        LabelRutas->setVisible(false);
        QRutasA->close();
        RxRutaB->close();
    }
}

// Notes the current rows of both grids in IDRutaA, IDRutaB and `Principal`. Nothing is written to
// the customers yet: that waits for the form's own "Aceptar", which passes these values on through
// fase().
void TFormModificacionAgrupadaClientes::BotonAceptarRutasClick()
{
    if (QRutasA->isActive() && !QRutasA->isEmpty())
        IDRutaA = QRutasA->fieldByName(QStringLiteral("IDRUTAS"))->asInteger();
    if (RxRutaB->isActive() && !RxRutaB->isEmpty()) {
        // A "Principal" box just changed may still be an edit in progress, so it is posted before
        // the row is read.
        if (RxRutaB->state() != data::DataSet::State::Browse)
            RxRutaB->post();
        // Read whichever action is chosen, also when grid B is hidden.
        IDRutaB = RxRutaB->fieldByName(QStringLiteral("IdRutas"))->asInteger();
        Principal = RxRutaB->fieldByName(QStringLiteral("Principal"))->asInteger();
    }
    // Route A's code is given to the search edit of the row, so the row shows which route was
    // taken. IDRutas is not set here but in that edit's confirm handler.
    if (QRutasA->isActive() && !QRutasA->isEmpty())
        qnDBEditLookupRuta->CargarDataSetResultadoSinVentana(QRutasA->fieldByName(QStringLiteral("CODIGO"))->asString(),
                                                             true, false, false);
    if (RBModificar->isChecked()) {
        LabelRutas->setText(QStringLiteral("Modificar Rutas"));
        LabelRutas->setVisible(true);
    }
    // Only the panel is hidden. The box stays ticked, so the routes still count, and to see the
    // panel again the box has to be unticked and ticked.
    PanelRutas->setVisible(false);
}

// The three buttons are exclusive, so at most one test succeeds. Without a choice the result is
// AccionRuta::Ninguna, which fase() passes on like the others.
AccionRuta TFormModificacionAgrupadaClientes::Accion() const
{
    if (RBInsertar->isChecked())
        return AccionRuta::Insertar;
    if (RBBorrar->isChecked())
        return AccionRuta::Borrar;
    if (RBModificar->isChecked())
        return AccionRuta::Modificar;
    return AccionRuta::Ninguna;
}

// Copies the controls into a plain structure, so that the rules in AsignacionesModificacion work
// without the form. Unticked fields are copied too, with their tick as false. Nothing is validated
// here, and the form is not changed.
EstadoModificacion TFormModificacionAgrupadaClientes::Estado() const
{
    EstadoModificacion e;
    auto b = [](QCheckBox *c, TqnDBEditLookup *l, int id) {
        // The current text goes along with the one noted when the record was chosen. Example: code
        // 12 is chosen and then 15 typed over it without confirming; the id is still that of 12,
        // and the texts "15" and "12" show the mismatch. If nothing was ever confirmed, the second
        // text is empty.
        return EstadoModificacion::Busqueda{c->isChecked(), id, l->text(), l->property(kTextoConfirmado).toString()};
    };
    auto t = [](QCheckBox *c, QLineEdit *l) { return EstadoModificacion::Texto{c->isChecked(), l->text()}; };
    auto d = [](QCheckBox *c, QCheckBox *i) { return EstadoModificacion::Doble{c->isChecked(), i->isChecked()}; };
    e.RegimenIVA = b(CheckBoxRegimenIVA, qnDBEditLookupRegimenIVA, IDRegimenIVA);
    e.FormaPago = b(CheckBoxFormaPago, qnDBEditLookupFormaPago, IDFormaPago);
    e.DocumentoPago = b(CheckBoxCartera, qnDBEditLookupCartera, IDCartera);
    e.FormaPagoVacaciones = b(CheckBoxFormaPagoVacaciones, qnDBEditLookupFormaPagoVacaciones, IDFormaPagoVacaciones);
    // Both the payment terms and "Documento de Pago" write IDCartera, so the last one confirmed
    // wins: terms that bring 3, followed by an explicit choice of 5, leave 5 here and in
    // DocumentoPago.
    e.IDCartera = IDCartera;
    e.IDCarteraVacaciones = IDCarteraVacaciones;
    e.Tarifa = b(CheckBoxTarifa, qnDBEditLookupTarifa, IDTarifa);
    e.Moneda = b(CheckBoxMoneda, qnDBEditLookupMoneda, IDMoneda);
    e.Grupo = b(CheckBoxGrupoClientes, qnDBEditLookupGrupoClientes, IDGrupo);
    e.TipoCliente = b(CheckBoxTipoCliente, qnDBEditLookupTipoCliente, IDTipoCliente);
    e.Zona = b(CheckBoxZona, qnDBEditLookupZona, IDZona);
    e.AgenteVenta = b(CheckBoxAgenteVenta, qnDBEditLookupAgenteVenta, IDAgenteVenta);
    e.AgenciaTransporte = b(CheckBoxAgenciaTransporte, qnDBEditLookupAgenciaTransporte, IDAgenciaTransporte);
    e.BancoRemesa = b(CheckBoxBancoRemesa, qnDBEditLookupBancoRemesa, IDBancoRemesa);
    e.ModeloAlbaran = b(CheckBoxModeloAlbaran, qnDBEditLookupModeloAlbaran, IDFormularioAlbaran);
    e.ModeloFactura = b(CheckBoxModeloFactura, qnDBEditLookupModeloFactura, IDFormularioFactura);
    e.Rutas = b(CheckBoxRutas, qnDBEditLookupRuta, IDRutas);
    e.FormaEnvio = t(CheckBoxFormaEnvio, EditFormaEnvio);
    e.Comision = t(CheckBoxComision, EditComision);
    e.CuentaContable = t(CheckBoxCuentaContable, EditCuentaContable);
    e.RiesgoConcedido = t(CheckBoxRiesgoConcedido, EditRiesgoConcedido);
    e.CreditoCaucion = t(CheckBoxCreditoCaucion, EditCreditoCaucion);
    e.DtoTotalPie = t(CheckBoxDtoTotalPie, EditDtoTotalPie);
    e.MinimoFacturar = t(CheckBoxMinimoFacturar, EditMinimoFacturar);
    e.MesVacaciones = t(CheckBoxMesVacaciones, EditMesVacaciones);
    e.DiaPagoVacaciones = t(CheckBoxDiaPagoVacaciones, EditDiaPagoVacaciones);
    // The number is turned into text so that it has the same shape as the typed fields.
    e.CopiasFactura = {CheckBoxCopiasFactura->isChecked(), QString::number(SpinCopiasFactura->value())};
    e.FechaReduccion.Marcada = CheckBoxFechaReduccion->isChecked();
    e.FechaReduccion.Fecha = DateFechaReduccion->date();
    e.Descuentos.Marcada = CheckBoxDescuentos->isChecked();
    e.Descuentos.Textos[0] = EditDescuento1->text();
    e.Descuentos.Textos[1] = EditDescuento2->text();
    e.DiasPago.Marcada = CheckBoxDiasPago->isChecked();
    e.DiasPago.Textos[0] = EditDiaPago1->text();
    e.DiasPago.Textos[1] = EditDiaPago2->text();
    e.DiasPago.Textos[2] = EditDiaPago3->text();
    for (int n = 0; n < 10; ++n) {
        // An edit in which nothing was chosen has no such property, which toInt() turns into 0.
        e.Caracteristicas[n] = b(CBCaracteristica[n], qnDBEditLookupCaracteristicaClientes[n],
                                 qnDBEditLookupCaracteristicaClientes[n]->property("IdCaracteristica").toInt());
        e.NombresCaracteristicas[n] = LabelCaracteristica[n]->text();
    }
    e.TiposFacturacion.Marcada = CheckBoxTiposFacturacion->isChecked();
    // 0 is grouped, 1 accumulated and 2 one invoice per delivery note; 0 is also the result if
    // neither of the other two is set.
    e.TiposFacturacion.Elegido = RBFacturacionAcumulada->isChecked() ? 1 : RBFacturacionPorAlbaran->isChecked() ? 2 : 0;
    e.PortesPagados = d(CheckBoxPortes, CheckBoxPortesPagados);
    e.ClienteProspecto = d(CheckBoxProspecto, CheckBoxClienteProspecto);
    e.AccesoWeb = d(CheckBoxWeb, CheckBoxAccesoWeb);
    e.AlbaranValorado = d(CheckBoxValorado, CheckBoxAlbaranValorado);
    e.FacturacionDirecciones = d(CheckBoxDirecciones, CheckBoxFacturacionDirecciones);
    return e;
}

// Lists the id and code of the customers in `Rejilla`, either the marked rows or all the rows of
// its dataset. No grid, no dataset or a closed one gives an empty list.
QList<ClienteModificacion> TFormModificacionAgrupadaClientes::Clientes(bool soloMarcados) const
{
    QList<ClienteModificacion> l;
    data::DataSet *ds = Rejilla ? Rejilla->dataSet() : nullptr;
    if (!ds || !ds->isActive())
        return l;
    // The fields are looked up once; what they return follows the record made active in the loops
    // below.
    data::Field *id = ds->fieldByName(QStringLiteral("IDCLIENTES"));
    data::Field *codigo = ds->fieldByName(QStringLiteral("CODIGO"));
    if (soloMarcados) {
        QList<int> filas;
        if (QItemSelectionModel *s = Rejilla->selectionModel())
            for (const QModelIndex &i : s->selectedRows())
                filas << i.row();
        // Puts the customers in the order of the list: rows marked as 7, 2, 5 are handled as 2, 5,
        // 7.
        std::sort(filas.begin(), filas.end());
        // Read without moving the cursor, which would replace the marking.
        for (int f : filas) {
            // The row number of the grid is used as the record number of the dataset. The scope
            // object makes that record active only until the end of the iteration.
            data::ActiveRecordScope fila(*ds, f);
            l.append({id->asInteger(), codigo->asString()});
        }
        return l;
    }
    // Counts by record number instead of using first() and next(), so the cursor of the grid stays
    // where the user left it.
    for (int f = 0; f < ds->recordCount(); ++f) {
        data::ActiveRecordScope fila(*ds, f);
        l.append({id->asInteger(), codigo->asString()});
    }
    return l;
}

// Called once a change has succeeded, so the same customers are not still marked the next time.
void TFormModificacionAgrupadaClientes::desmarcar()
{
    if (Rejilla && Rejilla->selectionModel())
        Rejilla->selectionModel()->clearSelection();
}

// Runs one change over `clientes`. The flags choose what it includes: the assignments in
// `Modificar`, the user of the change, and the routes. It returns false when nothing was saved,
// and the caller then keeps the dialog open with the entries intact.
bool TFormModificacionAgrupadaClientes::fase(const QList<ClienteModificacion> &clientes, bool asignar, bool auditoria,
                                             bool rutas)
{
    if (!DatosSesion)
        return false;
    FaseModificacion f(*DatosSesion->BaseDatosTessara);
    // Parts not asked for are left as FaseModificacion creates them. `Modificar` must have been
    // computed just before, as qnBoton3Click() does.
    if (asignar)
        f.Asignaciones = Modificar;
    f.Auditoria = auditoria;
    f.Usuario = IdUsuarioSesion;
    // The action and both routes come from the panel, with the ids noted when its own "Aceptar"
    // was pressed.
    if (rutas)
        f.Rutas = {Accion(), IDRutaA, IDRutaB, Principal};
    if (!f.Ejecutar(clientes)) {
        MostrarErrorYContinuar(f.Error);
        MostrarAviso(QStringLiteral("No se ha guardado ningún cambio de este paso: se han deshecho todos."));
        return false;
    }
    // Reached only on success. Customers whose route could not be added do not make the phase
    // fail; they are just named to the user.
    terminarFase(f.RutasFallidas);
    return true;
}

// Follows a successful change: refreshes the customer list, names the customers left without the
// route, and reports the end.
void TFormModificacionAgrupadaClientes::terminarFase(const QStringList &rutasFallidas)
{
    // The shared customer list shows what was committed.
    if (DatosComunes) {
        // The changes are already saved at this point, so an error while reopening the list is
        // shown and the rest continues; letting it out would make a finished change look failed.
        try {
            DatosComunes->AbrirDsClientesQuery();
        } catch (...) {
            MostrarErrorYContinuar(std::current_exception());
        }
    }
    if (!rutasFallidas.isEmpty())
        MostrarAviso(QStringLiteral("No se pudo añadir la ruta a estos clientes, que conservan sus rutas:\r\n")
                     + rutasFallidas.join(QStringLiteral(", ")));
    MostrarMensajeSimple(QStringLiteral("Proceso de Modificación Terminado"));
}

// "Aceptar": validates, applies and closes. The dialog closes only after a success or when there
// was nothing to do; an invalid entry or a failed phase returns early and leaves it open for
// correction.
void TFormModificacionAgrupadaClientes::qnBoton3Click()
{
    QString error;
    // Kept in the member because fase() reads it from there. A non-empty `error` stops everything
    // before the database is touched.
    Modificar = AsignacionesModificacion(Estado(), &error);
    if (!error.isEmpty()) {
        MostrarMensaje(QStringLiteral("Selección no válida"), error, 2);
        return;
    }
    const bool rutas = CheckBoxRutas->isChecked();
    // The two modes check different ids for the routes: IDRutaA, from the panel, for marked
    // customers, and IDRutas, from the search edit, for the whole list. The marked mode always
    // runs its phase, even with no assignment; the other skips it when there is nothing to write.
    if (TipoModificacion->ItemIndex() == 1) {
        // The marked customers: the user and moment of the change always, and the routes with them.
        if (!fase(Clientes(true), true, true, rutas && IDRutaA > 0))
            return;
        // The marking is removed only now because Clientes(true) reads it, and after a failure it
        // is still there to try again.
        desmarcar();
    } else {
        // Every customer of the list: the fields and the routes in one transaction, all or nothing.
        const bool conRutas = rutas && IDRutas > 0;
        // Example: no box ticked gives an empty `Modificar` and conRutas false, so no phase runs
        // and only the closing message appears. With just a route, the phase runs with its
        // assignments off.
        if (!Modificar.isEmpty() || conRutas) {
            if (!fase(Clientes(false), !Modificar.isEmpty(), false, conRutas))
                return;
        } else {
            MostrarMensajeSimple(QStringLiteral("Proceso de Modificación Terminado"));
        }
        desmarcar();
    }
    accept();
}

// Clears the form without closing it. Each box that was ticked emits `toggled`, so its own handler
// disables and empties its edits, and the route panel closes the same way. Characteristics, date,
// number of copies and invoicing type keep their values, but no longer count because their boxes
// are unticked.
void TFormModificacionAgrupadaClientes::qnBotonCancelarClick()
{
    for (QCheckBox *c : findChildren<QCheckBox *>())
        c->setChecked(false);
}

void TFormModificacionAgrupadaClientes::qnBoton1Click()
{
    // Leaves without applying what is on screen; the caller gets QDialog::Rejected.
    reject();
}

// Prepares the form, shows it and returns how it ended: QDialog::Accepted after a completed
// change, Rejected otherwise. FormShow() comes first so that the replacement handler also finds
// the captions and search edits ready.
int TFormModificacionAgrupadaClientes::Ejecutar()
{
    FormShow();
    if (EjecutarDialogo)
        return EjecutarDialogo(*this);
    return exec();
}
