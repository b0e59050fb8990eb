#pragma once

#include "reports/comun/listadoprocedimiento.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class QPlainTextEdit;
class QRadioButton;
class TqnIBQuery;
namespace data {
class DataSource;
}

//! A range of a list report over a procedure: the entity and its row's options on the page, the
//! procedure's three parameters (flag, from, to) and the stem of its fields in the selection
//! record (empty: not written), with or without names there.
struct RangoProcedimiento
{
    Entidad entidad;
    OpcionesRango opciones;
    QString bandera, desde, hasta;
    QString campoRegistro;
    bool conNombre = true;
};

//! A range whose controls are <base>Desde, <base>Hasta and the box `casilla`, the lookups' window
//! captioned `ventana`, the parameters PARFILTRAR<filtro>, PARCOD<codigo>DESDE and
//! PARCOD<codigo>HASTA, and the record's fields of stem `registro`.
RangoProcedimiento RangoDeProcedimiento(Entidad e, const char *base, const char *casilla, const QString &titulo,
                                        const QString &ventana, const QString &filtro, const QString &codigo,
                                        const char *registro);

//! A listing type of a list report: the radio item, the order entries it puts in the ordering,
//! the header texts, its fixed ORDER BY line (empty: the line is built from the entries) and the
//! listing code it prints with.
struct TipoListadoProcedimiento
{
    QString item;
    QStringList entradas;
    QString tipo, orden;
    QString orderBy;
    int codigo = 0;
};

//! What a list report over a selectable procedure is made of; the form builds everything from it.
struct DefinicionListadoProcedimiento
{
    //! The query's first line, the procedure and its parameters in the order of the call.
    QString primeraLinea;
    QString procedimiento;
    QStringList parametros;
    //! The code ranges in the order the page shows them, then the date range's parameters.
    QList<RangoProcedimiento> rangos;
    QString banderaFechas, fechaDesde, fechaHasta;
    //! The listing types; the manual ordering's caption -> column table (every order entry).
    QList<TipoListadoProcedimiento> tipos;
    ColumnasOrdenacion columnas;
    //! The grid's designed columns (FIELD\twidth\tTitle), layout file and Excel prefix.
    QStringList rejilla;
    QString ficheroRejilla, prefijoExcel;
    QStringList explicacion;
    //! "  OBTENER EL LISTADO" applies the chosen type's order (its fixed line) before it runs, and
    //! every successful run brings "  Detalle  " to the front; otherwise the button runs with the
    //! ordering as it stands and the page shown stays.
    bool tipoAntesDeEjecutar = false;
};

//! The selection a run reads: which ranges are applied and their codes as typed, the dates, the
//! discontinued choice, the company and the ORDER BY line.
struct SeleccionProcedimiento : RangosSeleccion
{
    QList<Entidad> Aplicados;
    bool FechasTodas = true;
    QDate FechaDesde, FechaHasta;
    //! 0 active articles only, 1 discontinued only, 2 all.
    int Descatalogados = 2;
    int Empresa = 0;
    QString OrderBy;
};

//! The statement of a run: the call with every parameter bound, then the ORDER BY line.
ConsultaLineas ConsultaProcedimiento(const DefinicionListadoProcedimiento &d, const SeleccionProcedimiento &s);

//! A list report whose rows come from a selectable procedure of the server, in the older
//! list-box layout: ranges with their "Todos" boxes, the discontinued choice, the listing type,
//! a "  Detalle  " grid ordered by caption lists that the manual-ordering dialog and the title
//! click edit, "Selección" to run again, "Listado" (nothing until a run succeeds), Excel and
//! "Cerrar". A report gives its definition and its query.
class TFormListadoProcedimiento : public TFormInforme
{
    Q_OBJECT

public:
    TFormListadoProcedimiento(QWidget *parent, const char *nombre, const QString &titulo, const QString &ayuda,
                              DefinicionListadoProcedimiento definicion, TqnIBQuery *consulta, data::DataSource *fuente);

    // --- Selection page ---------------------------------------------------------------------------
    QList<FilaRango *> Rangos;
    QDateEdit *DateTimePickerFechaDesde, *DateTimePickerFechaHasta;
    QCheckBox *CheckBoxFechasTodos;
    QRadioButton *suiRadioButtonSinDescatalogar, *suiRadioButtonDescatalogados, *CheckBoxDescatalogadosTodos;
    TqnRadioGroup *RadioGroupTipoListado;
    QPlainTextEdit *MemoExplicacion;
    QPushButton *qnBoton1;
    QPushButton *BotonConfirmar, *qnBotonCerrar;

    // --- Result page ------------------------------------------------------------------------------
    PaginaResultado *Detalle;
    QWidget *TabSheetDetalle;
    TqnDBGrid *qnDBGridConsulta;
    QPushButton *BotonColumnas, *SpeedButtonOrdenacion, *SpeedButtonSeleccionConsulta, *SpeedButtonListadoConsulta,
        *SpeedButton1, *SpeedButtonCerrar;

    //! The rows.
    TqnIBQuery *Consulta;
    //! The ordering as caption lists, and the ORDER BY line of the next run.
    EstadoOrden Orden;
    QString OrderByListado;

    void FormShow() override;
    //! The chosen type's entries into the ordering and its texts into the header (its fixed line
    //! into `OrderByListado`); the query does not run.
    void EstablecerOrdenTipoListado();
    //! Builds the statement from the selection and opens the rows; false after an error (shown).
    bool EjecutarConsulta();
    //! "  OBTENER EL LISTADO".
    void BotonConfirmarClick();
    //! "Ordenación Manual de la Consulta": the dialog, then a run (also after a cancel).
    void SpeedButtonOrdenacionClick();
    //! A click on a column title: the column's order entry joins the ordering when confirmed.
    void qnDBGridConsultaTitleButtonClick(const QString &campo);
    //! The selection the next run reads.
    SeleccionProcedimiento SeleccionActual() const;
    //! The chosen listing type.
    const TipoListadoProcedimiento &TipoActual() const;

    const DefinicionListadoProcedimiento &Definicion() const { return m_def; }

private:
    void crearSeleccion();
    void crearDetalle();
    PeticionListado peticion();
    //! The ORDER BY line of the ordering's entries.
    QString orderByEntradas() const;

    DefinicionListadoProcedimiento m_def;
    RangosSeleccion m_seleccion;
};
