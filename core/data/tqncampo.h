#pragma once

#include <QString>

namespace data { class Field; }
class TListaAccesoCampos;

//! Display descriptor of one field: how the shared formatter (ObtenerTextoCampo) shows its
//! value. Each suite dataset creates one per field on its first open.
class TqnCampo
{
public:
    //! Kind of value: 0, 4, 7 plain text; 1 amount (divided by CambioMoneda); 2 quantity;
    //! 3 number or percentage; 5 nothing; 6 date; 8 date and time; 9 time.
    int Tipo = 0;
    //! The value is hidden when this is below the session's level.
    int AccesoVisualizacion = 4;
    QString TextoNoAccesoVisualizacion = QStringLiteral("*");
    //! An amount is shown divided by it; 0 counts as 1.
    double CambioMoneda = 0;
    int Decimales = 0;
    bool SeparadorMiles = true;
    QString TextoFijoAnterior;
    QString TextoFijoPosterior;
    //! Built by SetqnCampo from SeparadorMiles and Decimales for kinds 1 to 3.
    QString MascaraVisualizacion;
    //! True: formatted through this descriptor; false: the field's plain text.
    bool GetText = false;
    //! Set from the field's kind by the reports' default formats (FormatosPorClase), not by a
    //! column layout; a layout's SetqnCampo clears it.
    bool PorClase = false;
    data::Field *Field = nullptr;

    //! Takes the level of this field from an access list, by the given name.
    void SetNivelAcceso(const TListaAccesoCampos *lista, const QString &nombre);
};
