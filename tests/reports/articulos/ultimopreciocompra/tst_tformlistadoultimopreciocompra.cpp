/*
 * Drives the last purchase price form through its own controls and checks the SQL that reaches the
 * query in DatosComunes, the rows that come back and the print requests recorded by the test
 * environment. One environment object serves the whole class: it is started once, prepared before
 * each test and released after it. Most tests open the form with the date filter off, click a
 * button and then read the query. The query belongs to the shared data module and not to the form,
 * so its text and cursor reflect whichever run came last.
 */
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/modules/tdatoscomunes.h"
#include "platform/dataset/field.h"
#include "platform/firebird/statement.h"
#include "platform/text/numberformat.h"
#include "core/varios/varios.h"
#include "core/servicios/monedas.h"
#include "reports/articulos/ultimopreciocompra/tformlistadoultimopreciocompra.h"
#include "tests/reports/comun/disposicionyexcel.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/support/impresiongrabada.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// The last purchase price listing on the sample database, company 1.
class tst_TFormListadoUltimoPrecioCompra : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormListadoUltimoPrecioCompra> e;

    TqnIBQuery &consulta() { return *DatosComunes->qListadoUltimoPrecioCompra; }
    QString textoConsulta() { return consulta().sql().join(' '); }
    // Reads the whole result and leaves the cursor at the end, so a caller that needs a row must
    // reposition first. Each value is padded to 20 characters so that comparing the joined strings
    // compares column by column: without it "A1"+"B" and "A"+"1B" would give the same key. Callers
    // that want the bare code have to trim it.
    QStringList claves(const QStringList &campos)
    {
        QStringList l;
        TqnIBQuery &q = consulta();
        for (q.first(); !q.eof(); q.next()) {
            QString k;
            for (const QString &c : campos)
                k += q.fieldByName(c)->asString().leftJustified(20, ' ');
            l << k;
        }
        return l;
    }
    TFormListadoUltimoPrecioCompra &abrirSinFiltros()
    {
        auto &f = e.abrir();
        // A click toggles the box, so this relies on the state in which the form opens. The
        // parameter test below confirms the result: date flag 0 and null dates.
        f.CheckBoxFechasTodos->click();
        return f;
    }

