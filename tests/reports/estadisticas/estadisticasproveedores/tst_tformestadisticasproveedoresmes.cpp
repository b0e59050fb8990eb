#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/ordering/tlistasordenacion.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/varios/varios.h"
#include "platform/dataset/memorydata.h"
#include "platform/sqldata/executehook.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/estadisticas/estadisticasproveedores/cargaestadisticasproveedores.h"
#include "reports/estadisticas/estadisticasproveedores/tformestadisticasproveedoresmes.h"
#include "reports/estadisticas/comun/regeneracionestadisticas.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/support/impresiongrabada.h"
#include "tests/support/pulsaciones.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <numeric>

namespace {

// Supplier statistics rows the tests add to their copy of the sample database (whose rows are
// the regeneration's over its purchase notes: company by company, supplier "01" in November and
// December 2023, "02" in January 2024): supplier "03" of company 1 buys in March and May 2023
// only and in February 2024 as much net as "02" in January (a tie on the net total), "02" of
// company 1 in March 2023, and company 2 (same group) "03" in May 2023, regenerated at another
// moment than company 1.
#define MIRANDEL_FILA_PROVEEDOR(empresa, proveedor, anio, mes, neta, fecha)                                      \
    "INSERT INTO ESTADISTICASPROVEEDORMES (EMPRESA, IDPROVEEDOR, ANIO, MES, COMPRABRUTA, COMPRANETA, COSTECOMPRA," \
    " DEVOLUCIONES, DESCUENTOLINEAS, PORTES, GASTOS, COMISIONES, BENEFICIOPORTES, DESCUENTOPP,"                  \
    " INCREMENTOFINANCIACION, DESCUENTOCOMERCIAL, IMPORTEIVA, IMPORTERECARGO, RANKING, REGENERADO_ULTIMA_FECHA)"  \
    " VALUES (" #empresa ", " #proveedor ", " #anio ", " #mes ", " #neta " + 5, " #neta ", " #neta ", 1, 5, 2, 3,"  \
    " 4, 0, 6, 7, 8, " #neta " * 0.21, 1.25, 20, '" fecha "')"

const char *const kSiembra[] = {
    MIRANDEL_FILA_PROVEEDOR(1, 3, 2023, 3, 50, "2024-01-10 10:00:00"),
    MIRANDEL_FILA_PROVEEDOR(1, 3, 2023, 5, 70, "2024-01-10 10:00:00"),
    MIRANDEL_FILA_PROVEEDOR(1, 3, 2024, 2, 14, "2024-01-10 10:00:00"),
    MIRANDEL_FILA_PROVEEDOR(1, 2, 2023, 3, 80, "2024-01-10 10:00:00"),
    MIRANDEL_FILA_PROVEEDOR(2, 3, 2023, 5, 30, "2024-02-20 18:30:00"),
};

double valor(data::DataSet &t, const QString &campo)
{
    return t.fieldByName(campo)->asFloat();
}

QString clave(data::DataSet &t)
{
    return t.fieldByName(QStringLiteral("CODIGOPROVEEDOR"))->asString() + QLatin1Char('/')
           + t.fieldByName(QStringLiteral("ANIO"))->asString();
}

// A statistics query of rows of the test's own, with the statement's fields.
struct Consulta
{
    data::MemoryData q;
    Consulta()
    {
        q.addField(QStringLiteral("CODIGOPROVEEDOR"), data::FieldType::String, 7);
        q.addField(QStringLiteral("NOMBREPROVEEDOR"), data::FieldType::String, 50);
        q.addField(QStringLiteral("REGENERADO_ULTIMA_FECHA"), data::FieldType::DateTime);
        q.addField(QStringLiteral("IDPROVEEDOR"), data::FieldType::Integer);
        q.addField(QStringLiteral("ANIO"), data::FieldType::Integer);
        q.addField(QStringLiteral("MES"), data::FieldType::Integer);
        for (const QString &m : MedidasProveedor())
            q.addField(m, data::FieldType::Float);
        q.open();
    }
    // A row whose every measure is `importe` (the share `importe` / 10).
    void fila(const char *codigo, int anio, int mes, double importe, const char *nombre = "Proveedor",
              const QDateTime &regenerado = {})
    {
        q.append();
        if (regenerado.isValid())
            q.fieldByName(QStringLiteral("REGENERADO_ULTIMA_FECHA"))->setAsDateTime(regenerado);
        q.fieldByName(QStringLiteral("CODIGOPROVEEDOR"))->setAsString(QLatin1String(codigo));
        q.fieldByName(QStringLiteral("NOMBREPROVEEDOR"))->setAsString(QLatin1String(nombre));
        q.fieldByName(QStringLiteral("ANIO"))->setAsInteger(anio);
        q.fieldByName(QStringLiteral("MES"))->setAsInteger(mes);
        for (const QString &m : MedidasProveedor())
            q.fieldByName(m)->setAsFloat(m == QLatin1String("RANKING") ? importe / 10 : importe);
        q.post();
    }
};

} // namespace

