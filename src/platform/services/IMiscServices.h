#pragma once

// The small one-purpose services: attribution, offerwall, store review, engagement plugin and
// URL opening. Every callback comes on the main thread.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Analytics events for attribution.
class IAttribution {
public:
    static constexpr std::string_view ServiceName = "attribution";
    virtual ~IAttribution() = default;
    /// Sets the app's id and starts the service with the developer key.
    virtual void Initialize(std::string_view appId, std::string_view developerKey) = 0;
    virtual void TrackEvent(std::string_view name, std::string_view value) = 0;
};

/// An outside offerwall holding a virtual-currency balance on its side.
class IOfferwall {
public:
    static constexpr std::string_view ServiceName = "offerwall";
    virtual ~IOfferwall() = default;
    virtual bool IsConnected() const = 0;
    virtual void Connect() = 0;
    virtual bool IsContentReady(std::string_view placement) const = 0;
    /// Shows the offers; `dismissed` is called once they are closed again.
    virtual void Show(std::string_view placement, std::function<void()> dismissed) = 0;
    /// Asks for the balance: done(currencyName, amount); not called when the query fails.
    virtual void QueryBalance(std::function<void(std::string currency, int amount)> done) = 0;
    /// Spends `amount` of the balance on the service's side: done(currencyName) once spent,
    /// done(nothing) when the spend failed.
    virtual void SpendBalance(int amount,
                              std::function<void(std::optional<std::string> currency)> done) = 0;
};

/// The store's rating prompt.
class IStoreReview {
public:
    static constexpr std::string_view ServiceName = "store review";
    enum class Outcome { Rate, Later, Never, Feedback };
    virtual ~IStoreReview() = default;
    /// Whether a request may be made now.
    virtual bool CanRequest() const = 0;
    virtual void Request(std::function<void(Outcome)> done) = 0;
};

/// The maker's native engagement-task plugin: device ids delivered later by callback.
class IEngagementPlugin {
public:
    static constexpr std::string_view ServiceName = "engagement plugin";
    virtual ~IEngagementPlugin() = default;
    /// The advertising id: "0" while pending; onId is called when it becomes known.
    virtual std::string RequestAdvertisingId(std::function<void(std::string id)> onId) = 0;
    virtual std::string RequestDeviceId(std::function<void(std::string id)> onId) = 0;
};

/// Opens a link with the system (only http, https and mailto are opened).
class IUrlOpener {
public:
    static constexpr std::string_view ServiceName = "url opener";
    virtual ~IUrlOpener() = default;
    /// False when the link was refused or could not be opened.
    virtual bool Open(std::string_view url) = 0;
};

}  // namespace platform
