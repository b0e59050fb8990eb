// Listing 19 (the sales delivery-note report, detail per article) on 200,000 delivery-note lines
// of one company, timed as the user waits: "OBTENER EL LISTADO" fills the grid's first rows, then
// "Pantalla" loads the listing and the preview shows its pages while the rows still come from the
// server. Prints the time from "Pantalla" to the first page and to the last, against the bare
// fetch of every row through our Firebird layer plus the report engine alone over rows already
// held (nothing shows the dataset then); best of 3 rounds each.

#include "bench/comun/arranquebench.h"
#include "bench/comun/basedatosventas.h"
#include "bench/comun/consultasbare.h"
#include "bench/comun/entornoventas.h"
#include "bench/comun/plantillastock.h"
#include "controls/common/eventpump.h"
#include "controls/grid/tqndbgrid.h"
#include "core/data/mensajesimple.h"
#include "core/informes/origenesinforme.h"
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
#include "core/upgrade/actualizacionbasedatos.h"
#include "core/upgrade/registrocatalogo.h"
#include "core/varios/varios.h"
#include "listings/impresion/contratoimpresion.h"
#include "listings/impresion/tqrstandardpreview.h"
#include "platform/dataset/datasource.h"
#include "platform/report/render/reportengine.h"
#include "platform/sqldata/ibcustomdataset.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/ventas/informeventas/tforminformedeventas.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

[[noreturn]] void fallo(const QString &texto)
{
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    std::exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    AplicacionBench app(argc, argv);
    const QString fichero = BaseDatosVentasBench(MAKEDB_PROGRAM, BENCH_DATA_DIR, BENCH_SCHEMA_DIR);
    EntornoVentasBench entorno(fichero);
    // "OBTENER EL LISTADO" ends in the print dialog: here its contract is only prepared (the
    // selection record written, the datasets offered, the master set); "Pantalla" follows.
    int tipo = 0;
    Servicios().ImprimirListado = [&tipo](ContratoImpresionListado &contrato) {
        PrepararListado(contrato);
        tipo = contrato.TipoListado();
    };

    double primera = 1e300, preview = 1e300, motor = 1e300, bare = 1e300;
    int paginas = 0, paginasMotor = 0;
    qint64 filas = 0;
    {
        TFormInformeDeVentas form;
        form.Tipo_Entrada = 1;
        form.resize(1280, 800);
        form.show();
        QCoreApplication::processEvents();
        form.FechasTodas->click();
        QString plantilla;
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            // "OBTENER EL LISTADO": the grid shows its first rows, the rest stays on the server.
            form.BotonConfirmar->click();
            QCoreApplication::processEvents();
            data::DataSet *principal = DatosInformes->DataSetPrincipalListado;
            OrigenesInforme &origenes = DatosInformes->DatasetsListado();
            if (!principal || tipo == 0)
                fallo(QStringLiteral("the report offered nothing to print"));
            if (plantilla.isEmpty())
                plantilla = PlantillaDeStock(tipo);
            auto preparar = [&](report::ReportEngine &m) {
                QString error;
                if (!m.loadFromFile(plantilla, &error))
                    fallo(QStringLiteral("listing %1 (%2): %3").arg(tipo).arg(plantilla, error));
                origenes.OfrecerA(m);
                m.setMasterDataSet(origenes.Buscar(principal->objectName()));
            };

            // "Pantalla": the listing loaded, the preview shown and its pages made while it shows
            // them, the rows coming from the server as the pages need them.
            {
                QElapsedTimer reloj;
                reloj.start();
                double hastaPrimera = -1;
                report::ReportEngine m;
                preparar(m);
                TQRStandardPreview vista;
                QObject::connect(&vista, &TQRStandardPreview::paginaDisponible, &vista, [&](int) {
                    if (hastaPrimera < 0)
                        hastaPrimera = reloj.nsecsElapsed() / 1e9;
                });
                QString error;
                if (!vista.Preparar(m, &error))
                    fallo(QStringLiteral("preview: ") + error);
                preview = std::min(preview, reloj.nsecsElapsed() / 1e9);
                primera = std::min(primera, hastaPrimera);
                paginas = m.pages()->pageCount();
                vista.close();
            }
            QCoreApplication::processEvents();

            // The bare side: every row of the report's statement fetched through our Firebird
            // layer, and the engine alone over the same rows already held, with no grid.
            qint64 leidas = 0;
            const double fetch = FetchBare(*DatosSesion->BaseDatosTessara, {IBDatosVentas->VentasGenerales}, leidas) / 1e3;
            filas = leidas;
            principal->disableControls();
            principal->last();
            principal->first();
            principal->enableControls();
            TqnDBGrid *rejilla = form.qnDBGridArticulos;
            data::DataSource *fuente = rejilla->DataSource();
            rejilla->setDataSource(nullptr);
            {
                report::ReportEngine m;
                preparar(m);
                QElapsedTimer reloj;
                reloj.start();
                QString error;
                if (!m.prepare(&error))
                    fallo(QStringLiteral("engine: ") + error);
                const double soloMotor = reloj.nsecsElapsed() / 1e9;
                motor = std::min(motor, soloMotor);
                bare = std::min(bare, fetch + soloMotor);
                paginasMotor = m.pages()->pageCount();
            }
            rejilla->setDataSource(fuente);
        }
    }
    std::printf("sales preview lines: %lld\n", static_cast<long long>(filas));
    std::printf("sales preview pages: %d\n", paginas);
    std::printf("sales preview first page s: %.2f\n", primera);
    std::printf("sales preview s: %.2f\n", preview);
    std::printf("sales engine s: %.2f\n", motor);
    std::printf("sales bare fetch + engine s: %.2f\n", bare);
    std::printf("sales preview/(bare fetch + engine) ratio: %.2f\n", preview / bare);

    return paginas == paginasMotor && paginas > 0 ? 0 : 1;
}
