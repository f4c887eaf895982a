#include "scene/build/DialBuilder.h"

#include <string>

#include "platform/engine/Tween.h"
#include "scene/build/UiFactory.h"
#include "ui/DialView.h"

namespace scene_parts {

namespace {

using namespace ui_factory;
using Align = engine::Label::Alignment;

const engine::Color Muted{0.42f, 0.36f, 0.3f, 1};

/// Wheel size and where its centre sits below the panel's top edge, canvas pixels.
constexpr float WheelSize = 540;
constexpr float WheelCentre = -420;
constexpr float ButtonsY = -770;

/// Pictures inside a button must not catch the presses meant for it.
engine::UiImage& Decor(engine::UiImage& image) {
    image.raycastTarget = false;
    return image;
}

template <typename Action>
void OnClick(engine::Button& button, DialView& view, Action action) {
    engine::Handle<DialView> self(&view);
    button.AddListener([self, action] {
        if (DialView* v = self.Get()) {
            (v->*action)();
        }
    });
}

/// Sector i sits i × 60 degrees clockwise from the top, so that turning the wheel i × 60
/// degrees (counter-clockwise) brings it under the pointer. Its first child is the label, its
/// second the prize picture (both filled in from the table when the wheel first opens).
void Sector(engine::Scene& scene, engine::GameObject& wheel, int i) {
    engine::GameObject& sector = Stretch(scene, wheel, std::to_string(i));
    sector.transform().SetLocalEulerAngles({0, 0, -float(i) * DialView::SectorDegrees});
    engine::GameObject& label = Element(scene, sector, "Label", {Top, {0, -76}, {150, 44}});
    Bold(Text(label, "", 34, Align::Center, White));
    engine::GameObject& icon = Element(scene, sector, "Icon", {Top, {0, -134}, {88, 88}});
    Decor(Image(icon, "")).preserveAspect = true;
}

}  // namespace

engine::GameObject& BuildDial(engine::Scene& scene, engine::GameObject& canvas) {
    const auto [window, panel] = Window(scene, canvas, "DialView", "Wheel", {660, 980});
    auto& view = window.AddComponent<DialView>();

    engine::GameObject& glow =
        Element(scene, panel, "Effect", {Top, {0, WheelCentre}, {WheelSize + 90, WheelSize + 90}});
    Decor(Image(glow, "Sprites/Fx/StarLarge", {1, 0.9f, 0.4f, 0.55f}));
    view.effectBtn = engine::Handle<engine::GameObject>(&glow);

    engine::GameObject& wheel =
        Element(scene, panel, "Wheel", {Top, {0, WheelCentre}, {WheelSize, WheelSize}});
    view.imgPiece = Ref(Image(wheel, "Sprites/Dial/Wheel"));
    wheel.AddComponent<engine::Tweener>();
    for (int i = 0; i < DialView::Sectors; ++i) {
        Sector(scene, wheel, i);
    }
    engine::GameObject& hand = Element(
        scene, panel, "Hand", {Top, {0, WheelCentre + WheelSize / 2 + 48}, {66, 88}, {0.5f, 1}});
    view.imgHand = Ref(Decor(Image(hand, "Sprites/Dial/Hand")));

    auto& ads =
        MakeButton(scene, panel, "AdsBtn", {Top, {-128, ButtonsY}, {236, 96}}, "Sprites/BtnFree");
    Bold(LocalizedText(Stretch(scene, ads.gameObject(), "Label", 10), "Watch", 36));
    view.adsBtn = Ref(ads);
    OnClick(ads, view, &DialView::ShowRewardAdsCallBack);
    view.adsCountText =
        Ref(Bold(Text(Element(scene, panel, "AdsCount", {Top, {-128, ButtonsY - 72}, {236, 40}}),
                      "(3/3)", 28, Align::Center, Muted)));

    auto& buy =
        MakeButton(scene, panel, "BuyBtn", {Top, {128, ButtonsY}, {236, 96}}, "Sprites/BtnDiamond");
    engine::GameObject& face = buy.gameObject();
    Decor(Image(Element(scene, face, "Icon", {Left, {52, 0}, {50, 50}}), "Sprites/Icons/Diamond"));
    view.price =
        Ref(Bold(Text(Element(scene, face, "Price", {Right, {-20, 0}, {120, 70}, {1, 0.5f}}),
                      std::to_string(DialView::SpinPrice), 40, Align::Center, White)));
    view.buyBtn = Ref(buy);
    OnClick(buy, view, &DialView::BuyCallBack);

    view.nextFreeTime =
        Ref(Text(Element(scene, panel, "NextFreeTime", {Bottom, {0, 40}, {580, 44}, {0.5f, 0}}), "",
                 30, Align::Center, Muted));

    OnClick(CloseButton(scene, panel), view, &DialView::BtnCloseCallback);

    return window;
}

}  // namespace scene_parts
