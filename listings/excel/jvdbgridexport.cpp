/*
 * Turns the records behind a grid into an .xlsx workbook with libxlsxwriter. ExportGrid first
 * settles the column list from the grid and the caller's choice, then RunExport hands
 * EscribirLibro to the file store, which supplies the path to write to. EscribirLibro fixes the
 * sheet column of each field, writes the captions, walks the dataset once from first to last and
 * closes the workbook. Errors pass through HandleException, which keeps the last text and either
 * lets the export go on or throws, as Silent says. A run can therefore end with a saved file and
 * an error text at once.
 */
#include "listings/excel/jvdbgridexport.h"

#include "controls/grid/listacolumnas.h"
#include "core/data/obtenertextocampo.h"
#include "core/data/redondeomostrado.h"
#include "core/mensajes/mensajes.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "platform/files/filestore.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

#include <xlsxwriter.h>

using data::Field;
using data::FieldType;

// The list is built anew on each call, so it follows fields shown or hidden since the last one.
// Campo points at the dataset's own field, not at a copy, and so must not be used once that field
// is gone.
std::vector<TRejillaExportacion::Columna> TRejillaExportacion::Columnas() const
{
    std::vector<Columna> columnas;
    const data::DataSet *ds = DataSource ? DataSource->dataSet() : nullptr;
    if (!ds)
        return columnas;
    for (int i = 0; i < ds->fieldCount(); ++i) {
        Field *f = ds->field(i);
        // A title set by the report's grid wins over the field's display label.
        if (f->isVisible())
            columnas.push_back({Titulos.value(f, listacolumnas::tituloMostrado(f->displayLabel())), true, f});
    }
    return columnas;
}

// --- TJvCustomDBGridExport ------------------------------------------------------------------

bool TJvCustomDBGridExport::Exportable(const Field &field)
{
    return field.dataType() != FieldType::Unknown && field.dataType() != FieldType::Blob;
}

bool TJvCustomDBGridExport::ExportGrid()
{
    if (!Grid)
        throw EJvExportDBGridException("No grid assigned");
    if (!Grid->DataSource || !Grid->DataSource->dataSet())
        throw EJvExportDBGridException("Dataset or DataSource unassigned");
    // Cleared before the run, so that a text found afterwards belongs to this export and not to
    // the one before.
    m_lastExceptionMessage.clear();
    BuildColumnList();
    bool result = false;
    try {
        result = RunExport();
    } catch (...) {
        // CloseExport runs on both ways out of the run; here the exception then goes on to the
        // caller with its type unchanged.
        CloseExport();
        throw;
    }
    CloseExport();
    return result;
}

void TJvCustomDBGridExport::BuildColumnList()
{
    const std::vector<TRejillaExportacion::Columna> columnas = Grid->Columnas();
    if (!CamposVisualizar.isEmpty()) {
        // by field: a field that is no column of the grid (gone, hidden) drops out
        FRecordColumns.clear();
        for (const data::Field *campo : CamposVisualizar) {
            for (const TRejillaExportacion::Columna &c : columnas) {
                // Matching is by field pointer, so two columns that share a caption cannot be
                // taken for one another.
                if (c.Campo != campo)
                    continue;
                FRecordColumns.push_back({c.Visible, Exportable(*c.Campo), c.Titulo, c.Campo});
                break;
            }
        }
        return;
    }
    // One record per caption, in the order asked for. A caption that matches no column keeps the
    // defaults, with Visible false, and so takes no column in the sheet: for "Total" and "X" with
    // no column "X", the workbook has one column.
    FRecordColumns.assign(size_t(ColumnasVisualizar.size()), TRecordColumn());
    for (qsizetype i = 0; i < ColumnasVisualizar.size(); ++i) {
        // every column is compared: of two with the same caption the later one wins
        for (const TRejillaExportacion::Columna &c : columnas) {
            if (c.Titulo == ColumnasVisualizar[i]) {
                TRecordColumn &r = FRecordColumns[size_t(i)];
                r.Visible = c.Visible;
                r.ColumnName = c.Titulo;
                r.Field = c.Campo;
                // The field is tested before it is dereferenced; a record marked Exportable
                // therefore has a field, which EscribirLibro relies on.
                r.Exportable = c.Campo && Exportable(*c.Campo);
            }
        }
    }
}

