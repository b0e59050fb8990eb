/*
 * Shows one year's purchases month by month in a supplier grid and an article grid, where
 * unfolding a row opens its breakdown by the other. CargarAcumuladosCompras takes the choices from
 * SeleccionActual, has the server rebuild the year if its cached state differs, prepares six
 * queries and opens three. The other three wait for an unfolded row and reuse the year and scope
 * that load left in AnyoDeCompra and m_ambito. The datasets live in the shared module
 * IBDatosCompras, and the pages can be built without it. EstablecerVisualizacion switches between
 * amounts and units by changing field suffixes, over data already read.
 */
#include "reports/estadisticas/compraspormeses/tformestadisticacompraspormeses.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/common/wincolor.h"
#include "controls/grid/tqndbgrid.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/consultascomprasarticulos.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatoscompras.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/servicios/exportarexcel.h"
#include "core/varios/varios.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/log/registro.h"
#include "platform/text/numberformat.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/estadisticas/acumuladosporlitros/tformacumuladosporlitrosdearticulos.h"
#include "reports/estadisticas/comun/accesoconsolidacion.h"
#include "reports/estadisticas/comun/opcionesestadisticas.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QTime>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>

// Points at the form built last. The constructor sets it in its final step, and as a QPointer it
// turns null when that object is destroyed.
QPointer<TFormEstadisticaComprasPorMeses> FormEstadisticaComprasPorMeses;
// A replaceable hook, called by VerFicha for the current article row. It dereferences the module
// directly, so the caller has to check IBDatosCompras first.
std::function<void(TFormEstadisticaComprasPorMeses &)> TFormEstadisticaComprasPorMeses::AbrirGraficoArticulo =
    [](TFormEstadisticaComprasPorMeses &f) {
        data::DataSet &fila = *IBDatosCompras->qAcumuladosCompraMes;
        // The row's own year comes before the spin box, which may have been changed since the
        // load; the box serves only when the query has no ANIO field.
        const data::Field *anio = fila.findField(QStringLiteral("ANIO"));
        TFormAcumuladosPorLitrosDeArticulos::Abrir(fila, anio ? anio->asInteger() : f.RxSpinEditAnio->value(), &f);
    };

namespace {

using controlesinforme::boton;
using controlesinforme::casilla;

// Stems of the field names: sufijo completes them, so ENERO becomes ENERO_IMPORTE or
// ENERO_CANTIDADCOMPRADA. TOTAL sits at index 12, which is why loops over the months alone stop at
// 12 and loops over the columns go on to 13.
const char *const kMeses[] = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO",
                              "AGOSTO", "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE", "TOTAL"};
// Read with the same index as kMeses, so both lists must keep the same order and length.
const char *const kTitulosMeses[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                                     "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre", "Total"};
// The two captions double as state: the click handler and VerDetalleArticulo compare the button's
// text with them to know which articles are shown. Setting any other text on the button would
// break both tests.
const char *const kNoComprados = "Mostrar Artículos NO COMPRADOS en el Año";
const char *const kComprados = "Mostrar Artículos COMPRADOS en el Año";

QString sufijo(int tipo)
{
    // 1 means amounts; any other value falls to units.
    return tipo == 1 ? QStringLiteral("_IMPORTE") : QStringLiteral("_CANTIDADCOMPRADA");
}

// The month and total fields of a view.
QStringList camposMeses(int tipo)
{
    QStringList l;
    // The loop takes in TOTAL as well, so type 2 gives thirteen names, from ENERO_CANTIDADCOMPRADA
    // to TOTAL_CANTIDADCOMPRADA.
    for (const char *m : kMeses)
        l << QLatin1String(m) + sufijo(tipo);
    return l;
}

// The thirteen month/total columns: all of one width, or 18 and 17 alternating from January.
QStringList columnasMeses(int tipo, int ancho)
{
    QStringList l;
    for (int i = 0; i < 13; ++i) {
        // A width of 0 asks for the alternation: January (i = 0) gets 18, February 17, and the
        // total (i = 12) 18 again. A positive width such as 15 goes to all thirteen.
        const int a = ancho > 0 ? ancho : (i % 2 == 0 ? 18 : 17);
        // Field, width and title are parted by tabs, the form that every grid column list here
        // uses. With type 1 and width 15 the first entry is ENERO_IMPORTE, 15, Enero.
        l << QStringLiteral("%1%2\t%3\t%4").arg(QLatin1String(kMeses[i]), sufijo(tipo)).arg(a).arg(QLatin1String(kTitulosMeses[i]));
    }
    return l;
}

// An article's last dates, best, worst and mean purchase prices and the suppliers of the
// extreme prices.
QStringList preciosArticulo()
{
    // DOBLESTOCK needs a control entry of its own wherever this list is shown;
    // EstablecerVisualizacion and MostrarOtrosDatos pass it along with the columns.
    return {QStringLiteral("FECHAULTIMACOMPRA\t12\tFecha~Ult. Compra"),
            QStringLiteral("FECHAULTIMAVENTA\t12\tFecha~Ult. Venta"),
            QStringLiteral("PRECIOCOMPRA_MEJOR\t10\tMejor~Precio Compra"),
            QStringLiteral("PRECIOCOMPRA_PEOR\t10\tPeor~Precio Compra"),
            QStringLiteral("PRECIOCOMPRA_MEDIO\t10\tPrecio~Compra Medio"),
            QStringLiteral("DOBLESTOCK\t5\tDoble~Stock"),
            QStringLiteral("PRECIO_MINIMO_CODIGOPROVEEDOR\t7\tCód. Prov.~Peor Precio"),
            QStringLiteral("PRECIO_MINIMO_NOMBREPROVEEDOR\t35\tProveedor [Peor Precio]"),
            QStringLiteral("PRECIO_MAXIMO_CODIGOPROVEEDOR\t7\tCód. Prov.~Mejor Precio"),
            QStringLiteral("PRECIO_MAXIMO_NOMBREPROVEEDOR\t35\tProveedor [Mejor Precio]")};
}

// Kept apart from the price columns because the lists place them differently: the family goes
// before the usual supplier in colaArticulo and after it in columnasOtrosDatos.
const QStringList kFamilia = {QStringLiteral("CODIGOFAMILIA\t7\tCód.~Familia"), QStringLiteral("NOMBREFAMILIA\t35\tFamilia")};
const QStringList kProveedorHabitual = {QStringLiteral("CODIGOPROVEEDORHABITUAL\t7\tCód.~Prov. Habitual"),
                                        QStringLiteral("NOMBREPROVEEDORHABITUAL\t35\tProv. Habitual")};

QStringList colaArticulo(bool real)
{
    QStringList l = preciosArticulo() + kFamilia;
    // The real supplier's two columns go between the family and the usual supplier, so the two
    // kinds of supplier stand side by side.
    if (real)
        l << QStringLiteral("CODIGOPROVEEDORREAL\t7\tCód.~Prov. Real") << QStringLiteral("NOMBREPROVEEDORREAL\t35\tProveedor Real");
    return l + kProveedorHabitual;
}

QStringList columnasProveedores(int tipo)
{
    // CODIGOPROVEEDORVISUALIZAR has to stay in this list: crearVistaProveedor hangs the expand
    // button on that column and VerDetalleProveedor looks for it.
    return QStringList{QStringLiteral("ANIO\t6\tAño"), QStringLiteral("CODIGOPROVEEDORVISUALIZAR\t7\tCód.~Proveedor"),
                       QStringLiteral("NOMBREPROVEEDORVISUALIZAR\t35\tProveedor")}
           + columnasMeses(tipo, 15);
}

QStringList columnasDesgloseProveedor(int tipo)
{
    // No year column here: AbrirDetalleProveedor binds a single year for all the rows of the
    // breakdown.
    return QStringList{QStringLiteral("CODIGO\t15\tCód. Artículo"), QStringLiteral("NOMBRE\t35\tArtículo")} + columnasMeses(tipo, 0)
           + colaArticulo(true);
}

