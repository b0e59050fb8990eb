#include "reports/ventas/presupuestos/tforminformepresupuestosdeventas.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tformordenadopor.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tformselecciondedatosampliada.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/datosempresa.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatosventas.h"
#include "core/servicios/exportarexcel.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/paginaciongrupos.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/ventas/presupuestos/columnaspresupuestos.h"
#include "reports/ventas/presupuestos/consultapresupuestos.h"
#include "reports/ventas/presupuestos/ordenacionpresupuestos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

using namespace controlesinforme;

QPointer<TFormInformePresupuestosDeVentas> FormInformePresupuestosDeVentas;

namespace {

const QStringList kTiposCabecera = {u"  Por Serie y Número"_qs, u"  Por Agentes"_qs,  u"  Por Asuntos"_qs,
                                    u"  Por Usuario Alta"_qs,   u"  Por Clientes"_qs, u"  Por Meses"_qs};
const QStringList kTiposDetalle = {u"  Por Artículos"_qs, u"  Por Familias"_qs, u"  Por Agentes"_qs,
                                   u"  Por Clientes"_qs, u"  Por Meses"_qs};
const QStringList kPaginasCabecera = {u"Ninguno"_qs, u"Series"_qs,   u"Fechas"_qs,    u"Agentes"_qs,
                                      u"Clientes"_qs, u"Rutas"_qs,   u"Zonas"_qs,     u"Almacenes"_qs,
                                      u"Formas de Pago"_qs};
const QStringList kPaginasDetalle = {u"Ninguno"_qs,  u"Series"_qs,   u"Fechas"_qs,   u"Agentes"_qs,
                                     u"Presupuestos"_qs, u"Clientes"_qs, u"Rutas"_qs, u"Zonas"_qs,
                                     u"Familias"_qs, u"Artículos"_qs, u"Almacenes"_qs, u"Formas de Pago"_qs};

} // namespace

