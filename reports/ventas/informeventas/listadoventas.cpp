#include "reports/ventas/informeventas/listadoventas.h"

void ElegirListadoVentas(const OpcionesListadoVentas &o, ArgumentosSeleccion &a)
{
    a.TotalizarPorActividad = a.TotalizarPorGrupoFamilia = a.TotalizarPorGrupoCliente = a.TotalizarPorTipoCliente = 0;
    a.TotalizarPorRutaCliente = a.TotalizarPorZonaCliente = a.TotalizarPorFormaPagoCliente = 0;
    a.TotalizarPorAlmacen = a.TotalizarPorAsunto = a.TotalizarPorFechaAlbaran = a.TotalizarPorFechaFactura = 0;
    if (o.TipoEntrada == 1) {
        switch (o.TipoListado) {
        case 1:
            a.TipoListado = 8601;
            if (o.ComboBoxOtrosArticulos == 2) {
                a.TotalizarPorGrupoFamilia = 1;
            } else if (o.ComboBoxOtrosArticulos == 3) {
                a.TotalizarPorActividad = 1;
                a.TotalizarPorGrupoFamilia = 1;
            }
            break;
        case 2:
            a.TipoListado = 8604;
            break;
        case 3:
            a.TipoListado = 8606;
            switch (o.ComboBoxOtrosClientes) {
            case 2: a.TotalizarPorRutaCliente = 1; break;
            case 3: a.TotalizarPorZonaCliente = 1; break;
            case 4: a.TotalizarPorGrupoCliente = 1; break;
            case 5: a.TotalizarPorTipoCliente = 1; break;
            default: break;
            }
            break;
        case 4:
            a.TipoListado = 8605;
            break;
        case 5:
            a.TipoListado = 8609;
            switch (o.ComboBoxOtros) {
            case 0: a.TotalizarPorAsunto = 1; break;
            case 1: a.TotalizarPorAlmacen = 1; break;
            case 2: a.TotalizarPorFormaPagoCliente = 1; break;
            case 3: a.TotalizarPorFechaFactura = 1; break;
            default: break;
            }
            break;
        default:
            a.TipoListado = 8600;
            break;
        }
        return;
    }
    switch (o.TipoListado) {
    case 1: a.TipoListado = 8621; break;
    case 2: a.TipoListado = 8625; break;
    case 3: a.TipoListado = 8628; break;
    case 4: a.TipoListado = 8629; break;
    case 5: a.TipoListado = 8630; break;
    case 6:
        a.TipoListado = 8631;
        switch (o.ComboBoxOtros) {
        case 0: a.TotalizarPorFormaPagoCliente = 1; break;
        case 1: a.TotalizarPorAsunto = 1; break;
        case 2: a.TotalizarPorAlmacen = 1; break;
        case 3: a.TotalizarPorGrupoCliente = 1; break;
        case 4: a.TotalizarPorTipoCliente = 1; break;
        case 5: a.TotalizarPorFechaFactura = 1; break;
        default: break;
        }
        break;
    default:
        a.TipoListado = 8620;
        break;
    }
}

int NumeroAlbaran(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

ArgumentosSeleccion ArgumentosListadoVentas(const SeleccionVentas &s, const OpcionesListadoVentas &o)
{
    ArgumentosSeleccion a;
    a.FechaDesde = o.FechasDesde;
    a.FechaHasta = o.FechasHasta;
    switch (o.Albaranes) {
    case Facturacion::Todos: a.Albaranes = QStringLiteral("Albaranes: Todos"); break;
    case Facturacion::SinFacturar: a.Albaranes = QStringLiteral("Albaranes: Sin Facturar"); break;
    case Facturacion::Facturados: a.Albaranes = QStringLiteral("Albaranes: Facturados"); break;
    }
    a.Situacion = o.Situacion == 1   ? QStringLiteral("Situación: Cobrados")
                  : o.Situacion == 2 ? QStringLiteral("Situación: Pendientes")
                                     : QStringLiteral("Situación: Todos");
    a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + o.OrdenadoPor;
    a.CodigoClienteDesde = s.ClienteDesde;
    a.CodigoClienteHasta = s.ClienteHasta;
    a.NombreClienteDesde = s.NombreClienteDesde;
    a.NombreClienteHasta = s.NombreClienteHasta;
    a.CodigoSerieDesde = s.SerieDesde;
    a.CodigoSerieHasta = s.SerieHasta;
    a.CodigoAlmacenDesde = s.AlmacenDesde;
    a.CodigoAlmacenHasta = s.AlmacenHasta;
    a.NombreAlmacenDesde = s.NombreAlmacenDesde;
    a.NombreAlmacenHasta = s.NombreAlmacenHasta;
    a.CodigoAgenteDesde = s.AgenteDesde;
    a.NombreAgenteDesde = s.NombreAgenteDesde;
#define MIRANDEL_RANGO(R)                                                                                              \
    a.Codigo##R##Desde = s.R##Desde;                                                                                   \
    a.Codigo##R##Hasta = s.R##Hasta;                                                                                   \
    a.Nombre##R##Desde = s.Nombre##R##Desde;                                                                           \
    a.Nombre##R##Hasta = s.Nombre##R##Hasta;
    MIRANDEL_RANGO(Ruta)
    MIRANDEL_RANGO(FormaPago)
    MIRANDEL_RANGO(Zona)
    MIRANDEL_RANGO(GrupoCliente)
    MIRANDEL_RANGO(TipoCliente)
    MIRANDEL_RANGO(Articulo)
    MIRANDEL_RANGO(Familia)
    MIRANDEL_RANGO(GrupoFamilia)
    MIRANDEL_RANGO(Actividad)
    MIRANDEL_RANGO(Fabricante)
    MIRANDEL_RANGO(Gama)
    MIRANDEL_RANGO(Marca)
    MIRANDEL_RANGO(Proveedor)
#undef MIRANDEL_RANGO
    a.NumeroDesde = NumeroAlbaran(s.AlbaranDesde);
    a.NumeroHasta = NumeroAlbaran(s.AlbaranHasta);
    ElegirListadoVentas(o, a);
    a.TotalizarPorFamilia = 1;
    a.TotalizarPorArticulo = 1;
    return a;
}
