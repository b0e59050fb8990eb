#pragma once

// A server that stops answering, for the tests of waiting and cancelling: a proxy on loopback in
// front of the server on 127.0.0.1:3050 that the test freezes, a rescue after a safety time, and
// a "Cancelar" pressed on the busy panel once a condition holds.

#include "controls/busy/busypanel.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace servidorcongelado {

// Far more rows than the server sends ahead: every pair of the database's field descriptions.
const char *const kManyRows = "select a.RDB$FIELD_NAME from RDB$FIELDS a cross join RDB$FIELDS b";
// Seconds after which the test gives up waiting on code that cannot cancel (the old code):
// the proxy forwards again, so the test ends (and fails) instead of hanging.
constexpr int kSafetySeconds = 25;

//! Forwards TCP between the client and the server on 127.0.0.1:3050, one thread, until it is
//! told to stop forwarding (freeze: both ways, as a frozen server or a dead link looks to the
//! client) or destroyed.
class Proxy
{
public:
    Proxy()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(m_listen, 8) != 0)
            qFatal("proxy: cannot listen on loopback");
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~Proxy()
    {
        m_stop = true;
        m_thread.join();
        for (const auto &[c, s] : m_pairs) {
            ::close(c);
            ::close(s);
        }
        ::close(m_listen);
    }
    int port() const { return m_port; }
    void freeze() { m_frozen = true; }
    //! Freezes once the server has sent this many packets more (its first replies come, then nothing).
    void freezeAfterServerPackets(int packets) { m_freezeAfter = packets; }
    //! Freezes once this many bytes more have come from the server: a reply cut in the middle,
    //! the rest of it held back (rows the server was sending when it stopped).
    void freezeAfterServerBytes(qint64 bytes) { m_byteBudget = bytes; }
    //! Bytes forwarded from the server so far.
    qint64 serverBytes() const { return m_serverBytes; }
    void thaw() { m_frozen = false; }

private:
    void run()
    {
        char buffer[65536];
        while (!m_stop) {
            std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
            if (!m_frozen) {
                for (const auto &[c, s] : m_pairs) {
                    fds.push_back({c, POLLIN, 0});
                    fds.push_back({s, POLLIN, 0});
                }
            }
            if (::poll(fds.data(), fds.size(), 20) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                const int client = ::accept(m_listen, nullptr, nullptr);
                const int server = ::socket(AF_INET, SOCK_STREAM, 0);
                sockaddr_in a{};
                a.sin_family = AF_INET;
                a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                a.sin_port = htons(3050);
                if (client >= 0 && ::connect(server, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0)
                    m_pairs.push_back({client, server});
            }
            for (size_t i = 1; i < fds.size(); ++i) {
                if (!fds[i].revents || m_frozen)
                    continue;
                const size_t pair = (i - 1) / 2;
                if (pair >= m_pairs.size())
                    continue;
                const int from = fds[i].fd;
                const int to = from == m_pairs[pair].first ? m_pairs[pair].second : m_pairs[pair].first;
                const bool fromServer = from == m_pairs[pair].second;
                const qint64 budget = m_byteBudget;
                const size_t wanted = fromServer && budget > 0 ? size_t(qMin<qint64>(budget, sizeof buffer)) : sizeof buffer;
                const ssize_t n = ::read(from, buffer, wanted);
                if (n <= 0 || ::write(to, buffer, size_t(n)) != n) {
                    ::close(m_pairs[pair].first);
                    ::close(m_pairs[pair].second);
                    m_pairs.erase(m_pairs.begin() + qsizetype(pair));
                    break;
                }
                if (fromServer && m_freezeAfter > 0 && --m_freezeAfter == 0)
                    m_frozen = true;
                if (fromServer) {
                    m_serverBytes += n;
                    if (budget > 0 && (m_byteBudget -= n) <= 0) {
                        m_byteBudget = 0;
                        m_frozen = true;
                    }
                }
            }
        }
    }

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_frozen{false};
    std::atomic<int> m_freezeAfter{0};
    std::atomic<qint64> m_byteBudget{0};
    std::atomic<qint64> m_serverBytes{0};
    std::vector<std::pair<int, int>> m_pairs;
    std::thread m_thread;
};

//! After `seconds` (kSafetySeconds), runs `rescue` once on a thread of its own (unless dismissed first).
class Safety
{
public:
    explicit Safety(std::function<void()> rescue, int seconds = kSafetySeconds)
        : m_thread([this, seconds, rescue = std::move(rescue)] {
              for (int i = 0; i < seconds * 20 && !m_done; ++i)
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              if (!m_done)
                  rescue();
          })
    {
    }
    ~Safety()
    {
        m_done = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

//! Presses "Cancelar" on the shown busy panel once `ready` answers true; polls on the GUI
//! thread's timers, which only run while the thread is free. Through the window system when
//! asked (as a user's click comes: a window a modal one blocks does not get it).
class Presser : public QObject
{
public:
    enum class Click { ToTheButton, ThroughTheWindow };
    explicit Presser(std::function<bool(BusyPanel *)> ready, Click click = Click::ToTheButton) : m_ready(std::move(ready))
    {
        m_timer.setInterval(25);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this, click] {
            BusyPanel *panel = BusyPanel::activo();
            if (!panel || !m_ready(panel))
                return;
            m_timer.stop();
            m_text = panel->LabelTabla->text();
            m_pressedWithin = m_clock.elapsed();
            if (click == Click::ThroughTheWindow) {
                QWidget *top = panel->BotonCancelar->window();
                QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                                  panel->BotonCancelar->mapTo(top, panel->BotonCancelar->rect().center()));
            } else {
                QTest::mouseClick(panel->BotonCancelar, Qt::LeftButton);
            }
            m_pressed = true;
        });
        m_clock.start();
        m_timer.start();
    }
    bool pressed() const { return m_pressed; }
    //! The panel's text when it was pressed.
    const QString &text() const { return m_text; }

private:
    std::function<bool(BusyPanel *)> m_ready;
    QTimer m_timer;
    QElapsedTimer m_clock;
    bool m_pressed = false;
    qint64 m_pressedWithin = 0;
    QString m_text;
};

inline QString throughProxy(const Proxy &proxy, const QString &file)
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(proxy.port()).arg(file);
}

} // namespace servidorcongelado