TFormInformePresupuestosDeVentas::TFormInformePresupuestosDeVentas(QWidget *parent)
    : TFormInforme(parent)
{
    setObjectName(u"FormInformePresupuestosDeVentas"_qs);
    setWindowTitle(u"Informe de Presupuestos"_qs);
    PaginaAyuda = u"461informesdeventas.htm"_qs;
    PageControlOpciones->setStyleSheet(u"QTabBar::tab { min-width: 140px; min-height: 25px; }"_qs);
    ImagenCabecera->hide();
    Query = new TqnIBQuery(this);
    Query->setObjectName(u"Query"_qs);
    qPrecioMedioVenta = new TqnIBQuery(this);
    qPrecioMedioVenta->setObjectName(u"qPrecioMedioVenta"_qs);
    if (DatosSesion)
        for (TqnIBQuery *q : {Query, qPrecioMedioVenta}) {
            q->setDatabase(DatosSesion->BaseDatosTessara);
            q->setTransaction(DatosSesion->IBTransaccion);
        }
    crearSeleccion();
    TSDetalleAlbaran = crearPagina(false);
    TSDetalleArticulo = crearPagina(true);

    qnDBGridMovimientos->Selected = ColumnasPresupuestos();
    qnDBGridMovimientos->setRowSelect(true);
    qnDBGridMovimientos->setTitleColor(0x8AE0FD);
    qnDBGridMovimientos->setFooterColor(0xABEAFE);
    qnDBGridMovimientos->setToolTip(u"Doble Click para ir al presupuesto"_qs);
    qnDBGridMovimientos->OnUpdateFooter = [](TqnDBGrid &g) {
        TqnIBQuery *t = IBDatosVentas ? IBDatosVentas->qTotalesInformePresupuestosVenta : nullptr;
        if (!t || !t->isActive())
            return;
        g.RellenarPies(*t, {{u"IMPORTEBRUTOPRESUPUESTOSVENTA"_qs, u"IMPORTEBRUTOPRESUPUESTO"_qs},
                            {u"IMPORTEDESCUENTOS"_qs, u"IMPORTEDESCUENTOS"_qs},
                            {u"PORTES"_qs, u"PORTES"_qs},
                            {u"GASTOS"_qs, u"GASTOS"_qs},
                            {u"IMPORTEIVAPRESUPUESTOSVENTA"_qs, u"IMPORTEIVAPRESUPUESTO"_qs},
                            {u"IMPORTERECARGOPRESUPUESTOSVENTA"_qs, u"IMPORTERECARGOPRESUPUESTO"_qs},
                            {u"BASEIMPONIBLEPRESUPUESTOSVENTA"_qs, u"BASEIMPONIBLEPRESUPUESTO"_qs},
                            {u"IMPORTEPRESUPUESTO"_qs, u"IMPORTEPRESUPUESTO"_qs},
                            {u"IMPORTECOMISIONES"_qs, u"IMPORTECOMISIONES"_qs}});
    };
    TqnDBGrid *a = qnDBGridArticulos;
    a->Selected = ColumnasLineasPresupuesto();
    a->setTitleColor(0x8AE0FD);
    a->setFooterColor(0x8AE0FD);
    a->setFooterCellColor(wincolor::clWhite);
    a->setAlternatingRowColor(0xDFEFFD);
    a->setToolTip(u"Pulse el botón + de la casilla Precio para ver \nel Precio Medio de Venta del Artículo según la "
                  u"selección."_qs);
    a->OnUpdateFooter = [](TqnDBGrid &g) {
        TqnIBQuery *t = IBDatosVentas ? IBDatosVentas->qTotalesLineasPresupuestoArticulos : nullptr;
        if (!t || !t->isActive())
            return;
        QList<QPair<QString, QString>> pares;
        for (const char *c : {"CANTIDADSTOCK1", "CANTIDADSTOCK2", "PRECIO", "BASECOMISION", "IMPORTECOMISION", "PORTES",
                              "GASTOS", "IMPORTELINEA"})
            pares.append({QLatin1String(c), QLatin1String(c)});
        pares.append({u"IMPORTEDESCUENTOS1"_qs, u"IMPORTEDESCUENTOSLINEAS"_qs});
        g.RellenarPies(*t, pares);
    };
    a->OnDrawFooterCell = [](const QString &campo, QColor &fondo) {
        if (campo.toUpper() == QLatin1String("PRECIO"))
            fondo = QColor(255, 255, 225);
    };
    // The average sale price of the row's article over the whole selection.
    PanelPrecioMedio = new QLabel(a);
    PanelPrecioMedio->setObjectName(u"wwDataInspector1"_qs);
    PanelPrecioMedio->setAutoFillBackground(true);
    PanelPrecioMedio->setFrameShape(QFrame::Box);
    PanelPrecioMedio->hide();
    a->setBotonExpandir(
        u"PRECIO"_qs, PanelPrecioMedio,
        [this] {
            qPrecioMedioVenta->close();
            qPrecioMedioVenta->setParam(u"ParEmpresa"_qs, IdEmpresaSesion);
            data::DataSet *ds = qnDBGridArticulos->dataSet();
            const data::Field *art = ds && ds->isActive() ? ds->findField(u"ARTICULO"_qs) : nullptr;
            qPrecioMedioVenta->setParam(u"ParIdArticulo"_qs, art ? art->asInteger() : 0);
            double pmv1 = 0, pmv2 = 0;
            try {
                qPrecioMedioVenta->open();
                qPrecioMedioVenta->first();
                const double importe = qPrecioMedioVenta->fieldByName(u"IMPORTELINEA"_qs)->asFloat();
                const double c1 = qPrecioMedioVenta->fieldByName(u"CANTIDADSTOCK1"_qs)->asFloat();
                const double c2 = qPrecioMedioVenta->fieldByName(u"CANTIDADSTOCK2"_qs)->asFloat();
                pmv1 = c1 != 0 ? importe / c1 : 0;
                pmv2 = c2 != 0 ? importe / c2 : 0;
            } catch (...) {
                // An article without lines shows 0 for both prices.
            }
            const QLocale es(QLocale::Spanish, QLocale::Spain);
            PanelPrecioMedio->setText(u"Precio Medio de Venta\nSobre stock1: %1\n\nSobre stock2: %2"_qs.arg(
                es.toString(pmv1, 'f', 2), es.toString(pmv2, 'f', 2)));
            PanelPrecioMedio->adjustSize();
        },
        [this] { qPrecioMedioVenta->close(); });

    for (TqnDBGrid *g : {qnDBGridMovimientos, a}) {
        g->setMostrarPie(true);
        g->setActiveRowColors(0xF0CAA6, 0xFF0000);
        g->IniAttributes.Delimiter = u";;"_qs;
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->ApplySelected();
        PrepararRejilla(
            *g,
            [g, this] {
                return FicheroRejilla(g == qnDBGridArticulos ? u"InformePresupuestosPorArticulo.ini"_qs
                                                             : u"InformePresupuestos.ini"_qs);
            },
            [g] {
                if (Servicios().AbrirDocumento)
                    Servicios().AbrirDocumento(1, IdFilaActual(*g, u"IDPRESUPUESTOSVENTA"_qs));
            });
    }
    if (IBDatosVentas) {
        qnDBGridMovimientos->setDataSource(IBDatosVentas->dsInformePresupuestosVenta);
        a->setDataSource(IBDatosVentas->dsLineasPresupuestoArticulos);
        // The report's own texts of the header queries; every run rebuilds them from here.
        IBDatosVentas->qInformePresupuestosVenta->setSql(TextoFilasPresupuestos());
        IBDatosVentas->qTotalesInformePresupuestosVenta->setSql(TextoTotalesPresupuestos());
    }
}

TFormInformePresupuestosDeVentas::~TFormInformePresupuestosDeVentas()
{
    cerrarDatasets();
}

