#pragma once

#include "reports/estadisticas/estadisticasarticulos/modificacionclientes.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TqnDBEditLookup;
class TqnDBGrid;
class TqnIBQuery;
class TqnRadioGroup;
class TqnRxMemoryData;
namespace data {
class DataSource;
}

//! "Modificación Agrupada": sets chosen commercial, invoicing and classification columns of many
//! customers at once and inserts, deletes or replaces a delivery route on them, over every
//! customer of the preview's list or only the marked ones. Each ticked box gives its column(s)
//! (`AsignacionesModificacion`); the run works on a transaction of its own per phase
//! (`FaseModificacion`), so a failing statement leaves nothing of its phase behind.
class TFormModificacionAgrupadaClientes : public QDialog
{
    Q_OBJECT
public:
    explicit TFormModificacionAgrupadaClientes(QWidget *parent = nullptr);
    ~TFormModificacionAgrupadaClientes() override;

    //! Set by the caller: the preview's grid. Its dataset gives IDCLIENTES and CODIGO of each
    //! customer; its marked (selected) rows are the marked customers.
    TqnDBGrid *Rejilla = nullptr;

    // --- Top ------------------------------------------------------------------------------------
    TqnRadioGroup *TipoModificacion;
    QPushButton *qnBoton3, *qnBotonCancelar, *qnBoton1;
    QLabel *LabelRutas;
    QTabWidget *PageControl;

    // --- "Datos Generales" ------------------------------------------------------------------------
    QCheckBox *CheckBoxRegimenIVA, *CheckBoxFormaPago, *CheckBoxCartera, *CheckBoxTarifa, *CheckBoxGrupoClientes,
        *CheckBoxTipoCliente, *CheckBoxZona, *CheckBoxMoneda, *CheckBoxAgenteVenta, *CheckBoxAgenciaTransporte,
        *CheckBoxBancoRemesa, *CheckBoxRutas;
    TqnDBEditLookup *qnDBEditLookupRegimenIVA, *qnDBEditLookupFormaPago, *qnDBEditLookupCartera,
        *qnDBEditLookupTarifa, *qnDBEditLookupGrupoClientes, *qnDBEditLookupTipoCliente, *qnDBEditLookupZona,
        *qnDBEditLookupMoneda, *qnDBEditLookupAgenteVenta, *qnDBEditLookupAgenciaTransporte,
        *qnDBEditLookupBancoRemesa, *qnDBEditLookupRuta;
    // The route panel.
    QWidget *PanelRutas;
    TqnIBQuery *QRutasA;
    TqnRxMemoryData *RxRutaB;
    TqnDBGrid *qnDBGridRutasA, *qnDBGridRutasB;
    QRadioButton *RBModificar, *RBInsertar, *RBBorrar;
    QPushButton *BotonAceptarRutas;

    // --- "Otros Datos" ------------------------------------------------------------------------------
    QCheckBox *CheckBoxModeloAlbaran, *CheckBoxModeloFactura, *CheckBoxFormaEnvio, *CheckBoxComision,
        *CheckBoxCuentaContable, *CheckBoxRiesgoConcedido, *CheckBoxCreditoCaucion, *CheckBoxFechaReduccion,
        *CheckBoxDtoTotalPie, *CheckBoxDescuentos, *CheckBoxDiasPago, *CheckBoxMinimoFacturar,
        *CheckBoxTiposFacturacion, *CheckBoxCopiasFactura, *CheckBoxMesVacaciones, *CheckBoxFormaPagoVacaciones,
        *CheckBoxDiaPagoVacaciones;
    TqnDBEditLookup *qnDBEditLookupModeloAlbaran, *qnDBEditLookupModeloFactura, *qnDBEditLookupFormaPagoVacaciones;
    QLineEdit *EditFormaEnvio, *EditComision, *EditCuentaContable, *EditRiesgoConcedido, *EditCreditoCaucion,
        *EditDtoTotalPie, *EditDescuento1, *EditDescuento2, *EditDiaPago1, *EditDiaPago2, *EditDiaPago3,
        *EditMinimoFacturar, *EditMesVacaciones, *EditDiaPagoVacaciones;
    QDateEdit *DateFechaReduccion;
    QRadioButton *RBFacturacionAgrupada, *RBFacturacionAcumulada, *RBFacturacionPorAlbaran;
    QSpinBox *SpinCopiasFactura;
    //! The two-level boxes: the unlabelled outer box enables the labelled inner one.
    QCheckBox *CheckBoxPortes, *CheckBoxPortesPagados, *CheckBoxProspecto, *CheckBoxClienteProspecto,
        *CheckBoxWeb, *CheckBoxAccesoWeb, *CheckBoxValorado, *CheckBoxAlbaranValorado, *CheckBoxDirecciones,
        *CheckBoxFacturacionDirecciones;

    // --- "Caracteristicas" ---------------------------------------------------------------------------
    QCheckBox *CBCaracteristica[10];
    QLabel *LabelCaracteristica[10];
    TqnDBEditLookup *qnDBEditLookupCaracteristicaClientes[10];

    // --- The chosen records (0 until a value is confirmed; kept after the box is unticked) ---------
    int IDRegimenIVA = 0, IDFormaPago = 0, IDCartera = 0, IDFormaPagoVacaciones = 0, IDCarteraVacaciones = 0,
        IDTarifa = 0, IDGrupo = 0, IDTipoCliente = 0, IDZona = 0, IDMoneda = 0, IDAgenteVenta = 0,
        IDAgenciaTransporte = 0, IDBancoRemesa = 0, IDRutas = 0, IDFormularioAlbaran = 0, IDFormularioFactura = 0;
    int IDRutaA = 0, IDRutaB = 0, Principal = 0;
    //! The assignments of the last run.
    QList<AsignacionCliente> Modificar;

    //! The characteristic captions of the company, then the company scopes of the lookups.
    void FormShow();
    //! Ticking "Rutas" opens the route panel; unticking it closes it.
    void CheckBoxRutasClick();
    //! The route panel's "Aceptar": routes A and B and whether B becomes the main route.
    void BotonAceptarRutasClick();
    //! "Aceptar": the change over the list (see the class), then the dialog closes.
    void qnBoton3Click();
    //! "Cancelar": every box unticked; the chosen ids stay.
    void qnBotonCancelarClick();
    //! "Salir": closes without writing.
    void qnBoton1Click();
    //! The boxes and edits as they stand.
    EstadoModificacion Estado() const;
    //! The customers of the list: all of them, or only the marked ones.
    QList<ClienteModificacion> Clientes(bool soloMarcados) const;
    //! The route action chosen in the panel.
    AccionRuta Accion() const;

    //! Shows the dialog (tests answer it); by default modally.
    static std::function<int(TFormModificacionAgrupadaClientes &dialogo)> EjecutarDialogo;
    int Ejecutar();

private:
    void crearGenerales(QWidget *pagina);
    void crearRutas(QWidget *pagina);
    void crearOtros(QWidget *pagina);
    void crearCaracteristicas(QWidget *pagina);
    //! Runs one phase; after its commit the shared customer list is reopened. False after a
    //! failure, which has been shown.
    bool fase(const QList<ClienteModificacion> &clientes, bool asignar, bool auditoria, bool rutas);
    void terminarFase(const QStringList &rutasFallidas);
    void desmarcar();
};
