/*
 * Lets the user choose a grouping and list the sales summary by it. The constructor builds the
 * widgets and connects the buttons, and each showing writes the help text that fits the kind of
 * document. A click on the list button opens the shared id query, runs a new report with the
 * chosen grouping and closes the query again. The caller must set the document kind, and for
 * invoices the listing code, between construction and showing, because both are read only then.
 */
#include "reports/comun/hojaresumen/thojaresumeninformecomisiones.h"

#include "controls/buttons/tqnradiogroup.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tibdatosventas.h"
#include "reports/comun/hojaresumen/tformqrresumenventasagrupado.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Shared by all instances of the dialog. While it is empty, the click handler calls the report's
// own preview instead.
std::function<void(TFormQRResumenVentasAgrupado &informe)> TFormHojaResumenInformeComisiones::MostrarInforme;

TFormHojaResumenInformeComisiones::TFormHojaResumenInformeComisiones(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormHojaResumenInformeComisiones"));
    setWindowTitle(QStringLiteral("Listado Hoja Resumen"));
    setWindowFlags(windowFlags() & ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    auto *titulo = new QLabel(QStringLiteral("Listado Resumen de Ventas"), this);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("background: #1f4e79; color: white; font-weight: bold; padding: 6px;"));
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setFixedWidth(240);
    RGHojaResumen = new TqnRadioGroup(this);
    RGHojaResumen->setObjectName(QStringLiteral("RGHojaResumen"));
    RGHojaResumen->setTitle(QStringLiteral("  Resumen Totales por:  "));
    RGHojaResumen->setColumns(3);
    // The texts come from the report itself, so an item's position is the grouping number that
    // Inicializar takes: the third item passes 2.
    RGHojaResumen->setItems(TFormQRResumenVentasAgrupado::ItemsAgrupacion());
    // The first grouping starts selected, so a click without choosing lists by grouping 0.
    RGHojaResumen->setItemIndex(0);
    qnButtonListarResumen = new QPushButton(QStringLiteral(" Listar Resumen"), this);
    qnButtonListarResumen->setObjectName(QStringLiteral("qnButtonListarResumen"));
    BotonCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    auto *cuerpo = new QHBoxLayout;
    cuerpo->addWidget(Memo);
    auto *derecha = new QVBoxLayout;
    derecha->addWidget(RGHojaResumen);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(qnButtonListarResumen);
    botones->addWidget(BotonCancelar);
    derecha->addLayout(botones);
    cuerpo->addLayout(derecha, 1);
    auto *l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addLayout(cuerpo);
    connect(qnButtonListarResumen, &QPushButton::clicked, this,
            &TFormHojaResumenInformeComisiones::qnButtonListarResumenClick);
    // Cancelling closes the dialog. The list button is not connected to accept, which is why the
    // dialog stays open after a listing.
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormHojaResumenInformeComisiones::showEvent(QShowEvent *event)
{
    // The text is set here and not in the constructor because EsFacturaSN is assigned after
    // construction.
    QStringList l = {QStringLiteral(" "), QStringLiteral("Con esta opción podremos sacar un"),
                     QStringLiteral("listado con los totales resumidos por"), QStringLiteral("la opción que indiquemos."),
                     QStringLiteral(" ")};
    if (EsFacturaSN)
        l << QStringLiteral("Es independiente y opcinal al listado") << QStringLiteral("principal.");
    else
        l << QStringLiteral("NOTA: El resumen es por el conjunto") << QStringLiteral("del Albarán,  de tal forma que aunque")
          << QStringLiteral("indiquemos una Familia, Actividad,") << QStringLiteral("Gama o Marca, saldrán también el")
          << QStringLiteral("resto de ellas que se encuentren") << QStringLiteral("incluidas en las líneas del  Albarán.");
    Memo->setPlainText(l.join(QLatin1Char('\n')));
    QDialog::showEvent(event);
}

void TFormHojaResumenInformeComisiones::qnButtonListarResumenClick()
{
    TqnIBQuery *ids = IBDatosVentas ? IBDatosVentas->IBQIDHojaResumen : nullptr;
    try {
        // Opened inside the try so that a failure of the query itself is also shown to the user.
        // Without the sales module the step is skipped.
        if (ids)
            ids->open();
        // A report groups its lines only once, so each click needs a new one to list by another
        // grouping. It is destroyed at the end of the try block, so MostrarInforme must not keep
        // the reference.
        TFormQRResumenVentasAgrupado informe;
        informe.Inicializar(EsFacturaSN ? TipoFactura : 8600, RGHojaResumen->ItemIndex());
        if (MostrarInforme)
            MostrarInforme(informe);
        else
            informe.Previsualizar(this);
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
    // Reached after a listing and after an error alike, so the next click opens the query again
    // from a closed state.
    if (ids)
        ids->close();
}

void MostrarHojaResumenAlbaranes(QWidget *padre, const std::function<int(QDialog &dialogo)> &ejecutar)
{
    // The dialog lives only during this call, so `ejecutar` must finish with it before returning.
    // Its result is ignored.
    TFormHojaResumenInformeComisiones d(padre);
    d.EsFacturaSN = false;
    if (ejecutar)
        ejecutar(d);
    else
        d.exec();
}
