/*
 * Builds the common frame of a report form (title, header, option pages, busy panel) and drives
 * its selection, runs and printing. A report adds range rows, which are kept in lists; validation
 * walks those lists before a run or a print, and the print path walks them again to empty the
 * record's fields for ranges not applied. A run goes through the active result page, and printing
 * hands a request to the shared services. Showing the form resets the currency and the pending
 * first print, then formats the grids, so it has to happen before the first run.
 */
#include "reports/comun/tforminforme.h"

#include "controls/busy/busypanel.h"
#include "controls/editing/tqndateedit.h"
#include "controls/grid/tformprevisualizarcolumnas.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/servicios/seleccion.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/dataset.h"
#include "platform/firebird/attachment.h"
#include "platform/firebird/callwait.h"
#include "platform/dataset/field.h"
#include "platform/ini/inifile.h"
#include "core/modules/datosempresa.h"
#include "core/modules/disenocampos.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/serviciosinformes.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QStackedWidget>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

std::function<int(QWidget &dialogo)> TFormInforme::EjecutarDialogo;

namespace {

//! The pages' tab bar. A report may show a page whose tab it keeps hidden (the sales notes' page of
//! the beverage listing); the style still paints the current tab, and with no place of its own
//! its caption spilled over the form's corner above the tabs. A hidden tab paints no text or icon.
class BarraPaginas : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    void initStyleOption(QStyleOptionTab *opcion, int indice) const override
    {
        // The base fills the whole option first; only then can the text and icon be taken out,
        // since it would write them again if called afterwards. The tab keeps its own caption:
        // just this painting copy is emptied, so showing the tab again needs no restoring.
        QTabBar::initStyleOption(opcion, indice);
        if (!isTabVisible(indice)) {
            opcion->text.clear();
            opcion->icon = QIcon();
        }
    }
};

//! The pages of the report, with the tab bar above.
class Paginas : public QTabWidget
{
public:
    // QTabWidget::setTabBar is protected, hence the subclass, and Qt wants the bar replaced before
    // the first tab is added, hence the constructor.
    explicit Paginas(QWidget *padre) : QTabWidget(padre) { setTabBar(new BarraPaginas(this)); }
};

