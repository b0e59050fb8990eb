/*
 * Turns SIGTERM and SIGINT into a Qt signal through a pipe: the handler writes one byte, the
 * notifier wakes the event loop, and leer emits outside the signal's context. The pipe is global
 * because a handler receives no object, so one instance at a time can exist.
 */
#include "shell/startup/senalesterminacion.h"

#include "platform/firebird/shutdown.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

int g_tuberia[2] = {-1, -1};
constexpr int kSenales[] = {SIGTERM, SIGINT};

// Runs in the signal's context: only async-signal-safe calls.
void alRecibir(int senal)
{
    // write may change errno, which the interrupted code may be about to read.
    const int errnoGuardado = errno;
    const char numero = static_cast<char>(senal);
    [[maybe_unused]] const ssize_t escritos = ::write(g_tuberia[1], &numero, 1);
    errno = errnoGuardado;
}

} // namespace

SenalesTerminacion::SenalesTerminacion(QObject *parent)
    : QObject(parent)
{
    if (g_tuberia[0] != -1)
        throw std::logic_error("the termination signals are already taken over");
    // Non-blocking, so a full pipe cannot hang the handler and leer's loop ends once the pipe is
    // empty.
    if (::pipe2(g_tuberia, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("no pipe for the termination signals");
    m_notificador = new QSocketNotifier(g_tuberia[0], QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, &SenalesTerminacion::leer);

    // Also over the handlers the Firebird client installs at its first attachment.
    for (int senal : kSenales)
        fb::keepSignalHandler(senal, alRecibir);
}

SenalesTerminacion::~SenalesTerminacion()
{
    fb::releaseSignalHandlers();
    struct sigaction accion {};
    accion.sa_handler = SIG_DFL;
    sigemptyset(&accion.sa_mask);
    // The default handlers return before the pipe closes, or a late signal would write to a closed
    // or reused descriptor.
    for (int senal : kSenales)
        ::sigaction(senal, &accion, nullptr);
    delete m_notificador;
    m_notificador = nullptr;
    ::close(g_tuberia[0]);
    ::close(g_tuberia[1]);
    g_tuberia[0] = g_tuberia[1] = -1;
}

void SenalesTerminacion::leer()
{
    char numero = 0;
    while (::read(g_tuberia[0], &numero, 1) == 1) {
        m_pedida = true;
        emit terminacionPedida(static_cast<unsigned char>(numero));
    }
}
