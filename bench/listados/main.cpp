// Listings 19, 26, 33, 47, 49, 21, 24 and 60 through their forms on the sales benchmarks' database,
// timed as the user waits. For each: "OBTENER EL LISTADO" until the grid shows its rows (the
// statements' run included: regenerations, totals), against the same statements run bare through
// our Firebird layer with every row fetched (bench/comun/sentenciasgrabadas.h); then the print
// dialog answered "Pantalla": the stock listing loaded and the preview shown until its last page.
// A listing that regenerates its statistics first also prints the regeneration: as the form ran it
// (from the procedure's start to the next statement) and its procedure run bare. Each round of one
// listing regenerates what the round before left, so the views are also regenerated in turn, 33,
// 49, 33, 49, each step printed.
// Best of the rounds (3, or MIRANDEL_BENCH_ROUNDS) for each figure.
// Then the plan of every select each listing ran, taken again on the same file: a table read in
// full for every row of a join (bench/comun/planes.h) is printed and fails the benchmark.

#include "bench/comun/arranquebench.h"
#include "bench/comun/basedatosventas.h"
#include "bench/comun/entornoventas.h"
#include "bench/comun/planes.h"
#include "bench/comun/plantillastock.h"
#include "bench/comun/sentenciasgrabadas.h"
#include "core/informes/origenesinforme.h"
#include "listings/impresion/contratoimpresion.h"
#include "listings/impresion/tqrstandardpreview.h"
#include "platform/report/render/pdfexporter.h"
#include "platform/report/render/reportengine.h"
#include "reports/articulos/ultimoprecio/tformlistadoultimoprecio.h"
#include "reports/cobros/situacioncobros/tformsituacioncobros.h"
#include "reports/comisiones/informecomisiones/tforminformedeventascomisiones.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/estadisticas/estadisticasfamilias/tformlistadoestadisticasfamilias.h"
#include "reports/facturas/listado347/tformlistado347.h"
#include "reports/ventas/informeventas/tforminformedeventas.h"
#include "reports/ventas/ventascamiones/tforminformedeventascamiones.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

struct Listado
{
    int numero;
    //! The form as its menu entry opens it, its criteria set to take everything.
    std::function<TFormInforme *()> abrir;
    //! "OBTENER EL LISTADO" (which may end in the print dialog).
    std::function<void(TFormInforme &)> obtener;
    //! "Listado", for a form whose run did not open the print dialog.
    std::function<void(TFormInforme &)> imprimir;
    //! Its pages are also saved as PDF, timed against the engine alone over the rows then held.
    bool pdf = false;
};

template<typename F>
F *mostrar(F *f, int modo = -1)
{
    if (modo >= 0)
        f->Tipo_Entrada = modo;
    f->resize(1280, 800);
    f->show();
    QCoreApplication::processEvents();
    return f;
}

//! The database's notes are of 2023 and early 2024: the statistics over those years.
void AniosDeLaBase(TFormListadoEstadisticasFamilias &f)
{
    f.RxSpinEditAnioFin->setValue(2024);
    f.RxSpinEditAnioInicio->setValue(2023);
}

//! "OBTENER" with the regeneration ticked: a run that went well unticks it, and every round
//! times the regeneration as the user who ticks it waits for it.
void Regenerar(TFormListadoEstadisticasFamilias &f)
{
    f.CheckBoxRegenerarEstadisticas->setChecked(true);
    f.BotonConfirmar->click();
}

