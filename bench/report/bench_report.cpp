// A tabular listing of 40 rows of 8 fields a page from a memory dataset, its page footer saying
// "Página n de m" and a last-page item (so pages are laid out twice): layout plus data to prepared
// pages, and to a PDF file, at 100 and 10,000 pages; times are the CPU time of the rendering
// thread, so other programs sharing the machine do not count.
// Then the peak memory of the whole program preparing 10,000, 100,000 and 1,000,000 pages (and
// reading every page back), and preparing 100,000 pages to a PDF file, each in a process of its
// own so that one size's peak is not another's; the rows are made as they are read, so the data
// holds no memory of its own.
#include "platform/memory/asignador.h"
#include "platform/report/render/pdfexporter.h"
#include "platform/report/render/renderer.h"
#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"
#include "tests/platform/report/support/memorydataset.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace report;
using report::test::MemoryDataSet;

namespace {

constexpr int kRowsPerPage = 40;
// no program may hold more than this to prepare pages, however many
constexpr double kPeakCeilingMB = 300;

Layout listingLayout()
{
    Layout l;
    l.title = QStringLiteral("Listado de ventas");
    l.masterDataSet = QStringLiteral("qListado");
    l.font.family = QStringLiteral("DejaVu Sans");
    l.font.pointSize = 8;
    l.page.leftMargin = l.page.rightMargin = l.page.topMargin = l.page.bottomMargin = 10;
    // 277 mm of body: 17 header + 240 detail (40 rows of 6 mm) + 20 footer
    Band header = Band::make(BandKind::PageHeader, QStringLiteral("Cabecera"), 17);
    header.add(ReportItem::system(QStringLiteral("Titulo"), {0, 0, 120, 6}, SystemDataKind::Title));
    const char *heads[] = {"Código", "Nombre", "Familia", "Fecha", "Unidades", "Precio", "Importe", "IVA"};
    const double x[] = {0, 20, 70, 90, 110, 130, 150, 175};
    const double w[] = {20, 50, 20, 20, 20, 20, 25, 15};
    for (int i = 0; i < 8; ++i)
        header.add(ReportItem::label(QStringLiteral("H%1").arg(i), {x[i], 10, w[i], 6}, QString::fromUtf8(heads[i]),
                                     i >= 4 ? Alignment::Right : Alignment::Left));
    l.bands.append(header);
    Band detail = Band::make(BandKind::Detail, QStringLiteral("Detalle"), 6);
    const char *fields[] = {"CODIGO", "NOMBRE", "FAMILIA", "FECHA", "UNIDADES", "PRECIO", "IMPORTE", "IVA"};
    for (int i = 0; i < 8; ++i)
        detail.add(ReportItem::field(QStringLiteral("F%1").arg(i), {x[i], 0, w[i], 6}, QStringLiteral("qListado"),
                                     QLatin1String(fields[i]), i >= 4 ? Alignment::Right : Alignment::Left));
    l.bands.append(detail);
    Band footer = Band::make(BandKind::PageFooter, QStringLiteral("Pie"), 20);
    footer.add(ReportItem::expr(QStringLiteral("Suma"), {110, 2, 65, 6}, QStringLiteral("'Suma y sigue: ' + FORMATFLOAT('#,##0.00', SUM(IMPORTE))"),
                                QString(), Alignment::Right));
    // the page count is an expression's value: the run lays the pages out twice
    footer.add(ReportItem::expr(QStringLiteral("Pagina"), {0, 10, 100, 6}, QStringLiteral("'Página ' + STR(PAGE) + ' de ' + STR(PAGECOUNT)")));
    ReportItem last = ReportItem::label(QStringLiteral("Fin"), {110, 10, 65, 6}, QStringLiteral("Fin del listado"), Alignment::Right);
    last.printWhen = QStringLiteral("PAGE = PAGECOUNT");
    footer.add(last);
    l.bands.append(footer);
    return l;
}

// The listing's rows as typed columns (texts as indexes into their distinct values), the way a
// memory table keeps its records: the benchmark then measures the engine, not pointer chasing
// through a QVariant per value.
class ListingDataSet : public DataSet
{
public:
    explicit ListingDataSet(int rows) : m_fs(MemoryDataSet::spanish())
    {
        for (int i = 0; i < 100000; ++i)
            m_codes.append(QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0')));
        for (int i = 0; i < 5000; ++i)
            m_names.append(QStringLiteral("Artículo de prueba %1").arg(i));
        for (int i = 0; i < 40; ++i)
            m_families.append(QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')));
        // the rows are made as they are read: a million pages' rows would otherwise hold gigabytes
        m_count = std::size_t(rows);
    }

    QString name() const override { return QStringLiteral("qListado"); }
    QStringList fieldNames() const override
    {
        return {"CODIGO", "NOMBRE", "FAMILIA", "FECHA", "UNIDADES", "PRECIO", "IMPORTE", "IVA"};
    }
    bool first() override
    {
        m_row = 0;
        m_eof = m_count == 0;
        load();
        return !m_eof;
    }
    bool next() override
    {
        if (m_row + 1 >= m_count) {
            m_eof = true;
            return false;
        }
        ++m_row;
        load();
        return true;
    }
    bool prior() override
    {
        m_eof = false;
        if (m_row == 0)
            return false;
        --m_row;
        load();
        return true;
    }
    bool eof() const override { return m_eof; }
    bool isEmpty() const override { return m_count == 0; }
    int recordCount() const override { return int(m_count); }
    QVariant value(int field) const override
    {
        const Row &r = m_current;
        switch (field) {
        case 0: return m_codes[r.code];
        case 1: return m_names[r.name];
        case 2: return m_families[r.family];
        case 3: return QDateTime(r.date, QTime());
        case 4: return r.units;
        case 5: return r.price;
        case 6: return r.amount;
        default: return r.vat;
        }
    }
    // through descriptors as the program's fields show them
    QString displayText(int field) const override
    {
        const Row &r = m_current;
        switch (field) {
        case 0: return m_codes[r.code];
        case 1: return m_names[r.name];
        case 2: return m_families[r.family];
        case 3: return text::dateToStr(r.date, m_fs);
        case 4: return text::formatFloat(u"#,##0", r.units, m_fs);
        case 5: return text::formatFloat(u"#,##0.00 €", r.price, m_fs);
        case 6: return text::formatFloat(u"#,##0.00 €", r.amount, m_fs);
        default: return text::formatFloat(u"0.00 %", r.vat, m_fs);
        }
    }

private:
    struct Row {
        int code, name, family;
        QDate date;
        int units;
        double price, amount, vat;
    };
    void load()
    {
        const int i = int(m_row % 1'000'000'000);
        const double price = 0.5 + (i % 997) * 0.25;
        const int units = 1 + i % 12;
        m_current = Row{i % 100000, i % 5000, i % 40, m_base.addDays(i % 365), units, price, price * units, 21.0};
    }

    text::FormatSettings m_fs;
    QStringList m_codes, m_names, m_families;
    const QDate m_base{2026, 1, 1};
    std::size_t m_count = 0;
    Row m_current{};
    size_t m_row = 0;
    bool m_eof = true;
};

// CPU time of this thread: the work done on the one core, not the time other programs held it.
double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

struct Result {
    double seconds = 0;
    int pages = 0;
    qint64 bytes = 0;
    qint64 storedBytes = 0;
};

Result prepare(const Layout &layout, DataSetRegistry *reg, PreparedPages *pages)
{
    Renderer r(layout);
    r.setDataSets(reg);
    const double start = cpuSeconds();
    QString error;
    if (!r.run(pages, &error)) {
        std::fprintf(stderr, "render failed: %s\n", qPrintable(error));
        std::exit(1);
    }
    Result res;
    res.seconds = cpuSeconds() - start;
    res.pages = pages->pageCount();
    res.bytes = pages->memoryBytes();
    res.storedBytes = pages->storedBytes();
    return res;
}

long statusKB(const char *key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(std::strlen(key)));
    }
    return -1;
}

// In a process of its own: prepares the listing at so many pages, reads every page back as the
// preview's search does (or writes them all to a PDF file), and prints the process's peak resident
// memory in KB.
int peakRun(int pageCount, bool pdf)
{
    ListingDataSet rows(pageCount * kRowsPerPage);
    DataSetRegistry reg;
    reg.add(QStringLiteral("qListado"), &rows);
    PreparedPages pages;
    const Result r = prepare(listingLayout(), &reg, &pages);
    if (r.pages != pageCount) {
        std::fprintf(stderr, "expected %d pages, got %d\n", pageCount, r.pages);
        return 1;
    }
    const QString last = QStringLiteral("Página %1 de %1").arg(pageCount);
    if (pages.search(last, Qt::CaseSensitive) != QList<int>{pageCount}
        || !pages.pages[0].text().contains(QStringLiteral("Página 1 de %1").arg(pageCount))) {
        std::fprintf(stderr, "the pages read back are wrong\n");
        return 1;
    }
    if (pdf) {
        QTemporaryDir dir;
        QString error;
        const double start = cpuSeconds();
        if (!PdfExporter::write(pages, dir.filePath(QStringLiteral("listado.pdf")), &error)) {
            std::fprintf(stderr, "pdf failed: %s\n", qPrintable(error));
            return 1;
        }
        std::fprintf(stderr, "(%d pages to PDF in %.1f s of CPU)\n", pageCount, cpuSeconds() - start);
    }
    std::fprintf(stderr, "(%d pages prepared in %.1f s of CPU)\n", pageCount, r.seconds);
    std::printf("%ld\n", statusKB("VmHWM:"));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // the program's own allocator policy, set as its start-up sets it
    memoria::ajustarAsignador();
    // Not tied to a core: the times are the rendering thread's own CPU time, and two copies
    // tied to the same core would only share it.
    text::pinTimeZone();  // as the program does at start-up: no zone file read per date shown
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 3 && (std::strcmp(argv[1], "--peak") == 0 || std::strcmp(argv[1], "--peak-pdf") == 0)) {
        text::setFormatSettings(MemoryDataSet::spanish());
        return peakRun(std::atoi(argv[2]), std::strcmp(argv[1], "--peak-pdf") == 0);
    }