void TFormInformePresupuestosDeVentas::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    QHBoxLayout *cuerpo = pasosinforme::CuerpoSeleccion(p);

    QGridLayout *g = nullptr;
    QGroupBox *rangos = pasosinforme::PanelRangos(p, g);
    int fila = 0;
    g->addWidget(new QLabel(u"Tipo Documentos..."_qs, rangos), fila, 0);
    RadioGroupTipoDocumentoConsulta = new TqnRadioGroup(rangos);
    RadioGroupTipoDocumentoConsulta->setObjectName(u"RadioGroupTipoDocumentoConsulta"_qs);
    RadioGroupTipoDocumentoConsulta->setColumns(2);
    RadioGroupTipoDocumentoConsulta->setItems({u"Todos"_qs, u"Ptes. Confirmar"_qs, u"Confirmados"_qs, u"Cancelados"_qs});
    RadioGroupTipoDocumentoConsulta->setItemIndex(0);
    g->addWidget(RadioGroupTipoDocumentoConsulta, fila++, 1, 1, 3);
    pasosinforme::CabeceraRangos(g, fila);
    PanelArticulos = new QWidget(rangos);
    PanelArticulos->setObjectName(u"PanelArticulos"_qs);
    auto *ga = new QGridLayout(PanelArticulos);
    ga->setContentsMargins(0, 0, 0, 0);
    int fa = 0;
    std::tie(ArticulosDesde, ArticulosHasta, ArticulosTodos) =
        CrearRango(Entidad::Articulos, m_campos, ga, fa, {.titulo = u"Artículos"_qs}).Controles();
    std::tie(FamiliasDesde, FamiliasHasta, FamiliasTodas) = CrearRango(Entidad::Familias, m_campos, ga, fa).Controles();
    g->addWidget(PanelArticulos, fila++, 0, 1, 4);

    std::tie(FechasDesde, FechasHasta, FechasTodas) =
        CrearRangoFechas(u"Fechas"_qs, g, fila, {.titulo = u"Fecha"_qs}).Controles();
    std::tie(AgentesDesde, std::ignore, AgentesTodos) =
        CrearRango(Entidad::Agentes, m_campos, g, fila, {.conHasta = false}).Controles();
    std::tie(ClientesDesde, ClientesHasta, ClientesTodos) = CrearRango(Entidad::Clientes, m_campos, g, fila).Controles();
    std::tie(qnDBEditLookupZonaDesde, qnDBEditLookupZonaHasta, CheckBoxZonasTodos) =
        CrearRango(Entidad::Zonas, m_campos, g, fila,
                   {.todos = u"Todos"_qs, .desde = u"qnDBEditLookupZonaDesde"_qs, .hasta = u"qnDBEditLookupZonaHasta"_qs,
                    .casilla = u"CheckBoxZonasTodos"_qs})
            .Controles();
    for (TqnDBEditLookup *z : {qnDBEditLookupZonaDesde, qnDBEditLookupZonaHasta}) {
        z->Caption_Ventana = u"Seleccione un Cliente"_qs;
        // The zone lookups keep the scope the form gave them.
        z->OnEnter = nullptr;
    }
    std::tie(RutasDesde, RutasHasta, RutasTodos) =
        CrearRango(Entidad::Rutas, m_campos, g, fila, {.casilla = u"RutasTodos"_qs}).Controles();
    qnBotonSeleccionAmpliada = pasosinforme::CerrarPanelRangos(rangos, g, fila, cuerpo);

    auto *medio = new QVBoxLayout;
    pasosinforme::CajaSeries(*this, m_campos, p, medio, Entidad::Presupuestos);
    RadioGroupTipoListado = new TqnRadioGroup(p);
    RadioGroupTipoListado->setObjectName(u"RadioGroupTipoListado"_qs);
    RadioGroupTipoListado->setTitle(u"Tipo Listado  "_qs);
    RadioGroupTipoListado->OnClick = [this] { OrdenarSegunTipoListado(); };
    medio->addWidget(RadioGroupTipoListado);
    ComboBoxOtrosClientes = new QComboBox(p);
    ComboBoxOtrosClientes->setObjectName(u"ComboBoxOtrosClientes"_qs);
    ComboBoxOtrosClientes->addItems({u"Agrupar por ..."_qs, u"Por Rutas"_qs, u"Por Zonas"_qs,
                                     u"Por Grupo de Clientes"_qs, u"Por Tipo de Clientes"_qs});
    ComboBoxOtrosArticulos = new QComboBox(p);
    ComboBoxOtrosArticulos->setObjectName(u"ComboBoxOtrosArticulos"_qs);
    ComboBoxOtrosArticulos->addItems({u"  Totalizar por..."_qs, u"  Por Familias"_qs,
                                      u"  Por Grupo de Familia, Familia"_qs,
                                      u"  Por Actividades, Grupos Familias, Familias"_qs});
    for (QComboBox *c : {ComboBoxOtrosClientes, ComboBoxOtrosArticulos}) {
        c->hide();
        medio->addWidget(c);
        connect(c, &QComboBox::activated, this, [this] { OrdenarSubopcion(); });
    }
    medio->addWidget(new QLabel(u"Ordenación Por..."_qs, p));
    OrdenarPor = new QComboBox(p);
    OrdenarPor->setObjectName(u"OrdenarPor"_qs);
    OrdenarPor->addItems({u"  Código"_qs, u"  Nombre"_qs});
    connect(OrdenarPor, &QComboBox::activated, this, [this] { OrdenarSubopcion(); });
    medio->addWidget(OrdenarPor);
    medio->addStretch(1);
    pasosinforme::BotonesSeleccion(medio, p, BotonConfirmar, qnBotonCerrar);
    cuerpo->addLayout(medio, 2);

    connect(BotonConfirmar, &QPushButton::clicked, this, &TFormInformePresupuestosDeVentas::BotonConfirmarClick);
    connect(qnBotonSeleccionAmpliada, &QPushButton::clicked, this,
            &TFormInformePresupuestosDeVentas::qnBotonSeleccionAmpliadaClick);
    connect(qnBotonCerrar, &QPushButton::clicked, this, [this] {
        cerrarDatasets();
        Cerrar();
    });
}