//! Double clicks anywhere on a grid's rows area, also where there is no row.
class FiltroDobleClick : public QObject
{
public:
    // The parent owns the filter. PrepararRejilla passes the grid, so the filter and whatever the
    // action captured last exactly as long as the grid does.
    FiltroDobleClick(QObject *padre, std::function<void()> accion) : QObject(padre), m_accion(std::move(accion)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Returning true consumes the double click, so the grid's own handling of it does not run
        // as well. With an empty action the event passes through untouched.
        if (event->type() == QEvent::MouseButtonDblClick && m_accion) {
            m_accion();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_accion;
};

} // namespace

// Stacks the title band, the header and the pages from top to bottom; the pages carry the only
// stretch and so take all the spare height. PageControlOpciones must exist before AgregarPagina is
// called, because the new page is created as its child and added to it. The busy panel stays out
// of the layout and starts hidden, so it takes no room until a run uses it.
TFormInforme::TFormInforme(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlag(Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // Title band: white bold centred caption on the suite's dark blue.
    Panel10 = new QFrame(this);
    Panel10->setObjectName(QStringLiteral("Panel10"));
    Panel10->setAutoFillBackground(true);
    QPalette pt = Panel10->palette();
    pt.setColor(QPalette::Window, QColor(0, 51, 102));
    Panel10->setPalette(pt);
    auto *lt = new QHBoxLayout(Panel10);
    lt->setContentsMargins(6, 4, 6, 4);
    fcLabelTitulo = new QLabel(Panel10);
    fcLabelTitulo->setObjectName(QStringLiteral("fcLabelTitulo"));
    fcLabelTitulo->setAlignment(Qt::AlignCenter);
    fcLabelTitulo->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 14pt;"));
    lt->addWidget(fcLabelTitulo);
    raiz->addWidget(Panel10);

    // Header: listing type and ordering, the help button and the report's picture.
    PanelBotones = new QFrame(this);
    PanelBotones->setObjectName(QStringLiteral("PanelBotones"));
    auto *lc = new QHBoxLayout(PanelBotones);
    lc->setContentsMargins(8, 4, 8, 4);
    auto *tituloTipo = m_tituloTipo = new QLabel(QStringLiteral("Tipo de Listado: "), PanelBotones);
    tituloTipo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    LabelTipoListado = new QLabel(PanelBotones);
    LabelTipoListado->setObjectName(QStringLiteral("LabelTipoListado"));
    auto *tituloOrden = m_tituloOrden = new QLabel(QStringLiteral("Ordenado por:"), PanelBotones);
    tituloOrden->setStyleSheet(QStringLiteral("font-weight: bold;"));
    LabelOrdenaporPor = new QLabel(PanelBotones);
    LabelOrdenaporPor->setObjectName(QStringLiteral("LabelOrdenaporPor"));
    qnBotonAyuda = new QPushButton(QStringLiteral("Ayuda"), PanelBotones);
    qnBotonAyuda->setObjectName(QStringLiteral("qnBotonAyuda"));
    qnBotonAyuda->setToolTip(QStringLiteral("Ayuda (F1)"));
    // Without focus the button can be clicked while an edit is being filled, and the edit does not
    // lose the focus to it.
    qnBotonAyuda->setFocusPolicy(Qt::NoFocus);
    connect(qnBotonAyuda, &QPushButton::clicked, this, &TFormInforme::qnBotonAyudaClick);
    ImagenCabecera = new QLabel(PanelBotones);
    ImagenCabecera->setObjectName(QStringLiteral("ImagenCabecera"));
    ImagenCabecera->setFixedSize(48, 48);
    lc->addWidget(tituloTipo);
    lc->addWidget(LabelTipoListado);
    lc->addSpacing(24);
    lc->addWidget(tituloOrden);
    lc->addWidget(LabelOrdenaporPor);
    lc->addStretch(1);
    lc->addWidget(qnBotonAyuda);
    lc->addWidget(ImagenCabecera);
    raiz->addWidget(PanelBotones);

    PageControlOpciones = new Paginas(this);
    PageControlOpciones->setObjectName(QStringLiteral("PageControlOpciones"));
    PageControlOpciones->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 115px; min-height: 25px; }"));
    TabSheetSeleccion = AgregarPagina("TabSheetSeleccion", QStringLiteral("Selección"));
    raiz->addWidget(PageControlOpciones, 1);

    m_cuerpo = PageControlOpciones;
    PanelEspera = new BusyPanel(this);
    PanelEspera->setObjectName(QStringLiteral("PanelEspera"));
    PanelEspera->hide();
}

// The frame is built by the other constructor first, so the title label already exists when the
// caption is set here. The title goes both to the window and to the band, and the help page is
// only remembered until the button or F1 asks for it.
TFormInforme::TFormInforme(QWidget *parent, const char *nombre, const QString &titulo, const QString &paginaAyuda)
    : TFormInforme(parent)
{
    setObjectName(QLatin1String(nombre));
    setWindowTitle(titulo);
    fcLabelTitulo->setText(titulo);
    PaginaAyuda = paginaAyuda;
}

TFormInforme::~TFormInforme()
{
    // The window goes while the rows are still there: a focus that leaves a control as it closes
    // runs nothing (the check refuses while closing).
    m_cerrando = true;
    hide();
}

void TFormInforme::MostrarOrden(const QString &tipoListado, const QString &ordenadoPor)
{
    LabelTipoListado->setText(tipoListado);
    LabelOrdenaporPor->setText(ordenadoPor);
    ajustarCabecera();
}

// Shows each header caption only together with its value. A value of blanks counts as empty, so a
// report with an ordering but no listing type shows just "Ordenado por:" and its text. Call it
// again after changing the labels directly; MostrarOrden and showEvent already do.
void TFormInforme::ajustarCabecera()
{
    const QList<QPair<QLabel *, QLabel *>> pares = {{m_tituloTipo, LabelTipoListado}, {m_tituloOrden, LabelOrdenaporPor}};
    for (const auto &[titulo, valor] : pares) {
        const bool conTexto = !valor->text().trimmed().isEmpty();
        titulo->setVisible(conTexto);
        valor->setVisible(conTexto);
    }
}

// The query is a child of the form and is destroyed with it. Without a session it is still
// returned, with its text but with no database, so a form can be built before anyone logs in. The
// session's shared transaction is assigned only on request.
TqnIBQuery *TFormInforme::CrearConsulta(const char *nombre, bool conTransaccion, const QStringList &sql)
{
    auto *q = new TqnIBQuery(this);
    q->setObjectName(QLatin1String(nombre));
    if (!sql.isEmpty())
        q->setSql(sql);
    if (DatosSesion) {
        q->setDatabase(DatosSesion->BaseDatosTessara);
        if (conTransaccion)
            q->setTransaction(DatosSesion->IBTransaccion);
    }
    return q;
}

QWidget *TFormInforme::AgregarPagina(const char *nombre, const QString &titulo)
{
    auto *pagina = new QWidget(PageControlOpciones);
    pagina->setObjectName(QLatin1String(nombre));
    PageControlOpciones->addTab(pagina, titulo);
    return pagina;
}

// A widget that is not one of the pages gives index -1 and leaves the current page as it is.
void TFormInforme::MostrarPagina(QWidget *pagina)
{
    const int i = PageControlOpciones->indexOf(pagina);
    if (i >= 0)
        PageControlOpciones->setCurrentIndex(i);
}

QWidget *TFormInforme::PaginaActiva() const
{
    return PageControlOpciones->currentWidget();
}

// Runs the steps under the busy panel and tells whether they finished. A refused selection returns
// false before the panel appears. An exception is caught and kept rather than let out, so callers
// see only false and the user sees the message.
bool TFormInforme::EjecutarConPanel(const std::function<void()> &pasos)
{
    if (!SeleccionValida())
        return false;
    // The exception is held until the inner block ends, so the panel's scope is already closed
    // when the message box opens; showing the message inside the catch would leave the scope open
    // behind it.
    std::exception_ptr error;
    {
        BusyPanel::Scope espera(PanelEspera);
        try {
            pasos();
        } catch (...) {
            error = std::current_exception();
        }
    }
    if (!error)
        return true;
    // A cancel, and a link a cancel closed, are said in their own words: the options were right.
    bool porCancelacion = false;
    // Rethrowing is the way to recover the type from the stored pointer. Only a database error can
    // count as a cancel; whatever else was thrown falls to the empty handler and keeps the general
    // wording about the options.
    try {
        std::rethrow_exception(error);
    } catch (const fb::Error &e) {
        porCancelacion = fb::isCancelled(e) || fb::isLinkClosedByCancel(e);
    } catch (...) {
    }
    const QString texto = TextoExcepcion(error);
    MostrarMensaje(QStringLiteral("Error en la consulta"),
                   porCancelacion ? texto
                                  : QStringLiteral("\r\nSe produjo un error al realizar la consulta, asegurese de "
                                                   "que las opciones son las correctas. Error: ")
                                        + texto,
                   2);
    return false;
}

// The lookup starts disabled because a new range row starts with its "all" box ticked. The scope
// is given twice and both must agree: the search option says whether rows are filtered by company
// or by group, and the value bound on entry is the matching identifier.
TqnDBEditLookup *TFormInforme::CrearBuscador(QWidget *padre, const char *nombre, const QStringList &sql,
                                              const QStringList &formatoCampos, bool porEmpresa)
{
    auto *c = new TqnDBEditLookup(padre);
    c->setObjectName(QLatin1String(nombre));
    c->DataBase = DatosSesion ? DatosSesion->BaseDatosTessara : nullptr;
    c->setSQL(sql);
    c->FormatoCampos = formatoCampos;
    c->setOpcionesBusqueda(porEmpresa ? TOpcion::Filtrar_por_Empresa : TOpcion::Filtrar_por_Grupo_de_Empresas);
    c->Ventana_Scan_Grande = false;
    c->setEnabled(false);
    // Entering the edit binds the company (company lookups) or the company group.
    c->OnEnter = [c, porEmpresa](QObject *) {
        c->ValorGrupoEmpresas = porEmpresa ? IdEmpresaSesion : IdGrupoEmpresasSesion;
    };
    return c;
}

void TFormInforme::EnlazarRango(TqnDBEditLookup *desde, TqnDBEditLookup *hasta, QCheckBox *todos,
                                QString *codDesde, QString *codHasta, QString *nomDesde, QString *nomHasta,
                                std::function<void()> despuesTodos)
{
    // The end follows the start, so a single value needs typing once. Typing 40 in the start gives
    // 40 to 40; setting the end to 60 gives 40 to 60; changing the start to 45 afterwards gives 45
    // to 45, so the end has to be entered last.
    connect(desde, &QLineEdit::textChanged, this, [codDesde, codHasta, hasta](const QString &texto) {
        *codDesde = texto;
        if (codHasta)
            *codHasta = texto;
        if (hasta)
            hasta->setText(texto);
    });
    if (hasta && codHasta)
        connect(hasta, &QLineEdit::textChanged, this, [codHasta](const QString &texto) { *codHasta = texto; });
    // The name comes from the lookup's result row. With no dataset, a closed one or one without a
    // NOMBRE field it is empty, which also clears a name left from an earlier confirmation.
    auto nombreFila = [](TqnDBEditLookup *e) {
        const data::Field *f = e->DataSetResultado() && e->DataSetResultado()->isActive()
                                   ? e->DataSetResultado()->findField(QStringLiteral("NOMBRE"))
                                   : nullptr;
        return f ? f->asString() : QString();
    };
    // Confirming the start writes both names, in step with the text, which was copied to the end
    // as well. Confirming the end later replaces only the second name.
    desde->OnConfirmarCambios = [desde, nomDesde, nomHasta, nombreFila](QObject *) {
        const QString nombre = nombreFila(desde);
        if (nomDesde)
            *nomDesde = nombre;
        if (nomHasta)
            *nomHasta = nombre;
    };
    if (hasta && nomHasta)
        hasta->OnConfirmarCambios = [hasta, nomHasta, nombreFila](QObject *) { *nomHasta = nombreFila(hasta); };
    todos->setChecked(true);
    MarcarCasillaTodos(todos, desde, hasta);
    // The signal is clicked, which setChecked() does not emit. Code that changes the box must
    // therefore go through MarcarTodos, or the edits and `despuesTodos` would not follow the new
    // state.
    connect(todos, &QCheckBox::clicked, this, [todos, desde, hasta, despuesTodos] {
        MarcarCasillaTodos(todos, desde, hasta);
        if (despuesTodos)
            despuesTodos();
    });
}

// Uses click() and not setChecked(), because the range rows listen to clicked. The comparison
// comes first since a click toggles: without it, asking for the state the box already has would
// reverse it. A disabled box ignores click() and stays as it is.
void TFormInforme::MarcarTodos(QCheckBox *todos, bool marcado)
{
    if (todos->isChecked() != marcado)
        todos->click();
}

// A row without a box cannot be left out, so it counts as applied.
bool FilaRango::Aplicado() const
{
    return !Todos || !Todos->isChecked();
}

// The report's own rule, when there is one, decides alone and the box is not looked at. Otherwise
// the row applies unless its box is ticked, and a row with no box applies.
bool FilaFechas::Aplicado() const
{
    if (aplicado)
        return aplicado();
    return !Todas || !Todas->isChecked();
}

// The report's function replaces the pickers when the period is worked out in some other way;
// ErrorFilas compares these days and not the pickers' own.
std::pair<QDate, QDate> FilaFechas::Dias() const
{
    return dias ? dias() : std::pair{Desde->date(), Hasta->date()};
}

namespace {

// Whether the form shows `w` on its page: nothing between them is hidden, a page the page control
// does not show at the moment aside (a row of the selection page stays applied while the user is
// on a result page).
bool MostradoEnSuPagina(const QWidget *w)
{
    // Climbs from the widget to its window, looking at isHidden() (hidden explicitly) and not at
    // isVisible(), which would be false for the whole form before it is shown. QTabWidget keeps
    // its pages in a QStackedWidget that hides those not in front, so a hidden child of such a
    // stack is passed over.
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget())
        if (p->isHidden() && !qobject_cast<const QStackedWidget *>(p->parentWidget()))
            return false;
    return true;
}

} // namespace

