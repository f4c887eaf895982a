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
    label.bestFit = false;
    root.AddComponent<LapPayPopup>();
}

}  // namespace

void RegisterFeedbackTemplates(engine::Resources& resources) {
    resources.RegisterTemplate("Prefabs/UI/LapPay", BuildLapPay);
}

void AddHudFeedback(engine::Scene& scene, engine::GameObject& canvas) {
    auto* hud = canvas.GetComponent<CanvasManager>();
    engine::GameObject* quickBuy = hud ? hud->showBuild.Get() : nullptr;
    if (!quickBuy) {
        return;
    }
    engine::GameObject& shade = Stretch(scene, *quickBuy, "Unaffordable");
    Image(shade, "Sprites/UI/Button", ShortShade).raycastTarget = false;
    // Over the face, under the price and the dog.
    shade.transform().SetAsFirstSibling();
    shade.SetActive(false);
    auto& mark = quickBuy->AddComponent<AffordabilityMark>();
    mark.shade = engine::Handle<engine::GameObject>(&shade);
    mark.price = hud->showBuildPriceText;
    engine::Handle<CanvasManager> self(hud);
    mark.affordable = [self] {
        CanvasManager* c = self.Get();
        if (!c || !c->showBuildModel) {
            return true;
        }
        BigNumber coins = DataManager::coins;
        return coins.IsBiggerThan(c->showPriceBigNumber);
    };

    if (engine::Label* coins = hud->coinText.Get()) {
        coins->gameObject().AddComponent<CountUpLabel>();
    }
}

}  // namespace scene_parts
