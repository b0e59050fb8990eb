#include "reports/pagos/listadopagos/tformlistadopagos.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatoscompras.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatoscompras.h"
#include "core/servicios/exportarexcel.h"
#include "core/servicios/seleccion.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/pagos/listadopagos/cargapagos.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

QPointer<TFormListadoPagos> FormListadoPagos;

using namespace controlesinforme;

namespace {

const QStringList kColumnas = {
    QStringLiteral("CodigoProveedor\t7\tCód.Proveedor"),      QStringLiteral("NombreProveedor\t35\tProveedor"),
    QStringLiteral("FechaPago\t18\tFecha Pago"),               QStringLiteral("FechaAltaFactura\t18\tF. Alta Factura"),
    QStringLiteral("CodigoSerieFactura\t4\tSerie"),           QStringLiteral("Numero\t10\tNúmero"),
    QStringLiteral("NumeroDocumento\t18\tNº Documento"),       QStringLiteral("CodigoBanco\t4\tCód. Banco"),
    QStringLiteral("NombreBanco\t25\tBanco"),                  QStringLiteral("ImporteEmitido\t10\tImporte Emitido"),
    QStringLiteral("ImportePagado\t10\tImporte Pagado"),       QStringLiteral("ImportePendiente\t10\tImporte Pendiente"),
    QStringLiteral("Gastos\t10\tGastos"),                      QStringLiteral("TotalFactura\t10\tTotalFactura"),
    QStringLiteral("Pagado\t10\tPagado"),                      QStringLiteral("CodigoFormaPago\t10\tCod. F.Pago"),
    QStringLiteral("FechaAlta\t10\tFecha Emisión"),            QStringLiteral("FechaModificacion\t10\tFecha Mod."),
    QStringLiteral("NombreFormaPago\t20\tF. Pago"),            QStringLiteral("Nota\t50\tNota"),
    QStringLiteral("Observaciones\t50\tObservaciones"),        QStringLiteral("UsuarioAlta\t12\tUsuarioAlta"),
    QStringLiteral("UsuarioModificacion\t12\tUsuario Mod."),
};

const QStringList kExplicacion = {
    QStringLiteral("  Podemos sacar un listado de la  situación de los pagos."),
    QStringLiteral("  Tenemos la opción de sacar los Vtos pendientes, los"),
    QStringLiteral("  cobrados o todos."),
    QString(),
    QStringLiteral("  Dependiendo de la ordenación seleccionada hay un tipo"),
    QStringLiteral("  de listado para cada uno."),
    QString(),
    QStringLiteral("  Estos listados pueden ser definidos por el  usuario."),
    QString(),
    QStringLiteral("  Si la ordenación es por proveedor saca un subtotal por"),
    QStringLiteral("  cada proveedor, si es por Fecha Vto un subtotal por "),
    QStringLiteral("  Fecha Vto y un subtotal por banco si está ordenado"),
    QStringLiteral("  por Banco."),
};

TqnRadioGroup *grupo(QWidget *padre, const char *nombre, const QString &titulo, const QStringList &items)
{
    auto *g = new TqnRadioGroup(padre);
    g->setObjectName(QLatin1String(nombre));
    g->setTitle(titulo);
    g->setItems(items);
    g->setItemIndex(0);
    return g;
}

QString campoResultado(TqnDBEditLookup *e, const char *campo)
{
    const data::Field *f = e->DataSetResultado() && e->DataSetResultado()->isActive()
                               ? e->DataSetResultado()->findField(QLatin1String(campo))
                               : nullptr;
    return f ? f->asString() : QString();
}

} // namespace

