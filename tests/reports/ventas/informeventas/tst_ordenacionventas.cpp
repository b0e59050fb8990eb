/*
 * Checks the ordering rules of the sales report without opening the report's form. Each data row
 * names a routine, a mode, an index and a code/name flag; orden() turns them into an optional
 * OpcionOrden, and Controles supplies the lists, radio group and labels that ControlesOrdenacion
 * writes to. The expected captions, label texts and ORDER BY strings are literals, compared
 * exactly, so letter case and spacing count. The manual ordering takes a second path: captions in
 * a list are translated through ColumnasOrdenacionVentas. The dialog test replaces a static hook,
 * which has to be put back before the test ends.
 */
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tformordenadopor.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/ventas/informeventas/ordenacionventas.h"

#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QTest>

#include <optional>

// Which routine decides an ordering: the listing type, "Otros", or a totalling combo.
enum class Rutina { TipoListado, Otros, Articulos, Clientes };
// Lets a Rutina value be stored in a QVariant, which is how the test data table keeps its cells.
// The macro has to stand at global scope, so the enum is declared outside the unnamed namespace
// that follows.
Q_DECLARE_METATYPE(Rutina)

namespace {

// Gives the four routines one signature so that a single test body can run them all. The two
// totalling routines have no header/detail parameter, so cabeceras is dropped for them; their rows
// pass false, which then only selects the detail captions in Controles. An empty result means that
// the routine has no ordering for that index.
std::optional<OpcionOrden> orden(Rutina r, bool cabeceras, int indice, bool nombre)
{
    switch (r) {
    case Rutina::TipoListado: return OrdenTipoListadoVentas(cabeceras, indice, nombre);
    case Rutina::Otros: return OrdenOtrosVentas(cabeceras, indice, nombre);
    case Rutina::Articulos: return OrdenTotalizarArticulosVentas(indice, nombre);
    case Rutina::Clientes: return OrdenTotalizarClientesVentas(indice, nombre);
    }
    // Reached only by a value outside the four enumerators, since each case returns. It keeps the
    // function from running off its end without a value.
    return std::nullopt;
}

// The hidden controls of a form's ordering.
struct Controles
{
    // The widgets live inside the object and c keeps their addresses, so a Controles has to
    // outlive every use of c and must stay where it was built.
    QListWidget lista, disponibles, ordenado;
    TqnRadioGroup ascDes;
    QLabel tipo, etiqueta;
    QString orderBy;
    ControlesOrdenacion c;

    explicit Controles(bool cabeceras)
    {
        // The two source lists sort themselves, but ordenado is left unsorted: the order of its
        // items is the order of the columns in the ORDER BY. Sorting it would turn "Serie, Número"
        // into "Número, Serie".
        lista.setSortingEnabled(true);
        disponibles.setSortingEnabled(true);
        // The position of the item is the direction: index 0 gives ASC and index 1 gives DESC. The
        // tests set the index directly, so these two items must keep their order.
        ascDes.setItems({"Asc", "Desc"});
        ascDes.setItemIndex(0);
        // A marker text. A test that still reads "antes" afterwards knows that the label was not
        // written; an empty label could not tell "not written" from "written as empty".
        tipo.setText("antes");
        etiqueta.setText("antes");
        // The aggregate is filled by position, so the order of the pointers must follow the order
        // of the members of ControlesOrdenacion. The two labels have the same type, as do the
        // three lists, and swapping two of them would still compile.
        c = ControlesOrdenacion{&lista, &disponibles, &ordenado, &ascDes, &tipo, &etiqueta, &orderBy};
        // The captions are loaded for one mode only. The same mode has to be used later for the
        // counts and for the caption-to-column table, or captions would be looked up in the wrong
        // set.
        c.CargarCampos(CamposOrdenacionVentas(cabeceras));
    }
};

} // namespace

