/*
 * Checks the column chooser of the Excel export from the outside: the tests fill its lists, move
 * columns, save and load sets, accept, and then read back the .ini files and the xlsx workbooks it
 * leaves on disk. The shared table is filled once, while init gives every test and data row a
 * fresh folder, so files of one run cannot show up in the next. Tests that expect a prompt build a
 * recording presenter before the dialog; it supplies the answers and keeps what was shown. The
 * answers have to be set before the call that prompts, and files of saved sets before the dialog
 * is shown.
 */
#include "listings/excel/tformexportacionexcell.h"

#include "controls/grid/tqndbgrid.h"

#include "controls/progress/tformprogreso.h"
#include "controls/progress/tqprogressbar.h"
#include "platform/ini/inifile.h"
#include "platform/text/cp1252.h"
#include "tests/listings/excel/tablaprueba.h"
#include "tests/support/libroexcel.h"
#include "tests/support/presentadorgrabador.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using data::FieldType;

namespace {

// Reads the texts from top to bottom, so a comparison with the result checks the order of the
// columns as well as their presence.
QStringList elementos(const QListWidget *lista)
{
    QStringList out;
    for (int i = 0; i < lista->count(); ++i)
        out << lista->item(i)->text();
    return out;
}

// Has to return void, because QVERIFY leaves the function with a bare return. Without the Text
// flag the bytes reach the disk unchanged, so "\r\n" stays as written, and an earlier file of that
// name is replaced.
void escribirFichero(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The "<missing>" text keeps a file that cannot be opened apart from one that is empty, and shows
// up as such in a failed comparison.
QByteArray leerFichero(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// Qt Test runs the private slots as tests, apart from initTestCase, init, cleanupTestCase and the
// _data functions that feed the test of the same name. The tests share m_tabla, so none may change
// its fields or rows; a test that needs others builds its own table.
class tst_TFormExportacionExcell : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Folder of the running test or data row, set anew by init. It lies below m_dir, whose
    // destructor removes the whole tree.
    QString m_carpeta;
    TablaPrueba m_tabla;

    // A dialog over the test table with the prefix, shown so that its lists are filled.
    std::unique_ptr<TFormExportacionExcell> dialogo(const QString &prefijo = QStringLiteral("Excel_Prueba_"))
    {
        // The source and the prefix go in before show, since showing fills the lists. The dialog
        // works on the source of m_tabla, which as a member outlives every dialog made here.
        auto d = std::make_unique<TFormExportacionExcell>();
        d->Inicializar(&m_tabla.fuente, prefijo);
        d->show();
        return d;
    }

private slots:
    void initTestCase()
    {
        m_tabla.campo(QStringLiteral("CODIGO"), FieldType::String, QStringLiteral("Código"));
        m_tabla.campo(QStringLiteral("NOMBRE"), FieldType::String, QStringLiteral("Nombre"));
        m_tabla.campo(QStringLiteral("IMPORTE"), FieldType::Float, QStringLiteral("Importe"));
        // The one invisible field: it must not turn up in the chooser, so the tests expect three
        // columns although each row has four values.
        m_tabla.campo(QStringLiteral("OCULTO"), FieldType::String, QStringLiteral("Oculto"))->setVisible(false);
        // "007" has to reach the sheet as text and not as the number 7, and the accented letters
        // exercise the encoding.
        m_tabla.fila({QStringLiteral("007"), QStringLiteral("Peñalara"), 12.5, QStringLiteral("x")});
        m_tabla.fila({QStringLiteral("A-1"), QStringLiteral("Búho"), 3.0, QStringLiteral("y")});
        m_tabla.ds.first();
    }

    void init()
    {
        // The data tag is null in a test without data, which leaves just the dash at the end, as
        // in "columnsMove-". With data, each row gets its own folder, as in
        // "aNameTypedAsXlsGetsAWorkbookName-.xls".
        m_carpeta = m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('-')
                                   + QString::fromUtf8(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(m_carpeta));
        // A static setting, so it is made here, before the test builds its first dialog.
        TFormExportacionExcell::setCarpetaColumnas(m_carpeta);
    }
    // The static folder would otherwise go on naming a directory that disappears along with m_dir.
    void cleanupTestCase() { TFormExportacionExcell::setCarpetaColumnas(QString()); }

    void showsTheVisibleFieldsAsAvailable()
    {
        auto d = dialogo();
        // The entries are the display labels, not the field names, and OCULTO is left out.
        QCOMPARE(elementos(d->ListBoxTotal), (QStringList{"Código", "Nombre", "Importe"}));
        QVERIFY(elementos(d->ListBoxSeleccionados).isEmpty());
        // With the first row already current, Incluir can be used at once without a selection.
        QCOMPARE(d->ListBoxTotal->currentRow(), 0);
        QCOMPARE(d->windowTitle(), QStringLiteral("   Selección de Columnas"));
    }

    void theReportGridsTitlesAndNameGoToTheWorkbook()
    {
        // The report's grid shows its own titles ("Serie" for CODIGO): the chooser lists them,
        // the sheet's header row carries them and the sheet takes the report's name.
        QWidget informe;
        informe.setWindowTitle(QStringLiteral("Informe de Presupuestos"));
        // The grid is a grandchild of the titled window, so the sheet's name must come from
        // further up than the grid's direct parent.
        QWidget cuerpo(&informe);
        auto *rejilla = new TqnDBGrid(&cuerpo);
        rejilla->setDataSource(&m_tabla.fuente);
        // Entries are separated by tabs, with the field first and its title third. NOMBRE is put
        // before CODIGO on purpose, so that the grid's order differs from that of the fields.
        rejilla->Selected = {QStringLiteral("NOMBRE\t30\tCliente\tF"), QStringLiteral("CODIGO\t10\tSerie\tF"),
                             QStringLiteral("IMPORTE\t12\tImporte Bruto\tF")};
        rejilla->ApplySelected();
        informe.show();
        PresentadorGrabador presentador;
        // Declines the offer to open the finished workbook, so the test needs no AbrirFichero of
        // its own.
        presentador.respuestaConfirmacion = false;
        auto d = dialogo(QString());
        // The titles come from the grid but the order from the data set: CODIGO, NOMBRE, IMPORTE,
        // although the grid starts with NOMBRE.
        QCOMPARE(elementos(d->ListBoxTotal), (QStringList{"Serie", "Cliente", "Importe Bruto"}));
        d->IncluirTodas();
        const QString libro = QDir(m_carpeta).filePath(QStringLiteral("titulos.xlsx"));
        // Without a prefix the edit box for the file is hidden, so the name comes from the file
        // dialog; its answer must be in place before Aceptar.
        presentador.respuestaFichero = libro;
        d->Aceptar();
        const libroexcel::Hoja hoja = libroexcel::leer(libro);
        QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
        // Only the header line is compared. In this notation "s:" marks a text cell and "n:" a
        // numeric one, with "|" between columns.
        QCOMPARE(libroexcel::filasTipadas(hoja).section(QLatin1Char('\n'), 0, 0), QStringLiteral("s:Serie|s:Cliente|s:Importe Bruto"));
        QCOMPARE(hoja.nombre, QStringLiteral("Informe de Presupuestos"));
    }

    // Two columns of the report's grid under one title (the quantity of stock unit 1 when the
    // unit is named "Cajas", beside the boxes): each chosen column writes its own field, whether
    // one of them, both, or both from a saved set of titles is chosen.
    void twoColumnsOfOneTitleEachWriteTheirField_data()
    {
        QTest::addColumn<QList<int>>("elegidas");  // rows of the available list, in order; -1: the saved set
        QTest::addColumn<QString>("filas");
        // Row 2 of the available list is CANTIDAD_1, whose values are 7 and 9. A lookup by title
        // would stop at CAJAS and write 1 and 2 instead.
        QTest::newRow("the second only") << QList<int>{2} << "s:Cajas\nn:7.0\nn:9.0\n";
        QTest::newRow("the first only") << QList<int>{1} << "s:Cajas\nn:1.0\nn:2.0\n";
        QTest::newRow("both, the second first") << QList<int>{2, 1} << "s:Cajas|s:Cajas\nn:7.0|n:1.0\nn:9.0|n:2.0\n";
        // Documents A and B show that the rows stay together: A has 1 and 7, B has 2 and 9.
        QTest::newRow("both from a saved set") << QList<int>{-1} << "s:Docu.|s:Cajas|s:Cajas\ns:A|n:1.0|n:7.0\ns:B|n:2.0|n:9.0\n";
    }
    void twoColumnsOfOneTitleEachWriteTheirField()
    {
        QFETCH(QList<int>, elegidas);
        QFETCH(QString, filas);
        // Declared before the report and the dialog, so it is destroyed after both of them, which
        // work on its source.
        TablaPrueba t;
        t.campo(QStringLiteral("DOCUMENTO"), FieldType::String);
        t.campo(QStringLiteral("CAJAS"), FieldType::Float);
        t.campo(QStringLiteral("CANTIDAD_1"), FieldType::Float);
        t.fila({QStringLiteral("A"), 1.0, 7.0});
        t.fila({QStringLiteral("B"), 2.0, 9.0});
        QWidget informe;
        auto *rejilla = new TqnDBGrid(&informe);
        rejilla->setDataSource(&t.fuente);
        rejilla->Selected = {QStringLiteral("DOCUMENTO\t10\tDocu.\tF"), QStringLiteral("CAJAS\t10\tCajas\tF"),
                             QStringLiteral("CANTIDAD_1\t10\tCajas\tF")};
        rejilla->ApplySelected();
        informe.show();
        // The set holds titles only, so both columns read "Cajas". The repeats are matched in
        // order: the first one stands for CAJAS, the second for CANTIDAD_1.
        escribirFichero(QDir(m_carpeta).filePath(QStringLiteral("Excel_Carga_Juntas.ini")),
                        "[ListBoxSeleccionados]\r\n0=Docu.\r\n1=Cajas\r\n2=Cajas\r\n");
        PresentadorGrabador presentador;
        presentador.respuestaConfirmacion = false;
        auto d = std::make_unique<TFormExportacionExcell>();
        d->Inicializar(&t.fuente, QStringLiteral("Excel_Carga_"));
        d->show();
        QCOMPARE(elementos(d->ListBoxTotal), (QStringList{"Docu.", "Cajas", "Cajas"}));
        if (elegidas == QList<int>{-1}) {
            d->CargarColumnas(QStringLiteral("Juntas"));
        } else {
            for (int fila : elegidas) {
                // rows are taken from the available list: later rows move up as earlier ones go
                int quedan = fila;
                // Counts the rows taken earlier from above this one. For {2, 1} nothing shifts, as
                // row 2 lies below row 1; for {1, 2} the second pick would be found at row 1.
                for (int antes : elegidas) {
                    if (antes == fila)
                        break;
                    if (antes < fila)
                        --quedan;
                }
                d->ListBoxTotal->setCurrentRow(quedan);
                d->Incluir();
            }
        }
        const QString libro = QDir(m_carpeta).filePath(QStringLiteral("cajas.xlsx"));
        // Comes after CargarColumnas, because loading a set can also fill this box with the file
        // name stored in it.
        d->edtFicheroExcel->setText(libro);
        d->Aceptar();
        const libroexcel::Hoja hoja = libroexcel::leer(libro);
        QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
        QCOMPARE(libroexcel::filasTipadas(hoja), filas);
    }

    // A "~" in a grid title breaks it into lines in the grid, in the chooser and in the sheet's
    // header row; a saved set keeps the title on one line of its file and reads it back whole.
    void aTitleBrokenByATildeShowsItsLinesEverywhere()
    {
        QWidget informe;
        QWidget cuerpo(&informe);
        auto *rejilla = new TqnDBGrid(&cuerpo);
        rejilla->GuardarColumnas = false;
        rejilla->setDataSource(&m_tabla.fuente);
        // The blanks around "~" differ between the two titles and are dropped in both: "Nombre ~
        // del Cliente" becomes "Nombre", a line break and "del Cliente".
        rejilla->Selected = {QStringLiteral("IMPORTE\t12\tVenta Neta ~Enero\tF"),
                             QStringLiteral("NOMBRE\t30\tNombre ~ del Cliente\tF")};
        rejilla->ApplySelected();
        informe.show();
        const QStringList titulos{QStringLiteral("Venta Neta\nEnero"), QStringLiteral("Nombre\ndel Cliente")};
        for (int c = 0; c < 2; ++c)
            QCOMPARE(rejilla->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), titulos[c]);
        PresentadorGrabador presentador;
        presentador.respuestaConfirmacion = false;
        auto d = dialogo();
        // CODIGO is not among the grid's columns, so it keeps the label of its field. The order is
        // again that of the data set.
        const QStringList lista{QStringLiteral("Código"), titulos[1], titulos[0]};
        QCOMPARE(elementos(d->ListBoxTotal), lista);
        d->IncluirTodas();
        const QString libro = QDir(m_carpeta).filePath(QStringLiteral("virgulilla.xlsx"));
        d->edtFicheroExcel->setText(libro);
        QVERIFY(d->GuardarColumnas(QStringLiteral("Meses")));
        const QString fichero = QDir(m_carpeta).filePath(QStringLiteral("Excel_Prueba_Meses.ini"));
        // The line break goes back to a "~" in the file, without the blanks of the grid's title; a
        // real break would cut the value off at the end of its line.
        QVERIFY(leerFichero(fichero).contains(
            cp1252::encode(QStringLiteral("0=Código\r\n1=Nombre~del Cliente\r\n2=Venta Neta~Enero\r\n"))));
        // Emptied first, so that the titles compared below can only come from the file.
        d->ListBoxSeleccionados->clear();
        d->CargarColumnas(QStringLiteral("Meses"));
        QCOMPARE(elementos(d->ListBoxSeleccionados), lista);
        // The edit box and the file dialog's answer name the same workbook, so the export lands
        // there whichever of them is used.
        presentador.respuestaFichero = libro;
        d->Aceptar();
        const libroexcel::Hoja hoja = libroexcel::leer(libro);
        QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
        // Row 1 is the header; B and C are the second and third chosen columns, the two with a
        // broken title.
        QCOMPARE(hoja.celda(QStringLiteral("B1")).valor, titulos[1]);
        QCOMPARE(hoja.celda(QStringLiteral("C1")).valor, titulos[0]);
    }

    void aNameTypedAsXlsGetsAWorkbookName_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("escrito");
        // An .xls ending gains an "x" in the case it was typed in, while an unknown ending is kept
        // and .xlsx is added after it.
        QTest::newRow(".xls") << QStringLiteral("ventas.xls") << QStringLiteral("ventas.xlsx");
        QTest::newRow(".XLS") << QStringLiteral("VENTAS.XLS") << QStringLiteral("VENTAS.XLSX");
        QTest::newRow("another extension") << QStringLiteral("ventas.txt") << QStringLiteral("ventas.txt.xlsx");
        QTest::newRow(".xlsx stays") << QStringLiteral("ventas.xlsx") << QStringLiteral("ventas.xlsx");
    }
    void aNameTypedAsXlsGetsAWorkbookName()
    {
        // The content is a workbook of today's format: its file's name always says so.
        QFETCH(QString, tecleado);
        QFETCH(QString, escrito);
        PresentadorGrabador presentador;
        presentador.respuestaConfirmacion = false;
        auto d = dialogo();
        d->IncluirTodas();
        d->edtFicheroExcel->setText(QDir(m_carpeta).filePath(tecleado));
        d->Aceptar();
        // The filters also match the name as typed, so a second file left under it would fail the
        // comparison. QDir ignores case in name filters by default, which lets "*.xls*" find
        // VENTAS.XLSX.
        QCOMPARE(QDir(m_carpeta).entryList({QStringLiteral("*.xls*"), QStringLiteral("*.txt*")}, QDir::Files),
                 QStringList{escrito});
        const libroexcel::Hoja hoja = libroexcel::leer(QDir(m_carpeta).filePath(escrito));
        QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
        // Also protects the access to element 0 that follows.
        QCOMPARE(presentador.mensajes.size(), 1);
        // The message gives the final name only when it differs from the typed one, so ventas.xlsx
        // must come without that text.
        QCOMPARE(presentador.mensajes[0].texto.contains(QStringLiteral("Guardado como: ")), tecleado != escrito);
    }