QList<Listado> listados()
{
    return {
        {19,
         [] {
             auto *f = mostrar(new TFormInformeDeVentas, 1);
             TFormInforme::MarcarTodos(f->FechasTodas, true);
             return f;
         },
         [](TFormInforme &f) { static_cast<TFormInformeDeVentas &>(f).BotonConfirmar->click(); },
         [](TFormInforme &f) { f.ImprimirListado(); }},
        {26, [] { return mostrar(new TFormSituacionFacturasVenta); },
         [](TFormInforme &f) { static_cast<TFormSituacionFacturasVenta &>(f).ObtenerListado->click(); },
         [](TFormInforme &f) { static_cast<TFormSituacionFacturasVenta &>(f).ListadoClick(); }},
        {33,
         [] {
             auto *f = mostrar(new TFormListadoEstadisticasFamilias, 0);
             AniosDeLaBase(*f);
             f->CheckBoxRegenerarEstadisticas->setChecked(true);
             return f;
         },
         [](TFormInforme &f) { Regenerar(static_cast<TFormListadoEstadisticasFamilias &>(f)); },
         [](TFormInforme &f) { f.ImprimirListado(); }},
        {47,
         [] {
             auto *f = mostrar(new TFormInformeDeVentasComisiones);
             TFormInforme::MarcarTodos(f->FechasTodas, true);
             return f;
         },
         [](TFormInforme &f) {
             f.NoImprimirTrasEjecucion();
             static_cast<TFormInformeDeVentasComisiones &>(f).BotonConfirmar->click();
         },
         [](TFormInforme &f) { f.ImprimirListado(); }},
        {49,
         [] {
             auto *f = mostrar(new TFormListadoEstadisticasFamilias, 1);
             AniosDeLaBase(*f);
             f->CheckBoxRegenerarEstadisticas->setChecked(true);
             return f;
         },
         [](TFormInforme &f) { Regenerar(static_cast<TFormListadoEstadisticasFamilias &>(f)); },
         [](TFormInforme &f) { f.ImprimirListado(); }},
        {21,
         [] {
             auto *f = mostrar(new TFormListadoUltimoPrecio);
             TFormInforme::MarcarTodos(f->CheckBoxFechasTodos, true);
             return f;
         },
         [](TFormInforme &f) { static_cast<TFormListadoUltimoPrecio &>(f).BotonConfirmar->click(); },
         [](TFormInforme &f) { f.ImprimirListado(); }, true},
        {24,
         [] {
             auto *f = mostrar(new TFormListado347);
             TFormInforme::MarcarTodos(f->CheckBoxFechasTodos, true);
             return f;
         },
         [](TFormInforme &f) { static_cast<TFormListado347 &>(f).BotonConfirmar->click(); },
         [](TFormInforme &f) { f.ImprimirListado(); }},
        {60,
         [] {
             auto *f = mostrar(new TFormInformeDeVentasCamiones);
             TFormInforme::MarcarTodos(f->FechasTodas, true);
             return f;
         },
         [](TFormInforme &f) { static_cast<TFormInformeDeVentasCamiones &>(f).BotonConfirmar->click(); },
         [](TFormInforme &f) { f.ImprimirListado(); }},
    };
}

struct Medida
{
    double rejilla = 1e300, bare = 1e300, vista = 1e300, primera = 1e300, pdf = 1e300, motor = 1e300;
    double regeneracion = 1e300, regeneracionBare = 1e300; // the run's stored procedure, when it has one
    int paginas = 0;
    QString error;
};

} // namespace

