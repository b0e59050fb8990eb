/*
 * Builds the sales-invoice part of a selection page: customer-side ranges, invoice dates and a box
 * with the series and the invoice numbers. PaginaConExplicacion starts the page and its grid,
 * RangoFacturas and FechasFacturas add rows to it, and OpcionesConFacturas closes the panel and
 * creates the box. The box's controls are also stored in the page's own fields, which
 * LeerSeleccionFacturas reads, so the box must exist by then. AnadirCampoOrdenacion stands apart
 * and moves a field from the available list to the chosen one.
 */
#include "reports/comun/cajafacturas.h"

#include "core/mensajes/mensajes.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/tforminforme.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// A range of the customer side of a sales-invoice selection: its entity, title, control names,
// search window (none: the lookup's own) and the fields its controls go into.
struct RangoPaginaFacturas
{
    // The key of the table: RangoFacturas takes the first row with this entity.
    Entidad entidad;
    const char *titulo;
    const char *desde, *hasta, *casilla;
    const char *ventana;
    // Pointers to members, so that one constant table can fill the fields of whichever page object
    // calls RangoFacturas.
    TqnDBEditLookup *PaginaSeleccionFacturas::*campoDesde;
    TqnDBEditLookup *PaginaSeleccionFacturas::*campoHasta;
    QCheckBox *PaginaSeleccionFacturas::*campoTodos;
};

using P = PaginaSeleccionFacturas;
// A new customer-side range needs a row here before RangoFacturas can create it.
const RangoPaginaFacturas kRangosFacturas[] = {
    {Entidad::Clientes, "Clientes", "qnDBEditLookupClienteDesde", "qnDBEditLookupClienteHasta",
     "CheckBoxClientesTodos", "Seleccione un Cliente", &P::qnDBEditLookupClienteDesde, &P::qnDBEditLookupClienteHasta,
     &P::CheckBoxClientesTodos},
    // Both ends of the agents are looked up among the company's agents.
    {Entidad::Agentes, "Agentes", "qnDBEditLookupAgenteDesde", "qnDBEditLookupAgenteHasta", "CheckBoxAgentesTodos",
     "Seleccione un Agente", &P::qnDBEditLookupAgenteDesde, &P::qnDBEditLookupAgenteHasta, &P::CheckBoxAgentesTodos},
    {Entidad::FormasPago, "Forma Pago", "FormasPagosDesde", "FormasPagosHasta", "CheckBoxFormaPagoTodos", nullptr,
     &P::FormasPagosDesde, &P::FormasPagosHasta, &P::CheckBoxFormaPagoTodos},
    {Entidad::GruposClientes, "Grupo Clientes", "qnDBEditLookupGrupoCliDesde", "qnDBEditLookupGrupoCliHasta",
     "CheckBoxGrupoCliTodos", "Seleccione un Grupo", &P::qnDBEditLookupGrupoCliDesde, &P::qnDBEditLookupGrupoCliHasta,
     &P::CheckBoxGrupoCliTodos},
    {Entidad::TiposClientes, "Tipo Clientes", "qnDBEditLookupTipoCliDesde", "qnDBEditLookupTipoCliHasta",
     "CheckBoxTiposCliTodos", "Seleccione una Familia", &P::qnDBEditLookupTipoCliDesde, &P::qnDBEditLookupTipoCliHasta,
     &P::CheckBoxTiposCliTodos},
};

} // namespace

// The group box is the QObject parent, so this object and the connections made on it end with the
// box.
CajaFacturas::CajaFacturas(QGroupBox *caja)
    : QObject(caja)
    , Caja(caja)
{
}

