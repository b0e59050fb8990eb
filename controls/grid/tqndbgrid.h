#pragma once

#include "controls/common/wincolor.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <memory>
#include <optional>

namespace data {
class DataSet;
class DataSource;
class Field;
} // namespace data

class IniFile;
class ModeloRejilla;
class PieRejilla;

//! Where a grid keeps its column layout: an INI file, a section and the delimiter that
//! joins width, title, flag and group in each line.
struct TIniAttributes
{
    bool Enabled = false;
    QString FileName;
    //! Empty: the name of the form that holds the grid followed by the grid's name.
    QString SectionName;
    QString Delimiter = QStringLiteral(";;");
    //! After loading, design columns missing from the file are appended.
    bool CheckNewFields = false;
};

//! The suite's data grid: a table view over one dataset (through the shared table model,
//! rows fetched as the view needs them), its columns given by a column list of entries
//! "field TAB width TAB title TAB flag TAB group", a footer row, check-box columns, colours
//! in the suite's Windows values, title buttons, Enter-as-Tab column movement and the column
//! layout kept in INI files.
class TqnDBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit TqnDBGrid(QWidget *parent = nullptr);
    ~TqnDBGrid() override;

    //! Shown when fetching the grid's rows fails part way (the server gone).
    static const char *const kLecturaIncompleta;

    // --- Data ------------------------------------------------------------------------------
    data::DataSource *DataSource() const;
    void setDataSource(data::DataSource *source);
    data::DataSet *dataSet() const;
    //! Field of a column; null when the dataset lacks it.
    data::Field *campoColumna(int columna) const;

    // --- Column list -----------------------------------------------------------------------
    //! The columns shown, in order. Changes show after ApplySelected().
    QStringList Selected;
    void ApplySelected();
    //! Columns from the dataset's visible fields instead of the column list.
    bool UseTFields = false;
    //! Width in pixels of a width in characters, with the grid's font, the cell's margins included.
    int anchoPixeles(int caracteres) const;
    //! The same with the metrics of another type.
    int anchoPixeles(int caracteres, const QFontMetrics &fm) const;
    //! The width a column takes at the layout's width in characters: never less than a short
    //! text field's widest value needs (its display width: its size, or what the module set for
    //! the names its codes show as), than a date field's date (anchoFecha) nor than its title
    //! needs to show whole in two lines. Long texts (names, notes) and numbers keep the layout's
    //! width.
    int anchoColumna(int columna, int caracteres) const;
    //! The width a date, time or date-time field needs to show whole: a date in its display
    //! format (without one: the short date, the long time, or both for a date-time), or the
    //! current row's text when that is wider; measured with `fm`, the type its rows are painted in.
    int anchoFecha(const data::Field &f, const QFontMetrics &fm) const;
    //! The type the values of a column are painted in: the grid's, or the current row's when that
    //! is wider (a bold current row).
    QFont fuenteFilas(int columna) const;
    //! Height of the column titles: two lines, and a line more over them when a column has a group.
    int altoTitulos() const;
    //! The group title of a column (empty: none).
    QString grupoColumna(int columna) const;
    //! Whether some column has a group title.
    bool conGrupos() const;
    //! A field text longer than this many characters is free text: its column keeps the layout's width.
    static constexpr int kTextoCorto = 25;

    // --- Layout file -----------------------------------------------------------------------
    TIniAttributes IniAttributes;
    //! The section the layout goes to (see TIniAttributes::SectionName).
    QString seccionIni() const;
    //! Writes the layout; false (after a warning where one applies) when nothing was saved.
    bool SaveToIniFile();
    //! Reads the layout; false when nothing changed.
    bool LoadFromIniFile();

    // --- The suite's additions ---------------------------------------------------------------
    bool MoveByRow = true;
    bool EnterToTab = true;
    bool GuardarColumnas = true;
    bool FiltrarRejillas = true;
    int Visor = 0;
    //! Copy of the column list taken by the first CargarListaInicial(); null until then.
    const QStringList *ListaInicialColumnas() const { return m_listaInicial.get(); }
    void CargarListaInicial();
    void CambioVisor(int visor, const QSet<int> &columnas);
    void CambiarDisplayLabel(const QString &Columna, const QString &NuevoDisplayLabel);
    void GuardarListaColumnas();
    void CargarListaColumnas();
    void Comprobar_rejillas();

    //! Folder of "Rejillas.ini": the program's data folder unless set (tests).
    static QString carpetaRejillas();
    static void setCarpetaRejillas(const QString &carpeta);
    static QString ficheroRejillas();

    // --- Footer ------------------------------------------------------------------------------
    void setMostrarPie(bool mostrar);
    bool mostrarPie() const { return m_mostrarPie; }
    void setAltoPie(int alto);
    void setFooterValue(const QString &campo, const QString &texto);
    QString footerValue(const QString &campo) const;
    void limpiarPies();
    //! Each column's footer := the display text of the totals field named after the column's
    //! field, or the field paired with it (column, totals field). Nothing while closed.
    void RellenarPies(data::DataSet &totales, const QList<QPair<QString, QString>> &pares = {});
    //! Asks OnUpdateFooter for the footer values and repaints them.
    void ActualizarPies();
    std::function<void(TqnDBGrid &grid)> OnUpdateFooter;
    //! Colour of one footer cell (brush), told the column's field name.
    std::function<void(const QString &campo, QColor &fondo)> OnDrawFooterCell;

    // --- Control types -----------------------------------------------------------------------
    //! Lines "FIELD;CheckBox;checked;unchecked".
    QStringList ControlType;
    void SetControlType(const QString &campo, const QString &tipo, const QString &valores);

    // --- Look ---------------------------------------------------------------------------------
    void setTitleColor(wincolor::TColor color);
    void setFooterColor(wincolor::TColor color);
    void setFooterCellColor(wincolor::TColor color);
    //! Every other row; none (clNone-like 0x1FFFFFFF) for plain rows.
    void setAlternatingRowColor(wincolor::TColor color);
    //! The active row's background and text.
    void setActiveRowColors(wincolor::TColor fondo, wincolor::TColor texto);
    //! Whole-row selection.
    void setRowSelect(bool filas);
    //! Colours of a cell: field, brush, font, and whether the row is the active one.
    std::function<void(data::Field *campo, QColor &fondo, QColor &texto, QFont &fuente, bool activa)> OnCalcCellColors;
    //! Owner drawing after the default drawing of each data cell.
    std::function<void(QPainter &painter, const QRect &rect, int columna, data::Field *campo, bool seleccionada)> OnDrawColumnCell;
    void DefaultDrawColumnCell(QPainter &painter, const QRect &rect, int columna, data::Field *campo, bool seleccionada);

    // --- Titles and keys ----------------------------------------------------------------------
    //! Colour of a title: told a column's field name for its title, and a group's text for the
    //! band over its columns; an invalid colour keeps the titles' colour.
    std::function<void(const QString &nombre, QColor &fondo)> OnCalcTitleAttributes;
    //! The colour a column's title (`grupo` false) or its group band is painted in.
    QColor colorTitulo(int columna, bool grupo) const;
    bool TitleButtons = false;
    std::function<void(const QString &campo)> OnTitleButtonClick;
    //! Keys the grid handles or withholds still reach this; a key set to 0 is consumed.
    std::function<void(int &key, Qt::KeyboardModifiers shift)> OnKeyDown;

    // --- Expand button ------------------------------------------------------------------------
    //! A button in the cells of one column that shows `panel` under the cell of the active row;
    //! `antes` runs before it shows, `despues` after it hides.
    void setBotonExpandir(const QString &campo, QWidget *panel, std::function<void()> antes,
                          std::function<void()> despues);
    bool expandido() const;
    //! Opens the panel under the active row's cell, as a click on its button does (nothing while
    //! it is open there, or without a button or rows).
    void expandir();
    void plegar();

    // --- Fixed columns, title lines and grouped rows -----------------------------------------
    //! The first `columnas` columns stay at the left edge while the others scroll sideways: a
    //! second view over the same rows shows them there, scrolled, selected and sized with the
    //! grid (0: none).
    void setColumnasFijas(int columnas);
    int columnasFijas() const { return m_columnasFijas; }
    //! The view of the fixed columns (null without them).
    QTableView *vistaFija() const;
    //! Width in pixels the fixed columns take at the left of the rows (0 without them).
    int anchoFijo() const;
    //! Lines of the column titles: two unless set (a line more over them when a column has a group).
    void setLineasTitulo(int lineas);
    int lineasTitulo() const { return m_lineasTitulo; }
    //! The field whose value shows once per run of rows holding the same value, in the run's first
    //! row: the rows of one article under one heading (empty: every row shows it).
    void setCampoAgrupado(const QString &campo);
    QString campoAgrupado() const { return m_campoAgrupado; }
    //! Whether `celda` is of the grouped field and its row holds the value of the row above it.
    bool repiteGrupo(const QModelIndex &celda) const;
    //! Brings the cell into sight; with fixed columns, out from under them.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    void TitleButtonClick(const QString &campo);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    friend class ModeloRejilla;
    friend class PieRejilla;
    friend class DelegadoRejilla;
    friend class CabeceraRejilla;
    friend class VistaFija;
    struct Casilla
    {
        QString marcado;
        QString desmarcado;
    };
    const Casilla *casilla(int columna) const;
    bool columnaSoloLectura(int columna) const;
    QString tituloColumna(int columna) const;
    bool esColumnaFlotante(int columna) const;
    //! The key with "." or "," turned into the decimal separator where the column asks it.
    bool cambiarSeparador(QKeyEvent *event, QObject *destino);
    bool pasarAlBase(QKeyEvent *event);
    void moverColumna(int paso);
    //! The first column wholly in sight from the left edge of the rows (-1: none shown).
    int columnaEnVista() const;
    void sincronizarFila();
    void columnaMovida(int logica, int antes, int despues);
    void columnaRedimensionada(int logica, int antes, int despues);
    void tituloPulsado(int columna);
    void avisar(const QString &texto);
    QRect rectBotonExpandir(int fila) const;
    void colocarPanel();
    bool mismoDelimitadorVacio() const;
    //! The report form's name (`pasarVentanaPrincipal`: the name grids hosted in the main window
    //! used to take, the main window's own).
    QString nombreFormulario(bool pasarVentanaPrincipal = false) const;
    //! The section a layout is read from: the grid's own, or the one it used to save to.
    QString seccionLectura(const IniFile &ini) const;

    std::unique_ptr<ModeloRejilla> m_modelo;
    PieRejilla *m_pie = nullptr;
    std::unique_ptr<QStringList> m_listaInicial;
    bool m_primeraVez = true;
    bool m_dentro = false;
    bool m_destruyendo = false;
    //! The last failed layout save shown to the user; the same failure is not shown again
    //! until a save succeeds (saves follow every focus change).
    QString m_ultimoFallo;
    bool m_sincronizando = false;
    bool m_aplicando = false;
    bool m_geometria = false;
    bool m_mostrarPie = false;
    int m_altoPie = 23;
    QHash<QString, QString> m_pies; // upper-cased field name -> text
    QHash<QString, Casilla> m_casillas;
    QStringList m_titulos;
    QStringList m_grupos;
    QList<bool> m_soloLectura;
    std::optional<QColor> m_colorAlterno;
    QColor m_colorPie;
    QColor m_colorCeldaPie;
    QString m_campoExpandir;
    QWidget *m_panel = nullptr;
    std::function<void()> m_antesExpandir, m_despuesPlegar;
    int m_filaExpandida = -1;
    //! The fixed columns' view and its state kept in step with the grid.
    void colocarVistaFija();
    void sincronizarVistaFija();
    QTableView *m_fija = nullptr;
    int m_columnasFijas = 0;
    int m_lineasTitulo = 2;
    QString m_campoAgrupado;
};
