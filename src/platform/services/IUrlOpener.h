#pragma once

#include <string_view>

namespace platform {

/// Opens a web or mail address with the system's handler.
class IUrlOpener {
public:
    static constexpr std::string_view ServiceName = "url opener";
    virtual ~IUrlOpener() = default;
    /// Hands the address to the system. Only http, https and mailto addresses are opened;
    /// anything else is refused and logged. Returns whether the address was handed on.
    virtual bool Open(std::string_view url) = 0;
};

}  // namespace platform
