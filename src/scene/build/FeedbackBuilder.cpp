/*
 * Builds the lap-pay text template and the quick-buy shade, and attaches the components that drive
 * the price mark and the coin count-up. BuildShortShade has to run before AddHudFeedback, which
 * receives the shade inside QuickBuyFace.
 */
#include "scene/build/FeedbackBuilder.h"

#include "game/DataManager.h"
#include "scene/build/UiFactory.h"
#include "ui/AffordabilityMark.h"
#include "ui/CanvasManager.h"
#include "ui/CountUpLabel.h"
#include "ui/LapPayPopup.h"

namespace scene_parts {

namespace {

using namespace ui_factory;

/// The shade over a button face whose price cannot be paid now.
const engine::Color ShortShade{0.04f, 0.05f, 0.12f, 0.42f};

void BuildLapPay(engine::GameObject& root) {
    engine::Scene& scene = root.scene();
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({220, 48});
    engine::GameObject& text = Stretch(scene, root, "Text");
    engine::Label& label =
        Text(text, "+0", 36, engine::Label::Alignment::Center, {1, 0.9f, 0.35f, 1});
    label.fontName = "DejaVuSans-Bold";
    // Keeps the size at 36 for long amounts instead of shrinking them to the 220-wide box.
    label.bestFit = false;
    root.AddComponent<LapPayPopup>();
}

}  // namespace

void RegisterFeedbackTemplates(engine::Resources& resources) {
    resources.RegisterTemplate("Prefabs/UI/LapPay", BuildLapPay);
}

engine::GameObject& BuildShortShade(engine::Scene& scene, engine::GameObject& quickBuy) {
    engine::GameObject& shade = Stretch(scene, quickBuy, "Unaffordable");
    // Presses pass through the shade, so the button under it still receives them while the price
    // is out of reach.
    Image(shade, "Sprites/UI/Button", ShortShade).raycastTarget = false;
    shade.SetActive(false);
    return shade;
}

void AddHudFeedback(CanvasManager& hud, const QuickBuyFace& quickBuy, engine::Label& coins) {
    auto& mark = quickBuy.button.AddComponent<AffordabilityMark>();
    mark.shade = engine::Handle<engine::GameObject>(&quickBuy.shortShade);
    mark.price = engine::Handle<engine::Label>(&quickBuy.price);
    engine::Handle<CanvasManager> self(&hud);
    // Reads the price and the balance anew on each call, so it follows changes in both. With no
    // HUD or no quick-buy model there is no price to compare, and answering true keeps the button
    // from being marked as too dear.
    mark.affordable = [self] {
        CanvasManager* c = self.Get();
        if (!c || !c->showBuildModel) {
            return true;
        }
        // This `coins` is the player's balance; it hides the label parameter of the same name.
        BigNumber coins = DataManager::coins;
        return coins.IsBiggerThan(c->showPriceBigNumber);
    };

    coins.gameObject().AddComponent<CountUpLabel>();
}

}  // namespace scene_parts
