#pragma once

#include <QElapsedTimer>

//! Gives the event loop a turn from inside a long loop on the GUI thread, at most every few
//! milliseconds, so the busy bar keeps moving and windows repaint. Input events stay queued:
//! the user cannot start something else half way through a query.
//!
//!     EventPump pump;
//!     while (cursor.fetch()) { ...; pump.poll(); }
class EventPump
{
public:
    explicit EventPump(int intervalMs = 40);

    //! Processes pending events when the interval has passed since the last turn (or on
    //! the first call); otherwise returns at once. Cheap enough to call once per row.
    void poll();
    //! One turn now, whatever the interval.
    static void once();

    //! While one lives, no pump gives the event loop a turn. Showing a window runs its
    //! children's show events while Qt walks them; a turn there may run a deferred delete of
    //! a widget being walked. Nests.
    class Pausa
    {
    public:
        Pausa();
        ~Pausa();
        Pausa(const Pausa &) = delete;
        Pausa &operator=(const Pausa &) = delete;
    };
    //! True while a Pausa lives.
    static bool enPausa();

private:
    QElapsedTimer m_clock;
    int m_interval;
};
