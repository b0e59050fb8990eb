#pragma once

#include "reports/comun/tforminforme.h"
#include "reports/estadisticas/comun/consultarankingventas.h"

#include <QStringList>

class PaginaResultado;
class QCheckBox;
class QHBoxLayout;
class QPlainTextEdit;
class QVBoxLayout;
class PeticionListado;
class QGridLayout;
class TListasOrdenacion;
class TqnRxMemoryData;
class TqnRadioGroup;

//! What the two customer statistics forms (the sales ranking, the customer sales by month) share:
//! the listing type (monthly or yearly), and the detail page with the monthly grid (the page's,
//! January's share drawn as a bar) and the yearly grid, one shown at a time, both keeping their
//! layout in the form's file; the ordering lists and the buttons "Selección", "Gráfico" (hidden),
//! "Listado", "Excel", "  Columnas" and "Cerrar". A run fills the table of the type chosen.
class TFormEstadisticasClientes : public TFormInforme
{
    Q_OBJECT

public:
    TFormEstadisticasClientes(QWidget *parent, const char *nombre, const QString &titulo);
    ~TFormEstadisticasClientes() override;

    TqnRadioGroup *RadioGroupTipoListado = nullptr;
    QCheckBox *CheckBoxConsolidarEmpresas = nullptr, *CheckBoxRegenerarEstadisticas = nullptr;
    QPushButton *SpeedButtonConsolidar = nullptr, *SpeedButtonRegenerar = nullptr;
    QPushButton *BotonConfirmar = nullptr, *SpeedButton1 = nullptr, *qnBoton1 = nullptr;
    QPlainTextEdit *MemoExplicacion = nullptr;
    PaginaResultado *Detalle = nullptr;
    QWidget *TabSheetDetalle = nullptr;
    TqnDBGrid *qnDBGridEstadisticasMensuales = nullptr, *qnDBGridEstadisticasAnuales = nullptr;
    TListasOrdenacion *ListasOrden = nullptr;
    QPushButton *SpeedButtonSeleccionConsulta = nullptr, *SpeedButtonListadoConsulta = nullptr,
                *SpeedButtonExcel = nullptr, *SpeedButtonGraficoAnio = nullptr, *SpeedButtonCerrar = nullptr,
                *BotonColumnas = nullptr;

    //! The yearly listing type is chosen.
    bool Anual() const;
    //! The result table of the chosen listing type.
    TqnRxMemoryData *TablaResultado() const;
    //! Builds and opens the statistics query and folds it into the result table.
    virtual void PrepararConsulta() = 0;
    //! "Excel": the grid shown, with no file prefix.
    void SpeedButtonExcelClick();
    //! "  Columnas": the column dialog of the grid shown.
    void BotonColumnasClick();

protected:
    //! The detail page: its layout file, the monthly grid's designed columns, the captions of the
    //! ordering lists and the direction chosen at first (0 "Asc", 1 "Desc").
    void CrearDetalle(const QString &fichero, const QStringList &columnasMensuales, const QStringList &camposOrden,
                      int direccion);
    //! The end of the selection page: the explanation `explicacion` (hidden; "Explicación del
    //! Listado" shows and hides it, and is itself shown only with `conBoton`), "  OBTENER EL
    //! LISTADO" running `confirmar`, "Cerrar" ("SpeedButton1") and the page's caption.
    void CerrarSeleccion(QHBoxLayout *cuerpo, QVBoxLayout *opciones, const QStringList &explicacion, bool conBoton,
                         std::function<void()> confirmar);
    //! Closes the statistics query and both result tables, before the statistics are regenerated.
    static void CerrarEstadisticasClientes();
    //! The saved layouts of both grids, when the form shows.
    void CargarDisposiciones();
    //! A range of the selection page: its title, the lookups qnDBEditLookup<raiz>Desde/Hasta, the
    //! box `casilla` captioned `todos` and the search window's caption.
    void RangoClientes(Entidad entidad, const char *titulo, const char *raiz, const char *casilla, const char *ventana,
                       QGridLayout *destino, int &fila, const char *todos = "Todos");
    //! The ranges, the ranges applied, the scope and the ORDER BY clause into `s`.
    void LeerSeleccion(SeleccionEstadisticaClientes &s, bool consolidar, const QString &orderBy) const;
    //! The listing of type `tipo` over the result table, offered as the master.
    PeticionListado PeticionTabla(int tipo) const;

    //! The codes and names the ranges write.
    RangosSeleccion m_rangos;

private:
    //! The yearly grid's designed columns, for its column dialog.
    QStringList m_listaInicialAnual;
};
