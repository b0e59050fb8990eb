/*
 * Builds the pages that the customer statistics forms share and picks which of two result tables a
 * run works on. A derived form ends its selection page with CerrarSeleccion, adds the detail page
 * with CrearDetalle and supplies PrepararConsulta, which the page's Construir callback runs. The
 * query and both memory tables belong to DatosInformes, not to the form, so the code here tests
 * that pointer before closing, binding or exporting them. CrearDetalle has to run before
 * CargarDisposiciones and the button handlers, because they use Detalle and the grids directly.
 */
#include "reports/estadisticas/comun/tformestadisticasclientes.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/ordering/tlistasordenacion.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/servicios/exportarexcel.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "core/varios/varios.h"
#include "reports/estadisticas/comun/plegadoranking.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFormEstadisticasClientes::TFormEstadisticasClientes(QWidget *parent, const char *nombre, const QString &titulo)
    : TFormInforme(parent, nombre, titulo, QString())
{
}

TFormEstadisticasClientes::~TFormEstadisticasClientes()
{
    // The query outlives the form inside DatosInformes, so it is closed here; the two memory
    // tables are left as they are.
    if (DatosInformes && DatosInformes->QEstadisticasClientesMes->isActive())
        DatosInformes->QEstadisticasClientesMes->close();
}

void TFormEstadisticasClientes::CerrarEstadisticasClientes()
{
    if (!DatosInformes)
        return;
    DatosInformes->QEstadisticasClientesMes->close();
    DatosInformes->RxEstadisticasClientesMes->close();
    DatosInformes->RxEstadisticasClientesAnio->close();
}

// TabSheetSeleccion and PageControlOpciones must exist by now, and `opciones` should already hold
// the form's own choices, since the explanation button is appended below them.
void TFormEstadisticasClientes::CerrarSeleccion(QHBoxLayout *cuerpo, QVBoxLayout *opciones,
                                                const QStringList &explicacion, bool conBoton,
                                                std::function<void()> confirmar)
{
    QWidget *pagina = TabSheetSeleccion;
    MemoExplicacion = pasosinforme::Explicacion(pagina, explicacion);
    MemoExplicacion->setVisible(false);
    qnBoton1 = controlesinforme::boton(pagina, "qnBoton1", QStringLiteral("Explicación del Listado"));
    qnBoton1->setVisible(conBoton);
    opciones->addWidget(qnBoton1);
    // isVisible() is also false while a parent is hidden, but a click can only come from a button
    // on this same page, so the test reflects the memo's own state.
    connect(qnBoton1, &QPushButton::clicked, this, [this] { MemoExplicacion->setVisible(!MemoExplicacion->isVisible()); });
    pasosinforme::CerrarOpciones(*this, cuerpo, opciones, BotonConfirmar, SpeedButton1, std::move(confirmar),
                                 "SpeedButton1", MemoExplicacion);
    PageControlOpciones->setTabText(PageControlOpciones->indexOf(TabSheetSeleccion), QStringLiteral("  Selección  "));
}