TFormListadoPagos::TFormListadoPagos(QWidget *parent)
    : TFormInforme(parent)
{
    setObjectName(QStringLiteral("FormListadoPagos"));
    setWindowTitle(QStringLiteral("Listado de Pagos"));
    fcLabelTitulo->setText(QStringLiteral("Listado de Pagos"));
    PaginaAyuda = QStringLiteral("371listadodevencimientos.htm");
    LabelTipoListado->setText(QStringLiteral("Por Proveedor"));
    LabelOrdenaporPor->setText(QStringLiteral("Cod. Proveedor"));

    qVtosFacturasCompra = new TqnIBQuery(this);
    qVtosFacturasCompra->setObjectName(QStringLiteral("qVtosFacturasCompra"));
    qVtosFacturasCompra->setSql(TextoVencimientosPago());
    qDocumentosEmitidos = new TqnIBQuery(this);
    qDocumentosEmitidos->setObjectName(QStringLiteral("qDocumentosEmitidos"));
    qDocumentosEmitidos->setSql(TextoDocumentosEmitidos());
    if (DatosSesion)
        for (TqnIBQuery *q : {qVtosFacturasCompra, qDocumentosEmitidos})
            q->setDatabase(DatosSesion->BaseDatosTessara);

    crearSeleccion();
    crearDetalle();
}

TFormListadoPagos::~TFormListadoPagos()
{
    if (FormListadoPagos == this)
        FormListadoPagos = nullptr;
}

