#pragma once

#include "controls/lookup/consultabusqueda.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TqnDBGrid;
class TqnIBQuery;
namespace data {
class DataSource;
class IBDatabase;
}

//! The modal search dialog ("Scan por Nombre") of a lookup edit: the rows of the lookup's own
//! statement whose code begins with, name begins with, or name contains the search text; on OK
//! the chosen row is the current row of qnQueryScan.
class TqnScan : public QDialog
{
    Q_OBJECT
public:
    explicit TqnScan(QWidget *parent = nullptr);
    ~TqnScan() override;

    void Inicializar(bool Compras, bool Articulos, bool Clientes, bool Repetidos, bool UsarEmpresa,
                     bool UsarGrupoEmpresas, int GrupoEmpresas, short TipoOrdenacion, const QStringList &TextoSQL,
                     const QStringList &FormatoCampos, const QStringList &OrigenFormatoCampos,
                     const QString &TextoScan, const QString &CaptionVentana, data::IBDatabase *DataBase,
                     const QList<busqueda::Parametro> &Parametros, bool VerGrande, bool Funcionamiento_Grande,
                     bool ControlEnRejilla, bool ContarRegistros, bool UsarDatosAuxiliares,
                     const QString &CodTarifa, const QString &NombTarifa, const QString &CodTarifaCli,
                     const QString &NombTarifaCli, const QString &CodAlmacen, const QString &NombAlmacen,
                     int Caract_Ignorar_Codigo);

    //! Runs the search again with the current order and text.
    void MostrarDatos();
    //! F2, F4, F5 and the three speed buttons.
    void CambiarOrden(short orden);
    //! An item of "Otras Búsquedas por Scan".
    void OtraBusqueda(int indice);

    //! The F6 event: Sender and the code of the current row.
    std::function<void(QObject *Sender, const QString &Codigo)> OnF6Click;

    TqnIBQuery *qnQueryScan;
    TqnIBQuery *qnQueryScanCount;

    // Controls, named as on the form.
    QLineEdit *wwIncrementalSearchScan;
    QToolButton *SBF2, *SBF4, *SBF5;
    QLabel *LabelF2, *LabelF4, *LabelF5;
    QGroupBox *GroupBoxOtrasBusquedas;
    QComboBox *ComboBoxOtrasBusquedas;
    QCheckBox *CheckBoxVerDescatalogados;
    QGroupBox *RadioGroupTarifa;
    QRadioButton *RadioTarifaDefecto, *RadioTarifaCliente;
    QCheckBox *CheckBoxDesactivarAutoscan;
    QLabel *LabelAlmacen;
    TqnDBGrid *qnDBGridScan;
    QToolButton *BotonF6;
    QLabel *LabelComodin;
    QLabel *LabelNumReg;
    QPushButton *BotonAceptar, *BotonCancelar;

    // State the lookup and tests read.
    short TipoOrdenacion() const { return FTipoOrdenacion; }
    const QString &TextoScan() const { return FTextoScan; }
    const QString &ScanCampoCodigo() const { return FScanCampoCodigo; }
    const QString &ScanCampoNombre() const { return FScanCampoNombre; }
    const QString &CampoOrdenacion() const { return FCampoOrdenacion; }
    const QString &Tabla() const { return FTabla; }
    const QString &AbreviaturaTabla() const { return FAbreviaturaTabla; }
    int AnchoTotal() const { return Long; }
    //! The statements of the last search.
    const busqueda::SentenciasScan &UltimaSentencia() const { return m_ultima; }
    bool AutoScan = false;
    bool Usar_OrigenFormatoCampos = false;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ponerOrden(short orden);
    void posicionar(const QString &texto);
    QString campoBusquedaActual() const;
    void accionF6();
    void textoCambiado(const QString &texto);
    void tarifaCambiada();

    bool FCargandoSN = false;
    int FGrupoEmpresas = 0;
    int Long = 0;
    int FNumero_Caract_Ignorar_Codigo = 0;
    TOpciones FOpciones;
    bool FVerGrande = false, FFunciona_como_Grande = false, FContarRegistros = true, FUsarDatosAuxiliares = false;
    bool FControlEnRejilla = false;
    QStringList FCampoScan, FFormatoCamposQuery, FOrigenFormatoCamposQuery, FTitulos, FCamposColumnas;
    QString FTextoScan, FScanCampoCodigo, FScanCampoNombre, FCampoOrdenacion, FTabla, FAbreviaturaTabla;
    QString Auxtecleado, FCaptionVentana, OrderBy, GroupBy, FCodTarifa, FCodTarifaCli;
    QString FCampoBusqueda;
    short FTipoOrdenacion = 0;
    QList<busqueda::Parametro> FParametrosQuery;
    data::DataSource *dsqScan;
    busqueda::SentenciasScan m_ultima;
    bool m_mostrado = false;
};
