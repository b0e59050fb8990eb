#include "controls/busy/busypanel.h"
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/informes/origenesinforme.h"
#include "core/modules/tdatoscompras.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatoscompras.h"
#include "core/servicios/exportarexcel.h"
#include "core/upgrade/actualizacionbasedatos.h"
#include "core/upgrade/registrocatalogo.h"
#include "platform/dataset/datasource.h"
#include "platform/report/render/preparedpages.h"
#include "platform/sqldata/ibcustomdataset.h"
#include "platform/report/render/reportengine.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/pagos/listadopagos/tformlistadopagos.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/support/impresiongrabada.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// Company 1's payments, replaced by a small set: invoices A/1 to A/5 (A/2 and A/3 paid together
// by one listed document), open forecasts of A/1 and A/5, a paid document without bank for A/4, a
// forecast of A/4 already paid and one of company 2 (neither listed).
const char *const kPagos[] = {
    "DELETE FROM PREVISIONESPAGO",
    "DELETE FROM DOCUMENTOSPAGO",
    "DELETE FROM FACTURASCOMPRA WHERE EMPRESA = 1",
    "INSERT INTO FACTURASCOMPRA (IDFACTURASCOMPRA, EMPRESA, SERIEFACTURA, NUMERO, FECHAALTAFACTURA, PROVEEDOR,"
    " FORMAPAGO, TOTALFACTURA, IMPORTEPAGADO, BANCOREMESA)"
    " SELECT 9100 + N.NUMERO, 1, S.IDSERIESFACTURAS, N.NUMERO, '2024-01-02 10:00:00', P.IDPROVEEDORES,"
    " (SELECT IDFORMASPAGO FROM FORMASPAGO WHERE GRUPOEMPRESAS = 1 AND CODIGO = 'R30'), N.TOTAL, N.PAGADO,"
    " (SELECT IDBANCOS FROM BANCOS WHERE GRUPOEMPRESAS = 1 AND CODIGO = N.BANCO)"
    " FROM (SELECT 1 AS NUMERO, '01' AS PROVEEDOR, 100.0 AS TOTAL, 0.0 AS PAGADO, '01' AS BANCO FROM RDB$DATABASE"
    "  UNION ALL SELECT 2, '02', 200.0, 50.0, '01' FROM RDB$DATABASE"
    "  UNION ALL SELECT 3, '01', 300.0, 300.0, '02' FROM RDB$DATABASE"
    "  UNION ALL SELECT 4, '03', 400.0, 0.0, '01' FROM RDB$DATABASE"
    "  UNION ALL SELECT 5, '01', 40.0, 0.0, '01' FROM RDB$DATABASE) N"
    " JOIN SERIESFACTURAS S ON S.EMPRESA = 1 AND S.CODIGO = 'A'"
    " JOIN PROVEEDORES P ON P.GRUPOEMPRESAS = 1 AND P.CODIGO = N.PROVEEDOR",
    "INSERT INTO FACTURASCOMPRA (IDFACTURASCOMPRA, EMPRESA, SERIEFACTURA, NUMERO, TOTALFACTURA, IMPORTEPAGADO)"
    " SELECT 9201, 2, S.IDSERIESFACTURAS, 1, 10, 0 FROM SERIESFACTURAS S WHERE S.EMPRESA = 2 AND S.CODIGO = 'A'",
    "INSERT INTO DOCUMENTOSPAGO (IDDOCUMENTOSPAGO, EMPRESA, SERIE, NUMERODOCUMENTO, FECHA, BANCO, IMPORTEDOCUMENTO,"
    " ESTADO, FECHAALTA)"
    " SELECT 9401, 1, S.IDSERIESFACTURAS, 'PG1', '2024-02-15 12:00:00',"
    " (SELECT IDBANCOS FROM BANCOS WHERE GRUPOEMPRESAS = 1 AND CODIGO = '02'), 450, 'L', '2024-01-20 10:00:00'"
    " FROM SERIESFACTURAS S WHERE S.EMPRESA = 1 AND S.CODIGO = 'A'",
    "INSERT INTO DOCUMENTOSPAGO (IDDOCUMENTOSPAGO, EMPRESA, SERIE, NUMERODOCUMENTO, FECHA, BANCO, IMPORTEDOCUMENTO,"
    " ESTADO, FECHAALTA)"
    " SELECT 9402, 1, S.IDSERIESFACTURAS, 'TR2', '2024-01-25 12:00:00', NULL, 400, 'C', '2024-01-10 10:00:00'"
    " FROM SERIESFACTURAS S WHERE S.EMPRESA = 1 AND S.CODIGO = 'A'",
    "INSERT INTO PREVISIONESPAGO (IDPREVISIONESPAGO, EMPRESA, FACTURA, NUMEROVENCIMIENTO, FECHA, IMPORTEPREVISION,"
    " GASTOS, ESTADO, DOCUMENTOPAGO, FECHAALTA) VALUES (9301, 1, 9101, 1, '2024-02-01 00:00:00', 60, 1.5, 'I', NULL,"
    " '2023-12-01 10:00:00')",
    "INSERT INTO PREVISIONESPAGO (IDPREVISIONESPAGO, EMPRESA, FACTURA, NUMEROVENCIMIENTO, FECHA, IMPORTEPREVISION,"
    " GASTOS, ESTADO, DOCUMENTOPAGO, FECHAALTA) VALUES (9302, 1, 9105, 1, '2024-03-01 00:00:00', 40, 0, 'I', NULL,"
    " '2023-12-01 10:00:00')",
    "INSERT INTO PREVISIONESPAGO (IDPREVISIONESPAGO, EMPRESA, FACTURA, NUMEROVENCIMIENTO, FECHA, IMPORTEPREVISION,"
    " ESTADO, DOCUMENTOPAGO) VALUES (9303, 1, 9102, 1, '2024-02-15 00:00:00', 150, 'D', 9401)",
    "INSERT INTO PREVISIONESPAGO (IDPREVISIONESPAGO, EMPRESA, FACTURA, NUMEROVENCIMIENTO, FECHA, IMPORTEPREVISION,"
    " ESTADO, DOCUMENTOPAGO) VALUES (9304, 1, 9103, 1, '2024-02-15 00:00:00', 300, 'D', 9401)",
    "INSERT INTO PREVISIONESPAGO (IDPREVISIONESPAGO, EMPRESA, FACTURA, NUMEROVENCIMIENTO, FECHA, IMPORTEPREVISION,"
    " ESTADO, DOCUMENTOPAGO) VALUES (9305, 1, 9104, 1, '2024-01-25 00:00:00', 400, 'C', 9402)",
    "INSERT INTO PREVISIONESPAGO (IDPREVISIONESPAGO, EMPRESA, FACTURA, NUMEROVENCIMIENTO, FECHA, IMPORTEPREVISION,"
    " ESTADO, DOCUMENTOPAGO) VALUES (9306, 1, 9104, 2, '2024-02-25 00:00:00', 10, 'C', NULL)",
    "INSERT INTO PREVISIONESPAGO (IDPREVISIONESPAGO, EMPRESA, FACTURA, NUMEROVENCIMIENTO, FECHA, IMPORTEPREVISION,"
    " ESTADO, DOCUMENTOPAGO) VALUES (9307, 2, 9201, 1, '2024-02-01 00:00:00', 10, 'I', NULL)",
};

} // namespace