void TFormListadoPagos::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto *cuerpo = new QHBoxLayout(p);

    // Left: suppliers, banks and the two date ranges.
    auto *rangos = new QGroupBox(p);
    auto *g = new QGridLayout(rangos);
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    std::tie(ProveedoresDesde, ProveedoresHasta, ProveedoresTodos) =
        CrearRango(Entidad::Proveedores, m_seleccion, g, fila).Controles();
    std::tie(qnDBEditLookupBancoDesde, qnDBEditLookupBancoHasta, CheckBoxBancosTodos) =
        CrearRango(Entidad::Bancos, m_seleccion, g, fila,
                   {.desde = QStringLiteral("qnDBEditLookupBancoDesde"),
                    .hasta = QStringLiteral("qnDBEditLookupBancoHasta"), .casilla = QStringLiteral("CheckBoxBancosTodos")})
            .Controles();
    // The two date ranges keep the names of their controls.
    auto fechas = [&](const QString &nombre, const QString &titulo, const char *prefijo, const char *casilla) {
        const QString p = QLatin1String(prefijo);
        return CrearRangoFechas(nombre, g, fila,
                                {.titulo = titulo, .todos = QStringLiteral(" Todas"), .desde = p + QStringLiteral("Inicial"),
                                 .hasta = p + QStringLiteral("Final"), .casilla = QLatin1String(casilla)})
            .Controles();
    };
    std::tie(qnDBDateTimePickerFechaInicial, qnDBDateTimePickerFechaFinal, CheckBoxFechasTodas) =
        fechas(QStringLiteral("Vencimientos"), QStringLiteral("Fechas Vtos."), "qnDBDateTimePickerFecha",
               "CheckBoxFechasTodas");
    std::tie(qnDBDateTimePickerFechaEmisionInicial, qnDBDateTimePickerFechaEmisionFinal, CheckBoxFechasEmisionTodas) =
        fechas(QStringLiteral("Emision"), QStringLiteral("Fecha Emisión"), "qnDBDateTimePickerFechaEmision",
               "CheckBoxFechasEmisionTodas");
    // Invoice series and numbers: the lookups list the company's purchase invoices.
    const DefinicionEntidad &facturas = DefinicionDe(Entidad::FacturasCompra);
    std::tie(SeriesDesde, SeriesHasta, SeriesTodas) =
        CrearRango(Entidad::SeriesFacturas, m_seleccion, g, fila,
                   {.titulo = QStringLiteral("Series"), .todos = QStringLiteral(" Todas "),
                    .desde = QStringLiteral("SeriesDesde"), .hasta = QStringLiteral("SeriesHasta"),
                    .casilla = QStringLiteral("SeriesTodas"), .sql = facturas.sql, .formato = facturas.formato,
                    .enlazar = false})
            .Controles();
    qnDBEditNumeroAlbaranInicio = new QLineEdit(rangos);
    qnDBEditNumeroAlbaranInicio->setObjectName(QStringLiteral("qnDBEditNumeroAlbaranInicio"));
    qnDBEditNumeroAlbaranFin = new QLineEdit(rangos);
    qnDBEditNumeroAlbaranFin->setObjectName(QStringLiteral("qnDBEditNumeroAlbaranFin"));
    g->addWidget(new QLabel(QStringLiteral("Nº Factura"), rangos), fila, 0);
    g->addWidget(qnDBEditNumeroAlbaranInicio, fila, 1);
    g->addWidget(qnDBEditNumeroAlbaranFin, fila++, 2);
    RegistrarRango(Entidad::FacturasCompra, QStringLiteral("Nº Factura"), qnDBEditNumeroAlbaranInicio,
                   qnDBEditNumeroAlbaranFin, SeriesTodas);
    g->setRowStretch(fila, 1);
    cuerpo->addWidget(rangos, 3);

    // Right: state, currency, order, the explanation and the buttons.
    auto *derecha = new QVBoxLayout;
    RadioGroupImprimir = grupo(p, "RadioGroupImprimir", QStringLiteral("Tipo Facturas..."),
                               {QStringLiteral("   Pendientes"), QStringLiteral("   Pagadas"), QStringLiteral("   Todas")});
    RadioGroupMoneda = grupo(p, "RadioGroupMoneda", QStringLiteral("Tipo Moneda..."),
                             {DescripcionMonedaEmpresa, DescripcionMonedaSecundaria});
    QStringList ordenes;
    for (const OrdenPagos &o : OrdenesPagos())
        ordenes << o.Item;
    RadioGroupOrdenar = grupo(p, "RadioGroupOrdenar", QStringLiteral("Tipo Listado  "), ordenes);
    RadioGroupOrdenar->OnClick = [this] { RadioGroupOrdenarClick(); };
    MemoExplicacion = new QPlainTextEdit(p);
    MemoExplicacion->setObjectName(QStringLiteral("MemoExplicacion"));
    MemoExplicacion->setReadOnly(true);
    MemoExplicacion->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoExplicacion->setPlainText(kExplicacion.join(QLatin1Char('\n')));
    auto *estados = new QHBoxLayout;
    estados->addWidget(RadioGroupImprimir);
    estados->addWidget(RadioGroupMoneda);
    derecha->addLayout(estados);
    auto *orden = new QHBoxLayout;
    orden->addWidget(RadioGroupOrdenar);
    orden->addWidget(MemoExplicacion, 1);
    derecha->addLayout(orden);
    derecha->addStretch(1);
    BotonConfirmar = boton(p, "BotonConfirmar", QStringLiteral("  OBTENER EL LISTADO"));
    BotonConfirmar->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px;"));
    SpeedButtonCerrar2 = boton(p, "SpeedButtonCerrar2", QStringLiteral("Cerrar"));
    derecha->addWidget(BotonConfirmar);
    derecha->addWidget(SpeedButtonCerrar2, 0, Qt::AlignRight);
    cuerpo->addLayout(derecha, 2);

    // The series: a confirmed invoice sets the series and number range; "Todas" clears it.
    SeriesDesde->OnConfirmarCambios = [this](QObject *) { serieConfirmada(true); };
    SeriesHasta->OnConfirmarCambios = [this](QObject *) { serieConfirmada(false); };
    SeriesTodas->setChecked(true);
    auto marcarSeries = [this] {
        MarcarCasillaTodos(SeriesTodas, SeriesDesde, SeriesHasta, qnDBEditNumeroAlbaranInicio, qnDBEditNumeroAlbaranFin);
        m_seleccion.SerieDesde.clear();
        m_seleccion.SerieHasta.clear();
        m_seleccion.NumeroDesde = 0;
        m_seleccion.NumeroHasta = 0;
    };
    marcarSeries();
    connect(SeriesTodas, &QCheckBox::clicked, this, marcarSeries);
    for (QLineEdit *e : {qnDBEditNumeroAlbaranInicio, qnDBEditNumeroAlbaranFin})
        e->installEventFilter(this);
    // The date ranges: each picker stores its date.
    connect(qnDBDateTimePickerFechaInicial, &QDateEdit::dateChanged, this,
            [this](QDate d) { m_seleccion.FechaInicial = d.startOfDay(); });
    connect(qnDBDateTimePickerFechaFinal, &QDateEdit::dateChanged, this,
            [this](QDate d) { m_seleccion.FechaFinal = d.startOfDay(); });
    connect(qnDBDateTimePickerFechaEmisionInicial, &QDateEdit::dateChanged, this,
            [this](QDate d) { m_seleccion.FechaEmisionInicial = d.startOfDay(); });
    connect(qnDBDateTimePickerFechaEmisionFinal, &QDateEdit::dateChanged, this,
            [this](QDate d) { m_seleccion.FechaEmisionFinal = d.startOfDay(); });
    connect(BotonConfirmar, &QPushButton::clicked, this, &TFormListadoPagos::BotonConfirmarClick);
    connect(SpeedButtonCerrar2, &QPushButton::clicked, this, &TFormInforme::Cerrar);
}

