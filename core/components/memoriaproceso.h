#pragma once

//! Gives the memory the process no longer uses back to the system (after every open of a
//! query, every executed procedure and every commit of the editable dataset), once the free part of
//! the heap has grown by 16 MB since the last time: a smaller amount is kept for the next rows.
void ReducirMemoriaProceso();

//! The hourglass while a dataset opens or a procedure runs; nothing without a GUI.
class CursorEspera
{
public:
    static void poner();
    static void quitar();
};

//! The hourglass for the time of a scope, whatever happens in it.
class RelojEspera
{
public:
    RelojEspera() { CursorEspera::poner(); }
    ~RelojEspera() { CursorEspera::quitar(); }
    RelojEspera(const RelojEspera &) = delete;
    RelojEspera &operator=(const RelojEspera &) = delete;
};
