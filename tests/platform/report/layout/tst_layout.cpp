#include "platform/report/model/layout.h"

#include <QtTest>

using namespace report;

class tst_Layout : public QObject
{
    Q_OBJECT

private slots:
    void codeBuiltLayoutSurvivesItsTextForm();
    void readsBandsItemsAndPage();
    void editingKeepsWhatThisVersionDoesNotKnow();
    void writesWindows1252();
    void refusesForeignLayouts_data();
    void refusesForeignLayouts();
    void namesTheDatasetsItReads();
};

namespace {

Layout sampleLayout()
{
    Layout l;
    l.name = QStringLiteral("Prueba");
    l.title = QStringLiteral("Listado de prueba");
    l.masterDataSet = QStringLiteral("qListado");
    l.page.orientation = Orientation::Landscape;
    l.page.leftMargin = 12.5;
    l.font.family = QStringLiteral("DejaVu Sans");
    l.font.pointSize = 8;

    Band header;
    header.kind = BandKind::PageHeader;
    header.name = QStringLiteral("Cabecera");
    header.height = 20;
    ReportItem label;
    label.kind = ItemKind::Label;
    label.name = QStringLiteral("Titulo");
    label.geometry = QRectF(0, 0, 100, 6);
    label.caption = QStringLiteral("Línea uno~Línea dos");
    label.font = l.font;
    label.font->bold = true;
    header.items.append(label);
    l.bands.append(header);

    Band group;
    group.kind = BandKind::GroupHeader;
    group.name = QStringLiteral("Grupo");
    group.groupExpression = QStringLiteral("qListado.FAMILIA");
    group.footerBand = QStringLiteral("PieGrupo");
    l.bands.append(group);

    Band detail;
    detail.kind = BandKind::Detail;
    detail.name = QStringLiteral("Detalle");
    detail.height = 5;
    ReportItem field;
    field.kind = ItemKind::DataField;
    field.name = QStringLiteral("Importe");
    field.geometry = QRectF(100, 0, 30.25, 5);
    field.alignment = Alignment::Right;
    field.dataSet = QStringLiteral("qListado");
    field.dataField = QStringLiteral("IMPORTE");
    detail.items.append(field);
    ReportItem line;
    line.kind = ItemKind::Shape;
    line.name = QStringLiteral("Raya");
    line.shape = ShapeKind::HorizontalLine;
    line.geometry = QRectF(0, 4, 180, 1);
    line.penColor = QColor(255, 0, 0);
    detail.items.append(line);
    l.bands.append(detail);

    Band footer;
    footer.kind = BandKind::GroupFooter;
    footer.name = QStringLiteral("PieGrupo");
    ReportItem sum;
    sum.kind = ItemKind::Expression;
    sum.name = QStringLiteral("Suma");
    sum.geometry = QRectF(100, 0, 30, 5);
    sum.expression = QStringLiteral("SUM(qListado.IMPORTE)");
    sum.mask = QStringLiteral("#,##0.00");
    sum.resetAfterPrint = true;
    footer.items.append(sum);
    l.bands.append(footer);

    LayoutQuery q;
    q.name = QStringLiteral("qFamilias");
    q.sql = QStringLiteral("SELECT CODIGO, NOMBRE\nFROM FAMILIASARTICULOS\nWHERE EMPRESA = :EMPRESA");
    q.parameters.append({QStringLiteral("EMPRESA"), QStringLiteral("tEmpresas.IDEMPRESAS")});
    l.queries.append(q);
    return l;
}

} // namespace

void tst_Layout::codeBuiltLayoutSurvivesItsTextForm()
{
    const Layout built = sampleLayout();
    const QByteArray text = built.write();
    Layout read;
    ReadError error;
    QVERIFY2(read.read(text, &error), qPrintable(error.message));
    QCOMPARE(read.write(), text);

    QCOMPARE(read.title, built.title);
    QCOMPARE(read.page.orientation, Orientation::Landscape);
    QCOMPARE(read.page.leftMargin, 12.5);
    QCOMPARE(read.bands.size(), 4);
    QCOMPARE(read.bands[0].items[0].caption, QStringLiteral("Línea uno~Línea dos"));
    QVERIFY(read.bands[0].items[0].font->bold);
    QCOMPARE(read.bands[1].groupExpression, QStringLiteral("qListado.FAMILIA"));
    QCOMPARE(read.bands[2].items[0].geometry, QRectF(100, 0, 30.25, 5));
    QCOMPARE(read.bands[2].items[0].alignment, Alignment::Right);
    QCOMPARE(read.bands[2].items[1].penColor, QColor(255, 0, 0));
    QCOMPARE(read.bands[3].kind, BandKind::GroupFooter);
    QVERIFY(read.bands[3].items[0].resetAfterPrint);
    QCOMPARE(read.queries.size(), 1);
    QCOMPARE(read.queries[0].sql, built.queries[0].sql);
    QCOMPARE(read.queries[0].parameters[0].source, QStringLiteral("tEmpresas.IDEMPRESAS"));
}

