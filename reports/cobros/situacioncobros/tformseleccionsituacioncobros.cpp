/*
 * Builds and runs the extended selection dialog: code and date ranges on the left, list type and
 * buttons on the right. The handlers write codes and dates into m_s while the user edits, so
 * accepting is little more than a check and a clean-up of names. The caller constructs the dialog,
 * seeds it with Cargar, runs it and, if it was accepted, reads Seleccion(), TipoListado() and the
 * tick boxes. The "Todas" state of the two date ranges is not copied to m_s, so it has to be read
 * from the boxes.
 */
#include "reports/cobros/situacioncobros/tformseleccionsituacioncobros.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/mensajes/mensajes.h"
#include "core/servicios/seleccion.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/tforminforme.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace controlesinforme;

TFormSeleccionSituacionCobros::TFormSeleccionSituacionCobros(TFormInforme &f)
    : QDialog(&f)
{
    setObjectName(QStringLiteral("FormSeleccionSituacionCobros"));
    setWindowTitle(QStringLiteral("  Selección Ampliada sobre la Situación de Cobros"));
    auto *raiz = new QVBoxLayout(this);
    auto *cuerpo = new QHBoxLayout;
    auto *caja = new QGroupBox(QStringLiteral("Selección de datos."), this);
    auto *g = new QGridLayout(caja);
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);

    // One row of the table below. d, h and c are the addresses of the dialog's own control fields,
    // so the loop creates a control and stores it in its field in one step.
    struct Rango
    {
        Entidad entidad;
        const char *titulo, *desde, *hasta, *casilla, *todos;
        TqnDBEditLookup **d, **h;
        QCheckBox **c;
        // Where the range keeps its codes (cd, ch) and its names (nd, nh) inside m_s. The pointers
        // stay good as long as the dialog, because m_s is a member of it.
        QString *cd, *ch, *nd, *nh;
        // True for customer group and customer type: their reset also empties the two codes in
        // m_s, not just the two texts.
        bool limpiarCodigos;
    };
    // The order here is the order of the rows on screen and the order in which ErrorFilas receives
    // them.
    const Rango rangos[] = {
        {Entidad::Clientes, "Clientes", "ClientesDesde", "ClientesHasta", "ClientesTodos", "Todos", &ClientesDesde,
         &ClientesHasta, &ClientesTodos, &m_s.ClienteDesde, &m_s.ClienteHasta, &m_s.NombreClienteDesde,
         &m_s.NombreClienteHasta, false},
        {Entidad::Agentes, "Agentes", "AgentesDesde", "AgentesHasta", "AgentesTodos", "Todos", &AgentesDesde,
         &AgentesHasta, &AgentesTodos, &m_s.AgenteDesde, &m_s.AgenteHasta, &m_s.NombreAgenteDesde,
         &m_s.NombreAgenteHasta, false},
        {Entidad::Series, "Series", "SeriesDesde", "SeriesHasta", "SeriesTodas", "Todas", &SeriesDesde, &SeriesHasta,
         &SeriesTodas, &m_s.SerieDesde, &m_s.SerieHasta, &m_s.NombreSerieDesde, &m_s.NombreSerieHasta, false},
        {Entidad::GruposClientes, "Grupo Clientes", "GruposClientesDesde", "GruposClientesHasta",
         "GrupoClientesTodos", "Todos", &GruposClientesDesde, &GruposClientesHasta, &GrupoClientesTodos,
         &m_s.GrupoClienteDesde, &m_s.GrupoClienteHasta, &m_s.NombreGrupoClienteDesde, &m_s.NombreGrupoClienteHasta,
         true},
        {Entidad::TiposClientes, "Tipo Clientes", "TiposClientesDesde", "TiposClientesHasta", "TipoClientesTodos",
         "Todos", &TiposClientesDesde, &TiposClientesHasta, &TipoClientesTodos, &m_s.TipoClienteDesde,
         &m_s.TipoClienteHasta, &m_s.NombreTipoClienteDesde, &m_s.NombreTipoClienteHasta, true},
        {Entidad::Rutas, "Rutas", "RutasDesde", "RutasHasta", "RutasTodos", "Todos", &RutasDesde, &RutasHasta,
         &RutasTodos, &m_s.RutaDesde, &m_s.RutaHasta, &m_s.NombreRutaDesde, &m_s.NombreRutaHasta, false},
        {Entidad::Zonas, "Zonas", "ZonasDesde", "ZonasHasta", "ZonasTodos", "Todas", &ZonasDesde, &ZonasHasta,
         &ZonasTodos, &m_s.ZonaDesde, &m_s.ZonaHasta, &m_s.NombreZonaDesde, &m_s.NombreZonaHasta, false},
        {Entidad::FormasPago, "Forma Pago", "FormasPagoDesde", "FormasPagoHasta", "FormasPagoTodas", "Todos",
         &FormasPagoDesde, &FormasPagoHasta, &FormasPagoTodas, &m_s.FormaPagoDesde, &m_s.FormaPagoHasta,
         &m_s.NombreFormaPagoDesde, &m_s.NombreFormaPagoHasta, false},
    };
    for (const Rango &r : rangos) {
        // A reference and not a copy: its address goes into the row kept in m_rangos, and a copy
        // would be gone at the end of this turn of the loop.
        const DefinicionEntidad &d = DefinicionDe(r.entidad);
        // Invoice series: the company's sales-invoice series.
        const QStringList sql = r.entidad == Entidad::Series ? sqlBuscador(QStringLiteral("SERIESFACTURAS")) : d.sql;
        // The column layout goes with the query, so series replace both together.
        const QStringList fmt = r.entidad == Entidad::Series
                                    ? formato(4, QStringLiteral("Código"), 35, QStringLiteral("Nombre"))
                                    : d.formato;
        const bool porEmpresa = d.ambito == AmbitoEntidad::Empresa;
        *r.d = f.CrearBuscador(caja, r.desde, sql, fmt, porEmpresa);
        *r.h = f.CrearBuscador(caja, r.hasta, sql, fmt, porEmpresa);
        *r.c = casilla(caja, r.casilla, QLatin1String(r.todos));
        pasosinforme::FilaRango(g, fila, QString::fromUtf8(r.titulo), *r.d, *r.h, *r.c);
        // The leading :: picks the struct FilaRango; pasosinforme::FilaRango, called just above,
        // is the function that lays the row out.
        auto comprobada = std::make_unique<::FilaRango>();
        comprobada->def = &d;
        comprobada->titulo = QString::fromUtf8(r.titulo);
        comprobada->TextoDesde = *r.d;
        comprobada->TextoHasta = *r.h;
        comprobada->Todos = *r.c;
        m_rangos.push_back(std::move(comprobada));
        // The action below outlives the loop and the local table, so it captures copies of these
        // pointers and not r.
        QString *cd = r.cd, *ch = r.ch;
        TqnDBEditLookup *desde = *r.d, *hasta = *r.h;
        const bool limpiar = r.limpiarCodigos;
        f.EnlazarRango(desde, hasta, *r.c, cd, ch, r.nd, r.nh, [desde, hasta, cd, ch, limpiar] {
            desde->setText(QString());
            hasta->setText(QString());
            if (limpiar) {
                cd->clear();
                ch->clear();
            }
        });
    }
    // Builds a date row and returns its controls. The lambda itself holds references to locals and
    // can be used only inside the constructor, while the handlers it connects capture by value.
    auto fechas = [&](const QString &titulo, const char *desde, const char *hasta, const char *casillaNombre,
                      QDate *fd, QDate *fh) {
        QDateEdit *d = SelectorFecha(caja, desde);
        QDateEdit *h = SelectorFecha(caja, hasta);
        QCheckBox *c = casilla(caja, casillaNombre, QStringLiteral("Todas"));
        pasosinforme::FilaRango(g, fila, titulo, d, h, c);
        auto comprobada = std::make_unique<FilaFechas>();
        comprobada->nombre = comprobada->titulo = titulo;
        comprobada->Desde = d;
        comprobada->Hasta = h;
        comprobada->Todas = c;
        m_fechas.push_back(std::move(comprobada));
        // setChecked sends no clicked signal, so MarcarCasillaTodos is called by hand to bring the
        // pickers into line with the ticked box.
        c->setChecked(true);
        MarcarCasillaTodos(c, d, h);
        connect(c, &QCheckBox::clicked, this, [c, d, h] { MarcarCasillaTodos(c, d, h); });
        connect(d, &QDateEdit::dateChanged, this, [fd](QDate v) { *fd = v; });
        connect(h, &QDateEdit::dateChanged, this, [fh](QDate v) { *fh = v; });
        return std::tuple{d, h, c};
    };
    std::tie(DateTimePickerFechaFactDesde, DateTimePickerFechaFactHasta, CheckBoxFechaFactura) =
        fechas(QStringLiteral("Fecha Factura"), "DateTimePickerFechaFactDesde", "DateTimePickerFechaFactHasta",
               "CheckBoxFechaFactura", &m_s.FechaFacDesde, &m_s.FechaFacHasta);
    std::tie(DateTimePickerFechavtoDesde, DateTimePickerFechavtoHasta, CheckBoxFechaVto) =
        fechas(QStringLiteral("Fecha Vto."), "DateTimePickerFechavtoDesde", "DateTimePickerFechavtoHasta",
               "CheckBoxFechaVto", &m_s.FechaVtoDesde, &m_s.FechaVtoHasta);
    cuerpo->addWidget(caja, 3);

    auto *derecha = new QVBoxLayout;
    RadioGroupTipoListado = new TqnRadioGroup(this);
    RadioGroupTipoListado->setObjectName(QStringLiteral("RadioGroupTipoListado"));
    RadioGroupTipoListado->setTitle(QStringLiteral("Tipo Listado  "));
    // The form's combo is filled from the same table in the same order, so an item index means the
    // same list type in both.
    QStringList tipos;
    for (const OpcionOrden &o : TiposListadoSituacion())
        tipos << o.Captions.value(0);
    RadioGroupTipoListado->setItems(tipos);
    RadioGroupTipoListado->setItemIndex(0);
    derecha->addWidget(RadioGroupTipoListado);
    RadioButtonFechaVto = radio(this, "RadioButtonFechaVto", QStringLiteral("  Y Fecha Vto."));
    derecha->addWidget(RadioButtonFechaVto);
    derecha->addStretch(1);
    BitBtnAceptar = boton(this, "BitBtnAceptar", QStringLiteral("&Aceptar"));
    BitBtnCancelar = boton(this, "BitBtnCancelar", QStringLiteral("&Cancelar"));
    derecha->addWidget(BitBtnAceptar);
    derecha->addWidget(BitBtnCancelar);
    cuerpo->addLayout(derecha, 1);
    raiz->addLayout(cuerpo);
    // Aceptar passes through the check, while Cancelar closes at once and leaves in m_s whatever
    // was edited. The caller must look at the dialog's result before it reads Seleccion().
    connect(BitBtnAceptar, &QPushButton::clicked, this, &TFormSeleccionSituacionCobros::BitBtnAceptarClick);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Sets the controls first and m_s afterwards, because a changed control can run a handler that
