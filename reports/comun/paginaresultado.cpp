#include "reports/comun/paginaresultado.h"

#include "controls/grid/tqndbgrid.h"
#include "core/data/descriptorescampos.h"
#include "core/data/obtenertextocampo.h"
#include "core/servicios/exportarexcel.h"
#include "core/varios/varios.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/comun/tforminforme.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every field with a display descriptor shows its text through it (decimals, thousands,
// currency); the others keep their plain text.
void TextoPorDescriptor(data::DataSet *ds)
{
    auto *descriptores = dynamic_cast<DescriptoresCampos *>(ds);
    if (!descriptores || !ds->isActive())
        return;
    for (int i = 0; i < ds->fieldCount(); ++i) {
        data::Field *f = ds->field(i);
        if (descriptores->GetqnCampo(f) && !f->onGetText)
            f->onGetText = ObtenerTextoCampo;
    }
}

} // namespace

PaginaResultado::PaginaResultado(TFormInforme &formulario, const QString &titulo, const NombresResultado &n)
    : QObject(&formulario)
    , m_formulario(formulario)
{
    using controlesinforme::boton;
    Pagina = formulario.AgregarPagina(n.pagina, titulo);
    auto *l = new QVBoxLayout(Pagina);
    Arriba = new QHBoxLayout;
    Arriba->addStretch(1);
    if (n.columnas)
        Arriba->addWidget(BotonColumnas = boton(Pagina, n.columnas, QStringLiteral("  Columnas")));
    l->addLayout(Arriba);
    Rejilla = new TqnDBGrid(Pagina);
    if (n.rejilla)
        Rejilla->setObjectName(QLatin1String(n.rejilla));
    l->addWidget(Rejilla, 1);
    Abajo = new QHBoxLayout;
    if (n.ordenacion)
        Abajo->addWidget(BotonOrdenacion = boton(Pagina, n.ordenacion, QStringLiteral("Ordenación Manual de la Consulta"),
                                                 QStringLiteral("Esta opción permite ordenar manualmente la consulta")));
    if (n.hojaResumen)
        Abajo->addWidget(BotonHojaResumen = boton(Pagina, n.hojaResumen, QStringLiteral("Hoja Resumen"),
                                                  QStringLiteral("Ver importes en Euros")));
    Abajo->addStretch(1);
    if (n.listado)
        Abajo->addWidget(BotonListado = boton(Pagina, n.listado, QStringLiteral("Listado"), QStringLiteral("Imprimir Listado")));
    if (n.monedaEmpresa && n.monedaSecundaria) {
        MonedaEmpresa = boton(Pagina, n.monedaEmpresa, QStringLiteral("Euros"), QStringLiteral("Ver importes en Euros"));
        MonedaSecundaria =
            boton(Pagina, n.monedaSecundaria, QStringLiteral("Pesetas"), QStringLiteral("Ver importes en Pesetas"));
        Abajo->addWidget(MonedaEmpresa);
        Abajo->addWidget(MonedaSecundaria);
        formulario.ParesMonedas.append(qMakePair<QAbstractButton *, QAbstractButton *>(MonedaEmpresa, MonedaSecundaria));
        connect(MonedaEmpresa, &QPushButton::clicked, &formulario, &TFormInforme::Euros);
        connect(MonedaSecundaria, &QPushButton::clicked, &formulario, &TFormInforme::Pesetas);
    }
    if (n.excel)
        Abajo->addWidget(BotonExcel = boton(Pagina, n.excel, QStringLiteral("Excel"), QStringLiteral("Exportación a Excel")));
    if (n.cerrar)
        Abajo->addWidget(BotonCerrar = boton(Pagina, n.cerrar, QStringLiteral("Cerrar")));
    l->addLayout(Abajo);

    // The grid: read-only, its footer from the totals, the active row in the suite's colours.
    TqnDBGrid *g = Rejilla;
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setMostrarPie(true);
    g->setActiveRowColors(0xF0CAA6, 0xFF0000);
    g->IniAttributes.Delimiter = QStringLiteral(";;");
    g->OnUpdateFooter = [this](TqnDBGrid &rejilla) {
        if (Totales && Totales->isActive())
            rejilla.RellenarPies(*Totales, Pies);
    };
    formulario.PrepararRejilla(*g, [this] { return RutaFichero(); }, [this] {
        if (TipoDocumento && Servicios().AbrirDocumento)
            Servicios().AbrirDocumento(TipoDocumento, TFormInforme::IdFilaActual(*Rejilla, CampoDocumento));
    });

    if (BotonColumnas)
        connect(BotonColumnas, &QPushButton::clicked, this,
                [this] { m_formulario.DialogoColumnas(*Rejilla, ListaInicial, RutaFichero(), ColumnasPorDefecto); });
    if (BotonListado)
        connect(BotonListado, &QPushButton::clicked, &formulario, &TFormInforme::ImprimirListado);
    if (BotonExcel)
        connect(BotonExcel, &QPushButton::clicked, this, [this] { ExportarExcel(Rejilla->DataSource(), PrefijoExcel); });
    if (BotonCerrar)
        connect(BotonCerrar, &QPushButton::clicked, &formulario, [&formulario] {
            if (formulario.AlCerrar)
                formulario.AlCerrar();
            formulario.Cerrar();
        });
}

QString PaginaResultado::RutaFichero() const
{
    return TFormInforme::FicheroRejilla(Fichero);
}

void PaginaResultado::CargarDisposicion()
{
    ListaInicial = Rejilla->Selected;
    TFormInforme::CargarRejilla(*Rejilla, RutaFichero());
}

bool PaginaResultado::Ejecutar()
{
    const bool hecho = m_formulario.EjecutarConPanel([this] {
        if (AbrirDatasets) {
            for (data::DataSet *ds : {Filas, Totales})
                if (ds)
                    ds->close();
        }
        if (Construir)
            Construir();
        if (AbrirDatasets) {
            for (data::DataSet *ds : {Totales, Filas})
                if (ds) {
                    ds->open();
                    ds->first();
                }
        }
        m_formulario.MostrarPagina(Pagina);
    });
    // A run shows the company currency: its display formats on every amount of the page.
    if (DisenoFilas && Filas && Filas->isActive())
        DisenoFilas(MonedaEmpresaSesion, MonedaEmpresaSesion);
    if (DisenoTotales && Totales && Totales->isActive())
        DisenoTotales(MonedaEmpresaSesion, MonedaEmpresaSesion);
    Repintar();
    return hecho;
}

void PaginaResultado::MostrarMoneda(int moneda)
{
    if (DisenoFilas)
        DisenoFilas(MonedaEmpresaSesion, moneda);
    if (DisenoTotales)
        DisenoTotales(MonedaEmpresaSesion, moneda);
    Repintar();
}

void PaginaResultado::Repintar()
{
    TextoPorDescriptor(Filas);
    TextoPorDescriptor(Totales);
    if (auto *modelo = Rejilla->model(); modelo && modelo->rowCount() > 0 && modelo->columnCount() > 0)
        emit modelo->dataChanged(modelo->index(0, 0), modelo->index(modelo->rowCount() - 1, modelo->columnCount() - 1));
    Rejilla->viewport()->update();
    Rejilla->ActualizarPies();
}
