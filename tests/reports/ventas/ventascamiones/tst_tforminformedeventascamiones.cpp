#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatosventas.h"
#include "core/servicios/exportarexcel.h"
#include "platform/dataset/field.h"
#include "reports/ventas/ventascamiones/tforminformedeventascamiones.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/support/impresiongrabada.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Company 1's notes with a transport record moved around today: A 1 (invoiced) to the last
// millisecond of today, B 1 (invoiced) to today at 10:00, R 1 (not invoiced) to the first instant
// of the day 30 days ago; A 5 to the last second of the day before that, A 6 to tomorrow; A 2
// (no transport record) to today.
const char *const kHoy[] = {
    "UPDATE ALBARANESVENTA SET FECHAALBARAN = DATEADD(-1 MILLISECOND TO CAST('TOMORROW' AS TIMESTAMP))"
    " WHERE IDALBARANESVENTA = 1",
    "UPDATE ALBARANESVENTA SET FECHAALBARAN = DATEADD(10 HOUR TO CAST('TODAY' AS TIMESTAMP)) WHERE IDALBARANESVENTA = 3",
    "UPDATE ALBARANESVENTA SET FECHAALBARAN = DATEADD(-30 DAY TO CAST('TODAY' AS TIMESTAMP)) WHERE IDALBARANESVENTA = 5",
    "UPDATE ALBARANESVENTA SET FECHAALBARAN = DATEADD(-1 SECOND TO DATEADD(-30 DAY TO CAST('TODAY' AS TIMESTAMP)))"
    " WHERE IDALBARANESVENTA = 7",
    "UPDATE ALBARANESVENTA SET FECHAALBARAN = CAST('TOMORROW' AS TIMESTAMP) WHERE IDALBARANESVENTA = 9",
    "UPDATE ALBARANESVENTA SET FECHAALBARAN = CAST('TODAY' AS TIMESTAMP) WHERE IDALBARANESVENTA = 2",
};

// The lines of company 1's notes with a transport record, one per line agent, by the test's own
// SQL, narrowed by `donde` (AV note, V vehicle).
QString lineas(const QString &donde)
{
    return QStringLiteral("SELECT COUNT(*) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA ="
                          " L.ALBARANVENTA JOIN AGENTESLINEASALBARANVENTA ALA ON ALA.LINEAALBARANVENTA ="
                          " L.IDLINEASALBARANVENTA JOIN ALBARANESVENTA_AUX X ON X.ALBARANVENTA = AV.IDALBARANESVENTA"
                          " LEFT JOIN VEHICULOS V ON V.IDVEHICULOS = X.VEHICULO_TRACTORA WHERE AV.EMPRESA = 1 AND (%1)")
        .arg(donde);
}

} // namespace

// The truck sales report's form on a copy of the sample database, company 1: the defaults, the
// print and its transport fields, the listing types, paging, the manual order, the ranges' boxes
// and refused selections.
class tst_TFormInformeDeVentasCamiones : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormInformeDeVentasCamiones> e;

    // The report as the main window opens it: every tab shown.
    TFormInformeDeVentasCamiones &abrir()
    {
        return e.abrir([](TFormInformeDeVentasCamiones &f) {
            for (QWidget *p : {f.TSDetalleAlbaran, f.TSDetalleArticulo, f.TabSheetSeleccion})
                f.PageControlOpciones->setTabVisible(f.PageControlOpciones->indexOf(p), true);
        });
    }
    // The sample's whole period.
    TFormInformeDeVentasCamiones &abrirTodo()
    {
        TFormInformeDeVentasCamiones &f = abrir();
        TFormInforme::MarcarTodos(f.FechasTodas, true);
        return f;
    }
    int numero(const QString &sql) { return e.valor(sql).toInt(); }
    static data::DataSet &filas() { return *IBDatosVentas->qInformeVentasDetalladasCamiones; }
    static QStringList columna(const char *campo)
    {
        QStringList l;
        data::DataSet &d = filas();
        for (d.first(); !d.eof(); d.next())
            l << d.fieldByName(QLatin1String(campo))->asString();
        return l;
    }
    static QSet<QString> conjunto(const char *campo)
    {
        const QStringList l = columna(campo);
        return QSet<QString>(l.begin(), l.end());
    }
    // Types a code into a lookup and leaves it, as the user does.
    static void teclear(TqnDBEditLookup *l, const QString &codigo)
    {
        l->setText(codigo);
        l->ConfirmarCambios();
    }
    // Chooses a paging item as the user does.
    static void paginar(TFormInformeDeVentasCamiones &f, const char *item)
    {
        const int i = f.AgrupadoPor->findText(QString::fromUtf8(item));
        QVERIFY(i >= 0);
        f.AgrupadoPor->setCurrentIndex(i);
        emit f.AgrupadoPor->activated(i);
    }

