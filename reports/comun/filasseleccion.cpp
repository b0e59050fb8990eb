#include "reports/comun/filasseleccion.h"

#include "controls/lookup/tqndbeditlookup.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/tforminforme.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace controlesinforme;

void FilaTextoConCasilla(QGridLayout *g, int &fila, const char *nombre, const char *nombreCasilla, const QString &titulo,
                         const QString &nota, QLineEdit *&edit, QCheckBox *&todos)
{
    QWidget *padre = g->parentWidget();
    edit = new QLineEdit(padre);
    edit->setObjectName(QLatin1String(nombre));
    todos = casilla(padre, nombreCasilla, QStringLiteral("Todos"));
    // Ticked before the connection exists, so the handler does not run for it; that is why the
    // edit is disabled by hand below.
    todos->setChecked(true);
    edit->setEnabled(false);
    // A copy of the pointer for the handler, since `edit` is a reference to the caller's variable.
    QLineEdit *e = edit;
    QObject::connect(todos, &QCheckBox::toggled, e, [e](bool marcado) {
        e->setEnabled(!marcado);
        if (marcado)
            e->clear();
    });
    pasosinforme::FilaRango(g, fila, titulo, edit, nullptr, todos);
    if (!nota.isEmpty())
        g->addWidget(new QLabel(nota, padre), fila++, 1, 1, 2);
}

FilaTiposIVA CrearPanelTiposIVA(TFormInforme &f, QGridLayout *g, int &fila, const QString &titulo, const char *desde,
                                 const char *hasta, const char *nombreTodos, QString *codDesde, QString *codHasta)
{
    FilaTiposIVA p;
    p.panel = new QWidget(g->parentWidget());
    p.panel->setObjectName(QStringLiteral("PanelTiposIVA"));
    auto *gi = new QGridLayout(p.panel);
    gi->setContentsMargins(0, 0, 0, 0);
    // Gives "CODIGO@4@Código" and "NOMBRE@35@Nombre".
    const QStringList formatoIVA = formato(4, QStringLiteral("Código"), 35, QStringLiteral("Nombre"));
    p.desde = f.CrearBuscador(p.panel, desde, sqlBuscador(QStringLiteral("TABLAIVA")), formatoIVA, false);
    p.hasta = f.CrearBuscador(p.panel, hasta, sqlBuscador(QStringLiteral("TABLAIVA")), formatoIVA, false);
    p.todos = casilla(p.panel, nombreTodos, QStringLiteral("Todos"));
    // The panel has its own grid and row counter; `fila` counts rows of the outer grid.
    int fi = 0;
    pasosinforme::FilaRango(gi, fi, titulo, p.desde, p.hasta, p.todos);
    // The handler keeps both pointers, so the strings must live as long as the controls.
    f.EnlazarRango(p.desde, p.hasta, p.todos, codDesde, codHasta, nullptr, nullptr, [codDesde, codHasta] {
        codDesde->clear();
        codHasta->clear();
    });
    g->addWidget(p.panel, fila++, 0, 1, 4);
    f.RegistrarRango(Entidad::TiposIVA, titulo, p.desde, p.hasta, p.todos);
    return p;
}