// The supplier payment due dates on the test database with a small set of company 1's payments:
// the states, the document of two invoices, the issued amount, the orders and listing types, the
// print hand-over (the selection record and the datasets offered once) and the outputs.
class tst_TFormListadoPagos : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormListadoPagos> e;
    EntornoModulos &m_entorno = e.modulos;
    QList<ImpresionGrabada> &m_impresiones = e.impresiones;
    std::unique_ptr<TFormListadoPagos> &m_form = e.form;

    TFormListadoPagos &abrir() { return e.abrir(); }

    // The list's rows: "forecast id" as "P<id>", "document id" as "D<id>", in the table's order.
    static QStringList filas()
    {
        data::DataSet &t = *IBDatosCompras->RxVtosFacturasCompra;
        QStringList l;
        for (t.first(); !t.eof(); t.next())
            l << (t.fieldByName("IdDocumentosPago")->isNull()
                      ? QStringLiteral("P%1").arg(t.fieldByName("IdPrevisionesPago")->asInteger())
                      : QStringLiteral("D%1").arg(t.fieldByName("IdDocumentosPago")->asInteger()));
        return l;
    }

    static double campo(int documento, const char *nombre)
    {
        data::DataSet &t = *IBDatosCompras->RxVtosFacturasCompra;
        if (!t.locate("IdDocumentosPago", documento))
            return -1;
        return t.fieldByName(QLatin1String(nombre))->asFloat();
    }