    const text::FormatSettings fs = MemoryDataSet::spanish();
    text::setFormatSettings(fs);
    ListingDataSet small(100 * kRowsPerPage);
    ListingDataSet large(10000 * kRowsPerPage);
    DataSetRegistry smallReg, largeReg;
    smallReg.add(QStringLiteral("qListado"), &small);
    largeReg.add(QStringLiteral("qListado"), &large);
    const Layout layout = listingLayout();

    // Medians of runs taken in turns (a 10,000-page run, then seven of 100 pages), so that both sizes
    // meet the same bursts of other programs on the machine.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::vector<double> times100, times10000;
    qint64 bytes = 0, storedBytes = 0;
    for (int round = 0; round < 3; ++round) {
        {
            PreparedPages pages;
            const Result r = prepare(layout, &largeReg, &pages);
            if (r.pages != 10000) {
                std::fprintf(stderr, "expected 10000 pages, got %d\n", r.pages);
                return 1;
            }
            times10000.push_back(r.seconds);
            bytes = r.bytes;
            storedBytes = r.storedBytes;
            if (!pages.pages.front().text().contains(u"Página 1 de 10000") || !pages.pages.back().text().contains(u"Fin del listado")
                || pages.pages.front().text().contains(u"Fin del listado")) {
                std::fprintf(stderr, "the page count or the last-page item is wrong\n");
                return 1;
            }
        }
        for (int i = 0; i < 7; ++i) {
            PreparedPages pages;
            const Result r = prepare(layout, &smallReg, &pages);
            if (r.pages != 100) {
                std::fprintf(stderr, "expected 100 pages, got %d\n", r.pages);
                return 1;
            }
            times100.push_back(r.seconds);
        }
    }
    const double median100 = median(times100);
    const double median10000 = median(times10000);

