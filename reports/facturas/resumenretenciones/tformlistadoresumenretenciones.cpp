/*
 * Builds the dialog that selects invoices for the withholding summary and launches the report. The
 * constructor creates the edits and registers them as rows in m_rangos and m_fechas, which
 * ErrorSeleccion checks; showEvent then puts the customer and date rows back to their defaults
 * whenever the dialog appears. A click on the list button runs that check first, and only an empty
 * error text lets Seleccion copy the widgets into a plain structure for a report object created
 * for that click. The company and group come from the session globals, read when needed rather
 * than kept in the dialog.
 */
#include "reports/facturas/resumenretenciones/tformlistadoresumenretenciones.h"

#include "controls/editing/tqndateedit.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/mensajes/mensajes.h"
#include "core/servicios/seleccion.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "reports/facturas/resumenretenciones/tformqrresumenirpf.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

QPointer<TFormListadoResumenRetenciones> FormListadoResumenRetenciones;

std::function<void(TFormQRResumenIRPF &informe)> TFormListadoResumenRetenciones::MostrarInforme;

namespace {

TqnDBEditLookup *buscador(QWidget *padre, const QString &nombre, Entidad entidad)
{
    // The entity's definition supplies the statement, the field format and the scope. The scope
    // decides both the search option and which session id the lookup filters by, so the two must
    // stay in step. Without a session the lookup gets a null database, and the dialog can still be
    // built.
    const DefinicionEntidad &d = DefinicionDe(entidad);
    const bool porEmpresa = d.ambito == AmbitoEntidad::Empresa;
    auto *c = new TqnDBEditLookup(padre);
    c->setObjectName(nombre);
    c->DataBase = DatosSesion ? DatosSesion->BaseDatosTessara : nullptr;
    c->setSQL(d.sql);
    c->FormatoCampos = d.formato;
    c->setOpcionesBusqueda(porEmpresa ? TOpcion::Filtrar_por_Empresa : TOpcion::Filtrar_por_Grupo_de_Empresas);
    c->Ventana_Scan_Grande = false;
    // The session id is read on entering the edit, not at construction, so a dialog kept open
    // follows a change of company or group.
    c->OnEnter = [c, porEmpresa](QObject *) {
        c->ValorGrupoEmpresas = porEmpresa ? IdEmpresaSesion : IdGrupoEmpresasSesion;
    };
    return c;
}

QLineEdit *numero(QWidget *padre, const char *nombre, const QString &vacio)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setAlignment(Qt::AlignRight);
    e->setMaxLength(10);
    // Digits only; left empty, the edit takes its end of the range.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    // The edit starts empty; vacio goes in only once editing finishes with nothing typed. setText
    // does not emit editingFinished, so the handler cannot set itself off again.
    QObject::connect(e, &QLineEdit::editingFinished, e, [e, vacio] {
        if (e->text().isEmpty())
            e->setText(vacio);
    });
    return e;
}

} // namespace

