#pragma once

#include <QString>
#include <QUrl>

#include <functional>

//! Opens a URL with the desktop's own handler. Only http, https and file URLs are opened;
//! anything else is refused (false) without starting anything.
bool AbrirEnEscritorio(const QUrl &url);

//! Replaces the desktop opener (tests); an empty function goes back to the desktop's.
void InstalarAbridorEscritorio(std::function<bool(const QUrl &)> abridor);

//! Shows a help page of the program's "Ayuda" folder (empty: "hh_start.htm"); when the page is
//! not there, the same name under "Ayuda/Ayuda Facturacion Periodica", then that folder's
//! "default.htm". A page name that would leave the help folder is not opened. When nothing can
//! be shown: the error "No es posible visualizar el fichero de Ayuda ...".
void MostrarAyuda(const QString &pagina);
