/*
 * Keeps the outer columns of two separate grids equally wide. AlinearConRejilla puts an event
 * filter on the panel's parent widget, and each show, polish or layout request measures both grids
 * again.
 */
#include "reports/comun/alineacioncolumnas.h"

#include <QEvent>
#include <QGridLayout>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <array>

namespace alineacioncolumnas {

namespace {

// The widest wish of the items that stand in column `columna` alone.
int anchoColumna(const QGridLayout &g, int columna)
{
    int ancho = 0;
    for (int i = 0; i < g.count(); ++i) {
        int fila = 0, col = 0, filas = 0, cols = 0;
        g.getItemPosition(i, &fila, &col, &filas, &cols);
        // An item spanning several columns says nothing about the width of one.
        if (col == columna && cols == 1)
            ancho = std::max(ancho, g.itemAt(i)->sizeHint().width());
    }
    return ancho;
}

class Alineador : public QObject
{
public:
    Alineador(QGridLayout *rejilla, QGridLayout *panel, QWidget *vigilado)
        : QObject(vigilado), m_rejilla(rejilla), m_panel(panel)
    {
        vigilado->installEventFilter(this);
        alinear();
    }

    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest || e->type() == QEvent::Polish)
            alinear();
        return false;
    }

private:
    void alinear()
    {
        if (!m_rejilla || !m_panel)
            return;
        m_panel->setHorizontalSpacing(m_rejilla->horizontalSpacing());
        const int ultima = std::max(m_rejilla->columnCount(), m_panel->columnCount()) - 1;
        for (int columna : std::array{0, ultima}) {
            // Wishes of 80 and 110 give both grids a minimum of 110. An equal width is not set
            // again, since a change asks for a new layout and would bring the filter back here.
            const int ancho = std::max(anchoColumna(*m_rejilla, columna), anchoColumna(*m_panel, columna));
            for (QGridLayout *g : {m_rejilla.data(), m_panel.data()})
                if (g->columnMinimumWidth(columna) != ancho)
                    g->setColumnMinimumWidth(columna, ancho);
        }
    }

    QPointer<QGridLayout> m_rejilla, m_panel;
};

} // namespace

void AlinearConRejilla(QGridLayout *rejilla, QGridLayout *panel)
{
    if (!rejilla || !panel || !panel->parentWidget())
        return;
    // The watched widget owns the filter as its QObject parent and destroys it.
    new Alineador(rejilla, panel, panel->parentWidget());
}

} // namespace alineacioncolumnas
