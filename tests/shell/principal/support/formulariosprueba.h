/*
 * Swaps report windows for plain widgets and keeps a log of how they were used. For a class name,
 * registrar installs two callbacks in TRegistroFormularios: one creates the widget and notes the
 * class, the other notes the settings it receives without applying them. fld and tab build
 * expected settings in the same shape as the recorded ones, and describir turns a list of them
 * into text that a failed comparison can print. The callbacks point back to the recorder, so it
 * must outlive its registrations.
 */
#pragma once

// Report forms for the main window's tests: registered through the same point as the real
// ones, recording what their openers ask of them.

#include "shell/principal/registroformularios.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QWidget>

#include <stdexcept>

// Lets QVariant carry the type in test data; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(AjusteFormulario)

//! What the recording forms saw.
struct GrabacionFormularios
{
    // One entry for each time settings were handed to a form, so a reopened form adds an entry
    // here and none to creados.
    struct Apertura
    {
        QString clase;
        AjustesFormulario ajustes;
    };
    // In order of creation with repeats kept, so count(clase) tells a reused form from one created
    // twice.
    QList<QString> creados;
    QList<Apertura> aperturas;

    //! Registers a recording form under each class name; creation makes a plain widget named
    //! after the class.
    void registrar(const QStringList &clases)
    {
        for (const QString &clase : clases) {
            // Both callbacks copy the class name, because the loop's reference is gone by the time
            // a form is opened.
            TRegistroFormularios::Registrar(clase, FormularioRegistrado{
                                                       [this, clase](QWidget *parent) -> QWidget * {
                                                           creados.append(clase);
                                                           auto *w = new QWidget(parent);
                                                           w->setObjectName(clase);
                                                           return w;
                                                       },
                                                       [this, clase](QWidget *, const AjustesFormulario &a) {
                                                           aperturas.append({clase, a});
                                                       }});
        }
    }
};

//! Every report form class the main window opens.
inline QStringList clasesInformes()
{
    // The dialog of listing 48 and the layouts maintenance are not in this list; a test that needs
    // one of them present registers it itself.
    return {QStringLiteral("TFormListadoClientesEstado"), QStringLiteral("TFormConsultaAmpliaArticulos"),
            QStringLiteral("TFormListadoDeTarifas"), QStringLiteral("TFormListadoProveedores"),
            QStringLiteral("TFormArticulosPtesServirRecibir"), QStringLiteral("TFormResumenPedidosArticulos"),
            QStringLiteral("TFormListadoPrePedidosCompra"), QStringLiteral("TFormListadoUltimoPrecioCompra"),
            QStringLiteral("TFormResumenIVAS"), QStringLiteral("TFormInformePresupuestosDeVentas"),
            QStringLiteral("TFormResumenPedidosArticulosVentas"), QStringLiteral("TFormInformeDeVentas"),
            QStringLiteral("TFormInformeCarga"), QStringLiteral("TFormListadoUltimoPrecio"),
            QStringLiteral("TFormListadoResumenFacturas"), QStringLiteral("TFormListado347"),
            QStringLiteral("TFormListadoResumenComisiones"), QStringLiteral("TFormSituacionFacturasVenta"),
            QStringLiteral("TFormCobrosPlanificacion"), QStringLiteral("TFormAntiguedadDeuda"),
            QStringLiteral("TFormSituacionCobrosPagosPorBanco"), QStringLiteral("TFormListadoPagos"),
            QStringLiteral("TFormListadoEstadisticas"), QStringLiteral("TFormEstadisticasClientesPorMes"),
            QStringLiteral("TFormListadoEstadisticasFamilias"), QStringLiteral("TFormEstadisticasDeArticulos"),
            QStringLiteral("TFormEstadisticasProveedoresMes"), QStringLiteral("TFormListadoImpuestoAlcohol"),
            QStringLiteral("TFormInformeDeVentasAgrupadas"), QStringLiteral("TFormInformeDeVentasComisiones"),
            QStringLiteral("TFormListadoCOBROSDELDIA"), QStringLiteral("TFormInformeDeVentasBebidas"),
            QStringLiteral("TFormModBEBIDAS_FacturaTransporte"), QStringLiteral("TFormEstadisticasDeBonificaciones"),
            QStringLiteral("TFormEstadisticaComprasPorMeses"),
            QStringLiteral("TFormResumenPedidosAlbaranFacturaArticulosVentas"),
            QStringLiteral("TFormTablaCuadranteProductoVarlin"), QStringLiteral("TFormEstadisticasDeAcumuladosArticulos"),
            QStringLiteral("TFormInformeDeVentasCamiones"), QStringLiteral("TFormAcumuladosPedidosVentaArticulos"),
            QStringLiteral("TFormMantenimientoListados")};
}

// An empty object name addresses the form itself: fld("Tipo_Entrada", 1) is a property of the
// form, not of a child.
inline AjusteFormulario fld(const char *nombre, const QVariant &valor)
{
    return {QString(), QString::fromLatin1(nombre), valor};
}

// Addresses the TabVisible property of the named child: tab("TSDetalleAlbaran", false) asks for
// that page to be hidden.
inline AjusteFormulario tab(const char *nombre, bool visible)
{
    return {QString::fromLatin1(nombre), QStringLiteral("TabVisible"), visible};
}

// Writes a form property as name=value and a child's as object.name=value, for example
// "Tipo_Entrada=0, TSDetalleArticulo.TabVisible=true". An empty list gives an empty string.
inline QString describir(const AjustesFormulario &ajustes)
{
    QStringList partes;
    for (const AjusteFormulario &a : ajustes)
        partes << (a.objeto.isEmpty() ? QString() : a.objeto + QLatin1Char('.')) + a.propiedad + QLatin1Char('=')
                      + a.valor.toString();
    return partes.join(QStringLiteral(", "));
}