// writes to m_s; the direct assignments have the last word. The invoice-date box is not seeded and
// stays ticked, as the constructor left it.
void TFormSeleccionSituacionCobros::Cargar(const SeleccionSituacionCobros &s, int tipoListado, bool clientesTodos,
                                           bool agentesTodos, bool seriesTodas)
{
    RadioGroupTipoListado->setItemIndex(tipoListado);
    TFormInforme::MarcarTodos(ClientesTodos, clientesTodos);
    TFormInforme::MarcarTodos(AgentesTodos, agentesTodos);
    TFormInforme::MarcarTodos(SeriesTodas, seriesTodas);
    TFormInforme::MarcarTodos(CheckBoxFechaVto, s.FechasVtosTodasSN);
    ClientesDesde->setText(s.ClienteDesde);
    ClientesHasta->setText(s.ClienteHasta);
    AgentesDesde->setText(s.AgenteDesde);
    AgentesHasta->setText(s.AgenteHasta);
    SeriesDesde->setText(s.SerieDesde);
    SeriesHasta->setText(s.SerieHasta);
    DateTimePickerFechavtoDesde->setDate(s.FechaVtoDesde);
    DateTimePickerFechavtoHasta->setDate(s.FechaVtoHasta);
    // The invoice-date pickers show the range they hand back, so clearing "Todas" shows what runs.
    DateTimePickerFechaFactDesde->setDate(s.FechaFacDesde);
    DateTimePickerFechaFactHasta->setDate(s.FechaFacHasta);
    // Assigned directly as well, because a picker that already shows the date sends no dateChanged
    // and its handler would not run.
    m_s.FechaFacDesde = s.FechaFacDesde;
    m_s.FechaFacHasta = s.FechaFacHasta;
    m_s.FechaVtoDesde = s.FechaVtoDesde;
    m_s.FechaVtoHasta = s.FechaVtoHasta;
    m_s.ClienteDesde = s.ClienteDesde;
    m_s.ClienteHasta = s.ClienteHasta;
    m_s.AgenteDesde = s.AgenteDesde;
    m_s.AgenteHasta = s.AgenteHasta;
    m_s.SerieDesde = s.SerieDesde;
    m_s.SerieHasta = s.SerieHasta;
    // No control shows the names, so they are carried over here. A range the user leaves alone,
    // with its box clear, goes back with the names it came with.
    m_s.NombreClienteDesde = s.NombreClienteDesde;
    m_s.NombreClienteHasta = s.NombreClienteHasta;
    m_s.NombreAgenteDesde = s.NombreAgenteDesde;
    m_s.NombreAgenteHasta = s.NombreAgenteHasta;
    m_s.NombreSerieDesde = s.NombreSerieDesde;
    m_s.NombreSerieHasta = s.NombreSerieHasta;
}

