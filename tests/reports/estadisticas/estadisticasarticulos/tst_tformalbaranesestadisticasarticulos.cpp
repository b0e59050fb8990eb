/*
 * Exercises the dialog that narrows the article statistics by delivery notes, suppliers and
 * manufacturers, mostly on an instance built by the test itself. Such tests open the statistics
 * form first, call FormShow by hand where no window is shown, set the edits and read the dialog's
 * range fields. The last test goes through the form's own button and checks what reaches its
 * Campos. Two static hooks, EjecutarDialogo and EjecutarScan, take the place of the modal windows;
 * they outlive a test, so they are reset after use.
 */
#include "controls/lookup/tqndbeditlookup.h"
#include "controls/lookup/tqnscan.h"
#include "core/components/tqnibquery.h"
#include "platform/dataset/field.h"
#include "core/data/mensajesimple.h"
#include "reports/estadisticas/estadisticasarticulos/tformalbaranesestadisticasarticulos.h"
#include "reports/estadisticas/estadisticasarticulos/tformestadisticasdearticulos.h"
#include "tests/reports/comun/busquedaqueanota.h"
#include "tests/reports/comun/entornoinforme.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The delivery-note, supplier and manufacturer dialog of the article statistics: its defaults,
// the numbers a series proposes, the number texts on accepting, the "Todos" boxes, and the form
// taking its ranges only when it is accepted.
class tst_TFormAlbaranesEstadisticasArticulos : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormEstadisticasDeArticulos> e;
    // Simple messages raised during a test, collected by the handler set in initTestCase; cleanup
    // fails the test if it finds one.
    QStringList m_simples;

    // Acts as a user who types a code and confirms it. The tests rely on ConfirmarCambios having
    // applied the code when they read SerieInicial or a supplier's name straight afterwards.
    static void elegir(TqnDBEditLookup *edit, const QString &codigo)
    {
        edit->setText(codigo);
        edit->ConfirmarCambios();
    }

