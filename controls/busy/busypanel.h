#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class TDistractBar;

namespace fb {
class PendingCall;
}

//! The wait panel of the report forms, "Cargando Datos..." over the animated busy bar,
//! shown in the middle while a query runs, with "Cancelar" to stop the statement that is
//! waiting on the server.
class BusyPanel : public QFrame
{
    Q_OBJECT

public:
    explicit BusyPanel(QWidget *parent = nullptr);
    ~BusyPanel() override;

    QLabel *LabelTabla = nullptr;
    TDistractBar *BarraDeProgreso = nullptr;
    QPushButton *BotonCancelar = nullptr;

    //! Animates the bar, centres the panel on its parent (on the screen when it has none),
    //! shows it and lets the event loop run once so that it appears at once.
    void start();
    //! Hides the panel and stops the bar.
    void stop();

    //! The panel started last and not stopped yet, if it is still shown.
    static BusyPanel *activo();

    //! How the program's GUI thread waits for a statement that does not answer at once (installed
    //! at start): the event loop keeps turning, input goes only to the panel of the running query
    //! (so "Cancelar" can be pressed and nothing else starts half way), and a statement that has
    //! given no answer for the set time (fb::secondsWithoutAnswer) says so on the panel; where no
    //! panel is shown (the print dialog's and the designer's queries), one is shown then.
    static void instalarEspera();
    //! The message shown when the server has not answered for that many seconds.
    static QString textoSinRespuesta(int segundos);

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

private:
    static void esperar(fb::PendingCall &llamada);
    void cancelar();
    void mostrarSinRespuesta(int segundos);

    QString m_texto;                          // the label's own text, back at each start
    fb::PendingCall *m_llamada = nullptr;     // the statement waiting under the panel
    bool m_cancelPedido = false;
};
