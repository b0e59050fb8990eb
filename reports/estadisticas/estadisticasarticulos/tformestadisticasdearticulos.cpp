/*
 * Gathers the selection for a family of article statistics and launches the matching report. The
 * listing type, chosen by index, sets the title, the visible options and the default dates;
 * confirming computes the period, copies the controls into Campos and creates the report in
 * QRListado, which reads Campos by pointer. The ABC ranking can go to the "Detalle" grid instead:
 * its report and data sets then stay open until the page changes. Campos is the state shared by
 * the reports, the grid and the delivery-note dialog, so it must be filled before any of them
 * runs.
 */
#include "reports/estadisticas/estadisticasarticulos/tformestadisticasdearticulos.h"

#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/panelperiodo.h"
#include "reports/comun/pasosinforme.h"
#include "reports/estadisticas/comun/accesoconsolidacion.h"
#include "reports/estadisticas/comun/opcionesestadisticas.h"
#include "reports/estadisticas/estadisticasarticulos/rankingabc.h"
#include "reports/estadisticas/comun/rangosestadisticas.h"
#include "reports/estadisticas/comun/tformqrestadistica.h"
#include "reports/estadisticas/estadisticasarticulos/tformalbaranesestadisticasarticulos.h"
#include "reports/estadisticas/estadisticasarticulos/tformordenarabc.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrabcventas.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrestadisticasarticulomes.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrestadisticasencillaclifamart.h"
#include "reports/estadisticas/estadisticasarticulos/tformimporteunidades.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrestadisticasencillaventas.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrestbeneficiosfamart2.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrestbeneficioszoncliartresumido.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrestcompraventafamilias.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

// The form built last, or null. As a QPointer it clears itself when the form is destroyed, so
// readers only need a null test.
QPointer<TFormEstadisticasDeArticulos> FormEstadisticasDeArticulos;