    void columnsMove()
    {
        auto d = dialogo();
        d->ListBoxTotal->setCurrentRow(1);
        d->Incluir(); // "Nombre"; the next one takes its place in the selection
        QCOMPARE(elementos(d->ListBoxTotal), (QStringList{"Código", "Importe"}));
        QCOMPARE(d->ListBoxTotal->currentRow(), 1);
        // Takes "Importe", the last row. "Código" above it then becomes current and is taken by
        // the next call, hence the order Nombre, Importe, Código.
        d->Incluir();
        d->Incluir();
        QCOMPARE(elementos(d->ListBoxSeleccionados), (QStringList{"Nombre", "Importe", "Código"}));
        QVERIFY(elementos(d->ListBoxTotal).isEmpty());
        d->Incluir(); // nothing left: nothing happens
        QCOMPARE(d->ListBoxSeleccionados->count(), 3);

        d->ListBoxSeleccionados->setCurrentRow(0);
        d->Subir(); // the first cannot go up
        QCOMPARE(elementos(d->ListBoxSeleccionados), (QStringList{"Nombre", "Importe", "Código"}));
        d->ListBoxSeleccionados->setCurrentRow(2);
        d->Bajar(); // nor the last down
        QCOMPARE(elementos(d->ListBoxSeleccionados), (QStringList{"Nombre", "Importe", "Código"}));
        // Works on row 2, which the refused Bajar left selected. The selection travels with the
        // moved column, so Bajar can undo the move without selecting again.
        d->Subir();
        QCOMPARE(elementos(d->ListBoxSeleccionados), (QStringList{"Nombre", "Código", "Importe"}));
        QCOMPARE(d->ListBoxSeleccionados->currentRow(), 1);
        d->Bajar();
        QCOMPARE(elementos(d->ListBoxSeleccionados), (QStringList{"Nombre", "Importe", "Código"}));
        QCOMPARE(d->ListBoxSeleccionados->currentRow(), 2);

        // The columns go back in the order they had in the selection, not in that of the fields.
        d->ExcluirTodas();
        QCOMPARE(elementos(d->ListBoxTotal), (QStringList{"Nombre", "Importe", "Código"}));
        d->IncluirTodas();
        QCOMPARE(elementos(d->ListBoxSeleccionados), (QStringList{"Nombre", "Importe", "Código"}));
        QCOMPARE(d->ListBoxSeleccionados->currentRow(), 0);
    }