CajaFacturas *CajaFacturas::Crear(TFormInforme &f, RangosSeleccion &campos, QWidget *pagina, bool cabecera)
{
    auto *c = new CajaFacturas(new QGroupBox(QStringLiteral(" Facturas "), pagina));
    auto *g = new QGridLayout(c->Caja);
    int fila = 0;
    if (cabecera)
        pasosinforme::CabeceraRangos(g, fila);
    // The callback works on the two number boxes, which are created only further down, so the
    // "all" box must not be toggled before they exist.
    std::tie(c->SerieDesde, c->SerieHasta, c->SeriesTodos) =
        f.CrearRango(Entidad::SeriesFacturas, campos, g, fila,
                     {.titulo = QStringLiteral("Serie"), .todos = QStringLiteral("Todos"),
                      .desde = "qnDBEditLookupSerieDesde", .hasta = "qnDBEditLookupSerieHasta",
                      .casilla = "CheckBoxSeriesTodos", .despuesTodos = [c] { c->SeriesTodosClick(); },
                      .ventana = QStringLiteral("Seleccione una Serie")})
            .Controles();
    c->FacturasDesde = new QLineEdit(c->Caja);
    c->FacturasDesde->setObjectName(QStringLiteral("FacturasDesde"));
    c->FacturasHasta = new QLineEdit(c->Caja);
    c->FacturasHasta->setObjectName(QStringLiteral("FacturasHasta"));
    for (QLineEdit *numero : {c->FacturasDesde, c->FacturasHasta}) {
        // The pattern also accepts an empty text. That matters because QLineEdit does not report
        // editingFinished for unacceptable input, and Salir relies on that signal to fill in an
        // emptied box.
        numero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), numero));
        // The numbers start disabled, and SeriesTodosClick enables them when the "all" box is
        // unticked.
        numero->setEnabled(false);
        QObject::connect(numero, &QLineEdit::editingFinished, c, [c, numero] { c->Salir(numero); });
    }
    g->addWidget(new QLabel(QStringLiteral("Número"), c->Caja), fila, 0);
    g->addWidget(c->FacturasDesde, fila, 1);
    // The row counter moves on only with the last of the three widgets, so the title and both
    // numbers share a row.
    g->addWidget(c->FacturasHasta, fila++, 2);
    // The numbers bound the statement on their own (whatever the series): checked with the others.
    f.RegistrarRango(Entidad::FacturasVenta, QStringLiteral("Número"), c->FacturasDesde, c->FacturasHasta, c->SeriesTodos);
    return c;
}

void CajaFacturas::SeriesTodosClick() const
{
    // Unticking "all" opens the numbers with the range 0 to 99999999, and ticking it empties and
    // disables them. Either way, numbers typed earlier are overwritten.
    const bool activo = !SeriesTodos->isChecked();
    FacturasDesde->setEnabled(activo);
    FacturasHasta->setEnabled(activo);
    FacturasDesde->setText(activo ? QStringLiteral("0") : QString());
    FacturasHasta->setText(activo ? QStringLiteral("99999999") : QString());
}

void CajaFacturas::Salir(QLineEdit *caja) const
{
    // An emptied box gets an open end again: 0 for the start, 9999999999 for the end. Whatever box
    // is not FacturasDesde counts as the end.
    if (caja->text().isEmpty())
        caja->setText(caja == FacturasDesde ? QStringLiteral("0") : QStringLiteral("9999999999"));
}

pasosinforme::PaginaRangos PaginaSeleccionFacturas::PaginaConExplicacion(QWidget *pagina, const QStringList &lineas,
                                                                          int alto, int &fila)
{
    qnBoton1 = controlesinforme::boton(pagina, "qnBoton1", QStringLiteral("?"), QStringLiteral("Explicación del Listado"));
    MemoExplicacion = pasosinforme::Explicacion(pagina, lineas);
    // The explanation starts hidden, and each click on the "?" button shows or hides it.
    MemoExplicacion->hide();
    MemoExplicacion->setMaximumHeight(alto);
    // The lambda captures this local pointer and not the page object, and the memo is also the
    // connection's context, so the connection ends with the memo.
    QPlainTextEdit *memo = MemoExplicacion;
    QObject::connect(qnBoton1, &QPushButton::clicked, memo, [memo] { memo->setVisible(!memo->isVisible()); });
    const pasosinforme::PaginaRangos r = pasosinforme::PaginaConRangos(pagina);
    // Done after PaginaConRangos, so that the page's layout is there to be asked for. The memo
    // goes in as its second item, and only if that layout is vertical.
    if (auto *l = qobject_cast<QVBoxLayout *>(pagina->layout()))
        l->insertWidget(1, MemoExplicacion);
    pasosinforme::CabeceraRangos(r.grid, fila);
    return r;
}

FilaRango &PaginaSeleccionFacturas::RangoFacturas(TFormInforme &f, Entidad entidad, RangosSeleccion &campos,
                                                  QGridLayout *g, int &fila, const QStringList &sql,
                                                  const QStringList &formato)
{
    const auto *r = std::find_if(std::begin(kRangosFacturas), std::end(kRangosFacturas),
                                 [entidad](const RangoPaginaFacturas &x) { return x.entidad == entidad; });
    // The entity must be in the table, because the row found is read straight away.
    Q_ASSERT(r != std::end(kRangosFacturas));
    FilaRango &fr = f.CrearRango(entidad, campos, g, fila,
                                 {.titulo = QString::fromUtf8(r->titulo), .todos = QStringLiteral("Todos"),
                                  .desde = QLatin1String(r->desde), .hasta = QLatin1String(r->hasta),
                                  .casilla = QLatin1String(r->casilla), .sql = sql, .formato = formato,
                                  .ventana = r->ventana ? QString::fromUtf8(r->ventana) : QString()});
    // The row's member pointers choose the fields. For Entidad::Clientes the controls go into
    // qnDBEditLookupClienteDesde, qnDBEditLookupClienteHasta and CheckBoxClientesTodos.
    std::tie(this->*r->campoDesde, this->*r->campoHasta, this->*r->campoTodos) = fr.Controles();
    return fr;
}

