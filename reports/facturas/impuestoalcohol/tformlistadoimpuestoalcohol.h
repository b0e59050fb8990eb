#pragma once

#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"
#include "reports/facturas/impuestoalcohol/consultaimpuestoalcohol.h"

#include <QPointer>

class QPlainTextEdit;
class TListasOrdenacion;
class TqnIBQuery;
class TqnRadioGroup;

//! "Listado Impuestos Alcoholes": the alcohol the company's sales invoices carry, for the excise
//! declarations of a beverage distributor, in one of two modes its opener sets in
//! `TipoListadoEntrada` and the user cannot change: 0 litres per grade and type of alcohol
//! ("  Resumen por Grados "), 1 tax seals per capacity ("  Resumen por Precintas"). The rows are
//! ordered by the items of two lists and one direction; "  OBTENER EL LISTADO" runs and prints (the
//! listing type follows mode and listing kind, 8800 to 8835), "Selección" only runs.
class TFormListadoImpuestoAlcohol : public TFormInforme
{
    Q_OBJECT
    Q_PROPERTY(int TipoListadoEntrada MEMBER TipoListadoEntrada)

public:
    explicit TFormListadoImpuestoAlcohol(QWidget *parent = nullptr);
    ~TFormListadoImpuestoAlcohol() override;

    //! The mode the opener asks for: 0 grades, 1 seals.
    int TipoListadoEntrada = 0;
    //! The mode of this showing.
    bool ResumenPorGrados = true;
    //! The ORDER BY line of the last run.
    QString OrderByListado;

    // --- Selection page --------------------------------------------------------------------------
    TqnDBEditLookup *ClientesDesde, *ClientesHasta, *GradosDesde, *GradosHasta, *SeriesDesde, *SeriesHasta,
        *TiposAlcoholDesde, *TiposAlcoholHasta, *PrecintasDesde, *PrecintasHasta;
    QCheckBox *CBClientesTodos, *CBFechasTodas, *CBGradosTodos, *CBSeriesTodas, *CBTipoAlcoholTodos,
        *CBPrecintasTodas;
    QDateEdit *FechasDesde, *FechasHasta;
    TqnRadioGroup *suiRGTipoListado, *RadioGroupTipoListado;
    TListasOrdenacion *Ordenacion;
    QPlainTextEdit *MemoExplicacion;
    QPushButton *BotonConfirmar, *qnBotonCerrar;

    // --- Result page ---------------------------------------------------------------------------
    PaginaResultado *Grados, *Precintas;
    TqnDBGrid *qnDBGridConsultaResumenGrado, *qnDBGridConsultaResumenPrecintas;
    QPushButton *BotonColumnas, *SpeedButtonSeleccionConsulta, *SpeedButtonListadoConsulta, *SpeedButton1,
        *SpeedButtonCerrar;

    void FormShow() override;
    //! The mode and the listing kind: the grid, the filters, the kinds' texts and the ordered list.
    void RadioGroupTipoListadoClick();
    //! The ordered list emptied and the mode's items loaded, the listing kind's two moved across.
    void EstablecerOrdenacion();
    //! "Listado": the notice before any run (or after a failed one), else the print dialog.
    void ImprimirListadoAlcohol();
    //! A click on a column title: the column's item added to the ordered list once the user agrees.
    void TituloPulsado(TqnDBGrid &rejilla, const QString &campo);
    //! The selection as the page holds it.
    SeleccionAlcohol Seleccion() const;
    //! The query of the mode.
    TqnIBQuery *ConsultaModo() const;

private:
    void crearSeleccion();
    PaginaResultado *crearPagina(bool grados);
    PeticionListado peticion();

    SeleccionAlcohol m_seleccion;
    QGridLayout *m_rangos = nullptr;
    int m_filaTipos = 0;
};

extern QPointer<TFormListadoImpuestoAlcohol> FormListadoImpuestoAlcohol;
