#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// How a purchase dialog ended.
enum class PurchaseOutcome { Bought, Cancelled, Failed };

/// In-app purchases of products by name.
class IPurchases {
public:
    static constexpr std::string_view ServiceName = "purchases";
    virtual ~IPurchases() = default;
    virtual void Initialize() = 0;
    /// The service has started and takes purchases.
    virtual bool IsInitialized() const = 0;
    /// Starts the purchase dialog; done is called once, on the main thread, with how it ended.
    virtual void Buy(std::string_view productName, std::function<void(PurchaseOutcome)> done) = 0;
};

}  // namespace platform
