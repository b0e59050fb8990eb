#pragma once

#include "reports/comun/rangosinforme.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

class BusyPanel;
class PaginaResultado;
class PeticionListado;
class QAbstractButton;
class QCheckBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QLineEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TqnDBEditLookup;
class TqnDBGrid;
class TqnIBQuery;
namespace data {
class DataSet;
}

//! How a selection row of an entity differs from the entity table: its title, the text of its
//! "all" box, its controls' names (empty: <Nombre>Desde, <Nombre>Hasta and <Nombre> followed by
//! the box's text, "ClientesTodos", "FamiliasTodas"), the
//! widget it is built in (none: the grid's), a lookup statement and columns of its own, no to
//! end, no handlers of the edits (the report wires them itself; the "all" box still greys and
//! empties them) and what runs after a click on "all".
struct OpcionesRango
{
    QString titulo;
    QString todos;
    QString desde, hasta, casilla;
    QWidget *padre = nullptr;
    QStringList sql, formato;
    bool conHasta = true;
    bool enlazar = true;
    std::function<void()> despuesTodos;
    //! A date range's fields the pickers write their day into (start of day) whenever it changes.
    QDateTime *fechaDesde = nullptr, *fechaHasta = nullptr;
    //! The caption of the lookups' search window, when not the lookup's own.
    QString ventana;
};

//! A from/to range on a selection page: the entity, its title and controls.
struct FilaRango
{
    const DefinicionEntidad *def = nullptr;
    QString titulo;
    TqnDBEditLookup *Desde = nullptr, *Hasta = nullptr;
    //! The edits the user types the ends into (the lookups, or plain edits of a range wired by hand).
    QLineEdit *TextoDesde = nullptr, *TextoHasta = nullptr;
    QCheckBox *Todos = nullptr;
    //! The series row these document numbers go with: the check compares the ends as (series,
    //! number) pairs. None: the numbers are compared alone.
    const FilaRango *Serie = nullptr;
    //! Whether the statement bounds the from end (`hasta` false) or the to end (true), for a
    //! range whose ends count only under a condition of their own (a number bounded only with a
    //! series at that end). None: both ends while the range applies. An end not bounded is not
    //! checked.
    std::function<bool(bool hasta)> acota;
    //! False while its "all" box is ticked: the range is then not applied.
    bool Aplicado() const;
    //! The three controls, for std::tie into a form's fields.
    std::tuple<TqnDBEditLookup *, TqnDBEditLookup *, QCheckBox *> Controles() const { return {Desde, Hasta, Todos}; }
    //! The two edits typed into.
    std::tuple<QLineEdit *, QLineEdit *> Ediciones() const { return {TextoDesde, TextoHasta}; }
};

//! A date range with its "all" box.
struct FilaFechas
{
    QString nombre, titulo;
    QDateEdit *Desde = nullptr, *Hasta = nullptr;
    QCheckBox *Todas = nullptr;
    //! Whether the pickers bound the statement, for a period that is not a plain "all" box (a
    //! period picker applied only when "Especificar" is chosen). None: unless "all" is ticked.
    std::function<bool()> aplicado;
    //! What a user does to apply the pickers (untick "all", choose "Especificar").
    std::function<void()> activar;
    //! The statement reads whole months: the check compares the ends' months.
    bool meses = false;
    //! Whether it reads whole months now, for a statement that reads them for some listings only
    //! (none: as `meses` says).
    std::function<bool()> porMeses;
    //! The days the statement reads, when another control may have set one end last (none: the
    //! pickers' days).
    std::function<std::pair<QDate, QDate>()> dias;
    bool Aplicado() const;
    bool Meses() const { return porMeses ? porMeses() : meses; }
    std::pair<QDate, QDate> Dias() const;
    //! Applies the range as a user would.
    void Activar() const;
    std::tuple<QDateEdit *, QDateEdit *, QCheckBox *> Controles() const { return {Desde, Hasta, Todas}; }
};

//! A range of years typed in two spin edits ("Desde Año" / "Hasta Año").
struct RangoAnios
{
    QString titulo;
    QSpinBox *Desde = nullptr, *Hasta = nullptr;
    //! Whether the years bound the statement (none: while both edits are shown).
    std::function<bool()> aplicado;
    bool Aplicado() const;
};

//! The frame every fixed report form builds on: a borderless form that fills the main window's
//! container, with a title band, a header with the listing type and ordering labels and the help
//! button (F1), a page control whose first page is "Selección" and whose other pages hold the
//! results, and the busy panel "Cargando Datos..." shown while a query runs. It also gives the
//! pieces every selection page and result page repeats: the from/to ranges with their "all"
//! box, the run step with its error message, and the grids' saved layouts, column dialog and
//! double click.
class TFormInforme : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Tipo_Entrada MEMBER Tipo_Entrada)

