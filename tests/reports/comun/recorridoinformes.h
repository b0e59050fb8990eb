#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QList>
#include <QMap>
#include <QPushButton>
#include <QString>
#include <QVariant>
#include <QWidget>

// What the walks over every registered report form share: the modes a form is opened in, its
// page with every range wide open, and its run button.
namespace recorridoinformes {

//! The modes the program opens a report form in (its Tipo_Entrada), where there is more than one.
inline QList<int> Modos(const QString &clase)
{
    static const QMap<QString, QList<int>> modos = {
        {"TFormListadoClientesEstado", {0, 1}},         {"TFormResumenIVAS", {0, 1}},
        {"TFormInformePresupuestosDeVentas", {0, 1}},   {"TFormResumenPedidosArticulosVentas", {0, 1}},
        {"TFormInformeDeVentas", {0, 1}},               {"TFormInformeCarga", {0, 1}},
        {"TFormListadoResumenFacturas", {0, 1}},        {"TFormListadoEstadisticasFamilias", {1, 2}},
        {"TFormResumenPedidosAlbaranFacturaArticulosVentas", {1}},
        {"TFormListadoImpuestoAlcohol", {0, 1}},
        {"TFormInformeDeVentasBebidas", {0, 1}},
        {"TFormListadoProveedores", {0, 1}},
    };
    return modos.value(clase, {0});
}

//! The form told its mode before it shows: Tipo_Entrada, and the property of its own a form's
//! opener names it by.
inline void PonerModo(QWidget &form, int modo)
{
    form.setProperty("Tipo_Entrada", modo);
    if (form.metaObject()->indexOfProperty("TipoListadoEntrada") >= 0)
        form.setProperty("TipoListadoEntrada", modo);
}

//! Every range of the page wide open ("Todos"/"Todas" ticked), so that there are rows.
inline void AbrirRangos(QWidget &form)
{
    for (QCheckBox *c : form.findChildren<QCheckBox *>())
        if (c->isEnabled() && !c->isChecked()
            && (c->objectName().endsWith(QLatin1String("Todos")) || c->objectName().endsWith(QLatin1String("Todas"))))
            c->click();
}

//! The run button: "  OBTENER EL LISTADO" (or "Obtener Listado"); null when the form has none.
inline QPushButton *BotonEjecutar(QWidget &form)
{
    QPushButton *correr = nullptr;
    for (const char *nombre : {"BotonConfirmar", "ObtenerListado"})
        if (!correr)
            correr = form.findChild<QPushButton *>(QLatin1String(nombre));
    for (QPushButton *b : form.findChildren<QPushButton *>())
        if (!correr && b->text().contains(QLatin1String("OBTENER EL LISTADO")))
            correr = b;
    return correr;
}

} // namespace recorridoinformes
