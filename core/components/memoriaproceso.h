#pragma once

//! Gives the memory the process no longer uses back to the system (after every open of a
//! query, every executed procedure and every commit of the editable dataset).
void ReducirMemoriaProceso();

//! The hourglass while a dataset opens or a procedure runs; nothing without a GUI.
class CursorEspera
{
public:
    static void poner();
    static void quitar();
};
