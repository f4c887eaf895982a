#include "platform/desktop/DaytimeSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

/// The longest a single wait lasts before the stop request is looked at again.
constexpr int SliceMs = 50;

int MsUntil(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

/// Closes the socket when the read ends, however it ends.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

/// What the resolver thread hands back. It owns its half of this, so a lookup that is given up
/// on finishes later without touching anything that is gone.
struct Lookup {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::optional<in_addr> address;
};

/// The first IPv4 address of the host, or nothing when it does not resolve by the deadline (or
/// the stop request comes first).
std::optional<in_addr> Resolve(const std::string& host, Clock::time_point deadline,
                               const std::stop_token& stop) {
    in_addr numeric{};
    if (::inet_pton(AF_INET, host.c_str(), &numeric) == 1) {
        return numeric;
    }
    auto lookup = std::make_shared<Lookup>();
    std::thread([lookup, host] {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        std::optional<in_addr> address;
        if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) == 0 && found) {
            address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
        }
        if (found) {
            ::freeaddrinfo(found);
        }
        std::lock_guard lock(lookup->mutex);
        lookup->address = address;
        lookup->finished = true;
        lookup->done.notify_all();
    }).detach();

    std::unique_lock lock(lookup->mutex);
    while (!lookup->finished && !stop.stop_requested() && Clock::now() < deadline) {
        lookup->done.wait_for(lock,
                              std::chrono::milliseconds(std::min(SliceMs, MsUntil(deadline))));
    }
    return lookup->finished ? lookup->address : std::nullopt;
}

/// Waits until the socket is ready for `events` (true), or the deadline or the stop request
/// comes first (false).
bool WaitFor(int fd, short events, Clock::time_point deadline, const std::stop_token& stop) {
    for (;;) {
        if (stop.stop_requested()) {
            return false;
        }
        const int left = MsUntil(deadline);
        if (left <= 0) {
            return false;
        }
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, std::min(SliceMs, left));
        if (ready > 0) {
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

bool Connect(int fd, in_addr address, int port, Clock::time_point deadline,
             const std::stop_token& stop) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(std::uint16_t(port));
    target.sin_addr = address;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
        return true;
    }
    if (errno != EINPROGRESS) {
        return false;
    }
    if (!WaitFor(fd, POLLOUT, deadline, stop)) {
        return false;
    }
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

}  // namespace

DaytimeReply DaytimeSocket::ReadAll(std::string_view host, int port, const DaytimeLimits& limits,
                                    std::stop_token stop) {
    using Outcome = DaytimeReply::Outcome;
    if (host.empty() || port < 1 || port > 65535) {
        return {};
    }
    const auto connectDeadline = Clock::now() + std::chrono::milliseconds(limits.connectTimeoutMs);
    std::optional<in_addr> address = Resolve(std::string(host), connectDeadline, stop);
    if (!address) {
        return {};
    }
    Fd socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.get() < 0 || !Connect(socket.get(), *address, port, connectDeadline, stop)) {
        return {};
    }

    DaytimeReply reply;
    const auto replyDeadline = Clock::now() + std::chrono::milliseconds(limits.replyTimeoutMs);
    char chunk[1024];
    for (;;) {
        // The next bytes may take receiveTimeoutMs, but never beyond the whole reply's deadline.
        const auto nextDeadline = std::min(
            replyDeadline, Clock::now() + std::chrono::milliseconds(limits.receiveTimeoutMs));
        if (!WaitFor(socket.get(), POLLIN, nextDeadline, stop)) {
            reply.outcome = Outcome::TimedOut;
            return reply;
        }
        const ssize_t got = ::recv(socket.get(), chunk, sizeof chunk, 0);
        if (got == 0) {
            reply.outcome = Outcome::Complete;
            return reply;
        }
        if (got < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
                continue;
            }
            reply.outcome = Outcome::ReadError;
            return reply;
        }
        if (reply.bytes.size() + std::size_t(got) > limits.maxReplyBytes) {
            reply.outcome = Outcome::TooLong;
            reply.bytes.clear();
            return reply;
        }
        reply.bytes.append(chunk, std::size_t(got));
    }
}

}  // namespace platform
