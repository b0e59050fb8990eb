#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/listacolumnas.h"
#include "controls/grid/seleccioncolumnas.h"
#include "controls/grid/tformordenadopor.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/modules/tibdatoscompras.h"
#include "core/servicios/exportarexcel.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "platform/sqldata/executehook.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/compras/facturatransporte/tformfacturatransporte.h"
#include "tests/reports/comun/entornoinforme.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <stdexcept>

namespace {

using Form = TFormModBEBIDAS_FacturaTransporte;

// The rows the grid shows: "number/line article" each.
QStringList filas(data::DataSet &ds)
{
    QStringList l;
    for (ds.first(); !ds.eof(); ds.next())
        l << QStringLiteral("%1/%2 %3")
                 .arg(ds.fieldByName("NUMERO")->asString(), ds.fieldByName("NUMEROLINEA")->asString(),
                      ds.fieldByName("CODIGOARTICULO")->asString())
                 .trimmed();
    return l;
}

QStringList valores(data::DataSet &ds, const QString &campo)
{
    QStringList l;
    for (ds.first(); !ds.eof(); ds.next())
        l << ds.fieldByName(campo)->asString();
    return l;
}

TqnIBQuery &consulta() { return *IBDatosCompras->qAlbaranesCompra; }

QByteArray fecha(int dias, const char *hora)
{
    return (QDate::currentDate().addDays(dias).toString(QStringLiteral("yyyy-MM-dd")) + u' ' + QLatin1String(hora)).toLatin1();
}

} // namespace

// The transport invoice listing on company 3's purchase notes: the new form, the default run
// over the last 30 days, a print after every run, the title menu, the indicator, the manual
// ordering across runs, and bad input refused by every button that runs a statement.
class tst_TFormFacturaTransporte : public QObject
{
    Q_OBJECT

    EntornoInforme<Form> e;

    static void todasLasFechas(Form &f) { TFormInforme::MarcarTodos(f.FechasTodas, true); }

private slots:
    void initTestCase()
    {
        e.iniciar();
        MenuTitulo::Mostrar = [](QMenu &) {};
    }
    void init() { e.preparar({}, 3); }
    void cleanup()
    {
        ControlesOrdenacion::EjecutarDialogo = nullptr;
        Form::ElegirColumnas = nullptr;
        setEjecutorDialogo(nullptr);
        data::setExecuteHook({});
        e.liberar();
    }

    // A fresh form: the selection page, the last 30 days applied, every other box ticked, every
    // type and state, the fixed order in the header.
    void elFormularioNuevo()
    {
        Form &f = e.abrir();
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
        QCOMPARE(f.FechasDesde->date(), QDate::currentDate().addDays(-30));
        QCOMPARE(f.FechasHasta->date(), QDate::currentDate());
        QVERIFY(!f.FechasTodas->isChecked());
        for (QCheckBox *c :
             {f.SeriesTodas, f.PedidosTodos, f.AlmacenesTodos, f.ProveedoresTodos, f.FamiliasTodas, f.ArticulosTodos})
            QVERIFY(c->isChecked());
        QCOMPARE(f.ComboBoxTipoArticulo->currentText(), "Todos");
        QCOMPARE(f.ComboBoxTipoArticulo->count(), 7);
        QCOMPARE(f.RadioGroupTipoDocumentoConsulta->ItemIndex(), 0);
        QCOMPARE(f.LabelTipoListado->text(), "Por Serie/Número");
        QCOMPARE(f.LabelOrdenaporPor->text(), "Serie y Número");
        QCOMPARE(f.fcLabelTitulo->text(), "Listado Factura Transporte");
        // the ranges' column headings
        QStringList textos;
        for (QLabel *l : f.TabSheetSeleccion->findChildren<QLabel *>())
            textos << l->text().trimmed();
        QVERIFY(textos.contains("Desde"));
        QVERIFY(textos.contains("Hasta"));
    }

