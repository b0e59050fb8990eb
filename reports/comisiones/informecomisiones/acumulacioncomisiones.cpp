/*
 * Turns sorted commission lines into grouped report rows in a single pass, then sums those rows
 * into grand totals. A line whose key differs from the running group appends a row; a line of the
 * same group edits the row just posted, so the table is complete after each line and needs no
 * closing step. The running sums live in one group value, and the row receives them with averages
 * and percentages derived afresh. Lines must arrive sorted by the keys of the chosen layout, since
 * a key that comes back later would open a second row.
 */
#include "reports/comisiones/informecomisiones/acumulacioncomisiones.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <QString>

#include <utility>
#include <vector>

namespace {

data::Field *campo(data::DataSet &ds, const char *nombre)
{
    return ds.fieldByName(QLatin1String(nombre));
}

// A null source is passed on as null, so a missing code or name stays distinct from an empty text
// or a zero.
void copiar(const data::Field *f, data::Field *t)
{
    if (f->isNull())
        t->clear();
    else
        t->setValue(f->value());
}

// The running values of the current group.
struct Grupo
{
    // The sum of prices serves only the average; it is divided by the count of lines, not by the
    // quantity.
    double cantidad = 0, importe = 0, base = 0, comision = 0, sumaPrecios = 0, descuento = 0;
    int lineas = 0;
    double prontoPago = 0, comercial = 0;
    // The delivery note whose discounts were added last; a line of the same note must not add them
    // again.
    int ultimoAlbaran = 0;
};

// The fields a run reads and writes, looked up once by name.
struct CamposLinea
{
    // Borrowed pointers: the dataset owns its fields and must outlive this struct.
    data::Field *agente, *familia, *articulo, *cliente, *albaran;
    data::Field *cantidad, *precio, *descuento1, *descuento2, *descuento3;
    data::Field *importe, *base, *comision, *prontoPago, *comercial;

    explicit CamposLinea(data::DataSet &l)
        : agente(campo(l, "CODIGOAGENTEVENTA")), familia(campo(l, "CODIGOFAMILIA")),
          articulo(campo(l, "CODIGOARTICULO")), cliente(campo(l, "CODIGOCLIENTE")), albaran(campo(l, "ALBARANVENTA")),
          cantidad(campo(l, "CANTIDADSTOCK1")), precio(campo(l, "PRECIO")), descuento1(campo(l, "DESCUENTO1")),
          descuento2(campo(l, "DESCUENTO2")), descuento3(campo(l, "DESCUENTO3")), importe(campo(l, "IMPORTELINEA")),
          base(campo(l, "BASECOMISION")), comision(campo(l, "IMPORTECOMISION")),
          prontoPago(campo(l, "IMPORTEDESCUENTOPP")), comercial(campo(l, "IMPORTEDESCUENTOCOMERCIAL"))
    {
    }
};

struct CamposTabla
{
    data::Field *cantidad, *importe, *base, *comision, *descuento, *precio, *porcentajeComision,
        *porcentajeDescuento, *prontoPago, *comercial, *otrosTotal;

    explicit CamposTabla(data::DataSet &t)
        : cantidad(campo(t, "CANTIDAD")), importe(campo(t, "IMPORTE")), base(campo(t, "BASECOMISION")),
          comision(campo(t, "IMPORTECOMISION")), descuento(campo(t, "DESCUENTO")), precio(campo(t, "PRECIO")),
          porcentajeComision(campo(t, "PORCENTAJECOMISION")), porcentajeDescuento(campo(t, "PORCENTAJEDESCUENTO")),
          prontoPago(campo(t, "OTROSDESCUENTOS1_PP")), comercial(campo(t, "OTROSDESCUENTOS2_COMERCIAL")),
          otrosTotal(campo(t, "OTROSDESCUENTOS3_TOTAL"))
    {
    }
};

// The dataset's data sources hear nothing while it lives; then they are told once.
class SinControles
{
public:
    // Tying the pair to a scope restores the controls on the early return and on an exception too.
    // Copying is barred because a second destructor would enable them once too often.
    explicit SinControles(data::DataSet &ds) : m_ds(ds) { m_ds.disableControls(); }
    ~SinControles() { m_ds.enableControls(); }
    SinControles(const SinControles &) = delete;
    SinControles &operator=(const SinControles &) = delete;

private:
    data::DataSet &m_ds;
};

} // namespace