QWidget *TFormInformePresupuestosDeVentas::crearPagina(bool articulos)
{
    QWidget *pagina = AgregarPagina(articulos ? "TSDetalleArticulo" : "TSDetalleAlbaran",
                                    articulos ? u"Detalle Artículos"_qs : u"Detalle Presupuestos "_qs);
    auto *l = new QVBoxLayout(pagina);
    auto *arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(u"Paginar por ..."_qs, pagina));
    auto *etiqueta = new QLabel(u"Agrupado Por"_qs, pagina);
    auto *texto = new QLineEdit(pagina);
    texto->setReadOnly(true);
    texto->setText(u"Sin Agrupar"_qs);
    auto *buscar = boton(pagina, articulos ? "SpeedButtonBuscarGrupoArticulo" : "SpeedButtonBuscarGrupo",
                         u"Buscar"_qs, u"Buscar uno en concreto"_qs);
    auto *lookup = CrearBuscador(pagina, articulos ? "qnDBEditLookupGrupoArticulo" : "qnDBEditLookupGrupo", {},
                                 formato(4, u"Código"_qs, 35, u"Nombre"_qs), false);
    // Hidden, but enabled: its search window is the group search.
    lookup->setEnabled(true);
    lookup->hide();
    buscar->setEnabled(false);
    auto *anterior = boton(pagina, articulos ? "SpeedButtonAnteriorArticulo" : "SpeedButtonAnterior", u"<"_qs,
                           u"Grupo Anterior"_qs);
    auto *siguiente = boton(pagina, articulos ? "SpeedButtonSiguienteArticulo" : "SpeedButtonSiguiente", u">"_qs,
                            u"Grupo Siguiente"_qs);
    auto *columnas = boton(pagina, articulos ? "qnBoton1" : "BotonColumnas", u"  Columnas"_qs);
    for (QWidget *w : std::initializer_list<QWidget *>{etiqueta, texto, buscar, anterior, siguiente})
        arriba->addWidget(w);
    arriba->addStretch(1);
    arriba->addWidget(columnas);
    l->addLayout(arriba);
    auto *rejilla = new TqnDBGrid(pagina);
    rejilla->setObjectName(articulos ? u"qnDBGridArticulos"_qs : u"qnDBGridMovimientos"_qs);
    l->addWidget(rejilla, 1);
    auto *abajo = new QHBoxLayout;
    auto *paginas = new TqnRadioGroup(pagina);
    paginas->setObjectName(articulos ? u"AgruparArticulosPor"_qs : u"AgruparPor"_qs);
    paginas->setTitle(u" Paginado por ...  "_qs);
    paginas->setColumns(2);
    paginas->setItems(articulos ? kPaginasDetalle : kPaginasCabecera);
    paginas->setItemIndex(0);
    paginas->OnClick = [this] { PrepararPaginacion(); };
    auto *dia = SelectorFecha(pagina, articulos ? "DateTimePicker1" : "FechaInicialGrupo");
    connect(dia, &QDateEdit::dateChanged, this, [this](QDate d) {
        m_campos.FechaGrupo = d;
        FechasDesde->setDate(d);
        FechasHasta->setDate(d);
    });
    auto *ordenacion = boton(pagina, articulos ? "SpeedButton1" : "SpeedButtonOrdenacion",
                             u"Ordenación Manual de la Consulta"_qs,
                             u"Esta opción permite ordenar manualmente la consulta"_qs);
    auto *listado = boton(pagina, articulos ? "SpeedButtonListadoArticulos" : "SpeedButtonListado", u"Listado"_qs,
                          u"Imprimir Listado"_qs);
    auto *euros = boton(pagina, articulos ? "SpeedButtonEurosArticulos" : "SpeedButtonEuros", u"Euros"_qs,
                        u"Ver importes en Euros"_qs);
    auto *pesetas = boton(pagina, articulos ? "SpeedButtonPesetasArticulos" : "SpeedButtonPesetas", u"Pesetas"_qs,
                          u"Ver importes en Pesetas"_qs);
    auto *excel = boton(pagina, articulos ? "BotonExcelArticulos" : "BotonExcel", u"Excel"_qs,
                        u"Exportación a Excel"_qs);
    auto *cerrar = boton(pagina, articulos ? "qnBoton3" : "qnBoton2", u"Cerrar"_qs);
    abajo->addWidget(paginas);
    abajo->addWidget(dia);
    abajo->addWidget(ordenacion);
    abajo->addStretch(1);
    for (QPushButton *b : {listado, euros, pesetas, excel, cerrar})
        abajo->addWidget(b);
    l->addLayout(abajo);

    connect(buscar, &QPushButton::clicked, this, &TFormInformePresupuestosDeVentas::SpeedButtonBuscarGrupoClick);
    lookup->OnConfirmarCambios = [this, lookup](QObject *) { qnDBEditLookupGrupoConfirmarCambios(lookup); };
    connect(anterior, &QPushButton::clicked, this, &TFormInformePresupuestosDeVentas::GrupoAnterior);
    connect(siguiente, &QPushButton::clicked, this, &TFormInformePresupuestosDeVentas::GrupoSiguiente);
    connect(columnas, &QPushButton::clicked, this, &TFormInformePresupuestosDeVentas::BotonColumnasClick);
    connect(ordenacion, &QPushButton::clicked, this, &TFormInformePresupuestosDeVentas::SpeedButtonOrdenacionClick);
    connect(listado, &QPushButton::clicked, this, &TFormInformePresupuestosDeVentas::ImprimirListado);
    connect(euros, &QPushButton::clicked, this, &TFormInformePresupuestosDeVentas::Euros);
    connect(pesetas, &QPushButton::clicked, this, &TFormInformePresupuestosDeVentas::Pesetas);
    connect(excel, &QPushButton::clicked, this, &TFormInformePresupuestosDeVentas::BotonExcelClick);
    connect(cerrar, &QPushButton::clicked, this, [this] {
        cerrarDatasets();
        Cerrar();
    });
    if (articulos) {
        qnDBGridArticulos = rejilla;
        LabelAgrupadoArticulosPor = etiqueta;
        EditAgrupadoArticulosPor = texto;
        SpeedButtonAnteriorArticulo = anterior;
        SpeedButtonSiguienteArticulo = siguiente;
        SpeedButtonBuscarGrupoArticulo = buscar;
        qnDBEditLookupGrupoArticulo = lookup;
        qnBoton1 = columnas;
        AgruparArticulosPor = paginas;
        DateTimePicker1 = dia;
        SpeedButton1 = ordenacion;
        SpeedButtonListadoArticulos = listado;
        SpeedButtonEurosArticulos = euros;
        SpeedButtonPesetasArticulos = pesetas;
        BotonExcelArticulos = excel;
        qnBoton3 = cerrar;
    } else {
        qnDBGridMovimientos = rejilla;
        LabelAgrupadoPor = etiqueta;
        EditAgrupadoPor = texto;
        SpeedButtonAnterior = anterior;
        SpeedButtonSiguiente = siguiente;
        SpeedButtonBuscarGrupo = buscar;
        qnDBEditLookupGrupo = lookup;
        BotonColumnas = columnas;
        AgruparPor = paginas;
        FechaInicialGrupo = dia;
        SpeedButtonOrdenacion = ordenacion;
        SpeedButtonListado = listado;
        SpeedButtonEuros = euros;
        SpeedButtonPesetas = pesetas;
        BotonExcel = excel;
        qnBoton2 = cerrar;
    }
    return pagina;
}