    void aRemovedColumnGoesToTheEndOfTheAvailableList()
    {
        auto d = dialogo();
        d->ListBoxTotal->setCurrentRow(0);
        d->Incluir(); // Código
        QCOMPARE(elementos(d->ListBoxTotal), (QStringList{"Nombre", "Importe"}));
        d->ListBoxSeleccionados->setCurrentRow(0);
        d->Excluir();
        QCOMPARE(elementos(d->ListBoxTotal), (QStringList{"Nombre", "Importe", "Código"}));
        QVERIFY(elementos(d->ListBoxSeleccionados).isEmpty());
    }

    void setsOfThePrefixAreListed()
    {
        // Only the first two names have both the prefix and the .ini ending. The others each miss
        // one: another prefix, no prefix, another extension.
        for (const char *nombre : {"Excel_Prueba_Mis columnas.ini", "Excel_Prueba_Otra.ini", "Excel_Otro_Ajena.ini",
                                   "Mis columnas.ini", "Excel_Prueba_Sin extension.txt"})
            escribirFichero(QDir(m_carpeta).filePath(QString::fromUtf8(nombre)), "[ListBoxTotal]\r\n");
        auto d = dialogo();
        QStringList items;
        for (int i = 0; i < d->cbbFicherosINI->count(); ++i)
            items << d->cbbFicherosINI->itemText(i);
        // Prefix and extension are stripped from the entries, so "Excel_Prueba_Otra.ini" is
        // offered as "Otra".
        QCOMPARE(items, (QStringList{"Mis columnas", "Otra"}));
        // Listing the sets must not choose one.
        QVERIFY(d->cbbFicherosINI->currentText().isEmpty());
    }

