/*
 * Holds the caption list shared by the purchase listings' manual ordering and copies a selection
 * into the record their prints read. The copy only gathers values: it runs no query and checks no
 * range.
 */
#include "reports/compras/comun/listadocompras.h"

#include "core/modules/tdatosinformes.h"
#include "core/varios/varios.h"
#include "reports/comun/consultalineas.h"

const QStringList &CamposOrdenCompras()
{
    // Built on the first call and kept for the program's life, so callers may hold the returned
    // reference.
    static const QStringList l = {
        QStringLiteral("Almacén"),       QStringLiteral("Artículo"),       QStringLiteral("Cód. Almacén"),
        QStringLiteral("Cód. Artículo"), QStringLiteral("Cód. Familia"),   QStringLiteral("Cód. Proveedor"),
        QStringLiteral("Familia"),       QStringLiteral("Fecha Pedido"),   QStringLiteral("Fecha Recepción"),
        QStringLiteral("Número"),        QStringLiteral("Proveedor"),      QStringLiteral("Serie")};
    return l;
}

ArgumentosSeleccion ArgumentosCompras(const RangosSeleccion &s, const QString &ordenadoPor, QDate desde, QDate hasta)
{
    ArgumentosSeleccion a;
    a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + ordenadoPor;
    a.Usuario = UsuarioSesion;
    a.FechaDesde = InicioDia(desde);
    a.FechaHasta = InicioDia(hasta);
    a.CodigoSerieDesde = s.SerieDesde;
    a.CodigoSerieHasta = s.SerieHasta;
    a.CodigoAlmacenDesde = s.AlmacenDesde;
    a.CodigoArticuloDesde = s.ArticuloDesde;
    a.CodigoArticuloHasta = s.ArticuloHasta;
    a.CodigoFamiliaDesde = s.FamiliaDesde;
    a.CodigoFamiliaHasta = s.FamiliaHasta;
    a.CodigoProveedorDesde = s.ProveedorDesde;
    a.CodigoProveedorHasta = s.ProveedorHasta;
    // The numbers come from the AlbaranDesde and AlbaranHasta texts whatever document the listing
    // is about, and are converted here because the selection keeps them as typed.
    a.NumeroDesde = NumeroDocumentoListado(s.AlbaranDesde);
    a.NumeroHasta = NumeroDocumentoListado(s.AlbaranHasta);
    // Both totals are set on every call; nothing in the selection turns them off.
    a.TotalizarPorArticulo = 1;
    a.TotalizarPorFamilia = 1;
    return a;
}
