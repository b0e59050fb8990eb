#pragma once
// How a benchmark that drives the program's forms starts: as the program does at start-up (its
// allocator policy, the time zone looked up once), with no display, then its QApplication.

#include "platform/memory/asignador.h"
#include "platform/text/formatsettings.h"

#include <QApplication>

//! The program's start-up settings; made before the application object that follows them.
struct AjustesArranqueBench
{
    AjustesArranqueBench()
    {
        memoria::ajustarAsignador();
        text::pinTimeZone();
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};

//! The benchmark's QApplication, made after the program's start-up settings.
class AplicacionBench : private AjustesArranqueBench
{
public:
    AplicacionBench(int &argc, char **argv) : m_app(argc, argv) {}

private:
    QApplication m_app;
};
