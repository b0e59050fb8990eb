#pragma once

#include "platform/report/render/printjob.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TqnIBQuery;

//! "Imprimir Listado": the modal dialog through which a report form prints. It lists the stored
//! listings of the report's listing type (or range of types) of the session's company group and
//! runs the chosen one to the screen (the preview), the printer or e-mail (the preview, with the
//! recipients in the hand-off file). Report forms reach it through the print contract
//! (listings/impresion/contratoimpresion.h); it closes itself after any output.
class TFormImprimirListado : public QDialog
{
    Q_OBJECT

public:
    //! The outputs of "  Tipo de Salida  ", in their order.
    enum Salida { Pantalla = 0, Impresora = 1, EMail = 2 };

    explicit TFormImprimirListado(QWidget *parent = nullptr);
    ~TFormImprimirListado() override;

    // Set by the caller before showing.
    int NumeroCopias = 0;
    int TipoListado = 0;
    //! Last type of the range; 0 lists TipoListado alone.
    int TipoListado2 = 0;
    QString AsuntoEmail;
    //! Name of a listing to preselect; empty: the first.
    QString ArchivoTipo;
    //! Recipients of the e-mail output, by position.
    QStringList DireccionEmail, NombreDireccionEmail, OrigenDireccionEmail;

    // Results.
    //! Grouping of the summary sheet (0 to 6).
    int Agrupacion = 0;
    //! The output chosen when the dialog closed.
    int ValorPrevListar = 0;
    bool Resumen = false;
    bool Previsualizar = true;
    //! The attachment file written to the hand-off file.
    QString NombreArchivo;

    //! Reads the listings and sets the dialog up; false (after its message) when there is none
    //! or they cannot be read, and the dialog is not shown. exec() and show() run it once.
    bool Preparar();
    int exec() override;
    void done(int r) override;

    // Controls (found by tests and screenshots).
    QComboBox *qnDBLookupComboListado;
    QPlainTextEdit *MemoObservaciones;
    QLabel *LabelImpresora;
    QPushButton *BotonOpciones;
    QSpinBox *SpinCopias;
    QComboBox *qnDBComboBoxBandejas;
    QRadioButton *RadioPantalla, *RadioImpresora, *RadioEMail;
    QCheckBox *CheckResumen;
    QPushButton *BotonHojaResumen;
    QLabel *LabelAgrupacion;
    QMenu *MenuResumen;
    QLineEdit *qnDBEditTitulo;
    QPushButton *BotonAceptar, *BotonCancelar, *BotonEditarListado;

    //! Index of the chosen printer in the printer list (-1: none chosen).
    int ImpresoraDefecto() const { return m_impresoraDefecto; }
    //! Index of the printer that was the system's default when the dialog was made (the first
    //! printer when the system names none; -1 with no printer at all).
    int ImpresoraDefectoSistema() const { return m_impresoraDefectoSistema; }
    //! What "Impresora" prints with: the printer or file and the settings of "Opciones" (when
    //! used), the copies and the tray shown.
    report::PrintOptions OpcionesImpresion() const;
    //! The text shown when no printer is installed.
    static const QString kSinImpresoras;

    // Seams installed by the program (tests install their own).
    //! The system's printers and its default printer.
    static std::function<QStringList()> ListaImpresoras;
    static std::function<QString()> ImpresoraPredeterminada;
    //! The printer setup of "Opciones": shown with the printer, copies and tray of the dialog;
    //! when accepted, everything chosen there (a printer or a PDF file, copies, range, collation,
    //! colour, duplex, tray) is what "Impresora" prints with.
    static std::function<bool(report::PrintOptions &opciones, QWidget *padre)> ConfigurarImpresora;
    //! Whether the main window offers the listings maintenance, and opening it on a listing.
    static std::function<bool()> EdicionListadosPermitida;
    static std::function<void(int tipo, int idListado)> AbrirMantenimientoListados;

    //! A report's grid that must not repaint while a listing of some types runs over its rows:
    //! it is detached on "Aceptar" and given back its data source (on its first row) on close.
    struct RejillaDesconectada
    {
        int tipoDesde = 0;
        int tipoHasta = 0;
        std::function<void()> desconectar;
        std::function<void()> reconectar;
    };
    //! Registers such a grid (the load report for 610 to 617, the order accumulation for 9106);
    //! returns an id for QuitarRejilla.
    static int RegistrarRejilla(RejillaDesconectada rejilla);
    static void QuitarRejilla(int id);

    static const QString kTextoSugerido;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void elegirImpresora();
    void listadoCambiado(int indice);
    void opciones();
    void bandejaCambiada(int indice);
    void aceptar();
    void editarListado();
    void ejecutarSalida(int salida);
    void prepararFicheroEnvio(bool email);
    void ponerTitulo();
    bool situarListado();
    void copiarBandeja();
    QString textoImpresora() const;
    QString nombreListado() const;
    int idListado() const;
    int tipoListadoActual() const;

    std::unique_ptr<TqnIBQuery> m_listados;
    QButtonGroup *m_salidas;
    int m_impresoraDefecto = -1;
    int m_impresoraDefectoSistema = -1;
    //! The tray table: entry k asks for the engine's tray of ordinal k - 1.
    int m_bandejas[14] = {};
    int m_bandeja = 0;
    //! The setup of "Opciones", while the listing chosen is the one it was made for.
    report::PrintOptions m_opciones;
    bool m_conOpciones = false;
    bool m_preparado = false;
    bool m_cerrado = false;
    QList<int> m_desconectadas;
    struct Fila
    {
        int id;
        QString nombre;
        int tipo;
        QString impresora;
        QString observaciones;
    };
    QList<Fila> m_filas;
};
