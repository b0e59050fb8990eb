#include "core/data/tqnrxmemorydata.h"
#include "controls/buttons/tqnradiogroup.h"
#include "reports/comun/hojaresumen/tformqrresumenventasagrupado.h"
#include "reports/comun/hojaresumen/thojaresumeninformecomisiones.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <QTest>

namespace {

using Acumulado = TFormQRResumenVentasAgrupado::Acumulado;

// An accumulation row: group id, code (empty: none), name, stock 1, stock 2, line amount, cost,
// and whether its last article keeps two stocks.
Acumulado fila(int id, const char *codigo, const char *nombre, double s1, double s2, double linea, double coste,
               bool doble)
{
    Acumulado a;
    a.idGrupo = id;
    a.codigo = *codigo ? QVariant(QString::fromUtf8(codigo)) : QVariant();
    a.nombre = QString::fromUtf8(nombre);
    a.sumas[0] = s1;
    a.sumas[1] = s2;
    a.sumas[13] = linea;  // IMPORTELINEA
    a.sumas[3] = coste;   // PRECIOMEDIOCOSTE
    a.sumas[11] = linea;  // IMPORTEBRUTO
    a.dobleStock = doble ? 1 : 0;
    return a;
}

struct Linea
{
    QString codigo, nombre;
    double cantidad, linea, beneficio, porcentaje;
};

QList<Linea> lineas(TqnRxMemoryData &d, const char *codigo, const char *nombre)
{
    QList<Linea> l;
    for (d.first(); !d.eof(); d.next())
        l.append({d.fieldByName(codigo)->asString(), d.fieldByName(nombre)->asString(),
                  d.fieldByName("CANTIDAD")->asFloat(), d.fieldByName("IMPORTELINEA")->asFloat(),
                  d.fieldByName("BENEFICIO")->asFloat(), d.fieldByName("BENCOM")->asFloat()});
    return l;
}

} // namespace

// The grouping of the summary sheet: one printed line per code, sorted by code; lines without a
// group under the grouping's text; the quantity of the last article grouped; profit and its
// percentage; the grand totals.
class tst_AgruparResumen : public QObject
{
    Q_OBJECT

    TFormQRResumenVentasAgrupado m_informe;

private slots:
    void unaLineaPorCodigoOrdenadas()
    {
        // Families: BEB (id 2), ALI twice under two ids (1 and 7), none (id 0).
        const std::vector<Acumulado> a = {fila(2, "BEB", "Bebidas", 10, 2, 100, 60, false),
                                          fila(1, "ALI", "Alimentación", 6, 1, 50, 30, true),
                                          fila(0, "", "", 3, 0, 20, 25, false),
                                          fila(7, "ALI", "Alimentación", 12, 4, -40, 10, false)};
        TqnRxMemoryData &d = *m_informe.Detalle();
        TqnRxMemoryData &t = *m_informe.TotalesGenerales();
        TFormQRResumenVentasAgrupado::Agrupar(a, 0, d, t);
        const QList<Linea> l = lineas(d, "CODIGOFAMILIA", "NOMBREFAMILIA");
        QCOMPARE(l.size(), 3);
        // Without family first, named by the grouping.
        QCOMPARE(l[0].codigo, QString());
        QCOMPARE(l[0].nombre, QString("Sin Familia"));
        QCOMPARE(l[0].cantidad, 3.0);
        QCOMPARE(l[0].beneficio, -5.0);
        QCOMPARE(l[0].porcentaje, -25.0);
        // Two ids with the same code print as one line; the last row grouped was single-stock:
        // its first stock, 6 + 12.
        QCOMPARE(l[1].codigo, QString("ALI"));
        QCOMPARE(l[1].cantidad, 18.0);
        QCOMPARE(l[1].linea, 10.0);
        QCOMPARE(l[1].beneficio, -30.0);
        QCOMPARE(l[1].porcentaje, -300.0);
        QCOMPARE(l[2].codigo, QString("BEB"));
        QCOMPARE(l[2].porcentaje, 40.0);
        // The grand totals.
        t.first();
        QCOMPARE(t.recordCount(), 1);
        QCOMPARE(t.fieldByName("IMPORTELINEA")->asFloat(), 130.0);
        QCOMPARE(t.fieldByName("PRECIOMEDIOCOSTE")->asFloat(), 125.0);
        QCOMPARE(t.fieldByName("BENEFICIO")->asFloat(), 5.0);
        QCOMPARE(t.fieldByName("CANTIDADSTOCK1")->asFloat(), 31.0);
    }