// The supplier purchase statistics: the month pivot and the yearly sums on rows of their own and
// on the sample statistics (per company and for the group), the footers against sums made apart
// whatever the sort, the in-memory ordering, the level check, "Listado" before a load, the
// expand inspectors, the regeneration of a year and bad input refused.
class tst_TFormEstadisticasProveedoresMes : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormEstadisticasProveedoresMes> e;

    TqnRxMemoryData &mensual() { return *DatosInformes->RxEstadisticasProveedoresMes; }
    TqnRxMemoryData &anual() { return *DatosInformes->RxEstadisticasProveedoresAnio; }

    TFormEstadisticasProveedoresMes &abrir(int desde = 2023, int hasta = 2024)
    {
        TFormEstadisticasProveedoresMes &f = e.abrir();
        f.NivelAcceso = [] { return 0; };
        f.RxSpinEditDesdeAnio->setValue(desde);
        f.RxSpinEditHastaAnio->setValue(hasta);
        return f;
    }

    // Sums of `columna` per supplier code and year (and month, when `porMes`) read apart.
    QMap<QString, double> sumas(bool consolidar, const QString &columna, bool porMes)
    {
        QMap<QString, double> r;
        const auto filas = e.modulos.leer(
            QStringLiteral("SELECT P.CODIGO || '/' || E.ANIO || '/' || %3, SUM(E.%2) FROM ESTADISTICASPROVEEDORMES E "
                           "JOIN PROVEEDORES P ON P.IDPROVEEDORES = E.IDPROVEEDOR "
                           "JOIN EMPRESAS EM ON EM.IDEMPRESAS = E.EMPRESA "
                           "WHERE %1 AND E.ANIO BETWEEN 2023 AND 2024 GROUP BY 1")
                .arg(consolidar ? QStringLiteral("EM.GRUPOEMPRESAS = 1") : QStringLiteral("E.EMPRESA = 1"), columna,
                     porMes ? QStringLiteral("E.MES") : QStringLiteral("0")),
            {}, [](fb::Statement &st) { return qMakePair(st.value(0).toString(), st.value(1).toDouble()); });
        for (const auto &[k, v] : filas)
            r.insert(k, v);
        return r;
    }

    void elegir(TFormEstadisticasProveedoresMes &f, const QString &campo)
    {
        f.ListasOrden->CamposDisponibles->setCurrentItem(
            f.ListasOrden->CamposDisponibles->findItems(campo, Qt::MatchExactly).first());
        f.ListasOrden->OrdenAgregarUno->click();
    }

    // The footer of a grid's column as the grid shows it.
    static QString pie(TqnDBGrid &g, const char *campo) { return g.footerValue(QLatin1String(campo)); }

    QStringList leidos(data::DataSet &t, const QString &campo)
    {
        QStringList l;
        for (t.first(); !t.eof(); t.next()) {
            const data::Field *f = t.fieldByName(campo);
            l << clave(t) + QLatin1Char('=')
                     + (f->dataType() == data::FieldType::Float ? QString::number(f->asFloat()) : f->asString());
        }
        return l;
    }

    // A click on "Asc" (0) or "Desc" (1), as the user makes it.
    static void direccion(TFormEstadisticasProveedoresMes &f, int indice)
    {
        ElegirOpcion(f.ListasOrden->AscDes, indice);
    }

    // The menu of years answered with `anio`.
    static void menuConAnio(int anio)
    {
        pasosinforme::EjecutarMenu = [anio](QMenu &menu) {
            for (QAction *a : menu.actions())
                if (a->data().toInt() == anio)
                    a->trigger();
        };
    }

