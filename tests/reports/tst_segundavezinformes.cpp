#include "controls/grid/tqndbgrid.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "reports/comun/menutitulo.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/registroinformes.h"
#include "reports/comun/tforminforme.h"
#include "tests/reports/comun/dialogospropios.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/reports/comun/recorridoinformes.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Rows read from a grid or a print at most: the test database gives far fewer.
constexpr int kMaximoFilas = 5000;

// A text of the clock (a date and time of today, as a run or a print stamps "now") reads the
// same whenever it was taken.
QString sinReloj(QString texto)
{
    static const QRegularExpression ahora(
        QRegularExpression::escape(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))
        + QStringLiteral(" \\d\\d:\\d\\d(:\\d\\d)?"));
    return texto.replace(ahora, QStringLiteral("<ahora>"));
}

// What a form shows: per grid with rows, its column titles, its rows as the grid shows them and
// its footer.
struct Foto
{
    QMap<QString, QStringList> titulos, filas, pies;
};

// What a print handed to the print dialog: the listing, the selection record and the master's rows
// as they print (every field through its display text).
struct Impreso
{
    bool hubo = false;
    int tipo = 0;
    QVariantMap seleccion;
    QStringList campos;
    QStringList filas;
};

QString clave(const TqnDBGrid &g, QMap<QString, int> &vistas)
{
    const int n = vistas[g.objectName()]++;
    return n == 0 ? g.objectName() : QStringLiteral("%1#%2").arg(g.objectName()).arg(n);
}

QStringList filasDe(TqnDBGrid &g)
{
    QStringList l;
    QAbstractItemModel *m = g.model();
    if (!m)
        return l;
    for (int i = 0; i < 100 && m->canFetchMore({}); ++i)
        m->fetchMore({});
    for (int r = 0; r < m->rowCount() && r < kMaximoFilas; ++r) {
        QStringList celdas;
        for (int c = 0; c < m->columnCount(); ++c)
            celdas << sinReloj(m->data(m->index(r, c)).toString());
        l << celdas.join(u'|');
    }
    return l;
}

Foto fotoDe(QWidget &w)
{
    Foto f;
    QMap<QString, int> vistas;
    for (TqnDBGrid *g : w.findChildren<TqnDBGrid *>()) {
        if (!g->dataSet() || !g->dataSet()->isActive() || !g->model())
            continue;
        const QString k = clave(*g, vistas);
        QStringList titulos, pies;
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            titulos << g->model()->headerData(c, Qt::Horizontal).toString();
            const data::Field *campo = g->campoColumna(c);
            pies << (campo ? g->footerValue(campo->fieldName()) : QString());
        }
        f.titulos.insert(k, titulos);
        f.filas.insert(k, filasDe(*g));
        f.pies.insert(k, pies);
    }
    return f;
}

QStringList ordenadas(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

// The first difference of two lists of texts, named; empty when they are equal.
QString diferencia(const QString &que, const QStringList &antes, const QStringList &despues)
{
    if (antes == despues)
        return {};
    for (qsizetype i = 0; i < std::max(antes.size(), despues.size()); ++i)
        if (antes.value(i) != despues.value(i))
            return QStringLiteral("%1, line %2 of %3/%4:\n  was \"%5\"\n  now \"%6\"")
                .arg(que)
                .arg(i)
                .arg(antes.size())
                .arg(despues.size())
                .arg(antes.value(i), despues.value(i));
    return {};
}

// What changed from one picture of the form to another (rows in any order when `enOrden` is off).
QString diferencias(const Foto &antes, const Foto &despues, bool enOrden)
{
    QStringList l;
    for (auto it = antes.filas.cbegin(); it != antes.filas.cend(); ++it) {
        const QString &g = it.key();
        if (!despues.filas.contains(g)) {
            l << g + QStringLiteral(": no longer shows its rows");
            continue;
        }
        l << diferencia(g + QStringLiteral(" titles"), antes.titulos.value(g), despues.titulos.value(g));
        l << (enOrden ? diferencia(g + QStringLiteral(" rows"), it.value(), despues.filas.value(g))
                      : diferencia(g + QStringLiteral(" rows (any order)"), ordenadas(it.value()),
                                   ordenadas(despues.filas.value(g))));
        l << diferencia(g + QStringLiteral(" footer"), antes.pies.value(g), despues.pies.value(g));
    }
    l.removeAll(QString());
    return l.join(u'\n');
}

QString diferencias(const Impreso &antes, const Impreso &despues, bool enOrden)
{
    if (antes.hubo != despues.hubo)
        return despues.hubo ? QStringLiteral("printed where it did not") : QStringLiteral("did not print");
    QStringList l;
    if (antes.tipo != despues.tipo)
        l << QStringLiteral("listing %1, then %2").arg(antes.tipo).arg(despues.tipo);
    for (auto it = antes.seleccion.cbegin(); it != antes.seleccion.cend(); ++it)
        if (it.value() != despues.seleccion.value(it.key()))
            l << QStringLiteral("selection record %1: \"%2\", then \"%3\"")
                     .arg(it.key(), it.value().toString(), despues.seleccion.value(it.key()).toString());
    const QStringList a = enOrden ? antes.filas : ordenadas(antes.filas);
    const QStringList d = enOrden ? despues.filas : ordenadas(despues.filas);
    QString filas = diferencia(enOrden ? QStringLiteral("printed rows") : QStringLiteral("printed rows (any order)"), a, d);
    // The field that differs first, by name.
    for (qsizetype i = 0; !filas.isEmpty() && i < a.size() && i < d.size(); ++i)
        if (a[i] != d[i]) {
            const QStringList x = a[i].split(u'|'), y = d[i].split(u'|');
            for (qsizetype c = 0; c < x.size() && c < y.size(); ++c)
                if (x[c] != y[c]) {
                    filas += QStringLiteral("\n  first in field %1").arg(despues.campos.value(c));
                    break;
                }
            break;
        }
    l << filas;
    l.removeAll(QString());
    return l.join(u'\n');
}

} // namespace

