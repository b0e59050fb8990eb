/*
 * Turns the ordered rows of the supplier statement into two memory tables: a monthly one with the
 * year spread over month fields, and a yearly one with the months added up. Both loads walk the
 * query once and use Clave to see when the supplier or year changes; the row in progress is then
 * posted and added to the footer sums, and a new one is appended. The lists of measures decide
 * which fields are read, written and totalled. Ordering captions are mapped to table fields here
 * too.
 */
#include "reports/estadisticas/estadisticasproveedores/cargaestadisticasproveedores.h"

#include "core/modules/tdatosinformes.h"
#include "core/routines/numeros.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <QDateTime>

namespace {

double leer(data::DataSet &ds, const QString &campo)
{
    return ds.fieldByName(campo)->asFloat();
}

void escribir(data::DataSet &ds, const QString &campo, double valor)
{
    ds.fieldByName(campo)->setAsFloat(valor);
}

// The supplier's code, name and year of the statistics row into a row of either table.
void copiarClave(data::DataSet &fila, data::DataSet &consulta)
{
    for (const char *c : {"CODIGOPROVEEDOR", "NOMBREPROVEEDOR"})
        fila.fieldByName(QLatin1String(c))->setAsString(consulta.fieldByName(QLatin1String(c))->asString());
    fila.fieldByName(QStringLiteral("ANIO"))->setAsInteger(consulta.fieldByName(QStringLiteral("ANIO"))->asInteger());
}

// The supplier and year of the row being built. Comparing it with the current statistics row is
// enough to detect a new group because the rows of one supplier and year come one after the other;
// unordered input would give the same pair several rows.
struct Clave
{
    bool enCurso = false;
    int anio = 0;
    QString codigo;
    bool misma(data::DataSet &consulta) const
    {
        return enCurso && consulta.fieldByName(QStringLiteral("ANIO"))->asInteger() == anio
               && consulta.fieldByName(QStringLiteral("CODIGOPROVEEDOR"))->asString() == codigo;
    }
    void tomar(data::DataSet &consulta)
    {
        enCurso = true;
        anio = consulta.fieldByName(QStringLiteral("ANIO"))->asInteger();
        codigo = consulta.fieldByName(QStringLiteral("CODIGOPROVEEDOR"))->asString();
    }
};

// Enables the table's controls however the load ends.
struct ControlesDesactivados
{
    data::DataSet &ds;
    explicit ControlesDesactivados(data::DataSet &d) : ds(d) { ds.disableControls(); }
    ~ControlesDesactivados() { ds.enableControls(); }
};

} // namespace

const QStringList &MedidasProveedor()
{
    static const QStringList medidas = {
        QStringLiteral("COMPRABRUTA"),        QStringLiteral("COMPRANETA"),   QStringLiteral("COSTECOMPRA"),
        QStringLiteral("DEVOLUCIONES"),       QStringLiteral("DESCUENTOLINEAS"), QStringLiteral("PORTES"),
        QStringLiteral("GASTOS"),             QStringLiteral("COMISIONES"),   QStringLiteral("DESCUENTOPP"),
        QStringLiteral("INCREMENTOFINANCIACION"), QStringLiteral("DESCUENTOCOMERCIAL"),
        QStringLiteral("IMPORTEIVA"),         QStringLiteral("IMPORTERECARGO"), QStringLiteral("RANKING")};
    return medidas;
}

const QList<QPair<QString, QString>> &TotalesProveedorMes()
{
    static const QList<QPair<QString, QString>> totales = {
        {QStringLiteral("TotalCompraBruta"), QStringLiteral("COMPRABRUTA")},
        {QStringLiteral("TOTALCOMPRANETA"), QStringLiteral("COMPRANETA")},
        {QStringLiteral("TotalDescuentosPP"), QStringLiteral("DESCUENTOPP")},
        {QStringLiteral("TotalImporteIva"), QStringLiteral("IMPORTEIVA")},
        {QStringLiteral("TotalImporteRecargo"), QStringLiteral("IMPORTERECARGO")},
        {QStringLiteral("TotalPortes"), QStringLiteral("PORTES")},
        {QStringLiteral("TotalGastos"), QStringLiteral("GASTOS")},
        {QStringLiteral("TotalDevoluciones"), QStringLiteral("DEVOLUCIONES")},
        {QStringLiteral("TotalDescuentoLineas"), QStringLiteral("DESCUENTOLINEAS")},
        {QStringLiteral("TotalComisiones"), QStringLiteral("COMISIONES")},
        {QStringLiteral("TotalDescuentoComercial"), QStringLiteral("DESCUENTOCOMERCIAL")},
        {QStringLiteral("TotalRanking"), QStringLiteral("RANKING")}};
    return totales;
}

const QStringList &MedidasProveedorAnio()
{
    static const QStringList medidas = [] {
        QStringList l = MedidasProveedor();
        l.removeAll(QStringLiteral("COSTECOMPRA"));
        return l;
    }();
    return medidas;
}

// `mes` counts from 1 and indexes NombresMeses unchecked, so callers must stay within 1 to 12:
// CampoMes("COMPRABRUTA", 1) gives COMPRABRUTA_ENERO.
QString CampoMes(const QString &medida, int mes)
{
    return medida + QLatin1Char('_') + QString::fromUtf8(NombresMeses[mes]).toUpper();
}