QStringList columnasArticulos(int tipo)
{
    // CODIGO carries the expand button of the article grid, so it has to stay in the list for the
    // details to open.
    return QStringList{QStringLiteral("ANIO\t6\tAño"), QStringLiteral("CODIGO\t15\tCód. Artículo"), QStringLiteral("NOMBRE\t35\tArtículo")}
           + columnasMeses(tipo, 15) + colaArticulo(true);
}

QStringList columnasDesgloseArticulo(int tipo)
{
    // The month fields must keep the names that CalcularTotalesMeses builds, since it sets each
    // footer by field name.
    return QStringList{QStringLiteral("CODIGOPROVEEDORVISUALIZAR\t7\tCód.~Proveedor"), QStringLiteral("NOMBREPROVEEDORVISUALIZAR\t45\tProveedor")}
           + columnasMeses(tipo, 0);
}

QStringList columnasOtrosDatos()
{
    // The only article layout without month columns, used by MostrarOtrosDatos for both the bought
    // and the not-bought articles.
    return QStringList{QStringLiteral("ANIO\t6\tAño"), QStringLiteral("CODIGO\t15\tCód. Artículo"), QStringLiteral("NOMBRE\t35\tArtículo")}
           + preciosArticulo() + kProveedorHabitual + kFamilia;
}

QList<QPair<QString, QString>> piesMeses(int tipo)
{
    QList<QPair<QString, QString>> p;
    // Both halves of a pair are the same name, because the month columns of the grids and the
    // fields of the totals queries are named alike.
    for (const QString &c : camposMeses(tipo))
        p.append({c, c});
    return p;
}

// The query's fields are the columns of its statement as this report gives it (the module's
// design statement declares others): declared again whenever that statement changes.
void PrepararConsulta(TqnIBQueryCalculada &q, const ConsultaLineas &c, const QStringList &base)
{
    // The query has to be closed before its fields and statement are replaced, and it is left
    // closed: binding the remaining parameters and opening it are up to the caller.
    q.close();
    const QString texto = base.join(QLatin1Char('\n'));
    // For the six statistic queries the base comes from a default selection, so a load that only
    // changes ranges, year or scope finds the same text and keeps the fields already declared.
    if (q.SentenciaCampos != texto) {
        q.clearFields();
        q.SentenciaCampos = texto;
        // These lists refer to fields by the former declaration, so they are emptied together with
        // it.
        q.CamposOcultos.clear();
        q.OrdenCampos.clear();
        q.CamposCalculados.clear();
    }
    c.aplicar(q);
}

void Ejecutar(data::IBSQL &s, const QList<ConsultaLineas> &pasos)
{
    // The steps run in list order and the commit waits until after the last one. If a step throws,
    // the loop is left before the commit, so the steps before it are not committed on their own.
    for (const ConsultaLineas &c : pasos) {
        // The statement goes in before its values, since the parameters are bound by the names it
        // contains.
        s.sql = c.lineas();
        for (const auto &[nombre, valor] : c.parametros())
            s.setParam(nombre, valor);
        s.execQuery();
    }
    // Committed at once, all together, the transaction kept open for the datasets.
    if (data::IBTransaction *t = s.transaction(); t && t->inTransaction())
        t->commitRetaining();
}

void coloresRejilla(TqnDBGrid &g)
{
    g.setAlternatingRowColor(14675965);
    // Marks the year column only. The active cell and columns without a field keep the colours the
    // grid gives them, so the selected cell stays recognisable.
    g.OnCalcCellColors = [](data::Field *campo, QColor &fondo, QColor &texto, QFont &fuente, bool activa) {
        if (activa || !campo || campo->fieldName() != QLatin1String("ANIO"))
            return;
        fondo = wincolor::toQColor(9101565);
        texto = wincolor::toQColor(2763306);
        fuente.setBold(true);
    };
}

// A view over the purchases module: its rows (`filas`, shown through `fuente`) and the totals
// query, both laid out for the company's and the shown currency, and the grid's colours.
void VistaAcumulados(PaginaResultado &r, TqnIBQueryCalculada *TIBDatosCompras::*filas,
                     data::DataSource *TIBDatosCompras::*fuente)
{
    // The pointer to member is captured, not the query itself, so the dataset is looked up in the
    // module at each call.
    r.DisenoFilas = [filas](int empresa, int mostrada) {
        IBDatosCompras->SetqnCamposAcumuladosCompra(*(IBDatosCompras->*filas), empresa, mostrada);
    };
    // Both views lay out and read the same totals query, so whatever changes that query shows in
    // the footers of both.
    r.DisenoTotales = [](int empresa, int mostrada) {
        IBDatosCompras->SetqnCamposAcumuladosCompra(*IBDatosCompras->qAcumuladosTotalesDeCompra, empresa, mostrada);
    };
    // Without the module the page is still built, with no rows, no totals and a grid without a
    // source.
    if (IBDatosCompras) {
        r.Filas = IBDatosCompras->*filas;
        r.Totales = IBDatosCompras->qAcumuladosTotalesDeCompra;
        r.Rejilla->setDataSource(IBDatosCompras->*fuente);
    }
    coloresRejilla(*r.Rejilla);
}

// The breakdown a row of `principal` opens under it: a panel of its own holding a grid with footers
// over `fuente`; Escape in the breakdown folds the row.
std::pair<QWidget *, TqnDBGrid *> PanelDesglose(QWidget *pagina, const char *panel, const char *rejilla, QSize minimo,
                                                data::DataSource *fuente, TqnDBGrid *principal)
{
    // Ownership follows Qt's parents: the page owns the panel and the panel owns the grid, so the
    // caller keeps plain pointers and deletes neither.
    auto *p = new QWidget(pagina);
    p->setObjectName(QLatin1String(panel));
    auto *l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    auto *g = new TqnDBGrid(p);
    g->setObjectName(QLatin1String(rejilla));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setMostrarPie(true);
    g->setMinimumSize(minimo);
    l->addWidget(g);
    if (fuente)
        g->setDataSource(fuente);
    // The main grid is held as a raw pointer, so it must live as long as the breakdown; here both
    // hang from the same page. The key is passed by reference and set to 0 once handled, as in the
    // other key handlers of this form.
    g->OnKeyDown = [principal](int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape) {
            principal->plegar();
            key = 0;
        }
    };
    return {p, g};
}

} // namespace