public:
    explicit TFormInforme(QWidget *parent = nullptr);
    //! A report form named as the opener knows it, its window title (also in its title band, until
    //! the report writes another) and the page of the program's help its help button opens.
    TFormInforme(QWidget *parent, const char *nombre, const QString &titulo, const QString &paginaAyuda);
    ~TFormInforme() override;

    //! Which entry of the main menu opened the report, written by the opener (by this property's
    //! name) before the form shows; a report of several entries says what each value means.
    int Tipo_Entrada = 0;

    // --- Layout --------------------------------------------------------------------------------
    QFrame *Panel10;
    QLabel *fcLabelTitulo;
    QFrame *PanelBotones;
    QLabel *LabelTipoListado;
    QLabel *LabelOrdenaporPor;
    QLabel *ImagenCabecera;
    QPushButton *qnBotonAyuda;
    QTabWidget *PageControlOpciones;
    QWidget *TabSheetSeleccion;
    BusyPanel *PanelEspera;

    //! The header's listing type and ordering texts. A caption shows only with a text after it: a
    //! report that gives neither shows no empty "Tipo de Listado:" or "Ordenado por:".
    void MostrarOrden(const QString &tipoListado, const QString &ordenadoPor);
    //! The page of the program's help the help button opens.
    QString PaginaAyuda;

    //! A query of the form's own (a group list, a sum) on the session's database and, with
    //! `conTransaccion`, its transaction; its statement `sql` when given.
    TqnIBQuery *CrearConsulta(const char *nombre, bool conTransaccion = true, const QStringList &sql = {});
    //! A result page of the page control, named as the opener knows it.
    QWidget *AgregarPagina(const char *nombre, const QString &titulo);
    //! Makes a page the active one.
    void MostrarPagina(QWidget *pagina);
    //! The active page.
    QWidget *PaginaActiva() const;

    // --- Run -----------------------------------------------------------------------------------
    //! Runs the steps of a query with the busy panel shown, and hides it however they end. A
    //! failure shows "Error en la consulta" with its text and answers false. A selection the check
    //! refuses runs nothing: "Selección no válida" and false.
    bool EjecutarConPanel(const std::function<void()> &pasos);

    // --- Selection ranges ------------------------------------------------------------------------
    //! A lookup edit of codes: its statement (CODIGO, NOMBRE and the id of the table), its search
    //! columns and its scope (the company, or else the company group, set on entering it).
    TqnDBEditLookup *CrearBuscador(QWidget *padre, const char *nombre, const QStringList &sql,
                                   const QStringList &formatoCampos, bool porEmpresa);
    //! The five handlers of a from/to range: a change of the from edit stores its code and copies
    //! the text into the to edit; a change of the to edit stores its code; a row chosen in the from
    //! edit sets both names, one chosen in the to edit its own name; the "all" box greys, empties
    //! and disables the edits (its caption red while ticked) and then runs `despuesTodos`. A range
    //! without a to end passes no `hasta` and no `codHasta`/`nomHasta`.
    void EnlazarRango(TqnDBEditLookup *desde, TqnDBEditLookup *hasta, QCheckBox *todos, QString *codDesde,
                      QString *codHasta, QString *nomDesde, QString *nomHasta,
                      std::function<void()> despuesTodos = {});
    //! Ticks or unticks an "all" box as a click would.
    static void MarcarTodos(QCheckBox *todos, bool marcado);

    //! The selection row of an entity from the entity table, on row `fila` of `destino`: its
    //! title, both lookups (the table's statement, columns and scope), the "all" box (ticked) and
    //! the five handlers writing the range's codes and names into `campos`. Answers the row.
    FilaRango &CrearRango(Entidad entidad, RangosSeleccion &campos, QGridLayout *destino, int &fila,
                          const OpcionesRango &opciones = {});
    //! A range whose edits a report built and wires itself, checked with the others before a run.
    FilaRango &RegistrarRango(Entidad entidad, const QString &titulo, QLineEdit *desde, QLineEdit *hasta,
                              QCheckBox *todos);
    //! A range typed into two plain edits on row `fila` (named `desde` and `hasta`), greyed and
    //! emptied by the "all" box `todos` of another row, and checked with the others before a run.
    FilaRango &CrearRangoTexto(Entidad entidad, const QString &titulo, QGridLayout *destino, int &fila,
                               const QString &desde, const QString &hasta, QCheckBox *todos);
    //! A date range on row `fila`: two pickers and the "all" box (ticked, the pickers disabled
    //! while it is). Names: <nombre>Desde, <nombre>Hasta, <nombre>Todas unless given.
    FilaFechas &CrearRangoFechas(const QString &nombre, QGridLayout *destino, int &fila,
                                 const OpcionesRango &opciones = {});
    //! Two pickers a report built itself (a period's "Especificar", a pair of dates wired by hand),
    //! checked with the others before a run: applied while `aplicado` says so (none: while the box
    //! `todas`, if any, is unticked); `activar` is what applies them (none: unticking the box).
    FilaFechas &RegistrarRangoFechas(const QString &nombre, const QString &titulo, QDateEdit *desde, QDateEdit *hasta,
                                     QCheckBox *todas, std::function<bool()> aplicado = {},
                                     std::function<void()> activar = {});
    //! Two spin edits of years, checked with the others before a run (the from year after the
    //! to year is refused).
    RangoAnios &RegistrarRangoAnios(const QString &titulo, QSpinBox *desde, QSpinBox *hasta,
                                   std::function<bool()> aplicado = {});
    const std::vector<std::unique_ptr<RangoAnios>> &FilasAnios() const { return m_anios; }
    //! Every range and date range the check knows, in the page's order.
    const std::vector<std::unique_ptr<FilaRango>> &FilasRango() const { return m_rangos; }
    const std::vector<std::unique_ptr<FilaFechas>> &FilasFechas() const { return m_fechas; }
    //! The row of an entity (none: the page has no such range).
    const FilaRango *Rango(Entidad entidad) const;
    //! True when the page has no range of the entity or its "all" box is ticked.
    bool Todos(Entidad entidad) const;
    //! The date range of that name (none: the page has no such range).
    const FilaFechas *RangoFechas(const QString &nombre) const;
    //! True when the page has no date range of that name or its "all" box is ticked.
    bool TodasLasFechas(const QString &nombre) const;
    //! What is wrong with the selection as typed (empty: nothing): the first range, in the page's
    //! order, with a code longer than its column, a number that is not one, or a from end after
    //! its to end; the first date range whose from day is after its to day; the first range of
    //! years whose from year is after its to year.
    QString ErrorSeleccion() const;
    //! The same check over rows kept elsewhere (a dialog's own ranges that a run then reads).
    static QString ErrorFilas(const std::vector<std::unique_ptr<FilaRango>> &rangos,
                              const std::vector<std::unique_ptr<FilaFechas>> &fechas);
    //! The check before every run: says what is wrong ("Selección no válida") and answers false,
    //! so the run does not start. The frame makes it before every statement it runs
    //! (`EjecutarConPanel`, a result page's run, "  OBTENER EL LISTADO", "Listado"); an action of
    //! the report's own that runs a statement some other way is connected through `Comprobado`.
    bool SeleccionValida();
    //! `accion` run only after the check passed: for a report's own buttons, menu entries, page
    //! changes and dialogs that run a statement outside the frame's steps.
    std::function<void()> Comprobado(std::function<void()> accion);

    // --- Result grids -------------------------------------------------------------------------
    //! The grid's layout file in the program's folder.
    static QString FicheroRejilla(const QString &nombre);
    //! Switches the grid's layout store on with its file and an empty section name (the grid's
    //! "SeccionRejilla" property instead, when set).
    static void ActivarFicheroRejilla(TqnDBGrid &rejilla, const QString &fichero);
    //! Loads the grid's layout when its file exists.
    static void CargarRejilla(TqnDBGrid &rejilla, const QString &fichero);
    //! Moving or resizing a column saves the layout to the file; a double click (on a row or on
    //! the empty grid) runs `dobleClick`.
    void PrepararRejilla(TqnDBGrid &rejilla, std::function<QString()> fichero, std::function<void()> dobleClick);
    //! The column dialog: the kept design list, the layout file (created from the current layout
    //! when missing: then every column starts ticked), and on OK the chosen columns applied and
    //! saved. `porDefecto` runs instead when the dialog's default button was used (none: ignored).
    void DialogoColumnas(TqnDBGrid &rejilla, const QStringList &listaInicial, const QString &fichero,
                         const std::function<void()> &porDefecto = {});
    //! The value of a column of the grid's current row; 0 for an empty or closed grid.
    static int IdFilaActual(TqnDBGrid &rejilla, const QString &campo);

    //! The dialog the column chooser shows (tests answer it); by default modally.
    static std::function<int(QWidget &dialogo)> EjecutarDialogo;

    // --- Result pages, run and print --------------------------------------------------------------
    //! When the print dialog follows a run started from "  OBTENER EL LISTADO".
    enum class ImprimirTras {
        PrimeraEjecucion, //!< only the first run of each showing of the form (also a paging run)
        CadaEjecucion,    //!< every run from the button
        Nunca,
    };
    struct PoliticaImpresion
    {
        ImprimirTras tras = ImprimirTras::CadaEjecucion;
        //! The dialog opens after a failed run too, once the error was shown.
        bool trasFallo = true;
        //! "Listado" before any run: runs the report first (true) or does nothing (false).
        bool listadoEjecutaAntes = true;
    };
    //! The report's print policy, declared in its constructor.
    PoliticaImpresion Impresion;
    //! The report's print contract: listing type, the selection record's step (the standard one
    //! of `pasosinforme::PeticionImpresion`, the report's own, or none), datasets and master.
    std::function<PeticionListado()> Peticion;
    //! Runs when the form is closed from one of its "Cerrar" buttons, before it goes.
    std::function<void()> AlCerrar;

    //! The result page of the report's current mode, which the run fills.
    PaginaResultado *ResultadoActivo = nullptr;
    //! Runs the current result page.
    bool EjecutarInforme();
    //! "  OBTENER EL LISTADO" once the report set itself up: the run, then the print dialog as
    //! the policy says.
    void ObtenerListado();
    //! "  OBTENER EL LISTADO" of a report that adds nothing of its own: the check, then the run.
    void ConfirmarListado()
    {
        if (SeleccionValida())
            ObtenerListado();
    }
    //! Marks the first run of this showing as done without a print (a run started by paging).
    void NoImprimirTrasEjecucion() { m_imprimirPendiente = false; }
    bool NoImprimir() const { return !m_imprimirPendiente; }
    //! "Listado": the print contract handed to the print dialog; before any run the report runs
    //! first or nothing happens, as the policy says. A selection the check refuses prints nothing.
    //! The selection record the dialog receives leaves empty every range whose "all" box is
    //! ticked (see `VaciarRangosNoAplicados`), whatever the report wrote into it.
    void ImprimirListado();
    //! A print the report builds itself (its own "Listado", a record filled by hand): after the
    //! check, as "Listado" hands its contract; a selection the check refuses builds and prints
    //! nothing. Every print of a report goes through here.
    void ImprimirPeticion(const std::function<PeticionListado()> &peticion);
    //! Empties in the selection record the ranges not applied: the codes and names (series codes,
    //! document numbers) of every range whose "all" box is ticked, and a period equal to the days a
    //! ticked date range's pickers show (unless an applied range shows the same days). A field an
    //! applied range of the page also prints into is kept.
    void VaciarRangosNoAplicados(data::DataSet &registro) const;

    // --- Currency pair ---------------------------------------------------------------------------
    //! The pairs of the result pages: each shows the company and the secondary currency's flag and
    //! name once the showing is over, and all move together.
    QList<QPair<QAbstractButton *, QAbstractButton *>> ParesMonedas;
    //! The currency the amounts are shown in, and whether it is the company's.
    int MonedaActual = 0;
    bool EuroActivo() const { return Euro; }
    //! The currency pair's buttons: the amounts of the current result page shown in the company /
    //! the secondary currency; no query runs.
    void Euros();
    void Pesetas();

