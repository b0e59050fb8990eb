/*
 * Adds a set of document layouts to each company the context knows, then fills two columns of all
 * customers with one UPDATE. Companies, customers, payment terms and company groups must exist
 * beforehand. The UPDATE has no condition, so it replaces earlier values, and a customer whose
 * payment terms are not found gets NULL as its portfolio.
 */
#include "db/sample/areas/customerbulkchangearea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

void CustomerBulkChangeArea::fill(SampleContext &context) const
{
    RowInserter insert(context, QStringLiteral("FORMULARIOS"),
                       {QStringLiteral("IDFORMULARIOS"), QStringLiteral("NOMBRE"), QStringLiteral("FORMULARIO"),
                        QStringLiteral("TIPOFORMULARIO"), QStringLiteral("EMPRESA"), QStringLiteral("GENERADOR")});
    struct Modelo
    {
        const char *nombre;
        int tipo;
    };
    // The type decides which model offers a layout; 500 is there to be left out by both.
    static const Modelo modelos[] = {
        {"Albarán valorado", 300},
        {"Factura estándar", 400},
        {"Factura con recargo “Ñ”", 450},
        {"Pedido de compra", 500},
    };
    for (const SampleContext::Row &empresa : context.rows(QStringLiteral("EMPRESAS"))) {
        for (const Modelo &m : modelos) {
            // The company code keeps names apart between companies: code "02" gives "Albarán
            // valorado 02".
            const QString nombre = QString::fromUtf8(m.nombre) + QStringLiteral(" ") + empresa.code;
            // Every layout holds this same text; they differ in name, type and company only.
            const QByteArray texto("object Modelo: TMRReport\n  Title = 'Modelo'\nend\n");
            insert.insert({{QStringLiteral("IDFORMULARIOS"), context.nextId(QStringLiteral("FORMULARIOS"))},
                           {QStringLiteral("NOMBRE"), nombre},
                           {QStringLiteral("FORMULARIO"), texto},
                           {QStringLiteral("TIPOFORMULARIO"), m.tipo},
                           {QStringLiteral("EMPRESA"), empresa.id},
                           {QStringLiteral("GENERADOR"), 1}});
        }
    }
    // The customer's portfolio is that of its payment terms; its currency that of its
    // company group.
    context.select(QStringLiteral("update CLIENTES C set CARTERA = (select FP.CARTERA from FORMASPAGO FP "
                                  "where FP.IDFORMASPAGO = C.FORMAPAGO), "
                                  "MONEDA = (select G.MONEDA from GRUPOSEMPRESAS G "
                                  "where G.IDGRUPOSEMPRESAS = C.GRUPOEMPRESAS)"));
}