TFormEstadisticaComprasPorMeses::TFormEstadisticaComprasPorMeses(QWidget *parent)
    : TFormInforme(parent, "FormEstadisticaComprasPorMeses",
                   QStringLiteral("Estadísticas:  Compras Proveedor/Familia/Artículo por Meses"), QString())
{
    // A replaceable function instead of a stored value, so the level is read when it is asked for.
    // crearSeleccion wires it to the consolidation row, with the session's level as the fallback
    // if it is emptied.
    NivelAcceso = [] { return NivelAccesoSesion; };
    // The three steps come before EstablecerVisualizacion, which touches buttons and grids of both
    // views and tests none of them for null.
    crearSeleccion();
    crearVistaProveedor();
    crearVistaArticulo();
    // A selection without purchases has a totals query without rows, and no totals: the footers
    // of both views stay empty rather than showing a zero read from no row.
    for (PaginaResultado *r : {ResultadoProveedores, ResultadoArticulos}) {
        // The grid's present handler is copied before being replaced; the new one calls that copy,
        // so the usual footers still appear when there are totals. Reading it back from the grid
        // inside the lambda would make the handler call itself.
        auto pies = r->Rejilla->OnUpdateFooter;
        r->Rejilla->OnUpdateFooter = [r, pies](TqnDBGrid &g) {
            if (r->Totales && r->Totales->isActive() && r->Totales->isEmpty())
                g.limpiarPies();
            else if (pies)
                pies(g);
        };
    }
    // "Listado" before any load loads first; a load prints nothing by itself.
    Impresion = {ImprimirTras::Nunca, false, true};
    // Built anew for each listing. It depends on m_vista, which ImprimirEstadistica sets
    // beforehand: "A" takes the article rows and any other value the supplier rows.
    Peticion = [this] {
        const bool articulos = m_vista == QLatin1String("A");
        data::DataSet *vista = nullptr, *totales = nullptr;
        if (IBDatosCompras) {
            vista = articulos ? static_cast<data::DataSet *>(IBDatosCompras->qAcumuladosCompraMes)
                              : IBDatosCompras->qAcumuladosPorProveedor;
            totales = IBDatosCompras->qAcumuladosTotalesDeCompra;
        }
        PeticionListado p;
        p.Tipo = TipoListadoVista(m_vista);
        // The kind is captured by value, so the header data carry the same number as the request
        // even if the buttons change in between. The ranges and the year, by contrast, are read
        // when this function runs.
        p.Seleccion = [this, tipo = p.Tipo] {
            const SeleccionComprasPorMeses s = SeleccionActual();
            ArgumentosSeleccion a;
            a.Titulo = qnDBEditSubtitulo->text();
            a.Usuario = UsuarioSesion;
            // The year becomes a range of dates: 2013 gives 1 January 2013 to 31 December 2013,
            // both at 00:00.
            a.FechaDesde = QDateTime(QDate(s.Anio, 1, 1), QTime(0, 0));
            a.FechaHasta = QDateTime(QDate(s.Anio, 12, 31), QTime(0, 0));
            a.TipoFacturacion = s.TipoAlbaranes == 1   ? QStringLiteral("Facturados")
                                : s.TipoAlbaranes == 2 ? QStringLiteral("Sin Facturar")
                                                       : QStringLiteral("Todos");
            a.TipoListado = tipo;
            // The usual suppliers are not in this list; their codes and names are written to the
            // row further down.
            CopiarRangosListado(s, a,
                                {Entidad::Articulos, Entidad::Familias, Entidad::Proveedores, Entidad::Gamas,
                                 Entidad::Marcas, Entidad::Fabricantes});
            // Has to come before the edit below, which completes the row this call fills in.
            DatosInformes->CargarRxDatosSeleccion(a);
            data::DataSet &r = *DatosInformes->RxDatosSeleccion;
            r.edit();
            r.fieldByName(QStringLiteral("CodigoProveedorHabitualDesde"))->setAsString(s.ProveedorHabitualDesde);
            r.fieldByName(QStringLiteral("CodigoProveedorHabitualHasta"))->setAsString(s.ProveedorHabitualHasta);
            r.fieldByName(QStringLiteral("NombreProveedorHabitualDesde"))->setAsString(s.NombreProveedorHabitualDesde);
            r.fieldByName(QStringLiteral("NombreProveedorHabitualHasta"))->setAsString(s.NombreProveedorHabitualHasta);
            r.post();
        };
        // Without the module the request goes out with no datasets and a null main one.
        if (vista)
            p.Datasets = {{articulos ? QStringLiteral("qAcumuladosCompraMes") : QStringLiteral("qAcumuladosPorProveedor"),
                           vista},
                          {QStringLiteral("qAcumuladosTotalesDeCompra"), totales}};
        p.Principal = vista;
        return p;
    };
    // Gives both grids their first columns and footers, so they are laid out before any load.
    EstablecerVisualizacion(1);
    FormEstadisticaComprasPorMeses = this;
}

TFormEstadisticaComprasPorMeses::~TFormEstadisticaComprasPorMeses()
{
    // Compared first because a newer form may have taken the pointer: closing the older of two
    // must not clear the one that points at the newer.
    if (FormEstadisticaComprasPorMeses == this)
        FormEstadisticaComprasPorMeses = nullptr;
}