// A year range has no "all" box, so unless the report gives a rule its being shown stands for
// being applied, and both spin boxes must be shown.
bool RangoAnios::Aplicado() const
{
    if (aplicado)
        return aplicado();
    return MostradoEnSuPagina(Desde) && MostradoEnSuPagina(Hasta);
}

// Makes the period count. Without an action from the report the box is unticked by a click, so the
// handlers of both clicked and toggled run and the pickers are enabled again; if it is already
// unticked nothing happens.
void FilaFechas::Activar() const
{
    if (activar)
        activar();
    else if (Todas && Todas->isChecked())
        Todas->click();
}

// Builds a whole range row (label, start, optional end, "all" box) in the grid's four columns and
// moves `fila` on by one. Texts, names and queries come from the options, or from the entity's
// definition where an option is empty. The row is held by pointer in m_rangos, so the returned
// reference stays valid when later rows are added.
FilaRango &TFormInforme::CrearRango(Entidad entidad, RangosSeleccion &campos, QGridLayout *destino, int &fila,
                                    const OpcionesRango &o)
{
    const DefinicionEntidad &def = DefinicionDe(entidad);
    auto r = std::make_unique<FilaRango>();
    r->def = &def;
    r->titulo = o.titulo.isEmpty() ? def.nombre : o.titulo;
    QWidget *padre = o.padre ? o.padre : destino->parentWidget();
    const QStringList &sql = o.sql.isEmpty() ? def.sql : o.sql;
    const QStringList &formato = o.formato.isEmpty() ? def.formato : o.formato;
    const bool porEmpresa = def.ambito == AmbitoEntidad::Empresa;
    // An unnamed edit takes the definition's name plus the suffix. The byte array is a temporary
    // that lives until the end of the calling expression, long enough for CrearBuscador to copy
    // the text into the object name; its pointer must not be kept.
    auto nombre = [&](const QString &dado, const char *sufijo) {
        return (dado.isEmpty() ? def.nombre + QLatin1String(sufijo) : dado).toLatin1();
    };
    r->Desde = CrearBuscador(padre, nombre(o.desde, "Desde").constData(), sql, formato, porEmpresa);
    if (o.conHasta)
        r->Hasta = CrearBuscador(padre, nombre(o.hasta, "Hasta").constData(), sql, formato, porEmpresa);
    // Validation reads the edits through these two plain line-edit pointers, so lookup rows and
    // rows registered with simple edits are checked by the same code.
    r->TextoDesde = r->Desde;
    r->TextoHasta = r->Hasta;
    for (TqnDBEditLookup *l : {r->Desde, r->Hasta})
        if (l && !o.ventana.isEmpty())
            l->Caption_Ventana = o.ventana;
    const QString todos = o.todos.isEmpty() ? def.todos : o.todos;
    r->Todos = new QCheckBox(todos, padre);
    r->Todos->setObjectName(o.casilla.isEmpty() ? def.nombre + todos.trimmed() : o.casilla);
    destino->addWidget(new QLabel(r->titulo, padre), fila, 0);
    destino->addWidget(r->Desde, fila, 1);
    if (r->Hasta)
        destino->addWidget(r->Hasta, fila, 2);
    destino->addWidget(r->Todos, fila++, 3);
    // The definition says which selection fields belong to the entity, as member pointers applied
    // to `campos`. If it names none, or the report asked not to link, the edits are left for the
    // report to wire.
    if (o.enlazar && def.desde) {
        const bool nombres = def.nombreDesde != nullptr;
        EnlazarRango(r->Desde, r->Hasta, r->Todos, &(campos.*def.desde), r->Hasta ? &(campos.*def.hasta) : nullptr,
                     nombres ? &(campos.*def.nombreDesde) : nullptr,
                     nombres && r->Hasta ? &(campos.*def.nombreHasta) : nullptr, o.despuesTodos);
        // Without name fields there is nothing to fill on confirmation, so the handler
        // EnlazarRango has just installed is removed.
        if (!nombres) {
            r->Desde->OnConfirmarCambios = nullptr;
            if (r->Hasta)
                r->Hasta->OnConfirmarCambios = nullptr;
        }
    } else {
        // The report wires the edits; the box still greys and empties them, then runs `despuesTodos`.
        r->Todos->setChecked(true);
        MarcarCasillaTodos(r->Todos, r->Desde, r->Hasta);
        connect(r->Todos, &QCheckBox::clicked, this,
                [todos = r->Todos, d = r->Desde, h = r->Hasta, despues = o.despuesTodos] {
                    MarcarCasillaTodos(todos, d, h);
                    if (despues)
                        despues();
                });
    }
    m_rangos.push_back(std::move(r));
    return *m_rangos.back();
}