bool TJvCustomDBGridExport::ReportProgress(unsigned Min, unsigned Max, unsigned Position, const QString &Text)
{
    // The flag goes to the handler by reference and starts as true, so a handler that does not
    // touch it answers "go on".
    bool seguir = true;
    if (OnProgress)
        OnProgress(*this, Min, Max, Position, Text, seguir);
    return seguir;
}

void TJvCustomDBGridExport::HandleException(const QString &message)
{
    // The text is stored before anything is thrown, so LastExceptionMessage has it in both modes.
    m_lastExceptionMessage = message;
    if (!Silent) {
        // Called from a catch block, this raises the original exception again with its own type.
        // Called with only a text, as RunExport does, there is none in flight and a bare throw
        // would end the program, so a new exception is made from the text.
        if (std::current_exception())
            throw;
        throw EJvExportDBGridException(message.toStdString());
    }
    if (OnException)
        OnException(*this);
}

// --- TJvDBGridExcelExport -------------------------------------------------------------------

namespace {

class ErrorLibro : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Turns libxlsxwriter's return codes into exceptions, so that a refused cell takes the same path
// as a failure while reading the field.
void comprobar(lxw_error rc)
{
    if (rc != LXW_NO_ERROR)
        throw ErrorLibro(lxw_strerror(rc));
}

// How a column's values go to the sheet.
enum class Clase { Texto, Entero, Numero, Logico, Fecha, Hora, FechaHora, Nada };

Clase claseDe(const Field *f, bool exportable)
{
    // A column without a field, or one whose values cannot be written, gets the class that writes
    // nothing.
    if (!f || !exportable)
        return Clase::Nada;
    switch (f->dataType()) {
    case FieldType::String:
    case FieldType::Memo:
        return Clase::Texto;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc:
    case FieldType::LargeInt:
        return Clase::Entero;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Bcd:
        return Clase::Numero;
    case FieldType::Boolean:
        return Clase::Logico;
    case FieldType::Date:
        return Clase::Fecha;
    case FieldType::Time:
        return Clase::Hora;
    case FieldType::DateTime:
        return Clase::FechaHora;
    case FieldType::Unknown:
    case FieldType::Blob:
        break;
    }
    return Clase::Nada;
}

// Characters a number takes in Excel's general format (at most 11).
int anchoNumero(double v)
{
    const double a = std::fabs(v);
    // log10 gives the digits before the decimal point, and values below 1 count one digit for the
    // zero. For -1234.5 it is 3 + 1 = 4, one more for the sign and three for the decimals: 8.
    int cifras = a < 1 ? 1 : int(std::log10(a)) + 1;
    if (v < 0)
        ++cifras;
    if (a != std::floor(a))
        cifras += 3;
    return std::min(cifras, 11);
}

// Closes the workbook in every case (libxlsxwriter frees it there).
struct Libro
{
    lxw_workbook *wb = nullptr;
    ~Libro()
    {
        if (wb)
            workbook_close(wb);
    }
    // The pointer is emptied before the close, as workbook_close frees the workbook even when it
    // reports an error; the destructor then finds null and does not close it twice.
    lxw_error cerrar() { return workbook_close(std::exchange(wb, nullptr)); }
};

} // namespace

QString TJvDBGridExcelExport::NombreHojaValido(const QString &texto)
{
    // For "'Ventas: 2024/05'" the colon and slash drop out, then the apostrophes at both ends,
    // which Excel refuses there, leaving "Ventas 202405".
    QString nombre;
    for (const QChar c : texto) {
        if (c.unicode() < 0x20 || QStringLiteral("[]:*?/\\").contains(c))
            continue;
        nombre += c;
    }
    nombre = nombre.trimmed();
    while (nombre.startsWith(QLatin1Char('\'')))
        nombre.remove(0, 1);
    // The end is cleaned after the cut, since cutting to 31 can leave a space or an apostrophe
    // last.
    nombre = nombre.left(31).trimmed();
    while (nombre.endsWith(QLatin1Char('\'')))
        nombre.chop(1);
    return nombre.isEmpty() ? QStringLiteral("Hoja1") : nombre;
}

