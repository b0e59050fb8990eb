#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tformprevisualizarcolumnas.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatosventas.h"
#include "core/servicios/exportarexcel.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "platform/text/numberformat.h"
#include "reports/ventas/ventasbebidas/tforminformedeventasbebidas.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/support/impresiongrabada.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// Company 1's lines, by the test's own SQL.
const char *const kDesde = " FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA"
                           " WHERE AV.EMPRESA = 1";

} // namespace

// The beverage sales report's form on a copy of the sample database, company 1: both entries'
// runs, orders, footers and prints, the average price, the columns and a failed run.
class tst_TFormInformeDeVentasBebidas : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormInformeDeVentasBebidas> e;

    // The entry as the main window opens it: its mode and the tabs; the sample's whole period.
    TFormInformeDeVentasBebidas &abrir(int entrada)
    {
        TFormInformeDeVentasBebidas &f = e.abrir([entrada](TFormInformeDeVentasBebidas &f) {
            f.Tipo_Entrada = entrada;
            f.PageControlOpciones->setTabVisible(f.PageControlOpciones->indexOf(f.TSDetalleAlbaran), false);
        });
        f.FechasDesde->setDate(QDate(2023, 10, 1));
        f.FechasHasta->setDate(QDate(2024, 1, 31));
        return f;
    }
    double numero(const QString &sql) { return e.valor(sql).toDouble(); }
    static QStringList columna(data::DataSet &ds, const std::function<QString(data::DataSet &)> &clave)
    {
        QStringList l;
        for (ds.first(); !ds.eof(); ds.next())
            l << clave(ds);
        return l;
    }
    static QString num(data::DataSet &ds, const char *campo, int ancho = 4)
    {
        return QString::number(ds.fieldByName(QLatin1String(campo))->asInteger()).rightJustified(ancho, '0');
    }
    static QString txt(data::DataSet &ds, const char *campo)
    {
        return ds.fieldByName(QLatin1String(campo))->asString();
    }