FilaRango &TFormInforme::RegistrarRango(Entidad entidad, const QString &titulo, QLineEdit *desde, QLineEdit *hasta,
                                        QCheckBox *todos)
{
    auto r = std::make_unique<FilaRango>();
    r->def = &DefinicionDe(entidad);
    r->titulo = titulo;
    r->TextoDesde = desde;
    r->TextoHasta = hasta;
    r->Todos = todos;
    m_rangos.push_back(std::move(r));
    return *m_rangos.back();
}

// A row of two plain edits for values without a lookup. The box, if given, is wired here but not
// placed in the layout, and its present state is applied at once. The texts are not copied to any
// selection field, so the report has to read them from the edits.
FilaRango &TFormInforme::CrearRangoTexto(Entidad entidad, const QString &titulo, QGridLayout *destino, int &fila,
                                         const QString &desde, const QString &hasta, QCheckBox *todos)
{
    QWidget *padre = destino->parentWidget();
    auto edicion = [padre](const QString &nombre) {
        auto *e = new QLineEdit(padre);
        e->setObjectName(nombre);
        return e;
    };
    QLineEdit *d = edicion(desde), *h = edicion(hasta);
    destino->addWidget(new QLabel(titulo, padre), fila, 0);
    destino->addWidget(d, fila, 1);
    destino->addWidget(h, fila++, 2);
    if (todos) {
        MarcarCasillaTodos(todos, d, h);
        connect(todos, &QCheckBox::clicked, this, [todos, d, h] { MarcarCasillaTodos(todos, d, h); });
    }
    return RegistrarRango(entidad, titulo, d, h, todos);
}