void PaginaSeleccionFacturas::FechasFacturas(TFormInforme &f, QGridLayout *g, int &fila)
{
    // The name "Fechas" is the key under which LeerSeleccionFacturas later asks whether all dates
    // are wanted, so both must change together.
    std::tie(DateTimePickerFechaDesde, DateTimePickerFechaHasta, CheckBoxFechasTodos) =
        f.CrearRangoFechas(QStringLiteral("Fechas"), g, fila,
                           {.titulo = QStringLiteral("Fechas Fact."), .todos = QStringLiteral("Todas"),
                            .desde = "DateTimePickerFechaDesde", .hasta = "DateTimePickerFechaHasta",
                            .casilla = "CheckBoxFechasTodos"})
            .Controles();
}

QVBoxLayout *PaginaSeleccionFacturas::OpcionesConFacturas(TFormInforme &f, RangosSeleccion &campos,
                                                          const pasosinforme::PaginaRangos &pagina, int &fila,
                                                          bool cabecera)
{
    pasosinforme::CerrarPanelRangos(pagina.rangos, pagina.grid, fila, pagina.cuerpo)->hide();
    auto *opciones = new QVBoxLayout;
    // " Facturas ": the series and, typed as digits only, the numbers.
    Facturas = CajaFacturas::Crear(f, campos, f.TabSheetSeleccion, cabecera);
    // These are second pointers to the box's controls, not new controls.
    qnDBEditLookupSerieDesde = Facturas->SerieDesde;
    qnDBEditLookupSerieHasta = Facturas->SerieHasta;
    CheckBoxSeriesTodos = Facturas->SeriesTodos;
    FacturasDesde = Facturas->FacturasDesde;
    FacturasHasta = Facturas->FacturasHasta;
    opciones->addWidget(Facturas->Caja);
    // The layout has not been placed anywhere yet; the caller has to add it to the page.
    return opciones;
}

void PaginaSeleccionFacturas::LeerSeleccionFacturas(const TFormInforme &f, SeleccionFacturasVenta &s) const
{
    s.ClientesTodos = f.Todos(Entidad::Clientes);
    s.AgentesTodos = f.Todos(Entidad::Agentes);
    s.FormaPagoTodos = f.Todos(Entidad::FormasPago);
    s.GrupoCliTodos = f.Todos(Entidad::GruposClientes);
    s.SeriesTodos = f.Todos(Entidad::SeriesFacturas);
    // Taken as text: while the "all" box of the series is ticked, SeriesTodosClick has left both
    // numbers empty.
    s.NumeroFacturaDesde = FacturasDesde->text();
    s.NumeroFacturaHasta = FacturasHasta->text();
    s.FechasTodas = f.TodasLasFechas(QStringLiteral("Fechas"));
}

void PaginaSeleccionFacturas::CheckBoxSeriesTodosClick()
{
    // Needs the box that OpcionesConFacturas creates, as FacturasExit does.
    Facturas->SeriesTodosClick();
}

void PaginaSeleccionFacturas::FacturasExit(QLineEdit *caja)
{
    Facturas->Salir(caja);
}

bool AnadirCampoOrdenacion(QListWidget &disponibles, QListWidget &elegidos, const QString &entrada)
{
    // A refusal leaves both lists as they were.
    if (!ConfirmarProceso(QStringLiteral("Confirmar Ordenación"),
                          QStringLiteral("\n\r¿ Desea añadir a la ordenacion el campo: ") + entrada + QStringLiteral(" ?")))
        return false;
    // A field already chosen is not added twice: the user is told and the result is false.
    if (ElementosLista(elegidos).contains(entrada)) {
        MostrarPregunta(QStringLiteral("  Aviso"),
                        QStringLiteral("\n\r Este campo ya esta en la ordenación.\n\r Revise la lista de ordenación"));
        return false;
    }
    elegidos.addItem(entrada);
    // Deleting a QListWidgetItem also takes it out of its list. The loop runs over the matches
    // returned by findItems, so removing them does not disturb it, and each entry with exactly
    // this text goes.
    for (QListWidgetItem *i : disponibles.findItems(entrada, Qt::MatchExactly))
        delete i;
    return true;
}
