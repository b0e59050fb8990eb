#pragma once

#include <QString>

//! Consolidating the companies of the group (and changing customers from a statistic) needs the
//! session's access level 0, 1 or 2, shown to the user as 1, 2 and 3.
bool NivelPermiteConsolidar(int nivel);
//! The notice that refuses the option to a user of `nivel`.
QString TextoNivelInsuficiente(int nivel);
//! True when `nivel` may use the option; otherwise shows the refusal and answers false.
bool ComprobarNivelConsolidar(int nivel);
//! What the button beside " Consolidar Empresas" explains: the listing totalled over every
//! company of the group, and who may use it.
QString TextoAyudaConsolidar();
