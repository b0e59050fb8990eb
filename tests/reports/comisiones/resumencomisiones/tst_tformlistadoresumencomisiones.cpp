#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/modules/tdatoscomunes.h"
#include "platform/dataset/field.h"
#include "platform/sqldata/ibquery.h"
#include "controls/common/wincolor.h"
#include "reports/comisiones/resumencomisiones/tformlistadoresumencomisiones.h"
#include "reports/comun/ordenacioninforme.h"
#include "tests/reports/comun/disposicionyexcel.h"
#include "tests/reports/comun/entornoinforme.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <cmath>

// The commission summary's form on the sample database (company 1: six summary rows over
// invoices 1 to 5): the run and the print, the order lists, the title click, the number boxes.
class tst_TFormListadoResumenComisiones : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormListadoResumenComisiones> e;

    static QStringList elementos(QListWidget *l) { return ElementosLista(*l); }

private slots:
    void initTestCase() { e.iniciar(); }
    void init() { e.preparar(); }
    void cleanup() { e.liberar(); }

    // "  OBTENER EL LISTADO" runs and prints with the listing type's code; "Selección" runs
    // without printing; "Listado" before a good run does nothing.
    void ejecucionEImpresion()
    {
        TFormListadoResumenComisiones &f = e.abrir();
        f.FormShow();
        f.SpeedButtonListadoConsulta->click();
        QCOMPARE(e.impresiones.size(), 0);
        MarcarTodos_(f);
        f.RadioButtonSoloCobradas->setChecked(true);
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &p = e.impresiones.first();
        QCOMPARE(p.TipoListado, 8950);
        QCOMPARE(p.NombresDatasets, QStringList({"tEmpresas", "RxDatosSeleccion", "RxTotalResumenComisiones",
                                                 "qResumenComisiones"}));
        QCOMPARE(p.Principal, static_cast<data::DataSet *>(DatosComunes->qResumenComisiones));
        QCOMPARE(p.Seleccion.value("Situacion").toString(), QStringLiteral("Solo Facturas Cobradas"));
        QCOMPARE(p.Seleccion.value("TipoOrdenacion").toString(), QStringLiteral("Por Agente / Factura"));
        QCOMPARE(f.PaginaActiva(), f.Detalle->Pagina);
        // Invoice 1 is the only one collected in full.
        QCOMPARE(DatosComunes->qResumenComisiones->recordCount(), 1);
        QCOMPARE(DatosComunes->RxTotalResumenComisiones->fieldByName("TOTALFACTURA")->asFloat(),
                 DatosComunes->qResumenComisiones->fieldByName("TOTALFACTURA")->asFloat());

        f.CheckBoxCobradasTodas->setChecked(true);
        f.RadioGroupTipoListado->setItemIndex(1);
        f.RadioGroupTipoListado->OnClick();
        f.SpeedButtonSeleccionConsulta->click();
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(DatosComunes->qResumenComisiones->recordCount(), 6);
        // the second run's total is its own five invoices' (one shared by two agents, counted once)
        double total = 0;
        QSet<QPair<QString, int>> facturas;
        data::DataSet &filas = *DatosComunes->qResumenComisiones;
        for (filas.first(); !filas.eof(); filas.next())
            if (const QPair<QString, int> fa{filas.fieldByName("CODIGOSERIEFACTURA_FICHA")->asString(),
                                             filas.fieldByName("NUMERO")->asInteger()};
                !facturas.contains(fa)) {
                facturas.insert(fa);
                total += filas.fieldByName("TOTALFACTURA")->asFloat();
            }
        QCOMPARE(facturas.size(), 5);
        filas.first();
        QVERIFY(std::abs(DatosComunes->RxTotalResumenComisiones->fieldByName("TOTALFACTURA")->asFloat() - total) < 1e-6);
        QCOMPARE(f.qnDBGridConsulta->horizontalHeader()->palette().color(QPalette::Button), wincolor::toQColor(0x8AE0FD));
        f.SpeedButtonListadoConsulta->click();
        QCOMPARE(e.impresiones.size(), 2);
        QCOMPARE(e.impresiones.last().TipoListado, 8952);
    }

    // The page opens on the last 30 days, invoices and collections alike, up to today: the
    // default selection runs without a complaint about its dates.
    void fechasAlAbrir()
    {
        TFormListadoResumenComisiones &f = e.abrir();
        f.FormShow();
        const QDate hoy = QDate::currentDate();
        QCOMPARE(f.DateTimePickerFechaDesde->date(), hoy.addDays(-30));
        QCOMPARE(f.DateTimePickerFechaHasta->date(), hoy);
        QCOMPARE(f.DateTimePickerFechaCobrosDesde->date(), hoy.addDays(-30));
        QCOMPARE(f.DateTimePickerFechaCobrosHasta->date(), hoy);
        f.BotonConfirmar->click();
        QVERIFY2(!e.avisos().join(u'|').contains(u"no válida"_qs), qPrintable(e.avisos().join(u'|')));
        QCOMPARE(f.PaginaActiva(), f.Detalle->Pagina);
    }

    // The order lists: the listing type's three entries, each button and double click, "<<".
    void listasDeOrden()
    {
        TFormListadoResumenComisiones &f = e.abrir();
        f.FormShow();
        const QStringList af = {"Cod Agente", "Cod Serie Factura", "Numero Factura"};
        QCOMPARE(elementos(f.OrdenadoPor), af);
        QCOMPARE(elementos(f.CamposDisponibles).size(), 11);
        f.OrdenadoPor->setCurrentRow(2);
        f.OrdenArriba->click();
        QCOMPARE(elementos(f.OrdenadoPor), QStringList({"Cod Agente", "Numero Factura", "Cod Serie Factura"}));
        QCOMPARE(f.OrdenadoPor->currentRow(), 1);
        f.OrdenAbajo->click();
        f.OrdenAbajo->click();
        QCOMPARE(elementos(f.OrdenadoPor), af);
        f.OrdenadoPor->setCurrentRow(0);
        f.OrdenArriba->click();
        QCOMPARE(elementos(f.OrdenadoPor), af);
        QCOMPARE(f.OrdenadoPor->currentRow(), 0);
        // "Abajo" on the last entry leaves the list and the chosen entry as they were.
        f.OrdenadoPor->setCurrentRow(2);
        f.OrdenAbajo->click();
        QCOMPARE(elementos(f.OrdenadoPor), af);
        QCOMPARE(f.OrdenadoPor->currentRow(), 2);
        f.AscDes->setItemIndex(1);
        f.AplicarOrdenManual();
        QCOMPARE(f.OrderByListado,
                 QStringLiteral("ORDER BY AGENTESVENTA.CODIGO,SERIESFACTURAS.CODIGO,FACTURASVENTA.NUMERO DESC"));
        // ">" moves the chosen available entry to the end; "<" moves it back, sorted.
        f.CamposDisponibles->setCurrentRow(0);
        const QString primero = f.CamposDisponibles->currentItem()->text();
        f.OrdenAgregarUno->click();
        QCOMPARE(elementos(f.OrdenadoPor).last(), primero);
        f.OrdenadoPor->setCurrentRow(3);
        f.OrdenQuitarUno->click();
        QCOMPARE(elementos(f.OrdenadoPor), af);
        QCOMPARE(elementos(f.CamposDisponibles).first(), primero);
        emit f.CamposDisponibles->itemDoubleClicked(f.CamposDisponibles->item(0));
        QCOMPARE(elementos(f.OrdenadoPor).size(), 4);
        f.OrdenadoPor->setCurrentRow(3);
        emit f.OrdenadoPor->itemDoubleClicked(f.OrdenadoPor->item(3));
        QCOMPARE(elementos(f.OrdenadoPor), af);
        f.OrdenAgregarTodos->click();
        QCOMPARE(elementos(f.OrdenadoPor).size(), 14);
        QVERIFY(elementos(f.CamposDisponibles).isEmpty());
        f.OrdenQuitarTodos->click();
        QVERIFY(elementos(f.OrdenadoPor).isEmpty());
        QCOMPARE(elementos(f.CamposDisponibles).size(), 14);
        f.AplicarOrdenManual();
        QCOMPARE(f.OrderByListado, QString());
        // Switching the listing type restores its three entries.
        f.RadioGroupTipoListado->setItemIndex(1);
        f.RadioGroupTipoListado->OnClick();
        QCOMPARE(elementos(f.OrdenadoPor), QStringList({"Cod Serie Factura", "Numero Factura", "Cod Agente"}));
        QCOMPARE(elementos(f.CamposDisponibles).size(), 11);
    }

    // The header's "Tipo de Listado:" and "Ordenado por:" name the listing type and the order
    // list: at start, on changing the type and when a manual order is applied.
    void cabeceraTipoYOrden()
    {
        TFormListadoResumenComisiones &f = e.abrir();
        f.FormShow();
        QCOMPARE(f.LabelTipoListado->text(), QStringLiteral("Por Agente / Factura"));
        QCOMPARE(f.LabelOrdenaporPor->text(), QStringLiteral("Cod Agente, Cod Serie Factura, Numero Factura"));
        f.RadioGroupTipoListado->setItemIndex(1);
        f.RadioGroupTipoListado->OnClick();
        QCOMPARE(f.LabelTipoListado->text(), QStringLiteral("Por Factura / Agente"));
        QCOMPARE(f.LabelOrdenaporPor->text(), QStringLiteral("Cod Serie Factura, Numero Factura, Cod Agente"));
        f.qnDBGridConsultaTitleButtonClick(QStringLiteral("NOMBRECLIENTE"));
        f.OrdenadoPor->setCurrentRow(0);
        f.OrdenQuitarUno->click();
        MarcarTodos_(f);
        QVERIFY(f.EjecutarConsulta());
        QCOMPARE(f.LabelTipoListado->text(), QStringLiteral("Por Factura / Agente"));
        QCOMPARE(f.LabelOrdenaporPor->text(), QStringLiteral("Numero Factura, Cod Agente, Nombre Cliente"));
    }

    // A title click adds the column's entry once; a column with no entry is refused.
    void clickEnTitulo()
    {
        TFormListadoResumenComisiones &f = e.abrir();
        f.FormShow();
        f.qnDBGridConsultaTitleButtonClick(QStringLiteral("NOMBRECLIENTE"));
        QCOMPARE(elementos(f.OrdenadoPor).last(), QStringLiteral("Nombre Cliente"));
        QVERIFY(!elementos(f.CamposDisponibles).contains("Nombre Cliente"));
        f.qnDBGridConsultaTitleButtonClick(QStringLiteral("CODIGOAGENTE_FICHA"));
        QCOMPARE(elementos(f.OrdenadoPor).size(), 4);
        QVERIFY(e.avisos().last().contains(QStringLiteral("Este campo ya esta en la ordenación")));
        f.qnDBGridConsultaTitleButtonClick(QStringLiteral("TOTALFACTURA"));
        QCOMPARE(elementos(f.OrdenadoPor).size(), 4);
        QCOMPARE(e.avisos().last(), QStringLiteral("No se puede ordenar por este Campo."));
    }

    // Unticking the series fills "0" and "99999999"; a box left empty gets "0" or "9999999999",
    // which runs; ticking empties them.
    void cajasDeNumeros()
    {
        TFormListadoResumenComisiones &f = e.abrir();
        f.FormShow();
        QVERIFY(!f.FacturasDesde->isEnabled());
        f.CheckBoxSeriesTodos->click();
        QCOMPARE(f.FacturasDesde->text(), QStringLiteral("0"));
        QCOMPARE(f.FacturasHasta->text(), QStringLiteral("99999999"));
        f.FacturasHasta->clear();
        f.FacturasExit(f.FacturasHasta);
        QCOMPARE(f.FacturasHasta->text(), QStringLiteral("9999999999"));
        f.FacturasDesde->setText(QStringLiteral("3"));
        MarcarTodos_(f);
        QVERIFY(f.EjecutarConsulta());
        // Invoices 3 (two agents), 4 and 5.
        QCOMPARE(DatosComunes->qResumenComisiones->recordCount(), 4);
        f.CheckBoxSeriesTodos->click();
        QCOMPARE(f.FacturasDesde->text(), QString());
        QVERIFY(!f.FacturasHasta->isEnabled());
    }

    // The grid shows the summary's own columns under their titles, and a column the user moved
    // after a run stands where he left it when the report opens again.
    void columnasYDisposicion()
    {
        auto abrirYEjecutar = [this]() -> TFormListadoResumenComisiones & {
            TFormListadoResumenComisiones &f = e.abrir();
            f.FormShow();
            MarcarTodos_(f);
            f.BotonConfirmar->click();
            return f;
        };
        {
            TFormListadoResumenComisiones &f = abrirYEjecutar();
            QStringList titulos;
            for (int c = 0; c < 3; ++c)
                titulos << f.qnDBGridConsulta->model()->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(titulos, QStringList({u"Cód. Agente"_qs, u"Serie Fact."_qs, u"Nº. Factura"_qs}));
        }
        ComprobarDisposicion(e, abrirYEjecutar, u"ResumenComisiones.ini"_qs);
    }

private:
    static void MarcarTodos_(TFormListadoResumenComisiones &f) { TFormInforme::MarcarTodos(f.CheckBoxFechasTodos, true); }
};

QTEST_MAIN(tst_TFormListadoResumenComisiones)
#include "tst_tformlistadoresumencomisiones.moc"