// The second time a user does a thing, over every registered report form: a run made again, the
// currency switched there and back, a sort by a column title and the run that puts the order back,
// the grid entered after a view switch, the windows the titles open opened again, and the form
// itself opened a second time in the session; a print after each. The grids' texts, their footers
// and what the prints hand over equal those of the first run (the rows in any order after a sort).
class tst_SegundaVezInformes : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormInforme> e;
    QMap<QString, std::function<QWidget *(QWidget *)>> formularios;
    QTimer cerrarDialogos;
    //! The texts of every window a step opened, in the order they opened.
    QList<Foto> ventanas;

    TFormInforme &abrir(const QString &clase, int modo)
    {
        e.form.reset(qobject_cast<TFormInforme *>(formularios.value(clase)(nullptr)));
        if (!e.form)
            qFatal("%s is not a report form", qPrintable(clase));
        recorridoinformes::PonerModo(*e.form, modo);
        e.form->resize(1400, 900);
        e.form->show();
        QApplication::setActiveWindow(e.form.get());
        QCoreApplication::processEvents();
        recorridoinformes::AbrirRangos(*e.form);
        return *e.form;
    }

    static void ejecutar(TFormInforme &f)
    {
        if (QPushButton *b = recorridoinformes::BotonEjecutar(f))
            b->click();
        QCoreApplication::processEvents();
    }

    // "Listado" of the page shown (the frame's print where the page has none).
    Impreso imprimir(TFormInforme &f)
    {
        e.impresiones.clear();
        QAbstractButton *listado = nullptr;
        if (f.ResultadoActivo && f.ResultadoActivo->BotonListado && f.ResultadoActivo->BotonListado->isVisibleTo(&f))
            listado = f.ResultadoActivo->BotonListado;
        for (QPushButton *b : f.findChildren<QPushButton *>())
            if (!listado && b->text().trimmed() == QLatin1String("Listado") && b->isVisibleTo(&f) && b->isEnabled())
                listado = b;
        if (listado)
            listado->click();
        else
            f.ImprimirListado();
        QCoreApplication::processEvents();
        Impreso p;
        if (e.impresiones.isEmpty())
            return p;
        const ImpresionGrabada &g = e.impresiones.last();
        p.hubo = true;
        p.tipo = g.TipoListado;
        p.seleccion = g.Seleccion;
        for (auto it = p.seleccion.begin(); it != p.seleccion.end(); ++it)
            if (it->typeId() == QMetaType::QDateTime && it->toDateTime().date() == QDate::currentDate()
                && it->toDateTime().time() != QTime(0, 0))
                *it = QStringLiteral("<ahora>");
        if (data::DataSet *m = g.Principal; m && m->isActive()) {
            const data::Bookmark marca = m->bookmark();
            m->disableControls();
            for (int i = 0; i < m->fieldCount(); ++i)
                p.campos << m->field(i)->fieldName();
            for (m->first(); !m->eof() && p.filas.size() < kMaximoFilas; m->next()) {
                QStringList campos;
                // Keys a run takes from a generator (a work table filled again) are not texts a
                // print shows.
                for (int i = 0; i < m->fieldCount(); ++i)
                    campos << (m->field(i)->fieldName().startsWith(QLatin1String("ID"), Qt::CaseInsensitive)
                                   ? QString()
                                   : sinReloj(m->field(i)->displayText()));
                p.filas << campos.join(u'|');
            }
            m->gotoBookmark(marca);
            m->enableControls();
        }
        return p;
    }

    // The currency pair's buttons of the page shown, when it has a secondary currency to switch to.
    static QPair<QAbstractButton *, QAbstractButton *> monedas(TFormInforme &f)
    {
        for (const auto &[empresa, secundaria] : f.ParesMonedas)
            if (empresa && secundaria && secundaria->isVisibleTo(&f) && secundaria->isEnabled())
                return {empresa, secundaria};
        return {};
    }

    // The column titles to click on the page's grid: one in the middle first (the first window a
    // title opens in the session is the one the second pass compares with), the last two and the
    // first two.
    static QList<int> columnasParaOrdenar(TqnDBGrid &g)
    {
        const int n = g.model() ? g.model()->columnCount() : 0;
        QList<int> l;
        for (int c : {n / 2, n - 2, 0, 1, n - 1})
            if (c >= 0 && c < n && !l.contains(c))
                l << c;
        return l;
    }

    // A click on a title as the grid passes it on, with the ascending item of a title menu chosen.
    static void pulsarTitulo(TqnDBGrid &g, int columna)
    {
        const data::Field *f = g.campoColumna(columna);
        if (!f || !g.OnTitleButtonClick)
            return;
        g.OnTitleButtonClick(f->fieldName());
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        e.iniciar();
        RegistrarInformes([this](const QString &clase, std::function<QWidget *(QWidget *)> crear) {
            if (!DialogosPropios().contains(clase))
                formularios.insert(clase, std::move(crear));
        });
        // A title menu answers "ascending"; any other menu is left without a choice.
        MenuTitulo::Mostrar = [](QMenu &menu) {
            if (!menu.actions().isEmpty())
                menu.actions().first()->trigger();
        };
        pasosinforme::EjecutarMenu = [](QMenu &) {};
        // A window a step opens is read and closed as soon as it shows, as a user who looks and
        // closes it.
        connect(&cerrarDialogos, &QTimer::timeout, this, [this] {
            if (QWidget *w = QApplication::activePopupWidget())
                w->close();
            if (QWidget *w = QApplication::activeModalWidget()) {
                ventanas << fotoDe(*w);
                w->close();
            }
        });
        cerrarDialogos.start(20);
    }
    void cleanup() { e.liberar(); }
    void cleanupTestCase()
    {
        MenuTitulo::Mostrar = {};
        pasosinforme::EjecutarMenu = {};
    }

    void laSegundaVez_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("empresa");
        for (auto it = formularios.cbegin(); it != formularios.cend(); ++it)
            for (int modo : recorridoinformes::Modos(it.key()))
                QTest::newRow(qPrintable(QStringLiteral("%1/%2").arg(it.key()).arg(modo))) << it.key() << modo << 1;
        // Forms whose sample rows are another company's (the goods on deposit).
        for (const char *clase : {"TFormTablaCuadranteProductoVarlin"})
            if (formularios.contains(QLatin1String(clase)))
                QTest::newRow(qPrintable(QStringLiteral("%1/0 empresa 2").arg(QLatin1String(clase))))
                    << QString::fromLatin1(clase) << 0 << 2;
    }
    void laSegundaVez()
    {
        QFETCH(QString, clase);
        QFETCH(int, modo);
        QFETCH(int, empresa);
        // The session as the program opens it: the schema brought up to date (the tables the
        // program makes for itself are there).
        e.impresiones.clear();
        e.grabarServicios();
        e.modulos.preparar();
        e.modulos.abrirSesion(empresa, true);
        AsignarDerechosSesion();
        TFormInforme *f = &abrir(clase, modo);
        ejecutar(*f);
        const Foto primera = fotoDe(*f);
        if (primera.filas.isEmpty())
            QSKIP(qPrintable(QStringLiteral("the form shows no grid after its run in this mode (%1)")
                                 .arg(e.avisos().join(QLatin1Char('/')).simplified())));
        const Impreso impresa = imprimir(*f);
        QStringList fallos;
        auto comprobar = [&](const QString &paso, const QString &error) {
            if (!error.isEmpty())
                fallos << paso + QStringLiteral(":\n") + error;
        };

        // The run made again.
        ejecutar(*f);
        comprobar(QStringLiteral("run again"), diferencias(primera, fotoDe(*f), true));
        comprobar(QStringLiteral("print after the run again"), diferencias(impresa, imprimir(*f), true));

        // The currency switched and back, a sort while the other currency shows.
        if (const auto [empresa, secundaria] = monedas(*f); secundaria) {
            secundaria->click();
            QCoreApplication::processEvents();
            const Foto otra = fotoDe(*f);
            const Impreso impresaOtra = imprimir(*f);
            // The print carries the amounts as the grid shows them.
            if (f->ResultadoActivo && impresaOtra.hubo && e.impresiones.last().Principal == f->ResultadoActivo->Filas) {
                data::DataSet &m = *f->ResultadoActivo->Filas;
                TqnDBGrid &g = *f->ResultadoActivo->Rejilla;
                QStringList enRejilla, impresas;
                // The amounts and the other numbers with decimals, which the currency changes.
                const auto numero = [&m](const data::Field *campo) {
                    const data::Field *f = campo ? m.findField(campo->fieldName()) : nullptr;
                    return f && data::isFloatType(f->dataType()) ? f : nullptr;
                };
                for (int c = 0; c < g.model()->columnCount(); ++c)
                    if (const data::Field *campo = numero(g.campoColumna(c)))
                        enRejilla << EntornoInforme<TFormInforme>::textoRejilla(g, 0, campo->fieldName());
                m.first();
                for (int c = 0; c < g.model()->columnCount(); ++c)
                    if (const data::Field *campo = numero(g.campoColumna(c)))
                        impresas << campo->displayText();
                comprobar(QStringLiteral("print in the other currency"),
                          diferencia(QStringLiteral("first row, grid / print"), enRejilla, impresas));
            }
            if (f->ResultadoActivo && f->ResultadoActivo->Rejilla->dataSet()) {
                TqnDBGrid &g = *f->ResultadoActivo->Rejilla;
                if (const QList<int> columnas = columnasParaOrdenar(g); !columnas.isEmpty()) {
                    pulsarTitulo(g, columnas.value(0));
                    comprobar(QStringLiteral("sort in the other currency"), diferencias(otra, fotoDe(*f), false));
                }
            }
            empresa->click();
            QCoreApplication::processEvents();
            comprobar(QStringLiteral("currency there and back"), diferencias(primera, fotoDe(*f), false));
            ejecutar(*f);
            comprobar(QStringLiteral("run after the currency there and back"), diferencias(primera, fotoDe(*f), true));
            comprobar(QStringLiteral("print after the currency there and back"), diferencias(impresa, imprimir(*f), true));
        }

        // A sort by some titles, twice over: the rows and footers stay, the windows a title opens
        // show the same the second time; "Listado" after it hands over the same rows.
        if (f->ResultadoActivo && f->ResultadoActivo->Rejilla->dataSet()) {
            TqnDBGrid &g = *f->ResultadoActivo->Rejilla;
            QList<Foto> vueltas[2];
            for (auto &vuelta : vueltas) {
                for (int c : columnasParaOrdenar(g)) {
                    ventanas.clear();
                    pulsarTitulo(g, c);
                    comprobar(QStringLiteral("sort by title %1").arg(c), diferencias(primera, fotoDe(*f), false));
                    vuelta << ventanas;
                }
            }
            for (qsizetype i = 0; i < vueltas[0].size() && i < vueltas[1].size(); ++i)
                comprobar(QStringLiteral("window opened again"), diferencias(vueltas[0][i], vueltas[1][i], true));
            if (vueltas[0].size() != vueltas[1].size())
                fallos << QStringLiteral("the titles opened %1 windows, then %2").arg(vueltas[0].size()).arg(vueltas[1].size());
            comprobar(QStringLiteral("print after a sort"), diferencias(impresa, imprimir(*f), false));
            ejecutar(*f);
            comprobar(QStringLiteral("run after a sort"), diferencias(primera, fotoDe(*f), true));
        }

        // The grids entered after every view button: the columns the button put there stay.
        QWidget *fuera = recorridoinformes::BotonEjecutar(*f);
        for (TqnDBGrid *g : f->findChildren<TqnDBGrid *>()) {
            if (!g->isVisibleTo(f) || !g->dataSet() || !g->dataSet()->isActive() || !fuera)
                continue;
            for (QPushButton *b : f->findChildren<QPushButton *>()) {
                if (!b->isCheckable() || !b->isVisibleTo(f) || !b->isEnabled() || b->window() != f)
                    continue;
                g->setFocus(Qt::MouseFocusReason);
                fuera->setFocus(Qt::MouseFocusReason);
                QCoreApplication::processEvents();
                b->click();
                QCoreApplication::processEvents();
                const Foto antes = fotoDe(*f);
                g->setFocus(Qt::MouseFocusReason);
                QCoreApplication::processEvents();
                comprobar(QStringLiteral("%1 entered after %2").arg(g->objectName(), b->text().trimmed()),
                          diferencias(antes, fotoDe(*f), true));
            }
        }

        // The form opened a second time in the session.
        e.form.reset();
        f = &abrir(clase, modo);
        ejecutar(*f);
        comprobar(QStringLiteral("form opened again"), diferencias(primera, fotoDe(*f), true));
        comprobar(QStringLiteral("print in the form opened again"), diferencias(impresa, imprimir(*f), true));

        if (!fallos.isEmpty())
            QFAIL(qPrintable(fallos.join(u'\n')));
    }
};

QTEST_MAIN(tst_SegundaVezInformes)
#include "tst_segundavezinformes.moc"
