/*
 * Follows a listing declaration from JSON text to printed pages: LeerDeclaraciones parses it,
 * ConstruirListado makes the layout, and a report engine prints it over datasets held in memory.
 * The checks look for text in the pages, so they depend on the Spanish formats set once before the
 * tests. Datos owns the datasets and runs the engine; its registro() has to come before any row of
 * lineas, because it also creates the fields of those rows.
 */
#include "listings/paquetes/plantillalistado.h"
#include "platform/report/render/preparedpages.h"
#include "platform/report/render/reportengine.h"
#include "tests/platform/report/support/memorydataset.h"

#include <QTest>

using report::test::MemoryDataSet;

// Stock layouts made from a declaration: what a declaration must hold, and what the layout
// prints on rows that cross pages, with selection records that hold more or less.
class tst_PlantillaListado : public QObject
{
    Q_OBJECT

    static QByteArray declaracion(const QString &listados)
    {
        // The frame shared by the declarations, with one column set named "lineas" for listings to
        // refer to. The argument is JSON text placed inside the "listados" array: nothing, one
        // listing, or several with commas between them.
        return QStringLiteral(R"({"objeto": "ListadoPrueba", "observaciones": "Prueba.", "periodo": "Fechas",
            "textos": ["Situacion"],
            "columnas": {"lineas": [
              {"campo": "ZONA", "titulo": "Zona", "ancho": 12},
              {"campo": "CLIENTE", "titulo": "Cliente", "ancho": 20},
              {"campo": "IMPORTE", "titulo": "Importe", "ancho": 24, "derecha": true, "formato": "#,##0.00", "suma": true}]},
            "listados": [%1]})")
            .arg(listados)
            .toUtf8();
    }

    // Two nested groups: the zone outside, with a name field beside its code, and the customer
    // inside, without one. IMPORTE is the column marked "suma", so the subtotals and the total are
    // made from it.
    static plantillas::Declaracion agrupada()
    {
        QString error;
        const QList<plantillas::Declaracion> l = plantillas::LeerDeclaraciones(
            declaracion(R"({"tipo": 8629, "titulo": "Ventas por Zonas", "fichero": "Zonas.qr2", "principal": "qLineas",
                           "columnas": "lineas", "grupos": [{"campo": "ZONA", "nombre": "NOMBREZONA", "etiqueta": "Zona"},
                                                            {"campo": "CLIENTE", "etiqueta": "Cliente"}]})"),
            &error);
        // QVERIFY returns without a value, so it cannot be used in a function that returns a
        // declaration. qFatal ends the run instead and shows the parser's message.
        if (l.size() != 1)
            qFatal("%s", qPrintable(error));
        return l.first();
    }

    // The datasets are members because the engine gets pointers to them: they must outlive it, and
    // paginas() makes and drops an engine within one call. The name qLineas has to match the
    // "principal" of agrupada().
    struct Datos
    {
        MemoryDataSet empresas{QStringLiteral("tEmpresas")};
        MemoryDataSet seleccion{QStringLiteral("RxDatosSeleccion")};
        MemoryDataSet lineas{QStringLiteral("qLineas")};

        Datos()
        {
            empresas.addField(QStringLiteral("NOMBRE"));
            empresas.addRow({QStringLiteral("Distribuciones Peñíscola")});
            // the record's fields the heading reads; the first twelve are given in the tests' rows
            for (const char *c : {"Titulo", "FechaDesde", "FechaHasta", "Situacion", "CodigoAgenteDesde", "NombreAgenteDesde",
                                  "CodigoAgenteHasta", "NombreAgenteHasta", "CodigoClienteDesde", "NombreClienteDesde",
                                  "CodigoClienteHasta", "NombreClienteHasta"})
                seleccion.addField(QLatin1String(c));
            // the currency of the amounts, when the report shows another than the company's
            seleccion.addField(QStringLiteral("Moneda"));
            // Walks the ranges the program itself declares, so one added to RangosSeleccion() gets
            // its fields here without a change to this list.
            for (const plantillas::RangoSeleccion &r : plantillas::RangosSeleccion()) {
                for (const char *parte : {"Codigo%1Desde", "Codigo%1Hasta", "Nombre%1Desde", "Nombre%1Hasta"}) {
                    // A raiz of "Cliente" would give CodigoClienteDesde, CodigoClienteHasta,
                    // NombreClienteDesde and NombreClienteHasta.
                    const QString campo = QString::fromLatin1(parte).arg(QLatin1String(r.raiz));
                    // Fields already listed above must not be added twice. The new ones go after
                    // them, so the positions that the tests' rows count on stay the same.
                    if (!seleccion.fieldNames().contains(campo))
                        seleccion.addField(campo);
                }
            }
        }
        // Values go to the fields by position, in the order the constructor added them: title, two
        // dates, situation, then the agent and customer ranges. Call it once for each Datos and
        // before adding lines, since it also declares the four fields of qLineas.
        void registro(QList<QVariant> valores)
        {
            // A test gives just the leading values it needs. With four values, everything from
            // CodigoAgenteDesde on is null, which stands for a range not chosen.
            while (valores.size() < seleccion.fieldNames().size())
                valores << QVariant();
            seleccion.addRow(valores);
            for (const char *c : {"ZONA", "NOMBREZONA", "CLIENTE", "IMPORTE"})
                lineas.addField(QLatin1String(c));
        }
        // Gives the text of each page, or a single entry that starts with ERROR when the report
        // cannot be prepared, so a caller that expects one page has to look at that prefix too.
        QStringList paginas(const plantillas::Declaracion &d)
        {
            report::ReportEngine motor;
            motor.layout() = plantillas::ConstruirListado(d);
            // The layout refers to its datasets by name, so each is offered under its own.
            for (MemoryDataSet *ds : {&empresas, &seleccion, &lineas})
                motor.offerDataSet(ds->name(), ds);
            motor.setMasterDataSet(&lineas);
            QString error;
            if (!motor.prepare(&error))
                return {QStringLiteral("ERROR ") + error};
            QStringList l;
            for (const report::PreparedPage &p : motor.pages()->pages)
                l << p.text().toString();
            return l;
        }
    };

