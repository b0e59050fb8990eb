#include "reports/comun/serviciosinformes.h"

ServiciosInformes &Servicios()
{
    static ServiciosInformes servicios;
    return servicios;
}
