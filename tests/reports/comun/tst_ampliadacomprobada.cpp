/*
 * Exercises the accept step of the extended selection dialog with no user and no modal loop. Each
 * data row carries a function that fills in a fresh dialog; the replaceable runner in pasosinforme
 * calls it, presses OK in code and returns the dialog's result, which SeleccionAmpliadaAceptada
 * turns into accepted or refused. PresentadorGrabador records the messages meanwhile, so a row is
 * judged on both: accepted means no message, refused means a single one that opens with the label
 * of the offending row.
 */
#include "controls/lookup/tformselecciondedatosampliada.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "reports/comun/pasosinforme.h"
#include "tests/support/presentadorgrabador.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QTest>

#include <functional>

// The extended selection ("Mas > >") is shown through the frame: its OK refuses, as the page's
// check does, a reversed range, a code longer than its column and reversed invoice dates, naming
// the row; rows of a panel the report hid bound nothing and are not checked.
class tst_AmpliadaComprobada : public QObject
{
    Q_OBJECT

    using Preparar = std::function<void(TFormSeleccionDeDatosAmpliada &)>;

    // The click toggles the box, so this counts on finding it ticked, as a new dialog has it. A
    // second call for the same box would tick it again.
    static void rango(QCheckBox *todos, TqnDBEditLookup *desde, TqnDBEditLookup *hasta, const QString &d,
                      const QString &h)
    {
        todos->click();
        desde->setText(d);
        hasta->setText(h);
    }

private slots:
    // The runner is a global holding a lambda that refers to locals of the test. QtTest calls this
    // after each data row, even one that failed half way, so no later row can run a dangling one.
    void cleanup() { pasosinforme::EjecutarSeleccionAmpliada = {}; }

    void elAceptarComprueba_data()
    {
        QTest::addColumn<Preparar>("preparar");
        QTest::addColumn<QString>("fila"); // empty: accepted
        // Each lambda is wrapped in Preparar because the value must have exactly the column's
        // type, and a bare lambda has a type of its own.
        QTest::newRow("untouched") << Preparar([](TFormSeleccionDeDatosAmpliada &) {}) << QString();
        QTest::newRow("ranges in order") << Preparar([](TFormSeleccionDeDatosAmpliada &d) {
            rango(d.CBMarcasTodas, d.MarcasDesde, d.MarcasHasta, "01", "09");
            // Equal ends are a valid range of one code.
            rango(d.AsuntosTodos, d.AsuntosDesde, d.AsuntosHasta, "01", "01");
        }) << QString();
        QTest::newRow("brands reversed") << Preparar([](TFormSeleccionDeDatosAmpliada &d) {
            rango(d.CBMarcasTodas, d.MarcasDesde, d.MarcasHasta, "ZZ", "AA");
        }) << "Marcas";
        QTest::newRow("usual suppliers reversed") << Preparar([](TFormSeleccionDeDatosAmpliada &d) {
            rango(d.ProveedoresTodos, d.ProveedoresDesde, d.ProveedoresHasta, "9", "1");
        }) << "Proveedor Habitual";
        QTest::newRow("subjects reversed") << Preparar([](TFormSeleccionDeDatosAmpliada &d) {
            rango(d.AsuntosTodos, d.AsuntosDesde, d.AsuntosHasta, "09", "01");
        }) << "Asuntos";
        QTest::newRow("warehouse code too long") << Preparar([](TFormSeleccionDeDatosAmpliada &d) {
            // Both ends are equal, so the order is right and the length alone can cause the
            // refusal.
            rango(d.AlmacenesTodos, d.AlmacenesDesde, d.AlmacenesHasta, "99999", "99999");
        }) << "Almacenes";
        QTest::newRow("sub-group reversed, its panel shown") << Preparar([](TFormSeleccionDeDatosAmpliada &d) {
            d.PanelSubGrupoCliente->show();
            rango(d.CheckBoxSubGrupoClienteTodos, d.qnDBEditLookupSubGrupoClienteDesde,
                  d.qnDBEditLookupSubGrupoClienteHasta, "02", "01");
        }) << "SubGrupo Clientes";
        QTest::newRow("invoice dates reversed") << Preparar([](TFormSeleccionDeDatosAmpliada &d) {
            d.FechasFacturasTodas->click();
            d.FechaFacturaDesde->setDate(QDate(2024, 5, 2));
            d.FechaFacturaHasta->setDate(QDate(2024, 5, 1));
        }) << "Fecha Factura";
        QTest::newRow("invoice dates reversed under ticked Todas") << Preparar([](TFormSeleccionDeDatosAmpliada &d) {
            // Same dates as the row above but no click: the box stays ticked, so the reversed
            // dates are ignored.
            d.FechaFacturaDesde->setDate(QDate(2024, 5, 2));
            d.FechaFacturaHasta->setDate(QDate(2024, 5, 1));
        }) << QString();
        QTest::newRow("brands reversed in a hidden panel") << Preparar([](TFormSeleccionDeDatosAmpliada &d) {
            rango(d.CBMarcasTodas, d.MarcasDesde, d.MarcasHasta, "ZZ", "AA");
            d.PanelArticulos->hide();
        }) << QString();
    }
    void elAceptarComprueba()
    {
        QFETCH(Preparar, preparar);
        QFETCH(QString, fila);
        PresentadorGrabador grabador;
        TFormSeleccionDeDatosAmpliada d(nullptr);
        pasosinforme::EjecutarSeleccionAmpliada = [&](QDialog &dialogo) {
            auto &a = static_cast<TFormSeleccionDeDatosAmpliada &>(dialogo);
            preparar(a);
            // A new QDialog's result is Rejected, so an OK that does not accept reads as a
            // refusal.
            a.BotonAceptarClick();
            return a.result();
        };
        const bool aceptada = pasosinforme::SeleccionAmpliadaAceptada(d);
        if (fila.isEmpty()) {
            QVERIFY(aceptada);
            QVERIFY(grabador.mensajes.isEmpty());
            return;
        }
        QVERIFY(!aceptada);
        // Checked before first(), which must not be called on an empty list.
        QCOMPARE(grabador.mensajes.size(), 1);
        QCOMPARE(grabador.mensajes.first().titulo, QStringLiteral("Selección no válida"));
        QVERIFY2(grabador.mensajes.first().texto.trimmed().startsWith(fila), qPrintable(grabador.mensajes.first().texto));
    }
};

QTEST_MAIN(tst_AmpliadaComprobada)
#include "tst_ampliadacomprobada.moc"