int main(int argc, char *argv[])
{
    AplicacionBench app(argc, argv);
    const QString fichero = BaseDatosVentasBench(MAKEDB_PROGRAM, BENCH_DATA_DIR, BENCH_SCHEMA_DIR);
    // MIRANDEL_BENCH_KEEP_SCHEMA: a database the program has upgraded before is taken as it stands,
    // an index dropped by hand included (the upgrade would make it again)
    EntornoVentasBench entorno(fichero, !qEnvironmentVariableIsSet("MIRANDEL_BENCH_KEEP_SCHEMA"));
    // the statistics regenerations ask before they run
    entorno.presentador.aceptar = true;
    const int rondas = qMax(1, qEnvironmentVariableIntValue("MIRANDEL_BENCH_ROUNDS") > 0
                                   ? qEnvironmentVariableIntValue("MIRANDEL_BENCH_ROUNDS")
                                   : 3);
    QStringList soloEstos;
    if (argc > 1)
        soloEstos = QString::fromLocal8Bit(argv[1]).split(u',');

    SentenciasGrabadas grabadas;
    // The print dialog answered "Pantalla" at once: the stock listing of the type in the preview.
    bool impreso = false, conPdf = false;
    double enVista = 0, enGancho = 0, primera = -1, enPdf = 0, soloMotor = 0;
    QTemporaryDir carpeta;
    int paginas = 0;
    QString fallo;
    Servicios().ImprimirListado = [&](ContratoImpresionListado &contrato) {
        const bool grabando = grabadas.activa;
        grabadas.activa = false;
        QElapsedTimer reloj;
        reloj.start();
        impreso = true;
        PrepararListado(contrato);
        const int tipo = contrato.TipoListado();
        report::ReportEngine motor;
        QString error;
        if (!motor.loadFromFile(PlantillaDeStock(tipo), &error)) {
            fallo = QStringLiteral("type %1: %2").arg(tipo).arg(error);
        } else {
            OrigenesInforme &origenes = DatosInformes->DatasetsListado();
            origenes.OfrecerA(motor);
            if (data::DataSet *p = DatosInformes->DataSetPrincipalListado)
                motor.setMasterDataSet(origenes.Buscar(p->objectName()));
            TQRStandardPreview vista;
            QObject::connect(&vista, &TQRStandardPreview::paginaDisponible, &vista, [&](int) {
                if (primera < 0)
                    primera = reloj.nsecsElapsed() / 1e9;
            });
            if (!vista.Preparar(motor, &error))
                fallo = QStringLiteral("type %1 preview: %2").arg(tipo).arg(error);
            else
                paginas = motor.pages()->pageCount();
            vista.close();
        }
        enVista = reloj.nsecsElapsed() / 1e9;
        if (conPdf && fallo.isEmpty()) {
            QElapsedTimer pdf;
            pdf.start();
            if (!report::PdfExporter::write(*motor.pages(), carpeta.filePath(QStringLiteral("listado.pdf")), &error))
                fallo = QStringLiteral("pdf: ") + error;
            enPdf = pdf.nsecsElapsed() / 1e9;
            // the engine alone over the same rows, all held now
            pdf.start();
            if (!motor.prepare(&error))
                fallo = QStringLiteral("engine: ") + error;
            soloMotor = pdf.nsecsElapsed() / 1e9;
        }
        enGancho = reloj.nsecsElapsed() / 1e9;
        grabadas.activa = grabando;
    };

    int fallos = 0, planesMalos = 0;
    for (const Listado &l : listados()) {
        if (!soloEstos.isEmpty() && !soloEstos.contains(QString::number(l.numero)))
            continue;
        Medida m;
        conPdf = l.pdf;
        std::unique_ptr<TFormInforme> form(l.abrir());
        for (int ronda = 0; ronda < rondas && m.error.isEmpty(); ++ronda) {
            grabadas.sentencias.clear();
            impreso = false;
            enVista = enGancho = 0;
            primera = -1;
            paginas = 0;
            fallo.clear();
            QElapsedTimer reloj;
            reloj.start();
            grabadas.activa = true;
            l.obtener(*form);
            QCoreApplication::processEvents();
            grabadas.activa = false;
            const double procedimiento = grabadas.SegundosProcedimiento(grabadas.Instante());
            // a run that printed at its end showed the preview inside the click
            const double rejilla = reloj.nsecsElapsed() / 1e9 - enGancho;
            if (!impreso)
                l.imprimir(*form);
            QCoreApplication::processEvents();
            if (!impreso)
                fallo = QStringLiteral("nothing printed");
            if (!fallo.isEmpty()) {
                m.error = fallo;
                break;
            }
            qint64 filas = 0;
            double procedimientoBare = 0;
            const double bare = grabadas.EjecutarBare(filas, &procedimientoBare) / 1e3;
            if (procedimiento > 0) {
                m.regeneracion = std::min(m.regeneracion, procedimiento);
                m.regeneracionBare = std::min(m.regeneracionBare, procedimientoBare / 1e3);
            }
            m.rejilla = std::min(m.rejilla, rejilla);
            m.bare = std::min(m.bare, bare);
            m.vista = std::min(m.vista, enVista);
            m.primera = std::min(m.primera, primera);
            m.paginas = paginas;
            m.pdf = std::min(m.pdf, enPdf);
            m.motor = std::min(m.motor, soloMotor);
        }
        if (m.error.isEmpty())
            planesMalos += planes::ComprobarPlanes(l.numero, grabadas.sentencias);
        form.reset();
        QCoreApplication::processEvents();
        if (!m.error.isEmpty()) {
            std::fprintf(stderr, "listing %d: %s\n", l.numero, qPrintable(m.error));
            ++fallos;
            continue;
        }
        std::printf("listing %d grid s: %.2f\n", l.numero, m.rejilla);
        std::printf("listing %d bare s: %.2f\n", l.numero, m.bare);
        std::printf("listing %d grid/bare ratio: %.2f\n", l.numero, m.rejilla / m.bare);
        if (m.regeneracion < 1e300) {
            std::printf("listing %d regeneration s: %.2f\n", l.numero, m.regeneracion);
            std::printf("listing %d regeneration bare s: %.2f\n", l.numero, m.regeneracionBare);
        }
        std::printf("listing %d preview first page s: %.2f\n", l.numero, m.primera);
        std::printf("listing %d preview s: %.2f\n", l.numero, m.vista);
        std::printf("listing %d pages: %d\n", l.numero, m.paginas);
        if (l.pdf) {
            std::printf("listing %d pdf pages/s: %.0f\n", l.numero, m.paginas / m.pdf);
            std::printf("listing %d engine pages/s: %.0f\n", l.numero, m.paginas / m.motor);
        }
        std::fflush(stdout);
    }
    // The family view (33) and the article view (49) regenerate the same statistics table, each
    // its own level, one after the other as two users would: each step's regeneration as the form
    // ran it.
    if (soloEstos.isEmpty() || (soloEstos.contains(QStringLiteral("33")) && soloEstos.contains(QStringLiteral("49")))) {
        const Listado *vistas[2] = {nullptr, nullptr};
        const QList<Listado> todos = listados();
        for (const Listado &l : todos) {
            if (l.numero == 33)
                vistas[0] = &l;
            else if (l.numero == 49)
                vistas[1] = &l;
        }
        for (int paso = 0; paso < 4 && vistas[0] && vistas[1]; ++paso) {
            const Listado &l = *vistas[paso % 2];
            std::unique_ptr<TFormInforme> form(l.abrir());
            grabadas.sentencias.clear();
            impreso = false;
            fallo.clear();
            grabadas.activa = true;
            l.obtener(*form);
            QCoreApplication::processEvents();
            grabadas.activa = false;
            const double procedimiento = grabadas.SegundosProcedimiento(grabadas.Instante());
            if (!fallo.isEmpty() || procedimiento <= 0) {
                std::fprintf(stderr, "alternating step %d (listing %d): %s\n", paso + 1, l.numero,
                             fallo.isEmpty() ? "no regeneration" : qPrintable(fallo));
                ++fallos;
                break;
            }
            std::printf("alternating regeneration step %d listing %d s: %.2f\n", paso + 1, l.numero, procedimiento);
            std::fflush(stdout);
            form.reset();
            QCoreApplication::processEvents();
        }
    }
    std::printf("statements with a table read in full per row: %d\n", planesMalos);
    return fallos == 0 && planesMalos == 0 ? 0 : 1;
}
