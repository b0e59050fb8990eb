#include "controls/common/eventpump.h"

#include <QCoreApplication>

EventPump::EventPump(int intervalMs)
    : m_interval(intervalMs)
{
}

void EventPump::poll()
{
    if (m_clock.isValid() && m_clock.elapsed() < m_interval)
        return;
    once();
    m_clock.start();
}

void EventPump::once()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
