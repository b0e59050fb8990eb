#pragma once

#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"
#include "reports/compras/prepedidoscompra/consultaprepedidos.h"
#include "reports/compras/prepedidoscompra/periodosprepedidos.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TqnDBEditLookup;
class TqnDBGrid;
class TqnRadioGroup;

//! The purchase pre-orders: for the articles and warehouses of the selection the server works out
//! what to buy and stores it as the session user's pre-orders; the form lists them in an editable
//! grid (the quantities to order and the reference are stored as each row is left), saves the
//! list under a reference to take it up later, prints it, exports it and turns it into purchase
//! orders. Every "  OBTENER EL LISTADO" recomputes on the server and opens the print dialog.
class TFormListadoPrePedidosCompra : public TFormInforme
{
    Q_OBJECT

public:
    explicit TFormListadoPrePedidosCompra(QWidget *parent = nullptr);
    ~TFormListadoPrePedidosCompra() override;

    // --- Selection page --------------------------------------------------------------------------
    TqnDBEditLookup *qnDBEditLookupArticulosDesde, *qnDBEditLookupArticulosHasta;
    QCheckBox *CheckBoxArticulosTodos;
    TqnDBEditLookup *qnDBEditLookupFamiliasDesde, *qnDBEditLookupFamiliasHasta;
    QCheckBox *CheckBoxFamiliasTodos;
    TqnDBEditLookup *qnDBEditLookupGrupoFamDesde, *qnDBEditLookupGrupoFamHasta;
    QCheckBox *CheckBoxGrupoFamTodos;
    TqnDBEditLookup *qnDBEditLookupAlmacenDesde, *qnDBEditLookupAlmacenHasta;
    QCheckBox *CheckBoxAlmacenesTodos;
    QGroupBox *GroupBoxPeriodoPedir;
    //! The period to order: its hidden start (the moment the form was made) and its end.
    QDateTimeEdit *DateTimePickerDesde;
    QDateEdit *DateTimePickerHasta;
    QComboBox *ComboBoxReaprovisiones;
    QRadioButton *RadioButtonAnioAnterior, *RadioButtonElegirPeriodo;
    //! The comparison period: read-only under "Según Ventas del año anterior", editable under
    //! "Elegir Periodo".
    QDateTimeEdit *DateTimePickerAnioAnteriorDesde, *DateTimePickerAnioAnteriorHasta;
    QDateEdit *DateTimePickerElegirDesde, *DateTimePickerElegirHasta;
    TqnRadioGroup *RadioGroupTipoListado, *RadioGroupListados;
    TqnDBEditLookup *qnDBEditLookupReferenciaPtes, *qnDBEditLookupReferenciaHechos;
    QPushButton *BotonConfirmar, *SpeedButtonCerrar2;

    // --- Result page ---------------------------------------------------------------------------
    QWidget *TabSheetDetalle;
    TqnDBGrid *qnDBGridConsulta;
    QPushButton *BotonColumnas, *SpeedButtonListadoConsulta, *SpeedButton1, *SpeedButtonPedidos,
        *SpeedButtonGuardarPrePedidos, *SpeedButtonOrdenacion, *SpeedButtonCerrar;
    PaginaResultado *Detalle;

    // --- State ---------------------------------------------------------------------------------
    QString Referencia_PrePedido;
    int ID_Pedido = 0;
    //! The ordering lists and direction (0 Asc, 1 Desc) of the manual ordering dialog.
    EstadoOrden Orden;

    // --- Steps ----------------------------------------------------------------------------------
    void FormShow() override;
    void BotonConfirmarClick();
    //! The ordering of the listing type, the header labels set.
    void PrepararTipoListado();
    //! Computes the pre-orders on the server and opens the listing; false after a failure (shown).
    bool EjecutarConsulta();
    //! The listing of the current option reopened (the server is not asked to compute).
    void AbrirListadoPrePedidos();
    //! What the computation receives from the selection as it stands.
    ParametrosPrePedidos ParametrosActuales() const;
    void CalcularPeriodoAnioAnterior();
    void ComboBoxReaprovisionesChange(int item);
    void SpeedButtonOrdenacionClick();
    void SpeedButtonGuardarPrePedidosClick();
    void SpeedButtonPedidosClick();
    void ReferenciaPendienteElegida();
    void ReferenciaRealizadaElegida();
    //! The pre-orders of the reference chosen, shown on the detail page.
    void MostrarReferenciaElegida();
    void RadioGroupListadosClick();
    //! Writes a reference into every listed row, each row stored as it is posted; " " without
    //! asking when `blanco`. False when a write failed (the rows before it keep the reference).
    bool GuardarReferenciaPrePedido(bool blanco, QString &referencia);
    //! Antes: the highest purchase-order id of the session user. Otherwise the orders above
    //! `idDesde` reported; answers how many.
    int MostrarPedidosGenerados(int idDesde, bool antes);
    //! The print contract: listing type 710, its selection record, the three datasets.
    PeticionListado PeticionPrePedidos();

    //! The reference question (tests answer it): the text given, or none when cancelled.
    static std::function<std::optional<QString>(const QString &titulo, const QString &texto, const QString &propuesto)>
        PedirReferencia;
    //! The grid's layout file.
    static QString FicheroRejillaPrePedidos();

private:
    void crearSeleccion();
    void crearDetalle();
    OpcionPrePedidos opcion() const;

    RangosSeleccion m_seleccion;
};

extern QPointer<TFormListadoPrePedidosCompra> FormListadoPrePedidosCompra;