    // With the defaults: every line of the company from 30 days before today at 00:00 to today
    // at 23:59:59, invoiced or not, ordered by series, number and line; the page changes.
    void losValoresPorDefecto()
    {
        const QByteArray hace30 = "UPDATE ALBARANESCOMPRA SET FECHAALBARAN = '" + fecha(-30, "00:00:00")
                                  + "' WHERE EMPRESA = 3 AND NUMERO = 1";
        const QByteArray hace31 = "UPDATE ALBARANESCOMPRA SET FECHAALBARAN = '" + fecha(-31, "23:59:59")
                                  + "' WHERE EMPRESA = 3 AND NUMERO = 3";
        const QByteArray hoy = "UPDATE ALBARANESCOMPRA SET FECHAALBARAN = '" + fecha(0, "23:59:59")
                               + "' WHERE EMPRESA = 3 AND NUMERO = 2302";
        const QByteArray otros = "UPDATE ALBARANESCOMPRA SET FECHAALBARAN = '" + fecha(-3, "10:00:00")
                                 + "' WHERE EMPRESA = 3 AND NUMERO IN (2, 2300, 2301)";
        e.liberar();
        e.preparar({hace30.constData(), hace31.constData(), hoy.constData(), otros.constData()}, 3);
        Form &f = e.abrir();
        f.BotonConfirmar->click();
        QCOMPARE(f.PaginaActiva(), f.TSDetalle);
        const QStringList l = filas(consulta());
        QStringList numeros;
        for (const QString &fila : l)
            if (numeros.isEmpty() || numeros.last() != fila.section(u'/', 0, 0))
                numeros << fila.section(u'/', 0, 0);
        QCOMPARE(numeros, (QStringList{"1", "2", "2300", "2301", "2302"}));
        const int lineas = e.valor("SELECT COUNT(*) FROM ALBARANESCOMPRA AC LEFT JOIN LINEASALBARANCOMPRA L ON"
                                   " L.ALBARANCOMPRA = AC.IDALBARANESCOMPRA WHERE AC.EMPRESA = 3 AND AC.NUMERO IN"
                                   " (1, 2, 2300, 2301, 2302)")
                               .toInt();
        QCOMPARE(l.size(), lineas);
        // invoiced notes and notes not invoiced, both listed
        const QString listadas = " FROM ALBARANESCOMPRA WHERE EMPRESA = 3 AND NUMERO IN (1, 2, 2300, 2301, 2302)";
        QCOMPARE(e.valor("SELECT COUNT(*)" + listadas + " AND FACTURACOMPRA IS NULL").toInt(), 2);
        QCOMPARE(e.valor("SELECT COUNT(*)" + listadas + " AND FACTURACOMPRA IS NOT NULL").toInt(), 3);
        QCOMPARE(l.mid(l.indexOf("2300/1 TR0001"), 4),
                 (QStringList{"2300/1 TR0001", "2300/2 TR0002", "2300/3 TR0003", "2300/4 AR0005"}));
    }