void TFormInformePresupuestosDeVentas::FormShow()
{
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    InicializarSeleccion();
    OrdenarPor->setCurrentIndex(0);
    RadioGroupTipoListado->setItems({});
    if (Tipo_Entrada == 0 || Tipo_Entrada == 1) {
        const bool detalle = Tipo_Entrada == 1;
        PanelArticulos->setVisible(detalle);
        fcLabelTitulo->setText(detalle ? u"Informe Presupuestos de Venta: Detalle Por Artículo"_qs
                                       : u"Informe Presupuestos de Venta: Resumen Cabeceras"_qs);
        RadioGroupTipoListado->setItems(detalle ? kTiposDetalle : kTiposCabecera);
        ListaCamposDisponibles = CamposOrdenacionPresupuestos(Tipo_Entrada);
        CamposDisponibles = ListaCamposDisponibles;
        TqnDBGrid *g = RejillaModo();
        (detalle ? ListaInicialColumnas_ART : ListaInicialColumnas_ALB) = g->Selected;
        CargarRejilla(*g, FicheroRejillaModo());
    }
    if (!RadioGroupTipoListado->Items().isEmpty()) {
        RadioGroupTipoListado->setItemIndex(0);
        OrdenarSegunTipoListado();
    }
}

void TFormInformePresupuestosDeVentas::InicializarSeleccion()
{
    const QDate hoy = QDate::currentDate();
    FechasDesde->setDate(hoy.addDays(-30));
    FechasHasta->setDate(hoy);
    FechasTodas->setChecked(false);
    for (QDateEdit *d : {FechaInicialGrupo, DateTimePicker1}) {
        d->blockSignals(true);
        d->setDate(hoy);
        d->blockSignals(false);
    }
    m_campos.FechaGrupo = hoy;
    MonedaActual = MonedaEmpresaSesion;
    SpeedButtonAnterior->setEnabled(false);
    SpeedButtonSiguiente->setEnabled(false);
    SpeedButtonBuscarGrupo->setEnabled(false);
    ConstruirSeleccion();
    // The currencies are read once the showing is over: a query's event-loop turns must not run
    // deferred deletes while Qt walks the widgets it shows.
    QTimer::singleShot(0, this, [this] {
        CargarBotonesMonedas(SpeedButtonEuros, SpeedButtonPesetas);
        CargarBotonesMonedas(SpeedButtonEurosArticulos, SpeedButtonPesetasArticulos);
    });
}

TqnDBGrid *TFormInformePresupuestosDeVentas::RejillaModo() const
{
    return Tipo_Entrada == 1 ? qnDBGridArticulos : qnDBGridMovimientos;
}

QString TFormInformePresupuestosDeVentas::FicheroRejillaModo() const
{
    return FicheroRejilla(Tipo_Entrada == 1 ? u"InformePresupuestosPorArticulo.ini"_qs : u"InformePresupuestos.ini"_qs);
}

