#pragma once

#include "reports/comun/cajafacturas.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"
#include "reports/facturas/listado347/consultalistado347.h"

#include <QPointer>

class QListWidget;
class TqnRadioGroup;

//! "Listado 347": the yearly listing of operations with each customer (tax model 347), sales side.
//! One row per tax number or per customer code with the total invoiced in the period and the
//! number of invoices, only where the total reaches the threshold; private series, invoices with a
//! withholding and invoices under a foreign VAT regime are not counted. The data module keeps the
//! four quarter totals of the current row; "  OBTENER EL LISTADO" runs and goes on to the print
//! dialog (listing type 660).
class TFormListado347 : public TFormInforme, public PaginaSeleccionFacturas
{
    Q_OBJECT

public:
    explicit TFormListado347(QWidget *parent = nullptr);
    ~TFormListado347() override;

    // --- Selection page (the invoices' ranges and box " Facturas ": PaginaSeleccionFacturas) --------
    QLineEdit *EditImporte347;
    TqnRadioGroup *RadioGroupTipoListado, *qnrdgrpOpcionesTotalizar;
    QLabel *lblInfoOrdenacion;
    QPushButton *BotonConfirmar, *SpeedButtonCerrar;

    // --- Result page ---------------------------------------------------------------------------
    PaginaResultado *Detalle;
    TqnDBGrid *qnDBGridConsulta;
    QPushButton *SpeedButtonListadoConsulta;
    //! The manual ordering's lists, kept hidden: they take no part in the statement.
    QListWidget *CamposDisponibles, *OrdenadoPor;

    // --- Steps ------------------------------------------------------------------------------------
    void FormShow() override;
    //! The selection as the statements read it (the threshold as the edit holds it now).
    SeleccionListado347 SeleccionActual() const;
    //! The threshold of the edit, cleaned and written back; a text that does not read says so and
    //! gives the default.
    double LeerImporte();
    //! Writes the statements of the listing and of its four quarters.
    void PrepararConsulta347();
    //! "  OBTENER EL LISTADO": the run, then the print dialog.
    void BotonConfirmarClick() { ObtenerListado(); }
    //! The text under "Totalizar por".
    void RadioGroupTipoListadoClick();
    //! A click on a grid title: the column added to the hidden ordering list once the user confirms.
    void qnDBGridConsultaTitleButtonClick(const QString &campo);

private:
    void crearSeleccion();
    void crearResultado();
    PeticionListado peticionListado();

    SeleccionListado347 m_campos;
};

extern QPointer<TFormListado347> FormListado347;