namespace {

// A kind of the form: its statistics type, title and preset subtitle.
struct Clase
{
    // Number stored in Campos.Listado. It is not the position in the table: index 1 holds 9.
    int listado;
    const char *titulo;
    // An empty text leaves the subtitle edit as it is.
    const char *subtitulo;
};
// The position is the item index of RadioGroupTipoListado, so this table and the captions given to
// that group must keep the same order. Index 2 selects 2, the ABC ranking, but index 1 selects 9.
const Clase kClases[] = {
    {1, "Estadística Sencilla de Ventas", ""},
    {9, "Estadística Sencilla Clientes/Familia/Artículo", ""},
    {2, "Estadística ABC de Ventas", ""},
    {3, "Estadística Beneficios Familia/Artículo", "Familia/Artículo"},
    {4, "Estadística Beneficios Familia/Artículo Doble Stock", "Familia/Artículo"},
    {5, "Estadística Beneficios Zona/Cliente/Artículo", "Zona/Cliente/Artículo"},
    {6, "Listado Compras/Ventas por Familias", "COMPRAS - VENTAS"},
    {7, "Estadística Ventas por Meses", "Familias/Artículos"},
    {8, "Estadística Clientes que hayan comprado...", "Zona/Cliente/Artículo"},
};

QCheckBox *casilla(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *c = new QCheckBox(texto, padre);
    c->setObjectName(QLatin1String(nombre));
    return c;
}

QPushButton *boton(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

} // namespace

// Chooses a listing type from code, since the group itself is hidden. OnClick runs even when the
// index has not changed, so choosing the current type again reapplies its title, options and
// dates.
void TRadioGroupTipoListado::Elegir(int indice)
{
    setItemIndex(indice);
    emit itemIndexChanged(indice);
    if (OnClick)
        OnClick();
}

TFormEstadisticasDeArticulos::TFormEstadisticasDeArticulos(QWidget *parent) : TFormInforme(parent)
{
    setObjectName(QStringLiteral("FormEstadisticasDeArticulos"));
    // The reports can ask for the open form's selection without holding the form. The lambda goes
    // through the global pointer rather than capturing this, so it gives null once the form is
    // gone.
    TFormQREstadistica::SeleccionAbierta = [] {
        return FormEstadisticasDeArticulos ? &FormEstadisticasDeArticulos->Campos : nullptr;
    };
    NivelAcceso = [] { return NivelAccesoSesion; };
    // Creates the controls; the subtitle edit and the year box used below do not exist before this
    // call.
    crearSeleccion();
    // Defaults of a new form; the selection keeps its values between runs.
    Campos.SerieInicial = QStringLiteral("0000");
    Campos.SerieFinal = QStringLiteral("zzzz");
    Campos.NumeroInicial = 1;
    Campos.NumeroFinal = 999999999;
    qnDBEditSubtitulo->clear();
    // Falls back to the calendar year when the session has no working year set.
    RxSpinEditAnio->setValue(AnioActual > 0 ? AnioActual : QDate::currentDate().year());
    FormEstadisticasDeArticulos = this;
}

TFormEstadisticasDeArticulos::~TFormEstadisticasDeArticulos()
{
    // The report reads Campos by pointer, so it is destroyed while this form's members still
    // exist. Deleting it also takes it off the form's list of children, so it is not deleted a
    // second time.
    delete QRListado;
    QRListado = nullptr;
    // A newer form may have registered itself meanwhile; its registration must be left alone.
    if (FormEstadisticasDeArticulos == this)
        FormEstadisticasDeArticulos = nullptr;
}

// Builds the selection page: the range rows on the left and the period, filters, options and
// buttons on the right. The controls specific to one listing type are all created here, and
// AplicarTipoListado later decides which of them show.
void TFormEstadisticasDeArticulos::crearSeleccion()
{
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(TabSheetSeleccion);
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    CrearRangosEstadisticas(*this, m_rangos, g, fila,
                            {Entidad::Clientes, Entidad::GruposClientes, Entidad::Zonas, Entidad::Rutas,
                             Entidad::Agentes, Entidad::Articulos, Entidad::Familias, Entidad::GruposFamilias,
                             Entidad::Gamas, Entidad::Marcas});
    g->setRowStretch(fila, 1);
    cuerpo->addWidget(rangos, 3);

    // The right column: period, invoiced state, currency, subtitle, consolidation and options.
    auto *derecha = new QWidget(TabSheetSeleccion);
    auto *v = new QVBoxLayout(derecha);

    const PanelPeriodo periodo =
        CrearPanelPeriodo(*this, derecha, "qnDBDateTimePickerFechaInicial", "qnDBDateTimePickerFechaFinal");
    // Hands the panel's controls to the form's own members; the connections below use those
    // members, so they must come after it.
    periodo.Publicar(RxSpinEditAnio, CheckBoxFechasTodos, suiRadioGroupFechas, suiComboBoxMes, suiComboBoxTrimestre,
                     suiComboBoxSemestre, qnDBDateTimePickerFechaInicial, qnDBDateTimePickerFechaFinal);
    m_periodo = periodo;
    // Only the monthly listing reads whole months from "Especificar"; the others read its days.
    periodo.Fechas->porMeses = [this] { return Campos.Listado == 7; };
    v->addWidget(periodo.Panel);
    // clicked reports user action but not setChecked, so code that ticks the box has to call the
    // handler itself, as FormShow does.
    connect(CheckBoxFechasTodos, &QCheckBox::clicked, this, [this] { CheckBoxFechasTodosClick(); });
    suiRadioGroupFechas->OnClick = [this] { suiRadioGroupFechasClick(); };

    Facturados = new TqnRadioGroup(derecha);
    Facturados->setObjectName(QStringLiteral("Facturados"));
    Facturados->setItems({QStringLiteral("Todos        "), QStringLiteral("Facturados"), QStringLiteral("Sin Facturar")});
    Facturados->setColumns(3);
    // The index is what Campos.Facturados receives: 0 all, 1 invoiced, 2 not invoiced.
    Facturados->setItemIndex(0);
    v->addWidget(Facturados);

    RadioGroupMoneda = new TqnRadioGroup(derecha);
    RadioGroupMoneda->setObjectName(QStringLiteral("RadioGroupMoneda"));
    RadioGroupMoneda->setTitle(QStringLiteral(" Moneda "));
    RadioGroupMoneda->setColumns(2);
    v->addWidget(RadioGroupMoneda);

    qnDBEditSubtitulo = new QLineEdit(derecha);
    qnDBEditSubtitulo->setObjectName(QStringLiteral("qnDBEditSubtitulo"));
    pasosinforme::EnFila(v, {new QLabel(QStringLiteral("Subtítulo"), derecha), qnDBEditSubtitulo});

    std::tie(SpeedButtonConsolidar, CheckBoxConsolidarEmpresas) = FilaConsolidar(
        derecha, v, "SpeedButtonConsolidar", QStringLiteral(" Consolidar Empresas    "), "CheckBoxConsolidarEmpresas",
        [this] { return NivelAcceso ? NivelAcceso() : NivelAccesoSesion; }, TextoAyudaConsolidar());

    CheckBoxsoloTotalesFamilia = casilla(derecha, "CheckBoxsoloTotalesFamilia", QStringLiteral("Solo Totales Familia"));
    CheckBoxListadoDetalladoConsumos = casilla(derecha, "CheckBoxListadoDetalladoConsumos",
                                               QStringLiteral("Listado detallado de consumos con beneficios"));
    CheckBoxListadoDetalladoConsumos->setChecked(true);
    CheckBoxSinDetallePorArticulo = casilla(derecha, "CheckBoxSinDetallePorArticulo",
                                            QStringLiteral("Listado de Clientes Sin detalle por Artículo"));
    cbMostrarSoloStock1 = casilla(derecha, "cbMostrarSoloStock1", QStringLiteral("Mostrar solo Stock1"));
    LabelValoracion = new QLabel(QStringLiteral("Valoración por..."), derecha);
    LabelValoracion->setObjectName(QStringLiteral("LabelValoracion"));
    // Both radio buttons share one parent, so Qt keeps them exclusive: checking one unchecks the
    // other.
    RadioButtonPMC = new QRadioButton(QStringLiteral("P.M.C."), derecha);
    RadioButtonPMC->setObjectName(QStringLiteral("RadioButtonPMC"));
    RadioButtonPMC->setChecked(true);
    RadioButtonPUC = new QRadioButton(QStringLiteral("P.U.C."), derecha);
    RadioButtonPUC->setObjectName(QStringLiteral("RadioButtonPUC"));
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBoxsoloTotalesFamilia, CheckBoxListadoDetalladoConsumos,
                                                       CheckBoxSinDetallePorArticulo, cbMostrarSoloStock1,
                                                       LabelValoracion, RadioButtonPMC, RadioButtonPUC})
        v->addWidget(w);
    connect(CheckBoxListadoDetalladoConsumos, &QCheckBox::clicked, this,
            [this] { CheckBoxListadoDetalladoConsumosClick(); });

    // Never shown and not placed in the layout; it holds the listing type, which is set through
    // Elegir.
    RadioGroupTipoListado = new TRadioGroupTipoListado(derecha);
    RadioGroupTipoListado->setObjectName(QStringLiteral("RadioGroupTipoListado"));
    QStringList tipos;
    // Same order as kClases, because the item index is used directly as the position in that
    // table.
    tipos << QStringLiteral("  Sencilla de Ventas") << QStringLiteral("  Sencilla (Cliente/Familias/Articulos)")
          << QStringLiteral("  ABC de Ventas") << QStringLiteral("  Beneficios (Familia/Artículo)")
          << QStringLiteral("  Beneficios (Familia/Artículo) Doble Stock")
          << QStringLiteral("  Beneficios (Zona/Cliente/Artículo)") << QStringLiteral("  Compras/Ventas por Familias")
          << QStringLiteral("  Ventas Meses por Familias/Artículos") << QStringLiteral("  Clientes que hayan comprado...");
    RadioGroupTipoListado->setItems(tipos);
    RadioGroupTipoListado->setVisible(false);
    RadioGroupTipoListado->OnClick = [this] { AplicarTipoListado(); };

    BitBtnAlbaranes = boton(derecha, "BitBtnAlbaranes", QStringLiteral("     Albaranes / Proveedores / Fabricantes "));
    v->addWidget(BitBtnAlbaranes);
    connect(BitBtnAlbaranes, &QPushButton::clicked, this, [this] { BitBtnAlbaranesClick(); });
    v->addStretch(1);
    auto *botones = new QHBoxLayout;
    SBCambiosUltimaHora = boton(derecha, "SBCambiosUltimaHora", QStringLiteral("Aplicar en Ficha de Clientes"));
    BotonConfirmar = boton(derecha, "BotonConfirmar", QStringLiteral("  OBTENER EL LISTADO"));
    SpeedButtonCerrar = boton(derecha, "SpeedButtonCerrar", QStringLiteral("Cerrar"));
    botones->addWidget(SBCambiosUltimaHora);
    botones->addStretch(1);
    botones->addWidget(BotonConfirmar);
    botones->addWidget(SpeedButtonCerrar);
    v->addLayout(botones);
    connect(BotonConfirmar, &QPushButton::clicked, this, [this] { BotonConfirmarClick(); });
    connect(SpeedButtonCerrar, &QPushButton::clicked, this, [this] { Cerrar(); });
    connect(SBCambiosUltimaHora, &QPushButton::clicked, this, [this] { SBCambiosUltimaHoraClick(); });
    cuerpo->addWidget(derecha, 2);

    crearDetalleABC();
    PageControlOpciones->setTabText(PageControlOpciones->indexOf(TabSheetSeleccion), QStringLiteral("  Selección  "));
}

