// The sales delivery-note report on 200,000 delivery-note lines of one company: the run from
// "  OBTENER EL LISTADO" to a grid holding every row (detail per article: one row per line), against
// the same two queries (totals, then rows) prepared, run and fetched bare through our Firebird
// layer. Prints both times and their ratio.
//
// The database is the sales benchmarks' own (bench/comun/basedatosventas.h).

#include "bench/comun/arranquebench.h"
#include "bench/comun/basedatosventas.h"
#include "bench/comun/consultasbare.h"
#include "bench/comun/entornoventas.h"
#include "controls/common/eventpump.h"
#include "controls/grid/tqndbgrid.h"
#include "core/data/mensajesimple.h"
#include "core/mensajes/presentadormensajes.h"
#include "core/modules/datosempresa.h"
#include "core/modules/tdatos.h"
#include "core/modules/tdatosalmacenes.h"
#include "core/modules/tdatoscobros.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tdatosinternos.h"
#include "core/modules/tdatosventas.h"
#include "core/modules/tibdatosventas.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/firebird/statement.h"
#include "platform/sqldata/ibcustomdataset.h"
#include "platform/firebird/transaction.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibtransaction.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/ventas/informeventas/tforminformedeventas.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    AplicacionBench app(argc, argv);
    const QString fichero = BaseDatosVentasBench(MAKEDB_PROGRAM, BENCH_DATA_DIR, BENCH_SCHEMA_DIR);
    EntornoVentasBench entorno(fichero);
    Servicios().ImprimirListado = [](ContratoImpresionListado &) {};

    double mejorRun = 1e300, mejorBare = 1e300;
    qint64 filasRun = 0, filasBare = 0;
    {
        TFormInformeDeVentas form;
        form.Tipo_Entrada = 1;
        form.resize(1280, 800);
        form.show();
        QCoreApplication::processEvents();
        form.FechasTodas->click();
        TqnIBQuery *filas = IBDatosVentas->VentasGenerales;
        TqnIBQuery *totales = IBDatosVentas->TotalesVentasGenerales;
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            QElapsedTimer reloj;
            reloj.start();
            form.BotonConfirmar->click();
            // The grid holds every row once the dataset has fetched them all.
            QAbstractItemModel *m = form.qnDBGridArticulos->model();
            while (m->canFetchMore(QModelIndex()))
                m->fetchMore(QModelIndex());
            QCoreApplication::processEvents();
            mejorRun = std::min(mejorRun, reloj.nsecsElapsed() / 1e6);
            filasRun = m->rowCount() + (totales->isActive() ? 1 : 0);
            mejorBare = std::min(mejorBare, FetchBare(*DatosSesion->BaseDatosTessara, {totales, filas}, filasBare));
        }
    }
    std::printf("sales run rows: %lld\n", static_cast<long long>(filasRun));
    std::printf("sales bare rows: %lld\n", static_cast<long long>(filasBare));
    std::printf("sales run ms: %.1f\n", mejorRun);
    std::printf("sales bare ms: %.1f\n", mejorBare);
    std::printf("sales run/bare ratio: %.2f\n", mejorRun / mejorBare);

    return filasRun == filasBare && filasRun > 0 ? 0 : 1;
}