private slots:
    void initTestCase() { e.iniciar(); }
    void init() { e.preparar(kPagos); }
    void cleanup() { e.liberar(); }

    void losValoresAlMostrar()
    {
        TFormListadoPagos &f = abrir();
        QCOMPARE(f.windowTitle(), QString("Listado de Pagos"));
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
        QCOMPARE(f.qnDBDateTimePickerFechaInicial->date(), QDate::currentDate().addDays(-30));
        QCOMPARE(f.qnDBDateTimePickerFechaEmisionFinal->date(), QDate::currentDate());
        for (QCheckBox *c : {f.ProveedoresTodos, f.CheckBoxBancosTodos, f.SeriesTodas, f.CheckBoxFechasTodas,
                             f.CheckBoxFechasEmisionTodas})
            QVERIFY2(c->isChecked(), qPrintable(c->objectName()));
        QVERIFY(!f.ProveedoresDesde->isEnabled());
        QCOMPARE(f.RadioGroupImprimir->ItemIndex(), 0);
        QCOMPARE(f.RadioGroupOrdenar->Items().size(), 7);
        QCOMPARE(f.RadioGroupMoneda->Items(), QStringList({DescripcionMonedaEmpresa, DescripcionMonedaSecundaria}));
        QCOMPARE(f.LabelTipoListado->text(), QString("Por Proveedor"));
        QVERIFY(f.MemoExplicacion->toPlainText().startsWith("  Podemos sacar un listado de la  situación de los pagos."));
        QCOMPARE(f.Detalle->ListaInicial.size(), 23);
        QCOMPARE(f.Detalle->ListaInicial.first(), QString("CodigoProveedor\t7\tCód.Proveedor"));
    }

    // The three states on the seeded payments, every range open.
    void losEstados_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<bool>("conVencimientos");
        // By supplier name (01 "Almacenes Núñez" before 03 "Œnologie Française"), series and
        // number: the document of A/2 and A/3 shows A/3 and its supplier (01).
        QTest::newRow("Pendientes") << 0 << QStringList{"P9301", "D9401", "P9302"} << true;
        QTest::newRow("Pagadas") << 1 << QStringList{"D9402"} << false;
        QTest::newRow("Todas") << 2 << QStringList{"P9301", "D9401", "P9302", "D9402"} << true;
    }
    void losEstados()
    {
        QFETCH(int, estado);
        QFETCH(QStringList, esperadas);
        QFETCH(bool, conVencimientos);
        TFormListadoPagos &f = abrir();
        int aperturas = 0;
        f.qVtosFacturasCompra->beforeOpen = [&aperturas](data::DataSet &) { ++aperturas; };
        f.RadioGroupImprimir->setItemIndex(estado);
        f.BotonConfirmar->click();
        QVERIFY2(m_entorno.grabador->mensajes.isEmpty(),
                 m_entorno.grabador->mensajes.isEmpty() ? "" : qPrintable(m_entorno.grabador->mensajes[0].texto));
        QCOMPARE(f.PaginaActiva(), f.TabSheetDetalle);
        QCOMPARE(filas(), esperadas);
        QCOMPARE(f.qnDBGridEstadisticasMensuales->model()->rowCount(), esperadas.size());
        // "Pagadas" never opens the forecast query (nor rebuilds it); after the print it is closed
        // in any case.
        QCOMPARE(aperturas, conVencimientos ? 1 : 0);
        QCOMPARE(f.qVtosFacturasCompra->sql().join(' ').contains("P.DOCUMENTOPAGO IS NULL"), conVencimientos);
        QVERIFY(!f.qVtosFacturasCompra->isActive());
        QVERIFY(f.qDocumentosEmitidos->isActive());
        QCOMPARE(m_impresiones.size(), 1);
        QCOMPARE(DatosCompras->TituloListadoPagos, estado);
    }

    void unDocumentoDeDosFacturasYElImporteEmitido()
    {
        TFormListadoPagos &f = abrir();
        f.RadioGroupImprimir->setItemIndex(2);
        f.BotonConfirmar->click();
        data::DataSet &t = *IBDatosCompras->RxVtosFacturasCompra;
        QVERIFY(t.locate("IdDocumentosPago", 9401));
        QCOMPARE(t.fieldByName("Nota")->asString(), QString("Corresponde a las Facturas: (A/2, (A/3)"));
        QCOMPARE(t.fieldByName("Numero")->asInteger(), 3);
        QCOMPARE(t.fieldByName("NumeroDocumento")->asString(), QString("A/PG1"));
        QCOMPARE(t.fieldByName("CodigoBanco")->asString(), QString("02"));
        QCOMPARE(t.fieldByName("Estado")->asString(), QString("L"));
        // 450 issued less the 300 invoice A/3 has paid.
        QCOMPARE(campo(9401, "ImporteEmitido"), 150.0);
        // The paid document without bank shows its invoice's bank and is marked paid.
        QVERIFY(t.locate("IdDocumentosPago", 9402));
        QCOMPARE(t.fieldByName("CodigoBanco")->asString(), QString("01"));
        QCOMPARE(t.fieldByName("Pagado")->asInteger(), 1);
        QCOMPARE(campo(9402, "ImporteEmitido"), 400.0);
        QCOMPARE(t.fieldByName("FechaPago")->asDateTime(), QDateTime(QDate(2024, 1, 25), QTime(0, 0)));
        // A forecast row: what remains, its expenses and its own document text.
        QVERIFY(t.locate("IdPrevisionesPago", 9301));
        QVERIFY(t.fieldByName("IdDocumentosPago")->isNull());
        QCOMPARE(t.fieldByName("ImportePendiente")->asFloat(), 60.0);
        QCOMPARE(t.fieldByName("Gastos")->asFloat(), 1.5);
        QCOMPARE(t.fieldByName("NumeroDocumento")->asString(), QString("A/1/1"));
        QCOMPARE(t.fieldByName("Estado")->asString(), QString("I"));
    }

    // An issue-date range: no forecast rows, the documents issued in it with their whole amount.
    void unRangoDeEmisionSinVencimientos()
    {
        TFormListadoPagos &f = abrir();
        f.RadioGroupImprimir->setItemIndex(2);
        f.CheckBoxFechasEmisionTodas->click();
        f.qnDBDateTimePickerFechaEmisionInicial->setDate(QDate(2023, 11, 1));
        f.qnDBDateTimePickerFechaEmisionFinal->setDate(QDate(2024, 1, 20));
        f.BotonConfirmar->click();
        // The forecasts' issue dates (1 December) lie in the range too: still no forecast row.
        QCOMPARE(filas(), QStringList({"D9401", "D9402"}));
        QCOMPARE(campo(9401, "ImporteEmitido"), 450.0);
        QCOMPARE(campo(9402, "ImporteEmitido"), 400.0);
        // The last day counts whole: document 9401 was issued on 20 January at 10:00.
        f.qnDBDateTimePickerFechaEmisionFinal->setDate(QDate(2024, 1, 19));
        f.BotonConfirmar->click();
        QCOMPARE(filas(), QStringList({"D9402"}));
    }

    void unRangoDeBancosExcluyeLosDocumentosSinBanco()
    {
        TFormListadoPagos &f = abrir();
        f.RadioGroupImprimir->setItemIndex(2);
        f.CheckBoxBancosTodos->click();
        f.qnDBEditLookupBancoDesde->setText("01");
        QCOMPARE(f.qnDBEditLookupBancoHasta->text(), QString("01"));
        f.BotonConfirmar->click();
        // The forecasts by their invoice's bank (A/1, A/5: 01); document 9401 is of bank 02, 9402 has none.
        QCOMPARE(filas(), QStringList({"P9301", "P9302"}));
    }

    void unRangoDeFechasDeVencimiento()
    {
        TFormListadoPagos &f = abrir();
        f.RadioGroupImprimir->setItemIndex(2);
        f.CheckBoxFechasTodas->click();
        f.qnDBDateTimePickerFechaInicial->setDate(QDate(2024, 2, 1));
        f.qnDBDateTimePickerFechaFinal->setDate(QDate(2024, 2, 15));
        f.BotonConfirmar->click();
        QCOMPARE(filas(), QStringList({"P9301", "D9401"}));
    }

    // The seven orders: the listing type printed and the header labels follow the chosen one.
    void lasOrdenacionesEligenElTipo_data()
    {
        QTest::addColumn<int>("orden");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QStringList>("esperadas");
        // Todas: P9301 (A/1, supplier 01, bank 01, due 1 Feb, issued 1 Dec), P9302 (A/5, 01, 01,
        // 1 Mar, 1 Dec), D9401 (A/3, 01, bank 02, 15 Feb, 20 Jan), D9402 (A/4, 03, 01, 25 Jan, 10 Jan).
        QTest::newRow("Por Proveedor") << 0 << 950 << "Por Proveedor" << QStringList{"P9301", "D9401", "P9302", "D9402"};
        QTest::newRow("Por Proveedor y Fecha Vto.") << 1 << 950 << "Por Proveedor" << QStringList{"P9301", "D9401", "P9302", "D9402"};
        QTest::newRow("Por Fecha Vto") << 2 << 970 << "Por Fecha Vto." << QStringList{"D9402", "P9301", "D9401", "P9302"};
        QTest::newRow("Por Fecha Vto y Proveedor") << 3 << 970 << "Por Fecha Vto." << QStringList{"D9402", "P9301", "D9401", "P9302"};
        QTest::newRow("Por Banco") << 4 << 960 << "Por Banco" << QStringList{"D9402", "P9301", "P9302", "D9401"};
        QTest::newRow("Por Proveedor y Fecha Emisión") << 5 << 950 << "Por Proveedor" << QStringList{"P9301", "P9302", "D9401", "D9402"};
        QTest::newRow("Por Fecha Emisión y Proveedor") << 6 << 970 << "Por Fecha Vto." << QStringList{"P9301", "P9302", "D9402", "D9401"};
    }
    void lasOrdenacionesEligenElTipo()
    {
        QFETCH(int, orden);
        QFETCH(int, tipo);
        QFETCH(QString, etiqueta);
        QFETCH(QStringList, esperadas);
        TFormListadoPagos &f = abrir();
        f.RadioGroupImprimir->setItemIndex(2);
        f.RadioGroupOrdenar->setItemIndex(orden);
        f.RadioGroupOrdenarClick();
        QCOMPARE(f.LabelTipoListado->text(), etiqueta);
        f.BotonConfirmar->click();
        QCOMPARE(filas(), esperadas);
        QCOMPARE(m_impresiones.size(), 1);
        QCOMPARE(m_impresiones.first().TipoListado, tipo);
        QCOMPARE(DatosInformes->RxDatosSeleccion->fieldByName("TipoListado")->asInteger(), tipo);
    }

    // The print contract: the selection record holds the due-date range and the listing type
    // only, and the datasets are offered once, by the contract, after the company and the record.
    void laImpresionEscribeTresCamposYOfreceUnaVez()
    {
        TFormListadoPagos &f = abrir();
        TFormInforme::MarcarTodos(f.CheckBoxFechasTodas, false);
        f.qnDBDateTimePickerFechaInicial->setDate(QDate(2024, 1, 5));
        f.qnDBDateTimePickerFechaFinal->setDate(QDate(2024, 2, 6));
        f.RadioGroupOrdenar->setItemIndex(4);
        // What a row of the selection record holds by itself (the module signs it with the user).
        data::DataSet &r = *DatosInformes->RxDatosSeleccion;
        auto escritos = [&r] {
            QStringList l;
            for (int i = 0; i < r.fieldCount(); ++i) {
                const data::Field *c = r.field(i);
                using T = data::FieldType;
                const bool numero = c->dataType() == T::SmallInt || c->dataType() == T::Integer
                                    || c->dataType() == T::Float || c->dataType() == T::Boolean;
                if (!c->isNull() && !(numero && c->asFloat() == 0))
                    l << c->fieldName().toUpper();
            }
            return l;
        };
        r.close();
        r.open();
        r.append();
        r.post();
        const QStringList porSiMismo = escritos();
        r.close();
        // A mark left in the offered datasets: the form must not empty or fill them itself.
        DatosInformes->LimpiarDatasetsListado();
        DatosInformes->DatasetsListado().Ofrecer(QStringLiteral("Marca"), *DatosInformes->RxDatosSeleccion);
        QStringList antesDelContrato;
        int ofrecidas = 0;
        Servicios().ImprimirListado = [&](ContratoImpresionListado &c) {
            antesDelContrato = DatosInformes->DatasetsListado().Nombres();
            struct Contador : ContratoImpresionListado
            {
                ContratoImpresionListado &c;
                int &n;
                Contador(ContratoImpresionListado &c, int &n) : c(c), n(n) {}
                void EscribirSeleccion() override { c.EscribirSeleccion(); }
                void OfrecerDatasets(OrigenesInforme &o) override
                {
                    ++n;
                    c.OfrecerDatasets(o);
                }
                data::DataSet *DataSetPrincipal() override { return c.DataSetPrincipal(); }
                int TipoListado() override { return c.TipoListado(); }
            } contador(c, ofrecidas);
            m_impresiones.append(GrabarImpresion(contador));
        };
        f.SpeedButtonListadoConsulta->click();
        e.grabarServicios();

        QCOMPARE(antesDelContrato, QStringList({"Marca"}));
        QCOMPARE(ofrecidas, 1);
        QCOMPARE(m_impresiones.size(), 1);
        const ImpresionGrabada &p = m_impresiones.first();
        QCOMPARE(p.TipoListado, 960);
        QCOMPARE(p.NombresDatasets, QStringList({"tEmpresas", "RxDatosSeleccion", "RxVtosFacturasCompra"}));
        QCOMPARE(p.Principal, static_cast<data::DataSet *>(IBDatosCompras->RxVtosFacturasCompra));
        // "Listado" before any run loaded the list first (the one due date of the range).
        QVERIFY(IBDatosCompras->RxVtosFacturasCompra->isActive());
        QCOMPARE(filas().size(), 1);

        QCOMPARE(r.recordCount(), 1);
        QCOMPARE(r.fieldByName("FechaDesde")->asDateTime().date(), QDate(2024, 1, 5));
        QCOMPARE(r.fieldByName("FechaHasta")->asDateTime().date(), QDate(2024, 2, 6));
        QCOMPARE(r.fieldByName("TipoListado")->asInteger(), 960);
        // Every other field as a new row leaves it.
        QStringList propios = escritos();
        for (const QString &c : porSiMismo)
            propios.removeAll(c);
        QCOMPARE(propios, QStringList({"FECHADESDE", "FECHAHASTA", "TIPOLISTADO"}));
    }

    // "Todas" of the series cleared with no series chosen: the list is emptied (it kept the
    // previous rows before, which the print dialog that follows would have printed).
    void sinSerieElegidaLaListaQuedaVacia()
    {
        TFormListadoPagos &f = abrir();
        f.BotonConfirmar->click();
        QCOMPARE(filas().size(), 3);
        f.SeriesTodas->click();
        QVERIFY(f.SeriesDesde->isEnabled());
        f.BotonConfirmar->click();
        QVERIFY(filas().isEmpty());
        QCOMPARE(f.qnDBGridEstadisticasMensuales->model()->rowCount(), 0);
        QCOMPARE(m_impresiones.size(), 2);
    }

    // Every confirmation of a series lookup sets the range from the invoice chosen.
    void cadaConfirmacionDeSerieFijaElRango()
    {
        TFormListadoPagos &f = abrir();
        f.SeriesTodas->click();
        f.SeriesDesde->CargarDataSetResultadoSinVentana("A", true, false, false);
        QCOMPARE(f.Seleccion().SerieDesde, QString("A"));
        QCOMPARE(f.Seleccion().SerieHasta, QString("A"));
        QCOMPARE(f.SeriesHasta->text(), QString("A"));
        const int primero = f.Seleccion().NumeroDesde;
        QVERIFY(primero >= 1);
        QCOMPARE(f.qnDBEditNumeroAlbaranInicio->text(), QString::number(primero));
        QCOMPARE(f.Seleccion().NumeroHasta, primero);
        // A typed number, kept on leaving the edit.
        f.qnDBEditNumeroAlbaranFin->setFocus();
        f.qnDBEditNumeroAlbaranFin->setText("3");
        f.SeriesDesde->setFocus();
        QCOMPARE(f.Seleccion().NumeroHasta, 3);
        // A second confirmation updates the range again.
        f.SeriesDesde->CargarDataSetResultadoSinVentana("A", true, false, false);
        QCOMPARE(f.Seleccion().NumeroHasta, primero);
        f.BotonConfirmar->click();
        // A/1 to A/1: the forecast of A/1 only (the document's walk starts at A/2, already past).
        QCOMPARE(filas(), QStringList({"P9301"}));
        // "Todas" ticked again clears the range.
        f.SeriesTodas->click();
        QVERIFY(f.Seleccion().SerieDesde.isEmpty() && f.Seleccion().NumeroHasta == 0);
    }

    // The invoice number edits: a digit takes the number from the text before it (no number:
    // 0 and the text "0"); leaving takes the whole text, and a text that is no number is told
    // and leaves the number as it was.
    void lasCajasDeNumero()
    {
        TFormListadoPagos &f = abrir();
        f.SeriesTodas->click();
        QLineEdit *e = f.qnDBEditNumeroAlbaranInicio;
        f.qnDBEditNumeroAlbaranFin->setText("9");
        e->setFocus();
        e->setText("12");
        QTest::keyClick(e, Qt::Key_5);
        QCOMPARE(f.Seleccion().NumeroDesde, 12);
        QCOMPARE(e->text(), QString("125"));
        e->setText("x");
        QTest::keyClick(e, Qt::Key_7);
        QCOMPARE(f.Seleccion().NumeroDesde, 0);
        QCOMPARE(e->text(), QString("07"));
        f.qnDBEditNumeroAlbaranFin->setFocus();
        QCOMPARE(f.Seleccion().NumeroDesde, 7);
        QVERIFY(m_entorno.grabador->mensajes.isEmpty());
        e->setFocus();
        e->setText("7a");
        f.qnDBEditNumeroAlbaranFin->setFocus();
        QCOMPARE(f.Seleccion().NumeroDesde, 7);
        QCOMPARE(m_entorno.grabador->mensajes.size(), 1);
        QVERIFY(m_entorno.grabador->mensajes.first().texto.contains("'7a'"));
    }

    // The due dates with "Todas" ticked are not applied, and the selection record says so: no
    // period is written (it wrote the pickers' days, printed as "Vencimientos desde ... hasta ...").
    void lasFechasNoAplicadasNoSeEscriben()
    {
        TFormListadoPagos &f = abrir();
        f.qnDBDateTimePickerFechaInicial->setDate(QDate(2024, 1, 5));
        f.qnDBDateTimePickerFechaFinal->setDate(QDate(2024, 2, 6));
        QVERIFY(f.CheckBoxFechasTodas->isChecked());
        f.BotonConfirmar->click();
        QCOMPARE(m_impresiones.size(), 1);
        data::DataSet &r = *DatosInformes->RxDatosSeleccion;
        QVERIFY(r.fieldByName("FechaDesde")->isNull());
        QVERIFY(r.fieldByName("FechaHasta")->isNull());

        TFormInforme::MarcarTodos(f.CheckBoxFechasTodas, false);
        f.BotonConfirmar->click();
        QCOMPARE(m_impresiones.size(), 2);
        QCOMPARE(r.fieldByName("FechaDesde")->asDateTime().date(), QDate(2024, 1, 5));
        QCOMPARE(r.fieldByName("FechaHasta")->asDateTime().date(), QDate(2024, 2, 6));
    }

    // An invoice number with letters left in its box refuses the run with a message naming it
    // (the run went on with 0 when the box did not lose the focus first).
    void unNumeroDeFacturaNoValidoSeRechaza()
    {
        TFormListadoPagos &f = abrir();
        f.SeriesTodas->click();
        f.qnDBEditNumeroAlbaranInicio->setText("7a");
        f.BotonConfirmar->click();
        QCOMPARE(m_entorno.grabador->mensajes.size(), 1);
        QVERIFY2(m_entorno.grabador->mensajes.first().texto.contains("Nº Factura (Desde): '7a'"),
                 qPrintable(m_entorno.grabador->mensajes.first().texto));
        QVERIFY(m_impresiones.isEmpty());
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
    }

    void unaConsultaRotaMuestraElErrorYSigueAlDialogo()
    {
        TFormListadoPagos &f = abrir();
        m_entorno.ejecutar("ALTER TABLE DOCUMENTOSPAGO DROP IMPORTEDOCUMENTO");
        f.BotonConfirmar->click();
        QVERIFY(!m_entorno.grabador->mensajes.isEmpty());
        const auto &m = m_entorno.grabador->mensajes.first();
        QCOMPARE(m.titulo, QString("Error en la consulta"));
        QVERIFY(m.texto.contains("Se produjo un error al realizar la consulta, asegurese de que las opciones son las "
                                 "correctas. Error: "));
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
        QVERIFY(f.PanelEspera->isHidden());
    }

    void losListadosDeStockImprimen_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("subtotal");
        QTest::newRow("950") << 950 << "Total Proveedor";
        QTest::newRow("960") << 960 << "Total Banco";
        QTest::newRow("970") << 970 << "Total Fecha Vto.";
    }
    void losListadosDeStockImprimen()
    {
        QFETCH(int, tipo);
        QFETCH(QString, subtotal);
        const QString fichero = e.ficherosListadosStock().value(tipo);
        QVERIFY(!fichero.isEmpty());
        TFormListadoPagos &f = abrir();
        f.RadioGroupImprimir->setItemIndex(2);
        f.BotonConfirmar->click();
        const ImpresionGrabada &p = m_impresiones.first();
        report::ReportEngine motor;
        QString error;
        QVERIFY2(motor.loadFromFile(fichero, &error), qPrintable(error));
        p.Datasets->OfrecerA(motor);
        motor.setMasterDataSet(p.Datasets->Buscar(QStringLiteral("RxVtosFacturasCompra")));
        QVERIFY2(motor.prepare(&error), qPrintable(error));
        QVERIFY(motor.pages() && motor.pages()->pageCount() >= 1);
        QVERIFY(!motor.pages()->search("TOTALES", Qt::CaseSensitive).isEmpty());
        QVERIFY(!motor.pages()->search(subtotal, Qt::CaseSensitive).isEmpty());
        QVERIFY(!motor.pages()->search("A/PG1", Qt::CaseSensitive).isEmpty());
    }

    void excelRecibeLaRejilla()
    {
        TFormListadoPagos &f = abrir();
        data::DataSource *recibida = nullptr;
        QString prefijo = QStringLiteral("(sin llamar)");
        const auto anterior = InstalarDialogoExportarExcel([&](data::DataSource *fuente, const QString &pr) {
            recibida = fuente;
            prefijo = pr;
        });
        f.BotonConfirmar->click();
        f.SpeedButtonExcel->click();
        InstalarDialogoExportarExcel(anterior);
        QCOMPARE(recibida, f.qnDBGridEstadisticasMensuales->DataSource());
        QCOMPARE(recibida->dataSet(), static_cast<data::DataSet *>(IBDatosCompras->RxVtosFacturasCompra));
        QVERIFY(prefijo.isEmpty());
    }

    void laMonedaSecundariaCambiaSoloLaPresentacion()
    {
        TFormListadoPagos &f = abrir();
        f.RadioGroupImprimir->setItemIndex(2);
        f.RadioGroupMoneda->setItemIndex(1);
        f.BotonConfirmar->click();
        QCOMPARE(f.Moneda, MonedaSecundariaSesion);
        QCOMPARE(DatosCompras->MonedaListado, 1);
        data::DataSet &t = *IBDatosCompras->RxVtosFacturasCompra;
        QVERIFY(t.locate("IdPrevisionesPago", 9301));
        QCOMPARE(t.fieldByName("ImportePendiente")->asFloat(), 60.0);
        // Company 1 keeps euros; the secondary currency is the dollar.
        QVERIFY2(t.fieldByName("ImportePendiente")->displayText().contains("$"),
                 qPrintable(t.fieldByName("ImportePendiente")->displayText()));
    }

    void moverUnaColumnaGuardaLaDisposicion()
    {
        TFormListadoPagos &f = abrir();
        const QString fichero = QDir(e.carpeta->path()).filePath("ListadoVtosPendientesPago.ini");
        QVERIFY(!QFile::exists(fichero));
        f.qnDBGridEstadisticasMensuales->horizontalHeader()->moveSection(0, 2);
        QTRY_VERIFY(QFile::exists(fichero));
        m_form.reset();
        TFormListadoPagos &g = abrir();
        QVERIFY(g.qnDBGridEstadisticasMensuales->Selected.first().startsWith("NombreProveedor\t"));
    }

    void ayudaYCerrar()
    {
        QStringList ayudas;
        QList<QWidget *> cerrados;
        Servicios().MostrarAyuda = [&](const QString &p) { ayudas << p; };
        Servicios().Cerrar = [&](QWidget *w) { cerrados << w; };
        TFormListadoPagos &f = abrir();
        QTest::keyClick(&f, Qt::Key_F1);
        f.SpeedButtonCerrar2->click();
        f.SpeedButtonCerrar->click();
        Servicios().MostrarAyuda = nullptr;
        Servicios().Cerrar = nullptr;
        QCOMPARE(ayudas, QStringList{"371listadodevencimientos.htm"});
        QCOMPARE(cerrados, (QList<QWidget *>{&f, &f}));
    }

    // "Por Proveedor", then "Por Banco" in one showing: the second run's rows in the bank order,
    // each run printing its own listing type.
    void dosTiposDeListadoEnUnaMostrada()
    {
        TFormListadoPagos &f = abrir();
        f.RadioGroupImprimir->setItemIndex(2);
        f.BotonConfirmar->click();
        QCOMPARE(filas(), (QStringList{"P9301", "D9401", "P9302", "D9402"}));
        const QStringList campos = EntornoModulos::nombresCampos(*IBDatosCompras->RxVtosFacturasCompra);
        f.RadioGroupOrdenar->setItemIndex(4);
        f.BotonConfirmar->click();
        QCOMPARE(filas(), (QStringList{"D9402", "P9301", "P9302", "D9401"}));
        QCOMPARE(EntornoModulos::nombresCampos(*IBDatosCompras->RxVtosFacturasCompra), campos);
        QCOMPARE(f.qnDBGridEstadisticasMensuales->model()->rowCount(), 4);
        QCOMPARE(m_impresiones.size(), 2);
        QCOMPARE(m_impresiones[0].TipoListado, 950);
        QCOMPARE(m_impresiones[1].TipoListado, 960);
        QCOMPARE(m_impresiones[1].Seleccion.value("TipoListado").toInt(), 960);
    }

    // A failed run shows its error and goes on to the print dialog all the same.
    void unaEjecucionFallidaSigueAlDialogo()
    {
        TFormListadoPagos &f = abrir();
        data::IBCustomDataSet::setFetchHook([] { throw std::runtime_error("lectura interrumpida"); });
        f.BotonConfirmar->click();
        data::IBCustomDataSet::setFetchHook({});
        QVERIFY(!m_entorno.grabador->mensajes.isEmpty());
        QCOMPARE(m_entorno.grabador->mensajes.first().titulo, QString("Error en la consulta"));
        QCOMPARE(m_impresiones.size(), 1);
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
    }
};

QTEST_MAIN(tst_TFormListadoPagos)
#include "tst_tformlistadopagos.moc"
