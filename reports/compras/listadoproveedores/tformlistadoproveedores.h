#pragma once

#include "reports/comun/listadosocios/tformlistadosocios.h"
#include "reports/compras/listadoproveedores/consultalistadoproveedores.h"

#include <QPointer>
#include <QStringList>

class QGroupBox;

//! "Listado General de Proveedores" (Tipo_Entrada 0) and "Listado Proveedores Sin Compras"
//! (Tipo_Entrada 1): the suppliers of the session's company group, one row each with their data
//! and the records they point to, chosen by supplier and payment-method ranges, a postal-code
//! prefix and registration dates; in the general mode also by a foreign NIF, a rappel or fixed
//! pay days, in the other by having no purchase delivery note in a period. Ordered by listing
//! type and code or name, or by a manual ordering. Every "  OBTENER EL LISTADO" runs and opens
//! the print dialog; the general mode also opens the consumption sheet of the listed suppliers.
class TFormListadoProveedores : public TFormListadoSocios
{
    Q_OBJECT

public:
    explicit TFormListadoProveedores(QWidget *parent = nullptr);
    ~TFormListadoProveedores() override;

    // --- Selection page ---------------------------------------------------------------------------
    TqnDBEditLookup *qnDBEditLookupProveedorDesde, *qnDBEditLookupProveedorHasta;
    QCheckBox *CheckBoxProveedoresTodos;
    //! "Tipos de Proveedores ..." (general mode).
    QGroupBox *GroupBoxTiposProveedores;
    QCheckBox *CheckBoxSoloNIfExtranjeros, *CheckBoxSoloRappels, *CheckBoxSoloConDiasFijosDePago;

    // --- Steps ------------------------------------------------------------------------------------
    void FormShow() override;
    //! The selection of a run as it stands (the period as last calculated).
    SeleccionListadoProveedores SeleccionActual() const;
    void PrepararConsultaProveedores();
    //! "  OBTENER EL LISTADO": the type's ordering, the run and the print dialog, on every click.
    void BotonConfirmarClick();
    //! The selection record of the print: the period, the ordering, the user, the supplier range,
    //! the listing code and the grouping flag of the listing type.
    ArgumentosSeleccion ArgumentosListado() const;
    //! " Obtener Consumos": the extended selection, then the consumption sheet.
    void qnButtonHojaResumenClick();
    void MostrarConsumos();

protected:
    OpcionOrden OrdenTipo(int tipo, bool porNombre) const override;
    const ColumnasOrdenacion &ColumnasOrden() const override;

private:
    void crearSeleccion();
    //! The module's statement as designed, before any run rewrote it.
    QStringList m_textoBase;
};

extern QPointer<TFormListadoProveedores> FormListadoProveedores;
