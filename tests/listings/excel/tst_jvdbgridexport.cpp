/*
 * Exports small in-memory tables to .xlsx workbooks through TJvDBGridExcelExport and checks what a
 * reader finds in them. The usual path is a table, a data source, a TRejillaExportacion over it
 * and the exporter, which writes a file that libroexcel::leer turns back into cells, formats and
 * widths. Most tests go through exportar(), while those needing another dataset type, a failing
 * disk or a missing grid set up the exporter themselves. Expected rows are compact text: cells
 * separated by "|", each with a type prefix such as "s:" or "n:", nothing for an empty cell, and a
 * newline closing each row.
 */
#include "core/data/obtenertextocampo.h"
#include "listings/excel/jvdbgridexport.h"

#include "core/data/tqnrxmemorydata.h"
#include "platform/dataset/datasource.h"

#include "platform/files/filestore.h"
#include "tests/listings/excel/tablaprueba.h"
#include "tests/support/libroexcel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using data::FieldType;

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. The temporary folder is shared by them all and goes away with the object,
// so each test picks its own file name to keep its workbook apart from the others.
class tst_JvDBGridExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString ruta(const QString &nombre) const { return m_dir.filePath(nombre); }

    // Exports the table's grid with the captions given; the sheet read back.
    libroexcel::Hoja exportar(TablaPrueba &t, const QStringList &columnas, const QString &nombre,
                              TJvDBGridExcelExport *exportador = nullptr)
    {
        // The grid lives only for this call. It reads the table through t.fuente, so fields and
        // records must be in place before exportar() is called.
        TRejillaExportacion rejilla;
        rejilla.DataSource = &t.fuente;
        TJvDBGridExcelExport propio;
        // A caller passes its own exporter when it needs options set beforehand (AutoFit,
        // NombreHoja, OnProgress). Grid, FileName and ColumnasVisualizar are overwritten here in
        // either case.
        TJvDBGridExcelExport &e = exportador ? *exportador : propio;
        e.Grid = &rejilla;
        e.FileName = ruta(nombre);
        e.ColumnasVisualizar = columnas;
        e.ExportGrid();
        // An exporter passed in outlives the local grid, so its pointer is cleared before the grid
        // is destroyed.
        e.Grid = nullptr;
        // A failed save comes back as a Hoja with no rows and the reason in its error, so callers
        // that check hoja.error print why instead of a bare size mismatch.
        if (!e.Guardado())
            return {{}, {}, QStringLiteral("not saved: ") + e.LastExceptionMessage()};
        return libroexcel::leer(ruta(nombre));
    }