    void aSetLoadsUpToTheFirstMissingKey()
    {
        // Key 2 is absent from the selected columns, so reading ends after 0 and 1 and "3=Nombre"
        // is ignored. "Nombre" is in the available list through that list's own section.
        escribirFichero(QDir(m_carpeta).filePath(QStringLiteral("Excel_Prueba_Ventas.ini")),
                        cp1252::encode(QStringLiteral("[FicheroExportacion]\r\nNombreFichero=/tmp/ventas año.xlsx\r\n"
                                                      "[ListBoxSeleccionados]\r\n0=Importe\r\n1=Código\r\n3=Nombre\r\n"
                                                      "[ListBoxTotal]\r\n0=Nombre\r\n1=Ya no existe\r\n")));
        auto d = dialogo();
        QCOMPARE(d->cbbFicherosINI->count(), 1);
        d->CargarColumnas(d->cbbFicherosINI->itemText(0));
        QCOMPARE(elementos(d->ListBoxSeleccionados), (QStringList{"Importe", "Código"}));
        // A title that no field has any more is still listed as the file gives it.
        QCOMPARE(elementos(d->ListBoxTotal), (QStringList{"Nombre", "Ya no existe"}));
        QCOMPARE(d->edtFicheroExcel->text(), QStringLiteral("/tmp/ventas año.xlsx"));
    }

