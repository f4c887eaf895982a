#pragma once

#include <array>

#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

/// The diamond store: one row per pack of the "GemInfo" table, bought through the purchase
/// service. Opening it is a plain SetActive(true) on its window; it opens by itself or over
/// another window (the speed-up window, the shop, the exchange) and keeps the HUD's window
/// flags right. Object references are set by the scene builder.
class DiamondStoreView : public NorvaneHelper {
public:
    /// The title and the rows' parent.
    engine::Handle<engine::GameObject> Title;
    engine::Handle<engine::GameObject> Panel;
    /// Kept hidden: the store has no sale.
    engine::Handle<engine::GameObject> Discount;
    bool isDiscount = true;
    /// The exchange window, which this store opens and may be opened over.
    engine::Handle<engine::GameObject> exchange;
    /// The store was opened over another window.
    static inline bool isSecoundView = false;
    /// Item of "Sprites/diamond_items_" per row, smallest pack first.
    static constexpr std::array<int, 6> picNames = {19, 17, 16, 10, 18, 4};

    /// Makes one row per pack.
    void Start() override;
    void OnEnable() override;
    /// Hides the loading overlay of a purchase still out (its answer still pays).
    void OnDisable() override;
    /// The close button.
    void CloseCallBack();
    /// Forgets the window flag a test or an earlier scene left behind.
    static void Reset() { isSecoundView = false; }

    /// The store was opened over the exchange (which stays open when it closes).
    bool openedOverExchange() const { return openedOverExchange_; }

private:
    bool openedOverExchange_ = false;
};
