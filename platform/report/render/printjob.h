#pragma once

#include "platform/report/render/preparedpages.h"

#include <QString>

class QPrinter;

namespace report {

//! Paper trays the listing print dialog offers. The first available one leaves the choice to the
//! printer; each of the others asks for that tray.
enum class Tray { FirstAvailable, Upper, Lower, Middle, Manual, Automatic };

//! How prepared pages go to a printer; what the printer's driver does not offer is left to it.
struct PrintOptions {
    QString printerName;  //!< empty: the system's default printer (never changed by us)
    int copies = 1;       //!< below 1 prints one copy
    int fromPage = 0;     //!< 1-based range; 0 and 0 print every page
    int toPage = 0;
    bool collate = true;
    bool color = true;
    bool duplex = false;
    Tray tray = Tray::FirstAvailable;
    QString documentName;
    QString outputFileName;  //!< a PDF file instead of a printer (tests, "print to file")
};

//! Sends prepared pages to a printer, one QPrinter per job.
class PrintJob
{
public:
    static bool print(const PreparedPages &pages, const PrintOptions &options, QString *error = nullptr);
    //! Prints on a printer the caller has set up (the print dialog's); honours its page range and copies.
    static bool print(const PreparedPages &pages, QPrinter *printer, QString *error = nullptr);
    static void apply(const PrintOptions &options, QPrinter *printer);
};

} // namespace report
