/*
 * Puts a checkable button and a hidden panel in a result page's own row, and fills the panel with
 * an article's average sale prices from a query of sums. A toggle only runs the callback given to
 * `Crear`, so that callback has to call `Desplegar` or `Plegar`. The caller supplies the query and
 * must set its SQL before unfolding.
 */
#include "reports/comun/preciomedioventa.h"

#include "core/components/tqnibquery.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "platform/text/numberformat.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/tforminforme.h"
#include "reports/comun/ventasgenerales.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

PrecioMedioDesplegable PrecioMedioDesplegable::Crear(PaginaResultado &pagina, std::function<void(bool abierto)> alPulsar)
{
    PrecioMedioDesplegable p;
    QWidget *padre = pagina.Pagina;
    p.Boton = controlesinforme::boton(padre, "wwEBtnPMV", QStringLiteral("+ Precio Medio de Venta"),
                                      QStringLiteral("el Precio Medio de Venta del Artículo según la selección."));
    p.Boton->setCheckable(true);
    p.Inspector = new QGroupBox(QStringLiteral("Precio Medio de Venta"), padre);
    p.Inspector->setObjectName(QStringLiteral("wwDataInspector1"));
    auto *g = new QGridLayout(p.Inspector);
    p.Stock1 = new QLabel(p.Inspector);
    p.Stock2 = new QLabel(p.Inspector);
    g->addWidget(new QLabel(QStringLiteral("Sobre stock1"), p.Inspector), 0, 0);
    g->addWidget(p.Stock1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Sobre stock2"), p.Inspector), 2, 0);
    g->addWidget(p.Stock2, 2, 1);
    g->setColumnMinimumWidth(0, 128);
    // An explicit hide keeps the panel closed when the page itself is shown.
    p.Inspector->hide();
    pasosinforme::EnFila(pagina.FilaPropia(), {p.Boton, p.Inspector});
    pagina.FilaPropia()->addStretch(1);
    QObject::connect(p.Boton, &QPushButton::toggled, p.Boton, std::move(alPulsar));
    // The copy holds plain pointers; the widgets belong to their Qt parents.
    return p;
}

void PrecioMedioDesplegable::Desplegar(TFormInforme &f, TqnIBQuery &consulta, data::DataSet &lineas) const
{
    // Closed before the SQL check, so sums of an earlier article are not left open even when there
    // is nothing to run.
    consulta.close();
    if (consulta.sql().isEmpty())
        return;
    consulta.setParam(QStringLiteral("ParEmpresa"), IdEmpresaSesion);
    data::Field *articulo = lineas.isActive() ? lineas.findField(QStringLiteral("ARTICULO")) : nullptr;
    // Without an open row set or an ARTICULO field the query still runs, for article 0.
    consulta.setParam(QStringLiteral("ParIdArticulo"), articulo ? articulo->asInteger() : 0);
    // These zeros are what gets priced if the run below reports failure.
    double importe = 0, stock1 = 0, stock2 = 0;
    if (f.EjecutarConPanel([&] {
            consulta.open();
            consulta.first();
        })) {
        importe = consulta.fieldByName(QStringLiteral("IMPORTELINEA"))->asFloat();
        stock1 = consulta.fieldByName(QStringLiteral("CANTIDADSTOCK1"))->asFloat();
        stock2 = consulta.fieldByName(QStringLiteral("CANTIDADSTOCK2"))->asFloat();
    }
    // An amount of 150 over a quantity of 40 gives 3.75.
    Stock1->setText(text::formatFloat(u"#,##0.##", PrecioMedioVenta(importe, stock1)));
    Stock2->setText(text::formatFloat(u"#,##0.##", PrecioMedioVenta(importe, stock2)));
    Inspector->show();
}

void PrecioMedioDesplegable::Plegar(TqnIBQuery &consulta) const
{
    // The labels keep their old texts; `Desplegar` rewrites them before showing the panel again.
    Inspector->hide();
    consulta.close();
}
