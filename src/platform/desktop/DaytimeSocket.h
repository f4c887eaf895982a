#pragma once

#include "platform/services/IDaytimeSocket.h"

namespace platform {

/// The daytime read over a real TCP socket (POSIX): the name is resolved on a helper thread of
/// its own so that a slow resolver can be given up on, the connection is made without blocking
/// and every wait is cut into short slices that look at the stop request.
class DaytimeSocket final : public IDaytimeSocket {
public:
    DaytimeReply ReadAll(std::string_view host, int port, const DaytimeLimits& limits,
                         std::stop_token stop) override;
};

}  // namespace platform
