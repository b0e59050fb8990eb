#include "db/sample/areas/statisticsarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"
#include "db/sample/sampledatagenerator.h"

#include "platform/firebird/attachment.h"

#include <QElapsedTimer>
#include <QStringList>

#include <cmath>

namespace {

// Sales per company, customer, year and month from the delivery-note lines.
const char *const kClientesMes =
    "INSERT INTO ESTADISTICASCLIENTEMES (EMPRESA, IDCLIENTE, ANIO, MES, VENTABRUTA, VENTANETA, COSTEVENTA,"
    " DEVOLUCIONES, DESCUENTOLINEAS, BENEFICIOVENTA, PORCENTAJEBENEFICIOVENTA, PORTES, GASTOS, BENEFICIOPORTES,"
    " DESCUENTOPP, INCREMENTOFINANCIACION, DESCUENTOCOMERCIAL, COMISIONES, IMPORTEIVA, IMPORTERECARGO, RANKING,"
    " RANKING_ANUAL)"
    " SELECT A.EMPRESA, A.CLIENTE, EXTRACT(YEAR FROM A.FECHAALBARAN), EXTRACT(MONTH FROM A.FECHAALBARAN),"
    " SUM(L.IMPORTEBRUTO), SUM(L.IMPORTELINEA), SUM(L.PRECIOMEDIOCOSTE * L.CANTIDADSTOCK1), 0,"
    " SUM(L.IMPORTEDESCUENTOS), SUM(L.IMPORTELINEA - L.PRECIOMEDIOCOSTE * L.CANTIDADSTOCK1), 30, 0, 0, 0, 0, 0,"
    " 0, SUM(L.IMPORTECOMISIONES), SUM(L.IMPORTEIVA), SUM(L.IMPORTERECARGO), 0, 0"
    " FROM ALBARANESVENTA A INNER JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = A.IDALBARANESVENTA"
    " GROUP BY A.EMPRESA, A.CLIENTE, EXTRACT(YEAR FROM A.FECHAALBARAN), EXTRACT(MONTH FROM A.FECHAALBARAN)";

// Each month's share of the company's net sales of that month, and the year's share of the year.
// Each total is summed once for all the rows that divide by it.
const char *const kRankingMes =
    "EXECUTE BLOCK AS"
    " DECLARE EMPRESA INTEGER; DECLARE ANIO INTEGER; DECLARE MES INTEGER; DECLARE TOTAL DOUBLE PRECISION;"
    " BEGIN"
    "  FOR SELECT DISTINCT EMPRESA, ANIO, MES FROM ESTADISTICASCLIENTEMES INTO :EMPRESA, :ANIO, :MES DO"
    "  BEGIN"
    "   SELECT SUM(X.VENTANETA) FROM ESTADISTICASCLIENTEMES X"
    "    WHERE X.EMPRESA = :EMPRESA AND X.ANIO = :ANIO AND X.MES = :MES INTO :TOTAL;"
    "   UPDATE ESTADISTICASCLIENTEMES E SET RANKING = CASE WHEN :TOTAL = 0 THEN 0 ELSE E.VENTANETA * 100 / :TOTAL END"
    "    WHERE E.EMPRESA = :EMPRESA AND E.ANIO = :ANIO AND E.MES = :MES;"
    "  END"
    " END";
const char *const kRankingAnio =
    "EXECUTE BLOCK AS"
    " DECLARE EMPRESA INTEGER; DECLARE ANIO INTEGER; DECLARE CLIENTE INTEGER; DECLARE TOTAL DOUBLE PRECISION;"
    " DECLARE CLIENTEANIO DOUBLE PRECISION;"
    " BEGIN"
    "  FOR SELECT DISTINCT EMPRESA, ANIO FROM ESTADISTICASCLIENTEMES INTO :EMPRESA, :ANIO DO"
    "  BEGIN"
    "   SELECT SUM(T.VENTANETA) FROM ESTADISTICASCLIENTEMES T WHERE T.EMPRESA = :EMPRESA AND T.ANIO = :ANIO"
    "    INTO :TOTAL;"
    "   FOR SELECT DISTINCT IDCLIENTE FROM ESTADISTICASCLIENTEMES WHERE EMPRESA = :EMPRESA AND ANIO = :ANIO"
    "    INTO :CLIENTE DO"
    "   BEGIN"
    "    SELECT SUM(X.VENTANETA) FROM ESTADISTICASCLIENTEMES X"
    "     WHERE X.EMPRESA = :EMPRESA AND X.ANIO = :ANIO AND X.IDCLIENTE = :CLIENTE INTO :CLIENTEANIO;"
    "    UPDATE ESTADISTICASCLIENTEMES E SET RANKING_ANUAL ="
    "     CASE WHEN :TOTAL = 0 THEN 0 ELSE :CLIENTEANIO * 100 / :TOTAL END"
    "     WHERE E.EMPRESA = :EMPRESA AND E.ANIO = :ANIO AND E.IDCLIENTE = :CLIENTE;"
    "   END"
    "  END"
    " END";

// The year's share of the group's net sales, the same on every company's rows of one customer
// and year.
const char *const kRankingAnioGrupo =
    "EXECUTE BLOCK AS"
    " DECLARE GRUPO INTEGER; DECLARE ANIO INTEGER; DECLARE CLIENTE INTEGER; DECLARE TOTAL DOUBLE PRECISION;"
    " DECLARE CLIENTEANIO DOUBLE PRECISION;"
    " BEGIN"
    "  FOR SELECT DISTINCT EM.GRUPOEMPRESAS, E.ANIO FROM ESTADISTICASCLIENTEMES E"
    "   JOIN EMPRESAS EM ON EM.IDEMPRESAS = E.EMPRESA INTO :GRUPO, :ANIO DO"
    "  BEGIN"
    "   SELECT SUM(T.VENTANETA) FROM ESTADISTICASCLIENTEMES T JOIN EMPRESAS EM ON EM.IDEMPRESAS = T.EMPRESA"
    "    WHERE EM.GRUPOEMPRESAS = :GRUPO AND T.ANIO = :ANIO INTO :TOTAL;"
    "   FOR SELECT DISTINCT E.IDCLIENTE FROM ESTADISTICASCLIENTEMES E JOIN EMPRESAS EM ON EM.IDEMPRESAS = E.EMPRESA"
    "    WHERE EM.GRUPOEMPRESAS = :GRUPO AND E.ANIO = :ANIO INTO :CLIENTE DO"
    "   BEGIN"
    "    SELECT SUM(X.VENTANETA) FROM ESTADISTICASCLIENTEMES X JOIN EMPRESAS EM ON EM.IDEMPRESAS = X.EMPRESA"
    "     WHERE EM.GRUPOEMPRESAS = :GRUPO AND X.ANIO = :ANIO AND X.IDCLIENTE = :CLIENTE INTO :CLIENTEANIO;"
    "    UPDATE ESTADISTICASCLIENTEMES E SET RANKING_ANUAL_GRUPO ="
    "     CASE WHEN :TOTAL = 0 THEN 0 ELSE :CLIENTEANIO * 100 / :TOTAL END"
    "     WHERE E.ANIO = :ANIO AND E.IDCLIENTE = :CLIENTE"
    "      AND E.EMPRESA IN (SELECT IDEMPRESAS FROM EMPRESAS WHERE GRUPOEMPRESAS = :GRUPO);"
    "   END"
    "  END"
    " END";

double round2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

} // namespace