void tst_Layout::readsBandsItemsAndPage()
{
    const QByteArray text = "object L: TMRReport\n"
                            "  Page.Paper = A3\n"
                            "  Page.Columns = 2\n"
                            "  object D: TMRBand\n"
                            "    BandType = rbDetail\n"
                            "    Height = 7.5\n"
                            "    object C: TMRChildBand\n"
                            "    end\n"
                            "    object T: TMRDBText\n"
                            "      Left = 1\n"
                            "      Top = 2\n"
                            "      Width = 3\n"
                            "      Height = 4\n"
                            "      DataField = 'Nombre'\n"
                            "      Color = clSilver\n"
                            "      Transparent = False\n"
                            "      Font.Color = 255\n"
                            "    end\n"
                            "  end\n"
                            "end\n";
    Layout l;
    ReadError error;
    QVERIFY2(l.read(text, &error), qPrintable(error.message));
    QCOMPARE(l.page.paperWidth, 297.0);
    QCOMPARE(l.page.paperLength, 420.0);
    QCOMPARE(l.page.columns, 2);
    QCOMPARE(l.bands.size(), 1);
    QCOMPARE(l.bands[0].height, 7.5);
    QCOMPARE(l.bands[0].items.size(), 1);  // a band nested in a band is not an item
    const ReportItem &t = l.bands[0].items[0];
    QCOMPARE(t.geometry, QRectF(1, 2, 3, 4));
    QCOMPARE(t.color, QColor(192, 192, 192));
    QVERIFY(!t.transparent);
    QCOMPARE(t.font->color, QColor(255, 0, 0));  // colours are Windows BGR values
    QCOMPARE(l.write(), text);
}

void tst_Layout::editingKeepsWhatThisVersionDoesNotKnow()
{
    const QByteArray text = "object L: TMRReport\n"
                            "  Designer.Grid = 2.5\n"
                            "  object Foreign: TSomethingElse\n"
                            "    X = 1\n"
                            "  end\n"
                            "  object D: TMRBand\n"
                            "    BandType = rbDetail\n"
                            "    Height = 5\n"
                            "    Designer.Locked = True\n"
                            "  end\n"
                            "end\n";
    Layout l;
    QVERIFY(l.read(text));
    l.bands[0].height = 6;
    QCOMPARE(l.write(), QByteArray("object L: TMRReport\n"
                                   "  Designer.Grid = 2.5\n"
                                   "  object Foreign: TSomethingElse\n"
                                   "    X = 1\n"
                                   "  end\n"
                                   "  object D: TMRBand\n"
                                   "    BandType = rbDetail\n"
                                   "    Height = 6\n"
                                   "    Designer.Locked = True\n"
                                   "  end\n"
                                   "end\n"));
}

void tst_Layout::writesWindows1252()
{
    Layout l;
    l.title = QStringLiteral("Año €");
    const QByteArray bytes = l.write();
    QVERIFY(bytes.contains("Title = 'A\xf1o \x80'"));
    Layout back;
    QVERIFY(back.read(bytes));
    QCOMPARE(back.title, QStringLiteral("Año €"));
}

void tst_Layout::refusesForeignLayouts_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("object text of another designer") << "foreign-form.qr2";
    QTest::newRow("an XML design") << "foreign-xml.qr2";
}

void tst_Layout::refusesForeignLayouts()
{
    QFETCH(QString, file);
    const QString path = QStringLiteral(MIRANDEL_TEST_DATA_DIR "/") + file;
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    Layout l = sampleLayout();
    const QByteArray layoutBefore = l.write();
    ReadError error;
    QVERIFY(!l.load(path, &error));
    QCOMPARE(error.message, QStringLiteral("El formato del listado no es reconocido por este programa."));
    QVERIFY(error.foreignFormat);
    QCOMPARE(l.write(), layoutBefore);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

void tst_Layout::namesTheDatasetsItReads()
{
    QCOMPARE(sampleLayout().dataSetNames(), QStringList{QStringLiteral("qListado")});
}

QTEST_GUILESS_MAIN(tst_Layout)
#include "tst_layout.moc"
