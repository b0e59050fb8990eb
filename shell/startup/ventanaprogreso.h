#pragma once

#include "core/upgrade/progresoimportacion.h"

#include <memory>

class TFormProgreso;

//! The stock listing import's progress shown in the progress window.
class VentanaProgresoImportacion : public ProgresoImportacion
{
public:
    VentanaProgresoImportacion();
    ~VentanaProgresoImportacion() override;
    void abrir(int maximo) override;
    void mensaje(const QString &texto) override;
    void avanzar(int posicion) override;
    void cerrar() override;

private:
    std::unique_ptr<TFormProgreso> m_ventana;
};