// The orderings of the sales delivery-note report: every listing type, sub-choice and code/name
// variant gives its captions, its two labels and its ORDER BY; the manual ordering joins the
// columns of the captions chosen.
class tst_OrdenacionVentas : public QObject
{
    Q_OBJECT

private slots:
    // The totals are fixed numbers, 58 for the header mode and 61 for the detail mode. Adding or
    // removing an ordering field means changing the number here, and also the 58 written out in
    // the tests of the empty ordering and of the dialog.
    void cadaCaptionEsUnaColumna_data()
    {
        QTest::addColumn<bool>("cabeceras");
        QTest::addColumn<int>("total");
        QTest::newRow("header summary") << true << 58;
        QTest::newRow("detail per article") << false << 61;
    }
    // Compares the list of captions with the caption-to-column table of the same mode. Both must
    // have the expected size, the table must not repeat a caption, and each caption offered must
    // be found in the table, because the manual ordering looks its columns up by caption.
    void cadaCaptionEsUnaColumna()
    {
        QFETCH(bool, cabeceras);
        QFETCH(int, total);
        const QStringList &captions = CamposOrdenacionVentas(cabeceras);
        const ColumnasOrdenacion &columnas = ColumnasOrdenacionVentas(cabeceras);
        QCOMPARE(captions.size(), total);
        QCOMPARE(columnas.size(), total);
        QSet<QString> enTabla;
        for (const auto &[caption, columna] : columnas) {
            // Checked before the insertion, since a QSet silently swallows a repeated value. The
            // caption is the failure text, so the offending entry is named.
            QVERIFY2(!enTabla.contains(caption), qPrintable(caption));
            enTabla.insert(caption);
            // A column has to be qualified by its table, as in "ALBARANESVENTA.NUMERO". Names such
            // as CODIGO exist in several of the joined tables, and a bare one would be ambiguous
            // in the ORDER BY.
            QVERIFY(columna.contains('.'));
        }
        for (const QString &c : captions)
            QVERIFY2(enTabla.contains(c), qPrintable(c));
    }