    // Every run opens the print dialog with 8886 and the selection record of the print; a
    // failed run too, after its message.
    void unaImpresionTrasCadaEjecucion()
    {
        Form &f = e.abrir();
        todasLasFechas(f);
        TFormInforme::MarcarTodos(f.AlmacenesTodos, false);
        f.AlmacenesDesde->setText("01");
        f.AlmacenesHasta->setText("02");
        TFormInforme::MarcarTodos(f.PedidosTodos, false);
        f.PedidosDesde->setText("2300");
        f.PedidosHasta->setText("2302");
        TFormInforme::MarcarTodos(f.ProveedoresTodos, false);
        f.ProveedoresDesde->setText("01");
        f.ProveedoresHasta->setText("02");
        f.BotonConfirmar->click();
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 2);
        for (const ImpresionGrabada &p : e.impresiones) {
            QCOMPARE(p.TipoListado, 8886);
            QCOMPARE(p.NombresDatasets, (QStringList{"tEmpresas", "RxDatosSeleccion", "qAlbaranesCompra"}));
            QCOMPARE(p.Principal, static_cast<data::DataSet *>(&consulta()));
            QCOMPARE(p.Seleccion.value("TipoListado").toInt(), 8886);
            QCOMPARE(p.Seleccion.value("TotalizarPorArticulo").toInt(), 1);
            QCOMPARE(p.Seleccion.value("TotalizarPorFamilia").toInt(), 1);
            for (const char *otro : {"TotalizarPorAlmacen", "TotalizarPorProveedores", "TotalizarPorFechaPedido"})
                QCOMPARE(p.Seleccion.value(otro).toInt(), 0);
            QCOMPARE(p.Seleccion.value("CodigoAlmacenDesde").toString(), "01");
            QCOMPARE(p.Seleccion.value("CodigoAlmacenHasta").toString(), QString());
            QCOMPARE(p.Seleccion.value("CodigoProveedorDesde").toString(), "01");
            QCOMPARE(p.Seleccion.value("CodigoProveedorHasta").toString(), "02");
            QCOMPARE(p.Seleccion.value("NumeroDesde").toInt(), 2300);
            QCOMPARE(p.Seleccion.value("NumeroHasta").toInt(), 2302);
            QCOMPARE(p.Seleccion.value("TipoOrdenacion").toString(), "Ordenado Por: Serie y Número");
            QCOMPARE(p.Seleccion.value("Usuario").toString(), UsuarioSesion);
        }
        QCOMPARE(filas(consulta()), (QStringList{"2300/1 TR0001", "2300/2 TR0002", "2300/4 AR0005", "2301/1 TR0004",
                                                 "2301/2 TR0005", "2301/3 TR0006", "2301/4 AR0006", "2301/5 AR0007"}));
        // a failed run: its message, then the dialog all the same
        e.impresiones.clear();
        f.Resultado->Construir = [] { throw std::runtime_error("sin conexión"); };
        f.BotonConfirmar->click();
        QVERIFY(e.avisos().last().contains("sin conexión"));
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(e.impresiones.last().TipoListado, 8886);
    }

    // "Listado" on a form that has not run yet runs the statement first and prints its rows.
    void listadoAntesDeEjecutar()
    {
        Form &f = e.abrir();
        todasLasFechas(f);
        QVERIFY(!consulta().isActive());
        f.SpeedButtonListado->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(" / ")));
        QVERIFY(consulta().isActive());
        QVERIFY(filas(consulta()).contains("2300/1 TR0001"));
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(e.impresiones.last().TipoListado, 8886);
        QCOMPARE(e.impresiones.last().Principal, static_cast<data::DataSet *>(&consulta()));
    }

    // The amounts, quantities and prices show with the company's 2 decimals (company 3): the
    // price 0.125 of TR0001 rounded.
    void formatosDeLaRejilla()
    {
        Form &f = e.abrir();
        todasLasFechas(f);
        TFormInforme::MarcarTodos(f.PedidosTodos, false);
        f.PedidosDesde->setText("2300");
        f.PedidosHasta->setText("2300");
        f.BotonConfirmar->click();
        TqnDBGrid &g = *f.qnDBGridMovimientos;
        QCOMPARE(EntornoInforme<Form>::textoRejilla(g, 0, "CODIGOARTICULO"), "TR0001");
        const QRegularExpression dos("\\d[.,]\\d\\d\\D*$");
        for (const char *campo : {"IMPORTEALBARAN", "BASEIMPONIBLE", "IMPORTEBRUTO", "CANTIDADSTOCK1", "PRECIO"}) {
            const QString t = EntornoInforme<Form>::textoRejilla(g, 0, campo);
            QVERIFY2(t.contains(dos), qPrintable(QStringLiteral("%1: %2").arg(campo, t)));
        }
        QVERIFY(EntornoInforme<Form>::textoRejilla(g, 0, "PRECIO").contains("13"));
    }

    // The print's record: the codes of the ranges applied (the warehouse's from end only) and the
    // days of the pickers.
    void elRegistroDeLaImpresion()
    {
        Form &f = e.abrir();
        TFormInforme::MarcarTodos(f.SeriesTodas, false);
        f.SeriesDesde->setText("A");
        f.SeriesHasta->setText("B");
        TFormInforme::MarcarTodos(f.ArticulosTodos, false);
        f.ArticulosDesde->setText("AR0001");
        f.ArticulosHasta->setText("TR0006");
        TFormInforme::MarcarTodos(f.FamiliasTodas, false);
        f.FamiliasDesde->setText("ALI");
        f.FamiliasHasta->setText("VAR");
        f.FechasDesde->setDate(QDate(2023, 11, 7));
        f.FechasHasta->setDate(QDate(2023, 11, 8));
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 1);
        const QVariantMap &r = e.impresiones.last().Seleccion;
        QCOMPARE(r.value("CodigoSerieDesde").toString(), "A");
        QCOMPARE(r.value("CodigoSerieHasta").toString(), "B");
        QCOMPARE(r.value("CodigoArticuloDesde").toString(), "AR0001");
        QCOMPARE(r.value("CodigoArticuloHasta").toString(), "TR0006");
        QCOMPARE(r.value("CodigoFamiliaDesde").toString(), "ALI");
        QCOMPARE(r.value("CodigoFamiliaHasta").toString(), "VAR");
        QCOMPARE(r.value("FechaDesde").toDateTime().date(), QDate(2023, 11, 7));
        QCOMPARE(r.value("FechaHasta").toDateTime().date(), QDate(2023, 11, 8));
        // notes 2300 and 2301 (the 8th up to 23:59:30); AR0005 has no family
        QCOMPARE(filas(consulta()), (QStringList{"2300/1 TR0001", "2300/2 TR0002", "2300/3 TR0003",
                                                 "2301/1 TR0004", "2301/2 TR0005", "2301/3 TR0006", "2301/4 AR0006",
                                                 "2301/5 AR0007"}));
    }

    // "Excel" exports the grid's rows under the report's column sets; a moved column is kept in
    // the report's own layout file.
    void elExcelYLaDisposicion()
    {
        Form &f = e.abrir();
        todasLasFechas(f);
        f.BotonConfirmar->click();
        QList<QPair<data::DataSource *, QString>> exportados;
        const auto anterior = InstalarDialogoExportarExcel(
            [&](data::DataSource *fuente, const QString &p) { exportados.append({fuente, p}); });
        const auto restaurar = qScopeGuard([&] { InstalarDialogoExportarExcel(anterior); });
        f.SpeedButtonExcel->click();
        QCOMPARE(exportados.size(), 1);
        QCOMPARE(exportados.first().first, f.qnDBGridMovimientos->DataSource());
        QCOMPARE(exportados.first().first, static_cast<data::DataSource *>(IBDatosCompras->dsAlbaranesCompra));
        QCOMPARE(exportados.first().second, "Excel_InformeResumenPedidos_");
        const QString ruta = QDir(e.carpeta->path()).filePath("InformeFacturaTransporte.ini");
        QVERIFY(!QFile::exists(ruta));
        f.qnDBGridMovimientos->horizontalHeader()->moveSection(0, 2);
        QTRY_VERIFY(QFile::exists(ruta));
    }

    // The article type chosen in its box narrows the run: containers only, as the company's
    // lines of type "E" read apart.
    void elTipoDeArticuloDeLaPagina()
    {
        Form &f = e.abrir();
        todasLasFechas(f);
        f.ComboBoxTipoArticulo->setCurrentIndex(int(TipoArticuloTransporte::Envase));
        f.BotonConfirmar->click();
        QStringList propias;
        for (const QVariant &v : e.modulos.leer(
                 QStringLiteral("SELECT AC.NUMERO || '/' || L.NUMEROLINEA || ' ' || A.CODIGO FROM ALBARANESCOMPRA AC"
                                " JOIN LINEASALBARANCOMPRA L ON L.ALBARANCOMPRA = AC.IDALBARANESCOMPRA"
                                " JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO"
                                " WHERE AC.EMPRESA = 3 AND A.TIPOARTICULO = 'E'"),
                 {}, [](fb::Statement &st) { return st.value(0); }))
            propias << v.toString();
        QStringList listadas = filas(consulta());
        QVERIFY(!propias.isEmpty());
        propias.sort();
        listadas.sort();
        QCOMPARE(listadas, propias);
    }

    // A column moved in one form is where a form opened later shows it.
    void laDisposicionGuardadaSeCargaAlMostrar()
    {
        {
            Form &f = e.abrir();
            f.qnDBGridMovimientos->horizontalHeader()->moveSection(0, 2);
            QTRY_VERIFY(QFile::exists(QDir(e.carpeta->path()).filePath("InformeFacturaTransporte.ini")));
        }
        // the grid's titles as they stand, left to right
        const auto titulos = [](TqnDBGrid &g) {
            QStringList l;
            for (int c = 0; c < g.model()->columnCount(); ++c)
                l << g.model()->headerData(g.horizontalHeader()->logicalIndex(c), Qt::Horizontal).toString();
            return l;
        };
        const QStringList antes = titulos(*e.form->qnDBGridMovimientos);
        e.form.reset();
        Form &g = e.abrir();
        const QStringList despues = titulos(*g.qnDBGridMovimientos);
        QVERIFY(!despues.isEmpty());
        QCOMPARE(despues, antes);
    }

    // The title menu names the column; a computed field refuses; an order lasts until the next
    // run, which orders by series, number and line again.
    void elMenuDeTitulos()
    {
        Form &f = e.abrir();
        todasLasFechas(f);
        f.BotonConfirmar->click();
        const QString fijo = consulta().sql().last();
        for (const char *campo : {"FECHAALBARAN", "NOMBREFAMILIA"}) {
            const int avisos = e.avisos().size();
            f.MostrarMenuOrden(campo);
            f.OrdenarelCampoAscendente->trigger();
            QCOMPARE(e.avisos().size(), avisos + 1);
            QVERIFY(e.avisos().last().endsWith("No se puede ordenar por este Campo."));
            QCOMPARE(consulta().sql().last(), fijo);
        }
        f.MostrarMenuOrden("NOMBREPROVEEDOR");
        QCOMPARE(f.OrdenarelCampoAscendente->text(), "Ordenar Ascendente por el Campo:   Proveedor");
        QCOMPARE(f.OrdenarelCampoDescendente->text(), "Ordenar Descendente por el Campo:   Proveedor");
        f.OrdenarelCampoDescendente->trigger();
        QStringList proveedores = valores(consulta(), "NOMBREPROVEEDOR");
        QStringList esperados = proveedores;
        std::sort(esperados.begin(), esperados.end(), std::greater<>());
        QCOMPARE(proveedores, esperados);
        QVERIFY(proveedores.first() != proveedores.last());
        // a click on the grid's title opens the same menu for that column
        const QStringList columnas = f.qnDBGridMovimientos->Selected;
        const auto articulo = std::find_if(columnas.begin(), columnas.end(), [](const QString &c) {
            return listacolumnas::campo(c) == QStringLiteral("CODIGOARTICULO");
        });
        QVERIFY(articulo != columnas.end());
        emit f.qnDBGridMovimientos->horizontalHeader()->sectionClicked(int(articulo - columnas.begin()));
        f.OrdenarelCampoAscendente->trigger();
        QCOMPARE(consulta().sql().last(), "ORDER BY ARTICULOS.CODIGO ASC");
        const int impresiones = e.impresiones.size();
        // the next run writes the fixed order again
        f.BotonConfirmar->click();
        QCOMPARE(consulta().sql().last(), fijo);
        QCOMPARE(e.impresiones.size(), impresiones + 1);
    }

    // The indicator orders by the chosen columns that have an origin; none with one: nothing runs.
    void elIndicador()
    {
        Form &f = e.abrir();
        todasLasFechas(f);
        f.BotonConfirmar->click();
        const QString fijo = consulta().sql().last();
        auto *indicador = f.qnDBGridMovimientos->findChild<QAbstractButton *>("BotonIndicador");
        QVERIFY(indicador);
        // the shared chooser opens; cancelled, nothing runs
        int dialogos = 0;
        setEjecutorDialogo([&dialogos](QDialog &) {
            ++dialogos;
            return int(QDialog::Rejected);
        });
        indicador->click();
        QCOMPARE(dialogos, 1);
        QCOMPARE(consulta().sql().last(), fijo);
        Form::ElegirColumnas = [](const QStringList &columnas, QStringList &elegidas) {
            QCOMPARE(columnas.size(), 36);
            elegidas = QStringList{"FECHAALBARAN", "NOMBREFAMILIA"};
        };
        int sentencias = 0;
        data::setExecuteHook([&sentencias](QObject &) { ++sentencias; });
        indicador->click();
        QCOMPARE(sentencias, 0);
        QCOMPARE(consulta().sql().last(), fijo);
        QVERIFY(consulta().isActive());
        Form::ElegirColumnas = [](const QStringList &, QStringList &elegidas) {
            elegidas = QStringList{"CODIGOALMACEN", "FECHAALBARAN", "NUMEROLINEA"};
        };
        indicador->click();
        QCOMPARE(consulta().sql().last(), "ORDER BY ALMACENES.CODIGO, LINEASALBARANCOMPRA.NUMEROLINEA ASC");
        QVERIFY(sentencias > 0);
    }

    // The manual ordering: the captions order this and every later run, the header and the
    // print name them; an empty list goes back to the fixed order; a cancelled dialog changes
    // nothing; each closing runs the report again.
    void laOrdenacionManual()
    {
        Form &f = e.abrir();
        todasLasFechas(f);
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &d) {
            auto &o = static_cast<TFormOrdenadoPor &>(d);
            o.OrdenadoPor->clear();
            o.OrdenadoPor->addItems({"Proveedor", "Cód. Artículo"});
            o.setAscDes(1);
            return int(QDialog::Accepted);
        };
        f.SpeedButtonOrdenacion->click();
        QCOMPARE(f.PaginaActiva(), f.TSDetalle);
        QCOMPARE(consulta().sql().last(), "ORDER BY PROVEEDORES.NOMBRE,ARTICULOS.CODIGO DESC ");
        QCOMPARE(f.LabelOrdenaporPor->text(), "Proveedor, Cód. Artículo");
        auto claves = [] {
            QStringList l;
            for (consulta().first(); !consulta().eof(); consulta().next())
                l << consulta().fieldByName("NOMBREPROVEEDOR")->asString() + u'|'
                         + consulta().fieldByName("CODIGOARTICULO")->asString();
            return l;
        };
        const QStringList antes = claves();
        QVERIFY(antes.size() > 5);
        for (int i = 1; i < antes.size(); ++i) {
            const QString p0 = antes[i - 1].section(u'|', 0, 0), p1 = antes[i].section(u'|', 0, 0);
            QVERIFY(p0 <= p1);
            if (p0 == p1)
                QVERIFY(antes[i - 1].section(u'|', 1) >= antes[i].section(u'|', 1));
        }
        // a later run keeps it, and the print says it
        f.BotonConfirmar->click();
        QCOMPARE(consulta().sql().last(), "ORDER BY PROVEEDORES.NOMBRE,ARTICULOS.CODIGO DESC ");
        QCOMPARE(e.impresiones.last().Seleccion.value("TipoOrdenacion").toString(),
                 "Ordenado Por: Proveedor, Cód. Artículo");
        // cancelled: the order stays, the report runs again
        int sentencias = 0;
        data::setExecuteHook([&sentencias](QObject &) { ++sentencias; });
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &d) {
            static_cast<TFormOrdenadoPor &>(d).OrdenadoPor->clear();
            return int(QDialog::Rejected);
        };
        f.SpeedButtonOrdenacion->click();
        QVERIFY(sentencias > 0);
        QCOMPARE(consulta().sql().last(), "ORDER BY PROVEEDORES.NOMBRE,ARTICULOS.CODIGO DESC ");
        // an empty list: the fixed order and its label
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &d) {
            static_cast<TFormOrdenadoPor &>(d).OrdenadoPor->clear();
            return int(QDialog::Accepted);
        };
        f.SpeedButtonOrdenacion->click();
        QCOMPARE(consulta().sql().last(),
                 "ORDER BY SERIESDOCUMENTOS.CODIGO, ALBARANESCOMPRA.NUMERO, LINEASALBARANCOMPRA.NUMEROLINEA");
        QCOMPARE(f.LabelOrdenaporPor->text(), "Serie y Número");
        // the dialog's own runs print nothing
        QCOMPARE(e.impresiones.size(), 1);
    }

    // Bad input is refused with "Selección no válida" naming the field, before any statement,
    // on every button that runs one; nothing prints.
    void seleccionNoValida_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("boton");
        const char *const casos[] = {"Proveedores", "Números", "Artículos", "Fechas"};
        for (int c = 0; c < 4; ++c)
            for (const char *b : {"BotonConfirmar", "SpeedButtonListado", "SpeedButtonOrdenacion"})
                QTest::addRow("%s %s", casos[c], b) << c << QString::fromUtf8(casos[c]) << QString::fromLatin1(b);
    }
    void seleccionNoValida()
    {
        QFETCH(int, caso);
        QFETCH(QString, campo);
        QFETCH(QString, boton);
        Form &f = e.abrir();
        switch (caso) {
        case 0: // reversed
            TFormInforme::MarcarTodos(f.ProveedoresTodos, false);
            f.ProveedoresDesde->setText("03");
            f.ProveedoresHasta->setText("01");
            break;
        case 1: // not a number
            TFormInforme::MarcarTodos(f.PedidosTodos, false);
            f.PedidosDesde->setText("12a");
            break;
        case 2: // longer than its column
            TFormInforme::MarcarTodos(f.ArticulosTodos, false);
            f.ArticulosDesde->setText("AR00010000000000000");
            break;
        default: // reversed days
            f.FechasDesde->setDate(QDate::currentDate());
            f.FechasHasta->setDate(QDate::currentDate().addDays(-1));
        }
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &) { return int(QDialog::Accepted); };
        int sentencias = 0;
        data::setExecuteHook([&sentencias](QObject &) { ++sentencias; });
        e.control<QPushButton>(qPrintable(boton))->click();
        QCOMPARE(sentencias, 0);
        QCOMPARE(e.impresiones.size(), 0);
        QVERIFY(!e.modulos.grabador->mensajes.isEmpty());
        QCOMPARE(e.modulos.grabador->mensajes.last().titulo, "Selección no válida");
        QVERIFY2(e.avisos().last().contains(campo), qPrintable(e.avisos().last()));
    }
};

QTEST_MAIN(tst_TFormFacturaTransporte)
#include "tst_tformfacturatransporte.moc"
