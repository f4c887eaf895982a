#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A blocking TCP read of a whole reply, for the Daytime Protocol (RFC 867). Called from a
/// worker thread, never the main thread.
class IDaytimeSocket {
public:
    static constexpr std::string_view ServiceName = "daytime socket";
    virtual ~IDaytimeSocket() = default;
    /// Resolves host, connects to port, reads until the server closes (each receive waits at
    /// most timeoutMs) and returns the bytes; nothing when resolving or connecting failed.
    virtual std::optional<std::string> ReadAll(std::string_view host, int port, int timeoutMs) = 0;
};

}  // namespace platform