QString TJvDBGridExcelExport::FormatoFechaExcel(const QString &formato)
{
    // "c" is the general date and time format, which has no letters to translate, so it is spelled
    // out.
    if (formato.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("dd/mm/yyyy hh:mm:ss");
    // The same letters, but for the minutes ("n" in the display format, "m" after hours in Excel).
    QString salida;
    QChar comilla;
    for (const QChar c : formato) {
        // Quoted text is copied as it stands, so an "n" inside it is not taken for minutes: "hh:nn
        // 'min'" becomes hh:mm "min", with the double quotes Excel uses for literal text.
        if (!comilla.isNull()) {
            salida += c;
            if (c == comilla)
                comilla = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            comilla = c;
            salida += QLatin1Char('"');
        } else if (c == QLatin1Char('n') || c == QLatin1Char('N')) {
            salida += QLatin1Char('m');
        } else {
            salida += c;
        }
    }
    salida.replace(QLatin1Char('\''), QLatin1Char('"'));
    return salida;
}

TJvDBGridExcelExport::TJvDBGridExcelExport()
{
    Caption = QStringLiteral("Exporting to MS Excel...");
}

bool TJvDBGridExcelExport::RunExport()
{
    // Reset first, so that an exception on the way leaves Guardado() false.
    m_guardado = false;
    QString error;
    m_guardado = files::saveFileThrough(FileName, [this](const QString &ruta, QString *e) { return EscribirLibro(ruta, e); },
                                        &error);
    if (!m_guardado && !error.isEmpty())
        HandleException(error);
    // True even when nothing was saved; the outcome is read from Guardado() and
    // LastExceptionMessage().
    return true;
}

bool TJvDBGridExcelExport::EscribirLibro(const QString &ruta, QString *error)
{
    const QByteArray path = QFile::encodeName(ruta);
    lxw_workbook_options opciones = {};
    // In this mode libxlsxwriter keeps one row in memory and flushes it when a later one starts,
    // so rows must be written from top to bottom and an earlier one cannot be gone back to.
    opciones.constant_memory = LXW_TRUE;
    Libro libro;
    libro.wb = workbook_new_opt(path.constData(), &opciones);
    const QByteArray hoja = NombreHojaValido(NombreHoja).toUtf8();
    lxw_worksheet *ws = libro.wb ? workbook_add_worksheet(libro.wb, hoja.constData()) : nullptr;
    // This covers both a workbook and a sheet that could not be made; a workbook already open is
    // closed by libro's destructor.
    if (!ws) {
        *error = QStringLiteral("No se puede crear el libro.");
        return false;
    }
    lxw_format *formatoFecha = workbook_add_format(libro.wb);
    format_set_num_format(formatoFecha, "dd/mm/yyyy");
    lxw_format *formatoHora = workbook_add_format(libro.wb);
    format_set_num_format(formatoHora, "hh:mm:ss");
    lxw_format *formatoFechaHora = workbook_add_format(libro.wb);
    format_set_num_format(formatoFechaHora, "dd/mm/yyyy hh:mm:ss");
    // the formats of the fields' display formats, made once each
    QHash<QString, lxw_format *> formatos;
    auto formatoDe = [&](const QString &texto) {
        // The reference is to the hash's own entry, null when the text is new, so filling it in
        // stores the format for the next column with the same text. The workbook owns the formats
        // and frees them when it closes.
        lxw_format *&f = formatos[texto];
        if (!f) {
            f = workbook_add_format(libro.wb);
            const QByteArray t = texto.toUtf8();
            format_set_num_format(f, t.constData());
        }
        return f;
    };
    // A title broken into lines shows its lines in its cell.
    lxw_format *formatoTituloLineas = workbook_add_format(libro.wb);
    format_set_text_wrap(formatoTituloLineas);

    // The output column of every record column: those not shown take none.
    struct Salida
    {
        Clase clase;
        Field *campo;
        lxw_col_t columna;
        // worked out once per column: a field's descriptor and formats stay during the walk
        lxw_format *formato = nullptr;
        std::optional<RedondeoMostrado> redondeo;
    };
    std::vector<Salida> salidas;
    std::vector<int> anchos;
    for (const TRecordColumn &r : FRecordColumns) {
        // Each visible column gets a place in anchos, starting at its longest caption line,
        // whether or not its values can be written.
        if (r.Visible) {
            int ancho = 0;
            for (const QString &linea : r.ColumnName.split(u'\n'))
                ancho = std::max(ancho, int(linea.size()));
            anchos.push_back(ancho);
        }
        if (!r.Exportable || !r.Visible)
            continue;
        // The place just added to anchos is the column number. With a text, a blob and a number
        // chosen, the blob keeps column 1 with its caption over empty cells, and the number goes
        // to column 2.
        Salida s{claseDe(r.Field, r.Exportable), r.Field, lxw_col_t(anchos.size() - 1)};
        const QString &formato = r.Field->displayFormat();
        switch (s.clase) {
        case Clase::Numero: {
            // the number as the grid shows it: in its currency, rounded to its decimals, in its
            // display format
            const QString mostrado = FormatoNumeroMostrado(*r.Field);
            s.formato = mostrado.isEmpty() ? nullptr : formatoDe(mostrado);
            // The value itself is rounded, not just its look, so formulas over the cells work on
            // the figures the grid shows.
            s.redondeo.emplace(*r.Field);
            break;
        }
        case Clase::Fecha:
            s.formato = formato.isEmpty() ? formatoFecha : formatoDe(FormatoFechaExcel(formato));
            break;
        case Clase::FechaHora:
            // the field's display format; without one, the time only when there is one (a date at
            // midnight shows as the date alone, as in the grid)
            s.formato = formato.isEmpty() ? nullptr : formatoDe(FormatoFechaExcel(formato));
            break;
        default:
            break;
        }
        salidas.push_back(std::move(s));
    }
    data::DataSet &ds = *Grid->DataSource->dataSet();
    bool escribir = true;
    try {
        // k counts the visible columns in the same order as anchos did, which keeps each caption
        // above its values.
        lxw_col_t k = 0;
        for (const TRecordColumn &r : FRecordColumns) {
            if (!r.Visible)
                continue;
            comprobar(worksheet_write_string(ws, 0, k, r.ColumnName.toUtf8().constData(),
                                             r.ColumnName.contains(u'\n') ? formatoTituloLineas : nullptr));
            ++k;
        }
    } catch (...) {
        // Without its captions the sheet is not filled: the walk is skipped, but the workbook is
        // still closed and saved.
        HandleException(TextoExcepcion(std::current_exception()));
        escribir = false;
    }

    // A negative count is taken as 0, as it would become a huge number once unsigned.
    const unsigned total = unsigned(std::max(0, ds.recordCount()));
    ReportProgress(0, total, 0, Caption);
    // The dataset's widgets hear nothing during the walk, which ends on the record it began on.
    struct Recorrido
    {
        data::DataSet &ds;
        data::Bookmark marca;
        explicit Recorrido(data::DataSet &d) : ds(d)
        {
            ds.disableControls();
            marca = ds.bookmark();
        }
        ~Recorrido()
        {
            if (ds.bookmarkValid(marca))
                ds.gotoBookmark(marca);
            ds.enableControls();
        }
    };
    // An optional, so that the walk can be ended before the workbook is closed; if an exception
    // leaves the function first, the destructor still puts the dataset back.
    std::optional<Recorrido> recorrido(std::in_place, ds);
    unsigned escritas = 0;
    try {
        if (escribir)
            ds.first();
        lxw_row_t fila = 0;
        QByteArray utf8;
        while (escribir && !ds.eof()) {
            // Row 0 holds the captions, so the first record goes to row 1, which Excel shows as
            // row 2.
            ++fila;
            for (const Salida &s : salidas) {
                try {
                    const Field &f = *s.campo;
                    // A null writes nothing and does not count towards the width.
                    if (f.isNull())
                        continue;
                    int ancho = 0;
                    switch (s.clase) {
                    case Clase::Texto: {
                        const QString texto = f.asString();
                        utf8 = texto.toUtf8();
                        // The library refuses texts longer than Excel's 32,767 characters per
                        // cell; that error leaves this cell empty and the row goes on.
                        comprobar(worksheet_write_string(ws, fila, s.columna, utf8.constData(), nullptr));
                        ancho = int(texto.size());
                        break;
                    }
                    case Clase::Entero: {
                        // Cells hold doubles, so whole numbers beyond 2^53 may lose their last
                        // digits.
                        const double v = double(f.asLargeInt());
                        comprobar(worksheet_write_number(ws, fila, s.columna, v, nullptr));
                        ancho = anchoNumero(v);
                        break;
                    }
                    case Clase::Numero: {
                        const double v = (*s.redondeo)(f.asFloat());
                        comprobar(worksheet_write_number(ws, fila, s.columna, v, s.formato));
                        ancho = anchoNumero(v);
                        break;
                    }
                    case Clase::Logico:
                        comprobar(worksheet_write_boolean(ws, fila, s.columna, f.asBoolean(), nullptr));
                        ancho = 5;
                        break;
                    // dates are days since 30/12/1899 with the time as the fraction, as in Excel
                    case Clase::Fecha:
                        comprobar(worksheet_write_number(ws, fila, s.columna, f.asFloat(), s.formato));
                        ancho = 10;
                        break;
                    case Clase::Hora:
                        comprobar(worksheet_write_number(ws, fila, s.columna, f.asFloat(), formatoHora));
                        ancho = 8;
                        break;
                    case Clase::FechaHora: {
                        const double v = f.asFloat();
                        // Without a display format the choice is made cell by cell: 45292 is a
                        // whole day and shows as 01/01/2024, while 45292.5 shows as 01/01/2024
                        // 12:00:00.
                        lxw_format *fx = s.formato ? s.formato : v == std::floor(v) ? formatoFecha : formatoFechaHora;
                        comprobar(worksheet_write_number(ws, fila, s.columna, v, fx));
                        ancho = fx == formatoFechaHora ? 19 : 10;
                        break;
                    }
                    case Clase::Nada:
                        break;
                    }
                    // Reached only when the write did not throw, so a refused value does not widen
                    // its column.
                    int &a = anchos[s.columna];
                    a = std::max(a, ancho);
                } catch (...) {
                    // a cell that cannot be written is left empty and the row goes on
                    HandleException(TextoExcepcion(std::current_exception()));
                }
            }
            ds.next();
            ++escritas;
            ReportProgress(0, total, escritas, Caption);
        }
    } catch (...) {
        // a failure outside a cell ends the writing; what was written is still saved
        HandleException(TextoExcepcion(std::current_exception()));
    }
    if (AutoFit) {
        // Two characters of margin, up to Excel's limit of 255: a longest value of 10 gives a
        // width of 12. Widths can be set after the rows, as the library writes them out at
        // closing.
        for (size_t c = 0; c < anchos.size(); ++c)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::min(anchos[c] + 2, 255), nullptr);
    }
    ReportProgress(0, total, total, Caption);
    // The dataset returns to its starting record and its widgets wake up before the file is
    // finished.
    recorrido.reset();

    // A call that succeeds does not clear errno, so an old value could otherwise pass for the
    // reason this close failed.
    errno = 0;
    const lxw_error rc = libro.cerrar();
    if (rc != LXW_NO_ERROR) {
        // A full disk or a refused write is said as the system's error, in the user's words.
        const int sistema = errno;
        *error = files::libraryWriteErrorText(sistema, QString::fromLatin1(lxw_strerror(rc)));
        return false;
    }
    return true;
}
