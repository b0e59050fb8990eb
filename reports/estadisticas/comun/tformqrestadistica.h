#pragma once

#include "platform/report/render/reportengine.h"
#include "reports/estadisticas/comun/consultaestadisticas.h"
#include "reports/estadisticas/comun/seleccionestadisticas.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class OrigenesInforme;
class QWidget;
class TqnIBQuery;
class TqnRxMemoryData;
namespace data {
class DataSet;
}

//! What every fixed statistics report of the article statistics form shares: the statement over
//! the delivery-note lines built from the form's selection just before the pages are made
//! (unless it is still open; `PrepararDatos` does that step alone, for a caller that only reads
//! the data), the totals worked out once into memory tables, the page header
//! with the company's name and logo or "Listado Consolidado de todas las Empresas", the subtitle,
//! the amounts in the chosen currency through the shared formatter, the columns of the second
//! stock unit only for a company that keeps two, and everything closed once the pages are made,
//! so that the next generation builds again. A report says only its statement's parts, its
//! totals, its display settings and its layout.
class TFormQREstadistica : public QObject
{
    Q_OBJECT
public:
    explicit TFormQREstadistica(QObject *parent = nullptr);
    ~TFormQREstadistica() override;

    //! Set by the form: the statistic of every company of the session's company group.
    bool ConsolidarEmpresas = false;
    //! The selection the statement is built from: the article statistics form's fields when that
    //! form exists (set at creation, through `SeleccionAbierta`), else whatever the caller gives.
    const SeleccionEstadisticas *Seleccion = nullptr;
    //! The selection of the article statistics form while it exists (null otherwise); that form
    //! sets it when it is made, so the reports read its fields without knowing the form.
    static std::function<const SeleccionEstadisticas *()> SeleccionAbierta;

    //! The report's own rows, the master of its layout.
    TqnIBQuery *qListado;

    //! Builds the data without making pages (nothing while the statement is still open): the
    //! statement opened, the memory tables emptied and filled, the display settings of the chosen
    //! currency. A caller that only reads the data (the customer preview) stops here; the data
    //! stay open until a generation closes them. A database error is shown, leaves the data closed
    //! and gives false.
    bool PrepararDatos(QString *error = nullptr);
    //! Builds the data (unless the statement is still open), makes the pages and closes the data.
    //! A database error while building is shown and ends the generation without pages (false).
    bool Preparar(QString *error = nullptr);
    //! Shows the report in the program's preview and waits until the preview is closed.
    bool Previsualizar(QWidget *padre = nullptr);
    //! How a report is shown (tests take it): by default the program's preview, modally.
    static std::function<bool(TFormQREstadistica &informe, QWidget *padre)> MostrarInforme;

    report::ReportEngine &Motor() { return m_motor; }
    //! The parts of the common statement this report asks for.
    virtual PartesConsultaEstadisticas Partes() const = 0;
    //! The statement of the current selection: the common statement with this report's parts. A
    //! report that prints rows the server left in a table of its own gives its statement here.
    virtual ConsultaLineas Consulta() const;
    //! The company keeps two stock units (`DOBLESTOCK`).
    static bool DobleStock();
    //! The text a field shows through its display descriptor.
    static QString Texto(data::DataSet &ds, const QString &campo);
    //! An item in the benefit reports' bold type.
    static report::ReportItem Negrita(report::ReportItem i);

protected:
    //! The report's title and layout (page header from Cabecera, then its own bands).
    virtual report::Layout Diseno() = 0;
    //! The totals into the memory tables, right after the statement opened.
    virtual void CalcularTotales() = 0;
    //! The display settings of the statement and the memory tables for the chosen currency.
    virtual void DisenarCampos(int monedaEmpresa, int moneda) = 0;
    //! Before the statement is built and opened (a report that shows its progress starts here).
    virtual void AntesDeConsultar() {}
    //! After the data were closed: once the pages are made, or the build failed.
    virtual void DespuesDeCerrar() {}
    //! The memory tables the report fills, closed after every generation.
    std::vector<TqnRxMemoryData *> Tablas;
    //! A memory table of the report, offered to the layout under its name.
    TqnRxMemoryData *CrearTabla(const char *nombre);
    //! What starts a totals row (with its sums at 0), and what adds a row of `qListado` into it.
    using NuevaFilaTotales = std::function<void(data::DataSet &t)>;
    using AcumularFila = std::function<void(data::DataSet &t, data::DataSet &fila)>;
    //! One pass over the rows of `filas` (by default `qListado`), which come ordered by the
    //! `claves` fields: each run of rows with the same keys makes one row of `t`, its key fields of
    //! the same names set (rows without a key make one row with it empty). The rows are left on
    //! the first.
    void TotalesPorGrupo(data::DataSet &t, const QStringList &claves, const NuevaFilaTotales &nueva,
                         const AcumularFila &acumular);
    static void TotalesPorGrupo(data::DataSet &filas, data::DataSet &t, const QStringList &claves,
                                const NuevaFilaTotales &nueva, const AcumularFila &acumular);
    //! The one row of `t` that adds up every row of `filas` (by default `qListado`), with its sums
    //! at 0 when there are none.
    void TotalGeneral(data::DataSet &t, const NuevaFilaTotales &nueva, const AcumularFila &acumular);
    static void TotalGeneral(data::DataSet &filas, data::DataSet &t, const NuevaFilaTotales &nueva,
                             const AcumularFila &acumular);

    //! The page header every statistics report prints: date, page, title, the company's name and
    //! logo or the consolidated label, and the subtitle; the title centred and the date and page
    //! at the right of a line `ancho` mm wide (190 on a portrait page, 277 on a landscape one).
    report::Band Cabecera(const QString &titulo, double ancho = 190) const;
    //! Shows the company or the consolidated label and writes the subtitle.
    void AntesCabecera(report::BandPrintEvent &e) const;
    //! The family's header band, `alto` high: the family's code and name, `altoCampos` high, in
    //! bold of `puntos` points; its footer is the family's totals band.
    static report::Band BandaFamilia(double alto, double altoCampos, double puntos);
    //! The benefit reports' title band of page 1: the common header, over a line `ancho` mm wide,
    //! with the selection block below it; `ademas` fills the report's own items of the band.
    report::Band BandaTitulo(const QString &titulo, double ancho = 190,
                             std::function<void(report::BandPrintEvent &)> ademas = {});
    //! The benefit reports' page header from page 2 on: date, page and title; the caller adds
    //! the column heads.
    static report::Band BandaCabeceraPagina(const QString &nombre, const QString &titulo, double derecha);
    //! A layout of the benefit reports: the title band opens page 1, the page header starts with
    //! page 2.
    static report::Layout DisenoBase(const QString &nombre, const QString &titulo);

private:
    void despuesDeImprimir();
    void prepararMotor();

    std::unique_ptr<OrigenesInforme> m_origenes;
    report::ReportEngine m_motor;
    QString m_subtitulo;
};