    void aSetIsWrittenAfresh()
    {
        const QString fichero = QDir(m_carpeta).filePath(QStringLiteral("Excel_Prueba_Mías.ini"));
        // The old file has more keys than the new one will have, and a section of its own, so
        // anything merged instead of replaced would remain visible.
        escribirFichero(fichero, "[ListBoxTotal]\r\n0=Viejo\r\n1=Viejo\r\n2=Viejo\r\n[Otra]\r\nclave=1\r\n");
        auto d = dialogo();
        d->ListBoxTotal->setCurrentRow(2);
        d->Incluir(); // Importe
        d->ListBoxTotal->setCurrentRow(0);
        d->Incluir(); // Código
        d->edtFicheroExcel->setText(QStringLiteral("/datos/año.xlsx"));
        QVERIFY(d->GuardarColumnas(QStringLiteral("Mías")));
        // Comparing bytes fixes the order of the sections, the numbering from 0, the line endings
        // and the Windows-1252 encoding all at once.
        QCOMPARE(leerFichero(fichero),
                 cp1252::encode(QStringLiteral("[FicheroExportacion]\r\nNombreFichero=/datos/año.xlsx\r\n"
                                               "[ListBoxSeleccionados]\r\n0=Importe\r\n1=Código\r\n"
                                               "[ListBoxTotal]\r\n0=Nombre\r\n")));
        // The set existed when the dialog was shown and is already in the list, so saving it again
        // must not add a second entry.
        QCOMPARE(d->cbbFicherosINI->count(), 1);
        QCOMPARE(d->cbbFicherosINI->itemText(0), QStringLiteral("Mías"));
    }