    void laCantidadSigueAlUltimoArticuloAgrupado()
    {
        // The double-stock row last: the second stock's sum, 1 + 4.
        const std::vector<Acumulado> a = {fila(7, "ALI", "Alimentación", 12, 4, 40, 10, false),
                                          fila(1, "ALI", "Alimentación", 6, 1, 50, 30, true)};
        TFormQRResumenVentasAgrupado::Agrupar(a, 0, *m_informe.Detalle(), *m_informe.TotalesGenerales());
        const QList<Linea> l = lineas(*m_informe.Detalle(), "CODIGOFAMILIA", "NOMBREFAMILIA");
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].cantidad, 5.0);
    }

    void losNombresSinGrupo_data()
    {
        QTest::addColumn<int>("agrupacion");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("sinGrupo");
        QTest::newRow("activities") << 1 << "CODIGOACTIVIDAD" << "NOMBREACTIVIDAD" << "Sin Actividad";
        QTest::newRow("brands") << 2 << "CODIGOMARCA" << "NOMBREMARCA" << "Sin Marca";
        QTest::newRow("ranges") << 3 << "CODIGOGAMA" << "NOMBREGAMA" << "Sin Gama";
        QTest::newRow("agents") << 4 << "CODIGOAGENTE" << "NOMBREAGENTE" << "Sin Agente";
        QTest::newRow("zones") << 5 << "CODIGOZONA" << "NOMBREZONA" << "Sin Zona";
        QTest::newRow("routes") << 6 << "CODIGORUTA" << "NOMBRERUTA" << "Sin Ruta";
    }
    void losNombresSinGrupo()
    {
        QFETCH(int, agrupacion);
        QFETCH(QString, codigo);
        QFETCH(QString, nombre);
        QFETCH(QString, sinGrupo);
        TFormQRResumenVentasAgrupado::Agrupar({fila(0, "", "", 1, 0, 0, 0, false)}, agrupacion, *m_informe.Detalle(),
                                              *m_informe.TotalesGenerales());
        const QList<Linea> l = lineas(*m_informe.Detalle(), qPrintable(codigo), qPrintable(nombre));
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].nombre, sinGrupo);
        // Nothing sold: a profit percentage of 0.
        QCOMPARE(l[0].porcentaje, 0.0);
    }

    void sinDocumentosNoHayLineasYLosTotalesSonCero()
    {
        TFormQRResumenVentasAgrupado::Agrupar({}, 7, *m_informe.Detalle(), *m_informe.TotalesGenerales());
        QCOMPARE(m_informe.Detalle()->recordCount(), 0);
        TqnRxMemoryData &t = *m_informe.TotalesGenerales();
        QCOMPARE(t.recordCount(), 1);
        QCOMPARE(t.fieldByName("IMPORTEBRUTO")->asFloat(), 0.0);
        QCOMPARE(t.fieldByName("BENCOM")->asFloat(), 0.0);
    }

    // The dialog opens with the families marked, and " Listar Resumen" pressed at once lists
    // the delivery notes' sheet by families.
    void elDialogoAbrePorFamilias()
    {
        TFormHojaResumenInformeComisiones d;
        QCOMPARE(d.RGHojaResumen->ItemIndex(), 0);
        QString titulo, subtitulo;
        TFormHojaResumenInformeComisiones::MostrarInforme = [&](TFormQRResumenVentasAgrupado &informe) {
            titulo = informe.Titulo();
            subtitulo = informe.Subtitulo();
        };
        d.qnButtonListarResumen->click();
        TFormHojaResumenInformeComisiones::MostrarInforme = nullptr;
        QCOMPARE(titulo, QStringLiteral("RESUMEN DE ALBARANES"));
        QCOMPARE(subtitulo, QStringLiteral("Por Familias"));
    }

    // The dialog as the user sees it: its title, the eight groupings in three columns, the note
    // on whole delivery notes (not for invoices), and "Cancelar" closing it.
    void elDialogoTalComoSeVe()
    {
        for (bool factura : {false, true}) {
            TFormHojaResumenInformeComisiones d;
            d.EsFacturaSN = factura;
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QCOMPARE(d.windowTitle(), QStringLiteral("Listado Hoja Resumen"));
            QCOMPARE(d.RGHojaResumen->Columns(), 3);
            const QString memo = d.Memo->toPlainText();
            QVERIFY2(memo.contains(QStringLiteral("listado con los totales resumidos por")), qPrintable(memo));
            QCOMPARE(memo.contains(QStringLiteral("NOTA: El resumen es por el conjunto")), !factura);
            QCOMPARE(memo.contains(QStringLiteral("Es independiente y opcinal al listado")), factura);
            d.BotonCancelar->click();
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), int(QDialog::Rejected));
        }
    }

    // The delivery notes' sheet from the sales forms opens the dialog modal when no caller runs it.
    void laHojaDeAlbaranesAbreElDialogo()
    {
        QString titulo;
        QTimer::singleShot(0, [&titulo] {
            if (auto *d = qobject_cast<TFormHojaResumenInformeComisiones *>(QApplication::activeModalWidget())) {
                titulo = d->windowTitle();
                d->reject();
            }
        });
        MostrarHojaResumenAlbaranes(nullptr, {});
        QCOMPARE(titulo, QStringLiteral("Listado Hoja Resumen"));
    }

    // The printed line of every grouping: its code and name on the left, the figures on the right.
    void lasColumnasDelDetalle()
    {
        const char *codigos[] = {"CODIGOFAMILIA", "CODIGOACTIVIDAD", "CODIGOMARCA", "CODIGOGAMA",
                                 "CODIGOAGENTE",  "CODIGOZONA",      "CODIGORUTA",  "CODIGOARTICULO"};
        const char *nombres[] = {"NOMBREFAMILIA", "NOMBREACTIVIDAD", "NOMBREMARCA", "NOMBREGAMA",
                                 "NOMBREAGENTE",  "NOMBREZONA",      "NOMBRERUTA",  "NOMBREARTICULO"};
        for (int g = 0; g < 8; ++g) {
            TFormQRResumenVentasAgrupado informe;
            informe.Inicializar(8600, g);
            QStringList izquierda, derecha;
            for (const report::Band &b : informe.Motor().layout().bands)
                if (b.name == QLatin1String("DetailBand1"))
                    for (const report::ReportItem &i : b.items)
                        (i.alignment == report::Alignment::Right ? derecha : izquierda) << i.dataField;
            QCOMPARE(izquierda, QStringList({codigos[g], nombres[g]}));
            QCOMPARE(derecha, QStringList({"CANTIDAD", "IMPORTEBRUTO", "IMPORTECOMISIONES", "IMPORTEDESCUENTOS",
                                           "BASEIMPONIBLE", "PRECIOMEDIOCOSTE", "BENEFICIO", "BENCOM"}));
        }
    }
};

QTEST_MAIN(tst_AgruparResumen)
#include "tst_agruparresumen.moc"