void TFormListadoPagos::crearDetalle()
{
    NombresResultado n;
    n.pagina = "TabSheetDetalle";
    n.rejilla = "qnDBGridEstadisticasMensuales";
    n.columnas = "BotonColumnas";
    n.listado = "SpeedButtonListadoConsulta";
    n.excel = "SpeedButtonExcel";
    n.cerrar = "SpeedButtonCerrar";
    Detalle = new PaginaResultado(*this, QStringLiteral("Detalle"), n);
    ResultadoActivo = Detalle;
    TabSheetDetalle = Detalle->Pagina;
    qnDBGridEstadisticasMensuales = Detalle->Rejilla;
    BotonColumnas = Detalle->BotonColumnas;
    SpeedButtonListadoConsulta = Detalle->BotonListado;
    SpeedButtonExcel = Detalle->BotonExcel;
    SpeedButtonCerrar = Detalle->BotonCerrar;
    Detalle->Fichero = QStringLiteral("ListadoVtosPendientesPago.ini");
    TqnDBGrid *g = qnDBGridEstadisticasMensuales;
    g->Selected = kColumnas;
    g->ControlType = {QStringLiteral("Pagado;CheckBox;1;0")};
    g->setRowSelect(true);
    g->setAlternatingRowColor(0xDFEFFD);
    g->setMostrarPie(false);
    g->ApplySelected();

    // The run merges the two queries into the memory table, in the chosen currency.
    Detalle->AbrirDatasets = false;
    Detalle->Construir = [this] {
        Moneda = RadioGroupMoneda->ItemIndex() == 1 ? MonedaSecundariaSesion : MonedaEmpresaSesion;
        PrepararQuerys();
        CargarVencimientosPagos();
        // The forecasts are in the table now; their query is not kept open.
        qVtosFacturasCompra->close();
    };
    if (IBDatosCompras) {
        g->setDataSource(IBDatosCompras->dsVtosFacturasCompra);
        Detalle->Filas = IBDatosCompras->RxVtosFacturasCompra;
        Detalle->DisenoFilas = [this](int empresa, int) {
            IBDatosCompras->SetqnCamposFactura(empresa, Moneda ? Moneda : empresa);
        };
    }
    // Every run ends in the print dialog, also after a failure; "Listado" before a run loads first.
    Impresion.tras = ImprimirTras::CadaEjecucion;
    Peticion = [this] { return peticionListado(); };
}

QString TFormListadoPagos::FicheroRejillaPagos()
{
    return FicheroRejilla(QStringLiteral("ListadoVtosPendientesPago.ini"));
}

