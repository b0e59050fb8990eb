#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QHBoxLayout;
class QPushButton;
class QWidget;
class TFormInforme;
class TqnDBGrid;
namespace data {
class DataSet;
}

//! The object names of a result page's widgets; a button left null is not made.
struct NombresResultado
{
    const char *pagina = nullptr;
    const char *rejilla = nullptr;
    const char *columnas = nullptr;
    const char *ordenacion = nullptr;
    const char *hojaResumen = nullptr;
    const char *listado = nullptr;
    const char *excel = nullptr;
    const char *cerrar = nullptr;
    //! The currency pair: the company currency's button and the secondary currency's.
    const char *monedaEmpresa = nullptr;
    const char *monedaSecundaria = nullptr;
};

//! One result page of a report form: the grid with its footer, its saved layout and column
//! dialog, the standard buttons ("  Columnas" over the grid; "Ordenación Manual de la Consulta",
//! "Hoja Resumen", "Listado", the currency pair, "Excel" and "Cerrar" under it), and the run that
//! fills it: the busy panel, the rows and totals opened, the page shown, the display formats of
//! the company currency applied and the footer filled, "Error en la consulta" on a failure.
//! "Listado", "Excel", "  Columnas", "Cerrar" and the currency pair work by themselves; the
//! ordering and summary-sheet buttons are the report's to connect. The report puts its own
//! controls (a paging bar) at the start of `Arriba` or `Abajo`.
class PaginaResultado : public QObject
{
    Q_OBJECT

public:
    PaginaResultado(TFormInforme &formulario, const QString &titulo, const NombresResultado &nombres);

    QWidget *Pagina;
    TqnDBGrid *Rejilla;
    QPushButton *BotonColumnas = nullptr, *BotonOrdenacion = nullptr, *BotonHojaResumen = nullptr,
                *BotonListado = nullptr, *BotonExcel = nullptr, *BotonCerrar = nullptr;
    QPushButton *MonedaEmpresa = nullptr, *MonedaSecundaria = nullptr;
    //! The rows above and under the grid.
    QHBoxLayout *Arriba, *Abajo;

    // --- Grid --------------------------------------------------------------------------------
    //! The grid's layout file, by name, in the grids' folder.
    QString Fichero;
    //! The column list as designed, kept for the column dialog (taken by CargarDisposicion).
    QStringList ListaInicial;
    //! What the column dialog's default button does (none: the button is ignored).
    std::function<void()> ColumnasPorDefecto;
    //! The prefix of the Excel column sets.
    QString PrefijoExcel;
    //! A double click opens this document type with the id of the current row's field (type 0:
    //! nothing).
    int TipoDocumento = 0;
    QString CampoDocumento;
    //! The layout file's path.
    QString RutaFichero() const;
    //! Keeps the designed columns and loads the saved layout when there is one.
    void CargarDisposicion();

    // --- Run -----------------------------------------------------------------------------------
    //! The rows the grid shows and the totals of its footer (none: no footer values).
    data::DataSet *Filas = nullptr;
    data::DataSet *Totales = nullptr;
    //! The footer: a grid column and the totals field shown under it (empty: every column under
    //! the totals field of its name).
    QList<QPair<QString, QString>> Pies;
    //! Builds the statements of the rows and totals (or fills the rows itself).
    std::function<void()> Construir;
    //! The page closes the rows and totals before `Construir` and opens them after it (totals
    //! first). Off for a report whose `Construir` fills its own table.
    bool AbrirDatasets = true;
    //! The column layouts of the rows and the totals in a pair of currencies (company, shown).
    std::function<void(int monedaEmpresa, int monedaMostrada)> DisenoFilas, DisenoTotales;

    //! The run: false after an error (already shown).
    bool Ejecutar();
    //! The amounts of rows and totals shown in `moneda` (no query runs), the grid and footer
    //! repainted.
    void MostrarMoneda(int moneda);
    //! The grid and its footer repainted from the datasets as they stand.
    void Repintar();

private:
    TFormInforme &m_formulario;
};
