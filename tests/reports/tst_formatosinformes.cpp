/*
 * Runs each registered report form in each of its modes and checks how floating-point columns are
 * formatted. Setup swaps the outside services for recorders and empty handlers and gathers the
 * form creators. The data function then turns every creator and mode into one test row. Each row
 * prepares a session, builds the form, presses its run button and walks the active grids,
 * collecting faults in a list. That list is reported only after the form and the session are
 * released.
 */
#include "controls/grid/tqndbgrid.h"
#include "core/data/descriptorescampos.h"
#include "core/data/obtenertextocampo.h"
#include "core/data/tqncampo.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/text/formatsettings.h"
#include "reports/comun/registroinformes.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/comun/tforminforme.h"
#include "tests/core/modules/entornomodulos.h"
#include "tests/reports/comun/dialogospropios.h"
#include "tests/reports/comun/recorridoinformes.h"
#include "tests/support/impresiongrabada.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Picks the columns the check applies to, by field type; integer columns are left out, so they
// need no format.
bool EsDecimal(const data::Field &f)
{
    return f.dataType() == data::FieldType::Float || f.dataType() == data::FieldType::Currency
           || f.dataType() == data::FieldType::Bcd;
}

// How a number shows: its decimals and the text after its last digit.
struct Forma
{
    // Stays at -1 when the text holds no digit, which keeps "nothing to compare" apart from a
    // number with 0 decimals.
    int decimales = -1;
    QString despues;
    bool operator==(const Forma &) const = default;
};

// Splits the text at its last digit. With a comma as decimal separator, "1.234,50 €" has its last
// digit at index 7, so the tail is " €"; the comma at index 5 of the 8 characters left gives 8 - 5
// - 1 = 2 decimals.
Forma FormaDe(const QString &texto)
{
    Forma f;
    qsizetype ultima = -1;
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto.at(i).isDigit())
            ultima = i;
    if (ultima < 0)
        return f;
    f.despues = texto.mid(ultima + 1);
    const QString numero = texto.left(ultima + 1);
    // The separator comes from the shared format settings, so the count follows the session's
    // locale; a thousands separator before it does not matter.
    const qsizetype coma = numero.lastIndexOf(text::formatSettings().decimalSeparator);
    f.decimales = coma < 0 ? 0 : int(numero.size() - coma - 1);
    return f;
}

} // namespace

// Every registered report form, run as the user runs it: every floating-point column of every
// grid of the form shows its number through a display format (a descriptor of an amount, a
// quantity or a number shown through the shared formatter, or a display format), and each footer
// under such a column shows the column's decimals and the text after them.
class tst_FormatosInformes : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;
    // Owns the folder handed to the grids; the directory is deleted together with this object, so
    // it has to outlive every form.
    std::unique_ptr<QTemporaryDir> m_carpeta;
    QMap<QString, std::function<QWidget *(QWidget *)>> m_creadores;