    void theSaveButtonAsksForADescription_data()
    {
        QTest::addColumn<QVariant>("respuesta"); // invalid: cancelled
        QTest::addColumn<QStringList>("ficheros");
        QTest::newRow("a description") << QVariant(QStringLiteral("Resumen")) << QStringList{"Excel_Prueba_Resumen.ini"};
        QTest::newRow("cancelled") << QVariant() << QStringList{};
        QTest::newRow("empty") << QVariant(QString()) << QStringList{};
        // The separators and the ".." come out as underscores, which leaves a plain file name
        // after the prefix.
        QTest::newRow("a path stays inside the folder")
            << QVariant(QStringLiteral("../../fuera/x")) << QStringList{"Excel_Prueba_____fuera_x.ini"};
    }
    void theSaveButtonAsksForADescription()
    {
        QFETCH(QVariant, respuesta);
        QFETCH(QStringList, ficheros);
        PresentadorGrabador presentador;
        // Left unset, the presenter's answer stands for a cancelled prompt, which is a different
        // case from an empty text.
        if (respuesta.isValid())
            presentador.respuestaPeticion = respuesta.toString();
        auto d = dialogo();
        d->btnGuardar->click();
        // The prompt is the only message: neither cancelling nor an empty description brings up
        // another one.
        QCOMPARE(presentador.mensajes.size(), 1);
        QCOMPARE(presentador.mensajes[0].titulo, QStringLiteral("Guardar columnas para exportación Excel"));
        QCOMPARE(presentador.mensajes[0].texto,
                 QStringLiteral("Escriba una descripción para el fichero ini donde se guardarán las columnas a exportar en excel"));
        QCOMPARE(QDir(m_carpeta).entryList(QDir::Files), ficheros);
        // The root holds nothing but the folders of the tests, so a file found here would have
        // been written outside its own folder.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList());
    }

