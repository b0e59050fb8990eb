// The main window's showing: what its hosted forms run in their show events (a fetch's turns
// of the event loop, a modal dialog) frees nothing while Qt walks the window's children.

#include "controls/common/eventpump.h"
#include "shell/startup/mostrarventana.h"

#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

bool g_mostrando = false;
int g_borradosMostrando = 0;

// An object whose end while the window is being shown is counted.
QObject *vigilado(QObject *padre)
{
    auto *o = new QObject(padre);
    QObject::connect(o, &QObject::destroyed, [] {
        if (g_mostrando)
            ++g_borradosMostrando;
    });
    return o;
}

// A hosted form: on showing it runs an action, as a form that loads its grids or opens a
// dialog does.
class Formulario : public QWidget
{
public:
    Formulario(QWidget *padre, std::function<void()> alMostrar)
        : QWidget(padre), m_alMostrar(std::move(alMostrar))
    {
    }

protected:
    void showEvent(QShowEvent *) override
    {
        g_mostrando = true;
        m_alMostrar();
        g_mostrando = false;
    }

private:
    std::function<void()> m_alMostrar;
};

// A turn of the event loop as a long fetch gives it, and a modal dialog's own loop.
void turnoDeBomba() { EventPump::once(); }
void bucleModal()
{
    QEventLoop bucle;
    QTimer::singleShot(0, &bucle, &QEventLoop::quit);
    bucle.exec();
}

} // namespace

class tst_MostrarVentana : public QObject
{
    Q_OBJECT

private slots:
    void init() { g_borradosMostrando = 0; }

    void nadaSeLiberaMientrasSeMuestra_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("turno de la lectura") << false;
        QTest::newRow("diálogo modal") << true;
    }
    void nadaSeLiberaMientrasSeMuestra()
    {
        QFETCH(bool, modal);
        QWidget ventana;
        new Formulario(&ventana, modal ? bucleModal : turnoDeBomba);
        QPointer<QObject> pendiente = vigilado(&ventana);
        pendiente->deleteLater();
        MostrarVentanaPrincipal(ventana);
        QVERIFY(ventana.isVisible());
        QCOMPARE(g_borradosMostrando, 0);
        QVERIFY(!pendiente); // it went before the showing
    }

    // A deletion queued by one form's showing is not run by the next form's fetch.
    void unaEliminacionDuranteElMostrarEspera()
    {
        QWidget ventana;
        QPointer<QObject> pendiente;
        new Formulario(&ventana, [&] {
            // Queued from inside an event the first form's showing sends.
            QObject mensajero;
            struct Receptor : QObject
            {
                QPointer<QObject> *objeto;
                QWidget *padre;
                bool event(QEvent *) override
                {
                    *objeto = vigilado(padre);
                    (*objeto)->deleteLater();
                    return true;
                }
            } receptor;
            receptor.objeto = &pendiente;
            receptor.padre = &ventana;
            QEvent aviso(QEvent::User);
            QCoreApplication::sendEvent(&receptor, &aviso);
        });
        new Formulario(&ventana, turnoDeBomba);
        MostrarVentanaPrincipal(ventana);
        QCOMPARE(g_borradosMostrando, 0);
        QVERIFY(pendiente);
        QTRY_VERIFY(!pendiente); // the event loop frees it afterwards
        QVERIFY(!EventPump::enPausa());
    }
};

QTEST_MAIN(tst_MostrarVentana)
#include "tst_mostrarventana.moc"
