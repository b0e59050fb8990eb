#include "core/modules/disenocampos.h"

#include "core/data/obtenertextocampo.h"
#include "core/modules/formatocampos.h"
#include "core/servicios/monedas.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <QString>

void AplicarDiseno(data::DataSet &dataSet, int monedaEmpresa, int monedaDivisa, const std::vector<GrupoCampos> &grupos,
                   bool textoPorDescriptor, bool compras)
{
    double cambio;
    int decMoneda, decCambio, decPorcentaje, decCantidad, decPrecio;
    QString sufijo;
    ObtenerDatosMonedas(monedaEmpresa, monedaDivisa, cambio, decMoneda, decCambio, sufijo, decPorcentaje, decCantidad,
                        decPrecio, compras);
    for (const GrupoCampos &grupo : grupos) {
        int tipo = 1;
        int decimales = 0;
        QString despues;
        bool separador = true;
        int acceso = -1;
        switch (grupo.clase) {
        case ClaseCampo::Importe:
            decimales = decMoneda;
            despues = sufijo;
            break;
        case ClaseCampo::ImportePrecio:
            decimales = decPrecio;
            despues = sufijo;
            break;
        case ClaseCampo::Cantidad:
            tipo = 2;
            decimales = decCantidad;
            break;
        case ClaseCampo::CantidadMoneda:
            tipo = 2;
            decimales = decCantidad;
            despues = sufijo;
            break;
        case ClaseCampo::Porcentaje:
            tipo = 3;
            decimales = decPorcentaje;
            despues = QStringLiteral("%");
            break;
        case ClaseCampo::PorcentajeNivel4:
            tipo = 3;
            decimales = decPorcentaje;
            despues = QStringLiteral("%");
            acceso = 4;
            break;
        case ClaseCampo::PorcentajeMoneda:
            tipo = 3;
            decimales = decMoneda;
            despues = sufijo;
            break;
        case ClaseCampo::Fecha:
            tipo = 6;
            break;
        case ClaseCampo::Texto:
            tipo = 7;
            break;
        case ClaseCampo::Numero:
            break;
        case ClaseCampo::NumeroMoneda:
            despues = sufijo;
            break;
        case ClaseCampo::FechaSinSeparador:
            tipo = 6;
            separador = false;
            break;
        case ClaseCampo::TextoSinSeparador:
            tipo = 7;
            separador = false;
            break;
        case ClaseCampo::PorcentajeSolo:
            tipo = 3;
            decimales = decPorcentaje;
            break;
        case ClaseCampo::PorcentajeDecimalesMoneda:
            tipo = 3;
            decimales = decMoneda;
            break;
        }
        for (const char *campo : grupo.campos) {
            data::Field *f =
                DescriptorCampo(dataSet, QLatin1String(campo), tipo, cambio, decimales, despues, separador, acceso);
            if (f && textoPorDescriptor)
                f->onGetText = ObtenerTextoCampo;
        }
    }
}
