#pragma once

class QWidget;

//! Shows the program's main window maximized. The forms it hosts get their show events while
//! Qt walks the window's children; what they run there (a dataset fetch, a modal dialog) must
//! not give the event loop a turn that frees an object deleted later before the showing, or
//! one being walked. So the deletions already queued run first, and the long loops' event
//! pump gives no turns until the window is shown.
void MostrarVentanaPrincipal(QWidget &ventana);
