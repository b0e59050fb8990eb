/*
 * Prints a listing layout with a report's own datasets, then reads the pages back as positioned
 * text and compares them with figures recomputed from the master's rows. The package catalogue
 * picks the layout file and the declarations say which titles, groups and totals to expect. The
 * check writes the title into the selection record first, lets Imprimir load and prepare the
 * layout, and then splits the pages into lines whose leftmost text tells headers, subtotals and
 * totals apart. Amounts are found by the position their sum item has in the layout. Failures are
 * Qt Test ones, and a failed check ends the comparison there. The selection record stays changed
 * and the master's cursor moved.
 */
#include "tests/support/listadosestandar.h"

#include "tests/support/textosmontados.h"

#include "core/informes/origendatosinforme.h"
#include "core/informes/origenesinforme.h"
#include "core/upgrade/actualizacionbasedatos.h"
#include "core/upgrade/registrocatalogo.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/report/render/preparedpages.h"
#include "platform/report/render/reportengine.h"
#include "platform/text/formatsettings.h"
#include "platform/text/numberformat.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace listadosestandar {

namespace {

// A file that cannot be opened reads as empty, so its absence shows up later, for instance as a
// listing type that is "not in the package".
QByteArray leer(const QString &fichero)
{
    QFile f(fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The declaration files the build packaged, as its list names them.
QStringList ficherosDeclaracion()
{
    QStringList l;
    const QString lista = QString::fromUtf8(leer(QStringLiteral(MIRANDEL_BINARY_DIR "/shell/listados-estandar.txt")));
    for (const QString &linea : lista.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Only lines of exactly two tab-separated parts with "@" as the first name a declaration
        // file; the others are skipped.
        const QStringList c = linea.split(QLatin1Char('\t'));
        if (c.size() == 2 && c[0] == QLatin1String("@"))
            l << c[1];
    }
    return l;
}

// A printed amount read back with the session's separators; NaN when it is not one.
double importe(const QString &texto)
{
    // With "." for thousands and "," for decimals, "1.234,50" becomes "1234,50" before it is
    // parsed. A NaN result fails the comparison in igual, since no comparison with NaN holds, so
    // unreadable text cannot pass as an amount.
    QString t = texto.trimmed();
    t.remove(text::formatSettings().thousandSeparator);
    double v = 0;
    return text::tryStrToFloat(t, v) ? v : std::nan("");
}

// One printed line: its runs from left to right and the zero-based page it stands on. Code that
// asks for runs.first() relies on that order to get the caption.
struct Linea
{
    QList<report::TextRun> runs;
    int pagina = 0;
};

// The text runs of every page, line by line (runs of equal top), in print order.
QList<Linea> lineas(const report::PreparedPages &pp)
{
    QList<Linea> out;
    for (int p = 0; p < pp.pageCount(); ++p) {
        // The map's ascending keys give the lines of a page from top to bottom. Tops must match
        // exactly: runs one unit apart end up on different lines.
        QMap<int, Linea> porAltura;
        for (const report::TextRun &r : pp.textRuns(p)) {
            Linea &l = porAltura[r.rect.top()];
            l.pagina = p;
            l.runs << r;
        }
        for (auto it = porAltura.begin(); it != porAltura.end(); ++it) {
            std::sort(it->runs.begin(), it->runs.end(),
                      [](const report::TextRun &a, const report::TextRun &b) { return a.rect.left() < b.rect.left(); });
            out << *it;
        }
    }
    return out;
}

// The text of the run of a line that stands in [desde, hasta) (hundredths of a millimetre).
QString entre(const Linea &l, int desde, int hasta)
{
    for (const report::TextRun &r : l.runs) {
        // The centre decides, not the edges, so a text that sticks out of its column still belongs
        // to it: in [1000, 3000) a run from 2500 to 3400 counts, its centre being 2950. The range
        // is half open, so a centre on the border of two adjoining columns falls in the right-hand
        // one only. With several matches the leftmost wins.
        const int centro = r.rect.center().x();
        if (centro >= desde && centro < hasta)
            return r.text;
    }
    return QString();
}

// The item of a band that prints exactly this expression, letter case aside. A null band gives
// null, so a band lookup can be passed straight in. The pointer goes into the band's own items and
// is valid only as long as the layout is.
const report::ReportItem *sumaDe(const report::Band *b, const QString &expresion)
{
    if (!b)
        return nullptr;
    for (const report::ReportItem &it : b->items) {
        if (it.kind == report::ItemKind::Expression && it.expression.compare(expresion, Qt::CaseInsensitive) == 0)
            return &it;
    }
    return nullptr;
}

// The amounts printed on the lines whose first run is `titulo`, in the column of `item`.
QList<double> importesBajo(const QList<Linea> &ls, const QString &titulo, const report::ReportItem &item, double margen)
{
    // Item positions count from the left margin while runs count from the page's edge, hence the
    // margin added before the conversion: with a margin of 10 mm, an item at 100 mm starts at
    // 11000 units. Each matching line adds one value whatever its cell holds, so the size of the
    // result is the number of lines with that title.
    const int desde = report::toUnits(margen + item.geometry.left());
    const int hasta = report::toUnits(margen + item.geometry.right());
    QList<double> v;
    for (const Linea &l : ls) {
        if (!l.runs.isEmpty() && l.runs.first().text == titulo)
            v << importe(entre(l, desde, hasta));
    }
    return v;
}

bool igual(double a, double b) { return std::abs(a - b) < 0.0051 + 1e-9 * std::abs(b); }

QString texto(const QList<double> &l)
{
    QStringList s;
    for (double d : l)
        s << QString::number(d, 'f', 2);
    return s.join(QStringLiteral(", "));
}

// Returns void because the QVERIFY macros leave the function with a bare return; the page count
// and the group captions therefore go out through parameters. The count is set once printing
// succeeds, and the captions once the groups made are known, so a later failure leaves both
// filled.
void comprobar(int tipo, const OrigenesInforme &datasets, data::DataSet *principal, int &paginas,
               QStringList *gruposImpresos, bool ordenados)
{
    const QMap<int, QString> ficheros = FicherosPorTipo();
    const QMap<int, plantillas::Declaracion> declaraciones = Declaraciones();
    const QString nombre = QString::number(tipo);
    QVERIFY2(ficheros.contains(tipo), qPrintable(nombre + QStringLiteral(": not in the package")));
    QVERIFY2(declaraciones.contains(tipo), qPrintable(nombre + QStringLiteral(": not declared")));
    QVERIFY(principal);
    const plantillas::Declaracion d = declaraciones[tipo];

    // The print dialog's title into the selection record, as the dialog puts it.
    OrigenDatosInforme *origenSeleccion = datasets.Buscar(QStringLiteral("RxDatosSeleccion"));
    QVERIFY2(origenSeleccion, qPrintable(nombre + QStringLiteral(": no selection record offered")));
    data::DataSet &sel = origenSeleccion->dataSet();
    // An existing record is edited in place so that its other fields, such as the currency, dates
    // and ranges checked below, survive. Without one a row is added, after opening the dataset if
    // needed. It has to be posted before Imprimir runs, as the heading takes its title from here.
    if (sel.isActive() && !sel.isEmpty()) {
        sel.edit();
    } else {
        if (!sel.isActive())
            sel.open();
        sel.append();
    }
    sel.fieldByName(QStringLiteral("Titulo"))->setAsString(TituloTecleado());
    sel.post();

    // The engine must outlive every check: the pages and the layout used below are references into
    // it.
    report::ReportEngine motor;
    // Imprimir has already recorded the failure, so nothing is added here.
    if (!Imprimir(tipo, datasets, principal, motor))
        return;
    const report::PreparedPages &pp = *motor.pages();
    paginas = pp.pageCount();
    QVERIFY(paginas >= 1);

    // The heading of every page.
    for (int p = 0; p < paginas; ++p) {
        const QString t = pp.pages[p].text().toString();
        const QString pagina = QStringLiteral("Página %1 de %2").arg(p + 1).arg(paginas);
        for (const QString &esperado : {d.titulo, TituloTecleado(), pagina})
            QVERIFY2(t.contains(esperado), qPrintable(QStringLiteral("%1, page %2: no \"%3\"").arg(nombre).arg(p + 1).arg(esperado)));
    }
    // Headings and values keep to their columns.
    const QStringList montados = textosmontados::Montados(pp);
    QVERIFY2(montados.isEmpty(), qPrintable(nombre + QStringLiteral(": texts run together: ") + montados.join(QStringLiteral("; "))));
    const QString primera = pp.pages[0].text().toString();
    // The currency of the amounts, when the record names one; nothing about it otherwise.
    const QString moneda = sel.fieldByName(QStringLiteral("Moneda"))->asString();
    if (moneda.isEmpty())
        QVERIFY2(!primera.contains(QStringLiteral("Importes en")), qPrintable(nombre + QStringLiteral(": a currency printed")));
    else
        QVERIFY2(primera.contains(QStringLiteral("Importes en ") + moneda),
                 qPrintable(nombre + QStringLiteral(": no \"Importes en ") + moneda + '"'));
    data::Field *desde = sel.fieldByName(QStringLiteral("FechaDesde"));
    data::Field *hasta = sel.fieldByName(QStringLiteral("FechaHasta"));
    // A null start date means no period is expected. Otherwise the caption is followed by both
    // ends, as in "01/01/2026 a 31/01/2026". The three texts are put in by a single arg call, so a
    // "%" sequence inside the caption is not replaced.
    if (!desde->isNull()) {
        const QString periodo = QStringLiteral("%1: %2 a %3")
                                    .arg(d.periodo, desde->asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                                         hasta->asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY2(primera.contains(periodo), qPrintable(nombre + QStringLiteral(": no \"") + periodo + '"'));
    }
    for (const plantillas::RangoSeleccion &r : plantillas::RangosSeleccion()) {
        // Only the start of a range is looked for, and a range whose field is absent or empty is
        // skipped. With code and name both "Primero", the page must hold the title with ":
        // Primero" but not ": Primero Primero".
        data::Field *f = sel.findField(QStringLiteral("Codigo%1Desde").arg(QLatin1String(r.raiz)));
        if (!f || f->asString().isEmpty())
            continue;
        const QString rango = QString::fromUtf8(r.titulo) + QStringLiteral(": ") + f->asString();
        QVERIFY2(primera.contains(rango), qPrintable(nombre + QStringLiteral(": no \"") + rango + '"'));
        // an end whose name repeats its code ("Primero", "Ultimo") prints it once
        data::Field *n = sel.findField(QStringLiteral("Nombre%1Desde").arg(QLatin1String(r.raiz)));
        if (n && n->asString() == f->asString())
            QVERIFY2(!primera.contains(rango + QLatin1Char(' ') + f->asString()),
                     qPrintable(nombre + QStringLiteral(": \"") + rango + QStringLiteral("\" printed twice")));
    }

    // The rows as the master holds them: per group level the values that open a group, and the
    // first summed column.
    const report::Layout &layout = motor.layout();
    const double margen = layout.page.leftMargin;
    const plantillas::Columna *sumada = nullptr;
    // Only the first summed column is followed from here on; totals of other columns are not
    // compared.
    for (const plantillas::Columna &c : d.columnas) {
        if (c.suma) {
            sumada = &c;
            break;
        }
    }
    QVERIFY2(sumada, qPrintable(nombre + QStringLiteral(": nothing totalled")));
    // This text must equal the expression in the layout, letter case aside, because sumaDe finds
    // the subtotal and total items by it.
    const QString expresionSuma = QStringLiteral("SUM(%1.%2)").arg(d.principal, sumada->campo);
    const QList<Linea> ls = lineas(pp);

    // The groups made on this print: every group without a condition, and those with one whose
    // header printed (the caller checks which they are); with the index of their header band.
    QList<plantillas::Grupo> grupos;
    // Maps a position in grupos to the group's place in the declaration. If the second of three
    // groups is conditional and did not print, grupos holds the first and third and this list
    // holds 0 and 2, so the group at position 1 is still matched with the third header band.
    QList<int> bandasGrupo;
    for (int g = 0; g < d.grupos.size(); ++g) {
        const plantillas::Grupo &gr = d.grupos[g];
        const bool impreso = std::any_of(ls.begin(), ls.end(), [&gr](const Linea &l) {
            return !l.runs.isEmpty() && l.runs.first().text == gr.etiqueta + QLatin1Char(':');
        });
        if (!gr.condicion.isEmpty() && !impreso)
            continue;
        grupos << gr;
        bandasGrupo << g;
    }
    if (gruposImpresos) {
        for (const plantillas::Grupo &gr : grupos)
            *gruposImpresos << gr.etiqueta;
    }

    const OrigenDatosInforme *origenPrincipal = datasets.Buscar(principal->objectName());
    QVERIFY(origenPrincipal);
    QList<QStringList> claves;
    QList<double> valores;
    double total = 0;
    // The walk comes after printing and leaves the master's cursor past the last row.
    for (principal->first(); !principal->eof(); principal->next()) {
        QStringList k;
        for (const plantillas::Grupo &g : grupos) {
            // A group on an expression gets an empty placeholder, as its value is not worked out
            // here. It keeps one key per level, so that cutting the list at a level stays right.
            if (!g.expresion.isEmpty()) {
                k << QString();
                continue;
            }
            data::Field *f = principal->findField(g.campo);
            QVERIFY2(f, qPrintable(QStringLiteral("%1: the master has no field %2").arg(nombre, g.campo)));
            // The display text, not the raw value, since it is compared with what the header
            // printed.
            k << f->displayText();
        }
        data::Field *s = principal->findField(sumada->campo);
        QVERIFY2(s, qPrintable(QStringLiteral("%1: the master has no field %2").arg(nombre, sumada->campo)));
        // the amount as the row prints it: in the currency the report shows
        const double valor = origenPrincipal->value(s->index()).toDouble();
        claves << k;
        valores << valor;
        total += valor;
    }

    // The grand total: the sum of the rows, or the value of the totals record the column names.
    QString expresionTotal = expresionSuma;
    // The sum of the rows is kept apart in total, because groups on an expression are checked
    // against it even when the grand total comes from a totals record.
    double esperado = total;
    if (!sumada->total.isEmpty()) {
        expresionTotal = sumada->total + QLatin1Char('.') + sumada->campo;
        OrigenDatosInforme *origenTotal = datasets.Buscar(sumada->total);
        QVERIFY2(origenTotal, qPrintable(QStringLiteral("%1: no totals record %2 offered").arg(nombre, sumada->total)));
        data::DataSet &registro = origenTotal->dataSet();
        registro.first();
        QVERIFY2(!registro.eof(), qPrintable(QStringLiteral("%1: the totals record %2 is empty").arg(nombre, sumada->total)));
        esperado = registro.fieldByName(sumada->campo)->asFloat();
    }
    const report::ReportItem *sumaTotal = sumaDe(layout.band(QStringLiteral("Resumen")), expresionTotal);
    QVERIFY2(sumaTotal, qPrintable(nombre + QStringLiteral(": no total of ") + sumada->campo));
    const QList<double> totales = importesBajo(ls, QStringLiteral("TOTALES"), *sumaTotal, margen);
    // Exactly one TOTALES line may appear across all the pages; this also guards the index below.
    QCOMPARE(totales.size(), 1);
    QVERIFY2(igual(totales[0], esperado),
             qPrintable(QStringLiteral("%1: TOTALES %2, expected %3").arg(nombre).arg(totales[0]).arg(esperado)));

    // Each group level: its headers in the rows' order, one subtotal per group with its rows' sum.
    QStringList abiertos;  // the values of the groups open at each level, as printed
    for (int g = 0; g < grupos.size(); ++g) {
        const plantillas::Grupo &gr = grupos[g];
        const QString etiqueta = gr.etiqueta + QLatin1Char(':');
        // Expected: a group per change of the values of this level and the outer ones.
        QList<QStringList> esperados;
        QList<double> sumas;
        for (int i = 0; i < claves.size(); ++i) {
            // The key of a level includes the outer values. Rows A/X 10, A/Y 5 and B/Y 7 give A 15
            // and B 7 at the first level, and 10, 5 and 7 at the second, where the Y under B is a
            // new group. Only the last key is compared, so a value that comes back later opens
            // another group, as it does in print.
            const QStringList k = claves[i].mid(0, g + 1);
            if (esperados.isEmpty() || esperados.last() != k) {
                esperados << k;
                sumas << 0;
            }
            sumas.last() += valores[i];
        }
        // Printed: a header of this level whose values differ from the open group's opens one (a
        // header printed again at the top of a page does not).
        QList<QStringList> impresos;
        QStringList abierto;
        abiertos = QStringList(grupos.size(), QString());
        for (const Linea &l : ls) {
            if (l.runs.isEmpty())
                continue;
            const report::TextRun &primero = l.runs.first();
            // Headers of the outer levels are followed too, since the printed key needs their
            // current values.
            for (int h = 0; h <= g; ++h) {
                if (primero.text != grupos[h].etiqueta + QLatin1Char(':'))
                    continue;
                // the value stands 30 mm right of the caption
                const int x = primero.rect.left();
                // The window starts 1 mm before the value's place to absorb rounding. It is the
                // centre of the value that must lie between 29 and 60 mm from the caption.
                abiertos[h] = entre(l, x + report::toUnits(29), x + report::toUnits(60));
                // An outer header closes the levels inside it, so that no old inner value is
                // paired with a new outer one.
                for (int k = h + 1; k < abiertos.size(); ++k)
                    abiertos[k].clear();
                if (h == g) {
                    const QStringList k = abiertos.mid(0, g + 1);
                    // When a page break repeats the headers A and X, the key is again A/X, equals
                    // the open one and is not counted twice.
                    if (k != abierto)
                        impresos << k;
                    abierto = k;
                }
            }
        }
        const report::Band *cabecera = nullptr;
        int n = 0;
        for (const report::Band &b : layout.bands) {
            // Counts the group header bands in layout order until the one at the group's declared
            // place; the layout must keep the declaration's order for this to hold.
            if (b.kind == report::BandKind::GroupHeader && n++ == bandasGrupo[g])
                cabecera = &b;
        }
        QVERIFY2(cabecera, qPrintable(QStringLiteral("%1: no group band for %2").arg(nombre, gr.etiqueta)));
        const report::ReportItem *sumaGrupo = sumaDe(layout.band(cabecera->footerBand), expresionSuma);
        QVERIFY2(sumaGrupo, qPrintable(QStringLiteral("%1: no subtotal of %2").arg(nombre, gr.etiqueta)));
        const QList<double> subtotales = importesBajo(ls, plantillas::TituloSubtotal(gr), *sumaGrupo, margen);
        QVERIFY2(!impresos.isEmpty(), qPrintable(QStringLiteral("%1: no group header \"%2\"").arg(nombre, etiqueta)));
        // Keys can be compared only if this level and all the outer ones group by a plain field;
        // one placeholder among them would make the expected groups wrong.
        if (gr.expresion.isEmpty() && std::all_of(grupos.begin(), grupos.begin() + g + 1,
                                                  [](const plantillas::Grupo &x) { return x.expresion.isEmpty(); })) {
            // The rows come ordered by the group: no group opens twice.
            for (int i = 0; ordenados && i < esperados.size(); ++i)
                QVERIFY2(esperados.indexOf(esperados[i]) == i,
                         qPrintable(QStringLiteral("%1, %2: the rows are not ordered by it (\"%3\" opens twice)")
                                        .arg(nombre, gr.etiqueta, esperados[i].join(QStringLiteral(" / ")))));
            QVERIFY2(impresos == esperados,
                     qPrintable(QStringLiteral("%1, %2: printed %3 groups, rows give %4").arg(nombre, gr.etiqueta)
                                    .arg(impresos.size()).arg(esperados.size())));
            // The sizes are compared first because the loop indexes both lists together.
            QVERIFY2(subtotales.size() == sumas.size(),
                     qPrintable(QStringLiteral("%1, %2: subtotals %3, rows %4").arg(nombre, gr.etiqueta, texto(subtotales), texto(sumas))));
            for (int i = 0; i < sumas.size(); ++i)
                QVERIFY2(igual(subtotales[i], sumas[i]),
                         qPrintable(QStringLiteral("%1, %2: subtotals %3, rows %4").arg(nombre, gr.etiqueta, texto(subtotales), texto(sumas))));
        } else {
            // A group on an expression: as many subtotals as groups, adding up to the total.
            QCOMPARE(subtotales.size(), impresos.size());
            double suma = 0;
            for (double s : subtotales)
                suma += s;
            QVERIFY2(igual(suma, total), qPrintable(QStringLiteral("%1, %2: subtotals %3, total %4").arg(nombre, gr.etiqueta, texto(subtotales)).arg(total)));
        }
    }
}

} // namespace

bool Imprimir(int tipo, const OrigenesInforme &datasets, data::DataSet *principal, report::ReportEngine &motor)
{
    const QMap<int, QString> ficheros = FicherosPorTipo();
    const QString nombre = QString::number(tipo);
    // The macros return without a value, which a function returning bool does not allow, so the
    // steps run in a lambda of type void. The master is looked up by its object name, so it must
    // be offered under that name, and both offering and choosing it come before prepare.
    [&] {
        QVERIFY2(ficheros.contains(tipo), qPrintable(nombre + QStringLiteral(": not in the package")));
        QVERIFY(principal);
        QString error;
        QVERIFY2(motor.loadFromFile(QDir(CarpetaPaquete()).filePath(ficheros[tipo]), &error),
                 qPrintable(nombre + ": " + error));
        datasets.OfrecerA(motor);
        motor.setMasterDataSet(datasets.Buscar(principal->objectName()));
        QVERIFY2(motor.masterDataSet(), qPrintable(nombre + QStringLiteral(": master not offered")));
        QVERIFY2(motor.prepare(&error), qPrintable(nombre + ": " + error));
        QVERIFY(motor.pages());
    }();
    // currentTestFailed covers the whole running test function, so an earlier failure there also
    // makes this false, even if the listing printed well.
    return !QTest::currentTestFailed() && motor.pages();
}

QStringList BajoColumna(const report::PreparedPages &pp, const QString &titulo, const QString &primero)
{
    const QList<Linea> ls = lineas(pp);
    for (const Linea &cabecera : ls) {
        for (const report::TextRun &r : cabecera.runs) {
            if (r.text != titulo)
                continue;
            QStringList out;
            for (const Linea &l : ls) {
                if (l.runs.isEmpty() || std::any_of(l.runs.begin(), l.runs.end(), [&titulo](const report::TextRun &x) {
                        return x.text == titulo;
                    }))
                    continue;
                if (primero.isEmpty() || l.runs.first().text == primero) {
                    // The heading's own width is the column: a text counts when its centre lies
                    // under it. The 1 added brings the heading's last unit into the half-open
                    // range.
                    const QString t = entre(l, r.rect.left(), r.rect.right() + 1);
                    if (!t.isEmpty())
                        out << t;
                }
            }
            return out;
        }
    }
    return {};
}

// Takes the last entry of the schema version list, which must not be empty.
QString CarpetaPaquete()
{
    return QStringLiteral(MIRANDEL_BINARY_DIR "/shell/Formularios_Listados/L_") + ActualizacionBaseDatos::VersionesBaseDatos().last();
}

QMap<int, QString> FicherosPorTipo()
{
    const QByteArray catalogo = leer(QDir(CarpetaPaquete()).filePath(QStringLiteral("Listados.QRX")));
    QMap<int, QString> m;
    // The catalogue is a run of records of fixed size; a shorter remainder at the end is ignored.
    // With records of 100 bytes, a file of 250 gives two. If a type appears twice, the later
    // record replaces the earlier one.
    for (int pos = 0; pos + RegistroCatalogo::Tamano <= catalogo.size(); pos += RegistroCatalogo::Tamano) {
        const RegistroCatalogo r = RegistroCatalogo::leer(catalogo.mid(pos, RegistroCatalogo::Tamano));
        m.insert(r.tipo, r.fichero);
    }
    return m;
}

QMap<int, plantillas::Declaracion> Declaraciones()
{
    QMap<int, plantillas::Declaracion> m;
    // A type declared in two files keeps the declaration read last.
    for (const QString &f : ficherosDeclaracion()) {
        for (const plantillas::Declaracion &d : plantillas::LeerDeclaraciones(leer(f), nullptr))
            m.insert(d.tipo, d);
    }
    return m;
}

// Reads from the source tree, not from the list of packaged files that Declaraciones goes through.
QList<plantillas::Declaracion> DeclaracionesDeInforme(const QString &carpetaInforme)
{
    const QString fichero = QDir(QStringLiteral(MIRANDEL_SOURCE_DIR)).filePath(carpetaInforme + QStringLiteral("/listados/listados.json"));
    return plantillas::LeerDeclaraciones(leer(fichero), nullptr);
}

// The check looks for this exact text on every page, so its accented letters and "ñ" must come
// through printing unchanged.
QString TituloTecleado() { return QStringLiteral("Revisión de diciembre: Peñíscola"); }

// Clears the caller's list first, as the check only appends to it. The result is 0 when the
// listing did not print, but a positive count does not mean the checks passed: a later failure
// shows only in the Qt Test state.
int Comprobar(int tipo, const OrigenesInforme &datasets, data::DataSet *principal, QStringList *grupos, bool ordenados)
{
    int paginas = 0;
    if (grupos)
        grupos->clear();
    comprobar(tipo, datasets, principal, paginas, grupos, ordenados);
    return paginas;
}

} // namespace listadosestandar
