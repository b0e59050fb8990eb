#pragma once

#include "reports/estadisticas/comun/consultarankingventas.h"
#include "reports/estadisticas/comun/tformestadisticasclientes.h"
#include "reports/estadisticas/comun/regeneracionestadisticas.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QMenu;
class QPlainTextEdit;
class QSpinBox;

//! The customer sales by month: the customers' sales of a range of years, read from the stored
//! customer statistics, with a column per month (one row per customer and year) or the year's
//! sums. The selection narrows customer groups, customers, zones, types and agents and may cover
//! the company group (for users of level 1 to 3); a year of the statistics can be regenerated from
//! a menu of years. The detail page re-runs with the ordering lists ("Selección"), prints through
//! the stored listings and exports to Excel.
class TFormEstadisticasClientesPorMes : public TFormEstadisticasClientes
{
    Q_OBJECT

public:
    explicit TFormEstadisticasClientesPorMes(QWidget *parent = nullptr);
    ~TFormEstadisticasClientesPorMes() override;

    // --- Selection page ------------------------------------------------------------------------
    QSpinBox *RxSpinEditDesdeAnio = nullptr, *RxSpinEditHastaAnio = nullptr;
    //! The years to regenerate, rebuilt each time "Regenerar" is ticked.
    QMenu *PopupMenuRegenerar = nullptr;

    //! The ORDER BY clause of the next run.
    QString OrderByEstadistica;
    //! Statistics rows of the last run skipped for a month outside 1 to 12.
    int FilasOmitidas = 0;
    //! The session's access level (tests set another).
    std::function<int()> NivelAcceso;

    // --- Steps ----------------------------------------------------------------------------------
    void FormShow() override;
    //! The selection as the controls hold it, with the ORDER BY clause.
    SeleccionClientesMes SeleccionActual() const;
    void PrepararOrderBy();
    void PrepararConsulta() override;
    //! The run with the monthly grid detached, under the busy panel, then the detail page.
    bool EjecutarConsulta();
    //! "  OBTENER EL LISTADO" and "Selección": the ordering of the lists, then the run.
    void BotonConfirmarClick();
    //! A year of the menu: the box unticked, the year's statistics regenerated.
    ResultadoRegeneracion N20081Click(int anio);
    //! "Listado": the run first when the statistics were not read, then the print dialog.
    void ImprimirConsulta();
    //! 1700 monthly, 1710 yearly.
    int TipoListadoActual() const;

private:
    void crearSeleccion();
    void crearDetalle();
};

extern QPointer<TFormEstadisticasClientesPorMes> FormEstadisticasClientesPorMes;
