/*
 * Drives a data-bound grid through simulated keys, clicks, wheel turns and focus changes, and
 * compares its columns, painted pixels, dataset position and saved layout with expected values.
 * Most tests start from a Formulario, whose tab-separated column entries go into the grid's
 * Selected list; the grid turns them into columns and writes them to a layout file, which
 * lineasSeccion reads back as raw lines. The layout folder, the layout file and the number format
 * are shared by the whole process, so the folder is set once before the first test, and the file
 * is removed and the format reset before each one. Tests that change Selected after the data
 * source is set call ApplySelected before looking at the columns, while tests of saving and
 * loading work on the list itself.
 */
#include "controls/grid/listacolumnas.h"
#include "controls/grid/seleccioncolumnas.h"
#include "controls/grid/tqndbgrid.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydata.h"
#include "platform/ini/inifile.h"
#include "platform/text/cp1252.h"
#include "platform/text/formatsettings.h"
#include "tests/support/filefaults.h"
#include "tests/support/presentadorgrabador.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QScrollBar>
#include <QStyle>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <cerrno>
#include <cstring>

using data::Field;
using data::FieldType;

namespace {

// The section name is the form's object name followed directly by the grid's, with no separator:
// FormListadoPagos plus qnDBGridEstadisticasMensuales. Both names are set in Formulario's
// constructor, so renaming either there means changing this constant too.
const QString kSeccion = QStringLiteral("FormListadoPagosqnDBGridEstadisticasMensuales");

//! A report form holding one grid on a small memory table.
struct Formulario
{
    // Members are destroyed in reverse order, so fuente and tabla go first and form last, and the
    // grid goes as form's child. Whatever the grid does in its destructor therefore runs after its
    // data source and table have gone; moving form below them would change what the teardown test
    // exercises.
    QWidget form;
    data::MemoryData tabla;
    data::DataSource fuente;
    // Owned by form through the parent passed to its constructor, so nothing here deletes it.
    TqnDBGrid *grid;

    // Row i gets values computed from i, which the tests rely on: row 2 has IMPORTE 21, TOTAL 24,
    // PRIVADO 0 and the date 3 December 2016. Passing 0 leaves an open, empty table for a test
    // that appends its own rows.
    explicit Formulario(int filas = 3)
    {
        form.setObjectName(QStringLiteral("FormListadoPagos"));
        tabla.addField(QStringLiteral("NOMBRECLIENTE"), FieldType::String, 40);
        tabla.addField(QStringLiteral("IMPORTE"), FieldType::Float);
        tabla.addField(QStringLiteral("TOTAL"), FieldType::Currency);
        tabla.addField(QStringLiteral("PRIVADO"), FieldType::Integer);
        tabla.addField(QStringLiteral("FECHAPAGO"), FieldType::Date);
        tabla.addField(QStringLiteral("OBSERVACIONES"), FieldType::String, 60);
        tabla.findField(QStringLiteral("IMPORTE"))->setAlignment(Qt::AlignRight);
        tabla.open();
        for (int i = 0; i < filas; ++i) {
            tabla.append();
            tabla.findField(QStringLiteral("NOMBRECLIENTE"))->setAsString(QStringLiteral("Cliente %1 Muñoz").arg(i));
            tabla.findField(QStringLiteral("IMPORTE"))->setAsFloat(i * 10.5);
            tabla.findField(QStringLiteral("TOTAL"))->setAsFloat(i * 12.0);
            tabla.findField(QStringLiteral("PRIVADO"))->setAsInteger(i % 2);
            tabla.findField(QStringLiteral("FECHAPAGO"))->setAsDateTime(QDateTime(QDate(2016, 12, 1 + i), QTime()));
            tabla.findField(QStringLiteral("OBSERVACIONES"))->setAsString(QStringLiteral("obs %1").arg(i));
            tabla.post();
        }
        // Appending leaves the table on its last row; going back to the first gives the tests a
        // known start, record 1 and display row 0.
        tabla.first();
        fuente.setDataSet(&tabla);
        grid = new TqnDBGrid(&form);
        grid->setObjectName(QStringLiteral("qnDBGridEstadisticasMensuales"));
        // The column list and the object name are in place before the data source is connected.
        // The constructor makes no ApplySelected call, so the columns the tests see at the start
        // are the ones that connecting the source builds from this list.
        grid->Selected = diseno();
        grid->setDataSource(&fuente);
        grid->setFocusPolicy(Qt::StrongFocus);
        form.resize(700, 300);
        grid->resize(680, 280);
    }

    // An entry is field, width in characters, title, flag and group, separated by tabs. The
    // entries differ on purpose: two have an empty flag, IMPORTE stops after its flag without a
    // closing tab, and the rest end in an empty group, so a round trip meets all three shapes.
    static QStringList diseno()
    {
        return {QStringLiteral("NOMBRECLIENTE\t30\tNombre Cliente\t\t"), QStringLiteral("IMPORTE\t11\tImporte\tF"),
                QStringLiteral("TOTAL\t10\tTotal\tF\t"), QStringLiteral("PRIVADO\t6\tPrivado\tF\t"),
                QStringLiteral("FECHAPAGO\t18\tFecha Pago\tF\t"), QStringLiteral("OBSERVACIONES\t20\tObservaciones\t\t")};
    }
};

//! The parts of an entry, trailing empty parts dropped: "a\t1\tb\t\t" and "a\t1\tb\t" say the same.
QStringList partes(const QString &entrada)
{
    QStringList p = entrada.split(u'\t');
    // Parts are dropped from the end alone, so an empty part between filled ones keeps its place:
    // "a\t\tb" stays three parts. An empty entry splits into one empty part and comes back as an
    // empty list.
    while (!p.isEmpty() && p.last().isEmpty())
        p.removeLast();
    return p;
}

// Reads the file's own bytes instead of going through IniFile, so a test checks what was really
// written. Lines come back trimmed and in file order. A file that cannot be opened, a missing
// section and a section without lines all give an empty list, so an empty result does not tell
// which it was.
QStringList lineasSeccion(const QString &fichero, const QString &seccion)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lineas;
    bool dentro = false;
    for (const QByteArray &l : f.readAll().split('\n')) {
        // Splitting on the line feed leaves a carriage return at the end of each line, which
        // trimmed() removes. Decoding from Windows-1252 lets the result be compared with the
        // accented QString literals.
        const QString t = cp1252::decode(l).trimmed();
        // Any line starting with a bracket ends the section being read, and the name must match in
        // full, letter case included. A section name that merely begins with the wanted one is
        // therefore not taken for it.
        if (t.startsWith(u'['))
            dentro = t == u'[' + seccion + u']';
        else if (dentro && !t.isEmpty())
            lineas.append(t);
    }
    return lineas;
}

} // namespace

// Qt Test calls the private slots one by one; a slot whose name ends in _data supplies the rows
// for the slot of the same name without the ending. A failing QVERIFY or QCOMPARE returns from the
// function it stands in, so process-wide state has to be restored before the checks that could
// leave early.
class TestTqnDBGrid : public QObject
{
    Q_OBJECT

private:
    // Kept as a member so that the folder lasts for the whole run; QTemporaryDir deletes it and
    // its files when the test object is destroyed.
    QTemporaryDir m_dir;

private slots:
    // At the layout's widths, every short text and every number the layout's width is meant for
    // shows whole, and every title in at most two lines; a long text keeps the layout's width.
    void columnsShowTheirValuesAndTitlesWhole()
    {
        data::MemoryData tabla;
        tabla.addField(QStringLiteral("ESTADO"), FieldType::String, 1);
        tabla.addField(QStringLiteral("CODIGOCLIENTE"), FieldType::String, 7);
        tabla.addField(QStringLiteral("IMPORTEBRUTO"), FieldType::Float);
        tabla.addField(QStringLiteral("NUMERO"), FieldType::Integer);
        tabla.addField(QStringLiteral("NOMBRECLIENTE"), FieldType::String, 50);
        Field *estado = tabla.findField(QStringLiteral("ESTADO"));
        // The stored value stays the one-letter code while the shown text is made here. "Pendiente
        // Confirmar (P)" is 23 characters, the display width set below, whereas the layout gives
        // the column 1 character, so a column sized from the layout alone would cut the text.
        estado->onGetText = [](Field &f, QString &texto, bool) {
            texto = f.asString() == QLatin1String("P") ? QStringLiteral("Pendiente Confirmar (P)")
                                                       : QStringLiteral("Confirmado (C)");
        };
        estado->setDisplayWidth(23);
        tabla.open();
        // The second row holds the long values: 2147483647 is the largest 32-bit integer and has
        // 10 digits, exactly the width the layout gives NUMERO.
        const struct { const char *estado, *codigo; double importe; int numero; } filas[] = {
            {"P", "0000002", 854.94, 1}, {"C", "0009999", 1234567.5, 2147483647}};
        for (const auto &r : filas) {
            tabla.append();
            estado->setAsString(QLatin1String(r.estado));
            tabla.findField(QStringLiteral("CODIGOCLIENTE"))->setAsString(QLatin1String(r.codigo));
            tabla.findField(QStringLiteral("IMPORTEBRUTO"))->setAsFloat(r.importe);
            tabla.findField(QStringLiteral("NUMERO"))->setAsInteger(r.numero);
            tabla.findField(QStringLiteral("NOMBRECLIENTE"))->setAsString(QStringLiteral("Supermercados Peña – Centro"));
            tabla.post();
        }
        data::DataSource fuente;
        fuente.setDataSet(&tabla);
        QWidget form;
        form.setObjectName(QStringLiteral("FormInformePresupuestosDeVentas"));
        auto *grid = new TqnDBGrid(&form);
        grid->setTitleColor(0x8AE0FD); // the report grids' title style
        grid->Selected = {QStringLiteral("ESTADO\t1\tEstado"), QStringLiteral("CODIGOCLIENTE\t7\tCód. Cli"),
                          QStringLiteral("IMPORTEBRUTO\t10\tImporte Bruto"), QStringLiteral("NUMERO\t10\tNúmero"),
                          QStringLiteral("NOMBRECLIENTE\t20\t% I.V.A. Portes/Gastos del Cliente")};
        grid->setDataSource(&fuente);
        form.resize(1400, 300);
        grid->resize(1380, 280);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        QHeaderView *h = grid->horizontalHeader();
        const QFontMetrics celdas(grid->font());
        // The text margin of a cell is the style's focus frame margin plus one pixel, on both
        // sides: a metric of 2 gives 2 * (2 + 1) = 6 pixels. Comparing with the text's width alone
        // would let a column pass whose text is still elided.
        const int margenes = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        // Column 4 is left out because its field holds up to 50 characters and is meant to keep
        // its layout width; it has a check of its own after the loop.
        for (int c = 0; c < 4; ++c) {
            for (int fila = 0; fila < grid->model()->rowCount(); ++fila) {
                const QString texto = grid->model()->index(fila, c).data().toString();
                QVERIFY2(h->sectionSize(c) >= celdas.horizontalAdvance(texto) + margenes,
                         qPrintable(QStringLiteral("%1: %2 px for \"%3\"").arg(c).arg(h->sectionSize(c)).arg(texto)));
            }
        }
        // A name keeps the layout's 20 characters.
        QCOMPARE(h->sectionSize(4), grid->anchoPixeles(20));

        // Each title fits its column in at most two lines, and the titles' row holds two lines.
        const QFontMetrics titulos(h->font());
        QVERIFY(h->height() >= 2 * titulos.lineSpacing());
        for (int c = 0; c < 5; ++c) {
            const QString titulo = grid->model()->headerData(c, Qt::Horizontal).toString();
            // The rectangle is 1000 pixels high so that wrapping is bounded by the width alone,
            // with 6 pixels kept back from the section. The height check catches a third line; the
            // width check catches a single word longer than the column, which word wrap cannot
            // break.
            const QRect caja = titulos.boundingRect(QRect(0, 0, h->sectionSize(c) - 6, 1000), Qt::TextWordWrap, titulo);
            QVERIFY2(caja.height() <= 2 * titulos.lineSpacing() && caja.width() <= h->sectionSize(c) - 6,
                     qPrintable(titulo));
            // The header's alignment value is an integer that can also carry text flags. Without
            // the wrap flag in it, a title that would fit in two lines is still drawn on one and
            // cut.
            QVERIFY(grid->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::TextWordWrap);
        }
    }