void TFormListadoPagos::FormShow()
{
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    const QDateTime ahora = QDateTime::currentDateTime();
    qnDBDateTimePickerFechaInicial->setDate(ahora.date().addDays(-30));
    qnDBDateTimePickerFechaFinal->setDate(ahora.date());
    qnDBDateTimePickerFechaEmisionInicial->setDate(ahora.date().addDays(-30));
    qnDBDateTimePickerFechaEmisionFinal->setDate(ahora.date());
    m_seleccion.FechaInicial = ahora.addDays(-30);
    m_seleccion.FechaFinal = ahora;
    m_seleccion.FechaEmisionInicial = ahora.addDays(-30);
    m_seleccion.FechaEmisionFinal = ahora;
    RadioGroupMoneda->setItems({DescripcionMonedaEmpresa, DescripcionMonedaSecundaria});
    RadioGroupMoneda->setItemIndex(0);
    for (QCheckBox *c : {ProveedoresTodos, CheckBoxBancosTodos, SeriesTodas, CheckBoxFechasTodas,
                         CheckBoxFechasEmisionTodas})
        MarcarTodos(c, true);
    Detalle->CargarDisposicion();
}

void TFormListadoPagos::serieConfirmada(bool desde)
{
    const QString serie = campoResultado(desde ? SeriesDesde : SeriesHasta, "CODIGO");
    const QString numero = campoResultado(desde ? SeriesDesde : SeriesHasta, "NUMERO");
    if (desde) {
        m_seleccion.SerieDesde = serie;
        m_seleccion.SerieHasta = serie;
        SeriesHasta->setText(serie);
        qnDBEditNumeroAlbaranInicio->setText(numero);
        qnDBEditNumeroAlbaranFin->setText(numero);
        m_seleccion.NumeroDesde = qnDBEditNumeroAlbaranInicio->text().toInt();
        m_seleccion.NumeroHasta = qnDBEditNumeroAlbaranFin->text().toInt();
    } else {
        m_seleccion.SerieHasta = serie;
        qnDBEditNumeroAlbaranFin->setText(numero);
        m_seleccion.NumeroHasta = qnDBEditNumeroAlbaranFin->text().toInt();
    }
}

bool TFormListadoPagos::eventFilter(QObject *objeto, QEvent *event)
{
    auto *e = qobject_cast<QLineEdit *>(objeto);
    if (e && (e == qnDBEditNumeroAlbaranInicio || e == qnDBEditNumeroAlbaranFin)) {
        int &numero = e == qnDBEditNumeroAlbaranInicio ? m_seleccion.NumeroDesde : m_seleccion.NumeroHasta;
        if (event->type() == QEvent::KeyPress) {
            // A digit takes the number from the text as it stood before the key.
            const QString tecla = static_cast<QKeyEvent *>(event)->text();
            if (tecla.size() == 1 && tecla.at(0).isDigit()) {
                bool ok = false;
                const int n = e->text().toInt(&ok);
                numero = ok ? n : 0;
                if (!ok)
                    e->setText(QStringLiteral("0"));
            }
        } else if (event->type() == QEvent::FocusOut) {
            bool ok = false;
            const int n = e->text().toInt(&ok);
            if (ok)
                numero = n;
            else
                MostrarMensaje(QStringLiteral("Error"),
                               QStringLiteral("'%1' no es un valor entero válido").arg(e->text()), 3);
        }
    }
    return TFormInforme::eventFilter(objeto, event);
}

SeleccionPagos TFormListadoPagos::seleccionActual() const
{
    SeleccionPagos s = m_seleccion;
    s.ProveedoresTodos = Todos(Entidad::Proveedores);
    s.BancosTodos = Todos(Entidad::Bancos);
    s.SeriesTodas = Todos(Entidad::SeriesFacturas);
    s.FechasTodas = TodasLasFechas(QStringLiteral("Vencimientos"));
    s.FechasEmisionTodas = TodasLasFechas(QStringLiteral("Emision"));
    s.Estado = static_cast<EstadoPagos>(qBound(0, RadioGroupImprimir->ItemIndex(), 2));
    return s;
}