// Builds the "Detalle" page that shows and exports the ABC ranking. PrepararExcelABC is its build
// step and opens the data sets itself.
void TFormEstadisticasDeArticulos::crearDetalleABC()
{
    NombresResultado n;
    n.pagina = MIRANDEL_CONTROL(TabSheetDetalleABC);
    n.rejilla = MIRANDEL_CONTROL(qnDBGridEstadisticaABC);
    n.excel = MIRANDEL_CONTROL(SpeedButtonExportarExcell);
    n.cerrar = MIRANDEL_CONTROL(SpeedButton3);
    DetalleABC = new PaginaResultado(*this, QStringLiteral("Detalle"), n);
    DetalleABC->Columnas(ColumnasDeclaradas(QStringLiteral("estadisticasarticulos"), QStringLiteral("DetalleABC")));
    DetalleABC->PrefijoExcel = QStringLiteral("Excel_EstadisticaABCAticulos");
    DetalleABC->AbrirDatasets = false;
    DetalleABC->Construir = [this] { PrepararExcelABC(); };
    // Without the shared report module the page is created but gets no rows, and PrepararExcelABC
    // returns at once.
    if (DatosInformes) {
        DetalleABC->Filas = DatosInformes->qnRxMDListadoExcel;
        qnDBGridEstadisticaABC->setDataSource(DatosInformes->dsRxMDListado);
    }
    // Family and its name stay at the left while the figures scroll; titles in three lines.
    qnDBGridEstadisticaABC->setColumnasFijas(2);
    qnDBGridEstadisticaABC->setLineasTitulo(3);
    // The grid's columns are the designed ones each time: moving or widening them is not kept.
    QObject::disconnect(qnDBGridEstadisticaABC->horizontalHeader(), static_cast<const char *>(nullptr), this,
                        static_cast<const char *>(nullptr));
    connect(PageControlOpciones, &QTabWidget::currentChanged, this, [this] {
        // lanzarABC raises the flag while it opens the grid; without it, switching to "Detalle"
        // would delete the report and close the data just being prepared.
        if (!m_paginaPropia)
            PageControlEstadisticasChange();
    });
}

