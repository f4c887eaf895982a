#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// In-app purchases of products by name.
class IPurchases {
public:
    static constexpr std::string_view ServiceName = "purchases";
    virtual ~IPurchases() = default;
    virtual void Initialize() = 0;
    /// Starts the purchase dialog; done(true) once bought, done(false) when it failed or was
    /// cancelled, on the main thread.
    virtual void Buy(std::string_view productName, std::function<void(bool bought)> done) = 0;
};

}  // namespace platform
