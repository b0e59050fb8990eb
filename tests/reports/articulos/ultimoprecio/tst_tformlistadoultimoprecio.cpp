#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/modules/tdatoscomunes.h"
#include "platform/dataset/field.h"
#include "platform/firebird/statement.h"
#include "reports/articulos/ultimoprecio/tformlistadoultimoprecio.h"
#include "tests/reports/comun/disposicionyexcel.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/support/impresiongrabada.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// The last sale price listing on the sample database, company 1.
class tst_TFormListadoUltimoPrecio : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormListadoUltimoPrecio> e;

    TqnIBQuery &consulta() { return *DatosComunes->qListadoUltimoPrecio; }

    // The rows of the run as "customer/article" pairs, in their order.
    QStringList pares()
    {
        QStringList l;
        TqnIBQuery &q = consulta();
        if (!q.isActive())
            return l;
        q.first();
        while (!q.eof()) {
            l << q.fieldByName("CODIGOCLIENTE")->asString() + "/" + q.fieldByName("CODIGOARTICULO")->asString();
            q.next();
        }
        return l;
    }
    QStringList columna(const char *campo)
    {
        QStringList l;
        TqnIBQuery &q = consulta();
        for (q.first(); !q.eof(); q.next())
            l << q.fieldByName(campo)->asString();
        return l;
    }
    // Every box ticked and the dates not applied.
    TFormListadoUltimoPrecio &abrirSinFiltros()
    {
        auto &f = e.abrir();
        f.CheckBoxFechasTodos->click();
        return f;
    }

