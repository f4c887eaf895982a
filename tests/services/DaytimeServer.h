#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace testing_support {

/// A daytime server of our own on 127.0.0.1 (an ephemeral port), for the time check's tests.
/// It answers every connection the same way until it is destroyed; every wait of its thread
/// is short and looks at the stop flag, so it always ends with the test.
class DaytimeServer {
public:
    enum class Mode {
        /// Sends `reply` and closes.
        Reply,
        /// Takes the connection and says nothing until the client goes.
        Silent,
        /// Sends without end (until the client goes).
        Endless,
        /// Sends one byte every 50 ms without end.
        Trickle,
    };

    explicit DaytimeServer(Mode mode, std::string reply = {})
        : mode_(mode), reply_(std::move(reply)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~DaytimeServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    DaytimeServer(const DaytimeServer&) = delete;
    DaytimeServer& operator=(const DaytimeServer&) = delete;

    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    int connections() const { return connections_; }

    /// A port on 127.0.0.1 where nothing listens: connecting is refused.
    static int ClosedPort() {
        int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        return ntohs(address.sin_port);
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd entry{listener_, POLLIN, 0};
            if (::poll(&entry, 1, 20) <= 0) {
                continue;
            }
            int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                continue;
            }
            ++connections_;
            Answer(client);
            ::close(client);
        }
    }

    /// Keeps the connection open doing `step` every 50 ms until the client closes it or the
    /// server stops.
    template <typename Step>
    void Hold(int client, Step step) {
        while (!stop_) {
            pollfd entry{client, POLLIN, 0};
            if (::poll(&entry, 1, 50) > 0) {
                char scratch[64];
                if (::recv(client, scratch, sizeof scratch, MSG_DONTWAIT) <= 0) {
                    return;
                }
            }
            if (!step()) {
                return;
            }
        }
    }

    void Answer(int client) {
        switch (mode_) {
            case Mode::Reply:
                ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
                break;
            case Mode::Silent:
                Hold(client, [] { return true; });
                break;
            case Mode::Endless: {
                const std::string block(4096, 'x');
                Hold(client, [&] {
                    return ::send(client, block.data(), block.size(),
                                  MSG_NOSIGNAL | MSG_DONTWAIT) != -1 ||
                           errno == EAGAIN;
                });
                break;
            }
            case Mode::Trickle:
                Hold(client, [&] { return ::send(client, "7", 1, MSG_NOSIGNAL) == 1; });
                break;
        }
    }

    Mode mode_;
    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

}  // namespace testing_support