// Builds a period row that starts with its "all" box ticked and both pickers disabled. The box is
// wired to toggled, so a plain setChecked() also updates the pickers, unlike in the entity rows.
FilaFechas &TFormInforme::CrearRangoFechas(const QString &nombre, QGridLayout *destino, int &fila,
                                           const OpcionesRango &o)
{
    auto f = std::make_unique<FilaFechas>();
    f->nombre = nombre;
    f->titulo = o.titulo.isEmpty() ? nombre : o.titulo;
    QWidget *padre = o.padre ? o.padre : destino->parentWidget();
    auto selector = [padre](const QString &n) {
        auto *d = new TqnDateEdit(padre);
        d->setObjectName(n);
        d->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
        return d;
    };
    f->Desde = selector(o.desde.isEmpty() ? nombre + QStringLiteral("Desde") : o.desde);
    f->Hasta = selector(o.hasta.isEmpty() ? nombre + QStringLiteral("Hasta") : o.hasta);
    f->Todas = new QCheckBox(o.todos.isEmpty() ? QStringLiteral("Todas") : o.todos, padre);
    f->Todas->setObjectName(o.casilla.isEmpty() ? nombre + QStringLiteral("Todas") : o.casilla);
    destino->addWidget(new QLabel(f->titulo, padre), fila, 0);
    destino->addWidget(f->Desde, fila, 1);
    destino->addWidget(f->Hasta, fila, 2);
    destino->addWidget(f->Todas, fila++, 3);
    f->Todas->setChecked(true);
    QDateEdit *desde = f->Desde, *hasta = f->Hasta;
    QCheckBox *todas = f->Todas;
    // The pickers keep their days while "all" is ticked; they are only disabled.
    auto marcar = [todas, desde, hasta] {
        desde->setEnabled(!todas->isChecked());
        hasta->setEnabled(!todas->isChecked());
    };
    marcar();
    connect(todas, &QCheckBox::toggled, this, marcar);
    // The fields are written only when a date changes, so they keep their own starting value until
    // then. Both get the start of the day: choosing 31 March as the end stores 31 March at 00:00,
    // not the end of that day.
    for (auto [selector, campo] : {std::pair{desde, o.fechaDesde}, std::pair{hasta, o.fechaHasta}})
        if (campo)
            connect(selector, &QDateEdit::dateChanged, this, [campo](QDate d) { *campo = d.startOfDay(); });
    m_fechas.push_back(std::move(f));
    return *m_fechas.back();
}

// `aplicado` and `activar` let the report replace the rule of the box, for instance when a radio
// button decides whether the period counts. An empty one leaves the box in charge.
FilaFechas &TFormInforme::RegistrarRangoFechas(const QString &nombre, const QString &titulo, QDateEdit *desde,
                                               QDateEdit *hasta, QCheckBox *todas, std::function<bool()> aplicado,
                                               std::function<void()> activar)
{
    auto f = std::make_unique<FilaFechas>();
    f->nombre = nombre;
    f->titulo = titulo;
    f->Desde = desde;
    f->Hasta = hasta;
    f->Todas = todas;
    f->aplicado = std::move(aplicado);
    f->activar = std::move(activar);
    m_fechas.push_back(std::move(f));
    return *m_fechas.back();
}

// If an entity has several rows the first one created is returned, so the order of creation
// matters.
const FilaRango *TFormInforme::Rango(Entidad entidad) const
{
    for (const auto &r : m_rangos)
        if (r->def->entidad == entidad)
            return r.get();
    return nullptr;
}

// An entity without a row counts as "all": a report that does not offer a range does not filter by
// it.
bool TFormInforme::Todos(Entidad entidad) const
{
    const FilaRango *r = Rango(entidad);
    return !r || !r->Aplicado();
}

const FilaFechas *TFormInforme::RangoFechas(const QString &nombre) const
{
    for (const auto &f : m_fechas)
        if (f->nombre == nombre)
            return f.get();
    return nullptr;
}

bool TFormInforme::TodasLasFechas(const QString &nombre) const
{
    const FilaFechas *f = RangoFechas(nombre);
    return !f || !f->Aplicado();
}

// Returns the first fault found, or an empty text when the selection can run. Entity rows and
// dates come before years. Only a start after the end is a fault: 2023 to 2023 passes, 2024 to
// 2023 does not, and ranges not applied are not looked at.
QString TFormInforme::ErrorSeleccion() const
{
    if (QString e = ErrorFilas(m_rangos, m_fechas); !e.isEmpty())
        return e;
    for (const auto &a : m_anios)
        if (a->Aplicado() && a->Desde->value() > a->Hasta->value())
            return QStringLiteral("%1: el año 'Desde' (%2) es posterior al año 'Hasta' (%3).")
                .arg(a->titulo.trimmed())
                .arg(a->Desde->value())
                .arg(a->Hasta->value());
    return {};
}

RangoAnios &TFormInforme::RegistrarRangoAnios(const QString &titulo, QSpinBox *desde, QSpinBox *hasta,
                                             std::function<bool()> aplicado)
{
    auto a = std::make_unique<RangoAnios>();
    a->titulo = titulo;
    a->Desde = desde;
    a->Hasta = hasta;
    a->aplicado = std::move(aplicado);
    m_anios.push_back(std::move(a));
    return *m_anios.back();
}

// Checks the given rows in order and stops at the first fault. Being fed the lists as arguments,
// it does not touch the form's state.
QString TFormInforme::ErrorFilas(const std::vector<std::unique_ptr<FilaRango>> &rangos,
                                 const std::vector<std::unique_ptr<FilaFechas>> &fechas)
{
    for (const auto &r : rangos) {
        if (!r->Aplicado() || !r->TextoDesde)
            continue;
        // Numbers that go with a series row are (series, number) pairs while that row applies.
        const FilaRango *serie = r->Serie && r->Serie->Aplicado() && r->Serie->TextoDesde ? r->Serie : nullptr;
        // An end the statement does not bound is not compared.
        const bool desde = !r->acota || r->acota(false);
        const bool hasta = r->TextoHasta && (!r->acota || r->acota(true));
        const QString e = ErrorRango(*r->def, r->titulo.trimmed(), desde ? r->TextoDesde->text() : QString(),
                                     hasta ? r->TextoHasta->text() : QString(),
                                     serie ? serie->TextoDesde->text() : QString(),
                                     serie && serie->TextoHasta ? serie->TextoHasta->text() : QString());
        if (!e.isEmpty())
            return e;
    }
    // Gives months one running number across years: December 2023 is 2023 * 12 + 12 = 24288 and
    // January 2024 is 24289. Rows that work by months compare these, so 20 March to 5 March of one
    // year is accepted there but refused in a row that works by days.
    auto mes = [](QDate d) { return d.year() * 12 + d.month(); };
    for (const auto &f : fechas) {
        if (!f->Aplicado())
            continue;
        const auto [desde, hasta] = f->Dias();
        if (f->Meses() ? mes(desde) > mes(hasta) : desde > hasta)
            return QStringLiteral("%1: la fecha 'Desde' (%2) es posterior a la fecha 'Hasta' (%3).")
                .arg(f->titulo.trimmed(), desde.toString(QStringLiteral("dd/MM/yyyy")),
                     hasta.toString(QStringLiteral("dd/MM/yyyy")));
    }
    return {};
}

