// Grid: open a grid on a 1,000,000-row memory table and go to its last row, against the same
// on 1,000 rows; then sort the big table by a click on a column title.

#include "controls/grid/tqndbgrid.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydata.h"
#include "platform/text/formatsettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using data::Field;
using data::FieldType;

namespace {

std::unique_ptr<data::MemoryData> tabla(int filas)
{
    auto t = std::make_unique<data::MemoryData>();
    Field *id = t->addField(QStringLiteral("ID"), FieldType::Integer);
    Field *codigo = t->addField(QStringLiteral("CODIGO"), FieldType::String, 10);
    Field *nombre = t->addField(QStringLiteral("NOMBRE"), FieldType::String, 40);
    Field *importe = t->addField(QStringLiteral("IMPORTE"), FieldType::Float);
    Field *privado = t->addField(QStringLiteral("PRIVADO"), FieldType::Integer);
    t->open();
    t->disableControls();
    // Amounts in a scrambled order, so that sorting by them has work to do.
    for (int i = 0; i < filas; ++i) {
        t->append();
        id->setAsInteger(i);
        codigo->setAsString(QStringLiteral("C%1").arg(i, 7, 10, QLatin1Char('0')));
        nombre->setAsString(QStringLiteral("Cliente número %1").arg(i));
        importe->setAsFloat(double((std::int64_t(i) * 7919) % 1000003) / 100.0);
        privado->setAsInteger(i % 2);
        t->post();
    }
    t->first();
    t->enableControls();
    return t;
}

const QStringList kColumnas = {
    QStringLiteral("ID\t8\tId\tF\t"), QStringLiteral("CODIGO\t10\tCódigo\tF\t"),
    QStringLiteral("NOMBRE\t30\tNombre\tF\t"), QStringLiteral("IMPORTE\t12\tImporte\tF\t"),
    QStringLiteral("PRIVADO\t6\tPrivado\tF\t")};

// Showing a grid on the table, painting it, going to the last row (Ctrl+End) and painting again.
double abrirYBajarMs(data::MemoryData &t)
{
    t.first();
    QElapsedTimer reloj;
    reloj.start();
    data::DataSource fuente;
    fuente.setDataSet(&t);
    TqnDBGrid grid;
    grid.setObjectName(QStringLiteral("qnDBGridBench"));
    grid.GuardarColumnas = false;
    grid.Selected = kColumnas;
    grid.SetControlType(QStringLiteral("PRIVADO"), QStringLiteral("CheckBox"), QStringLiteral("1;0"));
    grid.setMostrarPie(true);
    grid.setDataSource(&fuente);
    grid.resize(1000, 700);
    grid.show();
    QCoreApplication::processEvents();
    grid.grab();
    QKeyEvent fin(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::sendEvent(&grid, &fin);
    QCoreApplication::processEvents();
    grid.grab();
    const double ms = double(reloj.nsecsElapsed()) / 1e6;
    if (t.recNo() != t.recordCount() || grid.currentIndex().row() != t.recordCount() - 1)
        std::fprintf(stderr, "grid bench: not at the last row\n");
    return ms;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    text::pinTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir carpeta;
    TqnDBGrid::setCarpetaRejillas(carpeta.path());

    auto pequena = tabla(1000);
    auto grande = tabla(1000000);
    abrirYBajarMs(*pequena); // warm-up: fonts, styles
    std::vector<double> p, g;
    for (int i = 0; i < 5; ++i) {
        p.push_back(abrirYBajarMs(*pequena));
        g.push_back(abrirYBajarMs(*grande));
    }
    const double mp = mediana(p), mg = mediana(g);
    std::printf("grid 1k open ms: %.2f\n", mp);
    std::printf("grid 1M open ms: %.2f\n", mg);
    std::printf("grid 1M/1k open ratio: %.2f\n", mg / mp);

    // A click on the amount title sorts the table, as the report forms do.
    data::DataSource fuente;
    fuente.setDataSet(grande.get());
    TqnDBGrid grid;
    grid.GuardarColumnas = false;
    grid.TitleButtons = true;
    grid.Selected = kColumnas;
    grid.setDataSource(&fuente);
    grid.OnTitleButtonClick = [&](const QString &campo) { grande->sortOnFields(campo, true, false); };
    grid.resize(1000, 700);
    grid.show();
    QCoreApplication::processEvents();
    std::vector<double> s;
    for (int i = 0; i < 3; ++i) {
        grande->sortOnFields(QStringLiteral("ID")); // back to the scrambled amounts
        QCoreApplication::processEvents();
        QElapsedTimer reloj;
        reloj.start();
        emit grid.horizontalHeader()->sectionClicked(3);
        QCoreApplication::processEvents();
        grid.grab();
        s.push_back(double(reloj.nsecsElapsed()) / 1e9);
    }
    std::printf("grid sort 1M s: %.3f\n", mediana(s));
    return 0;
}
