#pragma once

#include <QString>
#include <QStringList>

#include <optional>

//! The grid's column list entries: "field TAB width TAB title [TAB read-only [TAB group]]",
//! and their lines in the layout INI files ("field=width;;title;;flag[;;group]").
namespace listacolumnas {

//! Part n (from 0) of an entry; empty when the entry has fewer parts.
QString parte(const QString &entrada, int n);
//! Field name: the text before the first TAB.
inline QString campo(const QString &entrada) { return parte(entrada, 0); }
//! The widest column, in characters. Widths come from layout files anybody may have edited.
inline constexpr int kAnchoMaximo = 1000;
//! Width in characters; 0 (the grid's default width) when it is not a number from 1 to
//! kAnchoMaximo.
int ancho(const QString &entrada);
//! Title: the text between the second and the third TAB.
inline QString titulo(const QString &entrada) { return parte(entrada, 2); }
//! A title as it is shown: each "~" breaks it into lines, the blanks around the break dropped
//! ("Venta Neta ~Enero" shows "Venta Neta" over "Enero").
QString tituloMostrado(const QString &titulo);
//! Read-only flag "T".
bool soloLectura(const QString &entrada);
//! Group title: the text after the fourth TAB; neighbouring columns of one group show it once,
//! over their titles.
inline QString grupo(const QString &entrada) { return parte(entrada, 4); }
//! The entry with another width, the rest kept as it was.
QString conAncho(const QString &entrada, int ancho);

//! Value of the layout line of an entry (the key is its field name).
QString valorIni(const QString &entrada, const QString &delimitador);
//! The entry a layout line gives back; none when the value lacks the delimiter.
std::optional<QString> entradaDeIni(const QString &clave, const QString &valor, const QString &delimitador);

//! The entry whose title is rewritten: field, TAB, width, TAB, the new title, TAB and the old
//! entry's last character, so that a trailing read-only flag (or an empty one) survives.
QString cambiarTitulo(const QString &entrada, const QString &nuevoTitulo);

//! Index of the first entry whose field name is `nombre` (without regard to case); -1.
int buscarCampo(const QStringList &lista, const QString &nombre);

} // namespace listacolumnas