    // One row per ordering. "cab" rows run in header mode and "det" rows in detail mode; "art" and
    // "cli" are the two totalling combos. The ORDER BY is written without its direction, because
    // the test body runs each row twice and appends " ASC" or " DESC" itself.
    void lasOrdenaciones_data()
    {
        QTest::addColumn<Rutina>("rutina");
        QTest::addColumn<bool>("cabeceras");
        QTest::addColumn<int>("indice");
        QTest::addColumn<bool>("nombre");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("orderBy");
        using R = Rutina;
        // The tail shared by most header orderings. It begins with a comma because it follows a
        // first column: "ORDER BY Clientes.Codigo" + sn gives "ORDER BY Clientes.Codigo,
        // SeriesDocumentos.Codigo, AlbaranesVenta.Numero".
        const QString sn = ", SeriesDocumentos.Codigo, AlbaranesVenta.Numero";
        // Header mode, listing types.
        QTest::newRow("cab 0") << R::TipoListado << true << 0 << false << QStringList{"Serie", "Número"}
                               << "Por Serie y Número" << "Cód. Serie, Número"
                               << "ORDER BY SeriesDocumentos.Codigo, AlbaranesVenta.Numero";
        // Series and number have no name variant, so asking for names must give the same captions,
        // labels and ORDER BY as the row before.
        QTest::newRow("cab 0 name") << R::TipoListado << true << 0 << true << QStringList{"Serie", "Número"}
                                    << "Por Serie y Número" << "Cód. Serie, Número"
                                    << "ORDER BY SeriesDocumentos.Codigo, AlbaranesVenta.Numero";
        QTest::newRow("cab 1 code") << R::TipoListado << true << 1 << false
                                    << QStringList{"Cód. Agente", "Serie", "Número"} << "Por Agente, Serie y Número"
                                    << "Cód. Agente, Serie, Número" << "ORDER BY AgentesVenta.Codigo" + sn;
        QTest::newRow("cab 1 name") << R::TipoListado << true << 1 << true
                                    << QStringList{"Nombre Agente", "Serie", "Número"} << "Por Agente, Serie y Número"
                                    << "Nombre Agente, Serie, Número" << "ORDER BY AgentesVenta.Nombre" + sn;
        QTest::newRow("cab 2 code") << R::TipoListado << true << 2 << false
                                    << QStringList{"Cód. Cliente", "Serie", "Número"} << "Por Clientes, Serie y Número"
                                    << "Cód. Cliente, Serie, Número" << "ORDER BY Clientes.Codigo" + sn;
        QTest::newRow("cab 2 name") << R::TipoListado << true << 2 << true
                                    << QStringList{"Nombre Cliente", "Serie", "Número"} << "Por Clientes, Serie y Número"
                                    << "Nombre Cliente, Serie, Número" << "ORDER BY Clientes.Nombre" + sn;
        QTest::newRow("cab 3 code") << R::TipoListado << true << 3 << false
                                    << QStringList{"Cód. Ruta", "Serie", "Número"} << "Por Rutas, Serie y Número"
                                    << "Cód. Ruta, Serie, Número" << "ORDER BY Rutas.Codigo" + sn;
        QTest::newRow("cab 3 name") << R::TipoListado << true << 3 << true
                                    << QStringList{"Nombre Ruta", "Serie", "Número"} << "Por Rutas, Serie y Número"
                                    << "Nombre Ruta, Serie, Número" << "ORDER BY Rutas.Nombre" + sn;
        QTest::newRow("cab 4 code") << R::TipoListado << true << 4 << false
                                    << QStringList{"Cód. Zona", "Serie", "Número"} << "Por Zonas, Serie y Número"
                                    << "Cód. Zona, Serie, Número" << "ORDER BY Zonas.Codigo" + sn;
        QTest::newRow("cab 4 name") << R::TipoListado << true << 4 << true
                                    << QStringList{"Nombre Zona", "Serie", "Número"} << "Por Zonas, Serie y Número"
                                    << "Nombre Zona, Serie, Número" << "ORDER BY Zonas.Nombre" + sn;
        // The label names only the date, although the ordering has three columns. Label and
        // captions are separate expectations; one cannot be built by joining the other.
        QTest::newRow("cab 5") << R::TipoListado << true << 5 << true << QStringList{"Fecha", "Serie", "Número"}
                               << "Por Fecha de Albarán, Serie y Número" << "Fecha"
                               << "ORDER BY AlbaranesVenta.FechaAlbaran" + sn;
        // Header mode, "Otros".
        QTest::newRow("cab otros 0 code") << R::Otros << true << 0 << false
                                          << QStringList{"Cód. Forma Pago", "Serie", "Número"}
                                          << "Por Formas Pago, Serie y Número" << "Cód. Forma Pago, Series, Albaranes"
                                          << "ORDER BY FormasPago.Codigo" + sn;
        // The labels are compared letter by letter. "Series, Albaranes" in the code variant and
        // "Serie, Albaranes" in the name variant are each expected just as written.
        QTest::newRow("cab otros 0 name") << R::Otros << true << 0 << true
                                          << QStringList{"Nombre Forma Pago", "Serie", "Número"}
                                          << "Por Formas Pago, Serie y Número" << "Nombre Forma Pago, Serie, Albaranes"
                                          << "ORDER BY FormasPago.Nombre" + sn;
        QTest::newRow("cab otros 1 code") << R::Otros << true << 1 << false
                                          << QStringList{"Cód. Asunto", "Serie", "Número"}
                                          << "Por Asuntos, Serie y Número" << "Cód. Asunto, Serie y Número"
                                          << "ORDER BY Asuntos.Codigo" + sn;
        QTest::newRow("cab otros 1 name") << R::Otros << true << 1 << true
                                          << QStringList{"Nombre Asunto", "Serie", "Número"}
                                          << "Por Asuntos, Serie y Número" << "Nombre Asunto, Serie y Número"
                                          << "ORDER BY Asuntos.Nombre" + sn;
        QTest::newRow("cab otros 2 code") << R::Otros << true << 2 << false
                                          << QStringList{"Cód. Almacén", "Serie", "Número"}
                                          << "Por Almacenes, Serie y Número" << "Cód. Almacén, Serie y Número"
                                          << "ORDER BY Almacenes.Codigo" + sn;
        QTest::newRow("cab otros 2 name") << R::Otros << true << 2 << true
                                          << QStringList{"Nombre Almacén", "Serie", "Número"}
                                          << "Por Almacenes, Serie y Número" << "Nombre Almacén, Serie y Número"
                                          << "ORDER BY Almacenes.Nombre" + sn;
        QTest::newRow("cab otros 3 code") << R::Otros << true << 3 << false
                                          << QStringList{"Cód. Grupo Clientes", "Serie", "Número"}
                                          << "Grupo Clientes, Series y Número" << "Cód. Grupo Clientes, Serie y Número"
                                          << "ORDER BY GRUPOSCLIENTES.Codigo" + sn;
        QTest::newRow("cab otros 3 name") << R::Otros << true << 3 << true
                                          << QStringList{"Nombre Grupo Clientes", "Serie", "Número"}
                                          << "Grupo Clientes, Series y Número"
                                          << "Nombre Grupo Clientes, Serie y Número"
                                          << "ORDER BY GRUPOSCLIENTES.Nombre" + sn;
        QTest::newRow("cab otros 4 code") << R::Otros << true << 4 << false
                                          << QStringList{"Cód. Tipo Cliente", "Serie", "Número"}
                                          << "Por Tipo de Clientes, Serie y Número"
                                          << "Cód. Tipo Cliente, Serie y Número" << "ORDER BY TIPOSCLIENTES.Codigo" + sn;
        QTest::newRow("cab otros 4 name") << R::Otros << true << 4 << true
                                          << QStringList{"Nombre Tipo Cliente", "Serie", "Número"}
                                          << "Por Tipo de Clientes, Serie y Número"
                                          << "Nombre Tipo Cliente, Serie y Número" << "ORDER BY TIPOSCLIENTES.Nombre" + sn;
        // Shared by header choice 5 and detail choice 3 of "Otros". Their captions and ORDER BY
        // are the same, while their type labels differ: "Nº. Factura" in the header mode, "Nº
        // Factura" in the detail mode.
        const QStringList factura{"Fecha Fact.", "Serie Fact.", "Nº. Factura"};
        const QString porFactura =
            "ORDER BY FACTURASVENTA.FECHAALTAFACTURA, SERIESFACTURAS.CODIGO, FACTURASVENTA.NUMERO";
        QTest::newRow("cab otros 5") << R::Otros << true << 5 << true << factura
                                     << "Por Fecha de Factura, Serie y Nº. Factura"
                                     << "Fecha Factura, Series Facturas, Facturas" << porFactura;
        // Detail mode, listing types.
        const QString fa = "FamiliasArticulos.Codigo";
        // The detail listing types go 0, 2, 4 here. Types 1, 3 and 5 leave their ordering to a
        // combo and return nothing from this routine, which a later test checks. The family column
        // fa has no comma of its own, unlike sn, so each row writes the separators around it.
        QTest::newRow("det 0 code") << R::TipoListado << false << 0 << false << QStringList{"Cód. Artículo"}
                                    << "Por Artículos" << "Cód. Artículo" << "ORDER BY Articulos.Codigo";
        QTest::newRow("det 0 name") << R::TipoListado << false << 0 << true << QStringList{"Nombre Artículo"}
                                    << "Por Artículos" << "Nombre Artículo" << "ORDER BY Articulos.Nombre";
        QTest::newRow("det 2 code") << R::TipoListado << false << 2 << false
                                    << QStringList{"Cód. Agente", "Cód. Familia", "Cód. Artículo"}
                                    << "Por Agentes, Familias" << "Cód. Agente, Cód. Familia y Cód. Artículo"
                                    << "ORDER BY AgentesVenta.Codigo, " + fa + ", Articulos.Codigo";
        // Asking for names changes only the last column: agent and family stay ordered by code and
        // the article switches to Articulos.Nombre.
        QTest::newRow("det 2 name") << R::TipoListado << false << 2 << true
                                    << QStringList{"Cód. Agente", "Cód. Familia", "Nombre Artículo"}
                                    << "Por Agentes, Familias" << "Cód. Agente, Cód. Familia y Nombre Artículo"
                                    << "ORDER BY AgentesVenta.Codigo, " + fa + ", Articulos.Nombre";
        QTest::newRow("det 4") << R::TipoListado << false << 4 << false << QStringList{"Fecha", "Serie", "Número"}
                               << "Por Fecha de Albarán, Serie y Número" << "Fecha, Serie y Número"
                               << "ORDER BY AlbaranesVenta.FechaAlbaran" + sn;
        // Detail mode, "Otros".
        QTest::newRow("det otros 0 code") << R::Otros << false << 0 << false
                                          << QStringList{"Cód. Asunto", "Cód. Familia", "Cód. Artículo"}
                                          << "Por Asuntos, Familias" << "Cód. Asunto, Cód. Familia y Cód. Artículo"
                                          << "ORDER BY Asuntos.Codigo, " + fa + ", Articulos.Codigo";
        QTest::newRow("det otros 0 name") << R::Otros << false << 0 << true
                                          << QStringList{"Cód. Asunto", "Cód. Familia", "Nombre Artículo"}
                                          << "Por Asuntos, Familias" << "Cód. Asunto, Cód. Familia y Nombre Artículo"
                                          << "ORDER BY Asuntos.Codigo, " + fa + ", Articulos.Nombre";
        QTest::newRow("det otros 1 code") << R::Otros << false << 1 << false
                                          << QStringList{"Cód. Almacén", "Cód. Familia", "Cód. Artículo"}
                                          << "Por Almacenes, Familias" << "Cód. Almacén, Cód. Familia y Cód. Artículo"
                                          << "ORDER BY Almacenes.Codigo, " + fa + ", Articulos.Codigo";
        QTest::newRow("det otros 1 name") << R::Otros << false << 1 << true
                                          << QStringList{"Cód. Almacén", "Cód. Familia", "Nombre Artículo"}
                                          << "Por Almacenes, Familias" << "Cód. Almacén, Cód. Familia y Nombre Artículo"
                                          << "ORDER BY Almacenes.Codigo, " + fa + ", Articulos.Nombre";
        QTest::newRow("det otros 2 code")
            << R::Otros << false << 2 << false
            << QStringList{"Cód. Forma Pago", "Cód. Cliente", "Cód. Familia", "Cód. Artículo"}
            << "Por Formas Pago, Clientes, Familias" << "Cód. Forma Pago, Cód. Cliente, Cód. Familia y Cód. Artículo"
            << "ORDER BY FormasPago.Codigo, Clientes.Codigo, " + fa + ", Articulos.Codigo";
        // Here the name flag changes two of the four columns, customer and article, while payment
        // form and family remain ordered by code. The rule for the flag is thus per ordering, not
        // "all columns by name".
        QTest::newRow("det otros 2 name")
            << R::Otros << false << 2 << true
            << QStringList{"Cód. Forma Pago", "Nombre Cliente", "Cód. Familia", "Nombre Artículo"}
            << "Por Formas Pago, Clientes, Familias"
            << "Cód. Forma Pago, Nombre Cliente, Cód. Familia y Nombre Artículo"
            << "ORDER BY FormasPago.Codigo, Clientes.Nombre, " + fa + ", Articulos.Nombre";
        QTest::newRow("det otros 3") << R::Otros << false << 3 << false << factura
                                     << "Por Fecha de Factura, Serie y Nº Factura"
                                     << "Fecha Factura, Series Facturas, Facturas" << porFactura;
        // The article totalling combo; its heading item acts as item 1.
        for (int i : {0, 1}) {
            // addRow formats its text, so the loop gives each row a name of its own: "art 0 code",
            // "art 1 code". Both indices share one expectation, which is what pins the heading
            // item to item 1.
            QTest::addRow("art %d code", i) << R::Articulos << false << i << false
                                            << QStringList{"Cód. Familia", "Cód. Artículo"} << "Por Familias, Artículos"
                                            << "Cód. Familia, Cód. Artículo" << "ORDER BY " + fa + ", Articulos.Codigo";
            QTest::addRow("art %d name", i) << R::Articulos << false << i << true
                                            << QStringList{"Cód. Familia", "Nombre Artículo"} << "Por Familias, Artículos"
                                            << "Cód. Familia, Nombre Artículo" << "ORDER BY " + fa + ", Articulos.Nombre";
        }
        QTest::newRow("art 2 code") << R::Articulos << false << 2 << false
                                    << QStringList{"Cód. Grupo Familia", "Cód. Familia", "Cód. Artículo"}
                                    << "Por Grupo de Familia, Familia" << "Cód. Grupo Familia, Cód. Familia, Cód. Artículo"
                                    << "ORDER BY GRUPOSFAMILIAS.CODIGO, " + fa + ", Articulos.Codigo";
        // The name variant expects GRUPOSFAMILIAS.Codigo where the code variant expects
        // GRUPOSFAMILIAS.CODIGO. SQL reads both alike, but the comparison of the strings is
        // case-sensitive, so the two rows cannot share the text.
        QTest::newRow("art 2 name") << R::Articulos << false << 2 << true
                                    << QStringList{"Cód. Grupo Familia", "Cód. Familia", "Nombre Artículo"}
                                    << "Por Grupo de Familia, Familia"
                                    << "Cód. Grupo Familia, Cód. Familia, Nombre Artículo"
                                    << "ORDER BY GRUPOSFAMILIAS.Codigo, " + fa + ", Articulos.Nombre";
        QTest::newRow("art 3 code")
            << R::Articulos << false << 3 << false
            << QStringList{"Cód. Actividad", "Cód. Grupo Familia", "Cód. Familia", "Cód. Artículo"}
            << "Por Actividades, Cód. Grupo Familia, Cód. Familia"
            << "Cód. Actividad, Cód. Grupo Familia, Cód. Familia, Cód. Artículo"
            << "ORDER BY ACTIVIDADESARTICULOS.CODIGO, GRUPOSFAMILIAS.CODIGO, " + fa + ", Articulos.Codigo";
        QTest::newRow("art 3 name")
            << R::Articulos << false << 3 << true
            << QStringList{"Cód. Actividad", "Cód. Grupo Familia", "Cód. Familia", "Nombre Artículo"}
            << "Por Actividades, Cód. Grupo Familia, Cód. Familia"
            << "Cód. Actividad, Cód. Grupo Familia, Cód. Familia, Nombre Artículo"
            << "ORDER BY ACTIVIDADESARTICULOS.Codigo, GRUPOSFAMILIAS.Codigo, " + fa + ", Articulos.Nombre";
        // The customer totalling combo; its heading item acts as item 1.
        for (int i : {0, 1}) {
            QTest::addRow("cli %d code", i) << R::Clientes << false << i << false
                                            << QStringList{"Cód. Cliente", "Cód. Familia", "Cód. Artículo"}
                                            << "Por Clientes, Familias" << "Cód. Cliente, Cód. Familia y Cód. Artículo"
                                            << "ORDER BY Clientes.Codigo, " + fa + ", Articulos.Codigo";
            QTest::addRow("cli %d name", i) << R::Clientes << false << i << true
                                            << QStringList{"Nombre Cliente", "Cód. Familia", "Nombre Artículo"}
                                            << "Por Clientes, Familias" << "Nombre Cliente, Cód. Familia y Nombre Artículo"
                                            << "ORDER BY Clientes.Nombre, " + fa + ", Articulos.Nombre";
        }
        // Items 2 to 5 differ only in the leading column; the customer, family and article columns
        // after it are common. Item 2 by name, for instance, becomes "ORDER BY Rutas.Codigo,
        // Clientes.Nombre, FamiliasArticulos.Codigo, Articulos.Nombre". The leading column keeps
        // its code in both variants.
        const struct
        {
            int indice;
            const char *caption, *tipo, *columna;
        } primeros[] = {{2, "Cód. Ruta", "Por Rutas, Clientes, Familias", "Rutas.Codigo"},
                        {3, "Cód. Zona", "Por Zonas, Clientes, Familias", "Zonas.Codigo"},
                        {4, "Cód. Grupo Clientes", "Por Grupo de Clientes, Clientes, Familias", "GRUPOSCLIENTES.Codigo"},
                        {5, "Cód. Tipo Cliente", "Por Tipo de Clientes, Clientes, Familias", "TIPOSCLIENTES.Codigo"}};
        for (const auto &p : primeros) {
            // The caption holds accented letters as UTF-8 bytes in a plain char array, so it is
            // decoded explicitly. The column name is plain ASCII and needs no such care.
            const QString c = QString::fromUtf8(p.caption);
            QTest::addRow("cli %d code", p.indice)
                << R::Clientes << false << p.indice << false
                << QStringList{c, "Cód. Cliente", "Cód. Familia", "Cód. Artículo"} << QString::fromUtf8(p.tipo)
                << c + ", Cód. Cliente, Cód. Familia y Cód. Artículo"
                << "ORDER BY " + QString(p.columna) + ", Clientes.Codigo, " + fa + ", Articulos.Codigo";
            QTest::addRow("cli %d name", p.indice)
                << R::Clientes << false << p.indice << true
                << QStringList{c, "Nombre Cliente", "Cód. Familia", "Nombre Artículo"} << QString::fromUtf8(p.tipo)
                << c + ", Nombre Cliente, Cód. Familia y Nombre Artículo"
                << "ORDER BY " + QString(p.columna) + ", Clientes.Nombre, " + fa + ", Articulos.Nombre";
        }
    }
    // Looks the ordering up once and applies it twice to the same controls, ascending and then
    // descending. The second pass starts with the captions of the first already in the list, so it
    // also shows that Aplicar replaces the earlier choice and does not append to it.
    void lasOrdenaciones()
    {
        QFETCH(Rutina, rutina);
        QFETCH(bool, cabeceras);
        QFETCH(int, indice);
        QFETCH(bool, nombre);
        QFETCH(QStringList, captions);
        QFETCH(QString, tipo);
        QFETCH(QString, etiqueta);
        QFETCH(QString, orderBy);
        const std::optional<OpcionOrden> o = orden(rutina, cabeceras, indice, nombre);
        // A failed QVERIFY leaves the test function, so the option can be dereferenced below
        // without another check.
        QVERIFY(o);
        Controles c(cabeceras);
        for (int desc : {0, 1}) {
            // The direction is set before Aplicar because the ORDER BY text is built during that
            // call from the state of the radio group.
            c.ascDes.setItemIndex(desc);
            c.c.Aplicar(&*o);
            // Compares the items in their order, not as a set: "Serie, Número" and "Número, Serie"
            // are different orderings.
            QCOMPARE(ElementosLista(c.ordenado), captions);
            QCOMPARE(c.tipo.text(), tipo);
            QCOMPARE(c.etiqueta.text(), etiqueta);
            // The direction follows the last column only, as SQL reads it.
            QCOMPARE(c.orderBy, orderBy + (desc ? " DESC" : " ASC"));
            // A caption is either available or chosen, never both. With header type 0, two
            // captions are chosen and 56 of the 58 must remain. On the second pass this also shows
            // that the captions of the first were not lost or doubled.
            QCOMPARE(c.disponibles.count() + captions.size(), CamposOrdenacionVentas(cabeceras).size());
            // The count alone would also fit if the wrong captions had been taken out, so each
            // chosen one is looked for by its exact text.
            for (const QString &caption : captions)
                QVERIFY(c.disponibles.findItems(caption, Qt::MatchExactly).isEmpty());
        }
    }