private slots:
    // 53 columns are enough to cross both places where column letters carry: 26 is Z and 27 is AA,
    // then 52 is AZ and 53 is BA. Captions and values are both numbered, so a shifted column shows
    // up as the wrong number.
    void outputColumnsTakeTheirLetters()
    {
        TablaPrueba t;
        QStringList titulos;
        QVariantList valores;
        for (int i = 1; i <= 53; ++i) {
            t.campo(QStringLiteral("C%1").arg(i), FieldType::String, QStringLiteral("Columna %1").arg(i));
            titulos << QStringLiteral("Columna %1").arg(i);
            valores << QStringLiteral("v%1").arg(i);
        }
        t.fila(valores);
        const libroexcel::Hoja hoja = exportar(t, titulos, QStringLiteral("letras.xlsx"));
        QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
        // One caption row and one record.
        QCOMPARE(hoja.filas.size(), 2);
        QCOMPARE(hoja.filas[0].size(), 53);
        QCOMPARE(hoja.celda(QStringLiteral("A1")).valor, QStringLiteral("Columna 1"));
        QCOMPARE(hoja.celda(QStringLiteral("Z1")).valor, QStringLiteral("Columna 26"));
        QCOMPARE(hoja.celda(QStringLiteral("AA1")).valor, QStringLiteral("Columna 27"));
        QCOMPARE(hoja.celda(QStringLiteral("AZ1")).valor, QStringLiteral("Columna 52"));
        QCOMPARE(hoja.celda(QStringLiteral("BA1")).valor, QStringLiteral("Columna 53"));
        QCOMPARE(hoja.celda(QStringLiteral("AA2")).valor, QStringLiteral("v27"));
        QCOMPARE(hoja.celda(QStringLiteral("AZ2")).valor, QStringLiteral("v52"));
        QCOMPARE(hoja.celda(QStringLiteral("BA2")).valor, QStringLiteral("v53"));
    }

    // Each row gives the captions asked for and the whole sheet expected, all against the same
    // five-field table built in the test below.
    void captionsAreMatchedToGridTitles_data()
    {
        QTest::addColumn<QStringList>("columnas");
        QTest::addColumn<QString>("filas");
        QTest::newRow("in the order asked") << QStringList{"Importe", "Código"} << "s:Importe|s:Código\nn:12.5|s:A-1\n";
        // Cells are placed by output position, not by index in the request: Importe is third in
        // the list but lands in column B because the second caption matches nothing.
        QTest::newRow("an unknown caption drops out, the next moves left")
            << QStringList{"Código", "No existe", "Importe"} << "s:Código|s:Importe\ns:A-1|n:12.5\n";
        // DOBLE1 and DOBLE2 share the caption "Doble". Asking for it once gives one column,
        // holding "segundo" from DOBLE2.
        QTest::newRow("a duplicate caption takes the later column") << QStringList{"Doble"} << "s:Doble\ns:segundo\n";
        // The second line starts with "|": the blob's cell is empty but still keeps its column, so
        // Código stays in B.
        QTest::newRow("a blob gives its caption only") << QStringList{"Foto", "Código"} << "s:Foto|s:Código\n|s:A-1\n";
        // "código" differs from the title "Código" only in case, and that is enough to drop it
        // like an unknown caption.
        QTest::newRow("captions are compared exactly") << QStringList{"código", "Importe"} << "s:Importe\nn:12.5\n";
        QTest::newRow("no captions, no cells") << QStringList{} << "";
    }
    void captionsAreMatchedToGridTitles()
    {
        QFETCH(QStringList, columnas);
        QFETCH(QString, filas);
        TablaPrueba t;
        t.campo(QStringLiteral("CODIGO"), FieldType::String, QStringLiteral("Código"));
        t.campo(QStringLiteral("IMPORTE"), FieldType::Float, QStringLiteral("Importe"));
        t.campo(QStringLiteral("FOTO"), FieldType::Blob, QStringLiteral("Foto"));
        t.campo(QStringLiteral("DOBLE1"), FieldType::String, QStringLiteral("Doble"));
        t.campo(QStringLiteral("DOBLE2"), FieldType::String, QStringLiteral("Doble"));
        // The blob holds real bytes, so its empty cell in the sheet can't be put down to a null
        // field.
        t.fila({QStringLiteral("A-1"), 12.5, QByteArray("\x89PNG"), QStringLiteral("primero"), QStringLiteral("segundo")});
        const libroexcel::Hoja hoja = exportar(t, columnas, QStringLiteral("titulos.xlsx"));
        QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
        QCOMPARE(libroexcel::filasTipadas(hoja), filas);
    }

    // Hiding is checked at two levels: the grid builds no column for an invisible field, and the
    // exporter then treats that field's caption as unknown, leaving Código in column A.
    void hiddenFieldsAreNoGridColumns()
    {
        TablaPrueba t;
        t.campo(QStringLiteral("CODIGO"), FieldType::String, QStringLiteral("Código"));
        t.campo(QStringLiteral("OCULTO"), FieldType::String, QStringLiteral("Oculto"))->setVisible(false);
        t.fila({QStringLiteral("A-1"), QStringLiteral("x")});
        TRejillaExportacion rejilla;
        rejilla.DataSource = &t.fuente;
        const auto columnas = rejilla.Columnas();
        // The cast gives both sides of QCOMPARE the same type, which the macro needs.
        QCOMPARE(columnas.size(), size_t(1));
        QCOMPARE(columnas[0].Titulo, QStringLiteral("Código"));
        const libroexcel::Hoja hoja = exportar(t, {QStringLiteral("Oculto"), QStringLiteral("Código")}, QStringLiteral("ocultos.xlsx"));
        QCOMPARE(libroexcel::filasTipadas(hoja), QStringLiteral("s:Código\ns:A-1\n"));
    }

    void anEmptyDatasetGivesTheCaptionRowOnly()
    {
        TablaPrueba t;
        t.campo(QStringLiteral("CODIGO"), FieldType::String, QStringLiteral("Código"));
        t.campo(QStringLiteral("IMPORTE"), FieldType::Float, QStringLiteral("Importe"));
        // fila() opens the table on its first record. With no record to add, it has to be opened
        // here to be active and empty.
        t.ds.open();
        QVector<unsigned> posiciones;
        TJvDBGridExcelExport e;
        // A QCOMPARE that fails inside the callback returns from the callback only. The export
        // goes on, but the test is already marked as failed.
        e.OnProgress = [&](TJvCustomDBGridExport &, unsigned, unsigned maximo, unsigned posicion, const QString &, bool &) {
            QCOMPARE(maximo, 0u);
            posiciones << posicion;
        };
        const libroexcel::Hoja hoja = exportar(t, {QStringLiteral("Código"), QStringLiteral("Importe")}, QStringLiteral("vacio.xlsx"), &e);
        QCOMPARE(libroexcel::filasTipadas(hoja), QStringLiteral("s:Código|s:Importe\n"));
        // Progress is reported once at the start and once at the end even with no records, and
        // both positions are 0 because the maximum is 0. The parentheses keep the commas in the
        // braces from splitting the macro's arguments.
        QCOMPARE(posiciones, (QVector<unsigned>{0, 0}));
    }

    // The field's type decides the cell's type, not the look of the value: "007" and "12,5" are in
    // a String field and must stay text, with the leading zeros and the comma kept. The line break
    // in the memo must survive as well.
    void valuesKeepTheirTypes()
    {
        TablaPrueba t;
        t.campo(QStringLiteral("CODIGO"), FieldType::String, QStringLiteral("Código"));
        t.campo(QStringLiteral("NOMBRE"), FieldType::String, QStringLiteral("Nombre"));
        t.campo(QStringLiteral("UNIDADES"), FieldType::Integer, QStringLiteral("Unidades"));
        t.campo(QStringLiteral("IMPORTE"), FieldType::Currency, QStringLiteral("Importe"));
        t.campo(QStringLiteral("FECHA"), FieldType::Date, QStringLiteral("Fecha"));
        t.campo(QStringLiteral("ALTA"), FieldType::DateTime, QStringLiteral("Alta"));
        t.campo(QStringLiteral("ACTIVO"), FieldType::Boolean, QStringLiteral("Activo"));
        t.campo(QStringLiteral("NOTAS"), FieldType::Memo, QStringLiteral("Notas"));
        t.fila({QStringLiteral("007"), QStringLiteral("Distribuciones Peñalara «Ñ» 5 €"), 42, 1234.5, QDate(2026, 1, 31),
                QDateTime(QDate(2026, 2, 28), QTime(13, 45, 10)), true, QStringLiteral("línea 1\nlínea 2")});
        // Nulls give empty cells, while false is a value and is written as one. After -3, the
        // three nulls for Importe, Fecha and Alta give the run "||||" before b:False, and the
        // closing "|" is the null Notas.
        t.fila({QStringLiteral("12,5"), QVariant(), -3, QVariant(), QVariant(), QVariant(), false, QVariant()});
        const QStringList todas{"Código", "Nombre", "Unidades", "Importe", "Fecha", "Alta", "Activo", "Notas"};
        const libroexcel::Hoja hoja = exportar(t, todas, QStringLiteral("tipos.xlsx"));
        QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
        QCOMPARE(libroexcel::filasTipadas(hoja), QStringLiteral("s:Código|s:Nombre|s:Unidades|s:Importe|s:Fecha|s:Alta|s:Activo|s:Notas\n"
                                                    "s:007|s:Distribuciones Peñalara «Ñ» 5 €|n:42.0|n:1234.5|d:2026-01-31T00:00:00"
                                                    "|d:2026-02-28T13:45:10|b:True|s:línea 1\nlínea 2\n"
                                                    "s:12,5||n:-3.0||||b:False|\n"));
    }

    void datesAndAmountsAsTheGridShowsThem()
    {
        // A date read as a timestamp shows its time only when the grid does; an amount holds the
        // value the grid shows, not its binary noise; the sheet takes the report's name.
        TablaPrueba t;
        // FECHA has no display format and its value falls at midnight, so the cell gets the
        // date-only format. ALTA has no format either, but its 8:30 brings in the time part.
        t.campo(QStringLiteral("FECHA"), FieldType::DateTime, QStringLiteral("Fecha"));
        data::Field *conFormato = t.campo(QStringLiteral("ENTREGA"), FieldType::DateTime, QStringLiteral("Entrega"));
        // ENTREGA holds 8:00, yet this format shows no time, so the cell's format must show none
        // either.
        conFormato->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        t.campo(QStringLiteral("ALTA"), FieldType::DateTime, QStringLiteral("Alta"));
        t.campo(QStringLiteral("SUMA"), FieldType::Float, QStringLiteral("Suma"));
        data::Field *importe = t.campo(QStringLiteral("IMPORTE"), FieldType::Float, QStringLiteral("Importe"));
        importe->setDisplayFormat(QStringLiteral("#,##0.00"));
        // The last two values test rounding: 53.87000000000003 has no format and must be stored as
        // 53.87, while 1234.5678 follows its two-decimal format and becomes 1234.57.
        t.fila({QDateTime(QDate(2026, 11, 29), QTime(0, 0)), QDateTime(QDate(2026, 11, 29), QTime(8, 0)),
                QDateTime(QDate(2026, 11, 29), QTime(8, 30)), 53.87000000000003, 1234.5678});
        TJvDBGridExcelExport e;
        e.NombreHoja = QStringLiteral("Ventas: Agrupadas [por cliente] / familia y artículo");
        const libroexcel::Hoja hoja = exportar(t, {"Fecha", "Entrega", "Alta", "Suma", "Importe"}, QStringLiteral("formatos.xlsx"), &e);
        QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
        // The characters : [ ] / are removed and the rest is cut to Excel's limit of 31
        // characters. The double space is what remains on either side of the slash, and the "f" of
        // "familia" is the 31st character.
        QCOMPARE(hoja.nombre, QStringLiteral("Ventas Agrupadas por cliente  f"));
        QCOMPARE(hoja.celda(QStringLiteral("A2")).formato, QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(hoja.celda(QStringLiteral("B2")).formato, QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(hoja.celda(QStringLiteral("C2")).formato, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
        QCOMPARE(hoja.celda(QStringLiteral("D2")).repr, QStringLiteral("53.87"));
        QCOMPARE(hoja.celda(QStringLiteral("E2")).repr, QStringLiteral("1234.57"));
        QCOMPARE(hoja.celda(QStringLiteral("E2")).formato, QStringLiteral("#,##0.00"));
    }

    // Uses TqnRxMemoryData, which has the display descriptors. exportar() accepts only a
    // TablaPrueba, so the source, grid and exporter are wired by hand.
    void numbersKeepTheirDisplayDescriptorsFormat()
    {
        // A report's numbers show through their display descriptors (decimals, the currency's
        // symbol, "%"): each cell holds the number shown and carries that format.
        TqnRxMemoryData t;
        t.addField(QStringLiteral("IMPORTE"), FieldType::Float)->setDisplayLabel(QStringLiteral("Importe"));
        t.addField(QStringLiteral("CANTIDAD"), FieldType::Float)->setDisplayLabel(QStringLiteral("Cantidad"));
        t.addField(QStringLiteral("DESCUENTO"), FieldType::Float)->setDisplayLabel(QStringLiteral("Dto."));
        t.addField(QStringLiteral("SINFORMATO"), FieldType::Float)->setDisplayLabel(QStringLiteral("Sin formato"));
        t.open();
        // The factor 2.0 divides the stored amount and the 2 after it sets the decimals: 2685.25 /
        // 2 = 1342.625, shown and written as 1342.63. The " €" ends up as quoted literal text at
        // the end of the cell's format.
        t.SetqnCampo(t.fieldByName(QStringLiteral("IMPORTE")), 1, -1, QStringLiteral("*"), 2.0, 2, true, {},
                     QStringLiteral(" €"), true);
        t.SetqnCampo(t.fieldByName(QStringLiteral("CANTIDAD")), 2, -1, QStringLiteral("*"), 1.0, 3, true, {}, {}, true);
        // The false in place of true turns off digit grouping, so this format starts with "#0"
        // where the other two start with "#,##0".
        t.SetqnCampo(t.fieldByName(QStringLiteral("DESCUENTO")), 3, -1, QStringLiteral("*"), 1.0, 1, false, {},
                     QStringLiteral("%"), true);
        // SINFORMATO is left without a descriptor and without this handler, so its cell must keep
        // Excel's "General" format.
        for (const char *c : {"IMPORTE", "CANTIDAD", "DESCUENTO"})
            t.fieldByName(QLatin1String(c))->onGetText = ObtenerTextoCampo;
        t.append();
        t.fieldByName(QStringLiteral("IMPORTE"))->setAsFloat(2685.25);
        t.fieldByName(QStringLiteral("CANTIDAD"))->setAsFloat(80.5);
        t.fieldByName(QStringLiteral("DESCUENTO"))->setAsFloat(12.5);
        t.fieldByName(QStringLiteral("SINFORMATO"))->setAsFloat(50);
        t.post();
        data::DataSource fuente;
        fuente.setDataSet(&t);
        TRejillaExportacion rejilla;
        rejilla.DataSource = &fuente;
        TJvDBGridExcelExport e;
        e.Grid = &rejilla;
        e.FileName = ruta(QStringLiteral("descriptores.xlsx"));
        // Columns are asked for by caption, not by field name, hence "Dto." for DESCUENTO.
        e.ColumnasVisualizar = {"Importe", "Cantidad", "Dto.", "Sin formato"};
        e.ExportGrid();
        const libroexcel::Hoja hoja = libroexcel::leer(e.FileName);
        QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
        QCOMPARE(hoja.celda(QStringLiteral("A2")).repr, QStringLiteral("1342.63"));  // in the currency shown
        QCOMPARE(hoja.celda(QStringLiteral("A2")).formato, QStringLiteral("#,##0.00\" €\""));
        QCOMPARE(hoja.celda(QStringLiteral("B2")).repr, QStringLiteral("80.5"));
        QCOMPARE(hoja.celda(QStringLiteral("B2")).formato, QStringLiteral("#,##0.000"));
        QCOMPARE(hoja.celda(QStringLiteral("C2")).formato, QStringLiteral("#0.0\"%\""));
        QCOMPARE(hoja.celda(QStringLiteral("D2")).formato, QStringLiteral("General"));
    }

    // These rows feed NombreHojaValido only. The date and rounding checks in the test use fixed
    // inputs and simply repeat for each row.
    void sheetNamesAndFormats_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("empty") << QString() << QStringLiteral("Hoja1");
        // Nothing is left once the forbidden characters are gone, so the default name is used.
        QTest::newRow("forbidden characters only") << QStringLiteral("[]:*?/\\") << QStringLiteral("Hoja1");
        QTest::newRow("quotes at the ends") << QStringLiteral("'Informe'") << QStringLiteral("Informe");
        // The colon must go before the cut to 31 characters. Without it, "Informe Presupuestos de
        // Venta D" is exactly 31 long; cutting first would spend one place on the colon and lose
        // the "D".
        QTest::newRow("long") << QStringLiteral("Informe Presupuestos de Venta: Detalle Por Artículo")
                              << QStringLiteral("Informe Presupuestos de Venta D");
    }
    void sheetNamesAndFormats()
    {
        QFETCH(QString, texto);
        QFETCH(QString, nombre);
        QCOMPARE(TJvDBGridExcelExport::NombreHojaValido(texto), nombre);
        // Minutes are "nn" in the display format but "mm" in Excel, which tells them from months
        // by the neighbouring hours. The month's "mm" passes through unchanged.
        QCOMPARE(TJvDBGridExcelExport::FormatoFechaExcel(QStringLiteral("dd/mm/yyyy hh:nn")), QStringLiteral("dd/mm/yyyy hh:mm"));
        QCOMPARE(RedondeadoSegunFormato(2.0000000000000004, QString()), 2.0);
        QCOMPARE(RedondeadoSegunFormato(90.3099999999999, QStringLiteral("#,##0.00")), 90.31);
        // A format with no decimal places rounds to a whole number, so 7.25 gives 7.
        QCOMPARE(RedondeadoSegunFormato(7.25, QStringLiteral("0")), 7.0);
    }

    void columnsAreSizedToTheirValues()
    {
        TablaPrueba t;
        t.campo(QStringLiteral("A"), FieldType::String, QStringLiteral("A"));
        t.campo(QStringLiteral("B"), FieldType::String, QStringLiteral("B"));
        t.fila({QStringLiteral("x"), QStringLiteral("un nombre bastante más largo que el otro")});
        TJvDBGridExcelExport e;
        e.AutoFit = true;
        const libroexcel::Hoja hoja = exportar(t, {QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("anchos.xlsx"), &e);
        QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
        // Both widths must be present in the sheet before they are compared, so that a missing
        // width for A can't pass as a narrow column.
        QVERIFY(hoja.anchos.contains(QStringLiteral("A")) && hoja.anchos.contains(QStringLiteral("B")));
        // The text in B is 40 characters long, so the column must be wider than its content. A has
        // one character in both caption and value and must stay narrow, which shows that each
        // column is sized on its own.
        QVERIFY(hoja.anchos[QStringLiteral("B")] > 40);
        QVERIFY(hoja.anchos[QStringLiteral("A")] < 10);
    }

    // The export walks the whole table, so it must put the cursor back afterwards and keep
    // controls disabled while it moves.
    void theDatasetStaysOnItsRecord()
    {
        TablaPrueba t;
        t.campo(QStringLiteral("CODIGO"), FieldType::String, QStringLiteral("Código"));
        for (const char *c : {"A", "B", "C"})
            t.fila({QString::fromLatin1(c)});
        // The middle record is chosen on purpose: adding rows leaves the cursor on the last one
        // and a walk could end at either end, so being on 2 afterwards means the position was
        // restored.
        t.ds.setRecNo(2);
        int avisos = 0;
        connect(&t.fuente, &data::DataSource::currentChanged, this, [&] { ++avisos; });
        QVector<unsigned> posiciones;
        TJvDBGridExcelExport e;
        e.OnProgress = [&](TJvCustomDBGridExport &, unsigned minimo, unsigned maximo, unsigned posicion, const QString &texto,
                           bool &) {
            QCOMPARE(minimo, 0u);
            QCOMPARE(maximo, 3u);
            QCOMPARE(texto, QStringLiteral("Exporting to MS Excel..."));
            // Only the opening call, at position 0, may arrive while controls are still enabled.
            // The calls for the records and the closing one must find them disabled.
            QVERIFY(t.ds.controlsDisabled() || posicion == 0);
            posiciones << posicion;
        };
        const libroexcel::Hoja hoja = exportar(t, {QStringLiteral("Código")}, QStringLiteral("posicion.xlsx"), &e);
        QCOMPARE(libroexcel::filasTipadas(hoja), QStringLiteral("s:Código\ns:A\ns:B\ns:C\n"));
        QCOMPARE(t.ds.recNo(), 2);
        QCOMPARE(t.ds.field(0)->asString(), QStringLiteral("B"));
        QVERIFY(!t.ds.controlsDisabled());
        // 0 opens the export, 1 to 3 follow the records, and the closing call repeats the maximum.
        QCOMPARE(posiciones, (QVector<unsigned>{0, 1, 2, 3, 3}));
    }

    // fallaDisco also decides whether the folder and an old workbook exist, so the "does not fit"
    // row sets it too. In that row noCabe keeps the fsync replacement out, leaving the size limit
    // as the only cause of failure.
    void aFailedExportLeavesTheOldWorkbook_data()
    {
        QTest::addColumn<bool>("fallaDisco");
        QTest::addColumn<bool>("noCabe");
        QTest::addColumn<QString>("dicho");
        QTest::newRow("flush to disk fails") << true << false << QString();
        QTest::newRow("folder missing") << false << false << QString();
        // the workbook's own writes fail (as on a full disk): said in Spanish, not as the zip
        // library's code
        QTest::newRow("workbook does not fit") << true << true << QStringLiteral("el fichero es demasiado grande");
    }
    // Whatever step fails, the export must report it through Guardado() and
    // LastExceptionMessage(), name the target file, leave no extra file behind and keep the old
    // workbook's bytes.
    void aFailedExportLeavesTheOldWorkbook()
    {
        QFETCH(bool, fallaDisco);
        QFETCH(bool, noCabe);
        QFETCH(QString, dicho);
        TablaPrueba t;
        t.campo(QStringLiteral("CODIGO"), FieldType::String, QStringLiteral("Código"));
        t.fila({QStringLiteral("A")});
        const QString carpeta = fallaDisco ? m_dir.path() : m_dir.filePath(QStringLiteral("no-existe"));
        const QString fichero = QDir(carpeta).filePath(QStringLiteral("anterior.xlsx"));
        if (fallaDisco) {
            QFile viejo(fichero);
            QVERIFY(viejo.open(QIODevice::WriteOnly));
            viejo.write("libro anterior");
            viejo.close();
            if (!noCabe) {
                // Only fsync is replaced. It fails as a disk error would, with -1 and errno set to
                // EIO, after the workbook's data has been written.
                files::SystemCalls fallos;
                fallos.fsync = [](int) {
                    errno = EIO;
                    return -1;
                };
                files::setSystemCallsForTests(fallos);
            }
        }
        // No file of this process may grow past 1 KB while the workbook is written.
        rlimit antesLimite {};
        ::getrlimit(RLIMIT_FSIZE, &antesLimite);
        // Going past the size limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored, the write returns an error (EFBIG) that the exporter can report.
        auto *senalAntes = std::signal(SIGXFSZ, SIG_IGN);
        if (noCabe) {
            rlimit corto = antesLimite;
            // Only the soft limit is lowered. The hard limit stays as it was, so the process may
            // raise the soft one again afterwards.
            corto.rlim_cur = 1024;
            ::setrlimit(RLIMIT_FSIZE, &corto);
        }
        TRejillaExportacion rejilla;
        rejilla.DataSource = &t.fuente;
        TJvDBGridExcelExport e;
        e.Grid = &rejilla;
        e.FileName = fichero;
        e.ColumnasVisualizar = {QStringLiteral("Código")};
        // The folder already holds workbooks from other tests, so the check compares listings from
        // before and after instead of expecting fixed names. Hidden files are included so that a
        // temporary file with a leading dot would be noticed.
        const QStringList antes = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        e.ExportGrid();
        ::setrlimit(RLIMIT_FSIZE, &antesLimite);
        // The limit, the signal handler and the system calls are all restored before the first
        // check. A failing QVERIFY returns at once and would otherwise leave them in force for the
        // tests that follow.
        std::signal(SIGXFSZ, senalAntes);
        files::setSystemCallsForTests({});
        QVERIFY(!e.Guardado());
        QVERIFY(e.LastExceptionMessage().contains(fichero));
        QVERIFY2(e.LastExceptionMessage().contains(dicho), qPrintable(e.LastExceptionMessage()));
        // The zip library's own wording must not reach the message shown to the user.
        QVERIFY2(!e.LastExceptionMessage().contains(QLatin1String("Zip")), qPrintable(e.LastExceptionMessage()));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), antes); // no temporary file left
        if (fallaDisco) {
            QFile viejo(fichero);
            QVERIFY(viejo.open(QIODevice::ReadOnly));
            QCOMPARE(viejo.readAll(), QByteArray("libro anterior"));
        }
    }

    // The old file is plain text, not a workbook, so reading the new rows back from the same path
    // proves that its content was replaced.
    void aGoodExportReplacesTheOldWorkbook()
    {
        TablaPrueba t;
        t.campo(QStringLiteral("CODIGO"), FieldType::String, QStringLiteral("Código"));
        t.fila({QStringLiteral("nuevo")});
        QFile viejo(ruta(QStringLiteral("reemplazo.xlsx")));
        QVERIFY(viejo.open(QIODevice::WriteOnly));
        viejo.write("libro anterior");
        viejo.close();
        const libroexcel::Hoja hoja = exportar(t, {QStringLiteral("Código")}, QStringLiteral("reemplazo.xlsx"));
        QCOMPARE(libroexcel::filasTipadas(hoja), QStringLiteral("s:Código\ns:nuevo\n"));
    }

    // A missing grid or dataset is thrown to the caller, unlike a failed write, which ExportGrid()
    // keeps to itself and reports through Guardado(). The same exporter is used for both cases, so
    // it must remain usable after the first exception.
    void withoutGridOrDatasetItRefuses()
    {
        TJvDBGridExcelExport e;
        try {
            e.ExportGrid();
            QFAIL("no error");
        } catch (const EJvExportDBGridException &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("No grid assigned"));
        }
        // The second case gets one step further: there is a grid with a data source, but the
        // source has no dataset.
        TRejillaExportacion rejilla;
        data::DataSource fuente;
        rejilla.DataSource = &fuente;
        e.Grid = &rejilla;
        try {
            e.ExportGrid();
            QFAIL("no error");
        } catch (const EJvExportDBGridException &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Dataset or DataSource unassigned"));
        }
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here,
// after the class, for the slots to be found and linked.
QTEST_MAIN(tst_JvDBGridExport)
#include "tst_jvdbgridexport.moc"
