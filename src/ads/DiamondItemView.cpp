/*
 * Turns one row of the diamond table into labels and badges, and its buy button into a purchase
 * request. InitData has to run before BuyDiamond, since the product asked for is built from the
 * stored diamondValue. The store's answer comes back through a callback that raises
 * PurchaseEvents, so the row itself credits nothing.
 */
#include "ads/DiamondItemView.h"

#include <cmath>
#include <cstdio>

#include "ads/PurchaseEvents.h"
#include "core/GlobalKeyValue.h"
#include "game/PlaneGameManager.h"
#include "platform/services/IPurchases.h"
#include "platform/services/Services.h"
#include "ui/CanvasManager.h"
#include "ui/ViewText.h"

std::string DiamondItemView::ProductName(const BigNumber& diamonds) {
    char buffer[48];
    // Floors before printing because %.0f alone rounds: 180.9 gives "180 Diamonds Pack", not 181.
    std::snprintf(buffer, sizeof buffer, "%.0f Diamonds Pack", std::floor(diamonds.ToDouble()));
    return buffer;
}

void DiamondItemView::InitData(const ConfigRow& row, bool hot) {
    diamondValue = BigNumber(GlobalKeyValue::GetDoubleDataByKey(row, "Diamond", 0), 1);
    price = std::string(row.At("Price"));
    bonus = GlobalKeyValue::GetDoubleDataByKey(row, "Bonus", 0);
    isHot = hot;

    BigNumber shown = diamondValue;
    view_text::SetLabel(DiamondValueText, shown.ToString());
    view_text::SetLabel(PriceText, "$" + price);
    char percent[32];
    // The bonus is a fraction: 0.25 shows as "25%". std::round takes halves away from zero, so
    // 0.125 shows as 13%.
    std::snprintf(percent, sizeof percent, "%.0f%%", std::round(bonus * 100));
    view_text::SetLabel(BonusText, percent);
    view_text::SetShown(Bonus, bonus > 0);
    view_text::SetShown(Hot, isHot);
}

void DiamondItemView::BuyDiamond() {
    CanvasManager* canvas = canvasManager();
    if (canvas) {
        view_text::SetShown(canvas->Loading, true);
    }
    using platform::Services;
    if (!Services::Has<platform::IPurchases>()) {
        return;
    }
    auto& purchases = Services::Get<platform::IPurchases>();
    // A store that has not started takes no purchase; the overlay stays until the store closes.
    if (!purchases.IsInitialized()) {
        return;
    }
    PlaneGameManager::isAd = true;
    const std::string product = ProductName(diamondValue);
    engine::Handle<CanvasManager> hud(canvas);
    // Captures the name by value and the canvas as a handle, not this, so the answer can arrive
    // after the row is gone.
    purchases.Buy(product, [product, hud](platform::PurchaseOutcome outcome) {
        if (outcome == platform::PurchaseOutcome::Bought) {
            PurchaseEvents::RaiseCompleted(product);
            return;
        }
        PurchaseEvents::RaiseFailed(product);
        // A purchase the player called off needs no word; one the store refused does.
        if (outcome == platform::PurchaseOutcome::Failed) {
            if (CanvasManager* c = hud.Get()) {
                c->ShowWarning("PurchaseFailed");
            }
        }
    });
}
