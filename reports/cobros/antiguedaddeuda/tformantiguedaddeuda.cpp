#include "reports/cobros/antiguedaddeuda/tformantiguedaddeuda.h"

QPointer<TFormAntiguedadDeuda> FormAntiguedadDeuda;

TFormAntiguedadDeuda::TFormAntiguedadDeuda(QWidget *parent)
    : TFormSeleccionDatos(parent, Sentido::Antiguedad)
{
    Construir();
}

TFormAntiguedadDeuda::~TFormAntiguedadDeuda()
{
    if (FormAntiguedadDeuda == this)
        FormAntiguedadDeuda = nullptr;
}

void TFormAntiguedadDeuda::FechaReferenciaElegida()
{
    if (!ConsultaAbierta)
        return;
    if (CargarVencimientos())
        Repartir();
}