SeleccionPresupuestos TFormInformePresupuestosDeVentas::SeleccionActual() const
{
    SeleccionPresupuestos s = m_campos;
    s.TipoEntrada = Tipo_Entrada;
    s.EstadoDocumento = RadioGroupTipoDocumentoConsulta->ItemIndex();
    s.AgentesTodos = Todos(Entidad::Agentes);
    s.ZonasTodos = Todos(Entidad::Zonas);
    s.TextoZonaDesde = qnDBEditLookupZonaDesde->text();
    s.TextoZonaHasta = qnDBEditLookupZonaHasta->text();
    s.FechasTodas = TodasLasFechas(u"Fechas"_qs);
    s.FechasDesde = FechasDesde->date();
    s.FechasHasta = FechasHasta->date();
    s.GroupBy = GroupBy;
    // An empty group list compares with the empty text: no rows.
    s.CodigoGrupo = Query->isActive() && !Query->isEmpty() ? PaginacionGrupos::CodigoActual(*Query) : u""_qs;
    s.NumeroGrupo = PaginacionGrupos::NumeroActual(*Query);
    s.OrderBy = OrderBy;
    if (Tipo_Entrada != 1) {
        // The header queries have no article side.
        for (QString *q : {&s.FamiliaDesde, &s.FamiliaHasta, &s.ArticuloDesde, &s.ArticuloHasta, &s.GrupoFamiliaDesde,
                           &s.GrupoFamiliaHasta, &s.ActividadDesde, &s.ActividadHasta, &s.ProveedorDesde,
                           &s.ProveedorHasta, &s.FabricanteDesde, &s.FabricanteHasta, &s.MarcaDesde, &s.MarcaHasta,
                           &s.GamaDesde, &s.GamaHasta})
            q->clear();
    }
    return s;
}

OpcionesListadoPresupuestos TFormInformePresupuestosDeVentas::OpcionesListado() const
{
    OpcionesListadoPresupuestos o;
    o.TipoListado = RadioGroupTipoListado->ItemIndex();
    o.ComboBoxOtrosClientes = ComboBoxOtrosClientes->currentIndex();
    o.FechasDesde = FechasDesde->date().startOfDay();
    o.FechasHasta = FechasHasta->date().startOfDay();
    o.OrdenadoPor = LabelOrdenaporPor->text();
    return o;
}

void TFormInformePresupuestosDeVentas::mostrarGrupo()
{
    const QString etiqueta = EtiquetaGrupoPresupuestos(GroupBy);
    QString texto = u"Sin Agrupar"_qs;
    if (!GroupBy.isEmpty()) {
        if (GroupBy == u"Fechas"_qs) {
            texto = QLocale(QLocale::Spanish, QLocale::Spain).toString(m_campos.FechaGrupo, QLocale::ShortFormat);
        } else if (Query->isActive() && !Query->isEmpty() && Query->fieldCount() >= 2) {
            texto = Query->field(0)->asString() + u" / "_qs + Query->field(1)->asString();
        } else {
            texto.clear();
        }
    }
    for (QLabel *l : {LabelAgrupadoPor, LabelAgrupadoArticulosPor})
        if (!etiqueta.isEmpty())
            l->setText(etiqueta);
    for (QLineEdit *e : {EditAgrupadoPor, EditAgrupadoArticulosPor})
        e->setText(texto);
    SpeedButtonAnterior->setEnabled(!GroupBy.isEmpty());
    SpeedButtonSiguiente->setEnabled(!GroupBy.isEmpty());
}

void TFormInformePresupuestosDeVentas::ConstruirSeleccion()
{
    if (!IBDatosVentas)
        return;
    TIBDatosVentas &m = *IBDatosVentas;
    const ConsultasPresupuestos c = ConstruirSeleccionPresupuestos(SeleccionActual(), m.qInformePresupuestosVenta->sql(),
                                                                   m.qTotalesInformePresupuestosVenta->sql());
    if (!c.valida) {
        MostrarPregunta(u"Error"_qs, u"Imposible Inicializar la Selección"_qs);
    } else {
        c.filas.aplicar(*m.qInformePresupuestosVenta);
        c.totales.aplicar(*m.qTotalesInformePresupuestosVenta);
    }
    mostrarGrupo();
}

void TFormInformePresupuestosDeVentas::ConstruirConsultaDetalleArticulos()
{
    if (!IBDatosVentas)
        return;
    const DetallePresupuestos d = ConstruirDetallePresupuestos(SeleccionActual());
    d.filas.aplicar(*IBDatosVentas->qLineasPresupuestoArticulos);
    qPrecioMedioVenta->close();
    d.precioMedio.aplicar(*qPrecioMedioVenta);
    d.totales.aplicar(*IBDatosVentas->qTotalesLineasPresupuestoArticulos);
    mostrarGrupo();
}

void TFormInformePresupuestosDeVentas::EjecutarConsulta(int Modo)
{
    if (!IBDatosVentas)
        return;
    TIBDatosVentas &m = *IBDatosVentas;
    EjecutarConPanel([&] {
        if (Modo == 1) {
            m.qLineasPresupuestoArticulos->close();
            m.qTotalesLineasPresupuestoArticulos->close();
            ConstruirConsultaDetalleArticulos();
            m.qTotalesLineasPresupuestoArticulos->open();
            m.qTotalesLineasPresupuestoArticulos->first();
            m.qLineasPresupuestoArticulos->open();
            m.qLineasPresupuestoArticulos->first();
            MostrarPagina(TSDetalleArticulo);
        } else {
            m.qInformePresupuestosVenta->close();
            m.qTotalesInformePresupuestosVenta->close();
            ConstruirSeleccion();
            m.qTotalesInformePresupuestosVenta->open();
            m.qTotalesInformePresupuestosVenta->first();
            m.qInformePresupuestosVenta->open();
            m.qInformePresupuestosVenta->first();
            MostrarPagina(TSDetalleAlbaran);
        }
    });
    RejillaModo()->ActualizarPies();
}

