#pragma once

#include <string_view>

namespace platform {

/// The platform's debug log. Lines carry no level beyond "plain" and "error".
class ILog {
public:
    static constexpr std::string_view ServiceName = "log";
    virtual ~ILog() = default;
    virtual void Debug(std::string_view line) = 0;
    virtual void Error(std::string_view line) = 0;
};

}  // namespace platform