void TFormEstadisticasDeArticulos::cargarMonedas()
{
    const int antes = RadioGroupMoneda->ItemIndex();
    // LanzarListado maps index 0 to the company's currency and 1 to the secondary one, so this
    // order must not change.
    RadioGroupMoneda->setItems({DescripcionMonedaEmpresa, DescripcionMonedaSecundaria});
    Q_UNUSED(antes);
    RadioGroupMoneda->setItemIndex(0);
}

void TFormEstadisticasDeArticulos::FormShow()
{
    CheckBoxFechasTodos->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly.
    CheckBoxFechasTodosClick();
    cargarMonedas();
    AplicarTipoListado();
    // The grid page stays hidden until lanzarABC has a ranking to show in it.
    PageControlOpciones->setTabVisible(PageControlOpciones->indexOf(TabSheetDetalleABC), false);
}

// Looks up by listing number, not by radio index: 9 gives the title stored at position 1. An
// unknown number gives an empty text.
QString TFormEstadisticasDeArticulos::TituloTipo(int listado)
{
    for (const Clase &c : kClases)
        if (c.listado == listado)
            return QString::fromUtf8(c.titulo);
    return {};
}

// Puts the form in the state of the chosen type. All type-specific options are hidden first and
// then only those of the type are shown, so nothing remains from the previous type. Hiding an
// option does not untick it.
void TFormEstadisticasDeArticulos::AplicarTipoListado()
{
    LabelValoracion->setVisible(false);
    RadioButtonPMC->setVisible(false);
    RadioButtonPUC->setVisible(false);
    CheckBoxSinDetallePorArticulo->setVisible(false);
    const int clase = RadioGroupTipoListado->ItemIndex();
    // No choice (-1) or an index past the table gives Campos.Listado 0, for which LanzarListado
    // creates no report; the title is left unchanged.
    const bool conocida = clase >= 0 && clase < int(std::size(kClases));
    Campos.Listado = conocida ? kClases[clase].listado : 0;
    SBCambiosUltimaHora->setVisible(false);
    CheckBoxsoloTotalesFamilia->setVisible(false);
    CheckBoxListadoDetalladoConsumos->setVisible(false);
    cbMostrarSoloStock1->setVisible(false);
    if (conocida) {
        const Clase &c = kClases[clase];
        setWindowTitle(QString::fromUtf8(c.titulo));
        fcLabelTitulo->setText(QString::fromUtf8(c.titulo));
        if (*c.subtitulo)
            qnDBEditSubtitulo->setText(QString::fromUtf8(c.subtitulo));
        switch (c.listado) {
        case 9:
            CheckBoxsoloTotalesFamilia->setVisible(true);
            break;
        case 6:
            LabelValoracion->setVisible(true);
            RadioButtonPMC->setVisible(true);
            RadioButtonPUC->setVisible(true);
            // Each time this type is applied the valuation starts again at P.M.C., which also
            // unchecks P.U.C.
            RadioButtonPMC->setChecked(true);
            break;
        case 7:
            cbMostrarSoloStock1->setVisible(true);
            break;
        case 8:
            CheckBoxListadoDetalladoConsumos->setVisible(true);
            // The option without article detail belongs to the detailed listing, so it shows only
            // while that one is ticked; CheckBoxListadoDetalladoConsumosClick keeps this up to
            // date afterwards.
            CheckBoxSinDetallePorArticulo->setVisible(CheckBoxListadoDetalladoConsumos->isChecked());
            SBCambiosUltimaHora->setVisible(true);
            break;
        default:
            break;
        }
    }
    const QDate hoy = QDate::currentDate();
    // The monthly listing starts with the whole current year, 1 January to 31 December; the other
    // types start with today at both ends.
    if (Campos.Listado == 7) {
        qnDBDateTimePickerFechaInicial->setDate(QDate(hoy.year(), 1, 1));
        qnDBDateTimePickerFechaFinal->setDate(QDate(hoy.year(), 12, 31));
    } else {
        qnDBDateTimePickerFechaInicial->setDate(hoy);
        qnDBDateTimePickerFechaFinal->setDate(hoy);
    }
}

