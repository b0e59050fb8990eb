#include "controls/ordering/tlistasordenacion.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

QStringList textos(const QListWidget &l)
{
    QStringList t;
    for (int i = 0; i < l.count(); ++i)
        t << l.item(i)->text();
    return t;
}

// A move: a list and the row chosen in it (-1 none, -2 the one selected before), then a button
// or a double click.
struct Paso
{
    QString lista;  // "d" the available fields, "o" the order
    int fila;       // -1: nothing selected
    QString accion; // ">", ">>", "<", "<<", "arriba", "abajo", "doble"
};

} // namespace

Q_DECLARE_METATYPE(QList<Paso>)

// The row selected in the order after a move that leaves it to the list.
constexpr int kCualquiera = -3;

// The ordering lists: a table of moves from "Nombre, Código, fecha, Importe", each ending in the
// two lists and the row selected in the order.
class tst_TListasOrdenacion : public QObject
{
    Q_OBJECT

private slots:
    void movimientos_data()
    {
        QTest::addColumn<QList<Paso>>("pasos");
        QTest::addColumn<QStringList>("disponibles");
        QTest::addColumn<QStringList>("orden");
        QTest::addColumn<int>("filaOrden");
        // Sorted without regard to case: Código, fecha, Importe, Nombre.
        QTest::newRow("nothing") << QList<Paso>{} << QStringList{"Código", "fecha", "Importe", "Nombre"} << QStringList{}
                                 << -1;
        QTest::newRow("> moves the selected field")
            << QList<Paso>{{"d", 2, ">"}} << QStringList{"Código", "fecha", "Nombre"} << QStringList{"Importe"} << -1;
        QTest::newRow("> with nothing selected does nothing")
            << QList<Paso>{{"d", -1, ">"}} << QStringList{"Código", "fecha", "Importe", "Nombre"} << QStringList{}
            << -1;
        QTest::newRow("double click on the available list")
            << QList<Paso>{{"d", 3, "doble"}, {"d", 0, "doble"}} << QStringList{"fecha", "Importe"}
            << QStringList{"Nombre", "Código"} << -1;
        QTest::newRow(">> moves all in list order")
            << QList<Paso>{{"d", 1, ">"}, {"d", -1, ">>"}} << QStringList{}
            << QStringList{"fecha", "Código", "Importe", "Nombre"} << -1;
        QTest::newRow("< puts it back in its sorted place")
            << QList<Paso>{{"d", -1, ">>"}, {"o", 2, "<"}} << QStringList{"Importe"}
            << QStringList{"Código", "fecha", "Nombre"} << kCualquiera;
        QTest::newRow("double click on the order")
            << QList<Paso>{{"d", 3, ">"}, {"d", 0, ">"}, {"o", 0, "doble"}}
            << QStringList{"fecha", "Importe", "Nombre"} << QStringList{"Código"} << kCualquiera;
        QTest::newRow("<< reloads every field")
            << QList<Paso>{{"d", 0, ">"}, {"d", 0, ">"}, {"d", -1, "<<"}}
            << QStringList{"Código", "fecha", "Importe", "Nombre"} << QStringList{} << -1;
        QTest::newRow("up swaps with the one above and follows it")
            << QList<Paso>{{"d", -1, ">>"}, {"o", 2, "arriba"}} << QStringList{}
            << QStringList{"Código", "Importe", "fecha", "Nombre"} << 1;
        QTest::newRow("up on the first does nothing")
            << QList<Paso>{{"d", -1, ">>"}, {"o", 0, "arriba"}} << QStringList{}
            << QStringList{"Código", "fecha", "Importe", "Nombre"} << 0;
        QTest::newRow("down swaps with the one below and follows it")
            << QList<Paso>{{"d", -1, ">>"}, {"o", 1, "abajo"}, {"o", -2, "abajo"}} << QStringList{}
            << QStringList{"Código", "Importe", "Nombre", "fecha"} << 3;
        QTest::newRow("down on the last does nothing")
            << QList<Paso>{{"d", -1, ">>"}, {"o", 3, "abajo"}} << QStringList{}
            << QStringList{"Código", "fecha", "Importe", "Nombre"} << 3;
    }

    void movimientos()
    {
        QFETCH(QList<Paso>, pasos);
        TListasOrdenacion w;
        w.Cargar({"Nombre", "Código", "fecha", "Importe"});
        w.resize(500, 300);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (const Paso &p : pasos) {
            QListWidget *l = p.lista == QLatin1String("d") ? w.CamposDisponibles : w.OrdenadoPor;
            if (p.fila == -1)
                l->setCurrentRow(-1);
            else if (p.fila >= 0)
                l->setCurrentRow(p.fila);  // -2: keep the row the last move selected
            if (p.accion == QLatin1String("doble")) {
                QListWidgetItem *it = l->item(p.fila);
                const QRect r = l->visualItemRect(it);
                // A double click comes after a first click, as the window system sends it.
                QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
                QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, r.center());
                continue;
            }
            QPushButton *b = p.accion == QLatin1String(">")        ? w.OrdenAgregarUno
                             : p.accion == QLatin1String(">>")     ? w.OrdenAgregarTodos
                             : p.accion == QLatin1String("<")      ? w.OrdenQuitarUno
                             : p.accion == QLatin1String("<<")     ? w.OrdenQuitarTodos
                             : p.accion == QLatin1String("arriba") ? w.OrdenArriba
                                                                   : w.OrdenAbajo;
            b->click();
        }
        QTEST(textos(*w.CamposDisponibles), "disponibles");
        QTEST(textos(*w.OrdenadoPor), "orden");
        QFETCH(int, filaOrden);
        if (filaOrden != kCualquiera)
            QCOMPARE(w.OrdenadoPor->currentRow(), filaOrden);
        QCOMPARE(w.Orden(), textos(*w.OrdenadoPor));
    }
};

QTEST_MAIN(tst_TListasOrdenacion)
#include "tst_tlistasordenacion.moc"
