// The price-list listing on 20,000 articles priced in six tariffs with three intervals each
// (360,000 rows over the six queries, 60,000 rows in the listing): the build from "  OBTENER EL
// LISTADO" to the filled table against the six queries prepared, run and fetched bare through our
// Firebird layer; then the merge alone, from rows already in memory, at 10 % and at 100 % of the
// articles. Prints the times and both ratios.
//
// The database is a scale-1 sample made with mirandel-makedb in a temporary folder, and the
// benchmark's rows are added to it with one EXECUTE BLOCK.

#include "bench/comun/consultasbare.h"
#include "bench/comun/arranquebench.h"
#include "bench/comun/entornoventas.h"
#include "core/components/tqnibquery.h"
#include "core/modules/tdatosinformes.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorydata.h"
#include "platform/firebird/attachment.h"
#include "platform/firebird/error.h"
#include "platform/firebird/script.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "reports/articulos/listadotarifas/tformlistadodetarifas.h"
#include "reports/comun/serviciosinformes.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Sizes both the inserted data, through %1 in the script, and the 10 % selection in main. The
// codes are padded to five digits, so they sort as text in numeric order only up to 99999, and the
// article ranges below depend on that order.
constexpr int kArticulos = 20000;

// Articles BT00001 to BT20000 of group 1, each in tariffs "00" to "05" with the intervals 1-10,
// 11-50 and 51-999999, every entry listed.
const char *const kDatos = R"(
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
  DECLARE T INTEGER;
  DECLARE IVA INTEGER;
  DECLARE FAM INTEGER;
  DECLARE ART INTEGER;
  DECLARE TA INTEGER;
  DECLARE N INTEGER;
BEGIN
  SELECT IDTABLAIVA FROM TABLAIVA WHERE GRUPOEMPRESAS = 1 AND CODIGO = 'G' INTO :IVA;
  SELECT IDFAMILIASARTICULOS FROM FAMILIASARTICULOS WHERE GRUPOEMPRESAS = 1 AND CODIGO = 'ALI' INTO :FAM;
  WHILE (I <= %1) DO BEGIN
    ART = 1000000 + I;
    INSERT INTO ARTICULOS (IDARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE, FAMILIA, IVA, DESCATALOGADO)
      VALUES (:ART, 1, 'BT' || LPAD(:I, 5, '0'), 'Artículo de prueba ' || :I, :FAM, :IVA, 0);
    N = 0;
    FOR SELECT IDTARIFAS FROM TARIFAS WHERE GRUPOEMPRESAS = 1 AND CODIGO <= '05' INTO :T DO BEGIN
      TA = 2000000 + I * 10 + N;
      INSERT INTO TARIFASARTICULOS (IDTARIFASARTICULOS, ARTICULO, TARIFA, LISTARTARIFA) VALUES (:TA, :ART, :T, 1);
      INSERT INTO INTERVALOSTARIFASARTICULOS (IDINTERVALOSTARIFASARTICULOS, TARIFAARTICULO, DESDE, HASTA,
        IMPORTEVENTA, IMPORTEVENTACONIVA, PORCENTAJEBENEFICIO, IMPORTEBENEFICIO, PORCENTAJECOMISION,
        IMPORTECOMISION, IMPORTEOFERTA, IMPORTEOFERTACONIVA)
        VALUES (:TA * 3, :TA, 1, 10, 10 + :N + MOD(:I, 7) * 0.1234, 12.1, 12.3456, 1.5, 2, 0.2, 9, 10.89);
      INSERT INTO INTERVALOSTARIFASARTICULOS (IDINTERVALOSTARIFASARTICULOS, TARIFAARTICULO, DESDE, HASTA,
        IMPORTEVENTA, IMPORTEVENTACONIVA, PORCENTAJEBENEFICIO, IMPORTEBENEFICIO, PORCENTAJECOMISION,
        IMPORTECOMISION, FECHAINICIOOFERTA, FECHAFINOFERTA, IMPORTEOFERTA, IMPORTEOFERTACONIVA)
        VALUES (:TA * 3 + 1, :TA, 11, 50, 9 + :N, 10.89, 10, 1, 2, 0.18, '2024-01-01', '2024-02-01', 8, 9.68);
      INSERT INTO INTERVALOSTARIFASARTICULOS (IDINTERVALOSTARIFASARTICULOS, TARIFAARTICULO, DESDE, HASTA,
        IMPORTEVENTA, IMPORTEVENTACONIVA, PORCENTAJEBENEFICIO, IMPORTEBENEFICIO, PORCENTAJECOMISION,
        IMPORTECOMISION)
        VALUES (:TA * 3 + 2, :TA, 51, 999999, 8 + :N, 9.68, 8, 0.8, 2, 0.16);
      N = N + 1;
    END
    I = I + 1;
  END
END^
SET TERM ; ^
)";

