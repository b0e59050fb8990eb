#include "reports/comun/cajafacturas.h"

#include "core/mensajes/mensajes.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/tforminforme.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>

CajaFacturas::CajaFacturas(QGroupBox *caja)
    : QObject(caja)
    , Caja(caja)
{
}

CajaFacturas *CajaFacturas::Crear(TFormInforme &f, RangosSeleccion &campos, QWidget *pagina, bool cabecera)
{
    auto *c = new CajaFacturas(new QGroupBox(QStringLiteral(" Facturas "), pagina));
    auto *g = new QGridLayout(c->Caja);
    int fila = 0;
    if (cabecera)
        pasosinforme::CabeceraRangos(g, fila);
    std::tie(c->SerieDesde, c->SerieHasta, c->SeriesTodos) =
        f.CrearRango(Entidad::SeriesFacturas, campos, g, fila,
                     {.titulo = QStringLiteral("Serie"), .todos = QStringLiteral("Todos"),
                      .desde = "qnDBEditLookupSerieDesde", .hasta = "qnDBEditLookupSerieHasta",
                      .casilla = "CheckBoxSeriesTodos", .despuesTodos = [c] { c->SeriesTodosClick(); },
                      .ventana = QStringLiteral("Seleccione una Serie")})
            .Controles();
    c->FacturasDesde = new QLineEdit(c->Caja);
    c->FacturasDesde->setObjectName(QStringLiteral("FacturasDesde"));
    c->FacturasHasta = new QLineEdit(c->Caja);
    c->FacturasHasta->setObjectName(QStringLiteral("FacturasHasta"));
    for (QLineEdit *numero : {c->FacturasDesde, c->FacturasHasta}) {
        numero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), numero));
        numero->setEnabled(false);
        QObject::connect(numero, &QLineEdit::editingFinished, c, [c, numero] { c->Salir(numero); });
    }
    g->addWidget(new QLabel(QStringLiteral("Número"), c->Caja), fila, 0);
    g->addWidget(c->FacturasDesde, fila, 1);
    g->addWidget(c->FacturasHasta, fila++, 2);
    return c;
}

void CajaFacturas::SeriesTodosClick() const
{
    const bool activo = !SeriesTodos->isChecked();
    FacturasDesde->setEnabled(activo);
    FacturasHasta->setEnabled(activo);
    FacturasDesde->setText(activo ? QStringLiteral("0") : QString());
    FacturasHasta->setText(activo ? QStringLiteral("99999999") : QString());
}

void CajaFacturas::Salir(QLineEdit *caja) const
{
    if (caja->text().isEmpty())
        caja->setText(caja == FacturasDesde ? QStringLiteral("0") : QStringLiteral("9999999999"));
}

bool AnadirCampoOrdenacion(QListWidget &disponibles, QListWidget &elegidos, const QString &entrada)
{
    if (!ConfirmarProceso(QStringLiteral("Confirmar Ordenación"),
                          QStringLiteral("\n\r¿ Desea añadir a la ordenacion el campo: ") + entrada + QStringLiteral(" ?")))
        return false;
    if (ElementosLista(elegidos).contains(entrada)) {
        MostrarPregunta(QStringLiteral("  Aviso"),
                        QStringLiteral("\n\r Este campo ya esta en la ordenación.\n\r Revise la lista de ordenación"));
        return false;
    }
    elegidos.addItem(entrada);
    for (QListWidgetItem *i : disponibles.findItems(entrada, Qt::MatchExactly))
        delete i;
    return true;
}
