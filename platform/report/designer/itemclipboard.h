#pragma once

#include "platform/report/model/reportitem.h"

#include <QList>

class QMimeData;

namespace report::designer {

class DesignerDocument;

//! Copy and paste of controls as object text, so they can also go through a text editor.
namespace itemclipboard {
QString mimeType();
QMimeData *toMime(const QList<ReportItem> &items);
//! Controls read from the clipboard, renamed where their names are taken; empty when it holds none.
QList<ReportItem> fromMime(const QMimeData *mime, const DesignerDocument &doc);
} // namespace itemclipboard

} // namespace report::designer