// Ends the process if the generator fails, while a database error from open or from the script
// leaves as fb::Error for main to catch.
void crearBaseDatos(const QString &fichero)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(MAKEDB_PROGRAM), {QStringLiteral("--out"), fichero, QStringLiteral("--scale"), QStringLiteral("1")});
    // The wait has no time limit and returns false when the program never started, so that case
    // and a non-zero exit code end the same way.
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "mirandel-makedb failed\n");
        std::exit(1);
    }
    fb::ConnectionSettings s;
    s.database = fichero;
    fb::Attachment db;
    db.open(s);
    // The text goes through fromUtf8 because the article names hold an accented letter. Key values
    // come from the counters: article 7 in its third tariff (N = 2) gets 2000072, and its
    // intervals 6000216 to 6000218. The factor of 10 leaves room for at most ten tariffs per
    // article before keys collide.
    fb::runScript(db, QString::fromUtf8(kDatos).arg(kArticulos));
}

// One tariff's query for the selection, with its parameters.
ConsultaLineas consultaTarifa(const SeleccionTarifas &s, const QString &tarifa)
{
    ConsultaLineas c = *PrepararSeleccion(TextoConsultaTarifa(), s);
    // Group 1 is the one the script inserts its articles under. The tariff code is a parameter
    // too, so one selection serves all six queries.
    c.asignar(QStringLiteral("ParGrupoEmpresas"), 1);
    c.asignar(QStringLiteral("ParCodigoTarifa"), tarifa);
    return c;
}

// The six queries fetched bare, in milliseconds; `filas` the rows read.
double fetchBare(const SeleccionTarifas &s, qint64 &filas)
{
    // Started before the transaction, so its start, the six prepares, the fetches and the commit
    // all count in the result.
    QElapsedTimer reloj;
    reloj.start();
    data::IBDatabase &db = *DatosSesion->BaseDatosTessara;
    fb::Transaction tr(db.attachment(), QStringLiteral("bare"));
    tr.start();
    // Cleared on entry, so the count main prints belongs to the last round and not to the three
    // added up.
    filas = 0;
    qint64 valores = 0;
    for (int t = 0; t < 6; ++t) {
        const ConsultaLineas c = consultaTarifa(s, QStringLiteral("0%1").arg(t));
        // A new statement for each tariff, so every query pays for its own prepare. Parameters are
        // set between prepare and execute.
        fb::Statement st(db.attachment());
        st.prepare(tr, c.lineas().join(u'\n'));
        for (const auto &[nombre, valor] : c.parametros())
            st.setParameter(nombre, valor);
        st.execute(tr);
        LeerCursorBare(st, filas, valores);
    }
    tr.commit();
    // Gives the values read a visible use after the loop, so the optimiser cannot drop work whose
    // only product is this number.
    if (valores < 0)
        std::printf("%lld\n", static_cast<long long>(valores));
    return reloj.nsecsElapsed() / 1e6;
}

// Every row of a query copied into a memory dataset of the same columns.
std::unique_ptr<data::MemoryData> copiar(TqnIBQuery &q)
{
    // The query must already be open. It is left open at its end, and the caller owns the copy.
    auto m = std::make_unique<data::MemoryData>();
    for (int i = 0; i < q.fieldCount(); ++i) {
        const data::Field *f = q.field(i);
        // Fields are added in the query's order and before the open, because the row loop below
        // pairs the two sides by index alone.
        m->addField(f->fieldName(), f->dataType(), f->size());
    }
    m->open();
    for (q.first(); !q.eof(); q.next()) {
        m->append();
        for (int i = 0; i < q.fieldCount(); ++i)
            m->field(i)->setValue(q.field(i)->value());
        m->post();
    }
    return m;
}

// The six tariffs' rows of a selection, in memory.
std::vector<std::unique_ptr<data::MemoryData>> filasEnMemoria(TFormListadoDeTarifas &f, const SeleccionTarifas &s)
{
    // Position t of the result holds tariff "0t", an order mezcla relies on when it numbers the
    // tariffs.
    std::vector<std::unique_ptr<data::MemoryData>> r;
    for (int t = 0; t < 6; ++t) {
        // The form's single query is reused for each tariff, so it is closed before its text and
        // parameters change, and its rows are copied out before the next pass.
        f.qConsultaTarifa->close();
        consultaTarifa(s, QStringLiteral("0%1").arg(t)).aplicar(*f.qConsultaTarifa);
        f.qConsultaTarifa->open();
        r.push_back(copiar(*f.qConsultaTarifa));
    }
    f.qConsultaTarifa->close();
    return r;
}

