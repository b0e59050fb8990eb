/*
 * Asks how the sales by month are to be printed, through two groups of radio buttons and one
 * button that accepts. The constructor builds both groups with their first option chosen,
 * Ejecutar() runs the dialog, and the two query methods translate the button positions into yes or
 * no answers. The answers are read straight from the widgets, so they stay available for as long
 * as the dialog object lives.
 */
#include "reports/estadisticas/estadisticasarticulos/tformimporteunidades.h"

#include "controls/buttons/tqnradiogroup.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Shared by the whole class: while it is set, Ejecutar() on any instance calls it instead of
// opening the window.
std::function<int(TFormImporteUnidades &)> TFormImporteUnidades::EjecutarDialogo;

namespace {

TqnRadioGroup *grupo(QWidget *padre, const char *nombre, const QString &titulo, const QStringList &items)
{
    auto *g = new TqnRadioGroup(padre);
    g->setObjectName(QLatin1String(nombre));
    g->setTitle(titulo);
    g->setColumns(1);
    g->setItems(items);
    g->setItemIndex(0);
    return g;
}

} // namespace

TFormImporteUnidades::TFormImporteUnidades(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormImporteUnidades"));
    setWindowTitle(QStringLiteral("Importe / Unidades"));
    // The flags leave out the close button, so the title bar offers no way to close; Esc still
    // rejects, as in any QDialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    auto *v = new QVBoxLayout(this);
    RadioGroupImporteUnidades = grupo(this, "RadioGroupImporteUnidades", QStringLiteral(" Importe / Unidades "),
                                      {QStringLiteral("Importe"), QStringLiteral("Unidades")});
    RadioGroupAlbaranes = grupo(this, "RadioGroupAlbaranes", QStringLiteral(" Estado de Albaranes "),
                                {QStringLiteral("Todos"), QStringLiteral("Sólo los facturados")});
    BitBtnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    BitBtnAceptar->setObjectName(QStringLiteral("BitBtnAceptar"));
    BitBtnAceptar->setDefault(true);
    connect(BitBtnAceptar, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(RadioGroupImporteUnidades);
    v->addWidget(RadioGroupAlbaranes);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BitBtnAceptar);
    v->addLayout(botones);
}

bool TFormImporteUnidades::Importe() const
{
    // The test relies on the order of the items given in the constructor: 0 is "Importe", 1 is
    // "Unidades".
    return RadioGroupImporteUnidades->ItemIndex() == 0;
}

bool TFormImporteUnidades::SoloFacturados() const
{
    return RadioGroupAlbaranes->ItemIndex() == 1;
}

int TFormImporteUnidades::Ejecutar()
{
    return EjecutarDialogo ? EjecutarDialogo(*this) : exec();
}
