#pragma once

#include "platform/report/render/preparedpages.h"

#include <QString>
#include <QStringList>

namespace report {

//! Saves prepared pages in the format their file name's extension names.
class PageExport
{
public:
    enum class Result { Saved, NoFilter, Failed };

    //! The format is the extension without its dot, in upper case, cut to three characters:
    //! QRP (our prepared pages), PDF, CSV, TXT, HTM, RTF, QRX (the texts as XML); ".xlsx" an Excel
    //! workbook; ".png", ".jpg", ".jpeg" and ".bmp" one picture of every page. Any other
    //! (".xls" among them): NoFilter, nothing written, and the reason in `error`.
    //! Every format replaces an existing file in one step, only once the new one is complete.
    static Result save(const PreparedPages &pages, const QString &fileName, QString *error = nullptr);
    static QStringList formats();
};

} // namespace report
