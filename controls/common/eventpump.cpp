/*
 * Runs pending events from inside long loops, with one counter of live Pausa objects that holds
 * back the turns of every pump.
 */
#include "controls/common/eventpump.h"

#include <QCoreApplication>

namespace {
int g_pausas = 0;
}

EventPump::EventPump(int intervalMs)
    : m_interval(intervalMs)
{
}

void EventPump::poll()
{
    if (m_clock.isValid() && m_clock.elapsed() < m_interval)
        return;
    once();
    // Restarted after the turn, so the interval counts from its end, however long it took.
    m_clock.start();
}

void EventPump::once()
{
    if (g_pausas > 0)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

EventPump::Pausa::Pausa()
{
    ++g_pausas;
}

EventPump::Pausa::~Pausa()
{
    --g_pausas;
}

bool EventPump::enPausa()
{
    return g_pausas > 0;
}
