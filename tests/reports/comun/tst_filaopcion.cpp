#include "reports/comun/controlesinforme.h"
#include "reports/comun/pasosinforme.h"
#include "tests/support/presentadorgrabador.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

// The option row of a selection page: its button and box with their names, the row they share,
// and the help the button shows.
class tst_FilaOpcion : public QObject
{
    Q_OBJECT

    struct Pagina
    {
        std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
        QVBoxLayout *columna = new QVBoxLayout(widget.get());
    };

private slots:
    void laFilaTieneSusNombresYSuAyuda_data()
    {
        QTest::addColumn<bool>("conFuncion");
        QTest::newRow("fixed text") << false;
        QTest::newRow("function") << true;
    }
    void laFilaTieneSusNombresYSuAyuda()
    {
        QFETCH(bool, conFuncion);
        PresentadorGrabador grabador;
        Pagina p;
        const QString ayuda = QStringLiteral("\r\n\r\nSi marca esta opción ...");
        auto [boton, casilla] =
            conFuncion ? pasosinforme::FilaOpcion(p.widget.get(), p.columna, "SpeedButtonRegenerar",
                                                  QStringLiteral(" Regenerar Estadísticas"),
                                                  "CheckBoxRegenerarEstadisticas", [ayuda] { return ayuda; })
                       : pasosinforme::FilaOpcion(p.widget.get(), p.columna, "SpeedButtonRegenerar",
                                                  QStringLiteral(" Regenerar Estadísticas"),
                                                  "CheckBoxRegenerarEstadisticas", ayuda);

        QCOMPARE(p.widget->findChild<QPushButton *>(QStringLiteral("SpeedButtonRegenerar")), boton);
        QCOMPARE(p.widget->findChild<QCheckBox *>(QStringLiteral("CheckBoxRegenerarEstadisticas")), casilla);
        QCOMPARE(boton->text(), QStringLiteral(" Regenerar Estadísticas"));
        QVERIFY(casilla->text().isEmpty());

        // One row of the column: the button, then the box that takes the rest of the width.
        QCOMPARE(p.columna->count(), 1);
        auto *fila = qobject_cast<QHBoxLayout *>(p.columna->itemAt(0)->layout());
        QVERIFY(fila);
        QCOMPARE(fila->count(), 2);
        QCOMPARE(fila->itemAt(0)->widget(), boton);
        QCOMPARE(fila->itemAt(1)->widget(), casilla);
        QCOMPARE(fila->stretch(1), 1);

        // The box only ticks; the button shows the help, once a click.
        casilla->click();
        QVERIFY(casilla->isChecked());
        QVERIFY(grabador.mensajes.isEmpty());
        boton->click();
        QCOMPARE(grabador.mensajes.size(), 1);
        QCOMPARE(grabador.mensajes[0].clase, QStringLiteral("aviso"));
        QCOMPARE(grabador.mensajes[0].texto, ayuda);
        boton->click();
        QCOMPARE(grabador.mensajes.size(), 2);
    }

    void laAyudaSeLeeAlPulsar()
    {
        // A help that names the year typed shows the year of the moment of the click.
        PresentadorGrabador grabador;
        Pagina p;
        int anio = 2013, preguntas = 0;
        auto [boton, casilla] = pasosinforme::FilaOpcion(
            p.widget.get(), p.columna, "SpeedButtonRegenerar", QStringLiteral(" Regenerar Estadísticas"),
            "CheckBoxRegenerarEstadisticas", [&] {
                ++preguntas;
                return QStringLiteral("del año ") + QString::number(anio);
            });
        Q_UNUSED(casilla);
        QCOMPARE(preguntas, 0);
        anio = 2014;
        boton->click();
        anio = 2015;
        boton->click();
        QCOMPARE(preguntas, 2);
        QCOMPARE(grabador.mensajes.size(), 2);
        QCOMPARE(grabador.mensajes[0].texto, QStringLiteral("del año 2014"));
        QCOMPARE(grabador.mensajes[1].texto, QStringLiteral("del año 2015"));
    }

    // A page's button shows its help as its tip; one without help has none.
    void elBotonMuestraSuAyuda_data()
    {
        QTest::addColumn<QString>("ayuda");
        QTest::newRow("with help") << QStringLiteral("Vuelve a calcular las estadísticas");
        QTest::newRow("without") << QString();
    }
    void elBotonMuestraSuAyuda()
    {
        QFETCH(QString, ayuda);
        QWidget padre;
        QPushButton *b = controlesinforme::boton(&padre, "BotonRegenerar", QStringLiteral("Regenerar"), ayuda);
        QCOMPARE(b->objectName(), QStringLiteral("BotonRegenerar"));
        QCOMPARE(b->text(), QStringLiteral("Regenerar"));
        QCOMPARE(b->toolTip(), ayuda);
    }
};

QTEST_MAIN(tst_FilaOpcion)
#include "tst_filaopcion.moc"
