#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/services/IMiscServices.h"

namespace engine {
class Scene;
}

namespace platform {

class ISettingsStore;

/// The offer network on the desktop: a page of sample offers drawn over the scene on a canvas
/// of its own, clearly marked as a stand-in. "Complete" on an offer credits its reward to the
/// network's balance, which lives in the settings store under "DesktopOfferwall.balance",
/// apart from the game's own keys, the way a real network keeps it on its servers.
///
/// Its texts are English unless SetTexts gives it the player's language.
///
/// Object paths: OfferwallPage/Panel/Offer<i>/Complete, OfferwallPage/Panel/Close.
class DesktopOfferwall final : public IOfferwall {
public:
    static constexpr int PageSortingOrder = 9000;

    struct Offer {
        std::string titleKey;
        std::string title;  // in English
        int reward;
    };

    /// A text of the player's language by its key; nothing when there is none.
    using TextLookup = std::function<std::optional<std::string>(std::string_view key)>;

    /// The store must outlive this service. Rewards are paid in `currency`.
    DesktopOfferwall(ISettingsStore& store, std::string currency = "Diamond");

    bool IsConnected() const override { return connected_; }
    void Connect() override { connected_ = true; }
    bool IsContentReady(std::string_view placement) const override;
    void Show(std::string_view placement, std::function<void()> dismissed) override;
    void QueryBalance(std::function<void(std::string currency, int amount)> done) override;
    void SpendBalance(int amount,
                      std::function<void(std::optional<std::string> currency)> done) override;

    /// Where the page's texts come from at each showing, by key: "OfferwallTitle",
    /// "OfferwallNote", each offer's titleKey, "Offerwall" + the currency (the reward's unit),
    /// "OfferwallComplete", "OfferwallDone" and "Close". A key it lacks stays English.
    void SetTexts(TextLookup texts) { texts_ = std::move(texts); }
    /// The scene the page is shown in; nullptr detaches it (before the scene goes).
    void AttachScene(engine::Scene* scene);
    /// Completes offer `index` of the page: its reward joins the balance (once per showing).
    void Complete(std::size_t index);
    /// Closes the page as its close button would.
    void Close();
    int balance() const;
    const std::vector<Offer>& offers() const { return offers_; }

private:
    void SetBalance(int amount);
    std::string Text(std::string_view key, std::string_view english) const;

    ISettingsStore& store_;
    std::string currency_;
    std::vector<Offer> offers_;
    bool connected_ = false;
    engine::Scene* scene_ = nullptr;
    engine::Handle<engine::GameObject> page_;
    std::vector<bool> completed_;
    std::function<void()> dismissed_;
    TextLookup texts_;
};

}  // namespace platform