int TFormSeleccionSituacionCobros::TipoListado() const
{
    return RadioGroupTipoListado->ItemIndex();
}

// Defined here because deleting through unique_ptr needs the full FilaRango and FilaFechas types,
// which the header only declares.
TFormSeleccionSituacionCobros::~TFormSeleccionSituacionCobros() = default;

void TFormSeleccionSituacionCobros::BitBtnAceptarClick()
{
    // An empty text means that the rows passed. On an error the function leaves before accept(),
    // so the dialog stays open and m_s has not been touched.
    if (const QString error = TFormInforme::ErrorFilas(m_rangos, m_fechas); !error.isEmpty()) {
        MostrarMensaje(QStringLiteral("Selección no válida"), error, 2);
        return;
    }
    // Pairs each range's box with its two names in m_s; a new code range needs an entry here too,
    // or its old names would survive a ticked box.
    const std::pair<QCheckBox *, std::pair<QString *, QString *>> nombres[] = {
        {ClientesTodos, {&m_s.NombreClienteDesde, &m_s.NombreClienteHasta}},
        {AgentesTodos, {&m_s.NombreAgenteDesde, &m_s.NombreAgenteHasta}},
        {SeriesTodas, {&m_s.NombreSerieDesde, &m_s.NombreSerieHasta}},
        {GrupoClientesTodos, {&m_s.NombreGrupoClienteDesde, &m_s.NombreGrupoClienteHasta}},
        {TipoClientesTodos, {&m_s.NombreTipoClienteDesde, &m_s.NombreTipoClienteHasta}},
        {RutasTodos, {&m_s.NombreRutaDesde, &m_s.NombreRutaHasta}},
        {ZonasTodos, {&m_s.NombreZonaDesde, &m_s.NombreZonaHasta}},
        {FormasPagoTodas, {&m_s.NombreFormaPagoDesde, &m_s.NombreFormaPagoHasta}},
    };
    // Only names are emptied. With ClientesTodos ticked, NombreClienteDesde and NombreClienteHasta
    // become empty, while ClienteDesde and ClienteHasta stay as the controls left them.
    for (const auto &[casilla, n] : nombres)
        if (casilla->isChecked()) {
            n.first->clear();
            n.second->clear();
        }
    accept();
}
