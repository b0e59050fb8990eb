#pragma once

#include "platform/report/render/preparedpages.h"

#include <QStringList>

// Texts of prepared pages that print over one another: a heading wider than its column spilling
// into the next one, a long name running over the column beside it.
namespace textosmontados {

//! Where a text run's ink lies on its page (hundredths of a millimetre): its width at its font,
//! placed in its box by its alignment, and the font's height from the box's top.
QRectF Tinta(const report::PreparedPages &pp, const report::TextRun &r);

//! The pairs of runs of a page whose inks overlap or stand closer than `holguraMm` side by side,
//! each as "page n: «text» / «text»"; empty when every text keeps to itself.
QStringList Montados(const report::PreparedPages &pp, double holguraMm = 0.5);

} // namespace textosmontados
