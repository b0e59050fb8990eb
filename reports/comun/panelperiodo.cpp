/*
 * Builds the period selector of a statistics report and keeps its controls in step with the choice
 * made. CrearPanelPeriodo makes the widgets in their whole-year state and registers the pickers as
 * a date range of the form, with one function that tells when the range applies and another that
 * brings the panel to that state. MarcarTodoElAnio and MostrarEleccion change what is enabled and
 * visible; nothing here connects them to signals, so a caller has to.
 */
#include "reports/comun/panelperiodo.h"

#include "controls/buttons/tqnradiogroup.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/tforminforme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QSpinBox>

namespace {

const char *const kAyuda =
    "Si especifica un intervalo de fechas, no se tendrán en cuenta los dias.\r\n \r\nEjp: si selecciona el periodo "
    "del 01/01/2007 al 15/01/2007 se mostrarán las \r\nestadísticas del mes de Enero al completo, no de los primeros "
    "15 dias.";

QComboBox *lista(QWidget *padre, const char *nombre, const QStringList &items)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    c->addItems(items);
    c->setCurrentIndex(0);
    // Hidden explicitly, because Qt shows a child along with its parent unless the child itself
    // was hidden.
    c->setVisible(false);
    return c;
}

} // namespace

// With the index at -1 no comparison holds and all five controls are hidden, which is the
// whole-year state.
void PanelPeriodo::MostrarEleccion() const
{
    const int i = Periodo->ItemIndex();
    Mes->setVisible(i == 0);
    Trimestre->setVisible(i == 1);
    Semestre->setVisible(i == 2);
    Desde->setVisible(i == 3);
    Hasta->setVisible(i == 3);
}

void PanelPeriodo::MarcarTodoElAnio() const
{
    const bool todo = TodoElAnio->isChecked();
    Periodo->setEnabled(!todo);
    Periodo->setItemIndex(todo ? -1 : 0);
    MostrarEleccion();
}

namespace {

// Shown on its page by the form, whichever page the user is on: a result page shown instead of the
// selection does not take the period out of the statement.
bool mostradoEnSuPagina(const QWidget *w)
{
    // isHidden() reads each widget's own state, where isVisible() would also be false under a
    // stacked page that is not the current one. The window's own state does not count.
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget())
        if (p->isHidden() && !qobject_cast<const QStackedWidget *>(p->parentWidget()))
            return false;
    return true;
}

} // namespace

PanelPeriodo CrearPanelPeriodo(TFormInforme &f, QWidget *padre, const char *desde, const char *hasta)
{
    PanelPeriodo p;
    p.Panel = new QGroupBox(padre);
    auto *g = new QGridLayout(p.Panel);
    p.Anio = new QSpinBox(p.Panel);
    p.Anio->setObjectName(QStringLiteral("RxSpinEditAnio"));
    p.Anio->setRange(1900, 2999);
    p.TodoElAnio = controlesinforme::casilla(p.Panel, "CheckBoxFechasTodos", QStringLiteral("Todo el año"));
    p.TodoElAnio->setChecked(true);
    p.Periodo = new TqnRadioGroup(p.Panel);
    p.Periodo->setObjectName(QStringLiteral("suiRadioGroupFechas"));
    p.Periodo->setTitle(QStringLiteral("  Periodo  "));
    p.Periodo->setItems({QStringLiteral("Mes"), QStringLiteral("Trimestre"), QStringLiteral("Semestral"),
                         QStringLiteral("Especificar")});
    // Index -1 and disabled are set by hand to match the ticked box, as setChecked() emits no
    // clicked signal.
    p.Periodo->setItemIndex(-1);
    p.Periodo->setEnabled(false);
    p.Periodo->setToolTip(QString::fromUtf8(kAyuda));
    p.Mes = lista(p.Panel, "suiComboBoxMes",
                  {QStringLiteral(" Enero"), QStringLiteral(" Febrero"), QStringLiteral(" Marzo"), QStringLiteral(" Abril"),
                   QStringLiteral(" Mayo"), QStringLiteral(" Junio"), QStringLiteral(" Julio"), QStringLiteral(" Agosto"),
                   QStringLiteral(" Septiembre"), QStringLiteral(" Octubre"), QStringLiteral(" Noviembre"),
                   QStringLiteral(" Diciembre")});
    p.Trimestre = lista(p.Panel, "suiComboBoxTrimestre",
                        {QStringLiteral(" Enero - Marzo"), QStringLiteral(" Abril - Junio"),
                         QStringLiteral(" Julio - Septiembre"), QStringLiteral(" Octubre - Diciembre")});
    p.Semestre = lista(p.Panel, "suiComboBoxSemestre", {QStringLiteral(" Enero - Junio"), QStringLiteral(" Julio - Diciembre")});
    for (QDateEdit **d : {&p.Desde, &p.Hasta}) {
        *d = controlesinforme::SelectorFecha(p.Panel, d == &p.Desde ? desde : hasta);
        (*d)->setVisible(false);
        (*d)->setToolTip(QString::fromUtf8(kAyuda));
    }
    g->addWidget(new QLabel(QStringLiteral("Año"), p.Panel), 0, 0);
    g->addWidget(p.Anio, 0, 1);
    g->addWidget(p.TodoElAnio, 0, 2);
    g->addWidget(p.Periodo, 1, 0, 4, 2);
    g->addWidget(p.Mes, 1, 2);
    g->addWidget(p.Trimestre, 2, 2);
    g->addWidget(p.Semestre, 3, 2);
    g->addWidget(p.Desde, 1, 3);
    g->addWidget(p.Hasta, 2, 3);
    // The functions below outlive p, so they hold a copy of its pointers. Fechas is still null in
    // that copy.
    const PanelPeriodo panel = p;
    FilaFechas &fila = f.RegistrarRangoFechas(
        QStringLiteral("Periodo"), QStringLiteral("Periodo"), p.Desde, p.Hasta, nullptr,
        [panel] {
            return mostradoEnSuPagina(panel.Panel) && !panel.TodoElAnio->isChecked()
                   && panel.Periodo->ItemIndex() == 3;
        },
        [panel] {
            // The click comes first: a handler that runs MarcarTodoElAnio leaves the months chosen
            // (0), and the 3 set next replaces that. setChecked() would not emit clicked.
            if (panel.TodoElAnio->isChecked())
                panel.TodoElAnio->click();
            panel.Periodo->setItemIndex(3);
            if (panel.Periodo->OnClick)
                panel.Periodo->OnClick();
        });
    fila.meses = true;
    p.Fechas = &fila;
    return p;
}
