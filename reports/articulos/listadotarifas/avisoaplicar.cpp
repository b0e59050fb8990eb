/*
 * Makes a borrowed button blink by a borrowed timer; the public calls and the ticks all change the
 * button's look through mostrar, which keeps m_aplicar in step with the text and colour.
 */
#include "reports/articulos/listadotarifas/avisoaplicar.h"

#include <QPushButton>
#include <QTimer>

AvisoAplicar::AvisoAplicar(QPushButton &boton, QTimer &temporizador)
    : m_boton(boton)
    , m_temporizador(temporizador)
{
    m_temporizador.setInterval(500);
    m_temporizador.stop();
    QObject::connect(&m_temporizador, &QTimer::timeout, &m_boton, [this] { Tick(); });
}

void AvisoAplicar::Activar()
{
    // Starting a running timer restarts its interval, so after each new change the red text stays
    // for a full 500 ms.
    m_temporizador.start();
    m_boton.setEnabled(true);
    mostrar(true);
}

void AvisoAplicar::Desactivar()
{
    m_temporizador.stop();
    m_boton.setEnabled(false);
    mostrar(false);
}

void AvisoAplicar::Tick()
{
    mostrar(!m_aplicar);
}

bool AvisoAplicar::Activo() const
{
    return m_temporizador.isActive();
}

void AvisoAplicar::mostrar(bool aplicar)
{
    m_aplicar = aplicar;
    m_boton.setText(aplicar ? QStringLiteral("Aplicar") : QStringLiteral("Selección"));
    // Black is the button's own colour: no style of ours, so a disabled button still looks disabled.
    m_boton.setStyleSheet(aplicar ? QStringLiteral("color: red;") : QString());
}