void TFormEstadisticasClientes::CrearDetalle(const QString &fichero, const QStringList &columnasMensuales,
                                             const QStringList &camposOrden, int direccion)
{
    using controlesinforme::boton;
    NombresResultado n;
    // These names go to the page's constructor; the code after it uses TabSheetDetalle, the
    // monthly grid and the buttons as existing widgets.
    n.pagina = MIRANDEL_CONTROL(TabSheetDetalle);
    n.rejilla = MIRANDEL_CONTROL(qnDBGridEstadisticasMensuales);
    n.columnas = MIRANDEL_CONTROL(BotonColumnas);
    n.listado = MIRANDEL_CONTROL(SpeedButtonListadoConsulta);
    n.excel = MIRANDEL_CONTROL(SpeedButtonExcel);
    n.cerrar = MIRANDEL_CONTROL(SpeedButtonCerrar);
    Detalle = new PaginaResultado(*this, QStringLiteral("  Detalle  "), n);
    Detalle->Fichero = fichero;
    Detalle->Columnas(columnasMensuales);
    Detalle->AplicarColores(PaginaResultado::Colores::Sumas);
    Detalle->PrefijoExcel = QString();
    Detalle->AbrirDatasets = false;
    // The table is looked up at each run, because the listing type may have changed since the last
    // one. Filas is set before PrepararConsulta, so the page already points at the table about to
    // be filled; without DatosInformes it becomes null.
    Detalle->Construir = [this] {
        Detalle->Filas = TablaResultado();
        PrepararConsulta();
    };
    ResultadoActivo = Detalle;

    // The yearly grid shares the page; one of the two shows at a time.
    qnDBGridEstadisticasAnuales = new TqnDBGrid(TabSheetDetalle);
    qnDBGridEstadisticasAnuales->setObjectName(QStringLiteral("qnDBGridEstadisticasAnuales"));
    qnDBGridEstadisticasAnuales->Selected = ColumnasAnualesClientes();
    qnDBGridEstadisticasAnuales->ApplySelected();
    qnDBGridEstadisticasAnuales->setVisible(false);
    // The cast is unchecked: it relies on the page's layout being a QVBoxLayout. The yearly grid
    // goes right after the monthly one with stretch 1, and since Qt layouts give hidden widgets no
    // room, whichever grid shows takes the space.
    auto *capa = static_cast<QVBoxLayout *>(TabSheetDetalle->layout());
    capa->insertWidget(capa->indexOf(qnDBGridEstadisticasMensuales) + 1, qnDBGridEstadisticasAnuales, 1);
    if (DatosInformes) {
        // The monthly table is only the starting value; Construir replaces it at the first run.
        Detalle->Filas = DatosInformes->RxEstadisticasClientesMes;
        qnDBGridEstadisticasMensuales->setDataSource(DatosInformes->dsEstadisticasClientesMes);
        qnDBGridEstadisticasAnuales->setDataSource(DatosInformes->dsEstadisticasClientesAnio);
    }
    for (TqnDBGrid *g : {qnDBGridEstadisticasMensuales, qnDBGridEstadisticasAnuales})
        g->setAlternatingRowColor(0xDFEFFD);
    // The yearly grid keeps its layout in the same file, under its own section.
    PrepararRejilla(*qnDBGridEstadisticasAnuales, [this] { return Detalle->RutaFichero(); }, {});
    // Drops whatever the button was connected to, so a click opens one dialog only, the one for
    // the grid shown.
    BotonColumnas->disconnect();
    connect(BotonColumnas, &QPushButton::clicked, this, [this] { BotonColumnasClick(); });
    BarraRankingEnero(*qnDBGridEstadisticasMensuales);

    // The ordering lists and the buttons of the page.
    ListasOrden = new TListasOrdenacion(TabSheetDetalle);
    ListasOrden->setObjectName(QStringLiteral("ListasOrden"));
    ListasOrden->Cargar(camposOrden);
    ListasOrden->AscDes->setItemIndex(direccion);
    Detalle->FilaPropia()->addWidget(ListasOrden, 1);
    SpeedButtonSeleccionConsulta = boton(TabSheetDetalle, "SpeedButtonSeleccionConsulta", QStringLiteral("Selección"),
                                         QStringLiteral("Aplicar Selección, Ordenación y Agrupamiento a la Consulta"));
    SpeedButtonGraficoAnio = boton(TabSheetDetalle, "SpeedButtonGraficoAnio", QStringLiteral("Gráfico"), QStringLiteral("Imprimir Listado"));
    SpeedButtonGraficoAnio->setVisible(false);
    // The positions count what is already in the row: a row A, B becomes Selección, A, B after the
    // first insertion and Selección, A, Gráfico, B after the second. Swapping the two lines would
    // change the order.
    Detalle->Abajo->insertWidget(0, SpeedButtonSeleccionConsulta);
    Detalle->Abajo->insertWidget(2, SpeedButtonGraficoAnio);
    SpeedButtonListadoConsulta->setToolTip(QStringLiteral("Imprimir Listado"));
    SpeedButtonExcel->setToolTip(QStringLiteral("Exportación a Excel"));
    SpeedButtonCerrar->setToolTip(QStringLiteral("Cerrar Consulta"));
    // "Listado" is the form's own.
    SpeedButtonListadoConsulta->disconnect();
    // Replaces any earlier connection, so the export follows the grid shown and runs once per
    // click.
    SpeedButtonExcel->disconnect();
    connect(SpeedButtonExcel, &QPushButton::clicked, this, [this] { SpeedButtonExcelClick(); });
}