void TFormInformePresupuestosDeVentas::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    m_campos.FechaGrupo = FechasDesde->date();
    for (QDateEdit *d : {FechaInicialGrupo, DateTimePicker1}) {
        d->blockSignals(true);
        d->setDate(m_campos.FechaGrupo);
        d->blockSignals(false);
    }
    PrepararPaginacion();
    EjecutarConsulta(Tipo_Entrada);
    ImprimirListado();
}

void TFormInformePresupuestosDeVentas::PrepararPaginacion()
{
    const bool detalle = Tipo_Entrada == 1;
    TqnRadioGroup *r = detalle ? AgruparArticulosPor : AgruparPor;
    const QString eleccion = r->Items().value(r->ItemIndex());
    GroupBy.clear();
    for (QPushButton *b : {SpeedButtonAnteriorArticulo, SpeedButtonSiguienteArticulo})
        b->setEnabled(detalle);
    QPushButton *buscar = detalle ? SpeedButtonBuscarGrupoArticulo : SpeedButtonBuscarGrupo;
    buscar->setEnabled(false);
    if (eleccion.isEmpty() || eleccion == u"Ninguno"_qs) {
        SpeedButtonAnteriorArticulo->setEnabled(false);
        SpeedButtonSiguienteArticulo->setEnabled(false);
        Query->close();
        return;
    }
    GroupBy = eleccion;
    if (eleccion == u"Fechas"_qs)
        return;
    // The agent list is bounded by the one agent chosen, as the rows are.
    if (PaginacionGrupos::CargarGrupo(*Query, eleccion, m_campos,
                                      {detalle ? qnDBEditLookupGrupoArticulo : qnDBEditLookupGrupo}))
        buscar->setEnabled(true);
}

void TFormInformePresupuestosDeVentas::SpeedButtonBuscarGrupoClick()
{
    (Tipo_Entrada == 1 ? qnDBEditLookupGrupoArticulo : qnDBEditLookupGrupo)->AbrirScan(0);
}

void TFormInformePresupuestosDeVentas::qnDBEditLookupGrupoConfirmarCambios(TqnDBEditLookup *lookup)
{
    TqnRxMemoryData *r = lookup->DataSetResultado();
    data::Field *id = r ? r->findField(u"ID"_qs) : nullptr;
    if (!id || !Query->isActive())
        return;
    Query->locate(u"ID"_qs, id->asInteger());
    EjecutarConsulta(Tipo_Entrada);
}

void TFormInformePresupuestosDeVentas::GrupoAnterior()
{
    if (GroupBy == u"Fechas"_qs) {
        m_campos.FechaGrupo = m_campos.FechaGrupo.addDays(-1);
    } else if (Query->isActive()) {
        PaginacionGrupos::Paso(*Query, -1);
    }
    EjecutarConsulta(Tipo_Entrada);
}

void TFormInformePresupuestosDeVentas::GrupoSiguiente()
{
    if (GroupBy == u"Fechas"_qs) {
        m_campos.FechaGrupo = m_campos.FechaGrupo.addDays(1);
    } else if (Query->isActive()) {
        // Past the last group the list stays on it and says so at the next step.
        PaginacionGrupos::Paso(*Query, 1);
    }
    EjecutarConsulta(Tipo_Entrada);
}

void TFormInformePresupuestosDeVentas::aplicarOrden(int modo)
{
    const OrdenacionPresupuestos o =
        OrdenarPresupuestos(modo, RadioGroupTipoListado->ItemIndex(), ComboBoxOtrosClientes->currentIndex(),
                            ComboBoxOtrosArticulos->currentIndex(), OrdenarPor->currentIndex() != 0, AscDes == 1);
    if (o.Combo == 1)
        ComboBoxOtrosClientes->show();
    else if (o.Combo == 2)
        ComboBoxOtrosArticulos->show();
    OrderBy.clear();
    OrdenadoPor.clear();
    CamposDisponibles = ListaCamposDisponibles;
    if (!o.Aplicada)
        return;
    for (const QString &c : o.Captions) {
        CamposDisponibles.removeOne(c);
        OrdenadoPor.append(c);
    }
    LabelTipoListado->setText(o.TipoListado);
    LabelOrdenaporPor->setText(o.OrdenadoPor);
    OrderBy = o.OrderBy;
}

void TFormInformePresupuestosDeVentas::OrdenarSegunTipoListado()
{
    for (QComboBox *c : {ComboBoxOtrosClientes, ComboBoxOtrosArticulos}) {
        if (c->isHidden())
            c->setCurrentIndex(0);
        c->hide();
    }
    aplicarOrden(Tipo_Entrada == 1 ? 1 : 0);
}

void TFormInformePresupuestosDeVentas::OrdenarSubopcion()
{
    aplicarOrden(Tipo_Entrada == 1 ? 1 : 0);
}