private slots:
    void initTestCase() { e.iniciar(); }
    void init() { e.preparar(); }
    void cleanup() { e.liberar(); }

    // Listing 53 with the defaults: one row per line under its principal agent, ordered by
    // customer, date, series, number and line; the footers are the test's own sums (a note's
    // carriage once per line row); the first run prints once with 8880 and the record of the
    // selection; the second run does not print.
    void lineasConLosValoresIniciales()
    {
        TFormInformeDeVentasBebidas &f = abrir(1);
        QCOMPARE(f.fcLabelTitulo->text(), u"Ventas Nacionales: Suministros"_qs);
        QCOMPARE(f.LabelTipoListado->text(), u"Por Cliente, Fecha de Albarán, Serie y Número"_qs);
        QCOMPARE(f.LabelOrdenaporPor->text(), u"Cliente, Fecha, Serie y Número"_qs);
        QVERIFY(f.RadioGroupTipoListado->isHidden());
        QVERIFY(f.OrdenarPor->isHidden());
        for (QLabel *l : f.TabSheetSeleccion->findChildren<QLabel *>())
            QVERIFY(l->text() != u"Ordenación Por..."_qs || !l->isVisibleTo(&f));
        QVERIFY(f.PanelArticulos->isHidden());
        QVERIFY(!f.FechasTodas->isChecked());
        f.BotonConfirmar->click();
        QCOMPARE(f.PaginaActiva(), f.TSDetalleArticulo);
        data::DataSet &v = *IBDatosVentas->VentasGenerales;
        const QStringList claves = columna(v, [](data::DataSet &d) {
            return txt(d, "CODIGOCLIENTE") + d.fieldByName("FECHAALBARAN")->asDateTime().toString("yyyyMMdd") +
                   txt(d, "CODIGOSERIE") + num(d, "NUMERO") + num(d, "NUMEROLINEA");
        });
        QCOMPARE(claves.size(), int(numero(QStringLiteral("SELECT COUNT(*)") + kDesde)));
        QStringList ordenadas = claves;
        ordenadas.sort();
        QCOMPARE(claves, ordenadas);
        // footers: the test's own sums, formatted as their columns
        const QPair<const char *, const char *> pies[] = {{"IMPORTELINEA", "L.IMPORTELINEA"},
                                                          {"PORTES", "AV.PORTES"},
                                                          {"CANTIDADSTOCK1", "L.CANTIDADSTOCK1"}};
        for (const auto &[campo, columna] : pies) {
            const double propia = numero(QStringLiteral("SELECT SUM(%1)").arg(QLatin1String(columna)) + kDesde);
            QCOMPARE(IBDatosVentas->TotalesVentasGenerales->fieldByName(QLatin1String(campo))->asFloat(), propia);
            QCOMPARE(f.qnDBGridArticulos->footerValue(QLatin1String(campo)),
                     v.fieldByName(QLatin1String(campo))->displayText().isEmpty()
                         ? QString()
                         : IBDatosVentas->TotalesVentasGenerales->fieldByName(QLatin1String(campo))->displayText());
        }
        QVERIFY(numero(QStringLiteral("SELECT SUM(AV.PORTES)") + kDesde) >
                numero("SELECT SUM(PORTES) FROM ALBARANESVENTA WHERE EMPRESA = 1"));
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &i = e.impresiones[0];
        QCOMPARE(i.TipoListado, 8880);
        QCOMPARE(i.Principal, IBDatosVentas->VentasGenerales);
        QVERIFY(i.NombresDatasets.contains("TotalesVentasGenerales"));
        QVERIFY(i.NombresDatasets.contains("RxDatosSeleccion"));
        QCOMPARE(i.Seleccion.value("Albaranes").toString(), u"Albaranes: Todos"_qs);
        QCOMPARE(i.Seleccion.value("TipoOrdenacion").toString(), u"Ordenado Por: Cliente, Fecha, Serie y Número"_qs);
        QCOMPARE(i.Seleccion.value("TotalizarPorFamilia").toInt(), 1);
        QCOMPARE(i.Seleccion.value("TotalizarPorArticulo").toInt(), 1);
        QCOMPARE(i.Seleccion.value("FechaDesde").toDateTime().date(), QDate(2023, 10, 1));
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 1);
    }

    // Listing 52: one row per note ordered by zone, series and number on the notes' page, shown
    // though its tab is hidden; the print (8885) gets the lines of the notes shown, in their
    // order and then the line number.
    void albaranesYSuImpresion()
    {
        TFormInformeDeVentasBebidas &f = abrir(0);
        QCOMPARE(f.LabelTipoListado->text(), u"Por Zonas, Serie y Número"_qs);
        f.BotonConfirmar->click();
        QCOMPARE(f.PaginaActiva(), f.TSDetalleAlbaran);
        QVERIFY(!f.PageControlOpciones->isTabVisible(f.PageControlOpciones->indexOf(f.TSDetalleAlbaran)));
        data::DataSet &a = *IBDatosVentas->qInformeAlbaranesVenta;
        const QStringList notas = columna(a, [](data::DataSet &d) {
            return txt(d, "CODIGOZONA").leftJustified(4) + txt(d, "CODIGOSERIE") + num(d, "NUMERO");
        });
        QCOMPARE(notas.size(), 9);
        QStringList ordenadas = notas;
        ordenadas.sort();
        QCOMPARE(notas, ordenadas);
        QCOMPARE(f.qnDBGridMovimientos->footerValue("IMPORTEALBARAN"),
                 IBDatosVentas->qTotalesInformeAlbaranesVenta->fieldByName("IMPORTEALBARAN")->displayText());
        QCOMPARE(IBDatosVentas->qTotalesInformeAlbaranesVenta->fieldByName("IMPORTEALBARAN")->asFloat(),
                 numero("SELECT SUM(IMPORTEALBARAN) FROM ALBARANESVENTA WHERE EMPRESA = 1"));
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &i = e.impresiones[0];
        QCOMPARE(i.TipoListado, 8885);
        QCOMPARE(i.Principal, IBDatosVentas->VentasGenerales);
        data::DataSet &v = *IBDatosVentas->VentasGenerales;
        QVERIFY(v.isActive());
        const QStringList lineas = columna(v, [](data::DataSet &d) {
            return txt(d, "CODIGOZONA").leftJustified(4) + txt(d, "CODIGOSERIE") + num(d, "NUMERO") + num(d, "NUMEROLINEA");
        });
        QCOMPARE(lineas.size(), int(numero(QStringLiteral("SELECT COUNT(*)") + kDesde)));
        QStringList lineasOrdenadas = lineas;
        lineasOrdenadas.sort();
        QCOMPARE(lineas, lineasOrdenadas);
        QCOMPARE(IBDatosVentas->TotalesVentasGenerales->fieldByName("IMPORTELINEA")->asFloat(),
                 numero(QStringLiteral("SELECT SUM(L.IMPORTELINEA)") + kDesde));
    }

    // The manual order of listing 53 runs at once; its label shows the chosen captions.
    void ordenManual()
    {
        TFormInformeDeVentasBebidas &f = abrir(1);
        f.BotonConfirmar->click();
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &) { return int(QDialog::Accepted); };
        ReemplazarLista(*f.OrdenadoPor, {"Cód. Zona", "Serie"});
        f.AscDes->setItemIndex(1);
        f.SpeedButtonOrdenacionArticulos->click();
        ControlesOrdenacion::EjecutarDialogo = nullptr;
        QCOMPARE(f.LabelOrdenaporPor->text(), u"Cód. Zona, Serie"_qs);
        QCOMPARE(IBDatosVentas->VentasGenerales->sql().last(), u"ORDER BY ZONAS.CODIGO,SERIESDOCUMENTOS.CODIGO DESC "_qs);
        data::DataSet &v = *IBDatosVentas->VentasGenerales;
        const QStringList claves = columna(v, [](data::DataSet &d) {
            return txt(d, "CODIGOZONA").leftJustified(4) + txt(d, "CODIGOSERIE");
        });
        // the direction follows the last column only: zones ascending, series descending in each
        QStringList esperadas = claves;
        std::sort(esperadas.begin(), esperadas.end(), [](const QString &a, const QString &b) {
            return a.left(4) != b.left(4) ? a.left(4) < b.left(4) : a.mid(4) > b.mid(4);
        });
        QCOMPARE(claves, esperadas);
        QVERIFY(claves.first().left(4) != claves.last().left(4));
        // captions none of which has a column: no ORDER BY, the label shows them
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &) { return int(QDialog::Accepted); };
        ReemplazarLista(*f.OrdenadoPor, {"Importe Bruto"});
        f.SpeedButtonOrdenacionArticulos->click();
        ControlesOrdenacion::EjecutarDialogo = nullptr;
        QCOMPARE(f.LabelOrdenaporPor->text(), u"Importe Bruto"_qs);
        QVERIFY(!IBDatosVentas->VentasGenerales->sql().join("\n").contains("ORDER BY"));
        QVERIFY(IBDatosVentas->VentasGenerales->isActive());
        // a manual order, then none chosen: the earlier order does not stay
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &) { return int(QDialog::Accepted); };
        ReemplazarLista(*f.OrdenadoPor, {"Cód. Zona"});
        f.SpeedButtonOrdenacionArticulos->click();
        QVERIFY(IBDatosVentas->VentasGenerales->sql().join("\n").contains("ORDER BY ZONAS.CODIGO"));
        ReemplazarLista(*f.OrdenadoPor, {});
        f.SpeedButtonOrdenacionArticulos->click();
        f.BotonConfirmar->click();
        ControlesOrdenacion::EjecutarDialogo = nullptr;
        QVERIFY(!IBDatosVentas->VentasGenerales->sql().join("\n").contains("ORDER BY ZONAS.CODIGO"));
    }

    // Paging by zones or by articles goes through those of the company's group, one at a time
    // (company 3, whose id is not its group's).
    void paginaPorGruposDeLaEmpresa_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("tabla");
        QTest::newRow("zones") << u"  Zonas"_qs << u"CODIGOZONA"_qs << u"ZONAS"_qs;
        QTest::newRow("articles") << u"  Artículos"_qs << u"CODIGOARTICULO"_qs << u"ARTICULOS"_qs;
    }
    void paginaPorGruposDeLaEmpresa()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, campo);
        QFETCH(QString, tabla);
        e.liberar();
        e.preparar({}, 3);
        TFormInformeDeVentasBebidas &f = abrir(1);
        TFormInforme::MarcarTodos(f.FechasTodas, true);
        f.AgruparArticulosPor->setCurrentIndex(f.AgruparArticulosPor->findText(grupo));
        QVERIFY(f.AgruparArticulosPor->currentIndex() >= 0);
        f.BotonConfirmar->click();
        data::DataSet &v = *IBDatosVentas->VentasGenerales;
        auto zonas = [&v, &campo] {
            QSet<QString> s;
            for (v.first(); !v.eof(); v.next())
                s.insert(v.fieldByName(campo)->asString());
            return QStringList(s.begin(), s.end());
        };
        const QStringList primera = zonas();
        QCOMPARE(primera.size(), 1);
        QCOMPARE(primera.first(), e.valor(u"SELECT MIN(CODIGO) FROM %1 WHERE GRUPOEMPRESAS = 1"_qs.arg(tabla)).toString());
        f.SpeedButtonSiguienteArticulo->click();
        const QStringList segunda = zonas();
        QCOMPARE(segunda.size(), 1);
        QVERIFY(segunda.first() > primera.first());
        QVERIFY(e.avisos().isEmpty());
    }

    // "Obtener Hoja Resumen" on the notes' page opens the summary sheet of delivery notes.
    void laHojaResumen()
    {
        TFormInformeDeVentasBebidas &f = abrir(0);
        f.BotonConfirmar->click();
        int abiertas = 0;
        TFormInformeDeVentasBebidas::EjecutarHojaResumen = [&abiertas](QDialog &) {
            ++abiertas;
            return int(QDialog::Rejected);
        };
        f.SpeedButtonHojaResumen->click();
        TFormInformeDeVentasBebidas::EjecutarHojaResumen = nullptr;
        QCOMPARE(abiertas, 1);
    }

    // The average price of the current line's article covers the whole selection, not the page;
    // a quantity 0 gives 0.
    void precioMedio()
    {
        e.liberar();
        e.preparar({"UPDATE LINEASALBARANVENTA SET CANTIDADSTOCK2 = 0 WHERE ARTICULO ="
                    " (SELECT IDARTICULOS FROM ARTICULOS WHERE CODIGO = 'AR0001' AND GRUPOEMPRESAS = 1)"});
        TFormInformeDeVentasBebidas &f = abrir(1);
        f.AgruparArticulosPor->setCurrentIndex(f.AgruparArticulosPor->findText("  Series"));
        f.BotonConfirmar->click();
        data::DataSet &v = *IBDatosVentas->VentasGenerales;
        QVERIFY(v.locate("CODIGOARTICULO", "AR0001"));
        const QString codigoSerie = txt(v, "CODIGOSERIE");
        const QString propia = QStringLiteral("SELECT SUM(L.%1) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV"
                                              " ON AV.IDALBARANESVENTA = L.ALBARANVENTA JOIN ARTICULOS A"
                                              " ON A.IDARTICULOS = L.ARTICULO WHERE AV.EMPRESA = 1 AND A.CODIGO = 'AR0001'");
        const double importe = numero(propia.arg("IMPORTELINEA"));
        const double stock1 = numero(propia.arg("CANTIDADSTOCK1"));
        QVERIFY(stock1 > 0);
        // the page (series A) alone holds less of it
        QVERIFY(numero(propia.arg("IMPORTELINEA") +
                       " AND AV.SERIEDOCUMENTO = (SELECT IDSERIESDOCUMENTOS FROM SERIESDOCUMENTOS WHERE EMPRESA = 1"
                       " AND CODIGO = '" + codigoSerie + "')") < importe);
        f.wwEBtnPMV->click();
        QVERIFY(f.wwDataInspector1->isVisibleTo(&f));
        QCOMPARE(f.LabelPMV1->text(), text::formatFloat(u"#,##0.##", importe / stock1));
        QCOMPARE(f.LabelPMV2->text(), text::formatFloat(u"#,##0.##", 0));
        f.wwEBtnPMV->click();
        QVERIFY(!f.qPrecioMedioVenta->isActive());
    }

    // "Cargar Valores por Defecto": the default columns in order, their Excel prefix and file.
    void columnasPorDefecto()
    {
        TFormInformeDeVentasBebidas &f = abrir(1);
        QString prefijo = "sin exportar";
        const auto anterior = InstalarDialogoExportarExcel([&](data::DataSource *, const QString &p) { prefijo = p; });
        f.BotonExcelArticulos->click();
        QCOMPARE(prefijo, QString());
        TFormInforme::EjecutarDialogo = [](QWidget &d) {
            static_cast<TFormPrevisualizarColumnas &>(d).BitBtn3->click();
            return int(QDialog::Accepted);
        };
        f.BotonColumnasArticulos->click();
        TFormInforme::EjecutarDialogo = nullptr;
        QStringList campos;
        for (const QString &c : f.qnDBGridArticulos->Selected)
            campos << c.section('\t', 0, 0);
        QCOMPARE(campos.size(), 108);
        QCOMPARE(campos.first(), QString("CODIGOAGENTEVENTA"));
        QCOMPARE(campos.last(), QString("OBSERVACIONES"));
        QCOMPARE(campos.count("IMPORTEDESCUENTOS"), 2);
        QVERIFY(QFile::exists(QDir(e.carpeta->path()).filePath("ResumenComisionesAlbaranes.ini")));
        f.BotonExcelArticulos->click();
        InstalarDialogoExportarExcel(anterior);
        QCOMPARE(prefijo, QString("Excel_ResumenComisionesAlbaranes_"));
    }

    // A column moved in the line grid is where it was moved at the next showing.
    void columnaMovidaSeConserva()
    {
        TFormInformeDeVentasBebidas &f = abrir(1);
        f.qnDBGridArticulos->horizontalHeader()->moveSection(0, 2);
        QTRY_VERIFY(QFile::exists(QDir(e.carpeta->path()).filePath("InformeAlbaranesBebidas.ini")));
        QVERIFY(f.qnDBGridArticulos->Selected.first().startsWith("NUMERO\t"));
        e.form.reset();
        TFormInformeDeVentasBebidas &g = abrir(1);
        QVERIFY(g.qnDBGridArticulos->Selected.first().startsWith("NUMERO\t"));
    }

    // Shown again after a run, each entry starts on its selection page.
    void cadaMostradaEmpiezaEnLaSeleccion_data()
    {
        QTest::addColumn<int>("entrada");
        QTest::newRow("líneas") << 1;
        QTest::newRow("albaranes") << 2;
    }
    void cadaMostradaEmpiezaEnLaSeleccion()
    {
        QFETCH(int, entrada);
        TFormInformeDeVentasBebidas &f = abrir(entrada);
        f.BotonConfirmar->click();
        QVERIFY(f.PaginaActiva() != f.TabSheetSeleccion);
        f.hide();
        f.show();
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
    }

    // A failed run shows its error once and opens no print dialog.
    void unaEjecucionFallidaNoImprime()
    {
        e.liberar();
        e.preparar({"ALTER TABLE AGENTESLINEASALBARANVENTA ALTER COLUMN IMPORTEUNIDAD TO IMPORTEUNIDAD_X"});
        TFormInformeDeVentasBebidas &f = abrir(1);
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 0);
        QCOMPARE(e.avisos().size(), 1);
    }

    // Paging listing 53 by series: each group holds its series' lines only; "Grupo Siguiente" and
    // "Grupo Anterior" move between series; none of these runs prints again.
    void paginaPorSeries()
    {
        TFormInformeDeVentasBebidas &f = abrir(1);
        f.AgruparArticulosPor->setCurrentIndex(f.AgruparArticulosPor->findText("  Series"));
        f.BotonConfirmar->click();
        data::DataSet &v = *IBDatosVentas->VentasGenerales;
        auto series = [&v] {
            QSet<QString> s;
            for (v.first(); !v.eof(); v.next())
                s.insert(v.fieldByName("CODIGOSERIE")->asString());
            return QStringList(s.begin(), s.end());
        };
        const auto contar = [this](const char *serie) {
            return int(numero(QStringLiteral("SELECT COUNT(*)") + kDesde +
                              " AND AV.SERIEDOCUMENTO IN (SELECT IDSERIESDOCUMENTOS FROM SERIESDOCUMENTOS WHERE CODIGO = '" +
                              serie + "')"));
        };
        QCOMPARE(series(), QStringList{"A"});
        QCOMPARE(v.recordCount(), contar("A"));
        f.SpeedButtonSiguienteArticulo->click();
        QCOMPARE(series(), QStringList{"B"});
        QCOMPARE(v.recordCount(), contar("B"));
        f.SpeedButtonAnteriorArticulo->click();
        QCOMPARE(series(), QStringList{"A"});
        QVERIFY(e.avisos().isEmpty());
        QCOMPARE(e.impresiones.size(), 1);
    }

    // With "Todas" ticked on the delivery dates no date bounds the rows, yet the print states the
    // pickers' days.
    void todasLasFechasImprimeLasFechas()
    {
        TFormInformeDeVentasBebidas &f = abrir(1);
        f.FechasDesde->setDate(QDate(2024, 1, 3));
        f.FechasHasta->setDate(QDate(2024, 1, 3));
        f.FechasTodas->click();
        f.BotonConfirmar->click();
        QCOMPARE(IBDatosVentas->VentasGenerales->recordCount(), int(numero(QStringLiteral("SELECT COUNT(*)") + kDesde)));
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(e.impresiones[0].Seleccion.value("FechaDesde").toDateTime().date(), QDate(2024, 1, 3));
        QCOMPARE(e.impresiones[0].Seleccion.value("FechaHasta").toDateTime().date(), QDate(2024, 1, 3));
    }

    // Paging listing 53 by days: a day outside the selection's dates gives no rows; the steps
    // move one day without a notice and never print.
    void paginaPorFechas()
    {
        TFormInformeDeVentasBebidas &f = abrir(1);
        f.FechasDesde->setDate(QDate(2024, 1, 3));
        f.FechasHasta->setDate(QDate(2024, 1, 3));
        f.AgruparArticulosPor->setCurrentIndex(f.AgruparArticulosPor->findText("  Fechas"));
        f.BotonConfirmar->click();
        const int delDia = IBDatosVentas->VentasGenerales->recordCount();
        QCOMPARE(delDia, int(numero(QStringLiteral("SELECT COUNT(*)") + kDesde +
                                    " AND AV.FECHAALBARAN >= '2024-01-03' AND AV.FECHAALBARAN < '2024-01-04'")));
        QVERIFY(delDia > 0);
        f.SpeedButtonSiguienteArticulo->click();
        QCOMPARE(IBDatosVentas->VentasGenerales->recordCount(), 0);
        QVERIFY(e.avisos().isEmpty());
        QCOMPARE(e.impresiones.size(), 1);
    }
};

QTEST_MAIN(tst_TFormInformeDeVentasBebidas)
#include "tst_tforminformedeventasbebidas.moc"
