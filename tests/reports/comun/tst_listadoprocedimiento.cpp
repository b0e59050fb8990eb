#include "core/data/tqnrxmemorydata.h"
#include "platform/dataset/field.h"
#include "reports/comun/listadoprocedimiento.h"

#include <QTest>

using namespace listadoprocedimiento;

// The pieces of the procedure listings without a database: the ranges as the procedure takes
// them, the ORDER BY line of an ordering and the ranges of the print's selection record.
class tst_ListadoProcedimiento : public QObject
{
    Q_OBJECT

private slots:
    void llamada()
    {
        QCOMPARE(Llamada(u"PRX"_qs, {u"A"_qs, u"B"_qs, u"C"_qs}), u"FROM PRX(:A, :B, :C)"_qs);
    }

    // "todos" sends flag 0 and both codes empty whatever the edits hold; otherwise flag 1 and
    // the codes, an empty (or null) edit going as an empty text, never as null.
    void filtroCodigos_data()
    {
        QTest::addColumn<bool>("todos");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<int>("bandera");
        QTest::addColumn<QString>("enviadoDesde");
        QTest::addColumn<QString>("enviadoHasta");
        QTest::newRow("all, edits filled") << true << u"A1"_qs << u"B2"_qs << 0 << u""_qs << u""_qs;
        QTest::newRow("range") << false << u"A1"_qs << u"B2"_qs << 1 << u"A1"_qs << u"B2"_qs;
        QTest::newRow("range, null edits") << false << QString() << QString() << 1 << u""_qs << u""_qs;
        QTest::newRow("range, from only") << false << u"A1"_qs << QString() << 1 << u"A1"_qs << u""_qs;
        QTest::newRow("range, to only") << false << QString() << u"B2"_qs << 1 << u""_qs << u"B2"_qs;
    }
    void filtroCodigos()
    {
        QFETCH(bool, todos);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        ConsultaLineas c;
        FiltroCodigos(c, u"PARF"_qs, u"PARD"_qs, u"PARH"_qs, todos, desde, hasta);
        QCOMPARE(c.parametros().size(), 3);
        QTEST(c.parametro(u"PARF"_qs).toInt(), "bandera");
        for (const auto &[nombre, columna] : {std::pair{"PARD", "enviadoDesde"}, std::pair{"PARH", "enviadoHasta"}}) {
            const QVariant v = c.parametro(QLatin1String(nombre));
            QVERIFY2(v.isValid() && !v.toString().isNull(), nombre);
            QTEST(v.toString(), columna);
        }
    }

    // "Todas" sends flag 0 and both dates null; otherwise flag 1 and each day at midnight.
    void filtroFechas()
    {
        const QDate d(2024, 3, 5), h(2024, 4, 30);
        ConsultaLineas todas;
        FiltroFechas(todas, u"PARF"_qs, u"PARD"_qs, u"PARH"_qs, true, d, h);
        QCOMPARE(todas.parametros().size(), 3);
        QCOMPARE(todas.parametro(u"PARF"_qs).toInt(), 0);
        for (const char *p : {"PARD", "PARH"}) {
            const QVariant v = todas.parametro(QLatin1String(p));
            QVERIFY2(v.isValid() && v.isNull(), p);
            QCOMPARE(v.metaType(), QMetaType::fromType<QDateTime>());
        }
        ConsultaLineas rango;
        FiltroFechas(rango, u"PARF"_qs, u"PARD"_qs, u"PARH"_qs, false, d, h);
        QCOMPARE(rango.parametros().size(), 3);
        QCOMPARE(rango.parametro(u"PARF"_qs).toInt(), 1);
        QCOMPARE(rango.parametro(u"PARD"_qs).toDateTime(), QDateTime(d, QTime(0, 0)));
        QCOMPARE(rango.parametro(u"PARH"_qs).toDateTime(), QDateTime(h, QTime(0, 0)));
    }

    // The captions' columns in the ordering's order, the direction at the end; a caption the
    // table does not map is left out, and an ordering without columns gives no line.
    void orderBy_data()
    {
        QTest::addColumn<QStringList>("ordenadoPor");
        QTest::addColumn<bool>("descendente");
        QTest::addColumn<QString>("linea");
        QTest::newRow("ascending") << QStringList{u"Fecha"_qs, u"Cod Cliente"_qs} << false
                                   << u"ORDER BY FECHA,CODIGOCLIENTE ASC"_qs;
        QTest::newRow("descending") << QStringList{u"Cod Cliente"_qs} << true << u"ORDER BY CODIGOCLIENTE DESC"_qs;
        QTest::newRow("unknown caption left out")
            << QStringList{u"Otro"_qs, u"Fecha"_qs} << false << u"ORDER BY FECHA ASC"_qs;
        QTest::newRow("empty") << QStringList{} << true << QString();
        QTest::newRow("only unknown") << QStringList{u"Otro"_qs} << false << QString();
    }
    void orderBy()
    {
        QFETCH(QStringList, ordenadoPor);
        QFETCH(bool, descendente);
        const ColumnasOrdenacion columnas{{u"Cod Cliente"_qs, u"CODIGOCLIENTE"_qs}, {u"Fecha"_qs, u"FECHA"_qs}};
        QTEST(OrderBy(ordenadoPor, columnas, descendente), "linea");
    }

    // A ticked range writes "Primero" and "Ultimo" over codes and names; an unticked one its
    // codes and names; a range without names leaves the name fields alone; a field the record
    // lacks is skipped.
    void rangoEnRegistro_data()
    {
        QTest::addColumn<bool>("todos");
        QTest::addColumn<bool>("conNombre");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("all") << true << true
                             << QStringList{u"Primero"_qs, u"Ultimo"_qs, u"Primero"_qs, u"Ultimo"_qs};
        QTest::newRow("range") << false << true << QStringList{u"C1"_qs, u"C9"_qs, u"Uno"_qs, u"Nueve"_qs};
        QTest::newRow("all, codes only") << true << false
                                         << QStringList{u"Primero"_qs, u"Ultimo"_qs, u"-"_qs, u"-"_qs};
        QTest::newRow("range, codes only") << false << false << QStringList{u"C1"_qs, u"C9"_qs, u"-"_qs, u"-"_qs};
    }
    void rangoEnRegistro()
    {
        QFETCH(bool, todos);
        QFETCH(bool, conNombre);
        QFETCH(QStringList, esperado);
        const QStringList campos{u"CodigoClienteDesde"_qs, u"CodigoClienteHasta"_qs, u"NombreClienteDesde"_qs,
                                 u"NombreClienteHasta"_qs};
        TqnRxMemoryData r;
        for (const QString &c : campos)
            r.addField(c, data::FieldType::String, 40);
        r.open();
        r.append();
        for (const QString &c : campos)
            r.fieldByName(c)->setAsString(u"-"_qs);
        RangoEnRegistro(r, u"Cliente"_qs, todos, u"C1"_qs, u"C9"_qs, u"Uno"_qs, u"Nueve"_qs, conNombre);
        // A stem the record does not have changes nothing.
        RangoEnRegistro(r, u"Zona"_qs, todos, u"Z1"_qs, u"Z2"_qs, u"Zona 1"_qs, u"Zona 2"_qs, true);
        r.post();
        QStringList leido;
        for (const QString &c : campos)
            leido << r.fieldByName(c)->asString();
        QCOMPARE(leido, esperado);
    }
};

QTEST_MAIN(tst_ListadoProcedimiento)
#include "tst_listadoprocedimiento.moc"
