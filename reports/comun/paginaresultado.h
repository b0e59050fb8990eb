#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TFormInforme;
class TqnDBEditLookup;
class TqnDBGrid;
class TqnRadioGroup;
namespace data {
class DataSet;
}

//! A widget's object name and, when given, the form's field the page writes the widget into, so
//! a form keeps the member names its callers know without copying each widget by hand:
//! `n.rejilla = MIRANDEL_CONTROL(qnDBGridMovimientos)` names the grid and fills the member.
template<typename T>
struct NombreControl
{
    const char *nombre = nullptr;
    T **campo = nullptr;
    NombreControl() = default;
    NombreControl(const char *n)
        : nombre(n)
    {
    }
    NombreControl(const char *n, T *&c)
        : nombre(n)
        , campo(&c)
    {
    }
    operator const char *() const { return nombre; }
    //! Writes the widget into the form's field, if any; answers it.
    T *Publicar(T *w) const
    {
        if (campo)
            *campo = w;
        return w;
    }
};
template<typename T>
NombreControl(const char *, T *&) -> NombreControl<T>;
//! A control named as the form's field that holds it.
#define MIRANDEL_CONTROL(campo) NombreControl(#campo, campo)

//! The object names of a result page's widgets; a button left null is not made.
struct NombresResultado
{
    NombreControl<QWidget> pagina;
    NombreControl<TqnDBGrid> rejilla;
    NombreControl<QPushButton> columnas;
    NombreControl<QPushButton> ordenacion;
    NombreControl<QPushButton> hojaResumen;
    NombreControl<QPushButton> listado;
    NombreControl<QPushButton> excel;
    NombreControl<QPushButton> cerrar;
    //! The currency pair: the company currency's button and the secondary currency's.
    NombreControl<QPushButton> monedaEmpresa;
    NombreControl<QPushButton> monedaSecundaria;
};

//! The paging bar of a result page ("Paginar por ..."). The grouping is chosen either in a combo
//! in the bar (`combo`: the bar also holds the day picker and ends with the currency pair) or in
//! a radio group " Paginado por ...  " under the grid beside the day picker (`radios`: the bar then
//! shows the current grouping, `etiqueta` "Agrupado Por" and `texto`). Then "Buscar" (the search
//! window of the hidden lookup `busqueda` over the group list) and the steps "<" and ">".
struct NombresPaginacion
{
    NombreControl<QComboBox> combo;
    NombreControl<TqnRadioGroup> radios;
    NombreControl<QLabel> etiqueta;
    NombreControl<QLineEdit> texto;
    NombreControl<QDateEdit> dia;
    NombreControl<QPushButton> buscar;
    NombreControl<QPushButton> anterior;
    NombreControl<QPushButton> siguiente;
    NombreControl<TqnDBEditLookup> busqueda;
};
//! What the paging bar's controls do: a grouping chosen, a day picked, "Buscar", "<", ">", and a
//! row chosen in the search window.
struct AccionesPaginacion
{
    std::function<void()> elegir;
    std::function<void(QDate)> dia;
    std::function<void()> buscar, anterior, siguiente;
    std::function<void(TqnDBEditLookup *)> confirmar;

    //! The actions of a form whose handlers bear the sales reports' names: `AgrupadoPorClick`,
    //! `FechaInicialGrupoCloseUp(QDate)`, `SpeedButtonBuscarGrupoClick`, `GrupoAnterior`,
    //! `GrupoSiguiente` and `qnDBEditLookupGrupoConfirmarCambios(TqnDBEditLookup *)`.
    template<typename Formulario>
    static AccionesPaginacion De(Formulario *f)
    {
        return {.elegir = [f] { f->AgrupadoPorClick(); },
                .dia = [f](QDate dia) { f->FechaInicialGrupoCloseUp(dia); },
                .buscar = [f] { f->SpeedButtonBuscarGrupoClick(); },
                .anterior = [f] { f->GrupoAnterior(); },
                .siguiente = [f] { f->GrupoSiguiente(); },
                .confirmar = [f](TqnDBEditLookup *l) { f->qnDBEditLookupGrupoConfirmarCambios(l); }};
    }
};

//! A footer that shows each of `campos` under the totals field of the same name, or, written
//! "COLUMNA=CAMPO", a grid column under a totals field of another name.
QList<QPair<QString, QString>> PiesDeCampos(std::initializer_list<const char *> campos);
//! Closes each of the datasets given (none: skipped).
void CerrarDatos(std::initializer_list<data::DataSet *> datos);
//! A footer a report adds up itself: `valor` under the grid's column of `campo`, shown as the
//! column's field shows its values (its display descriptor or format), so that rows and footer
//! never differ in decimals or symbol.
void PieComoColumna(TqnDBGrid &rejilla, const QString &campo, double valor);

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
    //! A row of the report's own between the grid and the buttons under it (made on first use).
    QHBoxLayout *FilaPropia();

    //! The paging bar over `grupos` ("Ninguno", "Series", "Fechas", ...), as `nombres` says, its
    //! controls wired to `acciones`; its steps start disabled.
    void CrearPaginacion(const QStringList &grupos, const NombresPaginacion &nombres, const AccionesPaginacion &acciones);

    //! The suite's colours of a result grid: a grid of documents (titles and footer), of lines
    //! (one colour for titles and footer, white footer cells, alternate rows, the footer of
    //! `resaltado` in the info colour) or of sums (titles, footer and alternate rows).
    enum class Colores { Documentos, Lineas, Sumas };
    void AplicarColores(Colores colores, const QString &resaltado = {});

    // --- Grid --------------------------------------------------------------------------------
    //! The grid's designed columns (`FIELD\twidth\tTitle` lines) and the fields it shows as
    //! controls (`FIELD;CheckBox;1;0`), applied.
    void Columnas(const QStringList &columnas, const QStringList &controles = {});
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
    //! What a double click does instead, when set (a report that opens something else than a
    //! document: an article).
    std::function<void()> DobleClick;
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
    //! A run brings its page to the front; off for a report whose run leaves the page that is
    //! shown (the rows are on this page for when the user goes to it).
    bool MostrarAlEjecutar = true;
    //! The column layouts of the rows and the totals in a pair of currencies (company, shown).
    std::function<void(int monedaEmpresa, int monedaMostrada)> DisenoFilas, DisenoTotales;
    //! A run shows the amounts in the currency the buttons show (off: in the company currency,
    //! the buttons left as they are); the steps that open the rows again keep it.
    bool EjecucionEnMonedaMostrada = false;

    //! The run: false after an error (already shown).
    bool Ejecutar();
    //! The amounts of rows and totals shown in `moneda` (no query runs), the grid and footer
    //! repainted.
    void MostrarMoneda(int moneda);
    //! The grid and its footer repainted from the datasets as they stand.
    void Repintar();

private:
    //! The display formats every number of the page owes its user, in `moneda`: the fields of rows
    //! and totals that no layout gave one take their kind's, each total that of its column.
    void Formatos(int moneda);

    TFormInforme &m_formulario;
    QHBoxLayout *m_filaPropia = nullptr;
};