void TFormEstadisticaComprasPorMeses::crearSeleccion()
{
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(TabSheetSeleccion);
    rangos->setTitle(QStringLiteral("Selección de datos."));
    // Shared by the heading, the seven ranges and the closing call, so the order of those calls is
    // the order of the rows on the page.
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    // Both supplier ranges look up with this statement instead of the default one, since their
    // list shows more than code and name. Each field named in formatoProveedores has to be
    // selected here.
    const QStringList sqlProveedores = {QStringLiteral("SELECT CODIGO,"), QStringLiteral("NOMBRE,"),
                                        QStringLiteral("NIF, RAZONSOCIAL, TELEFONO1, DIRECCION, IDPROVEEDORES"),
                                        QStringLiteral("FROM PROVEEDORES")};
    // Lookup lists part field, width and title with "@", unlike the grid columns, which use tabs.
    const QStringList formatoProveedores = {QStringLiteral("CODIGO@7@Código"),        QStringLiteral("NOMBRE@35@Nombre"),
                                            QStringLiteral("NIF@12@N.I.F."),          QStringLiteral("RAZONSOCIAL@35@Razón Social"),
                                            QStringLiteral("TELEFONO1@15@Teléfono"),  QStringLiteral("DIRECCION@35@Dirección")};
    // Builds one range over m_seleccion, where SeleccionActual later reads its codes, and returns
    // its from box, its to box and its "all" box in the order the std::tie calls expect. Swapping
    // two members in a tie would still compile.
    auto rango = [&](Entidad e, const char *titulo, const char *desde, const char *hasta, const char *todos,
                     const char *texto, const QStringList &formato, bool proveedores = false) {
        OpcionesRango o;
        o.titulo = QString::fromUtf8(titulo);
        o.desde = QLatin1String(desde);
        o.hasta = QLatin1String(hasta);
        o.casilla = QLatin1String(todos);
        o.todos = QLatin1String(texto);
        o.formato = formato;
        // The other entities leave the statement unset and use what CrearRango has for them.
        if (proveedores)
            o.sql = sqlProveedores;
        return CrearRango(e, m_seleccion, g, fila, o).Controles();
    };
    std::tie(qnDBEditLookupFamiliasDesde, qnDBEditLookupFamiliasHasta, chkFamiliasTodos) =
        rango(Entidad::Familias, "Familias", "qnDBEditLookupFamiliasDesde", "qnDBEditLookupFamiliasHasta",
              "chkFamiliasTodos", "Todos", {QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Familia")});
    std::tie(qnDBEditLookupArticulosDesde, qnDBEditLookupArticulosHasta, chkArticulosTodos) =
        rango(Entidad::Articulos, "Artículos", "qnDBEditLookupArticulosDesde", "qnDBEditLookupArticulosHasta",
              "chkArticulosTodos", "Todos", {QStringLiteral("CODIGO@18@Código"), QStringLiteral("NOMBRE@50@Artículo")});
    std::tie(MarcasDesde, MarcasHasta, chkMarcasTodas) = rango(Entidad::Marcas, " Marcas", "MarcasDesde", "MarcasHasta",
                                                               "chkMarcasTodas", "Todas",
                                                               {QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Marca")});
    std::tie(GamasDesde, GamasHasta, chkGamasTodas) = rango(Entidad::Gamas, " Gamas", "GamasDesde", "GamasHasta",
                                                            "chkGamasTodas", "Todas",
                                                            {QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Gama")});
    std::tie(FabricantesDesde, FabricantesHasta, chkFabricantesTodos) =
        rango(Entidad::Fabricantes, " Fabricantes", "FabricantesDesde", "FabricantesHasta", "chkFabricantesTodos",
              "Todas", {QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Fabricante")});
    std::tie(ProveedorDesde, ProveedorHasta, chkProveedoresTodos) =
        rango(Entidad::Proveedores, "Proveedores", "ProveedorDesde", "ProveedorHasta", "chkProveedoresTodos", "Todos",
              formatoProveedores, true);
    // Same lookup as the supplier range above but a different entity, so its codes go to fields of
    // their own and the two ranges can be combined.
    std::tie(Prov_HabitualDesde, Prov_HabitualHasta, chkProv_HabitualTodos) =
        rango(Entidad::ProveedoresHabituales, "Prov. Habitual", "Prov_HabitualDesde", "Prov_HabitualHasta",
              "chkProv_HabitualTodos", "Todos", formatoProveedores, true);

    QWidget *derecha = TabSheetSeleccion;
    QVBoxLayout *v = CerrarRangos(
        TabSheetSeleccion, g, fila, cuerpo, rangos,
        QStringLiteral("NOTA:\r\nEste listado obtiene la estadística de los Albaranes\r\nde Compra, agrupando los valores por año y "
          "mes.\r\n\r\nEstos datos se cargan en la tabla: ACUMULADOSCOMPRASMES\r\nPermite visualizar los datos "
          "detallados por\r\nProveedores y por Artículos."));
    RxSpinEditAnio = new QSpinBox(derecha);
    RxSpinEditAnio->setObjectName(QStringLiteral("RxSpinEditAnio"));
    // Keeps the year within 1900 to 2999, so the dates the listing builds from it are valid.
    RxSpinEditAnio->setRange(1900, 2999);
    RxSpinEditAnio->setValue(2013);
    pasosinforme::EnFila(v, {new QLabel(QStringLiteral("Año"), derecha), RxSpinEditAnio}, 0);

    // The order of the items is their meaning: SeleccionActual stores the index as TipoListado, 0
    // for the real supplier and 1 for the usual one. Reordering them would change which supplier
    // the rows are shown under.
    RadioGroupTipoListado = pasosinforme::GrupoRadio(
        derecha, "RadioGroupTipoListado", QStringLiteral("  Tipo Listado  "),
        {QStringLiteral("  Por Proveedor"), QStringLiteral("  Por Proveedor Habitual")}, 1);
    btn5 = boton(derecha, "btn5", QStringLiteral("?"));
    connect(btn5, &QPushButton::clicked, this, [] {
        MostrarAviso(QStringLiteral("\r\n\r\n\r\nProveedor                =  Proveedor Real del Albarán de Compra.\r\n\r\nProveedor "
                       "Habitual  =  Proveedor Predeterminado en la ficha del Artículo.\r\n\r\n                        "
                       "            (Muestra todas las compras asociadas a este\r\n                                     "
                       "proveedor, se le hayan realizado o no)."));
    });
    pasosinforme::EnFila(v, {RadioGroupTipoListado, btn5}, 0);

    // The index is stored as TipoAlbaranes, so the items must stay in the order 0 every note, 1
    // invoiced, 2 not invoiced.
    rgFacturados = pasosinforme::GrupoRadio(
        derecha, "rgFacturados", QStringLiteral("  Tipo Albaranes ... "),
        {QStringLiteral("Todos        "), QStringLiteral("Facturados"), QStringLiteral("Sin Facturar")}, 3);
    v->addWidget(rgFacturados);

    qnDBEditSubtitulo = new QLineEdit(derecha);
    qnDBEditSubtitulo->setObjectName(QStringLiteral("qnDBEditSubtitulo"));
    // This text is handed to the listing as its title.
    qnDBEditSubtitulo->setMaxLength(50);
    pasosinforme::EnFila(v, {new QLabel(QStringLiteral("Subtítulo"), derecha), qnDBEditSubtitulo}, 1);

    // The level is asked for through NivelAcceso on each call, so a function assigned after
    // construction still takes effect.
    std::tie(btnConsolidar, chkConsolidarEmpresas) =
        FilaConsolidar(derecha, v, "btnConsolidar", QStringLiteral(" Consolidar Empresas    "), "chkConsolidarEmpresas",
                       [this] { return NivelAcceso ? NivelAcceso() : NivelAccesoSesion; }, TextoAyudaConsolidar());

    pasosinforme::CerrarOpciones(*this, cuerpo, v, BotonConfirmar, qnBotonCerrar, [this] { BotonConfirmarClick(); });
    PageControlOpciones->setTabText(PageControlOpciones->indexOf(TabSheetSeleccion), QStringLiteral("  Selección  "));
}

void TFormEstadisticaComprasPorMeses::crearVistaProveedor()
{
    auto *r = new PaginaResultado(*this, QStringLiteral("Vista por Proveedor"),
                                  {.pagina = MIRANDEL_CONTROL(tsDetalle),
                                   .rejilla = MIRANDEL_CONTROL(qnDBGridEstadisticaMensualPorProveedor),
                                   .excel = MIRANDEL_CONTROL(btnExcel),
                                   .cerrar = MIRANDEL_CONTROL(btnCerrar)});
    ResultadoProveedores = r;
    // The supplier view is the active result from the start; the article view is created
    // afterwards and does not take its place.
    ResultadoActivo = r;
    r->PrefijoExcel = QStringLiteral("Excel_EstadisticaComprasPorMeses");
    // CargarAcumuladosCompras opens the queries itself, once their statements and parameters are
    // in place.
    r->AbrirDatasets = false;
    // The work of a load. The null tests are there because the article page's controls are created
    // after this function is assigned.
    r->Construir = [this] {
        // A load shows the bought articles' view buttons again and ends on amounts.
        if (pnlBotonesVista)
            pnlBotonesVista->setVisible(true);
        // Cleared before the load, because SeleccionActual copies the flag and the article query
        // is written from it.
        IncluirArticulosSinCompra = false;
        if (btnVerDetalle2)
            btnVerDetalle2->setVisible(true);
        CargarAcumuladosCompras();
        EstablecerVisualizacion(1);
        // The article view is put back to the company's currency here too, so it does not keep one
        // chosen before the load.
        if (ResultadoArticulos)
            ResultadoArticulos->MostrarMoneda(MonedaEmpresaSesion);
    };
    VistaAcumulados(*r, &TIBDatosCompras::qAcumuladosPorProveedor, &TIBDatosCompras::dsAcumuladosPorProveedor);

    BotonImportes = boton(tsDetalle, "BotonImportes", QStringLiteral("Importes"));
    BotonUnidades = boton(tsDetalle, "BotonUnidades", QStringLiteral("Unidades"));
    // Each button goes in at position 0, so the last one inserted, BotonUnidades, ends up first.
    for (QPushButton *b : {BotonImportes, BotonUnidades}) {
        // A click toggles the button by itself; EstablecerVisualizacion then sets both, so
        // clicking the one already pressed does not release it. TipoListadoVista reads these
        // states to choose the listing.
        b->setCheckable(true);
        r->Arriba->insertWidget(0, b);
    }
    connect(BotonImportes, &QPushButton::clicked, this, [this] { EstablecerVisualizacion(1); });
    connect(BotonUnidades, &QPushButton::clicked, this, [this] { EstablecerVisualizacion(2); });

    btnVerDetalle = boton(tsDetalle, "btnVerDetalle", QStringLiteral("[F2]  Ver Detalle"));
    btnCerrarDetalle = boton(tsDetalle, "btnCerrarDetalle", QStringLiteral("[Esc]  Cerrar"));
    btnListadoConsulta = boton(tsDetalle, "btnListadoConsulta", QStringLiteral("Listado"), QStringLiteral("Imprimir Listado"));
    r->Abajo->insertWidget(0, btnVerDetalle);
    r->Abajo->insertWidget(1, btnCerrarDetalle);
    // Placed by the index of btnExcel at that moment, so it lands just before it whatever was
    // inserted earlier.
    r->Abajo->insertWidget(r->Abajo->indexOf(btnExcel), btnListadoConsulta);
    connect(btnVerDetalle, &QPushButton::clicked, this, [this] { VerDetalleProveedor(); });
    connect(btnCerrarDetalle, &QPushButton::clicked, this, [this] { qnDBGridEstadisticaMensualPorProveedor->plegar(); });
    connect(btnListadoConsulta, &QPushButton::clicked, this, [this] { ImprimirEstadistica(QStringLiteral("P")); });

    // The supplier's articles, under the supplier's row.
    std::tie(pnlDesglose, qnDBGridDesglose) =
        PanelDesglose(tsDetalle, "pnlDesglose", "qnDBGridDesglose", QSize(1100, 260),
                      IBDatosCompras ? IBDatosCompras->dsAcumuladosCompraMes2 : nullptr,
                      qnDBGridEstadisticaMensualPorProveedor);
    pnlDesglose->resize(1100, 260);
    // The footers come from a totals query for that one supplier, not from adding up rows. Folding
    // the row closes the query, and the footers are then cleared.
    qnDBGridDesglose->OnUpdateFooter = [this](TqnDBGrid &g) {
        data::DataSet *t = IBDatosCompras ? IBDatosCompras->qAcumuladosTotalesDeCompra2 : nullptr;
        if (t && t->isActive())
            g.RellenarPies(*t, piesMeses(TipoDeVisualizacion));
        else
            g.limpiarPies();
    };
    // Set once, as both layouts of this grid contain the code column. The article grid differs:
    // EstablecerVisualizacion sets its button each time, because one of its layouts has none.
    qnDBGridEstadisticaMensualPorProveedor->setBotonExpandir(
        QStringLiteral("CODIGOPROVEEDORVISUALIZAR"), pnlDesglose, [this] { AbrirDetalleProveedor(); },
        [this] { CerrarDetalleProveedor(); });
    qnDBGridEstadisticaMensualPorProveedor->OnKeyDown = [this](int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F2) {
            VerDetalleProveedor();
            key = 0;
        }
    };
}

void TFormEstadisticaComprasPorMeses::crearVistaArticulo()
{
    // No Excel control is asked for here; btnExcel2 is created further down with a handler of its
    // own.
    auto *r = new PaginaResultado(*this, QStringLiteral("Vista por Artículo"),
                                  {.pagina = MIRANDEL_CONTROL(tsPorArticulo),
                                   .rejilla = MIRANDEL_CONTROL(qnDBGridEstadisticasMensuales),
                                   .cerrar = MIRANDEL_CONTROL(btnCerrar2)});
    ResultadoArticulos = r;
    r->AbrirDatasets = false;
    VistaAcumulados(*r, &TIBDatosCompras::qAcumuladosCompraMes, &TIBDatosCompras::dsAcumuladosCompraMes);

    // Holds the three view buttons so they can be hidden together while the articles not bought
    // are shown.
    pnlBotonesVista = new QWidget(tsPorArticulo);
    pnlBotonesVista->setObjectName(QStringLiteral("pnlBotonesVista"));
    auto *botones = new QHBoxLayout(pnlBotonesVista);
    botones->setContentsMargins(0, 0, 0, 0);
    BotonImportes2 = boton(pnlBotonesVista, "BotonImportes2", QStringLiteral("Importes"));
    BotonUnidades2 = boton(pnlBotonesVista, "BotonUnidades2", QStringLiteral("Unidades"));
    BotonOtrosDatos = boton(pnlBotonesVista, "BotonOtrosDatos", QStringLiteral("Otros Datos"));
    for (QPushButton *b : {BotonImportes2, BotonUnidades2, BotonOtrosDatos}) {
        b->setCheckable(true);
        botones->addWidget(b);
    }
    r->Arriba->insertWidget(0, pnlBotonesVista);
    // Stays outside pnlBotonesVista: it must remain visible when that panel is hidden, as it is
    // the way back to the bought articles.
    BotonArtoculosNOComprados = boton(tsPorArticulo, "BotonArtoculosNOComprados", QString::fromUtf8(kNoComprados));
    r->Arriba->insertWidget(1, BotonArtoculosNOComprados);
    connect(BotonImportes2, &QPushButton::clicked, this, [this] { EstablecerVisualizacion(1); });
    connect(BotonUnidades2, &QPushButton::clicked, this, [this] { EstablecerVisualizacion(2); });
    connect(BotonOtrosDatos, &QPushButton::clicked, this, [this] { MostrarOtrosDatos(); });
    connect(BotonArtoculosNOComprados, &QPushButton::clicked, this, [this] { BotonArtoculosNOCompradosClick(); });

    btnVerDetalle2 = boton(tsPorArticulo, "btnVerDetalle2", QStringLiteral("[F2]  Ver Detalle"));
    btnVerFicha = boton(tsPorArticulo, "btnVerFicha", QStringLiteral("[F6]  Ver Ficha"));
    btnCerrarDetalle2 = boton(tsPorArticulo, "btnCerrarDetalle2", QStringLiteral("[Esc]  Cerrar"));
    btnImprimirListado = boton(tsPorArticulo, "btnImprimirListado", QStringLiteral("Listado"), QStringLiteral("Imprimir Listado"));
    btnExcel2 = boton(tsPorArticulo, "btnExcel2", QStringLiteral("Excel"), QStringLiteral("Exportación a Excel"));
    r->Abajo->insertWidget(0, btnVerDetalle2);
    r->Abajo->insertWidget(1, btnVerFicha);
    r->Abajo->insertWidget(2, btnCerrarDetalle2);
    r->Abajo->insertWidget(r->Abajo->indexOf(btnCerrar2), btnImprimirListado);
    // The index is asked for again because the insertion above has moved btnCerrar2 one place on;
    // the result is Listado, Excel, Cerrar.
    r->Abajo->insertWidget(r->Abajo->indexOf(btnCerrar2), btnExcel2);
    connect(btnVerDetalle2, &QPushButton::clicked, this, [this] { VerDetalleArticulo(); });
    connect(btnVerFicha, &QPushButton::clicked, this, [this] { VerFicha(); });
    connect(btnCerrarDetalle2, &QPushButton::clicked, this, [this] { qnDBGridEstadisticasMensuales->plegar(); });
    connect(btnImprimirListado, &QPushButton::clicked, this, [this] { ImprimirEstadistica(QStringLiteral("A")); });
    // Both "Excel" buttons export the supplier view.
    connect(btnExcel2, &QPushButton::clicked, this, [] {
        if (IBDatosCompras)
            ExportarExcel(IBDatosCompras->dsAcumuladosPorProveedor, QStringLiteral("Excel_EstadisticaComprasPorMeses"));
    });

    // The article's suppliers, under the article's row.
    std::tie(pnlDesglose2, qnDBGridDesglose2) =
        PanelDesglose(tsPorArticulo, "pnlDesglose2", "qnDBGridDesglose2", QSize(1100, 200),
                      IBDatosCompras ? IBDatosCompras->dsAcumuladosPorProveedor2 : nullptr, qnDBGridEstadisticasMensuales);
    // F2 goes through VerDetalleArticulo, so the key obeys the same conditions as the button and
    // does nothing while the not-bought articles or the other data are shown.
    qnDBGridEstadisticasMensuales->OnKeyDown = [this](int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F2) {
            VerDetalleArticulo();
            key = 0;
        } else if (key == Qt::Key_F6) {
            VerFicha();
            key = 0;
        }
    };

    // Entering a view copies the other view's amounts/units state.
    connect(PageControlOpciones, &QTabWidget::currentChanged, this, [this](int) {
        // setChecked does not emit clicked, so copying the states does not run
        // EstablecerVisualizacion or rebuild any columns.
        if (PaginaActiva() == tsDetalle) {
            BotonImportes->setChecked(BotonImportes2->isChecked());
            BotonUnidades->setChecked(BotonUnidades2->isChecked());
        } else if (PaginaActiva() == tsPorArticulo) {
            BotonImportes2->setChecked(BotonImportes->isChecked());
            BotonUnidades2->setChecked(BotonUnidades->isChecked());
        }
    });
}

void TFormEstadisticaComprasPorMeses::FormShow()
{
    // Each showing starts again on amounts and on the selection page, whatever the form was left
    // displaying.
    EstablecerVisualizacion(1);
    MostrarPagina(TabSheetSeleccion);
}

SeleccionComprasPorMeses TFormEstadisticaComprasPorMeses::SeleccionActual() const
{
    // Starts from empty ranges instead of a copy of m_seleccion, so codes still stored under a
    // ticked "all" box do not reach the queries.
    SeleccionComprasPorMeses s;
    for (Entidad e : EntidadesComprasPorMeses()) {
        if (Todos(e))
            continue;
        const DefinicionEntidad &d = DefinicionDe(e);
        // The definition gives pointers to the members holding each end's code and name. The test
        // lets an entity lack some of them.
        for (QString RangosSeleccion::*c : {d.desde, d.hasta, d.nombreDesde, d.nombreHasta})
            if (c)
                s.*c = m_seleccion.*c;
    }
    s.Anio = RxSpinEditAnio->value();
    // With no item chosen the index is negative, -1 in Qt's usual manner, and counts as 0: every
    // delivery note here and the real supplier below.
    s.TipoAlbaranes = std::max(0, rgFacturados->ItemIndex());
    s.TipoListado = std::max(0, RadioGroupTipoListado->ItemIndex());
    s.Consolidar = chkConsolidarEmpresas->isChecked();
    // Not read from a control: it is the form's flag, switched by BotonArtoculosNOCompradosClick
    // and cleared by a load from the selection page.
    s.IncluirArticulosSinCompra = IncluirArticulosSinCompra;
    return s;
}

void TFormEstadisticaComprasPorMeses::CargarAcumuladosCompras()
{
    if (!IBDatosCompras)
        return;
    TIBDatosCompras &m = *IBDatosCompras;
    // Taken once and passed to every step, so the comparison, the rebuild and the six queries all
    // work on the same choices.
    const SeleccionComprasPorMeses s = SeleccionActual();
    // The details close with the load.
    qnDBGridEstadisticaMensualPorProveedor->plegar();
    // The grids are folded before the queries are closed, because folding runs the CerrarDetalle
    // methods, which use the detail queries.
    qnDBGridEstadisticasMensuales->plegar();
    for (TqnIBQueryCalculada *q : {m.qAcumuladosCompraMes2, m.qAcumuladosTotalesDeCompra2, m.qAcumuladosPorProveedor2,
                                   m.qAcumuladosPorProveedor, m.qAcumuladosTotalesDeCompra, m.qAcumuladosCompraMes})
        q->close();

    // 1. The year as it was loaded, by this user, in the file the program writes.
    const QString fichero = FicheroCache.isEmpty()
                                ? QDir(registro::carpetaDatos()).filePath(QLatin1String(kFicheroCacheCompras))
                                : FicheroCache;
    // Decides which rows of the table belong to this load. Company 3 gives a scope starting with
    // E3/ and, when consolidating, group 2 one starting with G2/, so the two do not overwrite each
    // other.
    const QString ambito = AmbitoCompras(s, IdEmpresaSesion, IdGrupoEmpresasSesion);
    // A missing section reads as an empty scope, which differs from the one just built, so the
    // first load of a year goes to the server.
    const EstadoCompraCargada cargada = LeerCacheCompras(fichero, s.Anio);
    // These members hold the cached side for the form; the comparison below uses `cargada` itself.
    IdEmpresaDeCompraCargada = cargada.IdEmpresa;
    AnyoDeCompraCargado = cargada.Anio;
    IdUltimoMovimientoCompraCargado = cargada.IdUltimoMovimiento;
    UltimaCantidad_1_CompraCargada = cargada.Cantidad1;
    UltimaCantidad_2_CompraCargada = cargada.Cantidad2;
    UltimoImporteDeCompraCargada = cargada.Importe;

    // 2. The year as it stands.
    TqnIBQueryCalculada &u = *m.qUltimoMovimiento;
    const ConsultaLineas ultimo = ConsultaUltimoMovimiento(s, IdEmpresaSesion, IdGrupoEmpresasSesion);
    // This statement serves as its own base, so its fields are declared again whenever its text
    // changes.
    PrepararConsulta(u, ultimo, ultimo.lineas());
    u.open();
    IdUltimoMovimientoCompra = u.fieldByName(QStringLiteral("IDMOVIMIENTOSALMACEN"))->asInteger();
    UltimaCantidad_1_Compra = u.fieldByName(QStringLiteral("CANTIDADSTOCK1"))->asFloat();
    UltimaCantidad_2_Compra = u.fieldByName(QStringLiteral("CANTIDADSTOCK2"))->asFloat();
    UltimoImporteDeCompra = u.fieldByName(QStringLiteral("IMPORTELINEA"))->asFloat();
    // Remembered for the detail queries: moving the year box after a load must not mix another
    // year into the breakdowns.
    AnyoDeCompra = s.Anio;
    u.close();

    // 3. The server rebuilds the year unless it is still what was loaded.
    const EstadoCompraCargada actual{IdEmpresaSesion,         AnyoDeCompra,           IdUltimoMovimientoCompra,
                                     UltimaCantidad_1_Compra, UltimaCantidad_2_Compra, UltimoImporteDeCompra,
                                     ambito};
    // A new line shows in the last movement, a corrected one in a quantity or the amount. Sums are
    // rounded first: with two decimals 10.001 and 10.004 both count as 10.00 and cause no rebuild.
    // The listing type is not compared, which is why step 4 runs in both cases.
    Recargado = !OmitirRecarga(cargada, actual, DecimalesCantidadEmpresa);
    if (Recargado) {
        // The rebuild's rows replace this scope's alone, committed together with the rebuild.
        QList<ConsultaLineas> pasos{ConsultaRecargaAcumulados(s, IdEmpresaSesion, IdGrupoEmpresasSesion)};
        // The order matters: the procedure writes its rows with an empty scope, then the scope's
        // former rows go, and then the new ones take their place. Moving them before the removal
        // would delete the new rows too.
        pasos += ConsultasAmbitoRecargado(s, ambito);
        Ejecutar(*m.qInsertar, pasos);
    }

    // 4. The supplier each bought row of the scope is shown under, reloaded or not.
    Ejecutar(*m.qInsertar, {ConsultaProveedorVisualizar(s, ambito)});
    // Kept for the details, which are opened long after this method ends and have to read the same
    // rows as the main grids.
    m_ambito = ambito;

    // 5. The six queries; 6. the three of the main grids opened.
    const struct
    {
        AcumuladoCompras tipo;
        TqnIBQueryCalculada *q;
        // False for the three detail queries: they also need a supplier or article code, which is
        // known only when a row is unfolded.
        bool abrir;
    } consultas[] = {{AcumuladoCompras::PorProveedor, m.qAcumuladosPorProveedor, true},
                     {AcumuladoCompras::PorProveedor2, m.qAcumuladosPorProveedor2, false},
                     {AcumuladoCompras::TotalesDeCompra, m.qAcumuladosTotalesDeCompra, true},
                     {AcumuladoCompras::CompraMes, m.qAcumuladosCompraMes, true},
                     {AcumuladoCompras::CompraMes2, m.qAcumuladosCompraMes2, false},
                     {AcumuladoCompras::TotalesDeCompra2, m.qAcumuladosTotalesDeCompra2, false}};
    // All six statements are written before the first one is opened. The default selection passed
    // for the base gives the same text on each load, which lets PrepararConsulta keep the fields.
    for (const auto &c : consultas)
        PrepararConsulta(*c.q, ConsultaAcumulado(c.tipo, s, ambito), ConsultaAcumulado(c.tipo, {}).lineas());
    for (const auto &c : consultas)
        if (c.abrir) {
            // Bound just before opening; the detail queries get the same two values in their
            // AbrirDetalle methods.
            c.q->setParam(QStringLiteral("PARANIO"), s.Anio);
            c.q->setParam(QStringLiteral("PARAMBITO"), ambito);
            c.q->open();
            c.q->first();
        }
    // Asked for after the loop because the footers read the totals query, which has to be open by
    // then.
    qnDBGridEstadisticaMensualPorProveedor->ActualizarPies();
    qnDBGridEstadisticasMensuales->ActualizarPies();

    // 7. What was loaded, for the next load to compare with.
    QString error;
    // Saved last, so a load broken off by an exception is not recorded as done. A failed save only
    // goes to the log: the grids are already filled, and the next load compares with whatever the
    // file still holds.
    if (!GuardarCacheCompras(fichero, actual, &error))
        registro::escribir(QStringLiteral("No se pudo guardar %1: %2").arg(fichero, error));
}

void TFormEstadisticaComprasPorMeses::cargarConPanel()
{
    // The path of the not-bought switch. It does not set the columns, since the click handler has
    // chosen them before calling.
    EjecutarConPanel([this] { CargarAcumuladosCompras(); });
    for (PaginaResultado *r : {ResultadoProveedores, ResultadoArticulos})
        r->MostrarMoneda(MonedaEmpresaSesion);
}

void TFormEstadisticaComprasPorMeses::BotonConfirmarClick()
{
    ConfirmarListado();
}

void TFormEstadisticaComprasPorMeses::BotonArtoculosNOCompradosClick()
{
    // Checked before anything changes, so an invalid selection leaves caption, flag and columns
    // agreeing with each other.
    if (!SeleccionValida())
        return;
    // The caption names what the next click will show, so finding kNoComprados means the bought
    // articles are on view now.
    if (BotonArtoculosNOComprados->text() == QString::fromUtf8(kNoComprados)) {
        BotonArtoculosNOComprados->setText(QString::fromUtf8(kComprados));
        pnlBotonesVista->setVisible(false);
        IncluirArticulosSinCompra = true;
        btnVerDetalle2->setVisible(false);
        // Articles without purchases have no monthly figures to show, so the view changes to the
        // layout without months.
        MostrarOtrosDatos();
    } else {
        BotonArtoculosNOComprados->setText(QString::fromUtf8(kNoComprados));
        pnlBotonesVista->setVisible(true);
        IncluirArticulosSinCompra = false;
        btnVerDetalle2->setVisible(true);
        EstablecerVisualizacion(1);
    }
    // Comes after the flag has changed, because the load writes the article query from it. Both
    // directions need the load: bought and not-bought rows come from different conditions.
    cargarConPanel();
}

void TFormEstadisticaComprasPorMeses::EstablecerVisualizacion(int Tipo)
{
    // Read later by the footers of the breakdowns, so it is set before any of them is refreshed.
    TipoDeVisualizacion = Tipo;
    OtrosDatos = false;
    // Noted before the columns and expand buttons are set again, since that may fold the rows;
    // seguirAbierto needs to know what was open at the start.
    const bool detalleProveedor = qnDBGridEstadisticaMensualPorProveedor->expandido();
    const bool detalleArticulo = qnDBGridEstadisticasMensuales->expandido();
    BotonImportes->setChecked(Tipo == 1);
    BotonUnidades->setChecked(Tipo != 1);
    BotonImportes2->setChecked(Tipo == 1);
    BotonUnidades2->setChecked(Tipo != 1);
    BotonOtrosDatos->setChecked(false);
    // Shows DOBLESTOCK as a check box, 1 ticked and 0 clear.
    const QString check = QStringLiteral("DOBLESTOCK;CheckBox;1;0");
    ResultadoProveedores->Columnas(columnasProveedores(Tipo));
    // The footers go by field name and the names carry the suffix, so this list must change
    // together with the columns.
    ResultadoProveedores->Pies = piesMeses(Tipo);
    // The breakdown grids have no PaginaResultado behind them, so their columns are assigned and
    // applied by hand.
    qnDBGridDesglose->Selected = columnasDesgloseProveedor(Tipo);
    qnDBGridDesglose->ControlType = {check};
    qnDBGridDesglose->ApplySelected();
    ResultadoArticulos->Columnas(columnasArticulos(Tipo), {check});
    ResultadoArticulos->Pies = piesMeses(Tipo);
    qnDBGridDesglose2->Selected = columnasDesgloseArticulo(Tipo);
    qnDBGridDesglose2->ApplySelected();
    // Set on each call because MostrarOtrosDatos takes the button away; without this the details
    // would stay closed after coming back from that view.
    qnDBGridEstadisticasMensuales->setBotonExpandir(QStringLiteral("CODIGO"), pnlDesglose2,
                                                    [this] { AbrirDetalleArticulo(); },
                                                    [this] { CerrarDetalleArticulo(); });
    for (PaginaResultado *r : {ResultadoProveedores, ResultadoArticulos}) {
        // The footer of a column no longer shown goes with it.
        r->Rejilla->limpiarPies();
        r->Repintar();
    }
    qnDBGridDesglose->limpiarPies();
    qnDBGridDesglose->ActualizarPies();
    // An open detail stays open, its footers in the view's columns: those of the article's
    // suppliers are added up again.
    const auto seguirAbierto = [](TqnDBGrid &g, bool abierto, data::DataSet *detalle, const std::function<void()> &pies) {
        if (!abierto)
            return;
        // Still unfolded with its data: only the footers need redoing, and no query runs.
        if (g.expandido() && detalle && detalle->isActive()) {
            pies();
            return;
        }
        // The row was open but its grid folded or its data closed meanwhile: folding and unfolding
        // runs the opening method again, queries included.
        g.plegar();
        g.expandir();
    };
    if (IBDatosCompras) {
        seguirAbierto(*qnDBGridEstadisticaMensualPorProveedor, detalleProveedor, IBDatosCompras->qAcumuladosCompraMes2,
                      [this] { qnDBGridDesglose->ActualizarPies(); });
        // The article's suppliers have no totals query, so their footers are calculated from the
        // rows.
        seguirAbierto(*qnDBGridEstadisticasMensuales, detalleArticulo, IBDatosCompras->qAcumuladosPorProveedor2,
                      [this] { CalcularTotalesMeses(); });
    }
}

void TFormEstadisticaComprasPorMeses::MostrarOtrosDatos()
{
    // Folded first, while the expand button and its closing method are still in place, so the
    // detail query is closed properly.
    qnDBGridEstadisticasMensuales->plegar();
    // Makes VerDetalleArticulo refuse, as the F2 key and the button still reach it in this view.
    // TipoDeVisualizacion keeps its earlier value.
    OtrosDatos = true;
    BotonImportes2->setChecked(false);
    BotonUnidades2->setChecked(false);
    BotonOtrosDatos->setChecked(true);
    ResultadoArticulos->Columnas(columnasOtrosDatos(), {QStringLiteral("DOBLESTOCK;CheckBox;1;0")});
    // No month column: nothing in the footer (an empty list would show every totals field).
    ResultadoArticulos->Pies = piesMeses(TipoDeVisualizacion);
    ResultadoArticulos->Rejilla->limpiarPies();
    // The code is a plain column: no detail opens.
    qnDBGridEstadisticasMensuales->setBotonExpandir(QString(), pnlDesglose2, {}, {});
    ResultadoArticulos->Repintar();
}

int TFormEstadisticaComprasPorMeses::TipoListadoVista(const QString &Vista) const
{
    if (Vista == QLatin1String("A")) {
        // Both cases show the layout without months, so they share one listing and the amounts or
        // units choice does not count.
        if (IncluirArticulosSinCompra || BotonOtrosDatos->isChecked())
            return 912;
        return BotonImportes2->isChecked() ? 918 : 919;
    }
    // Any view other than "A" is taken as the supplier view. The pressed button decides, not
    // TipoDeVisualizacion.
    return BotonImportes->isChecked() ? 916 : 917;
}

void TFormEstadisticaComprasPorMeses::ImprimirEstadistica(const QString &Vista)
{
    // Has to be set before ImprimirListado, because Peticion reads it to choose the datasets and
    // the kind of listing.
    m_vista = Vista;
    // The article grid does not follow the listing's walk over its rows.
    qnDBGridEstadisticasMensuales->setDataSource(nullptr);
    ImprimirListado();
    if (IBDatosCompras) {
        qnDBGridEstadisticasMensuales->setDataSource(IBDatosCompras->dsAcumuladosCompraMes);
        // The walk may leave the query past its last row, where VerFicha would refuse to open;
        // going back to the first gives the grid a current row again.
        if (IBDatosCompras->qAcumuladosCompraMes->isActive())
            IBDatosCompras->qAcumuladosCompraMes->first();
    }
    ResultadoArticulos->Repintar();
}

void TFormEstadisticaComprasPorMeses::CalcularTotalesMeses()
{
    if (!IBDatosCompras)
        return;
    data::DataSet &q = *IBDatosCompras->qAcumuladosPorProveedor2;
    // Months are kept from index 1, January at 1 and December at 12, while kMeses counts from 0;
    // hence the i + 1 below.
    for (double &t : TotalesMeses)
        t = 0;
    TotalImporte = 0;
    const QString suf = sufijo(TipoDeVisualizacion);
    if (q.isActive()) {
        // Keeps the grid from following the cursor through every row; released after returning to
        // the first one.
        q.disableControls();
        for (q.first(); !q.eof(); q.next()) {
            // Two suppliers with 100 and 50 in January leave 150 in TotalesMeses[1]. A field the
            // query lacks adds nothing.
            for (int i = 0; i < 12; ++i)
                if (const data::Field *f = q.findField(QLatin1String(kMeses[i]) + suf))
                    TotalesMeses[i + 1] += f->asFloat();
            // The grand total is added up from the rows' own total column, not from the twelve
            // months.
            if (const data::Field *f = q.findField(QStringLiteral("TOTAL") + suf))
                TotalImporte += f->asFloat();
        }
        q.first();
        q.enableControls();
    }
    // The decimals come from the company's setting: 2 gives "#,##0.00", and a negative value is
    // treated as 0.
    const QString mascara = QStringLiteral("#,##0.") + QString(std::max(0, DecimalesPrecioEmpresa), QLatin1Char('0'));
    qnDBGridDesglose2->limpiarPies();
    for (int i = 0; i < 12; ++i)
        qnDBGridDesglose2->setFooterValue(QLatin1String(kMeses[i]) + suf, text::formatFloat(mascara, TotalesMeses[i + 1]));
    qnDBGridDesglose2->setFooterValue(QStringLiteral("TOTAL") + suf, text::formatFloat(mascara, TotalImporte));
}

void TFormEstadisticaComprasPorMeses::AbrirDetalleProveedor()
{
    if (!IBDatosCompras)
        return;
    TIBDatosCompras &m = *IBDatosCompras;
    data::DataSet *maestro = m.qAcumuladosPorProveedor;
    // Closed before the checks, so if one of them returns early the panel does not show the
    // articles of a supplier unfolded earlier.
    CerrarDatos({m.qAcumuladosCompraMes2, m.qAcumuladosTotalesDeCompra2});
    if (!maestro->isActive() || maestro->isEmpty() || !SeleccionValida())
        return;
    // Taken from the query's current row, so the cursor has to be on the row being unfolded.
    const QString codigo = maestro->fieldByName(QStringLiteral("CODIGOPROVEEDORVISUALIZAR"))->asString();
    for (TqnIBQueryCalculada *q : {m.qAcumuladosCompraMes2, m.qAcumuladosTotalesDeCompra2}) {
        q->close();
        q->setParam(QStringLiteral("PARCODIGOPROVEEDOR"), codigo);
        // The year and scope of the last load, not of the controls, so the breakdown matches the
        // rows above it even if the selection has been changed.
        q->setParam(QStringLiteral("PARANIO"), AnyoDeCompra);
        q->setParam(QStringLiteral("PARAMBITO"), m_ambito);
        q->open();
    }
    // Only once both queries are open: the footer handler reads the totals one and clears the
    // footers if it is closed.
    qnDBGridDesglose->ActualizarPies();
}

void TFormEstadisticaComprasPorMeses::CerrarDetalleProveedor()
{
    if (IBDatosCompras)
        CerrarDatos({IBDatosCompras->qAcumuladosCompraMes2, IBDatosCompras->qAcumuladosTotalesDeCompra2});
    // With the totals query now closed, this refresh empties the footers.
    qnDBGridDesglose->ActualizarPies();
}

void TFormEstadisticaComprasPorMeses::AbrirDetalleArticulo()
{
    if (!IBDatosCompras)
        return;
    TIBDatosCompras &m = *IBDatosCompras;
    data::DataSet *maestro = m.qAcumuladosCompraMes;
    // Closed ahead of the checks for the same reason as in AbrirDetalleProveedor: an early return
    // leaves the panel empty instead of showing another article's suppliers.
    m.qAcumuladosPorProveedor2->close();
    if (!maestro->isActive() || maestro->isEmpty() || !SeleccionValida())
        return;
    TqnIBQueryCalculada &q = *m.qAcumuladosPorProveedor2;
    q.close();
    q.setParam(QStringLiteral("PARCODIGOARTICULO"), maestro->fieldByName(QStringLiteral("CODIGO"))->asString());
    q.setParam(QStringLiteral("PARANIO"), AnyoDeCompra);
    q.setParam(QStringLiteral("PARAMBITO"), m_ambito);
    q.open();
    // Needs the rows just opened; it also leaves the query on its first row.
    CalcularTotalesMeses();
}

void TFormEstadisticaComprasPorMeses::CerrarDetalleArticulo()
{
    if (IBDatosCompras)
        IBDatosCompras->qAcumuladosPorProveedor2->close();
    // Cleared directly, because these footers were written as values and have no query to be
    // refreshed from.
    qnDBGridDesglose2->limpiarPies();
}

void TFormEstadisticaComprasPorMeses::VerDetalleProveedor()
{
    if (!SeleccionValida())
        return;
    TqnDBGrid &g = *qnDBGridEstadisticaMensualPorProveedor;
    // Moves the current cell to the supplier code, the column with the expand button, staying on
    // the same row. With no current cell the row is -1 and becomes 0, so the first supplier is
    // unfolded.
    for (int c = 0; g.model() && c < g.model()->columnCount(); ++c)
        if (const data::Field *f = g.campoColumna(c);
            f && f->fieldName() == QLatin1String("CODIGOPROVEEDORVISUALIZAR"))
            g.setCurrentIndex(g.model()->index(std::max(0, g.currentIndex().row()), c));
    g.expandir();
}

void TFormEstadisticaComprasPorMeses::VerDetalleArticulo()
{
    // Not while the articles not bought are shown.
    if (BotonArtoculosNOComprados->text() != QString::fromUtf8(kNoComprados) || OtrosDatos)
        return;
    // Reached only in the month layouts, the ones where the expand button is set.
    if (!SeleccionValida())
        return;
    qnDBGridEstadisticasMensuales->expandir();
}


void TFormEstadisticaComprasPorMeses::VerFicha()
{
    // The hook is tested as well as the module, since it can be replaced or emptied from outside.
    if (!IBDatosCompras || !AbrirGraficoArticulo)
        return;
    data::DataSet &filas = *IBDatosCompras->qAcumuladosCompraMes;
    // The hook reads the current row, so there must be one: an open query, with rows, not past the
    // last.
    if (!filas.isActive() || filas.isEmpty() || filas.eof())
        return;
    if (!SeleccionValida())
        return;
    AbrirGraficoArticulo(*this);
}