// The gate in front of every run and print. It shows the fault itself, so callers just stop on
// false. While the form is closing it refuses silently, as no message should open over a form
// being destroyed.
bool TFormInforme::SeleccionValida()
{
    if (m_cerrando)
        return false;
    const QString error = ErrorSeleccion();
    if (error.isEmpty())
        return true;
    MostrarMensaje(QStringLiteral("Selección no válida"), error, 2);
    return false;
}

// Wraps an action so that the selection is checked each time it is called, not when it is wrapped.
// An empty action gives a wrapper that only checks.
std::function<void()> TFormInforme::Comprobado(std::function<void()> accion)
{
    return [this, accion = std::move(accion)] {
        if (SeleccionValida() && accion)
            accion();
    };
}

// Clears from the print record what the report copied out of ranges that filter nothing. It
// gathers the fields first and writes later, because a field can belong to both an applied and an
// unapplied range, and then it must stay. A closed or empty record is left alone.
void TFormInforme::VaciarRangosNoAplicados(data::DataSet &registro) const
{
    if (!registro.isActive() || registro.isEmpty())
        return;
    // The record's fields the applied ranges print into stay as the report wrote them.
    QStringList vaciar, conservar;
    for (const auto &r : m_rangos)
        (r->Aplicado() ? conservar : vaciar) << CamposRegistroRango(*r->def);
    // A period equal to the days of a ticked date range was copied from pickers that bound nothing.
    QList<QPair<QDate, QDate>> noAplicadas, aplicadas;
    for (const auto &f : m_fechas) {
        // Only rows governed by their box are taken as not applied here; a row with its own rule
        // is added just when that rule says it applies, and otherwise goes in neither list.
        if (f->Todas && f->Todas->isChecked() && !f->aplicado)
            noAplicadas.append({f->Desde->date(), f->Hasta->date()});
        else if (f->Aplicado())
            aplicadas.append({f->Desde->date(), f->Hasta->date()});
    }
    static const char *const periodos[][2] = {{"FechaDesde", "FechaHasta"},
                                              {"FechaEntregaDesde", "FechaEntregaHasta"},
                                              {"FechasPreparacionCargaDesde", "FechasPreparacionCargaHasta"}};
    for (const auto &[desde, hasta] : periodos) {
        const data::Field *d = registro.findField(QLatin1String(desde));
        const data::Field *h = registro.findField(QLatin1String(hasta));
        if (!d || !h || d->isNull() || h->isNull())
            continue;
        const QPair<QDate, QDate> dias{d->asDateTime().date(), h->asDateTime().date()};
        // The record does not say which row a period came from, so it is recognised by its days.
        // If a ticked row and an applied row both hold 1 to 31 January, the period is kept, since
        // it may belong to the applied one.
        if (noAplicadas.contains(dias) && !aplicadas.contains(dias))
            vaciar << QLatin1String(desde) << QLatin1String(hasta);
    }
    bool editado = false;
    for (const QString &nombre : vaciar) {
        data::Field *c = registro.findField(nombre);
        // "Primero" and "Ultimo" are how the procedure listings print a range not applied.
        if (!c || conservar.contains(nombre) || c->isNull() || c->asString() == QLatin1String("Primero")
            || c->asString() == QLatin1String("Ultimo"))
            continue;
        // The record enters edit mode on the first field that really needs clearing and is posted
        // once at the end, so a record with nothing to clear is not touched.
        if (!editado) {
            registro.edit();
            editado = true;
        }
        c->clear();
    }
    if (editado)
        registro.post();
}

QString TFormInforme::FicheroRejilla(const QString &nombre)
{
    return QDir(TqnDBGrid::carpetaRejillas()).filePath(nombre);
}

// Must run before each load or save of a layout, because the grid reads and writes through these
// attributes. A grid without the property gets an empty section name.
void TFormInforme::ActivarFicheroRejilla(TqnDBGrid &rejilla, const QString &fichero)
{
    rejilla.IniAttributes.Enabled = true;
    rejilla.IniAttributes.FileName = fichero;
    // The section of the form and the grid's names, unless the report shares another form's
    // section (its "SeccionRejilla" property) so that both show one saved layout.
    rejilla.IniAttributes.SectionName = rejilla.property("SeccionRejilla").toString();
}

// With no saved file the grid keeps the columns it was designed with. Loading only fills the list
// of columns; ApplySelected then puts it on the grid.
void TFormInforme::CargarRejilla(TqnDBGrid &rejilla, const QString &fichero)
{
    if (!QFileInfo::exists(fichero))
        return;
    ActivarFicheroRejilla(rejilla, fichero);
    rejilla.LoadFromIniFile();
    rejilla.ApplySelected();
}

// Saves the column layout whenever the user moves or resizes a column, and runs `dobleClick` on
// the rows area. `fichero` is called at each save, so a report that changes its file with the
// listing type writes to the current one.
void TFormInforme::PrepararRejilla(TqnDBGrid &rejilla, std::function<QString()> fichero,
                                   std::function<void()> dobleClick)
{
    TqnDBGrid *g = &rejilla;
    // The grid updates its column list after the move; the layout is saved once it has.
    auto guardar = [g, fichero] {
        // The grid is the timer's context object, so a save still waiting when the grid is
        // destroyed is dropped instead of reaching a dead pointer.
        QTimer::singleShot(0, g, [g, fichero] {
            ActivarFicheroRejilla(*g, fichero());
            g->SaveToIniFile();
        });
    };
    connect(rejilla.horizontalHeader(), &QHeaderView::sectionMoved, this, guardar);
    // Sections are also resized while a hidden grid is being filled or laid out; those changes are
    // not the user's and must not overwrite the saved widths.
    connect(rejilla.horizontalHeader(), &QHeaderView::sectionResized, this, [g, guardar](int, int, int) {
        if (g->isVisible())
            guardar();
    });
    // The filter goes on the viewport because that is the widget that receives the mouse events
    // over the rows, not the grid itself.
    rejilla.viewport()->installEventFilter(new FiltroDobleClick(&rejilla, std::move(dobleClick)));
}