// The merge of rows in memory into the listing's table, written, in milliseconds (best of three).
double mezcla(const std::vector<std::unique_ptr<data::MemoryData>> &filas, const SeleccionTarifas &s, int &resultado)
{
    // Listed in the same order as the rows: filas[3] holds tariff "03" and is loaded as number 4,
    // since Cargar is given t + 1.
    const QList<RanuraTarifa> ranuras = {{"00", "T0"}, {"01", "T1"}, {"02", "T2"}, {"03", "T3"}, {"04", "T4"}, {"05", "T5"}};
    MezclaTarifas m(*DatosInformes->RxListadoTarifas);
    const OpcionesMezcla o{s.SinIntervalos, s.Agrupacion, s.Visualizar, 2};
    double mejor = 1e300;
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        QElapsedTimer reloj;
        reloj.start();
        // Each round empties the merge first, so it repeats the full work instead of adding to the
        // round before. The six loads must precede Escribir, and all three steps are timed.
        m.Vaciar();
        for (int t = 0; t < 6; ++t)
            m.Cargar(*filas[t], t + 1, ranuras, o);
        m.Escribir();
        mejor = std::min(mejor, reloj.nsecsElapsed() / 1e6);
    }
    resultado = DatosInformes->RxListadoTarifas->recordCount();
    return mejor;
}

} // namespace

int main(int argc, char *argv[])
{
    AplicacionBench app(argc, argv);
    // Declared before the environment, so it is destroyed after it and the folder is removed last,
    // with the database in it.
    QTemporaryDir carpeta;
    const QString fichero = carpeta.path() + QStringLiteral("/tariffs.fdb");
    try {
        crearBaseDatos(fichero);
    } catch (const fb::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    EntornoVentasBench entorno(fichero);
    // With an empty print handler, the timed button press includes no printing work.
    Servicios().ImprimirListado = [](ContratoImpresionListado &) {};

    double mejorBuild = 1e300, mejorBare = 1e300, merge10 = 0, merge100 = 0;
    qint64 filasBare = 0;
    int filasBuild = 0, filas10 = 0, filas100 = 0;
    {
        // The inner block destroys the form before the results are printed and while the
        // environment still exists.
        TFormListadoDeTarifas form;
        form.resize(1280, 800);
        form.show();
        QCoreApplication::processEvents();
        // Tariffs "00" to "05", every interval, every article.
        data::DataSet &t = *DatosInformes->RxTarifas;
        for (t.first(); !t.eof(); t.next()) {
            t.edit();
            // Codes are compared as text: "05" is marked 1 and "06" is marked 0, so a tariff
            // selected beforehand is also cleared.
            t.fieldByName(QStringLiteral("Seleccionar"))->setAsInteger(t.fieldByName(QStringLiteral("CodigoTarifa"))->asString() <= u"05" ? 1 : 0);
            t.post();
        }
        form.CheckBoxIntervalos->setChecked(false);
        form.RadioButtonArticulosTodos->setChecked(true);
        // Read only after the controls are set, so the bare queries use the same selection as the
        // button.
        const SeleccionTarifas s = form.SeleccionActual();
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            QElapsedTimer reloj;
            reloj.start();
            form.BotonConfirmar->click();
            QCoreApplication::processEvents();
            mejorBuild = std::min(mejorBuild, reloj.nsecsElapsed() / 1e6);
            filasBuild = DatosInformes->RxListadoTarifas->recordCount();
            // Each side keeps its own best, so the ratio may pair times from different rounds.
            mejorBare = std::min(mejorBare, fetchBare(s, filasBare));
        }
        SeleccionTarifas diez = s;
        diez.ArticuloDesde = QStringLiteral("BT00001");
        // 20000 / 10 = 2000, padded to "BT02000", so the range covers 2,000 articles.
        diez.ArticuloHasta = QStringLiteral("BT%1").arg(kArticulos / 10, 5, 10, QLatin1Char('0'));
        SeleccionTarifas todas = s;
        // Only the lower bound changes. It leaves out codes that sort before the benchmark's own,
        // which would upset the exact tenfold check at the end.
        todas.ArticuloDesde = QStringLiteral("BT00001");
        // The rows are read before mezcla starts its timer. It takes only display options from its
        // selection, so s serves both sizes.
        merge10 = mezcla(filasEnMemoria(form, diez), s, filas10);
        merge100 = mezcla(filasEnMemoria(form, todas), s, filas100);
    }
    std::printf("tariff build rows: %d\n", filasBuild);
    std::printf("tariff bare rows: %lld\n", static_cast<long long>(filasBare));
    std::printf("tariff build ms: %.1f\n", mejorBuild);
    std::printf("tariff bare ms: %.1f\n", mejorBare);
    std::printf("tariff build/bare ratio: %.2f\n", mejorBuild / mejorBare);
    std::printf("tariff merge 10%% rows: %d\n", filas10);
    std::printf("tariff merge 100%% rows: %d\n", filas100);
    std::printf("tariff merge 10%% ms: %.1f\n", merge10);
    std::printf("tariff merge 100%% ms: %.1f\n", merge100);
    std::printf("tariff merge 10x time ratio: %.2f\n", merge100 / merge10);
    // Succeeds only if the build gave rows and the full merge wrote exactly ten times the small
    // one: with three intervals per article, 60,000 against 6,000. The times never affect the exit
    // code.
    return filasBuild > 0 && filas100 == 10 * filas10 ? 0 : 1;
}