void TFormEstadisticasDeArticulos::CheckBoxListadoDetalladoConsumosClick()
{
    CheckBoxSinDetallePorArticulo->setVisible(CheckBoxListadoDetalladoConsumos->isChecked());
}

void TFormEstadisticasDeArticulos::CheckBoxFechasTodosClick()
{
    m_periodo.MarcarTodoElAnio();
}

void TFormEstadisticasDeArticulos::suiRadioGroupFechasClick()
{
    m_periodo.MostrarEleccion();
    // Here 7 is the radio index, while porMeses compares the listing number; both mean the monthly
    // listing because position 7 of kClases holds number 7. Moving that row would require changing
    // this test.
    if (suiRadioGroupFechas->ItemIndex() == PeriodoEstadisticas::Especificar && RadioGroupTipoListado->ItemIndex() == 7)
        MostrarMensaje(QStringLiteral("Atención"),
                       QStringLiteral("\r\n\r\nEn la selección por fechas, se toman los meses completos.\r\n\r\n"
                                      "No se tienen en cuenta los días."),
                       4);
}

PeriodoEstadisticas TFormEstadisticasDeArticulos::Periodo() const
{
    return LeerPeriodo(m_periodo);
}

// Turns the period choice into dates for the current listing type. It has to run before
// LanzarListado, which takes the period from the two date pickers.
void TFormEstadisticasDeArticulos::CalcularFechasPeriodo()
{
    PonerFechasPeriodo(m_periodo, Periodo(), Campos.Listado);
}