private slots:
    void initTestCase() { e.iniciar(); }
    void init() { e.preparar(); }
    void cleanup()
    {
        // The hook is static and would outlive the test that set it, so it is emptied here to keep
        // a stubbed dialog from answering in the next test.
        ControlesOrdenacion::EjecutarDialogo = {};
        e.liberar();
    }

    // Every box ticked: six flags 0 with empty codes, the date flag 0 with null dates, 2 and the
    // company, 23 parameters in the procedure's order.
    void losParametrosDeLaLlamada()
    {
        auto &f = abrirSinFiltros();
        const ConsultaLineas c = ConsultaProcedimiento(f.Definicion(), f.SeleccionActual());
        QCOMPARE(c.parametros().size(), 23);
        for (const char *filtro : {"PROVEEDORES", "ARTICULOS", "FAMILIAS", "GRUPOFAMILIA", "AGENTEPROVEEDOR", "SERIEALBARAN"})
            QCOMPARE(c.parametro(QStringLiteral("PARFILTRAR") + filtro), QVariant(0));
        // Codes must arrive as empty strings and not as nulls, whereas the unused dates below must
        // be null.
        for (const char *p : {"PARCODPROVEEDORDESDE", "PARCODAGENTEPROVEEDORHASTA", "PARCODSERIEALBARANDESDE"})
            QVERIFY(!c.parametro(p).isNull() && c.parametro(p).toString().isEmpty());
        QCOMPARE(c.parametro("PARFILTRARFECHAALBARAN"), QVariant(0));
        QVERIFY(c.parametro("PARFECHAALBARANDESDE").isNull());
        QCOMPARE(c.parametro("PARARTDESCATALOGADOS"), QVariant(2));
        QCOMPARE(c.parametro("PAREMPRESA"), QVariant(1));
        QCOMPARE(c.lineas().at(0), QString("select *"));
        // The start of the call here and its end in the next check pin the parameter order at both
        // ends.
        QVERIFY(c.lineas().at(1).startsWith("FROM PRLISTADOULTIMOPRECIOCOMPRA(:PARFILTRARPROVEEDORES, :PARCODPROVEEDORDESDE,"));
        QVERIFY(c.lineas().at(1).endsWith(":PARFECHAALBARANHASTA, :PARARTDESCATALOGADOS, :PAREMPRESA)"));
    }

    // "Selección" before any type click runs without ORDER BY; every supplier and article the
    // company bought from is listed once.
    void seleccionAntesDeUnTipo()
    {
        auto &f = abrirSinFiltros();
        QCOMPARE(f.LabelTipoListado->text(), QString("Por Agente, Proveedor, Familia y Artículo"));
        QVERIFY(f.Orden.OrdenadoPor.isEmpty());
        f.SpeedButtonSeleccionConsulta->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(" / ")));
        QVERIFY(!textoConsulta().contains("ORDER BY"));
        // The expected count comes straight from the delivery notes and their lines, independently
        // of the procedure. DISTINCT counts a supplier and article pair once however many times it
        // was bought.
        const int esperadas =
            e.valor("SELECT COUNT(*) FROM (SELECT DISTINCT A.PROVEEDOR, L.ARTICULO FROM ALBARANESCOMPRA A"
                  " JOIN LINEASALBARANCOMPRA L ON L.ALBARANCOMPRA = A.IDALBARANESCOMPRA WHERE A.EMPRESA = 1"
                  " AND A.PROVEEDOR IS NOT NULL AND L.ARTICULO IS NOT NULL)")
                .toInt();
        // With a single pair, the count could not show that repeated purchases are merged.
        QVERIFY(esperadas > 1);
        QCOMPARE(claves({"CODIGOPROVEEDOR", "CODIGOARTICULO"}).size(), esperadas);
        QCOMPARE(e.impresiones.size(), 0);
    }

    // "  OBTENER EL LISTADO" with "  Por Artículo y Proveedor" orders by article and supplier,
    // shows "  Detalle  " and prints with 8963; it restores the type's fixed line whatever the
    // manual order or a title click chose before.
    void obtenerAplicaElOrdenDelTipo()
    {
        auto &f = abrirSinFiltros();
        f.RadioGroupTipoListado->setItemIndex(3);
        // Only sets up the order for the chosen type; the next check shows that the query is not
        // opened by it.
        f.EstablecerOrdenTipoListado();
        QVERIFY(!consulta().isActive());
        // Leaves a different order pending, so that the button is seen to replace it and not
        // merely to find the type's order already there.
        f.qnDBGridConsultaTitleButtonClick("PRECIO");
        QCOMPARE(f.Orden.OrdenadoPor.last(), QString("Precio"));
        f.BotonConfirmar->click();
        QVERIFY(textoConsulta().endsWith("ORDER BY CODIGOARTICULO, CODIGOPROVEEDOR ASC"));
        QCOMPARE(f.Orden.OrdenadoPor, (QStringList{"Cod Artículo", "Cod Proveedor"}));
        // The key columns are in the same sequence as the ORDER BY, so a plain string sort of the
        // padded keys gives the expected row order.
        const QStringList k = claves({"CODIGOARTICULO", "CODIGOPROVEEDOR"});
        QStringList ordenadas = k;
        std::sort(ordenadas.begin(), ordenadas.end());
        QCOMPARE(k, ordenadas);
        QCOMPARE(f.PaginaActiva(), f.TabSheetDetalle);
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(e.impresiones.first().TipoListado, 8963);
        QCOMPARE(e.impresiones.first().Seleccion.value("TipoListado").toInt(), 8963);
        QCOMPARE(e.impresiones.first().Seleccion.value("CodigoProveedorDesde").toString(), QString("Primero"));
        QCOMPARE(e.impresiones.first().Seleccion.value("NombreAgenteHasta").toString(), QString("Ultimo"));

        // the manual order's run orders by its entries; the next "OBTENER" goes back to the type's line
        f.Orden.OrdenadoPor = {"Nombre Proveedor"};
        // Stands in for the modal dialog, which would otherwise wait for a user. Even with
        // Rejected returned, the click is expected to run the query with the entries already in
        // OrdenadoPor.
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &) { return int(QDialog::Rejected); };
        f.SpeedButtonOrdenacion->click();
        QVERIFY(textoConsulta().endsWith("ORDER BY NOMBREPROVEEDOR ASC"));
        f.BotonConfirmar->click();
        QVERIFY(textoConsulta().endsWith("ORDER BY CODIGOARTICULO, CODIGOPROVEEDOR ASC"));
    }

    // The purchase date shows its day, as the sales twin's does, even for a note entered with a
    // time of day.
    void laFechaSinHora()
    {
        // Firebird counts dates in days, so stripping the time and adding 0.5 puts each note at
        // 12:00. This has to happen before the listing runs.
        e.modulos.ejecutar("UPDATE ALBARANESCOMPRA SET FECHAALBARAN = F_STRIPTIME(FECHAALBARAN) + 0.5 WHERE EMPRESA = 1");
        auto &f = abrirSinFiltros();
        f.BotonConfirmar->click();
        TqnIBQuery &q = consulta();
        QVERIFY(!q.isEmpty());
        for (q.first(); !q.eof(); q.next()) {
            const data::Field *fecha = q.fieldByName("FECHAALBARAN");
            // The field still holds noon; only its display text drops the time.
            QCOMPARE(fecha->asDateTime().time(), QTime(12, 0));
            QCOMPARE(fecha->displayText(), fecha->asDateTime().date().toString("dd/MM/yyyy"));
        }
    }

    // The four types' fixed lines, header texts and codes, applied by "  OBTENER EL LISTADO".
    void lasLineasFijas_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("cabecera");
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<int>("codigo");
        QTest::newRow("agente") << 0 << "Por Agente, Proveedor, Familia y Artículo"
                                << "ORDER BY CODIGOAGENTEPROVEEDOR, CODIGOPROVEEDOR, CODIGOFAMILIA, CODIGOARTICULO ASC" << 8960;
        QTest::newRow("proveedor y familia") << 1 << "Por Proveedor, Familia y Artículo"
                                             << "ORDER BY CODIGOPROVEEDOR, CODIGOFAMILIA, CODIGOARTICULO ASC" << 8961;
        QTest::newRow("proveedor") << 2 << "Por Proveedor, Artículo" << "ORDER BY CODIGOPROVEEDOR, CODIGOARTICULO ASC" << 8962;
        QTest::newRow("artículo") << 3 << "Por Artículo, Proveedor" << "ORDER BY CODIGOARTICULO, CODIGOPROVEEDOR ASC" << 8963;
    }
    void lasLineasFijas()
    {
        QFETCH(int, tipo);
        QFETCH(QString, cabecera);
        QFETCH(QString, orderBy);
        QFETCH(int, codigo);
        auto &f = abrirSinFiltros();
        f.RadioGroupTipoListado->setItemIndex(tipo);
        f.BotonConfirmar->click();
        QCOMPARE(f.LabelTipoListado->text(), cabecera);
        // The expected text begins with ORDER BY, so matching the end of the statement checks the
        // entire clause. Type 2's line cannot pass for type 0's, although both end in
        // CODIGOARTICULO ASC.
        QVERIFY(textoConsulta().endsWith(orderBy));
        QCOMPARE(e.impresiones.last().TipoListado, codigo);
    }

    // Both agent lookups list the company's purchase agents only.
    void losAgentesDeLaEmpresa()
    {
        e.abrir();
        for (const char *n : {"qnDBEditLookupAgenteDesde", "qnDBEditLookupAgenteHasta"}) {
            TqnDBEditLookup *l = e.control<TqnDBEditLookup>(n);
            QVERIFY(l->OpcionesBusqueda().testFlag(TOpcion::Filtrar_por_Empresa));
            QVERIFY(l->SQL().join(' ').contains("AGENTESCOMPRA"));
        }
    }

    // An applied agent range lets nothing through (suppliers have no agent); a supplier range
    // narrows the rows.
    void losRangos()
    {
        auto &f = abrirSinFiltros();
        // Unticking the box applies the agent range; the second click further down ticks it again,
        // so the supplier check starts from the full list.
        e.control<QCheckBox>("CheckBoxAgentesTodos")->click();
        f.BotonConfirmar->click();
        QVERIFY(consulta().isActive());
        QCOMPARE(claves({"CODIGOPROVEEDOR"}).size(), 0);
        e.control<QCheckBox>("CheckBoxAgentesTodos")->click();
        f.BotonConfirmar->click();
        const QStringList todos = claves({"CODIGOPROVEEDOR"});
        QVERIFY(todos.size() > 1);
        const QString primero = todos.first().trimmed();
        e.control<QCheckBox>("CheckBoxProveedoresTodos")->click();
        // Only the lower end is filled in, yet the loop below expects no other supplier, so the
        // range has to close on that same code.
        e.control<TqnDBEditLookup>("qnDBEditLookupProveedorDesde")->setText(primero);
        f.BotonConfirmar->click();
        const QStringList uno = claves({"CODIGOPROVEEDOR"});
        QVERIFY(!uno.isEmpty());
        QVERIFY(uno.size() < todos.size());
        for (const QString &p : uno)
            QCOMPARE(p.trimmed(), primero);
        QCOMPARE(e.impresiones.last().Seleccion.value("CodigoProveedorDesde").toString(), primero);
    }

    // The line's amount shows the amount decimals (the company currency's), the price its own.
    void elImporteConLosDecimalesDeImporte()
    {
        auto &f = abrirSinFiltros();
        f.BotonConfirmar->click();
        TqnIBQuery &q = consulta();
        QVERIFY(q.recordCount() > 0);
        q.first();
        double cambio;
        int decimalesMoneda, decCambio, decPorcentaje, decCantidad, decPrecio;
        QString simbolo;
        // Both currencies are the company's own. The call fills the variables declared above, of
        // which only the amount and price decimals are used here.
        ObtenerDatosMonedas(MonedaEmpresaSesion, MonedaEmpresaSesion, cambio, decimalesMoneda, decCambio, simbolo,
                            decPorcentaje, decCantidad, decPrecio, false);
        // Were the two settings equal, an amount formatted with the price decimals would pass
        // unnoticed.
        QVERIFY(decimalesMoneda != decPrecio);
        const QString texto = q.fieldByName(QStringLiteral("IMPORTELINEA"))->displayText();
        const QChar coma = text::formatSettings().decimalSeparator;
        // Counts the characters after the last separator: "12,50" has size 5 and its comma at
        // index 2, giving 5 - 2 - 1 = 2. Text without a separator counts as 0 decimals.
        const int decimales = texto.contains(coma) ? int(texto.size() - texto.lastIndexOf(coma) - 1) : 0;
        QVERIFY2(decimales == decimalesMoneda, qPrintable(texto));
    }

    // The layout kept in "ListadoUltimoPrecioCompra.ini" and the Excel column sets.
    void laDisposicionYLosConjuntosExcel()
    {
        // The explicit reference return type matters: a lambda without it would deduce a value and
        // try to copy the form.
        ComprobarDisposicionYExcel(e, [this]() -> auto & { return abrirSinFiltros(); }, consulta(), u"ListadoUltimoPrecioCompra.ini"_qs,
                                   u"Excel_ListadoUltimoPrecioCompra_"_qs);
    }
};

// The generated .moc is included below because the Q_OBJECT class is declared in a source file and
// not in a header.
QTEST_MAIN(tst_TFormListadoUltimoPrecioCompra)
#include "tst_tformlistadoultimopreciocompra.moc"