// With discounts of 10, 5 and 0 on 4 units at 25, the result is 15 * 100 / 100 = 15. A negative
// quantity gives a negative discount, which lowers the sum of its group.
double DescuentoLinea(double descuento1, double descuento2, double descuento3, double cantidad, double precio)
{
    return (descuento1 + descuento2 + descuento3) * cantidad * precio / 100;
}

TotalesComisiones AcumularComisiones(data::DataSet &lineas, data::DataSet &tabla, int tipoListado, NivelClientes nivel)
{
    // Closing and reopening empties the table. It comes before the test for lines, so a run
    // without lines leaves no old rows and answers zero totals.
    tabla.close();
    tabla.open();
    // Layout 3 breaks by family or by article, not by both: at the article level the lines go by
    // agent, customer and article, and the family is only carried along.
    const bool porFamilia = tipoListado == 1 || tipoListado == 2 || (tipoListado == 3 && nivel == NivelClientes::Familias);
    const bool porArticulo = tipoListado == 2 || (tipoListado == 3 && nivel == NivelClientes::Articulos);
    const bool porCliente = tipoListado == 3;
    const bool otrosDescuentos = tipoListado == 0;

    // The break keys, outermost first; the starting values stand for no group yet.
    QString agente = QStringLiteral("####"), familia = QStringLiteral("####"),
            articulo = QStringLiteral("##########"), cliente = QStringLiteral("#######");
    Grupo g;
    // Neither grid follows the lines walked nor repaints at every write to the table.
    const SinControles lineasQuietas(lineas), tablaQuieta(tabla);
    lineas.first();
    if (lineas.eof())
        return CalcularTotales(tabla);
    const CamposLinea l(lineas);
    const CamposTabla t(tabla);
    // The identity of a row: the group's last line (the family only in layouts by family).
    std::vector<std::pair<data::Field *, data::Field *>> identidad;
    // The pairs are resolved here once because the loop copies them for each line.
    auto identico = [&](const char *de, const char *a) { identidad.emplace_back(campo(lineas, de), campo(tabla, a)); };
    identico("AGENTEVENTA", "IDAGENTE");
    identico("CODIGOAGENTEVENTA", "CODIGOAGENTE");
    identico("NOMBREAGENTEVENTA", "NOMBREAGENTE");
    if (tipoListado >= 1) {
        identico("IDFAMILIASARTICULOS", "IDFAMILIA");
        identico("CODIGOFAMILIA", "CODIGOFAMILIA");
        identico("NOMBREFAMILIA", "NOMBREFAMILIA");
    }
    // Article and customer are copied in all layouts, also where they are no key: in a row per
    // agent they name just the last line added.
    identico("IDARTICULOS", "IDARTICULO");
    identico("CODIGOARTICULO", "CODIGOARTICULO");
    identico("NOMBREARTICULO", "NOMBREARTICULO");
    identico("IDCLIENTES", "IDCLIENTE");
    identico("CODIGOCLIENTE", "CODIGOCLIENTE");
    identico("NOMBRECLIENTE", "NOMBRECLIENTE");

    for (; !lineas.eof(); lineas.next()) {
        const QString codAgente = l.agente->asString();
        const QString codFamilia = l.familia->asString();
        const QString codArticulo = l.articulo->asString();
        const QString codCliente = l.cliente->asString();
        const int albaran = l.albaran->asInteger();
        // A key that differs starts a group: it and every finer key take the line's codes.
        bool nuevo = false;
        if (codAgente != agente) {
            nuevo = true;
        } else if (porCliente && codCliente != cliente) {
            nuevo = true;
        } else if (porFamilia && codFamilia != familia) {
            nuevo = true;
        } else if (porArticulo && codArticulo != articulo) {
            nuevo = true;
        }
        const double cantidad = l.cantidad->asFloat();
        const double precio = l.precio->asFloat();
        const double descuento = DescuentoLinea(l.descuento1->asFloat(), l.descuento2->asFloat(),
                                                l.descuento3->asFloat(), cantidad, precio);
        if (nuevo) {
            const bool otroAgente = codAgente != agente;
            agente = codAgente;
            familia = codFamilia;
            articulo = codArticulo;
            cliente = codCliente;
            // The old group is kept before the reset because the note discounts and the last note
            // run on while the agent stays the same.
            const Grupo anterior = g;
            g = Grupo{};
            g.cantidad = cantidad;
            g.importe = l.importe->asFloat();
            g.base = l.base->asFloat();
            g.comision = l.comision->asFloat();
            g.sumaPrecios = precio;
            g.descuento = descuento;
            g.lineas = 1;
            if (otroAgente) {
                g.prontoPago = l.prontoPago->asFloat();
                g.comercial = l.comercial->asFloat();
                g.ultimoAlbaran = albaran;
            } else {
                // Only layout 0 counts the note discounts, and there a group is an agent.
                g.prontoPago = anterior.prontoPago;
                g.comercial = anterior.comercial;
                g.ultimoAlbaran = anterior.ultimoAlbaran;
            }
            tabla.append();
        } else {
            g.cantidad += cantidad;
            g.importe += l.importe->asFloat();
            g.base += l.base->asFloat();
            g.comision += l.comision->asFloat();
            g.sumaPrecios += precio;
            g.descuento += descuento;
            ++g.lineas;
            // The discounts belong to the whole note but come with each of its lines. Three lines
            // of note 7 with a prompt-payment discount of 5 add 5, not 15. Only the previous note
            // is remembered, so the lines of a note must be adjacent within the agent.
            if (albaran != g.ultimoAlbaran) {
                g.prontoPago += l.prontoPago->asFloat();
                g.comercial += l.comercial->asFloat();
                g.ultimoAlbaran = albaran;
            }
            // Edits the row left current by the last post, so nothing inside the loop may move the
            // cursor of the table.
            tabla.edit();
        }

        for (const auto &[de, a] : identidad)
            copiar(de, a);

        // Both branches have counted the line, so the divisor is at least 1. The mean is not
        // weighted: 1 unit at 10 and 3 units at 20 give 15.
        const double precioMedio = g.sumaPrecios / g.lineas;
        t.cantidad->setAsFloat(g.cantidad);
        t.importe->setAsFloat(g.importe);
        t.base->setAsFloat(g.base);
        t.comision->setAsFloat(g.comision);
        t.descuento->setAsFloat(g.descuento);
        t.precio->setAsFloat(precioMedio);
        // A commission of 10 on a base of 200 gives 5; a zero base gives 0 instead of a division
        // by zero.
        t.porcentajeComision->setAsFloat(g.base != 0 ? g.comision * 100 / g.base : 0);
        // The quantity can add up to zero when returns offset sales, hence the test. With 4 units
        // at a mean of 15 and a discount of 6, the percentage is 600 / 60 = 10.
        const double bruto = g.cantidad * precioMedio;
        t.porcentajeDescuento->setAsFloat(bruto != 0 ? g.descuento * 100 / bruto : 0);
        if (otrosDescuentos) {
            t.prontoPago->setAsFloat(g.prontoPago);
            t.comercial->setAsFloat(g.comercial);
            t.otrosTotal->setAsFloat(g.prontoPago + g.comercial);
        } else {
            // Null rather than 0 marks the note discounts as not calculated in this layout.
            t.prontoPago->clear();
            t.comercial->clear();
            t.otrosTotal->clear();
        }
        tabla.post();
    }
    // Runs before the two guards are released, so the walk over the table is not shown either.
    return CalcularTotales(tabla);
}

TotalesComisiones CalcularTotales(data::DataSet &tabla)
{
    // A table that is not open yields these zeros, without any attempt to move its cursor.
    TotalesComisiones t;
    if (!tabla.isActive())
        return t;
    tabla.disableControls();
    tabla.first();
    if (!tabla.eof()) {
        const CamposTabla c(tabla);
        for (; !tabla.eof(); tabla.next()) {
            t.Total_Unidades += c.cantidad->asFloat();
            t.Total_Impote += c.importe->asFloat();
            t.Total_BaseComision += c.base->asFloat();
            t.Total_ImporteComision += c.comision->asFloat();
            t.Total_ImporteMedioDto += c.descuento->asFloat();
            t.Total_OtrosDescuentos1_PP += c.prontoPago->asFloat();
            t.Total_OtrosDescuentos2_COMERCIAL += c.comercial->asFloat();
            t.Total_OtrosDescuentos3_TOTALES += c.otrosTotal->asFloat();
        }
    }
    // Rewinding before the controls return lets them wake on the first row instead of at the end.
    tabla.first();
    tabla.enableControls();
    return t;
}
