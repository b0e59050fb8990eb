/*
 * Lets the user sort a result grid from its column titles and gives its corner button a click
 * action. Abrir records the field before the menu opens, so the callback given to Crear can rely
 * on Campo when an item is chosen.
 */
#include "reports/comun/menutitulo.h"

#include "controls/grid/tqndbgrid.h"
#include "platform/dataset/field.h"

#include <QAbstractButton>
#include <QAction>
#include <QCursor>
#include <QMenu>

MenuTitulo MenuTitulo::Crear(QWidget *padre, const char *nombre, std::function<void(bool descendente)> ordenar)
{
    MenuTitulo m;
    QMenu *Menu = m.Menu = new QMenu(padre);
    Menu->setObjectName(QLatin1String(nombre));
    m.Ascendente = Menu->addAction(QStringLiteral("    Ordenar el Campo:  Ascendentemente"));
    Menu->addSeparator();
    m.Descendente = Menu->addAction(QStringLiteral("    Ordenar el Campo:  Descendentemente"));
    // The lambdas hold ordenar by copy and nothing of m, which is returned by value; with Menu as
    // context the connections end when it does.
    QObject::connect(m.Ascendente, &QAction::triggered, Menu, [ordenar] { ordenar(false); });
    QObject::connect(m.Descendente, &QAction::triggered, Menu, [ordenar] { ordenar(true); });
    return m;
}

std::function<void(QMenu &)> MenuTitulo::Mostrar;

void MenuTitulo::Abrir(TqnDBGrid &g, const QString &campo)
{
    Campo = campo;
    for (int c = 0; g.model() && c < g.model()->columnCount(); ++c) {
        const data::Field *f = g.campoColumna(c);
        if (f && f->fieldName() == campo) {
            // With no current cell the row is -1, which qMax turns into the first row.
            g.setCurrentIndex(g.model()->index(qMax(0, g.currentIndex().row()), c));
            break;
        }
    }
    const QString etiqueta = TituloDisenado(g, campo);
    Ascendente->setText(QStringLiteral("Ordenar Ascendente por el Campo:   ") + etiqueta);
    Descendente->setText(QStringLiteral("Ordenar Descendente por el Campo:   ") + etiqueta);
    if (Mostrar)
        Mostrar(*Menu);
    else
        Menu->popup(QCursor::pos());
}

QAbstractButton *EnlazarIndicador(TqnDBGrid &rejilla, std::function<void()> alPulsar)
{
    rejilla.setCornerButtonEnabled(true);
    auto *esquina = rejilla.findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    if (!esquina)
        return nullptr;
    // A table view wires this button to select all cells; without the disconnect a click would do
    // that as well.
    esquina->disconnect();
    esquina->setObjectName(QStringLiteral("BotonIndicador"));
    QObject::connect(esquina, &QAbstractButton::clicked, &rejilla, [alPulsar = std::move(alPulsar)] { alPulsar(); });
    return esquina;
}

QString TituloDisenado(const TqnDBGrid &rejilla, const QString &campo)
{
    // An entry is tab-separated with the field first and the title third: NOMBRE, 30, Cliente
    // gives Cliente for the field Nombre. One with fewer than three parts is passed over.
    for (const QString &columna : rejilla.Selected) {
        const QStringList partes = columna.split(u'\t');
        if (partes.size() >= 3 && partes[0].compare(campo, Qt::CaseInsensitive) == 0)
            return partes[2];
    }
    return campo;
}
