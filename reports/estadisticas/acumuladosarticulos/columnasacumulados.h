#pragma once

#include "controls/common/wincolor.h"

#include <QString>
#include <QStringList>

#include <optional>

//! The columns and colours of the monthly purchase and sale accumulations per article: pure
//! functions of the choices, the field names, the titles and the year, so that both grids and
//! their tests read the same rules.
namespace acumuladosarticulos {

//! Cream: purchases, sales and returns; pale green: warehouse movements; pale blue: production.
inline constexpr wincolor::TColor kCrema = 0xF0FBFF;
inline constexpr wincolor::TColor kVerde = 0xC0DCC0;
inline constexpr wincolor::TColor kAzul = 0xFFFAE1;

//! What the column lists depend on: units or amounts, the optional groups and the year shown in
//! the group titles.
struct OpcionesColumnas
{
    bool unidades = false;
    bool movimientos = false;
    bool produccion = false;
    int anio = 0;
};

//! The detail grid's columns (one row per article and month): the article and the month, the
//! purchases, sales and returns with the optional groups, then prices, dates and stocks. Entries
//! "FIELD TAB width TAB title TAB TAB group".
QStringList ColumnasDetalle(const OpcionesColumnas &o);
//! The landscape grid's columns (one row per article): code and name, each month's measures under
//! the month's name and the year, the yearly totals, then prices, dates and stocks.
QStringList ColumnasApaisado(const OpcionesColumnas &o);

//! The colour of a field of the table of column groups, by its exact name (none: any other
//! field, the per-month and total fields among them).
std::optional<wincolor::TColor> ColorCampo(const QString &campo);
//! The colour of a detail grid title: a field of the groups' table by its group, a group title
//! by its group for the year given; none for any other.
std::optional<wincolor::TColor> ColorTituloDetalle(const QString &nombre, int anio);
//! The colour of a landscape grid title (a field name or a group title) by the month name it
//! holds; none without one.
std::optional<wincolor::TColor> ColorTituloApaisado(const QString &nombre);

} // namespace acumuladosarticulos
