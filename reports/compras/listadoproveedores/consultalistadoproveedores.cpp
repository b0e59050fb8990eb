/*
 * Builds the suppliers' statement for both modes and holds the tables that go with it: listing
 * types, orderings, listing codes and grouping flags. The functions keep no state of their own
 * beyond constant tables built on first use. They are tied together by two numbers, the mode (0
 * general) and the listing type, whose value is a position in TiposListadoProveedores.
 */
#include "reports/compras/listadoproveedores/consultalistadoproveedores.h"

#include "reports/comun/columnasdeclaradas.h"

ConsultaLineas PrepararConsultaProveedores(const QStringList &base, const SeleccionListadoProveedores &s)
{
    ConsultaLineas c(base);
    // Has to come before any condition is added: it cuts the text after the WHERE line, and the
    // AND lines appended below need that line in front of them.
    c.conservarHastaWhere();
    if (s.TipoEntrada == 1) {
        // A note without date is a purchase in any period. NOT EXISTS rather than NOT IN: a note
        // without supplier in the period must not empty the listing.
        c.agregar({QStringLiteral("AND NOT EXISTS (SELECT 1 FROM ALBARANESCOMPRA AC"),
                   QStringLiteral("  WHERE AC.PROVEEDOR = P.IDPROVEEDORES"),
                   QStringLiteral("  AND AC.EMPRESA IN (SELECT E.IDEMPRESAS FROM EMPRESAS E WHERE E.GRUPOEMPRESAS = "
                                  ":ParGrupoCompras)"),
                   QStringLiteral("  AND (AC.FECHAALBARAN IS NULL OR AC.FECHAALBARAN BETWEEN :FechaInicial AND "
                                  ":FechaFinal))")});
        // These three parameters are named only in the subquery above, so they are bound only in
        // this branch. For a period of 1 to 31 March, a note dated 31 March at 18:00 still falls
        // inside, because the last day is taken to its end.
        c.asignar(QStringLiteral("ParGrupoCompras"), s.GrupoEmpresas);
        c.asignar(QStringLiteral("FechaInicial"), InicioDia(s.FechaInicial.date()));
        c.asignar(QStringLiteral("FechaFinal"), FinDia(s.FechaFinal.date()));
    }
    if (!s.ProveedoresTodos)
        c.rangoCodigosSiempre(QStringLiteral("P.CODIGO"), QStringLiteral("ParProveedor"), s.ProveedorDesde,
                              s.ProveedorHasta);
    if (!s.FormasPagoTodas)
        c.rangoCodigosSiempre(QStringLiteral("FP.CODIGO"), QStringLiteral("ParFormaPago"), s.FormaPagoDesde,
                              s.FormaPagoHasta);
    c.rangoFechasSalvoTodas(s.FechasAltaTodas, QStringLiteral("P.FECHAALTA"), QStringLiteral("ParFechaAlta"),
                            s.FechaAltaDesde, s.FechaAltaHasta);
    // The codes that begin with the text typed, a whole code included; "_" and "%" are letters
    // like any other here.
    if (!s.CodigosPostalesTodos)
        c.condicion(QStringLiteral("P.CODIGOPOSTAL"), QStringLiteral("STARTING WITH"), QStringLiteral("ParCodigoPostal"),
                    s.CodigoPostal);
    // Boxes ticked together narrow each other, as every line starts with AND, while inside a line
    // one positive figure is enough. A null figure is not greater than 0 in SQL, so it does not
    // qualify a supplier.
    if (s.TipoEntrada == 0) {
        if (s.SoloNifExtranjeros)
            c.agregar(QStringLiteral("AND (P.NIF_EXTRANJERO = 1)"));
        if (s.SoloRappels)
            c.agregar(QStringLiteral("AND ((P.PORCENTAJERAPPEL > 0) OR (P.IMPORTERAPPEL > 0))"));
        if (s.SoloDiasFijosPago)
            c.agregar(QStringLiteral("AND ((P.DIAFIJOPAGO1 > 0) OR (P.DIAFIJOPAGO2 > 0) OR (P.DIAFIJOPAGO3 > 0))"));
    }
    // Goes last because SQL accepts ORDER BY only after the conditions.
    if (!s.OrderBy.isEmpty())
        c.agregar(s.OrderBy);
    return c;
}

const QList<TipoListadoClientes> &TiposListadoProveedores()
{
    // The order is a contract: type 1 is payment method and type 2 postal code in
    // MarcarTotalizacionProveedores too. The first type has no grouping column, hence its empty
    // strings.
    static const QList<TipoListadoClientes> t{
        {QStringLiteral("  Simple de Proveedores"), QStringLiteral("Simple de Proveedores"), QString(), QString()},
        {QStringLiteral("  Por Forma Pago y Proveedor"), QStringLiteral("Por Forma Pago y Proveedor"),
         QStringLiteral("Cod Forma Pago"), QStringLiteral("FP.CODIGO")},
        {QStringLiteral("  Por Código Postal y Proveedor"), QStringLiteral("Por Código Postal y Proveedor"),
         QStringLiteral("Cod Postal"), QStringLiteral("P.CODIGOPOSTAL")}};
    return t;
}

OpcionOrden OrdenTipoListadoProveedores(int tipo, bool porNombre)
{
    static const SocioOrden proveedor{QStringLiteral("Cod Proveedor"), QStringLiteral("Nombre Proveedor"),
                                      QStringLiteral("P.CODIGO"), QStringLiteral("P.NOMBRE")};
    return OrdenTipoListado(TiposListadoProveedores(), proveedor, tipo, porNombre);
}

const ColumnasOrdenacion &ColumnasOrdenacionProveedores()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const ColumnasOrdenacion c = ParesDeclaradosEnOrden(QStringLiteral("listadoproveedores"),
                                                               QStringLiteral("OrdenProveedores"));
    return c;
}

int CodigoListadoProveedores(int tipoEntrada)
{
    return tipoEntrada == 0 ? 301 : 302;
}

void MarcarTotalizacionProveedores(int tipoEntrada, int tipo, ArgumentosSeleccion &a)
{
    if (tipoEntrada != 0)
        return;
    // Type 0 sets no flag and leaves the record as it came.
    if (tipo == 1)
        a.TotalizarPorFormaPagoCliente = 1;
    else if (tipo == 2)
        a.TotalizarPorCodigoPostal = 1;
}