TFormListadoResumenRetenciones::TFormListadoResumenRetenciones(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormListadoResumenRetenciones"));
    setWindowTitle(QStringLiteral("  Listado Resumen de Retenciones"));
    setWindowFlags(windowFlags() & ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    // The global follows the dialog created last; a second instance takes it over from the first.
    FormListadoResumenRetenciones = this;

    auto *titulo = new QLabel(QStringLiteral("Listado Resumen Facturas con Retención"), this);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("background: #1f4e79; color: white; font-weight: bold; padding: 6px;"));
    auto *caja = new QGroupBox(this);
    auto *g = new QGridLayout(caja);
    g->addWidget(new QLabel(QStringLiteral("Desde"), caja), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Hasta"), caja), 0, 2);

    ClientesDesde = buscador(caja, QStringLiteral("ClientesDesde"), Entidad::Clientes);
    ClientesHasta = buscador(caja, QStringLiteral("ClientesHasta"), Entidad::Clientes);
    ClientesTodos = new QCheckBox(QStringLiteral("Todos"), caja);
    ClientesTodos->setObjectName(QStringLiteral("ClientesTodos"));
    // Dates type as in the program's other date pickers: a click picks the part to type.
    FechasDesde = new TqnDateEdit(caja);
    FechasDesde->setObjectName(QStringLiteral("FechasDesde"));
    FechasHasta = new TqnDateEdit(caja);
    FechasHasta->setObjectName(QStringLiteral("FechasHasta"));
    FechasTodas = new QCheckBox(QStringLiteral("Todas"), caja);
    FechasTodas->setObjectName(QStringLiteral("FechasTodas"));
    SeriesDesde = buscador(caja, QStringLiteral("SeriesDesde"), Entidad::SeriesFacturas);
    SeriesHasta = buscador(caja, QStringLiteral("SeriesHasta"), Entidad::SeriesFacturas);
    SeriesTodas = new QCheckBox(QStringLiteral("Todas "), caja);
    SeriesTodas->setObjectName(QStringLiteral("SeriesTodas"));
    FacturasDesde = numero(caja, "FacturasDesde", QStringLiteral("0"));
    FacturasHasta = numero(caja, "FacturasHasta", QStringLiteral("9999999999"));

    int fila = 1;
    // Takes the next free grid row, starting at 1 because row 0 holds the headings. A null casilla
    // leaves the fourth column empty, as for the invoice numbers, which share the series box.
    auto enFila = [&](const QString &texto, QWidget *desde, QWidget *hasta, QWidget *casilla) {
        g->addWidget(new QLabel(texto, caja), fila, 0);
        g->addWidget(desde, fila, 1);
        g->addWidget(hasta, fila, 2);
        if (casilla)
            g->addWidget(casilla, fila, 3);
        ++fila;
    };
    enFila(QStringLiteral("Clientes"), ClientesDesde, ClientesHasta, ClientesTodos);
    enFila(QStringLiteral("Fechas"), FechasDesde, FechasHasta, FechasTodas);
    enFila(QStringLiteral("Series"), SeriesDesde, SeriesHasta, SeriesTodas);
    enFila(QStringLiteral("Facturas"), FacturasDesde, FacturasHasta, nullptr);

    // The rows the check goes over before a run, in the dialog's order.
    auto rango = [this](Entidad e, const QString &t, QLineEdit *d, QLineEdit *h, QCheckBox *todos) {
        auto r = std::make_unique<FilaRango>();
        r->def = &DefinicionDe(e);
        r->titulo = t;
        // The casts give null for a plain QLineEdit, so the invoice number row has no lookups and
        // is reached through TextoDesde and TextoHasta alone. The lookup rows fill both pairs with
        // the same widgets.
        r->Desde = qobject_cast<TqnDBEditLookup *>(d);
        r->Hasta = qobject_cast<TqnDBEditLookup *>(h);
        r->TextoDesde = d;
        r->TextoHasta = h;
        r->Todos = todos;
        m_rangos.push_back(std::move(r));
    };
    rango(Entidad::Clientes, QStringLiteral("Clientes"), ClientesDesde, ClientesHasta, ClientesTodos);
    auto fechas = std::make_unique<FilaFechas>();
    fechas->nombre = QStringLiteral("Fechas");
    fechas->titulo = QStringLiteral("Fechas");
    fechas->Desde = FechasDesde;
    fechas->Hasta = FechasHasta;
    fechas->Todas = FechasTodas;
    m_fechas.push_back(std::move(fechas));
    rango(Entidad::SeriesFacturas, QStringLiteral("Series"), SeriesDesde, SeriesHasta, SeriesTodas);
    // The numbers bound the statement on their own (not as series/number pairs).
    rango(Entidad::FacturasVenta, QStringLiteral("Facturas"), FacturasDesde, FacturasHasta, SeriesTodas);

    // Typing the start copies it to the end, so one code selects one customer. The end has to be
    // typed second: with "12" to "20" entered, changing the start to "13" makes the end "13" as
    // well.
    connect(ClientesDesde, &QLineEdit::textChanged, this, [this](const QString &t) { ClientesHasta->setText(t); });
    connect(SeriesDesde, &QLineEdit::textChanged, this, [this](const QString &t) { SeriesHasta->setText(t); });
    connect(ClientesTodos, &QCheckBox::clicked, this, [this] {
        MarcarCasillaTodos(ClientesTodos, ClientesDesde, ClientesHasta);
        // Both edits are emptied whichever way the box goes. The second clear is still needed: if
        // the start is already empty, its textChanged does not fire and the end would keep its
        // text.
        ClientesDesde->clear();
        ClientesHasta->clear();
    });
    connect(FechasTodas, &QCheckBox::clicked, this, [this] { MarcarCasillaTodos(FechasTodas, FechasDesde, FechasHasta); });
    // One box governs two rows, the series and the invoice numbers, so both are updated together.
    connect(SeriesTodas, &QCheckBox::clicked, this, [this] {
        MarcarCasillaTodos(SeriesTodas, SeriesDesde, SeriesHasta);
        MarcarCasillaTodos(SeriesTodas, FacturasDesde, FacturasHasta);
        if (!SeriesTodas->isChecked()) {
            FacturasDesde->setText(QStringLiteral("0"));
            FacturasHasta->setText(QStringLiteral("999999999"));
        }
    });
    ClientesTodos->setChecked(true);
    FechasTodas->setChecked(true);
    SeriesTodas->setChecked(true);
    // setChecked does not emit clicked, so the handlers above have not run; the edits are matched
    // to their boxes by hand here.
    MarcarCasillaTodos(ClientesTodos, ClientesDesde, ClientesHasta);
    MarcarCasillaTodos(FechasTodas, FechasDesde, FechasHasta);
    MarcarCasillaTodos(SeriesTodas, SeriesDesde, SeriesHasta);
    MarcarCasillaTodos(SeriesTodas, FacturasDesde, FacturasHasta);

    qnButtonListarResumen = new QPushButton(QStringLiteral(" Listar Facturas"), this);
    qnButtonListarResumen->setObjectName(QStringLiteral("qnButtonListarResumen"));
    BotonCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BotonCancelar->setObjectName(QStringLiteral("BotonCancelar"));
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(qnButtonListarResumen);
    botones->addWidget(BotonCancelar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(caja);
    l->addLayout(botones);
    connect(qnButtonListarResumen, &QPushButton::clicked, this,
            &TFormListadoResumenRetenciones::qnButtonListarResumenClick);
    // reject hides the dialog without deleting it by itself, so the same instance can be shown
    // again and goes through showEvent once more.
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TFormListadoResumenRetenciones::~TFormListadoResumenRetenciones()
{
    // Cleared only while it still points here: if another dialog was created in the meantime, the
    // global belongs to that one and must survive this destruction.
    if (FormListadoResumenRetenciones == this)
        FormListadoResumenRetenciones = nullptr;
}

void TFormListadoResumenRetenciones::showEvent(QShowEvent *event)
{
    // The last thirty days up to today apply; every customer.
    const QDate hoy = QDate::currentDate();
    // Both ends are included: on 31 March the range runs from 1 March to 31 March. Dates typed
    // before an earlier closing are replaced.
    FechasDesde->setDate(hoy.addDays(-30));
    FechasHasta->setDate(hoy);
    // click() is used instead of setChecked() because only a click emits clicked and so runs the
    // handler that updates the edits. The test before it matters, since click() toggles: a box
    // already in the wanted state would be turned the wrong way.
    if (FechasTodas->isChecked())
        FechasTodas->click();
    if (!ClientesTodos->isChecked())
        ClientesTodos->click();
    ClientesDesde->clear();
    ClientesHasta->clear();
    // Sets the filter ids before an edit is entered; OnEnter later writes the same property, so
    // company for series and group for customers must agree with the entities' scopes. The typed
    // series and numbers are left as they were.
    for (TqnDBEditLookup *s : {SeriesDesde, SeriesHasta})
        s->ValorGrupoEmpresas = IdEmpresaSesion;
    for (TqnDBEditLookup *c : {ClientesDesde, ClientesHasta})
        c->ValorGrupoEmpresas = IdGrupoEmpresasSesion;
    QDialog::showEvent(event);
}

SeleccionRetenciones TFormListadoResumenRetenciones::Seleccion() const
{
    // The range ends are copied even when their box is ticked, so a reader must look at the "all"
    // flags before using them. Codes are trimmed; the numbers need no trimming because their
    // validator lets only digits be typed.
    SeleccionRetenciones s;
    s.FechasTodas = FechasTodas->isChecked();
    s.ClientesTodos = ClientesTodos->isChecked();
    s.SeriesTodas = SeriesTodas->isChecked();
    s.FechasDesde = FechasDesde->date();
    s.FechasHasta = FechasHasta->date();
    s.ClienteDesde = ClientesDesde->text().trimmed();
    s.ClienteHasta = ClientesHasta->text().trimmed();
    s.SerieDesde = SeriesDesde->text().trimmed();
    s.SerieHasta = SeriesHasta->text().trimmed();
    s.FacturasDesde = FacturasDesde->text();
    s.FacturasHasta = FacturasHasta->text();
    s.Empresa = IdEmpresaSesion;
    return s;
}

QString TFormListadoResumenRetenciones::ErrorSeleccion() const
{
    return TFormInforme::ErrorFilas(m_rangos, m_fechas);
}

void TFormListadoResumenRetenciones::qnButtonListarResumenClick()
{
    const QString error = ErrorSeleccion();
    if (!error.isEmpty()) {
        MostrarMensaje(QStringLiteral("Selección no válida"), error, 2);
        return;
    }
    try {
        // The report lives only inside this block, so whatever MostrarInforme is set to must
        // finish with the reference before it returns.
        TFormQRResumenIRPF informe;
        informe.InicializarDatos(Seleccion());
        if (MostrarInforme)
            MostrarInforme(informe);
        else
            informe.Previsualizar(this);
    } catch (...) {
        // A failure while opening the query or previewing ends here and is shown, instead of
        // leaving the slot through Qt's event loop; the dialog stays open for another try.
        MostrarErrorYContinuar(std::current_exception());
    }
}
