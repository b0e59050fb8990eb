#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TqnDBGrid;
class TqnIBQuery;
namespace data {
class DataSource;
}

//! The collection documents that pay the due dates of one sales invoice: one tab per document
//! (at most ten, by real due date) and, for the document of the chosen tab, every invoice due
//! date it pays. It only reads.
class TFormVtosDocumentosFactura : public QDialog
{
    Q_OBJECT

public:
    explicit TFormVtosDocumentosFactura(QWidget *parent = nullptr);

    int IdDocumentoCobro = 0;
    int IdEmpresa = 0;
    bool Remesa = false;
    bool Devolucion = false;
    //! The ids of the documents behind the tabs, in tab order.
    QStringList Id_Documentos;

    TqnIBQuery *qDocumentos, *qVtosDocumento;
    //! For a document without invoice due dates: the sundry due dates it pays, or the customer of a
    //! return document. No control shows them; the notice says which kind the document is.
    TqnIBQuery *qVtosDocumentoNoFactura, *qClienteDevolucion;
    data::DataSource *dsDocumentos, *dsVtosDocumento;
    QLabel *LabelCodigoCliente, *LabelNombreCliente, *LabelInformacionDocumento;
    QTabWidget *PageControl1;
    TqnDBGrid *qnDBGridVtosDocumentoCobro;
    QLineEdit *EditImporte, *EditCodigoCartera, *EditNombreCartera, *EditObservaciones, *EditFechaVto,
        *EditNumeroDocumento;
    QPushButton *BotonCerrar;

    //! The caller's steps: the documents of the invoice opened at their first row, the public
    //! fields from it, then the tabs and the first document's due dates.
    void Abrir(int idFactura, int idEmpresa);
    //! The due dates the current document pays; without any, the notice of the document's kind.
    void CargarVencimientosDocumento();
    void PageControl1Change(int pagina);
    //! The window closes its due-date queries.
    void done(int resultado) override;

private:
    void mostrarDocumento();
};