// Lets the user choose the grid's columns. The layout is first brought in line with the file, then
// the dialog works on that list; accepting applies and saves the result or calls `porDefecto`, and
// cancelling puts the list back. The dialog runs modally, so the grid must outlive the call.
void TFormInforme::DialogoColumnas(TqnDBGrid &rejilla, const QStringList &listaInicial, const QString &fichero,
                                   const std::function<void()> &porDefecto)
{
    TFormPrevisualizarColumnas dialogo(this);
    dialogo.ListaInicial = listaInicial;
    ActivarFicheroRejilla(rejilla, fichero);
    bool nuevo = false;
    // First use: no file yet, or a file shared by the form's grids that holds only the others'.
    IniFile guardado(fichero);
    if (!QFileInfo::exists(fichero) || (guardado.load() && guardado.keys(rejilla.seccionIni()).isEmpty())) {
        // On first use the present layout is written out so that the load below finds a section to
        // read. A file that exists but cannot be loaded is not treated as new, so it is not
        // overwritten here.
        rejilla.SaveToIniFile();
        nuevo = true;
    }
    rejilla.LoadFromIniFile();
    rejilla.ApplySelected();
    dialogo.Inicializar(rejilla.Selected);
    if (nuevo)
        dialogo.CheckOpciones(true);
    // Taken after the load, so a cancel returns to the saved layout and not to whatever the grid
    // held before the dialog was asked for.
    const QStringList anteriores = rejilla.Selected;
    dialogo.CargarComisionesPorDefectoSN = false;
    const int resultado = EjecutarDialogo ? EjecutarDialogo(dialogo) : dialogo.exec();
    if (resultado == QDialog::Accepted) {
        if (porDefecto && dialogo.CargarComisionesPorDefectoSN) {
            porDefecto();
        } else {
            rejilla.Selected = dialogo.ListaResultado;
            rejilla.ApplySelected();
            ActivarFicheroRejilla(rejilla, fichero);
            rejilla.SaveToIniFile();
        }
    } else {
        // A cancelled dialog leaves the grid's columns as they were.
        rejilla.Selected = anteriores;
    }
    rejilla.GuardarListaColumnas();
}

// Gives 0 when there is no dataset, no row or no such field, so callers can use 0 as "nothing
// selected" without checking the grid.
int TFormInforme::IdFilaActual(TqnDBGrid &rejilla, const QString &campo)
{
    data::DataSet *ds = rejilla.dataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return 0;
    const data::Field *f = ds->findField(campo);
    return f ? f->asInteger() : 0;
}

// The report's own closing step runs first, while the form is certainly still there; the service
// called afterwards may take the form away, so nothing may follow it.
void TFormInforme::CerrarInforme()
{
    if (AlCerrar)
        AlCerrar();
    Cerrar();
}

void TFormInforme::Cerrar()
{
    if (Servicios().Cerrar)
        Servicios().Cerrar(this);
}

void TFormInforme::qnBotonAyudaClick()
{
    if (Servicios().MostrarAyuda)
        Servicios().MostrarAyuda(PaginaAyuda);
}

void TFormInforme::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Running on would reset the currency and the pending print in the middle of the
    // user's work.
    if (event->spontaneous())
        return;
    // Each real showing starts anew: the first run may open the print dialog again and the
    // currency returns to the company's. FormShow goes before the next two calls because grids it
    // adds or opens must be found by the scan, and header texts it sets decide which captions
    // show.
    m_imprimirPendiente = true;
    MonedaActual = MonedaEmpresaSesion;
    FormShow();
    FormatosEnRejillas();
    ajustarCabecera();
    // The currency buttons read the currencies once the showing is over: the read gives the event
    // loop turns, and a deferred delete run then would free a widget Qt is still walking.
    if (!ParesMonedas.isEmpty())
        QTimer::singleShot(0, this, [this] { cargarMonedas(); });
}

// Connects each grid once; the dynamic property marks it, so showing the form again adds no second
// connection. A grid still without a model is passed over unmarked and gets its turn at a later
// showing.
void TFormInforme::FormatosEnRejillas()
{
    // Every grid of the form, whoever opens its rows (a run, a panel of lines, a page of its own):
    // each time they open, the numbers no layout formatted take their kind's format (a result
    // page formats its own again in the currency it shows).
    for (TqnDBGrid *g : findChildren<TqnDBGrid *>()) {
        if (g->property("FormatosPorClase").toBool() || !g->model())
            continue;
        g->setProperty("FormatosPorClase", true);
        connect(g->model(), &QAbstractItemModel::modelReset, this, [this, g = QPointer<TqnDBGrid>(g)] {
            if (!g || !g->dataSet() || !g->dataSet()->isActive())
                return;
            // A result page's rows opened again by other means than its run (a sort, a paging
            // step) come in the company currency, as their datasets lay them out when they open:
            // they show again the other currency the page showed.
            static bool mostrando = false;
            // MostrarMoneda can reset the model again and come back here. The flag makes that
            // inner call skip the search and go straight to the formats, which stops the
            // recursion. A page in the middle of its run is left out, as the run handles its own
            // rows.
            if (!mostrando)
                for (PaginaResultado *r : findChildren<PaginaResultado *>(Qt::FindDirectChildrenOnly))
                    if (r->Rejilla == g && r->Filas == g->dataSet() && !r->property("Ejecutando").toBool()
                        && r->property("MonedaMostrada").isValid()
                        && r->property("MonedaMostrada").toInt() != MonedaEmpresaSesion) {
                        const QScopedValueRollback<bool> una(mostrando, true);
                        r->MostrarMoneda(r->property("MonedaMostrada").toInt());
                        return;
                    }
            FormatosPorClase(*g->dataSet(), MonedaEmpresaSesion, MonedaActual, false);
        });
        // A grid whose rows were already open has had its reset before the connection existed, so
        // it is formatted here.
        if (g->dataSet() && g->dataSet()->isActive())
            FormatosPorClase(*g->dataSet(), MonedaEmpresaSesion, MonedaActual, false);
    }
}