    // A group title (an entry's fifth part) shows once in a band over its neighbouring columns,
    // which makes the titles' row a line taller; the title colours are asked by field name for a
    // column and by group text for a band. A grid without groups keeps its two-line titles.
    void groupTitlesShowInABandOverTheirColumns()
    {
        Formulario f;
        // Taken while the grid still has its design without groups, so that the height with a band
        // can be compared with it below.
        const int sinGrupos = f.grid->altoTitulos();
        QVERIFY(!f.grid->conGrupos());
        f.grid->Selected = {QStringLiteral("NOMBRECLIENTE\t20\tNombre\t\t"),
                            QStringLiteral("IMPORTE\t10\tImporte\t\tMAYO 2024"),
                            QStringLiteral("TOTAL\t10\tTotal\t\tMAYO 2024"),
                            QStringLiteral("PRIVADO\t6\tPrivado\t\tTOTALES")};
        QStringList pedidos;
        // One handler answers for both kinds of title, told apart by the text it is given. The
        // TOTAL test compares the whole name, so the group "TOTALES" gets no colour from it, while
        // "MAYO 2024" matches by its first word. The pedidos list records what was asked.
        f.grid->OnCalcTitleAttributes = [&pedidos](const QString &nombre, QColor &fondo) {
            pedidos << nombre;
            if (nombre.contains(QLatin1String("MAYO")))
                fondo = QColor(0xC0, 0xDC, 0xC0);
            else if (nombre == QLatin1String("TOTAL"))
                fondo = QColor(0xE1, 0xFA, 0xFF);
        };
        f.grid->ApplySelected();
        QVERIFY(f.grid->conGrupos());
        QCOMPARE(f.grid->grupoColumna(0), QString());
        QCOMPARE(f.grid->grupoColumna(1), QStringLiteral("MAYO 2024"));
        QCOMPARE(f.grid->grupoColumna(3), QStringLiteral("TOTALES"));
        QVERIFY(f.grid->altoTitulos() > sinGrupos);
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        QHeaderView *h = f.grid->horizontalHeader();
        QVERIFY(h->height() >= f.grid->altoTitulos());
        // Showing the window may already have painted the header. Emptying the list here means
        // that the names found further down were asked for from this point on, with the grab's own
        // painting among them.
        pedidos.clear();
        const QImage imagen = h->grab().toImage();
        // Gives the middle of a column at a height of the caller's choice, in header coordinates.
        // They are used directly as pixel positions in the grabbed image, which holds when the
        // device pixel ratio is 1.
        auto punto = [h](int c, int y) { return QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, y); };
        const QColor verde(0xC0, 0xDC, 0xC0);
        // The band of "MAYO 2024" over both its columns, the column titles under it in their own colours.
        QCOMPARE(QColor(imagen.pixel(punto(1, 1))), verde);
        QCOMPARE(QColor(imagen.pixel(punto(2, 1))), verde);
        // Sampled 2 pixels inside the column and 3 above the header's lower edge, away from the
        // title's text, so that the background is read and not a letter.
        QCOMPARE(QColor(imagen.pixel(QPoint(h->sectionViewportPosition(2) + 2, h->height() - 3))),
                 QColor(0xE1, 0xFA, 0xFF));
        // IMPORTE lies under the green band but the handler sets no colour for its own name, so
        // green here would mean the band's colour had run down into the column title.
        QVERIFY(QColor(imagen.pixel(QPoint(h->sectionViewportPosition(1) + 2, h->height() - 3))) != verde);
        QVERIFY(pedidos.contains(QStringLiteral("MAYO 2024")));
        QVERIFY(pedidos.contains(QStringLiteral("IMPORTE")));
        QVERIFY(pedidos.contains(QStringLiteral("TOTALES")));
        // The group's text is written once, across its columns: the band has no border between them.
        const int borde = h->sectionViewportPosition(2);
        // The pixels on both sides of the boundary between columns 1 and 2 are read, since a
        // separator could be drawn on the last pixel of one section or on the first pixel of the
        // next.
        QCOMPARE(QColor(imagen.pixel(QPoint(borde - 1, 1))), verde);
        QCOMPARE(QColor(imagen.pixel(QPoint(borde, 1))), verde);
    }

    // A date column shows its dates whole whatever width the layout gives it (listing 51's
    // "Fecha Mov." has 6 characters): a date, a date with its display format's time, a date-time
    // whose rows carry a time of day, and a time.
    void dateColumnsShowTheirDatesWhole()
    {
        data::MemoryData tabla;
        tabla.addField(QStringLiteral("FECHA"), FieldType::Date);
        tabla.addField(QStringLiteral("FECHAALTA"), FieldType::DateTime);
        tabla.addField(QStringLiteral("FECHAMOVIMIENTO"), FieldType::DateTime);
        tabla.addField(QStringLiteral("HORA"), FieldType::Time);
        // The pattern is 16 characters long against a layout width of 6, so the column has to take
        // its width from the format and not from the entry.
        tabla.findField(QStringLiteral("FECHAALTA"))->setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
        tabla.open();
        for (int dia : {7, 28}) {
            tabla.append();
            const QDateTime cuando(QDate(2026, 12, dia), QTime(23, 59, 58));
            tabla.findField(QStringLiteral("FECHA"))->setAsDateTime(cuando);
            tabla.findField(QStringLiteral("FECHAALTA"))->setAsDateTime(cuando);
            tabla.findField(QStringLiteral("FECHAMOVIMIENTO"))->setAsDateTime(cuando);
            tabla.findField(QStringLiteral("HORA"))->setAsDateTime(cuando);
            tabla.post();
        }
        // The grid is laid out on a row without a time of day: a later row with one shows whole.
        tabla.first();
        // With the first row put at midnight and the second still at 23:59:58, the current row's
        // text is the shorter one when the data source is connected. A width measured on that row
        // alone would cut the second row.
        tabla.edit();
        tabla.findField(QStringLiteral("FECHAMOVIMIENTO"))->setAsDateTime(QDateTime(QDate(2026, 12, 7), QTime(0, 0)));
        tabla.post();
        tabla.first();
        data::DataSource fuente;
        fuente.setDataSet(&tabla);
        QWidget form;
        form.setObjectName(QStringLiteral("FormListadoCobrosDelDia"));
        auto *grid = new TqnDBGrid(&form);
        grid->Selected = {QStringLiteral("FECHA\t6\tFecha Mov."), QStringLiteral("FECHAALTA\t6\tAlta"),
                          QStringLiteral("FECHAMOVIMIENTO\t6\tMov."), QStringLiteral("HORA\t3\tH.")};
        grid->setDataSource(&fuente);
        form.resize(900, 300);
        grid->resize(880, 280);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QHeaderView *h = grid->horizontalHeader();
        const QFontMetrics celdas(grid->font());
        const int margenes = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        for (int c = 0; c < 4; ++c)
            for (int fila = 0; fila < grid->model()->rowCount(); ++fila) {
                const QString texto = grid->model()->index(fila, c).data().toString();
                // An empty text would fit a column of any width, so this check keeps the width
                // comparison below from passing on cells that show nothing.
                QVERIFY(texto.size() >= 5);
                QVERIFY2(h->sectionSize(c) >= celdas.horizontalAdvance(texto) + margenes,
                         qPrintable(QStringLiteral("%1: %2 px for \"%3\"").arg(c).arg(h->sectionSize(c)).arg(texto)));
            }
    }

    // Qt Test runs this once before the first test, wherever it stands in the class. The folder is
    // a static setting of the grid class and has to be set before ficheroRejillas() is used or a
    // grid saves; if the temporary folder is not valid, the tests are not run.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TqnDBGrid::setCarpetaRejillas(m_dir.path());
    }
    // Runs before each test and before each data row. A missing file just makes the removal return
    // false, which is ignored. The separators are reset because decimalKeyInAFloatColumn changes
    // them for the whole process, and the footer test depends on point for decimals and comma for
    // thousands.
    void init()
    {
        QFile::remove(TqnDBGrid::ficheroRejillas());
        text::FormatSettings fs;
        fs.decimalSeparator = u'.';
        fs.thousandSeparator = u',';
        text::setFormatSettings(fs);
    }

    // The rows pin down the saved form, field=width;;title;;flag with ;;group after it when there
    // is one. A flag part that is present but empty stays empty, so the line ends in the
    // delimiter; an entry with no flag part at all is written with F; an empty group leaves
    // nothing behind.
    void layoutLinesFollowTheFileFormat_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("linea");
        QTest::newRow("two empty parts leave an empty flag")
            << QStringLiteral("NOMBRECLIENTE\t30\tNombre Cliente\t\t") << QStringLiteral("NOMBRECLIENTE=30;;Nombre Cliente;;");
        QTest::newRow("four parts keep their flag")
            << QStringLiteral("RANKING_ANUAL\t11\t%Venta\tF") << QStringLiteral("RANKING_ANUAL=11;;%Venta;;F");
        QTest::newRow("an empty group is not written")
            << QStringLiteral("FechaPago\t18\tFecha Pago\tF\t") << QStringLiteral("FechaPago=18;;Fecha Pago;;F");
        QTest::newRow("three parts get the flag F")
            << QStringLiteral("CAMPO\t10\tUn título") << QStringLiteral("CAMPO=10;;Un título;;F");
        QTest::newRow("a group name is written last")
            << QStringLiteral("ENERO\t9\tImporte\tT\tEnero") << QStringLiteral("ENERO=9;;Importe;;T;;Enero");
        QTest::newRow("Spanish letters in titles")
            << QStringLiteral("NUMERO\t12\tNº Documento\tF\t") << QStringLiteral("NUMERO=12;;Nº Documento;;F");
    }
    void layoutLinesFollowTheFileFormat()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, linea);
        Formulario f;
        // Several of these entries name fields that the table does not have, such as
        // RANKING_ANUAL. Saving and reading back are therefore checked on the list of entries,
        // independent of the dataset's fields.
        f.grid->Selected = {entrada};
        f.grid->GuardarListaColumnas();
        QCOMPARE(lineasSeccion(TqnDBGrid::ficheroRejillas(), kSeccion), QStringList{linea});

        // ... and read back into the same column entry.
        f.grid->Selected = {QStringLiteral("OTRO\t5\tOtro\tF")};
        QVERIFY(f.grid->LoadFromIniFile());
        QCOMPARE(f.grid->Selected.size(), 1);
        QStringList esperado = partes(entrada);
        // Saving an entry of three parts adds the flag F, and reading brings it back:
        // "CAMPO\t10\tUn título" returns with a fourth part F. Entries of four or more parts must
        // come back with the parts they had, apart from trailing empty ones.
        if (entrada.split(u'\t').size() < 4)
            esperado.append(QStringLiteral("F"));
        QCOMPARE(partes(f.grid->Selected[0]), esperado);
    }

    void wholeColumnListRoundTripsWithWindows1252Bytes()
    {
        Formulario f;
        QStringList lista = Formulario::diseno();
        lista[4] = QStringLiteral("FECHAPAGO\t18\tAño\tF\t");
        f.grid->Selected = lista;
        f.grid->GuardarListaColumnas();
        QFile fichero(TqnDBGrid::ficheroRejillas());
        QVERIFY(fichero.open(QIODevice::ReadOnly));
        const QByteArray bytes = fichero.readAll();
        // In Windows-1252 the ñ is the single byte F1, where UTF-8 would write two. The hex escape
        // in the literal ends at the letter o because that is not a hex digit; a letter from a to
        // f in its place would be read as part of the escape.
        QVERIFY(bytes.contains(QByteArray("FECHAPAGO=18;;A\xF1o;;F\r\n")));
        // The section header is the very first thing in the file, so neither a byte order mark nor
        // a blank line may come before it.
        QVERIFY(bytes.startsWith("[" + kSeccion.toLatin1() + "]\r\n"));
        f.grid->Selected.clear();
        QVERIFY(f.grid->LoadFromIniFile());
        QCOMPARE(f.grid->Selected.size(), lista.size());
        for (int i = 0; i < lista.size(); ++i)
            QCOMPARE(partes(f.grid->Selected[i]), partes(lista[i]));
        // The title is read from the model with no ApplySelected call in between, so loading has
        // to rebuild the columns as well as the list.
        QCOMPARE(f.grid->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Año"));
    }

    void savingReplacesOnlyTheGridsSection()
    {
        QFile pre(TqnDBGrid::ficheroRejillas());
        QVERIFY(pre.open(QIODevice::WriteOnly));
        pre.write("[Otra]\r\nA=1;;x;;F\r\n[" + kSeccion.toLatin1() + "]\r\nVIEJO=3;;v;;F\r\n");
        pre.close();
        Formulario f;
        f.grid->GuardarListaColumnas();
        QCOMPARE(lineasSeccion(TqnDBGrid::ficheroRejillas(), QStringLiteral("Otra")), QStringList{QStringLiteral("A=1;;x;;F")});
        const QStringList nuevas = lineasSeccion(TqnDBGrid::ficheroRejillas(), kSeccion);
        // The design has six columns. A seventh line would mean that VIEJO had survived and the
        // section had been merged instead of replaced.
        QCOMPARE(nuevas.size(), 6);
        QCOMPARE(nuevas.first(), QStringLiteral("NOMBRECLIENTE=30;;Nombre Cliente;;"));
    }

    void aLayoutFileThatCannotBeReadIsNotSavedOver_data()
    {
        QTest::addColumn<bool>("alDestruir");
        QTest::newRow("saving the columns") << false;
        QTest::newRow("the save as the grid goes") << true;
    }
    void aLayoutFileThatCannotBeReadIsNotSavedOver()
    {
        // The file holds every other grid's layout; a read that fails must not lead to a file
        // holding this grid's alone.
        QFETCH(bool, alDestruir);
        const QByteArray antes = "[Otra]\r\nA=1;;x;;F\r\n[" + kSeccion.toLatin1() + "]\r\nVIEJO=3;;v;;F\r\n";
        {
            // The inner block closes the file, and so flushes it, before the faults are switched
            // on; the content has to be on disk by then.
            QFile pre(TqnDBGrid::ficheroRejillas());
            QVERIFY(pre.open(QIODevice::WriteOnly));
            pre.write(antes);
        }
        // Declared outside the block with the form, so it also records messages shown while the
        // grid is being destroyed and can still be read afterwards.
        PresentadorGrabador grabador;
        {
            // The reads fail from before the grid's first save until after it has gone.
            filefaults::FileFaults fallos(filefaults::failingReads());
            // The order of these two declarations matters: f is destroyed before fallos, so a save
            // made by the grid's destructor still meets failing reads. With the two swapped, that
            // save would read the file normally.
            Formulario f;
            f.grid->IniAttributes.Enabled = true;
            f.grid->IniAttributes.FileName = TqnDBGrid::ficheroRejillas();
            if (!alDestruir) {
                f.grid->GuardarListaColumnas();
                f.grid->GuardarListaColumnas(); // the same failure is shown once
            }
        }
        QFile despues(TqnDBGrid::ficheroRejillas());
        QVERIFY(despues.open(QIODevice::ReadOnly));
        // Compares the bytes, so a rewrite that kept the same sections but changed spacing, order
        // or line ends would show up too.
        QCOMPARE(despues.readAll(), antes);
        if (alDestruir) {
            QCOMPARE(grabador.mensajes.size(), 0); // nothing can be shown as the form goes
        } else {
            // The grid is destroyed under the fault in this row as well, so a count of one covers
            // three things: the first save reports, the second stays silent and the teardown adds
            // nothing.
            QCOMPARE(grabador.mensajes.size(), 1);
            QVERIFY2(grabador.mensajes[0].texto.contains(QStringLiteral("no se puede leer")),
                     qPrintable(grabador.mensajes[0].texto));
        }
    }

    void aFailedLayoutSaveIsShownAndKeepsTheFile()
    {
        const QByteArray antes = "[Otra]\r\nA=1;;x;;F\r\n";
        {
            QFile pre(TqnDBGrid::ficheroRejillas());
            QVERIFY(pre.open(QIODevice::WriteOnly));
            pre.write(antes);
        }
        PresentadorGrabador grabador;
        Formulario f;
        {
            // The block limits the simulated full disk to this one save; outside it writes work
            // again, which the following steps need.
            filefaults::FileFaults discoLleno(filefaults::failingWrites(ENOSPC));
            f.grid->GuardarListaColumnas();
        }
        QFile despues(TqnDBGrid::ficheroRejillas());
        QVERIFY(despues.open(QIODevice::ReadOnly));
        // The old content has to survive a write that fails, so the layout file must not be
        // emptied before the new content has been written in full.
        QCOMPARE(despues.readAll(), antes);
        QCOMPARE(grabador.mensajes.size(), 1);
        QVERIFY2(grabador.mensajes[0].texto.contains(QStringLiteral("el disco está lleno")),
                 qPrintable(grabador.mensajes[0].texto));
        // The next save that works writes the layout, and a later failure is shown again.
        f.grid->GuardarListaColumnas();
        QCOMPARE(lineasSeccion(TqnDBGrid::ficheroRejillas(), kSeccion).size(), 6);
        {
            filefaults::FileFaults discoLleno(filefaults::failingWrites(ENOSPC));
            f.grid->GuardarListaColumnas();
        }
        // The same failure twice in a row is shown once, as the test with failing reads checks.
        // Here a successful save lies between the two failures, so the second one counts as new
        // and the total goes from 1 to 2.
        QCOMPARE(grabador.mensajes.size(), 2);
    }

    // Report forms hosted in the main window, whose grids share a name and the layout file, keep
    // a section each: the columns one report saves never reach the other. A layout a hosted grid
    // saved under the main window's name before is still read when its columns are the grid's own.
    void hostedReportsSharingTheLayoutFileKeepTheirOwnSections()
    {
        QMainWindow principal;
        principal.setObjectName(QStringLiteral("FormPrincipalMirandel"));
        auto *contenedor = new QWidget(&principal);
        contenedor->setObjectName(QStringLiteral("PanelFormContainer"));
        principal.setCentralWidget(contenedor);
        // The first report: the fixture's form and grid, hosted.
        Formulario clientes;
        // The form and the grid are renamed after the constructor has connected the data source,
        // and the form is moved into the main window after that. The section name checked below
        // uses the new names, so it must be worked out when it is needed and not kept from
        // construction.
        clientes.form.setObjectName(QStringLiteral("FormListadoResumenFacturas"));
        clientes.grid->setObjectName(QStringLiteral("qnDBGrid1"));
        clientes.form.setParent(contenedor);
        // The second: a grid of the same name over the supplier columns.
        data::MemoryData tabla;
        tabla.addField(QStringLiteral("CODIGOPROVEEDOR"), FieldType::String, 7);
        tabla.addField(QStringLiteral("NOMBREPROVEEDOR"), FieldType::String, 40);
        tabla.addField(QStringLiteral("BASEIMPONIBLE"), FieldType::Float);
        tabla.open();
        data::DataSource fuente;
        fuente.setDataSet(&tabla);
        // A stack object with a parent is fine here because it is declared after principal: it is
        // destroyed first and takes itself out of the container, which then has nothing left to
        // delete.
        QWidget proveedores(contenedor);
        proveedores.setObjectName(QStringLiteral("FormResumenIVAS"));
        const QStringList disenoProveedores{QStringLiteral("CODIGOPROVEEDOR\t7\tCódigo\tF"),
                                            QStringLiteral("NOMBREPROVEEDOR\t30\tProveedor\tF"),
                                            QStringLiteral("BASEIMPONIBLE\t12\tBase ~Imponible\tF")};
        // Stands for opening the supplier report anew: same names, same design, nothing remembered
        // from the grid before. The test deletes the previous grid before it makes another, so two
        // grids with one section name are not alive together.
        auto nuevaRejilla = [&] {
            auto *g = new TqnDBGrid(&proveedores);
            g->setObjectName(QStringLiteral("qnDBGrid1"));
            g->Selected = disenoProveedores;
            g->setDataSource(&fuente);
            return g;
        };
        TqnDBGrid *rejilla = nuevaRejilla();

        // The supplier report's columns are changed and saved; the customer report reads its own.
        rejilla->Selected = {disenoProveedores[2], disenoProveedores[1]};
        rejilla->ApplySelected();
        rejilla->GuardarListaColumnas();
        // At this point the file holds the supplier report's section and none for this grid.
        // Loading must leave the design as it is and not pick up columns saved by a grid of the
        // same name in another form.
        clientes.grid->CargarListaColumnas();
        QCOMPARE(clientes.grid->Selected, Formulario::diseno());
        clientes.grid->GuardarListaColumnas();
        QCOMPARE(lineasSeccion(TqnDBGrid::ficheroRejillas(), QStringLiteral("FormResumenIVASqnDBGrid1")).size(), 2);
        QCOMPARE(lineasSeccion(TqnDBGrid::ficheroRejillas(), QStringLiteral("FormListadoResumenFacturasqnDBGrid1")).size(),
                 6);
        QVERIFY(lineasSeccion(TqnDBGrid::ficheroRejillas(), QStringLiteral("FormPrincipalMirandelqnDBGrid1")).isEmpty());
        delete rejilla;
        rejilla = nuevaRejilla();
        rejilla->CargarListaColumnas();
        QCOMPARE(rejilla->Selected.size(), 2);
        QCOMPARE(partes(rejilla->Selected[0]), partes(disenoProveedores[2]));
        QCOMPARE(partes(rejilla->Selected[1]), partes(disenoProveedores[1]));
        delete rejilla;

        // A file written before: the main window's section holds what the supplier report saved.
        const QByteArray anterior = "[FormPrincipalMirandelqnDBGrid1]\r\nNOMBREPROVEEDOR=25;;Proveedor;;F\r\n"
                                    "CODIGOPROVEEDOR=7;;Código;;F\r\n";
        {
            // Opening for writing truncates the file, so the sections saved earlier in this test
            // are gone. With no section under the report's own name left, the one under the main
            // window's name is the only source.
            QFile pre(TqnDBGrid::ficheroRejillas());
            QVERIFY(pre.open(QIODevice::WriteOnly));
            pre.write(anterior);
        }
        rejilla = nuevaRejilla();
        rejilla->CargarListaColumnas();
        QCOMPARE(listacolumnas::campo(rejilla->Selected.value(0)), QStringLiteral("NOMBREPROVEEDOR"));
        // The design gives this column 30 characters, so a width of 25 shows that the entry was
        // read from the file.
        QCOMPARE(listacolumnas::ancho(rejilla->Selected.value(0)), 25);
        delete rejilla;
        // ... which is none of the customer report's columns: it keeps its design.
        clientes.grid->Selected = Formulario::diseno();
        clientes.grid->ApplySelected();
        clientes.grid->CargarListaColumnas();
        QCOMPARE(clientes.grid->Selected, Formulario::diseno());
        // The form is a member of a stack object, so the container must not be the one to delete
        // it. Detaching it here ends the parent link while both are alive.
        clientes.form.setParent(nullptr);
    }

    void aLineWithoutDelimiterWarnsAndKeepsTheColumns()
    {
        QFile pre(TqnDBGrid::ficheroRejillas());
        QVERIFY(pre.open(QIODevice::WriteOnly));
        // The first line is well formed and the second has no delimiter. One bad line makes the
        // whole load fail: the good line is not applied either, and the six design columns stay.
        pre.write("[" + kSeccion.toLatin1() + "]\r\nIMPORTE=11;;Importe;;F\r\nNOMBRECLIENTE=30\r\n");
        pre.close();
        Formulario f;
        PresentadorGrabador grabador;
        // LoadFromIniFile is called here without a save before it, so the test names the file
        // itself. The tests that call GuardarListaColumnas first set no name.
        f.grid->IniAttributes.FileName = TqnDBGrid::ficheroRejillas();
        QVERIFY(!f.grid->LoadFromIniFile());
        QCOMPARE(grabador.mensajes.size(), 1);
        QCOMPARE(grabador.mensajes[0].texto, QStringLiteral("Key Delimiter Not Found"));
        QCOMPARE(f.grid->Selected, Formulario::diseno());
        QCOMPARE(f.grid->model()->columnCount(), 6);
    }

    // Widths from 1 to 1000 are taken as written and the rest fall back to 10 characters. The rows
    // sit on both sides of each limit and include a number too large for an int and a word that is
    // no number.
    void aWidthFromTheLayoutFileIsRangeChecked_data()
    {
        QTest::addColumn<QByteArray>("ancho");
        QTest::addColumn<int>("caracteres");
        QTest::newRow("a width within range") << QByteArray("12") << 12;
        QTest::newRow("the widest width") << QByteArray("1000") << 1000;
        QTest::newRow("one past the widest takes the default") << QByteArray("1001") << 10;
        QTest::newRow("the largest integer takes the default") << QByteArray("2147483647") << 10;
        QTest::newRow("past the integers takes the default") << QByteArray("99999999999") << 10;
        QTest::newRow("zero takes the default") << QByteArray("0") << 10;
        QTest::newRow("a negative width takes the default") << QByteArray("-40") << 10;
        QTest::newRow("not a number takes the default") << QByteArray("ancho") << 10;
    }
    void aWidthFromTheLayoutFileIsRangeChecked()
    {
        QFETCH(QByteArray, ancho);
        QFETCH(int, caracteres);
        QFile pre(TqnDBGrid::ficheroRejillas());
        QVERIFY(pre.open(QIODevice::WriteOnly));
        // TOTAL has a valid width of 10 and serves as the reference: a refused width in IMPORTE
        // must give a column of the same size.
        pre.write("[" + kSeccion.toLatin1() + "]\r\nIMPORTE=" + ancho + ";;Importe;;F\r\nTOTAL=10;;Total;;F\r\n");
        pre.close();
        Formulario f;
        f.grid->IniAttributes.FileName = TqnDBGrid::ficheroRejillas();
        QVERIFY(f.grid->LoadFromIniFile());
        QCOMPARE(f.grid->model()->columnCount(), 2);
        // A refused width stays 0 in the entry, and the default of 10 is applied when the column
        // is sized. The number 10 in the data table thus means "refused", so a row testing a valid
        // width of 10 would need another mark.
        QCOMPARE(listacolumnas::ancho(f.grid->Selected[0]), caracteres == 10 ? 0 : caracteres);
        // Pixels per character from the grid's own font, as the column of width 10 shows them.
        // The cell's text margins on both sides and the grid line come on top.
        const int porCaracter = f.grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
        const int margen = 2 * (f.grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, f.grid) + 1) + 1;
        QCOMPARE(f.grid->horizontalHeader()->sectionSize(1), 10 * porCaracter + margen);
        // With a zero 7 pixels wide and a margin of 7, a width of 12 gives 12 * 7 + 7 = 91 pixels
        // and a refused width gives 10 * 7 + 7 = 77.
        QCOMPARE(f.grid->horizontalHeader()->sectionSize(0), caracteres * porCaracter + margen);
    }

    void savingWarnsWithoutDelimiterOrFolder_data()
    {
        QTest::addColumn<QString>("delimitador");
        QTest::addColumn<bool>("carpetaExiste");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("no delimiter") << QString() << true << QStringLiteral("Key delimiter required");
        QTest::newRow("folder missing") << QStringLiteral(";;") << false << QStringLiteral("Directory does not exist");
    }
    void savingWarnsWithoutDelimiterOrFolder()
    {
        QFETCH(QString, delimitador);
        QFETCH(bool, carpetaExiste);
        QFETCH(QString, aviso);
        Formulario f;
        PresentadorGrabador grabador;
        // Each row has one cause for the refusal. The folder no/existe is not created by any test,
        // while the row without a delimiter writes to the existing temporary folder, so the two
        // messages cannot be confused.
        const QString fichero = carpetaExiste ? m_dir.filePath(QStringLiteral("Informe.ini"))
                                              : m_dir.filePath(QStringLiteral("no/existe/Informe.ini"));
        f.grid->IniAttributes.FileName = fichero;
        f.grid->IniAttributes.Delimiter = delimitador;
        QVERIFY(!f.grid->SaveToIniFile());
        QCOMPARE(grabador.mensajes.size(), 1);
        QCOMPARE(grabador.mensajes[0].texto, aviso);
        // A refused save must not leave even an empty file behind, since a later load would find
        // it.
        QVERIFY(!QFile::exists(fichero));
    }

    void anEmptyColumnListLeavesTheFileUntouched()
    {
        QFile pre(TqnDBGrid::ficheroRejillas());
        QVERIFY(pre.open(QIODevice::WriteOnly));
        pre.write("[" + kSeccion.toLatin1() + "]\r\nA=1;;x;;F\r\n");
        pre.close();
        Formulario f;
        // A grid without columns has nothing worth saving; writing it would replace the user's
        // stored layout with an empty section.
        f.grid->Selected.clear();
        f.grid->GuardarListaColumnas();
        QCOMPARE(lineasSeccion(TqnDBGrid::ficheroRejillas(), kSeccion), QStringList{QStringLiteral("A=1;;x;;F")});
    }

    void changedTitleKeepsTheOldLastCharacter_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("entry ending in a TAB keeps its empty parts")
            << QStringLiteral("NOMBRECLIENTE\t30\tNombre Cliente\t\t") << QStringLiteral("NOMBRECLIENTE")
            << QStringLiteral("Cliente") << QStringLiteral("NOMBRECLIENTE\t30\tCliente\t\t");
        QTest::newRow("flag F stays") << QStringLiteral("RANKING_ANUAL\t11\t%Venta\tF") << QStringLiteral("RANKING_ANUAL")
                                      << QStringLiteral("Ranking") << QStringLiteral("RANKING_ANUAL\t11\tRanking\tF");
        // The field is given in another letter case, so nothing matches and the entry stays as it
        // was. This is also the row in which no file may appear.
        QTest::newRow("field names compare exactly") << QStringLiteral("RANKING_ANUAL\t11\t%Venta\tF")
                                                     << QStringLiteral("ranking_anual") << QStringLiteral("Ranking")
                                                     << QStringLiteral("RANKING_ANUAL\t11\t%Venta\tF");
    }
    void changedTitleKeepsTheOldLastCharacter()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, campo);
        QFETCH(QString, titulo);
        QFETCH(QString, esperada);
        Formulario f;
        f.grid->Selected = {QStringLiteral("IMPORTE\t11\tImporte\tF"), entrada};
        // Takes the first copy before the title changes. The new title has to reach this copy as
        // well as the current list, because CambioVisor and the appending of missing columns take
        // their entries from it and would otherwise bring the old title back.
        f.grid->CargarListaInicial();
        f.grid->CambiarDisplayLabel(campo, titulo);
        QCOMPARE(f.grid->Selected[1], esperada);
        QCOMPARE(f.grid->ListaInicialColumnas()->at(1), esperada);
        // Saved only when something changed.
        QCOMPARE(QFile::exists(TqnDBGrid::ficheroRejillas()), entrada != esperada);
    }

    void stockNamesRetitleTheirColumnsAndSave()
    {
        Formulario f;
        f.grid->Selected = {QStringLiteral("Cantidad_1\t10\tCantidad 1\tF\t"), QStringLiteral("Cantidad_2\t10\tCantidad 2\tF\t")};
        // The provider is one function for the whole process and returns both names through its
        // reference parameters.
        setProveedorNombresStock([](QString &n1, QString &n2) {
            n1 = QStringLiteral("Kilos");
            n2 = QStringLiteral("Cajas");
        });
        AplicarNombresStock(*f.grid, QStringLiteral("Cantidad_1"), QStringLiteral("Cantidad_2"));
        // Cleared before the checks, because a failing check returns at once and would leave this
        // provider in force for the tests that follow.
        setProveedorNombresStock(nullptr);
        QCOMPARE(listacolumnas::titulo(f.grid->Selected[0]), QStringLiteral("Kilos"));
        QCOMPARE(listacolumnas::titulo(f.grid->Selected[1]), QStringLiteral("Cajas"));
        QCOMPARE(listacolumnas::titulo(f.grid->ListaInicialColumnas()->at(1)), QStringLiteral("Cajas"));
        // The design entry ended in a TAB (empty group), so the rewritten one has an empty flag.
        QCOMPARE(lineasSeccion(TqnDBGrid::ficheroRejillas(), kSeccion).value(0), QStringLiteral("Cantidad_1=10;;Kilos;;"));
    }

    void focusEntryReplacesASectionOfAnotherSize_data()
    {
        QTest::addColumn<int>("lineas");
        QTest::addColumn<bool>("cargada");
        QTest::newRow("5 lines for 6 columns: overwritten") << 5 << false;
        QTest::newRow("6 lines for 6 columns: loaded") << 6 << true;
    }
    // When the grid gets the focus, a saved section is used if it has as many lines as the grid
    // has columns. Otherwise the grid keeps its own columns and the section is written again from
    // them.
    void focusEntryReplacesASectionOfAnotherSize()
    {
        QFETCH(int, lineas);
        QFETCH(bool, cargada);
        // The saved layout has the columns in reverse order with other titles.
        QStringList diseno = Formulario::diseno();
        IniFile ini(TqnDBGrid::ficheroRejillas());
        // Counts down from the last column, so OBSERVACIONES is written first with the title
        // "Guardado 5". With 6 lines the loop runs from 5 to 0; with 5 it stops at 1 and leaves
        // NOMBRECLIENTE out, which makes the sizes differ.
        for (int i = diseno.size() - 1; i >= diseno.size() - lineas; --i)
            ini.writeString(kSeccion, listacolumnas::campo(diseno[i]), QStringLiteral("9;;Guardado %1;;F").arg(i));
        QVERIFY(ini.save());
        Formulario f;
        QWidget otro(&f.form);
        otro.setFocusPolicy(Qt::StrongFocus);
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        // The focus has to be elsewhere first: focusing a widget that already has the focus sends
        // no event, and the load on entering the grid would not run.
        otro.setFocus();
        f.grid->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (cargada) {
            QCOMPARE(listacolumnas::campo(f.grid->Selected.first()), QStringLiteral("OBSERVACIONES"));
            QCOMPARE(f.grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Guardado 5"));
        } else {
            QCOMPARE(f.grid->Selected.size(), diseno.size());
            for (int i = 0; i < diseno.size(); ++i)
                QCOMPARE(partes(f.grid->Selected[i]), partes(diseno[i]));
            QCOMPARE(lineasSeccion(TqnDBGrid::ficheroRejillas(), kSeccion).size(), 6);
        }
        // Leaving the grid saves its layout.
        f.grid->Selected.swapItemsAt(0, 1);
        otro.setFocus();
        QApplication::processEvents();
        QCOMPARE(lineasSeccion(TqnDBGrid::ficheroRejillas(), kSeccion).value(0).section(u'=', 0, 0),
                 listacolumnas::campo(f.grid->Selected[0]));
    }

    // A grid scrolled to its last columns while another control has the focus: a click on a title
    // there is a click on that column's title, and the grid stays where the user scrolled it,
    // with a layout saved for it or without.
    void aTitleClickedInAScrolledGridIsThatColumns_data()
    {
        QTest::addColumn<bool>("guardada");
        QTest::newRow("no saved layout") << false;
        QTest::newRow("saved layout") << true;
    }
    void aTitleClickedInAScrolledGridIsThatColumns()
    {
        QFETCH(bool, guardada);
        if (guardada) {
            IniFile ini(TqnDBGrid::ficheroRejillas());
            // The saved layout repeats the design in the same order, so the last column is the
            // same in both rows and what differs is whether the click's focus change finds a
            // layout to load.
            for (const QString &c : Formulario::diseno())
                ini.writeString(kSeccion, listacolumnas::campo(c), QString::number(listacolumnas::ancho(c)) + QStringLiteral(";;")
                                                                      + listacolumnas::titulo(c) + QStringLiteral(";;F"));
            QVERIFY(ini.save());
        }
        Formulario f;
        f.grid->TitleButtons = true;
        QStringList pulsados;
        connect(f.grid, &TqnDBGrid::TitleButtonClick, [&pulsados](const QString &campo) { pulsados << campo; });
        QWidget otro(&f.form);
        otro.setFocusPolicy(Qt::StrongFocus);
        // Narrow enough for the six columns to need sideways scrolling, which the check on the
        // scroll bar's maximum confirms.
        f.grid->resize(260, 200);
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        otro.setFocus();
        QApplication::processEvents();
        QScrollBar *barra = f.grid->horizontalScrollBar();
        QVERIFY(barra->maximum() > 0);
        barra->setValue(barra->maximum());
        QHeaderView *h = f.grid->horizontalHeader();
        const int ultima = f.grid->model()->columnCount() - 1;
        QCOMPARE(listacolumnas::campo(f.grid->Selected.value(ultima)), QStringLiteral("OBSERVACIONES"));
        // Clicks at most 10 pixels inside the last title: a section of 140 pixels gives min(140,
        // 20) / 2 = 10, one of 12 gives 6. A point close to the column's start stays on it even
        // when its right part is out of view.
        const QPoint centro(h->sectionViewportPosition(ultima) + std::min(h->sectionSize(ultima), 20) / 2, h->height() / 2);
        QCOMPARE(h->logicalIndexAt(centro), ultima);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, centro);
        QCOMPARE(pulsados, QStringList{QStringLiteral("OBSERVACIONES")});
        // The click also moves the focus into the grid, which is when a saved layout is loaded.
        // Rebuilding the columns at that moment could reset the scroll position and put another
        // title under the pointer.
        QCOMPARE(barra->value(), barra->maximum());
        QVERIFY(f.grid->hasFocus());
    }

    // A report that shows another view of its rows in the same grid (other columns, as a switch
    // from amounts to units does): entering the grid does not bring back the columns of the view
    // saved when the grid was left before, whatever the layout file holds.
    void enteringTheGridKeepsTheViewTheProgramShows()
    {
        Formulario f;
        const QStringList diseno = Formulario::diseno();
        // Two views of as many columns: the customer with amounts, or with the other data.
        const QStringList importes{diseno[0], diseno[1], diseno[2]};
        const QStringList otros{diseno[0], diseno[3], diseno[4]};
        // Reduces the entries to their field names, so the comparisons ignore widths, titles and
        // flags. The std::as_const keeps the loop from detaching the shared list.
        const auto campos = [&f] {
            QStringList l;
            for (const QString &e : std::as_const(f.grid->Selected))
                l << listacolumnas::campo(e);
            return l;
        };
        f.grid->Selected = importes;
        f.grid->ApplySelected();
        QWidget otro(&f.form);
        otro.setFocusPolicy(Qt::StrongFocus);
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        otro.setFocus();
        // Entering and leaving once stores the first view, so that the file holds three lines when
        // the grid is entered again with the other columns.
        f.grid->setFocus(Qt::MouseFocusReason);
        otro.setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QCOMPARE(lineasSeccion(TqnDBGrid::ficheroRejillas(), kSeccion).size(), 3);
        f.grid->Selected = otros;
        f.grid->ApplySelected();
        f.grid->setFocus(Qt::MouseFocusReason);
        // Both views have three columns, so comparing the number of lines, as for a section of
        // another size, cannot tell them apart. The saved fields have to be compared with those
        // the program shows.
        QApplication::processEvents();
        QCOMPARE(campos(), (QStringList{QStringLiteral("NOMBRECLIENTE"), QStringLiteral("PRIVADO"), QStringLiteral("FECHAPAGO")}));
        QCOMPARE(f.grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Fecha Pago"));
        // Left and entered again in this view, its own layout (a column moved) comes back.
        f.grid->Selected = {otros[2], otros[0], otros[1]};
        otro.setFocus(Qt::MouseFocusReason);
        // Puts the list back in the program's order after the save, so FECHAPAGO can come first at
        // the end only if entering the grid loaded the order saved for this view.
        f.grid->Selected = otros;
        f.grid->ApplySelected();
        f.grid->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QCOMPARE(campos().value(0), QStringLiteral("FECHAPAGO"));
    }

    void afterTheFirstCopyMissingDesignColumnsAreAppended()
    {
        IniFile ini(TqnDBGrid::ficheroRejillas());
        ini.writeString(kSeccion, QStringLiteral("TOTAL"), QStringLiteral("10;;Total;;F"));
        // The name is in lower case while the design has it in capitals. It must be recognised as
        // the same column: otherwise NOMBRECLIENTE would be appended as missing and the list would
        // have seven entries.
        ini.writeString(kSeccion, QStringLiteral("nombrecliente"), QStringLiteral("30;;Cliente;;"));
        QVERIFY(ini.save());
        Formulario f;
        f.grid->IniAttributes.FileName = TqnDBGrid::ficheroRejillas();
        // Appending needs the first copy to know which columns are missing: two come from the file
        // and the other four follow in design order. In the width test, which takes no copy, a
        // section of two lines gives a grid of two columns.
        f.grid->CargarListaInicial();
        QVERIFY(f.grid->LoadFromIniFile());
        QStringList campos;
        for (const QString &e : std::as_const(f.grid->Selected))
            campos.append(listacolumnas::campo(e));
        QCOMPARE(campos, (QStringList{QStringLiteral("TOTAL"), QStringLiteral("nombrecliente"), QStringLiteral("IMPORTE"),
                                      QStringLiteral("PRIVADO"), QStringLiteral("FECHAPAGO"),
                                      QStringLiteral("OBSERVACIONES")}));
    }

    void columnSetsComeFromTheFirstCopy()
    {
        Formulario f;
        f.grid->CambioVisor(3, {0, 2, 5});
        QCOMPARE(f.grid->Visor, 3);
        QCOMPARE(f.grid->Selected, (QStringList{Formulario::diseno()[0], Formulario::diseno()[2], Formulario::diseno()[5]}));
        // The numbers are positions in the first copy, not in the list now shown. The list at this
        // point is NOMBRECLIENTE, TOTAL, OBSERVACIONES, whose entry 1 is TOTAL, yet the expected
        // result is IMPORTE, entry 1 of the design.
        f.grid->CambioVisor(1, {1});
        QCOMPARE(f.grid->Selected, QStringList{Formulario::diseno()[1]});
        // Any disabling of the dataset's controls during a switch has to be undone by its end, or
        // the grid would stop following the table.
        QVERIFY(!f.tabla.controlsDisabled());
    }

    // Column 1 is the float field, 2 the currency field and 5 a text field. The typed decimal key
    // is turned into the configured separator in the float column alone; the other two take the
    // character as typed.
    void decimalKeyInAFloatColumn_data()
    {
        QTest::addColumn<QChar>("separador");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("editor");
        QTest::newRow("comma in a float column with '.'") << QChar(u'.') << 1 << QStringLiteral("1,5") << QStringLiteral("1.5");
        QTest::newRow("point in a float column with ','") << QChar(u',') << 1 << QStringLiteral("1.5") << QStringLiteral("1,5");
        QTest::newRow("comma in a currency column stays") << QChar(u'.') << 2 << QStringLiteral("1,5") << QStringLiteral("1,5");
        QTest::newRow("comma in a text column stays") << QChar(u'.') << 5 << QStringLiteral("a,b") << QStringLiteral("a,b");
    }
    void decimalKeyInAFloatColumn()
    {
        QFETCH(QChar, separador);
        QFETCH(int, columna);
        QFETCH(QString, tecleado);
        QFETCH(QString, editor);
        text::FormatSettings fs;
        fs.decimalSeparator = separador;
        // Takes whichever of the two characters is not the decimal separator, so the two
        // separators never coincide.
        fs.thousandSeparator = separador == u'.' ? u',' : u'.';
        text::setFormatSettings(fs);
        Formulario f;
        f.grid->GuardarColumnas = false;
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        f.grid->setFocus();
        f.grid->setCurrentIndex(f.grid->model()->index(0, columna));
        // The focus widget is asked for again for every key: the first character goes to the grid
        // and opens the editor, which takes the focus, and the following ones have to go to the
        // editor.
        for (QChar c : tecleado)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(edit);
        QCOMPARE(edit->text(), editor);
    }

    // Enter typed into an open cell editor ends the edit once: the value is stored, the editor
    // closes, the grid moves on as Tab does (to the next row from the last column), and nothing
    // is closed twice (a second close hit an editor the view no longer knew, then freed memory).
    void enterInAnOpenCellEditorStoresAndMovesOnOnce_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("siguiente");
        QTest::newRow("amount column: on to the next column") << 1 << 0 << 2;
        QTest::newRow("last column: on to the next row") << 5 << 1 << 0;
    }
    void enterInAnOpenCellEditorStoresAndMovesOnOnce()
    {
        QFETCH(int, columna);
        QFETCH(int, fila);
        QFETCH(int, siguiente);
        // Set before anything is shown, so that a warning from the view at any later moment, such
        // as one about an editor it does not know, fails the test even when the final state looks
        // right.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        Formulario f;
        f.grid->GuardarColumnas = false;
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        f.grid->setFocus();
        f.grid->setCurrentIndex(f.grid->model()->index(0, columna));
        for (QChar c : QStringLiteral("75"))
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        // A QPointer becomes null when its object is deleted, so the deletion can be checked later
        // without touching freed memory as a plain pointer would.
        QPointer<QLineEdit> vigilado(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        // The queued work of the edit (commits, closes, deferred deletes) runs.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY(!vigilado);
        QVERIFY(f.grid->hasFocus());
        QCOMPARE(f.grid->currentIndex().row(), fila);
        QCOMPARE(f.grid->currentIndex().column(), siguiente);
        const QString campo = columna == 1 ? QStringLiteral("IMPORTE") : QStringLiteral("OBSERVACIONES");
        // The text was typed in row 0, and from the last column Enter has moved on to row 1, so
        // the table has to go back before the stored value is read.
        f.tabla.first();
        QCOMPARE(f.tabla.findField(campo)->asString(), QStringLiteral("75"));
    }

    void enterMovesAcrossColumnsAndOnAtTheLast_data()
    {
        QTest::addColumn<bool>("moveByRow");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        QTest::newRow("MoveByRow on: on to the next row") << true << 1 << 0;
        QTest::newRow("MoveByRow off: nothing moves") << false << 0 << 5;
    }
    void enterMovesAcrossColumnsAndOnAtTheLast()
    {
        QFETCH(bool, moveByRow);
        QFETCH(int, fila);
        QFETCH(int, columna);
        Formulario f;
        f.grid->GuardarColumnas = false;
        f.grid->MoveByRow = moveByRow;
        QList<int> oidas;
        f.grid->OnKeyDown = [&](int &key, Qt::KeyboardModifiers) { oidas.append(key); };
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        f.grid->setFocus();
        f.grid->setCurrentIndex(f.grid->model()->index(0, 0));
        // Enter moves from column 0 to column 1 and is used up by that, so the handler must not
        // hear it. The Enter in the last column further down does reach the handler, in both rows
        // of data, whether or not the row changes.
        QTest::keyClick(f.grid, Qt::Key_Return);
        QCOMPARE(f.grid->currentIndex().column(), 1);
        QVERIFY(oidas.isEmpty()); // a consumed key is nobody else's
        f.grid->setCurrentIndex(f.grid->model()->index(0, 5));
        QTest::keyClick(f.grid, Qt::Key_Return);
        QCOMPARE(f.grid->currentIndex().row(), fila);
        QCOMPARE(f.grid->currentIndex().column(), columna);
        QCOMPARE(oidas, QList<int>{Qt::Key_Return});
        // Record numbers start at 1 and grid rows at 0, hence the plus one. It checks that the
        // dataset moved, or stayed, together with the cursor.
        QCOMPARE(f.tabla.recNo(), fila + 1);
    }

    void shiftTabAndRowKeysWithMoveByRowOff()
    {
        Formulario f;
        f.grid->GuardarColumnas = false;
        f.grid->MoveByRow = false;
        int oidas = 0;
        // Sending a key with the Shift modifier also sends a press of Shift itself. Those are left
        // out of the count, so it covers just the keys the test is about.
        f.grid->OnKeyDown = [&](int &k, Qt::KeyboardModifiers) { oidas += k != Qt::Key_Shift; };
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        f.grid->setFocus();
        f.grid->setCurrentIndex(f.grid->model()->index(1, 2));
        QTest::keyClick(f.grid, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(f.grid->currentIndex().column(), 1);
        QTest::keyClick(f.grid, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(f.grid, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(f.grid->currentIndex(), f.grid->model()->index(1, 0));
        QTest::keyClick(f.grid, Qt::Key_Down);
        QTest::keyClick(f.grid, Qt::Key_Up);
        QTest::keyClick(f.grid, Qt::Key_PageDown);
        QCOMPARE(f.grid->currentIndex().row(), 1);
        // The first two Backtabs move from column 2 to 1 and from 1 to 0 and are used up. The
        // third finds no column to its left and is passed on, and so are Down, Up and PageDown,
        // which gives 4.
        QCOMPARE(oidas, 4); // withheld keys still reach the grid's own key event
    }

    void titleClickNamesTheField()
    {
        Formulario f;
        f.grid->GuardarColumnas = false;
        QStringList pulsados;
        f.grid->OnTitleButtonClick = [&](const QString &c) { pulsados.append(c); };
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        QHeaderView *h = f.grid->horizontalHeader();
        const QPoint centro(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, h->height() / 2);
        // Sent to the header's viewport, since that is the widget receiving mouse events in a Qt
        // item view; the header object itself would not see a click.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, centro);
        QVERIFY(pulsados.isEmpty()); // only with title buttons
        f.grid->TitleButtons = true;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, centro);
        QCOMPARE(pulsados, QStringList{QStringLiteral("IMPORTE")});
    }

    void checkBoxColumnShowsAndSetsItsValues()
    {
        Formulario f;
        // The last argument gives the value for a ticked box and then the one for an empty box.
        // Rows 0 and 1 of the fixture hold 0 and 1, so they show both states.
        f.grid->SetControlType(QStringLiteral("PRIVADO"), QStringLiteral("CheckBox"), QStringLiteral("1;0"));
        QCOMPARE(f.grid->ControlType, QStringList{QStringLiteral("PRIVADO;CheckBox;1;0")});
        QAbstractItemModel *m = f.grid->model();
        QCOMPARE(m->index(0, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(m->index(1, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // The text has to be empty in a check box column, or the stored number would be drawn
        // beside the box.
        QVERIFY(m->index(1, 3).data(Qt::DisplayRole).toString().isEmpty());
        QVERIFY(m->setData(m->index(0, 3), Qt::Checked, Qt::CheckStateRole));
        f.tabla.first();
        QCOMPARE(f.tabla.findField(QStringLiteral("PRIVADO"))->asInteger(), 1);
        // A read-only column cannot be ticked.
        f.grid->Selected[3] = QStringLiteral("PRIVADO\t6\tPrivado\tT\t");
        f.grid->ApplySelected();
        QVERIFY(!m->setData(m->index(1, 3), Qt::Unchecked, Qt::CheckStateRole));
    }

    void footersComeFromTheTotalsDataset()
    {
        Formulario f;
        data::MemoryData totales;
        Field *importe = totales.addField(QStringLiteral("IMPORTE"), FieldType::Float);
        Field *total = totales.addField(QStringLiteral("SUMATOTAL"), FieldType::Float);
        importe->setDisplayFormat(QStringLiteral("#,##0.00"));
        // A totals dataset that is still closed has to be accepted and leave the footers empty.
        f.grid->RellenarPies(totales, {}); // closed: nothing
        QVERIFY(f.grid->footerValue(QStringLiteral("IMPORTE")).isEmpty());
        totales.open();
        totales.append();
        importe->setAsFloat(1234.5);
        total->setAsFloat(36);
        totales.post();
        f.grid->RellenarPies(totales);
        // The value goes to the column with the same field name, written with the field's display
        // format: 1234.5 becomes 1,234.50 with the separators from init(). The lookup uses lower
        // case to check that it ignores letter case.
        QCOMPARE(f.grid->footerValue(QStringLiteral("importe")), QStringLiteral("1,234.50"));
        // The pair sends the field SUMATOTAL to the footer of the column TOTAL, for totals whose
        // name differs from the column's. That field has no display format, so 36 shows without
        // decimals.
        f.grid->RellenarPies(totales, {{QStringLiteral("TOTAL"), QStringLiteral("SUMATOTAL")}});
        QCOMPARE(f.grid->footerValue(QStringLiteral("TOTAL")), QStringLiteral("36"));
    }

    void activeRowColoursAreWindowsValues()
    {
        Formulario f;
        // Windows colour values keep red in the lowest byte. 0xF0CAA6 is therefore red A6, green
        // CA, blue F0, which is 166, 202, 240, and 0x000080 is a dark red and not a dark blue.
        f.grid->setActiveRowColors(0xF0CAA6, 0x000080);
        QCOMPARE(f.grid->palette().color(QPalette::Active, QPalette::Highlight), QColor(166, 202, 240));
        QCOMPARE(f.grid->palette().color(QPalette::Inactive, QPalette::HighlightedText), QColor(128, 0, 0));
        f.grid->setAlternatingRowColor(0xC7F0FE);
        // The alternating colour belongs to every second row starting at display row 1. Row 0 has
        // to return no background at all, so that it keeps the view's own colour.
        QCOMPARE(f.grid->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xFE, 0xF0, 0xC7));
        QVERIFY(!f.grid->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
        f.grid->OnCalcCellColors = [](Field *campo, QColor &fondo, QColor &, QFont &, bool activa) {
            if (activa && campo->fieldName() == QLatin1String("IMPORTE"))
                fondo = wincolor::toQColor(0x0000FF);
        };
        // Record 2 is display row 1, which also has the alternating colour. The handler's red has
        // to win over it, and it is given because the row is now the active one.
        f.tabla.setRecNo(2);
        QCOMPARE(f.grid->model()->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    }

    void aLargeTableOpensWithoutReadingEveryRow()
    {
        data::MemoryData t;
        Field *id = t.addField(QStringLiteral("ID"), FieldType::Integer);
        t.open();
        // Keeps attached controls from being notified on each of the 50,000 appends; the matching
        // enableControls comes after the table is back on its first row.
        t.disableControls();
        for (int i = 0; i < 50000; ++i) {
            t.append();
            id->setAsInteger(i);
            t.post();
        }
        t.first();
        t.enableControls();
        data::DataSource fuente;
        fuente.setDataSet(&t);
        TqnDBGrid grid;
        grid.GuardarColumnas = false;
        grid.Selected = {QStringLiteral("ID\t8\tId\tF")};
        grid.setMostrarPie(true);
        grid.setDataSource(&fuente);
        grid.resize(300, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Right after showing, the model reports no more than 1000 of the 50,000 rows, so further
        // rows have to be added when they are needed.
        QVERIFY(grid.model()->rowCount() <= 1000);
        QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
        // Jumping to the end has to bring in the remaining rows. Record 50,000 is row 49,999, and
        // as ids start at 0 the cell shows 49999 too.
        QCOMPARE(t.recNo(), 50000);
        QCOMPARE(grid.currentIndex().row(), 49999);
        QCOMPARE(grid.currentIndex().data().toString(), QStringLiteral("49999"));
        // The last row shows whole above the footer.
        QApplication::processEvents();
        QVERIFY(grid.viewport()->rect().contains(grid.visualRect(grid.currentIndex())));
        QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(grid.currentIndex().row(), 0);
    }

    void gridOnTheDatasetsFieldsWritesOneLinePerField()
    {
        Formulario f;
        // The columns now come from the dataset's fields and not from Selected, so width and title
        // are taken from each field's display width and label.
        f.grid->UseTFields = true;
        f.grid->ApplySelected();
        f.tabla.findField(QStringLiteral("IMPORTE"))->setDisplayLabel(QStringLiteral("Importe €"));
        f.tabla.findField(QStringLiteral("IMPORTE"))->setDisplayWidth(14);
        f.tabla.findField(QStringLiteral("OBSERVACIONES"))->setVisible(false);
        f.grid->GuardarListaColumnas();
        const QStringList lineas = lineasSeccion(TqnDBGrid::ficheroRejillas(), kSeccion);
        // Six fields less the hidden OBSERVACIONES leave five lines. The euro sign in IMPORTE's
        // label also has a place in Windows-1252, so it comes back unchanged.
        QCOMPARE(lineas.size(), 5);
        QCOMPARE(lineas[1], QStringLiteral("IMPORTE=14;;Importe €;;F"));
    }

    void ownerDrawingSeesEachCellsField()
    {
        Formulario f;
        f.grid->GuardarColumnas = false;
        QSet<QString> vistos;
        QStringList valores;
        // While a cell is drawn, the field handed over has to give the value of the row being
        // painted. The handler collects these values, and the record number is checked afterwards
        // to show that painting did not move the dataset.
        f.grid->OnDrawColumnCell = [&](QPainter &, const QRect &, int, Field *campo, bool) {
            vistos.insert(campo->fieldName());
            if (campo->fieldName() == QLatin1String("NOMBRECLIENTE"))
                valores.append(campo->asString());
        };
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        f.grid->grab();
        QVERIFY(vistos.contains(QStringLiteral("IMPORTE")));
        QVERIFY(valores.contains(QStringLiteral("Cliente 2 Muñoz"))); // the row being drawn, not the current one
        QCOMPARE(f.tabla.recNo(), 1);
    }

    void expandButtonShowsItsPanelUnderTheActiveRow()
    {
        Formulario f;
        f.grid->GuardarColumnas = false;
        auto *panel = new QLabel(QStringLiteral("Precio Medio de Venta"));
        int antes = 0, despues = 0;
        f.grid->setBotonExpandir(QStringLiteral("IMPORTE"), panel, [&] { ++antes; }, [&] { ++despues; });
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        // The panel opens under the active row, so record 2 is made current and the cell in
        // display row 1 is measured after pending events have run. The button is then pressed 8
        // pixels from that cell's right edge.
        f.tabla.setRecNo(2);
        QApplication::processEvents();
        const QRect celda = f.grid->visualRect(f.grid->model()->index(1, 1));
        const QPoint boton(celda.right() - 8, celda.center().y());
        QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, boton);
        QCOMPARE(antes, 1);
        QVERIFY(f.grid->expandido());
        QVERIFY(panel->isVisible());
        QVERIFY(panel->y() > celda.bottom());
        QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, boton);
        QCOMPARE(despues, 1);
        QVERIFY(!panel->isVisible());
        // Moving to another row folds it as well.
        QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, boton);
        f.tabla.setRecNo(3);
        f.grid->setCurrentIndex(f.grid->model()->index(0, 0));
        // The second click folded the panel and brought the count to 1, and the third click opened
        // it again. The two moves after that must fold it once between them, which makes 2.
        QCOMPARE(despues, 2);
    }

    void aRowChangeTheDatasetRefusesKeepsTheRow()
    {
        Formulario f;
        f.grid->GuardarColumnas = false;
        PresentadorGrabador grabador;
        // Moving to another row makes the dataset post its pending change first, and the exception
        // refuses that post.
        f.tabla.beforePost = [](data::DataSet &) { throw std::runtime_error("Falta el cliente"); };
        f.tabla.edit();
        f.tabla.findField(QStringLiteral("OBSERVACIONES"))->setAsString(QStringLiteral("cambiada"));
        f.grid->setCurrentIndex(f.grid->model()->index(2, 0));
        QCOMPARE(grabador.mensajes.size(), 1);
        QVERIFY(grabador.mensajes[0].texto.contains(QStringLiteral("Falta el cliente")));
        // Retried for a while because the cursor may be put back from the event loop after the
        // refused move and not within the call.
        QTRY_COMPARE(f.grid->currentIndex().row(), 0);
        QCOMPARE(f.tabla.recNo(), 1);
        // The dataset has to stay in edit state, so that the text typed by the user is still there
        // to be corrected.
        QCOMPARE(f.tabla.state(), data::DataSetState::Edit);
    }

    void screenshotOfAGridWithFootersAndCheckBoxes()
    {
        Formulario f(12);
        f.grid->GuardarColumnas = false;
        f.grid->setTitleColor(0x8AE0FD);
        f.grid->setFooterColor(0x8AE0FD);
        f.grid->setFooterCellColor(wincolor::clWhite);
        f.grid->setAlternatingRowColor(0xDFEFFD);
        f.grid->setActiveRowColors(0xF0CAA6, wincolor::clBlack);
        f.grid->setRowSelect(true);
        f.grid->SetControlType(QStringLiteral("PRIVADO"), QStringLiteral("CheckBox"), QStringLiteral("1;0"));
        f.grid->setMostrarPie(true);
        // The footers are set by hand to the sums of the twelve rows: 0 to 11 add up to 66, and 66
        // * 10.5 = 693 while 66 * 12 = 792. Another number of rows needs other values for the
        // picture to make sense.
        f.grid->setFooterValue(QStringLiteral("IMPORTE"), QStringLiteral("693,00"));
        f.grid->setFooterValue(QStringLiteral("TOTAL"), QStringLiteral("792,00"));
        f.grid->OnDrawFooterCell = [](const QString &campo, QColor &fondo) {
            if (campo == QLatin1String("TOTAL"))
                fondo = wincolor::toQColor(wincolor::clInfoBk);
        };
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        f.tabla.setRecNo(3);
        QApplication::processEvents();
        const QImage imagen = f.grid->grab().toImage();
        QVERIFY(!imagen.isNull());
        const QString destino = QStringLiteral(MIRANDEL_BINARY_DIR "/tst_tqndbgrid.png");
        QVERIFY(imagen.save(destino));
        // The footer band sits under the last visible row, above the scroll bar.
        const QRect vp = f.grid->viewport()->geometry();
        // The viewport's geometry is in the grid's coordinates, as is the grabbed image. Two
        // pixels below its lower edge lies the footer band, whose colour 0x8AE0FD reads as red FD,
        // green E0, blue 8A.
        QCOMPARE(imagen.pixelColor(vp.left() + 2, vp.bottom() + 2), QColor(0xFD, 0xE0, 0x8A));
    }
    void fewRowsWithAFooterStartAtTheTop()
    {
        // Rows that all fit with room to spare are drawn from the top, not against the footer.
        Formulario f(3);
        f.grid->setMostrarPie(true);
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        QApplication::processEvents();
        QCOMPARE(f.grid->model()->rowCount(), 3);
        // Space is reserved below the rows for the footer. When all rows fit, that must not turn
        // into a scroll offset that pushes the first row away from the top.
        QCOMPARE(f.grid->rowViewportPosition(0), 0);
        QCOMPARE(f.grid->verticalHeader()->offset(), 0);
    }

    // Fixed leading columns stay at the left edge of the rows, titles included, while the others
    // scroll sideways under them; scrolling to the far right still shows them, and the column the
    // cursor goes to comes out from under them.
    void fixedColumnsStayAtTheLeftWhileTheOthersScroll()
    {
        Formulario f(40);
        f.grid->GuardarColumnas = false;
        // Small enough for both directions to need scrolling with forty rows and six columns;
        // without sideways scrolling nothing could pass under the fixed columns.
        f.grid->resize(420, 240);
        f.grid->setColumnasFijas(2);
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        QApplication::processEvents();
        QTableView *fija = f.grid->vistaFija();
        QVERIFY(fija);
        const int ancho = f.grid->columnWidth(0) + f.grid->columnWidth(1);
        QCOMPARE(f.grid->anchoFijo(), ancho);
        const QRect vp = f.grid->viewport()->geometry();
        // Called again after each scroll. The checks inside return from the lambda and not from
        // the test, so after a failure here the test is marked as failed but its next steps still
        // run.
        auto comprobarLugar = [&] {
            QVERIFY(fija->isVisible());
            QCOMPARE(fija->geometry().left(), vp.left());
            QCOMPARE(fija->geometry().width(), ancho);
            // The second view starts at the header's top and not at the rows', because it covers
            // the titles of the fixed columns as well. Equal header and viewport heights keep its
            // rows level with the grid's.
            QCOMPARE(fija->geometry().top(), f.grid->horizontalHeader()->geometry().top());
            QCOMPARE(fija->viewport()->height(), f.grid->viewport()->height());
            QCOMPARE(fija->horizontalHeader()->height(), f.grid->horizontalHeader()->height());
            QCOMPARE(fija->columnViewportPosition(0), 0);
            QCOMPARE(fija->columnViewportPosition(1), f.grid->columnWidth(0));
            for (int c = 2; c < f.grid->model()->columnCount(); ++c)
                QVERIFY(fija->isColumnHidden(c));
            // What shows at the left edge of the rows is the fixed view's first column.
            const QPoint izquierda(vp.left() + 3, vp.top() + 3);
            // Asks which child widget lies on top at that point, so it also catches a fixed view
            // that has the right geometry but is stacked below the grid's rows.
            QCOMPARE(f.grid->childAt(izquierda), fija->viewport());
            QCOMPARE(fija->indexAt(fija->viewport()->mapFrom(f.grid, izquierda)).column(), 0);
        };
        comprobarLugar();
        QScrollBar *barra = f.grid->horizontalScrollBar();
        QVERIFY(barra->maximum() > 0);
        barra->setValue(barra->maximum());
        QApplication::processEvents();
        comprobarLugar();
        // The last column shows whole at the right, the columns before it went under the fixed ones.
        const int ultima = f.grid->model()->columnCount() - 1;
        QVERIFY(f.grid->columnViewportPosition(ultima) + f.grid->columnWidth(ultima) <= f.grid->viewport()->width());
        QVERIFY(f.grid->columnViewportPosition(2) < ancho);
        // The cursor on a column under the fixed ones brings it out to their right.
        f.grid->setCurrentIndex(f.grid->model()->index(0, 2));
        QApplication::processEvents();
        // Qt's own scrolling would be content with column 2 anywhere inside the viewport, even
        // under the fixed view. It has to stop exactly at the fixed columns' right edge.
        QCOMPARE(f.grid->columnViewportPosition(2), ancho);
        comprobarLugar();
        // The cursor on a fixed column leaves the sideways position where it was.
        barra->setValue(barra->maximum());
        f.grid->setCurrentIndex(f.grid->model()->index(5, 0));
        QApplication::processEvents();
        // Making a cell current normally scrolls its column into view, which for column 0 would go
        // back to the far left. A fixed column is in sight already, so the position must not
        // change.
        QCOMPARE(barra->value(), barra->maximum());
    }

    // The fixed columns move with the grid: the rows scrolled, the current row and its selection,
    // the widths either side changes, the row height and the title lines; a click on them moves
    // the dataset and gives the grid the keys, the wheel over them scrolls the grid.
    void fixedColumnsFollowTheGridsRowsSelectionAndSizes()
    {
        Formulario f(60);
        f.grid->GuardarColumnas = false;
        f.grid->resize(420, 240);
        f.grid->setRowSelect(true);
        f.grid->setColumnasFijas(2);
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        QApplication::processEvents();
        QTableView *fija = f.grid->vistaFija();
        QVERIFY(fija);
        // Rows.
        f.grid->verticalScrollBar()->setValue(20);
        QApplication::processEvents();
        QCOMPARE(fija->rowAt(0), f.grid->rowAt(0));
        QCOMPARE(fija->rowViewportPosition(25), f.grid->rowViewportPosition(25));
        // The end of the range is checked on its own: two views whose viewports or scroll ranges
        // differ agree in the middle but show the last row at different heights.
        f.grid->verticalScrollBar()->setValue(f.grid->verticalScrollBar()->maximum());
        QApplication::processEvents();
        QCOMPARE(fija->rowViewportPosition(59), f.grid->rowViewportPosition(59));
        f.grid->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
        // An angle delta of -120 is one notch of a wheel turned towards the user. It is sent to
        // the fixed view's viewport, and the grid's scroll bar has to move.
        QWheelEvent rueda(QPointF(10, 10), fija->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(fija->viewport(), &rueda);
        QApplication::processEvents();
        QVERIFY(f.grid->verticalScrollBar()->value() > 0);
        QCOMPARE(fija->rowAt(0), f.grid->rowAt(0));
        f.grid->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
        // Current row and selection: one for both views.
        QCOMPARE(fija->selectionModel(), f.grid->selectionModel());
        // Column 4 is hidden in the fixed view, yet its row must show as current and selected
        // there, which works because both views use the same selection model.
        f.grid->setCurrentIndex(f.grid->model()->index(3, 4));
        QCOMPARE(fija->currentIndex().row(), 3);
        QVERIFY(fija->selectionModel()->isRowSelected(3, {}));
        const QRect celda = fija->visualRect(f.grid->model()->index(6, 1));
        QTest::mouseClick(fija->viewport(), Qt::LeftButton, {}, celda.center());
        QApplication::processEvents();
        QCOMPARE(f.grid->currentIndex().row(), 6);
        QCOMPARE(f.tabla.currentDisplayRow(), 6);
        // The cast gives both sides of the comparison the same pointer type, which QCOMPARE needs.
        // The click landed in the second view, but the keys have to go to the grid.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.grid));
        // Sizes, either side.
        f.grid->horizontalHeader()->resizeSection(0, 150);
        QApplication::processEvents();
        QCOMPARE(fija->columnWidth(0), 150);
        QCOMPARE(fija->width(), 150 + f.grid->columnWidth(1));
        // Here the width changes from the fixed view's side and has to reach the grid. The fixed
        // view then measures 150 + 90 = 240 pixels.
        fija->horizontalHeader()->resizeSection(1, 90);
        QApplication::processEvents();
        QCOMPARE(f.grid->columnWidth(1), 90);
        QCOMPARE(fija->width(), 240);
        f.grid->verticalHeader()->setDefaultSectionSize(30);
        QApplication::processEvents();
        QCOMPARE(fija->rowHeight(2), 30);
        QCOMPARE(fija->rowViewportPosition(2), f.grid->rowViewportPosition(2));
        f.grid->setLineasTitulo(3);
        QApplication::processEvents();
        QCOMPARE(fija->horizontalHeader()->height(), f.grid->horizontalHeader()->height());
        // A new column list keeps the first two fixed.
        f.grid->Selected.move(0, 3);
        f.grid->ApplySelected();
        QApplication::processEvents();
        QVERIFY(!fija->isColumnHidden(0));
        QVERIFY(!fija->isColumnHidden(1));
        QVERIFY(fija->isColumnHidden(2));
        QCOMPARE(fija->width(), f.grid->columnWidth(0) + f.grid->columnWidth(1));
        // No fixed columns: no second view.
        f.grid->setColumnasFijas(0);
        // The second view is gone once no column is fixed, so the pointer fija must not be used
        // from here on.
        QVERIFY(!f.grid->vistaFija());
        QCOMPARE(f.grid->anchoFijo(), 0);
    }

    // The footer's cells of fixed columns stay under them while the rows scroll sideways; without
    // fixed columns every footer cell scrolls with its column.
    void footerCellsOfFixedColumnsStay()
    {
        // The same steps run with and without fixed columns, so the second pass shows that the red
        // cell stays at the left because it is fixed and not because the footer fails to scroll.
        for (const int fijas : {2, 0}) {
            Formulario f(40);
            f.grid->GuardarColumnas = false;
            f.grid->resize(420, 240);
            f.grid->setMostrarPie(true);
            f.grid->OnDrawFooterCell = [](const QString &campo, QColor &fondo) {
                if (campo == QLatin1String("NOMBRECLIENTE"))
                    fondo = Qt::red;
            };
            f.grid->setColumnasFijas(fijas);
            f.form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f.form));
            f.grid->horizontalScrollBar()->setValue(f.grid->horizontalScrollBar()->maximum());
            QApplication::processEvents();
            QWidget *pie = nullptr;
            // The footer is found by its place: a visible direct child that starts just below the
            // viewport's last line and at its left edge. Moving the footer in the grid would make
            // this search come back empty.
            for (QWidget *w : f.grid->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (w->isVisible() && w->y() == f.grid->viewport()->geometry().bottom() + 1
                    && w->x() == f.grid->viewport()->geometry().left())
                    pie = w;
            QVERIFY(pie);
            const QImage imagen = pie->grab().toImage();
            const QColor izquierda(imagen.pixel(6, imagen.height() / 2));
            // With two fixed columns NOMBRECLIENTE's red cell is still at the left after scrolling
            // to the far right; with none it has scrolled out and another colour is there.
            QCOMPARE(izquierda == QColor(Qt::red), fijas > 0);
        }
    }

    // Three title lines make the titles' row a line taller than two, and a long title breaks
    // into its three lines.
    void titleLinesSetTheTitlesHeight()
    {
        Formulario f;
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        const int dos = f.grid->horizontalHeader()->height();
        QCOMPARE(f.grid->lineasTitulo(), 2);
        f.grid->setLineasTitulo(3);
        QApplication::processEvents();
        const int linea = QFontMetrics(f.grid->horizontalHeader()->font()).lineSpacing();
        // The difference has to be exactly one line spacing of the header's font, so no extra
        // margin may be added per line.
        QCOMPARE(f.grid->horizontalHeader()->height() - dos, linea);
        QVERIFY(f.grid->horizontalHeader()->height() >= 3 * linea);
    }

    // A grouped field shows its value in the first row of each run of equal values and empty in
    // the rows under it; another column, another value or the dataset's own text are untouched.
    void aGroupedColumnShowsItsValueOncePerRun()
    {
        Formulario f(0);
        // "Aceite" appears again after "Vinagre" and starts a new run there, so it must show a
        // second time. A rule that hid every value seen before would fail on that row.
        const char *const nombres[] = {"Aceite", "Aceite", "Aceite", "Vinagre", "Aceite", "Sal", "Sal"};
        for (const char *n : nombres) {
            f.tabla.append();
            f.tabla.findField(QStringLiteral("NOMBRECLIENTE"))->setAsString(QString::fromUtf8(n));
            f.tabla.findField(QStringLiteral("IMPORTE"))->setAsFloat(1.5);
            f.tabla.post();
        }
        f.tabla.first();
        f.grid->setCampoAgrupado(QStringLiteral("nombrecliente"));
        QAbstractItemModel *m = f.grid->model();
        QStringList vistos, importes;
        for (int r = 0; r < m->rowCount(); ++r) {
            vistos << m->data(m->index(r, 0)).toString();
            importes << m->data(m->index(r, 1)).toString();
        }
        QCOMPARE(vistos, (QStringList{QStringLiteral("Aceite"), QString(), QString(), QStringLiteral("Vinagre"),
                                      QStringLiteral("Aceite"), QStringLiteral("Sal"), QString()}));
        // The amounts are 1.5 in all the rows and still have to show in each, since the repeats
        // are left out in the grouped column alone.
        for (const QString &i : std::as_const(importes))
            QVERIFY(!i.isEmpty());
        // Just the shown text is empty. The edit role still gives the real value, so an editor
        // opened on such a cell does not start blank and overwrite it.
        QCOMPARE(m->data(m->index(2, 0), Qt::EditRole).toString(), QStringLiteral("Aceite"));
        f.tabla.setRecNo(3);
        QCOMPARE(f.tabla.findField(QStringLiteral("NOMBRECLIENTE"))->asString(), QStringLiteral("Aceite"));
        QVERIFY(f.grid->repiteGrupo(m->index(1, 0)));
        QVERIFY(!f.grid->repiteGrupo(m->index(1, 1)));
        // An empty field name turns the grouping off, and the repeated values show again at once.
        f.grid->setCampoAgrupado(QString());
        QCOMPARE(m->data(m->index(1, 0)).toString(), QStringLiteral("Aceite"));
    }
};

// Builds a main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestTqnDBGrid)
#include "tst_tqndbgrid.moc"
