#pragma once

#include <functional>

//! The program from the command line to its end: the application, the data modules (the
//! session first), the main window's start-up and the event loop. enMarcha, when given, runs
//! once the event loop is running with the session open (start-up checks of the tests use it).
//! A SIGTERM or SIGINT closes the main window the normal way: the session commits and detaches
//! and the result is 0.
int EjecutarPrograma(int argc, char *argv[], const std::function<void()> &enMarcha = {});