void TFormInforme::cargarMonedas()
{
    if (!DatosComunes)
        return;
    for (const auto &[empresa, secundaria] : ParesMonedas)
        CargarBotonesMonedas(empresa, secundaria);
}

namespace {

// A cancel closed the session's link (the server did not answer): nothing more can be asked of
// it, and the user was told so by the cancel.
bool EnlaceCerradoAlCancelar()
{
    // The order of the tests matters: attachment() is asked for only once there is a session with
    // a connected database. With no session the answer is false.
    return DatosSesion && DatosSesion->BaseDatosTessara && DatosSesion->BaseDatosTessara->connected()
           && DatosSesion->BaseDatosTessara->attachment().linkClosedByCancel();
}

// Set while the print dialog follows a run of "  OBTENER EL LISTADO" (the user-interface thread's).
bool ImprimiendoTrasEjecucion = false;

} // namespace

// Without an active result page nothing runs and the answer is false, which ObtenerListado treats
// like a failed run.
bool TFormInforme::EjecutarInforme()
{
    return ResultadoActivo ? ResultadoActivo->Ejecutar() : false;
}

// Runs the report and then opens the print dialog if its settings say so. For example, with
// PrimeraEjecucion the first run after a showing prints and the second does not. After a failed
// run it prints only if `trasFallo` is set and the link was not closed by a cancel.
void TFormInforme::ObtenerListado()
{
    // A refused selection neither runs nor opens the print dialog.
    if (!SeleccionValida())
        return;
    const bool hecho = EjecutarInforme();
    bool imprimir = false;
    switch (Impresion.tras) {
    case ImprimirTras::PrimeraEjecucion: imprimir = m_imprimirPendiente; break;
    case ImprimirTras::CadaEjecucion: imprimir = true; break;
    case ImprimirTras::Nunca: break;
    }
    // Cleared whatever the run's outcome, so a failed first run uses up the turn too. A refused
    // selection returns earlier and leaves it pending.
    m_imprimirPendiente = false;
    // After a cancel that closed the link the print dialog could read nothing: it does not open.
    if (imprimir && (hecho || (Impresion.trasFallo && !EnlaceCerradoAlCancelar()))) {
        // The rollback restores the flag even if printing throws; left set, a later print from the
        // button would no longer run the report first.
        const QScopedValueRollback<bool> trasEjecucion(ImprimiendoTrasEjecucion, true);
        ImprimirListado();
    }
}

// Prints the form's standing request. Asked for directly, it looks at the master dataset and, if
// that is closed, either runs the report first or gives up, as `listadoEjecutaAntes` says. A run
// that fails here has already shown its message, and the request is handed over all the same.
void TFormInforme::ImprimirListado()
{
    if (!Peticion || !SeleccionValida())
        return;
    if (EnlaceCerradoAlCancelar()) {
        MostrarMensaje(QStringLiteral("Error en la consulta"),
                       fb::linkClosedByCancelError().message(), 2);
        return;
    }
    try {
        // Right after a run the dialog gets what it left, rows or none (a failed run is not
        // run again to print).
        data::DataSet *principal = ImprimiendoTrasEjecucion ? nullptr : Peticion().Principal;
        if (principal && !principal->isActive()) {
            if (!Impresion.listadoEjecutaAntes)
                return;
            EjecutarInforme();
        }
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
        return;
    }
    entregarPeticion(Peticion);
}

// Prints a request other than the form's standing one, with the same checks of selection and link
// but without running the report first: its datasets are used as they are.
void TFormInforme::ImprimirPeticion(const std::function<PeticionListado()> &contrato)
{
    if (!contrato || !SeleccionValida())
        return;
    if (EnlaceCerradoAlCancelar()) {
        MostrarMensaje(QStringLiteral("Error en la consulta"), fb::linkClosedByCancelError().message(), 2);
        return;
    }
    entregarPeticion(contrato);
}

// The common end of both print paths. The request is a local object passed by reference, which is
// enough because the dialog runs modally. Errors are shown here, since an exception must not
// travel out through Qt's event handling.
void TFormInforme::entregarPeticion(const std::function<PeticionListado()> &contrato)
{
    try {
        PeticionListado peticion = contrato();
        // Whatever the report wrote, a range not applied is not printed as if it were.
        if (peticion.Seleccion)
            peticion.Seleccion = [this, seleccion = std::move(peticion.Seleccion)] {
                seleccion();
                if (DatosInformes)
                    VaciarRangosNoAplicados(*DatosInformes->RxDatosSeleccion);
            };
        if (Servicios().ImprimirListado)
            Servicios().ImprimirListado(peticion);
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
}

// Switches the form to a currency. In each pair the button of the currency now shown is disabled
// and the other enabled: with `euro` true the company button goes grey and the secondary one can
// be pressed. Either button of a pair may be null, and with no active result page only the form's
// state changes.
void TFormInforme::mostrarMoneda(int moneda, bool euro)
{
    for (const auto &[empresa, secundaria] : ParesMonedas) {
        if (empresa)
            empresa->setEnabled(!euro);
        if (secundaria)
            secundaria->setEnabled(euro);
    }
    Euro = euro;
    if (ResultadoActivo)
        ResultadoActivo->MostrarMoneda(moneda);
    MonedaActual = moneda;
}

// Shows the company's currency, whichever it is: the amounts follow the session's setting and not
// the name of the method.
void TFormInforme::Euros()
{
    mostrarMoneda(MonedaEmpresaSesion, true);
}

void TFormInforme::Pesetas()
{
    mostrarMoneda(MonedaSecundariaSesion, false);
}

// F1 goes through the button, so both ways share one path and a disabled button disables the key
// as well. Other keys go on to the base class, which passes unhandled ones to the parent.
void TFormInforme::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        qnBotonAyuda->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