void TFormEstadisticasDeArticulos::BotonConfirmarClick()
{
    // An invalid selection stops here, before any date is computed or any report is created.
    if (!SeleccionValida())
        return;
    EjecutarConPanel([this] {
        CalcularFechasPeriodo();
        LanzarListado(true);
        if (!isVisible())
            show();
    });
}

// Copies the controls into Campos, creates the report of the current type and runs it. With
// Previsualizar the report is deleted after the preview; without it the report stays in QRListado
// for the caller until the next launch, an ABC page change or the form's destruction. The ABC
// ranking shown in the grid leaves early by its own path.
void TFormEstadisticasDeArticulos::LanzarListado(bool Previsualizar)
{
    Campos.FechaInicial = QDateTime(qnDBDateTimePickerFechaInicial->date(), QTime(0, 0, 0));
    // The last second of the day, so that a time such as 18:30 on the final date still falls
    // within the period.
    Campos.FechaFinal = QDateTime(qnDBDateTimePickerFechaFinal->date(), QTime(23, 59, 59));
    // With neither item chosen, the currency of the previous launch stays in Campos.
    if (RadioGroupMoneda->ItemIndex() == 0)
        Campos.Moneda = MonedaEmpresaSesion;
    else if (RadioGroupMoneda->ItemIndex() == 1)
        Campos.Moneda = MonedaSecundariaSesion;
    Campos.Subtitulo = qnDBEditSubtitulo->text();
    // No choice gives index -1, which is taken as 0, the item for all.
    Campos.Facturados = std::max(0, Facturados->ItemIndex());
    CopiarRangosEstadisticas(*this, m_rangos, Campos);

    // A report kept from an earlier launch is removed before the new one takes its place, and the
    // pointer is cleared because some branches below create none.
    delete QRListado;
    QRListado = nullptr;
    switch (Campos.Listado) {
    case 1:
        QRListado = new TFormQREstadisticaSencillaVentas(this);
        break;
    case 3:
        QRListado = new TFormQREstBeneficiosFamArt(this);
        break;
    case 4:
        QRListado = new TFormQREstBeneficiosFamArt2(this);
        break;
    case 5:
    case 8:
        // Listings 5 and 8 share their reports: ticked gives the detailed one, unticked the
        // summarised one, and the option without article detail applies to the detailed one alone.
        if (CheckBoxListadoDetalladoConsumos->isChecked()) {
            auto *detallado = new TFormQREstBeneficiosZonCliArt(this);
            detallado->SinDetallePorArticulo = CheckBoxSinDetallePorArticulo->isChecked();
            QRListado = detallado;
        } else {
            QRListado = new TFormQREstBeneficiosZonCliArtResumido(this);
        }
        break;
    case 6: {
        auto *compraVenta = new TFormQREstCompraVentaFamilias(this);
        compraVenta->PMC_SN = RadioButtonPMC->isChecked();
        compraVenta->PUC_SN = RadioButtonPUC->isChecked();
        QRListado = compraVenta;
        break;
    }
    case 2:
        // With the grid chosen, the grid and its export take the preview's place.
        if (!lanzarABC())
            return;
        break;
    case 7: {
        // Whatever closes the prompt, its choices apply.
        TFormImporteUnidades dialogo(this);
        dialogo.Ejecutar();
        auto *meses = new TFormQREstadisticasArticuloMes(this);
        meses->ImporteVisible = dialogo.Importe();
        meses->SoloAlbaranesFacturados = dialogo.SoloFacturados();
        meses->MostrarSoloStock1 = cbMostrarSoloStock1->isChecked();
        QRListado = meses;
        break;
    }
    case 9: {
        auto *sencilla = new TFormQREstadisticaSencillaCliFamArt(this);
        sencilla->SoloTotalesFamilia = CheckBoxsoloTotalesFamilia->isChecked();
        QRListado = sencilla;
        break;
    }
    default:
        // An unknown type creates no report, so the common steps below, which use QRListado, must
        // be skipped.
        Campos.Listado = 0;
        return;
    }
    // Common to all reports. Seleccion points to the form's own Campos, not to a copy, so later
    // changes to the selection are visible to a report that is still held.
    QRListado->ConsolidarEmpresas = CheckBoxConsolidarEmpresas->isChecked();
    QRListado->Seleccion = &Campos;
    if (!Previsualizar) {
        // The caller reads the data without a preview (the customer preview reads the detail).
        if (Campos.Listado == 5 || Campos.Listado == 8)
            QRListado->PrepararDatos();
        return;
    }
    // Deletes the report when the function ends, also if the preview throws. It reads the pointer
    // through the form at that moment, so a report already removed and cleared meanwhile is not
    // deleted twice.
    struct Liberar
    {
        TFormEstadisticasDeArticulos *f;
        ~Liberar()
        {
            delete f->QRListado;
            f->QRListado = nullptr;
        }
    } liberar{this};
    QRListado->Previsualizar(this);
}

