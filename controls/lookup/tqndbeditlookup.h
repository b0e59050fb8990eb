#pragma once

#include "controls/editing/etiquetasfoco.h"
#include "controls/lookup/consultabusqueda.h"

#include <QLineEdit>

#include <functional>

class EnlaceCampo;
class QToolButton;
class TqnIBQuery;
class TqnRxMemoryData;
class TqnScan;
namespace data {
class DataSet;
class DataSource;
class IBDatabase;
}

//! Tariff and warehouse the search dialog shows beside the list.
struct TDatosAuxiliares
{
    QString CodigoTarifaVentas;
    QString NombreTarifaVentas;
    QString CodigoTarifaCliente;
    QString NombreTarifaCliente;
    QString CodigoAlmacen;
    QString NombreAlmacen;
};

enum class TSide { sbLeft, sbRight };

//! The code field of a from/to range: a single-line edit with a small button. Leaving it looks
//! the typed code up with the field's own statement and, when found, puts the row into
//! DataSetResultado, shows the code as stored and raises OnConfirmarCambios; F2, F4, F5 or the
//! button open the search dialog.
class TCustomQnDBEditLookup : public QLineEdit
{
    Q_OBJECT
public:
    explicit TCustomQnDBEditLookup(QWidget *parent = nullptr);
    ~TCustomQnDBEditLookup() override;

    data::IBDatabase *DataBase = nullptr;

    //! The statement lines of the field's own statement object.
    QStringList SQL() const;
    //! Replaces the statement only when its text differs.
    void setSQL(const QStringList &lineas);

    //! Values copied by name into the statement's parameters before each run.
    const QList<busqueda::Parametro> &ParametrosSQL() const { return FParametrosSQL; }
    void setParametrosSQL(const QList<busqueda::Parametro> &parametros);
    //! The parameter of that name (any case); none, after a message, when there is none.
    busqueda::Parametro *ParamByName(const QString &Valor);

    TOpciones OpcionesBusqueda() const { return FOpcionesBusqueda; }
    void setOpcionesBusqueda(TOpciones opciones) { FOpcionesBusqueda = NormalizarOpciones(opciones); }

    //! The company or company-group id the filters compare with.
    int ValorGrupoEmpresas = 0;
    QStringList FormatoCampos;
    QStringList OrigenFormatoCampos;
    QString Caption_Ventana;
    bool Ventana_Scan_Grande = true;
    bool Funcionamiento_Grande = false;
    bool Control_En_Rejilla = false;
    bool Contar_Registros_Seleccion = true;
    int Caracteres_Ignorar_Busqueda_F2 = 0;
    //! Texts the field shows for an open end of its range ("0000", "ZZZZ"): the search dialog
    //! opens on every row rather than on the rows that begin with them.
    QStringList TextosSinFiltro;
    TDatosAuxiliares Datos_Auxiliares;
    bool AutoScan = false;
    //! 77: the statement takes the company as its parameter "Empresa".
    int Tag = 0;

    //! The row found.
    TqnRxMemoryData *DataSetResultado() const { return FDataSetResultado; }
    bool DataSetCargado() const { return FDataSetCargado; }
    TqnIBQuery *Consulta() const { return FConsulta; }

    EtiquetasFoco etiquetas;

    //! Optional binding to a dataset field.
    void setDataSource(data::DataSource *fuente);
    void setDataField(const QString &campo);
    EnlaceCampo &enlace() const { return *FDataLink; }

    int WidthButton() const { return FWidthButton; }
    //! Accepted only from 1 to 74.
    void setWidthButton(int ancho);
    bool VisibleButton() const { return FVisibleButton; }
    void setVisibleButton(bool visible);
    TSide Side() const { return FSide; }
    void setSide(TSide lado);
    QToolButton *Boton() const { return FButton; }
    //! Caption of the button.
    void setTextButton(const QString &texto);
    //! Border only under the mouse.
    void setFlatButton(bool plano);

    std::function<void(QObject *Sender)> OnConfirmarCambios;
    std::function<void(QObject *Sender)> OnButtonClick;
    std::function<void(QObject *Sender, const QString &Codigo)> OnBotonF6Click;
    std::function<void(QObject *Sender)> OnEnter;
    std::function<void(QObject *Sender)> OnExit;
    //! Every key but Tab, once; a key set to 0 is consumed.
    std::function<void(int &key, Qt::KeyboardModifiers shift)> OnKeyDown;

    //! Looks a code up without the dialog and loads the row found.
    void CargarDataSetResultadoSinVentana(const QString &TextoBusqueda, bool Ejecutar_ConfirmarCambios, bool Primero,
                                          bool Ultimo);
    //! Opens the search dialog: 0 by code, 1 by name, 2 name containing the text.
    void AbrirScan(short orden);
    //! Confirms the typed code (what leaving the field does).
    void ConfirmarCambios();

    //! How the search dialog is shown (tests answer it); by default modally.
    static std::function<int(TqnScan &dialogo)> EjecutarScan;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool puedeBuscar() const;
    void tomarFila(data::DataSet &origen, bool desdeScan);
    void colocarBoton();
    void cargarIcono();
    void botonPulsado();
    void mostrarCampo();

    QToolButton *FButton;
    int FWidthButton = 16;
    bool FVisibleButton = true;
    TSide FSide = TSide::sbRight;
    int Contador_AutoScan = 0;
    QList<busqueda::Parametro> FParametrosSQL;
    TqnIBQuery *FConsulta;
    TqnRxMemoryData *FDataSetResultado;
    TOpciones FOpcionesBusqueda;
    EnlaceCampo *FDataLink;
    bool FDataSetCargado = false;
    bool m_autoscanEnCurso = false;
};

//! The lookup edit as the forms use it.
class TqnDBEditLookup : public TCustomQnDBEditLookup
{
    Q_OBJECT
public:
    using TCustomQnDBEditLookup::TCustomQnDBEditLookup;
};
