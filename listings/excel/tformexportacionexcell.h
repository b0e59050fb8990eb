#pragma once

#include "listings/excel/jvdbgridexport.h"

#include <QDialog>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TFormProgreso;

namespace data {
class DataSource;
}

//! "Selección de Columnas": the user chooses which columns of a report's grid go to an Excel
//! workbook and in which order, names the workbook, keeps and reloads named column sets and
//! runs the export. A column set is the INI file <prefix><description>.ini in the program's
//! data folder.
class TFormExportacionExcell : public QDialog
{
    Q_OBJECT
public:
    explicit TFormExportacionExcell(QWidget *parent = nullptr);
    ~TFormExportacionExcell() override;

    QListWidget *ListBoxTotal;
    QListWidget *ListBoxSeleccionados;
    QPushButton *btnIncluir;
    QPushButton *btnIncluirTodas;
    QPushButton *btnExcluir;
    QPushButton *btnExcluirTodas;
    QPushButton *btnSubir;
    QPushButton *btnBajar;
    QLabel *lblFicherosINI;
    QComboBox *cbbFicherosINI;
    QLabel *lblExtensionINI;
    QLabel *lblFicheroExcel;
    QLineEdit *edtFicheroExcel;
    QPushButton *btnExaminar;
    QPushButton *btnGuardar;
    QPushButton *btnAceptar;
    QPushButton *btnCancelar;
    //! The invisible grid over the caller's data source, and the exporter bound to it.
    TRejillaExportacion DBGridExcell;
    TJvDBGridExcelExport Exportar;

    //! Opens the written workbook with the desktop's handler (the program installs it).
    std::function<bool(const QUrl &)> AbrirFichero;

    //! Binds the dialog to the grid's data source and the prefix of its column sets. Without a
    //! prefix there are no column sets and the workbook is asked for on accepting.
    void Inicializar(data::DataSource *DSource, const QString &PrefijoFicheroINI);

    //! Lists the column sets of the prefix afresh in the combo.
    void ListarFicherosINI();
    //! Replaces both lists and the file name by those of the set (no file: all empty).
    void CargarColumnas(const QString &descripcion);
    //! Writes the set afresh; an empty description is asked for first. False when nothing
    //! was written (no description, or the file could not be saved: the user was told).
    bool GuardarColumnas(QString descripcion = QString());
    //! The file of the set: the description cleaned as a file name, in the sets' folder.
    QString FicheroColumnas(const QString &descripcion) const;

    // The column moves of the buttons and double clicks.
    void Incluir();
    void IncluirTodas();
    void Excluir();
    void ExcluirTodas();
    void Subir();
    void Bajar();
    //! "Aceptar": asks the workbook when none is named, saves the set named in the combo,
    //! exports, and offers to open the workbook once it is really written.
    void Aceptar();

    //! Folder of the column sets: the program's data folder unless set (tests).
    static QString carpetaColumnas();
    static void setCarpetaColumnas(const QString &carpeta);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Examinar();
    std::optional<QString> PedirFicheroExcel();
    void ExportarProgress(unsigned Position);
    static QStringList Elementos(const QListWidget &lista);

    QString Prefijo;
    std::unique_ptr<TFormProgreso> m_progreso;
};

//! Creates the dialog over the grid's data source, shows it modally and frees it: what the
//! Excel export gate opens. `abridor` opens the written workbook.
void MostrarExportacionExcel(data::DataSource *Fuente, const QString &Prefijo,
                             std::function<bool(const QUrl &)> abridor);
