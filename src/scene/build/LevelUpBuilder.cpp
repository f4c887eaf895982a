/*
 * Builds four popup windows in code: new unit, level up, congratulation and rating question. Each
 * Build function asks Window for a window and panel, passes both to its Fill function and returns
 * the window. The Fill function lays out the panel, adds the view component to the window and
 * hands that view handles to the parts it works with later. Button presses go back to the view,
 * either through OnClick or through a listener holding a handle to it. The view therefore has to
 * be added before any control is bound to it.
 */
#include "scene/build/LevelUpBuilder.h"

#include <string>

#include "scene/build/UiFactory.h"
#include "ui/BuildingUnlockVIew.h"
#include "ui/CongratulationWindowView.h"
#include "ui/LevelUpView.h"
#include "ui/RateView.h"

namespace scene_parts {

namespace {

using namespace ui_factory;
using Align = engine::Label::Alignment;

const engine::Color Muted{0.42f, 0.36f, 0.3f, 1};
// The dark track behind the fill, shared by the bars of the unlock window and the progress bar of
// the level window.
const engine::Color Pill{0.2f, 0.16f, 0.3f, 0.9f};
// FillRateWindow writes the same numbers out for its two small buttons, so a change here does not
// reach them.
const engine::Color SlotFace{0.86f, 0.84f, 0.8f, 1};

/// Pictures inside a button must not catch presses meant for it.
engine::UiImage& Picture(engine::Scene& scene, engine::GameObject& parent, std::string name,
                         const Place& place, std::string_view sprite, engine::Color color = {}) {
    engine::UiImage& image = Image(Element(scene, parent, std::move(name), place), sprite, color);
    image.raycastTarget = false;
    // The size in the place is thus a bounding box: art of another shape is fitted inside it, not
    // stretched.
    image.preserveAspect = true;
    return image;
}

/// A captioned bar; returns its fill.
engine::UiImage& Bar(engine::Scene& scene, engine::GameObject& panel, std::string name,
                     std::string captionKey, float y, engine::Color color) {
    // The row is 540 wide, with the caption's 170 held to the left edge and the track's 350 to the
    // right, which leaves 20 between them.
    engine::GameObject& row = Element(scene, panel, std::move(name), {Center, {0, y}, {540, 56}});
    Bold(LocalizedText(Element(scene, row, "Caption", {Left, {0, 0}, {170, 50}, {0, 0.5f}}),
                       std::move(captionKey), 30, Ink))
        .alignment = Align::Left;
    engine::GameObject& track = Element(scene, row, "Bar", {Right, {0, 0}, {350, 40}, {1, 0.5f}});
    Image(track, "Sprites/UI/Bar", Pill);
    auto& fill = Image(Stretch(scene, track, "Fill", 4), "Sprites/UI/BarFill", color);
    fill.fillMethod = engine::UiImage::FillMethod::Horizontal;
    // Starts empty. The caller keeps the returned fill in its view, which is how the bar gets a
    // value later.
    fill.SetFillAmount(0);
    return fill;
}

/// The shell's title keeps clear of the close button, also for longer German titles.
void NarrowTitle(engine::GameObject& panel) {
    // A panel without a child called Title is left as it is.
    if (engine::GameObject* title = panel.FindChild("Title")) {
        title->GetComponent<engine::RectTransform>()->SetSizeDelta({460, 70});
    }
}

// Pinned by its bottom edge to the bottom of the panel, so y is the gap below the button. The
// caption child must stay named Label, because FillLevelUpWindow looks it up by that name.
engine::Button& WideButton(engine::Scene& scene, engine::GameObject& panel, std::string name,
                           std::string labelKey, float y) {
    auto& button = MakeButton(scene, panel, std::move(name), {Bottom, {0, y}, {300, 96}, {0.5f, 0}},
                              "Sprites/BtnFree");
    Bold(LocalizedText(Stretch(scene, button.gameObject(), "Label", 10), std::move(labelKey), 36));
    return button;
}

void FillUnlockWindow(engine::Scene& scene, engine::GameObject& window, engine::GameObject& panel) {
    panel.GetComponent<engine::RectTransform>()->SetSizeDelta({640, 780});
    NarrowTitle(panel);
    // Sits on the window, not on the panel, and must exist before the handles and click targets
    // below are set.
    auto& view = window.AddComponent<BuildingUnlockVIew>();

    // The icons are placed around x = -162, the new dog's spot; the holder centres that spot.
    engine::GameObject& glow = Element(scene, panel, "Glow", {Center, {0, 148}, {300, 300}});
    Image(glow, "Sprites/Fx/StarLarge", {1, 0.9f, 0.5f, 0.45f}).raycastTarget = false;
    // Shifted by +162 so that an icon at x = -162 inside the holder lands at -162 + 162 = 0, the
    // middle of the panel and of the glow. The 10 by 10 size is no frame for the icons; the holder
    // only gives them an origin.
    engine::GameObject& holder = Element(scene, panel, "Icons", {Center, {162, 0}, {10, 10}});
    view.iconHolder = engine::Handle<engine::GameObject>(&holder);

    // Left blank here; the view holds the label so the name can be written when the window is
    // used.
    view.name = Ref(Bold(Text(Element(scene, panel, "Name", {Center, {0, 10}, {560, 64}}), "", 48,
                              Align::Center, Ink)));
    view.progressSpeed = Ref(Bar(scene, panel, "SpeedBar", "Speed", -80, {0.3f, 0.75f, 1, 1}));
    view.progressIncome =
        Ref(Bar(scene, panel, "EarningsBar", "UnitEarnings", -150, {1, 0.75f, 0.2f, 1}));

    OnClick(PlaysClick(WideButton(scene, panel, "OkBtn", "Great", 48)), view,
            &BuildingUnlockVIew::Dismiss);
    OnClick(CloseButton(scene, panel), view, &BuildingUnlockVIew::Dismiss);
}

// Lays the panel out from the top down: badge, progress bar, four milestone slots, news row, then
// the claim button at the bottom. The rewards row ends at 430 + 170 = 600 below the top and the
// news at 640 + 60 = 700. The button's top is at 860 - 40 - 96 = 724, so only 24 units are spare
// there.
void FillLevelUpWindow(engine::Scene& scene, engine::GameObject& window,
                       engine::GameObject& panel) {
    panel.GetComponent<engine::RectTransform>()->SetSizeDelta({640, 860});
    NarrowTitle(panel);
    auto& view = window.AddComponent<LevelUpView>();

    engine::GameObject& badge = Element(scene, panel, "Badge", {Top, {0, -200}, {180, 180}});
    Image(badge, "Sprites/Fx/StarLarge", {1, 0.82f, 0.3f, 1}).raycastTarget = false;
    view.lvText =
        Ref(Bold(Text(Stretch(scene, badge, "Level", 40), "1", 64, Align::Center, White)));

    engine::GameObject& track = Element(scene, panel, "Progress", {Top, {0, -330}, {520, 40}});
    Image(track, "Sprites/UI/Bar", Pill);
    auto& fill =
        Image(Stretch(scene, track, "Fill", 4), "Sprites/UI/BarFill", {0.45f, 0.85f, 0.3f, 1});
    fill.fillMethod = engine::UiImage::FillMethod::Horizontal;
    view.progress = Ref(fill);

    LocalizedText(Element(scene, panel, "RewardsTitle", {Top, {0, -396}, {560, 44}}),
                  "LevelRewards", 30, Muted);
    engine::GameObject& slots =
        Element(scene, panel, "Rewards", {Top, {0, -430}, {580, 170}, {0.5f, 1}});
    // Four steps of 145 fill the 580 wide row: x is 72.5, 217.5, 362.5 and 507.5. Slots are 130
    // wide, so neighbours stand 15 apart. The count must agree with the size of lvReward.
    for (int k = 0; k < 4; ++k) {
        auto& slot = MakeButton(scene, slots, std::to_string(k),
                                {Left, {72.5f + 145 * float(k), 0}, {130, 166}}, "Sprites/UI/Panel",
                                SlotFace);
        engine::GameObject& object = slot.gameObject();
        // Child 0 the prize, child 1 the level, child 2 the taken mark.
        if (k == 0) {
            // The ten's first level pays nothing, so it shows no prize, only where the ten starts.
            Element(scene, object, "Icon", {Center, {0, 20}, {80, 80}});
        } else {
            Picture(scene, object, "Icon", {Center, {0, 20}, {76, 76}}, "Sprites/Icons/Diamond");
        }
        // Placeholder text, the same in all four slots; the real level depends on the player and
        // is not known here.
        Bold(Text(Element(scene, object, "Level", {Bottom, {0, 8}, {120, 40}, {0.5f, 0}}), "Lv.1",
                  28, Align::Center, Ink));
        // Has to be created third to keep the child order given above. Slot 0 gets an empty Icon
        // for the same reason: without it Level would become child 0 and this mark child 1.
        engine::GameObject& taken =
            Element(scene, object, "Taken", {TopRight, {-20, -20}, {48, 48}});
        Image(taken, "Sprites/UI/Tick").raycastTarget = false;
        // Hidden at first, so a slot reads as not yet taken until the mark is switched on.
        taken.SetActive(false);
        // Added last, so that the extra child in slots 1 to 3 comes after the three indexed ones
        // and does not shift them.
        if (k != 0) {
            Bold(Text(Element(scene, object, "Amount", {Center, {34, -14}, {60, 34}}),
                      "x" + std::to_string(LevelUpView::MilestoneDiamonds), 26, Align::Center,
                      Ink));
        }
        view.lvReward[std::size_t(k)] = engine::Handle<engine::GameObject>(&object);
        // The listener copies this handle and the index k, and resolves the handle at each press.
        // A press after the view is gone does nothing, and each slot reports its own number, 0 to
        // 3.
        engine::Handle<LevelUpView> self(&view);
        slot.AddListener([self, k] {
            if (LevelUpView* v = self.Get()) {
                v->GetReward(k);
            }
        });
    }

    // What this level brought to the board.
    engine::GameObject& news =
        Element(scene, panel, "News", {Top, {0, -640}, {560, 60}, {0.5f, 1}});
    engine::GameObject& block =
        Element(scene, news, "NewBlock", {Left, {0, 0}, {270, 60}, {0, 0.5f}});
    Picture(scene, block, "Icon", {Left, {30, 0}, {52, 52}}, "Sprites/UI/Panel",
            {0.55f, 0.8f, 0.45f, 1});
    Bold(LocalizedText(Element(scene, block, "Label", {Right, {0, 0}, {200, 50}, {1, 0.5f}}),
                       "NewBlock", 26, Ink));
    view.reawrdBlock = engine::Handle<engine::GameObject>(&block);
    engine::GameObject& place =
        Element(scene, news, "NewPlace", {Right, {0, 0}, {270, 60}, {1, 0.5f}});
    Picture(scene, place, "Icon", {Left, {30, 0}, {52, 52}}, "Sprites/Fx/Trail",
            {1, 0.8f, 0.3f, 1});
    Bold(LocalizedText(Element(scene, place, "Label", {Right, {0, 0}, {200, 50}, {1, 0.5f}}),
                       "NewPlace", 26, Ink));
    view.reawrdPath = engine::Handle<engine::GameObject>(&place);

    engine::Button& claim = WideButton(scene, panel, "ClaimBtn", "Claim", 40);
    // WideButton returns the button and not its caption, so the label is fetched by name. The
    // result is used unchecked, which relies on WideButton naming that child Label.
    view.claimText = Ref(*claim.gameObject().FindChild("Label")->GetComponent<engine::Label>());
    // The main button claims and closes, while the close button below goes to Dismiss instead.
    OnClick(claim, view, &LevelUpView::ClaimAndClose);
    OnClick(CloseButton(scene, panel), view, &LevelUpView::Dismiss);
}

void FillCongratulationWindow(engine::Scene& scene, engine::GameObject& window,
                              engine::GameObject& panel) {
    panel.GetComponent<engine::RectTransform>()->SetSizeDelta({580, 640});
    auto& view = window.AddComponent<CongratulationWindowView>();

    LocalizedText(Element(scene, panel, "Title", {Top, {0, -60}, {420, 70}}), "Congratulations", 44,
                  Ink);
    // Effect, frame and icon share the centre (0, 70) and shrink from 340 to 230 to 180 by 200, so
    // they nest around one picture. Move all three together.
    engine::GameObject& effect = Element(scene, panel, "Effect", {Center, {0, 70}, {340, 340}});
    Image(effect, "Sprites/Fx/SparkleLarge", {1, 0.9f, 0.5f, 0.6f}).raycastTarget = false;
    view.effectObj = engine::Handle<engine::GameObject>(&effect);
    engine::GameObject& frame = Element(scene, panel, "Frame", {Center, {0, 70}, {230, 230}});
    Image(frame, "Sprites/UI/Panel", {1, 0.85f, 0.4f, 1}).raycastTarget = false;
    // The frame starts hidden while the effect starts visible; the view has a handle to each.
    frame.SetActive(false);
    view.frameIcon = engine::Handle<engine::GameObject>(&frame);
    view.icon = Ref(Picture(scene, panel, "Icon", {Center, {0, 70}, {180, 200}}, "Sprites/daily"));

    engine::Label& text = Bold(Text(Element(scene, panel, "Des", {Center, {0, -120}, {500, 100}}),
                                    "", 32, Align::Center, Ink));
    // The description is set later and may be long, so it wraps within its 500 by 100 box.
    text.wrap = true;
    view.des = Ref(text);

    engine::GameObject& reward =
        Element(scene, panel, "Reward", {Bottom, {0, 0}, {580, 150}, {0.5f, 0}});
    OnClick(PlaysClick(WideButton(scene, reward, "OkBtn", "Great", 36)), view,
            &CongratulationWindowView::Close);
    view.commonReward = engine::Handle<engine::GameObject>(&reward);
    // Covers exactly the same rectangle as Reward, the bottom 150 units, and starts inactive.
    // Showing both at once would put them on top of each other.
    engine::GameObject& offer =
        Element(scene, panel, "SpecialOffer", {Bottom, {0, 0}, {580, 150}, {0.5f, 0}});
    offer.SetActive(false);
    view.specialOfferObj = engine::Handle<engine::GameObject>(&offer);
    OnClick(CloseButton(scene, panel), view, &CongratulationWindowView::Close);
}

/// The rating question: the star of the game's art, the question, and the four answers.
void FillRateWindow(engine::Scene& scene, engine::GameObject& window, engine::GameObject& panel) {
    NarrowTitle(panel);
    auto& view = window.AddComponent<RateView>();
    Picture(scene, panel, "Icon", {Top, {0, -210}, {180, 150}}, "Sprites/Congratulation_3");
    engine::Label& text =
        Bold(LocalizedText(Element(scene, panel, "Text", {Top, {0, -320}, {520, 110}, {0.5f, 1}}),
                           "RateText", 30, Ink));
    text.wrap = true;

    struct Answer {
        const char* name;
        const char* key;
        int action;
        // Height above the panel's bottom edge for the wide buttons, but the sideways offset for
        // the small ones.
        float y;
        const char* face;
    };
    const Answer answers[] = {
        {"RateBtn", "RateNow", RateView::Rate, 206, "Sprites/BtnFree"},
        {"FeedbackBtn", "RateFeedback", RateView::Feedback, 120, "Sprites/BtnDiamond"},
    };
    engine::Handle<RateView> self(&view);
    for (const Answer& answer : answers) {
        auto& button = PlaysClick(MakeButton(
            scene, panel, answer.name, {Bottom, {0, answer.y}, {420, 76}, {0.5f, 0}}, answer.face));
        Bold(LocalizedText(Stretch(scene, button.gameObject(), "Label", 8), answer.key, 32));
        // Copied out so that the listener keeps a plain number. The answers array is local and is
        // gone by the time a button is pressed.
        const int action = answer.action;
        button.AddListener([self, action] {
            if (RateView* v = self.Get()) {
                v->Choose(action);
            }
        });
    }
    const Answer smallAnswers[] = {
        {"LaterBtn", "RateLater", RateView::Later, -110, "Sprites/UI/Button"},
        {"NeverBtn", "RateNever", RateView::Never, 110, "Sprites/UI/Button"},
    };
    // Here y goes into the x position and the height is fixed at 34. Offsets of -110 and 110 with
    // a width of 200 span -210 to -10 and 10 to 210, matching the 420 width of the buttons above.
    // Their tops at 34 + 70 = 104 stay below the feedback button, which starts at 120.
    for (const Answer& answer : smallAnswers) {
        auto& button = PlaysClick(MakeButton(scene, panel, answer.name,
                                             {Bottom, {answer.y, 34}, {200, 70}, {0.5f, 0}},
                                             answer.face, {0.86f, 0.84f, 0.8f, 1}));
        Bold(LocalizedText(Stretch(scene, button.gameObject(), "Label", 8), answer.key, 28, Ink));
        const int action = answer.action;
        button.AddListener([self, action] {
            if (RateView* v = self.Get()) {
                v->Choose(action);
            }
        });
    }
    // Closing it is asking again later.
    CloseButton(scene, panel).AddListener([self] {
        if (RateView* v = self.Get()) {
            v->Choose(RateView::Later);
        }
    });
}

}  // namespace

engine::GameObject& BuildUnitUnlock(engine::Scene& scene, engine::GameObject& canvas) {
    const auto [window, panel] = Window(scene, canvas, "BuildingUnlock", "NewDog");
    FillUnlockWindow(scene, window, panel);
    return window;
}

engine::GameObject& BuildLevelUp(engine::Scene& scene, engine::GameObject& canvas) {
    const auto [window, panel] = Window(scene, canvas, "LvUpView", "LevelUp");
    FillLevelUpWindow(scene, window, panel);
    return window;
}

engine::GameObject& BuildCongratulation(engine::Scene& scene, engine::GameObject& canvas) {
    const auto [window, panel] = Window(scene, canvas, "CongratulationView", "");
    FillCongratulationWindow(scene, window, panel);
    return window;
}

engine::GameObject& BuildRateQuestion(engine::Scene& scene, engine::GameObject& canvas) {
    // The panel size is given here, so FillRateWindow does not set one as the other three fill
    // functions do.
    const auto [window, panel] = Window(scene, canvas, "RateView", "RateTitle", {600, 760});
    FillRateWindow(scene, window, panel);
    return window;
}

}  // namespace scene_parts