    void withoutPrefixThereAreNoSets()
    {
        PresentadorGrabador presentador; // the file dialog is cancelled
        auto d = dialogo(QString());
        // The casts give the braced list a single element type, which the loop needs to deduce it.
        for (QWidget *w : {static_cast<QWidget *>(d->cbbFicherosINI), static_cast<QWidget *>(d->btnGuardar),
                           static_cast<QWidget *>(d->edtFicheroExcel), static_cast<QWidget *>(d->btnExaminar)})
            QVERIFY(!w->isVisible());
        d->Aceptar();
        QCOMPARE(presentador.dialogosFichero.size(), 1);
        const DialogoFichero &f = presentador.dialogosFichero[0];
        QCOMPARE(f.modo, DialogoFichero::Modo::Guardar);
        // Only the beginning is fixed, as other filters may follow the Excel one.
        QVERIFY(f.filtro.startsWith(QStringLiteral("Ficheros Excel (*.xlsx)")));
        QCOMPARE(f.extension, QStringLiteral("xlsx"));
        QVERIFY(presentador.mensajes.isEmpty()); // nothing exported, nothing said
        QCOMPARE(QDir(m_carpeta).entryList(QDir::Files), QStringList());
    }

    void aNewSetIsSavedEvenWithoutWorkbook()
    {
        PresentadorGrabador presentador; // the file dialog is cancelled
        auto d = dialogo();
        d->IncluirTodas();
        // Typing a name that is not in the list makes Aceptar save the selection under it, and
        // cancelling the file dialog does not undo that.
        d->cbbFicherosINI->setEditText(QStringLiteral("Nuevo"));
        d->Aceptar();
        QCOMPARE(presentador.dialogosFichero.size(), 1);
        // No workbook was named, so NombreFichero stays empty, and with every column chosen the
        // [ListBoxTotal] section is not written.
        QCOMPARE(leerFichero(QDir(m_carpeta).filePath(QStringLiteral("Excel_Prueba_Nuevo.ini"))),
                 cp1252::encode(QStringLiteral("[FicheroExportacion]\r\nNombreFichero=\r\n"
                                               "[ListBoxSeleccionados]\r\n0=Código\r\n1=Nombre\r\n2=Importe\r\n")));
        QVERIFY(presentador.mensajes.isEmpty());
    }

