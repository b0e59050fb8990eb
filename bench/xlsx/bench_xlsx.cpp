// Grid export to Excel: 100,000 rows of 20 mixed columns from a memory table through the grid
// exporter, against a bare libxlsxwriter loop writing the same values in constant-memory mode;
// and the memory the export adds at 25,000, 50,000 and 100,000 rows.

#include "listings/excel/jvdbgridexport.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydata.h"
#include "platform/text/formatsettings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <malloc.h>

#include <xlsxwriter.h>

using data::Field;
using data::FieldType;

namespace {

constexpr int kColumnas = 20;

// Column kinds: 8 texts, 4 integers, 4 floats, 2 dates, 2 date-times.
FieldType tipo(int c)
{
    if (c < 8)
        return FieldType::String;
    if (c < 12)
        return FieldType::Integer;
    if (c < 16)
        return FieldType::Float;
    return c < 18 ? FieldType::Date : FieldType::DateTime;
}

struct Datos
{
    data::MemoryData tabla;
    data::DataSource fuente;
    QStringList titulos;
    // the same values for the bare loop: texts in UTF-8, the others as Excel numbers
    std::string textos; // one after another, each ended by a zero byte
    std::vector<size_t> inicios;
    std::vector<double> numeros;

    explicit Datos(int filas)
    {
        for (int c = 0; c < kColumnas; ++c) {
            Field *f = tabla.addField(QStringLiteral("C%1").arg(c), tipo(c), 40);
            titulos << QStringLiteral("Columna número %1").arg(c);
            f->setDisplayLabel(titulos.back());
        }
        tabla.open();
        fuente.setDataSet(&tabla);
        const QDateTime base(QDate(2015, 1, 1), QTime(8, 0));
        tabla.disableControls();
        for (int i = 0; i < filas; ++i) {
            tabla.append();
            for (int c = 0; c < kColumnas; ++c) {
                Field *f = tabla.field(c);
                switch (tipo(c)) {
                case FieldType::String: {
                    const QString t = QStringLiteral("Artículo %1 de la línea %2").arg(i).arg(c);
                    f->setAsString(t);
                    inicios.push_back(textos.size());
                    textos += t.toStdString();
                    textos += '\0';
                    break;
                }
                case FieldType::Integer:
                    f->setAsInteger(i * (c + 1) % 100000);
                    break;
                case FieldType::Float:
                    f->setAsFloat(i * 1.25 + c);
                    break;
                default:
                    f->setAsDateTime(base.addSecs(qint64(i) * 600 + c));
                    break;
                }
                if (tipo(c) != FieldType::String)
                    numeros.push_back(f->asFloat());
            }
            tabla.post();
        }
        tabla.first();
        tabla.enableControls();
    }
};

double bare(const Datos &d, int filas, const QString &ruta)
{
    QElapsedTimer reloj;
    reloj.start();
    const QByteArray path = QFile::encodeName(ruta);
    lxw_workbook_options opciones = {};
    opciones.constant_memory = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(path.constData(), &opciones);
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    lxw_format *fecha = workbook_add_format(wb);
    format_set_num_format(fecha, "dd/mm/yyyy");
    lxw_format *fechaHora = workbook_add_format(wb);
    format_set_num_format(fechaHora, "dd/mm/yyyy hh:mm:ss");
    for (int c = 0; c < kColumnas; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), d.titulos[c].toUtf8().constData(), nullptr);
    size_t t = 0, n = 0;
    for (int i = 0; i < filas; ++i) {
        for (int c = 0; c < kColumnas; ++c) {
            const lxw_row_t fila = lxw_row_t(i + 1);
            if (c < 8)
                worksheet_write_string(ws, fila, lxw_col_t(c), d.textos.data() + d.inicios[t++], nullptr);
            else
                worksheet_write_number(ws, fila, lxw_col_t(c), d.numeros[n++], c < 16 ? nullptr : c < 18 ? fecha : fechaHora);
        }
    }
    workbook_close(wb);
    return double(reloj.nsecsElapsed()) / 1e9;
}

double exportar(Datos &d, const QString &ruta)
{
    QElapsedTimer reloj;
    reloj.start();
    TRejillaExportacion rejilla;
    rejilla.DataSource = &d.fuente;
    TJvDBGridExcelExport e;
    e.Grid = &rejilla;
    e.FileName = ruta;
    e.AutoFit = true;
    unsigned ultima = 0;
    e.OnProgress = [&](TJvCustomDBGridExport &, unsigned, unsigned, unsigned posicion, const QString &, bool &) {
        ultima = posicion;
    };
    e.ColumnasVisualizar = d.titulos;
    e.ExportGrid();
    if (!e.Guardado() || !e.LastExceptionMessage().isEmpty()) {
        std::fprintf(stderr, "export failed: %s\n", qPrintable(e.LastExceptionMessage()));
        std::exit(1);
    }
    (void)ultima;
    return double(reloj.nsecsElapsed()) / 1e9;
}

long statusKB(const char *clave)
{
    std::ifstream status("/proc/self/status");
    std::string linea;
    while (std::getline(status, linea)) {
        if (linea.rfind(clave, 0) == 0)
            return std::stol(linea.substr(std::strlen(clave)));
    }
    return -1;
}

// Peak memory the export adds over what the process held before it. What earlier exports (and
// earlier tables) freed goes back to the system first: left resident, the export would reuse it
// unseen and the growth would read as nothing.
long extraKB(Datos &d, const QString &ruta)
{
    malloc_trim(0);
    {
        std::ofstream limpiar("/proc/self/clear_refs");
        limpiar << "5"; // the peak starts again from the present size
    }
    const long antes = statusKB("VmRSS:");
    exportar(d, ruta);
    return statusKB("VmHWM:") - antes;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program does at start-up: every date written would otherwise look the zone file up.
    text::pinTimeZone();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const int filas = 100000;
    Datos d(filas);
    const QString ruta = dir.filePath(QStringLiteral("rejilla.xlsx"));
    double mejorBare = 1e9, mejorExport = 1e9;
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        mejorBare = std::min(mejorBare, bare(d, filas, dir.filePath(QStringLiteral("bare.xlsx"))));
        mejorExport = std::min(mejorExport, exportar(d, ruta));
    }
    std::printf("xlsx/bare ratio: %.2f\n", mejorExport / mejorBare);
    std::printf("xlsx cells/s: %.0f\n", double(filas) * kColumnas / mejorExport);
    std::printf("xlsx bare cells/s: %.0f\n", double(filas) * kColumnas / mejorBare);
    for (int n : {25000, 50000, 100000}) {
        Datos parte(n);
        std::printf("xlsx extra KB at %d rows: %ld\n", n, extraKB(parte, ruta));
    }
    return 0;
}