// Puts a 0 under each key rather than leaving the hashes empty, so the footers show 0 when no row
// is loaded.
void AcumuladosProveedores::Reiniciar()
{
    Mensual.clear();
    Anual.clear();
    for (const auto &[total, medida] : TotalesProveedorMes())
        Mensual.insert(total, 0.0);
    for (const QString &m : MedidasProveedorAnio())
        Anual.insert(m, 0.0);
}

int CargarEstadisticaProveedorAnioMes(data::DataSet &consulta, data::DataSet &mensual,
                                      QHash<QString, double> &acumulados)
{
    ControlesDesactivados controles(mensual);
    mensual.close();
    mensual.open();
    int omitidas = 0;
    Clave clave;
    QDateTime regenerado;
    // Completes the row in progress: it needs the row of `mensual` still being edited, so it has
    // to run before the next append.
    auto terminar = [&] {
        for (const auto &[total, medida] : TotalesProveedorMes()) {
            double suma = 0;
            for (int m = 1; m <= 12; ++m)
                suma += leer(mensual, CampoMes(medida, m));
            escribir(mensual, total, suma);
        }
        if (regenerado.isValid())
            mensual.fieldByName(QStringLiteral("REGENERADO_ULTIMA_FECHA"))->setAsDateTime(regenerado);
        mensual.post();
        for (const auto &[total, medida] : TotalesProveedorMes())
            acumulados[total] += leer(mensual, total);
    };
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        const int mes = consulta.fieldByName(QStringLiteral("MES"))->asInteger();
        // Tested before the key, so a supplier and year with no valid month gets no row at all.
        if (mes < 1 || mes > 12) {
            ++omitidas;
            continue;
        }
        if (!clave.misma(consulta)) {
            if (clave.enCurso)
                terminar();
            mensual.append();
            clave.tomar(consulta);
            // The date belongs to one row; without the reset a later date of the previous supplier
            // would carry over.
            regenerado = QDateTime();
        }
        copiarClave(mensual, consulta);
        // Rounding comes before the totals are added, so a total matches the months on show:
        // 10.004 in two months is stored as 10.00 twice and totals 20.00, not 20.01.
        for (const QString &medida : MedidasProveedor())
            escribir(mensual, CampoMes(medida, mes), RedondearValor(2, leer(consulta, medida)));
        if (data::Field *f = consulta.findField(QStringLiteral("REGENERADO_ULTIMA_FECHA")); f && !f->isNull()) {
            const QDateTime d = f->asDateTime();
            if (!regenerado.isValid() || d > regenerado)
                regenerado = d;
        }
    }
    // The last group has no following row to close it; with no group started there is nothing to
    // post.
    if (clave.enCurso)
        terminar();
    mensual.first();
    return omitidas;
}

void InicializarProveedorAnio(data::DataSet &fila, data::DataSet &consulta)
{
    copiarClave(fila, consulta);
    for (const QString &m : MedidasProveedorAnio())
        escribir(fila, m, 0.0);
}

// The statement gives a row per month, so the months of a supplier and year are added into one row
// here. The month itself is not read.
void CargarEstadisticaProveedorAnio(data::DataSet &consulta, data::DataSet &anual, QHash<QString, double> &acumulados)
{
    ControlesDesactivados controles(anual);
    anual.close();
    anual.open();
    Clave clave;
    auto terminar = [&] {
        anual.post();
        for (const QString &m : MedidasProveedorAnio())
            acumulados[m] += leer(anual, m);
    };
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        if (!clave.misma(consulta)) {
            if (clave.enCurso)
                terminar();
            anual.append();
            // The zeros must be in place before the loop below, which adds to what the row already
            // holds.
            InicializarProveedorAnio(anual, consulta);
            clave.tomar(consulta);
        }
        // The running sum is rounded at each step: 1.004 twice gives 1.00 and then 2.00, where
        // rounding once at the end would give 2.01.
        for (const QString &m : MedidasProveedorAnio())
            escribir(anual, m, RedondearValor(2, leer(consulta, m) + leer(anual, m)));
    }
    if (clave.enCurso)
        terminar();
    anual.first();
}

namespace {

struct CampoOrden
{
    const char *titulo;
    const char *mensual;
    const char *anual;
};
const CampoOrden kCamposOrden[] = {
    {"Código Proveedor", "CODIGOPROVEEDOR", "CODIGOPROVEEDOR"},
    {"Nombre Proveedor", "NOMBREPROVEEDOR", "NOMBREPROVEEDOR"},
    {"Total Compra Bruta", "TotalCompraBruta", "COMPRABRUTA"},
    {"Total Compra Neta", "TOTALCOMPRANETA", "COMPRANETA"},
};

} // namespace

const QStringList &CamposOrdenacionProveedores()
{
    static const QStringList campos = [] {
        QStringList l;
        for (const CampoOrden &c : kCamposOrden)
            l << QString::fromUtf8(c.titulo);
        l.sort();
        return l;
    }();
    return campos;
}

// Keeps the order of `titulos`, which is the priority of the sort: "Total Compra Neta" then
// "Código Proveedor" gives TOTALCOMPRANETA;CODIGOPROVEEDOR by month and COMPRANETA;CODIGOPROVEEDOR
// by year.
QString CamposOrdenEstadistica(const QStringList &titulos, bool anual)
{
    QStringList campos;
    for (const QString &t : titulos)
        for (const CampoOrden &c : kCamposOrden)
            if (t == QString::fromUtf8(c.titulo))
                campos << QLatin1String(anual ? c.anual : c.mensual);
    return campos.join(QLatin1Char(';'));
}
