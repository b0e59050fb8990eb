#pragma once

#include "reports/comun/rangosinforme.h"

#include <QObject>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QWidget;
class TFormInforme;
class TqnDBEditLookup;

//! The box " Facturas " of a sales-invoice report's selection: the range of the company's invoice
//! series ("Serie", "Seleccione una Serie") and under it the invoice numbers, typed as digits
//! only. Unticking the series box fills the numbers with "0" and "99999999" and enables them;
//! ticking it empties and disables them; a number box left empty gets "0" (from) or "9999999999"
//! (to). The controls keep the names the forms know; the box owns this object.
class CajaFacturas : public QObject
{
public:
    QGroupBox *Caja = nullptr;
    TqnDBEditLookup *SerieDesde = nullptr, *SerieHasta = nullptr;
    QCheckBox *SeriesTodos = nullptr;
    QLineEdit *FacturasDesde = nullptr, *FacturasHasta = nullptr;

    //! Builds the box on `pagina`, the series range's codes going to `campos`; `cabecera` puts the
    //! titles "Desde" and "Hasta" over the edits.
    static CajaFacturas *Crear(TFormInforme &f, RangosSeleccion &campos, QWidget *pagina, bool cabecera);
    //! What a click on the series box does to the number boxes.
    void SeriesTodosClick() const;
    //! What leaving a number box does.
    void Salir(QLineEdit *caja) const;

private:
    explicit CajaFacturas(QGroupBox *caja);
};

//! A column's entry added to the chosen ordering entries once the user confirms ("Confirmar
//! Ordenación"), and taken from the available ones; an entry already chosen is refused with a
//! notice. True when it was added.
bool AnadirCampoOrdenacion(QListWidget &disponibles, QListWidget &elegidos, const QString &entrada);