private slots:
    void initTestCase() { e.iniciar(); }
    void init() { e.preparar(); }
    void cleanup() { e.liberar(); }

    // The defaults: the lines dated from 30 days ago to the end of today, invoiced and not, of
    // every vehicle, driver and agency, ordered by plate, series and number; the tab of lines per
    // article hidden; the first run prints once with 8610, the second does not.
    void valoresIniciales()
    {
        e.liberar();
        e.preparar(kHoy);
        TFormInformeDeVentasCamiones &f = abrir();
        QCOMPARE(f.fcLabelTitulo->text(), u"Informe de Ventas por Vehículos/ Conductores"_qs);
        QVERIFY(!f.PageControlOpciones->isTabVisible(f.PageControlOpciones->indexOf(f.TSDetalleArticulo)));
        QVERIFY(f.PageControlOpciones->isTabVisible(f.PageControlOpciones->indexOf(f.TSDetalleAlbaran)));
        QCOMPARE(f.LabelTipoListado->text(), u"Por Vehículos, Serie y Número"_qs);
        QCOMPARE(f.LabelOrdenaporPor->text(), u"Matrículas, Serie y Número"_qs);
        QVERIFY(!f.FechasTodas->isChecked());
        // the ranges' column titles
        QStringList titulos;
        for (QLabel *l : f.TabSheetSeleccion->findChildren<QLabel *>())
            if (l->isVisibleTo(&f))
                titulos << l->text();
        QVERIFY(titulos.contains(u"Desde"_qs) && titulos.contains(u"Hasta"_qs));
        // Every range's edits start at one left edge and its box at one right column, the article
        // and family rows (kept in a panel of their own) too.
        const auto x = [&f](QWidget *w) { return w->mapTo(&f, QPoint()).x(); };
        for (QWidget *w : {static_cast<QWidget *>(f.ArticulosDesde), static_cast<QWidget *>(f.FamiliasDesde)})
            QCOMPARE(x(w), x(f.ClientesDesde));
        QCOMPARE(x(f.ArticulosTodos), x(f.ClientesTodos));
        QCOMPARE(f.FechasDesde->date(), QDate::currentDate().addDays(-30));
        QCOMPARE(f.FechasHasta->date(), QDate::currentDate());
        QVERIFY(!f.OrdenarPor->isVisibleTo(&f));
        QVERIFY(!f.LabelOrdenacionPor->isVisibleTo(&f));
        f.BotonConfirmar->click();
        QCOMPARE(f.PaginaActiva(), f.TSDetalleAlbaran);
        // notes A 1 (to the last millisecond of today), B 1 and R 1 (from the first instant)
        QStringList claves;
        data::DataSet &d = filas();
        QSet<int> notas;
        for (d.first(); !d.eof(); d.next()) {
            claves << d.fieldByName("MATRICULA_VEH")->asString() + d.fieldByName("SERIE_ALBARAN")->asString() +
                          d.fieldByName("NUMERO_ALBARAN")->asString().rightJustified(6, u'0');
            notas.insert(d.fieldByName("IDALBARANESVENTA")->asInteger());
        }
        QCOMPARE(notas, (QSet<int>{1, 3, 5}));
        QCOMPARE(claves.size(), numero(lineas(QStringLiteral("AV.IDALBARANESVENTA IN (1, 3, 5)"))));
        QStringList ordenadas = claves;
        ordenadas.sort();
        QCOMPARE(claves, ordenadas);
        QVERIFY(claves.first() != claves.last());
        // the quantity as its kind shows it
        d.first();
        QCOMPARE(EntornoInforme<TFormInformeDeVentasCamiones>::textoRejilla(*f.qnDBGridMovimientos, 0,
                                                                             QStringLiteral("CANTIDADSTOCK1")),
                 (EntornoInforme<TFormInformeDeVentasCamiones>::cantidadMostrada(d.fieldByName("CANTIDADSTOCK1")->asFloat())));
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &i = e.impresiones[0];
        QCOMPARE(i.TipoListado, 8610);
        QCOMPARE(i.Principal, IBDatosVentas->qInformeVentasDetalladasCamiones);
        QVERIFY(i.NombresDatasets.contains("qInformeVentasDetalladasCamiones"));
        QCOMPARE(i.Seleccion.value("Albaranes").toString(), u"Albaranes: Todos"_qs);
        QCOMPARE(i.Seleccion.value("Situacion").toString(), u"Situación: Todos"_qs);
        QCOMPARE(i.Seleccion.value("TipoOrdenacion").toString(), u"Ordenado Por: Matrículas, Serie y Número"_qs);
        QCOMPARE(i.Seleccion.value("TotalizarPorCamion").toInt(), 1);
        QCOMPARE(i.Seleccion.value("TotalizarPorConductor").toInt(), 0);
        QCOMPARE(i.Seleccion.value("TotalizarPorAgencia").toInt(), 0);
        QCOMPARE(i.Seleccion.value("TotalizarPorFamilia").toInt(), 1);
        QCOMPARE(i.Seleccion.value("FechaDesde").toDateTime().date(), QDate::currentDate().addDays(-30));
        QCOMPARE(i.Seleccion.value("FechaHasta").toDateTime().date(), QDate::currentDate());
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 1);
    }

    // The print record: the pattern's fields, then the vehicle, driver and agencies chosen and the
    // flag of the listing type; "Por Agencia Transporte" then "Por Vehículo" leaves the vehicle's
    // flag alone set. "Todos" ticked again: no vehicle or driver is stated, no row restricted.
    void impresionConTransporte()
    {
        TFormInformeDeVentasCamiones &f = abrirTodo();
        f.CamionesTodos->click();
        teclear(f.CamionesDesde, QStringLiteral("5678-01"));
        QCOMPARE(f.LabelNombreCamion->text(), u"Iveco"_qs);
        f.ConductoresTodos->click();
        teclear(f.ConductoresDesde, QStringLiteral("02"));
        QCOMPARE(f.LabelNombreConductor->text(), u"Begoña Muñoz"_qs);
        f.CheckBoxAgenciasTodos->click();
        teclear(f.qnDBEditLookupAgenciaDesde, QStringLiteral("02"));
        QCOMPARE(f.qnDBEditLookupAgenciaHasta->text(), u"02"_qs);
        f.RadioGroupTipoListado->setItemIndex(2);
        f.RadioGroupTipoListado->OnClick();
        QVERIFY(f.OrdenarPor->isVisibleTo(&f));
        f.BotonConfirmar->click();
        QCOMPARE(conjunto("MATRICULA_VEH"), (QSet<QString>{u"5678-01"_qs}));
        QCOMPARE(conjunto("CODIGOCONDUCTOR"), (QSet<QString>{u"02"_qs}));
        QCOMPARE(filas().recordCount(), numero(lineas(QStringLiteral("X.VEHICULO_TRACTORA = (SELECT IDVEHICULOS FROM"
                                                                     " VEHICULOS WHERE MATRICULA = '5678-01') AND"
                                                                     " X.CONDUCTOR = (SELECT IDCONDUCTORES FROM CONDUCTORES"
                                                                     " WHERE GRUPOEMPRESAS = 1 AND CODIGO = '02')"))));
        QCOMPARE(e.impresiones.size(), 1);
        QVariantMap r = e.impresiones[0].Seleccion;
        QCOMPARE(r.value("TotalizarPorAgencia").toInt(), 1);
        QCOMPARE(r.value("TotalizarPorCamion").toInt(), 0);
        QCOMPARE(r.value("TipoOrdenacion").toString(), u"Ordenado Por: Nombre Agencia, Nombre Conductor, Matrícula, Serie, Número"_qs);
        QCOMPARE(r.value("CodigoCamionMatricula").toString(), u"5678-01"_qs);
        QCOMPARE(r.value("NombreCamionMatricula").toString(), u"Iveco Stralis – Œ"_qs);
        QCOMPARE(r.value("CodigoConductor").toString(), u"02"_qs);
        QCOMPARE(r.value("NombreConductor").toString(), u"Begoña Muñoz"_qs);
        QCOMPARE(r.value("CodigoAgenciaTransporteDesde").toString(), u"02"_qs);
        QCOMPARE(r.value("CodigoAgenciaTransporteHasta").toString(), u"02"_qs);
        QCOMPARE(r.value("NombreAgenciaTransporteDesde").toString(),
                 e.valor("SELECT NOMBRE FROM AGENCIASTRANSPORTE WHERE GRUPOEMPRESAS = 1 AND CODIGO = '02'").toString());
        QCOMPARE(r.value("NombreAgenciaTransporteHasta").toString(), r.value("NombreAgenciaTransporteDesde").toString());
        QCOMPARE(r.value("TipoListado").toInt(), 8610);

        f.RadioGroupTipoListado->setItemIndex(0);
        f.RadioGroupTipoListado->OnClick();
        f.SpeedButtonListado->click();
        QCOMPARE(e.impresiones.size(), 2);
        // the rows printed are in the order of the type printed
        QCOMPARE(IBDatosVentas->qInformeVentasDetalladasCamiones->sql().last(),
                 u"ORDER BY VEHICULOS.MATRICULA, SERIESDOCUMENTOS.CODIGO, ALBARANESVENTA.NUMERO ASC"_qs);
        QVERIFY(filas().isActive());
        r = e.impresiones[1].Seleccion;
        QCOMPARE(r.value("TotalizarPorCamion").toInt(), 1);
        QCOMPARE(r.value("TotalizarPorAgencia").toInt(), 0);
        QCOMPARE(r.value("TotalizarPorConductor").toInt(), 0);

        // "Todos" again: nothing of the vehicle, driver or agencies printed, every row back
        for (QCheckBox *b : {f.CamionesTodos, f.ConductoresTodos, f.CheckBoxAgenciasTodos})
            b->click();
        QVERIFY(f.LabelNombreCamion->text().isEmpty());
        QVERIFY(f.LabelNombreConductor->text().isEmpty());
        f.BotonConfirmar->click();
        QCOMPARE(filas().recordCount(), numero(lineas(QStringLiteral("1=1"))));
        f.SpeedButtonListado->click();
        r = e.impresiones.last().Seleccion;
        for (const char *campo : {"CodigoCamionMatricula", "NombreCamionMatricula", "CodigoConductor", "NombreConductor",
                                  "CodigoAgenciaTransporteDesde", "NombreAgenciaTransporteHasta"})
            QVERIFY2(r.value(campo).toString().isEmpty(), campo);
    }

    // Numbers typed while the series box is ticked bound nothing and are not printed; inside an
    // unticked series box they bound the rows and are printed.
    void numerosDentroDeLasSeries()
    {
        TFormInformeDeVentasCamiones &f = abrirTodo();
        f.AlbaranesTodos->click();
        f.AlbaranesDesde->setText(QStringLiteral("5"));
        f.AlbaranesHasta->setText(QStringLiteral("6"));
        f.BotonConfirmar->click();
        QCOMPARE(filas().recordCount(), numero(lineas(QStringLiteral("1=1"))));
        QCOMPARE(e.impresiones.last().Seleccion.value("NumeroDesde").toInt(), 0);
        QCOMPARE(e.impresiones.last().Seleccion.value("NumeroHasta").toInt(), 0);
        f.SeriesTodas->click();
        f.BotonConfirmar->click();
        f.SpeedButtonListado->click();
        QCOMPARE(filas().recordCount(), numero(lineas(QStringLiteral("AV.NUMERO BETWEEN 5 AND 6"))));
        QVERIFY(filas().recordCount() < numero(lineas(QStringLiteral("1=1"))));
        QCOMPARE(e.impresiones.last().Seleccion.value("NumeroDesde").toInt(), 5);
        QCOMPARE(e.impresiones.last().Seleccion.value("NumeroHasta").toInt(), 6);
    }

    // With "Todas" ticked for the dates the print states no period: the pickers bound nothing.
    void fechasTodasNoSeImprimen()
    {
        TFormInformeDeVentasCamiones &f = abrirTodo();
        f.BotonConfirmar->click();
        QCOMPARE(filas().recordCount(), numero(lineas(QStringLiteral("1=1"))));
        QVERIFY(e.impresiones.last().Seleccion.value("FechaDesde").isNull());
        QVERIFY(e.impresiones.last().Seleccion.value("FechaHasta").isNull());
    }

    // The grid: its designed columns, a double click opens the row's delivery note, a moved
    // column is kept in "InformeAlbaranesVehiculos.ini", Excel exports with its own prefix.
    void rejillaYExcel()
    {
        TFormInformeDeVentasCamiones &f = abrirTodo();
        QStringList campos;
        for (const QString &c : f.qnDBGridMovimientos->Selected)
            campos << c.section(u'\t', 0, 0);
        QCOMPARE(campos.size(), 17);
        QCOMPARE(campos.first(), u"NOMBREAGENCIA"_qs);
        QCOMPARE(campos.last(), u"CODIGOAGENCIA"_qs);
        f.BotonConfirmar->click();
        filas().first();
        const int id = filas().fieldByName("IDALBARANESVENTA")->asInteger();
        QTest::mouseDClick(f.qnDBGridMovimientos->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
        QCOMPARE(e.documentos.last(), qMakePair(3, id));
        f.qnDBGridMovimientos->horizontalHeader()->moveSection(0, 2);
        QTRY_VERIFY(QFile::exists(QDir(e.carpeta->path()).filePath("InformeAlbaranesVehiculos.ini")));
        QString prefijo = "sin exportar";
        const auto anterior = InstalarDialogoExportarExcel([&](data::DataSource *, const QString &p) { prefijo = p; });
        f.BotonExcel->click();
        InstalarDialogoExportarExcel(anterior);
        QCOMPARE(prefijo, u"Excel_InformeAlbaranesVehiculos_"_qs);
    }

    // "Todas" of the families empties the article edits too, so no article range stays on screen
    // that the rows no longer follow.
    void familiasTodasVaciaArticulos()
    {
        TFormInformeDeVentasCamiones &f = abrirTodo();
        f.ArticulosTodos->click();
        teclear(f.ArticulosDesde, QStringLiteral("AR0003"));
        teclear(f.ArticulosHasta, QStringLiteral("AR0003"));
        f.BotonConfirmar->click();
        QCOMPARE(conjunto("CODIGOARTICULO"), (QSet<QString>{u"AR0003"_qs}));
        f.FamiliasTodas->click();
        f.FamiliasTodas->click();
        QVERIFY(f.ArticulosDesde->text().isEmpty());
        QVERIFY(f.ArticulosHasta->text().isEmpty());
        QVERIFY(f.Campos().ArticuloDesde.isEmpty());
        f.BotonConfirmar->click();
        QCOMPARE(filas().recordCount(), numero(lineas(QStringLiteral("1=1"))));
    }

    // Paging by vehicles from a chosen plate: that plate and the greater ones; with the plate's
    // condition only the first page has rows; the notices at both ends; no print.
    void paginaPorVehiculos()
    {
        TFormInformeDeVentasCamiones &f = abrirTodo();
        f.CamionesTodos->click();
        teclear(f.CamionesDesde, QStringLiteral("1234-01"));
        paginar(f, "  Vehículos");
        QCOMPARE(f.Query->recordCount(), 3);
        QCOMPARE(conjunto("MATRICULA_VEH"), (QSet<QString>{u"1234-01"_qs}));
        QCOMPARE(filas().recordCount(), numero(lineas(QStringLiteral("V.MATRICULA = '1234-01'"))));
        QVERIFY(f.SpeedButtonSiguiente->isEnabled());
        f.SpeedButtonAnterior->click();
        QCOMPARE(e.avisos(), QStringList{u"Ya está al comienzo del Grupo"_qs});
        f.SpeedButtonSiguiente->click();
        QCOMPARE(f.Query->fieldByName("CODIGO")->asString(), u"5678-01"_qs);
        QCOMPARE(filas().recordCount(), 0);
        for (int i = 0; i < 3; ++i)
            f.SpeedButtonSiguiente->click();
        QCOMPARE(e.avisos().count(u"Ya está al final del Grupo"_qs), 1);
        QCOMPARE(e.impresiones.size(), 0);

        // without the plate each page holds its vehicle's rows
        f.CamionesTodos->click();
        paginar(f, "  Vehículos");
        f.SpeedButtonSiguiente->click();
        QCOMPARE(conjunto("MATRICULA_VEH"), (QSet<QString>{u"5678-01"_qs}));
        QCOMPARE(filas().recordCount(), numero(lineas(QStringLiteral("V.MATRICULA = '5678-01'"))));
        QCOMPARE(e.impresiones.size(), 0);
    }

    // Paging by notes: each page is the list row's own note, not the notes of other series with
    // its number.
    void paginaPorAlbaranes()
    {
        TFormInformeDeVentasCamiones &f = abrirTodo();
        paginar(f, "  Albaranes");
        QCOMPARE(f.Query->fieldByName("NUMERO")->asInteger(), 1);
        const int id = f.Query->fieldByName("ID")->asInteger();
        QCOMPARE(conjunto("IDALBARANESVENTA"), (QSet<QString>{QString::number(id)}));
        QCOMPARE(filas().recordCount(), numero(lineas(QStringLiteral("AV.IDALBARANESVENTA = %1").arg(id))));
        QVERIFY(numero(lineas(QStringLiteral("AV.NUMERO = 1"))) > filas().recordCount());
    }

    // Paging by days: a day beyond the range shows no rows, without a notice; picking a day runs
    // that day; none prints.
    void paginaPorFechas()
    {
        TFormInformeDeVentasCamiones &f = abrir();
        f.FechasDesde->setDate(QDate(2024, 1, 3));
        f.FechasHasta->setDate(QDate(2024, 1, 3));
        paginar(f, "  Fechas");
        QVERIFY(f.FechaInicialGrupo->isVisibleTo(&f));
        QCOMPARE(f.FechaInicialGrupo->date(), QDate(2024, 1, 3));
        const int delDia = numero(lineas(QStringLiteral("AV.FECHAALBARAN >= '2024-01-03' AND AV.FECHAALBARAN < '2024-01-04'")));
        QVERIFY(delDia > 0);
        QCOMPARE(filas().recordCount(), delDia);
        f.SpeedButtonSiguiente->click();
        QCOMPARE(filas().recordCount(), 0);
        QVERIFY(e.avisos().isEmpty());
        f.FechaInicialGrupo->setDate(QDate(2023, 12, 14));
        emit f.FechaInicialGrupo->editingFinished();
        QCOMPARE(f.FechasDesde->date(), QDate(2023, 12, 14));
        QCOMPARE(filas().recordCount(),
                 numero(lineas(QStringLiteral("AV.FECHAALBARAN >= '2023-12-14' AND AV.FECHAALBARAN < '2023-12-15'"))));
        QVERIFY(filas().recordCount() > 0);
        QCOMPARE(e.impresiones.size(), 0);
    }

    // The manual order runs at once; an empty chosen list leaves no ORDER BY; the invoice's
    // captions order through its joins.
    void ordenManual()
    {
        TFormInformeDeVentasCamiones &f = abrirTodo();
        f.BotonConfirmar->click();
        const int todas = filas().recordCount();
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &) { return int(QDialog::Accepted); };
        ReemplazarLista(*f.OrdenadoPor, {u"Nº. Factura"_qs, u"Destino"_qs});
        f.AscDes->setItemIndex(1);
        f.SpeedButtonOrdenacion->click();
        QCOMPARE(f.LabelOrdenaporPor->text(), u"Nº. Factura, Destino"_qs);
        QCOMPARE(f.OrdenarPor->currentText(), u"  Nombre"_qs);
        QVERIFY(filas().isActive());
        QCOMPARE(filas().recordCount(), todas);
        QCOMPARE(IBDatosVentas->qInformeVentasDetalladasCamiones->sql().last(),
                 u"ORDER BY FACTURASVENTA.NUMERO,DIRECCIONESENVIO.LOCALIDAD DESC "_qs);
        ReemplazarLista(*f.OrdenadoPor, {});
        f.SpeedButtonOrdenacion->click();
        ControlesOrdenacion::EjecutarDialogo = nullptr;
        QVERIFY(filas().isActive());
        QVERIFY(!IBDatosVentas->qInformeVentasDetalladasCamiones->sql().join(u'\n').contains(u"ORDER BY"_qs));
        QCOMPARE(filas().recordCount(), todas);
        // the listing type's order again
        f.RadioGroupTipoListado->setItemIndex(1);
        f.RadioGroupTipoListado->OnClick();
        QCOMPARE(ElementosLista(*f.OrdenadoPor), (QStringList{u"Nombre Conductor"_qs, u"Serie"_qs, u"Número"_qs}));
        QCOMPARE(f.LabelOrdenaporPor->text(), u"Nombre Conductor, Matrícula, Serie, Número"_qs);
        f.OrdenarPor->setCurrentIndex(0);
        emit f.OrdenarPor->activated(0);
        QCOMPARE(f.LabelOrdenaporPor->text(), u"Cód. Conductor, Matrícula, Serie, Número"_qs);
    }

    // A failed run shows its error once and opens no print dialog.
    void unaEjecucionFallidaNoImprime()
    {
        e.liberar();
        e.preparar({"ALTER TABLE ALBARANESVENTA_AUX ALTER COLUMN CONDUCTOR TO CONDUCTOR_X"});
        TFormInformeDeVentasCamiones &f = abrirTodo();
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 0);
        QCOMPARE(e.avisos().size(), 1);
    }

    // Bad input is refused, naming the field, before any statement runs, by every button that
    // runs one.
    void seleccionNoValida_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("campo");
        QTest::newRow("clientes al revés") << 0 << u"Clientes:"_qs;
        QTest::newRow("número no numérico") << 1 << u"Número"_qs;
        QTest::newRow("matrícula demasiado larga") << 2 << u"Camión/Matrícula"_qs;
        QTest::newRow("conductor demasiado largo") << 3 << u"Conductor (Desde)"_qs;
        QTest::newRow("agencias al revés") << 4 << u"Agencia Transporte"_qs;
        QTest::newRow("fechas al revés") << 5 << u"Fecha Albarán"_qs;
    }
    void seleccionNoValida()
    {
        QFETCH(int, caso);
        QFETCH(QString, campo);
        TFormInformeDeVentasCamiones &f = abrirTodo();
        paginar(f, "  Series");
        f.BotonConfirmar->click();
        const int impresas = e.impresiones.size();
        filas().close();
        switch (caso) {
        case 0:
            f.ClientesTodos->click();
            f.ClientesDesde->setText(u"0000003"_qs);
            f.ClientesHasta->setText(u"0000001"_qs);
            break;
        case 1:
            f.SeriesTodas->click();
            f.AlbaranesTodos->click();
            f.AlbaranesDesde->setText(u"1x"_qs);
            break;
        case 2:
            f.CamionesTodos->click();
            f.CamionesDesde->setText(u"1234-01-XXXXXXXX"_qs);
            break;
        case 3:
            f.ConductoresTodos->click();
            f.ConductoresDesde->setText(u"00001"_qs);
            break;
        case 4:
            f.CheckBoxAgenciasTodos->click();
            f.qnDBEditLookupAgenciaDesde->setText(u"02"_qs);
            f.qnDBEditLookupAgenciaHasta->setText(u"01"_qs);
            break;
        case 5:
            f.FechasTodas->click();
            f.FechasDesde->setDate(QDate(2024, 1, 2));
            f.FechasHasta->setDate(QDate(2024, 1, 1));
            break;
        }
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &) { return int(QDialog::Accepted); };
        const QList<QPushButton *> botones = {f.BotonConfirmar, f.SpeedButtonListado, f.SpeedButtonOrdenacion,
                                              f.SpeedButtonSiguiente, f.SpeedButtonAnterior};
        int veces = 0;
        for (QPushButton *b : botones) {
            QVERIFY(b->isEnabled());
            e.modulos.grabador->mensajes.clear();
            b->click();
            const auto &m = e.modulos.grabador->mensajes;
            QVERIFY2(m.size() == 1, qPrintable(b->objectName()));
            QCOMPARE(m[0].titulo, u"Selección no válida"_qs);
            QVERIFY2(m[0].texto.contains(campo), qPrintable(m[0].texto));
            QVERIFY(!filas().isActive());
            ++veces;
        }
        ControlesOrdenacion::EjecutarDialogo = nullptr;
        QCOMPARE(veces, botones.size());
        QCOMPARE(e.impresiones.size(), impresas);
    }
};

QTEST_MAIN(tst_TFormInformeDeVentasCamiones)
#include "tst_tforminformedeventascamiones.moc"