const OrdenPagos &TFormListadoPagos::OrdenActual() const
{
    return OrdenesPagos().at(qBound(0, RadioGroupOrdenar->ItemIndex(), int(OrdenesPagos().size()) - 1));
}

void TFormListadoPagos::RadioGroupOrdenarClick()
{
    LabelTipoListado->setText(OrdenActual().TipoListado);
    LabelOrdenaporPor->setText(OrdenActual().OrdenadoPor);
}

void TFormListadoPagos::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    ObtenerListado();
}

void TFormListadoPagos::PrepararQuerys()
{
    const SeleccionPagos s = seleccionActual();
    qVtosFacturasCompra->close();
    qDocumentosEmitidos->close();
    const ConsultasPagos c = ConstruirConsultasPagos(s, TextoVencimientosPago(), TextoDocumentosEmitidos());
    if (!c.valida) {
        MostrarPregunta(QStringLiteral("Error"), QStringLiteral("Imposible Inicializar la Selección"));
        return;
    }
    auto abrir = [](TqnIBQuery &q, const ConsultaLineas &lineas) {
        q.unprepare();
        lineas.aplicar(q);
        q.prepare();
        q.setParam(QStringLiteral("ParEmpresa"), IdEmpresaSesion);
        q.open();
    };
    abrir(*qDocumentosEmitidos, c.documentos);
    if (c.conVencimientos)
        abrir(*qVtosFacturasCompra, c.vencimientos);
}

void TFormListadoPagos::CargarVencimientosPagos()
{
    if (!IBDatosCompras)
        return;
    OpcionesCargaPagos o;
    o.Seleccion = seleccionActual();
    o.CamposOrden = OrdenActual().Campos;
    o.Decimales = RegistroMonedas.DecimalesMoneda >= 0 ? RegistroMonedas.DecimalesMoneda : 2;
    ::CargarVencimientosPagos(qVtosFacturasCompra->isActive() ? qVtosFacturasCompra : nullptr,
                              *qDocumentosEmitidos, *IBDatosCompras->RxVtosFacturasCompra, o);
    IBDatosCompras->SetqnCamposFactura(MonedaEmpresaSesion, Moneda ? Moneda : MonedaEmpresaSesion);
}

PeticionListado TFormListadoPagos::peticionListado()
{
    const int tipo = OrdenActual().CodigoListado;
    if (DatosCompras) {
        DatosCompras->TituloListadoPagos = RadioGroupImprimir->ItemIndex();
        DatosCompras->MonedaListado = RadioGroupMoneda->ItemIndex();
    }
    PeticionListado peticion;
    peticion.Tipo = tipo;
    // The selection record holds the due-date range and the listing type, nothing else; a range
    // not applied ("Todas") leaves both dates empty.
    QDateTime desde, hasta;
    if (!TodasLasFechas(QStringLiteral("Vencimientos"))) {
        desde = qnDBDateTimePickerFechaInicial->date().startOfDay();
        hasta = qnDBDateTimePickerFechaFinal->date().startOfDay();
    }
    peticion.Seleccion = [desde, hasta, tipo] {
        data::DataSet &r = *DatosInformes->RxDatosSeleccion;
        r.close();
        r.open();
        r.append();
        r.fieldByName(QStringLiteral("FechaDesde"))->setAsDateTime(desde);
        r.fieldByName(QStringLiteral("FechaHasta"))->setAsDateTime(hasta);
        r.fieldByName(QStringLiteral("TipoListado"))->setAsInteger(tipo);
        r.post();
    };
    TqnRxMemoryData *tabla = IBDatosCompras ? IBDatosCompras->RxVtosFacturasCompra : nullptr;
    peticion.Datasets = {{QStringLiteral("RxVtosFacturasCompra"), tabla}};
    peticion.Principal = tabla;
    return peticion;
}
