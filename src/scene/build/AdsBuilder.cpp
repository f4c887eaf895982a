/*
 * Creates the ad sources with ids from the game settings, builds the balloon's reward page and
 * ties the balloon to it. BuildBalloonPage comes first, since BuildAds takes the finished page and
 * stores a handle to it in the Balloon it adds. The page's looks are made here while its behaviour
 * lives in CommonAdWindowView: the builder hands that view references to the page's parts and
 * routes the three buttons' taps to it.
 */
#include "scene/build/AdsBuilder.h"

#include <cmath>

#include "ads/AdsManagerScript.h"
#include "ads/CommonAdWindowView.h"
#include "ads/VidoraScript.h"
#include "board/Balloon.h"
#include "core/GameSettings.h"
#include "platform/engine/BoxCollider.h"
#include "scene/build/UiFactory.h"

namespace scene_parts {

namespace {

using namespace ui_factory;
using Align = engine::Label::Alignment;

/// The settings keys of the video network's game ids and of the rewarded placement.
constexpr std::string_view AndroidIdKey = "vidoraAndroid";
constexpr std::string_view IosIdKey = "vidoraIos";
constexpr std::string_view PlacementKey = "rewarded";

// Returns the id set under key, or fallback when the entry is missing or empty, so a blank setting
// can't wipe out the default placement name.
std::string AdId(std::string_view key, std::string fallback) {
    const auto& ids = GameSettings::Get().adIds;
    auto it = ids.find(key);
    return it == ids.end() || it->second.empty() ? fallback : it->second;
}

// Stops a picture from catching taps, so that one lying over a button lets them through to it. An
// object without a UiImage is left as it is.
void Decor(engine::GameObject& object) {
    if (auto* image = object.GetComponent<engine::UiImage>()) {
        image->raycastTarget = false;
    }
}

void BuildAdSources(engine::Scene& scene) {
    engine::GameObject& ads = scene.CreateObject("AdsManager");
    ads.AddComponent<AdsManagerScript>().placementRewardedAdId = AdId(PlacementKey, "rewarded");
    engine::GameObject& vidora = scene.CreateObject("Vidora");
    auto& network = vidora.AddComponent<VidoraScript>();
    network.androidId = AdId(AndroidIdKey, "");
    network.iosId = AdId(IosIdKey, "");
}

/// One offer's content: a picture and a line that says what it gives.
engine::GameObject& Offer(engine::Scene& scene, engine::GameObject& panel, std::string name,
                          std::string textKey) {
    // Both offers get this same rectangle, so they would cover each other if shown together.
    engine::GameObject& offer =
        Element(scene, panel, std::move(name), {Center, {0, 60}, {560, 400}});
    engine::GameObject& text =
        Element(scene, offer, "Text", {Bottom, {0, 0}, {540, 90}, {0.5f, 0}});
    LocalizedText(text, std::move(textKey), 30, Ink).wrap = true;
    return offer;
}

}  // namespace

engine::GameObject& BuildBalloonPage(engine::Scene& scene, engine::GameObject& canvas) {
    const auto [window, panel] = Window(scene, canvas, "CommonAdWindow", "");
    panel.GetComponent<engine::RectTransform>()->SetSizeDelta({620, 860});
    auto& view = window.AddComponent<CommonAdWindowView>();
    // The button listeners copy this handle rather than a reference to the view: once the view is
    // gone, Get returns null and a tap does nothing.
    engine::Handle<CommonAdWindowView> self(&view);

    // Same order as view.types below, boxes then income, so one index fits both a title and its
    // offer.
    const char* titleKeys[] = {"BalloonBoxes", "BalloonIncome"};
    for (const char* key : titleKeys) {
        engine::GameObject& title =
            Element(scene, panel, std::string("Title") + key, {Top, {0, -70}, {520, 70}});
        view.titles.push_back(Ref(LocalizedText(title, key, 46, Ink)));
        title.GetComponent<engine::Label>()->fontName = "DejaVuSans-Bold";
    }

    // The glow behind the offer.
    engine::GameObject& glow = Element(scene, panel, "EffectBg", {Center, {0, 120}, {380, 380}});
    Decor(Image(glow, "Sprites/Fx/PuffLarge", {1, 0.8f, 0.3f, 0.55f}).gameObject());
    view.effectBg = Ref(glow);

    engine::GameObject& boxes = Offer(scene, panel, "Boxes", "BalloonBoxesText");
    // At 170 wide and 95 either side of the middle, the two boxes leave a gap of 20.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& box = Element(scene, boxes, "Box" + std::to_string(i + 1),
                                          {Center, {i == 0 ? -95.0f : 95.0f, 50}, {170, 170}});
        Decor(Image(box, "Sprites/box").gameObject());
    }
    engine::GameObject& income = Offer(scene, panel, "Income", "BalloonIncomeText");
    engine::GameObject& coins = Element(scene, income, "Icon", {Center, {0, 50}, {220, 220}});
    Decor(Image(coins, "Sprites/Congratulation_4").gameObject());
    view.types = {Ref(boxes), Ref(income)};

    engine::GameObject& tip =
        Element(scene, panel, "Tip", {Bottom, {0, 220}, {540, 70}, {0.5f, 0}});
    LocalizedText(tip, "BalloonTip", 26, Ink).wrap = true;

    auto& buy = MakeButton(scene, panel, "BuyBtn", {Bottom, {-140, 90}, {240, 100}, {0.5f, 0}},
                           "Sprites/BtnDiamond");
    engine::GameObject& gem = Element(scene, buy.gameObject(), "Icon", {Left, {44, 0}, {54, 54}});
    Decor(Image(gem, "Sprites/Icons/Diamond").gameObject());
    view.price =
        Ref(Text(Element(scene, buy.gameObject(), "Price", {Right, {-24, 0}, {110, 70}, {1, 0.5f}}),
                 "3", 42, Align::Center, White));
    view.price->fontName = "DejaVuSans-Bold";
    buy.AddListener([self] {
        if (CommonAdWindowView* v = self.Get()) {
            v->BtnBuyCallBack();
        }
    });

    auto& ad = MakeButton(scene, panel, "AdBtn", {Bottom, {140, 90}, {240, 100}, {0.5f, 0}},
                          "Sprites/BtnFree");
    // Larger than its button by 15 units on each side, so it must not take taps itself.
    engine::GameObject& sparkle =
        Element(scene, ad.gameObject(), "EffectBtn", {Center, {0, 0}, {270, 130}});
    Decor(Image(sparkle, "Sprites/Fx/SparkleLarge", {1, 1, 1, 0.45f}).gameObject());
    view.effectBtn = Ref(sparkle);
    LocalizedText(Stretch(scene, ad.gameObject(), "Label"), "Watch", 38, White).fontName =
        "DejaVuSans-Bold";
    ad.AddListener([self] {
        if (CommonAdWindowView* v = self.Get()) {
            v->ShowRewardedAd();
        }
    });

    auto& close = PlaysQuit(
        MakeButton(scene, panel, "Close", {TopRight, {-44, -44}, {72, 72}}, "Sprites/UI/Close"));
    close.AddListener([self] {
        if (CommonAdWindowView* v = self.Get()) {
            // The view gets its callback while the window is still active; hiding comes after.
            v->BtnCloseCallback();
            v->gameObject().SetActive(false);
        }
    });
    // Comes last, when the titles, offers, price and effects the view refers to are in place.
    view.SetData(CommonAdWindowView::GiftBoxes);
    return window;
}

void BuildAds(engine::Scene& scene, const WorldObjects& world, engine::GameObject& balloonPage) {
    BuildAdSources(scene);
    // Without a balloon the ad sources are still built, but nothing here links a tap to the page.
    if (world.balloon) {
        world.balloon->AddComponent<Balloon>().rewardPage =
            engine::Handle<engine::GameObject>(&balloonPage);
        // The balloon flies over the far rows, where the dogs' tall boxes stand between it and
        // the camera: its own box reaches above theirs and towards the camera, so a tap on the
        // balloon always finds the balloon first.
        if (auto* box = world.balloon->GetComponent<engine::BoxCollider>()) {
            // Replaces the 6 by 8 by 2 box from BuildTrack: relative to the balloon it now spans y
            // from -5 to 9 and z from -13 to 1.
            box->SetCenter({0, 2, -6});
            box->SetSize({8, 14, 14});
        }
    }
}

}  // namespace scene_parts
