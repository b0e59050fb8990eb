#include "reports/articulos/comun/paginadoarticulos.h"

#include <QTest>

// The codes of the eight catalogue ranges as the article listings print them in their header:
// each range's own from and to code in the record's fields of that range.
class tst_RangosCatalogo : public QObject
{
    Q_OBJECT

private slots:
    void copiaCadaExtremoEnSuCampo()
    {
        struct Rango
        {
            const char *nombre;
            QString RangosSeleccion::*desde, RangosSeleccion::*hasta;
            QString ArgumentosSeleccion::*codigoDesde, ArgumentosSeleccion::*codigoHasta;
            QString ArgumentosSeleccion::*nombreDesde, ArgumentosSeleccion::*nombreHasta;
        };
        using S = RangosSeleccion;
        using A = ArgumentosSeleccion;
        const Rango rangos[] = {
            {"Actividad", &S::ActividadDesde, &S::ActividadHasta, &A::CodigoActividadDesde, &A::CodigoActividadHasta,
             &A::NombreActividadDesde, &A::NombreActividadHasta},
            {"GrupoFamilia", &S::GrupoFamiliaDesde, &S::GrupoFamiliaHasta, &A::CodigoGrupoFamiliaDesde,
             &A::CodigoGrupoFamiliaHasta, &A::NombreGrupoFamiliaDesde, &A::NombreGrupoFamiliaHasta},
            {"Familia", &S::FamiliaDesde, &S::FamiliaHasta, &A::CodigoFamiliaDesde, &A::CodigoFamiliaHasta,
             &A::NombreFamiliaDesde, &A::NombreFamiliaHasta},
            {"Articulo", &S::ArticuloDesde, &S::ArticuloHasta, &A::CodigoArticuloDesde, &A::CodigoArticuloHasta,
             &A::NombreArticuloDesde, &A::NombreArticuloHasta},
            {"Proveedor", &S::ProveedorDesde, &S::ProveedorHasta, &A::CodigoProveedorDesde, &A::CodigoProveedorHasta,
             &A::NombreProveedorDesde, &A::NombreProveedorHasta},
            {"Fabricante", &S::FabricanteDesde, &S::FabricanteHasta, &A::CodigoFabricanteDesde,
             &A::CodigoFabricanteHasta, &A::NombreFabricanteDesde, &A::NombreFabricanteHasta},
            {"Marca", &S::MarcaDesde, &S::MarcaHasta, &A::CodigoMarcaDesde, &A::CodigoMarcaHasta, &A::NombreMarcaDesde,
             &A::NombreMarcaHasta},
            {"Gama", &S::GamaDesde, &S::GamaHasta, &A::CodigoGamaDesde, &A::CodigoGamaHasta, &A::NombreGamaDesde,
             &A::NombreGamaHasta},
        };
        // Every end a code of its own, so that an end copied from another range or the other end shows.
        RangosSeleccion s;
        for (const Rango &r : rangos) {
            s.*r.desde = QLatin1String(r.nombre) + QStringLiteral("-desde");
            s.*r.hasta = QLatin1String(r.nombre) + QStringLiteral("-hasta");
        }
        ArgumentosSeleccion a;
        CopiarCodigosRangos(s, a, RangosCatalogo::Entidades());
        for (const Rango &r : rangos) {
            QCOMPARE(a.*r.codigoDesde, QLatin1String(r.nombre) + QStringLiteral("-desde"));
            QCOMPARE(a.*r.codigoHasta, QLatin1String(r.nombre) + QStringLiteral("-hasta"));
            // The names of the ends are not printed.
            QVERIFY((a.*r.nombreDesde).isEmpty() && (a.*r.nombreHasta).isEmpty());
        }
    }
};

QTEST_MAIN(tst_RangosCatalogo)
#include "tst_rangoscatalogo.moc"
