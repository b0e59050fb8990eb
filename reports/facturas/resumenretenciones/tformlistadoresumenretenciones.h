#pragma once

#include "reports/comun/tforminforme.h"
#include "reports/facturas/resumenretenciones/consultaresumenretenciones.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TFormQRResumenIRPF;
class TqnDBEditLookup;

//! "  Listado Resumen de Retenciones": the selection of the withholding summary of the company's
//! sales invoices (customers, invoice dates, invoice series with the numbers typed under them), a
//! dialog of its own that lists the printed summary in the preview as often as asked until
//! "&Cancelar" closes it. A selection the check refuses ("Selección no válida") lists nothing.
class TFormListadoResumenRetenciones : public QDialog
{
    Q_OBJECT
public:
    explicit TFormListadoResumenRetenciones(QWidget *parent = nullptr);
    ~TFormListadoResumenRetenciones() override;

    TqnDBEditLookup *ClientesDesde, *ClientesHasta;
    QCheckBox *ClientesTodos;
    QDateEdit *FechasDesde, *FechasHasta;
    QCheckBox *FechasTodas;
    TqnDBEditLookup *SeriesDesde, *SeriesHasta;
    QCheckBox *SeriesTodas;
    QLineEdit *FacturasDesde, *FacturasHasta;
    QPushButton *qnButtonListarResumen, *BotonCancelar;

    //! The selection as the dialog holds it.
    SeleccionRetenciones Seleccion() const;
    //! What is wrong with the selection as typed (empty: nothing).
    QString ErrorSeleccion() const;
    //! " Listar Facturas": the check, then the report written, opened and previewed.
    void qnButtonListarResumenClick();

    //! Where a listed report goes (tests take it); by default the program's preview.
    static std::function<void(TFormQRResumenIRPF &informe)> MostrarInforme;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::vector<std::unique_ptr<FilaRango>> m_rangos;
    std::vector<std::unique_ptr<FilaFechas>> m_fechas;
};

extern QPointer<TFormListadoResumenRetenciones> FormListadoResumenRetenciones;
