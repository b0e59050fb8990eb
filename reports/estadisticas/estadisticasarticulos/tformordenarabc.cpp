/*
 * Asks how the ABC ranking is to be sorted, classified and output, in a small dialog whose choices
 * travel as item positions instead of texts. The constructor builds three radio groups and two
 * tick boxes, a change of classification switches the totals box on or off, and Eleccion turns the
 * controls into an EleccionABC on demand. Nothing is stored apart from the controls, so Eleccion
 * can be called before, during or after Ejecutar.
 */
#include "reports/estadisticas/estadisticasarticulos/tformordenarabc.h"

#include "controls/buttons/tqnradiogroup.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

std::function<int(TFormOrdenarABC &)> TFormOrdenarABC::EjecutarDialogo;

namespace {

// Builds one radio group with its first item chosen, so ItemIndex starts at 0. The position of a
// text in items is the value that Eleccion hands on; reordering or inserting texts changes the
// meaning of the choice for its readers.
TqnRadioGroup *grupo(QWidget *padre, const char *nombre, const QString &titulo, const QStringList &items, int columnas)
{
    auto *g = new TqnRadioGroup(padre);
    g->setObjectName(QLatin1String(nombre));
    g->setTitle(titulo);
    g->setColumns(columnas);
    g->setItems(items);
    g->setItemIndex(0);
    return g;
}

} // namespace

TFormOrdenarABC::TFormOrdenarABC(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormOrdenarABC"));
    setWindowTitle(QStringLiteral("Ordenación ABC"));
    // A fixed border without icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    auto *v = new QVBoxLayout(this);
    RadioGroupCamposabc = grupo(this, "RadioGroupCamposabc", QStringLiteral(" ABC por ...   "),
                                {QStringLiteral("Unidades"), QStringLiteral("Importe"), QStringLiteral("Costo"),
                                 QStringLiteral("Beneficio"), QStringLiteral("Margen Venta"),
                                 QStringLiteral("Código Artículo"), QStringLiteral("Descripción")},
                                2);
    RadioGroupOrden = grupo(this, "RadioGroupOrden", QStringLiteral(" Ordenación  "),
                            {QStringLiteral("Ascendente"), QStringLiteral("Descendente")}, 2);
    RadioGroupAgrupadoPor = grupo(this, "RadioGroupAgrupadoPor", QStringLiteral(" ABC Clasificado por ...   "),
                                  {QStringLiteral("Sin Clasificar"), QStringLiteral("Familia"),
                                   QStringLiteral("Grupo Familia"), QStringLiteral("Gama"), QStringLiteral("Marca")},
                                  1);
    RadioGroupAgrupadoPor->OnClick = [this] { RadioGroupAgrupadoPorClick(); };
    CheckBoxSoloTotales = new QCheckBox(QStringLiteral("Mostrar sólo Totales"), this);
    CheckBoxSoloTotales->setObjectName(QStringLiteral("CheckBoxSoloTotales"));
    // Matches the starting classification, item 0 "Sin Clasificar", for which class totals make no
    // sense; RadioGroupAgrupadoPorClick takes over from the first change.
    CheckBoxSoloTotales->setEnabled(false);
    CheckBoxExportarExcell = new QCheckBox(QStringLiteral("Exportar Listado a Excell"), this);
    CheckBoxExportarExcell->setObjectName(QStringLiteral("CheckBoxExportarExcell"));
    BitBtnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    BitBtnAceptar->setObjectName(QStringLiteral("BitBtnAceptar"));
    BitBtnAceptar->setDefault(true);
    connect(BitBtnAceptar, &QPushButton::clicked, this, &QDialog::accept);
    for (QWidget *w : std::initializer_list<QWidget *>{RadioGroupCamposabc, RadioGroupOrden, RadioGroupAgrupadoPor,
                                                       CheckBoxSoloTotales, CheckBoxExportarExcell})
        v->addWidget(w);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BitBtnAceptar);
    v->addLayout(botones);
}

void TFormOrdenarABC::RadioGroupAgrupadoPorClick()
{
    CheckBoxSoloTotales->setEnabled(RadioGroupAgrupadoPor->ItemIndex() != 0);
}

EleccionABC TFormOrdenarABC::Eleccion() const
{
    EleccionABC e;
    e.Medida = RadioGroupCamposabc->ItemIndex();
    // Item 0 is "Ascendente" and item 1 "Descendente", so any position but 0 means descending.
    e.Descendente = RadioGroupOrden->ItemIndex() != 0;
    e.Clasificacion = RadioGroupAgrupadoPor->ItemIndex();
    // A disabled box keeps its tick, so this can be true together with classification 0.
    // CalcularTotales of the ABC report drops its own totals flag when there is no class.
    e.SoloTotales = CheckBoxSoloTotales->isChecked();
    return e;
}

int TFormOrdenarABC::Ejecutar()
{
    return EjecutarDialogo ? EjecutarDialogo(*this) : exec();
}