    // Some listing types show a combo and take their ordering from it. For those the listing type
    // routine returns nothing and ComboDeTipoListado tells which combo decides: type 6 in header
    // mode, types 1, 3 and 5 in detail mode.
    void losTiposConComboNoOrdenanPorSiMismos()
    {
        QVERIFY(!OrdenTipoListadoVentas(true, 6, false));
        QCOMPARE(ComboDeTipoListado(true, 6), ComboOrdenVentas::Otros);
        QCOMPARE(ComboDeTipoListado(false, 1), ComboOrdenVentas::Articulos);
        QCOMPARE(ComboDeTipoListado(false, 3), ComboOrdenVentas::Clientes);
        QCOMPARE(ComboDeTipoListado(false, 5), ComboOrdenVentas::Otros);
        // A type that orders by itself belongs to no combo. The detail rows above give type 0 its
        // own ordering, so the two answers exclude each other.
        QCOMPARE(ComboDeTipoListado(false, 0), ComboOrdenVentas::Ninguno);
        for (int i : {1, 3, 5})
            QVERIFY(!OrdenTipoListadoVentas(false, i, false));
        // An index outside the choices gives an empty result, not a default ordering: -1 lies
        // before the first type, and 6 follows the last "Otros" choice of the header mode, whose
        // rows run from 0 to 5.
        QVERIFY(!OrdenTipoListadoVentas(true, -1, false));
        QVERIFY(!OrdenOtrosVentas(true, 6, false));
    }