    // to PDF: preparing and writing the file
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("listado.pdf"));
    QElapsedTimer wall;
    wall.start();
    const double pdfStart = cpuSeconds();
    PreparedPages pdfPages;
    prepare(layout, &largeReg, &pdfPages);
    QString error;
    if (!PdfExporter::write(pdfPages, pdf, &error)) {
        std::fprintf(stderr, "pdf failed: %s\n", qPrintable(error));
        return 1;
    }
    const double pdfSeconds = cpuSeconds() - pdfStart;
    std::fprintf(stderr, "(pdf run: %.1f s of CPU, %.1f s of wall clock)\n", pdfSeconds, wall.nsecsElapsed() / 1e9);

    std::printf("report pages/s prepared: %.0f\n", 10000 / median10000);
    std::printf("report pages/s pdf: %.0f\n", 10000 / pdfSeconds);
    std::printf("report per-page 10000/100 ratio: %.2f\n", (median10000 / 10000) / (median100 / 100));
    std::printf("report KB/page: %.1f\n", bytes / 1024.0 / 10000);
    std::printf("report stored KB/page: %.1f\n", storedBytes / 1024.0 / 10000);
    std::fprintf(stderr, "(pdf file %.1f MB)\n", QFile(pdf).size() / 1048576.0);

    // peak memory, each size in a process of its own
    bool withinCeiling = true;
    const struct {
        int pages;
        const char *name;
        bool pdf;
    } sizes[] = {{10000, "10k", false}, {100000, "100k", false}, {1000000, "1M", false}, {100000, "100k", true}};
    for (const auto &size : sizes) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QLatin1String(size.pdf ? "--peak-pdf" : "--peak"), QString::number(size.pages)});
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            std::fprintf(stderr, "the run of %d pages failed\n", size.pages);
            return 1;
        }
        const double mb = child.readAllStandardOutput().trimmed().toDouble() / 1024;
        std::printf("report %speak MB %s pages: %.0f\n", size.pdf ? "pdf " : "", size.name, mb);
        std::fflush(stdout);
        if (size.pages >= 100000 && mb > kPeakCeilingMB) {
            std::fprintf(stderr, "%s pages need %.0f MB, more than the %.0f MB a report may hold\n", size.name, mb, kPeakCeilingMB);
            withinCeiling = false;
        }
    }
    return withinCeiling ? 0 : 1;
}