void TFormInformePresupuestosDeVentas::ImprimirListado()
{
    const ArgumentosSeleccion args = ArgumentosListadoPresupuestos(SeleccionActual(), OpcionesListado());
    if (!IBDatosVentas || !DatosInformes)
        return;
    TIBDatosVentas &m = *IBDatosVentas;
    const bool detalle = Tipo_Entrada == 1;
    TqnIBQuery *filas = detalle ? m.qLineasPresupuestoArticulos : m.qInformePresupuestosVenta;
    TqnIBQuery *totales = detalle ? m.qTotalesLineasPresupuestoArticulos : m.qTotalesInformePresupuestosVenta;
    pasosinforme::Imprimir(args, {totales, filas}, filas, [this] { EjecutarConsulta(Tipo_Entrada); });
}

void TFormInformePresupuestosDeVentas::BotonExcelClick()
{
    ExportarExcel(RejillaModo()->DataSource(), QString());
}

void TFormInformePresupuestosDeVentas::BotonColumnasClick()
{
    // "Cargar Valores por Defecto" brings back the columns as designed.
    const bool detalle = Tipo_Entrada == 1;
    DialogoColumnas(*RejillaModo(), detalle ? ListaInicialColumnas_ART : ListaInicialColumnas_ALB,
                    FicheroRejillaModo());
}

void TFormInformePresupuestosDeVentas::SpeedButtonOrdenacionClick()
{
    const bool aceptado =
        ControlesOrdenacion::Dialogo(this, ListaCamposDisponibles, CamposDisponibles, OrdenadoPor, AscDes);
    if (!aceptado)
        return;
    OrdenarPor->setCurrentIndex(0);
    const OrdenManualPresupuestos o =
        AplicarOrdenacionManualPresupuestos(Tipo_Entrada == 1 ? 1 : 0, OrdenadoPor, AscDes == 1);
    OrderBy = o.OrderBy;
    if (!OrdenadoPor.isEmpty())
        LabelOrdenaporPor->setText(o.Etiqueta);
    EjecutarConsulta(Tipo_Entrada);
}

void TFormInformePresupuestosDeVentas::qnBotonSeleccionAmpliadaClick()
{
    SeleccionPresupuestos &s = m_campos;
    pasosinforme::LimpiarAmpliada(s);
    for (QString *q : {&s.FamiliaDesde, &s.FamiliaHasta, &s.ArticuloDesde, &s.ArticuloHasta})
        q->clear();
    const bool detalle = Tipo_Entrada == 1;
    bool aceptado = false;
    {
        TFormSeleccionDeDatosAmpliada d(DatosSesion ? DatosSesion->BaseDatosTessara : nullptr, this);
        d.PanelArticulos->setVisible(detalle);
        if (!detalle) {
            d.resize(d.width(), 444);
            d.PanelSeleccion->setFixedHeight(264);
        }
        // Quotations have no invoices.
        d.PanelFechaFactura->hide();
        aceptado = pasosinforme::SeleccionAmpliadaAceptada(d);
        if (aceptado)
            pasosinforme::CopiarAmpliada(d, s, detalle);
    }
    if (aceptado)
        EjecutarConsulta(Tipo_Entrada);
}

void TFormInformePresupuestosDeVentas::Euros()
{
    SpeedButtonPesetas->setEnabled(true);
    SpeedButtonEuros->setEnabled(false);
    Euro = true;
    if (IBDatosVentas) {
        if (Tipo_Entrada == 1) {
            IBDatosVentas->SetqnCamposLineasPresupuestoArticulos(MonedaEmpresaSesion, MonedaEmpresaSesion);
            IBDatosVentas->SetqnCamposTotalesLineasPresupuestoArticulos(MonedaEmpresaSesion, MonedaEmpresaSesion);
        } else {
            IBDatosVentas->SetqnCamposInformePresupuestosVenta(MonedaEmpresaSesion, MonedaEmpresaSesion);
            IBDatosVentas->SetqnCamposTotalesInformePresupuestosVenta(MonedaEmpresaSesion, MonedaEmpresaSesion);
        }
    }
    RejillaModo()->viewport()->update();
    RejillaModo()->ActualizarPies();
    MonedaActual = MonedaEmpresaSesion;
}

void TFormInformePresupuestosDeVentas::Pesetas()
{
    SpeedButtonPesetas->setEnabled(false);
    SpeedButtonEuros->setEnabled(true);
    Euro = false;
    if (IBDatosVentas) {
        if (Tipo_Entrada == 1) {
            IBDatosVentas->SetqnCamposLineasPresupuestoArticulos(MonedaEmpresaSesion, MonedaSecundariaSesion);
            IBDatosVentas->SetqnCamposTotalesLineasPresupuestoArticulos(MonedaEmpresaSesion, MonedaSecundariaSesion);
        } else {
            IBDatosVentas->SetqnCamposInformePresupuestosVenta(MonedaEmpresaSesion, MonedaSecundariaSesion);
            IBDatosVentas->SetqnCamposTotalesInformePresupuestosVenta(MonedaEmpresaSesion, MonedaSecundariaSesion);
        }
    }
    RejillaModo()->viewport()->update();
    RejillaModo()->ActualizarPies();
    MonedaActual = MonedaSecundariaSesion;
}

void TFormInformePresupuestosDeVentas::cerrarDatasets()
{
    if (!IBDatosVentas)
        return;
    IBDatosVentas->qLineasPresupuestoArticulos->close();
    IBDatosVentas->qTotalesLineasPresupuestoArticulos->close();
}
