#include "platform/memory/asignador.h"

#include <malloc.h>

namespace memoria {

void ajustarAsignador()
{
    // A page's content and its compressed stream pass the default mapping threshold (128 KB);
    // mapping and unmapping them page after page costs more than drawing the page.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}

} // namespace memoria
