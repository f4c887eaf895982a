#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace testing_support {

/// A cpp-httplib server on 127.0.0.1 (an ephemeral port) for the HTTP tests: the test adds its
/// routes to `server` before Start. Stopping (or destroying) it ends every handler, endless
/// ones included, because they look at `stopping`.
class LocalHttpServer {
public:
    LocalHttpServer() = default;
    ~LocalHttpServer() { Stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // The socket listens already; connections wait in its backlog until the loop runs.
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void Stop() {
        stopping = true;
        server.stop();
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    /// Sleeps in short slices while the server runs; false once it is stopping.
    bool Wait(std::chrono::milliseconds total) const {
        const auto end = std::chrono::steady_clock::now() + total;
        while (std::chrono::steady_clock::now() < end) {
            if (stopping) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return !stopping;
    }

    httplib::Server server;
    std::atomic<bool> stopping{false};

private:
    int port_ = 0;
    std::thread thread_;
};

}  // namespace testing_support
