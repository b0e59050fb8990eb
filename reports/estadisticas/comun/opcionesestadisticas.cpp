/*
 * Builds the option rows that statistics forms have in common and wraps the checks that go with
 * them. The row builders take a button and a box from pasosinforme::FilaOpcion and attach to the
 * box's click either the access check for consolidating or the menu of years. A separate wrapper
 * runs a statistic and reports the rows it left out.
 */
#include "reports/estadisticas/comun/opcionesestadisticas.h"

#include "core/mensajes/mensajes.h"
#include "reports/comun/pasosinforme.h"
#include "reports/estadisticas/comun/accesoconsolidacion.h"
#include "reports/estadisticas/comun/regeneracionestadisticas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

QVBoxLayout *CerrarRangos(QWidget *pagina, QGridLayout *g, int &fila, QHBoxLayout *cuerpo, QWidget *rangos,
                          const QString &nota)
{
    if (!nota.isEmpty()) {
        auto *etiqueta = new QLabel(nota, pagina);
        etiqueta->setObjectName(QStringLiteral("LabelNota"));
        // The note takes the current row and moves `fila` on, so the stretch below falls on the
        // row after it.
        g->addWidget(etiqueta, fila++, 0, 1, 4);
    }
    // The empty row takes the spare height and keeps the ranges together at the top.
    g->setRowStretch(fila, 1);
    cuerpo->addWidget(rangos, 3);
    // The new layout has no parent yet: the caller has to place it in another layout or widget,
    // which then owns it.
    return new QVBoxLayout;
}

bool ConsolidacionPermitida(QCheckBox &casilla, const std::function<int()> &nivel)
{
    // The unticked box is tested first, so `nivel` is not called when there is nothing to allow.
    if (!casilla.isChecked() || ComprobarNivelConsolidar(nivel()))
        return true;
    // setChecked does not emit clicked, so this does not start the check again.
    casilla.setChecked(false);
    return false;
}

std::pair<QPushButton *, QCheckBox *> FilaConsolidar(QWidget *pagina, QBoxLayout *destino, const char *nombreBoton,
                                                     const QString &titulo, const char *nombreCasilla,
                                                     std::function<int()> nivel, const QString &ayuda)
{
    auto fila = pasosinforme::FilaOpcion(pagina, destino, nombreBoton, titulo, nombreCasilla, ayuda);
    QCheckBox *casilla = fila.second;
    // Listening to clicked leaves changes made from code unchecked. The box is also the context
    // object, so the connection ends with it.
    QObject::connect(casilla, &QCheckBox::clicked, casilla,
                     [casilla, nivel = std::move(nivel)] { ConsolidacionPermitida(*casilla, nivel); });
    return fila;
}

bool EjecutarContandoOmitidas(int &omitidas, const char *informe, const std::function<bool()> &ejecutar)
{
    omitidas = 0;
    // The result is kept until after the notice: skipped rows are reported whether or not the run
    // succeeded.
    const bool hecho = ejecutar();
    if (omitidas > 0) {
        qWarning("%s: %d filas de estadísticas con un mes fuera de 1 a 12 no se han tenido en cuenta", informe,
                 omitidas);
        MostrarAviso(QStringLiteral("\r\nSe han omitido %1 filas de estadísticas con un mes no válido.").arg(omitidas));
    }
    return hecho;
}

std::tuple<QPushButton *, QCheckBox *, QMenu *> FilaRegenerar(QWidget *form, QWidget *pagina, QBoxLayout *destino,
                                                              const char *nombreBoton, const QString &titulo,
                                                              const char *nombreCasilla,
                                                              std::function<QString()> ayuda,
                                                              std::function<void(int anio)> regenerar)
{
    auto [boton, casilla] =
        pasosinforme::FilaOpcion(pagina, destino, nombreBoton, titulo, nombreCasilla, std::move(ayuda));
    QMenu *menu = CrearMenuRegeneracion(form, std::move(regenerar));
    // The box is captured by an initialiser because a structured binding cannot be captured by
    // name before C++20.
    QObject::connect(casilla, &QCheckBox::clicked, casilla,
                     [casilla = casilla, menu] { MostrarMenuRegeneracion(*casilla, *menu); });
    return {boton, casilla, menu};
}
