#pragma once

#include <QFrame>

class QLabel;
class TDistractBar;

//! The wait panel of the report forms, "Cargando Datos..." over the animated busy bar,
//! shown in the middle while a query runs.
class BusyPanel : public QFrame
{
    Q_OBJECT

public:
    explicit BusyPanel(QWidget *parent = nullptr);

    QLabel *LabelTabla = nullptr;
    TDistractBar *BarraDeProgreso = nullptr;

    //! Animates the bar, centres the panel on its parent (on the screen when it has none),
    //! shows it and lets the event loop run once so that it appears at once.
    void start();
    //! Hides the panel and stops the bar.
    void stop();

    //! start() now, stop() when the scope ends, also when the query throws.
    class Scope
    {
    public:
        explicit Scope(BusyPanel *panel) : m_panel(panel) { m_panel->start(); }
        ~Scope() { m_panel->stop(); }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        BusyPanel *m_panel;
    };
};