private slots:
    void initTestCase()
    {
        m_carpeta = std::make_unique<QTemporaryDir>();
        TqnDBGrid::setCarpetaRejillas(m_carpeta->path());
        // Printing is recorded and the other services do nothing, so a run opens no real print
        // dialog, document or help.
        Servicios().ImprimirListado = [](ContratoImpresionListado &c) { GrabarImpresion(c); };
        Servicios().AbrirDocumento = [](int, int) {};
        Servicios().MostrarAyuda = [](const QString &) {};
        Servicios().Cerrar = [](QWidget *) {};
        RegistrarInformes([this](const QString &clase, std::function<QWidget *(QWidget *)> crear) {
            // A report that is a dialog of its own prints a fixed report and has no grid.
            if (!DialogosPropios().contains(clase))
                m_creadores.insert(clase, std::move(crear));
        });
    }

    // Qt calls this after initTestCase, so the creators are already gathered when the rows are
    // built.
    void cadaNumeroConSuFormato_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<int>("modo");
        for (auto it = m_creadores.cbegin(); it != m_creadores.cend(); ++it)
            for (int modo : recorridoinformes::Modos(it.key()))
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(it.key()).arg(modo))) << it.key() << modo;
    }
    void cadaNumeroConSuFormato()
    {
        QFETCH(QString, clase);
        QFETCH(int, modo);
        m_entorno.preparar();
        m_entorno.abrirSesion(1, true);
        AsignarDerechosSesion();
        // A window a run opens (a choice, a menu) is closed as soon as it shows.
        QTimer cierre;
        // The timer also fires inside the nested event loop of a modal window, so a click that
        // opens one can return instead of blocking the test.
        connect(&cierre, &QTimer::timeout, [] {
            if (QWidget *w = QApplication::activePopupWidget())
                w->close();
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        cierre.start(50);
        // Created without a parent, so the unique_ptr is the only owner.
        std::unique_ptr<QWidget> form(m_creadores.value(clase)(nullptr));
        recorridoinformes::PonerModo(*form, modo);
        form->resize(1400, 900);
        form->show();
        QApplication::setActiveWindow(form.get());
        QCoreApplication::processEvents();
        recorridoinformes::AbrirRangos(*form);
        QPushButton *correr = recorridoinformes::BotonEjecutar(*form);
        QVERIFY2(correr, "no run button");
        correr->click();
        QCoreApplication::processEvents();

        QStringList faltan;
        int numeros = 0;
        for (TqnDBGrid *g : form->findChildren<TqnDBGrid *>()) {
            data::DataSet *ds = g->dataSet();
            if (!ds || !ds->isActive())
                continue;
            // Null when the data set carries no descriptors; its columns can then pass only by a
            // display format or a handler of their own.
            const auto *descriptores = dynamic_cast<const DescriptoresCampos *>(ds);
            for (int c = 0; g->model() && c < g->model()->columnCount(); ++c) {
                const data::Field *f = g->campoColumna(c);
                if (!f || !EsDecimal(*f))
                    continue;
                ++numeros;
                const TqnCampo *d = descriptores ? descriptores->GetqnCampo(f) : nullptr;
                // The descriptor counts only if the field really has a text handler; a descriptor
                // alone does not change what is shown.
                const bool descriptor = d && d->GetText && d->Tipo >= 1 && d->Tipo <= 3 && f->onGetText;
                // A display format counts only without a text handler. A column with
                // ObtenerTextoCampo but no matching descriptor is therefore reported even if it
                // has a display format.
                const bool formato = !f->onGetText && !f->displayFormat().isEmpty();
                const QString donde = g->objectName() + QLatin1Char('.') + f->fieldName();
                // a text handler of the report's own (a name for a code) is the report's format
                using Manejador = void (*)(data::Field &, QString &, bool);
                // target gives null unless the handler holds exactly this plain function pointer
                // type, so a lambda counts as the report's own.
                const Manejador *m = f->onGetText.target<Manejador>();
                const bool propio = f->onGetText && !(m && *m == &ObtenerTextoCampo);
                if (!descriptor && !formato && !propio) {
                    faltan << donde + QStringLiteral(": no format");
                    continue;
                }
                const QString pie = g->footerValue(f->fieldName());
                // Footers are compared only under descriptor columns, since the expected decimals
                // and tail come from the descriptor; empty footers and those without digits are
                // skipped.
                if (!descriptor || pie.isEmpty() || FormaDe(pie).decimales < 0)
                    continue;
                const Forma esperada{d->Decimales, d->TextoFijoPosterior};
                if (!(FormaDe(pie) == esperada))
                    faltan << QStringLiteral("%1: footer \"%2\", the column shows %3 decimals and \"%4\"")
                                  .arg(donde, pie)
                                  .arg(esperada.decimales)
                                  .arg(esperada.despues);
            }
        }
        // Copied now because the recorder belongs to the session environment released below.
        QStringList avisos;
        for (const auto &m : m_entorno.grabador->mensajes)
            avisos << m.texto;
        if (numeros == 0) {
            qInfo().noquote() << "no numbers shown; messages:" << avisos.join(QLatin1String(" / ")) << correr->objectName();
            for (TqnDBGrid *g : form->findChildren<TqnDBGrid *>())
                qInfo().noquote() << g->objectName() << (g->dataSet() ? g->dataSet()->objectName() : QString())
                                  << (g->dataSet() && g->dataSet()->isActive()) << (g->model() ? g->model()->columnCount() : -1)
                                  << (g->dataSet() && g->dataSet()->fieldCount() ? int(g->dataSet()->field(0)->dataType()) : -1);
        }
        // The form goes before the session it was opened in. Both are released ahead of QFAIL,
        // which returns from the function at once.
        form.reset();
        m_entorno.liberar();
        if (!faltan.isEmpty())
            QFAIL(qPrintable(faltan.join(QLatin1Char('\n'))));
        qInfo().noquote() << clase << modo << numeros << "numeric columns";
    }
};

QTEST_MAIN(tst_FormatosInformes)
#include "tst_formatosinformes.moc"
