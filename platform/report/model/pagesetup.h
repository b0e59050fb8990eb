#pragma once

#include <QSizeF>
#include <QString>

namespace report {

enum class Orientation { Portrait, Landscape };

//! Paper and margins in millimetres; width and length are the portrait sizes of the paper.
struct PageSetup {
    QString paper = QStringLiteral("A4");  //!< A4, A3, A5, Letter, Legal or Custom
    double paperWidth = 210;
    double paperLength = 297;
    Orientation orientation = Orientation::Portrait;
    double leftMargin = 10, topMargin = 10, rightMargin = 10, bottomMargin = 10;
    int columns = 1;
    double columnSpace = 0;
    // the printer setup kept with the layout
    int copies = 1;
    QString outputBin = QStringLiteral("Auto");  //!< Auto, Upper, Lower, Middle, Manual, Envelope, ...
    bool duplex = false;

    //! The page as printed (orientation applied).
    QSizeF pageSize() const
    {
        return orientation == Orientation::Portrait ? QSizeF(paperWidth, paperLength) : QSizeF(paperLength, paperWidth);
    }
    //! Known paper names set their sizes; false for an unknown name.
    bool setPaper(const QString &name);
};

} // namespace report
