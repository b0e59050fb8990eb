#include "core/components/memoriaproceso.h"

#include <QCursor>
#include <QGuiApplication>

#include <malloc.h>

#include <atomic>
#include <cstddef>

namespace {

// Free heap that is worth giving back: a trim walks every arena and returns each free run of pages
// with its own madvise, and each of those makes every thread of the process (the embedded server's
// among them) flush its address translations; after the open of a small query that costs more than
// the query itself.
constexpr std::size_t kLibreQueSeDevuelve = std::size_t(16) << 20;

// The free heap the last trim could not give back (pieces of pages between live blocks), or the
// least seen since: what grows beyond it is what a trim would return.
std::atomic<std::size_t> g_libreTrasRecorte{0};

} // namespace

void ReducirMemoriaProceso()
{
    const std::size_t libre = mallinfo2().fordblks;
    std::size_t base = g_libreTrasRecorte.load(std::memory_order_relaxed);
    if (libre < base)
        g_libreTrasRecorte.store(base = libre, std::memory_order_relaxed);
    if (libre < base + kLibreQueSeDevuelve)
        return;
    malloc_trim(0);
    g_libreTrasRecorte.store(mallinfo2().fordblks, std::memory_order_relaxed);
}

void CursorEspera::poner()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void CursorEspera::quitar()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
}
