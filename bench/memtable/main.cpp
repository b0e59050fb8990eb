// Memory table: fill 1,000,000 rows of 10 mixed columns, scan them field by field, compare
// memory with the raw size of the values, and open a grid on it against one on 1,000 rows.

#include "core/data/obtenertextocampo.h"
#include "core/data/tqnrxmemorydata.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/datasource.h"
#include "platform/text/formatsettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using data::Field;
using data::FieldType;

namespace {

struct Table
{
    std::unique_ptr<TqnRxMemoryData> t = std::make_unique<TqnRxMemoryData>();
    Field *id, *codigo, *nombre, *cantidad, *importe, *precio, *fecha, *activo, *zona, *total;
    double rawBytes = 0; // what the values take as the database gives them

    Table()
    {
        t->setObjectName(QStringLiteral("RxBench"));
        id = t->addField(QStringLiteral("ID"), FieldType::Integer);
        codigo = t->addField(QStringLiteral("CODIGO"), FieldType::String, 10);
        nombre = t->addField(QStringLiteral("NOMBRE"), FieldType::String, 40);
        cantidad = t->addField(QStringLiteral("CANTIDAD"), FieldType::SmallInt);
        importe = t->addField(QStringLiteral("IMPORTE"), FieldType::Float);
        precio = t->addField(QStringLiteral("PRECIO"), FieldType::Float);
        fecha = t->addField(QStringLiteral("FECHA"), FieldType::DateTime);
        activo = t->addField(QStringLiteral("ACTIVO"), FieldType::Boolean);
        zona = t->addField(QStringLiteral("ZONA"), FieldType::String, 4);
        total = t->addField(QStringLiteral("TOTAL"), FieldType::Currency);
        for (Field *f : {importe, precio, total, fecha})
            f->onGetText = ObtenerTextoCampo;
        t->open();
        t->SetqnCampo(importe, 1, -1, QStringLiteral("*"), 1, 2, true, {}, QStringLiteral(" €"), true);
        t->SetqnCampo(precio, 2, -1, QStringLiteral("*"), 1, 3, true, {}, {}, true);
        t->SetqnCampo(total, 1, -1, QStringLiteral("*"), 1, 2, true, {}, QStringLiteral(" €"), true);
        t->SetqnCampo(fecha, 6, -1, QStringLiteral("*"), 1, 0, true, {}, {}, true);
    }

    void fill(int rows)
    {
        const QDateTime base(QDate(2015, 1, 1), QTime(8, 0));
        t->disableControls();
        for (int i = 0; i < rows; ++i) {
            const QString c = QStringLiteral("C%1").arg(i, 7, 10, QLatin1Char('0'));
            const QString n = QStringLiteral("Cliente número %1").arg(i);
            const QString z = QStringLiteral("Z%1").arg(i % 50, 3, 10, QLatin1Char('0'));
            t->append();
            id->setAsInteger(i);
            codigo->setAsString(c);
            nombre->setAsString(n);
            cantidad->setAsInteger(i % 1000);
            importe->setAsFloat(i * 1.25);
            precio->setAsFloat(i % 977 * 0.333);
            fecha->setAsDateTime(base.addSecs(qint64(i) * 600));
            activo->setAsBoolean(i % 3 == 0);
            zona->setAsString(z);
            total->setAsFloat(i * 1.25 * 1.21);
            t->post();
            rawBytes += 4 + c.size() + n.size() + 2 + 8 + 8 + 8 + 1 + z.size() + 8;
        }
        t->first();
        t->enableControls();
    }
};

// Time to show a grid on a table and paint it once.
double gridOpenMs(TqnRxMemoryData &table)
{
    QElapsedTimer timer;
    timer.start();
    data::DataSource source;
    source.setDataSet(&table);
    data::DataSetModel model;
    model.setDataSource(&source);
    QTableView view;
    view.resize(1000, 700);
    view.setModel(&model);
    view.show();
    QCoreApplication::processEvents();
    view.grab();
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Resident memory of the process, from the kernel's own count.
double residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * 4096 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    text::pinTimeZone(); // as the program does at start-up
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kRows = 1000000;

    Table big;
    const double residentBefore = residentBytes();
    QElapsedTimer timer;
    timer.start();
    big.fill(kRows);
    const double fillSeconds = double(timer.nsecsElapsed()) / 1e9;

    const double bytes = double(big.t->records().memoryUsage());
    std::printf("memtable fill rows/s: %.0f\n", kRows / fillSeconds);
    std::printf("memtable bytes/row: %.1f (raw %.1f)\n", bytes / kRows, big.rawBytes / kRows);
    std::printf("memtable bytes/raw: %.2f\n", bytes / big.rawBytes);
    std::printf("memtable resident bytes/raw: %.2f\n", (residentBytes() - residentBefore) / big.rawBytes);

    // Scan: every field of every record through its typed reader.
    double best = 1e30;
    double checksum = 0;
    for (int pass = 0; pass < 5; ++pass) {
        TqnRxMemoryData &t = *big.t;
        timer.restart();
        long long reads = 0;
        for (t.first(); !t.eof(); t.next()) {
            checksum += big.id->asInteger();
            checksum += big.codigo->asString().size();
            checksum += big.nombre->asString().size();
            checksum += big.cantidad->asInteger();
            checksum += big.importe->asFloat();
            checksum += big.precio->asFloat();
            checksum += big.fecha->asDateTime().date().day();
            checksum += big.activo->asBoolean();
            checksum += big.zona->asString().size();
            checksum += big.total->asFloat();
            reads += 10;
        }
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9 / double(reads));
    }
    std::printf("memtable field reads/s: %.0f\n", 1.0 / best);
    // A grid shows the current record, so it would reveal every row down to the last one
    // the scan left current; a report opens its grid on the first.
    big.t->first();

    Table small;
    small.fill(1000);
    gridOpenMs(*small.t); // warm up fonts and styles
    std::vector<double> times1k, times1M;
    for (int i = 0; i < 11; ++i) { // alternated, so that both meet the same machine state
        times1k.push_back(gridOpenMs(*small.t));
        times1M.push_back(gridOpenMs(*big.t));
    }
    const double ms1k = median(times1k);
    const double ms1M = median(times1M);
    std::printf("grid open 1M ms: %.2f\n", ms1M);
    std::printf("grid open 1k ms: %.2f\n", ms1k);
    std::printf("grid open 1M/1k ratio: %.2f\n", ms1M / ms1k);
    std::fprintf(stderr, "(checksum %.0f)\n", checksum);
    return 0;
}