private slots:
    void initTestCase()
    {
        e.iniciar();
        setManejadorMensajeSimple([this](const QString &t) { m_simples << t; });
    }
    // Runs before each test function and also before each of its data rows.
    void init()
    {
        // Series "S" of company 1 has no delivery notes; "A" has numbers 1 to 6.
        e.preparar({"INSERT INTO SERIESDOCUMENTOS (IDSERIESDOCUMENTOS, EMPRESA, CODIGO, NOMBRE) "
                    "VALUES (9001, 1, 'S', 'Serie sin albaranes')"},
                   1);
    }
    void cleanup()
    {
        // The hook may hold a lambda that refers to local variables of the test just finished, so
        // it is dropped before the next one starts.
        TFormAlbaranesEstadisticasArticulos::EjecutarDialogo = nullptr;
        e.liberar();
        QVERIFY2(m_simples.isEmpty(), qPrintable(m_simples.join(QLatin1Char('\n'))));
        m_simples.clear();
    }

    void aceptarSinTocar()
    {
        e.abrir();
        TFormAlbaranesEstadisticasArticulos d;
        // Replaces the modal loop: it presses the accept button and returns the dialog's result,
        // so Ejecutar comes back without waiting for a user.
        TFormAlbaranesEstadisticasArticulos::EjecutarDialogo = [](TFormAlbaranesEstadisticasArticulos &d) {
            d.BitBtnAceptar->click();
            return d.result();
        };
        QCOMPARE(d.Ejecutar(), int(QDialog::Accepted));
        QCOMPARE(d.SerieInicial, QStringLiteral("0000"));
        QCOMPARE(d.SerieFinal, QStringLiteral("ZZZZ"));
        QCOMPARE(d.NumeroInicial, 1);
        QCOMPARE(d.NumeroFinal, 999999999);
        // The edits must show the same limits as the fields. The empty supplier and manufacturer
        // codes below go together with ticked boxes and disabled edits.
        QCOMPARE(d.SeriesDesde->text(), QStringLiteral("0000"));
        QCOMPARE(d.qnDBEditNumeroFinal->text(), QStringLiteral("999999999"));
        for (const QString *c : {&d.ProveedorInicial, &d.ProveedorFinal, &d.FabricanteInicial, &d.FabricanteFinal})
            QVERIFY(c->isEmpty());
        QVERIFY(d.ProveedoresTodos->isChecked() && d.FabricantesTodos->isChecked());
        QVERIFY(!d.ProveedoresDesde->isEnabled() && !d.FabricantesHasta->isEnabled());
    }

    // The notes' rows as shown: each caption on the left of its series and number boxes, the
    // first row above the last, no box over another.
    void lasFilasDeAlbaranes()
    {
        e.abrir();
        TFormAlbaranesEstadisticasArticulos d;
        d.show();
        // The layout has to be in effect before positions are compared, hence the wait for the
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Finds a caption by its exact text among the visible labels. It gives nullptr when there
        // is none, which is checked before the labels are used.
        const auto rotulo = [&d](const QString &texto) -> QLabel * {
            for (QLabel *l : d.findChildren<QLabel *>())
                if (l->text() == texto && l->isVisible())
                    return l;
            return nullptr;
        };
        QLabel *inicial = rotulo(QStringLiteral("Albarán Inicial"));
        QLabel *final_ = rotulo(QStringLiteral("Albarán Final"));
        QVERIFY(inicial && final_);
        // Positions are mapped to the dialog, because the geometry of widgets with different
        // parents cannot be compared directly.
        const auto enLaVentana = [&d](QWidget *w) { return QRect(w->mapTo(&d, QPoint()), w->size()); };
        const struct
        {
            QLabel *rotulo;
            QWidget *serie, *numero;
        } filas[] = {{inicial, d.SeriesDesde, d.qnDBEditNumeroInicial}, {final_, d.SeriesHasta, d.qnDBEditNumeroFinal}};
        for (const auto &f : filas) {
            const QRect r = enLaVentana(f.rotulo), s = enLaVentana(f.serie), n = enLaVentana(f.numero);
            QVERIFY(r.right() < s.left() && s.right() < n.left());
            // The caption and its box count as one row when their centres are less than a box's
            // height apart.
            QVERIFY(qAbs(r.center().y() - s.center().y()) < s.height());
        }
        QVERIFY(enLaVentana(d.SeriesDesde).bottom() < enLaVentana(d.SeriesHasta).top());
    }

    // "0000" and "ZZZZ" stand for the whole range: the series search opens on every series of the
    // company, while a code typed still narrows it.
    void laBusquedaDeSeriesSinFiltro()
    {
        e.abrir();
        TFormAlbaranesEstadisticasArticulos d;
        d.FormShow();
        QStringList listadas;
        // The replacement search notes its codes in listadas, which has to outlive it.
        TCustomQnDBEditLookup::EjecutarScan = BusquedaQueAnotaCodigos(listadas);
        QStringList todas;
        for (const QVariant &v : e.modulos.leer(QStringLiteral("SELECT CODIGO FROM SERIESDOCUMENTOS WHERE EMPRESA = 1"),
                                                {}, [](fb::Statement &st) { return st.value(0); }))
            todas << v.toString();
        // With a single series, the full list and a narrowed one could not be told apart.
        QVERIFY(todas.size() > 1);
        for (TqnDBEditLookup *serie : {d.SeriesDesde, d.SeriesHasta}) {
            serie->AbrirScan(0);
            // Both lists are sorted because the order of the search is not what is being checked.
            listadas.sort();
            todas.sort();
            QCOMPARE(listadas, todas);
        }
        d.SeriesDesde->setText(QStringLiteral("S"));
        d.SeriesDesde->AbrirScan(0);
        QCOMPARE(listadas, QStringList{QStringLiteral("S")});
        // The search window is put back here, since the hook set above refers to the local
        // listadas.
        TCustomQnDBEditLookup::EjecutarScan = [](TqnScan &scan) { return scan.exec(); };
    }

    void seriesProponenSusNumeros_data()
    {
        QTest::addColumn<QString>("primera");
        QTest::addColumn<QString>("ultima");
        QTest::addColumn<QString>("numeroInicial");
        QTest::addColumn<QString>("numeroFinal");
        // The lower number is the first of the lower series and the upper one the last of the
        // upper series: "B" ends at 2, although "A" itself runs to 6.
        QTest::newRow("series with notes: their first and last") << "A" << "B" << "1" << "2";
        QTest::newRow("A up to A") << "A" << "A" << "1" << "6";
        QTest::newRow("series without notes: 1 and 999999999") << "S" << "S" << "1" << "999999999";
    }

    void seriesProponenSusNumeros()
    {
        QFETCH(QString, primera);
        QFETCH(QString, ultima);
        e.abrir();
        TFormAlbaranesEstadisticasArticulos d;
        d.FormShow();
        elegir(d.SeriesDesde, primera);
        elegir(d.SeriesHasta, ultima);
        // The series fields change as soon as a code is confirmed, unlike the number fields.
        QCOMPARE(d.SerieInicial, primera);
        QCOMPARE(d.SerieFinal, ultima);
        QTEST(d.qnDBEditNumeroInicial->text(), "numeroInicial");
        QTEST(d.qnDBEditNumeroFinal->text(), "numeroFinal");
        // The numbers change only on accepting.
        QCOMPARE(d.NumeroInicial, 1);
        QCOMPARE(d.NumeroFinal, 999999999);
        d.BitBtnAceptarClick();
        QCOMPARE(QString::number(d.NumeroInicial), d.qnDBEditNumeroInicial->text());
        QCOMPARE(QString::number(d.NumeroFinal), d.qnDBEditNumeroFinal->text());
        // The query behind the proposed numbers must not be left open.
        QVERIFY(!d.qNumerosLimites->isActive());
    }

    void numerosNoEnteros_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final_");
        QTest::addColumn<int>("numeroInicial");
        QTest::addColumn<int>("numeroFinal");
        QTest::newRow("empty") << "" << "" << 1 << 999999999;
        // "12,5" is not cut to 12: a text that is not a whole number falls back to the limit of
        // its own end, 1 or 999999999.
        QTest::newRow("not integers") << "uno" << "12,5" << 1 << 999999999;
        QTest::newRow("integers") << "4" << "17" << 4 << 17;
    }

    void numerosNoEnteros()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, final_);
        e.abrir();
        TFormAlbaranesEstadisticasArticulos d;
        d.FormShow();
        d.qnDBEditNumeroInicial->setText(inicial);
        d.qnDBEditNumeroFinal->setText(final_);
        d.BitBtnAceptarClick();
        QTEST(d.NumeroInicial, "numeroInicial");
        QTEST(d.NumeroFinal, "numeroFinal");
        // Texts that are not numbers do not keep the dialog from being accepted.
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    void rangosYTodos()
    {
        e.abrir();
        TFormAlbaranesEstadisticasArticulos d;
        d.FormShow();
        // The box starts ticked, so this unticks it. click() also emits clicked, which
        // setChecked() would not.
        d.ProveedoresTodos->click();
        QVERIFY(d.ProveedoresDesde->isEnabled() && d.ProveedoresHasta->isEnabled());
        elegir(d.ProveedoresDesde, QStringLiteral("01"));
        elegir(d.ProveedoresHasta, QStringLiteral("02"));
        QCOMPARE(d.ProveedorInicial, QStringLiteral("01"));
        QCOMPARE(d.ProveedorFinal, QStringLiteral("02"));
        QCOMPARE(d.qnDBEditProveedorInicial->text(), QStringLiteral("Almacenes Núñez, S.A."));
        QCOMPARE(d.qnDBEditProveedorFinal->text(), QStringLiteral("Importadora Yáñez"));
        d.FabricantesTodos->click();
        elegir(d.FabricantesDesde, QStringLiteral("01"));
        QCOMPARE(d.FabricanteInicial, QStringLiteral("01"));
        QVERIFY(!d.qnDBEditFabricanteInicial->text().isEmpty());
        // "Todos" again empties both ends and disables the edits.
        d.ProveedoresTodos->click();
        QVERIFY(d.ProveedorInicial.isEmpty() && d.ProveedorFinal.isEmpty());
        QVERIFY(!d.ProveedoresDesde->isEnabled() && !d.ProveedoresHasta->isEnabled());
        d.FabricantesTodos->click();
        QVERIFY(d.FabricanteInicial.isEmpty() && d.FabricanteFinal.isEmpty());
        QVERIFY(!d.FabricantesDesde->isEnabled());
    }

    void elFormularioCopiaSoloAlAceptar()
    {
        TFormEstadisticasDeArticulos &f = e.abrir();
        bool aceptar = true;
        // The dialog is created by the form here, so the hook is the only place where the test can
        // reach its edits.
        TFormAlbaranesEstadisticasArticulos::EjecutarDialogo = [&aceptar](TFormAlbaranesEstadisticasArticulos &d) {
            elegir(d.SeriesDesde, QStringLiteral("A"));
            elegir(d.SeriesHasta, QStringLiteral("B"));
            d.ProveedoresTodos->click();
            elegir(d.ProveedoresDesde, QStringLiteral("02"));
            elegir(d.ProveedoresHasta, QStringLiteral("03"));
            (aceptar ? d.BitBtnAceptar : d.BitBtnCancelar)->click();
            return d.result();
        };
        f.BitBtnAlbaranes->click();
        QCOMPARE(f.Campos.SerieInicial, QStringLiteral("A"));
        QCOMPARE(f.Campos.SerieFinal, QStringLiteral("B"));
        // No number was typed: 1 and 2 are what series "A" and "B" proposed.
        QCOMPARE(f.Campos.NumeroInicial, 1);
        QCOMPARE(f.Campos.NumeroFinal, 2);
        QCOMPARE(f.Campos.ProveedorInicial, QStringLiteral("02"));
        QCOMPARE(f.Campos.ProveedorFinal, QStringLiteral("03"));
        QVERIFY(f.Campos.FabricanteInicial.isEmpty());
        // A cancelled dialog leaves the previous values.
        aceptar = false;
        // Changes a series and a number and then cancels, so that a value copied by mistake would
        // show as "S" or 7.
        TFormAlbaranesEstadisticasArticulos::EjecutarDialogo = [&](TFormAlbaranesEstadisticasArticulos &d) {
            elegir(d.SeriesDesde, QStringLiteral("S"));
            d.qnDBEditNumeroInicial->setText(QStringLiteral("7"));
            d.BitBtnCancelar->click();
            return d.result();
        };
        f.BitBtnAlbaranes->click();
        QCOMPARE(f.Campos.SerieInicial, QStringLiteral("A"));
        QCOMPARE(f.Campos.NumeroInicial, 1);
        QCOMPARE(f.Campos.ProveedorInicial, QStringLiteral("02"));
    }
};

QTEST_MAIN(tst_TFormAlbaranesEstadisticasArticulos)
#include "tst_tformalbaranesestadisticasarticulos.moc"