    void acceptingExportsAndOffersToOpen()
    {
        PresentadorGrabador presentador;
        presentador.respuestaConfirmacion = true;
        auto d = dialogo();
        QList<QUrl> abiertos;
        // Stands in for the real opener, so no program is started, and records the address it is
        // given.
        d->AbrirFichero = [&](const QUrl &u) {
            abiertos << u;
            return true;
        };
        // The export has to write both rows although the current record is the last one, and then
        // return to it.
        m_tabla.ds.setRecNo(2);
        d->ListBoxTotal->setCurrentRow(2);
        d->Incluir(); // Importe
        d->ListBoxTotal->setCurrentRow(0);
        d->Incluir(); // Código
        const QString sinExtension = QDir(m_carpeta).filePath(QStringLiteral("ventas"));
        d->edtFicheroExcel->setText(sinExtension);
        // the progress window shows the rows written
        QStringList progreso;
        // The dialog's own handler is kept and called first, because it updates the progress
        // window that the wrapper then reads.
        const auto anterior = d->Exportar.OnProgress;
        d->Exportar.OnProgress = [&](TJvCustomDBGridExport &e, unsigned a, unsigned b, unsigned posicion, const QString &t, bool &c) {
            anterior(e, a, b, posicion, t, c);
            const auto *ventana = d->findChild<TFormProgreso *>();
            QVERIFY(ventana && ventana->isVisible());
            progreso << QStringLiteral("%1 %2/%3").arg(ventana->LabelMensaje->text()).arg(ventana->ProgressBar->position())
                            .arg(ventana->ProgressBar->maximum());
        };
        d->btnAceptar->click();
        // Two rows give four calls: one at the start, one after each row and a closing one that
        // repeats 2/2.
        QCOMPARE(progreso, (QStringList{"Exportando a MS Excel... 0/2", "Exportando a MS Excel... 1/2",
                                        "Exportando a MS Excel... 2/2", "Exportando a MS Excel... 2/2"}));
        // The window must be gone when the export ends, not just hidden, since findChild would
        // also find a hidden one.
        QVERIFY(!d->findChild<TFormProgreso *>());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        const QString libro = sinExtension + QStringLiteral(".xlsx");
        const libroexcel::Hoja hoja = libroexcel::leer(libro);
        QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
        // The columns follow the order of choice, Importe before Código, and the amounts are
        // numeric cells while "007" keeps its zeros.
        QCOMPARE(libroexcel::filasTipadas(hoja), QStringLiteral("s:Importe|s:Código\nn:12.5|s:007\nn:3.0|s:A-1\n"));
        QCOMPARE(m_tabla.ds.recNo(), 2); // where it stood before the export
        QCOMPARE(presentador.mensajes.size(), 1);
        QCOMPARE(presentador.mensajes[0].clase, QStringLiteral("confirmacion"));
        QCOMPARE(presentador.mensajes[0].texto, QStringLiteral("Se ha guardado el fichero excel correctamente.\r\n¿Desea abrir el fichero?"));
        // The address carries the added .xlsx, so it is the file actually written that opens and
        // not the name typed.
        QCOMPARE(abiertos, QList<QUrl>{QUrl::fromLocalFile(libro)});
    }

    void aFailedExportIsReportedAndNotOffered()
    {
        PresentadorGrabador presentador;
        auto d = dialogo();
        bool abierto = false;
        // The assignment is also the return value: the flag is set and success is reported in one
        // expression.
        d->AbrirFichero = [&](const QUrl &) { return abierto = true; };
        d->IncluirTodas();
        // The folder "no-existe" is never created, so the workbook cannot be written there.
        const QString libro = QDir(m_carpeta).filePath(QStringLiteral("no-existe/ventas.xlsx"));
        d->edtFicheroExcel->setText(libro);
        d->Aceptar();
        // The error is the only message, so the question about opening the file was not asked.
        QCOMPARE(presentador.mensajes.size(), 1);
        QCOMPARE(presentador.mensajes[0].clase, QStringLiteral("error"));
        QCOMPARE(presentador.mensajes[0].texto, QStringLiteral("No se ha podido guardar el fichero excel."));
        QVERIFY(presentador.mensajes[0].detalle.contains(libro));
        QVERIFY(!abierto);
    }

    // Compares no pixels: it checks that the dialog can be rendered and leaves the picture in the
    // build folder to be looked at. MIRANDEL_BINARY_DIR has to be defined as a string literal, as
    // it is joined to the file name at compile time.
    void screenshot()
    {
        escribirFichero(QDir(m_carpeta).filePath(QStringLiteral("Excel_Prueba_Mis columnas.ini")), "[ListBoxTotal]\r\n");
        auto d = dialogo();
        d->ListBoxTotal->setCurrentRow(1);
        d->Incluir();
        d->edtFicheroExcel->setText(QStringLiteral("/home/usuario/Ventas enero.xlsx"));
        const QImage imagen = d->grab().toImage();
        QVERIFY(!imagen.isNull());
        QVERIFY(imagen.save(QStringLiteral(MIRANDEL_BINARY_DIR "/tformexportacionexcell.png")));
    }
};

// Supplies main with the application object that widgets need. The .moc include comes after the
// class because Q_OBJECT is used in a .cpp file, and the generated code needs the full class
// definition.
QTEST_MAIN(tst_TFormExportacionExcell)
#include "tst_tformexportacionexcell.moc"
