/*
 * Creates one QGuiApplication on the offscreen platform, set before construction, unless an
 * application already exists.
 */
#include "tests/fuzz/fuzztarget.h"

#include <QGuiApplication>

void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}