void StatisticsArea::fill(SampleContext &context) const
{
    // The customer statistics read every delivery-note line: their time is told apart. The
    // customer/family/article statistics are filled by the last area, once every note exists.
    QElapsedTimer timer;
    timer.start();
    context.select(QString::fromLatin1(kClientesMes));
    context.attachment().executeImmediate(context.transaction(), QString::fromLatin1(kRankingMes));
    context.attachment().executeImmediate(context.transaction(), QString::fromLatin1(kRankingAnio));
    context.attachment().executeImmediate(context.transaction(), QString::fromLatin1(kRankingAnioGrupo));
    SampleDataGenerator::reportTime(QStringLiteral("estadísticas: clientes por mes"), timer);

    // Purchases of every supplier of each company's group in the notes' two years, in three
    // months of each year.
    RowInserter insert(context, QStringLiteral("ESTADISTICASPROVEEDORMES"),
                       {QStringLiteral("EMPRESA"), QStringLiteral("IDPROVEEDOR"), QStringLiteral("ANIO"),
                        QStringLiteral("MES"), QStringLiteral("COMPRABRUTA"), QStringLiteral("COMPRANETA"),
                        QStringLiteral("COSTECOMPRA"), QStringLiteral("DEVOLUCIONES"), QStringLiteral("DESCUENTOLINEAS"),
                        QStringLiteral("PORTES"), QStringLiteral("GASTOS"), QStringLiteral("COMISIONES"),
                        QStringLiteral("BENEFICIOPORTES"), QStringLiteral("DESCUENTOPP"),
                        QStringLiteral("INCREMENTOFINANCIACION"), QStringLiteral("DESCUENTOCOMERCIAL"),
                        QStringLiteral("IMPORTEIVA"), QStringLiteral("IMPORTERECARGO"), QStringLiteral("RANKING"),
                        QStringLiteral("REGENERADO_ULTIMA_FECHA")});
    const int anio = context.referenceDay().year();
    for (const SampleContext::Row &empresa : context.rows(QStringLiteral("EMPRESAS"))) {
        for (const SampleContext::Row &proveedor : context.rowsOf(QStringLiteral("PROVEEDORES"), empresa.owner)) {
            for (int year : {anio - 1, anio}) {
                for (int mes : {1, 6, 11}) {
                    const double bruta = round2(200.0 + context.random().between(0, 180000) / 100.0);
                    const double descuento = round2(bruta * 0.05);
                    const double neta = bruta - descuento;
                    insert.insert({{QStringLiteral("EMPRESA"), empresa.id},
                                   {QStringLiteral("IDPROVEEDOR"), proveedor.id},
                                   {QStringLiteral("ANIO"), year},
                                   {QStringLiteral("MES"), mes},
                                   {QStringLiteral("COMPRABRUTA"), bruta},
                                   {QStringLiteral("COMPRANETA"), neta},
                                   {QStringLiteral("COSTECOMPRA"), neta},
                                   {QStringLiteral("DEVOLUCIONES"), 0.0},
                                   {QStringLiteral("DESCUENTOLINEAS"), descuento},
                                   {QStringLiteral("PORTES"), 12.5},
                                   {QStringLiteral("GASTOS"), 0.0},
                                   {QStringLiteral("COMISIONES"), 0.0},
                                   {QStringLiteral("BENEFICIOPORTES"), 0.0},
                                   {QStringLiteral("DESCUENTOPP"), 0.0},
                                   {QStringLiteral("INCREMENTOFINANCIACION"), 0.0},
                                   {QStringLiteral("DESCUENTOCOMERCIAL"), 0.0},
                                   {QStringLiteral("IMPORTEIVA"), round2(neta * 0.21)},
                                   {QStringLiteral("IMPORTERECARGO"), 0.0},
                                   {QStringLiteral("RANKING"), 0.0},
                                   {QStringLiteral("REGENERADO_ULTIMA_FECHA"),
                                    QDateTime(QDate(year, mes, 28), QTime(0, 0))}});
                }
            }
        }
    }
}