private slots:
    void initTestCase() { e.iniciar(); }
    void init() { e.preparar(); }
    void cleanup()
    {
        ControlesOrdenacion::EjecutarDialogo = {};
        e.liberar();
    }

    // With every box ticked the procedure receives the seven flags 0 with empty codes, the date
    // flag 0 with null dates, 2 for the discontinued choice and the company; a range left
    // unticked with its edits empty goes with flag 1 and empty codes; dates go without time.
    void losParametrosDeLaLlamada()
    {
        auto &f = abrirSinFiltros();
        ConsultaLineas c = ConsultaProcedimiento(f.Definicion(), f.SeleccionActual());
        for (const char *filtro : {"CLIENTES", "ARTICULOS", "FAMILIAS", "GRUPOFAMILIA", "ZONA", "AGENTECLIENTE",
                                   "SERIEALBARAN"}) {
            QCOMPARE(c.parametro(QStringLiteral("PARFILTRAR") + filtro), QVariant(0));
        }
        const QStringList codigos = {"PARCODCLIENTEDESDE", "PARCODCLIENTEHASTA", "PARCODARTICULOSDESDE",
                                     "PARCODZONAHASTA", "PARCODSERIEALBARANDESDE", "PARCODAGENTECLIENTEHASTA"};
        for (const QString &p : codigos) {
            QVERIFY2(!c.parametro(p).isNull() && c.parametro(p).toString().isEmpty(), qPrintable(p));
        }
        QCOMPARE(c.parametro("PARFILTRARFECHAALBARAN"), QVariant(0));
        QVERIFY(c.parametro("PARFECHAALBARANDESDE").isNull());
        QVERIFY(c.parametro("PARFECHAALBARANHASTA").isNull());
        QCOMPARE(c.parametro("PARARTDESCATALOGADOS"), QVariant(2));
        QCOMPARE(c.parametro("PAREMPRESA"), QVariant(1));
        QCOMPARE(c.parametros().size(), 26);
        // the call names the 26 parameters in the procedure's order
        QVERIFY(c.lineas().at(1).startsWith("FROM PRLISTADOULTIMOPRECIO(:PARFILTRARCLIENTES, :PARCODCLIENTEDESDE,"));
        QVERIFY(c.lineas().at(1).contains(":PARCODGRUPOFAMILIAHASTA, :PARFILTRARZONA,"));
        QVERIFY(c.lineas().at(1).endsWith(":PARARTDESCATALOGADOS, :PAREMPRESA)"));

        e.control<QCheckBox>("CheckBoxClientesTodos")->click();
        f.CheckBoxFechasTodos->click();
        f.DateTimePickerFechaDesde->setDate(QDate(2024, 1, 3));
        f.DateTimePickerFechaHasta->setDate(QDate(2024, 1, 3));
        c = ConsultaProcedimiento(f.Definicion(), f.SeleccionActual());
        QCOMPARE(c.parametro("PARFILTRARCLIENTES"), QVariant(1));
        QCOMPARE(c.parametro("PARCODCLIENTEDESDE").toString(), QString());
        QVERIFY(!c.parametro("PARCODCLIENTEDESDE").isNull());
        QCOMPARE(c.parametro("PARFILTRARFECHAALBARAN"), QVariant(1));
        QCOMPARE(c.parametro("PARFECHAALBARANHASTA").toDateTime(), QDateTime(QDate(2024, 1, 3), QTime(0, 0)));
    }

    // Every customer and article the company sold, once, on the date of its latest sale; the pair
    // sold twice shows its later sale.
    void unaFilaPorClienteYArticuloConSuUltimaVenta()
    {
        auto &f = abrirSinFiltros();
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(" / ")));
        const QStringList filas = pares();
        const int esperadas =
            e.valor("SELECT COUNT(*) FROM (SELECT DISTINCT A.CLIENTE, L.ARTICULO FROM ALBARANESVENTA A"
                  " JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = A.IDALBARANESVENTA WHERE A.EMPRESA = 1"
                  " AND L.ARTICULO IS NOT NULL)")
                .toInt();
        QVERIFY(esperadas > 3);
        QCOMPARE(filas.size(), esperadas);
        QCOMPARE(QSet<QString>(filas.begin(), filas.end()).size(), filas.size());
        QVERIFY(filas.contains("0000001/AR0001"));
        const QDateTime ultima =
            e.valor("SELECT MAX(A.FECHAALBARAN) FROM ALBARANESVENTA A JOIN LINEASALBARANVENTA L"
                  " ON L.ALBARANVENTA = A.IDALBARANESVENTA JOIN CLIENTES C ON C.IDCLIENTES = A.CLIENTE"
                  " JOIN ARTICULOS AR ON AR.IDARTICULOS = L.ARTICULO"
                  " WHERE A.EMPRESA = 1 AND C.CODIGO = '0000001' AND AR.CODIGO = 'AR0001'")
                .toDateTime();
        for (TqnIBQuery &q = consulta(); !q.eof(); q.next())
            if (q.fieldByName("CODIGOCLIENTE")->asString() == "0000001"
                && q.fieldByName("CODIGOARTICULO")->asString() == "AR0001")
                QCOMPARE(q.fieldByName("FECHAALBARAN")->asDateTime(), ultima);
        // the rows' grid shows them; the run went on to the print dialog and left the selection
        // page in front
        QCOMPARE(f.qnDBGridConsulta->model()->rowCount(), esperadas);
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(e.impresiones.first().TipoListado, 8500);
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
    }

    // A range ending on a day takes the sale made at 23:59 of that day.
    void elUltimoDiaCuentaEntero()
    {
        auto &f = e.abrir();
        f.DateTimePickerFechaDesde->setDate(QDate(2024, 1, 3));
        f.DateTimePickerFechaHasta->setDate(QDate(2024, 1, 3));
        f.BotonConfirmar->click();
        QStringList filas = pares();
        filas.sort();
        const auto dia = e.modulos.leer(
            "SELECT DISTINCT C.CODIGO || '/' || AR.CODIGO FROM ALBARANESVENTA A JOIN LINEASALBARANVENTA L"
            " ON L.ALBARANVENTA = A.IDALBARANESVENTA JOIN CLIENTES C ON C.IDCLIENTES = A.CLIENTE"
            " JOIN ARTICULOS AR ON AR.IDARTICULOS = L.ARTICULO WHERE A.EMPRESA = 1"
            " AND A.FECHAALBARAN >= '2024-01-03' AND A.FECHAALBARAN < '2024-01-04'",
            {}, [](fb::Statement &st) { return st.value(0).toString(); });
        QStringList esperadas(dia.begin(), dia.end());
        esperadas.sort();
        QCOMPARE(filas, esperadas);
        // the sale at 23:59 of that day is there
        QVERIFY(filas.contains("0000002/AR0002"));
        for (TqnIBQuery &q = consulta(); !q.eof(); q.next())
            if (q.fieldByName("CODIGOCLIENTE")->asString() == "0000002")
                QCOMPARE(q.fieldByName("FECHAALBARAN")->asDateTime().time(), QTime(23, 59));
    }

    // The discontinued article AR0008 under each choice.
    void losDescatalogados_data()
    {
        QTest::addColumn<int>("eleccion");
        QTest::addColumn<bool>("soloAR0008");
        QTest::addColumn<bool>("conAR0008");
        QTest::newRow(" Sólo Activos") << 0 << false << false;
        QTest::newRow(" Sólo Descatalogados") << 1 << true << true;
        QTest::newRow(" Todos") << 2 << false << true;
    }
    void losDescatalogados()
    {
        QFETCH(int, eleccion);
        QFETCH(bool, soloAR0008);
        QFETCH(bool, conAR0008);
        auto &f = abrirSinFiltros();
        QRadioButton *r[] = {f.suiRadioButtonSinDescatalogar, f.suiRadioButtonDescatalogados, f.CheckBoxDescatalogadosTodos};
        r[eleccion]->click();
        f.BotonConfirmar->click();
        const QStringList articulos = columna("CODIGOARTICULO");
        QVERIFY(!articulos.isEmpty());
        QCOMPARE(articulos.contains("AR0008"), conAR0008);
        QCOMPARE(articulos.count("AR0008") == articulos.size(), soloAR0008);
    }

    // A range unticked with its edits empty lists nothing.
    void unRangoSinMarcarYVacioNoListaNada()
    {
        auto &f = abrirSinFiltros();
        e.control<QCheckBox>("CheckBoxClientesTodos")->click();
        f.BotonConfirmar->click();
        QVERIFY(consulta().isActive());
        QCOMPARE(pares(), QStringList());
    }

    // Both agent lookups list the company's sales agents only.
    void losAgentesDeLaEmpresa()
    {
        e.abrir();
        for (const char *n : {"qnDBEditLookupAgenteDesde", "qnDBEditLookupAgenteHasta"})
            QVERIFY(e.control<TqnDBEditLookup>(n)->OpcionesBusqueda().testFlag(TOpcion::Filtrar_por_Empresa));
    }

    // A customer range narrows the rows to its customers.
    void unRangoDeClientes()
    {
        auto &f = abrirSinFiltros();
        e.control<QCheckBox>("CheckBoxClientesTodos")->click();
        e.control<TqnDBEditLookup>("qnDBEditLookupClienteDesde")->setText("0000002");
        QCOMPARE(e.control<TqnDBEditLookup>("qnDBEditLookupClienteHasta")->text(), QString("0000002"));
        f.BotonConfirmar->click();
        const QStringList clientes = columna("CODIGOCLIENTE");
        QVERIFY(!clientes.isEmpty());
        QCOMPARE(clientes.count("0000002"), clientes.size());
    }

    // The four types: their header texts, their order of the rows and their listing code.
    void losTiposDeListado_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("cabecera");
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<int>("codigo");
        QTest::newRow("agente") << 0 << "Por Agente, Cliente, Familia y Artículo"
                                << "Cod Agente Cliente, Cod Cliente, Cod Familia, Cod Artículo"
                                << QStringList{"CODIGOAGENTECLIENTE", "CODIGOCLIENTE", "CODIGOFAMILIA", "CODIGOARTICULO"}
                                << 8500;
        QTest::newRow("zona") << 1 << "Por Zona, Cliente, Familia y Artículo"
                              << "Cod Zona, Cod Cliente, Cod Familia, Cod Artículo"
                              << QStringList{"CODIGOZONA", "CODIGOCLIENTE", "CODIGOFAMILIA", "CODIGOARTICULO"} << 8505;
        QTest::newRow("cliente") << 2 << "Por Cliente y Artículo" << "Cod Cliente, Cod Artículo"
                                 << QStringList{"CODIGOCLIENTE", "CODIGOARTICULO"} << 8510;
        QTest::newRow("artículo") << 3 << "Por Artículo y Cliente" << "Cod Artículo, Cod Cliente"
                                  << QStringList{"CODIGOARTICULO", "CODIGOCLIENTE"} << 8515;
    }
    void losTiposDeListado()
    {
        QFETCH(int, tipo);
        QFETCH(QString, cabecera);
        QFETCH(QString, orden);
        QFETCH(QStringList, campos);
        QFETCH(int, codigo);
        auto &f = abrirSinFiltros();
        f.RadioGroupTipoListado->setItemIndex(tipo);
        f.EstablecerOrdenTipoListado();
        QCOMPARE(f.LabelTipoListado->text(), cabecera);
        QCOMPARE(f.LabelOrdenaporPor->text(), orden);
        // the type click does not run the query
        QVERIFY(!consulta().isActive());
        f.BotonConfirmar->click();
        QStringList claves;
        for (TqnIBQuery &q = consulta(); !q.eof(); q.next()) {
            QString k;
            for (const QString &c : campos)
                k += q.fieldByName(c)->asString().leftJustified(20, ' ');
            claves << k;
        }
        QVERIFY(claves.size() > 3);
        QStringList ordenadas = claves;
        std::sort(ordenadas.begin(), ordenadas.end());
        QCOMPARE(claves, ordenadas);
        QCOMPARE(e.impresiones.last().TipoListado, codigo);
    }

    // Two runs in one showing: the second type's order and code, not the first's.
    void dosTiposSeguidos()
    {
        auto &f = abrirSinFiltros();
        f.BotonConfirmar->click();
        const QStringList primero = pares();
        f.RadioGroupTipoListado->setItemIndex(3);
        f.EstablecerOrdenTipoListado();
        f.BotonConfirmar->click();
        const QStringList segundo = columna("CODIGOARTICULO");
        QStringList ordenado = segundo;
        ordenado.sort();
        QCOMPARE(segundo, ordenado);
        QCOMPARE(pares().size(), primero.size());
        QCOMPARE(e.impresiones.size(), 2);
        QCOMPARE(e.impresiones.at(1).TipoListado, 8515);
    }

    // A manual order that puts "Nombre Serie Alb" first orders by the series' name; an empty
    // ordering leaves the statement without ORDER BY. The dialog runs the query also when
    // cancelled.
    void laOrdenacionManual()
    {
        auto &f = abrirSinFiltros();
        f.Orden.Disponibles.removeOne("Nombre Serie Alb");
        f.Orden.OrdenadoPor.prepend("Nombre Serie Alb");
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &) { return int(QDialog::Rejected); };
        f.SpeedButtonOrdenacion->click();
        QVERIFY(consulta().isActive());
        QVERIFY(consulta().sql().join(' ').contains("ORDER BY NOMBRESERIEALBARAN,"));
        const QStringList series = columna("NOMBRESERIEALBARAN");
        QStringList ordenadas = series;
        ordenadas.sort();
        QCOMPARE(series, ordenadas);
        QVERIFY(series.first() != series.last());

        f.Orden.OrdenadoPor.clear();
        f.SpeedButtonSeleccionConsulta->click();
        QVERIFY(consulta().isActive());
        QVERIFY(!consulta().sql().join(' ').contains("ORDER BY"));
        // "Selección" runs without printing
        QCOMPARE(e.impresiones.size(), 0);
    }

    // The title click adds the column's order entry after a question naming the field's label;
    // a second click on it is refused with the notice; a "no" adds nothing.
    void elClicEnElTitulo()
    {
        auto &f = abrirSinFiltros();
        f.BotonConfirmar->click();
        const int antes = f.Orden.OrdenadoPor.size();
        f.qnDBGridConsultaTitleButtonClick("FECHAALBARAN");
        QCOMPARE(f.Orden.OrdenadoPor.size(), antes + 1);
        QCOMPARE(f.Orden.OrdenadoPor.last(), QString("Fecha Venta"));
        QVERIFY(!f.Orden.Disponibles.contains("Fecha Venta"));
        const auto &m = e.modulos.grabador->mensajes;
        QVERIFY(m.last().texto.contains("¿ Desea añadir a la ordenacion el campo: FechaVenta ?"));
        QCOMPARE(m.last().titulo, QString("Confirmar Ordenación"));
        f.qnDBGridConsultaTitleButtonClick("FECHAALBARAN");
        QCOMPARE(f.Orden.OrdenadoPor.size(), antes + 1);
        QVERIFY(m.last().texto.contains("Este campo ya esta en la ordenación"));
        e.modulos.grabador->respuestaConfirmacion = false;
        f.qnDBGridConsultaTitleButtonClick("PRECIO");
        e.modulos.grabador->respuestaConfirmacion = true;
        QCOMPARE(f.Orden.OrdenadoPor.size(), antes + 1);
        // the next run orders by the new entry last
        f.SpeedButtonSeleccionConsulta->click();
        QVERIFY(consulta().sql().join(' ').contains(",FECHAALBARAN ASC"));
    }

    // The selection record: "Primero" and "Ultimo" for ticked ranges, the codes of the others,
    // the pickers' dates and the listing code, in one record; "Listado" before a run does nothing.
    void elRegistroDeSeleccion()
    {
        auto &f = e.abrir();
        f.SpeedButtonListadoConsulta->click();
        QCOMPARE(e.impresiones.size(), 0);
        e.control<QCheckBox>("CheckBoxArticulosTodos")->click();
        e.control<TqnDBEditLookup>("qnDBEditLookupArticulosDesde")->setText("AR0001");
        e.control<TqnDBEditLookup>("qnDBEditLookupArticulosHasta")->setText("AR0003");
        f.DateTimePickerFechaDesde->setDate(QDate(2023, 1, 1));
        f.DateTimePickerFechaHasta->setDate(QDate(2024, 12, 31));
        f.RadioGroupTipoListado->setItemIndex(1);
        f.EstablecerOrdenTipoListado();
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &i = e.impresiones.first();
        QCOMPARE(i.TipoListado, 8505);
        QCOMPARE(i.Seleccion.value("TipoListado").toInt(), 8505);
        for (const char *c : {"CodigoClienteDesde", "NombreClienteDesde", "CodigoZonaDesde", "CodigoGrupoFamiliaDesde",
                              "NombreFamiliaDesde", "CodigoAgenteDesde", "CodigoSerieDesde"})
            QCOMPARE(i.Seleccion.value(c).toString(), QString("Primero"));
        for (const char *c : {"CodigoClienteHasta", "NombreZonaHasta", "CodigoSerieHasta", "NombreAgenteHasta"})
            QCOMPARE(i.Seleccion.value(c).toString(), QString("Ultimo"));
        QCOMPARE(i.Seleccion.value("CodigoArticuloDesde").toString(), QString("AR0001"));
        QCOMPARE(i.Seleccion.value("CodigoArticuloHasta").toString(), QString("AR0003"));
        QCOMPARE(i.Seleccion.value("FechaDesde").toDate(), QDate(2023, 1, 1));
        QCOMPARE(i.Seleccion.value("FechaHasta").toDate(), QDate(2024, 12, 31));
        QVERIFY(i.NombresDatasets.contains("qEmpresas"));
        QVERIFY(i.NombresDatasets.contains("qListadoUltimoPrecio"));
        QCOMPARE(i.Principal, static_cast<data::DataSet *>(&consulta()));
    }

    // The layout kept in "ListadoUltimoPrecio.ini" and the Excel column sets.
    void laDisposicionYLosConjuntosExcel()
    {
        ComprobarDisposicionYExcel(e, [this]() -> auto & { return abrirSinFiltros(); }, consulta(), u"ListadoUltimoPrecio.ini"_qs,
                                   u"Excel_ListadoUltimoPrecioVenta_"_qs);
    }
};

QTEST_MAIN(tst_TFormListadoUltimoPrecio)
#include "tst_tformlistadoultimoprecio.moc"