// Asks for the ranking's order and passes it to the report and to Campos. Returns true when
// LanzarListado should go on to the preview, and false when the ranking was sent to the grid.
bool TFormEstadisticasDeArticulos::lanzarABC()
{
    auto *abc = new TFormQRABCVentas(this);
    QRListado = abc;
    // Set here as well as in LanzarListado, because the grid path returns before reaching the
    // assignments there.
    abc->ConsolidarEmpresas = CheckBoxConsolidarEmpresas->isChecked();
    abc->Seleccion = &Campos;
    bool excel = false;
    {
        // Whatever closes the dialog, its choices apply.
        TFormOrdenarABC dialogo(this);
        dialogo.Ejecutar();
        const OrdenABC orden = OrdenDeEleccion(dialogo.Eleccion());
        abc->Aplicar(orden);
        // PrepararExcelABC has no access to the dialog and rebuilds the order from these fields.
        // Classifying by family and measuring by amount, for instance, gives AgruparPor
        // "CODIGOFAMILIA;", CampoABC "IMPORTE" and CampoOrdenacion "CODIGOFAMILIA;IMPORTE".
        Campos.AgruparPor = orden.AgruparPor;
        Campos.SoloTolalesSNExcel = orden.SoloTolalesSN;
        Campos.CampoABC = orden.CampoABC;
        Campos.CampoOrdenacion = orden.Campo;
        excel = dialogo.CheckBoxExportarExcell->isChecked();
        // Class type and direction are stored just for the grid; the preview has already received
        // them through Aplicar.
        if (excel) {
            Campos.TipoAgrupacion = orden.TipoAgrupacion;
            Campos.OrdenAsc = orden.Asc;
        }
    }
    if (!excel)
        return true;
    // The grid instead of the preview; the report stays held until the page changes. The grid
    // reads this selection: what an earlier grid left open (one of a form closed on "Detalle")
    // is closed first.
    cerrarListadoABC();
    PageControlOpciones->setTabVisible(PageControlOpciones->indexOf(TabSheetDetalleABC), true);
    m_paginaPropia = true;
    const bool hecho = DetalleABC->Ejecutar();
    m_paginaPropia = false;
    // The export starts by itself through the page's own button, but only if the grid was built.
    if (hecho)
        SpeedButtonExportarExcell->click();
    return false;
}

