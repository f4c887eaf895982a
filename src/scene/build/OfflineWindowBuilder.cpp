/*
 * Lays out the window that offers the offline income, from the time away and the amount down to
 * the ways of taking it. The view on the window object holds handles to the texts it fills in and
 * to the two multiplier buttons. Every button leads to one of three view callbacks: video,
 * diamonds or close. The window keeps no amounts itself; both value texts start out empty.
 */
#include "scene/build/OfflineWindowBuilder.h"

#include "scene/build/UiFactory.h"
#include "ui/CanvasManager.h"
#include "ui/OfflineWindowView.h"

namespace scene_parts {

namespace {

using namespace ui_factory;
using Align = engine::Label::Alignment;

const engine::Color AmountBack{1, 0.97f, 0.88f, 1};

/// Pictures and texts inside a button must not catch the presses meant for it.
void Decor(engine::GameObject& object) {
    // Works only on an image already on this very object, so call it after Image(). It does not
    // look into children, and an object without an image is left as it is.
    if (auto* image = object.GetComponent<engine::UiImage>()) {
        image->raycastTarget = false;
    }
}

// The action receives the live view as a reference and runs only if the handle still resolves, so
// the callers' lambdas need neither a capture nor a null check.
template <typename Action>
void OnClick(engine::Button& button, engine::Handle<OfflineWindowView> view, Action action) {
    button.AddListener([view, action] {
        if (OfflineWindowView* v = view.Get()) {
            action(*v);
        }
    });
}

}  // namespace

engine::GameObject& BuildOfflineWindow(engine::Scene& scene, engine::GameObject& canvas,
                                       engine::Handle<engine::GameObject> diamondStore) {
    const auto [window, panel] = Window(scene, canvas, "OfflineWindow", "OfflineTitle");
    // Replaces the size that Window chose by default. The offsets below are laid out for 640 by
    // 720, so the two have to change together.
    panel.GetComponent<engine::RectTransform>()->SetSizeDelta({640, 720});
    auto& view = window.AddComponent<OfflineWindowView>();
    engine::Handle<OfflineWindowView> self(&view);
    // The store is built elsewhere and is only referred to here through a handle.
    view.DiamondStore = diamondStore;

    view.awayText = Ref(Text(Element(scene, panel, "Away", {Top, {0, -125}, {560, 44}}), "", 30,
                             Align::Center, Ink));
    engine::GameObject& earned = Element(scene, panel, "Earned", {Top, {0, -190}, {560, 80}});
    LocalizedText(earned, "OfflineEarnings", 32, Ink).wrap = true;

    engine::GameObject& amount = Element(scene, panel, "Amount", {Top, {0, -300}, {460, 110}});
    Image(amount, "Sprites/UI/Panel", AmountBack);
    engine::GameObject& coin = Element(scene, amount, "Icon", {Left, {30, 0}, {72, 72}, {0, 0.5f}});
    Image(coin, "Sprites/Icons/Coin");
    view.incomeText =
        Ref(Text(Element(scene, amount, "Income", {Right, {-30, 0}, {320, 90}, {1, 0.5f}}), "", 60,
                 Align::Center, Ink));

    // The video and diamond buttons form a pair at x = -145 and 145. Their centres are 290 apart
    // and each is 260 wide, which leaves 30 between them.
    auto& ad =
        MakeButton(scene, panel, "AdBtn", {Top, {-145, -470}, {260, 130}}, "Sprites/BtnFree");
    LocalizedText(Element(scene, ad.gameObject(), "Label", {Top, {0, -38}, {230, 50}}), "Watch", 36,
                  White);
    LocalizedText(Element(scene, ad.gameObject(), "Times", {Bottom, {0, 30}, {230, 46}}), "Double",
                  40, Gold);
    // PlaysClick hands the button back, so the sound and the action can be attached in one
    // expression. The sound is attached first.
    OnClick(PlaysClick(ad), self, [](OfflineWindowView& v) { v.BtnAdCallBack(); });
    view.getByAdButton = Ref(ad);

    auto& diamond = MakeButton(scene, panel, "DiamondBtn", {Top, {145, -470}, {260, 130}},
                               "Sprites/BtnDiamond");
    engine::GameObject& gem =
        Element(scene, diamond.gameObject(), "Icon", {Top, {-36, -38}, {48, 48}});
    Image(gem, "Sprites/Icons/Diamond");
    Decor(gem);
    // The price is literal text that nothing here ties to the amount BtnBuyCallBack takes. Whoever
    // changes the cost has to change this label too.
    Text(Element(scene, diamond.gameObject(), "Price", {Top, {30, -38}, {90, 50}}), "5", 40,
         Align::Center, White);
    LocalizedText(Element(scene, diamond.gameObject(), "Times", {Bottom, {0, 30}, {230, 46}}),
                  "Triple", 40, Gold);
    OnClick(diamond, self, [](OfflineWindowView& v) { v.BtnBuyCallBack(); });
    view.getByDiamondButton = Ref(diamond);

    auto& claim =
        MakeButton(scene, panel, "Claim", {Bottom, {0, 70}, {300, 90}}, "Sprites/UI/Button", Gold);
    LocalizedText(Stretch(scene, claim.gameObject(), "Label"), "Claim", 38, Ink);
    // Claim and the corner cross run the same callback, so whatever closing does with the base
    // reward happens whichever of them the player picks.
    OnClick(claim, self, [](OfflineWindowView& v) { v.CloseCallBack(); });

    auto& close = PlaysQuit(
        MakeButton(scene, panel, "Close", {TopRight, {-44, -44}, {72, 72}}, "Sprites/UI/Close"));
    OnClick(close, self, [](OfflineWindowView& v) { v.CloseCallBack(); });
    return window;
}

}  // namespace scene_parts