private slots:
    // The amounts and dates expected below, such as 75,00 and 01/01/2024, are written in these
    // formats.
    void initTestCase() { text::setFormatSettings(MemoryDataSet::spanish()); }

    // Each row but the first two changes a copy of bien, a complete listing, in one place, so that
    // the refusal points at that one thing.
    void aDeclarationThatCannotBeUsedIsRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        const QString bien = R"({"tipo": 1, "titulo": "T", "fichero": "f.qr2", "principal": "q", "columnas": "lineas"})";
        // Passed as it is, without the frame, since the frame would make valid JSON of it.
        QTest::newRow("not json") << QByteArray("listados: []");
        QTest::newRow("no listing") << declaracion(QString());
        QTest::newRow("no type") << declaracion(QString(bien).replace(R"("tipo": 1)", R"("tipo": 0)"));
        QTest::newRow("no master") << declaracion(QString(bien).replace(R"("principal": "q")", R"("principal": "")"));
        QTest::newRow("no file") << declaracion(QString(bien).replace(R"("fichero": "f.qr2")", R"("fichero": "")"));
        // The frame declares "lineas" alone, so a listing that asks for "otras" has no columns to
        // print.
        QTest::newRow("unknown column set") << declaracion(QString(bien).replace(R"("columnas": "lineas")", R"("columnas": "otras")"));
        // A group needs both "campo" and "etiqueta". Its "nombre" may be left out, as the customer
        // group of agrupada() does.
        QTest::newRow("group without caption")
            << declaracion(QString(bien).replace(R"("columnas": "lineas")", R"("columnas": "lineas", "grupos": [{"campo": "ZONA"}])"));
        QTest::newRow("group without field")
            << declaracion(QString(bien).replace(R"("columnas": "lineas")", R"("columnas": "lineas", "grupos": [{"etiqueta": "Zona"}])"));
        // One bad listing refuses the whole text: the result must be empty although the second
        // listing is usable. The type -4 is refused like the 0 above.
        QTest::newRow("a good one after a bad one")
            << declaracion(QString(bien).replace(R"("tipo": 1)", R"("tipo": -4)") + QLatin1Char(',') + bien);
    }
    void aDeclarationThatCannotBeUsedIsRefused()
    {
        QFETCH(QByteArray, json);
        QString error;
        // A refusal has two signs, an empty list and a message; the wording of the message is left
        // free.
        QVERIFY(plantillas::LeerDeclaraciones(json, &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    // The layout's text is ours: it reads back and writes the same bytes, in Windows-1252.
    void theLayoutTextReadsBack()
    {
        const report::Layout l = plantillas::ConstruirListado(agrupada());
        const QByteArray texto = l.write();
        // The object's name is "objeto" followed by the type: ListadoPrueba and 8629.
        QVERIFY(texto.startsWith("object ListadoPrueba8629: TMRReport"));
        QVERIFY(texto.contains("Caption = 'Total Zona'"));
        QVERIFY(texto.contains("Pe\xF1\xEDscola") == false);  // nothing of the data in the layout
        report::Layout leido;
        report::ReadError e;
        QVERIFY2(leido.read(texto, &e), qPrintable(e.message));
        // Writing again what was read shows a property the reader drops or changes, which a
        // successful read alone would not show.
        QCOMPARE(leido.write(), texto);
    }

    // Groups that go on past a page: the heading on every page, the group headers again at the
    // top of the next page, each subtotal once with its own rows only, the total at the end.
    void groupsAcrossPages()
    {
        Datos d;
        d.registro({QStringLiteral("Mi título"), QDateTime(QDate(2024, 1, 1), QTime()), QDateTime(QDate(2024, 3, 31), QTime()),
                    QStringLiteral("Situación: Todos")});
        // zone 01: 60 lines of customer C1 and 2 of C2 (more than a page); zone 02: one line.
        for (int i = 0; i < 60; ++i)
            d.lineas.addRow({QStringLiteral("01"), QStringLiteral("Zona Centro"), QStringLiteral("C1"), 1.25});
        d.lineas.addRow({QStringLiteral("01"), QStringLiteral("Zona Centro"), QStringLiteral("C2"), 10.0});
        d.lineas.addRow({QStringLiteral("01"), QStringLiteral("Zona Centro"), QStringLiteral("C2"), 5.5});
        // CLIENTE is C2 here as in the row before, but the zone changes. The inner group must
        // close and open again with the outer one, or this 100 would be added to the 15,50 of zone
        // 01.
        d.lineas.addRow({QStringLiteral("02"), QStringLiteral("Zona Este"), QStringLiteral("C2"), 100.0});
        const QStringList paginas = d.paginas(agrupada());
        // The checks on paginas[1] below need a second page to exist.
        QVERIFY2(paginas.size() >= 2, qPrintable(paginas.join(QStringLiteral("\n---\n"))));
        const QString todo = paginas.join(QLatin1Char('\n'));
        for (int p = 0; p < paginas.size(); ++p) {
            QVERIFY(paginas[p].contains(QStringLiteral("Ventas por Zonas")));
            QVERIFY(paginas[p].contains(QStringLiteral("Mi título")));
            // The number of pages is known only when the whole report has been laid out, yet the
            // first page must show it too.
            QVERIFY(paginas[p].contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(paginas.size())));
            QVERIFY(paginas[p].contains(QStringLiteral("Fechas: 01/01/2024 a 31/03/2024")));
        }
        // The first zone's header again on the second page, before its rows go on.
        QVERIFY(paginas[1].contains(QStringLiteral("Zona:\n01\nZona Centro")));
        // Two zones and three customer groups: C1 and C2 in zone 01, C2 in zone 02. A subtotal
        // printed again at a page break would raise these counts.
        QCOMPARE(todo.count(QStringLiteral("Total Zona")), 2);
        QCOMPARE(todo.count(QStringLiteral("Total Cliente")), 3);
        // 60 lines of 1,25 make 75,00; with the 10,00 and 5,50 of C2, zone 01 comes to 90,50. A
        // caption and its amount are neighbouring lines in the page's text, hence the line break
        // between them.
        QVERIFY(todo.contains(QStringLiteral("Total Cliente\n75,00")));   // C1 in zone 01
        QVERIFY(todo.contains(QStringLiteral("Total Cliente\n15,50")));   // C2 in zone 01
        QVERIFY(todo.contains(QStringLiteral("Total Zona\n90,50")));
        QVERIFY(todo.contains(QStringLiteral("Total Cliente\n100,00")));  // C2 again, in zone 02
        QVERIFY(todo.contains(QStringLiteral("Total Zona\n100,00")));
        // 90,50 of zone 01 and 100,00 of zone 02.
        QVERIFY(paginas.last().contains(QStringLiteral("TOTALES\n190,50")));
    }

    // What the heading says of the selection record: the ranges set and only those, a range with
    // one end, names only where there are names, no period without dates.
    void theHeadingPrintsWhatTheRecordHolds_data()
    {
        // Each row has twelve values in the order of the fields of Datos, then the texts the
        // heading must hold and those it must not.
        QTest::addColumn<QList<QVariant>>("registro");
        QTest::addColumn<QStringList>("esta");
        QTest::addColumn<QStringList>("noEsta");
        const QVariant n;
        // The " a " that joins the two ends of a range must be missing too, or an empty range
        // would have left it behind.
        QTest::newRow("nothing chosen") << QList<QVariant>{n, n, n, n, n, n, n, n, n, n, n, n} << QStringList{}
                                        << QStringList{"Fechas:", "Agentes:", "Clientes:", " a "};
        // The agent has a start and no end, so nothing may follow the name; "Lucía Peña a" would
        // be a range left open.
        QTest::newRow("one agent, customers with names")
            << QList<QVariant>{n, n, n, n, "04", "Lucía Peña", n, n, "0000001", "Bar Muñoz", "0000004", "Œnoteca"}
            << QStringList{"Agentes: 04 Lucía Peña", "Clientes: 0000001 Bar Muñoz a 0000004 Œnoteca"}
            << QStringList{"Fechas:", "Lucía Peña a"};
        // These names are empty text, not null, and must count as no name, without a second blank
        // before the " a ".
        QTest::newRow("customers without names")
            << QList<QVariant>{n, n, n, n, n, n, n, n, "0000001", "", "0000004", ""} << QStringList{"Clientes: 0000001 a 0000004"}
            << QStringList{"Agentes:"};
    }
    void theHeadingPrintsWhatTheRecordHolds()
    {
        QFETCH(QList<QVariant>, registro);
        QFETCH(QStringList, esta);
        QFETCH(QStringList, noEsta);
        Datos d;
        d.registro(registro);
        // One line is enough to print a page, and keeps the report to a single one, so the whole
        // heading is in paginas[0].
        d.lineas.addRow({QStringLiteral("01"), QStringLiteral("Zona Centro"), QStringLiteral("C1"), 1.0});
        const QStringList paginas = d.paginas(agrupada());
        QCOMPARE(paginas.size(), 1);
        QVERIFY2(!paginas[0].startsWith(QStringLiteral("ERROR")), qPrintable(paginas[0]));
        // the heading: the lines above the column titles
        const QString cabecera = paginas[0].left(paginas[0].indexOf(QStringLiteral("Zona\nCliente\nImporte")));
        // The text was cut at the column titles so that words of the groups and lines cannot
        // answer for the heading. If the titles were not found, left(-1) would give the whole
        // page.
        for (const QString &t : esta)
            QVERIFY2(cabecera.contains(t), qPrintable(t + QStringLiteral(" in:\n") + cabecera));
        for (const QString &t : noEsta)
            QVERIFY2(!cabecera.contains(t), qPrintable(t + QStringLiteral(" in:\n") + cabecera));
    }
};

QTEST_MAIN(tst_PlantillaListado)
#include "tst_plantillalistado.moc"