// Closes the ranking's query and both tables. This also makes the next build read the database
// again, because PrepararExcelABC takes an open query as a sign that its rows are still valid.
void TFormEstadisticasDeArticulos::cerrarListadoABC()
{
    if (DatosInformes)
        CerrarDatos({DatosInformes->qnRxMDListadoExcel, DatosInformes->qnRxMDListado, DatosInformes->qnIBQListado});
}

// Build step of the "Detalle" page. It reads the articles once and then lays them out as class
// headers, articles and totals. While the query stays open a further call repeats only the layout.
void TFormEstadisticasDeArticulos::PrepararExcelABC()
{
    if (!DatosInformes)
        return;
    TqnIBQueryCalculada *q = DatosInformes->qnIBQListado;
    TqnRxMemoryData *listado = DatosInformes->qnRxMDListado;
    TqnRxMemoryData *excel = DatosInformes->qnRxMDListadoExcel;
    DatosInformes->MonedaEstadisticasArticulos = Campos.Moneda;
    // Rebuilds the order that lanzarABC left in Campos, so every field LlenarExcelABC uses must
    // have been stored there.
    OrdenABC orden;
    orden.Asc = Campos.OrdenAsc;
    orden.TipoAgrupacion = Campos.TipoAgrupacion;
    orden.AgruparPor = Campos.AgruparPor;
    orden.CampoABC = Campos.CampoABC;
    orden.Campo = Campos.CampoOrdenacion;
    orden.SoloTolalesSN = Campos.SoloTolalesSNExcel;
    // Loads only when the query is closed. A changed selection therefore has no effect until
    // cerrarListadoABC has run, which lanzarABC does before each grid.
    if (!q->isActive()) {
        q->close();
        q->unprepare();
        ConsultaEstadisticas(Campos, CheckBoxConsolidarEmpresas->isChecked(), IdEmpresaSesion, IdGrupoEmpresasSesion,
                             PartesABC())
            .aplicar(*q);
        q->prepare();
        q->open();
        listado->close();
        listado->open();
        // False asks for one row per article even when only totals are wanted: LlenarExcelABC
        // needs the articles to add up the classes and leaves out their rows itself, following the
        // order's SoloTolalesSN.
        CargarFilasABC(*q, *listado, false, QStringLiteral("CODIGOFAMILIA"));
        DatosInformes->SetqnCamposListado(MonedaEmpresaSesion, Campos.Moneda);
    }
    // LlenarExcelABC appends to an open table, so the table is closed and reopened before each
    // layout.
    excel->close();
    excel->open();
    LlenarExcelABC(*listado, *excel, orden, DecimalesPrecioEmpresa);
    DatosInformes->SetqnCamposListadoExcel(MonedaEmpresaSesion, Campos.Moneda);
}

void TFormEstadisticasDeArticulos::PageControlEstadisticasChange()
{
    // Other listings hold nothing for the grid, so a page change leaves their report alone.
    if (Campos.Listado != 2)
        return;
    // Leaving or changing the page ends the grid's use of the ranking: the report held since
    // lanzarABC and the open data are released together.
    delete QRListado;
    QRListado = nullptr;
    cerrarListadoABC();
}

void TFormEstadisticasDeArticulos::BitBtnAlbaranesClick()
{
    // A new dialog each time, so it opens with its defaults and not with the ranges accepted
    // before.
    TFormAlbaranesEstadisticasArticulos d(this);
    // Only an accepted dialog changes the selection.
    if (d.Ejecutar() != QDialog::Accepted)
        return;
    // The accepted ranges stay in Campos for the following launches, whatever the listing type,
    // until another dialog is accepted. Empty supplier or manufacturer texts are copied too and so
    // replace earlier limits.
    Campos.SerieInicial = d.SerieInicial;
    Campos.SerieFinal = d.SerieFinal;
    Campos.NumeroInicial = d.NumeroInicial;
    Campos.NumeroFinal = d.NumeroFinal;
    Campos.ProveedorInicial = d.ProveedorInicial;
    Campos.ProveedorFinal = d.ProveedorFinal;
    Campos.FabricanteInicial = d.FabricanteInicial;
    Campos.FabricanteFinal = d.FabricanteFinal;
}