    // A null option is a valid argument of Aplicar and means "no ordering": the ORDER BY becomes
    // empty, nothing is chosen and all captions are available again. The two labels are left
    // alone, so they still show what they said before.
    void sinOpcionQuedaVacioYLasEtiquetasSeConservan()
    {
        Controles c(true);
        c.c.Aplicar(nullptr);
        QVERIFY(c.orderBy.isEmpty());
        QCOMPARE(c.ordenado.count(), 0);
        QCOMPARE(c.disponibles.count(), 58);
        QCOMPARE(c.tipo.text(), QString("antes"));
        QCOMPARE(c.etiqueta.text(), QString("antes"));
    }

    // The manual ordering has its own text format. Columns are joined by a bare comma and a blank
    // follows the direction, as in "... ASC ", while the label joins the captions with a comma and
    // a blank. The automatic orderings have neither the bare comma nor the trailing blank.
    void laOrdenacionManualUneLasColumnas_data()
    {
        QTest::addColumn<bool>("cabeceras");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("desc");
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("header, asc") << true << QStringList{"Cód. Cliente", "Importe Dtos.", "Fecha"} << 0
                                     << "ORDER BY CLIENTES.CODIGO,ALBARANESVENTA.IMPORTEDESCUENTOS,"
                                        "ALBARANESVENTA.FECHAALBARAN ASC "
                                     << "Cód. Cliente, Importe Dtos., Fecha";
        // "Importe Dtos." is offered in both modes but stands for different columns:
        // ALBARANESVENTA.IMPORTEDESCUENTOS in the header row above,
        // LINEASALBARANVENTA.IMPORTEDESCUENTOS here. The column table must therefore come from the
        // same mode as the captions.
        QTest::newRow("detail, desc") << false << QStringList{"Serie", "Importe Dtos.", "% Comisión"} << 1
                                      << "ORDER BY SERIESDOCUMENTOS.CODIGO,LINEASALBARANVENTA.IMPORTEDESCUENTOS,"
                                         "AGENTESLINEASALBARANVENTA.PORCENTAJECOMISION DESC "
                                      << "Serie, Importe Dtos., % Comisión";
        // With one caption no separator may appear, neither in the ORDER BY nor in the label.
        QTest::newRow("one caption") << false << QStringList{"Lotes"} << 0
                                     << "ORDER BY LINEASALBARANVENTA.LOTESASOCIADOS ASC " << "Lotes";
    }
    // Fills the ordered list directly, as if the user had put the captions there, and lets
    // AplicarManual build the text from that list, the direction and the column table.
    void laOrdenacionManualUneLasColumnas()
    {
        QFETCH(bool, cabeceras);
        QFETCH(QStringList, captions);
        QFETCH(int, desc);
        QFETCH(QString, orderBy);
        QFETCH(QString, etiqueta);
        Controles c(cabeceras);
        c.ascDes.setItemIndex(desc);
        ReemplazarLista(c.ordenado, captions);
        c.c.AplicarManual(ColumnasOrdenacionVentas(cabeceras));
        QCOMPARE(c.orderBy, orderBy);
        QCOMPARE(c.etiqueta.text(), etiqueta);
        // A manual ordering rewrites only the label of the ordering. The label of the listing type
        // keeps its text, because the listing type itself has not changed.
        QCOMPARE(c.tipo.text(), QString("antes"));
    }

