#include "db/sample/areas/statisticsarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"
#include "db/sample/sampledatagenerator.h"

#include "platform/firebird/attachment.h"

#include <QElapsedTimer>
#include <QStringList>

#include <cmath>

namespace {

const char *const kMeses[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};

// A measure of the customer/family/article statistics and the line expression it sums.
struct Medida
{
    const char *nombre;
    const char *expresion;
};

const Medida kMedidasArticulo[] = {
    {"CANTIDAD_CAJAS", "L.CANTIDADCAJAS"},
    {"CANTIDAD_STOCK1", "L.CANTIDADSTOCK1"},
    {"CANTIDAD_STOCK2", "L.CANTIDADSTOCK2"},
    {"COSTEVENTA", "L.PRECIOMEDIOCOSTE * L.CANTIDADSTOCK1"},
    {"IMPORTEVENTA", "L.IMPORTELINEA"},
    {"IMPORTEDTOVENTA", "L.IMPORTEDESCUENTOS"},
};

// Sales per company, customer, family, article, main agent, route, zone and year, one column
// per measure and month.
QString clientesFamiliaArticulo()
{
    QStringList columnas, valores;
    for (const Medida &m : kMedidasArticulo)
        for (int mes = 0; mes < 12; ++mes) {
            columnas << QStringLiteral("%1_%2_ECFM").arg(QLatin1String(m.nombre), QLatin1String(kMeses[mes]));
            valores << QStringLiteral("SUM(CASE WHEN EXTRACT(MONTH FROM A.FECHAALBARAN) = %1 THEN %2 ELSE 0 END)")
                           .arg(mes + 1)
                           .arg(QLatin1String(m.expresion));
        }
    return QStringLiteral(
               "INSERT INTO ESTADISTICA_CLI_FAM_ARTICULOS (IDEMPRESA_ECFM, IDCLIENTE_ECFM, IDFAMILIA_ECFM,"
               " IDARTICULO_ECFM, ANIO_ECFM, ANIOBLOQUEADO_ECFM, DOCUMENTOINTERNO_ECFM, FECHA_ESTADISTICA_ECFM,"
               " PROVINCIA_ECFM, IDAGENTE_ECFM, IDRUTA_ECFM, IDZONA_ECFM, CODIGOCLIENTE_ECFM, NOMBRECLIENTE_ECFM,"
               " CODIGOFAMILIA_ECFM, NOMBREFAMILIA_ECFM, CODIGOAGENTE_ECFM, NOMBREAGENTE_ECFM, CODIGORUTA_ECFM,"
               " NOMBRERUTA_ECFM, CODIGOZONA_ECFM, NOMBREZONA_ECFM, CODIGOARTICULO_ECFM, NOMBREARTICULO_ECFM,"
               " CLASE_ENVASE_ECFM, FORMATO_PRODUCTO_ECFM, VOLUMEN_ECFM, CANTIDAD_LITROS_ANYO_ECFM,"
               " DEV_CANTIDAD_LITROS_ANYO_ECFM, PROM_CANTIDAD_LITROS_ANYO_ECFM, %1)"
               " SELECT A.EMPRESA, A.CLIENTE, F.IDFAMILIASARTICULOS, AR.IDARTICULOS, EXTRACT(YEAR FROM A.FECHAALBARAN),"
               " 0, 0, MAX(A.FECHAALBARAN), C.PROVINCIA, AG.IDAGENTESVENTA, R.IDRUTAS, Z.IDZONAS, C.CODIGO, C.NOMBRE,"
               " COALESCE(F.CODIGO, ''), F.NOMBRE, COALESCE(AG.CODIGO, ''), AG.NOMBRE, COALESCE(R.CODIGO, ''), R.NOMBRE,"
               " COALESCE(Z.CODIGO, ''), Z.NOMBRE, AR.CODIGO, AR.NOMBRE, 1, 1, 0.33, SUM(L.CANTIDADSTOCK1 * 0.33), 0,"
               " SUM(L.CANTIDADSTOCK1 * 0.33) / 12, %2"
               " FROM ALBARANESVENTA A"
               " INNER JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = A.IDALBARANESVENTA"
               " INNER JOIN ARTICULOS AR ON AR.IDARTICULOS = L.ARTICULO"
               " INNER JOIN CLIENTES C ON C.IDCLIENTES = A.CLIENTE"
               " LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = AR.FAMILIA"
               " LEFT JOIN AGENTESALBARANESVENTA AA ON AA.ALBARANVENTA = A.IDALBARANESVENTA AND AA.AGENTEPRINCIPAL = 1"
               " LEFT JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = AA.AGENTEVENTA"
               " LEFT JOIN RUTAS R ON R.IDRUTAS = C.RUTA"
               " LEFT JOIN ZONAS Z ON Z.IDZONAS = C.ZONA"
               " GROUP BY A.EMPRESA, A.CLIENTE, F.IDFAMILIASARTICULOS, AR.IDARTICULOS, EXTRACT(YEAR FROM A.FECHAALBARAN),"
               " C.PROVINCIA, AG.IDAGENTESVENTA, R.IDRUTAS, Z.IDZONAS, C.CODIGO, C.NOMBRE, F.CODIGO, F.NOMBRE, AG.CODIGO,"
               " AG.NOMBRE, R.CODIGO, R.NOMBRE, Z.CODIGO, Z.NOMBRE, AR.CODIGO, AR.NOMBRE")
        .arg(columnas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

double round2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

} // namespace

void StatisticsArea::fill(SampleContext &context) const
{
    // The customer statistics per month come last (CustomerStatisticsArea).
    QElapsedTimer timer;
    timer.start();
    context.select(clientesFamiliaArticulo());
    SampleDataGenerator::reportTime(QStringLiteral("estadísticas: clientes, familias y artículos"), timer);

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
