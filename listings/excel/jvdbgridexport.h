#pragma once

// Export of the records behind a grid to an Excel workbook (.xlsx).

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

namespace data {
class DataSource;
class Field;
} // namespace data

//! A grid that is never shown: it stands for the grid the exporter maps captions to. Its
//! columns are the default ones of a grid bound to the data source: one per visible field of
//! the dataset, in field order, titled with the field's display label.
class TRejillaExportacion
{
public:
    struct Columna
    {
        QString Titulo;
        bool Visible = true;
        data::Field *Campo = nullptr;
    };

    data::DataSource *DataSource = nullptr;
    //! The titles the report's grid shows for its fields: a column takes its field's title from
    //! here when there is one, else the field's display label.
    QHash<const data::Field *, QString> Titulos;
    //! The columns as the dataset stands now; none without a dataset.
    std::vector<Columna> Columnas() const;
};

//! The error of ExportGrid: no grid, or no dataset behind it.
class EJvExportDBGridException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

//! Writes the records of a grid's dataset: the columns named by their captions in
//! ColumnasVisualizar, in that order. Errors while writing are captured (LastExceptionMessage)
//! unless Silent is false.
class TJvCustomDBGridExport
{
public:
    using TJvExportProgressEvent = std::function<void(TJvCustomDBGridExport &Sender, unsigned Min, unsigned Max,
                                                      unsigned Position, const QString &AText, bool &AContinue)>;

    virtual ~TJvCustomDBGridExport() = default;

    //! Text handed to every progress notification.
    QString Caption;
    TRejillaExportacion *Grid = nullptr;
    QString FileName;
    bool Silent = true;
    TJvExportProgressEvent OnProgress;
    std::function<void(TJvCustomDBGridExport &Sender)> OnException;
    //! The captions of the columns to export, in output order.
    QStringList ColumnasVisualizar;
    //! The fields of the columns to export, in output order, each under its column's caption.
    //! When given they are the columns written, and ColumnasVisualizar is not read: two columns
    //! of one caption are then two columns of the workbook, each with its own field's values.
    QList<const data::Field *> CamposVisualizar;

    //! The text of the last captured error (empty at the start of every export).
    const QString &LastExceptionMessage() const { return m_lastExceptionMessage; }

    //! Throws EJvExportDBGridException without a grid ("No grid assigned") or without a
    //! dataset behind it ("Dataset or DataSource unassigned"). Otherwise builds the column
    //! list, runs the export and closes it; answers what the run answered.
    bool ExportGrid();

    //! Whether a field's values can be written (blobs and unknown types cannot).
    static bool Exportable(const data::Field &field);

protected:
    struct TRecordColumn
    {
        bool Visible = false;
        bool Exportable = false;
        QString ColumnName;
        data::Field *Field = nullptr;
    };
    std::vector<TRecordColumn> FRecordColumns;

    //! Raises OnProgress; answers its continue flag (true without a handler).
    virtual bool ReportProgress(unsigned Min, unsigned Max, unsigned Position, const QString &Text);
    virtual bool RunExport() = 0;
    virtual void CloseExport() {}
    //! Keeps the error's text, then raises it again (Silent false) or tells OnException.
    void HandleException(const QString &message);

private:
    void BuildColumnList();
    QString m_lastExceptionMessage;
};

//! The Excel exporter: captions in row 1 in the chosen order, one row per record from row 2,
//! text fields as text, numbers as numbers, dates as dates, nulls and blobs as empty cells.
//! The workbook is written in constant-memory mode to a temporary file beside FileName and
//! only a complete workbook replaces the file: a failed export leaves an old file as it was.
class TJvDBGridExcelExport : public TJvCustomDBGridExport
{
public:
    TJvDBGridExcelExport();

    //! Column widths follow their longest value.
    bool AutoFit = false;
    //! The sheet's name (the report's); cut to what a sheet name may hold. Empty: "Hoja1".
    QString NombreHoja;

    //! A sheet name made of a text: without the characters a sheet name may not hold, at most
    //! 31 characters; "Hoja1" when nothing is left.
    static QString NombreHojaValido(const QString &texto);
    //! The workbook number format of a date field's display format (dd/mm/yyyy hh:nn:ss).
    static QString FormatoFechaExcel(const QString &formato);

    //! Whether the last export reached FileName.
    bool Guardado() const { return m_guardado; }

protected:
    bool RunExport() override;

private:
    bool EscribirLibro(const QString &ruta, QString *error);
    bool m_guardado = false;
};
