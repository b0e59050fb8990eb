#pragma once

#include <QDateTimeEdit>

#include <functional>

class QEvent;
class QKeyEvent;
class QLineEdit;

//! How the program's date edits take typing: a click selects the day, month or year under it, so
//! digits typed next replace that part; digits typed over the whole text (Ctrl+A) start again at
//! the day, and a separator typed after a part that filled itself is passed over: "15/01/2026"
//! and "15012026" type the same date. An edit keeps one and hands it its keys and its line's
//! events.
class TecleoFecha
{
public:
    //! A key for `edit` (whose text line is `linea`); `propia` is the edit's own handling of it.
    void tecla(QDateTimeEdit &edit, QLineEdit &linea, QKeyEvent *event, const std::function<void()> &propia);
    //! An event of the edit's line, seen by the edit's event filter; `propio` is the filter's own
    //! handling. Returns what the filter returns.
    bool eventoLinea(QDateTimeEdit &edit, QLineEdit &linea, QObject *objeto, QEvent *event,
                     const std::function<bool()> &propio);

private:
    bool m_partePasada = false; //!< the last digit filled its part and moved to the next
};
