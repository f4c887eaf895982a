#pragma once

#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>

namespace platform {

/// How long one daytime read may take and how much it may bring back. A server that accepts
/// and then says nothing, trickles, or never stops talking ends the read at these bounds.
struct DaytimeLimits {
    /// Resolving the name and connecting, in milliseconds.
    int connectTimeoutMs = 2000;
    /// The longest wait for the next bytes of the reply, in milliseconds.
    int receiveTimeoutMs = 2000;
    /// The whole reply, from the connection to the server closing it, in milliseconds.
    int replyTimeoutMs = 4000;
    /// The most reply bytes taken; a longer reply is no reply.
    std::size_t maxReplyBytes = 1024;
};

/// What one daytime read came to.
struct DaytimeReply {
    enum class Outcome {
        /// The name did not resolve, or nothing took the connection (in time).
        NotConnected,
        /// Connected and the server closed the connection: `bytes` is the whole reply.
        Complete,
        /// Connected, but the reply did not end within the limits (or was cut off by stop).
        TimedOut,
        /// Connected, but the server sent more than maxReplyBytes.
        TooLong,
        /// Connected, but the connection failed while reading.
        ReadError,
    };
    Outcome outcome = Outcome::NotConnected;
    std::string bytes;
};

/// A blocking TCP read of a whole reply, for the Daytime Protocol (RFC 867): resolve the host
/// (IPv4, first address), connect to the port, read until the server closes. Called from a
/// worker thread, never the main thread; may be called from several workers at once.
class IDaytimeSocket {
public:
    static constexpr std::string_view ServiceName = "daytime socket";
    virtual ~IDaytimeSocket() = default;
    /// Returns within the limits, or soon (a fraction of a second) after `stop` is requested.
    virtual DaytimeReply ReadAll(std::string_view host, int port, const DaytimeLimits& limits,
                                 std::stop_token stop) = 0;
};

}  // namespace platform
