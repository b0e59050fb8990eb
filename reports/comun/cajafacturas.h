#pragma once

#include "reports/comun/pasosinforme.h"
#include "reports/comun/rangosinforme.h"
#include "reports/comun/seleccionfacturasventa.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QCheckBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TFormInforme;
class TqnDBEditLookup;
struct FilaRango;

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

//! What the selection pages of the sales-invoice listings have in common, under the control names
//! the forms and tests know: the explanation and its "?", the ranges over the invoices' customers,
//! agents, payment methods, customer groups and types, the invoice dates and the box " Facturas ".
//! A form derives from it (after TFormInforme) and builds the rows it shows, in its own order.
struct PaginaSeleccionFacturas
{
    QPushButton *qnBoton1 = nullptr;
    QPlainTextEdit *MemoExplicacion = nullptr;
    TqnDBEditLookup *qnDBEditLookupClienteDesde = nullptr, *qnDBEditLookupClienteHasta = nullptr,
                    *qnDBEditLookupAgenteDesde = nullptr, *qnDBEditLookupAgenteHasta = nullptr,
                    *FormasPagosDesde = nullptr, *FormasPagosHasta = nullptr, *qnDBEditLookupGrupoCliDesde = nullptr,
                    *qnDBEditLookupGrupoCliHasta = nullptr, *qnDBEditLookupTipoCliDesde = nullptr,
                    *qnDBEditLookupTipoCliHasta = nullptr, *qnDBEditLookupSerieDesde = nullptr,
                    *qnDBEditLookupSerieHasta = nullptr;
    QCheckBox *CheckBoxClientesTodos = nullptr, *CheckBoxAgentesTodos = nullptr, *CheckBoxFormaPagoTodos = nullptr,
              *CheckBoxGrupoCliTodos = nullptr, *CheckBoxTiposCliTodos = nullptr, *CheckBoxSeriesTodos = nullptr,
              *CheckBoxFechasTodos = nullptr;
    QDateEdit *DateTimePickerFechaDesde = nullptr, *DateTimePickerFechaHasta = nullptr;
    QLineEdit *FacturasDesde = nullptr, *FacturasHasta = nullptr;
    CajaFacturas *Facturas = nullptr;

    //! The selection page `pagina`: its heading with the explanation `lineas` under it (at most
    //! `alto` high, hidden until "?" shows it; the form puts "?" in its column of options) and the
    //! panel of ranges, with the titles "Desde" and "Hasta" on row `fila`.
    pasosinforme::PaginaRangos PaginaConExplicacion(QWidget *pagina, const QStringList &lineas, int alto, int &fila);
    //! The range of customers, agents, payment methods, customer groups or customer types on row
    //! `fila`: its title, its "Todos" box, its controls' names and search window from the table of
    //! these ranges, its controls written into the fields above; `sql` and `formato` give its
    //! lookups a statement of the report's own.
    FilaRango &RangoFacturas(TFormInforme &f, Entidad entidad, RangosSeleccion &campos, QGridLayout *g, int &fila,
                             const QStringList &sql = {}, const QStringList &formato = {});
    //! The invoice dates "Fechas Fact." (the date range "Fechas", its box "Todas") on row `fila`.
    void FechasFacturas(TFormInforme &f, QGridLayout *g, int &fila);
    //! Closes the panel of ranges (its "Mas > >" hidden) and starts the column of options with the
    //! box " Facturas " (`cabecera`: the titles over its edits). Answers the column.
    QVBoxLayout *OpcionesConFacturas(TFormInforme &f, RangosSeleccion &campos, const pasosinforme::PaginaRangos &pagina,
                                     int &fila, bool cabecera);
    //! The ranges' "Todos" states (as the frame keeps them), the number boxes' texts and the
    //! invoice dates' "Todas", into the selection.
    void LeerSeleccionFacturas(const TFormInforme &f, SeleccionFacturasVenta &s) const;
    //! Unticking the series box fills the number boxes, ticking it empties them.
    void CheckBoxSeriesTodosClick();
    //! A number box left empty gets "0" (from) or "9999999999" (to).
    void FacturasExit(QLineEdit *caja);
};

//! A column's entry added to the chosen ordering entries once the user confirms ("Confirmar
//! Ordenación"), and taken from the available ones; an entry already chosen is refused with a
//! notice. True when it was added.
bool AnadirCampoOrdenacion(QListWidget &disponibles, QListWidget &elegidos, const QString &entrada);
