#pragma once

#include "reports/clientes/listadoclientes/consultalistadoclientes.h"
#include "reports/comun/listadosocios/tformlistadosocios.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class TFormHistoricoArticulosPorCliente;
class TqnRadioGroup;

//! "Listado General de Clientes" (mode 0) and "Listado Clientes Sin Ventas" (mode 1): the
//! customers of the session's company group, one row each, from the customer listing procedure,
//! chosen by code ranges (customers, zones, types, groups, agents, routes, payment methods), a
//! postal-code prefix, registration dates, invoicing type and situation (general mode) or the
//! period in which they bought nothing (without-sales mode); ordered by listing type and code or
//! name, or by a manual ordering. Every "  OBTENER EL LISTADO" runs and opens the print dialog;
//! the general mode also opens the consumption sheet of the listed customers.
class TFormListadoClientesEstado : public TFormListadoSocios
{
    Q_OBJECT

public:
    explicit TFormListadoClientesEstado(QWidget *parent = nullptr);
    ~TFormListadoClientesEstado() override;

    // Tipo_Entrada: 0 general listing, 1 customers without sales.

    // --- Selection page ---------------------------------------------------------------------------
    TqnDBEditLookup *qnDBEditLookupClienteDesde, *qnDBEditLookupClienteHasta, *qnDBEditLookupZonaDesde,
        *qnDBEditLookupZonaHasta, *qnDBEditLookupTipoCliDesde, *qnDBEditLookupTipoCliHasta,
        *qnDBEditLookupGrupoCliDesde, *qnDBEditLookupGrupoCliHasta, *qnDBEditLookupAgenteDesde,
        *qnDBEditLookupAgenteHasta, *qnDBEditLookupRutaDesde, *qnDBEditLookupRutaHasta;
    QCheckBox *CheckBoxClientesTodos, *CheckBoxZonasTodos, *CheckBoxTiposCliTodos, *CheckBoxGrupoCliTodos,
        *CheckBoxAgentesTodos, *CheckBoxRutasTodas;
    TqnRadioGroup *qnRadioGroupTiposFacturacion, *qnRadioGroupSituacion, *qnRadioGroupAplicarA;

    // --- Result page ------------------------------------------------------------------------------
    //! "Histórico de Cliente Por Artículo": hidden by design.
    QPushButton *Button1;

    // --- Steps ------------------------------------------------------------------------------------
    void FormShow() override;
    //! The selection of a run as it stands (the period as last calculated).
    SeleccionListadoClientes SeleccionActual() const;
    void PrepararConsultaClientes();
    //! "  OBTENER EL LISTADO": the type's ordering, the run and the print dialog, on every click.
    void BotonConfirmarClick();
    //! The selection record, the datasets offered and the print dialog of the listing code.
    ArgumentosSeleccion ArgumentosListado();
    void ImprimirListado();
    //! " Obtener Consumos": the extended selection, then the consumption sheet.
    void qnButtonHojaResumenClick();
    void MostrarConsumos();
    //! The article history of the customer of the grid's current row.
    void Button1Click();

    //! How the history window is shown (tests take it); by default modally.
    static std::function<void(TFormHistoricoArticulosPorCliente &historico)> MostrarHistorico;

protected:
    OpcionOrden OrdenTipo(int tipo, bool porNombre) const override;
    const ColumnasOrdenacion &ColumnasOrden() const override;

private:
    void crearSeleccion();
    void crearDetalle();
};

extern QPointer<TFormListadoClientesEstado> FormListadoClientesEstado;