private slots:
    void initTestCase() { e.iniciar(); }
    void init() { e.preparar(kSiembra); }
    void cleanup()
    {
        pasosinforme::EjecutarMenu = nullptr;
        PasoRegeneracion = nullptr;
        data::setExecuteHook(nullptr);
        e.liberar();
    }

    // The month pivot and the yearly sums on rows of the test's own: a supplier with March and
    // May only, a supplier in two years, half cents rounded away from zero before the totals add
    // them, a month read twice, a month outside 1 to 12 skipped and counted, the footers.
    void pivote()
    {
        abrir();
        Consulta c;
        // each row's last regeneration: P1's later than P2's; P2 of 2024 and P3 never regenerated
        const QDateTime marzo(QDate(2024, 3, 1), QTime(10, 0)), enero(QDate(2024, 1, 15), QTime(9, 0));
        c.fila("P1", 2023, 3, 10.005, "Uno", marzo);
        c.fila("P1", 2023, 5, 10.005, "Uno", marzo.addDays(-1));
        c.fila("P2", 2023, 1, -10.005, "Dos", enero);
        c.fila("P2", 2023, 13, 99, "Dos", enero);
        c.fila("P2", 2024, 2, 1, "Dos");
        c.fila("P2", 2024, 2, 4, "Dos");
        // A name longer than twenty characters.
        const char *largo = "Almacenes Nunez Hermanos, S.A. (Sevilla)";
        c.fila("P3", 2024, 6, 1, largo);
        QHash<QString, double> acu;
        QCOMPARE(CargarEstadisticaProveedorAnioMes(c.q, mensual(), acu), 1);
        TqnRxMemoryData &t = mensual();
        QCOMPARE(leidos(t, QStringLiteral("TOTALCOMPRANETA")),
                 (QStringList{"P1/2023=20.02", "P2/2023=-10.01", "P2/2024=4", "P3/2024=1"}));
        QList<QDate> regenerados;
        for (t.first(); !t.eof(); t.next())
            regenerados << t.fieldByName(QStringLiteral("REGENERADO_ULTIMA_FECHA"))->asDateTime().date();
        QCOMPARE(regenerados, (QList<QDate>{marzo.date(), enero.date(), QDate(), QDate()}));
        t.first();
        for (int m = 1; m <= 12; ++m) {
            const double esperado = (m == 3 || m == 5) ? 10.01 : 0.0;
            for (const QString &medida : MedidasProveedor())
                QCOMPARE(valor(t, CampoMes(medida, m)), medida == QLatin1String("RANKING") ? (esperado ? 1.0 : 0.0) : esperado);
        }
        for (const auto &[total, medida] : TotalesProveedorMes())
            QCOMPARE(valor(t, total), medida == QLatin1String("RANKING") ? 2.0 : 20.02);
        QCOMPARE(t.fieldByName(QStringLiteral("NOMBREPROVEEDOR"))->asString(), QStringLiteral("Uno"));
        t.next();
        QCOMPARE(valor(t, QStringLiteral("COMPRANETA_ENERO")), -10.01);
        QCOMPARE(valor(t, QStringLiteral("TotalDevoluciones")), -10.01);
        // The footers add the rows' totals.
        QVERIFY(qAbs(acu.value(QStringLiteral("TOTALCOMPRANETA")) - (20.02 - 10.01 + 4 + 1)) < 1e-9);
        QVERIFY(qAbs(acu.value(QStringLiteral("TotalRanking")) - (2.0 - 1.0 + 0.4 + 0.1)) < 1e-9);
        QCOMPARE(acu.size(), 12);

        QHash<QString, double> anu;
        CargarEstadisticaProveedorAnio(c.q, anual(), anu);
        TqnRxMemoryData &a = anual();
        // The yearly rows add every row read (the month 13 too), rounding each step.
        QCOMPARE(leidos(a, QStringLiteral("COMPRANETA")),
                 (QStringList{"P1/2023=20.02", "P2/2023=88.99", "P2/2024=5", "P3/2024=1"}));
        QVERIFY(qAbs(anu.value(QStringLiteral("COMPRANETA")) - (20.02 + 88.99 + 5 + 1)) < 1e-9);
        // Both tables keep the whole name.
        for (TqnRxMemoryData *tabla : {&t, &a}) {
            tabla->last();
            QCOMPARE(tabla->fieldByName(QStringLiteral("NOMBREPROVEEDOR"))->asString(), QLatin1String(largo));
        }
        QCOMPARE(anu.size(), 13);
        QVERIFY(!anu.contains(QStringLiteral("COSTECOMPRA")));
    }

    // A new form opens on the current year in both year boxes, its ranges headed "Desde" and
    // "Hasta".
    void alAbrir()
    {
        TFormEstadisticasProveedoresMes &f = e.abrir();
        QCOMPARE(f.RxSpinEditDesdeAnio->value(), QDate::currentDate().year());
        QCOMPARE(f.RxSpinEditHastaAnio->value(), QDate::currentDate().year());
        for (const QString &cabecera : {QStringLiteral("Desde"), QStringLiteral("Hasta")})
            QVERIFY2(EtiquetasCon(f.TabSheetSeleccion, cabecera) == 1, qPrintable(cabecera));
    }

    // An empty statement: empty tables; on the form, footers of 0 with two decimals.
    void vacia()
    {
        Consulta c;
        abrir();
        QHash<QString, double> acu;
        QCOMPARE(CargarEstadisticaProveedorAnioMes(c.q, mensual(), acu), 0);
        QVERIFY(mensual().isActive());
        QCOMPARE(mensual().recordCount(), 0);
        CargarEstadisticaProveedorAnio(c.q, anual(), acu);
        QCOMPARE(anual().recordCount(), 0);

        // "Desde Año" after "Hasta Año" is refused before any statement.
        {
            TFormEstadisticasProveedoresMes &r = abrir(2024, 2023);
            int sentencias = 0;
            data::setExecuteHook([&sentencias](QObject &) { ++sentencias; });
            r.BotonConfirmar->click();
            data::setExecuteHook({});
            QCOMPARE(sentencias, 0);
            QVERIFY2(e.avisos().join(u'\n').contains(QStringLiteral("el año 'Desde' (2024) es posterior al año 'Hasta' (2023)")),
                     qPrintable(e.avisos().join('|')));
            e.modulos.grabador->mensajes.clear();
        }
        // A year without purchases reads nothing.
        TFormEstadisticasProveedoresMes &f = abrir(2013, 2013);
        for (int tipo : {0, 1}) {
            f.RadioGroupTipoListado->setItemIndex(tipo);
            f.BotonConfirmar->click();
            QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join('|')));
            TqnDBGrid &g = tipo ? *f.qnDBGridEstadisticasAnuales : *f.qnDBGridEstadisticasMensuales;
            QVERIFY(g.isVisibleTo(f.TabSheetDetalle));
            QCOMPARE(g.dataSet()->recordCount(), 0);
            QCOMPARE(pie(g, tipo ? "COMPRANETA" : "TOTALCOMPRANETA"), e.importeEn(0, MonedaEmpresaSesion));
            QCOMPARE(pie(g, tipo ? "INCREMENTOFINANCIACION" : "TotalRanking"), e.importeEn(0, MonedaEmpresaSesion));
        }
    }

    // Both layouts on the database, per company and for the group: each month and yearly sum is
    // the statistics' (companies added), the footers the sums of the rows, the same after a sort
    // and after loading again.
    void sobreLaBase_data()
    {
        QTest::addColumn<bool>("consolidar");
        QTest::newRow("empresa") << false;
        QTest::newRow("grupo") << true;
    }
    void sobreLaBase()
    {
        QFETCH(bool, consolidar);
        TFormEstadisticasProveedoresMes &f = abrir();
        f.CheckBoxConsolidarEmpresas->click();
        QCOMPARE(f.CheckBoxConsolidarEmpresas->isChecked(), true);
        if (!consolidar)
            f.CheckBoxConsolidarEmpresas->click();
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join('|')));
        QCOMPARE(f.PageControlOpciones->currentWidget(), f.TabSheetDetalle);
        QVERIFY(f.qnDBGridEstadisticasMensuales->isVisibleTo(f.TabSheetDetalle));
        QVERIFY(!f.qnDBGridEstadisticasAnuales->isVisibleTo(f.TabSheetDetalle));
        QCOMPARE(f.Labeltitulodetalle->text(), QStringLiteral("Detalle de los datos seleccionados por Meses"));
        TqnRxMemoryData &t = mensual();
        const QMap<QString, double> anio = sumas(consolidar, QStringLiteral("COMPRANETA"), false);
        QCOMPARE(t.recordCount(), int(anio.size()));
        for (const QString &medida : MedidasProveedor()) {
            const QMap<QString, double> esperado = sumas(consolidar, medida, true);
            for (t.first(); !t.eof(); t.next())
                for (int m = 1; m <= 12; ++m)
                    QVERIFY2(qAbs(valor(t, CampoMes(medida, m)) - esperado.value(clave(t) + '/' + QString::number(m)))
                                 < 0.005,
                             qPrintable(clave(t) + " " + CampoMes(medida, m)));
        }
        // Each footer of the monthly grid, and the sum of its column's rows as it should show.
        auto pies = [&] {
            QStringList l;
            for (const auto &[total, medida] : TotalesProveedorMes())
                l << total + '=' + pie(*f.qnDBGridEstadisticasMensuales, qPrintable(total));
            return l;
        };
        auto sumasColumnas = [&] {
            QStringList l;
            for (const auto &[total, medida] : TotalesProveedorMes()) {
                double suma = 0;
                for (t.first(); !t.eof(); t.next())
                    suma += valor(t, total);
                l << total + '=' + e.importeEn(suma, MonedaEmpresaSesion);
            }
            return l;
        };
        QCOMPARE(pies(), sumasColumnas());
        const QStringList antes = pies();
        QCOMPARE(pie(*f.qnDBGridEstadisticasMensuales, "TOTALCOMPRANETA"),
                 e.importeEn(std::accumulate(anio.cbegin(), anio.cend(), 0.0), MonedaEmpresaSesion));
        // Sorted otherwise, loaded again: the same footers.
        elegir(f, QStringLiteral("Total Compra Neta"));
        direccion(f, 1);
        QCOMPARE(pies(), antes);
        f.BotonConfirmar->click();
        QCOMPARE(pies(), antes);

        // The yearly sums.
        f.RadioGroupTipoListado->setItemIndex(1);
        f.BotonConfirmar->click();
        QVERIFY(f.qnDBGridEstadisticasAnuales->isVisibleTo(f.TabSheetDetalle));
        QVERIFY(!f.qnDBGridEstadisticasMensuales->isVisibleTo(f.TabSheetDetalle));
        QCOMPARE(f.Labeltitulodetalle->text(), QStringLiteral("Detalle de los datos seleccionados por Años"));
        TqnRxMemoryData &a = anual();
        QCOMPARE(a.recordCount(), int(anio.size()));
        for (const QString &medida : MedidasProveedorAnio()) {
            const QMap<QString, double> esperado = sumas(consolidar, medida, false);
            double suma = 0;
            for (a.first(); !a.eof(); a.next()) {
                QVERIFY2(qAbs(valor(a, medida) - esperado.value(clave(a) + "/0")) < 0.005, qPrintable(clave(a) + medida));
                suma += valor(a, medida);
            }
            QCOMPARE(f.qnDBGridEstadisticasAnuales->footerValue(medida), e.importeEn(suma, MonedaEmpresaSesion));
        }
    }

    // Consolidating, company 2's rows (regenerated at another moment) add into company 1's: one
    // monthly row per supplier and year, showing the latest regeneration of its months.
    void consolidadoEnUnaFila()
    {
        TFormEstadisticasProveedoresMes &f = abrir(2023, 2023);
        f.CheckBoxConsolidarEmpresas->click();
        f.BotonConfirmar->click();
        TqnRxMemoryData &t = mensual();
        QStringList filas;
        for (t.first(); !t.eof(); t.next())
            if (t.fieldByName(QStringLiteral("CODIGOPROVEEDOR"))->asString() == QLatin1String("03")) {
                filas << clave(t);
                QCOMPARE(valor(t, QStringLiteral("COMPRANETA_MAYO")), 100.0);
                QCOMPARE(valor(t, QStringLiteral("COMPRANETA_MARZO")), 50.0);
                QCOMPARE(valor(t, QStringLiteral("TOTALCOMPRANETA")), 150.0);
                QCOMPARE(t.fieldByName(QStringLiteral("REGENERADO_ULTIMA_FECHA"))->asDateTime().date(), QDate(2024, 2, 20));
            }
        QCOMPARE(filas, QStringList{"03/2023"});
    }

    // "Todos" ticked ignores the codes left in the edits; unticked, the range narrows the rows.
    void rangoProveedores()
    {
        TFormEstadisticasProveedoresMes &f = abrir();
        auto *todos = f.findChild<QCheckBox *>(QStringLiteral("ProveedoresTodos"));
        auto *d = f.findChild<QLineEdit *>(QStringLiteral("ProveedoresDesde"));
        auto *h = f.findChild<QLineEdit *>(QStringLiteral("ProveedoresHasta"));
        QVERIFY(todos && d && h);
        TFormInforme::MarcarTodos(todos, false);
        d->setText(QStringLiteral("02"));
        h->setText(QStringLiteral("03"));
        f.BotonConfirmar->click();
        QCOMPARE(leidos(mensual(), QStringLiteral("ANIO")),
                 (QStringList{"02/2023=2023", "02/2024=2024", "03/2023=2023", "03/2024=2024"}));
        // The edits keep their codes, the box ticked lets every supplier through.
        TFormInforme::MarcarTodos(todos, true);
        d->setText(QStringLiteral("02"));
        h->setText(QStringLiteral("03"));
        f.BotonConfirmar->click();
        QCOMPARE(leidos(mensual(), QStringLiteral("ANIO")),
                 (QStringList{"01/2023=2023", "02/2023=2023", "02/2024=2024", "03/2023=2023", "03/2024=2024",
                              "07/2023=2023", "08/2023=2023"}));
    }

    // The years asked bound the rows at both ends, in both layouts.
    void anios_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("hasta");
        QTest::addColumn<QStringList>("filas");
        const QStringList de2023 = {"01/2023", "02/2023", "03/2023", "07/2023", "08/2023"};
        const QStringList de2024 = {"02/2024", "03/2024"};
        for (int tipo : {0, 1}) {
            const char *t = tipo ? "anual" : "mensual";
            QTest::addRow("%s, 2023", t) << tipo << 2023 << 2023 << de2023;
            QTest::addRow("%s, 2024", t) << tipo << 2024 << 2024 << de2024;
            QTest::addRow("%s, 2024 a 2030", t) << tipo << 2024 << 2030 << de2024;
        }
    }
    void anios()
    {
        QFETCH(int, tipo);
        QFETCH(int, desde);
        QFETCH(int, hasta);
        QFETCH(QStringList, filas);
        TFormEstadisticasProveedoresMes &f = abrir(desde, hasta);
        f.RadioGroupTipoListado->setItemIndex(tipo);
        f.BotonConfirmar->click();
        TqnRxMemoryData &t = tipo ? anual() : mensual();
        QStringList leidas;
        for (t.first(); !t.eof(); t.next())
            leidas << clave(t);
        leidas.sort();
        QCOMPARE(leidas, filas);
    }

    // Each caption stands for its monthly and its yearly field.
    void camposDeOrden_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("mensual");
        QTest::addColumn<QString>("anual");
        QTest::newRow("código") << "Código Proveedor" << "CODIGOPROVEEDOR" << "CODIGOPROVEEDOR";
        QTest::newRow("nombre") << "Nombre Proveedor" << "NOMBREPROVEEDOR" << "NOMBREPROVEEDOR";
        QTest::newRow("bruta") << "Total Compra Bruta" << "TotalCompraBruta" << "COMPRABRUTA";
        QTest::newRow("neta") << "Total Compra Neta" << "TOTALCOMPRANETA" << "COMPRANETA";
    }
    void camposDeOrden()
    {
        QFETCH(QString, titulo);
        QFETCH(QString, mensual);
        QFETCH(QString, anual);
        QCOMPARE(CamposOrdenEstadistica({titulo}, false), mensual);
        QCOMPARE(CamposOrdenEstadistica({titulo}, true), anual);
        QVERIFY(CamposOrdenacionProveedores().contains(titulo));
    }

    // "Total Compra Neta" then "Nombre Proveedor" in "Desc" sorts both keys descending (the tie
    // of 14 by name), in both tables; "Asc"/"Desc" re-sorts at once, reading nothing again.
    void ordenacion_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("mensual") << 0;
        QTest::newRow("anual") << 1;
    }
    void ordenacion()
    {
        QFETCH(int, tipo);
        TFormEstadisticasProveedoresMes &f = abrir();
        QCOMPARE(f.ListasOrden->Orden(), QStringList{"Código Proveedor"});
        QCOMPARE(f.ListasOrden->CamposDisponibles->count(), 3);
        TFormInforme::MarcarTodos(f.findChild<QCheckBox *>(QStringLiteral("ProveedoresTodos")), false);
        f.findChild<QLineEdit *>(QStringLiteral("ProveedoresDesde"))->setText(QStringLiteral("01"));
        f.findChild<QLineEdit *>(QStringLiteral("ProveedoresHasta"))->setText(QStringLiteral("03"));
        f.RadioGroupTipoListado->setItemIndex(tipo);
        f.BotonConfirmar->click();
        TqnRxMemoryData &t = tipo ? anual() : mensual();
        const QString neta = tipo ? QStringLiteral("COMPRANETA") : QStringLiteral("TOTALCOMPRANETA");
        // "02" in 2023: 80 of its own notes and 308 of the purchases against sales note A/2400.
        QCOMPARE(leidos(t, neta), (QStringList{"01/2023=80.2", "02/2023=388", "02/2024=14", "03/2023=120", "03/2024=14"}));
        f.ListasOrden->OrdenQuitarTodos->click();
        elegir(f, QStringLiteral("Total Compra Neta"));
        elegir(f, QStringLiteral("Nombre Proveedor"));
        int lecturas = 0;
        data::setExecuteHook([&lecturas](QObject &) { ++lecturas; });
        direccion(f, 1);
        QCOMPARE(f.OrderByEstadistica, tipo ? QStringLiteral("COMPRANETA;NOMBREPROVEEDOR")
                                            : QStringLiteral("TOTALCOMPRANETA;NOMBREPROVEEDOR"));
        // "03" is "Œnologie ...", after "Importadora ..." by name.
        QCOMPARE(leidos(t, neta), (QStringList{"02/2023=388", "03/2023=120", "01/2023=80.2", "03/2024=14", "02/2024=14"}));
        direccion(f, 0);
        QCOMPARE(leidos(t, neta), (QStringList{"02/2024=14", "03/2024=14", "01/2023=80.2", "03/2023=120", "02/2023=388"}));
        QCOMPARE(lecturas, 0);
    }

    // Ticking " Consolidar Empresas" needs level 0 to 2 (shown as 1 to 3).
    void nivel_data()
    {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<bool>("marcada");
        QTest::newRow("nivel 2") << 2 << true;
        QTest::newRow("nivel 3") << 3 << false;
    }
    void nivel()
    {
        QFETCH(int, nivel);
        QFETCH(bool, marcada);
        TFormEstadisticasProveedoresMes &f = abrir();
        f.NivelAcceso = [nivel] { return nivel; };
        f.CheckBoxConsolidarEmpresas->click();
        QCOMPARE(f.CheckBoxConsolidarEmpresas->isChecked(), marcada);
        if (marcada) {
            QVERIFY(e.avisos().isEmpty());
            return;
        }
        const QString aviso = QStringLiteral("Su nivel de acceso es: 4\r\nPara acceder a esta opción debe "
                                             "entrar\r\ncon un usuario de nivel 1, 2 o 3\r\n\r\nConsulte con "
                                             "su Administrador de Tessara SQL");
        QCOMPARE(e.avisos(), QStringList{aviso});
    }

    // A box ticked while the level let it is checked again before each run: at level 3 nothing
    // reads the group, regenerates it or prints it.
    void nivelAntesDeCadaEjecucion()
    {
        TFormEstadisticasProveedoresMes &f = abrir();
        f.CheckBoxConsolidarEmpresas->click();
        QVERIFY(f.CheckBoxConsolidarEmpresas->isChecked());
        f.NivelAcceso = [] { return 3; };
        menuConAnio(2023);
        QStringList pasos;
        PasoRegeneracion = [&pasos](const QString &p) { pasos << p; };
        int lecturas = 0;
        data::setExecuteHook([&lecturas](QObject &) { ++lecturas; });
        const std::function<void()> acciones[] = {[&f] { f.BotonConfirmar->click(); },
                                                  [&f] { f.SpeedButtonListado->click(); },
                                                  [&f] { f.CheckBoxRegenerarEstadisticas->click(); }};
        for (const auto &accion : acciones) {
            f.CheckBoxConsolidarEmpresas->setChecked(true);
            e.modulos.grabador->mensajes.clear();
            accion();
            QCOMPARE(e.avisos().size(), 1);
            QVERIFY(e.avisos().first().startsWith(QStringLiteral("Su nivel de acceso es: 4")));
            QVERIFY(!f.CheckBoxConsolidarEmpresas->isChecked());
        }
        QCOMPARE(lecturas, 0);
        QVERIFY(pasos.isEmpty());
        QCOMPARE(e.impresiones.size(), 0);
    }

    // "Listado" before any load: the load first, then the listing of the layout chosen with its
    // table; the selection record is left as it was.
    void listado_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("listado");
        QTest::addColumn<QString>("tabla");
        QTest::newRow("mensual") << 0 << 1800 << "RxEstadisticasProveedoresMes";
        QTest::newRow("anual") << 1 << 1810 << "RxEstadisticasProveedoresAnio";
    }
    void listado()
    {
        QFETCH(int, tipo);
        QFETCH(int, listado);
        QFETCH(QString, tabla);
        data::DataSet &registro = *DatosInformes->RxDatosSeleccion;
        registro.close();
        registro.open();
        registro.append();
        registro.fieldByName(QStringLiteral("TipoListado"))->setAsInteger(4242);
        registro.post();
        TFormEstadisticasProveedoresMes &f = abrir();
        f.RadioGroupTipoListado->setItemIndex(tipo);
        QVERIFY(!DatosInformes->QEstadisticasProveedoresMes->isActive());
        f.SpeedButtonListado->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join('|')));
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &g = e.impresiones.first();
        QCOMPARE(g.TipoListado, listado);
        QCOMPARE(g.Principal->objectName(), tabla);
        QVERIFY(g.NombresDatasets.contains(tabla));
        QCOMPARE(g.Principal->recordCount(), 7);
        QCOMPARE(g.Seleccion.value(QStringLiteral("TipoListado")).toInt(), 4242);
        // Loaded in the other layout, the table of this one is not there.
        f.RadioGroupTipoListado->setItemIndex(1 - tipo);
        (1 - tipo ? anual() : mensual()).close();
        f.SpeedButtonListado->click();
        QCOMPARE(e.avisos(), QStringList{QStringLiteral("\r\nDebe aplicar Seleccion antes")});
        QCOMPARE(e.impresiones.size(), 1);
    }

    // The inspector of "Total Compra~(Sin Impuestos) ": the twelve net purchases of the row, month
    // by month, as the grid shows amounts; another total's button folds it and opens its own.
    void inspector()
    {
        TFormEstadisticasProveedoresMes &f = abrir(2023, 2023);
        f.BotonConfirmar->click();
        TqnDBGrid &g = *f.qnDBGridEstadisticasMensuales;
        QCOMPARE(f.Inspectores.size(), 10);
        QVERIFY(!f.Inspectores.contains(QStringLiteral("TotalComisiones")));
        // The row of "03": March and May.
        g.setCurrentIndex(g.model()->index(2, 0));
        QCOMPARE(mensual().fieldByName(QStringLiteral("CODIGOPROVEEDOR"))->asString(), QStringLiteral("03"));
        QApplication::processEvents();
        const QRect boton = f.RectBotonDesglose(2, QStringLiteral("TOTALCOMPRANETA"));
        QVERIFY(!boton.isEmpty());
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, boton.center());
        QGroupBox *neto = f.Inspectores.value(QStringLiteral("TOTALCOMPRANETA"));
        QVERIFY(neto->isVisible());
        QCOMPARE(f.DesgloseAbierto(), QStringLiteral("TOTALCOMPRANETA"));
        QStringList filas;
        const QStringList meses = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                                   "Septiembre", "Octubre", "Noviembre", "Diciembre"};
        for (int m = 1; m <= 12; ++m) {
            auto *l = neto->findChild<QLabel *>(CampoMes(QStringLiteral("COMPRANETA"), m));
            QVERIFY(l);
            filas << l->text();
        }
        QStringList esperadas;
        for (int m = 1; m <= 12; ++m)
            esperadas << e.importeEn(m == 3 ? 50 : m == 5 ? 70 : 0, MonedaEmpresaSesion);
        QCOMPARE(filas, esperadas);
        QString textoInspector;
        for (QLabel *l : neto->findChildren<QLabel *>())
            textoInspector += l->text() + '|';
        for (const QString &mes : meses)
            QVERIFY2(textoInspector.contains(QStringLiteral("  Neto ") + mes), qPrintable(mes));
        // Only the line discounts' inspector opens on a heading row of its own.
        for (auto it = f.Inspectores.cbegin(); it != f.Inspectores.cend(); ++it) {
            auto *fl = qobject_cast<QFormLayout *>(it.value()->layout());
            QVERIFY(fl);
            const bool lineas = it.key() == QLatin1String("TotalDescuentoLineas");
            QCOMPARE(fl->rowCount(), lineas ? 13 : 12);
            auto *primera = qobject_cast<QLabel *>(fl->itemAt(0, QFormLayout::LabelRole)->widget());
            QVERIFY(primera);
            QCOMPARE(primera->text() == QStringLiteral("  Dto. Líneas"), lineas);
        }
        // Another total's button: one inspector at a time.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, f.RectBotonDesglose(2, QStringLiteral("TotalDescuentoLineas")).center());
        QVERIFY(!neto->isVisible());
        QVERIFY(f.Inspectores.value(QStringLiteral("TotalDescuentoLineas"))->isVisible());
        QCOMPARE(f.DesgloseAbierto(), QStringLiteral("TotalDescuentoLineas"));
        // Its button again folds it.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, f.RectBotonDesglose(2, QStringLiteral("TotalDescuentoLineas")).center());
        QVERIFY(!f.Inspectores.value(QStringLiteral("TotalDescuentoLineas"))->isVisible());
        QCOMPARE(f.DesgloseAbierto(), QString());
    }

    // A year of the menu regenerates it: "T", "A" and one moment for each company of the three of
    // group 1, a commit after each; the reload shows the purchase lines of the year by note date,
    // every note counted; regenerating again changes no figure.
    void regeneracion_data()
    {
        QTest::addColumn<bool>("consolidar");
        QTest::addColumn<int>("anio");
        QTest::newRow("empresa 2023") << false << 2023;
        QTest::newRow("grupo 2023") << true << 2023;
        // 2024 has only a delivery note not yet invoiced.
        QTest::newRow("grupo 2024") << true << 2024;
    }
    void regeneracion()
    {
        QFETCH(bool, consolidar);
        QFETCH(int, anio);
        TFormEstadisticasProveedoresMes &f = abrir(2023, 2024);
        if (consolidar)
            f.CheckBoxConsolidarEmpresas->click();
        menuConAnio(anio);
        QStringList pasos;
        PasoRegeneracion = [&pasos](const QString &p) { pasos << p; };
        f.CheckBoxRegenerarEstadisticas->click();
        QVERIFY(!f.CheckBoxRegenerarEstadisticas->isChecked());
        QCOMPARE(e.modulos.grabador->mensajes.first().texto,
                 QStringLiteral("\r\n\r\n¿Desea ejecutar la regeneración del año %1 ?").arg(anio));
        const QList<int> empresas = consolidar ? QList<int>{1, 2, 3} : QList<int>{1};
        QStringList esperados;
        for (int empresa : empresas)
            esperados << QStringLiteral("ejecutar %1").arg(empresa) << QStringLiteral("commit %1").arg(empresa);
        QCOMPARE(pasos, esperados);
        // One moment, on every row of every company regenerated.
        const auto momentos = e.modulos.leer(
            QStringLiteral("SELECT DISTINCT REGENERADO_ULTIMA_FECHA FROM ESTADISTICASPROVEEDORMES WHERE ANIO = %2 "
                           "AND EMPRESA IN (%1)")
                .arg(consolidar ? QStringLiteral("1, 2, 3") : QStringLiteral("1"))
                .arg(anio),
            {}, [](fb::Statement &st) { return st.value(0).toDateTime(); });
        QCOMPARE(momentos.size(), 1);
        QVERIFY(qAbs(momentos.first().secsTo(QDateTime::currentDateTime())) < 120);
        // Reloaded: the seeded months of the year are gone, each month is the lines of its notes.
        QVERIFY(DatosInformes->QEstadisticasProveedoresMes->isActive());
        QCOMPARE(f.PageControlOpciones->currentWidget(), f.TabSheetDetalle);
        const auto lineas = e.modulos.leer(
            QStringLiteral("SELECT P.CODIGO || '/' || EXTRACT(MONTH FROM A.FECHAALBARAN), SUM(L.IMPORTELINEA) "
                           "FROM ALBARANESCOMPRA A JOIN LINEASALBARANCOMPRA L ON L.ALBARANCOMPRA = A.IDALBARANESCOMPRA "
                           "JOIN PROVEEDORES P ON P.IDPROVEEDORES = A.PROVEEDOR JOIN EMPRESAS EM ON EM.IDEMPRESAS = A.EMPRESA "
                           "WHERE %1 AND EXTRACT(YEAR FROM A.FECHAALBARAN) = %2 GROUP BY 1")
                .arg(consolidar ? QStringLiteral("EM.GRUPOEMPRESAS = 1") : QStringLiteral("A.EMPRESA = 1"))
                .arg(anio),
            {}, [](fb::Statement &st) { return qMakePair(st.value(0).toString(), st.value(1).toDouble()); });
        QMap<QString, double> esperado;
        for (const auto &[k, v] : lineas)
            esperado.insert(k, v);
        QVERIFY(!esperado.isEmpty());
        TqnRxMemoryData &t = mensual();
        QMap<QString, double> leido;
        for (t.first(); !t.eof(); t.next())
            if (t.fieldByName(QStringLiteral("ANIO"))->asInteger() == anio)
                for (int m = 1; m <= 12; ++m)
                    if (valor(t, CampoMes(QStringLiteral("COMPRANETA"), m)) != 0)
                        leido.insert(t.fieldByName(QStringLiteral("CODIGOPROVEEDOR"))->asString() + '/' + QString::number(m),
                                     valor(t, CampoMes(QStringLiteral("COMPRANETA"), m)));
        QCOMPARE(leido.keys(), esperado.keys());
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
            QVERIFY2(qAbs(leido.value(it.key()) - it.value()) < 0.005, qPrintable(it.key()));
    }

    // The sample's supplier statistics are the regeneration's: regenerating a year of untouched
    // data changes no figure of any row.
    void muestraRegenerada()
    {
        // The rows the tests add (their freight is 2; the sample's purchase notes carry none).
        e.modulos.ejecutar("DELETE FROM ESTADISTICASPROVEEDORMES WHERE PORTES = 2");
        const QString sql = QStringLiteral(
            "SELECT EMPRESA || '/' || IDPROVEEDOR || '/' || ANIO || '/' || MES || '=' || COMPRABRUTA || ';' || COMPRANETA "
            "|| ';' || COSTECOMPRA || ';' || DEVOLUCIONES || ';' || DESCUENTOLINEAS || ';' || PORTES || ';' || GASTOS "
            "|| ';' || COMISIONES || ';' || DESCUENTOPP || ';' || INCREMENTOFINANCIACION || ';' || DESCUENTOCOMERCIAL "
            "|| ';' || IMPORTEIVA || ';' || IMPORTERECARGO || ';' || RANKING FROM ESTADISTICASPROVEEDORMES ORDER BY 1");
        auto leer = [&] { return e.modulos.leer(sql, {}, [](fb::Statement &st) { return st.value(0).toString(); }); };
        const QStringList antes = leer();
        QVERIFY(antes.size() >= 10);
        TFormEstadisticasProveedoresMes &f = abrir();
        f.CheckBoxConsolidarEmpresas->click();
        for (int anio : {2023, 2024}) {
            menuConAnio(anio);
            f.CheckBoxRegenerarEstadisticas->click();
        }
        QCOMPARE(leer(), antes);
    }

    // A group without companies runs nothing and reloads; a database error shows its text, leaves
    // the grids empty (no footers) and does not reload; "No" leaves everything as it was.
    void regeneracionSinEmpresasYConError()
    {
        TFormEstadisticasProveedoresMes &f = abrir();
        f.CheckBoxConsolidarEmpresas->click();
        f.BotonConfirmar->click();
        const int filas = mensual().recordCount();
        QVERIFY(filas > 0);
        QStringList pasos;
        PasoRegeneracion = [&pasos](const QString &p) { pasos << p; };
        menuConAnio(2023);

        // Declined: nothing runs, the grid stays loaded.
        e.modulos.grabador->respuestaConfirmacion = false;
        f.CheckBoxRegenerarEstadisticas->click();
        e.modulos.grabador->respuestaConfirmacion = true;
        QVERIFY(pasos.isEmpty());
        QVERIFY(!f.CheckBoxRegenerarEstadisticas->isChecked());
        QCOMPARE(mensual().recordCount(), filas);

        const int grupo = IdGrupoEmpresasSesion;
        IdGrupoEmpresasSesion = 99;
        int lecturas = 0;
        data::setExecuteHook([&lecturas](QObject &) { ++lecturas; });
        f.CheckBoxRegenerarEstadisticas->click();
        data::setExecuteHook(nullptr);
        IdGrupoEmpresasSesion = grupo;
        QVERIFY(pasos.isEmpty());
        QVERIFY(lecturas > 0);
        QVERIFY(DatosInformes->QEstadisticasProveedoresMes->isActive());
        QVERIFY(mensual().isActive());

        f.CheckBoxConsolidarEmpresas->click();
        // The yearly layout loaded: its footers go with its rows.
        f.RadioGroupTipoListado->setItemIndex(1);
        f.BotonConfirmar->click();
        QVERIFY(!pie(*f.qnDBGridEstadisticasAnuales, "COMPRANETA").isEmpty());
        e.modulos.ejecutar("ALTER PROCEDURE PRGENERARESTADISTICAPROVEEDORES (PAREMPRESA INTEGER, PARANIO INTEGER, "
                           "PARFACTURADO_TODO VARCHAR(1), PARFECHA_ALBARAN_FACTURA VARCHAR(1), "
                           "PARULTIMA_FECHA_REGENERA TIMESTAMP) AS DECLARE X INTEGER; BEGIN X = 1 / 0; END");
        e.modulos.grabador->mensajes.clear();
        f.CheckBoxRegenerarEstadisticas->click();
        QCOMPARE(pasos, QStringList{"ejecutar 1"});
        QVERIFY(!e.modulos.grabador->mensajes.isEmpty());
        QVERIFY(!DatosInformes->QEstadisticasProveedoresMes->isActive());
        QVERIFY(!mensual().isActive());
        QVERIFY(!anual().isActive());
        QCOMPARE(pie(*f.qnDBGridEstadisticasMensuales, "TOTALCOMPRANETA"), QString());
        QCOMPARE(pie(*f.qnDBGridEstadisticasAnuales, "COMPRANETA"), QString());
    }

    // A reversed range, an over-long code: refused with "Selección no válida" naming the
    // suppliers on every button that runs a statement; nothing read, regenerated or printed.
    void seleccionNoValida_data()
    {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::newRow("al revés") << "03" << "01";
        QTest::newRow("demasiado largo") << "000000001" << "000000001";
    }
    void seleccionNoValida()
    {
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        TFormEstadisticasProveedoresMes &f = abrir();
        TFormInforme::MarcarTodos(f.findChild<QCheckBox *>(QStringLiteral("ProveedoresTodos")), false);
        f.findChild<QLineEdit *>(QStringLiteral("ProveedoresDesde"))->setText(desde);
        f.findChild<QLineEdit *>(QStringLiteral("ProveedoresHasta"))->setText(hasta);
        menuConAnio(2023);
        QStringList pasos;
        PasoRegeneracion = [&pasos](const QString &p) { pasos << p; };
        int lecturas = 0;
        data::setExecuteHook([&lecturas](QObject &) { ++lecturas; });
        const std::function<void()> acciones[] = {[&f] { f.BotonConfirmar->click(); },
                                                  [&f] { f.SpeedButtonListado->click(); },
                                                  [&f] { f.CheckBoxRegenerarEstadisticas->click(); }};
        int i = 0;
        for (const auto &accion : acciones) {
            e.modulos.grabador->mensajes.clear();
            accion();
            QVERIFY2(!e.modulos.grabador->mensajes.isEmpty(), qPrintable(QString::number(i)));
            QCOMPARE(e.modulos.grabador->mensajes.first().titulo, QStringLiteral("Selección no válida"));
            QVERIFY(e.modulos.grabador->mensajes.first().texto.contains(QStringLiteral("Proveedores")));
            ++i;
        }
        QCOMPARE(lecturas, 0);
        QVERIFY(pasos.isEmpty());
        QVERIFY(!DatosInformes->QEstadisticasProveedoresMes->isActive());
        QCOMPARE(e.impresiones.size(), 0);
    }

    // Every amount of both grids shows in the company currency's format, one layout after the
    // other in one showing.
    void formatos()
    {
        TFormEstadisticasProveedoresMes &f = abrir();
        auto comprobar = [&](TqnDBGrid &g, data::DataSet &t, const QStringList &campos) {
            QVERIFY(g.isVisibleTo(f.TabSheetDetalle));
            int fila = 0;
            for (t.first(); !t.eof(); t.next(), ++fila)
                for (const QString &c : campos)
                    QCOMPARE(e.textoRejilla(g, fila, c), e.importeEn(valor(t, c), MonedaEmpresaSesion));
            QVERIFY(fila > 0);
        };
        f.BotonConfirmar->click();
        comprobar(*f.qnDBGridEstadisticasMensuales, mensual(),
                  {"TOTALCOMPRANETA", "TotalCompraBruta", "TotalImporteIva", "TotalDevoluciones", "TotalRanking"});
        f.RadioGroupTipoListado->setItemIndex(1);
        f.BotonConfirmar->click();
        comprobar(*f.qnDBGridEstadisticasAnuales, anual(), {"COMPRANETA", "COMPRABRUTA", "IMPORTEIVA", "RANKING"});
    }
};

QTEST_MAIN(tst_TFormEstadisticasProveedoresMes)
#include "tst_tformestadisticasproveedoresmes.moc"