    // An empty list must clear an ORDER BY left by an earlier ordering, since a bare "ORDER BY
    // ASC" is not valid SQL. The label is not emptied with it.
    void unaOrdenacionManualVaciaNoOrdena()
    {
        Controles c(true);
        c.orderBy = "ORDER BY X ASC";
        c.c.AplicarManual(ColumnasOrdenacionVentas(true));
        QVERIFY(c.orderBy.isEmpty());
        QCOMPARE(c.etiqueta.text(), QString("antes"));
    }

    // Runs the manual ordering dialog through the static hook EjecutarDialogo, first accepted and
    // then cancelled. An automatic ordering is applied beforehand, so the dialog has something to
    // start from.
    void elDialogoDevuelveLasListasConAceptar()
    {
        Controles c(true);
        const std::optional<OpcionOrden> o = OrdenTipoListadoVentas(true, 2, false);
        c.c.Aplicar(&*o);
        QStringList vistas;
        // The hook receives the dialog in place of a user. It captures the local list by
        // reference, so it must not stay installed after this function returns. The cast is valid
        // because DialogoManual hands over a TFormOrdenadoPor.
        ControlesOrdenacion::EjecutarDialogo = [&vistas](QDialog &d) {
            auto &f = static_cast<TFormOrdenadoPor &>(d);
            f.fijarCriterio();
            vistas = ElementosLista(*f.OrdenadoPor);
            // The user adds "Fecha" and chooses "Desc".
            const auto fecha = f.CamposDisponibles->findItems("Fecha", Qt::MatchExactly);
            // agregarUno() moves the current item, so the item has to be made current first.
            f.CamposDisponibles->setCurrentItem(fecha.first());
            f.agregarUno();
            f.setAscDes(1);
            return int(QDialog::Accepted);
        };
        // True means accepted; only then are the lists, the direction and the ORDER BY taken over
        // from the dialog.
        QVERIFY(c.c.DialogoManual(ColumnasOrdenacionVentas(true), nullptr));
        QCOMPARE(vistas, QStringList({"Cód. Cliente", "Serie", "Número"}));
        // The first three captions came from an automatic ordering, yet their columns now appear
        // in the spelling of the column table: the whole text is built anew from the captions, not
        // extended. "Fecha" lands last because it was added last.
        QCOMPARE(c.orderBy, QString("ORDER BY CLIENTES.CODIGO,SERIESDOCUMENTOS.CODIGO,ALBARANESVENTA.NUMERO,"
                                    "ALBARANESVENTA.FECHAALBARAN DESC "));
        // The direction chosen in the dialog comes back to the radio group of the form, so later
        // orderings start from it.
        QCOMPARE(c.ascDes.ItemIndex(), 1);
        QCOMPARE(c.disponibles.count(), 58 - 4);
        // Cancelled: nothing changes.
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &) { return int(QDialog::Rejected); };
        // The return value tells the caller that nothing was accepted. The four captions of the
        // earlier acceptance must still be there afterwards.
        QVERIFY(!c.c.DialogoManual(ColumnasOrdenacionVentas(true), nullptr));
        // The hook is static and would otherwise outlive this test.
        ControlesOrdenacion::EjecutarDialogo = nullptr;
        QCOMPARE(ElementosLista(c.ordenado).size(), 4);
    }
};

// The widgets in Controles need a running application object, which this main function creates. As
// the test class is defined in a source file and carries Q_OBJECT, the generated moc code has to
// be included after it.
QTEST_MAIN(tst_OrdenacionVentas)
#include "tst_ordenacionventas.moc"
