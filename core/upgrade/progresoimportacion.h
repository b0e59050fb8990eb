#pragma once

#include <QString>

//! What the stock listing import shows while it runs: the progress window. The program plugs
//! in its progress window; tests record the calls.
class ProgresoImportacion
{
public:
    virtual ~ProgresoImportacion() = default;

    //! Creates and shows the window, non-modal: bar from 0 to maximo, position 0, caption "0%".
    virtual void abrir(int maximo) = 0;
    //! Text of the window's message label.
    virtual void mensaje(const QString &texto) = 0;
    //! Moves the bar to the given position.
    virtual void avanzar(int posicion) = 0;
    //! Closes and frees the window.
    virtual void cerrar() = 0;
};

//! Progress that shows nothing: an import run where no window can be shown.
class ProgresoSilencioso : public ProgresoImportacion
{
public:
    void abrir(int) override {}
    void mensaje(const QString &) override {}
    void avanzar(int) override {}
    void cerrar() override {}
};
