// bucket per-row 200k/20k ratio, bucket rows/s
//
// The spread of pending due dates over day buckets and its writing into the seven memory tables
// of the planning report, each shown in a grid, for 20,000 and 200,000 procedure rows over 5,000
// customers made in memory.
#include "controls/grid/tqndbgrid.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatoscobros.h"
#include "reports/cobros/comun/repartovencimientos.h"
#include "reports/cobros/comun/tformselecciondatos.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <random>

using namespace repartovencimientos;

namespace {

// Builds reproducible rows and times spreading them into buckets, writing the tables and letting
// the grids react, as one step. Everything meets in one data module: the writing fills its tables,
// and grids attached to its data sources follow them. Timing the same work at two sizes and
// dividing by the row count shows whether the cost per row stays flat as the rows grow.
std::vector<FilaVencimiento> Filas(int n, QDate dia)
{
    std::mt19937 azar(42);
    std::uniform_int_distribution<int> dias(-1000, 200), centimos(-5000, 200000);
    std::vector<FilaVencimiento> filas;
    filas.reserve(size_t(n));
    const int clientes = 5000;
    for (int i = 0; i < n; ++i) {
        // The procedure gives them ordered by customer code.
        const int c = int(qint64(i) * clientes / n);
        FilaVencimiento f;
        f.CodigoCliente = QString::number(100000 + c);
        f.NombreCliente = QStringLiteral("Cliente %1").arg(c);
        f.CodigoSerie = QStringLiteral("A");
        f.Documento = i + 1;
        f.NumeroVto = 1;
        f.FechaVto = QDateTime(dia.addDays(dias(azar)), QTime(0, 0));
        f.Estado = QStringLiteral("P");
        // Drawn in cents and divided, so amounts run from -50.00 to 2000.00, with some negative
        // ones among them.
        f.ImporteVto = centimos(azar) / 100.0;
        f.Pendiente = f.ImporteVto;
        filas.push_back(std::move(f));
    }
    return filas;
}

double SegundosPorFila(TDatosCobros &m, const std::vector<FilaVencimiento> &filas, QDate dia)
{
    const std::array<TqnRxMemoryData *, 6> pestanas = {m.RxMTR, m.RxMT1, m.RxMT2, m.RxMT3, m.RxMT4, m.RxMT5};
    QElapsedTimer t;
    double mejor = 1e9;
    for (int vez = 0; vez < 3; ++vez) {
        // The clock covers the spread, the writing and the events left pending for the grids; the
        // best of three runs drops chance delays.
        t.start();
        const Reparto r = Repartir(Sentido::Planificacion, filas, ValorReferencia(dia), {});
        VolcarReparto(r, *m.RxMTPCliente, pestanas);
        QCoreApplication::processEvents();
        mejor = std::min(mejor, t.nsecsElapsed() / 1e9);
    }
    return mejor / double(filas.size());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TDatosCobros m;
    std::vector<TqnDBGrid *> rejillas;
    for (data::DataSource *d : {m.dsMTPCliente, m.dsMTR, m.dsMT1, m.dsMT2, m.dsMT3, m.dsMT4, m.dsMT5}) {
        auto *g = new TqnDBGrid;
        g->setDataSource(d);
        g->UseTFields = true;
        g->resize(800, 400);
        g->show();
        rejillas.push_back(g);
    }
    // A fixed day keeps the buckets equal between runs: due dates fall from 2021-04-13 to
    // 2024-07-26.
    const QDate dia(2024, 1, 8);
    const double pequeno = SegundosPorFila(m, Filas(20000, dia), dia);
    const double grande = SegundosPorFila(m, Filas(200000, dia), dia);
    // 1.00 means linear cost; 2.00 would mean each row costs double at ten times the rows.
    std::printf("bucket per-row 200k/20k ratio: %.2f\n", grande / pequeno);
    std::printf("bucket rows/s: %.0f\n", 1.0 / grande);
    // The grids go before the data module whose sources they show, and before the application
    // object.
    qDeleteAll(rejillas);
    return 0;
}