void TFormEstadisticasClientes::CargarDisposiciones()
{
    Detalle->CargarDisposicion();
    // Taken before the saved layout is loaded on the next line; afterwards Selected could no
    // longer give the column dialog its starting list.
    m_listaInicialAnual = qnDBGridEstadisticasAnuales->Selected;
    CargarRejilla(*qnDBGridEstadisticasAnuales, Detalle->RutaFichero());
}

// Index 1 is the yearly type and any other index counts as monthly. RadioGroupTipoListado is not
// created here, so the derived form must have made it before this is called.
bool TFormEstadisticasClientes::Anual() const
{
    return RadioGroupTipoListado->ItemIndex() == 1;
}

// Gives null without DatosInformes, so callers have to allow for that.
TqnRxMemoryData *TFormEstadisticasClientes::TablaResultado() const
{
    if (!DatosInformes)
        return nullptr;
    return Anual() ? DatosInformes->RxEstadisticasClientesAnio : DatosInformes->RxEstadisticasClientesMes;
}

void TFormEstadisticasClientes::SpeedButtonExcelClick()
{
    if (!DatosInformes)
        return;
    // Goes by the grid on the page rather than by Anual(), so the export matches what the user is
    // looking at. isVisibleTo ignores whether the page itself is on screen and tells only whether
    // the grid is hidden within it.
    ExportarExcel(qnDBGridEstadisticasAnuales->isVisibleTo(TabSheetDetalle) ? DatosInformes->dsEstadisticasClientesAnio
                                                                          : DatosInformes->dsEstadisticasClientesMes,
                  QString());
}

void TFormEstadisticasClientes::BotonColumnasClick()
{
    // Both grids share one layout file, but each passes its own starting list: the yearly one the
    // list kept by CargarDisposiciones, the monthly one the page's.
    if (qnDBGridEstadisticasAnuales->isVisibleTo(TabSheetDetalle))
        DialogoColumnas(*qnDBGridEstadisticasAnuales, m_listaInicialAnual, Detalle->RutaFichero(), {});
    else
        DialogoColumnas(*qnDBGridEstadisticasMensuales, Detalle->ListaInicial, Detalle->RutaFichero(),
                        Detalle->ColumnasPorDefecto);
}

// The lookup names are made from `raiz`: "Zona" would give qnDBEditLookupZonaDesde and
// qnDBEditLookupZonaHasta. The texts the user reads are decoded as UTF-8 so that accents survive,
// while object names are plain Latin-1.
void TFormEstadisticasClientes::RangoClientes(Entidad entidad, const char *titulo, const char *raiz,
                                              const char *casilla, const char *ventana, QGridLayout *destino,
                                              int &fila, const char *todos)
{
    OpcionesRango o;
    o.titulo = QString::fromUtf8(titulo);
    o.desde = QStringLiteral("qnDBEditLookup%1Desde").arg(QLatin1String(raiz));
    o.hasta = QStringLiteral("qnDBEditLookup%1Hasta").arg(QLatin1String(raiz));
    o.casilla = QLatin1String(casilla);
    o.todos = QString::fromUtf8(todos);
    o.ventana = QString::fromUtf8(ventana);
    CrearRango(entidad, m_rangos, destino, fila, o);
}

void TFormEstadisticasClientes::LeerSeleccion(SeleccionEstadisticaClientes &s, bool consolidar,
                                              const QString &orderBy) const
{
    // Assigns only the base part of `s`, the ranges; the fields that SeleccionEstadisticaClientes
    // adds are filled below.
    static_cast<RangosSeleccion &>(s) = m_rangos;
    // A range counts as applied only when its "all" box leaves it in force, so codes still held in
    // m_rangos for an entity set to "all" are not listed in Aplicados.
    for (Entidad e : {Entidad::Clientes, Entidad::GruposClientes, Entidad::TiposClientes, Entidad::Zonas,
                      Entidad::Agentes})
        if (!Todos(e))
            s.Aplicados << e;
    s.Consolidar = consolidar;
    s.Empresa = IdEmpresaSesion;
    s.GrupoEmpresas = IdGrupoEmpresasSesion;
    s.OrderBy = orderBy;
}

// Needs DatosInformes to exist, as the table's object name is read to label the dataset. The table
// follows the listing type chosen at the time of the call.
PeticionListado TFormEstadisticasClientes::PeticionTabla(int tipo) const
{
    PeticionListado p;
    p.Tipo = tipo;
    TqnRxMemoryData *tabla = TablaResultado();
    p.Datasets = {{tabla->objectName(), tabla}};
    p.Principal = tabla;
    return p;
}
