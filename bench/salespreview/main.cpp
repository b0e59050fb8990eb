// Listing 19 (the sales delivery-note report, detail per article) on 200,000 delivery-note lines
// of one company: the preview of the whole listing from the report form, whose grid shows the
// rows the report walks, against the report engine alone on the same rows and layout (nothing
// shows the dataset). Prints both times, the pages and their ratio.
//
// The rows are fetched from the server before either is timed, so both measure the printing.

#include "bench/comun/basedatosventas.h"
#include "bench/comun/entornoventas.h"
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
#include "platform/memory/asignador.h"
#include "platform/sqldata/ibcustomdataset.h"
#include "platform/text/formatsettings.h"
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

// The stock layout of a listing type, from the package built beside the program.
QString plantillaDeStock(int tipo)
{
    const QString carpeta = QDir(QStringLiteral(STOCK_PACKAGES_DIR))
                                .filePath(QStringLiteral("L_") + ActualizacionBaseDatos::VersionesBaseDatos().last());
    QFile f(QDir(carpeta).filePath(QStringLiteral("Listados.QRX")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray catalogo = f.readAll();
    for (int pos = 0; pos + RegistroCatalogo::Tamano <= catalogo.size(); pos += RegistroCatalogo::Tamano) {
        const RegistroCatalogo r = RegistroCatalogo::leer(catalogo.mid(pos, RegistroCatalogo::Tamano));
        if (r.tipo == tipo)
            return QDir(carpeta).filePath(r.fichero);
    }
    return {};
}

[[noreturn]] void fallo(const QString &texto)
{
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    std::exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    // As the program does at start-up: its allocator policy, and the time zone looked up once.
    memoria::ajustarAsignador();
    text::pinTimeZone();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString fichero = BaseDatosVentasBench(MAKEDB_PROGRAM, BENCH_DATA_DIR);
    EntornoVentasBench entorno(fichero);
    // "OBTENER EL LISTADO" ends in the print dialog: here its contract is only prepared (the
    // selection record written, the datasets offered, the master set).
    int tipo = 0;
    Servicios().ImprimirListado = [&tipo](ContratoImpresionListado &contrato) {
        PrepararListado(contrato);
        tipo = contrato.TipoListado();
    };

    double preview = 0, motor = 1e300;
    int paginas = 0, paginasMotor = 0, filas = 0;
    {
        TFormInformeDeVentas form;
        form.Tipo_Entrada = 1;
        form.resize(1280, 800);
        form.show();
        QCoreApplication::processEvents();
        form.FechasTodas->click();
        form.BotonConfirmar->click();
        QCoreApplication::processEvents();
        data::DataSet *principal = DatosInformes->DataSetPrincipalListado;
        OrigenesInforme &origenes = DatosInformes->DatasetsListado();
        if (!principal || tipo == 0)
            fallo(QStringLiteral("the report offered nothing to print"));
        // Every row from the server first, unseen by the grid, which stays on its first row.
        principal->disableControls();
        principal->last();
        filas = principal->recordCount();
        principal->first();
        principal->enableControls();
        QCoreApplication::processEvents();

        const QString plantilla = plantillaDeStock(tipo);
        auto preparar = [&](report::ReportEngine &m) {
            QString error;
            if (!m.loadFromFile(plantilla, &error))
                fallo(QStringLiteral("listing %1 (%2): %3").arg(tipo).arg(plantilla, error));
            origenes.OfrecerA(m);
            m.setMasterDataSet(origenes.Buscar(principal->objectName()));
        };

        // The preview, from the form whose grid shows the dataset.
        {
            report::ReportEngine m;
            preparar(m);
            TQRStandardPreview vista;
            QElapsedTimer reloj;
            reloj.start();
            QString error;
            if (!vista.Preparar(m, &error))
                fallo(QStringLiteral("preview: ") + error);
            preview = reloj.nsecsElapsed() / 1e6;
            paginas = m.pages()->pageCount();
            vista.close();
        }
        QCoreApplication::processEvents();

        // The engine alone: the same layout over the same rows, with no grid and no preview.
        TqnDBGrid *rejilla = form.qnDBGridArticulos;
        data::DataSource *fuente = rejilla->DataSource();
        rejilla->setDataSource(nullptr);
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            report::ReportEngine m;
            preparar(m);
            QElapsedTimer reloj;
            reloj.start();
            QString error;
            if (!m.prepare(&error))
                fallo(QStringLiteral("engine: ") + error);
            motor = std::min(motor, reloj.nsecsElapsed() / 1e6);
            paginasMotor = m.pages()->pageCount();
        }
        rejilla->setDataSource(fuente);
    }
    std::printf("sales preview lines: %d\n", filas);
    std::printf("sales preview pages: %d\n", paginas);
    std::printf("sales preview ms: %.1f\n", preview);
    std::printf("sales engine ms: %.1f\n", motor);
    std::printf("sales preview/engine ratio: %.2f\n", preview / motor);

    return paginas == paginasMotor && paginas > 0 ? 0 : 1;
}
