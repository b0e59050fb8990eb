#pragma once

#include <QObject>

class QSocketNotifier;

//! SIGTERM (a desktop's logout, `kill`) and SIGINT (Ctrl+C) reach the program through its event
//! loop: the handler only writes the signal's number into a pipe that a socket notifier reads,
//! and the program then ends the normal way. The Firebird client's own handlers for those
//! signals are replaced, so the session's connection stays alive until the program closes it.
//! Made once, before the first attachment; the default handlers come back when it goes.
class SenalesTerminacion : public QObject
{
    Q_OBJECT
public:
    explicit SenalesTerminacion(QObject *parent = nullptr);
    ~SenalesTerminacion() override;

    //! True once a signal asked the program to end.
    bool Pedida() const { return m_pedida; }

signals:
    //! A signal asked the program to end (emitted on the event loop, once per signal).
    void terminacionPedida(int senal);

private:
    void leer();

    QSocketNotifier *m_notificador = nullptr;
    bool m_pedida = false;
};