public slots:
    //! Every "Cerrar" button: goes back through the program.
    void Cerrar();
    //! A "Cerrar" button of the report's own: `AlCerrar` first, then as `Cerrar`.
    void CerrarInforme();
    //! The help button.
    void qnBotonAyudaClick();
    //! What the report does each time the program shows its window (not when the window system
    //! shows it again): by default nothing.
    virtual void FormShow() {}

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    //! The grids of the form format, each time their rows open, the numbers no layout formatted
    //! (FormatosPorClase, in the currency shown).
    void FormatosEnRejillas();
    void mostrarMoneda(int moneda, bool euro);
    //! The contract built and handed to the print dialog, once the check passed.
    void entregarPeticion(const std::function<PeticionListado()> &contrato);
    void cargarMonedas();
    //! Each header caption shown only while its label has a text.
    void ajustarCabecera();
    QLabel *m_tituloTipo = nullptr, *m_tituloOrden = nullptr;

    QWidget *m_cuerpo;
    bool m_imprimirPendiente = true;
    //! Set as the form is destroyed: nothing runs any more.
    bool m_cerrando = false;
    bool Euro = true;
    std::vector<std::unique_ptr<FilaRango>> m_rangos;
    std::vector<std::unique_ptr<FilaFechas>> m_fechas;
    std::vector<std::unique_ptr<RangoAnios>> m_anios;
};
